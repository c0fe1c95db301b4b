// KVAR started as a program on a data folder, headless, driven by UI scripts.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <filesystem>

#include "formats/receivables/receivables_des_rec.h"
#include "library/customers/customer_rec.h"
#include "platform/testing/program_run.h"
#include "platform/testing/xvfb_display.h"
#include "receivables/plain_layouts.h"
#include "receivables/tests/kvar_fixture.h"
#include "runtime/record_file.h"

namespace brisko::receivables {
namespace {

namespace fs = std::filesystem;
using namespace fixture;

// Each test gets a fresh fixture from GoogleTest. A test seeds the folder `data_`, hands a script
// to `run` or `kvar_.start`, then judges the program from outside by its exit code, its log and
// the bytes it left in its files. The constructor first puts the layout files into the program
// folder, so a test has to add just its own books and settings.
class KvarRun : public ::testing::Test {
 protected:
  KvarRun() : data_(kvar_.data()) {
    for (const PlainLayout& layout : plainLayouts()) {
      const std::vector<std::uint8_t> bytes = layoutFileBytes(layout.records);
      // The bytes pass through an iterator range, so zero bytes inside a layout survive; building
      // the string from a plain char pointer would stop at the first one.
      brisko::testing::writeFile(kvar_.programFile(layout.fileName), std::string(bytes.begin(), bytes.end()));
    }
  }
  // An exit code of -1 stands for a program that did not end. That is reported with EXPECT because
  // ASSERT cannot be used in a function that returns a value, so the caller still gets the code
  // and compares it itself.
  int run(const std::string& script, const std::string& name) {
    const int code = kvar_.run(script, name);
    EXPECT_NE(code, -1) << "KVAR did not end: " << kvar_.logText(name);
    return code;
  }
  // `name` is the key given to `run` or `kvar_.start`; a test that starts the program more than
  // once uses a different one for each start, to tell the logs apart.
  std::string log(const std::string& name) const { return kvar_.logText(name); }
  // The path is made by plain concatenation, so `data_` has to end in a separator.
  std::string read(const std::string& file) const { return brisko::testing::readFile(data_ + file); }
  // Snapshot of the data folder, file name to content. Directory order is unspecified, but the map
  // sorts by name, so two snapshots compare equal exactly when no file was added, removed or
  // changed.
  std::map<std::string, std::string> folderFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(data_)) files[e.path().filename().string()] = read(e.path().filename().string());
    return files;
  }

  // Runs `script` on the books under Xvfb and takes a screenshot once it is done
  // (BRISKO_E2E_KEEP=<folder> keeps it as `picture`).
  void showOnDisplay(const std::string& script, const std::string& picture) {
    brisko::testing::XvfbDisplay x;
    // GTEST_SKIP and the ASSERT macros return from this helper alone, not from the test that
    // called it. The display tests therefore make this call their last statement.
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
    // The environment has to be set before the start below, since a process takes its environment
    // when it is created.
    kvar_.setEnv("QT_QPA_PLATFORM", "xcb");
    kvar_.setEnv("DISPLAY", x.display());
    writeBooks(data_, kvar_.programFile(""));
    QProcess p;
    ASSERT_TRUE(kvar_.start(p, script + "mark shown\n", "shown"));
    // The mark is the script's last line, so finding it in the log means the steps before it have
    // run. The newline is part of the search so that a half-written line does not match.
    const bool shown =
        brisko::testing::waitFor([&] { return log("shown").find("mark\tshown\n") != std::string::npos; });
    // The picture must be taken while the program still runs. A timeout leaves a null image and no
    // return here, so that the program is ended below before an assertion can leave the function.
    const QImage shot = shown ? x.screenshot((kvar_.root() / picture).string()) : QImage();
    p.kill();
    p.waitForFinished(10000);
    ASSERT_TRUE(shown) << log("shown");
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(brisko::testing::showsText(shot));
    // A picture without visible text fails an EXPECT, which does not return, so the picture is
    // still kept for looking into that failure.
    if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
      fs::create_directories(keep.toStdString());
      shot.save(QString::fromStdString((fs::path(keep.toStdString()) / picture).string()));
    }
  }

  // Must stay declared before `data_`: members are initialised in declaration order, and the
  // constructor reads `kvar_.data()` to fill `data_`.
  brisko::testing::ProgramRun kvar_{"KVAR"};
  const std::string data_;
};

