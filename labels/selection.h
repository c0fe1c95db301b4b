// Which names go into the next run: the city, state and ZIP lists, the selection list's
// items per mode, the Excluded marks with the source's filters, and the run's count.
#pragma once

#include <string>
#include <vector>

#include "labels/label_name_rec.h"
#include "labels/name_sources.h"

namespace brisko {

// The distinct upper-case values of the names, full width, sorted ascending.
struct NameLists {
  std::vector<std::string> cities;  // 16 wide
  std::vector<std::string> states;  // 16 wide
  std::vector<std::string> zips;    // 10 wide
};
NameLists buildNameLists(const std::vector<LabelNameRec>& names);

enum class SelectionMode { All = 0, Names = 1, Zips = 2, Cities = 3, States = 4 };

// The selection list's items for a mode: "Print All", each name's Name 1 and code with a tab
// between, or the values of one list.
std::vector<std::string> selectionItems(SelectionMode mode, const std::vector<LabelNameRec>& names,
                                        const NameLists& lists);
// The selection caption: the source entry's first four characters, ": " and the mode's word.
std::string selectionCaption(const std::string& sourceEntry, SelectionMode mode);

struct SelectionFilters {
  bool includeZeroBalances = false;    // "Zero Bal. Customers"
  bool includeCreditBalances = false;  // "Credit Bal. Customers"
  bool includeFormerEmployees = false; // "Ex-Employees"
};

// Sets every record's Excluded mark from the mode and the selected items of the selection
// list (their indexes into `items`), then applies the source's filter.
void ApplySelection(std::vector<LabelNameRec>& names, SelectionMode mode,
                    const std::vector<std::string>& items, const std::vector<int>& selected,
                    const std::string& sourceEntry, const SelectionFilters& filters);
void FilterCustomerBalances(std::vector<LabelNameRec>& names, const SelectionFilters& filters);
void FilterFormerEmployees(std::vector<LabelNameRec>& names, const SelectionFilters& filters);

enum class LabelType { ThreeAcross = 0, SingleColumn = 1, TwoAcross = 2 };

struct RunCountInput {
  bool emailMode = false;
  bool perNameChecked = false;  // box 221
  int perName = 1;              // scroll bar 99
  LabelType labelType = LabelType::ThreeAcross;
};
struct RunCount {
  int count = 0;               // RunCount
  std::string countText;       // "60 Labels", "1 Message"
  std::string perNameCaption;  // "2 Rows Per Name", "1 Label Per Name"
};
RunCount UpdateCountCaption(const std::vector<LabelNameRec>& names, const RunCountInput& in);

// Whether an e-mail run reaches this name: more than four characters of address.
bool hasMailAddress(const LabelNameRec& name);

}  // namespace brisko
