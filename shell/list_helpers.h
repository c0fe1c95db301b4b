// The list helpers the programs' screens share: type-ahead search and row selection.
#pragma once

#include <string>

#include "platform/forms/list_box.h"

namespace brisko::shell {

// A typed character searches the list for the text typed within the last three seconds
// (a longer pause starts a new search); the key itself is swallowed. Enter and the other
// control characters pass untouched.
void ListTypeAhead(forms::Control& list, int& keyAscii, bool isCombo);
// The pure rule of ListTypeAhead: the text to search for, given the last key's time.
std::string typeAheadSearchText(const std::string& typedSoFar, int lastKeySeconds, int nowSeconds, char key);

// Selects row i alone and makes it the top row.
void SelectListRow(forms::ListBox& list, int row);
// Selects every row, shows the last and gives the list the focus when it is on view.
void SelectAllRows(forms::ListBox& list);

}  // namespace brisko::shell
