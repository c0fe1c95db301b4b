// Payroll's screens in-process over a real data folder, loaded by the program's own hooks, with
// the dialogs answered by the test; what they store is read back from the files.
#pragma once

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include "payroll/entry/payroll_upgrade.h"
#include "payroll/program/payroll_program.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "payroll/screens/cfg_frm.h"
#include "payroll/screens/emp_frm.h"
#include "payroll/screens/prc_frm.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/temp_folder.h"
#include "runtime/bytes.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::payroll::test {

// A test changes cfg_ and writes its records first, then calls load(), then shows a screen; what
// it reads back from the folder is what the program stored.
class PayrollScreenTest : public shell::fixture::ShellTest {
 protected:
  shell::ProgramKind kind() const override { return shell::ProgramKind::Payroll; }

  // One program for the binary's main window: its menus call it.
  static PayrollProgram& program() {
    // Created on first use and never deleted, so it outlives the tests and carries its state from
    // one to the next. SetUp has to reset that state.
    static PayrollProgram* p = new PayrollProgram;
    return *p;
  }

  // The store and the new-hire flag are cleared because the program object is shared, and cfg_
  // starts again from the defaults.
  void SetUp() override {
    ShellTest::SetUp();
    shell::shellGlobals().Hooks = &program();
    program().NewHireNoticeShown = false;
    program().store = PayrollStore{};
    cfg_ = PayrollCfgRec{};
    setNewConfigDefaults(cfg_);
    cfg_.DataVersion = 2006;
    cfg_.DefaultPayPeriods = 26;
    shell::OpenFrm& main = shell::mainWindow();
    // The lost-focus rules and typed keys need a visible, active window.
    main.show();
    main.activateWindow();
    QApplication::setActiveWindow(&main);
  }
  // The current screen is left first, while its form and the data files still exist to take what
  // it stores; then the forms go, then the files.
  void TearDown() override {
    shell::ShowScreen(shell::backgroundScreen());
    program().UnloadProgramForms();
    program().CloseDataFiles();
    ShellTest::TearDown();
  }

  std::string data() const { return shell::shellGlobals().DataPath; }
  std::string file(const std::string& name) const { return testing::readFile(data() + name); }
  void writeCfg() const {
    std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
    cfg_.encode(raw);
    testing::writeFile(data() + "KVPR.CFG", std::string(raw.begin(), raw.end()));
  }
  void writeEmployees(const std::vector<PayrollEmpRec>& emps) const {
    testing::writeFile(data() + "KVPR.EMP", fileOf(emps));
  }
  void writeChecks(const std::vector<PayrollPrcRec>& checks) const {
    testing::writeFile(data() + "KVPR.PRC", fileOf(checks));
  }
  // Writes cfg_ before the program reads it. A later change to cfg_ has no effect until the next
  // load().
  void load() {
    writeCfg();
    program().LoadAllData(true);
  }
  EmpFrm& showEmp() {
    program().ShowScreenByKey("Emp");
    return program().empFrm();
  }
  PrcFrm& showPrc() {
    program().ShowScreenByKey("PRC");
    return program().prcFrm();
  }
  CfgFrm& showCfg() {
    program().ShowScreenByKey("Cfg");
    return program().cfgFrm();
  }
  static void leave() { shell::ShowScreen(shell::backgroundScreen()); }
  // Sends real key events, so the boxes' key handlers run, which SetText alone would not ensure.
  // The events are processed first to let the focus arrive.
  static void type(forms::Control& box, const std::string& text) {
    box.SetFocus();
    QApplication::processEvents();
    QTest::keyClicks(box.hWnd(), QString::fromStdString(text));
  }
  // Moves the focus on, so that the box's lost-focus rule runs.
  static void leaveBox(forms::Control& next) {
    next.SetFocus();
    QApplication::processEvents();
  }
  // The employee record `n` (from 1) of KVPR.EMP.
  std::string empRecord(int n) const { return file("KVPR.EMP").substr((n - 1) * PayrollEmpRec::kLength, 280); }
  // Decodes what is on disk, not the program's copy in memory.
  PayrollCfgRec savedCfg() const {
    const std::string raw = file("KVPR.CFG");
    return PayrollCfgRec::decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
  }
  // Ends each text with a line feed, so a test can compare the whole sequence of dialogs at once.
  static std::string texts(const dialogs::RecordingResponder& r) {
    std::string all;
    for (const dialogs::DialogRequest& d : r.shown()) all += d.text.toStdString() + "\n";
    return all;
  }

  PayrollCfgRec cfg_;
};

}  // namespace brisko::payroll::test
