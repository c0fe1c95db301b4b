// The invoice screen's plain code: quantity @ price, totals, the detail sort, and invoices
// saved to and recalled from the period's charge and line files.
#include "receivables/invoice_entry.h"

#include <gtest/gtest.h>

#include "receivables/tests/kvar_fixture.h"
#include "runtime/tests/money.h"
#include "runtime/text.h"

namespace brisko::receivables {
namespace {

using namespace fixture;

using ::brisko::testing::money;

// The "@" decides how a line is read, and in these cases store is true exactly when one was typed.
// "3 @2" has a quantity but no words, so the code's description is put in and 3 x 2 gives 6.00; "2
// @" lacks a price and takes the default, 2 x 12.50 = 25.00.
TEST(PriceLine, QuantityAndPriceMakeTheAmount) {
  struct Case {
    const char* description;
    const char* amount;
    std::int64_t priceCents;
    const char* wantDescription;
    const char* wantAmount;
    bool store;
  };
  const Case cases[] = {
      // A bare quantity takes the code's description and price; the amount box keeps the focus.
      {"3", "", 1250, "3 Widget @12.50", "37.50", false},
      {" 3 ", "", 1250, "3 Widget @12.50", "37.50", false},
      // A typed unit price is kept as typed and the line is complete.
      {"3 boxes @2.5", "", 1250, "3 boxes @2.5", "7.50", true},
      {"3 @2", "", 1250, "3 Widget @2", "6.00", true},
      {"2 @", "", 1250, "2 Widget @12.50", "25.00", true},
      // No quantity before the "@": nothing to multiply.
      {"@4", "", 1000, " @4", "0.00", true},
      // Text without "@": the default price only fills an empty amount.
      {"Freight", "", 500, "Freight", "5.00", false},
      {"Freight", "7.00", 500, "Freight", "7.00", false},
      {"", "", 1250, "Widget", "12.50", false},
      // A bare quantity without a price is left alone.
      {"3", "", 0, "3", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    // The description is passed with trailing blanks, as a fixed-width field would hold it. The
    // expected texts show that they are trimmed.
    const PricedLine p = priceLine(c.description, c.amount, "Widget  ", money(c.priceCents));
    EXPECT_EQ(p.description, c.wantDescription);
    EXPECT_EQ(p.amount, c.wantAmount);
    EXPECT_EQ(p.store, c.store);
    EXPECT_FALSE(p.refused);
  }
}

// 2000000 x 100 is past the limit. The typed text comes back unchanged with the amount blank, so
// nothing the user entered is lost.
TEST(PriceLine, AnAmountPastTheLimitIsRefused) {
  const PricedLine p = priceLine("2000000 @100", "", "Widget", money(100));
  EXPECT_TRUE(p.refused);
  EXPECT_EQ(p.description, "2000000 @100");
  EXPECT_EQ(p.amount, "");
  // A bare quantity leaves the amount blank.
  EXPECT_EQ(priceLine("2000000", "", "Widget", money(10000)).amount, "");
}

TEST(InvoiceTotals, TaxOnTheTaxableSumAtTheCustomersRate) {
  std::array<Currency, ReceivablesCfgRec::kTaxTypes> rates{};
  // Tax types count from 1 and the rates from 0, so type 2 reads rates[1]. Type 0 means no tax and
  // reads no rate.
  rates[1] = Currency::fromDouble(7.25);
  // Only the taxable 100.00 bears the 7.25 %, giving 7.25; the 50.00 joins the subtotal, so the
  // total is 157.25.
  const InvoiceTotals t = invoiceTotals(money(10000), money(5000), 2, rates);
  EXPECT_EQ(t.subTotal, money(15000));
  EXPECT_EQ(t.tax, money(725));
  EXPECT_EQ(t.total, money(15725));
  EXPECT_EQ(invoiceTotals(money(10000), money(5000), 0, rates).tax, Currency());
  // Rounded to cents: 3.33 at 7.25 % is 0.241425.
  EXPECT_EQ(invoiceTotals(money(333), Currency(), 2, rates).tax, money(24));
}

ReceivablesLinRec line(const std::string& reference, const std::string& code, const std::string& description,
                       std::int64_t cents) {
  ReceivablesLinRec l;
  l.LineReference = reference;
  l.LineSalesCode = code;
  l.LineDescription = description;
  l.LineAmount = money(cents);
  return l;
}

// References compare as text, so "10" sorts before "2". Codes and descriptions ignore case, and
// equal keys keep their entry order: pear stays ahead of apple under reference 2, code b and
// amount 3.00.
TEST(SortInvoiceLines, EachFieldAscendingAndStable) {
  const std::vector<ReceivablesLinRec> lines = {line("2", "b", "pear", 300), line("1", "A", "Apple", -100),
                                                line("2", "B", "apple", 300), line("10", "a", "Fig", 50)};
  const auto order = [&](int field) {
    // Each call sorts a new copy, so the tie order always comes from the original list and not
    // from the sort before.
    std::vector<ReceivablesLinRec> l = lines;
    sortInvoiceLines(l, field);
    std::string out;
    for (const auto& x : l) out += x.LineDescription + ",";
    return out;
  };
  EXPECT_EQ(order(0), "Apple,Fig,pear,apple,");
  EXPECT_EQ(order(1), "Apple,Fig,pear,apple,");
  EXPECT_EQ(order(2), "Apple,apple,Fig,pear,");
  EXPECT_EQ(order(3), "Apple,Fig,pear,apple,");
}

// Trailing blanks are dropped and leading zeros keep the width, so "0099" becomes "0100". A number
// with other characters, or an empty one, gives no successor.
TEST(InvoiceNumberAfter, NumbersAdvanceOthersDoNot) {
  EXPECT_EQ(invoiceNumberAfter("1050  "), "1051");
  EXPECT_EQ(invoiceNumberAfter("0099"), "0100");
  EXPECT_EQ(invoiceNumberAfter("A-17"), std::nullopt);
  EXPECT_EQ(invoiceNumberAfter(""), std::nullopt);
}

// Keeps the charge and line files open together with the totals and line count that saveInvoice
// updates as it writes. These must stay in step with the files, so a test that needs other
// starting charges goes through open(), which derives both again from disk.
class InvoiceSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument separates the two codes: PRT lines count as taxable and SVC lines do not.
    writeSalesCodes(dir_.path(), {salesCode("PRT", "Parts", 0, -1), salesCode("SVC", "Service", 0, 0),
                                  salesCode("TAX", "Sales tax")});
    ASSERT_EQ(codes_.load(dir_.path()), SalesCodes::Load::Loaded);
    open({});
  }
  void open(const std::vector<ReceivablesInvRec>& charges) {
    // Both files are closed before the charge file is rewritten beneath them. The line file is
    // created only when missing, so lines already saved survive a reopening.
    trans_.close();
    lines_.close();
    writeCharges(dir_.file("KVAR.INV"), charges);
    if (!std::filesystem::exists(dir_.file("KVAR.LIN"))) brisko::testing::writeFile(dir_.file("KVAR.LIN"), "");
    trans_ = RecordFile::open(dir_.file("KVAR.INV"), ReceivablesInvRec::kLength, RecordFile::Mode::ReadWrite);
    lines_ = RecordFile::open(dir_.file("KVAR.LIN"), ReceivablesLinRec::kLength, RecordFile::Mode::ReadWrite);
    ASSERT_TRUE(trans_.isOpen() && lines_.isOpen());
    std::vector<ReceivablesInvRec> live;
    ASSERT_TRUE(readLiveCharges(trans_, live));
    period_ = scanPeriod(live);
    lineCount_ = static_cast<std::int32_t>(lines_.count());
  }
  InvoiceFiles files() { return {trans_, period_, lines_, lineCount_}; }
  std::string inv() const { return dir_.read("KVAR.INV"); }
  std::string lin() const { return dir_.read("KVAR.LIN"); }
  std::vector<ReceivablesInvRec> live() const {
    std::vector<ReceivablesInvRec> out;
    EXPECT_TRUE(readLiveCharges(trans_, out));
    return out;
  }
  // A taxable 100.00 and a non-taxable 50.00 at 7.25 % give the tax of 7.25. Tests that change the
  // lines set the tax themselves where it matters, as it is not worked out here.
  InvoiceToSave invoice(const std::string& number) const {
    InvoiceToSave i;
    i.customerCode = "SMITH";
    i.date = 38800;
    i.number = number;
    i.customerTaxType = 2;
    i.lines = {line("1001", "PRT", "Bolts", 10000), line("1001", "SVC", "Labour", 5000)};
    i.tax = money(725);
    i.salesTaxCode = "TAX";
    return i;
  }
  std::optional<RecalledInvoice> recall(const std::string& number, std::int16_t taxType = 2) {
    return recallInvoice(
        live(), lines_, lineCount_, number,
        [taxType](const std::string& code) -> std::optional<std::int16_t> {
          if (rtrimText(code) == "SMITH") return taxType;
          return std::nullopt;
        },
        codes_);
  }

