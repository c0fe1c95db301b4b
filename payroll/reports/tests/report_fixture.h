// A payroll data folder for the report tests, the questions a report asks answered from a
// script, and a report run into the report text file or onto a recording printer.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "library/print/print_job.h"
#include "library/print/printer_backend.h"
#include "payroll/entry/payroll_load.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "payroll/reports/report_run.h"
#include "platform/testing/temp_folder.h"
#include "shell/config_record.h"
#include "shell/program_params.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll::test {

// Answers askInput and showMessage in order; "" and button 1 once the script is used up.
struct ScriptedDialogs : ReportDialogs {
  std::deque<std::string> inputs;
  std::deque<int> buttons;
  std::vector<std::string> log;  // "ask <prompt> [<default>]", "msg <text>", "beep"
  std::string askInput(const shell::InputRequest& r) override {
    log.push_back("ask " + r.prompt + " [" + r.defaultText + "]");
    if (inputs.empty()) return "";
    std::string a = inputs.front();
    inputs.pop_front();
    return a;
  }
  int showMessage(const std::string& text, int, int, bool beep) override {
    log.push_back(std::string(beep ? "beep+" : "") + "msg " + text);
    if (buttons.empty()) return 1;
    const int b = buttons.front();
    buttons.pop_front();
    return b;
  }
  void beep() override { log.push_back("beep"); }
};

// An employee "First M Last" or "First Last", stored as the employee screen stores names
// (first, blank, initial or blank, blank, last).
inline PayrollEmpRec namedEmployee(std::int32_t key, const std::string& name, const char* state, const char* dept) {
  PayrollEmpRec e = employee(key, "x", "y");
  const auto first = name.find(' '), last = name.rfind(' ');
  e.EmpName = first == last ? name.substr(0, first) + "   " + name.substr(last + 1) : name;
  e.NameSplit = static_cast<std::int16_t>(e.EmpName.rfind(' ') + 2);
  e.StateTable = state;
  e.Department = dept;
  return e;
}

inline std::vector<std::string> tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (char ch : text) {
    if (ch == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

// The recorded texts: x in twips from the printable area's left edge (600 dpi), as the report
// placed a left-aligned text (to within a device unit).
struct PrintedText {
  int x = 0;  // twips
  int y = 0;  // device units
  std::string align;
  std::string text;
};
inline std::vector<PrintedText> printedTexts(const std::vector<std::string>& record) {
  std::vector<PrintedText> out;
  for (const std::string& l : record) {
    if (l.rfind("text ", 0) != 0) continue;
    std::istringstream in(l.substr(5));
    PrintedText t;
    int x = 0;
    in >> x >> t.y >> t.align;
    const auto q = l.find('"');
    t.text = l.substr(q + 1, l.rfind('"') - q - 1);
    t.x = static_cast<int>(x * 2.4 + 0.5);
    out.push_back(t);
  }
  return out;
}

class ReportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::ShellGlobals& g = shell::shellGlobals();
    saved_ = {g.DataPath, g.DateFmt, g.AmountFmt, g.TwipsPerCol, g.Params};
    g.DataPath = dir.path();
    g.DateFmt = "MM/dd/yy";
    g.Params = &shell::programParams(shell::ProgramKind::Payroll);
    g.AmountFmt = g.Params->amountFormat;
    g.TwipsPerCol = g.Params->twipsPerCol;
    shell::reportOutput().AbortPrint = 0;
    s.Cfg.ReportFontName = "Arial";
    s.Cfg.ReportFontSize = 10;
  }
  void TearDown() override {
    shell::ShellGlobals& g = shell::shellGlobals();
    g.DataPath = saved_.path;
    g.DateFmt = saved_.dateFmt;
    g.AmountFmt = saved_.amountFmt;
    g.TwipsPerCol = saved_.twips;
    g.Params = saved_.params;
    shell::reportOutput().AbortPrint = 0;
    shell::reportOutput().ToPrinter = 0;
    s.PrcFile.close();
  }

  void load(const std::vector<PayrollEmpRec>& emps, const std::vector<PayrollPrcRec>& checks) {
    dir.write("KVPR.PRC", fileOf(checks));
    s.EmpCount = static_cast<int>(emps.size());
    GrowEmpArray(s);
    for (std::size_t i = 0; i < emps.size(); ++i) s.EmpArray[i + 1] = emps[i];
    ASSERT_EQ(OpenDataFiles(s, dir.path()).status, LoadStatus::Loaded);
  }

  ReportRun run() {
    ReportRun r{s, report, ask, {}};
    r.periodName = periodName;
    r.kind = kind;
    r.state = state;
    r.stateEntries = stateEntries;
    r.today = dayNumberOf(2005, 4, 20);
    return r;
  }

  // The report written into Temp.Txt.
  std::string textOf(const std::function<void(ReportRun&)>& report_) {
    shell::reportOutput().ToPrinter = 0;
    EXPECT_TRUE(shell::OpenTextReport());
    ReportRun r = run();
    report_(r);
    EXPECT_TRUE(shell::CloseTextReport());
    return dir.read("Temp.Txt");
  }

  // The report on a recording printer in the report font, one document.
  std::vector<std::string> printedBy(const std::function<void(ReportRun&)>& report_, int orientation = 1) {
    std::vector<std::string> record;
    prn::releaseDevice();
    prn::printState().backend = prn::recordingBackend([&](const std::string& l) { record.push_back(l); });
    shell::ShellGlobals& g = shell::shellGlobals();
    std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
    s.Cfg.encode(raw);
    shell::ConfigRecord before = g.Config;
    g.Config = shell::ConfigRecord(shell::ProgramKind::Payroll, raw);
    shell::reportOutput().ToPrinter = -1;
    std::string printer = "DEFAULT PRINTER", title = "test";
    std::int32_t copies = 1;
    EXPECT_EQ(PRNSELECT(nullptr, printer, copies, orientation, 0, title, 0), 1);
    EXPECT_EQ(shell::StartPrintJob("test", true, true), -1);
    ReportRun r = run();
    report_(r);
    PRNENDPAGE();
    PRNENDDOC();
    prn::releaseDevice();
    prn::printState().backend = prn::systemBackend();
    shell::reportOutput().ToPrinter = 0;
    g.Config = before;
    return record;
  }

  testing::TempFolder dir;
  PayrollStore s;
  ReportState report;
  ScriptedDialogs ask;
  std::string periodName = "03/18/2005";
  PeriodKind kind = PeriodKind::Period;
  std::string state = "* ALL";
  int stateEntries = 3;

 private:
  struct Saved {
    std::string path, dateFmt, amountFmt;
    std::int16_t twips;
    const shell::ProgramParams* params;
  } saved_;
};

}  // namespace brisko::payroll::test
