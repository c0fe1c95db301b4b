// KVAR's hooks and screens in this process, over a temporary data folder.
#include "receivables/receivables_program.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <cstdlib>
#include <filesystem>

#include "library/customers/customer_routines.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "library/mail/tests/mail_settings_driver.h"
#include "library/mail/tests/mail_test_support.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/testing/print_record_check.h"
#include "receivables/cfg_frm.h"
#include "receivables/chg_frm.h"
#include "receivables/cust_frm.h"
#include "receivables/desc_frm.h"
#include "receivables/img_frm.h"
#include "receivables/inv_frm.h"
#include "receivables/invoice_mail.h"
#include "shell/mail_commands.h"
#include "runtime/date_format.h"
#include "platform/forms/menu_item.h"
#include "receivables/plain_layouts.h"
#include "receivables/tests/kvar_fixture.h"
#include "receivables/tests/kvar_screen_fixture.h"
#include "shell/entry_grid.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::receivables {
namespace {

using dialogs::DialogAnswer;
// Cells are numbered ten to a row, with the column added: + 3 is the invoice number on the cursor
// row, + 5 the amount, and a further + 10 reaches the row below.
constexpr int kCursorRowLabel = shell::kCursorRow * 10;  // the cells of the cursor row
using namespace fixture;
namespace fs = std::filesystem;


TEST_F(KvarTest, AnEmptyFolderGetsItsFilesAndEditsTheCurrentPeriod) {
  // Starting in an empty folder writes the configuration at its full 3361 bytes and a code file
  // with one sales code, while the customer and charge files are created empty. No dialog may
  // appear on the way.
  start();
  EXPECT_EQ(fs::file_size(data_ + "KVAR.CFG"), 3361u);
  EXPECT_EQ(fs::file_size(data_ + "KVAR.DES"), 54u);
  EXPECT_EQ(fs::file_size(data_ + "KVAR.CUS"), 0u);
  EXPECT_EQ(fs::file_size(data_ + "KVAR.INV"), 0u);
  EXPECT_EQ(status(), "Editing Current Period Data");
  EXPECT_EQ(shell::mainWindow().Caption(), "Brisko Accounts Receivable [Your Company Name]");
  EXPECT_EQ(program().Codes.count(), 1);
  EXPECT_TRUE(responder_.shown().empty());
}

TEST_F(KvarTest, AnEarlierPeriodIsNamedAndIconLogosGoWithOneMessage) {
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
  c.PeriodBack = 3;
  c.StatementLogoFile = "logo.ico";
  c.StatementLogoPath = "/pictures/";
  // The extension is matched in any letter case, so LOGO.ICO is cleared as well. One answer is
  // queued because the two cleared logos share a single message.
  c.InvoiceLogoFile = "LOGO.ICO";
  writeCfg(data_, c);
  responder_.then(DialogAnswer::enter());
  start();
  EXPECT_EQ(status(), "Editing Data From 3 Periods Ago");
  ASSERT_EQ(shownTexts().size(), 1u);
  EXPECT_EQ(shownTexts()[0].rfind("Icons can no longer be used for logo printing.", 0), 0u);
  const ReceivablesCfgRec saved = readCfg(data_);
  EXPECT_EQ(rtrimText(saved.StatementLogoFile), "");
  EXPECT_EQ(rtrimText(saved.StatementLogoPath), "");
  EXPECT_EQ(rtrimText(saved.InvoiceLogoFile), "");
  // The test wrote no file for the third period back; starting on that period creates it.
  EXPECT_TRUE(fs::exists(data_ + "KVAR03.INV"));
}

TEST_F(KvarTest, OldCustomersAreConvertedWhileANoticeSaysSo) {
  std::vector<std::uint8_t> raw = ReceivablesCfgRec::defaults("/p/").encode();
  // Cutting the record to 2292 bytes gives a configuration of the earlier, shorter length.
  // Starting must then convert the two 236-byte customers and write the configuration back at 3361
  // bytes.
  raw.resize(2292);
  brisko::testing::writeFile(data_ + "KVAR.CFG", std::string(raw.begin(), raw.end()));
  brisko::testing::writeFile(data_ + "KVAR.CUS", std::string(2 * 236, ' '));
  start();
  ASSERT_FALSE(responder_.shown().empty());
  EXPECT_EQ(responder_.shown()[0].kind, dialogs::DialogKind::Notice);
  EXPECT_EQ(responder_.shown()[0].text.toStdString(), "Updating Customer Records");
  EXPECT_EQ(fs::file_size(data_ + "KVAR.CUS"), 660u);
  // The converted state is recorded in the configuration, so the next start does not ask for the
  // conversion again.
  EXPECT_EQ(readCfg(data_).CustomerFileCurrent, -1);
  EXPECT_EQ(fs::file_size(data_ + "KVAR.CFG"), 3361u);
}

TEST_F(KvarTest, TheTaxCodeListOffersZeroPriceNonTaxableCodes) {
  // PRT is taxable and SVC has a price of 25.00, so neither can receive sales tax. Left are "000!"
  // and TAX, after the fixed first line "No Sales Tax", which is selected because no tax code is
  // configured.
  writeSalesCodes(data_, {salesCode("000!", "unidentified"), salesCode("PRT", "Parts", 0, -1),
                          salesCode("SVC", "Service", 2500), salesCode("TAX", "Sales tax")});
  start();
  forms::ComboBox& list = program().cfgFrm()->TaxLst;
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.List(0), "No Sales Tax");
  // Codes are padded to four characters before the dash, so "TAX" is followed by two spaces.
  EXPECT_EQ(list.List(1).substr(0, 7), "000! - ");
  EXPECT_EQ(list.List(2).substr(0, 7), "TAX  - ");
  EXPECT_EQ(list.ListIndex(), 0);
}

// "Age using" 20 days with 45 days delinquent, the periods kept and a tax type taken away:
// what leaving the screen stores.
TEST_F(KvarTest, LeavingTheConfigurationStoresWhatItShows) {
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
  // The record counts tax types from 0 and the screen from 1: TaxDesc[2] is edited in TaxDesc(3),
  // and it is the type that ADAMS has as 3.
  c.TaxDesc[2] = "County";
  c.TaxRate[2] = Currency::fromDouble(1.5);
  writeCfg(data_, c);
  writeCustomers(data_, {customer("ADAMS", 0, 3), customer("BAKER", 0, 0)});
  start();
  CfgFrm& frm = *program().cfgFrm();
  shell::ShowScreen(frm);
  EXPECT_EQ(frm.Tax(3).Text(), "01.500");
  frm.Op1(1).SetValue(true);
  frm.AgeTxt.SetText("20");
  frm.DelinTxt.SetText("45");
  frm.MoTxt.SetText("3");
  // Clearing the description deletes the tax type. Nothing is stored yet; that happens when the
  // other screen is shown, and customers of the deleted type are changed then.
  frm.TaxDesc(3).SetText("");
  responder_.then(DialogAnswer::button("&No"));
  shell::ShowScreen(shell::backgroundScreen());
  // The age step of 20 days is stored at 788. With that step the 45 days typed are stored as 60,
  // and the 3 periods to keep are stored as 6.
  EXPECT_EQ(cfgBytes(788, 2), le16(20));
  EXPECT_EQ(cfgBytes(2530, 2), le16(60));
  EXPECT_EQ(cfgBytes(42, 2), le16(6));
  // Tax descriptions take 12 bytes each from offset 60, so the third starts at 60 + 24. It is
  // blanked and its rate goes to zero with it.
  EXPECT_EQ(cfgBytes(60 + 24, 12), std::string(12, ' '));
  EXPECT_EQ(readCfg(data_).TaxRate[2], Currency());
  ASSERT_EQ(shownTexts().size(), 1u) << ::testing::PrintToString(shownTexts());
  EXPECT_EQ(shownTexts()[0],
            "1 customers were set to tax exempt as their previous tax type was deleted.\n\n"
            "Print a list of customers changed?");
  // The tax type is at offset 226 of a customer record. ADAMS loses type 3; BAKER was exempt
  // already and is not counted in the message.
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.CUS").substr(226, 2), le16(0));

  shell::ShowScreen(frm);
  EXPECT_TRUE(frm.Op1(1).Value());
  EXPECT_EQ(frm.AgeTxt.Text(), "20");
  // The stored 60 comes back as 40, one step of 20 days less, and not as the 45 that was typed.
  EXPECT_EQ(frm.DelinTxt.Text(), "40");
  frm.AgeTxt.SetText("30");
  responder_.then(DialogAnswer::enter());
  shell::ShowScreen(shell::backgroundScreen());
  // Thirty days is the ordinary step and is stored as 0. Changing the step makes the delinquent
  // days doubtful, hence the request to review them.
  EXPECT_EQ(cfgBytes(788, 2), le16(0));
  EXPECT_EQ(shownTexts().back(), "Be sure to review the number of days delinquent setting.");
  EXPECT_TRUE(responder_.problems().isEmpty()) << responder_.problems().join("\n").toStdString();
}

