/*
 * Turns a numbered button set and a text into a white message box, shown either modally or as a
 * modeless notice. The constructor measures the wrapped text, grows the box as far as the screen
 * allows, and only then places the buttons, since they hang from the final bottom edge.
 * messageBoxRequest describes the same box as data from the same button set, so a responder
 * chooses among the results that the real buttons give. showMessageBox may be answered without
 * showing a window, while showNotice opens its window even when a responder is installed.
 */
#include "platform/dialogs/message_box_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/dialog_responder.h"
#include "platform/dialogs/present_dialog.h"
#include "platform/testing/screen_fit.h"

namespace brisko::dialogs {

QString messageDisplayText(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

namespace {

int fontSizeOf(const MessageBoxOptions& options) {
  return options.fontSize > 0 ? options.fontSize : dialogFontSize(primaryScreenMetrics());
}

// A word too wide for the text's width gets a break chance between its letters (a zero-width
// space), so that it wraps instead of being cut at the box's sides.
QString breakableText(const QString& text, const QFont& font, int width) {
  const QFontMetrics fm(font);
  QString out;
  QString word;
  // Ends the current word and copies it out, with break chances only if it is wider than the line.
  // A too wide "ABCD" gets three of them, one before each letter but the first; a word that fits
  // is copied unchanged.
  auto flush = [&] {
    if (fm.horizontalAdvance(word) > width) {
      for (qsizetype i = 0; i < word.size(); ++i) {
        if (i > 0) out += QChar(0x200B);
        out += word[i];
      }
    } else {
      out += word;
    }
    word.clear();
  };
  for (const QChar c : text) {
    if (c.isSpace()) {
      flush();
      out += c;
    } else {
      word += c;
    }
  }
  // The last word has no space after it to end it, so it would be lost without this call.
  flush();
  return out;
}

// The tallest a box may grow: the height of the screen it shows on, less its caption and frame.
int tallestBox(const QWidget* owner) {
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  // With no screen the limit is 0, and the constructor then keeps the designed height and scrolls
  // a text that does not fit.
  if (!screen) return 0;
  return screen->availableGeometry().height() - captionHeight() - 2 * QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

}  // namespace

MessageBoxDialog::MessageBoxDialog(const MessageBoxOptions& options)
    : QDialog(options.owner), set_(buttonSet(options.set, options.orderHost)) {
  setWindowTitle(options.title);
  setFont(dialogFont(fontSizeOf(options)));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  setObjectName(QStringLiteral("MessageBox"));
  const DialogUnits du(font());
  const int h = boxHeight(options.size);
  // Centred text uses the box's full width of 220 units; other text is 200 wide with 10 free on
  // each side.
  const bool centred = options.size == 0 || options.set == 15;
  // The 45 units held back are 10 above the text and 35 below it for the buttons. A height of 65
  // leaves 20 for the text.
  const QRect designed = centred ? du.rect(0, 10, 220, h - 45) : du.rect(10, 10, 200, h - 45);

  auto* label = new QLabel(this);  // in the box from the start: its font is the box's
  label->setObjectName(QStringLiteral("MessageLbl"));
  label->setTextFormat(Qt::PlainText);  // "&" and "<" show as they are
  label->setWordWrap(true);
  label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  label->setText(breakableText(messageDisplayText(options.text), font(), designed.width()));

  // The box grows to hold the whole text, up to the screen's height; past that the text scrolls.
  const int designedHeight = du.y(h);
  const int grow = std::max(0, label->heightForWidth(designed.width()) - designed.height());
  // The inner max keeps a small screen from shrinking the box below its design. Say the design is
  // 130 pixels and the text needs 50 more: with a limit of 600 the box becomes 180 and holds it
  // all, with a limit of 150 it gains only 20 and the text must scroll.
  const int height = std::min(designedHeight + grow, std::max(designedHeight, tallestBox(options.owner)));
  const QRect textArea(designed.topLeft(), QSize(designed.width(), designed.height() + height - designedHeight));
  if (height - designedHeight < grow) {
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("MessageScroll"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroller->setGeometry(textArea);
    const int width = textArea.width() - scroller->verticalScrollBar()->sizeHint().width();
    // The scroll bar takes part of the width, so a word that fitted before may now be too wide;
    // the breaks are worked out again from the original text.
    label->setText(breakableText(messageDisplayText(options.text), font(), width));
    // The scroll area does not resize its widget by default, so the label must get its full height
    // here for the whole text to be reachable.
    label->resize(width, label->heightForWidth(width));
    scroller->setWidget(label);
  } else {
    label->setGeometry(textArea);
  }
  setFixedSize(du.x(kBoxWidth), height);

  const int defaultNumber = defaultButtonNumber(set_, options.focusButton);
  for (const PlacedButton& b : set_.buttons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(QStringLiteral("Button%1").arg(b.number));
    // Tops are counted up from the final height, not the designed one, so the buttons stay the
    // same distance from the bottom however far the box grew.
    button->setGeometry(du.x(b.left), height - du.y(b.fromBottom), du.x(b.width), du.y(kButtonHeight));
    const int result = buttonResult(b.number);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    // Stored by number, not by place in the set, because some sets list their buttons in another
    // order. Numbers must stay within 1 to 3, the size of buttons_.
    buttons_[b.number - 1] = button;
  }
  // A set without that button gives nullptr here, and the box then has no default.
  if (QPushButton* d = button(defaultNumber)) {
    d->setDefault(true);
    d->setFocus();
  }
}

QPushButton* MessageBoxDialog::button(int number) const {
  return number >= 1 && number <= 3 ? buttons_[number - 1] : nullptr;
}

// Reached by the close command (and by nothing else: Escape is held back below).
void MessageBoxDialog::reject() { done(set_.closeResult); }

// QDialog would turn Escape into reject(), so the key is accepted and dropped here. Other keys go
// on to QDialog, which lets Enter press the default button.
void MessageBoxDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

DialogRequest messageBoxRequest(const MessageBoxOptions& options) {
  const ButtonSet set = buttonSet(options.set, options.orderHost);
  DialogRequest r;
  r.kind = set.modeless ? DialogKind::Notice : DialogKind::MessageBox;
  r.title = options.title;
  r.text = options.text;
  r.buttonSet = options.set;
  for (const PlacedButton& b : set.buttons) r.buttons.push_back({b.caption, buttonResult(b.number)});
  const int defaultNumber = defaultButtonNumber(set, options.focusButton);
  r.defaultResult = -1;  // none: Enter does nothing
  for (const PlacedButton& b : set.buttons) {
    if (b.number == defaultNumber) r.defaultResult = buttonResult(b.number);
  }
  r.closeResult = set.closeResult;
  return r;
}

int showMessageBox(const MessageBoxOptions& options) {
  if (options.beep) QApplication::beep();
  DialogRequest request = messageBoxRequest(options);
  // A box answered unseen is still laid out, so that a cut text fails the test or script.
  if (currentDialogResponder()) request.fitProblems = testing::screenFitProblems(MessageBoxDialog(options));
  const DialogResult result = presentDialog(request, [&options] {
    MessageBoxDialog box(options);
    moveOverOwner(&box, options.owner);
    return DialogResult{box.exec(), {}};
  });
  // Runs after a responder's answer as well. repaint() draws at once, so the area the box covered
  // is restored before the caller goes on, even if it does not return to the event loop for a
  // while.
  if (options.owner) {
    options.owner->repaint();
    options.owner->activateWindow();
  }
  return result.code;
}

QDialog* showNotice(const MessageBoxOptions& options) {
  if (options.beep) QApplication::beep();
  // Made on the heap because it outlives this call; WA_DeleteOnClose below frees it.
  auto* box = new MessageBoxDialog(options);
  DialogRequest request = messageBoxRequest(options);
  request.fitProblems = testing::screenFitProblems(*box);
  announceDialog(request);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  moveOverOwner(box, options.owner);
  box->show();
  box->repaint();
  return box;
}

}  // namespace brisko::dialogs
