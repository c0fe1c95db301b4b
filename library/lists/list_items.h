// The library's own item routines over list and combo boxes, for its dialogs,
// list fillers, calculator tape and report viewer. Texts read back are cut at 255
// characters, as the library always read them.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

std::string CBGETTEXT(QWidget* combo, int index);
// The chosen item, -1 for none.
int CBGETCURSEL(QWidget* combo);
// Returns the new item's index.
int CBADDSTRING(QWidget* combo, const std::string& text);
void CBINITSTORAGE(QWidget* combo, int items, int bytes);
void CBSETITEMDATA(QWidget* combo, int index, std::int32_t data);

// Returns the new item's index (its place in a sorted list).
int LBADDSTRING(QWidget* list, const std::string& text);
int LBGETCOUNT(QWidget* list);
// -1 when item `index` is selected, else 0.
int LBGETSEL(QWidget* list, int index);
std::string LBGETTEXT(QWidget* list, int index);
void LBRESETCONTENT(QWidget* list);
void LBSETITEMDATA(QWidget* list, int index, std::int32_t data);
