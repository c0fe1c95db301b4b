/*
 * Checks the helpers behind the entry screens: date windowing, rounding, pasted amounts, number
 * strings, key navigation, amount boxes and the calculator key. The pure functions are checked
 * with tables of inputs and expected results, and need neither form nor fixture. The tests on
 * EntryScreenTest use real forms and text boxes, because those helpers read the shell globals,
 * move the focus or open a dialog. Where the focus matters, a test shows and activates the form,
 * sets the focus and processes events before it calls the helper. Where a helper opens a dialog,
 * the answer is arranged beforehand, because the call does not return until the dialog has ended.
 */
#include "shell/entry_helpers.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

#include "library/calculator/calculator_dialog.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "shell/tests/shell_fixture.h"

namespace {

using namespace brisko;
using namespace brisko::shell;

TEST(CenturyWindow, YearsUpTo1979MoveOneHundredYearsOn) {
  // The table holds both sides of the cut: 31 December 1979 becomes 31 December 2079, while 1
  // January 1980, one day later, stays as it is.
  struct Case {
    CivilDate in, out;
  } cases[] = {
      {{1930, 1, 1}, {2030, 1, 1}},
      {{1979, 12, 31}, {2079, 12, 31}},
      {{1980, 1, 1}, {1980, 1, 1}},
      {{2006, 6, 30}, {2006, 6, 30}},
      {{1900, 1, 1}, {2000, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(civilDateOf(centuryWindow(dayNumberOf(c.in))), c.out) << c.in.year;
  }
}

TEST(RoundCents, RoundsHalfAwayFromZero) {
  struct Case {
    // A raw Currency value counts ten-thousandths, so a cent is 100 raw units. 10050 is 1.0050,
    // exactly half a cent over 1.00, and goes up to 10100; its negative goes down to -10100. 20049
    // is just below the half and falls back to 20000.
    std::int64_t raw, rounded;
  } cases[] = {{10050, 10100}, {-10050, -10100}, {20049, 20000}, {12345678, 12345700}, {0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundCents(Currency::fromRaw(c.raw)).raw(), c.rounded) << c.raw;
  }
}

TEST(RoundSingle, RoundsTheSevenDigitValueAsItIsShown) {
  const struct {
    // The float nearest to 2.675 is slightly below it, so rounding the stored binary value would
    // give 2.67. Shown with seven digits it reads 2.675000, and from that the result is 2.68. The
    // results are compared exactly, so RoundSingle has to return the very float that the literal
    // stands for.
    float x, rounded;
  } cases[] = {{2.675f, 2.68f}, {-2.675f, -2.68f}, {0.125f, 0.13f}, {12.344f, 12.34f}, {0.0f, 0.0f}};
  for (const auto& c : cases) EXPECT_EQ(RoundSingle(c.x), c.rounded) << c.x;
}

TEST(PastedAmount, OnlyNumbersBelowTheMaximumAreTaken) {
  // An accepted number comes back with two decimals, without surrounding blanks or thousands
  // commas: "1,234.5" becomes "1234.50". The maximum itself is already too much here, so "1000"
  // against 1000 gives empty text, the same result as for text that is no number.
  struct Case {
    const char* clipboard;
    float maximum;
    const char* text;
  } cases[] = {
      {"12.5", 1000, "12.50"},     {" -999.99 ", 1000, "-999.99"}, {"1,234.5", 10000, "1234.50"},
      {"1000", 1000, ""},          {"abc", 1000, ""},               {"", 1000, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pastedAmount(c.clipboard, c.maximum), c.text) << c.clipboard;
}

TEST(NextNumberString, KeepsLeadingZeros) {
  // The width is a minimum: "00099" keeps its five characters as "00100", while "99" grows by one
  // digit to "100".
  EXPECT_EQ(NextNumberString("00099"), "00100");
  EXPECT_EQ(NextNumberString("99"), "100");
}

class EntryScreenTest : public fixture::ShellTest {};

// A blank box means today; text that is no date is refused (nullopt), never taken as today.
TEST(DateOfBoxText, BlankIsTodayAndAnythingButADateIsRefused) {
  // A fixed day is handed in as today, so the blank cases do not depend on the clock of the
  // machine.
  const DayNumber today = dayNumberOf(2006, 5, 5);
  // Two-digit years go through the same century window as four-digit ones: 30 becomes 2030 and 85
  // stays 1985, but 1930 written in full also becomes 2030. The refused texts cover a day the
  // month does not have, a month 13, a missing year and plain words.
  struct Case {
    const char* text;
    const char* fmt;
    std::optional<DayNumber> date;
  } cases[] = {
      {"", "MM/DD/YY", today},
      {"   ", "MM/DD/YY", today},
      {"01/15/30", "MM/DD/YY", dayNumberOf(2030, 1, 15)},
      {"02/28/2006", "MM/DD/YY", dayNumberOf(2006, 2, 28)},
      {"15.01.85", "DD.MM.YY", dayNumberOf(1985, 1, 15)},
      {"01/01/1930", "MM/DD/YY", dayNumberOf(2030, 1, 1)},
      {"02/30/2006", "MM/DD/YY", std::nullopt},
      {"13/01/06", "MM/DD/YY", std::nullopt},
      {"01/15", "MM/DD/YY", std::nullopt},
      {"no date", "MM/DD/YY", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(dateOfBoxText(c.text, c.fmt, today), c.date) << c.text;
}

TEST_F(EntryScreenTest, NormalizeDateReadsTheBoxInDateFmt) {
  forms::Form form("DateForm");
  forms::TextBox box(&form, "DateTxt");
  box.SetText("01/15/30");
  // With -1 as the first argument the date is taken from the box. The last call of this test
  // passes a day number instead, and that number is used.
  EXPECT_EQ(NormalizeDate(-1, &box), dayNumberOf(2030, 1, 15));
  // The format is looked up in the shell globals at the call, so changing it here changes how the
  // same box is read next.
  shellGlobals().DateFmt = "DD.MM.YY";
  box.SetText("15.01.85");
  EXPECT_EQ(NormalizeDate(-1, &box), dayNumberOf(1985, 1, 15));
  box.SetText("30.02.06");
  EXPECT_EQ(NormalizeDate(-1, &box), std::nullopt);
  // The box still holds the impossible 30.02.06, so a result here shows that the given day number
  // wins over the box. It passes through the century window too: 1930 becomes 2030.
  EXPECT_EQ(NormalizeDate(dayNumberOf(1930, 1, 1), &box), dayNumberOf(2030, 1, 1));
}

TEST_F(EntryScreenTest, ARefusedDateSaysWhatToTypeAndTakesTheFocusBack) {
  forms::Form form("DateForm");
  forms::TextBox other(&form, "Other");
  forms::TextBox box(&form, "DateTxt");
  form.Show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  // The focus starts in the other box; otherwise finding it in the date box at the end would prove
  // nothing.
  other.SetFocus();
  QApplication::processEvents();
  box.SetText("02/30/2006");
  // The responder is not passed to RefuseDate, so it has to exist, with its answer queued, before
  // the message comes up.
  dialogs::RecordingResponder responder;
  responder.then(dialogs::DialogAnswer::enter());
  RefuseDate(box);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text.toStdString(),
            "Invalid date: 02/30/2006\n\nEnter the date as MM/DD/YY, or leave the box empty for today's date.");
  EXPECT_EQ(QApplication::focusWidget(), box.hWnd());
  // All ten characters of "02/30/2006" are selected, so the next key typed replaces the refused
  // date.
  EXPECT_EQ(box.SelLength(), 10);
}

TEST_F(EntryScreenTest, EnterAndPlusMoveForwardEscBack) {
  forms::Form form("NavForm");
  forms::TextBox a(&form, "A"), b(&form, "B"), c(&form, "C");
  form.Show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  a.SetFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), a.hWnd());

  // Each step starts where the one before ended: Enter goes from A to B, plus from B to C, and Esc
  // twice goes back to B and then A. The order of the steps therefore matters.
  struct Step {
    int key;
    const forms::TextBox* focus;
  } steps[] = {{13, &b}, {'+', &c}, {27, &b}, {27, &a}};
  for (const auto& s : steps) {
    // NavigateOnKeyPress takes the key by reference and sets it to 0 when it has used it, so a
    // copy is passed and the table keeps its value.
    int key = s.key;
    NavigateOnKeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(QApplication::focusWidget(), s.focus->hWnd()) << s.key;
  }
  int other = 'x';
  NavigateOnKeyPress(other);
  EXPECT_EQ(other, 'x');
}

// Types `text` into the box as key presses of a US keyboard.
void typeKeys(forms::TextBox& box, const std::string& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  for (char c : text) {
    int key = c;  // digits: Qt's codes are theirs
    // Qt numbers the letter keys by their capitals, so a small letter has to be mapped: 'c'
    // becomes Key_A + 2.
    if (c >= 'a' && c <= 'z') key = Qt::Key_A + (c - 'a');
    if (c == '.') key = Qt::Key_Period;
    // With a modifier held the press carries no text, so Ctrl+V reaches the box as a command and
    // not as a letter v.
    const QString typed = modifiers == Qt::NoModifier ? QString(QChar(c)) : QString();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, typed);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, typed);
    // The events go straight to the box's widget and are handled before sendEvent returns. The
    // form therefore needs neither to be shown nor to have the focus.
    QApplication::sendEvent(box.hWnd(), &press);
    QApplication::sendEvent(box.hWnd(), &release);
  }
}

// Every amount box is made one way: its number entry types what it takes on key-down, one
// decimal point, its places and its limit (exactly), and no other character gets in.
TEST_F(EntryScreenTest, AnAmountBoxTakesOnePointItsPlacesAndItsLimit) {
  // A refused character is dropped and typing goes on: "12.3.4" loses its second point and gives
  // "12.34". With 0 decimals the point itself is refused, so "12.5" becomes "125". Unlike in
  // pastedAmount, the limit itself may be typed: 9.99 fits a maximum of 9.99, and "100000000.01"
  // stops at "100000000.0" because the last 1 would exceed 1e8.
  struct Case {
    const char* typed;
    int decimals;
    double maximum;
    const char* text;
  } cases[] = {
      {"1234.56", 2, 1e8, "1234.56"},     {"12.3.4", 2, 1e8, "12.34"},
      {"12.345", 2, 1e8, "12.34"},        {"a1b.2c", 2, 1e8, "1.2"},
      {"12.5", 0, 32000, "125"},          {"9.99", 2, 9.99, "9.99"},
      {"7.1234", 4, 1e8, "7.1234"},       {"100000000.01", 2, 1e8, "100000000.0"},
      {"99.99999", 5, 99.99999, "99.99999"},
  };
  for (const Case& c : cases) {
    // A new form and box for each case keep the text of one case out of the next.
    forms::Form form("AmountForm");
    forms::TextBox box(&form, "AmountTxt");
    MakeAmountBox(box, c.decimals, c.maximum);
    typeKeys(box, c.typed);
    EXPECT_EQ(box.Text(), c.text) << c.typed;
  }

  // The box's own handlers come first; Ctrl+V pastes a number.
  forms::Form form("AmountForm");
  forms::TextBox box(&form, "AmountTxt");
  MakeAmountBox(box, 2, 1e8);
  // The box's own handler clears the code of the 9 key, and the number entry must then leave that
  // key alone: "1929" arrives as "12".
  box.KeyDown = [](int& keyCode, int) {
    if (keyCode == '9') keyCode = 0;
  };
  typeKeys(box, "1929");
  EXPECT_EQ(box.Text(), "12");
  QApplication::clipboard()->setText(QStringLiteral("1,234.5"));
  box.SetSelStart(0);
  // Both characters of "12" are selected, so the paste replaces them and does not add to them.
  box.SetSelLength(2);
  typeKeys(box, "v", Qt::ControlModifier);
  EXPECT_EQ(box.Text(), "1234.50");

  // Enter is no character of the amount: it presses the screen's default button.
  forms::CommandButton save(&form, "CmdSave");
  save.SetDefault(true);
  int saved = 0;
  save.Click = [&] { ++saved; };
  form.Show();
  // The press carries "\r" as its text, which the box must not take in as a character while the
  // default button is clicked once.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(box.hWnd(), &enter);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(box.Text(), "1234.50");
}

TEST_F(EntryScreenTest, F10OpensTheCalculatorThatPastesIntoATaggedBox) {
  ShellGlobals& g = shellGlobals();
  g.Config = ConfigRecord(ProgramKind::Ledger, std::vector<std::uint8_t>(1200, ' '));
  // These two texts are set only to be compared at the end: opening the calculator must leave the
  // printer and font in the configuration alone.
  g.Config.setText(CfgText::ReportPrinter, "DEFAULT PRINTER");
  g.Config.setText(CfgText::ReportFontName, "Courier New");
  forms::Form form("CalcForm");
  forms::TextBox other(&form, "Other"), pct(&form, "PctTxt");
  // The tag "calc" is what marks this box as one the calculator may paste into; the other box has
  // none.
  pct.SetTag("calc");
  form.Show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  pct.SetFocus();
  QApplication::processEvents();
  const std::uint32_t back = pct.BackColor();

  std::uint32_t tint = 0;
  bool opened = false;
  // CalculatorOnKeyDown does not return while the dialog is open, so the work on the dialog is
  // queued first and runs from the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<calc::CalculatorDialog*>(QApplication::activeModalWidget());
    // If no calculator came up, `opened` stays false and the test fails on that below, without
    // touching a null pointer.
    if (!dialog) return;
    opened = true;
    tint = pct.BackColor();
    // Each number is followed by its operator, as on an adding machine: 12.5 is added and 3
    // subtracted, which gives the 9.50 expected in the box.
    dialog->entry()->setText(QStringLiteral("12.5+"));
    dialog->entry()->setText(QStringLiteral("3-"));
    // Up to two Enter presses are sent, and the loop stops as soon as the dialog has closed.
    for (int i = 0; i < 2 && dialog->isVisible(); ++i) {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(dialog->entry(), &enter);
    }
    if (dialog->isVisible()) dialog->reject();  // never leave the test waiting
  });
  int key = 121;
  CalculatorOnKeyDown(key, form);
  EXPECT_TRUE(opened);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(pct.Text(), "9.50");
  EXPECT_EQ(tint, 0x00FFFF00u);
  // The tint read while the calculator was open is gone again, and the box has the colour it had
  // before.
  EXPECT_EQ(pct.BackColor(), back);
  EXPECT_EQ(g.Config.text(CfgText::ReportPrinter).substr(0, 16), "DEFAULT PRINTER ");
  EXPECT_EQ(g.Config.text(CfgText::ReportFontName).substr(0, 12), "Courier New ");
}

}  // namespace