TEST_F(KvarTest, TheListOfCustomersMadeTaxExemptPrints) {
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
  c.TaxDesc[0] = "State";
  c.ReportPrinter = "DEFAULT PRINTER";
  writeCfg(data_, c);
  std::vector<CustomerRec> customers;
  // Sixty customers of the deleted type are more than one page holds, so the list has to break and
  // start a second page.
  for (int i = 0; i < 60; ++i) customers.push_back(customer("CUST" + std::to_string(100 + i), 0, 1));
  writeCustomers(data_, customers);
  start();
  CfgFrm& frm = *program().cfgFrm();
  shell::ShowScreen(frm);
  frm.TaxDesc(1).SetText("");
  responder_.then(DialogAnswer::button("&Yes"));
  shell::ShowScreen(shell::backgroundScreen());
  ASSERT_FALSE(printed_.empty());
  // Each page begins with a recorded line that starts with "page", so counting those lines counts
  // the pages.
  EXPECT_EQ(std::count_if(printed_.begin(), printed_.end(), [](const std::string& l) { return l.rfind("page", 0) == 0; }),
            2);
  EXPECT_TRUE(print::testing::PrintedTextsFit(printed_));
  EXPECT_TRUE(responder_.problems().isEmpty()) << responder_.problems().join("\n").toStdString();
}

TEST_F(KvarTest, TheLastSalesCodeStaysAndTheFiveThousandFirstIsRefused) {
  start();
  DescFrm& frm = *program().descFrm();
  shell::ShowScreen(frm);
  responder_.then(DialogAnswer::enter());
  // Setting a button's value to true presses it. The folder starts with a single sales code, and
  // that one must remain.
  frm.CmdDelete.SetValue(true);
  ASSERT_EQ(shownTexts().size(), 1u);
  EXPECT_EQ(shownTexts()[0], "Must have a sales code");

  std::vector<ReceivablesDesRec> many;
  for (int i = 0; i < kMostSalesCodes; ++i) many.push_back(salesCode(std::to_string(1000 + i), "Code"));
  // The codes screen is left before the file is replaced, and LoadSalesCodes then brings the
  // program's own list in line with the file; the screen works from that list.
  shell::ShowScreen(shell::backgroundScreen());
  writeSalesCodes(data_, many);
  program().LoadSalesCodes();
  shell::ShowScreen(frm);
  responder_.then(DialogAnswer::enter());
  frm.CmdAdd.SetValue(true);
  ASSERT_EQ(shownTexts().size(), 2u);
  EXPECT_EQ(shownTexts()[1], "Maximum capacity has been reached");
  // The button reads "&Browse" while entries are being inserted, so "&Insert" shows that the
  // refused add did not open the insert row.
  EXPECT_EQ(frm.CmdIns.Caption(), "&Insert");
}

TEST_F(KvarTest, TheSalesCodeListingPrintsEveryCodeWithinThePage) {
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
  c.CompanyName = "Cooper & Daughters Landscaping Services";
  c.PostingEnabled = 1;
  writeCfg(data_, c);
  std::vector<ReceivablesDesRec> codes;
  for (int i = 0; i < 70; ++i) {
    // Prices grow with i up to 69 * 123456 cents, which tests the widest amounts, and every second
    // code is taxable so that both kinds appear in the listing.
    ReceivablesDesRec r = salesCode("S" + std::to_string(100 + i), "Seasonal maintenance visit, large lot",
                                    i * 123456, i % 2 == 0 ? -1 : 0);
    r.LedgerAccount = "4010";
    codes.push_back(r);
  }
  writeSalesCodes(data_, codes);
  start();
  DescFrm& frm = *program().descFrm();
  responder_.then(DialogAnswer::enter());  // no ledger chart: accounts cannot be chosen
  shell::ShowScreen(frm);
  frm.CmdPrint.SetValue(true);
  // Looks for a text directly after an opening quote in the recorded output, so it matches how a
  // printed piece begins and not words in its middle.
  const auto has = [&](const std::string& text) {
    return std::any_of(printed_.begin(), printed_.end(),
                       [&](const std::string& l) { return l.find("\"" + text) != std::string::npos; });
  };
  EXPECT_TRUE(has("Sales Code Listing for Cooper & Daughters Landscaping Services as of "));
  EXPECT_TRUE(has("Page 2"));
  // S169 is the last of the 70 codes, 100 + 69; finding it on the output shows that the listing
  // did not stop at the page break.
  EXPECT_TRUE(has("S169"));
  EXPECT_TRUE(has("Non-Taxable"));
  EXPECT_TRUE(has("4010"));
  EXPECT_TRUE(print::testing::PrintedTextsFit(printed_));
  EXPECT_EQ(shownTexts()[0], "KVGL needs to be setup before KVAR can post to KVGL.");
}

TEST_F(KvarTest, ACustomerWithActivityIsNotDeleted) {
  writeCustomers(data_, {customer("SMITH"), customer("JONES")});
  writeCharges(data_ + "KVAR.INV", {charge("SMITH", 10000)});
  start();
  // The customer screen opens on the customer named here, so this must be set before the screen is
  // shown. SMITH is the one with a charge in the period.
  program().LastCustomerCode = "SMITH";
  CustFrm& frm = *program().custFrm();
  shell::ShowScreen(frm);
  ASSERT_EQ(frm.CodeTxt.Text(), "SMITH");
  responder_.then(DialogAnswer::enter());
  frm.CmdDelete.SetValue(true);
  ASSERT_EQ(shownTexts().size(), 1u);
  EXPECT_EQ(shownTexts()[0], "This customer has a balance or current activity and cannot be deleted.");
  EXPECT_EQ(program().CustomerCount, 2);
}

// Editing the period before: a charge only in the open period still keeps the customer.
TEST_F(KvarTest, ACustomerWithActivityInANewerPeriodIsNotDeleted) {
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
  c.PeriodBack = 1;
  writeCfg(data_, c);
  writeCustomers(data_, {customer("SMITH")});
  writeCharges(data_ + "KVAR.INV", {charge("SMITH", 10000)});
  writeCharges(data_ + "KVAR01.INV", {});
  start();
  CustFrm& frm = *program().custFrm();
  shell::ShowScreen(frm);
  responder_.then(DialogAnswer::enter());
  frm.CmdDelete.SetValue(true);
  ASSERT_EQ(shownTexts().size(), 1u);
  EXPECT_EQ(shownTexts()[0], "This customer has a balance or current activity and cannot be deleted.");
}

TEST_F(KvarTest, SavedAutoBillsNeedACodeAndAnAmount) {
  writeCustomers(data_, {customer("SMITH")});
  writeSalesCodes(data_, {salesCode("000!", "unidentified"), salesCode("SVC", "Service", 2500)});
  start();
  CustFrm& frm = *program().custFrm();
  shell::ShowScreen(frm);
  // Row 1 has an amount without a sales code and row 2 has both but no day. Saving must clear row
  // 1 completely and give row 2 the first day of the month.
  frm.AutoAmt(1).SetText("25.00");
  frm.AutoAcct(1).SetText("");
  frm.AutoAmt(2).SetText("25.00");
  frm.AutoAcct(2).SetText("SVC");
  frm.AutoDate(2).SetText("");
  frm.CmdSave.SetValue(true);
  const std::string cus = brisko::testing::readFile(data_ + "KVAR.CUS");
  const ConstBytes b(reinterpret_cast<const std::uint8_t*>(cus.data()), cus.size());
  // Both rows are stored interleaved: amounts at 190 and 198, codes at 206 and 210, days at 214
  // and 216. 25.00 is stored as 250000.
  EXPECT_EQ(getI64(b, 190), 0);
  EXPECT_EQ(cus.substr(206, 4), "    ");
  EXPECT_EQ(getI16(b, 214), 0);
  EXPECT_EQ(getI64(b, 198), 250000);
  EXPECT_EQ(cus.substr(210, 4), "SVC ");
  EXPECT_EQ(cus.substr(216, 2), le16(1));
}

