// Small window helpers the programs and the library's dialogs use: caption height,
// centring, system menu, immediate repaint and the bold main menu bar.
#pragma once

#include <cstdint>

class QPoint;
class QRect;
class QWidget;

// The height of a window caption in pixels, as the style draws it; 0 without an application.
std::int32_t MENUHEIGHT();

// Where a window of `window`'s size goes over `owner` (both in screen pixels): centred, and
// half a caption lower than the exact centre. Integer divisions as the programs always did.
QPoint centeredTopLeft(const QRect& window, const QRect& owner, int captionHeight);

// Moves `window` over `owner` (the active window when null; the screen when there is none)
// as centeredTopLeft says, keeping its size.
void BKSCENTERWINDOW(QWidget* window, QWidget* owner);

// Asks for the system menu without Move, Next Window or Size (only the low 16 bits of each
// flag count).
void BKSSETUPMENU(QWidget* window, std::int16_t noMove, std::int16_t noNext, std::int16_t noSize);

// Paints the window and its children now, before the caller goes on with a long step.
void BKSWINDOWUPDATE(QWidget* window);

// Draws menu-bar items 0 to lastItem bold and puts item rightItem and those after it at the
// right end of the bar (only when rightItem is at most lastItem). `window` is the menu bar
// itself or a window holding one.
void WNDMENUBOLD(QWidget* window, std::int32_t lastItem, std::int32_t rightItem);
