/*
 * Runs Qt's file chooser for one existing file through presentDialog and converts caption and
 * pattern pairs into Qt's filter form. A cancel, an empty selection and an empty answer from a
 * responder all reach the caller as nullopt, so a returned path is not empty.
 */
#include "platform/dialogs/open_file_dialog.h"

#include <QDir>
#include <QFileDialog>

#include "platform/dialogs/present_dialog.h"

namespace brisko::dialogs {

QStringList nameFiltersFromPairs(const QString& pairs) {
  const QStringList parts = pairs.split(u'|');
  QStringList filters;
  // Steps over whole pairs only; a last name without patterns is dropped, so "A|*.a|B" gives just
  // "A (*.a)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(u';', u' ');
    // Anything from the first "(" on is cut from the name before the pair's own patterns are
    // added, so "Bitmaps (*.bmp)" with "*.bmp" does not list them twice.
    const QString name = parts[i].trimmed();
    // A name that already lists its patterns, "Bitmaps (*.bmp)", is taken as it is.
    filters << (name.contains(u'(') ? name.section(u'(', 0, 0).trimmed() : name) +
                   QStringLiteral(" (") + patterns.simplified() + u')';
  }
  return filters;
}

std::optional<QString> openFileDialog(const OpenFileOptions& options) {
  DialogRequest request;
  request.kind = DialogKind::OpenFile;
  request.title = options.title;
  request.text = options.fileName;
  const DialogResult result = presentDialog(request, [&options] {
    QFileDialog dialog(options.owner);
    if (!options.title.isEmpty()) dialog.setWindowTitle(options.title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(options.folder.isEmpty() ? QDir::currentPath() : options.folder);
    if (!options.nameFilters.isEmpty()) {
      dialog.setNameFilters(options.nameFilters);
      dialog.selectNameFilter(options.nameFilters.first());
    }
    if (!options.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(options.defaultSuffix);
    if (!options.fileName.isEmpty()) dialog.selectFile(options.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      return DialogResult{0, {}};
    }
    return DialogResult{1, dialog.selectedFiles().first()};
  });
  if (result.code != 1 || result.text.isEmpty()) return std::nullopt;
  return result.text;
}

}  // namespace brisko::dialogs
