// The older receivables converted: sales codes and the tax table their tax codes make, the
// auto-bill code asked for, the customer chain, the periods' transactions and the early
// configuration; damage, the oldest customer layout and refusals leave both folders as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "convert/receivables_conversion.h"
#include "convert/tests/conversion_fixture.h"
#include "convert/tests/old_books.h"
#include "formats/receivables/old_customer_rec.h"
#include "formats/receivables/receivables_des_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "runtime/day_date.h"

namespace brisko::convert {
namespace {

using testing::fieldAt;
using testing::OldCharge;
using testing::OldCustomer;
using testing::OldSalesCode;

// Walks the bytes in steps of the record length and decodes each whole record: 472 bytes of
// 236-byte customers give records at 0 and 236. An incomplete tail is passed over and an empty
// file gives an empty list, so tests that care about the length check the size themselves.
template <typename Rec>
std::vector<Rec> decodedRecords(const std::string& bytes) {
  std::vector<Rec> out;
  for (std::size_t at = 0; at + Rec::kLength <= bytes.size(); at += Rec::kLength) {
    out.push_back(Rec::decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, Rec::kLength)));
  }
  return out;
}

// The conversion is given this day as its present date, which keeps the tests independent of the
// clock. Dates stored without a year are placed by it.
const DayNumber kInMarch = dayNumberOf(2006, 3, 20);
const std::string kAutoBillQuestion =
    "ask Brisko Windows Conversion: Enter the Auto Bill sales code.\n\nLeaving this blank will clear all Auto Billing.";

// The amounts are, in order, the late percentage, the automatic bill amount and the first part of
// the balance. The code is in small letters because customer codes are stored as capitals.
OldCustomer smith() { return {.code = "smith", .name = "Smith Hardware", .amounts = {1.5, 25, 100}}; }

class ReceivablesConversionTest : public testing::ConversionTest {
 protected:
  void salesCodes(const std::vector<OldSalesCode>& codes) const { source("VO-DO.DES", testing::oldSalesCodes(codes)); }
  void customers(const std::vector<OldCustomer>& list) const { source("VO-DO.CUS", testing::oldCustomers(list)); }
  void charges(const std::string& file, const std::vector<OldCharge>& list) const {
    source(file, testing::oldCharges(list));
  }
  // The usual books: two sales codes, Smith, and a charge in the open period.
  void books() const {
    // SVC has no tax code and PRT has one, so these books contain an untaxed and a taxed sales
    // code.
    salesCodes({{.code = "SVC", .price = 25}, {.code = "PRT", .description = "Parts", .taxCode = 145}});
    customers({smith()});
    charges("VO-DO.INV", {OldCharge{}});
  }
  bool convert() {
    // An empty string is a blank answer, which clears automatic billing; it differs from
    // std::nullopt, which stands for a cancelled question.
    if (ui_.texts.empty()) ui_.texts = {std::string()};
    // The third path is the folder written in front of the layout file names, as the configuration
    // tests check at bytes 710 and 792.
    return ReceivablesConversion(kInMarch).convert({src_, tgt_, "/opt/brisko/"}, ui_);
  }
  std::vector<OldCustomerRec> convertedCustomers() const { return decodedRecords<OldCustomerRec>(target("KVAR.CUS")); }
  std::vector<ReceivablesInvRec> period(const std::string& file) const {
    return decodedRecords<ReceivablesInvRec>(target(file));
  }
  std::string cfg() const { return target("KVAR.CFG"); }
};

