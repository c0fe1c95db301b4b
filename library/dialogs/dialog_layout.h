// Placement and font size shared by the library's small dialogs.
#pragma once

#include <cstdint>

class QWidget;

// Moves `dialog` over `owner` (the active window when null): centred across and a little above
// the middle. Size and window order stay.
void WNDLOCATEMSG(QWidget* dialog, QWidget* owner);

// The dialogs' font size in points for the primary screen: 12 above 1024 pixels wide, 10 above
// 800, else 8; the first two scaled down on screens above 96 dpi.
std::int32_t DLGFONTSIZE();
