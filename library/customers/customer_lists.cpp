// The customer routines that touch list controls.
#include <initializer_list>

#include "library/customers/customer_files.h"
#include "library/customers/customer_routines.h"
#include "library/lists/list_items.h"
#include "library/lists/list_routines.h"
#include "platform/forms/list_access.h"

std::int32_t ARFILLCUSTARRAY(QWidget* list1, QWidget* list2, QWidget* list3, QWidget* list4) {
  using namespace brisko;
  // The index is built once, and positions elsewhere refer to it. The loop below adds items in its
  // order, so row i of an unsorted list is customer position i.
  const std::vector<CustomerListing> listings = customerFiles().buildCustomerIndex();
  const int count = static_cast<int>(listings.size());
  const struct {
    QWidget* list;
    int itemBytes;
  } lists[] = {{list1, 11}, {list2, 11}, {list3, 51}, {list4, 43}};
  for (const auto& l : lists) {
    // Storage is reserved after clearing and before adding. With 6 customers, list 3 asks for room
    // for 6 items and 306 bytes.
    if (l.list == nullptr) continue;
    LBRESETCONTENT(l.list);
    LBINITSTORAGE(l.list, count, count * l.itemBytes);
  }
  for (const CustomerListing& c : listings) {
    const std::string codeAndName = c.code + "\t" + c.name;
    if (list1 != nullptr) LBADDSTRING(list1, c.code);
    if (list2 != nullptr) LBADDSTRING(list2, c.code);
    // List 4 must get its item before list 3, whose item data is the row returned here. Without
    // list 4 that data is -1.
    int k = -1;
    if (list4 != nullptr) k = LBADDSTRING(list4, codeAndName);
    // List 3 may sort its items by ZIP; the item data leads back to the customer.
    if (list3 != nullptr) LBSETITEMDATA(list3, LBADDSTRING(list3, c.zip + "\t" + codeAndName), k);
  }
  return count;
}

void ARSELECTEMAIL(QWidget* list, std::int32_t wantEmail, std::int32_t byPosition) {
  using namespace brisko;
  if (list == nullptr) return;
  const int count = forms::listCount(list);
  // Everything is deselected first, so an item whose customer cannot be read stays unselected.
  for (int i = 0; i < count; ++i) forms::setItemSelected(list, i, false);
  for (int i = 0; i < count; ++i) {
    const std::int32_t position = byPosition != 0 ? i : forms::itemData(list, i);
    CustomerRec c;
    if (!customerFiles().getCustomer(position, c)) continue;
    // Only flags 0 and 1 can match; a record holding 2 is selected by neither request.
    if ((c.EmailStatements == 1 && wantEmail != 0) || (c.EmailStatements == 0 && wantEmail == 0)) {
      forms::setItemSelected(list, i, true);
    }
  }
}
