// The older payables converted: vendors with their federal IDs and monthly charges, the company
// data two vendor codes carry, the year's invoices and checks one period per older file, and
// the early configuration; damage and refusals leave both folders as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "convert/payables_conversion.h"
#include "convert/tests/conversion_fixture.h"
#include "convert/tests/old_books.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_rec.h"
#include "runtime/day_date.h"

namespace brisko::convert {
namespace {

using testing::fieldAt;
using testing::OldInvoice;
using testing::OldVendor;

OldVendor acme() { return {.name = "Acme Supply", .code = "ACME"}; }

OldInvoice paid(const std::string& check, int year = 106) {
  OldInvoice i;
  i.check = check;
  i.paidOn[0] = 4;
  i.paidOn[1] = 2;
  i.paidOn[2] = year;
  return i;
}

class PayablesConversionTest : public testing::ConversionTest {
 protected:
  void vendors(const std::vector<OldVendor>& list, int version = 4) const {
    source("RA-ZI.VND", testing::oldVendors(version, list));
  }
  void invoices(const std::string& file, const std::vector<OldInvoice>& list, int v = 4) const {
    source(file, testing::oldInvoices(v, list));
  }
  bool convert() {
    if (ui_.texts.empty()) ui_.texts = {"2006"};
    return PayablesConversion().convert({src_, tgt_, src_}, ui_);
  }
  std::vector<VendorRec> convertedVendors() const {
    const std::string bytes = target("KVAP.VND");
    std::vector<VendorRec> out;
    for (std::size_t at = 0; at + VendorRec::kLength <= bytes.size(); at += VendorRec::kLength) {
      out.push_back(VendorRec::decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, VendorRec::kLength)));
    }
    return out;
  }
  std::vector<PayablesInvRec> convertedInvoices() const {
    const std::string bytes = target("KVAP.INV");
    std::vector<PayablesInvRec> out;
    for (std::size_t at = 0; at + PayablesInvRec::kLength <= bytes.size(); at += PayablesInvRec::kLength) {
      out.push_back(PayablesInvRec::decode(
          ConstBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, PayablesInvRec::kLength)));
    }
    return out;
  }
  std::vector<std::int16_t> breaks(std::size_t count) const {
    const std::string c = target("KVAP.CFG");
    std::vector<std::int16_t> out;
    for (std::size_t p = 0; p < count; ++p) out.push_back(fieldAt<std::int16_t>(c, 160 + 2 * p));
    return out;
  }
};

TEST(FederalId, FormattedByItsFormByte) {
  const struct {
    std::int32_t id;
    bool ssn;
    const char* text;
  } cases[] = {{123456789, true, "123-45-6789"}, {12345, false, "00-0012345"}, {0, true, ""},
               {-123456789, false, "12-3456789"}, {12345, true, "000-01-2345"}};
  for (const auto& c : cases) EXPECT_EQ(federalIdText(c.id, c.ssn), c.text) << c.id;
}

