// What payroll's work screens share: "+" and Esc moving through the fields, the close command
// that gives way to the background screen, and menu commands that only beep while busy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>


namespace brisko::forms {
class TextBox;
}

namespace brisko::payroll {

// From a screen's key-preview KeyPress: "+" is Tab, Esc is Shift+Tab (Enter stays with the
// default button).
void NavigateOnPlusOrEsc(int& keyAscii);

// Form_QueryUnload: closed from its window command, a screen shows the background instead.
void CloseToBackground(int& cancel, int unloadMode);

// A beep while the shell is busy, else the command.
void BeepWhileBusyElse(const std::function<void()>& command);

// Enables or disables a main-window menu item by name, when it exists.
void EnableMenuItem(const std::string& name, bool enabled);

// A date box: the focus selects the day, month or middle part as DateFmt places the day; End,
// Home, Up and Down scroll the date and Left and Right move between its parts.
void DateBoxGotFocus(forms::TextBox& box);
void DateBoxKeyDown(forms::TextBox& box, int& keyCode);

// The system colours of boxes: window background for an enabled box, button face for one
// that is off.
inline constexpr std::uint32_t kWindowColor = 0x80000005;
inline constexpr std::uint32_t kButtonFace = 0x8000000F;
inline constexpr std::uint32_t kHighlight = 0x8000000D;
inline constexpr std::uint32_t kHighlightText = 0x8000000E;
inline constexpr std::uint32_t kButtonText = 0x80000012;

}  // namespace brisko::payroll
