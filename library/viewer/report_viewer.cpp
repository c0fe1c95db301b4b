/*
 * Shows a report in a modal window and lets the user copy or print it. VIEWREPORT reads the file
 * and runs the dialog; the constructor builds the menu and fills the list. Row i of the list shows
 * lines_[i], and copying and printing both fetch their text from lines_ through chosenLines, so
 * they work on the original Windows-1252 bytes and not on the converted list text.
 */
#include "library/viewer/report_viewer.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

#include "library/dialogs/dialog_layout.h"
#include "library/dialogs/message_box.h"
#include "library/frame/help.h"
#include "library/frame/library_state.h"
#include "library/frame/window_utils.h"
#include "library/paths/path_text.h"
#include "library/viewer/report_printing.h"
#include "library/viewer/report_text.h"
#include "platform/print/font_faces.h"
#include "runtime/cp1252.h"
#include "runtime/data_file_name.h"

namespace brisko::viewer {

// The parameter is moved into lines_ and is empty from then on, so the body must read lines_.
ReportViewer::ReportViewer(std::vector<std::string> lines, const std::string& printerName,
                           std::int32_t programId, QWidget* owner)
    : QDialog(owner), lines_(std::move(lines)), printer_(printerName), programId_(programId) {
  setObjectName(QStringLiteral("ReportViewer"));
  setWindowTitle(QStringLiteral("Brisko Report Viewer"));
  if (!libraryState().programIcon.isNull()) setWindowIcon(libraryState().programIcon);

  auto* bar = new QMenuBar(this);
  // Makes a menu command owned by the dialog and files it under its number, which is how command()
  // finds it later. An empty key leaves the command without a shortcut.
  auto add = [this](QWidget* menu, int number, const QString& caption, const QKeySequence& key) {
    auto* action = new QAction(caption, this);
    if (!key.isEmpty()) {
      action->setShortcut(key);
      action->setShortcutContext(Qt::WindowShortcut);
    }
    menu->addAction(action);
    commands_.emplace_back(number, action);
    return action;
  };
  QMenu* copy = bar->addMenu(QStringLiteral("C&opy to Clipboard"));
  connect(add(copy, 101, QStringLiteral("&All"), QKeySequence(Qt::CTRL | Qt::Key_C)),
          &QAction::triggered, this, [this] { copyLines(false); });
  connect(add(copy, 102, QStringLiteral("&Selected"), QKeySequence(Qt::CTRL | Qt::Key_S)),
          &QAction::triggered, this, [this] { copyLines(true); });
  QMenu* print = bar->addMenu(QStringLiteral("&Print"));
  connect(add(print, 103, QStringLiteral("&All"), {}), &QAction::triggered, this,
          [this] { printLines(false); });
  connect(add(print, 104, QStringLiteral("&Selected"), {}), &QAction::triggered, this,
          [this] { printLines(true); });
  // The calculator belongs to another family of the library; its key is kept for it.
  add(bar, 106, QStringLiteral("&Calculator"), QKeySequence(Qt::Key_F10));
  connect(add(bar, 107, QStringLiteral("&Help"), QKeySequence(Qt::Key_F1)), &QAction::triggered,
          this, [this] {
            std::string file = "KVGEN.HLP";
            SHOWHELP(this, file, 1, 1014);
          });
  WNDMENUBOLD(bar, 3, 3);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ReportLst"));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Lets the view measure one row instead of up to 32,700.
  list_->setUniformItemSizes(true);
  // Two points below the dialog font but not under 8: 12 gives 10, and 9 gives 8.
  list_->setFont(QFont(QString::fromStdString(print::drawingFace("Courier New")),
                       std::max(8, DLGFONTSIZE() - 2)));
  // Added in the order of lines_ and not sorted afterwards; chosenLines depends on row and line
  // numbers being the same.
  for (const std::string& l : lines_) list_->addItem(QString::fromStdString(cp1252ToUtf8(l)));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(bar);
  layout->addWidget(list_);
  list_->setFocus();

  if (owner) {
    QRect area = owner->frameGeometry();
    // Payroll takes the full width of the owner's screen from its top edge, but keeps the owner's
    // height. Without an owner no geometry is set here.
    if (programId == 0 && owner->screen()) {
      const QRect screen = owner->screen()->geometry();
      area = QRect(screen.left(), screen.top(), screen.width(), owner->frameGeometry().height());
    }
    setGeometry(area);
  }
  BKSSETUPMENU(this, 1, 1, 1);
}

// Null for a number that was not added, such as 105.
QAction* ReportViewer::command(int number) const {
  for (const auto& [n, action] : commands_) {
    if (n == number) return action;
  }
  return nullptr;
}

// Walks the rows from the top, so selected lines come out in report order, whatever order they
// were clicked in.
std::vector<std::string> ReportViewer::chosenLines(bool selectedOnly) const {
  if (!selectedOnly) return lines_;
  std::vector<std::string> out;
  for (int row = 0; row < list_->count(); ++row) {
    if (list_->item(row)->isSelected()) out.push_back(lines_[static_cast<std::size_t>(row)]);
  }
  return out;
}

// With nothing selected the clipboard receives an empty text, which replaces what it held;
// printing shows a notice instead.
void ReportViewer::copyLines(bool selectedOnly) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QGuiApplication::clipboard()->setText(clipboardText(chosenLines(selectedOnly)));
  QGuiApplication::restoreOverrideCursor();
}

void ReportViewer::printLines(bool selectedOnly) {
  const std::vector<std::string> lines = chosenLines(selectedOnly);
  // Only an empty selection is stopped here; printing all of an empty report goes on to the
  // printer choice.
  if (selectedOnly && lines.empty()) {
    MBPLAINMSG("Nothing selected");
    return;
  }
  printReportLines(lines, this, printer_, programId_);
  // Gives the keyboard back to the list after the printer choice.
  list_->setFocus();
}

}  // namespace brisko::viewer

// The notice goes by the caller's lineCount, not by the lines read, since reading stops at the
// limit and cannot tell that more followed. 32,700 gives no notice, 32,701 does. The call blocks
// in exec() until the viewer closes.
void VIEWREPORT(QWidget* owner, std::string& dataFolder, std::int32_t lineCount,
                std::string& printerName, std::string&, std::int32_t programId) {
  using namespace brisko::viewer;
  // The reports write Temp.Txt; any letter case of it is the same file to the user.
  ReportViewer viewer(readReportLines(brisko::findDataFile(ADDBACKSLASH(dataFolder), "Temp.Txt"),
                                      kViewerLineLimit),
                      printerName,
                      programId, owner);
  if (lineCount > static_cast<std::int32_t>(kViewerLineLimit)) {
    MBPLAINMSG("Some information may have been left off the end of the report.");
  }
  viewer.exec();
  // The owner is redrawn and focused only after the viewer has closed.
  if (owner) {
    BKSWINDOWUPDATE(owner);
    owner->setFocus();
  }
}
