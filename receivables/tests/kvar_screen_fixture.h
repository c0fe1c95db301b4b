// KVAR's hooks and screens in this process over a temporary data folder, the print jobs
// recorded; and test mail servers on 127.0.0.1 for the screens that send mail.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/customers/customer_routines.h"
#include "library/mail/tests/mail_settings_driver.h"
#include "library/mail/tests/mail_test_support.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "platform/dialogs/recording_responder.h"
#include "receivables/plain_layouts.h"
#include "receivables/receivables_program.h"
#include "receivables/tests/kvar_fixture.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::receivables::fixture {

// Runs the receivables program inside the test process, on the data folder that ShellTest
// prepares. SetUp writes the plain layouts, hooks the program into the shell and sends print
// output to a list; TearDown undoes this in an order that leaves nothing pointing at the finished
// test. The program object itself outlives the single test, so its forms and data files have to be
// released each time. A test writes its data files first and then calls start(), which loads the
// forms and the data. TestMail adds local mail servers and the environment settings that go with
// them.
class KvarTest : public shell::fixture::ShellTest {
 protected:
  shell::ProgramKind kind() const override { return shell::ProgramKind::Receivables; }

  void SetUp() override {
    // The base class comes first: the data path and root_ used below are its work.
    ShellTest::SetUp();
    data_ = shell::shellGlobals().DataPath;
    for (const PlainLayout& layout : plainLayouts()) {
      const std::vector<std::uint8_t> bytes = layoutFileBytes(layout.records);
      brisko::testing::writeFile((root_ / "programs" / layout.fileName).string(), std::string(bytes.begin(), bytes.end()));
    }
    shell::shellGlobals().Hooks = &program();
    // The print device is released before the backend is exchanged, here and in TearDown, so no
    // job stays open across the change.
    prn::releaseDevice();
    // The callback holds `this`, so the backend must not outlive the fixture; TearDown puts the
    // system's backend back.
    prn::printState().backend = prn::recordingBackend([this](const std::string& l) { printed_.push_back(l); });
  }
  void TearDown() override {
    // The background screen is shown first, so that no program form is the current screen when the
    // forms are unloaded.
    shell::ShowScreen(shell::backgroundScreen());
    program().UnloadProgramForms();
    program().CloseDataFiles();
    ARCLOSEFILES();
    prn::releaseDevice();
    prn::printState().backend = prn::systemBackend();
    // The base class goes last, as the steps above still work with the shell it set up.
    ShellTest::TearDown();
  }

  // One program for the process: the main window's menus are made once and stay with it.
  static ReceivablesProgram& program() {
    // Created at the first call and never deleted, so no destructor runs at process exit, when
    // other static objects may already be gone.
    static auto* p = new ReceivablesProgram;
    return *p;
  }
  // Not part of SetUp, so that a test can fill the data folder before it is loaded.
  void start() {
    program().LoadProgramForms();
    program().LoadAllData(true);
  }
  std::string status() { return shell::mainWindow().LbMsg(0).Caption(); }
  std::vector<std::string> shownTexts() const {
    std::vector<std::string> out;
    for (const auto& r : responder_.shown()) out.push_back(r.text.toStdString());
    return out;
  }
  // Reads the file afresh at each call and so sees what was last saved. An offset beyond the end
  // of the file makes substr throw.
  std::string cfgBytes(std::size_t offset, std::size_t width) const {
    return brisko::testing::readFile(data_ + "KVAR.CFG").substr(offset, width);
  }
  // Two bytes, low one first, as cfgBytes returns them for a 16-bit field: 300 gives 0x2C, 0x01.
  static std::string le16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

  std::string data_;
  dialogs::RecordingResponder responder_;
  std::vector<std::string> printed_;
};

// Test mail servers on 127.0.0.1 trusted by this process, and the settings dialog filled for
// them. `replies` are the SMTP server's.
struct TestMail {
  explicit TestMail(const std::filesystem::path& root, std::vector<std::string> replies)
      : config("XDG_CONFIG_HOME", (root / "config").string()), smtp(std::move(replies)) {}
  // The server addresses come from the running test servers, so the dialog must be filled while
  // this object is alive. OK is clicked last, after the fields have their text.
  void fill(QDialog& d) const {
    mail::testing::edit(d, "SmtpServerTxt")->setText(QString::fromStdString(smtp.address()));
    mail::testing::edit(d, "Pop3ServerTxt")->setText(QString::fromStdString(pop->address()));
    mail::testing::edit(d, "Pop3LoginTxt")->setText("lakeside");
    mail::testing::edit(d, "Pop3PasswordTxt")->setText("s3cret");
    mail::testing::edit(d, "FromAddressTxt")->setText("office@lakeside.example");
    mail::testing::edit(d, "ReplyAddressTxt")->setText("books@lakeside.example");
    mail::testing::click(d, "OkBtn");
  }
  // Members are built in the order declared here, whatever the constructor's list says, so the
  // three environment variables are set before either server is created.
  brisko::testing::ScopedEnv trust{"BRISKO_EXTRA_CA_FILE", mail::testing::testCertificates().trustedCa};
  brisko::testing::ScopedEnv noKeyring{"BRISKO_PASSWORD_STORE", std::string("file")};
  // Points the configuration folder below the test's root, which keeps the user's own settings out
  // of the test.
  brisko::testing::ScopedEnv config;
  std::unique_ptr<mail::testing::ScriptedMailServer> pop = mail::testing::acceptingPop3();
  mail::testing::ScriptedMailServer smtp;
};

}  // namespace brisko::receivables::fixture