TEST_F(PayablesConversionTest, VendorsKeepTheirFieldsAndOnlyChargesAboveACent) {
  OldVendor smith{.name = "smith supply", .code = "smith", .federalId = 123456789, .ssnForm = 1, .kind1099 = 'N',
                  .amount = 250, .account = "5300", .day = 15};
  OldVendor tiny{.name = "Tiny Co", .code = "TINY", .federalId = 12345, .kind1099 = 'R', .amount = 0.005};
  OldVendor credit{.name = "Credit Co", .code = "CREDIT", .amount = -40};
  vendors({smith, tiny, credit});
  ASSERT_TRUE(convert());
  const std::string raw = target("KVAP.VND");
  ASSERT_EQ(raw.size(), 3u * 190);
  const std::vector<VendorRec> v = convertedVendors();
  EXPECT_EQ(v[0].NameLine1, "smith supply" + std::string(20, ' '));
  EXPECT_EQ(v[0].Code, "SMITH     ");
  EXPECT_EQ(v[0].Street.substr(0, 9), "9 Dock St");
  EXPECT_EQ(v[0].CityStateZip.substr(0, 13), "Reno NV 89501");
  EXPECT_EQ(v[0].TaxId, "123-45-6789 ");
  EXPECT_EQ(v[0].Form1099Type, 2);
  EXPECT_EQ(v[0].DefaultAccount, "5300");
  EXPECT_EQ(fieldAt<std::int64_t>(raw, 156), Currency::fromUnits(250).raw());
  EXPECT_EQ(raw.substr(172, 4), "5300");
  EXPECT_EQ(v[0].AutoDay1, 15);
  EXPECT_EQ(v[0].AutoAmount2, Currency());
  EXPECT_EQ(v[0].AutoAccount2, "    ");

  EXPECT_EQ(v[1].TaxId, "00-0012345  ");
  EXPECT_EQ(v[1].Form1099Type, 1);
  EXPECT_EQ(v[1].AutoAmount1, Currency());
  EXPECT_EQ(v[1].AutoAmount2, Currency());
  EXPECT_EQ(v[1].AutoAccount1, "    ");
  EXPECT_EQ(v[1].AutoDay1, 0);
  EXPECT_EQ(v[2].TaxId, std::string(12, ' '));
  EXPECT_EQ(v[2].AutoAmount1, Currency::fromUnits(-40));
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(raw.substr(190 * i + 184, 6), std::string(6, '\0'));
  EXPECT_EQ(ui_.statuses.front(), "Converting Vendor 1 of 3");
}

TEST_F(PayablesConversionTest, CompanyVendorsFillTheConfiguration) {
  OldVendor company{.name = "Lakeside Books", .code = "1099NAME", .line2 = "Inc", .address = "12 Shore Rd",
                    .city = "Tahoe City CA 96145", .federalId = 941234567};
  OldVendor payroll{.name = "Net payroll", .code = "NETPAYROLL", .account = "7080"};
  vendors({acme(), company, payroll});
  ASSERT_TRUE(convert());
  const std::vector<VendorRec> v = convertedVendors();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].Code, "ACME      ");
  EXPECT_EQ(v[1].Code, "NETPAYROLL");
  const std::string c = target("KVAP.CFG");
  EXPECT_EQ(c.substr(0, 32), "Lakeside Books" + std::string(18, ' '));
  EXPECT_EQ(c.substr(32, 4), "Inc ");
  EXPECT_EQ(c.substr(64, 12), "12 Shore Rd ");
  EXPECT_EQ(c.substr(96, 20), "Tahoe City CA 96145 ");
  EXPECT_EQ(c.substr(128, 12), "94-1234567  ");
  EXPECT_EQ(c.substr(286, 4), "7080");
}

TEST_F(PayablesConversionTest, TheEarlyConfigurationWithoutOlderSettings) {
  vendors({acme()});
  ASSERT_TRUE(convert());
  const std::string c = target("KVAP.CFG");
  ASSERT_EQ(c.size(), 887u);
  EXPECT_EQ(c.substr(885, 2), "\xCE\x07");
  EXPECT_EQ(c.substr(0, 32), "Your Company Name" + std::string(15, ' '));
  EXPECT_EQ(c.substr(32, 108), std::string(108, ' '));
  EXPECT_EQ(c.substr(140, 4), "3100");
  EXPECT_EQ(c.substr(144, 4), "1030");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 150), 12);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 156), 0);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 158), 1);  // no invoices: one period
  EXPECT_EQ(fieldAt<std::int16_t>(c, 290), 0);
  EXPECT_EQ(c.substr(286, 4), "    ");
  EXPECT_EQ(c.substr(292, 5), "1    ");
  EXPECT_EQ(c.substr(317, 5), "Arial");
  EXPECT_EQ(c.substr(343, 255), std::string(255, ' '));
  EXPECT_EQ(c.substr(598, 255), std::string(255, ' '));
  EXPECT_EQ(c.substr(853, 5), "Arial");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 877), 12);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 879), 1);
  EXPECT_EQ(c.substr(297, 20), std::string(20, '\0'));  // what nothing sets stays zero

  vendors({acme()}, 3);
  ASSERT_TRUE(convert());
  EXPECT_EQ(target("KVAP.CFG").substr(140, 8), "310 103 ");
}

