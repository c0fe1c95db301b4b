/*
 * Passes the library's item calls on to the platform's list access, with the same helpers behind
 * list and combo boxes. Reading text goes through one cut to 255 characters. Item data and
 * selection are touched only after an index check, so a bad index is ignored there.
 */
#include "library/lists/list_items.h"

#include "platform/forms/list_access.h"

namespace {

constexpr std::size_t kLongestItem = 255;

// The index is passed on unchecked; a text shorter than the limit comes back whole.
std::string itemText(QWidget* window, int index) {
  return brisko::forms::listItem(window, index).substr(0, kLongestItem);
}

// Counts the items anew on each call, so an index is judged against the current content. An empty
// list has no valid index.
bool validIndex(QWidget* window, int index) {
  return index >= 0 && index < brisko::forms::listCount(window);
}

}  // namespace

std::string CBGETTEXT(QWidget* combo, int index) { return itemText(combo, index); }
int CBGETCURSEL(QWidget* combo) { return brisko::forms::listIndex(combo); }
int CBADDSTRING(QWidget* combo, const std::string& text) {
  return brisko::forms::addListItem(combo, text);
}
// Accepts the size hint and does nothing with it.
void CBINITSTORAGE(QWidget*, int, int) {}
void CBSETITEMDATA(QWidget* combo, int index, std::int32_t data) {
  if (validIndex(combo, index)) brisko::forms::setItemData(combo, index, data);
}

int LBADDSTRING(QWidget* list, const std::string& text) {
  return brisko::forms::addListItem(list, text);
}
int LBGETCOUNT(QWidget* list) { return brisko::forms::listCount(list); }
int LBGETSEL(QWidget* list, int index) {
  // An index out of range reads as not selected, and isItemSelected isn't asked.
  return validIndex(list, index) && brisko::forms::isItemSelected(list, index) ? -1 : 0;
}
std::string LBGETTEXT(QWidget* list, int index) { return itemText(list, index); }
void LBRESETCONTENT(QWidget* list) { brisko::forms::clearList(list); }
void LBSETITEMDATA(QWidget* list, int index, std::int32_t data) {
  if (validIndex(list, index)) brisko::forms::setItemData(list, index, data);
}
