// The next check, invoice or reference number after one held as text.
#pragma once

#include <string>

// The number at the start of `text` (0 when it starts with no digit) plus one,
// keeping the text's width when it starts with a zero: "00099" gives "00100",
// "99" gives "100", "0" gives "1".
std::string INCNUMSTR(std::string& text);
