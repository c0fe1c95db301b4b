/*
 * Decides which names a run takes and how many labels or messages that makes. buildNameLists and
 * selectionItems supply the rows to choose from, ApplySelection turns the chosen rows into each
 * record's Excluded mark, and UpdateCountCaption counts the included records. ApplySelection sets
 * every mark anew and the filters only add exclusions, so the filters have to come last.
 */
#include "labels/selection.h"

#include <algorithm>

#include "runtime/text.h"

namespace brisko {

namespace {

void addDistinct(std::vector<std::string>& list, const std::string& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// The field a ZIP, city or state selection compares, as the lists hold it.
std::string selectedField(const LabelNameRec& r, SelectionMode mode) {
  switch (mode) {
    case SelectionMode::Zips: return upperText(fixedText(r.Zip, 10));
    case SelectionMode::Cities: return upperText(fixedText(r.City, 16));
    default: return upperText(fixedText(r.State, 16));
  }
}

}  // namespace

NameLists buildNameLists(const std::vector<LabelNameRec>& names) {
  NameLists lists;
  for (const LabelNameRec& r : names) {
    // selectedField pads and upper-cases, so "Austin" and "AUSTIN" make one entry.
    addDistinct(lists.cities, selectedField(r, SelectionMode::Cities));
    addDistinct(lists.states, selectedField(r, SelectionMode::States));
    addDistinct(lists.zips, selectedField(r, SelectionMode::Zips));
  }
  std::sort(lists.cities.begin(), lists.cities.end());
  std::sort(lists.states.begin(), lists.states.end());
  std::sort(lists.zips.begin(), lists.zips.end());
  return lists;
}

std::vector<std::string> selectionItems(SelectionMode mode, const std::vector<LabelNameRec>& names,
                                        const NameLists& lists) {
  switch (mode) {
    case SelectionMode::All: return {"Print All"};
    case SelectionMode::Names: {
      std::vector<std::string> items;
      // One item for each name, in the array's order, because ApplySelection uses a selected row
      // number as an index into names. The array must not be sorted between the two.
      for (const LabelNameRec& r : names) items.push_back(fixedText(r.Name1, 32) + '\t' + fixedText(r.SortingCode, 10));
      return items;
    }
    case SelectionMode::Zips: return lists.zips;
    case SelectionMode::Cities: return lists.cities;
    case SelectionMode::States: return lists.states;
  }
  return {};
}

std::string selectionCaption(const std::string& sourceEntry, SelectionMode mode) {
  // The words are picked by the mode's number, so their order has to follow SelectionMode's
  // values.
  static const char* const kWords[] = {"Print / Send All", "Names", "Zip Codes", "Cities", "States"};
  return sourceEntry.substr(0, 4) + ": " + kWords[static_cast<int>(mode)];
}

void ApplySelection(std::vector<LabelNameRec>& names, SelectionMode mode,
                    const std::vector<std::string>& items, const std::vector<int>& selected,
                    const std::string& sourceEntry, const SelectionFilters& filters) {
  if (mode == SelectionMode::All) {
    for (LabelNameRec& r : names) r.Excluded = 0;
  } else if (mode == SelectionMode::Names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const bool on = std::find(selected.begin(), selected.end(), static_cast<int>(i)) != selected.end();
      names[i].Excluded = on ? 0 : LabelNameRec::kExcluded;
    }
  } else {
    // Each chosen value behind the separator byte 187, so a value matches only whole.
    std::string joined;
    for (int k : selected) {
      if (k >= 0 && static_cast<std::size_t>(k) < items.size()) joined += '\xBB' + items[k];
    }
    for (LabelNameRec& r : names) {
      // The field is looked for in the same padded, upper-case form the lists hold. With no valid
      // row chosen, joined is empty and every name is excluded.
      r.Excluded = joined.find(selectedField(r, mode)) != std::string::npos ? 0 : LabelNameRec::kExcluded;
    }
  }
  // Status means something different in each source, so the source picks the filter; vendors and
  // entered names get neither.
  const std::string prefix = sourceEntry.substr(0, 4);
  if (prefix == "KVAR") FilterCustomerBalances(names, filters);
  if (prefix == "KVPR") FilterFormerEmployees(names, filters);
}

void FilterCustomerBalances(std::vector<LabelNameRec>& names, const SelectionFilters& filters) {
  for (LabelNameRec& r : names) {
    // Status -1 goes with zero balances and -2 with credit balances; other values pass. A name the
    // selection left out stays out.
    if ((r.Status == -1 && !filters.includeZeroBalances) || (r.Status == -2 && !filters.includeCreditBalances)) {
      r.Excluded = LabelNameRec::kExcluded;
    }
  }
}

void FilterFormerEmployees(std::vector<LabelNameRec>& names, const SelectionFilters& filters) {
  if (filters.includeFormerEmployees) return;
  for (LabelNameRec& r : names) {
    // readEmployees gives former employees the 0.
    if (r.Status == 0) r.Excluded = LabelNameRec::kExcluded;
  }
}

// Only the trimmed length is tested: five characters or more count as an address, while "none"
// with its four does not.
bool hasMailAddress(const LabelNameRec& name) { return rtrimText(name.Email).size() > 4; }

RunCount UpdateCountCaption(const std::vector<LabelNameRec>& names, const RunCountInput& in) {
  RunCount out;
  const bool single = in.labelType == LabelType::SingleColumn;
  int n = in.perName;
  if (n > 1) {
    out.perNameCaption = std::to_string(n) + (single ? " Labels Per Name" : " Rows Per Name");
  } else {
    out.perNameCaption = single ? "1 Label Per Name" : "1 Row Per Name";
    // Zero and negative values count as 1, so the multiplication below cannot wipe out the count.
    n = 1;
  }
  for (const LabelNameRec& r : names) {
    if (r.included() && (!in.emailMode || hasMailAddress(r))) ++out.count;
  }
  // Ten included names on three-across labels at 2 rows per name make 10 x 3 x 2 = 60 labels. An
  // e-mail run counts one message per name and is not multiplied.
  if (in.perNameChecked && !in.emailMode) {
    if (in.labelType == LabelType::ThreeAcross) out.count *= 3;
    if (in.labelType == LabelType::TwoAcross) out.count *= 2;
    out.count *= n;
  }
  out.countText = std::to_string(out.count) + (in.emailMode ? " Message" : " Label") + (out.count == 1 ? "" : "s");
  return out;
}

}  // namespace brisko