TEST_F(KvarTest, TotalsOfAllCustomersAddTheBalancesForward) {
  writeCustomers(data_, {customer("SMITH", 25000), customer("JONES")});
  writeCharges(data_ + "KVAR.INV", {charge("SMITH", 10000), charge("JONES", -30000)});
  start();
  CustFrm& frm = *program().custFrm();
  shell::ShowScreen(frm);
  // The word is taken in either letter case and with quotes around it. The balance is 250.00
  // brought forward + 100.00 - 300.00 = 50.00.
  for (const char* answer : {"ALL", "all", "\"all\""}) {
    // Two answers are needed for each pass: the first fills in the question for a customer, the
    // second closes the totals that are shown.
    responder_.then(DialogAnswer::accept(answer)).then(DialogAnswer::enter());
    frm.CmdTotal.SetValue(true);
    const std::string text = shownTexts().back();
    EXPECT_EQ(text.rfind("All Customers\n\n", 0), 0u) << answer;
    EXPECT_NE(text.find(" 50.00 Balance"), std::string::npos) << text;
  }
}

// ---- the charges and payments screen

ReceivablesInvRec entry(const std::string& customer, std::int64_t cents, const std::string& reference,
                        const std::string& code = "PRT") {
  ReceivablesInvRec r = charge(customer, cents, code);
  r.Reference = reference;
  return r;
}

// Types one entry into the open insert row and tabs out of the amount.
void typeEntry(ChgFrm& frm, const std::string& customer, const std::string& code, const std::string& amount) {
  // The row must have been opened with CmdAdd. Moving the focus to box 6 stores the entry and
  // leaves a new insert row open, so calls can follow each other without pressing the button
  // again.
  frm.Text(1).SetText(customer);
  frm.Text(4).SetText(code);
  frm.Text(5).SetText(amount);
  frm.Text(6).GotFocus();
}

// The tax fields a stored entry gets: its code's and its customer's, or the tax line's.
TEST_F(KvarTest, StoredEntriesTakeTheirTaxFromCodeAndCustomer) {
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
  c.TaxDesc[0] = "State";
  c.TaxDesc[1] = "County";
  c.SalesTaxCode = "TAX";
  writeCfg(data_, c);
  // PRT is taxable and TAX is the code configured to receive the tax; the stored tax fields depend
  // on which of the two an entry uses.
  writeSalesCodes(data_, {salesCode("000!", "unidentified"), salesCode("PRT", "Parts", 0, -1),
                          salesCode("TAX", "Sales tax")});
  writeCustomers(data_, {customer("EXEMPT", 0, 0), customer("SMITH", 0, 2)});
  ReceivablesInvRec taxed = entry("SMITH", 5000, "1");
  // Record 1 starts as already taxed, with type 2. Editing it has to take the mark away again.
  taxed.TaxStatus = -1;
  taxed.TaxType = 2;
  writeCharges(data_ + "KVAR.INV", {taxed});
  start();
  ChgFrm& frm = *program().chgFrm();
  shell::ShowScreen(frm);
  frm.CmdAdd.SetValue(true);
  typeEntry(frm, "SMITH", "PRT", "100.00");
  typeEntry(frm, "EXEMPT", "PRT", "10.00");
  typeEntry(frm, "SMITH", "TAX", "7.25");
  frm.CmdIns.SetValue(true);  // back to browsing
  frm.VScroll1.SetValue(1);
  frm.Row(kCursorRowLabel + 3).Click();  // the invoice number of the taxed charge
  // Only the invoice number changes, and the entry is still stored as untaxed: its status goes
  // from -1 to 0 while the type stays 2.
  frm.Text(3).SetText("1A");
  frm.Text(6).GotFocus();

  const std::string inv = brisko::testing::readFile(data_ + "KVAR.INV");
  ASSERT_EQ(inv.size(), 4u * 63) << ::testing::PrintToString(shownTexts());
  const struct {
    int record;
    int taxStatus;
    int taxType;
  } cases[] = {{1, 0, 2}, {2, 0, 2}, {3, 0, 0}, {4, 2, 0}};
  // A taxable entry takes its customer's type, 2 for SMITH and 0 for EXEMPT. The tax line goes the
  // other way round: its type is 0 and its status holds SMITH's type 2.
  for (const auto& k : cases) {
    EXPECT_EQ(inv.substr((k.record - 1) * 63 + 44, 2), le16(k.taxStatus)) << k.record;
    EXPECT_EQ(inv.substr((k.record - 1) * 63 + 55, 2), le16(k.taxType)) << k.record;
  }
  EXPECT_EQ(inv.substr(26, 2), "1A");
  // The period held in memory must match the file: 50.00 + 100.00 + 10.00 + 7.25 = 167.25.
  EXPECT_EQ(program().Period.charges, Currency::fromCents(5000 + 10000 + 1000 + 725));
  EXPECT_TRUE(responder_.shown().empty()) << ::testing::PrintToString(shownTexts());
}

// An entry already posted to the ledger: a changed amount is warned of and "Abort" keeps
// it; deleting it asks the posted question.
TEST_F(KvarTest, APostedEntryIsWarnedOfAndAbortKeepsIt) {
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
  c.PostingEnabled = 1;
  writeCfg(data_, c);
  writeCustomers(data_, {customer("ADAMS"), customer("SMITH")});
  ReceivablesInvRec posted = entry("SMITH", 10000, "1001");
  // A posting group other than 0 marks the entry as already in the ledger; the second entry has
  // none.
  posted.PostingGroup = 1;
  writeCharges(data_ + "KVAR.INV", {posted, entry("ADAMS", -2000, "CK 1")});
  const std::string before = brisko::testing::readFile(data_ + "KVAR.INV");
  start();
  ChgFrm& frm = *program().chgFrm();
  shell::ShowScreen(frm);
  frm.VScroll1.SetValue(1);
  frm.Row(kCursorRowLabel + 5).Click();
  frm.Text(5).GotFocus();  // the amount being edited is out of the shown totals
  // Both totals lose the 100.00 while its box is open. The payment of 20.00 belongs to the credits
  // and to another number, so each shows 0.00.
  EXPECT_EQ(frm.TotAmt(0).Caption(), "0.00");
  EXPECT_EQ(frm.TotAmt(2).Caption(), "0.00");
  frm.Text(5).SetText("99.00");
  // Delete first has to finish the open edit, which brings up the warning, and only then asks its
  // own question. "&Abort" restores the 100.00 and "&No" keeps the entry.
  responder_.then(DialogAnswer::button("&Abort")).then(DialogAnswer::button("&No"));
  frm.CmdDelete.SetValue(true);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{
                              "This entry has already been posted into KVGL. Any changes to the sales code or amount "
                              "WILL NOT be reflected in KVGL.",
                              "This invoice has already been posted into KVGL. Delete this invoice?"}));
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.INV"), before);
  EXPECT_EQ(program().Period.charges, Currency::fromUnits(100));
  EXPECT_EQ(frm.TotAmt(0).Caption(), "100.00");
  EXPECT_TRUE(responder_.problems().isEmpty()) << responder_.problems().join("\n").toStdString();
}

// The invoice total adds the unbroken run of entries with the cursor entry's number; Find
// goes from match to match and ends at the last one.
TEST_F(KvarTest, TheInvoiceTotalAndFindFollowTheCursor) {
  writeCustomers(data_, {customer("SMITH")});
  writeCharges(data_ + "KVAR.INV", {entry("SMITH", 10000, "A"), entry("SMITH", 1000, "B"), entry("SMITH", 2000, "B"),
                                    entry("SMITH", 100000, "A")});
  start();
  ChgFrm& frm = *program().chgFrm();
  shell::ShowScreen(frm);
  // Position 3 lies in the run of two B entries, 10.00 + 20.00. Position 4 is an A again, but the
  // B entries separate it from position 1, so each A stands alone with its own amount.
  for (const auto& [position, label, total] : std::vector<std::tuple<int, std::string, std::string>>{
           {3, "B", "30.00"}, {4, "A", "1000.00"}, {1, "A", "100.00"}}) {
    frm.VScroll1.SetValue(position);
    EXPECT_EQ(frm.TotLbl(2).Caption(), label) << position;
    EXPECT_EQ(frm.TotAmt(2).Caption(), total) << position;
  }
  // A lower-case "a" matches the number "A". Each match asks whether to go on; after two the list
  // is at its end, and the cursor stays on the last match, position 4.
  responder_.then(DialogAnswer::accept("a"))
      .then(DialogAnswer::button("&Yes"))
      .then(DialogAnswer::button("&Yes"))
      .then(DialogAnswer::enter());
  frm.CmdFind.SetValue(true);
  ASSERT_FALSE(shownTexts().empty());
  EXPECT_EQ(shownTexts().back(), "End of list.");
  EXPECT_EQ(frm.VScroll1.Value(), 4);
  EXPECT_TRUE(responder_.problems().isEmpty()) << responder_.problems().join("\n").toStdString();
}

