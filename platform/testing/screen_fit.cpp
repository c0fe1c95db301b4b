#include "platform/testing/screen_fit.h"

#include <QtGui/QFontMetricsF>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>
#include <cmath>
#include <vector>

namespace brisko::testing {

namespace {

// Half a pixel of slack for the rounding of fractional glyph widths.
constexpr qreal kSlack = 0.5;

QString nameOf(const QWidget& window, const QWidget& w) {
  const QString own = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
  const QString top = window.objectName().isEmpty() ? QStringLiteral("window") : window.objectName();
  return top + u'/' + own;
}

QString sizeText(qreal width, qreal height) {
  return QStringLiteral("%1 x %2").arg(std::ceil(width - kSlack)).arg(std::ceil(height - kSlack));
}

// Lays `text` out as a painter draws it for a label or a caption: broken at word boundaries
// within `width` when `wrap`, else each line whole. Gives the widest line and the height.
QSizeF textBlockSize(const QString& text, const QFont& font, qreal width, bool wrap) {
  const QFontMetricsF fm(font);
  const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
  return fm.boundingRect(QRectF(0, 0, wrap ? width : 1e6, 1e6), flags, text).size();
}

// The text without its access-key marks, as a button draws it.
QString shownCaption(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

void checkText(const QWidget& window, const QWidget& w, const QString& what, const QString& text,
               const QSizeF& needs, const QRectF& has, QStringList& out) {
  if (needs.width() <= has.width() + kSlack && needs.height() <= has.height() + kSlack) return;
  QString shown = text;
  shown.replace(u'\n', QStringLiteral("\\n"));
  out << QStringLiteral("%1: %2 \"%3\" needs %4 px, has %5")
             .arg(nameOf(window, w), what, shown, sizeText(needs.width(), needs.height()),
                  sizeText(has.width(), has.height()));
}

// Where a label draws its text: inside the frame and margin, less the indent on its aligned sides.
QRectF labelTextRect(const QLabel& label) {
  QRect r = label.contentsRect();
  const int margin = label.margin();
  r.adjust(margin, margin, -margin, -margin);
  int indent = label.indent();
  if (indent < 0 && label.frameWidth() > 0) indent = label.fontMetrics().horizontalAdvance(u'x') / 2 - margin;
  if (indent > 0) {
    const Qt::Alignment a = label.alignment();
    if (a & Qt::AlignLeft) r.setLeft(r.left() + indent);
    if (a & Qt::AlignRight) r.setRight(r.right() - indent);
    if (a & Qt::AlignTop) r.setTop(r.top() + indent);
    if (a & Qt::AlignBottom) r.setBottom(r.bottom() - indent);
  }
  return QRectF(r);
}

void checkLabel(const QWidget& window, const QLabel& label, QStringList& out) {
  const QString text = label.text();
  if (text.isEmpty() || label.textFormat() == Qt::RichText) return;
  const QRectF area = labelTextRect(label);
  const QSizeF needs = textBlockSize(text, label.font(), area.width(), label.wordWrap());
  checkText(window, label, QStringLiteral("label"), text, needs, area, out);
}

void checkButton(const QWidget& window, const QAbstractButton& button, QStringList& out) {
  const QString text = shownCaption(button.text());
  if (text.isEmpty()) return;
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
  const QRectF area(button.style()->subElementRect(contents, &option, &button));
  const QSizeF needs = textBlockSize(text, button.font(), area.width(), false);
  checkText(window, button, QStringLiteral("caption"), text, needs, area, out);
}

void checkFrameTitle(const QWidget& window, const QGroupBox& box, QStringList& out) {
  if (box.title().isEmpty()) return;
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.textAlignment = box.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  option.lineWidth = 1;
  const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
  const QRectF has(0, 0, box.width() - label.left(), box.height());
  checkText(window, box, QStringLiteral("title"), shownCaption(box.title()), QSizeF(label.size()), has, out);
}

void checkTextBox(const QWidget& window, const QLineEdit& edit, QStringList& out) {
  QStyleOptionFrame panel;
  panel.initFrom(&edit);
  panel.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &edit) : 0;
  QRect area = edit.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &edit);
  const QMargins margins = edit.textMargins();
  area.adjust(0, margins.top(), 0, -margins.bottom());
  const qreal needs = QFontMetricsF(edit.font()).height();
  if (needs <= area.height() + kSlack) return;
  out << QStringLiteral("%1: text box is %2 px high inside, its font needs %3")
             .arg(nameOf(window, edit))
             .arg(area.height())
             .arg(std::ceil(needs - kSlack));
}

// What of a control must not be covered, in its container's coordinates: a label's text as it
// is laid out (a picture or an empty label may lie under others), any other control whole.
QRect shownPart(const QWidget& w) {
  const auto* label = qobject_cast<const QLabel*>(&w);
  if (!label) return w.geometry();
  if (label->text().isEmpty()) return {};
  const QRectF area = labelTextRect(*label);
  const QSizeF size = textBlockSize(label->text(), label->font(), area.width(), label->wordWrap());
  const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size.toSize(), area.toRect());
  return text.intersected(label->rect()).translated(w.pos());
}

