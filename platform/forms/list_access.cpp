/*
 * Gives list boxes and combo boxes one set of item operations. Each function finds out at run time
 * which of the two widgets it was given and forwards to it; other windows count as having no
 * items. All state lives with the widget: text and ItemData in its items, the sorted flag in a
 * dynamic property, tab stops and horizontal extent in a delegate installed on first need. Adding,
 * removing and clearing block the widget's signals, while choosing an item does not, so that
 * listeners hear of it.
 */
#include "platform/forms/list_access.h"

#include <QtCore/QVariant>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtCore/QSignalBlocker>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyledItemDelegate>
#include <algorithm>
#include <stdexcept>

#include "platform/forms/qt_text.h"

namespace brisko::forms {
namespace {

// The flag sits on the widget so that every caller holding the window sees the same value. A
// widget without it reads as false, so lists start unsorted.
constexpr char kSortedProperty[] = "briskoSorted";

// The const_cast lets the reading functions share this lookup with the changing ones. The result
// is nullptr for another kind of window.
QListWidget* asList(const QWidget* window) {
  return qobject_cast<QListWidget*>(const_cast<QWidget*>(window));
}
QComboBox* asCombo(const QWidget* window) {
  return qobject_cast<QComboBox*>(const_cast<QWidget*>(window));
}

// Draws items with the list's tab stops and reports them at least as wide as
// its horizontal extent.
class ListItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QTextOption textOption;
  int extent = 0;

  // The style draws the background and selection of an item whose text has been removed, then the
  // text is drawn on top with textOption, which carries the tab stops.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    // This fills in the item's text from the model, so the text can be taken only afterwards. It
    // must be cleared before drawControl or it would be drawn twice.
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // The view uses the same painter for other items, so the font and pen set here must not
    // outlast this one.
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                           : QPalette::Text));
    painter->drawText(QRectF(area), text, textOption);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // With an extent of 500, an item 300 pixels wide reports 500 and one 620 wide keeps 620.
    size.setWidth(std::max(size.width(), extent));
    return size;
  }
};

// Later calls find the delegate installed by the first, so tab stops and extent end up in the same
// object. The list owns it as its parent, since setItemDelegate takes no ownership.
ListItemDelegate* itemDelegateOf(QListWidget* list) {
  if (auto* delegate = dynamic_cast<ListItemDelegate*>(list->itemDelegate())) return delegate;
  auto* delegate = new ListItemDelegate(list);
  delegate->textOption.setWrapMode(QTextOption::NoWrap);
  delegate->textOption.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  list->setItemDelegate(delegate);
  return delegate;
}

// A window that is neither list nor combo has a count of 0, so every index throws for it.
void checkIndex(const QWidget* window, int index) {
  if (index < 0 || index >= listCount(window)) {
    throw std::out_of_range("list index " + std::to_string(index) + " out of range");
  }
}

}  // namespace

bool isListWindow(const QWidget* window) { return asList(window) != nullptr; }
bool isComboWindow(const QWidget* window) { return asCombo(window) != nullptr; }

int listCount(const QWidget* window) {
  if (auto* list = asList(window)) return list->count();
  if (auto* combo = asCombo(window)) return combo->count();
  return 0;
}

std::string listItem(const QWidget* window, int index) {
  if (index < 0 || index >= listCount(window)) return {};
  if (auto* list = asList(window)) return fromQt(list->item(index)->text());
  return fromQt(asCombo(window)->itemText(index));
}

int addListItem(QWidget* window, std::string_view text, int index) {
  const QString item = toQt(text);
  const int count = listCount(window);
  // An index from 0 to count is obeyed even in a sorted list; only one outside that range leads to
  // the end or the sorted place.
  if (index < 0 || index > count) {
    index = count;
    if (isSortedList(window)) {
      // After equal items, so that items added in order keep it. The items are in order, so
      // the place is searched by halves: filling a list of thousands one by one stays quick.
      const auto textAt = [window](int i) {
        if (auto* list = asList(window)) return list->item(i)->text();
        return asCombo(window)->itemText(i);
      };
      int low = 0;
      int high = count;
      while (low < high) {
        const int middle = low + (high - low) / 2;
        // "<=" moves past equal items. Adding "PEAR" to "Apple", "Pear", "pear" tries item 1, then
        // item 2, and ends with low = 3, after both equals.
        if (textAt(middle).compare(item, Qt::CaseInsensitive) <= 0) {
          low = middle + 1;
        } else {
          high = middle;
        }
      }
      index = low;
    }
  }
  // Adding, removing and clearing items is no choice of the user's: no Click.
  const QSignalBlocker quiet(window);
  if (auto* list = asList(window)) {
    auto* row = new QListWidgetItem(item);
    row->setData(Qt::UserRole, 0);
    list->insertItem(index, row);
  } else if (auto* combo = asCombo(window)) {
    // Qt chooses the first item added; the list boxes of the design choose none,
    // and an edit keeps its text.
    const int chosen = combo->currentIndex();
    // Inserting and resetting the current index can overwrite the edit's text, so it is saved
    // before both and put back last.
    const QString edited = combo->isEditable() ? combo->currentText() : QString();
    combo->insertItem(index, item, 0);
    // A combo that had a choice needs no help: Qt moves the current index along with the chosen
    // item.
    if (chosen < 0) combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(edited);
  } else {
    return -1;
  }
  return index;
}

