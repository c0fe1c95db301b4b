/*
 * Runs the menu window, from building its controls to starting programs and ending the menu.
 * Program rows report to MenuDlgProc, menu items and the other buttons to Command. `listed_` runs
 * parallel to the rows of the list, so the current row picks the folder that programs, backups and
 * shortcuts get. `pathList_` holds the remembered folders and `foundList_` the last search's; a
 * rebuild shows the first and then appends what the second adds. Changing the selection refreshes
 * the backup date and company names.
 */
#include "utilities/menu/menu_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include "library/backup/backup_routines.h"
#include "library/dialogs/message_box.h"
#include "library/frame/date_settings.h"
#include "library/frame/maker_settings.h"
#include "library/frame/net_send.h"
#include "library/paths/path_text.h"
#include "library/shortcuts/make_shortcut.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/forms/qt_text.h"
#include "platform/system/process.h"
#include "runtime/cp1252.h"
#include "runtime/date_format.h"
#include "runtime/file_error.h"
#include "shell/date_probe.h"
#include "shell/shared_commands.h"
#include "utilities/menu/company_panel.h"
#include "utilities/menu/data_path_list.h"
#include "utilities/menu/drive_search.h"
#include "utilities/menu/icon_button.h"
#include "utilities/menu/menu_settings.h"
#include "utilities/menu/notifying_label.h"
#include "utilities/menu/program_icons.h"
#include "utilities/menu/suite_running.h"

