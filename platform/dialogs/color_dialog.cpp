/*
 * Converts colours to and from their packed form and runs the colour chooser. chooseColor passes
 * the starting colour as text in the request and reads the result through parseColorAnswer, so a
 * colour picked in the dialog, returned as a name, is parsed like any other answer.
 */
#include "platform/dialogs/color_dialog.h"

#include <QColorDialog>
#include <array>

#include "platform/dialogs/present_dialog.h"

namespace brisko::dialogs {

// Alpha is dropped. Red 255, green 128, blue 0 packs to 255 + 128 * 256 = 33023.
int colorRef(const QColor& color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QColor fromColorRef(int value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::optional<QColor> parseColorAnswer(const QString& text) {
  bool isNumber = false;
  const int value = text.trimmed().toInt(&isNumber);
  // A plain number is taken as a packed value first: "16711680" is 0xFF0000, which is blue, not
  // red.
  if (isNumber) return fromColorRef(value);
  const QColor named = QColor::fromString(text.trimmed());
  if (named.isValid()) return named;
  return std::nullopt;
}

namespace {

void setCustomColors() {
  static const std::array<QColor, 8> kEight = {
      QColor(0, 0, 255),   QColor(0, 255, 0),     QColor(0, 255, 255),   QColor(255, 0, 0),
      QColor(255, 0, 255), QColor(255, 255, 0),   QColor(128, 128, 128), QColor(192, 192, 192)};
  // The eight colours are repeated to fill all sixteen slots.
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, kEight[static_cast<std::size_t>(i % 8)]);
}

}  // namespace

std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) {
  DialogRequest request;
  request.kind = DialogKind::Color;
  request.title = QStringLiteral("Color");
  request.text = initial.name();
  const DialogResult result = presentDialog(request, [owner, &initial] {
    setCustomColors();
    QColorDialog dialog(initial, owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog, false);
    if (dialog.exec() != QDialog::Accepted) return DialogResult{0, {}};
    return DialogResult{1, dialog.currentColor().name()};
  });
  if (result.code != 1) return std::nullopt;
  return parseColorAnswer(result.text);
}

}  // namespace brisko::dialogs