// A sort orders the display for the session only: the file keeps its order.
TEST_F(KvarTest, ASortedDisplayLeavesTheFileAlone) {
  writeCustomers(data_, {customer("ADAMS"), customer("SMITH")});
  writeCharges(data_ + "KVAR.INV", {entry("SMITH", 300, "C-3"), entry("ADAMS", 100, "A-1"), entry("SMITH", 200, "B-2")});
  const std::string before = brisko::testing::readFile(data_ + "KVAR.INV");
  start();
  ChgFrm& frm = *program().chgFrm();
  shell::ShowScreen(frm);
  // One answer is queued for two sorts, because the note about the sorting order appears only with
  // the first.
  responder_.then(DialogAnswer::enter());
  // The pointer over a heading puts the sort picture in its place; a click on it sorts.
  const auto sortBy = [&frm](int column) {
    QEvent enter(QEvent::Enter);
    // The event is sent to the heading's own widget, since no real pointer moves in a test. It has
    // to reach the widget before the click, because the sort picture is visible only while it
    // stands in for a heading.
    QCoreApplication::sendEvent(frm.FL(column).hWnd(), &enter);
    EXPECT_TRUE(frm.ImgSort(0).Visible());
    EXPECT_FALSE(frm.FL(column).Visible());
    EXPECT_EQ(frm.ImgSort(0).Left(), frm.FL(column).Left());
    // Picture and headings share a lower edge, whatever their heights.
    EXPECT_EQ(frm.ImgSort(0).Top() + frm.ImgSort(0).Height(), frm.FL(1).Top() + frm.FL(1).Height());
    frm.ImgSort(0).Click();
    EXPECT_FALSE(frm.ImgSort(0).Visible());
    EXPECT_TRUE(frm.FL(column).Visible());
  };
  sortBy(3);
  // Leaving the picture brings the heading back without sorting.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(frm.FL(2).hWnd(), &enter);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(frm.ImgSort(0).hWnd(), &leave);
  EXPECT_TRUE(frm.FL(2).Visible());
  EXPECT_FALSE(frm.ImgSort(0).Visible());
  // The second sort is by customer and must keep the order of the first among equal customers:
  // SMITH's B-2 therefore stays before C-3.
  sortBy(1);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{
                              "Sorting completed.\nNOTE: Sorting order is valid only for the current session."}));
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.INV"), before);
  frm.VScroll1.SetValue(1);
  EXPECT_EQ(frm.Row(kCursorRowLabel + 1).Caption(), "ADAMS     ");
  EXPECT_EQ(frm.Row(kCursorRowLabel + 1 + 10).Caption(), "SMITH     ");
  // SMITH's entries keep the invoice-number order of the sort before.
  EXPECT_EQ(frm.Row(kCursorRowLabel + 3 + 10).Caption(), "B-2           ");
  EXPECT_EQ(frm.Row(kCursorRowLabel + 3 + 20).Caption(), "C-3           ");
  // The period's sums follow the customers, whatever the display order.
  const CustomerPeriodSums sums = program().SumPeriodByCustomer(true, false);
  ASSERT_EQ(sums.sums.size(), 3u);
  // SMITH is the second customer in the file, and 3.00 + 2.00 = 5.00 even though both entries have
  // moved in the display.
  EXPECT_EQ(sums.sums[1].charges, Currency::fromUnits(5));
  EXPECT_EQ(status(), "");
}

TEST_F(KvarTest, DeletingTheOnlyEntryStartsInserting) {
  writeCustomers(data_, {customer("SMITH")});
  writeCharges(data_ + "KVAR.INV", {entry("SMITH", 10000, "A")});
  start();
  ChgFrm& frm = *program().chgFrm();
  shell::ShowScreen(frm);
  responder_.then(DialogAnswer::button("&Yes"));
  // With the last entry gone there is nothing to browse, so the screen goes straight to an open
  // insert row. The button then reads "&Browse", the way back.
  frm.CmdDelete.SetValue(true);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Delete this invoice?"}));
  // The record stays in the file with the free mark as its customer code, while the program
  // already counts no entries.
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.INV").substr(0, 10), "zzzzzzzzzz");
  EXPECT_EQ(program().TransactionCount(), 0);
  EXPECT_EQ(frm.CmdIns.Caption(), "&Browse");
  EXPECT_TRUE(frm.Text(1).Visible());
  EXPECT_EQ(frm.TotAmt(0).Caption(), "0.00");
}

TEST_F(KvarTest, ChargesNeedACustomerFirst) {
  start();
  responder_.then(DialogAnswer::enter());
  shell::mainWindow().FindMenu("Charges")->Click();
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Enter a customer first"}));
  // The command does not simply end: after the message it opens the customer screen, where the
  // customer that is needed can be entered.
  EXPECT_EQ(shell::mainWindow().ActiveChild(), program().custFrm());
}

TEST_F(KvarTest, SalesTaxNeedsItsSalesCode) {
  writeCustomers(data_, {customer("SMITH", 0, 1)});
  writeCharges(data_ + "KVAR.INV", {entry("SMITH", 10000, "A")});
  start();
  ChgFrm& frm = *program().chgFrm();
  shell::ShowScreen(frm);
  responder_.then(DialogAnswer::enter());
  frm.CmdTax.SetValue(true);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Select a 'Sales Tax Sales Code' to receive sales tax."}));
  // The run ends before it adds anything and takes the user to the configuration, where the code
  // is chosen. The file keeps its single record.
  EXPECT_EQ(shell::mainWindow().ActiveChild(), program().cfgFrm());
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.INV").size(), 63u);
}

// "Recall" hands an invoice's number to the invoice screen only for an entry with invoice lines;
// the invoice screen shows that invoice's lines for an EDIT.
TEST_F(KvarTest, RecallShowsTheInvoiceOfAnEntryWithLines) {
  writeCustomers(data_, {customer("SMITH")});
  ReceivablesInvRec invoiced = entry("SMITH", 10000, "1001");
  // The entry points to its first line in KVAR.LIN, counted from 1, so this invoice begins with
  // the third line.
  invoiced.FirstLineRecord = 3;
  invoiced.TransDate = 38800;
  writeCharges(data_ + "KVAR.INV", {entry("SMITH", -500, "CK 12"), invoiced});
  std::vector<ReceivablesLinRec> lines(4);
  for (int i = 0; i < 4; ++i) {
    lines[static_cast<std::size_t>(i)].FirstLineRecord = i < 2 ? 1 : 3;
    lines[static_cast<std::size_t>(i)].LineDescription = "Line " + std::to_string(i + 1);
    lines[static_cast<std::size_t>(i)].LineAmount = Currency::fromUnits(50);
  }
  brisko::testing::writeFile(data_ + "KVAR.LIN", fileOf(lines, ReceivablesLinRec::kLength));
  start();
  ChgFrm& frm = *program().chgFrm();
  shell::ShowScreen(frm);
  // Position 1 is the payment, which has no line record. Recall has to refuse it and stay on the
  // charges screen.
  frm.VScroll1.SetValue(1);
  responder_.then(DialogAnswer::enter());
  frm.CmdRecall.SetValue(true);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"No detail available for this entry"}));
  EXPECT_EQ(shell::mainWindow().ActiveChild(), &frm);
  // The empty row after the last entry stands for the last entry.
  frm.VScroll1.SetValue(3);
  responder_.then(DialogAnswer::enter());  // "&Edit"
  frm.CmdRecall.SetValue(true);
  InvFrm& inv = *program().invFrm();
  ASSERT_EQ(shell::mainWindow().ActiveChild(), &inv);
  // The request is used up when the invoice screen takes it; left set, it could recall the invoice
  // again the next time the screen is shown.
  EXPECT_FALSE(program().RecallRequested);
  ASSERT_EQ(inv.lines().size(), 2u);
  EXPECT_EQ(rtrimText(inv.lines()[0].LineDescription), "Line 3");
  EXPECT_EQ(inv.Text(InvFrm::kNumber).Text(), "1001");
  EXPECT_EQ(inv.Text(InvFrm::kInvDate).Text(), formatDate(38800, shell::shellGlobals().DateFmt));
  // Two lines of 50.00 each; the first two lines of the file would add another 100.00 if they were
  // taken too.
  EXPECT_EQ(inv.SubTLbl.Caption(), "100.00");
}

