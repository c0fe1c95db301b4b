// APFILLVNDARRAY: the one vendor routine that touches list controls.
#include <initializer_list>

#include "library/lists/list_items.h"
#include "library/lists/list_routines.h"
#include "library/vendors/vendor_files.h"
#include "library/vendors/vendor_routines.h"

// The vendor index is rebuilt from the file first, and its code order then fills the lists, so a
// row number can be used as a vendor position.
std::int32_t APFILLVNDARRAY(QWidget* list1, QWidget* list2, QWidget* list3) {
  using namespace brisko;
  const std::vector<VendorListing> listings = vendorFiles().buildVendorIndex();
  const int count = static_cast<int>(listings.size());
  // Emptied even when there are no vendors, so rows of an earlier fill cannot outlive the index
  // they stood for.
  for (QWidget* list : {list1, list2, list3}) {
    if (list != nullptr) LBRESETCONTENT(list);
  }
  if (list1 != nullptr) {
    SETTABSTOP(list1, 72, 0);  // names line up after the codes
    SETHSCROLL(list1, 450);
    // 44 a row covers a code of 10, the tab, a name of 32 and one more; the 11 below is a code and
    // one more.
    LBINITSTORAGE(list1, count, count * 44);
  }
  for (QWidget* list : {list2, list3}) {
    if (list != nullptr) LBINITSTORAGE(list, count, count * 11);
  }
  for (const VendorListing& v : listings) {
    if (list1 != nullptr) LBADDSTRING(list1, v.code + "\t" + v.name);
    if (list2 != nullptr) LBADDSTRING(list2, v.code);
    if (list3 != nullptr) LBADDSTRING(list3, v.code);
  }
  return count;
}