// A tax code counts in steps of 0.05 percent: 145 is 7.25, stored as 72500 with four decimals. A
// new slot is taken when the rate differs from the one before it, so B shares A's slot, C takes
// the second, and D takes a third although its rate equals the first.
TEST_F(ReceivablesConversionTest, SalesCodesAndTheTaxTableTheirTaxCodesMake) {
  salesCodes({{.code = "A", .taxCode = 145},
              {.code = "B", .taxCode = 145},
              {.code = "C", .taxCode = 120},
              {.code = "D", .description = "Delivery", .price = 12.5, .taxCode = 145},
              {.code = "SVC", .price = 25}});
  customers({smith(), {.code = "JONES", .name = "Jones"}});
  ASSERT_TRUE(convert());
  const auto codes = decodedRecords<ReceivablesDesRec>(target("KVAR.DES"));
  ASSERT_EQ(codes.size(), 5u);
  EXPECT_EQ(codes[3].Code, "D   ");
  EXPECT_EQ(codes[3].Description, "Delivery" + std::string(24, ' '));
  EXPECT_EQ(codes[3].DefaultPrice, Currency::fromCents(1250));
  // Taxable is stored as -1 for yes and 0 for no, so a comparison with 1 would fail.
  EXPECT_EQ(codes[3].Taxable, -1);
  EXPECT_EQ(codes[4].Code, "SVC ");
  EXPECT_EQ(codes[4].Taxable, 0);
  EXPECT_EQ(codes[4].LedgerAccount, "    ");
  EXPECT_EQ(target("KVAR.DES").substr(46, 4), std::string(4, '\0'));

  const std::string c = cfg();
  const char* names[] = {"Tax 1       ", "Tax 2       ", "Tax 3       ", "            ", "            "};
  const std::int64_t rates[] = {72500, 60000, 72500, 0, 0};
  for (std::size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(c.substr(60 + 12 * k, 12), names[k]);
    EXPECT_EQ(fieldAt<std::int64_t>(c, 120 + 8 * k), rates[k]);
  }
  // One taxed sales code is enough to give each converted customer tax type 1; the test with the
  // amount blocks has no such code and expects 0.
  for (const OldCustomerRec& customer : convertedCustomers()) EXPECT_EQ(customer.CustomerTaxType, 1);
}

TEST_F(ReceivablesConversionTest, FromTheFifthTaxSlotOnRatesChangeNothing) {
  std::vector<OldSalesCode> codes;
  // The first five codes fill the slots with 1, 2, 3, 4 and 5 percent. The 120 and the second 20
  // then find the table full, and slot 5 must still hold 5 percent, 50000, and not 6 or 1.
  for (std::uint8_t t : {20, 40, 60, 80, 100, 120, 20}) codes.push_back({.code = "T" + std::to_string(t), .taxCode = t});
  salesCodes(codes);
  customers({smith()});
  ASSERT_TRUE(convert());
  const std::string c = cfg();
  EXPECT_EQ(fieldAt<std::int64_t>(c, 120 + 8 * 4), 50000);  // slot 5 took 100 x 0.05
  EXPECT_EQ(c.substr(60 + 12 * 4, 5), "Tax 5");
}

TEST_F(ReceivablesConversionTest, TheAutoBillCodeIsAskedUntilItIsKnownOrBlank) {
  salesCodes({{.code = "SVC"}, {.code = "ab"}});
  customers({smith(), {.code = "JONES", .name = "Jones", .amounts = {0, 0, 50}}});
  // The first answer matches no code and brings the beep, the message and the same question again.
  // The second matches a code in small letters and is stored as it stands, not as capitals.
  ui_.texts = {std::string("  XYZW"), std::string("ab")};
  ASSERT_TRUE(convert());
  EXPECT_EQ(ui_.said, (std::vector<std::string>{kAutoBillQuestion, "beep", "tell: Not a valid sales code.",
                                                kAutoBillQuestion}));
  const std::vector<OldCustomerRec> c = convertedCustomers();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].AutoBillCode1, "ab  ");
  EXPECT_EQ(c[0].AutoBillDay1, 1);
  EXPECT_EQ(c[1].AutoBillCode1, "    ");  // no second value: no automatic bill
  EXPECT_EQ(c[1].AutoBillDay1, 0);

  ui_.said.clear();
  ui_.texts = {std::nullopt};  // cancelled: no auto-bill code
  ASSERT_TRUE(convert());
  EXPECT_EQ(convertedCustomers()[0].AutoBillCode1, "    ");
  // The day depends on the customer's own amount and not on the code, so Smith, with 25 to bill,
  // has day 1 even when the code is blank.
  EXPECT_EQ(convertedCustomers()[0].AutoBillDay1, 1);
}

