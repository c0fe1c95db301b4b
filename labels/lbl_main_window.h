// KVLBL's one window, "Brisko Label Printing": the source and selection lists, the options
// of each source, the margins, the label type, the print or e-mail mode and the buttons of
// every run. Built in code in dialog units; every control is named by its id ("106"), which
// is how scripts and tests reach it. The names, the lists and the settings it works on are
// the program's state for its whole run.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "labels/customer_balances.h"
#include "labels/label_cfg.h"
#include "labels/label_layout.h"
#include "labels/selection.h"
#include "labels/type_ahead.h"

class QAction;
class QCheckBox;
class QListWidget;
class QMenuBar;
class QScrollBar;

namespace brisko::labels {

// The main window's controls, by id.
enum LabelControlId {
  kSourceList = 101, kSelectionList = 102, kEnterNames = 103, kChangePath = 104, kPrinterSetup = 105,
  kPrintSend = 106, kEditMessage = 107, kExport = 108, kPrintMode = 109, kEmailMode = 110, kCount = 111,
  kBackup = 112, kRestore = 113, kPerNameScroll = 99,
  kCommonMemo = 200, kEmployeeMemo = 201, kFormerEmployees = 202, kCreditBalances = 203, kZeroBalances = 204,
  kCustomerCode = 205, kPhoneMemo = 206, kVendorPhone = 207, kVendorCode = 208, kVendorAcctMemo = 209,
  kCommaAfterCity = 210, kThreeAcross = 211, kTwoAcross = 212, kSingleColumn = 213, kModeAll = 214,
  kSortByZip = 219, kUpperCase = 220, kPerName = 221, kPerNameCaption = 222, kTopMargin = 224, kLeftMargin = 225,
  kTopMarginLabel = 226, kSelectionCaption = 302, kOptionFrame = 306,
};

class LabelWindow : public QWidget {
 public:
  struct Folders {
    std::string data;      // DataPath, ending in "/"
    std::string programs;  // ProgramFolder, ending in "/"
  };
  // Builds the window and runs InitMainWindow and ApplySelection. `clock` gives the
  // type-ahead's time in whole seconds (the system clock when empty).
  explicit LabelWindow(Folders folders, SelectionTypeAhead::Clock clock = {});
  ~LabelWindow() override;

  // Runs when the program is to end (closed, or another program started).
  std::function<void()> onEnd;

  // A control by its id.
  QWidget* control(int id) const;
  template <class W>
  W* ctl(int id) const { return static_cast<W*>(control(id)); }

  const std::string& DataPath() const { return dataPath_; }
  const std::vector<LabelNameRec>& names() const { return names_; }
  const LabelCfgRec& cfg() const { return cfg_; }
  int RunCount() const { return runCount_; }
  bool MenuItemEnabled(int command) const;

  // The handlers, by the controls' names.
  void RunProgramMenuClick(int command);
  void HelpMenuClick();
  void ChangeDataPathClick();
  void BackupClick();
  void RestoreClick();
  void PrintSendClick();
  void EditMessageClick();
  void EnterNamesClick();
  void ExportDataClick();
  void PrinterSetupClick();
  // The topic F1 opens over the control `id`.
  static int helpTopic(int id);
  // F1 with the pointer over `w` (a control or anything inside one).
  void HelpAt(QWidget* w);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenuBar();
  void BuildControls();
  QWidget* add(int id, QWidget* w, int x, int y, int width, int height);
  QCheckBox* addCheck(int id, const char* caption, int x, int y, int w, int h);

  void InitMainWindow();
  void ReinitMainWindow();
  void ListDataSources();
  void SelectSource();
  void ReadSelectedSource();
  void RefreshSelectionList();
  void ApplySelection();
  void UpdateCountCaption();
  void SetControlsFromConfig();
  void SaveLabelConfig();
  void ApplyLabelType();
  void PrintModeClick();
  void EmailModeClick();
  void ExclusiveOptionClick(int id);
  void MarginEditChanged(int id);
  void MarginEditLeft(int id);
  void PerNameClick();
  void PerNameScrolled(int action);
  void SelectionModeClick();
  bool SelectionKey(int key);
  void ShowHelpTopic();
  void PrintRun();
  void MailRun();
  // The start of either run: false after "Nothing to print / send"; else the settings saved,
  // the vendors' memos loaded and the names put in ZIP-code order when asked for.
  bool PrepareRun();
  void FinishRun();
  void EndProgram();

  bool checked(int id) const;
  std::string sourceEntry() const;  // the chosen source's text; "" when none
  SelectionMode selectionMode() const;
  LabelType labelType() const;
  LabelLineOptions lineOptions() const;
  std::string dataFile(const char* name) const { return dataPath_ + name; }
  double margin(int id) const;

  std::string dataPath_;
  std::string programFolder_;
  std::string lastListedFolder_;
  LabelCfgRec cfg_;
  bool singleColumnSaved_ = false;
  std::vector<LabelNameRec> names_;
  CustBalanceTable balances_;
  NameLists lists_;
  std::vector<std::string> items_;  // the selection list's items
  int runCount_ = 0;
  std::string commonMemo_;
  SelectionTypeAhead typeAhead_;
  bool ended_ = false;

  QMenuBar* menuBar_ = nullptr;
  QWidget* body_ = nullptr;
  std::map<int, QAction*> menuItems_;
  std::map<int, QWidget*> controls_;
};

}  // namespace brisko::labels
