/*
 * Formats a dialog request as one log line and appends it to the file named by the environment.
 * Escaping keeps a multi-line message on a single line.
 */
#include "platform/dialogs/dialog_log.h"

#include <QFile>

namespace brisko::dialogs {

QString escapeLogField(const QString& field) {
  QString out;
  out.reserve(field.size());
  for (QChar c : field) {
    switch (c.unicode()) {
      case '\\': out += QStringLiteral("\\\\"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      default: out += c;
    }
  }
  return out;
}

QString dialogLogLine(const DialogRequest& request) {
  // Other kinds leave this field empty but keep its tab, so the text is the fourth field in every
  // line.
  const QString set = request.kind == DialogKind::MessageBox || request.kind == DialogKind::Notice
                          ? QString::number(request.buttonSet)
                          : QString();
  return dialogKindName(request.kind) + u'\t' + escapeLogField(request.title) + u'\t' + set +
         u'\t' + escapeLogField(request.text);
}

void appendDialogLog(const QString& line) {
  const QString path = qEnvironmentVariable("BRISKO_DIALOG_LOG");
  // Logging is best effort: with no path, or a file that won't open, the line is dropped silently.
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write((line + u'\n').toUtf8());
}

}  // namespace brisko::dialogs
