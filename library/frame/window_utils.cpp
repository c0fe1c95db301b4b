#include "library/frame/window_utils.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyle>

namespace {

// A widget's rectangle on the screen; a window's includes its frame.
QRect screenRect(const QWidget* widget) {
  if (widget->isWindow()) return widget->frameGeometry();
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QMenuBar* menuBarOf(QWidget* window) {
  if (auto* bar = qobject_cast<QMenuBar*>(window)) return bar;
  return window->findChild<QMenuBar*>();
}

}  // namespace

std::int32_t MENUHEIGHT() {
  if (qApp == nullptr) return 0;
  return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

QPoint centeredTopLeft(const QRect& window, const QRect& owner, int captionHeight) {
  return QPoint(owner.left() + (owner.width() - window.width()) / 2,
                owner.top() + (owner.height() - window.height()) / 2 + captionHeight / 2);
}

void BKSCENTERWINDOW(QWidget* window, QWidget* owner) {
  if (window == nullptr) return;
  if (owner == nullptr) owner = QApplication::activeWindow();
  QRect ownerRect;
  if (owner != nullptr) {
    ownerRect = screenRect(owner);
  } else if (QScreen* screen = window->screen()) {
    ownerRect = screen->availableGeometry();
  } else {
    return;
  }
  const QPoint topLeft = centeredTopLeft(screenRect(window), ownerRect, MENUHEIGHT());
  window->move(window->isWindow() ? topLeft : window->parentWidget()->mapFromGlobal(topLeft));
}

// Qt gives windows no system menu, and no window flag forbids moving or sizing a window
// through the window manager, so there is nothing to remove.
void BKSSETUPMENU(QWidget*, std::int16_t, std::int16_t, std::int16_t) {}

void BKSWINDOWUPDATE(QWidget* window) {
  if (window == nullptr) return;
  window->repaint();
  // A window shown a moment ago is painted only once its expose event has been handled.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WNDMENUBOLD(QWidget* window, std::int32_t lastItem, std::int32_t rightItem) {
  if (window == nullptr) return;
  QMenuBar* bar = menuBarOf(window);
  if (bar == nullptr) return;
  const QList<QAction*> items = bar->actions();
  for (qsizetype i = 0; i < items.size() && i <= lastItem; ++i) {
    QFont font = items[i]->font();
    font.setBold(true);
    items[i]->setFont(font);
  }
  // A menu bar cannot right-align single items; the items from rightItem on move to a second
  // bar in the bar's right corner. The actions themselves stay the same objects.
  // Only an item among those made bold can start the right-hand group.
  if (rightItem >= 0 && rightItem <= lastItem && rightItem < items.size() &&
      !bar->cornerWidget(Qt::TopRightCorner)) {
    auto* right = new QMenuBar(bar);
    for (qsizetype i = rightItem; i < items.size(); ++i) {
      bar->removeAction(items[i]);
      right->addAction(items[i]);
    }
    bar->setCornerWidget(right, Qt::TopRightCorner);
  }
  // A menu bar draws every item in its own font and ignores the items' fonts: a bar whose
  // items are all bold goes bold itself (its pull-down menus are windows and keep theirs).
  for (QMenuBar* b : {bar, qobject_cast<QMenuBar*>(bar->cornerWidget(Qt::TopRightCorner))}) {
    if (b == nullptr || b->actions().isEmpty()) continue;
    const QList<QAction*> shown = b->actions();
    if (std::all_of(shown.begin(), shown.end(), [](const QAction* a) { return a->font().bold(); })) {
      QFont font = b->font();
      font.setBold(true);
      b->setFont(font);
    }
  }
}
