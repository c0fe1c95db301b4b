/*
 * Thin wrappers that leave the placement and font-size arithmetic to the platform's dialog code.
 */
#include "library/dialogs/dialog_layout.h"

#include "platform/dialogs/dialog_metrics.h"

void WNDLOCATEMSG(QWidget* dialog, QWidget* owner) {
  if (dialog) brisko::dialogs::moveOverOwner(dialog, owner);
}

std::int32_t DLGFONTSIZE() {
  return brisko::dialogs::dialogFontSize(brisko::dialogs::primaryScreenMetrics());
}