TEST_F(KvarRun, AnEmptyFolderGetsItsFilesAndASecondCopyIsRefused) {
  QProcess first;
  // The script has no exit step, so this copy stays up, holding its files, while the second one is
  // tried.
  ASSERT_TRUE(kvar_.start(first, "mark up\n", "first"));
  const std::string inv = data_ + "KVAR.INV";
  // Probed only once the first copy is up: a probe's own brief hold could refuse its open.
  ASSERT_TRUE(brisko::testing::waitFor([&] { return log("first").find("mark\tup\n") != std::string::npos; }));
  // The second copy's refusal means something only if the first really holds the file, so that is
  // settled before the second is started.
  ASSERT_TRUE(testExclusiveOpen(inv).code == FileErrc::InUse)
      << "the first copy never held KVAR.INV";
  EXPECT_EQ(run("answer Exit\n", "second"), 0);
  // The whole log is compared, so the second copy may show this one message and nothing else.
  EXPECT_EQ(log("second"), "msgbox\tBrisko Accounting\t9\tKVAR already open.\n");
  EXPECT_EQ(first.state(), QProcess::Running);
  // The first copy holds KVAR.INV before it has read (and made) the sales codes.
  EXPECT_TRUE(brisko::testing::waitFor([&] {
    // With an error code, `file_size` does not throw for a file that is not there yet; it returns
    // a value that cannot equal the record length, and the polling goes on.
    std::error_code ec;
    return fs::file_size(data_ + "KVAR.DES", ec) == ReceivablesDesRec::kLength;
  })) << "the first copy never made KVAR.DES";
  // Killing skips the normal exit, so the checks below see what the program had already written by
  // itself at startup.
  first.kill();
  first.waitForFinished(5000);

  const std::string cfg = read("KVAR.CFG");
  ASSERT_EQ(cfg.size(), 3361u);
  EXPECT_EQ(cfg.substr(0, 17), "Your Company Name");
  EXPECT_EQ(read("KVAR.DES").substr(0, 16), "000!unidentified");
  EXPECT_EQ(read("KVAR.CUS"), "");
  EXPECT_EQ(read("KVAR.INV"), "");
}

// A bookkeeper's first session: two sales codes and two customers typed on their screens;
// started again, the program has them all.
TEST_F(KvarRun, CodesAndCustomersTypedOnTheScreensAreThereAfterARestart) {
  // The code rows are typed with Enter between fields; the doubled Enter in the PRT row leaves its
  // price empty. SVC is typed before PRT, and several entries are incomplete or wrong on purpose:
  // "SV" for a sales code, 32 for a day, lower-case customer codes.
  const std::string script =
      "menu \"Sales Codes\"\n"
      "click CmdAdd on DescFrm\n"
      "type \"SVC{Enter}Service call{Enter}75{Enter}t{Enter}\" into Text(1) on DescFrm\n"
      "type \"PRT{Enter}Parts{Enter}{Enter}n{Enter}\" into Text(1) on DescFrm\n"
      "menu Customers\n"
      "type \"Smith Hardware\" into Name1Txt on CustFrm\n"
      "type \"12 Main St\" into StreetTxt on CustFrm\n"
      "type \"smith\" into CodeTxt on CustFrm\n"
      "type \"25{Enter}\" into AutoAmt(1) on CustFrm\n"
      "type \"SV\" into AutoAcct(1) on CustFrm\n"
      "type \"32\" into AutoDate(1) on CustFrm\n"
      "click CmdSave on CustFrm\n"
      "type \"Jones Supply\" into Name1Txt on CustFrm\n"
      "type \"jones\" into CodeTxt on CustFrm\n"
      "click CmdSave on CustFrm\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(run(script, "typed"), 0) << log("typed");
  // An empty log means that no message came up during the whole session.
  EXPECT_EQ(log("typed"), "");

  const std::string des = read("KVAR.DES");
  // Three records: the unidentified code the program makes itself, then the two typed ones. The
  // size must be asserted first, because `code` reads through a raw pointer with no bounds check.
  ASSERT_EQ(des.size(), 3 * ReceivablesDesRec::kLength);
  // `n` counts from 0 here, so `code(1)` is the first record after the built-in one. The `record`
  // helpers in later tests count from 1.
  const auto code = [&](int n) {
    return ReceivablesDesRec::decode(
        ConstBytes(reinterpret_cast<const std::uint8_t*>(des.data()) + n * ReceivablesDesRec::kLength,
                   ReceivablesDesRec::kLength));
  };
  // PRT comes before SVC although it was typed after it: the file is in code order, not typing
  // order. Codes are padded with spaces to four characters.
  EXPECT_EQ(code(1).Code, "PRT ");
  EXPECT_EQ(code(1).Taxable, 0);
  EXPECT_EQ(code(2).Code, "SVC ");
  EXPECT_EQ(rtrimText(code(2).Description), "Service call");
  EXPECT_EQ(code(2).DefaultPrice, Currency::fromUnits(75));
  // The typed "t" is stored as -1 and the "n" above as 0.
  EXPECT_EQ(code(2).Taxable, -1);

  const std::string cus = read("KVAR.CUS");
  ASSERT_EQ(cus.size(), 2 * CustomerRec::kFileLength);
  // SMITH is the first record although JONES sorts before it, so customers, unlike sales codes,
  // stay in the order they were entered.
  const CustomerRec smith =
      CustomerRec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(cus.data()), CustomerRec::kFileLength));
  EXPECT_EQ(smith.Code, "SMITH     ");
  EXPECT_EQ(rtrimText(smith.NameLine1), "Smith Hardware");
  EXPECT_EQ(rtrimText(smith.Street), "12 Main St");
  // The screen completed the typed "SV" to the one code that starts with it.
  EXPECT_EQ(smith.AutoSalesCode1, "SVC ");
  EXPECT_EQ(smith.AutoAmount1, Currency::fromUnits(25));
  EXPECT_EQ(smith.AutoDay1, 3);  // the 2 of 32 was refused
  // The second customer's code is read straight from the bytes: ten characters at offset 128 of
  // its record, upper-cased and padded with spaces.
  EXPECT_EQ(cus.substr(CustomerRec::kFileLength + 128, 10), "JONES     ");

  // Started again: both screens open on what was kept, and nothing is asked.
  ASSERT_EQ(run("menu Customers\nmenu \"Sales Codes\"\nmenu \"File/Save and Exit\"\n", "again"), 0);
  EXPECT_EQ(log("again"), "");
  // Opening both screens and saving must leave the two files byte for byte as they were.
  EXPECT_EQ(read("KVAR.CUS"), cus);
  EXPECT_EQ(read("KVAR.DES"), des);
}

