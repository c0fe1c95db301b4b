// The folder picker: a tree of the file system's folders under "Select a path, then click OK",
// with a status line that the caller fills for the folder selected.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QTreeView;
class QFileSystemModel;

namespace brisko::dialogs {

struct FolderBrowserOptions {
  QWidget* owner = nullptr;
  QString caption;
  QString startFolder;  // empty: nothing selected at first
  // Status text for a selected folder; empty clears the line. May be left unset.
  std::function<QString(const QString& folder)> status;
  // Puts the dialog on screen before it shows; unset: over the owner as the message box stands.
  std::function<void(QWidget* dialog)> place;
};

class FolderBrowserDialog : public QDialog {
 public:
  explicit FolderBrowserDialog(const FolderBrowserOptions& options);
  QString selectedFolder() const;
  QString statusText() const;
  void selectFolder(const QString& folder);

 private:
  void selectionChanged();

  FolderBrowserOptions options_;
  QFileSystemModel* model_;
  QTreeView* tree_;
  QLabel* status_;
};

// The chosen folder's path (no trailing "/" but for the root), or nullopt when cancelled.
std::optional<QString> browseFolder(const FolderBrowserOptions& options);

}  // namespace brisko::dialogs
