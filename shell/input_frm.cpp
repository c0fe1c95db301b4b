/*
 * Asks for one value in a modal dialog and hands it back as a string. ShowInputForm loads the one
 * form kept in shellGlobals, fills it, runs it through presentDialog, tidies the answer and
 * unloads the form again. The form's Tag carries state both ways: a non-empty Tag before showing
 * marks a date edit, and the OK and Cancel handlers overwrite it with the result. LastKeyTime and
 * T1 together drive the automatic OK.
 */
#include "shell/input_frm.h"

#include <QtCore/QTime>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cctype>

#include "library/entry/entry_keys.h"
#include "library/frame/window_utils.h"
#include "platform/dialogs/present_dialog.h"
#include "platform/forms/qt_text.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

namespace {

// Strips blanks only; tabs and line ends stay. Once a first non-blank is found, the search from
// the end must find one too.
std::string trimmedOfSpaces(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

int secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }

int datePartOfDay(const std::string& dateFmt) {
  // Without a "D", npos + 1 wraps to 0 and the part is 1. "DD/MM/YY" gives 1 and part 1,
  // "MM/DD/YY" gives 4 and part 2, "YY/MM/DD" gives 7 and part 3.
  const std::size_t p = dateFmt.find('D') + 1;  // from 1
  return p <= 3 ? 1 : p == 4 ? 2 : 3;
}

InputFrm::InputFrm()
    : forms::Form("InputFrm"),
      InputLbl(this, "InputLbl"),
      InputTxt(this, "InputTxt"),
      F1(this, "F1"),
      Op(F1.hWnd(), "Op"),
      CmdOk(this, "CmdOk"),
      CmdCancel(this, "CmdCancel"),
      I1(this, "I1"),
      T1(this, "T1") {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Move(0, 0, 3960, 2700);
  InputLbl.Move(120, 240, 2655, 1695);
  InputLbl.SetUseMnemonic(false);
  InputLbl.SetWordWrap(true);
  InputTxt.Move(120, 2040, 2655, 360);
  F1.Move(120, 120, 2655, 2535);
  F1.SetCaption("Sorting Choices:");
  F1.SetVisible(false);
  for (int i = 0; i < 8; ++i) Op.Load(i).Move(240, 300 + 270 * i, 2295, 255);
  Op(0).SetValue(true);
  CmdOk.SetCaption("&OK");
  CmdOk.SetDefault(true);
  CmdOk.Move(2880, 240, 975, 375);
  CmdCancel.SetCaption("&Cancel");
  CmdCancel.SetCancel(true);
  CmdCancel.Move(2880, 720, 975, 375);
  I1.Move(3180, 1800, 480, 480);
  T1.SetInterval(10000);
  T1.SetEnabled(false);

  InputTxt.KeyDown = [this](int& keyCode, int shift) { InputTxt_KeyDown(keyCode, shift); };
  T1.Timer = [this] { T1_Timer(); };
  CmdOk.Click = [this] {
    // The frame's visibility tells which kind of answer is wanted. Hidden options are passed over
    // even when set; if no shown one is set, Tag keeps the empty string from ShowInputForm, which
    // reads as Cancel.
    if (F1.Visible()) {
      for (int i = 0; i < 8; ++i) {
        if (Op(i).Visible() && Op(i).Value()) {
          SetTag(std::to_string(i));
          break;
        }
      }
    } else {
      SetTag(InputTxt.Text());
    }
    Hide();
  };
  CmdCancel.Click = [this] {
    SetTag("");
    Hide();
  };
}

void InputFrm::Form_Load() {
  SetCaption(params().prefix);
  if (mainWindowExists()) {
    const QIcon icon = mainWindow().windowIcon();
    I1.SetPicture(icon.pixmap(32, 32));
  }
  LastKeyTime = secondsSinceMidnight();
}

void InputFrm::Form_Activate() {
  if (Tag().empty()) return;  // not a date edit
  const std::string& fmt = shellGlobals().DateFmt;
  const std::size_t p = fmt.find('D');
  InputTxt.SetFocus();
  // Selects the day group: in "MM/DD/YY" the selection starts at 3 and covers two characters.
  // DatePart is set to the same group, so the first arrow key acts on what is highlighted.
  InputTxt.SetSelStart(p == std::string::npos ? 0 : static_cast<int>(p));
  InputTxt.SetSelLength(2);
  shellGlobals().DatePart = static_cast<std::int16_t>(datePartOfDay(fmt));
}

void InputFrm::InputTxt_KeyDown(int& keyCode, int /*shift*/) {
  if (Tag().empty()) return;
  ShellGlobals& g = shellGlobals();
  std::string text = InputTxt.Text();
  int part = g.DatePart;
  switch (keyCode) {
    case 35: case 36: case 38: case 40:  // End, Home, Up, Down
      SCROLLDATE(keyCode, InputTxt.hWnd(), text, part);
      break;
    case 37: case 39:  // Left, Right
      // part is a local copy, so the group CHGDATE leaves in it is stored for the next key.
      CHGDATE(keyCode, InputTxt.hWnd(), text, part);
      g.DatePart = static_cast<std::int16_t>(part);
      break;
    default:
      break;
  }
  LastKeyTime = secondsSinceMidnight();
}

void InputFrm::T1_Timer() {
  int elapsed = secondsSinceMidnight() - LastKeyTime;
  // A last key at 86395 and a tick at 6 give -86389, which becomes 11 seconds.
  if (elapsed < 0) elapsed += 24 * 3600;  // past midnight
  // Looked at only on ticks, so the dialog closes at the first one that finds more than ten whole
  // seconds gone. Going through the OK button stores the answer just as a click does.
  if (elapsed > 10) CmdOk.SetValue(true);
}

void InputFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  // Only OK, Cancel or the timer close the dialog.
  if (unloadMode == vbFormControlMenu) cancel = 1;
}

