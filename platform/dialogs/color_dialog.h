// The colour chooser. Colours cross the suite as 32-bit values with red in the low byte, green in
// the next and blue in the third.
#pragma once

#include <QColor>
#include <optional>

class QWidget;

namespace brisko::dialogs {

int colorRef(const QColor& color);
QColor fromColorRef(int value);

// Reads a colour answer: "#rrggbb", a colour name, or a decimal 32-bit colour value.
std::optional<QColor> parseColorAnswer(const QString& text);

// Starts at `initial` with the suite's sixteen custom colours; nullopt when cancelled.
std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial);

}  // namespace brisko::dialogs