// A new client takes this client's settings under its own name, in the open period and
// without this client's headings.
TEST_F(KvarRun, ANewClientStartsFromThisClientsSettings) {
  // Home and the XDG folders are pointed into this run's own folder, so what the program writes
  // through them does not land in the home of whoever runs the tests.
  kvar_.setEnv("HOME", (kvar_.root() / "home").string());
  kvar_.setEnv("XDG_DATA_HOME", (kvar_.root() / "home" / ".local" / "share").string());
  kvar_.setEnv("XDG_CONFIG_HOME", (kvar_.root() / "home" / ".config").string());
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(kvar_.programFile(""));
  // The values set here fall into two groups: the tax description must carry over to the new
  // client, while the period, the headings and the next invoice number must come out reset.
  c.PeriodBack = 2;
  c.TaxDesc[0] = "State";
  c.StatementHeadings[0] = "Smith Hardware";
  c.InvoiceHeadings[6] = "Thank you";
  c.NextInvoiceNumber = "1045";
  writeCfg(data_, c);
  ASSERT_EQ(run("menu \"File/Add New Client\"\n"
                "type Acme into NameTxt on ShortcutDlg\n"
                "click CmdOK on ShortcutDlg\n"
                "click CmdSave on CfgFrm\n"
                "menu \"File/Save and Exit\"\n",
                "client"),
            0)
      << log("client");
  EXPECT_EQ(log("client"), "");
  // The new client's folder lies in the program folder and bears the name typed in the dialog.
  const ReceivablesCfgRec made = readCfg(kvar_.programFile("Acme/"));
  EXPECT_EQ(rtrimText(made.CompanyName), "Acme");
  EXPECT_EQ(made.PeriodBack, 0);
  EXPECT_EQ(rtrimText(made.NextInvoiceNumber), "");
  EXPECT_EQ(rtrimText(made.StatementHeadings[0]), "");
  EXPECT_EQ(rtrimText(made.InvoiceHeadings[6]), "");
  EXPECT_EQ(rtrimText(made.TaxDesc[0]), "State");
  EXPECT_EQ(readCfg(data_).PeriodBack, 2);  // the client left keeps its own
  EXPECT_TRUE(fs::exists(kvar_.programFile("Acme/KVAR.INV")));
}

