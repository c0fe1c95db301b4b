/*
 * Wraps a QScrollBar that holds the whole state: the getters and setters go straight to it, and
 * its signals raise Change and Scroll.
 */
#include "platform/forms/scroll_bar.h"

#include <QtWidgets/QScrollBar>

namespace brisko::forms {
namespace {

QScrollBar* bar(QWidget* widget) { return static_cast<QScrollBar*>(widget); }

}  // namespace

ScrollBar::ScrollBar(QWidget* parent, std::string name, int index, Qt::Orientation orientation)
    : Control(parent, std::move(name), index, new QScrollBar(orientation)) {
  auto* scroll = bar(hWnd());
  scroll->setRange(0, 32767);
  // Without tracking, valueChanged waits for the thumb's release; with it, a drag would raise
  // Change along with Scroll.
  scroll->setTracking(false);
  // A scroll bar takes the focus and walks with the arrow and page keys.
  scroll->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(scroll, &QScrollBar::valueChanged, this, [this] { Change(); });
  QObject::connect(scroll, &QScrollBar::sliderMoved, this, [this] { Scroll(); });
}

int ScrollBar::Min() const { return bar(hWnd())->minimum(); }
// Qt moves the value into the new range, so this can raise Change too.
void ScrollBar::SetMin(int value) { bar(hWnd())->setMinimum(value); }
int ScrollBar::Max() const { return bar(hWnd())->maximum(); }
void ScrollBar::SetMax(int value) { bar(hWnd())->setMaximum(value); }
int ScrollBar::Value() const { return bar(hWnd())->value(); }
// Qt clamps to the range, 40000 becoming 32767 by default, and stays silent when the value is the
// same.
void ScrollBar::SetValue(int value) { bar(hWnd())->setValue(value); }
int ScrollBar::SmallChange() const { return bar(hWnd())->singleStep(); }
void ScrollBar::SetSmallChange(int step) { bar(hWnd())->setSingleStep(step); }
int ScrollBar::LargeChange() const { return bar(hWnd())->pageStep(); }
void ScrollBar::SetLargeChange(int step) { bar(hWnd())->setPageStep(step); }

}  // namespace brisko::forms
