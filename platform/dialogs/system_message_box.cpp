/*
 * Describes a standard message box as a DialogRequest and, when no responder answers, builds a
 * QMessageBox from that same request. Captions, default and close result are therefore decided
 * once, in systemMessageBoxRequest, and hold for both paths. runReal keeps each button paired with
 * its result code, because the answer is found by which button was clicked.
 */
#include "platform/dialogs/system_message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/dialogs/message_box_dialog.h"
#include "platform/dialogs/present_dialog.h"

namespace brisko::dialogs {

namespace {

// The order matters to systemMessageBoxRequest: the last button gives the close result, and the
// second is the one a defaultButton of 2 selects.
std::vector<DialogButton> buttonsOf(SystemButtons kind) {
  switch (kind) {
    case SystemButtons::OkCancel:
      return {{QStringLiteral("OK"), kSystemOk}, {QStringLiteral("Cancel"), kSystemCancel}};
    case SystemButtons::YesNo:
      return {{QStringLiteral("&Yes"), kSystemYes}, {QStringLiteral("&No"), kSystemNo}};
    case SystemButtons::Ok:
      break;
  }
  return {{QStringLiteral("OK"), kSystemOk}};
}

QMessageBox::Icon qtIcon(SystemIcon icon) {
  switch (icon) {
    case SystemIcon::Information: return QMessageBox::Information;
    case SystemIcon::Exclamation: return QMessageBox::Warning;
    case SystemIcon::Question: return QMessageBox::Question;
    case SystemIcon::Error: return QMessageBox::Critical;
    case SystemIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The role tells Qt what kind of button it is, which affects its placement; it does not decide the
// returned code.
QMessageBox::ButtonRole roleOf(int result) {
  switch (result) {
    case kSystemCancel: return QMessageBox::RejectRole;
    case kSystemYes: return QMessageBox::YesRole;
    case kSystemNo: return QMessageBox::NoRole;
    default: return QMessageBox::AcceptRole;
  }
}

DialogResult runReal(const SystemMessageBoxOptions& options, const DialogRequest& request) {
  // Starts with no standard buttons, so that only those of the request appear.
  QMessageBox box(qtIcon(options.icon), request.title, messageDisplayText(request.text),
                  QMessageBox::NoButton, options.owner);
  box.setTextFormat(Qt::PlainText);
  std::vector<std::pair<QPushButton*, int>> results;
  for (const DialogButton& b : request.buttons) {
    QPushButton* button = box.addButton(b.caption, roleOf(b.result));
    results.emplace_back(button, b.result);
    if (b.result == request.defaultResult) box.setDefaultButton(button);
    // On a lone OK the same button becomes both default and escape button.
    if (b.result == request.closeResult) box.setEscapeButton(button);
  }
  // The return value of exec() is not used: for buttons added by caption it is not one of the
  // system codes, so the clicked button is looked up instead.
  box.exec();
  for (const auto& [button, result] : results) {
    if (box.clickedButton() == button) return {result, {}};
  }
  // Reached when no listed button was clicked; it counts as closing the box.
  return {request.closeResult, {}};
}

}  // namespace

DialogRequest systemMessageBoxRequest(const SystemMessageBoxOptions& options) {
  DialogRequest r;
  r.kind = DialogKind::MessageBox;
  r.title = options.title;
  r.text = options.text;
  r.buttonSet = static_cast<int>(options.buttons);
  r.buttons = buttonsOf(options.buttons);
  // Only 2 selects the second button, and only if there is one. On Yes/No it makes No (7) the
  // default; on a lone OK it falls back to OK (1), as do values other than 2.
  const std::size_t index = options.defaultButton == 2 && r.buttons.size() > 1 ? 1 : 0;
  r.defaultResult = r.buttons[index].result;
  r.closeResult = r.buttons.back().result;
  return r;
}

int showSystemMessageBox(const SystemMessageBoxOptions& options) {
  const DialogRequest request = systemMessageBoxRequest(options);
  return presentDialog(request, [&] { return runReal(options, request); }).code;
}

}  // namespace brisko::dialogs
