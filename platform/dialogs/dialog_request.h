// What a dialog shows and how it was answered. Every dialog of the suite is described by a
// DialogRequest before it runs, so that a responder (tests, UI scripts) can answer it instead of
// a user, and so that it can be logged.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace brisko::dialogs {

enum class DialogKind {
  MessageBox,  // modal box with a button set
  Notice,      // the modeless box without buttons: shown, never answered
  InputBox,    // one-line text entry
  Color,       // colour chooser; text/answer is a colour value
  Folder,      // folder picker; text/answer is a path
  OpenFile,    // file-open chooser; text/answer is a path
  Print,       // print dialog; text is the printer preselected, the answer the copies chosen
  Password,    // masked one-line entry; text is the prompt, never what was typed
};

// Short name used in logs and scripts: msgbox, notice, input, color, folder, file, print,
// password.
QString dialogKindName(DialogKind kind);

struct DialogButton {
  QString caption;  // with its "&" access-key marks
  int result = 0;
};

struct DialogRequest {
  DialogKind kind = DialogKind::MessageBox;
  QString title;
  QString text;                       // message, prompt, or the value the dialog starts with
  int buttonSet = -1;                 // message boxes only
  std::vector<DialogButton> buttons;  // in their order of number (button 1 first)
  int defaultResult = -1;             // what Enter gives; -1 when no button is the default
  int closeResult = 0;                // what the close command gives
  // Texts the dialog would cut (the screen check of a box a responder answers unseen).
  QStringList fitProblems;
};

// How a responder answers a dialog. Message boxes take Button, Result, Enter or Close;
// the other dialogs take Accept (with a value) or Cancel.
struct DialogAnswer {
  enum class Action { Button, Result, Enter, Close, Accept, Cancel };
  Action action = Action::Close;
  QString value;  // caption for Button, text for Accept
  int number = 0;  // for Result

  static DialogAnswer button(const QString& caption) { return {Action::Button, caption, 0}; }
  static DialogAnswer result(int r) { return {Action::Result, {}, r}; }
  static DialogAnswer enter() { return {Action::Enter, {}, 0}; }
  static DialogAnswer close() { return {Action::Close, {}, 0}; }
  static DialogAnswer accept(const QString& v) { return {Action::Accept, v, 0}; }
  static DialogAnswer cancel() { return {Action::Cancel, {}, 0}; }
};

// The outcome the caller of a dialog sees: for message boxes `code` is the box's result; for the
// other dialogs `code` is 1 when accepted (with `text`) and 0 when cancelled or closed.
struct DialogResult {
  int code = 0;
  QString text;
};

// A caption without its access-key marks: "&Both Current && Delinquent" -> "Both Current & Delinquent".
QString stripAccessKeys(const QString& caption);

// Applies an answer to a request. Fails (nullopt, with *why set) when the answer does not fit the
// dialog: no button with that caption or result, or a message-box answer for another kind.
std::optional<DialogResult> resolveAnswer(const DialogRequest& request, const DialogAnswer& answer,
                                          QString* why = nullptr);

}  // namespace brisko::dialogs
