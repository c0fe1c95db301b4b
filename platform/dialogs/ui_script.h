// UI scripts: the steps of an end-to-end run, one a line (the format is in README.md).
// Parsing only; UiScriptRunner plays them.
#pragma once

#include <QString>
#include <QtCore/qnamespace.h>
#include <vector>

#include "platform/dialogs/dialog_request.h"

namespace brisko::dialogs {

struct ScriptStep {
  enum class Kind {
    Answer,   // next message box: by caption, result, "enter" or "close"
    Input,    // next input box: "OK" with a text
    Choose,   // next colour, folder or file dialog: accept a value
    Cancel,   // next dialog of any kind: cancel or close it
    Click,    // control (or an item of a list) on screen, with Shift or Ctrl held or not
    Type,     // text (with {Key} names) into control on screen
    Menu,     // caption path, optionally on a screen
    Check,    // the screen check on a screen: every text fits its control
    Quit,
    Timeout,  // seconds each later step may wait for its dialog or target
    Mark,     // writes a line to the dialog log when reached
  };
  Kind kind = Kind::Quit;
  int line = 0;
  QString value;  // caption, result or text; menu path; seconds
  QString control;
  QString screen;
  QString item;                              // Click: the text of the list item clicked
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;  // Click: shift-click, ctrl-click
  // "otherwise <dialog step>": a standing answer for any dialog the next step does not answer.
  bool standing = false;

  bool isDialogStep() const {
    return kind == Kind::Answer || kind == Kind::Input || kind == Kind::Choose ||
           kind == Kind::Cancel;
  }
  // The answer a dialog step gives.
  DialogAnswer answer() const;
  // Whether this dialog step may answer a dialog of `kind`.
  bool fits(DialogKind dialog) const;
  // The step as a script line would read, for messages.
  QString describe() const;
};

struct ParsedScript {
  std::vector<ScriptStep> steps;
  QString error;  // "line N: ..." when the script is not valid
};

ParsedScript parseUiScript(const QString& source);

// Splits a line into words; "double quoted" words keep blanks, with \" \\ \n \r \t inside.
// Returns false on an unterminated quote.
bool splitScriptWords(const QString& line, QStringList* words);

}  // namespace brisko::dialogs
