// The library's list and combo routines. A "list" is a list box's window
// (a ListBox's hWnd(), a QListWidget), a "combo" a combo box's, an "edit" a text
// box's. Searches ignore case and run from the first item.
#pragma once

#include <string>

class QWidget;

// Index of the item equal to the text, -1 when none.
int FINDCBEXACT(QWidget* combo, std::string& text);
int FINDLBEXACT(QWidget* list, std::string& text);
// Index of the first item that begins with the text, -1 when none.
int FINDLBFIRST(QWidget* list, std::string& text);
// Number of selected items of a multiple-selection list.
int FINDLBSELCOUNT(QWidget* list);
// Room for a long fill; the lists grow as needed, so nothing to do.
void LBINITSTORAGE(QWidget* list, int items, int bytes);
// Height of item `index` in pixels.
int LBGETITEMHEIGHT(QWidget* list, int index);
// Selects (select non-zero) or deselects every item of a multiple-selection list.
void SELECTLIST(QWidget* list, int select);
// The width in pixels over which the list scrolls sideways.
void SETHSCROLL(QWidget* list, int extent);
// Tab stops in dialog units at t1, and at t2 too when t2 is non-zero.
void SETTABSTOP(QWidget* list, int t1, int t2);

// Type-ahead for a lookup text box, called when its text changes: the list
// follows the text without raising its Click (which is the user's pick). With
// strict set a text that no item begins with loses its last character (with a
// beep), so that no unknown code can be typed.
void LISTCHANGE(QWidget* list, QWidget* edit, int strict);

// Selects the first item beginning with the text and scrolls it to the top; when
// there is none, says "No items beginning with:" and the text. Returns the index
// or -1.
int LISTSEARCH(QWidget* control, std::string& text, int isCombo);

// Page Up, Page Down, End, Home, Up and Down typed in a lookup text box walk the
// list: the box takes the first `width` characters of the item reached (the
// box's change handler then selects it). The box's text is selected and the key
// code set to 0 in every case.
void TEXTDIRKEY(QWidget* edit, QWidget* list, int& keyCode, int width);
