/*
 * Runs the main window of the label program: it reads names from a data folder, lets the user
 * narrow them and shows how many labels or messages result. A source row leads through
 * SelectSource to ReadSelectedSource, which fills names_ and lists_; RefreshSelectionList turns
 * those into items_, ApplySelection marks the names to leave out, and UpdateCountCaption counts
 * the rest into runCount_. The list fills block their signals, so whoever refills the selection
 * list must call ApplySelection afterwards. Settings live in cfg_, loaded from the data folder at
 * each start and written back on closing or before a change of folder.
 */
#include "labels/lbl_main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <filesystem>

#include "labels/label_print.h"
#include "labels/lbl_input_box.h"
#include "labels/lbl_widgets.h"
#include "labels/name_order.h"
#include "labels/names_export.h"
#include "labels/source_files.h"
#include "library/backup/backup_routines.h"
#include "library/dialogs/browse_paths.h"
#include "library/frame/date_settings.h"
#include "library/frame/help.h"
#include "library/frame/window_utils.h"
#include "library/print/print_state.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/forms/qt_text.h"
#include "platform/system/process.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::labels {

namespace {

constexpr const char* kTitle = "Brisko Label Printing: Version 3.8";
// Menu command numbers, used as keys of menuItems_ and as object names of the menu actions.
constexpr int kRunKvap = 997, kRunKvar = 998, kRunKvpr = 999, kHelp = 995;


// The controls a mode switch enables or disables, with the print or send button.
constexpr int kPrintOnly[] = {219, 220, 221, 99, 222, 105, 305, 224, 225, 226, 227, 303, 211, 212, 213};

// The Run items and the programs they start.
struct RunItem {
  int command;
  const char* caption;
  // Looked up in the program folder with findDataFile, both to enable the menu item and to start
  // the program.
  const char* program;
};
constexpr RunItem kRunItems[] = {{kRunKvap, "Run KVAP", "KVAP"}, {kRunKvar, "Run KVAR", "KVAR"}, {kRunKvpr, "Run KVPR", "KVPR"}};

// Gives a folder that ends in one slash, so file names can be appended directly: "names" becomes
// "names/", and "names/" stays as it is. An empty folder becomes "/", so the result has at least
// one character, which ChangeDataPathClick needs when it cuts the last one off.
std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Stands in as the type-ahead clock when the constructor is given none; it counts whole seconds.
std::int64_t systemSeconds() { return QDateTime::currentSecsSinceEpoch(); }

// Writes a margin with two decimals, so 0.5 shows as 0.50 and -0.25 keeps its minus sign.
std::string marginText(double value) { return formatNumber(value, "0.00;-0.00"); }

}  // namespace

// The order of the steps matters: the font is set before any dialog units are computed, the menu
// bar exists before BuildControls asks for its height, and the controls exist before
// InitMainWindow puts the saved settings into them.
LabelWindow::LabelWindow(Folders folders, SelectionTypeAhead::Clock clock)
    : dataPath_(withSlash(folders.data)),
      programFolder_(withSlash(folders.programs)),
      typeAhead_(clock ? std::move(clock) : SelectionTypeAhead::Clock(systemSeconds)) {
  setObjectName(QStringLiteral("LabelDlg"));
  setWindowTitle(QString::fromLatin1(kTitle));
  // With CustomizeWindowHint the title bar has just the parts listed here, which leaves out the
  // maximize button; BuildControls also fixes the size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(labelDialogFont());
  BuildMenuBar();
  BKSSETUPMENU(this, 0, -1, -1);
  WNDMENUBOLD(this, 5, 3);
  std::string pattern, separator;
  SETDATEFMT(pattern, separator, windowIcon());
  BuildControls();
  // Print mode is set before InitMainWindow because the per-name scroll bar is enabled from it.
  // setChecked does not emit clicked, so PrintModeClick does not run here and the message button
  // is disabled by hand.
  ctl<QRadioButton>(kPrintMode)->setChecked(true);
  control(kEditMessage)->setEnabled(false);

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, [this] { ShowHelpTopic(); });

  InitMainWindow();
  // InitMainWindow fills the lists with their signals blocked, so the first exclusion marks and
  // the first count come from this call.
  ApplySelection();
}

LabelWindow::~LabelWindow() = default;

// Null for a number that add() has not registered. Many callers use the result without a test, so
// a new number must be added in BuildControls before it is used.
QWidget* LabelWindow::control(int id) const {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

// An unknown command counts as disabled.
bool LabelWindow::MenuItemEnabled(int command) const {
  const auto it = menuItems_.find(command);
  return it != menuItems_.end() && it->second->isEnabled();
}

void LabelWindow::BuildMenuBar() {
  menuBar_ = new QMenuBar(this);
  const auto item = [this](int command, const char* caption) {
    QAction* a = menuBar_->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::number(command));
    menuItems_[command] = a;
    return a;
  };
  for (const RunItem& r : kRunItems) {
    QAction* a = item(r.command, r.caption);
    std::error_code ec;
    // Tested once, while the window is built. The error code overload makes a path that cannot be
    // examined count as no file instead of throwing.
    a->setEnabled(std::filesystem::is_regular_file(findDataFile(programFolder_, r.program), ec));
    connect(a, &QAction::triggered, this, [this, c = r.command] { RunProgramMenuClick(c); });
  }
  connect(item(kHelp, "Help"), &QAction::triggered, this, [this] { HelpMenuClick(); });
}

// Registers a control under its number and places it. The number also becomes the object name,
// which HelpAt reads back to find the help topic. Position and size are dialog units of the window
// font, relative to the parent widget, so a later font change would not move anything.
QWidget* LabelWindow::add(int id, QWidget* w, int x, int y, int width, int height) {
  w->setObjectName(QString::number(id));
  w->setGeometry(dialogs::DialogUnits(font()).rect(x, y, width, height));
  controls_[id] = w;
  return w;
}

