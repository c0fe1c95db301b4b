// Brisko32's window "Brisko Accounting": the six programs with their icons, titles, versions and
// the selected folder's company names, the list of data folders, the last backup date, the
// buttons for updates, the maker's pages, restore, backup and exit, and the menus "Program
// &Manual", "&Options" and "&About" at the right. Controls are built in code, placed in dialog
// units and named by their ids ("1" to "6", "11" to "17", "21" to "25", "91" to "99"), which
// is how scripts and tests find them.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "utilities/menu/menu_programs.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

namespace brisko::menu {

class MenuWindow : public QWidget {
 public:
  struct Folders {
    std::string programs;  // the programs' folder, ending in "/"
    std::string machine;   // the recent-folder list and KVMENU.DAT, ending in "/"
    std::string start;     // a folder named on the command line, ending in "/"; "" for none
  };

  // BuildMenuWindow: builds and fills the window; show() shows it.
  explicit MenuWindow(Folders folders);

  // Runs when the menu is done (Exit, the close box, a program or the update checker started).
  std::function<void()> onEnd;
  // Offers a shortcut that starts the program `stem` in `folder`; the name it suggests is
  // `name`. MAKESHORTCUT by default.
  std::function<void(const std::string& stem, const std::string& name, const std::string& folder)> makeShortcut;

  // MenuDlgProc for the program commands: n 1..6, parameter 1 starts program n on the
  // selected folder, 2 offers a shortcut for it. Other values do nothing.
  void MenuDlgProc(int n, int parameter);
  // The buttons 91..98 and the menu commands 102, 110, 111, 112 and 200 + n (drive n).
  void Command(int id);
  // Called by icon button n when the left mouse button goes down on it.
  void RememberPressedButton(int n) { pressedButton_ = n; }
  int PressedButton() const { return pressedButton_; }

  // The folder selected in list 17 ("" when none).
  std::string SelectedFolder() const;
  // List 17's folders in order.
  const std::vector<std::string>& ListedFolders() const { return listed_; }
  bool ended() const { return ended_; }

  void RefreshInfoPanel();
  void RebuildPathList();
  void AddFoundFolders();
  void FindDataOnDrive(const std::string& mountPoint);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenuBar();
  int menuBarHeight() const;
  void CreateProgramRow(const MenuProgram& program);
  void CreateButton(int id, const char* caption, int x, int y, int w, int h);
  void FillList(const std::vector<std::string>& folders);
  void StartProgram(const MenuProgram& program);
  void StartUpdateChecker();
  void HideCurrentPath();
  void ToggleMenuOption(int position);
  void LoadMenuSettings();
  void ShowAbout();
  void Backup(int mode);
  int MenuMsgBox(const std::string& text, int set = 3);
  void EndMenu();

  Folders folders_;
  std::string dateFmt_;
  std::vector<std::string> pathList_;   // PathList: the remembered folders
  std::vector<std::string> foundList_;  // FoundList: the last drive search's folders
  std::vector<std::string> listed_;     // what list 17 shows
  std::vector<std::string> drives_;     // mount points of the drive items, by n
  int pressedButton_ = 0;
  bool ended_ = false;

  QMenuBar* menuBar_ = nullptr;
  QWidget* body_ = nullptr;
  QMenu* options_ = nullptr;
  std::array<QPushButton*, 6> iconButtons_{};
  std::array<QLabel*, 6> titleLabels_{};
  std::array<QLabel*, 5> companyLabels_{};
  QListWidget* list_ = nullptr;
  QLabel* backupLabel_ = nullptr;
};

}  // namespace brisko::menu
