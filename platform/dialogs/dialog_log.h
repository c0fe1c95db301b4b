// The dialog log: when BRISKO_DIALOG_LOG names a file, one line is appended per dialog shown,
// answered by a user or by a responder, so that end-to-end runs can be checked afterwards.
// A line is tab-separated: kind, title, button set (empty but for message boxes), text; inside
// the fields backslash, tab, carriage return and line feed are written \\, \t, \r and \n.
#pragma once

#include <QString>

#include "platform/dialogs/dialog_request.h"

namespace brisko::dialogs {

QString escapeLogField(const QString& field);
QString dialogLogLine(const DialogRequest& request);

// Appends `line` to the log file, if one is set. Each line is written and closed at once so that
// the log survives a crash or a quick exit.
void appendDialogLog(const QString& line);

}  // namespace brisko::dialogs