TEST_F(KvarRun, DataOfALaterYearIsLeftAloneOnAbort) {
  ReceivablesCfgRec later = ReceivablesCfgRec::defaults(kvar_.programFile(""));
  later.DataVersion = 2007;
  writeCfg(data_, later);
  // Read after the settings are written and before the program starts, so the last check shows
  // that Abort left the file untouched.
  const std::string before = read("KVAR.CFG");
  EXPECT_EQ(run("answer Abort\n", "later"), 0);
  // A line break inside a message is logged as a backslash and an n, which keeps each message on
  // one line of the log.
  EXPECT_EQ(log("later"),
            "msgbox\tBrisko Accounting\t1\tUsing 2007 data with the 2006 program may cause data loss.\\n\\nContinue "
            "anyway?\n");
  EXPECT_EQ(read("KVAR.CFG"), before);
}

// Damaged customer files, of either record length, go to the restore offer; Abort leaves
// the folder as it was.
TEST_F(KvarRun, ADamagedCustomerFileOffersTheRestore) {
  for (const bool old : {false, true}) {
    SCOPED_TRACE(old ? "236-byte customers" : "330-byte customers");
    ReceivablesCfgRec c = ReceivablesCfgRec::defaults(kvar_.programFile(""));
    // This flag tells the program which record length to expect: 0 for the older 236-byte records,
    // -1 for the 330-byte ones.
    c.CustomerFileCurrent = old ? 0 : -1;
    writeCfg(data_, c);
    // Neither size is a whole number of records: 300 is 236 + 64 and 331 is 330 + 1.
    brisko::testing::writeFile(data_ + "KVAR.CUS", std::string(old ? 300 : 331, 'x'));
    // Taken inside the loop, after both files are rewritten, so each round is compared with its
    // own starting state.
    const auto before = folderFiles();
    EXPECT_EQ(run("answer Abort\n", old ? "old" : "new"), 0);
    // Older records are first announced as being updated, so their damage is met during that
    // conversion; the folder comparison below also shows that no half-converted file stays behind.
    EXPECT_EQ(log(old ? "old" : "new"),
              std::string(old ? "notice\tBrisko Accounting\t4\tUpdating Customer Records\n" : "") +
                  "msgbox\tBrisko Accounting\t1\tError reading data files.\\n\\nInvalid customer file\\n\\nClick "
                  "Continue to restore from a backup.\n");
    EXPECT_EQ(folderFiles(), before);
  }
}