QCheckBox* LabelWindow::addCheck(int id, const char* caption, int x, int y, int w, int h) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), body_);
  add(id, box, x, y, w, h);
  return box;
}

void LabelWindow::BuildControls() {
  const dialogs::DialogUnits du(font());
  const int barHeight = menuBar_->sizeHint().height();
  body_ = new QWidget(this);
  // The controls sit on body_, below the menu bar, so their coordinates start at 0 whatever the
  // height of the bar. The window is then fixed to the size of both together.
  body_->setGeometry(0, barHeight, du.x(420), du.y(260));
  setFixedSize(body_->width(), barHeight + body_->height());
  menuBar_->setGeometry(0, 0, body_->width(), barHeight);

  const auto frame = [this](int id, const char* title, int x, int y, int w, int h) {
    add(id, new QGroupBox(QString::fromLatin1(title), body_), x, y, w, h);
  };
  const auto label = [this](int id, const char* text, int x, int y, int w, int h) {
    auto* l = new QLabel(QString::fromLatin1(text), body_);
    l->setTextFormat(Qt::PlainText);
    add(id, l, x, y, w, h);
    return l;
  };
  const auto radio = [this](int id, const char* caption, int x, int y, int w, int h) {
    auto* r = new QRadioButton(QString::fromLatin1(caption), body_);
    add(id, r, x, y, w, h);
    return r;
  };
  const auto button = [this](int id, const char* caption, int x, int y, int w, int h) {
    auto* b = new QPushButton(QString::fromLatin1(caption), body_);
    b->setAutoDefault(false);
    add(id, b, x, y, w, h);
    return b;
  };

  // Frames first, so the controls drawn over them stay on top.
  frame(kOptionFrame, "", 10, 10, 130, 60);
  frame(305, "Adjust Margins (Inches)", 10, 80, 130, 45);
  frame(303, "Choose Label Type", 10, 135, 130, 48);
  frame(307, "Print / Send Options", 150, 10, 130, 115);
  frame(304, "Count", 150, 135, 130, 30);

  // The option boxes of the different sources share the same places: credit balances, employee
  // memo, vendor code and the comma option all sit at 15, 25. SelectSource shows one group and
  // hides the others, so a new box must join one of its groups.
  addCheck(kCreditBalances, "Include Credit Bal. Customers", 15, 25, 120, 10);
  addCheck(kZeroBalances, "Include Zero Bal. Customers", 15, 35, 120, 10);
  addCheck(kCustomerCode, "Include Customer Code", 15, 45, 120, 10);
  addCheck(kPhoneMemo, "Include Phone/Memo", 15, 55, 120, 10);
  addCheck(kEmployeeMemo, "Include Memo Line", 15, 25, 120, 10);
  addCheck(kFormerEmployees, "Include Ex-Employees", 15, 35, 120, 10);
  addCheck(kCommonMemo, "Include Common Memo", 15, 45, 120, 10);
  addCheck(kVendorCode, "Include Vendor Code", 15, 25, 120, 10);
  addCheck(kVendorAcctMemo, "Include Vendor Acct Num/Memo", 15, 35, 120, 10);
  addCheck(kVendorPhone, "Include Vendor Phone", 15, 45, 120, 10);
  addCheck(kCommaAfterCity, "Add Comma After City Name", 15, 25, 120, 10);
  connect(button(kBackup, "Backup", 15, 45, 60, 16), &QPushButton::clicked, this, [this] { BackupClick(); });
  connect(button(kRestore, "Restore", 75, 45, 60, 16), &QPushButton::clicked, this, [this] { RestoreClick(); });
  // These three boxes decide which names are included, so a click marks the names again. The boxes
  // connected below them change what a label shows, not who gets one.
  for (int id : {kCreditBalances, kZeroBalances, kFormerEmployees}) {
    connect(ctl<QCheckBox>(id), &QCheckBox::clicked, this, [this] { ApplySelection(); });
  }
  for (int id : {kCustomerCode, kPhoneMemo, kVendorPhone, kVendorCode, kVendorAcctMemo}) {
    connect(ctl<QCheckBox>(id), &QCheckBox::clicked, this, [this, id] { ExclusiveOptionClick(id); });
  }

  for (int id : {kTopMargin, kLeftMargin}) {
    auto* edit = new QLineEdit(body_);
    edit->setAlignment(Qt::AlignRight);
    add(id, edit, 15, id == kTopMargin ? 95 : 109, 24, 11);
    // textChanged also fires when the program sets the text, so margins from the configuration
    // pass the same range test as typed ones.
    connect(edit, &QLineEdit::textChanged, this, [this, id] { MarginEditChanged(id); });
    connect(edit, &QLineEdit::editingFinished, this, [this, id] { MarginEditLeft(id); });
  }
  label(kTopMarginLabel, "Top Margin", 44, 96, 50, 11);
  label(227, "Left Margin", 44, 110, 50, 11);

  radio(kThreeAcross, "Three Column (Jet or Laser)", 15, 150, 110, 10);
  radio(kTwoAcross, "Two Column (Jet or Laser)", 15, 160, 110, 10);
  radio(kSingleColumn, "Single Column (Dot-Matrix)", 15, 170, 110, 10);
  radio(kModeAll, "Print / Send All", 155, 25, 120, 10);
  radio(215, "Select Names", 155, 35, 120, 10);
  radio(216, "Select ZIP Codes", 155, 45, 120, 10);
  radio(217, "Select Cities", 155, 55, 120, 10);
  radio(218, "Select States", 155, 65, 120, 10);
  auto* line = new QFrame(body_);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  add(223, line, 155, 81, 120, 1);
  addCheck(kSortByZip, "Sort By ZIP Code", 155, 89, 120, 10);
  addCheck(kUpperCase, "PRINT IN UPPERCASE", 155, 99, 120, 10);
  connect(addCheck(kPerName, "", 155, 109, 10, 10), &QCheckBox::clicked, this, [this] { PerNameClick(); });
  auto* scroll = new QScrollBar(Qt::Vertical, body_);
  scroll->setRange(1, 11);
  add(kPerNameScroll, scroll, 168, 109, 16, 10);
  connect(scroll, &QScrollBar::actionTriggered, this, [this](int action) { PerNameScrolled(action); });
  // Makes the caption act as part of the check box beside it, as the box itself has no text.
  auto* caption = new ClickLabel(
      [this] {
        if (!control(kPerNameCaption)->isEnabled()) return;
        ctl<QCheckBox>(kPerName)->toggle();
        // toggle() changes the box without emitting clicked, so the handler is called directly to
        // update the scroll bar and the count.
        PerNameClick();
      },
      body_);
  add(kPerNameCaption, caption, 188, 110, 80, 10);
  auto* count = label(kCount, "", 155, 148, 120, 10);
  count->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  radio(kPrintMode, "Print Labels", 160, 174, 55, 10);
  radio(kEmailMode, "Send E-Mail", 220, 174, 55, 10);

  label(301, "Select Data", 291, 10, 119, 10);
  auto* sources = new QListWidget(body_);
  sources->setSelectionMode(QAbstractItemView::SingleSelection);
  sources->setFrameShadow(QFrame::Sunken);
  add(kSourceList, sources, 290, 20, 120, 36);
  label(kSelectionCaption, "", 291, 80, 119, 10);
  auto* selection = new QListWidget(body_);
  selection->setSelectionMode(QAbstractItemView::ExtendedSelection);
  selection->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  selection->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  selection->setFrameShadow(QFrame::Sunken);
  add(kSelectionList, selection, 290, 90, 120, 150);
  // One tab stop at 150 units between a name and its code; the list scrolls 500 pixels across.
  selection->setItemDelegate(new TabStopDelegate(dialogs::DialogUnits(font()).x(150), 500, selection));
  // The window sees the list's keys first and can use letters for the type-ahead before the list
  // handles them.
  selection->installEventFilter(this);

  connect(button(kEnterNames, "Manually Enter Names", 10, 192, 130, 16), &QPushButton::clicked, this,
          [this] { EnterNamesClick(); });
  connect(button(kChangePath, "Change Data Path", 10, 208, 130, 16), &QPushButton::clicked, this,
          [this] { ChangeDataPathClick(); });
  connect(button(kPrinterSetup, "Printer Setup", 10, 224, 130, 16), &QPushButton::clicked, this,
          [this] { PrinterSetupClick(); });
  connect(button(kPrintSend, "Print Labels", 150, 192, 130, 16), &QPushButton::clicked, this,
          [this] { PrintSendClick(); });
  connect(button(kEditMessage, "Edit/Review E-Mail Message", 150, 208, 130, 16), &QPushButton::clicked, this,
          [this] { EditMessageClick(); });
  connect(button(kExport, "Export Data", 150, 224, 130, 16), &QPushButton::clicked, this,
          [this] { ExportDataClick(); });

  // Each radio group: label type, selection mode, print or e-mail mode.
  const auto group = [this](std::initializer_list<int> ids) {
    // All these radio buttons have body_ as parent, and Qt would treat them as one exclusive set,
    // so that choosing a label type would clear the print mode. With that switched off, the click
    // handler below keeps one button on per group. It also turns a button back on when it is
    // clicked while already checked.
    for (int id : ids) ctl<QRadioButton>(id)->setAutoExclusive(false);
    for (int id : ids) {
      connect(ctl<QRadioButton>(id), &QRadioButton::clicked, this, [this, id, ids = std::vector<int>(ids)] {
        for (int other : ids) ctl<QRadioButton>(other)->setChecked(other == id);
      });
    }
  };
  // Slots run in the order they were connected. The groups come before the handlers below, so the
  // radio buttons are settled by the time ApplyLabelType, SelectionModeClick or the mode handlers
  // read them.
  group({kThreeAcross, kTwoAcross, kSingleColumn});
  group({kModeAll, 215, 216, 217, 218});
  group({kPrintMode, kEmailMode});
  for (int id : {kThreeAcross, kTwoAcross, kSingleColumn}) {
    connect(ctl<QRadioButton>(id), &QRadioButton::clicked, this, [this] {
      ApplyLabelType();
      UpdateCountCaption();
    });
  }
  for (int id = kModeAll; id <= 218; ++id) {
    connect(ctl<QRadioButton>(id), &QRadioButton::clicked, this, [this] { SelectionModeClick(); });
  }
  connect(ctl<QRadioButton>(kPrintMode), &QRadioButton::clicked, this, [this] { PrintModeClick(); });
  connect(ctl<QRadioButton>(kEmailMode), &QRadioButton::clicked, this, [this] { EmailModeClick(); });
  // Runs when the user moves to another source. ListDataSources sets the row with this signal
  // blocked and calls SelectSource itself.
  connect(sources, &QListWidget::currentRowChanged, this, [this] {
    SelectSource();
    ApplySelection();
  });
  connect(selection, &QListWidget::itemSelectionChanged, this, [this] { ApplySelection(); });
}

