// KVPR's "E-Mail Data Files": the item opens the settings dialog over the payroll's own mail
// fields, and the scrambled POP3 password an older KVPR.CFG holds is dropped at the next save.
#include <gtest/gtest.h>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/payroll_upgrade.h"
#include "platform/testing/program_run.h"

namespace {

TEST(KvprMailEndToEnd, EMailDataFilesOpensTheSettingsAndTheOldPasswordFieldIsBlanked) {
  brisko::testing::ProgramRun kvpr("KVPR");
  kvpr.setEnv("XDG_CONFIG_HOME", (kvpr.root() / "config").string());
  brisko::PayrollCfgRec cfg;
  brisko::payroll::setNewConfigDefaults(cfg);
  cfg.EmployerName = "Lakeside Books";
  cfg.RecentTo[0] = "accountant@example.com";
  cfg.Pop3Password = "\x8a\x9b scrambled";
  std::vector<std::uint8_t> rec(brisko::PayrollCfgRec::kLength);
  cfg.encode(rec);
  brisko::testing::writeFile(kvpr.dataFile("KVPR.CFG"), std::string(rec.begin(), rec.end()));

  const std::string script =
      "otherwise answer Continue\n"
      "menu \"File/E-Mail Data Files\"\n"
      "check EMailSettings\n"
      "click AbortBtn on EMailSettings\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvpr.run(script, "mail"), 0) << kvpr.logText("mail");
  EXPECT_NE(kvpr.logText("mail").find("settings\tE-Mail Settings\t\taccountant@example.com\n"), std::string::npos)
      << kvpr.logText("mail");
  const std::string saved = brisko::testing::readFile(kvpr.dataFile("KVPR.CFG"));
  ASSERT_EQ(saved.size(), brisko::PayrollCfgRec::kLength);
  EXPECT_EQ(saved.substr(1571, 21), std::string(21, ' '));
  EXPECT_EQ(saved.substr(1189, 22), "accountant@example.com");
}

}  // namespace
