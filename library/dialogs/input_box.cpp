/*
 * Asks for one line of text in a modal box, converting code page 1252 to Unicode on the way in and
 * back on the way out.
 */
#include "library/dialogs/input_box.h"

#include "library/dialogs/dialog_layout.h"
#include "platform/dialogs/input_box_dialog.h"
#include "runtime/cp1252.h"

std::string BKSINPUTBOX(QWidget* owner, std::string& prompt, std::string& defaultText,
                        std::int32_t& maxLen) {
  // A length of 0 or 200 becomes 80, and the caller sees the change.
  if (maxLen <= 0 || maxLen > 80) maxLen = 80;
  if (prompt.size() < 80) prompt.insert(prompt.begin(), '\r');

  brisko::dialogs::InputBoxOptions options;
  options.title = QStringLiteral("Brisko Accounting");
  options.prompt = QString::fromStdString(brisko::cp1252ToUtf8(prompt));
  options.defaultText = QString::fromStdString(brisko::cp1252ToUtf8(defaultText));
  options.maxLength = maxLen;
  options.owner = owner;
  options.fontSize = DLGFONTSIZE();
  const brisko::dialogs::DialogResult result = brisko::dialogs::showInputBox(options);
  // Cancelling and confirming an empty line both return "", so callers cannot tell them apart.
  if (result.code != 1) return {};
  return brisko::utf8ToCp1252(result.text.toStdString());
}