TEST_F(PayablesConversionTest, OlderSettingsGiveAccountsOptionsAndTheCheckType) {
  // Bytes 10, 56, 57 and 58 choose among the older check forms.
  const struct {
    std::uint8_t b10, b56, b57, b58;
    std::int16_t type;
  } cases[] = {{1, 0, 0, 1, 9}, {1, 1, 1, 0, 8}, {0, 1, 1, 0, 5}, {0, 0, 1, 1, 10}, {0, 1, 0, 0, 6}, {0, 0, 0, 1, 7}};
  for (const auto& t : cases) {
    std::string cfg(80, '\0');
    cfg[10] = static_cast<char>(t.b10);
    cfg[56] = static_cast<char>(t.b56);
    cfg[57] = static_cast<char>(t.b57);
    cfg[58] = static_cast<char>(t.b58);
    cfg.replace(61, 4, "1010");
    cfg.replace(69, 4, "3000");
    cfg[73] = 7;  // twice is above 9
    cfg[76] = 1;
    cfg[77] = 1;
    source("RA-ZI.CFG", cfg);
    vendors({acme()});
    ASSERT_TRUE(convert());
    const std::string c = target("KVAP.CFG");
    SCOPED_TRACE(t.type);
    EXPECT_EQ(fieldAt<std::int16_t>(c, 290), t.type);
    EXPECT_EQ(c.substr(140, 8), "30001010");
    EXPECT_EQ(fieldAt<std::int16_t>(c, 152), 1);
    EXPECT_EQ(fieldAt<std::int16_t>(c, 154), 1);
    EXPECT_EQ(fieldAt<std::int16_t>(c, 156), 1);  // byte 52 is 0
    EXPECT_EQ(fieldAt<std::int16_t>(c, 284), 9);
  }

  std::string shorter(66, '\0');
  shorter.replace(61, 4, "1010");
  shorter[52] = 1;
  source("RA-ZI.CFG", shorter);
  ASSERT_TRUE(convert());
  const std::string c = target("KVAP.CFG");
  EXPECT_EQ(c.substr(140, 8), "310 1010");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 156), 0);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 284), 0);
}

TEST_F(PayablesConversionTest, InvoicesMarkedPaidAndUnpaidWithTheNextCheckNumber) {
  vendors({acme()});
  OldInvoice marked = paid(" pay ", 105);  // another year in its check-date bytes stops nothing
  OldInvoice open;
  invoices("RA-ZI.INV", {marked, paid("1042"), open, paid("ABC"), paid("1050")});
  ASSERT_TRUE(convert());
  const std::vector<PayablesInvRec> inv = convertedInvoices();
  ASSERT_EQ(inv.size(), 5u);
  EXPECT_EQ(inv[0].VendorCode, "ACME      ");
  EXPECT_EQ(inv[0].InvoiceDate, dayNumberOf(2006, 3, 1));
  EXPECT_EQ(inv[0].DueDate, dayNumberOf(2006, 3, 31));
  EXPECT_EQ(inv[0].InvoiceNumber, "INV-1         ");
  EXPECT_EQ(inv[0].Account, "5200");
  EXPECT_EQ(inv[0].Amount, Currency::fromUnits(100));
  EXPECT_EQ(inv[0].Marked, -1);
  EXPECT_EQ(inv[0].CheckDate, 0);
  EXPECT_EQ(inv[0].CheckNumber, "     ");
  EXPECT_EQ(inv[1].CheckDate, dayNumberOf(2006, 4, 2));
  EXPECT_EQ(inv[1].CheckNumber, "1042 ");
  EXPECT_EQ(inv[1].Marked, 0);
  EXPECT_EQ(inv[2].CheckDate, 0);
  for (const PayablesInvRec& r : inv) EXPECT_EQ(r.Reserved1, 0);  // all of the current period
  const std::string c = target("KVAP.CFG");
  EXPECT_EQ(c.substr(292, 5), "1051 ");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 158), 1);
  EXPECT_EQ(breaks(3), (std::vector<std::int16_t>{0, 5, 0}));
  EXPECT_EQ(target("KVAP.INV").substr(53, 2), "\xFF\xFF");
  EXPECT_EQ(ui_.statuses.back(), " Converting Transaction ... 5");
}

