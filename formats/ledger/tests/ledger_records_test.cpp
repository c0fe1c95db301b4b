/*
 * Checks that the three ledger record types put each field at its place in the file and lose
 * nothing on the way through memory. One test decodes patterned bytes and encodes them again,
 * which covers reserved bytes too. The others set fields by name and compare the encoded bytes
 * with values worked out by hand, so a mistake made alike in decode and encode still shows up.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_trn.h"

namespace brisko {
namespace {

// Bytes that are neither blanks nor zeros anywhere, so a field decoded from the wrong
// place or a reserved byte dropped shows up in the round trip.
std::vector<std::uint8_t> patternBytes(std::size_t n, std::uint8_t seed) {
  // 37 is odd, so the values repeat only after 256 bytes. Two bytes that lie closer together than
  // that differ, and a field shifted by a few bytes can't pass unnoticed.
  std::vector<std::uint8_t> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(seed + i * 37);
  return out;
}

// Decodes into `rec`, which the caller reuses, so decoding over earlier contents is
// covered as well as decoding into a fresh record.
template <typename Rec>
std::vector<std::uint8_t> roundTrip(Rec& rec, const std::vector<std::uint8_t>& raw) {
  rec.decode(ConstBytes(raw));
  // Starts as zeros, so a byte that encode doesn't write comes out as 0 instead of its pattern
  // value.
  std::vector<std::uint8_t> out(Rec::kLength, 0);
  rec.encode(Bytes(out));
  return out;
}

TEST(LedgerRecords, RoundTripIsByteIdentical) {
  // Declared outside the loop on purpose: from the second seed on, each decode must replace all
  // that the seed before it left.
  LedgerTrnRec trnRec;
  LedgerCoaRec coaRec;
  LedgerCfgRec cfgRec;
  for (std::uint8_t seed : {0, 1, 0x20, 0xBB, 0xFF}) {
    // The cast makes the trace print a number; a std::uint8_t would be printed as a character.
    SCOPED_TRACE(static_cast<int>(seed));
    auto trn = patternBytes(LedgerTrnRec::kLength, seed);
    auto coa = patternBytes(LedgerCoaRec::kLength, seed);
    auto cfg = patternBytes(LedgerCfgRec::kLength, seed);
    EXPECT_EQ(roundTrip(trnRec, trn), trn);
    EXPECT_EQ(roundTrip(coaRec, coa), coa);
    EXPECT_EQ(roundTrip(cfgRec, cfg), cfg);
  }
}

TEST(LedgerRecords, TransactionFieldsSitAtTheirOffsets) {
  LedgerTrnRec t;
  t.Description = "Rent";
  t.Reference = ">";
  t.YtdFlag = -1;
  t.TrnDate = 38748;  // 31 January 2006
  t.Account = "103";
  t.Amount = Currency::fromCents(-50000);
  const auto bytes = t.encode();

  const std::string text(bytes.begin(), bytes.begin() + 26);
  EXPECT_EQ(text, "Rent                 >    ");
  // Bytes 28 and 29 are the flag -1. The date follows in four bytes, low byte first: 38748 is
  // 0x975C, stored as 5C 97 00 00.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 26, bytes.begin() + 34),
            (std::vector<std::uint8_t>{0, 0, 0xFF, 0xFF, 0x5C, 0x97, 0, 0}));
  EXPECT_EQ(std::string(bytes.begin() + 34, bytes.begin() + 38), "103 ");
  // -500.00 is -5,000,000 ten-thousandths.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 38, bytes.begin() + 46),
            (std::vector<std::uint8_t>{0xC0, 0xB4, 0xB3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

  const LedgerTrnRec back = LedgerTrnRec::fromBytes(bytes);
  // Texts come back padded to the width of their field, so they no longer equal the short strings
  // that were set.
  EXPECT_EQ(back.Description, "Rent                 ");
  EXPECT_EQ(back.Account, "103 ");
  EXPECT_EQ(back.Amount, Currency::fromCents(-50000));
  EXPECT_EQ(back.TrnDate, 38748);
  EXPECT_FALSE(back.isFreeSlot());
}

TEST(LedgerRecords, LongTextIsCutToItsField) {
  LedgerTrnRec t;
  t.Description = "A description longer than twenty-one";
  t.Reference = "123456";
  // An account of "dEL ", in just this mix of cases, marks the record as a free slot.
  t.Account = "dEL ";
  const LedgerTrnRec back = LedgerTrnRec::fromBytes(t.encode());
  EXPECT_EQ(back.Description, "A description longer ");
  EXPECT_EQ(back.Reference, "12345");
  EXPECT_TRUE(back.isFreeSlot());
}

TEST(LedgerRecords, ChartFieldsSitAtTheirOffsets) {
  LedgerCoaRec a;
  a.Account = "310";
  a.PriorYearPct = Currency::fromUnits(1);
  a.Description = "Accounts Payable";
  a.AccountType = 2;
  a.TotalLevel = 1;
  a.TitleType = 3;
  a.BalanceForward = Currency::fromRaw(-2);
  const auto bytes = a.encode();

  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "310 ");
  EXPECT_EQ(bytes[4], 0x10);  // 10000 = 0x2710
  EXPECT_EQ(bytes[5], 0x27);
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 39), "Accounts Payable           ");
  // The three 16-bit numbers 2, 1 and 3, then the low byte of the balance: raw -2 is FE followed
  // by seven FF.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 39, bytes.begin() + 46),
            (std::vector<std::uint8_t>{2, 0, 1, 0, 3, 0, 0xFE}));
  // The last of the balance's eight bytes, 45 to 52, which carries its sign.
  EXPECT_EQ(bytes[52], 0xFF);
  EXPECT_FALSE(LedgerCoaRec::fromBytes(bytes).isEntryAccount());
}

}  // namespace
}  // namespace brisko
