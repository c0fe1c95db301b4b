// A client's older DOS books converted by KVCONV as a user does it through its window, then
// opened by the ledger and the payroll program, which upgrade the files and work with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "convert/tests/old_books.h"
#include "platform/testing/program_run.h"
#include "tests/e2e/text_lines.h"

namespace brisko {
namespace {

namespace fs = std::filesystem;
using namespace convert::testing;
using brisko::testing::ProgramRun;
using brisko::testing::readFile;

using e2e::count;
using e2e::lines;

// KVCONV as a user runs it on the older books that `write` puts in a folder of `program`'s run:
// that folder and the program's data folder chosen, the list entries ticked, "&Start" with
// the answers to its questions, then "&Quit" with the closing reminder. The run's dialog log.
std::vector<std::string> convertThroughTheWindow(const ProgramRun& program, void (*write)(const std::string&),
                                                 const std::vector<std::string>& entries, const std::string& answers) {
  const std::string books = (program.root() / "books").string();
  fs::create_directories(books);
  fs::create_directories(program.root() / "home");
  write(books + "/");
  ProgramRun kvconv("KVCONV", program.data());
  kvconv.setEnv("HOME", (program.root() / "home").string());
  std::string script = "click CPath(0) on ConvFrm\nchoose \"" + books + "\"\n" + "click CPath(1) on ConvFrm\nchoose \"" +
                       program.data() + "\"\n";
  for (const std::string& entry : entries) script += "click List1 item \"" + entry + "\" on ConvFrm\n";
  script += "check ConvFrm\nclick CmdS on ConvFrm\n" + answers + "check ConvFrm\nclick CmdQ on ConvFrm\nanswer OK\n";
  EXPECT_EQ(kvconv.run(script, "convert", 60000), 0) << kvconv.logText("convert");
  return lines(kvconv.logText("convert"));
}

TEST(ConversionEndToEnd, OlderBooksBecomeLedgerAndPayrollFilesTheProgramsOpen) {
  ProgramRun kvgl("KVGL");
  const std::string books = (kvgl.root() / "books").string();
  const std::vector<std::string> log = convertThroughTheWindow(
      kvgl, writeSampleBooks, {"Convert RU-ZE Files", "Convert RA-ZO Files"}, "input 2006\nanswer Yes\n");
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], "folder\tChange Data Path\t\t" + (kvgl.root() / "home").string());
  EXPECT_EQ(log[2], "input\tRU-ZE\t\tWhat year are you converting?");
  EXPECT_EQ(log[3], "msgbox\tConverting COA\t4\t3900 - INCOME has a zero balance. Convert as a title account?");
  EXPECT_EQ(log[4], "msgbox\tBrisko Windows Conversion\t0\tCheck the Configuration of each program for proper entries");
  for (const char* file : {"KVGL.COA", "KVGL.TRN", "KVGL.CFG", "KVPR.EMP", "KVPR.PRC", "KVPR.CFG"}) {
    EXPECT_TRUE(fs::exists(kvgl.dataFile(file))) << file;
  }
  EXPECT_EQ(fs::file_size(kvgl.dataFile("KVGL.CFG")), 777u);
  // The older books are as they were written.
  const std::string fresh = (kvgl.root() / "fresh").string() + "/";
  fs::create_directories(fresh);
  writeSampleBooks(fresh);
  for (const char* file : {"RA-ZO.COA", "RU-ZE.EMP", "RA-ZO.TRN"}) {
    EXPECT_EQ(readFile(books + "/" + file), readFile(fresh + file)) << file;
  }

  // The ledger upgrades its configuration and lists the year's eight entries in two periods.
  const std::string listing = "menu Reports\nclick PAll on ReportFrm\nclick Check1(0) on ReportFrm\n"
                              "click PrintType(1) on ReportFrm\nclick CmdPrint on ReportFrm\n"
                              "type {Esc} into ReportLst on ReportViewer\nmenu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl.run(listing, "ledger", 60000), 0) << kvgl.logText("ledger");
  EXPECT_EQ(kvgl.logText("ledger"), "");
  EXPECT_EQ(fs::file_size(kvgl.dataFile("KVGL.CFG")), 1262u);
  const std::vector<std::string> report = lines(readFile(kvgl.dataFile("Temp.Txt")));
  EXPECT_EQ(count(report, R"(8 Transactions\s+0\.00\s+Net)"), 1) << readFile(kvgl.dataFile("Temp.Txt"));
  for (const char* entry : {"Sales for March", "Rent for March", "Sales for June", "Rent for June"}) {
    EXPECT_EQ(count(report, entry), 1) << entry;
  }

