// A month closed in KVAR and read in KVGL: the period's charges and payments posted into the
// ledger, a new period started, and the ledger's Transaction Listing showing the posting.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <cstdio>

#include "platform/testing/program_run.h"
#include "platform/testing/xvfb_display.h"
#include "receivables/plain_layouts.h"
#include "receivables/tests/kvar_fixture.h"
#include "runtime/day_date.h"
#include "tests/e2e/text_lines.h"

namespace brisko {
namespace {

using namespace receivables::fixture;
using brisko::testing::ProgramRun;
using brisko::testing::readFile;

using e2e::count;
using e2e::lines;

TEST(ReceivablesPosting, AClosedMonthIsInTheLedgersTransactionListing) {
  ProgramRun kvar("KVAR");
  const std::string data = kvar.data();
  for (const receivables::PlainLayout& layout : receivables::plainLayouts()) {
    const std::vector<std::uint8_t> bytes = receivables::layoutFileBytes(layout.records);
    brisko::testing::writeFile(kvar.programFile(layout.fileName), std::string(bytes.begin(), bytes.end()));
  }
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(kvar.programFile(""));
  c.PostingEnabled = 1;
  c.ReceivablesAccount = "120 ";
  writeCfg(data, c);
  writeSalesCodes(data, {postedCode("LAB", "Labor", "400 "), postedCode("PMT", "Payment received", "110 "),
                         postedCode("SVC", "Service calls", "400 ")});
  writeCustomers(data, {customer("ACME", 5000), customer("BAKER")});
  ReceivablesInvRec labor = charge("ACME", 7500, "LAB");
  ReceivablesInvRec service = charge("BAKER", 20000, "SVC");
  ReceivablesInvRec payment = charge("ACME", -10000, "PMT");
  for (ReceivablesInvRec* r : {&labor, &service, &payment}) r->TransDate = dayNumberOf(2006, 1, 20);
  writeCharges(data + "KVAR.INV", {labor, service, payment});
  writeLedger(data, {"110 ", "120 ", "400 "}, 1, {}, 0);
  std::remove((data + "KVGL.TRN").c_str());  // the ledger holds no entry yet

  ASSERT_EQ(kvar.run("menu \"File/Post to KVGL\"\n"
                     "input 01/31/06\n"
                     "answer Continue\n"
                     // Posting is on: the period change posts first, and finds nothing new.
                     "menu \"File/Start a New Period\"\n"
                     "answer Yes\n"
                     "input 01/31/06\n"
                     "answer Continue\n"
                     "answer Continue\n"
                     "menu \"File/Save and Exit\"\n",
                     "close", 60000),
            0)
      << kvar.logText("close");
  const std::string said = kvar.logText("close");
  EXPECT_NE(said.find("Posting to KVGL completed.\\n175.00 change in A/R Balance."), std::string::npos) << said;
  EXPECT_NE(said.find("No new entries to post"), std::string::npos) << said;
  EXPECT_NE(said.find("Editing current period data"), std::string::npos) << said;
  EXPECT_EQ(readFile(data + "KVAR01.INV").size(), 3u * 63);
  EXPECT_EQ(readFile(data + "KVAR.INV"), "");
  // ACME's balance forward took its period: 50.00 + 75.00 - 100.00.
  const std::string cus = readFile(data + "KVAR.CUS");
  ASSERT_GE(cus.size(), 2 * CustomerRec::kFileLength);
  const CustomerRec acme =
      CustomerRec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(cus.data()), CustomerRec::kFileLength));
  EXPECT_EQ(acme.BalanceForward, Currency::fromUnits(25));

  // The ledger lists the posting (credits in parentheses), on a real display so that a person can look at it.
  brisko::testing::XvfbDisplay x;
  ProgramRun kvgl("KVGL", data);
  if (!x.display().empty()) {
    kvgl.setEnv("QT_QPA_PLATFORM", "xcb");
    kvgl.setEnv("DISPLAY", x.display());
  }
  QProcess ledger;
  ASSERT_TRUE(kvgl.start(ledger,
                         "menu Reports\n"
                         "click PAll on ReportFrm\n"
                         "click Check1(0) on ReportFrm\n"
                         "click PrintType(1) on ReportFrm\n"
                         "click CmdPrint on ReportFrm\n"
                         "mark shown\n",
                         "listing"));
  // The listing stays on view in the viewer until the ledger is ended here.
  const bool shown = brisko::testing::waitFor(
      [&] { return kvgl.logText("listing").find("mark\tshown\n") != std::string::npos; });
  bool painted = false;
  if (shown && !x.display().empty()) {
    // The viewer paints a little after the run's last step: until then the screen is bare.
    painted = brisko::testing::waitFor(
        [&] { return brisko::testing::showsText(x.screenshot((kvgl.root() / "listing.png").string())); });
  }
  ledger.kill();
  ledger.waitForFinished(10000);
  ASSERT_TRUE(shown) << kvgl.logText("listing");
  EXPECT_TRUE(painted || x.display().empty());
  const std::vector<std::string> listing = lines(readFile(data + "Temp.Txt"));
  for (const char* line : {R"(Payment received.*AR 1.*110.*100\.00)", R"(Labor.*AR 1.*400 +\(75\.00\))",
                           R"(Service calls.*AR 1.*400 +\(200\.00\))", R"(Change in A/R Balance.*AR 1.*120.*175\.00)"}) {
    EXPECT_EQ(count(listing, line), 1) << line << "\n" << readFile(data + "Temp.Txt");
  }
}

}  // namespace
}  // namespace brisko