// Works for check boxes and radio buttons; an unknown number or another kind of control gives
// false.
bool LabelWindow::checked(int id) const {
  QWidget* w = control(id);
  if (auto* box = qobject_cast<QCheckBox*>(w)) return box->isChecked();
  if (auto* r = qobject_cast<QRadioButton*>(w)) return r->isChecked();
  return false;
}

// Empty when no row is current, which callers take as no source chosen.
std::string LabelWindow::sourceEntry() const {
  const QListWidgetItem* item = ctl<QListWidget>(kSourceList)->currentItem();
  return item ? forms::fromQt(item->text()) : std::string();
}

// The enum value is the distance of the checked button from kModeAll, so the four buttons after it
// must keep consecutive numbers in the order of the enum. With none of them checked the mode is
// All.
SelectionMode LabelWindow::selectionMode() const {
  for (int m = 1; m <= 4; ++m) {
    if (checked(kModeAll + m)) return static_cast<SelectionMode>(m);
  }
  return SelectionMode::All;
}

// Three across is also the answer when no button of the group is checked.
LabelType LabelWindow::labelType() const {
  if (checked(kSingleColumn)) return LabelType::SingleColumn;
  if (checked(kTwoAcross)) return LabelType::TwoAcross;
  return LabelType::ThreeAcross;
}

