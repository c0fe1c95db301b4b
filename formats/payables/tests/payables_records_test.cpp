/*
 * Checks the vendor, memo and invoice records and the posting head against their byte layouts.
 * Round trips start from patterned bytes, while the layout tests fill a struct, encode it over a
 * buffer of 0xEE and read fixed offsets, so a byte that encode skips stays visible. The posting
 * tests build a head with cfgHead and decode it before asking for the current period's records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/payables_posting_cfg.h"
#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"

namespace brisko {
namespace {

// Since 7 is odd, the values repeat only after 256 bytes. Within a record of 190 or 65 bytes every
// byte is different, so a swapped or shifted field shows up.
std::vector<std::uint8_t> patternBytes(std::size_t n) {
  std::vector<std::uint8_t> b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return b;
}

std::string recordTextAt(const std::vector<std::uint8_t>& b, std::size_t off, std::size_t n) {
  return std::string(b.begin() + off, b.begin() + off + n);
}

// Every byte, reserved ones included, must survive a decode and encode: other programs
// read these files directly.
TEST(PayablesRecords, RawRecordsRoundTripByteForByte) {
  auto check = [](std::size_t length, auto decodeEncode) {
    auto raw = patternBytes(length);
    // The pattern first reaches 0xEE at index 253, beyond both records, so a byte left unwritten
    // cannot match by chance.
    std::vector<std::uint8_t> out(length, 0xEE);
    decodeEncode(ConstBytes(raw), Bytes(out));
    EXPECT_EQ(out, raw) << "record length " << length;
  };
  // The memo record is not put through this check because its encode zeroes the last four bytes
  // whatever they held.
  check(VendorRec::kLength, [](ConstBytes in, Bytes out) { VendorRec::decode(in).encode(out); });
  check(PayablesInvRec::kLength,
        [](ConstBytes in, Bytes out) { PayablesInvRec::decode(in).encode(out); });
}

TEST(PayablesRecords, VendorFieldsLieAtTheirOffsets) {
  VendorRec v;
  v.NameLine1 = "Acme Supply";
  v.Code = "ACME";
  v.TaxId = "12-3456789";
  v.Form1099Type = 2;
  v.DefaultAccount = "520";
  v.AutoAmount1 = Currency::fromCents(12345);
  v.AutoAccount2 = "530";
  v.AutoDay2 = -1;
  v.MemoRecord = 7;
  std::vector<std::uint8_t> b(VendorRec::kLength, 0xEE);
  v.encode(Bytes(b));

  EXPECT_EQ(recordTextAt(b, 0, 32), fixedText("Acme Supply", 32));
  // A text never set is written as blanks over the full width, not skipped.
  EXPECT_EQ(recordTextAt(b, 32, 32), std::string(32, ' '));
  EXPECT_EQ(recordTextAt(b, 128, 10), "ACME      ");
  EXPECT_EQ(recordTextAt(b, 138, 12), "12-3456789  ");
  EXPECT_EQ(getI16(b, 150), 2);
  EXPECT_EQ(recordTextAt(b, 152, 4), "520 ");
  // 12345 cents are 123.45, which with four implied decimals is 1234500.
  EXPECT_EQ(getI64(b, 156), 1234500);
  EXPECT_EQ(getI64(b, 164), 0);
  EXPECT_EQ(recordTextAt(b, 176, 4), "530 ");
  EXPECT_EQ(getI16(b, 182), -1);
  EXPECT_EQ(getI16(b, 184), 7);
  EXPECT_EQ(getI32(b, 186), 0);
}

TEST(PayablesRecords, VendorNameFallsBackToSecondLine) {
  struct Case {
    std::string line1, line2, name;
  } cases[] = {
      {"First", "Second", "First"},
      {"", "Second", "Second"},
      {"    ", "Second", "Second"},
      {std::string(32, '\0'), "Second", "Second"},  // zero-filled record from another writer
  };
  // Blanks and zero bytes both count as an empty first line, and the name comes back padded to 32
  // whichever line supplied it.
  for (const auto& c : cases) {
    VendorRec v;
    v.NameLine1 = c.line1;
    v.NameLine2 = c.line2;
    EXPECT_EQ(v.displayName(), fixedText(c.name, 32)) << "line 1 \"" << c.line1 << "\"";
  }
}

TEST(PayablesRecords, MemoDefaultsAndLayout) {
  VendorMemoRec m = VendorMemoRec::defaults("ACME");
  m.Phone = "555-1234";
  std::vector<std::uint8_t> b(VendorMemoRec::kLength, 0xEE);
  m.encode(Bytes(b));
  EXPECT_EQ(recordTextAt(b, 0, 10), "ACME      ");
  EXPECT_EQ(recordTextAt(b, 10, 32), std::string(32, ' '));
  EXPECT_EQ(recordTextAt(b, 42, 18), fixedText("555-1234", 18));
  EXPECT_EQ(recordTextAt(b, 60, 14), "Monthly 1     ");
  EXPECT_EQ(recordTextAt(b, 74, 14), "Monthly 2     ");
  // The buffer held 0xEE here, so zeros prove that encode wrote these bytes.
  EXPECT_EQ(getI32(b, 88), 0) << "reserved bytes are always written as zeros";

  VendorMemoRec back = VendorMemoRec::decode(ConstBytes(b));
  // Decoding keeps the padding, so the phone comes back 18 characters wide rather than as typed.
  EXPECT_EQ(back.Phone, fixedText("555-1234", 18));
}

TEST(PayablesRecords, InvoiceFieldsLieAtTheirOffsets) {
  PayablesInvRec r;
  r.VendorCode = "ACME";
  r.InvoiceDate = 38000;
  r.DueDate = 38030;
  r.CheckDate = 38010;
  r.InvoiceNumber = "INV-1";
  r.Account = "520";
  r.Amount = Currency::fromCents(-2550);
  r.CheckNumber = "1001";
  r.Marked = -1;
  std::vector<std::uint8_t> b(PayablesInvRec::kLength, 0xEE);
  r.encode(Bytes(b));
  EXPECT_EQ(recordTextAt(b, 0, 10), "ACME      ");
  EXPECT_EQ(getI32(b, 10), 38000);
  EXPECT_EQ(getI32(b, 14), 38030);
  EXPECT_EQ(getI32(b, 18), 38010);
  EXPECT_EQ(recordTextAt(b, 22, 14), "INV-1         ");
  EXPECT_EQ(recordTextAt(b, 36, 4), "520 ");
  // The sign is kept: -2550 cents become -255000.
  EXPECT_EQ(getI64(b, 40), -255000);
  EXPECT_EQ(recordTextAt(b, 48, 5), "1001 ");
  EXPECT_EQ(getI16(b, 53), -1);
  EXPECT_EQ(recordTextAt(b, 59, 4), "    ");
}

// Builds a head of 891 bytes, zero except for the two accounts, the accrual option, the current
// period and the breaks given; slots not listed stay 0.
std::vector<std::uint8_t> cfgHead(std::int16_t current, std::vector<std::int16_t> breaks) {
  std::vector<std::uint8_t> b(891, 0);
  putText(Bytes(b), 140, 4, "200");
  putText(Bytes(b), 144, 4, "103");
  putI16(Bytes(b), 156, -1);
  putI16(Bytes(b), 158, current);
  for (std::size_t i = 0; i < breaks.size(); ++i) putI16(Bytes(b), 160 + 2 * i, breaks[i]);
  return b;
}

TEST(PayablesRecords, PostingCfgReadsItsFields) {
  auto b = cfgHead(2, {0, 10, 25});
  auto cfg = PayablesPostingCfg::decode(ConstBytes(b));
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->PayablesAccount, "200 ");
  EXPECT_EQ(cfg->CashAccount, "103 ");
  EXPECT_EQ(cfg->AccrualPosting, -1);
  EXPECT_EQ(cfg->PeriodBreaks[2], 25);

  // At 281 bytes the last period slot is cut in half, so decode must refuse the head.
  std::vector<std::uint8_t> shortHead(b.begin(), b.begin() + PayablesPostingCfg::kMinLength - 1);
  EXPECT_FALSE(PayablesPostingCfg::decode(ConstBytes(shortHead)));
}

TEST(PayablesRecords, CurrentPeriodRecords) {
  struct Case {
    std::int16_t current;
    std::vector<std::int16_t> breaks;
    bool valid;
    std::int32_t first, last;
  } cases[] = {
      {1, {0, 10}, true, 1, 10},      {2, {0, 10, 25}, true, 11, 25},
      {2, {0, 10, 10}, true, 11, 10},  // empty period
      {0, {0, 10}, false, 0, 0},      {61, {0, 10}, false, 0, 0},
      {-3, {0, 10}, false, 0, 0},     {2, {0, -5, 3}, false, 0, 0},  // damaged table
  };
  // In the damaged table, period 2 would start at -5 + 1 = -4, which is refused. Periods 0, -3 and
  // 61 are refused before any slot is read. For refused cases the expected first and last are not
  // compared.
  for (const auto& c : cases) {
    auto b = cfgHead(c.current, c.breaks);
    auto range = PayablesPostingCfg::decode(ConstBytes(b))->currentPeriodRecords();
    ASSERT_EQ(range.has_value(), c.valid) << "period " << c.current;
    if (range) {
      EXPECT_EQ(range->first, c.first);
      EXPECT_EQ(range->last, c.last);
    }
  }
}

}  // namespace
}  // namespace brisko