// The block may end early, and values it does not hold count as nothing. The first is the late
// percentage, the second the automatic bill amount, and those from the third on add up to the
// balance brought forward.
TEST_F(ReceivablesConversionTest, CustomersTakeTheValuesTheirAmountBlockHolds) {
  salesCodes({{.code = "SVC"}});
  OldCustomer shortBlock{.code = "jones", .name = "Jones", .line2 = "Jones & Co", .line3 = "2 Elm St",
                         .line4 = "Reno NV 89502", .memo = "pays late", .amounts = {2.5, 30}};
  // The zero in second place means no automatic bill. The fractions of a cent test the rounding:
  // cutting them off would give 160.00, where 160.01 is expected.
  OldCustomer full{.code = "KIM", .name = "Kim", .amounts = {0, 0, 100, 10.004, 20, 30.006}};
  customers({shortBlock, full});
  ui_.texts = {std::string("SVC")};
  ASSERT_TRUE(convert());
  const std::string raw = target("KVAR.CUS");
  ASSERT_EQ(raw.size(), 2u * 236);
  const std::vector<OldCustomerRec> c = convertedCustomers();
  EXPECT_EQ(c[0].CustomerCode, "JONES     ");
  EXPECT_EQ(c[0].Name1, "Jones" + std::string(27, ' '));
  EXPECT_EQ(c[0].Name2.substr(0, 10), "Jones & Co");
  EXPECT_EQ(c[0].Street.substr(0, 8), "2 Elm St");
  EXPECT_EQ(c[0].CityStZip.substr(0, 13), "Reno NV 89502");
  EXPECT_EQ(c[0].CustomerMemo, "pays late" + std::string(39, ' '));
  EXPECT_EQ(c[0].LatePercent, 2.5f);
  EXPECT_EQ(c[0].AutoBillAmount1, Currency::fromUnits(30));
  // These checks read the raw bytes at fixed offsets, so a mistake shared by the record's encoder
  // and decoder would still show.
  EXPECT_EQ(raw.substr(206, 4), "SVC ");
  EXPECT_EQ(fieldAt<std::int16_t>(raw, 214), 1);
  EXPECT_EQ(fieldAt<std::int64_t>(raw, 218), 0);
  EXPECT_EQ(c[0].CustomerTaxType, 0);  // no taxable sales code
  EXPECT_EQ(raw.substr(228, 8), std::string(8, '\0'));
  EXPECT_EQ(c[1].BalanceForward, Currency::fromCents(16001));  // 100 + 10.00 + 20 + 30.01
  EXPECT_EQ(c[1].AutoBillCode1, "    ");
  EXPECT_EQ(ui_.statuses[1], "Converting Customers ... 2");
}

