// A list box. ListIndex is the current item (-1 none); each item carries an
// ItemData. In a single-selection list Click follows every change of the current
// item, made by the user or by code. In a multiple-selection list Click follows
// each click, Shift- or Ctrl-click, drag or key of the user's that changes the
// selection, once the whole change is made; selecting from code raises nothing,
// so a handler that trims the selection is not run item by item. Adding, removing
// and clearing items raise nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/forms/control.h"

namespace brisko::forms {

class ListBox : public Control {
 public:
  enum MultiSelect { vbMultiSelectNone = 0, vbMultiSelectSimple = 1, vbMultiSelectExtended = 2 };

  ListBox(QWidget* parent, std::string name, int index = -1);

  int ListCount() const;
  // "" outside 0..ListCount-1.
  std::string List(int index) const;
  void SetList(int index, std::string_view text);
  // The ListIndex item's text.
  std::string Text() const { return List(ListIndex()); }
  int ListIndex() const;
  // std::out_of_range outside -1..ListCount-1.
  void SetListIndex(int index);
  // std::out_of_range outside 0..ListCount-1.
  std::int32_t ItemData(int index) const;
  void SetItemData(int index, std::int32_t value);

  // At `index`, or at the end (in its place when Sorted) for -1.
  void AddItem(std::string_view text, int index = -1);
  // Where the last AddItem put its item.
  int NewIndex() const { return newIndex_; }
  void RemoveItem(int index);
  void Clear();
  bool Sorted() const;
  void SetSorted(bool sorted);

  int MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(int mode);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  int TopIndex() const;
  void SetTopIndex(int index);

 private:
  int newIndex_ = -1;
  int multiSelect_ = vbMultiSelectNone;
};

}  // namespace brisko::forms