  brisko::testing::TempFolder dir_;
  SalesCodes codes_;
  RecordFile trans_;
  RecordFile lines_;
  PeriodTotals period_;
  std::int32_t lineCount_ = 0;
};

// The two lines each give a charge and the tax gives a third. The bytes are checked by offset, so
// a change in the stored record shows up here even if reading and writing still agree with each
// other.
TEST_F(InvoiceSaveTest, ATaxableInvoiceBecomesThreeChargesAndTwoLines) {
  const InvoiceSave s = saveInvoice(files(), invoice("1001"), codes_, 0);
  ASSERT_FALSE(s.error) << s.error.text;
  ASSERT_FALSE(s.full);
  const std::string b = inv();
  ASSERT_EQ(b.size(), 3 * ReceivablesInvRec::kLength);
  const auto at = [&](int rec, std::size_t offset, std::size_t n) {
    return b.substr(static_cast<std::size_t>(rec) * ReceivablesInvRec::kLength + offset, n);
  };
  EXPECT_EQ(at(0, 55, 2), std::string("\x02\x00", 2));
  EXPECT_EQ(at(1, 55, 2), std::string("\x00\x00", 2));
  EXPECT_EQ(at(2, 14, 4), "TAX ");
  EXPECT_EQ(at(2, 44, 2), std::string("\x02\x00", 2));
  // Amounts are stored in ten-thousandths, low byte first: 7.25 is 72500, or hex 11B34.
  EXPECT_EQ(at(2, 18, 8), std::string("\x34\x1B\x01\x00\x00\x00\x00\x00", 8));
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    if (r < 2) {
      EXPECT_EQ(at(r, 44, 2), "\xFF\xFF");
    }
    EXPECT_EQ(at(r, 40, 4), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(at(r, 26, 14), fixedText("1001", 14));
    EXPECT_EQ(at(r, 0, 10), fixedText("SMITH", 10));
    EXPECT_EQ(at(r, 10, 4), at(0, 10, 4));
  }
  const std::string l = lin();
  ASSERT_EQ(l.size(), 2 * ReceivablesLinRec::kLength);
  // Line records are 66 bytes long and end in the number of the invoice's first line, so the
  // second line also holds 1 and not 2.
  EXPECT_EQ(l.substr(62, 4), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(l.substr(66 + 62, 4), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(l.substr(66 + 12, 6), "Labour");
  EXPECT_EQ(lineCount_, 2);
  EXPECT_EQ(period_.charges, money(15725));
  EXPECT_EQ(period_.index.count(), 3);
}

// The zero amount adds a third line but no charge, and a zero tax adds none either, which leaves
// two charges.
TEST_F(InvoiceSaveTest, AZeroLineMakesALineButNoCharge) {
  InvoiceToSave i = invoice("1001");
  i.lines.push_back(line("", "SVC", "Thank you", 0));
  i.tax = Currency();
  ASSERT_FALSE(saveInvoice(files(), i, codes_, 0).error);
  EXPECT_EQ(live().size(), 2u);
  EXPECT_EQ(lineCount_, 3);
}

TEST_F(InvoiceSaveTest, AFullPeriodRefusesTheWholeInvoice) {
  // Room is left for two charges, but the taxed invoice needs three. It must be refused before the
  // first write, so both files are compared with their earlier state.
  open(std::vector<ReceivablesInvRec>(kMaxPeriodRecords - 2, charge("ADAMS", 100)));
  const std::string before = inv();
  const InvoiceSave s = saveInvoice(files(), invoice("1001"), codes_, 0);
  EXPECT_TRUE(s.full);
  EXPECT_EQ(inv(), before);
  EXPECT_EQ(lin(), "");
  // Two charges without tax still fit.
  InvoiceToSave fits = invoice("1001");
  // Without tax the invoice needs two charges and fills the period exactly to kMaxPeriodRecords.
  fits.tax = Currency();
  EXPECT_FALSE(saveInvoice(files(), fits, codes_, 0).full);
  EXPECT_EQ(period_.index.count(), kMaxPeriodRecords);
}

TEST_F(InvoiceSaveTest, RecallRebuildsTheInvoiceAndAnEditReplacesIt) {
  open({charge("ADAMS", 100)});
  ASSERT_FALSE(saveInvoice(files(), invoice("1001"), codes_, 0).error);
  InvoiceToSave other = invoice("1002");
  other.lines.resize(1);
  ASSERT_FALSE(saveInvoice(files(), other, codes_, 0).error);

  const std::optional<RecalledInvoice> r = recall("1001");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->lines.size(), 2u);
  EXPECT_EQ(rtrimText(r->lines[1].LineDescription), "Labour");
  EXPECT_EQ(r->taxable, money(10000));
  EXPECT_EQ(r->nonTaxable, money(5000));
  EXPECT_EQ(r->charge.TransDate, 38800);
  // Tax-exempt: every amount non-taxable.
  EXPECT_EQ(recall("1001", 0)->nonTaxable, money(15000));

  // EDIT: the new charges and lines in, then the old ones out.
  InvoiceToSave edited = invoice("1001");
  edited.lines[0].LineAmount = money(20000);
  edited.tax = money(1450);
  // The last argument is the first line number of the invoice being replaced; 0, as in the other
  // calls, saves a new one.
  ASSERT_FALSE(saveInvoice(files(), edited, codes_, r->charge.FirstLineRecord).error);
  std::vector<std::string> seen;
  for (const ReceivablesInvRec& c : live()) {
    seen.push_back(rtrimText(c.Reference) + ":" + std::to_string(c.FirstLineRecord) + ":" +
                   std::to_string(c.Amount.raw() / 100));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{":0:100", "1002:3:10000", "1002:3:725", "1001:4:20000", "1001:4:5000",
                                            "1001:4:1450"}));
  EXPECT_EQ(period_.charges, money(100 + 10000 + 725 + 20000 + 5000 + 1450));
  EXPECT_EQ(period_.index.count(), 6);
  const std::string l = lin();
  ASSERT_EQ(l.size(), 5 * ReceivablesLinRec::kLength);
  for (int n : {0, 1}) {
    EXPECT_EQ(l.substr(n * 66, 8), "Deleted ");
    EXPECT_EQ(l.substr(n * 66 + 62, 4), std::string(4, '\0'));
  }
  const std::optional<RecalledInvoice> again = recall("1001");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->charge.FirstLineRecord, 4);
  EXPECT_EQ(again->taxable, money(20000));
}