// The open period goes to KVAR.INV and the older ones are numbered without gaps. AR2 becomes
// KVAR01, AR3 has no entries and takes no number, and AR4 becomes KVAR02.
TEST_F(ReceivablesConversionTest, PeriodsWithEntriesTakeTheNextPeriodFiles) {
  books();
  // Entries of kind 4 carry month and day as text and no year. Seen from 20 March 2006, 5 November
  // would lie ahead and so belongs to 2005, while 1 March has passed and belongs to 2006.
  OldCharge november{.kind = 4, .textMonth = "11", .textDay = "05", .reference = "INV 7"};
  OldCharge march{.kind = 4, .textMonth = "03", .textDay = "01", .reference = "1042"};
  charges("VO-DO.INV", {november, march, {.reference = "990"}});
  // Half a cent rounds away from zero on the negative side too, so -40.005 becomes -40.01.
  charges("AR2.INV", {{.customer = "jones", .date = {1, 31, 106}, .reference = "1001", .amount = -40.005}});
  charges("AR3.INV", {});
  charges("AR4.INV", {{.date = {12, 1, 105}}});
  // No converted period reaches number 03, so this file would survive if files were merely
  // overwritten. It has to be removed, or its entries would pass for a period of the converted
  // books.
  brisko::testing::writeFile(tgt_ + "kvar03.inv", "an earlier period of older books");
  brisko::testing::writeFile(tgt_ + "KVAR.LIN", "lines");
  ASSERT_TRUE(convert());
  const std::vector<ReceivablesInvRec> open = period("KVAR.INV");
  ASSERT_EQ(open.size(), 3u);
  EXPECT_EQ(open[0].TransDate, dayNumberOf(2005, 11, 5));
  EXPECT_EQ(open[1].TransDate, dayNumberOf(2006, 3, 1));
  EXPECT_EQ(open[2].TransDate, dayNumberOf(2006, 3, 15));
  EXPECT_EQ(open[0].CustomerCode, "SMITH     ");
  EXPECT_EQ(open[0].SalesCode, "SVC ");
  EXPECT_EQ(open[0].Reference, "INV 7         ");
  EXPECT_EQ(open[0].Amount, Currency::fromUnits(100));
  const std::string raw = target("KVAR.INV");
  EXPECT_EQ(raw.substr(40, 17), std::string(17, '\0'));
  EXPECT_EQ(raw.substr(57, 4), "    ");
  EXPECT_EQ(raw.substr(61, 2), std::string(2, '\0'));

  const std::vector<ReceivablesInvRec> second = period("KVAR01.INV");
  ASSERT_EQ(second.size(), 1u);
  // The customer code of a transaction keeps its small letters, although the customer file stores
  // codes as capitals.
  EXPECT_EQ(second[0].CustomerCode, "jones     ");
  EXPECT_EQ(second[0].Amount, Currency::fromCents(-4001));
  EXPECT_EQ(period("KVAR02.INV").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(tgt_ + "kvar03.inv"));
  EXPECT_FALSE(std::filesystem::exists(tgt_ + "KVAR03.INV"));
  // KVAR.LIN is not one of the files the conversion replaces, so its content must come through
  // unchanged.
  EXPECT_EQ(target("KVAR.LIN"), "lines");
  // The next reference is one more than the highest number used, 1042. The 990 that follows it in
  // the file does not lower it, and "INV 7" does not upset it.
  EXPECT_EQ(cfg().substr(46, 14), "1043          ");
  EXPECT_EQ(ui_.statuses.back(), "");
}

TEST_F(ReceivablesConversionTest, NoOpenPeriodFileStillLeavesAnEmptyOne) {
  salesCodes({});
  customers({smith()});
  charges("AR1.INV", {OldCharge{}});
  ASSERT_TRUE(convert());
  EXPECT_EQ(target("KVAR.INV"), "");
  EXPECT_EQ(period("KVAR01.INV").size(), 1u);
}

TEST_F(ReceivablesConversionTest, TheEarlyConfigurationFromTheOlderSettings) {
  books();
  // The settings are built as blanks of the full length, with values put in at fixed offsets. Each
  // replace swaps equal lengths, since a shorter or longer text would shift the fields behind it.
  // Numbers take two bytes, low byte first.
  std::string stm(320, ' ');
  stm[10] = 1;
  stm[11] = 0;
  stm[12] = 42;  // periods kept
  stm[13] = 0;
  stm.replace(57, 31, std::string(31, '\0'));  // no company name
  stm.replace(99, 12, "12 Shore Rd ");
  stm.replace(267, 10, "Thank you!");
  stm[307] = 3;
  stm[308] = 1;
  stm[312] = 1;
  stm[313] = 0;
  stm[314] = 4;
  source("VO-DO.CFG", stm);
  std::string inv(350, ' ');
  inv[10] = 0;
  inv[11] = 0;
  inv[12] = 1;
  inv.replace(21, 3, "TX1");
  inv.replace(67, 14, "Lakeside Books");
  inv[341] = 1;
  inv[342] = 15;
  inv.replace(345, 5, "Net 1");
  source("QDINV.CFG", inv);
  ASSERT_TRUE(convert());
  const std::string c = cfg();
  ASSERT_EQ(c.size(), 2350u);
  EXPECT_EQ(c.substr(2348, 2), "\xCE\x07");
  // A company name of zero bytes is replaced by this text, whereas without any settings file the
  // same 40 bytes stay zero.
  EXPECT_EQ(c.substr(0, 40), "Your Company Name" + std::string(23, ' '));
  EXPECT_EQ(fieldAt<std::int16_t>(c, 40), 8);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 42), 42);
  EXPECT_EQ(c.substr(160, 4), "TX1 ");
  EXPECT_EQ(c.substr(166, 5), "Arial");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 186), 10);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 196), 1);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 198), 1);
  EXPECT_EQ(c.substr(200, 510), std::string(510, ' '));
  EXPECT_EQ(c.substr(710, 24), "/opt/brisko/9311.KVS    ");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 780), 3);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 782), 1);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 790), 1);
  EXPECT_EQ(c.substr(792, 24), "/opt/brisko/9292.KVI    ");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 862), 15);
  EXPECT_EQ(c.substr(864, 14), "Net 1         ");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 878), 1);
  EXPECT_EQ(c.substr(880, 100), std::string(100, ' '));  // no "STATEMENT" on forms of their own
  // The statement side takes the replacement name because VO-DO.CFG has none, while the name at
  // 1680 comes from QDINV.CFG; the two files are handled separately.
  EXPECT_EQ(c.substr(980, 17), "Your Company Name");
  EXPECT_EQ(c.substr(1080, 12), "12 Shore Rd ");
  EXPECT_EQ(c.substr(1180, 100), std::string(100, ' '));
  EXPECT_EQ(c.substr(1480, 10), "Thank you!");
  EXPECT_EQ(c.substr(1680, 14), "Lakeside Books");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 2282), 1);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 2284), 1);
  EXPECT_EQ(c.substr(2292, 14), "Monthly 1     ");
  EXPECT_EQ(c.substr(2306, 14), "Monthly 2     ");
  EXPECT_EQ(c.substr(2320, 5), "Arial");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 2340), 10);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 2346), 1);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 2286), 0);
}