// Reads the boxes whether shown or hidden, so settings of a source other than the current one can
// be among them.
LabelLineOptions LabelWindow::lineOptions() const {
  LabelLineOptions o;
  o.employeeMemo = checked(kEmployeeMemo);
  o.customerCode = checked(kCustomerCode);
  o.customerMemo = checked(kPhoneMemo);
  o.vendorCode = checked(kVendorCode);
  o.vendorAcctMemo = checked(kVendorAcctMemo);
  o.commaAfterCity = checked(kCommaAfterCity);
  o.upperCase = checked(kUpperCase);
  return o;
}

// Takes the number from the text as it stands in the field, which can differ from cfg_ until the
// settings are saved.
double LabelWindow::margin(int id) const { return val(forms::fromQt(ctl<QLineEdit>(id)->text())); }

// ---- start and re-start

void LabelWindow::InitMainWindow() {
  // Print jobs without a printer land beside the names.
  prn::printState().pdfFolder = dataPath_;
  ctl<QScrollBar>(kPerNameScroll)->setRange(1, 11);
  // The configuration comes first, since the controls, the selection mode and the per-name count
  // are all set from cfg_.
  LoadLabelConfig(dataPath_, cfg_);
  SetControlsFromConfig();
  ListDataSources();
  for (int id = kModeAll; id <= 218; ++id) {
    // A saved mode of 1 to 4 checks that button after kModeAll, and any other value checks
    // kModeAll: 3 gives kModeAll + 3, while 7 gives kModeAll.
    ctl<QRadioButton>(id)->setChecked(id == kModeAll + (cfg_.SelectionMode >= 1 && cfg_.SelectionMode <= 4 ? cfg_.SelectionMode : 0));
  }
  // ListDataSources has already filled the list, but with the mode checked before the loop above,
  // and setChecked does not run SelectionModeClick. The list is therefore built again for the
  // saved mode.
  RefreshSelectionList();
}

void LabelWindow::ReinitMainWindow() {
  // ListDataSources returns at once for the folder it listed last. Forgetting that folder makes it
  // read again even when the path is unchanged, as after a restore.
  lastListedFolder_.clear();
  {
    // Without the blockers, emptying the source list would run SelectSource, and emptying the
    // selection list would run ApplySelection, in the middle of the reset.
    const QSignalBlocker a(control(kSourceList)), b(control(kSelectionList));
    ctl<QListWidget>(kSourceList)->clear();
    ctl<QListWidget>(kSelectionList)->clear();
  }
  ctl<QLabel>(kSelectionCaption)->clear();
  show();
  names_.clear();
  balances_.clear();
  lists_ = {};
  items_.clear();
  InitMainWindow();
  ApplySelection();
}

void LabelWindow::SetControlsFromConfig() {
  const auto set = [this](int id, std::int16_t flag) {
    // The click handlers do not run for these changes, so what depends on the boxes is set up
    // separately.
    if (flag != 0) ctl<QCheckBox>(id)->setChecked(true);
  };
  set(kCommonMemo, cfg_.CommonMemo);
  set(kSortByZip, cfg_.SortByZip);
  set(kUpperCase, cfg_.UpperCase);
  set(kPerName, cfg_.SeveralPerName);
  set(kZeroBalances, cfg_.IncludeZeroBalances);
  set(kCreditBalances, cfg_.IncludeCreditBalances);
  // The two boxes exclude each other. If the file has both flags set, the customer code wins and
  // the phone/memo flag is passed over.
  if (cfg_.CustomerCodeLine != 0) set(kCustomerCode, 1);
  else set(kPhoneMemo, cfg_.PhoneMemoLine);
  set(kEmployeeMemo, cfg_.EmployeeMemoLine);
  set(kFormerEmployees, cfg_.IncludeFormerEmployees);
  // One of three, in the order code, account memo, phone: with the code and phone flags both set,
  // just the code flag is applied.
  if (cfg_.VendorCodeLine != 0) set(kVendorCode, 1);
  else if (cfg_.VendorAcctMemoLine != 0) set(kVendorAcctMemo, 1);
  else set(kVendorPhone, cfg_.VendorPhoneLine);
  set(kCommaAfterCity, cfg_.CommaAfterCity);
  // Type 1 is the single column and 2 is two across; any other value, 0 included, gives three
  // across.
  const int type = cfg_.LabelType == 1 ? kSingleColumn : cfg_.LabelType == 2 ? kTwoAcross : kThreeAcross;
  for (int id : {kThreeAcross, kTwoAcross, kSingleColumn}) ctl<QRadioButton>(id)->setChecked(id == type);
  // Must follow the loop above, as it reads the label type back from the radio buttons. It also
  // moves the scroll bar to the saved per-name count.
  ApplyLabelType();
  ctl<QLineEdit>(kTopMargin)->setText(forms::toQt(marginText(cfg_.TopMargin)));
  ctl<QLineEdit>(kLeftMargin)->setText(forms::toQt(marginText(cfg_.LeftMargin)));
  // ApplyLabelType sets the value of the scroll bar but not whether it is enabled.
  control(kPerNameScroll)->setEnabled(checked(kPerName) && checked(kPrintMode));
}

