// Scroll bars. Change follows every new Value (keys, clicks, a released thumb or
// code); Scroll follows the thumb while it is dragged.
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace brisko::forms {

class ScrollBar : public Control {
 public:
  int Min() const;
  void SetMin(int value);
  int Max() const;
  void SetMax(int value);
  int Value() const;
  void SetValue(int value);
  int SmallChange() const;
  void SetSmallChange(int step);
  int LargeChange() const;
  void SetLargeChange(int step);

  Event<> Change;
  Event<> Scroll;

 protected:
  ScrollBar(QWidget* parent, std::string name, int index, Qt::Orientation orientation);
};

class HScrollBar : public ScrollBar {
 public:
  HScrollBar(QWidget* parent, std::string name, int index = -1)
      : ScrollBar(parent, std::move(name), index, Qt::Horizontal) {}
};

class VScrollBar : public ScrollBar {
 public:
  VScrollBar(QWidget* parent, std::string name, int index = -1)
      : ScrollBar(parent, std::move(name), index, Qt::Vertical) {}
};

}  // namespace brisko::forms