TEST_F(ReceivablesConversionTest, WithoutOlderSettingsThePlainLayoutsAndThirtyPeriods) {
  books();
  ASSERT_TRUE(convert());
  const std::string c = cfg();
  ASSERT_EQ(c.size(), 2350u);
  EXPECT_EQ(c.substr(0, 40), std::string(40, '\0'));
  // Thirty periods and thirty days, the latter at byte 862, are the values used when there is no
  // settings file to give others.
  EXPECT_EQ(fieldAt<std::int16_t>(c, 42), 30);
  EXPECT_EQ(c.substr(160, 4), "    ");
  EXPECT_EQ(c.substr(710, 24), "/opt/brisko/PlainStx.KVS");
  EXPECT_EQ(c.substr(792, 24), "/opt/brisko/PlainInx.KVI");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 862), 30);
  EXPECT_EQ(c.substr(864, 14), std::string(14, ' '));
  EXPECT_EQ(c.substr(880, 1400), std::string(1400, '\0'));
  EXPECT_EQ(c.substr(46, 14), "1002          ");
}

TEST_F(ReceivablesConversionTest, PeriodsKeptLieBetweenSixAndNinetyNine) {
  const struct {
    std::int16_t stored, kept;
  } cases[] = {{2, 6}, {42, 42}, {500, 99}, {-3, 6}};
  for (const auto& k : cases) {
    books();
    std::string stm(320, ' ');
    // The count is split into two bytes, low one first: 500 is F4 01 and -3 is FD FF. Read without
    // a sign, -3 would be 65533 and end at 99, so the expected 6 also checks that the sign is
    // kept.
    stm[12] = static_cast<char>(k.stored & 0xFF);
    stm[13] = static_cast<char>((k.stored >> 8) & 0xFF);
    source("VO-DO.CFG", stm);
    ASSERT_TRUE(convert());
    EXPECT_EQ(fieldAt<std::int16_t>(cfg(), 42), k.kept) << k.stored;
  }
}

TEST_F(ReceivablesConversionTest, TheOldestCustomerLayoutIsRefusedAndChangesNothing) {
  books();
  std::string oldest(100, ' ');
  // The bytes 31, 31 and 10 at 0, 32 and 64 are what marks this file as the oldest layout; in the
  // later one, byte 0 is the length of the first customer record.
  oldest[0] = 31;
  oldest[32] = 31;
  oldest[64] = 10;
  source("VO-DO.CUS", oldest);
  brisko::testing::writeFile(tgt_ + "KVGL.COA", "the ledger");
  const auto before = testing::folderContents(tgt_);
  EXPECT_FALSE(convert());
  // The auto-bill question comes first, so the refusal is met after the user has answered and
  // still has to leave the target folder, with its ledger file, unchanged.
  EXPECT_EQ(ui_.said, (std::vector<std::string>{kAutoBillQuestion, "error: VO-DO data too old. Contact Brisko for help."}));
  EXPECT_EQ(testing::folderContents(tgt_), before);
}

