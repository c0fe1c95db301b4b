/*
 * Turns what the user types on entry screens into dates, amounts and focus moves. Date text goes
 * through dateOfBoxText to centuryWindow. Keys in an amount box enter through the filter
 * MakeAmountBox installs and reach FilterAmountKey, which gives Ctrl+V to pastedAmount and other
 * keys to NUMINPUT. Date format, fixed decimal setting and printer names are read from
 * shellGlobals() at each use, so a changed setting takes effect at the next call.
 */
#include "shell/entry_helpers.h"

#include <QtGui/QClipboard>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <cmath>

#include "library/calculator/calculator_dialog.h"
#include "library/entry/entry_keys.h"
#include "library/entry/next_number.h"
#include "library/paths/path_text.h"
#include "platform/forms/form.h"
#include "platform/forms/qt_text.h"
#include "platform/forms/text_box.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/val.h"
#include "shell/messages.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

namespace {

constexpr DayNumber kLastDayOf1979 = 29220;
constexpr std::uint32_t kLightCyan = 0x00FFFF00;  // colour 11 of the 16-colour palette

}  // namespace

// Adds one century at most: 31 December 1979 becomes 31 December 2079, 1 January 1980 stays, and a
// day in 1850 ends in 1950, still below the limit.
DayNumber centuryWindow(DayNumber day) {
  if (day > kLastDayOf1979) return day;
  const CivilDate d = civilDateOf(day);
  // 29 February of a year whose next century year is no leap year becomes 1 March.
  return dayNumberOf(d.year + 100, d.month, d.day);
}

std::optional<DayNumber> dateOfBoxText(std::string_view text, const std::string& dateFmt, DayNumber today) {
  // Empty text and text of blanks alone both count as blank, so this test must precede parseDate,
  // whose failure means an invalid date.
  if (text.find_first_not_of(' ') == std::string_view::npos) return centuryWindow(today);
  const std::optional<DayNumber> typed = parseDate(text, dateFmt);
  if (!typed) return std::nullopt;
  return centuryWindow(*typed);
}

std::optional<DayNumber> NormalizeDate(DayNumber serial, const forms::TextBox* box) {
  // -1 is reserved as the "read the box" mark, so it cannot be passed as a day of its own.
  if (serial != -1) return centuryWindow(serial);
  if (!box) return centuryWindow(today());
  return dateOfBoxText(box->Text(), shellGlobals().DateFmt, today());
}

std::string invalidDateMessage(const std::string& text, const std::string& dateFmt) {
  return "Invalid date: " + text + "\n\nEnter the date as " + dateFmt +
         ", or leave the box empty for today's date.";
}

void RefuseDate(forms::TextBox& box) {
  ShowMsg(invalidDateMessage(box.Text(), shellGlobals().DateFmt), 3);
  // A hidden box gets the message only, without focus or selection.
  if (box.Visible()) {
    box.SetFocus();
    BKSHIGHLIGHT(box.hWnd());
  }
}

std::string DateText(DayNumber day) { return formatDate(day, shellGlobals().DateFmt); }

void SelectAll(forms::TextBox& box) { BKSHIGHLIGHT(box.hWnd()); }

Currency RoundCents(Currency x) { return x.roundedToCents(); }

float RoundSingle(float x) {
  // Formatted and read back, as the run time did: 2.675 stored as a Single is 2.68, not 2.67.
  return static_cast<float>(val(formatSingle(x, "0.00")));
}

std::string NextNumberString(const std::string& text) {
  std::string copy = text;
  return INCNUMSTR(copy);
}

