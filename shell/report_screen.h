// What every program's "Report Printing" screen does alike: the printer, abort, select-all,
// help and date-box handlers, the report-date choice, closing by the user, and the rule that
// keeps the period list's selection one unbroken block.
#pragma once

#include <functional>

#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/list_box.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"

namespace brisko::shell {

struct ReportScreenParts {
  forms::CommandButton& CmdPrinter;
  forms::CommandButton& CmdAbort;
  forms::CommandButton& CmdHelp;
  forms::CommandButton& CmdAll;
  forms::ListBox& ItemLst;  // the list "Select All" selects and type-ahead searches
  forms::TextBox& DateTxt;
  int helpTopic = 0;
};
// Printer Setup, "Abort Printing" (AbortPrint -1), "Select All" on the item list, the help
// topic, the date box selecting its text on focus and the item list's type-ahead.
void WireReportScreen(const ReportScreenParts& parts);

// The main window's menu item `name` enabled or not; nothing without a main window or item.
void EnableMainMenu(const char* name, bool on);
// A report run holds the program (true) or gives it back: the busy flag, so that the menus
// beep, and "&File", "&Help" and the status bar's folder list disabled meanwhile.
void HoldForReportRun(bool running);

// Where an array of options goes: the first at (left, top), each next one dx, dy further.
struct OptionPlace {
  int left = 0, top = 0, width = 0, height = 0, dx = 0, dy = 0;
};
// RD(0) "End of Month" and RD(1) "Today's Date".
void LoadDateOptions(forms::ControlArray<forms::OptionButton>& RD, QWidget* container, const OptionPlace& at);
// PrintType(0) "Print to Printer", (1) "Print to Screen", (2) "Send via E-Mail".
void LoadOutputOptions(forms::ControlArray<forms::OptionButton>& PrintType, QWidget* container,
                       const OptionPlace& at);

// During a run the progress frame's caption names the step and its bar the share done; the
// window system gets its turn at each step, so "Abort Printing" can be clicked.
void AttachProgress(forms::Frame& frame, forms::TextBox& bar);
// The run is over: the bar emptied and progress only counted again.
void DetachProgress(forms::TextBox& bar);

// Between the items of one report (one account, one vendor): a new page on the printer, one
// blank line in the text file.
void BreakBetweenItems();

// "End of Month" (0) or "Today's Date" (1) chosen: stored as ReportDateChoice unless the
// program is busy or `byCode`; today's date in the long format fills the date box, while
// "End of Month" hands over to `endOfMonth` (the period list's click) unless `byCode`.
void ReportDate_Click(int index, bool byCode, forms::TextBox& DateTxt, const std::function<void()>& endOfMonth);

// Closing by the user shows the background screen instead; true when it did.
bool ReportScreenQueryUnload(int& cancel, int unloadMode);

// The period list's selection made one unbroken block: with none selected the clicked entry
// (ListIndex) is selected again; the block holding the clicked entry, or the first selected
// one when the clicked entry is not selected, stays. False when the list selects nothing.
bool KeepOneBlock(forms::ListBox& list);
// First and last selected entries; -1 when none.
int FirstSelected(const forms::ListBox& list);
int LastSelected(const forms::ListBox& list);

}  // namespace brisko::shell
