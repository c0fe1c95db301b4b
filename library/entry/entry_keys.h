// The library's key routines for the programs' amount and date text boxes. Each
// reads the box, applies the rule of num_input.h or date_keys.h and writes the
// result back; a key code or character set to 0 tells the box to ignore the key.
#pragma once

#include <string>

class QWidget;

// Selects the whole text of the edit and scrolls the caret into view.
void BKSHIGHLIGHT(QWidget* edit);

// An amount field's key-down. `next` (may be null) takes the focus after a minus.
// The adding-machine state of calc mode lasts from one key to the next.
void NUMINPUT(QWidget* edit, int decimals, float maxValue, int calcMode, int& keyCode,
              QWidget* next);

// A date field's key-press character; the separator is the one SETDATEFMT gave.
int BADDATECHAR(int& keyAscii);

// Left and Right in a date field: select the part before or after `part`.
void CHGDATE(int& keyCode, QWidget* edit, std::string& text, int& part);

// End, Home, Up and Down in a date field: step the selected part. `text` is
// written back with the new value.
void SCROLLDATE(int& keyCode, QWidget* edit, std::string& text, int part);