// Copies the controls into cfg_ and writes it to the current dataPath_, so a caller that changes
// the folder has to save first. A failed write is reported, and the caller then carries on.
void LabelWindow::SaveLabelConfig() {
  const auto flag = [this](int id) { return static_cast<std::int16_t>(checked(id) ? 1 : 0); };
  cfg_.SortByZip = flag(kSortByZip);
  cfg_.UpperCase = flag(kUpperCase);
  cfg_.SeveralPerName = flag(kPerName);
  cfg_.IncludeZeroBalances = flag(kZeroBalances);
  cfg_.IncludeCreditBalances = flag(kCreditBalances);
  cfg_.CustomerCodeLine = flag(kCustomerCode);
  cfg_.PhoneMemoLine = flag(kPhoneMemo);
  cfg_.EmployeeMemoLine = flag(kEmployeeMemo);
  cfg_.IncludeFormerEmployees = flag(kFormerEmployees);
  cfg_.VendorCodeLine = flag(kVendorCode);
  cfg_.VendorAcctMemoLine = flag(kVendorAcctMemo);
  cfg_.VendorPhoneLine = flag(kVendorPhone);
  cfg_.CommaAfterCity = flag(kCommaAfterCity);
  cfg_.CommonMemo = flag(kCommonMemo);
  cfg_.TopMargin = static_cast<float>(margin(kTopMargin));
  cfg_.LeftMargin = static_cast<float>(margin(kLeftMargin));
  cfg_.Saved = 1;
  cfg_.SelectionMode = static_cast<std::int16_t>(selectionMode());
  const std::string caption = forms::fromQt(ctl<QLabel>(kPerNameCaption)->text());
  // The count is taken from the first two characters of the caption, not from the scroll bar: a
  // caption that begins with "10" gives 10. With the box off, 1 is stored.
  cfg_.PerNameCount = static_cast<std::int16_t>(
      checked(kPerName) ? std::lround(val(caption.substr(0, std::min<std::size_t>(2, caption.size())))) : 1);
  cfg_.LabelType = static_cast<std::int16_t>(labelType());
  singleColumnSaved_ = checked(kSingleColumn);
  // The namespace prefix selects the free function over this method of the same name. The last
  // argument tells it whether the folder has any source.
  const FileError e = brisko::SaveLabelConfig(dataPath_, cfg_, ctl<QListWidget>(kSourceList)->count() > 0);
  if (e) lblMessage(this, "KVLBL.CFG could not be written. Error: " + std::to_string(e.number()), dialogs::SystemIcon::Error);
}

// ---- sources and selection

void LabelWindow::ListDataSources() {
  // Avoids a second read of the same folder; ReinitMainWindow clears the remembered name to force
  // one.
  if (dataPath_ == lastListedFolder_) return;
  balances_.clear();
  lastListedFolder_ = dataPath_;
  auto* list = ctl<QListWidget>(kSourceList);
  const std::vector<std::string> entries = brisko::ListDataSources(dataPath_);
  {
    // clear() and setCurrentRow() would each trigger SelectSource and read data. With signals held
    // back, it runs once, at the end of this method.
    const QSignalBlocker quiet(list);
    list->clear();
    control(kPrintSend)->setEnabled(true);
    control(kExport)->setEnabled(true);
    for (const std::string& e : entries) list->addItem(forms::toQt(e));
    list->setCurrentRow(chosenSourceIndex(entries));
  }
  if (entries.empty()) {
    control(kPrintSend)->setEnabled(false);
    control(kExport)->setEnabled(false);
    ctl<QLabel>(kSelectionCaption)->setText(QStringLiteral("No Data Found"));
    ctl<QLabel>(kCount)->setText(checked(kEmailMode) ? QStringLiteral("0 Messages") : QStringLiteral("0 Labels"));
    runCount_ = 0;
    std::error_code ec;
    // A folder without sources keeps no configuration file. A failed removal, for instance because
    // there is no such file, is ignored.
    std::filesystem::remove(findDataFile(dataPath_, "KVLBL.CFG"), ec);
    // Runs through the numbers from kCommonMemo to kCommaAfterCity, so each one between them must
    // belong to a registered control.
    for (int id = kCommonMemo; id <= kCommaAfterCity; ++id) control(id)->hide();
    for (int id : {kBackup, kRestore, kOptionFrame}) control(id)->hide();
  }
  // With no sources this takes the branch for an empty entry, which clears the selection list and
  // items_.
  SelectSource();
}