  // Payroll upgrades its configuration, employees and paychecks and keeps them.
  ProgramRun kvpr("KVPR", kvgl.data());
  ASSERT_EQ(kvpr.run("answer Continue\nmenu \"File/Save and Exit\"\n", "payroll", 60000), 0) << kvpr.logText("payroll");
  EXPECT_EQ(count(lines(kvpr.logText("payroll")), "^msgbox"), 1) << kvpr.logText("payroll");  // the tax-table notice
  const std::string cfg = readFile(kvgl.dataFile("KVPR.CFG"));
  ASSERT_EQ(cfg.size(), 1608u);
  EXPECT_EQ(cfg.substr(0, 14), "Lakeside Books");
  const std::string emp = readFile(kvgl.dataFile("KVPR.EMP"));
  ASSERT_EQ(emp.size(), 2u * 280);
  EXPECT_EQ(emp.substr(0, 9), "Ann Baker");
  EXPECT_EQ(emp.substr(280, 9), "Carl Dunn");
  // Ann's opening paycheck and the two paychecks of the year; Carl's year is all in his check.
  const std::string prc = readFile(kvgl.dataFile("KVPR.PRC"));
  ASSERT_EQ(prc.size(), 3u * 145);
  EXPECT_EQ(prc.substr(4, 5), "PRIOR");
  EXPECT_EQ(prc.substr(145 + 4, 5), "1001 ");
}

TEST(ConversionEndToEnd, OlderPayablesAndReceivablesBecomeFilesKvapAndKvarOpen) {
  ProgramRun kvap("KVAP");
  // Ticked receivables first: payables still converts first.
  const std::vector<std::string> log = convertThroughTheWindow(
      kvap, writeSamplePayablesAndReceivables, {"Convert VO-DO Files", "Convert RA-ZI Files"}, "input 2006\ninput SVC\n");
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[2], "input\tRA-ZI\t\tWhat year are you converting?");
  EXPECT_EQ(log[3], "input\tBrisko Windows Conversion\t\tEnter the Auto Bill sales code.\\n\\nLeaving this blank will "
                    "clear all Auto Billing.");
  EXPECT_EQ(log[4], "msgbox\tBrisko Windows Conversion\t0\tCheck the Configuration of each program for proper entries");
  EXPECT_EQ(fs::file_size(kvap.dataFile("KVAP.CFG")), 887u);
  EXPECT_EQ(fs::file_size(kvap.dataFile("KVAR.CFG")), 2350u);
  EXPECT_EQ(fs::file_size(kvap.dataFile("KVAR.CUS")), 2u * 236);
  EXPECT_EQ(fs::file_size(kvap.dataFile("KVAR01.INV")), 63u);

  // Payables upgrades its configuration and keeps the vendors and the year's invoices.
  ASSERT_EQ(kvap.run("menu Vendors\ncheck VndFrm\nmenu \"File/Save and Exit\"\n", "payables", 60000), 0)
      << kvap.logText("payables");
  const std::string cfg = readFile(kvap.dataFile("KVAP.CFG"));
  ASSERT_EQ(cfg.size(), 1364u);
  EXPECT_EQ(cfg.substr(0, 14), "Lakeside Books");
  const std::string vendors = readFile(kvap.dataFile("KVAP.VND"));
  ASSERT_EQ(vendors.size(), 3u * 190) << kvap.logText("payables");
  EXPECT_EQ(vendors.substr(128, 10), "ACME      ");
  EXPECT_EQ(fs::file_size(kvap.dataFile("KVAP.INV")), 3u * 65);

  // Receivables upgrades its configuration and brings the customers to their current form.
  ProgramRun kvar("KVAR", kvap.data());
  ASSERT_EQ(kvar.run("menu Customers\ncheck CustFrm\nmenu \"File/Save and Exit\"\n", "receivables", 60000), 0)
      << kvar.logText("receivables");
  EXPECT_EQ(fs::file_size(kvap.dataFile("KVAR.CFG")), 3361u);
  const std::string customers = readFile(kvap.dataFile("KVAR.CUS"));
  ASSERT_EQ(customers.size(), 2u * 330) << kvar.logText("receivables");
  EXPECT_EQ(customers.substr(0, 14), "Smith Hardware");
  EXPECT_EQ(customers.substr(330 + 128, 10), "JONES     ");
  EXPECT_EQ(fs::file_size(kvap.dataFile("KVAR.INV")), 2u * 63);
}

}  // namespace
}  // namespace brisko
