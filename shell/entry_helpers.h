// Small entry helpers the programs' screens share: dates, cents, numbers, paths, the
// amount-key filter and synthesized navigation keys.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/currency.h"
#include "runtime/day_date.h"

class QWidget;

namespace brisko::forms {
class Form;
class TextBox;
}  // namespace brisko::forms

namespace brisko::shell {

// Two-digit years 00 to 79 mean 2000 to 2079: a day up to 31 December 1979 moves 100
// years on (same month and day).
DayNumber centuryWindow(DayNumber day);

// The date a date box's text stands for, in `dateFmt`: today when the text is blank,
// nullopt when it is anything but a date. Years up to 1979 move a century on.
std::optional<DayNumber> dateOfBoxText(std::string_view text, const std::string& dateFmt, DayNumber today);

// `serial` -1 takes the box's date (in DateFmt), today when the box is blank or missing;
// nullopt when the box holds text that is not a date, which must not become today unseen.
std::optional<DayNumber> NormalizeDate(DayNumber serial, const forms::TextBox* box);

// The message for a date box whose text is not a date.
std::string invalidDateMessage(const std::string& text, const std::string& dateFmt);
// Shows that message and gives the box the focus back with its text selected.
void RefuseDate(forms::TextBox& box);

// Selects the whole text of the box, as a box does when it takes the focus.
void SelectAll(forms::TextBox& box);

// The day as the user's DateFmt writes it.
std::string DateText(DayNumber day);

// The end of a grid's help line.
inline constexpr const char* kPressEnterOrEsc = ", press <Enter> to continue or <Esc> to go back.";

// Rounded to whole cents, half away from zero.
Currency RoundCents(Currency x);
float RoundSingle(float x);

// The number plus one, keeping leading zeros ("00099" -> "00100").
std::string NextNumberString(const std::string& text);

// The path shortened for display to about maxLength characters, no trailing blanks.
std::string ShortenPath(const std::string& path, int maxLength);

// Amount boxes: the library's number entry for every key but Ctrl+V (22); Ctrl+V pastes a
// number below `maximum` as "0.00" or beeps. keyCode 0 afterwards: the box ignores the key.
void FilterAmountKey(int& keyCode, forms::TextBox& box, QWidget* next, int decimals, float maximum);

// Makes `box` an amount box, the one way every amount box is made: its key-downs go through
// FilterAmountKey, whose number entry types the keys it takes itself (one decimal point, at
// most `decimals` places, decimals 999 for hours and minutes), Ctrl+V pastes a number, and
// no other typed character but Backspace gets in; Enter and Esc go on to the screen's default
// and cancel buttons. A key that would take the amount beyond
// `maximum` in absolute value is refused with a beep; the number entry alone compares in
// single precision, which lets 100000000.01 pass a limit of 100000000. The rule has the last
// say, after the box's own key handlers and its array's. `next` (may be null) takes the focus
// after a minus ends the entry.
void MakeAmountBox(forms::TextBox& box, int decimals, double maximum, QWidget* next = nullptr);
// A single-precision limit would be taken widened (9.99f is 9.9899998), refusing its own value.
template <std::same_as<float> F>
void MakeAmountBox(forms::TextBox& box, int decimals, F maximum, QWidget* next = nullptr) = delete;

// The text a pasted clipboard text becomes in an amount box, or "" when it is refused.
std::string pastedAmount(const std::string& clipboard, float maximum);

// "TAB", "SHIFTTAB", "BS", "UP", "DOWN" (any case), as if typed; other names do nothing.
void SendNavKey(const std::string& name);

// The entry screens' keys: Enter and "+" move to the next field, Esc to the previous one.
// Call from a key-preview KeyPress; the key is swallowed when it moved the focus.
void NavigateOnKeyPress(int& keyAscii);

// F10 (121) on a screen: the library's calculator, modal over the form; a text box with a
// tag is its paste target. The report printer and font it used come back into the record.
void PopupCalculator(forms::Form& form);
// Call from a key-preview KeyDown; handles F10.
void CalculatorOnKeyDown(int& keyCode, forms::Form& form);

}  // namespace brisko::shell
