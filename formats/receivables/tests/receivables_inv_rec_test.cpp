/*
 * Pins the byte layout of a receivables transaction: distinct values are encoded, read back at
 * fixed offsets, then decoded and encoded again.
 */
#include "formats/receivables/receivables_inv_rec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brisko {
namespace {

TEST(ReceivablesInvRec, FieldsLieAtTheirOffsetsAndRoundTrip) {
  ReceivablesInvRec r;
  r.CustomerCode = "SMITH";
  r.TransDate = 38500;
  r.SalesCode = "PRT";
  r.Amount = Currency::fromCents(9999);
  r.Reference = "A-100";
  r.FirstLineRecord = 12;
  r.TaxStatus = -1;
  r.TaxType = 3;
  r.PostingGroup = 4;
  // This buffer starts as 0xEE and `again` as zeros, so the closing comparison fails for a byte
  // that encode leaves unwritten.
  std::vector<std::uint8_t> b(ReceivablesInvRec::kLength, 0xEE);
  r.encode(Bytes(b));

  EXPECT_EQ(std::string(b.begin(), b.begin() + 10), "SMITH     ");
  EXPECT_EQ(getI32(b, 10), 38500);
  EXPECT_EQ(std::string(b.begin() + 14, b.begin() + 18), "PRT ");
  // Stored money counts ten-thousandths: 9999 cents becomes 999900.
  EXPECT_EQ(getI64(b, 18), 999900);
  EXPECT_EQ(std::string(b.begin() + 26, b.begin() + 40), "A-100         ");
  EXPECT_EQ(getI32(b, 40), 12);
  EXPECT_EQ(getI16(b, 44), -1);
  EXPECT_EQ(getI16(b, 55), 3);
  EXPECT_EQ(getI16(b, 61), 4);

  // Reserved bytes another writer left must survive a rewrite.
  putI32(Bytes(b), 51, 0x01020304);
  std::vector<std::uint8_t> again(b.size());
  ReceivablesInvRec::decode(ConstBytes(b)).encode(Bytes(again));
  EXPECT_EQ(again, b);
}

}  // namespace
}  // namespace brisko
