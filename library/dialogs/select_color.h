// The colour chooser. Colours are 32-bit values with red in the low byte, then green, then blue.
#pragma once

#include <cstdint>

class QWidget;

// The chosen colour, or 0 when cancelled (a chosen black looks the same).
std::int32_t SELECTCOLOR(QWidget* owner, std::int32_t initialColor);
