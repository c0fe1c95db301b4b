// A combo box: a drop-down list with an edit (Style 0 and 1) or without one
// (Style 2). Click follows every change of the chosen item; Change follows the
// edit's text when typed or set, not when an item is chosen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/forms/control.h"

namespace brisko::forms {

class ComboBox : public Control {
 public:
  enum Style { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

  ComboBox(QWidget* parent, std::string name, int index = -1, int style = vbComboDropdown);

  int Style() const { return style_; }
  void SetStyle(int style);

  // The edit's text, or the chosen item's in a list-only box.
  std::string Text() const;
  // A list-only box chooses the item equal to the text (ignoring case), or none.
  void SetText(std::string_view text);
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);

  int ListCount() const;
  std::string List(int index) const;
  int ListIndex() const;
  void SetListIndex(int index);
  std::int32_t ItemData(int index) const;
  void SetItemData(int index, std::int32_t value);
  void AddItem(std::string_view text, int index = -1);
  int NewIndex() const { return newIndex_; }
  void RemoveItem(int index);
  void Clear();
  bool Sorted() const;
  void SetSorted(bool sorted);

  Event<> Change;
  Event<> DropDown;

 private:
  int style_;
  int newIndex_ = -1;
};

}  // namespace brisko::forms
