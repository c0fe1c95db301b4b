/*
 * Shows a pixmap through a QLabel and keeps a copy of it, so Picture() answers from the member
 * while the label does the drawing. The public constructor and that of Image both go through the
 * protected one, which builds the label, and then set the border their kind starts with.
 * LoadPicture ends in SetPicture, which keeps the member and the label in step.
 */
#include "platform/forms/picture_box.h"

#include <QtWidgets/QLabel>

#include "platform/forms/qt_text.h"

namespace brisko::forms {

PictureBox::PictureBox(QWidget* parent, std::string name, int index)
    : PictureBox(parent, std::move(name), index, false) {
  SetBorderStyle(1);
}

PictureBox::PictureBox(QWidget* parent, std::string name, int index, bool scaled)
    : Control(parent, std::move(name), index, new QLabel) {
  auto* label = static_cast<QLabel*>(hWnd());
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setScaledContents(scaled);
  label->setFocusPolicy(Qt::NoFocus);
  setMouseClicks(true);
}

void PictureBox::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  static_cast<QLabel*>(hWnd())->setPixmap(picture);
}

bool PictureBox::LoadPicture(const std::string& path) {
  QPixmap picture;
  // The file is read into a local, so a failed load touches neither picture_ nor the label.
  if (!picture.load(toQt(path))) return false;
  SetPicture(picture);
  return true;
}

void PictureBox::SetBorderStyle(int style) {
  static_cast<QLabel*>(hWnd())->setFrameStyle(style == 0 ? QFrame::NoFrame
                                                         : QFrame::Box | QFrame::Plain);
}

void PictureBox::Cls() {
  picture_ = QPixmap();
  static_cast<QLabel*>(hWnd())->clear();
}

Image::Image(QWidget* parent, std::string name, int index)
    : PictureBox(parent, std::move(name), index, false) {
  SetBorderStyle(0);
}

bool Image::Stretch() const { return static_cast<QLabel*>(hWnd())->hasScaledContents(); }
void Image::SetStretch(bool stretch) { static_cast<QLabel*>(hWnd())->setScaledContents(stretch); }

}  // namespace brisko::forms
