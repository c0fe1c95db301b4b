#include "library/frame/window_utils.h"

#include <QtGui/QAction>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include "platform/testing/temp_folder.h"

namespace {

TEST(WindowUtilsTest, CentredHalfACaptionLower) {
  struct Case {
    QRect window;
    QRect owner;
    int caption;
    QPoint topLeft;
  };
  const Case cases[] = {
      {{0, 0, 301, 201}, {100, 50, 800, 600}, 20, {349, 259}},
      {{500, 500, 300, 200}, {100, 50, 800, 600}, 21, {350, 260}},  // odd caption: 21 / 2 = 10
      {{0, 0, 301, 201}, {0, 0, 100, 100}, 20, {-100, -40}},        // larger than the owner
      {{0, 0, 100, 100}, {-500, 10, 300, 300}, 0, {-400, 110}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centeredTopLeft(c.window, c.owner, c.caption), c.topLeft)
        << c.window.width() << "x" << c.window.height();
  }
}

TEST(WindowUtilsTest, CentreWindowOverOwnerOrActiveWindow) {
  QWidget owner;
  owner.setGeometry(200, 150, 640, 480);
  owner.show();
  QWidget dialog;
  dialog.resize(300, 100);
  dialog.show();
  const QPoint expected =
      centeredTopLeft(dialog.frameGeometry(), owner.frameGeometry(), MENUHEIGHT());

  BKSCENTERWINDOW(&dialog, &owner);
  EXPECT_EQ(dialog.frameGeometry().topLeft(), expected);
  EXPECT_EQ(dialog.size(), QSize(300, 100));

  owner.activateWindow();
  QCoreApplication::processEvents();
  if (QApplication::activeWindow() != &owner) GTEST_SKIP() << "no window activation here";
  dialog.move(0, 0);
  BKSCENTERWINDOW(&dialog, nullptr);
  EXPECT_EQ(dialog.frameGeometry().topLeft(), expected);
}

TEST(WindowUtilsTest, MenuBarBoldWithItemsAtTheRight) {
  struct Case {
    int items;
    int lastItem;
    int rightItem;
    int leftCount;  // items that stay in the bar; the rest go to its right corner
  };
  const Case cases[] = {
      {4, 3, 3, 3},   // report viewer: Help at the right
      {8, 7, 6, 6},   // payroll: "Check for Update" and Help at the right
      {8, 7, 7, 7},
      {3, 5, -1, 3},  // no right item; lastItem past the end
      {8, 5, 6, 8},   // right item past lastItem: nothing moves
  };
  for (const Case& c : cases) {
    QMainWindow window;
    QList<QAction*> actions;
    for (int i = 0; i < c.items; ++i) {
      actions.push_back(window.menuBar()->addMenu(QString("Menu%1").arg(i))->menuAction());
    }
    WNDMENUBOLD(&window, c.lastItem, c.rightItem);

    QMenuBar* bar = window.menuBar();
    auto* right = qobject_cast<QMenuBar*>(bar->cornerWidget(Qt::TopRightCorner));
    ASSERT_EQ(bar->actions(), actions.mid(0, c.leftCount)) << c.items << "," << c.rightItem;
    if (c.leftCount < c.items) {
      ASSERT_NE(right, nullptr);
      EXPECT_EQ(right->actions(), actions.mid(c.leftCount));
    } else {
      EXPECT_EQ(right, nullptr);
    }
    for (int i = 0; i < c.items; ++i) {
      EXPECT_EQ(actions[i]->font().bold(), i <= c.lastItem) << "item " << i;
    }
    // The bar draws its items in its own font: it is bold when all it shows is.
    EXPECT_EQ(bar->font().bold(), c.leftCount - 1 <= c.lastItem) << c.items << "," << c.lastItem;
    if (right != nullptr) {
      EXPECT_TRUE(right->font().bold());
    }
  }
}

}  // namespace
