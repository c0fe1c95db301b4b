/*
 * Builds the folder tree dialog and runs it for browseFolder. A change of the tree's current item
 * calls selectionChanged, which asks the caller's status function for the line to show.
 * browseFolder wraps the dialog in a request and reduces the outcome to a cleaned path or nullopt.
 */
#include "platform/dialogs/folder_browser.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/present_dialog.h"

namespace brisko::dialogs {

FolderBrowserDialog::FolderBrowserDialog(const FolderBrowserOptions& options)
    : QDialog(options.owner), options_(options) {
  setWindowTitle(options.caption);
  setFont(dialogFont(dialogFontSize(primaryScreenMetrics())));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Select a path, then click OK"), this));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusLbl"));
  layout->addWidget(status_);

  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  // QFileSystemModel fetches nothing until a root path is set.
  model_->setRootPath(QDir::rootPath());
  tree_ = new QTreeView(this);
  tree_->setObjectName(QStringLiteral("FolderTree"));
  tree_->setModel(model_);
  tree_->setHeaderHidden(true);
  // Column 0 holds the name; the model's other columns are hidden.
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  layout->addWidget(tree_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The view gets its selection model from setModel, so this must follow it. It must also precede
  // selectFolder below, or the start folder would show no status text.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { selectionChanged(); });

  resize(DialogUnits(font()).x(240), DialogUnits(font()).y(260));
  if (!options.startFolder.isEmpty() && QDir(options.startFolder).exists()) selectFolder(options.startFolder);
}

void FolderBrowserDialog::selectFolder(const QString& folder) {
  const QModelIndex index = model_->index(QDir::cleanPath(folder));
  // A folder the model can't find leaves the current selection as it was.
  if (!index.isValid()) return;
  tree_->setCurrentIndex(index);
  tree_->scrollTo(index);
}

QString FolderBrowserDialog::selectedFolder() const {
  const QModelIndex index = tree_->currentIndex();
  return index.isValid() ? QDir::cleanPath(model_->filePath(index)) : QString();
}

QString FolderBrowserDialog::statusText() const { return status_->text(); }

void FolderBrowserDialog::selectionChanged() {
  const QString folder = selectedFolder();
  // The line is cleared when no status function is set or nothing is selected, so it can't keep
  // the text of an earlier folder.
  status_->setText(options_.status && !folder.isEmpty() ? options_.status(folder) : QString());
}

std::optional<QString> browseFolder(const FolderBrowserOptions& options) {
  DialogRequest request;
  request.kind = DialogKind::Folder;
  request.title = options.caption;
  request.text = options.startFolder;
  const DialogResult result = presentDialog(request, [&options] {
    FolderBrowserDialog dialog(options);
    dialog.adjustSize();
    if (options.place) {
      options.place(&dialog);
    } else {
      moveOverOwner(&dialog, options.owner);
    }
    // OK with nothing selected counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFolder().isEmpty()) {
      return DialogResult{0, {}};
    }
    return DialogResult{1, dialog.selectedFolder()};
  });
  // The empty check is repeated for results that didn't come from the dialog code above, and
  // cleanPath then gives them the same form, so "/data/pay/" becomes "/data/pay".
  if (result.code != 1 || result.text.isEmpty()) return std::nullopt;
  return QDir::cleanPath(result.text);
}

}  // namespace brisko::dialogs