// ---- the invoice screen

class InvoiceScreenTest : public KvarTest {
 protected:
  void SetUp() override {
    // The base class goes first because it prepares the folders that the files below are written
    // to. Nothing is started here, so a test can still replace a file before it calls show().
    KvarTest::SetUp();
    ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
    c.TaxDesc[0] = "State";
    c.TaxRate[0] = Currency::fromDouble(7.25);
    c.SalesTaxCode = "TAX";
    c.NextInvoiceNumber = "1041";
    c.CompanyName = "Lakeside Hardware";
    writeCfg(data_, c);
    writeSalesCodes(data_, {salesCode("PRT", "Parts", 0, -1), salesCode("TAX", "Sales tax"),
                            salesCode("WID", "Widget", 1250, -1)});
    writeCustomers(data_, {customer("ADAMS"), customer("SMITH", 0, 1)});
  }
  InvFrm& show() {
    // The program reads its files in start(), so data written after show() is not seen by the
    // screen.
    start();
    InvFrm& frm = *program().invFrm();
    shell::ShowScreen(frm);
    return frm;
  }
  // One line typed into the open insert row; the amount box reached (where a quantity @ price
  // stores the line), then stored by the focus box unless that happened.
  static void typeLine(InvFrm& frm, const std::string& code, const std::string& description,
                       const std::string& amount) {
    // The number of lines tells whether reaching the amount box has already stored the line.
    // Moving on to the store box in that case would act on the next, empty row.
    const std::size_t before = frm.lines().size();
    frm.Text(InvFrm::kCode).SetText(code);
    frm.Text(InvFrm::kDescription).SetText(description);
    frm.Text(InvFrm::kAmount).SetText(amount);
    frm.Text(InvFrm::kAmount).GotFocus();
    if (frm.lines().size() == before) frm.Text(InvFrm::kStore).GotFocus();
  }
  // The live charges of the open period (the freed places after them left out).
  std::vector<ReceivablesInvRec> charges() const {
    const std::string b = brisko::testing::readFile(data_ + "KVAR.INV");
    return liveCharges(ConstBytes(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()));
  }
  // Read from the file and not from the program's memory, so a number that was advanced but never
  // saved shows up as a failure.
  std::string nextNumber() const { return rtrimText(readCfg(data_).NextInvoiceNumber); }
};

TEST_F(InvoiceScreenTest, AQuantityTakesTheCodesPriceAndTheTotalsFollow) {
  InvFrm& frm = show();
  frm.Text(InvFrm::kCustomer).SetText("SMITH");
  // WID costs 12.50. A bare "3" as the description is a quantity: the code's name and price are
  // filled in around it, and 3 * 12.50 = 37.50 becomes the amount.
  frm.Text(InvFrm::kCode).SetText("WID");
  frm.Text(InvFrm::kDescription).SetText("3");
  frm.Text(InvFrm::kAmount).SetText("");
  frm.Text(InvFrm::kAmount).GotFocus();
  // The amount box keeps the focus: nothing stored yet.
  EXPECT_EQ(frm.Text(InvFrm::kDescription).Text(), "3 Widget @12.50");
  EXPECT_EQ(frm.Text(InvFrm::kAmount).Text(), "37.50");
  EXPECT_TRUE(frm.lines().empty());
  frm.Text(InvFrm::kStore).GotFocus();
  ASSERT_EQ(frm.lines().size(), 1u);
  // A typed unit price stores the line at once.
  typeLine(frm, "PRT", "3 boxes @2.5", "");
  ASSERT_EQ(frm.lines().size(), 2u);
  EXPECT_EQ(rtrimText(frm.lines()[1].LineDescription), "3 boxes @2.5");
  // The price typed after the @ counts and not the code's own, which is zero for PRT: 3 * 2.50 =
  // 7.50.
  EXPECT_EQ(frm.lines()[1].LineAmount, Currency::fromCents(750));
  EXPECT_EQ(frm.SubTLbl.Caption(), "45.00");
  // Both codes are taxable and SMITH has tax type 1: 7.25 percent of 45.00 is 3.2625, shown as
  // 3.26, and the total is 48.26.
  EXPECT_EQ(frm.TaxLbl.Caption(), "3.26");
  EXPECT_EQ(frm.NetLbl.Caption(), "48.26");
  // "Sort" by amount: the smaller line first.
  frm.sortLines(3);
  EXPECT_EQ(rtrimText(frm.lines()[0].LineDescription), "3 boxes @2.5");
}

TEST_F(InvoiceScreenTest, DuplicateTakesTheNextNumberAndEditKeepsItsOwn) {
  InvFrm& frm = show();
  frm.Text(InvFrm::kCustomer).SetText("SMITH");
  EXPECT_EQ(frm.Text(InvFrm::kNumber).Text(), "1041");
  typeLine(frm, "PRT", "Bolts", "100");
  typeLine(frm, "WID", "Thank you", "0");
  frm.CmdSave.SetValue(true);
  std::vector<ReceivablesInvRec> c = charges();
  // One charge for the bolts and one for the tax.
  ASSERT_EQ(c.size(), 2u) << ::testing::PrintToString(shownTexts());  // the 0.00 line makes no charge
  EXPECT_EQ(rtrimText(c[1].SalesCode), "TAX");
  EXPECT_EQ(nextNumber(), "1042");
  // Saving clears the screen and offers the number that follows, ready for the next invoice.
  EXPECT_EQ(frm.Text(InvFrm::kNumber).Text(), "1042");
  EXPECT_TRUE(frm.lines().empty());

  ReceivablesCfgRec cfg = program().cfg();
  // Moving the next number ahead keeps the three possible sources apart: 1041 is the recalled
  // invoice, 1042 the number that would follow it and 1050 the configured one.
  cfg.NextInvoiceNumber = "1050";
  program().setCfg(cfg);
  responder_.then(DialogAnswer::accept("1041")).then(DialogAnswer::button("&Duplicate"));
  frm.CmdRecall.SetValue(true);
  ASSERT_EQ(frm.lines().size(), 2u) << ::testing::PrintToString(shownTexts());
  EXPECT_EQ(frm.Text(InvFrm::kNumber).Text(), "1050");
  frm.CmdSave.SetValue(true);
  c = charges();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(rtrimText(c[2].Reference), "1050");
  // Line records are counted over the whole file. The first invoice filled 1 and 2, its text line
  // included, so the copy starts at 3.
  EXPECT_EQ(c[2].FirstLineRecord, 3);
  EXPECT_EQ(nextNumber(), "1051");

  // EDIT: the invoice keeps its number, the old charges go and the next number stays.
  responder_.then(DialogAnswer::accept("1041")).then(DialogAnswer::button("&Edit"));
  frm.CmdRecall.SetValue(true);
  ASSERT_EQ(frm.lines().size(), 2u);
  EXPECT_EQ(frm.Text(InvFrm::kNumber).Text(), "1041");
  frm.CmdSave.SetValue(true);
  c = charges();
  // Still four: the two old charges of 1041 are removed and two new ones are added at the end.
  // That moves the charges of 1050 to the front.
  ASSERT_EQ(c.size(), 4u) << ::testing::PrintToString(shownTexts());
  EXPECT_EQ(rtrimText(c[2].Reference), "1041");
  // The edited invoice writes new lines at 5 and 6 instead of using 1 and 2 again.
  EXPECT_EQ(c[2].FirstLineRecord, 5);
  EXPECT_EQ(rtrimText(c[0].Reference), "1050");
  EXPECT_EQ(nextNumber(), "1051");
  // The old lines are overwritten with a mark and not taken out of the file, so the line numbers
  // held by other charges, such as 3 for invoice 1050, still point to the right place.
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.LIN").substr(0, 7), "Deleted");

  // A number that no longer has lines in this period.
  responder_.then(DialogAnswer::accept("999")).then(DialogAnswer::enter());
  frm.CmdRecall.SetValue(true);
  EXPECT_EQ(shownTexts().back(), "Invoice 999 not available");
  EXPECT_TRUE(frm.lines().empty());
  // A failed recall leaves an empty invoice with the next number, not with the 999 that was asked
  // for.
  EXPECT_EQ(frm.Text(InvFrm::kNumber).Text(), "1051");
}

