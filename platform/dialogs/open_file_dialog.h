// The file-open chooser.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace brisko::dialogs {

struct OpenFileOptions {
  QWidget* owner = nullptr;
  QString title;            // empty: the chooser's own title
  QString fileName;
  QString folder;           // empty: the current folder
  QStringList nameFilters;  // "Pictures (*.bmp *.jpg)", first one selected
  QString defaultSuffix;
};

// Turns "Pictures|*.bmp;*.jpg|All files|*.*" into name filters: "Pictures (*.bmp *.jpg)", ...
QStringList nameFiltersFromPairs(const QString& pairs);

// The full path chosen, or nullopt when cancelled.
std::optional<QString> openFileDialog(const OpenFileOptions& options);

}  // namespace brisko::dialogs
