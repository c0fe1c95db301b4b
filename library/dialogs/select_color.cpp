/*
 * Lets the user pick a colour, passed as a packed integer; cancelling returns 0, the same value as
 * black.
 */
#include "library/dialogs/select_color.h"

#include "platform/dialogs/color_dialog.h"

std::int32_t SELECTCOLOR(QWidget* owner, std::int32_t initialColor) {
  const std::optional<QColor> chosen =
      brisko::dialogs::chooseColor(owner, brisko::dialogs::fromColorRef(initialColor));
  return chosen ? brisko::dialogs::colorRef(*chosen) : 0;
}
