/*
 * Reads and writes the text and selection of a text box, choosing by runtime cast between a
 * single-line and a multi-line path; other widgets give empty results and ignore writes. On the
 * multi-line path callers see CR LF line ends, counted as two characters, while Qt's document
 * counts one, so both text and positions are converted on the way in and out. Nothing is cached:
 * each call reads the widget afresh.
 */
#include "platform/forms/edit_access.h"

#include <QtGui/QTextCursor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <algorithm>

#include "platform/forms/qt_text.h"

namespace brisko::forms {
namespace {

// Null for a combo box that is not editable, since it has no line edit; such a box is then no edit
// window.
QLineEdit* lineEditOf(const QWidget* window) {
  if (auto* line = qobject_cast<QLineEdit*>(const_cast<QWidget*>(window))) return line;
  if (auto* combo = qobject_cast<QComboBox*>(const_cast<QWidget*>(window))) return combo->lineEdit();
  return nullptr;
}

// A box of several lines holds its line ends as CR LF, as the programs write
// them; Qt's edit holds "\n". Positions count a line end as two characters.
QString toQtLines(std::string_view text) {
  QString lines = toQt(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Must follow the CR LF replacement, or each CR LF would turn into two line ends.
  lines.replace(QChar('\r'), QChar('\n'));
  return lines;
}

// Adds one for each line end before inQt: in "ab\ncd", the place before c is 3 in Qt and 3 + 1 = 4
// for the program.
int programPosition(const QString& lines, int inQt) {
  return inQt + static_cast<int>(lines.left(inQt).count(QChar('\n')));
}

// Inverse of programPosition. In "ab\ncd", 4 gives 3, while 3, between CR and LF, falls back to 2;
// a number past the end gives the text's size.
int qtPosition(const QString& lines, int inProgram) {
  int position = 0;
  for (int counted = 0; position < lines.size(); ++position) {
    counted += lines.at(position) == QChar('\n') ? 2 : 1;
    if (counted > inProgram) break;
  }
  return static_cast<int>(position);
}

}  // namespace

bool isEditWindow(const QWidget* window) {
  return lineEditOf(window) || qobject_cast<const QPlainTextEdit*>(window);
}

std::string editText(const QWidget* window) {
  if (auto* line = lineEditOf(window)) return fromQt(line->text());
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(window)) {
    QString lines = plain->toPlainText();
    return fromQt(lines.replace(QChar('\n'), QStringLiteral("\r\n")));
  }
  return {};
}

void setEditText(QWidget* window, std::string_view text) {
  if (auto* line = lineEditOf(window)) {
    line->setText(toQt(text));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(window)) {
    plain->setPlainText(toQtLines(text));
  }
}

EditSelection editSelection(const QWidget* window) {
  if (auto* line = lineEditOf(window)) {
    // The test comes first because selectionStart() is -1 when nothing is selected.
    if (line->hasSelectedText()) return {line->selectionStart(), line->selectionLength()};
    return {line->cursorPosition(), 0};
  }
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(window)) {
    const QTextCursor cursor = plain->textCursor();
    const QString lines = plain->toPlainText();
    const int start = programPosition(lines, cursor.selectionStart());
    return {start, programPosition(lines, cursor.selectionEnd()) - start};
  }
  return {};
}

void setEditSelection(QWidget* window, int start, int length) {
  if (auto* line = lineEditOf(window)) {
    const int size = static_cast<int>(line->text().size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    if (length == 0) {
      line->setCursorPosition(start);
    } else {
      line->setSelection(start, length);
    }
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(window)) {
    QTextCursor cursor = plain->textCursor();
    const QString lines = plain->toPlainText();
    const int from = qtPosition(lines, std::max(start, 0));
    // The end is converted as a position of its own, because length counts each line end inside
    // the selection twice.
    const int to = qtPosition(lines, std::max(start, 0) + std::max(length, 0));
    cursor.setPosition(from);
    cursor.setPosition(std::max(from, to), QTextCursor::KeepAnchor);
    plain->setTextCursor(cursor);
    plain->ensureCursorVisible();
  }
}

}  // namespace brisko::forms
