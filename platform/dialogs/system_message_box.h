// The system's own message box, for the programs that speak to the user without the suite's
// numbered button sets: a title, a text, OK, OK/Cancel or Yes/No, an icon and a default button.
// It answers with the system's codes and, like every dialog here, is logged (as "msgbox" with
// its button kind as the set: 0, 1 or 4) and answered by a responder or a UI script step such
// as `answer Yes`.
#pragma once

#include <QString>

#include "platform/dialogs/dialog_request.h"

class QWidget;

namespace brisko::dialogs {

// The button kinds, numbered as the system numbers them.
enum class SystemButtons { Ok = 0, OkCancel = 1, YesNo = 4 };

enum class SystemIcon { None, Information, Exclamation, Question, Error };

// What the box returns: the button pressed.
inline constexpr int kSystemOk = 1;
inline constexpr int kSystemCancel = 2;
inline constexpr int kSystemYes = 6;
inline constexpr int kSystemNo = 7;

struct SystemMessageBoxOptions {
  QString title;
  QString text;
  SystemButtons buttons = SystemButtons::Ok;
  SystemIcon icon = SystemIcon::None;
  int defaultButton = 1;     // 1 or 2: the button Enter presses
  QWidget* owner = nullptr;  // the box is centred over it; none: over the screen
};

// The request a responder and the log see. Escape and the close command give Cancel on
// OK/Cancel, No on Yes/No (the safe answer) and OK on a lone OK.
DialogRequest systemMessageBoxRequest(const SystemMessageBoxOptions& options);

// Shows the box modally and returns kSystemOk, kSystemCancel, kSystemYes or kSystemNo.
int showSystemMessageBox(const SystemMessageBoxOptions& options);

}  // namespace brisko::dialogs