// A month's charges: a charge and a payment typed into the grid, sales tax, late charges
// through their four questions and the totals of all customers.
TEST_F(KvarRun, ChargesTaxAndLateChargesTypedOnTheChargesScreen) {
  writeBooks(data_, kvar_.programFile(""));
  ReceivablesCfgRec c = readCfg(data_);
  c.SalesTaxCode = "TAX";
  c.NextInvoiceNumber = "1000";
  writeCfg(data_, c);
  // The balance is given in cents, so SMITH starts at 250.00.
  CustomerRec smith = customer("SMITH", 25000, 1);
  smith.LateChargeRate = 1.5f;
  writeCustomers(data_, {customer("ADAMS"), smith});
  // An `answer` or `input` line follows the click that raises its dialog, and the order must match
  // the order of the questions. "xyz" is refused as a sales code, which takes an extra "Try Again"
  // before "svc" is accepted.
  const std::string script =
      "menu \"Charges & Pmts\"\n"
      "click CmdAdd on ChgFrm\n"
      "type \"smith{Enter}{Enter}1001{Enter}PRT{Enter}100{Enter}\" into Text(1) on ChgFrm\n"
      "type \"ADAMS{Enter}{Enter}CK 311{Enter}000!{Enter}-50{Enter}\" into Text(1) on ChgFrm\n"
      "click CmdIns on ChgFrm\n"
      "click CmdTax on ChgFrm\n"
      "answer Continue\n"
      "click CmdLate on ChgFrm\n"
      "input 04/01/06\n"
      "input xyz\n"
      "answer \"Try Again\"\n"
      "input svc\n"
      "input LC-0406\n"
      "input 5\n"
      "answer Continue\n"
      "click CmdTotal on ChgFrm\n"
      "input ALL\n"
      "answer Continue\n"
      "check ChgFrm\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(run(script, "month"), 0) << log("month");
  const std::string dialogs = log("month");
  // These texts are searched for one by one, so neither their order nor the rest of the log is
  // checked.
  for (const char* said : {"Total Tax Added: 7.25", "Enter the late charge posting date.",
                           "Enter the sales code to post the late charges to.", "Not a valid sales code.",
                           "Enter the invoice number to for the late charges.",
                           "Enter the minimum late charge (if any).", "Total Late Charges: 5.00",
                           "All Customers", "Balance"}) {
    EXPECT_NE(dialogs.find(said), std::string::npos) << said << "\n" << dialogs;
  }
  const std::string inv = read("KVAR.INV");
  // Six records: two from the prepared books, the two typed, one of tax and one late charge. The
  // size is asserted before `record` reads through a raw pointer.
  ASSERT_EQ(inv.size(), 6 * ReceivablesInvRec::kLength) << dialogs;
  // `n` counts from 1, so `record(3)` starts two record lengths into the file.
  const auto record = [&](int n) {
    return ReceivablesInvRec::decode(
        ConstBytes(reinterpret_cast<const std::uint8_t*>(inv.data()) + (n - 1) * ReceivablesInvRec::kLength,
                   ReceivablesInvRec::kLength));
  };
  EXPECT_EQ(record(3).CustomerCode, "SMITH     ");
  EXPECT_EQ(rtrimText(record(3).Reference), "1001");
  EXPECT_EQ(record(3).Amount, Currency::fromUnits(100));
  EXPECT_EQ(record(3).TaxStatus, -1);  // taxed by the run
  EXPECT_EQ(record(4).CustomerCode, "ADAMS     ");
  EXPECT_EQ(record(4).Amount, Currency::fromUnits(-50));
  EXPECT_EQ(record(5).SalesCode, "TAX ");
  // Tax falls on SMITH's 100.00 alone: 7.25, and nothing for the payment of ADAMS.
  EXPECT_EQ(record(5).Amount, Currency::fromCents(725));
  // A code given in the question box is stored in the case it was typed, while the customer code
  // typed into the grid is upper-cased.
  EXPECT_EQ(record(6).SalesCode, "svc ");
  EXPECT_EQ(rtrimText(record(6).Reference), "LC-0406");
  // The 5 given as the minimum late charge is the amount posted.
  EXPECT_EQ(record(6).Amount, Currency::fromUnits(5));
  // The next number follows the reference typed, 1001, and not the 1000 set before; "CK 311" and
  // "LC-0406" do not move it.
  EXPECT_EQ(rtrimText(readCfg(data_).NextInvoiceNumber), "1002");
}

// The charges screen as the bookkeeper sees it on a real display, an entry half typed.
TEST_F(KvarRun, TheChargesScreenOnADisplay) {
  showOnDisplay("menu \"Charges & Pmts\"\n"
                "click CmdAdd on ChgFrm\n"
                "type \"smith{Enter}{Enter}1001{Enter}PRT{Enter}100{Enter}\" into Text(1) on ChgFrm\n"
                "type \"ADAMS{Enter}{Enter}CK 311{Enter}\" into Text(1) on ChgFrm\n"
                "check ChgFrm\n",
                "chgfrm.png");
}

// Runs a tool of the test machine and gives its standard output.
std::string runTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// True when each tool is found on the search path. Tests ask this first and skip before preparing
// any books.
bool haveTools(std::initializer_list<const char*> tools) {
  for (const char* tool : tools) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
  }
  return true;
}

