/*
 * Finds, selects and follows items in list and combo boxes for lookup screens. The searches copy
 * the items into a vector and leave the matching to the functions in brisko::lists. LISTCHANGE and
 * TEXTDIRKEY work as a pair: the key routine puts an item's text into the box, and the box's
 * change handler lets the list follow.
 */
#include "library/lists/list_routines.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <cstdint>
#include <vector>

#include "library/dialogs/message_box.h"
#include "library/entry/entry_keys.h"
#include "library/lists/list_search.h"
#include "platform/forms/edit_access.h"
#include "platform/forms/list_access.h"

namespace {

namespace forms = brisko::forms;

// Takes a fresh copy of the items on each search, so the cost grows with the list but the result
// is never stale.
std::vector<std::string> itemsOf(const QWidget* window) {
  std::vector<std::string> items;
  const int count = forms::listCount(window);
  items.reserve(count);
  for (int i = 0; i < count; ++i) items.push_back(forms::listItem(window, i));
  return items;
}

}  // namespace

int FINDCBEXACT(QWidget* combo, std::string& text) {
  return brisko::lists::findExact(itemsOf(combo), text);
}

int FINDLBEXACT(QWidget* list, std::string& text) {
  return brisko::lists::findExact(itemsOf(list), text);
}

int FINDLBFIRST(QWidget* list, std::string& text) {
  return brisko::lists::findFirst(itemsOf(list), text);
}

int FINDLBSELCOUNT(QWidget* list) {
  // The cast gives null for a combo box or a null pointer, which counts as no selection.
  auto* widget = qobject_cast<QListWidget*>(list);
  return widget ? static_cast<int>(widget->selectedItems().size()) : 0;
}

void LBINITSTORAGE(QWidget*, int, int) {}

int LBGETITEMHEIGHT(QWidget* list, int index) { return forms::listItemHeight(list, index); }

void SELECTLIST(QWidget* list, int select) {
  auto* widget = qobject_cast<QListWidget*>(list);
  if (!widget) return;
  if (select != 0) {
    widget->selectAll();
  } else {
    widget->clearSelection();
  }
}

void SETHSCROLL(QWidget* list, int extent) {
  // Only the low 16 bits count, as a signed number: an extent of 70000 becomes 4464.
  forms::setListHorizontalExtent(list, static_cast<std::int16_t>(extent));
}

void SETTABSTOP(QWidget* list, int t1, int t2) {
  forms::setListTabStops(list, static_cast<std::int16_t>(t1), static_cast<std::int16_t>(t2));
}

void LISTCHANGE(QWidget* list, QWidget* edit, int strict) {
  // Only the first 100 characters take part. When strict shortens a text of 120, the box is left
  // with 99.
  const std::string text = forms::editText(edit).substr(0, 100);
  const int found = brisko::lists::findFirst(itemsOf(list), text);
  // The list follows quietly, raising no Click: a screen's Click puts the picked entry into the
  // box, which would replace the digits typed so far with the first account they begin.
  const QSignalBlocker quiet(list);
  if (found >= 0) {
    forms::setListIndex(list, found);
    forms::setTopIndex(list, found);
  } else if (static_cast<std::int16_t>(strict) == 0) {
    // Without strict, an unknown text moves the list back to its first item and leaves the box
    // alone.
    if (forms::listCount(list) > 0) forms::setListIndex(list, 0);
  } else if (!text.empty()) {
    // The box's change handler runs again with the shorter text.
    QApplication::beep();
    // Each pass removes one character until some item begins with the rest or nothing is left. If
    // items begin with 12 but none with 12x, typing 12x leaves 12.
    const std::string shorter = text.substr(0, text.size() - 1);
    forms::setEditText(edit, shorter);
    // Puts the caret behind the last character, so typing goes on at the end.
    forms::setEditSelection(edit, static_cast<int>(shorter.size()), 0);
  }
}

// The window itself tells a combo box from a list box.
int LISTSEARCH(QWidget* control, std::string& text, int /*isCombo*/) {
  const int found = brisko::lists::findFirst(itemsOf(control), text);
  if (found < 0) {
    MBPLAINMSG("No items beginning with:\n" + text);
    return -1;
  }
  // Drops earlier picks in a multiple-selection list, so that only the found item is selected. A
  // failed search returns before this and leaves the selection as it was.
  if (auto* list = qobject_cast<QListWidget*>(control)) list->clearSelection();
  forms::setListIndex(control, found);
  forms::setTopIndex(control, found);
  return found;
}

void TEXTDIRKEY(QWidget* edit, QWidget* list, int& keyCode, int width) {
  const auto next =
      brisko::lists::dirKeyIndex(keyCode, forms::listIndex(list), forms::listCount(list));
  // When there is no item to go to, the box keeps its text.
  if (next) forms::setEditText(edit, brisko::lists::itemHead(forms::listItem(list, *next), width));
  BKSHIGHLIGHT(edit);
  // A code of 0 marks the key as handled, so the box doesn't act on it as well.
  keyCode = 0;
}
