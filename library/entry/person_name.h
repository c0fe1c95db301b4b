// A full name split into first name, middle initial and last name, as the
// records keep them.
#pragma once

#include <string>

// `full` is written back cleaned: no commas or periods, no blanks at the ends,
// one blank between words. The first word is the first name, the next word's
// first letter the middle initial and the rest the last name; of four or more
// words the first two make the first name when the second has two letters or
// more. A single word is the last name.
void PARSENAME(std::string& full, std::string& first, std::string& middle, std::string& last);