TEST_F(PayablesConversionTest, EachEarlierFileIsAPeriodUpToAnotherYearsCheck) {
  vendors({acme()});
  OldInvoice lastYears = paid("0990", 105);
  OldInvoice unpaid;
  invoices("AP3.INV", {unpaid, unpaid, lastYears, paid("1001")});
  invoices("AP2.INV", {});
  invoices("AP1.INV", {paid("1002")});
  invoices("RA-ZI.INV", {unpaid});
  const auto sourceBefore = testing::folderContents(src_);
  ASSERT_TRUE(convert());
  const std::vector<PayablesInvRec> inv = convertedInvoices();
  ASSERT_EQ(inv.size(), 4u);
  EXPECT_EQ(inv[0].Reserved1, -1);
  EXPECT_EQ(inv[1].Reserved1, -1);
  EXPECT_EQ(inv[2].CheckNumber, "1002 ");
  EXPECT_EQ(inv[2].Reserved1, -1);
  EXPECT_EQ(inv[3].Reserved1, 0);
  EXPECT_EQ(target("KVAP.INV").substr(57, 2), "\xFF\xFF");
  // The empty AP2.INV makes no period and stays where it is.
  EXPECT_EQ(fieldAt<std::int16_t>(target("KVAP.CFG"), 158), 3);
  EXPECT_EQ(breaks(5), (std::vector<std::int16_t>{0, 2, 3, 4, 0}));
  EXPECT_EQ(target("KVAP.CFG").substr(292, 5), "1003 ");
  EXPECT_EQ(testing::folderContents(src_), sourceBefore);
}

TEST_F(PayablesConversionTest, TheYearIsAskedFirstAndExistingFilesAreReplacedOnlyOnYes) {
  vendors({acme()});
  ui_.texts = {std::string()};
  EXPECT_FALSE(convert());
  EXPECT_EQ(ui_.said, std::vector<std::string>{"ask RA-ZI: What year are you converting?"});
  EXPECT_EQ(target_.entryCount(), 0);

  brisko::testing::writeFile(tgt_ + "kvap.vnd", "older");
  ui_.said.clear();
  ui_.answers = {false};
  EXPECT_FALSE(convert());
  EXPECT_EQ(ui_.said, (std::vector<std::string>{"ask RA-ZI: What year are you converting?", "replace Accounts Payable"}));
  EXPECT_EQ(target("kvap.vnd"), "older");

  ui_.answers = {true};
  ASSERT_TRUE(convert());
  EXPECT_FALSE(std::filesystem::exists(tgt_ + "kvap.vnd"));
  EXPECT_EQ(target("KVAP.VND").size(), 190u);
}

TEST_F(PayablesConversionTest, DamageStopsPayablesAndLeavesBothFoldersAsTheyWere) {
  expectEachStops({
      {"cut vendor", [this] { source("RA-ZI.VND", testing::oldVendors(4, {acme()}).substr(0, 150)); },
       "RA-ZI.VND is damaged at byte 150: the file ends before byte 157."},
      {"cut vendors", [this] { source("RA-ZI.VND", testing::oldVendors(4, {acme(), acme()}).substr(0, 200)); },
       "RA-ZI.VND is damaged at byte 165: its last record is cut short."},
      {"no check date", [this] {
         OldInvoice i = paid("1001");
         i.paidOn[1] = 31;
         i.paidOn[0] = 4;
         invoices("AP1.INV", {i});
       }, "AP1.INV is damaged at byte 18: month 4, day 31, year 106 is no date."},
      {"huge amount", [this] {
         std::string bytes = testing::oldInvoices(4, {OldInvoice{}});
         bytes[41] = static_cast<char>(0xFF);
         source("RA-ZI.INV", bytes);
       }, "RA-ZI.INV is damaged at byte 41: an amount lies beyond the currency range."},
      {"short settings", [this] { source("RA-ZI.CFG", std::string(60, '\0')); },
       "RA-ZI.CFG is damaged at byte 60: a field runs past its end."},
  },
      [this] {
        vendors({acme()});
        invoices("AP2.INV", {});
      },
      "KVAP.VND", "Accounts Payable", [this] { return convert(); });
}

}  // namespace
}  // namespace brisko::convert