void removeListItem(QWidget* window, int index) {
  checkIndex(window, index);
  // Only the widget's own signals are blocked. The model's still reach the view, so the display
  // follows the change.
  const QSignalBlocker quiet(window);
  // The removed item's successor does not become current in its place.
  if (listIndex(window) == index) setListIndex(window, -1);
  if (auto* list = asList(window)) {
    // takeItem hands the item over to the caller, who has to delete it.
    delete list->takeItem(index);
  } else {
    asCombo(window)->removeItem(index);
  }
}

void clearList(QWidget* window) {
  const QSignalBlocker quiet(window);
  if (auto* list = asList(window)) list->clear();
  if (auto* combo = asCombo(window)) combo->clear();
}

// Items already present are not reordered, and the search in addListItem relies on them being in
// order, so set the flag before filling the list.
void setSortedList(QWidget* window, bool sorted) { window->setProperty(kSortedProperty, sorted); }
bool isSortedList(const QWidget* window) { return window->property(kSortedProperty).toBool(); }

std::int32_t itemData(const QWidget* window, int index) {
  checkIndex(window, index);
  if (auto* list = asList(window)) return list->item(index)->data(Qt::UserRole).toInt();
  // A combo's itemData reads Qt::UserRole by default, the same role the list branch names.
  return asCombo(window)->itemData(index).toInt();
}

void setItemData(QWidget* window, int index, std::int32_t value) {
  checkIndex(window, index);
  if (auto* list = asList(window)) {
    list->item(index)->setData(Qt::UserRole, value);
  } else {
    asCombo(window)->setItemData(index, value);
  }
}

int listIndex(const QWidget* window) {
  if (auto* list = asList(window)) return list->currentRow();
  if (auto* combo = asCombo(window)) return combo->currentIndex();
  return -1;
}

void setListIndex(QWidget* window, int index) {
  // -1 is accepted here, unlike in checkIndex, and means no choice.
  if (index < -1 || index >= listCount(window)) {
    throw std::out_of_range("list index " + std::to_string(index) + " out of range");
  }
  if (auto* list = asList(window)) {
    if (index < 0) {
      list->setCurrentRow(-1);
      // Losing the current row does not by itself deselect the items of a multiple-selection list.
      list->clearSelection();
    } else {
      // A single-selection list keeps one item selected: the selection model itself would
      // add the new item to the old.
      const bool single = list->selectionMode() == QAbstractItemView::SingleSelection;
      // In a multiple-selection list the others stay selected: with item 1 selected, setting 3
      // leaves both.
      list->setCurrentRow(index, single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
    }
  } else if (auto* combo = asCombo(window)) {
    combo->setCurrentIndex(index);
  }
}

bool isItemSelected(const QWidget* window, int index) {
  checkIndex(window, index);
  if (auto* list = asList(window)) return list->item(index)->isSelected();
  return asCombo(window)->currentIndex() == index;
}

void setItemSelected(QWidget* window, int index, bool selected) {
  checkIndex(window, index);
  if (auto* list = asList(window)) {
    list->item(index)->setSelected(selected);
  } else if (selected) {
    asCombo(window)->setCurrentIndex(index);
  }
}

int topIndex(const QWidget* window) {
  if (auto* list = asList(window)) {
    if (list->count() == 0) return 0;
    // The item under a point just inside the viewport's corner is the first in view. A combo
    // reports 0 below.
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
  }
  return 0;
}

void setTopIndex(QWidget* window, int index) {
  // An index out of range is ignored here, not thrown.
  if (index < 0 || index >= listCount(window)) return;
  if (auto* list = asList(window)) {
    list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
  } else if (auto* combo = asCombo(window)) {
    combo->view()->scrollTo(combo->model()->index(index, 0), QAbstractItemView::PositionAtTop);
  }
}

int listItemHeight(const QWidget* window, int index) {
  if (auto* list = asList(window)) {
    if (index >= 0 && index < list->count()) {
      const int height = list->visualItemRect(list->item(index)).height();
      // An item that is not laid out, a hidden one for example, has an empty rectangle; the font's
      // height then stands in.
      if (height > 0) return height;
    }
    return list->fontMetrics().height();
  }
  if (auto* combo = asCombo(window)) {
    // An index of -1 asks for row 0. sizeHintForRow gives -1 for a missing row, hence the
    // fallback.
    const int height = combo->view()->sizeHintForRow(std::max(index, 0));
    return height > 0 ? height : combo->fontMetrics().height();
  }
  return 0;
}

void setListTabStops(QWidget* window, int first, int second) {
  auto* list = asList(window);
  if (!list) return;
  // Dividing by 4.0 keeps the fraction: an average width of 7 makes a unit 1.75 pixels, so a stop
  // at 20 falls at 35.
  const qreal unit = list->fontMetrics().averageCharWidth() / 4.0;
  ListItemDelegate* delegate = itemDelegateOf(list);
  if (second != 0) {
    delegate->textOption.setTabArray({first * unit, second * unit});
  } else {
    // An earlier pair of stops would otherwise stay in force before the repeating distance.
    delegate->textOption.setTabArray({});
    delegate->textOption.setTabStopDistance(first * unit);
  }
  list->viewport()->update();
}

void setListHorizontalExtent(QWidget* window, int pixels) {
  auto* list = asList(window);
  if (!list) return;
  itemDelegateOf(list)->extent = pixels;
  list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The extent enters through sizeHint, so the items must be laid out again. Tab stops affect only
  // painting, and a repaint is enough for them.
  list->doItemsLayout();
}

}  // namespace brisko::forms