TEST_F(InvoiceSaveTest, InvoicesThatCannotBeRebuiltAreNotRecalled) {
  InvoiceToSave i = invoice("1041");
  // This line's code is not among those loaded in SetUp. A taxable customer's lines must be split
  // by their codes, so 1041 fails at type 2; at type 0 the whole amount is non-taxable and the
  // code is not needed.
  i.lines.push_back(line("", "GONE", "Old code", 100));
  ASSERT_FALSE(saveInvoice(files(), i, codes_, 0).error);
  // A line code no longer among the sales codes: not for a taxable customer, yes otherwise.
  EXPECT_FALSE(recall("1041"));
  EXPECT_TRUE(recall("1041", 0));
  EXPECT_FALSE(recall("1042"));
  // The second invoice is saved for a customer the lookup does not know, so the recall fails even
  // though its charges and lines are in place.
  i.customerCode = "NOBODY";
  i.number = "1043";
  ASSERT_FALSE(saveInvoice(files(), i, codes_, 0).error);
  EXPECT_FALSE(recall("1043", 0));
  // A charge pointing at a line that belongs to another invoice.
  std::vector<ReceivablesInvRec> l = live();
  l.back().FirstLineRecord = 2;
  EXPECT_FALSE(recallInvoice(l, lines_, lineCount_, "1043", [](const std::string&) { return std::optional<std::int16_t>(0); }, codes_));
}

}  // namespace
}  // namespace brisko::receivables