// A bookkeeper's invoice: two lines typed on the invoice screen, one at a quantity and the
// code's price, then "Save && Print" with no printer: the PDF in the data folder, the charges
// and lines saved and the next number offered.
TEST_F(KvarRun, AnInvoiceTypedSavedAndPrintedToAPdf) {
  if (!haveTools({"pdftotext", "pdftoppm"})) GTEST_SKIP() << "no poppler tools";
  writeBooks(data_, kvar_.programFile(""));
  ReceivablesCfgRec c = readCfg(data_);
  c.SalesTaxCode = "TAX";
  c.NextInvoiceNumber = "1001";
  c.CompanyName = "Lakeside Hardware";
  c.InvoiceHeadings[0] = "Lakeside Hardware";
  c.InvoiceHeadings[1] = "12 Shore Road, Fresno, CA 93721";
  c.InvoiceHeadings[6] = "Thank you for your business";
  c.InvoiceLogoPath = data_;
  c.InvoiceLogoFile = "logo.bmp";
  writeCfg(data_, c);
  QImage logo(120, 60, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so it is filled before it is saved.
  logo.fill(QColor(20, 40, 200));
  ASSERT_TRUE(logo.save(QString::fromStdString(data_ + "logo.bmp"), "BMP"));
  CustomerRec smith = customer("SMITH", 0, 1);
  smith.NameLine1 = "Smith Farms";
  smith.Street = "4 Orchard Lane";
  smith.CityStateZip = "Clovis, CA 93612";
  writeCustomers(data_, {customer("ADAMS"), smith});
  // Points the print system at a socket in the run's own folder that the test does not create, so
  // printers set up on the test machine cannot be picked up and the program falls back to a PDF.
  kvar_.setEnv("CUPS_SERVER", (kvar_.root() / "no-cups.sock").string());
  // In the second line "+" fills in the next reference by itself, with no Enter after it. The 2 is
  // a quantity, and the empty amount is then worked out as 2 x 75.00 = 150.00.
  const std::string script =
      "menu Invoices\n"
      "type \"smith{Enter}\" into Text(0) on InvFrm\n"
      "type \"1001{Enter}PRT{Enter}Bolts and nuts{Enter}100{Enter}\" into Text(4) on InvFrm\n"
      "type \"+SVC{Enter}2{Enter}{Enter}\" into Text(4) on InvFrm\n"
      "check InvFrm\n"
      "click CmdPrint on InvFrm\n"
      "answer Continue\n"  // the PDF made in place of a printer, which no viewer shows here
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(run(script, "invoice"), 0) << log("invoice");
  // The log cannot be expected empty, since the PDF message is in it, so it is searched for script
  // errors instead.
  EXPECT_EQ(log("invoice").find("script-error"), std::string::npos) << log("invoice");

  const std::string inv = read("KVAR.INV");
  // Two records from the prepared books, one for each invoice line and one for the tax.
  ASSERT_EQ(inv.size(), 5 * ReceivablesInvRec::kLength) << log("invoice");
  const auto record = [&](int n) {
    return ReceivablesInvRec::decode(
        ConstBytes(reinterpret_cast<const std::uint8_t*>(inv.data()) + (n - 1) * ReceivablesInvRec::kLength,
                   ReceivablesInvRec::kLength));
  };
  EXPECT_EQ(record(3).CustomerCode, "SMITH     ");
  EXPECT_EQ(record(3).Amount, Currency::fromUnits(100));
  EXPECT_EQ(record(3).TaxType, 1);
  EXPECT_EQ(record(4).Amount, Currency::fromUnits(150));
  EXPECT_EQ(record(4).TaxType, 0);
  EXPECT_EQ(record(5).SalesCode, "TAX ");
  // PRT is taxable and SVC is not, so the tax is on 100.00 and not on the 250.00 of both lines.
  EXPECT_EQ(record(5).Amount, Currency::fromCents(725));
  // The three charges share the invoice number and point to the invoice's first line, record 1 of
  // KVAR.LIN, counted from 1.
  for (int n : {3, 4, 5}) {
    EXPECT_EQ(rtrimText(record(n).Reference), "1001");
    EXPECT_EQ(record(n).FirstLineRecord, 1);
  }
  const std::string lin = read("KVAR.LIN");
  // Two records of 66 bytes. Asserted first, because `substr` throws when its start lies beyond
  // the end of the string.
  ASSERT_EQ(lin.size(), 2u * 66);
  // In the second record the 42 characters from offset 12 are the description, rebuilt by the
  // program from the quantity, the code's text and its price.
  EXPECT_EQ(rtrimText(lin.substr(66 + 12, 42)), "2 Service call @75.00");
  EXPECT_EQ(lin.substr(66, 8), "1002    ");  // "+" after the line of 1001
  // The number offered next follows the invoice's 1001; the 1002 that "+" gave the second line
  // does not push it to 1003.
  EXPECT_EQ(rtrimText(readCfg(data_).NextInvoiceNumber), "1002");

  std::string pdf;
  // The PDF is found by its extension, so the test does not depend on the name the program gives
  // it.
  for (const auto& e : fs::directory_iterator(data_)) {
    if (e.path().extension() == ".pdf") pdf = e.path().string();
  }
  ASSERT_FALSE(pdf.empty()) << "no PDF in the data folder";
  // "-layout" keeps the columns of the page, and the final "-" sends the text to standard output,
  // which is what `runTool` returns.
  const std::string text = runTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  // The sums to be found are 100.00 + 150.00 = 250.00, and 257.25 with the tax of 7.25.
  for (const char* expected : {"Lakeside Hardware", "Smith Farms", "4 Orchard Lane", "Bolts and nuts", "100.00",
                               "Service call", "150.00", "250.00", "7.25", "257.25", "1001",
                               "Thank you for your business"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
  // Without an extension, because pdftoppm adds ".png" to the name itself.
  const std::string png = (kvar_.root() / "invoice").string();
  runTool("pdftoppm", {"-png", "-r", "80", "-singlefile", QString::fromStdString(pdf), QString::fromStdString(png)});
  ASSERT_FALSE(QImage(QString::fromStdString(png + ".png")).isNull());
  // BRISKO_E2E_KEEP=<folder> keeps the PDF and its picture to look at.
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    const fs::path to(keep.toStdString());
    fs::create_directories(to);
    fs::copy_file(pdf, to / "kvar-typed-invoice.pdf", fs::copy_options::overwrite_existing);
    fs::copy_file(png + ".png", to / "kvar-typed-invoice.png", fs::copy_options::overwrite_existing);
  }
}

// The invoice screen on a real display, a line half typed.
TEST_F(KvarRun, TheInvoiceScreenOnADisplay) {
  // The second line starts with an empty Enter, which passes over its first field, and stops
  // inside the description.
  showOnDisplay("menu Invoices\n"
                "type \"smith{Enter}\" into Text(0) on InvFrm\n"
                "type \"1001{Enter}PRT{Enter}Bolts{Enter}100{Enter}\" into Text(4) on InvFrm\n"
                "type \"{Enter}SVC{Enter}Labour\" into Text(4) on InvFrm\n"
                "check InvFrm\n",
                "invfrm.png");
}

// The logo screen over the invoice page, the sample picture it wrote chosen.
TEST_F(KvarRun, TheLogoScreenOnADisplay) {
  // The logo screen is opened twice: the first visit chooses the picture, and the second shows the
  // screen with that choice made.
  showOnDisplay("menu Configure\n"
                "click PageLbl(2) on CfgFrm\n"
                "click CmdLogo on CfgFrm\n"
                "click PicFile item KVARTEST.BMP on ImgFrm\n"
                "click Cmd(2) on ImgFrm\n"
                "click CmdLogo on CfgFrm\n"
                "check ImgFrm\n",
                "imgfrm.png");
}

// The report screen on a real display, statements ticked with every customer chosen.
TEST_F(KvarRun, TheReportScreenOnADisplay) {
  showOnDisplay("menu Reports\n"
                "click Ck(0) on ReportFrm\n"
                "click Ck(4) on ReportFrm\n"
                "click CmdAll on ReportFrm\n"
                "check ReportFrm\n",
                "reportfrm.png");
}

// Statements of two periods printed from the report screen with no printer: the PDF in the
// data folder holds each customer's balance forward, entries and total.
TEST_F(KvarRun, StatementsPrintedFromTheReportScreenToAPdf) {
  if (!haveTools({"pdftotext", "pdftoppm"})) GTEST_SKIP() << "no poppler tools";
  writeBooks(data_, kvar_.programFile(""));
  ReceivablesCfgRec c = readCfg(data_);
  c.CompanyName = "Lakeside Hardware";
  c.StatementHeadings[0] = "Lakeside Hardware";
  c.StatementHeadings[1] = "12 Shore Road, Fresno, CA 93721";
  c.StatementHeadings[6] = "Thank you for your business";
  c.StmAgingDetail = -1;
  writeCfg(data_, c);
  CustomerRec smith = customer("SMITH", 25000, 1);
  smith.NameLine1 = "Smith Farms";
  smith.Street = "4 Orchard Lane";
  smith.CityStateZip = "Clovis, CA 93612";
  writeCustomers(data_, {customer("ADAMS"), smith});
  // Charge amounts are in cents. February's two entries go to KVAR01.INV, the period before the
  // open one: 120.00 charged and 40.00 paid.
  ReceivablesInvRec older = charge("SMITH", 12000);
  older.TransDate = dayNumberOf(2006, 2, 14);
  older.Reference = "1040";
  ReceivablesInvRec paid = charge("SMITH", -4000, "PRT");
  paid.TransDate = dayNumberOf(2006, 2, 20);
  paid.Reference = "CK 310";
  writeCharges(data_ + "KVAR01.INV", {older, paid});
  ReceivablesInvRec open = charge("SMITH", 7500);
  open.TransDate = dayNumberOf(2006, 3, 2);
  open.Reference = "1051";
  // A payment of 20.00 leaves ADAMS with a credit, the case that must not produce a statement.
  ReceivablesInvRec credit = charge("ADAMS", -2000, "PRT");
  credit.TransDate = dayNumberOf(2006, 3, 9);
  writeCharges(data_ + "KVAR.INV", {open, credit});
  kvar_.setEnv("CUPS_SERVER", (kvar_.root() / "no-cups.sock").string());
  const std::string script =
      "menu Reports\n"
      "click PAll on ReportFrm\n"
      "click Ck(0) on ReportFrm\n"
      "click CmdAll on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "answer Continue\n"  // the PDF made in place of a printer
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(run(script, "statements"), 0) << log("statements");
  EXPECT_EQ(log("statements").find("script-error"), std::string::npos) << log("statements");
  std::string pdf;
  for (const auto& e : fs::directory_iterator(data_)) {
    if (e.path().extension() == ".pdf") pdf = e.path().string();
  }
  ASSERT_FALSE(pdf.empty()) << "no PDF in the data folder: " << log("statements");
  const std::string text = runTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  // SMITH: 250.00 forward at the open period, so 170.00 before February's entries; 325.00 due.
  for (const char* expected : {"Lakeside Hardware", "Smith Farms", "4 Orchard Lane", "1040", "CK 310", "1051",
                               "170.00", "120.00", "(40.00)", "75.00", "325.00", "March 31, 2006",
                               "Thank you for your business"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
  EXPECT_EQ(text.find("ADAMS"), std::string::npos) << text;  // a credit balance is not printed
  const std::string png = (kvar_.root() / "statement").string();
  runTool("pdftoppm", {"-png", "-r", "80", "-singlefile", QString::fromStdString(pdf), QString::fromStdString(png)});
  ASSERT_FALSE(QImage(QString::fromStdString(png + ".png")).isNull());
  // BRISKO_E2E_KEEP=<folder> keeps the PDF and its picture to look at.
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    const fs::path to(keep.toStdString());
    fs::create_directories(to);
    fs::copy_file(pdf, to / "kvar-statements.pdf", fs::copy_options::overwrite_existing);
    fs::copy_file(png + ".png", to / "kvar-statements.png", fs::copy_options::overwrite_existing);
  }
}

// Every screen KVAR shows, in every state that shows other controls.
const char* const kEveryScreen =
    "check OpenFrm\n"
    "menu Customers\ncheck CustFrm\n"
    "click AutoAcct(1) on CustFrm\ncheck CustFrm\n"
    "click CmdAdd on CustFrm\ncheck CustFrm\n"
    "menu \"Charges & Pmts\"\ncheck ChgFrm\n"
    "click CmdAdd on ChgFrm\ncheck ChgFrm\n"
    "menu Invoices\ncheck InvFrm\n"
    "menu \"Sales Codes\"\ncheck DescFrm\n"
    "click CmdAdd on DescFrm\ncheck DescFrm\n"
    "menu Configure\ncheck CfgFrm\n"
    "click PageLbl(1) on CfgFrm\ncheck CfgFrm\n"
    "click PageLbl(2) on CfgFrm\ncheck CfgFrm\n"
    "click CmdLogo on CfgFrm\ncheck ImgFrm\nclick Cmd(1) on ImgFrm\n"
    "menu Reports\ncheck ReportFrm\n"
    "click Ck(0) on ReportFrm\nclick CmdSort on ReportFrm\ncheck ReportFrm\n"
    "menu \"File/Save and Exit\"\n";

// The test holds no list of texts: the `check` lines of the script do the looking, one after each
// change of screen or state, and the result is judged here by the exit code.
TEST_F(KvarRun, EveryScreenShowsAllItsTexts) {
  writeBooks(data_, kvar_.programFile(""));
  ASSERT_EQ(run(kEveryScreen, "screens"), 0) << log("screens");
}

// The same on a 1920 x 1080 screen with the main window kept maximised: the screens are
// scaled with their fonts, and still every text fits.
TEST_F(KvarRun, EveryScreenShowsAllItsTextsScaledInAMaximisedWindow) {
  writeBooks(data_, kvar_.programFile(""));
  ReceivablesCfgRec c = readCfg(data_);
  // A top of -1 is how the settings record that the main window was left maximised.
  c.WindowTop = -1;
  writeCfg(data_, c);
  const std::string screens = (kvar_.root() / "screens.json").string();
  // Qt's offscreen platform takes its screens from this file. Both dpi values are 96 and the pixel
  // ratio is 1, so Qt adds no scaling of its own and the scaling under test comes from the
  // window's size.
  brisko::testing::writeFile(screens,
                             R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                             R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  kvar_.setEnv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens);
  ASSERT_EQ(run(kEveryScreen, "scaled"), 0) << log("scaled");
}

}  // namespace
}  // namespace brisko::receivables
