/*
 * Puts one text box interface over two Qt widgets, a QLineEdit or a QPlainTextEdit, picked once in
 * the constructor. Methods that differ between the two cast hWnd() to find out which it is; text
 * and selection go through helpers that take either. The widget's events pass through eventFilter,
 * which adds the handling of a focusing click to what Control does, and the two key hooks hand
 * codes on to the entry filter. Either widget's textChanged signal raises Change.
 */
#include "platform/forms/text_box.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <algorithm>

#include "platform/forms/edit_access.h"
#include "platform/forms/qt_text.h"

namespace brisko::forms {
namespace {

QWidget* makeEdit(bool multiLine) {
  if (multiLine) return new QPlainTextEdit;
  auto* line = new QLineEdit;
  // The same figure stands for "no limit" in SetMaxLength; keep the two alike.
  line->setMaxLength(32767);
  return line;
}

Qt::Alignment boxAlignment(int alignment) {
  switch (alignment) {
    case TextBox::vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case TextBox::vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

TextBox::TextBox(QWidget* parent, std::string name, int index, bool multiLine)
    : Control(parent, std::move(name), index, makeEdit(multiLine)), multiLine_(multiLine) {
  if (auto* line = qobject_cast<QLineEdit*>(hWnd())) {
    QObject::connect(line, &QLineEdit::textChanged, this, [this] { Change(); });
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(hWnd())) {
    // Without this, Tab would put a tab character into the text and not move to the next control.
    plain->setTabChangesFocus(true);
    QObject::connect(plain, &QPlainTextEdit::textChanged, this, [this] { Change(); });
  }
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != hWnd()) return Control::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn: {
      // Control's filter goes first, so that SelLength() below sees a selection made while the
      // focus event was handled.
      const bool handled = Control::eventFilter(watched, event);
      // The focus rules select on GotFocus (the whole text, a date's day part); the press that
      // brought the focus would put the caret over that selection and leave a full box refusing
      // every key.
      keepFocusSelection_ =
          static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason && SelLength() > 0;
      return handled;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      // Returning true keeps the event from the widget, so the caret stays put through the press
      // and any drag that follows.
      if (keepFocusSelection_) return true;
      break;
    case QEvent::MouseButtonRelease:
      if (keepFocusSelection_) {
        // The release ends the focusing click, and is itself kept from the widget; the next click
        // places the caret as usual.
        keepFocusSelection_ = false;
        return true;
      }
      break;
    case QEvent::FocusOut:
      // Clears the flag even if no release came, so that it cannot swallow a later click.
      keepFocusSelection_ = false;
      break;
    default:
      break;
  }
  return Control::eventFilter(watched, event);
}

void TextBox::filterKeyDown(int& keyCode) {
  // Either half of the filter may be left unset, and calling an empty std::function throws.
  if (entryFilter_.keyDown) entryFilter_.keyDown(keyCode);
}

void TextBox::filterKeyPress(int& keyAscii) {
  if (entryFilter_.keyPress) entryFilter_.keyPress(keyAscii);
}

std::string TextBox::Text() const { return editText(hWnd()); }
void TextBox::SetText(std::string_view text) { setEditText(hWnd(), text); }

int TextBox::SelStart() const { return editSelection(hWnd()).start; }
// A length of 0 drops any selection, so a caller sets the start first and the length after it:
// SetSelStart(2), then SetSelLength(3), selects positions 2 to 4.
void TextBox::SetSelStart(int start) { setEditSelection(hWnd(), start, 0); }
int TextBox::SelLength() const { return editSelection(hWnd()).length; }
void TextBox::SetSelLength(int length) { setEditSelection(hWnd(), SelStart(), length); }

std::string TextBox::SelText() const {
  const EditSelection selection = editSelection(hWnd());
  const std::string text = Text();
  // substr throws for a start beyond the end, so that case returns empty first. A length that runs
  // too far is simply cut off.
  if (selection.start >= static_cast<int>(text.size())) return {};
  return text.substr(selection.start, selection.length);
}

void TextBox::SetSelText(std::string_view replacement) {
  const EditSelection selection = editSelection(hWnd());
  std::string text = Text();
  // Held to the text's end because replace throws beyond it. With "abcd", start 1, length 2 and
  // "X", the text becomes "aXd" and the caret goes to 2. The caret is set last, as it refers to
  // the new text.
  const auto start = std::min<std::size_t>(selection.start, text.size());
  text.replace(start, selection.length, replacement);
  SetText(text);
  setEditSelection(hWnd(), static_cast<int>(start + replacement.size()), 0);
}

void TextBox::SetMaxLength(int length) {
  // A negative length counts as 0, no limit. QLineEdit would take 0 literally and accept nothing,
  // so it gets the large figure instead. A multi-line box only remembers the value.
  maxLength_ = std::max(0, length);
  if (auto* line = qobject_cast<QLineEdit*>(hWnd())) {
    line->setMaxLength(maxLength_ == 0 ? 32767 : maxLength_);
  }
}

bool TextBox::Locked() const {
  if (auto* line = qobject_cast<QLineEdit*>(hWnd())) return line->isReadOnly();
  // No null check is needed: the constructor makes one of the two widgets, so what is not a
  // QLineEdit is a QPlainTextEdit.
  return qobject_cast<QPlainTextEdit*>(hWnd())->isReadOnly();
}

void TextBox::SetLocked(bool locked) {
  if (auto* line = qobject_cast<QLineEdit*>(hWnd())) {
    line->setReadOnly(locked);
  } else {
    qobject_cast<QPlainTextEdit*>(hWnd())->setReadOnly(locked);
  }
}

void TextBox::SetAlignment(int alignment) {
  // Kept as given for Alignment() to return, even for a multi-line box, whose widget is left
  // unchanged. A value outside the enum is drawn as left-aligned.
  alignment_ = alignment;
  if (auto* line = qobject_cast<QLineEdit*>(hWnd())) line->setAlignment(boxAlignment(alignment));
}

void TextBox::SetPasswordChar(std::string_view passwordChar) {
  if (auto* line = qobject_cast<QLineEdit*>(hWnd())) {
    line->setEchoMode(passwordChar.empty() ? QLineEdit::Normal : QLineEdit::Password);
  }
}

}  // namespace brisko::forms