TEST_F(ReceivablesConversionTest, ExistingReceivablesFilesAreReplacedOnlyOnYes) {
  books();
  brisko::testing::writeFile(tgt_ + "kvar.des", "older");
  ui_.answers = {false};
  EXPECT_FALSE(convert());
  // The replace question comes before the auto-bill question, so after a no nothing else is asked.
  EXPECT_EQ(ui_.said, std::vector<std::string>{"replace Accounts Receivable"});
  EXPECT_EQ(target("kvar.des"), "older");
  ui_.answers = {true};
  ASSERT_TRUE(convert());
  EXPECT_FALSE(std::filesystem::exists(tgt_ + "kvar.des"));
  EXPECT_EQ(target("KVAR.DES").size(), 2u * 54);
}

TEST_F(ReceivablesConversionTest, DamageStopsReceivablesAndLeavesBothFoldersAsTheyWere) {
  const std::string chain = testing::oldCustomers({smith(), {.code = "JONES", .name = "Jones"}});
  // A length byte does not count itself, hence the 1. The cast matters where char is signed,
  // because a length above 127 would otherwise turn negative and point before the record.
  const std::size_t second = 1 + static_cast<unsigned char>(chain[0]);  // the second record's length byte
  OldCharge noDay{.kind = 4, .textMonth = "13", .textDay = "05"};
  // Both messages are named variables because the cases receive just a pointer to their text,
  // which has to stay valid until expectEachStops returns.
  const std::string zeroLength =
      "VO-DO.CUS is damaged at byte " + std::to_string(second) + ": a customer record has the length 0.";
  const std::string pastTheEnd =
      "VO-DO.CUS is damaged at byte " + std::to_string(second + 1) + ": a record runs past the end of the file.";
  expectEachStops({
      {"zero length", [&] {
         std::string bytes = chain;
         // A record of length 0 is refused by name, at its length byte; a reader that accepted it
         // would make no proper step to a next customer.
         bytes[second] = 0;
         source("VO-DO.CUS", bytes);
       }, zeroLength.c_str()},
      {"chain past the end", [&] { source("VO-DO.CUS", chain.substr(0, chain.size() - 3)); },
       pastTheEnd.c_str()},
      {"field past its record", [&] {
         std::string bytes = chain;
         // Byte 0 is the record's length and bytes 1 to 6 hold the code, its own length and the
         // five letters of smith, which puts the name's length at 7. A length of 200 leads out of
         // the record, and the message names the byte where the name begins.
         bytes[7] = static_cast<char>(200);  // the name's length byte
         source("VO-DO.CUS", bytes);
       }, "VO-DO.CUS is damaged at byte 8: a field runs past its end."},
      {"cut transactions", [this] { source("VO-DO.INV", testing::oldCharges({OldCharge{}}).substr(0, 89)); },
       "VO-DO.INV is damaged at byte 46: its last record is cut short."},
      {"no date", [this] { charges("AR1.INV", {{.date = {2, 30, 106}}}); },
       "AR1.INV is damaged at byte 59: month 2, day 30, year 106 is no date."},
      {"no text date", [&] { charges("VO-DO.INV", {noDay}); },
       "VO-DO.INV is damaged at byte 58: month \"13\", day \"05\" is no date."},
      {"short settings", [this] { source("VO-DO.CFG", std::string(300, ' ')); },
       "VO-DO.CFG is damaged at byte 267: a field runs past its end."},
  },
      [this] {
        books();
        brisko::testing::writeFile(src_ + "AP2.INV", "");  // an empty older payables file stays
      },
      "KVAR.DES", "Accounts Receivable", [this] { return convert(); });
}

}  // namespace
}  // namespace brisko::convert