// Sets the window up for the current source and reads its names. It leaves the marks and the count
// to the caller's ApplySelection.
void LabelWindow::SelectSource() {
  // Window messages run while the source is read; a script's next step waits for the end.
  const dialogs::UiScriptHold hold;
  const std::string entry = sourceEntry();
  if (entry.empty()) {
    const QSignalBlocker quiet(control(kSelectionList));
    ctl<QListWidget>(kSelectionList)->clear();
    items_.clear();
    control(kPrintSend)->setEnabled(false);
    control(kExport)->setEnabled(false);
    return;
  }
  // The first four characters of the entry decide which options show. The comparison is exact, so
  // an entry with another beginning gets the frame with none of the boxes.
  const std::string head = entry.substr(0, 4);
  // Switched back on for each source, because a payroll or vendor source visited earlier may have
  // disabled it.
  control(kEmailMode)->setEnabled(true);
  ctl<QLabel>(kSelectionCaption)->clear();
  const auto showGroup = [this](std::initializer_list<int> ids, bool shown) {
    for (int id : ids) control(id)->setVisible(shown);
  };
  auto* frame = ctl<QGroupBox>(kOptionFrame);
  frame->show();
  showGroup({kEmployeeMemo, kFormerEmployees, kCommonMemo}, head == "KVPR");
  showGroup({kVendorCode, kVendorAcctMemo, kVendorPhone}, head == "KVAP");
  showGroup({kCommaAfterCity, kBackup, kRestore}, head == "User");
  showGroup({kZeroBalances, kCreditBalances, kCustomerCode, kPhoneMemo}, head == "KVAR");
  if (head == "KVPR" || head == "KVAP") {
    frame->setTitle(head == "KVPR" ? QStringLiteral("KVPR Options") : QStringLiteral("KVAP Options"));
    ctl<QRadioButton>(kPrintMode)->setChecked(true);
    ctl<QRadioButton>(kEmailMode)->setChecked(false);
    // Payroll and vendor names can just be printed. The radio buttons are set first, since
    // PrintModeClick returns without doing anything unless print mode is checked; it then undoes
    // what e-mail mode had disabled.
    PrintModeClick();
    control(kEmailMode)->setEnabled(false);
  }
  if (head == "User") frame->setTitle(QStringLiteral("Manually Entered Names"));
  if (head == "KVAR") {
    frame->setTitle(QStringLiteral("KVAR Options"));
    for (int i = 0; i < 10; ++i) letMessagesThrough();
    const BusyWindow busy(this);
    ctl<QLabel>(kCount)->setText(QStringLiteral("Calculating balances ..."));
    // Must come before ReadSelectedSource, which passes the balances on to the reader of the
    // names.
    balances_ = ComputeCustomerBalances(dataPath_);
  } else {
    // Balances of a customer file visited earlier must not reach the names of another source.
    balances_.clear();
  }
  ReadSelectedSource();
  RefreshSelectionList();
  control(kPrintSend)->setEnabled(true);
  control(kExport)->setEnabled(true);
  control(kSelectionList)->setFocus();
}

void LabelWindow::ReadSelectedSource() {
  const BusyWindow busy(this);
  ctl<QLabel>(kCount)->setText(QStringLiteral("READING DATA ... "));
  letMessagesThrough();
  const NamesRead read = ReadNamesSource(dataPath_, sourceKindOf(sourceEntry()), balances_);
  names_ = read.names;
  // lists_ is derived from names_, so it has to be rebuilt whenever the names are read again.
  lists_ = buildNameLists(names_);
  ctl<QLabel>(kCount)->clear();
}

// Fills the list for the current mode and keeps items_ row for row in step with it. ApplySelection
// passes row numbers together with items_, and SelectionKey uses an index into items_ as a row, so
// neither may be changed alone.
void LabelWindow::RefreshSelectionList() {
  auto* list = ctl<QListWidget>(kSelectionList);
  const BusyWindow busy(this);
  // Keeps ApplySelection from running while the list is half filled.
  const QSignalBlocker quiet(list);
  list->hide();
  list->clear();
  const SelectionMode mode = selectionMode();
  const std::string entry = sourceEntry();
  items_ = entry.empty() ? std::vector<std::string>{} : selectionItems(mode, names_, lists_);
  for (const std::string& item : items_) list->addItem(forms::toQt(item));
  if (list->count() > 0 && ctl<QListWidget>(kSourceList)->count() > 0) {
    list->item(0)->setSelected(true);
    // NoUpdate moves the current row without touching the selection made on the line before.
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    ctl<QLabel>(kSelectionCaption)->setText(forms::toQt(selectionCaption(entry, mode)));
  } else {
    list->clear();
    items_.clear();
    // A folder without any source keeps the listing's "No Data Found".
    if (ctl<QListWidget>(kSourceList)->count() > 0) ctl<QLabel>(kSelectionCaption)->setText(QStringLiteral("No data found"));
    ctl<QLabel>(kCount)->setText(checked(kEmailMode) ? QStringLiteral("0 Messages") : QStringLiteral("0 Labels"));
    runCount_ = 0;
  }
  list->show();
}

// Translates the selected rows and the three filter boxes into marks on names_, then counts again.
// Without any source it returns early, so the zero count and "No Data Found" set by
// ListDataSources stay on screen.
void LabelWindow::ApplySelection() {
  if (ctl<QListWidget>(kSourceList)->count() == 0) return;
  auto* list = ctl<QListWidget>(kSelectionList);
  std::vector<int> selected;
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) selected.push_back(i);
  }
  SelectionFilters filters;
  filters.includeZeroBalances = checked(kZeroBalances);
  filters.includeCreditBalances = checked(kCreditBalances);
  filters.includeFormerEmployees = checked(kFormerEmployees);
  brisko::ApplySelection(names_, selectionMode(), items_, selected, sourceEntry(), filters);
  UpdateCountCaption();
}

// Needs the marks on names_ to be up to date, as it counts without applying the selection. The
// caption, the per-name text and runCount_ come from the same result and so agree.
void LabelWindow::UpdateCountCaption() {
  RunCountInput in;
  in.emailMode = checked(kEmailMode);
  // Several labels per name count in print mode only: the box may stay checked in e-mail mode
  // without multiplying the messages.
  in.perNameChecked = checked(kPerName) && checked(kPrintMode);
  in.perName = ctl<QScrollBar>(kPerNameScroll)->value();
  in.labelType = labelType();
  const brisko::RunCount r = brisko::UpdateCountCaption(names_, in);
  runCount_ = r.count;
  ctl<QLabel>(kCount)->setText(forms::toQt(r.countText));
  ctl<QLabel>(kPerNameCaption)->setText(forms::toQt(r.perNameCaption));
}

