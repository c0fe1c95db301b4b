// IconButtonWndProc: the program buttons' mouse rules. A click starts the program; a right
// click, or a press dragged and released outside the menu window (onto the desktop, say), asks
// for a shortcut; a press released elsewhere inside the window does nothing.
#pragma once

#include <QPushButton>

namespace brisko::menu {

class MenuWindow;

class IconButton : public QPushButton {
 public:
  IconButton(int n, MenuWindow& menu, QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int n_;
  MenuWindow& menu_;
};

}  // namespace brisko::menu
