#include "platform/forms/list_box.h"

#include <QtWidgets/QListWidget>

#include "platform/forms/list_access.h"
#include "platform/forms/qt_text.h"

namespace brisko::forms {

ListBox::ListBox(QWidget* parent, std::string name, int index)
    : Control(parent, std::move(name), index, new QListWidget) {
  auto* list = static_cast<QListWidget*>(hWnd());
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (multiSelect_ == vbMultiSelectNone && row >= 0) Click();
  });
  QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this] {
    if (multiSelect_ != vbMultiSelectNone) Click();
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { DblClick(); });
}

int ListBox::ListCount() const { return listCount(hWnd()); }
std::string ListBox::List(int index) const { return listItem(hWnd(), index); }

void ListBox::SetList(int index, std::string_view text) {
  auto* list = static_cast<QListWidget*>(hWnd());
  if (index >= 0 && index < list->count()) list->item(index)->setText(toQt(text));
}

int ListBox::ListIndex() const { return listIndex(hWnd()); }
void ListBox::SetListIndex(int index) { setListIndex(hWnd(), index); }
std::int32_t ListBox::ItemData(int index) const { return itemData(hWnd(), index); }
void ListBox::SetItemData(int index, std::int32_t value) { setItemData(hWnd(), index, value); }

void ListBox::AddItem(std::string_view text, int index) {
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
  list->setSelectionMode(mode == vbMultiSelectSimple     ? QAbstractItemView::MultiSelection
                         : mode == vbMultiSelectExtended ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const { return isItemSelected(hWnd(), index); }
void ListBox::SetSelected(int index, bool selected) { setItemSelected(hWnd(), index, selected); }

int ListBox::SelCount() const {
  auto* list = static_cast<QListWidget*>(hWnd());
  if (multiSelect_ == vbMultiSelectNone) return list->currentRow() >= 0 ? 1 : 0;
  return static_cast<int>(list->selectedItems().size());
}

int ListBox::TopIndex() const { return topIndex(hWnd()); }
void ListBox::SetTopIndex(int index) { setTopIndex(hWnd(), index); }

}  // namespace brisko::forms