namespace brisko::menu {

namespace {

constexpr const char* kCaption = "Brisko Accounting";
// What the menu tells the update checker: its code, the suite's release and who asks.
constexpr const char* kUpdateArgument = "BRISKO,3.8,UNKNOWN,0";
// Drive items are numbered from 200 in mount order, so the third drive is 202; other commands must
// stay below that range.
constexpr int kCmdManual = 102, kCmdKeepOpen = 110, kCmdHidePath = 111, kCmdAbout = 112, kCmdDrive = 200;

// Folders are file-system bytes; they are shown as the file system names them.
QString folderText(const std::string& folder) { return QFile::decodeName(QByteArray::fromStdString(folder)); }

// The system's pattern is not used as it stands: a probe date is written with it, and the date
// format and separator are derived from the result.
shell::DatePatterns systemDatePatterns() {
  const std::string pattern = forms::fromQt(QLocale::system().dateFormat(QLocale::ShortFormat));
  return shell::probeDatePatterns(shell::formatProbeDate(pattern));
}

}  // namespace

MenuWindow::MenuWindow(Folders folders) : folders_(std::move(folders)) {
  setObjectName(QStringLiteral("MenuDlg"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowIcon(programIcon("PROGRAM"));
  makeShortcut = [this](const std::string& stem, const std::string& name, const std::string& folder) {
    MAKESHORTCUT(-1, stem, name, folder, this);
  };

  // The library's dialogs (backup, shortcut) take the date pattern and the icon from here.
  const shell::DatePatterns dates = systemDatePatterns();
  dateFmt_ = dates.dateFmt;
  // Copies are handed over, so the call cannot alter `dateFmt_`, which the backup label still
  // needs.
  std::string pattern = dates.dateFmt, separator = dates.dateSep;
  SETDATEFMT(pattern, separator, windowIcon());

  // The bar comes first because the body is placed below it by the bar's height.
  BuildMenuBar();
  // Positions below are in dialog units, converted by the window's font, so the layout grows with
  // the font.
  const dialogs::DialogUnits du(font());
  body_ = new QWidget(this);
  body_->setGeometry(0, menuBarHeight(), du.x(410), du.y(250));
  setFixedSize(body_->width(), body_->y() + body_->height());

  // The rows must exist before the list is filled, since filling it writes the company labels.
  for (const MenuProgram& program : kMenuPrograms) CreateProgramRow(program);

  pathList_ = BuildDataPathList(folders_.machine, folders_.start, folders_.programs);
  auto* select = new QLabel(QStringLiteral("Select Data Path"), body_);
  select->setObjectName(QStringLiteral("SelectLbl"));
  select->setGeometry(du.rect(192, 5, 100, 9));
  list_ = new QListWidget(body_);
  list_->setObjectName(QStringLiteral("17"));
  list_->setGeometry(du.rect(190, 14, 210, 137));
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setFrameShape(QFrame::StyledPanel);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { RefreshInfoPanel(); });
  // A click on the row that is already current changes no row, so this second signal lets the user
  // reread the folder's details.
  connect(list_, &QListWidget::itemClicked, this, [this] { RefreshInfoPanel(); });
  backupLabel_ = new QLabel(body_);
  backupLabel_->setObjectName(QStringLiteral("99"));
  backupLabel_->setGeometry(du.rect(190, 157, 210, 10));
  backupLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  backupLabel_->setTextFormat(Qt::PlainText);
  // Called only now because it refreshes the panel at once, which needs the backup label, the
  // company labels and the date format.
  FillList(pathList_);

  for (const MenuProgram& program : kMenuPrograms) {
    const std::optional<std::string> file = ProgramFileExists(folders_.programs, program);
    if (!file) {
      iconButtons_[program.n - 1]->setEnabled(false);
      titleLabels_[program.n - 1]->setEnabled(false);
      // Label 21 is index 0 and label 25 index 4; the row with 0 has no company label to disable.
      if (program.companyLabel) companyLabels_[program.companyLabel - 21]->setEnabled(false);
      continue;
    }
    // AppendProgramVersion
    titleLabels_[program.n - 1]->setText(
        forms::toQt(titleWithVersion(program.title, system::versionInProgramFile(*file))));
  }

  CreateButton(91, "Check for Updates", 190, 176, 105, 18);
  CreateButton(92, "Send E-Mail to Brisko", 295, 176, 105, 18);
  CreateButton(93, "Upgrade", 190, 194, 70, 18);
  CreateButton(94, "FAQ", 260, 194, 70, 18);
  CreateButton(95, "News", 330, 194, 70, 18);
  CreateButton(96, "Restore", 190, 212, 70, 18);
  CreateButton(97, "Backup", 260, 212, 70, 18);
  CreateButton(98, "Exit", 330, 212, 70, 18);

  // Needs the options menu built by BuildMenuBar.
  LoadMenuSettings();
  // Without a primary screen the window stays where the system puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

int MenuWindow::menuBarHeight() const { return menuBar_->sizeHint().height(); }

void MenuWindow::BuildMenuBar() {
  // The items stand at the window's right edge, in bold: they live in a bar of their own in
  // the right corner of an otherwise empty one.
  menuBar_ = new QMenuBar(this);
  auto* items = new QMenuBar(menuBar_);
  items->setObjectName(QStringLiteral("MenuItems"));
  QFont bold = items->font();
  bold.setBold(true);
  items->setFont(bold);
  const auto command = [this](QAction* action, int id) {
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Command(id); });
    return action;
  };
  command(items->addAction(QStringLiteral("Program &Manual")), kCmdManual);
  options_ = items->addMenu(QStringLiteral("&Options"));
  options_->setFont(font());
  // This item must stay first in the menu: its state is read and set by position 0 elsewhere.
  QAction* keepOpen = command(options_->addAction(QStringLiteral("Keep Menu Program Open")), kCmdKeepOpen);
  keepOpen->setCheckable(true);
  options_->addSeparator();
  command(options_->addAction(QStringLiteral("Hide Current Path")), kCmdHidePath);
  options_->addSeparator();
  // The offset of a drive item's id is an index into this list, so the two must not get out of
  // step while the menu exists.
  drives_ = realDeviceMounts();
  for (std::size_t n = 0; n < drives_.size(); ++n) {
    command(options_->addAction(QStringLiteral("Find Data on Drive ") + folderText(drives_[n])),
            kCmdDrive + static_cast<int>(n));
  }
  command(items->addAction(QStringLiteral("&About")), kCmdAbout);
  menuBar_->setCornerWidget(items, Qt::TopRightCorner);
  menuBar_->setGeometry(0, 0, dialogs::DialogUnits(font()).x(410), menuBar_->sizeHint().height());
}

void MenuWindow::CreateProgramRow(const MenuProgram& program) {
  const dialogs::DialogUnits du(font());
  const int n = program.n;
  // Rows are 40 units apart: program 4 starts at 120.
  const int top = 40 * (n - 1);
  auto* button = new IconButton(n, *this, body_);
  button->setGeometry(du.rect(10, top, 35, 30));
  button->setIcon(programIcon(program.icon));
  button->setIconSize(QSize(32, 32));
  iconButtons_[n - 1] = button;
  // The title and company labels get the same start call as a click on the icon button.
  const auto start = [this, n] { MenuDlgProc(n, 1); };
  auto* title = new NotifyingLabel(10 + n, start, body_);
  title->setText(QString::fromLatin1(program.title));
  title->setGeometry(du.rect(48, 1 + top, 135, 18));
  titleLabels_[n - 1] = title;
  if (program.companyLabel == 0) return;
  auto* company = new NotifyingLabel(program.companyLabel, start, body_);
  company->setGeometry(du.rect(48, 20 + top, 135, 9));
  company->setWordWrap(false);
  companyLabels_[program.companyLabel - 21] = company;
}

void MenuWindow::CreateButton(int id, const char* caption, int x, int y, int w, int h) {
  auto* button = new QPushButton(QString::fromLatin1(caption), body_);
  button->setObjectName(QString::number(id));
  button->setGeometry(dialogs::DialogUnits(font()).rect(x, y, w, h));
  connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
}

void MenuWindow::FillList(const std::vector<std::string>& folders) {
  listed_ = folders;
  // Clearing, adding and selecting would each set off a refresh; with signals held back, the panel
  // is refreshed once at the end.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const std::string& folder : folders) list_->addItem(folderText(folder));
  list_->setCurrentRow(0);
  RefreshInfoPanel();
}

std::string MenuWindow::SelectedFolder() const {
  const int row = list_->currentRow();
  // The size test matters during a search: the list then shows a "Searching..." row while
  // `listed_` is empty, and the answer must be no folder.
  return row >= 0 && static_cast<std::size_t>(row) < listed_.size() ? listed_[static_cast<std::size_t>(row)] : "";
}

void MenuWindow::RefreshInfoPanel() {
  std::string folder = SelectedFolder();
  // With nothing selected the labels keep their texts.
  if (folder.empty()) return;
  backupLabel_->setText(forms::toQt(backupDateLabel(FCGETDATE(folder), dateFmt_)));
  const CompanyNames names = readCompanyNames(VALIDPATH(folder));
  for (std::size_t i = 0; i < names.size(); ++i) companyLabels_[i]->setText(forms::toQt(names[i]));
}

void MenuWindow::RebuildPathList() {
  pathList_ = BuildDataPathList(folders_.machine, folders_.start, folders_.programs);
  FillList(pathList_);
}

void MenuWindow::AddFoundFolders() {
  // Compared with `pathList_`, not with the rows on show, so this belongs right after
  // RebuildPathList; a second call would append the same folders again.
  for (const std::string& folder : foldersToAdd(pathList_, foundList_)) {
    listed_.push_back(folder);
    list_->addItem(folderText(folder));
  }
}

void MenuWindow::FindDataOnDrive(const std::string& mountPoint) {
  // Disabled so that no click handled while events are processed below can start another command.
  setEnabled(false);
  for (QLabel* label : companyLabels_) label->clear();
  backupLabel_->clear();
  // Emptied before the list, so that a row change signalled by clearing finds no folder and leaves
  // the labels blank.
  listed_.clear();
  list_->clear();
  list_->addItem(QStringLiteral("Searching..."));
  // The walk blocks the event loop, so pending events are handled first to let the "Searching..."
  // row appear.
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  foundList_ = findDataFolders(mountPoint);
  // A search without result shows the program folder, so there is still a row to select.
  if (foundList_.empty()) foundList_.push_back(folders_.programs);
  list_->hide();
  FillList(foundList_);
  list_->show();
  QApplication::restoreOverrideCursor();
  setEnabled(true);
}

void MenuWindow::MenuDlgProc(int n, int parameter) {
  const MenuProgram* program = menuProgram(n);
  if (!program) return;
  if (parameter == 1) {
    StartProgram(*program);
  } else if (parameter == 2) {
    // Taken from the label on show, so it belongs to the selected folder; the label printing
    // program has none and passes an empty name.
    const std::string company =
        program->companyLabel ? forms::fromQt(companyLabels_[program->companyLabel - 21]->text()) : "";
    makeShortcut(programStem(*program), company, SelectedFolder());
  }
}

void MenuWindow::StartProgram(const MenuProgram& program) {
  const std::string folder = SelectedFolder();
  const std::string file = folders_.programs + programStem(program);
  hide();
  // Unticked, the program runs on its own and the menu ends. Ticked, the menu stays hidden while
  // runToEnd waits for the program.
  if (!options_->actions().at(0)->isChecked()) {
    system::spawnDetached(file, {folder});
    EndMenu();
    return;
  }
  // A nonzero result is a system error number, turned into the run time's file error number for
  // the message; the menu then carries on as after a normal run.
  if (const int error = system::runToEnd(file, {folder})) {
    MenuMsgBox("Error " + std::to_string(fileErrorFromErrno(error).number()));
  }
  // A suite window still open at this point takes over, and the menu ends without coming back.
  if (IsSuiteWindowOpen()) {
    EndMenu();
    return;
  }
  // The program may have changed the history while it ran. Rebuilding drops the search results
  // from the list, so they are appended again, and the selection returns to the first row.
  RebuildPathList();
  AddFoundFolders();
  show();
}

void MenuWindow::StartUpdateChecker() {
  // The menu ends only when the checker has started. The argument's code is "BRISKO", which on a
  // matching release leads the version check to RestartMenu.
  if (system::spawnDetached(folders_.programs + "kvautodl", {kUpdateArgument})) {
    EndMenu();
    return;
  }
  MenuMsgBox("Could not start program");
}

void MenuWindow::Command(int id) {
  // The lower bound is tested first, so a smaller id never turns into a huge unsigned index. Id
  // 202 with three drives picks the last one.
  if (id >= kCmdDrive && static_cast<std::size_t>(id - kCmdDrive) < drives_.size()) {
    FindDataOnDrive(drives_[static_cast<std::size_t>(id - kCmdDrive)]);
    return;
  }
  std::string none;
  switch (id) {
    case 91: StartUpdateChecker(); break;
    case 92: {
      std::string support = utf8ToCp1252(loadMakerSettings(folders_.programs).supportEmail);
      NETSEND(6, support);
      break;
    }
    case 93: NETSEND(1, none); break;
    case 94: NETSEND(4, none); break;
    case 95: NETSEND(2, none); break;
    case 96: Backup(0); break;
    case 97: Backup(1); break;
    case 98: EndMenu(); break;
    case kCmdManual: shell::ShowManual(); break;  // the manual the programs' Help menus open
    case kCmdKeepOpen: ToggleMenuOption(0); break;
    case kCmdHidePath: HideCurrentPath(); break;
    case kCmdAbout: ShowAbout(); break;
    default: break;
  }
}

void MenuWindow::Backup(int mode) {
  std::string folder = SelectedFolder();
  // Only a backup, mode 1, carries today's date, cut to 30 characters; a restore passes an empty
  // text.
  std::string date = mode == 1 ? formatDate(today(), dateFmt_).substr(0, 30) : std::string();
  BKSFILECOPY(this, folder, static_cast<std::int16_t>(mode), date, 99);
  // A backup may have changed the folder's last backup date, so the label is read anew.
  if (mode == 1) RefreshInfoPanel();
}

void MenuWindow::HideCurrentPath() {
  if (MenuMsgBox("Hide the current path?", 0) != 1) return;
  const std::string folder = SelectedFolder();
  removeFolderFromHistory(folders_.machine, folder);
  // The rebuild puts the start folder at the head without asking the history, so it would come
  // back if it were kept here.
  if (folder == folders_.start) folders_.start.clear();
  RebuildPathList();
  AddFoundFolders();
}

void MenuWindow::LoadMenuSettings() {
  // setChecked does not emit triggered, so loading does not run the command that writes the file.
  // Flags other than 8 count as ticked too, as long as they are not 0.
  options_->actions().at(0)->setChecked(readKeepOpen(menuSettingsFile(folders_.machine)) != 0);
}

void MenuWindow::ToggleMenuOption(int position) {
  // The item has flipped its own check mark by now; its new state is stored.
  QAction* item = options_->actions().at(position);
  const std::string file = menuSettingsFile(folders_.machine);
  // When saving fails the tick keeps its new state, which then holds for this run only.
  if (!writeKeepOpen(file, item->isChecked() ? kKeepOpenTicked : 0)) {
    MenuMsgBox("The setting could not be saved in " + file + ".");
  }
}

void MenuWindow::ShowAbout() {
  const MakerSettings maker = loadMakerSettings(folders_.programs);
  std::string text = std::string(kCaption) + "\n" + maker.street + "\n" + maker.cityLine + "\n\n" + maker.phoneLine +
                     "\n" + maker.faxLine + "\n" + maker.supportEmail + "\n" + maker.homePage;
  // Converted in one go after joining, since the settings come as UTF-8.
  text = utf8ToCp1252(text);
  std::string title = kCaption;
  MBSHOWMSGBOX(text, 3, 1, 1, 0, 0, nullptr, title);
}

int MenuWindow::MenuMsgBox(const std::string& text, int set) {
  std::string t = text;
  std::string title = kCaption;
  return MBSHOWMSGBOX(t, set, 0, 1, 0, 0, this, title);
}

void MenuWindow::EndMenu() {
  // Several paths lead here, such as the Exit button and the closing of the window; the flag makes
  // `onEnd` run at most once.
  if (ended_) return;
  ended_ = true;
  hide();
  if (onEnd) onEnd();
}

void MenuWindow::closeEvent(QCloseEvent* event) {
  // Closing the last window does not quit the application by itself, so the end has to go through
  // EndMenu.
  event->accept();
  EndMenu();
}

}  // namespace brisko::menu