TEST_F(InvoiceScreenTest, SaveAndPrintPrintsThenSaves) {
  InvFrm& frm = show();
  frm.Text(InvFrm::kCustomer).SetText("SMITH");
  typeLine(frm, "PRT", "Bolts", "100");
  frm.CmdPrint.SetValue(true);
  // Two charges are stored, the bolts and their tax. The printed total is 100.00 + 7.25 = 107.25.
  EXPECT_EQ(charges().size(), 2u) << ::testing::PrintToString(shownTexts());
  const auto printedText = [this](const std::string& t) {
    return std::any_of(printed_.begin(), printed_.end(),
                       [&](const std::string& l) { return l.find(t) != std::string::npos; });
  };
  EXPECT_TRUE(printedText("Bolts"));
  EXPECT_TRUE(printedText("107.25"));
}

// A customer who takes invoices by e-mail: "Save && Send"; with the settings dialog cancelled
// nothing is sent and the invoice stays on the screen unsaved.
TEST_F(InvoiceScreenTest, ACancelledMailLeavesTheInvoiceUnsaved) {
  CustomerRec mailed = customer("SMITH", 0, 1);
  mailed.EmailAddress = "smith@example.com";
  mailed.EmailStatements = 1;
  // The customer file is replaced before show() starts the program, so the e-mail setting is
  // already known when SMITH is chosen.
  writeCustomers(data_, {customer("ADAMS"), mailed});
  InvFrm& frm = show();
  frm.Text(InvFrm::kCustomer).SetText("SMITH");
  EXPECT_EQ(frm.CmdPrint.Caption(), "Save && Send");
  typeLine(frm, "PRT", "Bolts", "100");
  // The handler has to be in place before the button is pressed, because the settings dialog opens
  // and is answered during that press.
  mail::testing::onMailSettings([](QDialog& d) { mail::testing::click(d, "AbortBtn"); });
  frm.CmdPrint.SetValue(true);
  EXPECT_TRUE(charges().empty());
  EXPECT_EQ(frm.lines().size(), 1u);
  EXPECT_TRUE(printed_.empty());
}


// Sent: the body over a test server, then the invoice saved. Without heading lines the body
// opens with "INVOICE", an empty line and the company; a blank second name line lists the
// name once.
TEST_F(InvoiceScreenTest, ASentInvoiceIsSaved) {
  ASSERT_TRUE(mail::testing::testCertificates().made);
  // The copy to the reply address is a second recipient.
  const TestMail mail(root_, {"220 ready", "250 mail", "250 sender ok", "250 ok", "250 ok", "354 go ahead",
                              "250 queued", "221 bye"});
  CustomerRec mailed = customer("SMITH", 0, 1);
  mailed.NameLine1 = "Smith Farms";
  mailed.EmailAddress = "smith@example.com";
  mailed.EmailStatements = 1;
  writeCustomers(data_, {customer("ADAMS"), mailed});
  InvFrm& frm = show();
  frm.Text(InvFrm::kCustomer).SetText("SMITH");
  typeLine(frm, "PRT", "Bolts", "100");
  // The dialog must already carry the customer's address when it opens; the test then only fills
  // in the settings of its own server.
  mail::testing::onMailSettings([&](QDialog& d) {
    EXPECT_EQ(mail::testing::edit(d, "ToTxt")->text(), "smith@example.com");
    mail.fill(d);
  });
  frm.CmdPrint.SetValue(true);
  ASSERT_EQ(charges().size(), 2u) << ::testing::PrintToString(shownTexts());
  const std::vector<std::string> commands = mail.smtp.commands();
  EXPECT_NE(std::find(commands.begin(), commands.end(), "RCPT TO: <smith@example.com>"), commands.end())
      << ::testing::PrintToString(commands);
  const std::vector<std::string> d = mail.smtp.data();
  // The first empty line ends the mail's headers, so the body starts right after it. The search
  // must come before any check of lines by position.
  const auto blank = std::find(d.begin(), d.end(), "");
  ASSERT_NE(blank, d.end());
  const std::vector<std::string> body(blank + 1, d.end());
  ASSERT_GE(body.size(), 8u) << ::testing::PrintToString(d);
  EXPECT_EQ(std::vector<std::string>(body.begin(), body.begin() + 4),
            (std::vector<std::string>{"INVOICE", "", "Lakeside Hardware", std::string(60, '-')}));
  // The name appears once: the blank second name line adds neither an empty repeat nor another
  // copy.
  EXPECT_EQ(std::count(body.begin(), body.end(), "Smith Farms"), 1);
  EXPECT_NE(std::find(body.begin(), body.end(), "INVOICE TOTAL: 107.25"), body.end());
  EXPECT_NE(std::find(shownTexts().begin(), shownTexts().end(), "Sending Invoice..."), shownTexts().end());
}

// Statements: one message per customer over one connection, each to its own address.
TEST_F(InvoiceScreenTest, StatementsGoOneMessageEachOverOneConnection) {
  ASSERT_TRUE(mail::testing::testCertificates().made);
  const TestMail mail(root_, {"220 ready", "250 mail", "250 sender ok", "250 ok", "250 ok", "354 go ahead",
                              "250 queued", "250 sender ok", "250 ok", "250 ok", "354 go ahead", "250 queued",
                              "250 sender ok", "221 bye"});
  start();
  mail::testing::onMailSettings([&](QDialog& d) { mail.fill(d); });
  std::string many = "5";
  ASSERT_TRUE(shell::AskMailSettings("STATEMENT", "Lakeside Hardware", &many));
  // Set to true on purpose, so the check below shows that the call itself turned it to false.
  bool dialled = true;
  const int sent = sendStatementMails({{"smith@example.com", "Smith Farms", {"STATEMENT", "", "For Smith"}},
                                       {"adams@example.com", "Adams Co", {"STATEMENT", "", "For Adams"}}},
                                      dialled);
  EXPECT_EQ(sent, 2) << ::testing::PrintToString(shownTexts());
  EXPECT_FALSE(dialled);
  // Two connections in all, over both servers, although two messages go out; a new connection for
  // each message would raise the sum.
  EXPECT_EQ(mail.pop->connections() + mail.smtp.connections(), 2);
  const std::vector<std::string> commands = mail.smtp.commands();
  // Two DATA commands show two separate messages and not one message with two recipients.
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "DATA"), 2);
  EXPECT_NE(std::find(commands.begin(), commands.end(), "RCPT TO: <adams@example.com>"), commands.end())
      << ::testing::PrintToString(commands);
  const std::vector<std::string> d = mail.smtp.data();
  EXPECT_NE(std::find(d.begin(), d.end(), "For Smith"), d.end());
  EXPECT_NE(std::find(d.begin(), d.end(), "For Adams"), d.end());
}

// ---- the logo screen

// Writes a picture of `width` x `height` pixels at 96 per inch.
void writePicture(const std::string& path, int width, int height, const char* format = "BMP") {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(20, 40, 200));
  // 3780 dots per metre times 0.0254 is about 96 per inch. The screen works out inches from this,
  // so 480 pixels are 5.0 inches and 144 are 1.5.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  ASSERT_TRUE(image.save(QString::fromStdString(path), format));
}

TEST_F(InvoiceScreenTest, TheLogoScreenShowsSizesAndKeepsTheChoice) {
  // A folder short enough to be stored (the test's own may not be).
  const brisko::testing::TempFolder pictures;
  const std::string folder = pictures.path();
  writePicture(folder + "big.bmp", 480, 144);   // 5 x 1.5 inches
  writePicture(folder + "small.JPG", 144, 72, "JPG");
  brisko::testing::writeFile(folder + "notes.txt", "not a picture");
  ReceivablesCfgRec c = readCfg(data_);
  c.InvoiceLogoPath = folder;
  c.InvoiceLogoFile = "small.JPG";
  writeCfg(data_, c);
  start();
  {
    // The second argument chooses the logo: false for invoices, true for statements. Title and
    // stored fields follow it.
    ImgFrm dialog(program(), false);
    dialog.Load();
    EXPECT_EQ(dialog.Caption(), "Select a logo (picture) to print on Plain Paper Invoices");
    // The text file is left out of the list, while the extension .JPG is accepted in capitals. The
    // stored choice is selected when the dialog loads.
    ASSERT_EQ(dialog.PicFile.ListCount(), 2);
    EXPECT_EQ(dialog.PicFile.Text(), "small.JPG");
    EXPECT_EQ(dialog.L(2).Caption(), "1.5 inches wide X 0.75 inches high");
    EXPECT_EQ(dialog.PicCk.Value(), 0);
    responder_.then(DialogAnswer::enter());
    // Entry 0 is big.bmp. Choosing it only brings a message that the logo will be scaled down, so
    // it can still be saved.
    dialog.PicFile.SetListIndex(0);
    EXPECT_EQ(dialog.L(2).Caption(), "5.0 inches wide X 1.5 inches high");
    EXPECT_EQ(shownTexts().back(), "The current picture is larger than allowed. The logo will be scaled down when printed.");
    EXPECT_TRUE(dialog.returnToConfig());
    dialog.Cmd(2).SetValue(true);
  }
  c = readCfg(data_);
  EXPECT_EQ(rtrimText(c.InvoiceLogoFile), "big.bmp");
  // The folder is stored without its closing slash, which has to be added before the comparison.
  EXPECT_EQ(rtrimText(c.InvoiceLogoPath) + "/", folder);
  {
    // "Do not print a logo", then "&Save": no logo.
    ImgFrm dialog(program(), false);
    dialog.Load();
    EXPECT_EQ(dialog.PicFile.Text(), "big.bmp");
    // A ticked box means that no logo is printed. Saving then blanks file name and folder
    // together, although a picture was selected before.
    dialog.PicCk.SetValue(1);
    EXPECT_EQ(dialog.L(2).Caption(), "No Picture Selected");
    dialog.Cmd(2).SetValue(true);
  }
  c = readCfg(data_);
  EXPECT_EQ(rtrimText(c.InvoiceLogoFile), "");
  EXPECT_EQ(rtrimText(c.InvoiceLogoPath), "");
}

