// A text box: one line (QLineEdit) or, made with multiLine, several (QPlainTextEdit).
// Change follows every change of the text, typed or set.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/forms/control.h"

namespace brisko::forms {

class TextBox : public Control {
 public:
  enum Alignment { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

  TextBox(QWidget* parent, std::string name, int index = -1, bool multiLine = false);

  std::string Text() const;
  void SetText(std::string_view text);
  // Selection from 0; SetSelStart collapses it at the caret.
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);
  std::string SelText() const;
  // Replaces the selection and leaves the caret after the new text.
  void SetSelText(std::string_view text);
  // 0 for no limit; a one-line box only.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);
  bool Locked() const;
  void SetLocked(bool locked);
  bool MultiLine() const { return multiLine_; }
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  // One character shown in place of each typed one; empty shows the text.
  void SetPasswordChar(std::string_view passwordChar);

  Event<> Change;

  // An entry filter has the last say on each key code and character that the box's KeyDown
  // and KeyPress handlers (its own or its control array's) leave, after them: an amount box's
  // takes the keys of a number on key-down, types them itself and lets no other character in.
  struct EntryFilter {
    std::function<void(int& keyCode)> keyDown;
    std::function<void(int& keyAscii)> keyPress;
  };
  void SetEntryFilter(EntryFilter filter) { entryFilter_ = std::move(filter); }

 protected:
  void filterKeyDown(int& keyCode) override;
  void filterKeyPress(int& keyAscii) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EntryFilter entryFilter_;
  bool multiLine_;
  // Set while the click that gave the box the focus goes on: the selection its GotFocus made
  // stays, as it does when Tab gives the focus.
  bool keepFocusSelection_ = false;
  int maxLength_ = 0;
  int alignment_ = vbLeftJustify;
};

}  // namespace brisko::forms