void InputFrm::Form_Unload(int& /*cancel*/) {
  if (mainWindowExists()) BKSWINDOWUPDATE(&mainWindow());
}

InputFrm& inputForm() {
  ShellGlobals& g = shellGlobals();
  if (!g.Input) g.Input = new InputFrm;
  g.Input->Load();
  return *g.Input;
}

void UnloadInputForm() {
  ShellGlobals& g = shellGlobals();
  if (!g.Input) return;
  // Stopped first, so that no tick presses OK on a form being torn down. Clearing the pointer at
  // the end lets inputForm build a new one.
  g.Input->T1.SetEnabled(false);
  g.Input->Unload();
  delete g.Input;
  g.Input = nullptr;
}

std::string ShowInputForm(const std::string& prompt, const std::string& defaultText, bool useChoices,
                          int maxLength, const Choices& choices, bool dateMode,
                          const std::string& caption, bool autoOk, bool upperCase) {
  ShellGlobals& g = shellGlobals();
  InputFrm& f = inputForm();
  if (!caption.empty()) f.SetCaption(caption);
  f.InputTxt.SetMaxLength(maxLength);
  // Form_Activate and InputTxt_KeyDown take an empty Tag for plain text; date mode alone sets it
  // below, before the form is shown.
  f.SetTag("");
  if (useChoices) {
    if (g.ProgramId == 0) f.F1.SetCaption("Copy Type");
    if (mainWindowExists()) {
      if (forms::MenuItem* reports = mainWindow().FindMenu("Reports"); reports && !reports->Tag().empty()) {
        // Text without a number counts as 0, and an index outside 0..7 is ignored, which leaves
        // the constructor's choice of option 0.
        const int n = std::atoi(reports->Tag().c_str());
        if (n >= 0 && n < 8) f.Op(n).SetValue(true);
      }
    }
    for (int i = 0; i < 8; ++i) {
      // An empty choice hides its option but keeps its slot, so the answer is an index into
      // `choices`: with only 0 and 3 filled, it is "0" or "3".
      f.Op(i).SetVisible(!choices[static_cast<std::size_t>(i)].empty());
      if (!choices[static_cast<std::size_t>(i)].empty()) f.Op(i).SetCaption(choices[static_cast<std::size_t>(i)]);
    }
    f.F1.SetVisible(true);
  } else {
    f.F1.SetVisible(false);
    f.InputLbl.SetCaption(prompt);
    f.InputTxt.SetText(defaultText);
    if (dateMode) {
      f.SetTag("1");
    } else {
      BKSHIGHLIGHT(f.InputTxt.hWnd());
    }
  }
  // Scaled before it is placed, because the centring below needs the final size.
  ScaleDialog(f);
  if (mainWindowExists()) {
    OpenFrm& m = mainWindow();
    // A frame 7200 high and a dialog 2700 high put it 1575 below the frame's top, somewhat above
    // the true middle at 2250.
    f.Move(m.Left() + (m.Width() - f.Width()) / 2,
           m.Top() + static_cast<int>(0.7 * (m.Height() - f.Height()) / 2), f.Width(), f.Height());
  }
  f.LastKeyTime = secondsSinceMidnight();
  f.T1.SetEnabled(autoOk);
  if (!useChoices) f.InputTxt.SetFocus();
  // Described to the dialog layer like every other dialog, so tests and UI scripts can answer
  // it and the dialog log records it. The answer is the text, or a choice's index.
  dialogs::DialogRequest request;
  request.kind = dialogs::DialogKind::InputBox;
  request.title = forms::toQt(f.Caption());
  if (useChoices) {
    QStringList shown;
    for (const std::string& c : choices)
      if (!c.empty()) shown << forms::toQt(c);
    request.text = shown.join(u'|');
  } else {
    request.text = forms::toQt(prompt);
  }
  // An empty Tag gives code 0, so OK on an empty box is answered like Cancel.
  const dialogs::DialogResult answer = dialogs::presentDialog(request, [&f] {
    f.Show(forms::Form::vbModal);
    const std::string tag = f.Tag();
    return dialogs::DialogResult{tag.empty() ? 0 : 1, forms::toQt(tag)};
  });
  // Written back so that an answer given without showing the form takes the same path from here
  // on.
  f.SetTag(answer.code == 1 ? forms::fromQt(answer.text) : std::string());
  f.T1.SetEnabled(false);
  FocusActiveScreen();

  // Copied out before UnloadInputForm deletes the form f refers to.
  std::string result = trimmedOfSpaces(f.Tag());
  if (upperCase) {
    // toupper is undefined for negative values, hence the cast to unsigned char.
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (dateMode) g.DatePart = 0;
  UnloadInputForm();
  return result;
}

}  // namespace brisko::shell