TEST_F(InvoiceScreenTest, TheLogoScreenOffersTheSampleAndRefusesALongFolder) {
  start();
  // 71 characters (or more, when the test's folder is long already).
  const std::string longFolder = data_ + std::string(data_.size() < 70 ? 71 - data_.size() : 1, 'x');
  // The added name makes the path just long enough: a data folder of 40 characters gets 31 more,
  // for 71, one above the limit of 70.
  ASSERT_GE(longFolder.size(), 71u);
  std::filesystem::create_directories(longFolder);
  // A folder short enough to be stored (the test's own may not be).
  const brisko::testing::TempFolder lockedDir;
  const std::string readOnly = lockedDir.path() + "locked";
  std::filesystem::create_directories(readOnly);
  // Without the right to write, the sample picture cannot be put into this folder, although its
  // contents can still be listed.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  {
    // An empty folder gets the sample picture, ticked off until it is chosen.
    ImgFrm dialog(program(), true);
    dialog.Load();
    EXPECT_EQ(dialog.Caption(), "Select a logo (picture) to print on Plain Paper Statements");
    EXPECT_TRUE(std::filesystem::exists(data_ + "KVARTEST.BMP"));
    EXPECT_EQ(dialog.PicCk.Value(), 1);
    dialog.openFolder(longFolder);
    responder_.then(DialogAnswer::enter());
    dialog.Cmd(2).SetValue(true);
    // The length is checked when the choice is saved, not when the folder is opened. Nothing is
    // stored, as the blank path read back below shows.
    EXPECT_EQ(shownTexts().back(), "Selected folder must be 70 characters or less");
    EXPECT_TRUE(dialog.returnToConfig());
  }
  EXPECT_EQ(rtrimText(readCfg(data_).StatementLogoPath), "");
  {
    ReceivablesCfgRec c = program().cfg();
    c.StatementLogoPath = readOnly;
    program().setCfg(c);
    ImgFrm dialog(program(), true);
    dialog.Load();
    EXPECT_EQ(dialog.folder(), readOnly + "/");
    // Loading a folder that cannot be written to gives an empty list and no sample file, and the
    // dialog still opens on that folder.
    EXPECT_EQ(dialog.PicFile.ListCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(readOnly + "/KVARTEST.BMP"));
  }
  // The right to write is given back at the end so that the temporary folder can be cleared away.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

// ---- the month's closing through the File menu

forms::MenuItem& fileItem(const char* name) {
  // Captions and enabled states are set only when the menu opens, so an item looked up without
  // this click could show the state from before the last command.
  shell::mainWindow().FindMenu("File")->Click();  // the menu opening sets its items
  return *shell::mainWindow().FindMenu(name);
}

ReceivablesInvRec grouped(const std::string& code, std::int64_t cents, std::int16_t group) {
  ReceivablesInvRec r = charge("ACME", cents, code);
  r.PostingGroup = group;
  return r;
}

TEST_F(KvarTest, PostingToTheLedgerAsksTheDateAndSaysWhatItPosted) {
  writeSalesCodes(data_, {postedCode("LAB", "Labor", "400 "), postedCode("PMT", "Payment received", "110 "),
                          postedCode("SVC", "Service calls", "400 ")});
  writeCustomers(data_, {customer("ACME")});
  writeCharges(data_ + "KVAR.INV",
               {grouped("SVC", 4000, 1), grouped("SVC", 20000, 0), grouped("LAB", 7500, 0), grouped("PMT", -10000, 0)});
  writeLedger(data_, {"110 ", "120 ", "400 "}, 1, {12}, 12);
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
  c.ReceivablesAccount = "120 ";
  writeCfg(data_, c);
  start();
  const std::string inv = brisko::testing::readFile(data_ + "KVAR.INV");
  // Posting is not enabled in the configuration yet, so the command only says where to turn it on
  // and asks for no date.
  responder_.then(DialogAnswer::enter());
  fileItem("PostToKVGL").Click();
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"To use this feature, check the 'Post to KVGL' box on the "
                                                    "Configure / General Options screen."}));
  c.PostingEnabled = 1;
  program().setCfg(c);
  // The ledger running: nothing changes.
  {
    // Holding the ledger's transaction file open stands in for the running ledger. The handle
    // lives only to the end of this block, so the next posting finds the file free.
    RecordFile held = RecordFile::open(data_ + "KVGL.TRN", 52, RecordFile::Mode::ReadOnly);
    responder_.then(DialogAnswer::enter());
    fileItem("PostToKVGL").Click();
    EXPECT_EQ(shownTexts().back(), "Cannot perform this operation while KVGL.TRN is open.");
  }
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.INV"), inv);
  const std::string date = formatDate(dayNumberOf(2006, 3, 31), shell::shellGlobals().DateFmt);
  // The date is typed in the format the program is set to, since the prompt reads it back in that
  // format.
  responder_.then(DialogAnswer::accept(QString::fromStdString(date))).then(DialogAnswer::enter());
  fileItem("PostToKVGL").Click();
  EXPECT_EQ(shownTexts()[shownTexts().size() - 2], "Enter the posting date.\n\nPosting to period 1 of KVGL.");
  // The entry of group 1 was posted before and is left out: 200.00 + 75.00 - 100.00 = 175.00.
  EXPECT_EQ(shownTexts().back(), "Posting to KVGL completed.\n175.00 change in A/R Balance.");
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVGL.TRN").size(), 16u * 52);
  // Offset 63 + 61 is the posting group of the second record. The new group is 2, one above the
  // highest already in the file.
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.INV").substr(63 + 61, 2), le16(2));
  responder_.then(DialogAnswer::accept(QString::fromStdString(date))).then(DialogAnswer::enter());
  fileItem("PostToKVGL").Click();
  // The first posting gave every entry a group, so a second one finds nothing left with group 0.
  EXPECT_EQ(shownTexts().back(), "No new entries to post");
  // A date that is no date ends the posting without a word.
  const std::size_t said = shownTexts().size();
  responder_.then(DialogAnswer::accept("xx"));
  fileItem("PostToKVGL").Click();
  // The one added text is the date prompt itself; no error or result follows it.
  EXPECT_EQ(shownTexts().size(), said + 1);
}

// An amount being edited when the posting starts is stored first and posted as stored; the
// charges screen comes back afterwards.
TEST_F(KvarTest, AnEntryBeingEditedIsStoredBeforeItIsPosted) {
  writeSalesCodes(data_, {postedCode("SVC", "Service calls", "400 ")});
  writeCustomers(data_, {customer("ACME")});
  writeCharges(data_ + "KVAR.INV", {grouped("SVC", 20000, 0)});
  writeLedger(data_, {"110 ", "120 ", "400 "}, 1, {}, 0);
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
  c.ReceivablesAccount = "120 ";
  c.PostingEnabled = 1;
  writeCfg(data_, c);
  start();
  ChgFrm& frm = *program().chgFrm();
  shell::ShowScreen(frm);
  frm.VScroll1.SetValue(1);
  frm.Row(kCursorRowLabel + 5).Click();
  frm.Text(5).GotFocus();
  // The box is not left after typing, so the file still holds 200.00 when the menu command starts.
  frm.Text(5).SetText("250.00");
  const std::string date = formatDate(dayNumberOf(2006, 3, 31), shell::shellGlobals().DateFmt);
  responder_.then(DialogAnswer::accept(QString::fromStdString(date))).then(DialogAnswer::enter());
  fileItem("PostToKVGL").Click();
  EXPECT_EQ(shownTexts().back(), "Posting to KVGL completed.\n250.00 change in A/R Balance.");
  const ReceivablesInvRec stored = ReceivablesInvRec::decode(
      ConstBytes(reinterpret_cast<const std::uint8_t*>(brisko::testing::readFile(data_ + "KVAR.INV").data()), 63));
  // Ledger and file must agree on 250.00: posting the old amount and storing the new one
  // afterwards would leave them 50.00 apart. The group is 1 because no earlier group exists.
  EXPECT_EQ(stored.Amount, Currency::fromUnits(250));
  EXPECT_EQ(stored.PostingGroup, 1);
  EXPECT_EQ(shell::mainWindow().ActiveChild(), &frm);
}

