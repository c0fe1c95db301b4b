// The ZIP or postal code at the end of an address line.
#pragma once

#include <string>

// "62704" from "Springfield, IL 62704" or "...62704-1234" or "...627041234";
// "M5V 3L9" from a line ending in a Canadian postal code, also when a blank and a
// six-letter country name follow it; "00000" when the line ends in no code.
std::string PARSEZIP(std::string& line);
// The same as PARSEZIP.
std::string GETZIP(std::string& line);
