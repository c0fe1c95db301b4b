/*
 * Edits the custom report's definition in a working copy, EditedReport, that reaches disk only
 * through save. Column choices and titles go into the copy as the user makes them, while the
 * report title and headings stay in their controls until save collects them. Five sets of column
 * controls serve all the columns: the scroll bar's value plus a control's index gives the column,
 * and ShowColumns refills the controls after a scroll. Each activation starts again from the
 * stored report, or from defaults when none can be read.
 */
#include "payroll/screens/custom_frm.h"

#include "library/frame/help.h"
#include "payroll/program/payroll_program.h"
#include "payroll/reports/custom_report.h"
#include "payroll/screens/screen_common.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

constexpr int kCustomWidth = 9420;
constexpr int kCustomHeight = 5880;
constexpr int kVisible = 5;
constexpr int kCustomHelpTopic = 2005;

}  // namespace

CustomFrm::CustomFrm(PayrollProgram& program, QWidget* workArea)
    : forms::Form("CustomFrm", workArea),
      RptTitle(this, "RptTitle"),
      RptRate(this, "RptRate"),
      Hdg(this, "Hdg"),
      CH(this, "CH"),
      L1(this, "L1"),
      F(this, "F"),
      RptLst(this, "RptLst"),
      CL(this, "CL"),
      HScroll1(this, "HScroll1"),
      CmdSave(this, "CmdSave"),
      CmdDef(this, "CmdDef"),
      CmdHelp(this, "CmdHelp"),
      CmdExit(this, "CmdExit"),
      program_(program) {
  SetCaption("Create and Edit Custom Reports");
  RptTitle.Move(240, 240, 2415, 285);
  RptTitle.SetText("Report Title");
  RptTitle.SetMaxLength(CustomReportRec::kTitleWidth);
  RptRate.Move(7860, 285, 1095, 255);
  RptRate.SetCaption("Report Date");
  RptRate.SetAlignment(forms::Label::vbRightJustify);
  const int hdgX[] = {240, 3480, 6600};
  for (int i = 0; i < CustomReportRec::kUsedHeadings; ++i) {
    forms::ComboBox& h = Hdg.Load(i, forms::ComboBox::vbComboDropdownList);
    if (i == 0) {
      h.Move(3480, 240, 2415, 315);
    } else {
      // Heading 0 sits beside the title and the rest run three to a row: heading 5 gives (5 - 1) %
      // 3 = 1 and (5 - 1) / 3 = 1, so left 3480 and top 960.
      h.Move(hdgX[(i - 1) % 3], 600 + 360 * ((i - 1) / 3), 2415, 315);
    }
  }
  F.Move(240, 2280, 8775, 2295);
  L1.SetBorderStyle(1);
  L1.Move(240, 2220, 8775, 15);
  for (int i = 0; i < kVisible; ++i) {
    forms::TextBox& t = CH.Load(i);
    t.Move(480 + 1680 * i, 1800, 1575, 285);
    t.SetMaxLength(CustomReportRec::kColumnTitleWidth);
    forms::ListBox& l = RptLst.LoadIn(F.hWnd(), i);
    l.Move(240 + 1680 * i, 240, 1575, 1620);
    forms::Label& c = CL.LoadIn(F.hWnd(), i);
    c.Move(240 + 1680 * i, 1860, 1335, 255);
    c.SetAlignment(forms::Label::vbCenter);
  }
  HScroll1.Move(240, 4560, 8775, 255);
  HScroll1.SetMin(0);
  // The largest value still leaves a full set of columns: with fifteen columns it is 10, which
  // shows indexes 10 to 14.
  HScroll1.SetMax(CustomReportRec::kUsedColumns - kVisible);
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdSave, "&Save"}, {&CmdDef, "Load Defaults"}, {&CmdHelp, "Help"}, {&CmdExit, "E&xit"}};
  const int lefts[] = {240, 2400, 4680, 6840};
  const int widths[] = {2100, 2220, 2100, 2175};  // a hair apart, so scaling never overlaps them
  for (int b = 0; b < 4; ++b) {
    buttons[b].first->SetCaption(buttons[b].second);
    buttons[b].first->Move(lefts[b], 5100, widths[b], 495);
  }

  HScroll1.Change = [this] { ShowColumns(); };
  HScroll1.Scroll = [this] { ShowColumns(); };
  RptLst.Click = [this](int i) {
    // While ShowColumns is setting the selections, a Click must not reach SetColumn, which would
    // put the field's name over a title the user typed.
    if (!ShowingColumns) SetColumn(i);
  };
  RptLst.KeyDown = [this](int i, int&, int) { SetColumn(i); };
  RptLst.KeyPress = [this](int i, int&) { SetColumn(i); };
  // Typed column titles enter the working copy here, at the scrolled position; save does not read
  // these boxes again.
  CH.Change = [this](int i) {
    EditedReport.ColumnTitle[static_cast<std::size_t>(HScroll1.Value() + i)] =
        fixedText(CH(i).Text(), CustomReportRec::kColumnTitleWidth);
  };
  CmdDef.Click = [this] { LoadDefaults(); };
  CmdSave.Click = [this] { save(); };
  CmdExit.Click = [this] { backToConfiguration(); };
  CmdHelp.Click = [] {
    std::string file = shell::shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, kCustomHelpTopic);
  };
}

