/*
 * A list box over a QListWidget whose items are handled by the shared list routines. Click has two
 * sources, chosen by the selection mode. In single selection it follows the current row, so
 * choosing an item from code raises it too. In the multiple modes it comes from UserSelectList,
 * which reports only changes made by the user's mouse or keys. The mode is looked up at each
 * event, so changing it needs no reconnecting.
 */
#include "platform/forms/list_box.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QListWidget>
#include <functional>

#include "platform/forms/list_access.h"
#include "platform/forms/qt_text.h"

namespace brisko::forms {

namespace {

// A list window that says when a click, a drag or a key of the user's has changed its
// selection: once, after the view has applied the whole of it (a Shift-click clears and
// selects in several steps). Changes made by code are not the user's.
class UserSelectList : public QListWidget {
 public:
  std::function<void()> userSelected;

  UserSelectList() {
    // This only notes the change. The signal can come several times within one event, so reporting
    // waits until byUser has seen the whole event handled.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { changed_ = true; });
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    byUser([&] { QListWidget::mousePressEvent(event); });
  }
  // Dragging can extend the selection, so moves are watched as well as presses.
  void mouseMoveEvent(QMouseEvent* event) override {
    byUser([&] { QListWidget::mouseMoveEvent(event); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    byUser([&] { QListWidget::mouseReleaseEvent(event); });
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    byUser([&] { QListWidget::mouseDoubleClickEvent(event); });
  }
  void keyPressEvent(QKeyEvent* event) override {
    byUser([&] { QListWidget::keyPressEvent(event); });
  }

 private:
  template <typename Handle>
  void byUser(Handle handle) {
    // Clears what code may have changed since the last event, so that it is not taken for the
    // user's doing.
    changed_ = false;
    handle();
    if (changed_ && userSelected) {
      changed_ = false;
      // This comes last, once the view has finished with the event, so a handler reads the final
      // selection.
      userSelected();
    }
  }

  bool changed_ = false;
};

}  // namespace

ListBox::ListBox(QWidget* parent, std::string name, int index)
    : Control(parent, std::move(name), index, new UserSelectList) {
  auto* list = static_cast<UserSelectList*>(hWnd());
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
    // A row of -1 means the choice was cleared, which is no Click.
    if (multiSelect_ == vbMultiSelectNone && row >= 0) Click();
  });
  list->userSelected = [this] {
    if (multiSelect_ != vbMultiSelectNone) Click();
  };
  QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { DblClick(); });
}

int ListBox::ListCount() const { return listCount(hWnd()); }
std::string ListBox::List(int index) const { return listItem(hWnd(), index); }

void ListBox::SetList(int index, std::string_view text) {
  auto* list = static_cast<QListWidget*>(hWnd());
  // An index out of range is ignored. The text changes in place, so even in a sorted list the item
  // does not move.
  if (index >= 0 && index < list->count()) list->item(index)->setText(toQt(text));
}

int ListBox::ListIndex() const { return listIndex(hWnd()); }
// In single selection a change to another item raises Click before this returns, so a Click
// handler that sets the index is entered again.
void ListBox::SetListIndex(int index) { setListIndex(hWnd(), index); }
std::int32_t ListBox::ItemData(int index) const { return itemData(hWnd(), index); }
void ListBox::SetItemData(int index, std::int32_t value) { setItemData(hWnd(), index, value); }

void ListBox::AddItem(std::string_view text, int index) {
  // addListItem returns the place actually used, which in a sorted list the caller cannot know
  // beforehand.
  newIndex_ = addListItem(hWnd(), text, index);
}

void ListBox::RemoveItem(int index) { removeListItem(hWnd(), index); }
void ListBox::Clear() {
  clearList(hWnd());
  newIndex_ = -1;
}

bool ListBox::Sorted() const { return isSortedList(hWnd()); }
void ListBox::SetSorted(bool sorted) { setSortedList(hWnd(), sorted); }

void ListBox::SetMultiSelect(int mode) {
  multiSelect_ = mode;
  auto* list = static_cast<QListWidget*>(hWnd());
  // Any mode other than simple or extended gives single selection.
  list->setSelectionMode(mode == vbMultiSelectSimple     ? QAbstractItemView::MultiSelection
                         : mode == vbMultiSelectExtended ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const { return isItemSelected(hWnd(), index); }
void ListBox::SetSelected(int index, bool selected) { setItemSelected(hWnd(), index, selected); }

int ListBox::SelCount() const {
  auto* list = static_cast<QListWidget*>(hWnd());
  // In single selection the current row stands for the selection. In the other modes it is merely
  // the item with the focus, possibly unselected, so the selected items are counted.
  if (multiSelect_ == vbMultiSelectNone) return list->currentRow() >= 0 ? 1 : 0;
  return static_cast<int>(list->selectedItems().size());
}

int ListBox::TopIndex() const { return topIndex(hWnd()); }
void ListBox::SetTopIndex(int index) { setTopIndex(hWnd(), index); }

}  // namespace brisko::forms