void LabelWindow::SelectionModeClick() {
  // Different modes list different things, so the rows are rebuilt and the first one is selected
  // before the names are marked again.
  RefreshSelectionList();
  ApplySelection();
}

bool LabelWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control(kSelectionList)) {
    // Leaving the list drops the letters typed so far, so a later visit starts a new prefix.
    if (event->type() == QEvent::FocusOut) typeAhead_.clear();
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Key combinations such as Ctrl+A go on to the list, which handles them itself.
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
      return SelectionKey(key->key());
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Adds a character to the typed prefix and jumps to the first item that begins with it. True means
// the key is used up and the list does not see it; keys that give no character, such as those
// typeAheadChar turns into 0, are left to the list.
bool LabelWindow::SelectionKey(int key) {
  const char c = typeAheadChar(key);
  if (c == 0) return false;
  auto* list = ctl<QListWidget>(kSelectionList);
  const std::string prefix = typeAhead_.type(c);
  letMessagesThrough();
  int found = firstItemBeginningWith(items_, prefix);
  // The type-ahead leaves the Excluded marks until the next change of the selection applies them.
  const QSignalBlocker quiet(list);
  list->clearSelection();
  if (found < 0) {
    QApplication::beep();
    lblMessage(this, "No items beginning with\n\n" + prefix);
    typeAhead_.clear();
    list->setFocus();
    // Without a match the first row is selected once the message is closed.
    found = 0;
  }
  // Covers an empty list too: found is then 0 and the row count is 0, so nothing is selected.
  if (found < list->count()) {
    list->item(found)->setSelected(true);
    list->setCurrentRow(found, QItemSelectionModel::NoUpdate);
    list->scrollToItem(list->item(found), QAbstractItemView::PositionAtTop);
  }
  typeAhead_.accepted();
  return true;
}

// ---- options, margins, label type, modes

void LabelWindow::ExclusiveOptionClick(int id) {
  // Switching a box off leaves its partners alone, so a whole group may be off. Clearing the
  // partners below emits no clicked signal, so this does not call itself.
  if (!checked(id)) return;
  const auto clear = [this](std::initializer_list<int> ids) {
    for (int other : ids) ctl<QCheckBox>(other)->setChecked(false);
  };
  switch (id) {
    case kCustomerCode: clear({kPhoneMemo}); break;
    case kPhoneMemo: clear({kCustomerCode}); break;
    case kVendorPhone: clear({kVendorCode, kVendorAcctMemo}); break;
    case kVendorCode: clear({kVendorPhone, kVendorAcctMemo}); break;
    case kVendorAcctMemo: clear({kVendorPhone, kVendorCode}); break;
    default: break;
  }
}

void LabelWindow::MarginEditChanged(int id) {
  auto* edit = ctl<QLineEdit>(id);
  // The limit is five inches either way: 5 and -5 stay, while 5.1 and -6 are erased with a beep.
  // Erasing fires textChanged again, and this method runs once more on the empty text.
  if (std::abs(val(forms::fromQt(edit->text()))) > 5) {
    QApplication::beep();
    edit->clear();
  }
}

void LabelWindow::MarginEditLeft(int id) {
  auto* edit = ctl<QLineEdit>(id);
  // Brings the typed number into the two-decimal form once the field is left, so 1.5 becomes 1.50.
  edit->setText(forms::toQt(marginText(val(forms::fromQt(edit->text())))));
}

void LabelWindow::ApplyLabelType() {
  const bool single = checked(kSingleColumn);
  cfg_.LabelType = static_cast<std::int16_t>(labelType());
  // Continuous labels have no top of a sheet, so the top margin applies to the two sheet types
  // alone.
  control(kTopMargin)->setEnabled(!single);
  control(kTopMarginLabel)->setEnabled(!single);
  // Takes the count held in cfg_, not the one shown. The scroll bar limits it to its range of 1 to
  // 11, so a stored 0 becomes 1.
  ctl<QScrollBar>(kPerNameScroll)->setValue(cfg_.PerNameCount);
}

void LabelWindow::PerNameClick() {
  control(kPerNameScroll)->setEnabled(checked(kPerName));
  UpdateCountCaption();
}

void LabelWindow::PerNameScrolled(int action) {
  auto* scroll = ctl<QScrollBar>(kPerNameScroll);
  // Only the arrows step; the up arrow counts up.
  int pos = scroll->value();
  // During actionTriggered, value() still holds the old number while the slider position has
  // already moved. The step is therefore worked out from the old value.
  if (action == QAbstractSlider::SliderSingleStepSub) pos = perNameStep(pos, true, labelType());
  if (action == QAbstractSlider::SliderSingleStepAdd) pos = perNameStep(pos, false, labelType());
  // Replaces the position Qt had chosen. For paging or dragging, pos is still the old value, so
  // those movements are taken back.
  scroll->setSliderPosition(pos);
  if (action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderSingleStepAdd) {
    // The scroll bar takes over the new position as its value after this handler returns. Counting
    // at once would use the old number, so the call is queued.
    QMetaObject::invokeMethod(this, [this] { UpdateCountCaption(); }, Qt::QueuedConnection);
  }
}

void LabelWindow::PrintModeClick() {
  if (!checked(kPrintMode)) return;
  ctl<QPushButton>(kPrintSend)->setText(QStringLiteral("Print Labels"));
  control(kEditMessage)->setEnabled(false);
  for (int id : kPrintOnly) control(id)->setEnabled(true);
  control(kPrintSend)->setEnabled(true);
  // The loop above enables its controls without conditions, so those that depend on the per-name
  // box or the label type are set after it.
  control(kPerNameScroll)->setEnabled(checked(kPerName));
  control(kTopMargin)->setEnabled(!checked(kSingleColumn));
  control(kTopMarginLabel)->setEnabled(!checked(kSingleColumn));
  UpdateCountCaption();
}

void LabelWindow::EmailModeClick() {
  if (!checked(kEmailMode)) return;
  ctl<QPushButton>(kPrintSend)->setText(QStringLiteral("Send E-Mail"));
  control(kEditMessage)->setEnabled(true);
  control(kPrintSend)->setEnabled(true);
  for (int id : kPrintOnly) control(id)->setEnabled(false);
  // Counts again because the caption changes from labels to messages and the per-name multiple no
  // longer applies.
  UpdateCountCaption();
}

// ---- commands of the window

void LabelWindow::RunProgramMenuClick(int command) {
  for (const RunItem& r : kRunItems) {
    if (r.command != command) continue;
    // The program gets the data folder as its one argument, so it opens the same data. It is
    // started detached and keeps running after this window ends.
    system::spawnDetached(findDataFile(programFolder_, r.program), {dataPath_});
  }
  EndProgram();
}

void LabelWindow::HelpMenuClick() {
  std::string file = programFolder_ + "KVLBL.HLP";
  SHOWHELP(this, file, 3, 0);
}

// Maps a control number to its help topic, with 1001 for anything not listed. For example, 220
// falls in the range and gives 1010, while 222 lies just outside it and gives 1001.
int LabelWindow::helpTopic(int id) {
  switch (id) {
    case 107: case 110: return 1002;
    case 108: return 1003;
    case 112: case 113: case 210: return 1006;
    case 201: case 202: return 1009;
    case 203: case 204: case 205: case 206: return 1008;
    case 207: case 208: case 209: return 1007;
    case 211: case 212: case 213: return 1012;
    case 224: case 225: return 1000;
    default: break;
  }
  if ((id >= 214 && id <= 221) || id == 223) return 1010;
  return 1001;
}

// Help is for the control under the mouse, not the one with the focus. Over no widget of the
// program the pointer is null, and HelpAt shows the general topic.
void LabelWindow::ShowHelpTopic() { HelpAt(QApplication::widgetAt(QCursor::pos())); }

void LabelWindow::HelpAt(QWidget* w) {
  int id = 0;
  for (; w != nullptr && w != this; w = w->parentWidget()) {
    bool number = false;
    const int n = w->objectName().toInt(&number);
    // The widget under the mouse may be an inner part, such as the area of a list that shows its
    // rows, so the loop climbs to the nearest registered control. Comparing with control(n)
    // rejects a widget that merely has a number for a name.
    if (number && control(n) == w) {
      id = n;
      break;
    }
  }
  std::string file = programFolder_ + "KVLBL.HLP";
  SHOWHELP(this, file, 1, helpTopic(id));
}

void LabelWindow::ChangeDataPathClick() {
  std::string mode = "KVLBL";
  // The folder is passed without its closing slash; an empty answer leaves everything as it was.
  const std::string answer = BROWSEPATHS(this, dataPath_.substr(0, dataPath_.size() - 1), mode);
  if (!answer.empty()) {
    // Saved while dataPath_ still names the old folder, so the current settings stay with the old
    // data and ReinitMainWindow loads those of the new one.
    SaveLabelConfig();
    dataPath_ = withSlash(answer);
    ReinitMainWindow();
  }
  control(kChangePath)->setFocus();
}

void LabelWindow::BackupClick() {
  std::string date = forms::fromQt(QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")));
  BKSFILECOPY(this, dataPath_, 1, date, 5);
}

void LabelWindow::RestoreClick() {
  std::string date;
  BKSFILECOPY(this, dataPath_, 0, date, 5);
  // The files in the folder may have changed, so the settings, sources and names are read again.
  // Nothing is saved first, since that would write the old settings over restored ones.
  ReinitMainWindow();
}

void LabelWindow::ExportDataClick() {
  std::string path;
  FileError error;
  {
    // The inner block ends the busy state before a message box opens.
    const BusyWindow busy(this);
    if (sourceKindOf(sourceEntry()) == SourceKind::Vendors) {
      // For vendors, the phone or the account memo is loaded into names_ just before writing, as
      // the boxes may have changed since the names were read. With neither box checked the names
      // go out as they are.
      if (checked(kVendorPhone)) LoadVendorMemos(dataPath_, VendorMemoMode::Phone, names_);
      else if (checked(kVendorAcctMemo)) LoadVendorMemos(dataPath_, VendorMemoMode::AccountMemo, names_);
    }
    path = dataPath_ + exportFileName(sourceEntry()) + ".PRN";
    error = WriteExportFile(path, names_);
  }
  if (!error) {
    lblMessage(this, "Data was exported to:\n" + upperText(path), dialogs::SystemIcon::Information);
  } else {
    lblMessage(this, "The export could not be written. Error: " + std::to_string(error.number()),
               dialogs::SystemIcon::Error);
  }
  control(kExport)->setFocus();
}

void LabelWindow::closeEvent(QCloseEvent* event) {
  // Settings are saved and onEnd is called once, even if a further close event arrives. After
  // EndProgram the flag is already set, and the window just closes.
  if (!ended_) {
    SaveLabelConfig();
    names_.clear();
    balances_.clear();
    lists_ = {};
    ended_ = true;
    if (onEnd) onEnd();
  }
  event->accept();
}

void LabelWindow::EndProgram() {
  // Leaving for another program saves nothing.
  ended_ = true;
  // ended_ is set before this, so closeEvent skips both the saving and its own call of onEnd,
  // which leaves the one below as the single notice.
  close();
  if (onEnd) onEnd();
}

}  // namespace brisko::labels