void CustomFrm::Form_Load() {
  shell::SetupChildForm(*this);
  Move(0, 0, kCustomWidth, kCustomHeight);
  for (int i = 0; i < kVisible; ++i) CL(i).SetCaption("Column " + std::to_string(i + 1));
  // A heading is stored as its position in HeadingChoiceList, so reordering that list would change
  // the meaning of reports already saved.
  for (int i = 0; i < CustomReportRec::kUsedHeadings; ++i) {
    Hdg(i).Clear();
    for (std::string_view item : HeadingChoiceList) Hdg(i).AddItem(item);
    Hdg(i).SetListIndex(0);
  }
}

void CustomFrm::Form_Activate() {
  shell::ShellGlobals& g = shell::shellGlobals();
  Move((shell::mainWindow().ClientWidth() - kCustomWidth) / 2, 0, kCustomWidth, kCustomHeight);
  // The field names follow the configuration as it stands now.
  const std::vector<std::string> names = CustomFieldList(program_.cfg());
  // Selecting row 0 here may run SetColumn against the previous record; that does no lasting harm
  // because both branches below replace the whole record.
  for (int i = 0; i < kVisible; ++i) {
    RptLst(i).Clear();
    for (const std::string& n : names) RptLst(i).AddItem(n);
    RptLst(i).SetListIndex(0);
  }
  if (std::optional<CustomReportRec> rec = ReadCustomReport(g.DataPath)) {
    // The record is replaced before the scroll bar moves, since a scroll event runs ShowColumns,
    // which reads it.
    EditedReport = *rec;
    HScroll1.SetValue(0);
    RptTitle.SetText(rtrimText(EditedReport.ReportTitle));
    for (int i = 0; i < CustomReportRec::kUsedHeadings; ++i) {
      Hdg(i).SetListIndex(EditedReport.HeadingChoice[static_cast<std::size_t>(i)]);
    }
    ShowColumns();
  } else {
    LoadDefaults();
  }
  shell::BusyOff();
}

void CustomFrm::ShowColumns() {
  ShowingColumns = true;
  for (int i = 0; i < kVisible; ++i) {
    // Scrolled to 3, the control with index 2 shows column index 5, captioned "Column 6".
    const std::size_t n = static_cast<std::size_t>(HScroll1.Value() + i);
    CL(i).SetCaption("Column " + std::to_string(n + 1));
    const int field = EditedReport.ColumnField[n];
    RptLst(i).SetListIndex(field);
    // Taken as a copy because setting the box's text can run the Change handler, which writes to
    // this same title.
    const std::string title = EditedReport.ColumnTitle[n];
    CH(i).SetText(title);
    // A blank title falls back to the chosen field's name; with field 0 the box stays empty.
    if (rtrimText(title).empty() && field > 0) CH(i).SetText(RptLst(i).List(field));
  }
  ShowingColumns = false;
}

void CustomFrm::SetColumn(int visible) {
  const std::size_t n = static_cast<std::size_t>(HScroll1.Value() + visible);
  const int field = RptLst(visible).ListIndex();
  // Row 0 and no selection both count as an unused column, stored as 0 with its title box emptied.
  EditedReport.ColumnField[n] = field < 1 ? 0 : field;
  CH(visible).SetText(field < 1 ? std::string() : RptLst(visible).Text());
}

// Replaces the whole working copy, unsaved edits included, with defaults built from the current
// configuration. The stored report stays as it was until save runs.
void CustomFrm::LoadDefaults() {
  EditedReport = CustomReportDefaults(program_.cfg());
  RptTitle.SetText(rtrimText(EditedReport.ReportTitle));
  HScroll1.SetValue(0);
  for (int i = 0; i < CustomReportRec::kUsedHeadings; ++i) {
    Hdg(i).SetListIndex(EditedReport.HeadingChoice[static_cast<std::size_t>(i)]);
  }
  ShowColumns();
}

void CustomFrm::save() {
  EditedReport.ReportTitle = fixedText(rtrimText(RptTitle.Text()), CustomReportRec::kTitleWidth);
  for (int i = 0; i < CustomReportRec::kUsedHeadings; ++i) {
    // A list with no selection reports a negative index, which is stored as choice 0.
    EditedReport.HeadingChoice[static_cast<std::size_t>(i)] = std::max(0, Hdg(i).ListIndex());
  }
  if (const FileError err = WriteCustomReport(shell::shellGlobals().DataPath, EditedReport)) {
    shell::ShowMsg(saveFailedText(err), 3);
    // After a failed write the screen stays open with the edits still in place, so the user can
    // try again.
    return;
  }
  backToConfiguration();
}

void CustomFrm::backToConfiguration() { program_.ShowScreenByKey("Cfg"); }

void CustomFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  // Only closing from the window's own menu or close box is turned into a return to the
  // configuration; other unloads go through, so the program can still close the form.
  if (unloadMode != forms::Form::vbFormControlMenu) return;
  cancel = 1;
  backToConfiguration();
}

}  // namespace brisko::payroll