std::string ShortenPath(const std::string& path, int maxLength) {
  // maxLength is narrowed to 16 bits, so it must not exceed 32767.
  std::string s = TRIMPATH(path, static_cast<std::int16_t>(maxLength));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string pastedAmount(const std::string& clipboard, float maximum) {
  const auto value = Currency::parse(clipboard);
  // The limit itself is refused: with a maximum of 100, "99.5" becomes "99.50" but "100" gives "".
  // A typed amount may equal the maximum, as MakeAmountBox compares with <=.
  if (!value || std::fabs(value->toDouble()) >= maximum) return "";
  return formatNumber(*value, "0.00");
}

void FilterAmountKey(int& keyCode, forms::TextBox& box, QWidget* next, int decimals,
                     float maximum) {
  if (keyCode != 22) {
    NUMINPUT(box.hWnd(), decimals, maximum,
             shellGlobals().Config.integer(CfgInt::FixedDecimal), keyCode, next);
    return;
  }
  // Cleared before the clipboard is read, so the box ignores the key whether the paste succeeds or
  // is refused.
  keyCode = 0;
  const std::string text =
      forms::fromQt(QApplication::clipboard() ? QApplication::clipboard()->text() : QString());
  const std::string pasted = pastedAmount(text, maximum);
  if (pasted.empty()) {
    QApplication::beep();
    return;
  }
  // The paste replaces the whole text, not just the selection, and leaves the caret at the end.
  box.SetText(pasted);
  box.SetSelStart(static_cast<int>(pasted.size()));
}

void MakeAmountBox(forms::TextBox& box, int decimals, double maximum, QWidget* next) {
  // The handlers keep plain pointers to the box and to `next`, so `next` must live as long as the
  // box can receive keys.
  forms::TextBox* amountBox = &box;
  const float singleMaximum = static_cast<float>(maximum);
  box.SetEntryFilter({[amountBox, next, decimals, maximum, singleMaximum](int& keyCode) {
                        // The key is applied first and judged afterwards: the old text is kept so
                        // that a result beyond the maximum can be undone. The comparison uses the
                        // double `maximum`, since singleMaximum may already be rounded.
                        const std::string before = amountBox->Text();
                        FilterAmountKey(keyCode, *amountBox, next, decimals, singleMaximum);
                        const std::string after = amountBox->Text();
                        // An unchanged text returns early, so keys that merely move the caret
                        // never beep.
                        if (after == before || std::fabs(val(after)) <= maximum) return;
                        amountBox->SetText(before);
                        amountBox->SetSelStart(static_cast<int>(before.size()));
                        QApplication::beep();
                      },
                      [amountBox, next, decimals, singleMaximum](int& keyAscii) {
                        constexpr int kCtrlV = 22, kBackspace = 8, kEnter = 13, kEsc = 27;
                        if (keyAscii == kCtrlV) {
                          FilterAmountKey(keyAscii, *amountBox, next, decimals, singleMaximum);
                        } else if (keyAscii != kBackspace && keyAscii != kEnter && keyAscii != kEsc) {
                          keyAscii = 0;  // the number entry has typed what it takes on key-down
                        }
                      }});
}

void SendNavKey(const std::string& name) {
  std::string key;
  for (char c : name) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int qtKey = 0;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  if (key == "TAB") qtKey = Qt::Key_Tab;
  else if (key == "SHIFTTAB") { qtKey = Qt::Key_Backtab; mods = Qt::ShiftModifier; }
  else if (key == "BS") qtKey = Qt::Key_Backspace;
  else if (key == "UP") qtKey = Qt::Key_Up;
  else if (key == "DOWN") qtKey = Qt::Key_Down;
  QWidget* target = QApplication::focusWidget();
  // An unknown name leaves qtKey at 0 and nothing is sent.
  if (qtKey == 0 || !target) return;
  QKeyEvent press(QEvent::KeyPress, qtKey, mods);
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
  // sendEvent delivers at once, so the press may already have moved the focus; the release then
  // goes to the newly focused widget, as with a real key.
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target,
                          &release);
}

void NavigateOnKeyPress(int& keyAscii) {
  // "+" is swallowed too, so it cannot be typed into a field on a screen that calls this.
  if (keyAscii == 13 || keyAscii == '+') {
    keyAscii = 0;
    SendNavKey("TAB");
  } else if (keyAscii == 27) {
    keyAscii = 0;
    SendNavKey("SHIFTTAB");
  }
}

void PopupCalculator(forms::Form& form) {
  ConfigRecord& cfg = shellGlobals().Config;
  // The record's fields are blank padded; the tape print wants the names alone.
  std::string printer = rtrimText(cfg.text(CfgText::ReportPrinter));
  std::string font = rtrimText(cfg.text(CfgText::ReportFontName));
  forms::Control* active = form.ActiveControl();
  auto* box = dynamic_cast<forms::TextBox*>(active);
  // Without a tagged text box in focus, the calculator opens with no paste target. The colour
  // marks the target until DLLCALC returns.
  if (box && !box->Tag().empty()) {
    BKSHIGHLIGHT(box->hWnd());
    const std::uint32_t back = box->BackColor();
    box->SetBackColor(kLightCyan);
    DLLCALC(&form, box->hWnd(), printer, font);
    box->SetBackColor(back);
  } else {
    DLLCALC(&form, nullptr, printer, font);
  }
  // Only the record in memory changes here; the file follows at the next SaveConfig.
  if (cfg.has(CfgText::ReportPrinter)) cfg.setText(CfgText::ReportPrinter, printer);
  if (cfg.has(CfgText::ReportFontName)) cfg.setText(CfgText::ReportFontName, font);
  form.repaint();
  if (active) active->SetFocus();
}

void CalculatorOnKeyDown(int& keyCode, forms::Form& form) {
  if (keyCode != 121) return;
  keyCode = 0;
  PopupCalculator(form);
}

}  // namespace brisko::shell
