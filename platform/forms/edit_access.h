// Text and selection of an edit window: a QLineEdit, a QPlainTextEdit or an
// editable QComboBox. The library's entry routines reach text boxes through these.
#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace brisko::forms {

struct EditSelection {
  int start = 0;   // from 0
  int length = 0;  // the caret stands at start + length
};

bool isEditWindow(const QWidget* window);
std::string editText(const QWidget* window);
// Fires the box's Change as typing would.
void setEditText(QWidget* window, std::string_view text);
EditSelection editSelection(const QWidget* window);
// Clamped to the text; the caret ends at start + length and is scrolled into view.
void setEditSelection(QWidget* window, int start, int length);

}  // namespace brisko::forms
