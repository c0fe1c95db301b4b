// The sort picture of a register's column headings: the pointer over heading c puts the
// picture in its place, its foot on the headings' foot, and hides the heading meanwhile; the
// pointer leaving the picture (onto the grid, the screen or another heading) brings the
// heading back. A click on the picture shows it pressed and sorts by column c.
#pragma once

#include <QtCore/QObject>
#include <functional>

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"

namespace brisko::shell {

class HeadingSort : public QObject {
 public:
  // `pictures` gets ImgSort(0), the button, and ImgSort(1), its pressed state, both hidden.
  HeadingSort(forms::Form& form, forms::ControlArray<forms::Label>& headings, int columns,
              forms::ControlArray<forms::Image>& pictures, std::function<void(int column)> sort);

  // The picture over heading `column` (1..columns), as the pointer moving onto it puts it.
  void showOver(int column);
  // Every heading shown, both pictures hidden.
  void hide();
  // The heading the picture covers; 0 while it is hidden.
  int column() const { return column_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void press();

  forms::Form& form_;
  forms::ControlArray<forms::Label>& headings_;
  int columns_;
  forms::ControlArray<forms::Image>& pictures_;
  std::function<void(int)> sort_;
  int column_ = 0;
  bool pressed_ = false;
};

}  // namespace brisko::shell