TEST_F(KvarTest, ANewPeriodRollsTheFilesAndCarriesTheBalances) {
  // Both customers have 10.00 forward and a payment of 10.00, so both come to zero. After the roll
  // ~ACME is gone and ACME is still there: the mark in front of the code makes the difference.
  writeCustomers(data_, {customer("~ACME", 1000), customer("ACME", 1000)});
  writeCharges(data_ + "KVAR.INV", {charge("~ACME", -1000), charge("ACME", -1000)});
  brisko::testing::writeFile(data_ + "KVAR.LIN", std::string(66, ' '));
  start();
  // A report stopped earlier leaves its abort set: the period's sums are whole all the same.
  shell::reportOutput().AbortPrint = -1;
  EXPECT_EQ(fileItem("NewPeriod").Caption(), "Start a New &Period");
  EXPECT_TRUE(fileItem("NewPeriod").Enabled());
  // No earlier period has a file yet, so there is nothing to go back to.
  EXPECT_FALSE(fileItem("BackPeriod").Enabled());
  const std::string inv = brisko::testing::readFile(data_ + "KVAR.INV");
  // Declining the question must leave the files as they are; the same command is then given again
  // and accepted.
  responder_.then(DialogAnswer::button("&No"));
  fileItem("NewPeriod").Click();
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.INV"), inv);
  responder_.then(DialogAnswer::button("&Yes")).then(DialogAnswer::enter());
  fileItem("NewPeriod").Click();
  EXPECT_EQ(shownTexts().front(), "Advance one period?");
  EXPECT_EQ(shownTexts().back().rfind("Editing current period data\n\n0 transactions\n\n1 prior period(s) available", 0),
            0u)
      << shownTexts().back();
  // The charges and the invoice lines move together to the names of the period before, unchanged,
  // and the open period starts empty.
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR01.INV"), inv);
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR01.LIN"), std::string(66, ' '));
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.INV"), "");
  EXPECT_EQ(program().CustomerCount, 1);
  CustomerRec acme;
  ARGETCUST(0, acme);
  EXPECT_EQ(acme.Code, "ACME      ");
  // The new balance forward is the old one plus the period's entries: 10.00 - 10.00 = 0.
  EXPECT_EQ(acme.BalanceForward, Currency());
  // With no entry the period cannot be closed; the period before can be gone back to.
  EXPECT_FALSE(fileItem("NewPeriod").Enabled());
  EXPECT_TRUE(fileItem("BackPeriod").Enabled());
  responder_.then(DialogAnswer::button("&Yes")).then(DialogAnswer::enter());
  fileItem("BackPeriod").Click();
  EXPECT_EQ(program().cfg().PeriodBack, 1);
  EXPECT_EQ(shownTexts().back().rfind("Editing data from 1 period ago\n\n2 transactions", 0), 0u) << shownTexts().back();
  ARGETCUST(0, acme);
  // Going back takes the period's entries out of the balance again: 0 + 10.00 = 10.00. Going
  // forward adds them once more, which brings it back to zero.
  EXPECT_EQ(acme.BalanceForward, Currency::fromCents(1000));
  EXPECT_EQ(fileItem("NewPeriod").Caption(), "Go Forward One &Period ");
  responder_.then(DialogAnswer::button("&Yes")).then(DialogAnswer::enter());
  fileItem("NewPeriod").Click();
  EXPECT_EQ(program().cfg().PeriodBack, 0);
  ARGETCUST(0, acme);
  EXPECT_EQ(acme.BalanceForward, Currency());
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR01.INV"), inv);  // going forward moves no file
  EXPECT_FALSE(fs::exists(data_ + "KVAR02.INV"));
  // The abort setting is shared by the whole process, so it is reset for the tests that run after
  // this one.
  shell::reportOutput().AbortPrint = 0;
}

TEST_F(KvarTest, ARollThatCannotMoveTheFilesChangesNothing) {
  writeCustomers(data_, {customer("ACME", 1000)});
  writeCharges(data_ + "KVAR.INV", {charge("ACME", 500)});
  for (int n = 1; n <= 4; ++n) writeCharges(data_ + TransFileName(n), {charge("ACME", n)});
  // A folder with something inside it holds the name that the fourth period back would have to
  // move to, so that move cannot succeed.
  fs::create_directories(data_ + "KVAR05.INV/inside");
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(root_.string() + "/programs/");
  // With 30 periods to keep, none of the five files is old enough to be dropped, so each of them
  // would have to move.
  c.PeriodsToKeep = 30;
  writeCfg(data_, c);
  start();
  std::map<std::string, std::string> before;
  // Number 0 is the open period's file. Comparing all five afterwards shows that files moved
  // before the failure, if any, were put back.
  for (int n = 0; n <= 4; ++n) before[TransFileName(n)] = brisko::testing::readFile(data_ + TransFileName(n));
  responder_.then(DialogAnswer::button("&Yes")).then(DialogAnswer::enter());
  fileItem("NewPeriod").Click();
  EXPECT_NE(shownTexts().back().find("KVAR05.INV"), std::string::npos) << shownTexts().back();
  for (const auto& [name, bytes] : before) EXPECT_EQ(brisko::testing::readFile(data_ + name), bytes) << name;
  CustomerRec acme;
  ARGETCUST(0, acme);
  // The balance must not take in the 5.00 charge, because the period was not closed: file, balance
  // and period number change together or not at all.
  EXPECT_EQ(acme.BalanceForward, Currency::fromCents(1000));
  EXPECT_EQ(program().cfg().PeriodBack, 0);
  EXPECT_EQ(program().TransactionCount(), 1);
}

TEST_F(KvarTest, AutoBillAsksTheMonthAndShowsTheChargesScreen) {
  CustomerRec acme = customer("ACME", 0, 2);
  acme.AutoAmount1 = Currency::fromCents(4500);
  acme.AutoSalesCode1 = "SVC";
  // Day 31 does not exist in the month asked for below, February 2007; the entry must still be
  // made.
  acme.AutoDay1 = 31;
  writeCustomers(data_, {acme});
  writeSalesCodes(data_, {salesCode("SVC", "Service", 0, -1)});
  start();
  // The answers follow the order of the prompts: month, year, confirmation, then the message with
  // the total.
  responder_.then(DialogAnswer::accept("2")).then(DialogAnswer::accept("2007")).then(DialogAnswer::button("&Yes"))
      .then(DialogAnswer::enter());
  fileItem("AutoBill").Click();
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{
                              "Enter the numeric MONTH for the Auto Bill entries.\n\nAutomatically advance after 10 "
                              "seconds.",
                              "Enter the YEAR for the Auto Bill entries.\n\nAutomatically advance after 10 seconds.",
                              "Post Auto Bill entries dated\nFebruary 2007?", "Auto Bill Total: 45.00"}));
  EXPECT_EQ(shell::mainWindow().ActiveChild(), program().chgFrm());
  const std::string inv = brisko::testing::readFile(data_ + "KVAR.INV");
  ASSERT_EQ(inv.size(), 63u);
  // SVC is taxable, so the new entry takes ACME's tax type 2. Its status at 44 is 0, which leaves
  // it for the next sales tax run.
  EXPECT_EQ(inv.substr(55, 2), le16(2));
  EXPECT_EQ(inv.substr(44, 2), le16(0));
  // A negative month ends the command as 0 does, on the charges screen all the same.
  shell::ShowScreen(shell::backgroundScreen());
  responder_.then(DialogAnswer::accept("-3"));
  fileItem("AutoBill").Click();
  EXPECT_EQ(brisko::testing::readFile(data_ + "KVAR.INV"), inv);
  EXPECT_EQ(shell::mainWindow().ActiveChild(), program().chgFrm());
}

}  // namespace
}  // namespace brisko::receivables
