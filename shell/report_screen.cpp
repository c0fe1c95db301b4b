/*
 * Binds a report screen's controls to the shared print state and keeps that state in step with a
 * run. The Abort handler and the progress callback meet in reportOutput(): each progress step
 * pumps the event queue, which lets an Abort click set AbortPrint while the run is still going.
 * The busy flag in shellGlobals() links the run to the date options, whose choice is not saved
 * while the flag is set. The stored callback points at the screen's own controls, so
 * DetachProgress has to run before they are destroyed.
 */
#include "shell/report_screen.h"

#include <QtCore/QCoreApplication>

#include "library/frame/help.h"
#include "platform/forms/menu_item.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "shell/config_screen.h"
#include "shell/list_helpers.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

void WireReportScreen(const ReportScreenParts& p) {
  p.CmdPrinter.Click = [] { PrinterSetup(); };
  p.CmdAbort.Click = [] { reportOutput().AbortPrint = -1; };
  // The handlers keep the control's address and not p, which may be a temporary gone after this
  // call; the controls themselves have to outlive their handlers.
  forms::ListBox* list = &p.ItemLst;
  p.CmdAll.Click = [list] { SelectAllRows(*list); };
  list->KeyPress = [list](int& keyAscii) { ListTypeAhead(*list, keyAscii, false); };
  list->GotFocus = [] { shellGlobals().TypeAheadText.clear(); };
  const int topic = p.helpTopic;
  p.CmdHelp.Click = [topic] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(mainWindowExists() ? &mainWindow() : nullptr, file, 1, topic);
  };
  forms::TextBox* date = &p.DateTxt;
  p.DateTxt.GotFocus = [date] {
    date->SetSelStart(0);
    date->SetSelLength(static_cast<int>(date->Text().size()));
  };
}

namespace {

void loadOptions(forms::ControlArray<forms::OptionButton>& options, QWidget* container, const OptionPlace& at,
                 std::initializer_list<const char*> captions) {
  int i = 0;
  for (const char* caption : captions) {
    forms::OptionButton& o = options.LoadIn(container, i);
    o.SetCaption(caption);
    // With top 200 and dy 300 the third option (i = 2) lands at 200 + 2 * 300 = 800; a dx of 0
    // keeps them in one column.
    o.Move(at.left + i * at.dx, at.top + i * at.dy, at.width, at.height);
    ++i;
  }
}

}  // namespace

void LoadDateOptions(forms::ControlArray<forms::OptionButton>& RD, QWidget* container, const OptionPlace& at) {
  loadOptions(RD, container, at, {"End of Month", "Today's Date"});
}

void LoadOutputOptions(forms::ControlArray<forms::OptionButton>& PrintType, QWidget* container,
                       const OptionPlace& at) {
  loadOptions(PrintType, container, at, {"Print to Printer", "Print to Screen", "Send via E-Mail"});
}

void EnableMainMenu(const char* name, bool on) {
  if (!mainWindowExists()) return;
  if (forms::MenuItem* m = mainWindow().FindMenu(name)) m->SetEnabled(on);
}

void HoldForReportRun(bool running) {
  shellGlobals().IsBusy = running ? -1 : 0;
  EnableMainMenu("Help", !running);
  EnableMainMenu("File", !running);
  if (mainWindowExists()) mainWindow().MainPic.SetEnabled(!running);
}

void AttachProgress(forms::Frame& frame, forms::TextBox& bar) {
  forms::Frame* f = &frame;
  forms::TextBox* b = &bar;
  reportOutput().Progress = [f, b](double fraction, const std::string& caption) {
    DrawProgressBlocks(*b, progressBlocks(b->MaxLength(), fraction));
    if (!caption.empty()) f->SetCaption(caption);
    QCoreApplication::processEvents();
  };
}

void DetachProgress(forms::TextBox& bar) {
  reportOutput().Progress = nullptr;
  DrawProgressBlocks(bar, 0);
}

void BreakBetweenItems() {
  if (reportOutput().ToPrinter != 0) {
    PrintNewPage();
  } else {
    PrintNewLines(1);
  }
}

void ReportDate_Click(int index, bool byCode, forms::TextBox& DateTxt, const std::function<void()>& endOfMonth) {
  ShellGlobals& g = shellGlobals();
  // Setting the option from code must not overwrite the choice the user stored.
  if (!byCode && g.IsBusy == 0) {
    g.Config.setInteger(CfgInt::ReportDateChoice, static_cast<std::int16_t>(index));
    SaveConfig();
  }
  if (index == 1) {
    DateTxt.SetText(formatDate(today(), g.LongDateFmt));
  } else if (!byCode && endOfMonth) {
    endOfMonth();
  }
}

bool ReportScreenQueryUnload(int& cancel, int unloadMode) {
  // Other unload modes leave cancel untouched, so closing by code goes ahead.
  if (unloadMode != forms::Form::vbFormControlMenu) return false;
  cancel = 1;
  ShowScreen(backgroundScreen());
  return true;
}

int FirstSelected(const forms::ListBox& list) {
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.Selected(i)) return i;
  }
  return -1;
}

int LastSelected(const forms::ListBox& list) {
  for (int i = list.ListCount() - 1; i >= 0; --i) {
    if (list.Selected(i)) return i;
  }
  return -1;
}

bool KeepOneBlock(forms::ListBox& list) {
  const int count = list.ListCount();
  if (count == 0) return false;
  if (list.SelCount() == 0 && list.ListIndex() >= 0) list.SetSelected(list.ListIndex(), true);
  int anchor = list.ListIndex();
  // ListIndex can name an entry just deselected; the first selected one then becomes the anchor,
  // and -1 means there is none.
  if (anchor < 0 || anchor >= count || !list.Selected(anchor)) anchor = FirstSelected(list);
  if (anchor < 0) return false;
  // Each pass moves away from the anchor, so clearing one entry also clears the rest of its block.
  // With 1, 2, 4 and 5 selected and anchor 2, entry 4 goes because 3 is off, then 5 because 4 is
  // now off; 1 and 2 stay.
  for (int i = anchor + 1; i < count; ++i) {
    if (list.Selected(i) && !list.Selected(i - 1)) list.SetSelected(i, false);
  }
  for (int i = anchor - 1; i >= 0; --i) {
    if (list.Selected(i) && !list.Selected(i + 1)) list.SetSelected(i, false);
  }
  return true;
}

}  // namespace brisko::shell