// What a control on top covers: all of it, but for a see-through label only its text.
QRect coveredBy(const QWidget& w) {
  const auto* label = qobject_cast<const QLabel*>(&w);
  if (label && !label->autoFillBackground() && label->frameShape() == QFrame::NoFrame) return shownPart(w);
  return w.geometry();
}

// Shown over other controls on purpose (a pick list under its lookup box); set by the forms
// layer's Control::SetOverlay.
bool isOverlay(const QWidget& w) { return w.property("briskoOverlay").toBool(); }

// Controls that draw all of themselves; anything else holds controls of its own.
bool isLeaf(const QWidget& w) {
  if (qobject_cast<const QScrollArea*>(&w)) return false;
  return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLabel*>(&w) ||
         qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QComboBox*>(&w) ||
         qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
         qobject_cast<const QAbstractSlider*>(&w) || qobject_cast<const QMenuBar*>(&w);
}

void checkControl(const QWidget& window, const QWidget& w, QStringList& out) {
  if (const auto* label = qobject_cast<const QLabel*>(&w)) checkLabel(window, *label, out);
  if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) checkButton(window, *button, out);
  if (const auto* box = qobject_cast<const QGroupBox*>(&w)) checkFrameTitle(window, *box, out);
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) checkTextBox(window, *edit, out);
}

// `scrolls`: the container is the moving part of a scrolling area, which may be larger than
// what shows of it.
void walk(const QWidget& window, const QWidget& container, bool scrolls, QStringList& out) {
  std::vector<const QWidget*> leaves;
  for (const QObject* child : container.children()) {
    const auto* w = qobject_cast<const QWidget*>(child);
    if (!w || w->isWindow() || !w->isVisibleTo(&window)) continue;
    const QRect inside = container.rect();
    // Wholly outside is a control put out of sight on purpose; partly outside is cut.
    if (!scrolls && w->geometry().intersects(inside) && !inside.contains(w->geometry())) {
      out << QStringLiteral("%1: reaches past its container %2 (%3,%4 %5 x %6 in %7 x %8)")
                 .arg(nameOf(window, *w), container.objectName())
                 .arg(w->x())
                 .arg(w->y())
                 .arg(w->width())
                 .arg(w->height())
                 .arg(inside.width())
                 .arg(inside.height());
    }
    checkControl(window, *w, out);
    if (const auto* area = qobject_cast<const QScrollArea*>(w)) {
      if (area->widget() && area->widget()->isVisibleTo(&window)) {
        checkControl(window, *area->widget(), out);
        walk(window, *area->widget(), false, out);
      }
    } else if (!isLeaf(*w)) {
      walk(window, *w, false, out);
    } else {
      leaves.push_back(w);
    }
  }
  // A control stacked over another hides what it covers of it. Children come in stacking
  // order, the last on top.
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    const QRect below = shownPart(*leaves[i]);
    for (std::size_t j = i + 1; j < leaves.size(); ++j) {
      if (isOverlay(*leaves[j])) continue;
      if (below.intersects(coveredBy(*leaves[j]))) {
        out << QStringLiteral("%1: hidden in part behind %2").arg(nameOf(window, *leaves[i]), leaves[j]->objectName());
      }
    }
  }
}

}  // namespace

QStringList screenFitProblems(const QWidget& window) {
  QStringList out;
  walk(window, window, false, out);
  return out;
}

}  // namespace brisko::testing
