// What the label program's windows share: their font, the "KVLBL" message box, the busy
// window with its hourglass, and a label that reports clicks.
#pragma once

#include <QFont>
#include <QLabel>
#include <functional>
#include <string>

#include "platform/dialogs/system_message_box.h"

namespace brisko::labels {

// "MS Sans Serif" at the library's dialog font size.
QFont labelDialogFont();

// The system message box titled "KVLBL"; returns the system's code of the button pressed.
int lblMessage(QWidget* owner, const std::string& text,
               dialogs::SystemIcon icon = dialogs::SystemIcon::None,
               dialogs::SystemButtons buttons = dialogs::SystemButtons::Ok, int defaultButton = 1);

// While it lives the window is disabled under the hourglass and a UI script's screen steps
// wait, as a user would.
class BusyWindow {
 public:
  explicit BusyWindow(QWidget* window);
  ~BusyWindow();
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  QWidget* window_;
  bool wasEnabled_;
};

// An editor over the main window: its name, title and font, at the window's place and size
// (420 x 260 dialog units without one).
void setUpOverOwner(QWidget& editor, QWidget* owner, const char* name, const char* title);

// Lets pending window messages through (not the user's input while a window is busy).
void letMessagesThrough();

// A label that sends its clicks.
class ClickLabel : public QLabel {
 public:
  ClickLabel(std::function<void()> onClick, QWidget* parent) : QLabel(parent), onClick_(std::move(onClick)) {}

 protected:
  void mousePressEvent(QMouseEvent*) override { onClick_(); }

 private:
  std::function<void()> onClick_;
};

}  // namespace brisko::labels
