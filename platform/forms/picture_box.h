// A picture box: shows a picture and can hold other controls (pass hWnd() as
// their parent). An Image shows a picture only, stretched when Stretch is set.
#pragma once

#include <QtGui/QPixmap>
#include <string>

#include "platform/forms/control.h"

namespace brisko::forms {

class PictureBox : public Control {
 public:
  PictureBox(QWidget* parent, std::string name, int index = -1);

  QPixmap Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);
  // Loads a picture file; false (and the picture unchanged) when it cannot be read.
  bool LoadPicture(const std::string& path);
  // 0 none, 1 a single line round the box.
  void SetBorderStyle(int style);
  // Clears what the box shows.
  void Cls();

 protected:
  PictureBox(QWidget* parent, std::string name, int index, bool scaled);

 private:
  QPixmap picture_;
};

class Image : public PictureBox {
 public:
  Image(QWidget* parent, std::string name, int index = -1);

  bool Stretch() const;
  void SetStretch(bool stretch);
};

}  // namespace brisko::forms
