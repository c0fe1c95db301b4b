/*
 * Connects the File menu to the period commands and carries each move through the program's
 * settings, files and screens. Opening the menu works out the captions and states afresh, or sends
 * the user to the period-break screen when the table cannot be used. A move is enclosed between
 * beginPeriodMove, which blanks the work area and turns the busy state on, and endPeriodMove,
 * which undoes both. In between, the command edits a copy of the periods and stores it only if the
 * move succeeded.
 */
#include "ledger/period_menu.h"

#include <exception>
#include <filesystem>

#include "formats/ledger/ledger_files.h"
#include "ledger/ledger_program.h"
#include "ledger/pchange_frm.h"
#include "ledger/period_commands.h"
#include "library/frame/max_warn.h"
#include "library/paths/file_tests.h"
#include "platform/forms/menu_item.h"
#include "runtime/data_file_name.h"
#include "shell/config_screen.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::shellGlobals;

namespace {

constexpr int kPayables = 2;

LedgerPeriods periodsOf(const LedgerProgram& program) {
  const LedgerCfgRec cfg = program.ledgerCfg();
  return LedgerPeriods{cfg.PeriodBreaks, cfg.CurrentPeriod, program.TrnCount};
}

// Changes the program's values only; the commands write the settings file as a separate step.
void setPeriods(LedgerProgram& program, const LedgerPeriods& state) {
  LedgerCfgRec cfg = program.ledgerCfg();
  cfg.PeriodBreaks = state.breaks;
  cfg.CurrentPeriod = state.currentPeriod;
  program.setLedgerCfg(cfg);
  program.TrnCount = state.trnCount;
}

std::uintmax_t yearFileSize(LedgerYearSet set) {
  std::error_code ec;
  const std::string path = findDataFile(shellGlobals().DataPath, ledgerFileName(set, LedgerFile::Trn));
  // A missing file counts as size 0, the same as an empty one.
  if (!std::filesystem::exists(path, ec)) return 0;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // On an error file_size returns the largest possible number, which would pass for a parked year,
  // so the error code is tested first.
  return ec ? 0 : size;
}

bool yearFileExists(LedgerYearSet set) {
  std::error_code ec;
  return std::filesystem::exists(
      findDataFile(shellGlobals().DataPath, ledgerFileName(set, LedgerFile::Trn)), ec);
}

// Items that are not on the menu are passed over, since the year items may be absent.
void apply(forms::MenuItem* item, const MenuItemState& state) {
  if (!item) return;
  item->SetCaption(state.caption);
  item->SetEnabled(state.enabled);
}

void sendToRepair(LedgerProgram& program) {
  shell::ShowMsg(
      "Data has been damaged. Click 'Auto Reset Period Breaks' on the next screen to attempt repair.", 3);
  shell::ShowScreen(pchangeScreen(program));
}

// The common start of the two period moves: the work area emptied, the busy state on, and
// the chart and transaction screens told to open at their default places. Returns the code
// of the screen that was shown, to come back to it in the new period.
std::string beginPeriodMove() {
  // The code is copied before the blank screen takes over, because the caller needs the screen the
  // user was on.
  std::string shown = shellGlobals().ActiveScreen;
  shell::ShowBlankScreen();
  shell::BusyOn();
  shell::OpenFrm& frm = shell::mainWindow();
  // Painted at once, as an ordinary update would wait until the command gives control back.
  frm.repaint();
  for (const char* name : {"Coa", "Transactions"}) {
    if (forms::MenuItem* item = frm.FindMenu(name)) item->SetTag("");
  }
  return shown;
}

void endPeriodMove(LedgerProgram& program, const std::string& screen) {
  program.ShowWhereAmI(true);
  shell::BusyOff();  // the transaction screen refuses to open while busy
  program.ReopenScreen(screen);
}

}  // namespace

// The handlers hold a reference to the program, so it has to outlive the menu items.
void AddPeriodMenus(shell::OpenFrm& frm, forms::MenuItem& file, LedgerProgram& program) {
  frm.AddMenu("NewPeriod", "Start a &New Period", &file).Click = [&program] { NewPeriod_Click(program); };
  frm.AddMenu("BackPeriod", "Go Back One Period", &file).Click = [&program] {
    BackPeriod_Click(program);
  };
  file.Click = [&program] { FileMenu_Click(program); };
}

void AddChangeBreaksMenu(shell::OpenFrm& frm, forms::MenuItem& file, LedgerProgram& program) {
  frm.AddMenu(kChangeBreaksMenu, "Change Period Brea&ks", &file).Click = [&program] {
    ChangeBreaks_Click(program);
  };
}

void FileMenu_Click(LedgerProgram& program) {
  try {
    const PeriodMenuState m = periodMenuState(periodsOf(program), yearFileExists(LedgerYearSet::Prior),
                                              yearFileSize(LedgerYearSet::Parked) > 0);
    // Nothing on the menu is touched when the table is damaged, because the other fields of the
    // state are then not filled in.
    if (m.damaged) {
      sendToRepair(program);
      return;
    }
    shell::OpenFrm& frm = shell::mainWindow();
    apply(frm.FindMenu("NewPeriod"), m.newPeriod);
    apply(frm.FindMenu("BackPeriod"), m.backPeriod);
    apply(frm.FindMenu("NewYear"), m.newYear);
    if (forms::MenuItem* prior = frm.FindMenu("PriorYear")) prior->SetEnabled(m.priorYearEnabled);
  } catch (const std::exception&) {
    sendToRepair(program);
  }
}

void NewPeriod_Click(LedgerProgram& program) {
  // Tested before beginPeriodMove, so that a refusal leaves the screen as it is and no busy state
  // behind.
  if (PROGRAMISOPEN(shellGlobals().DataPath, kPayables) != 0) return;
  const std::string screen = beginPeriodMove();
  LedgerPeriods state = periodsOf(program);
  FileTrnSource source(program.TrnFile);
  // When there is no next period, the result has neither an error nor a move; nothing is stored
  // and the same screen comes back.
  const NextPeriodResult r = StartNextPeriod(source, state);
  if (r.error) {
    shell::ShowMsg("Error " + std::to_string(r.error.number()) + "\n" + r.error.text, 3);
  } else if (r.moved) {
    // The warning covers both limits, too many recurring entries and a full transaction file. The
    // entries that did fit are kept and the move goes on.
    if (r.capped) MAXWARN();
    setPeriods(program, state);
    // The copies are in KVGL.TRN already; the table follows them to KVGL.CFG here.
    program.ReopenDataFiles(false);
  }
  // Reached after success, refusal and error alike, since the busy state has to end and the screen
  // has to return in each case.
  endPeriodMove(program, screen);
}

void BackPeriod_Click(LedgerProgram& program) {
  if (PROGRAMISOPEN(shellGlobals().DataPath, kPayables) != 0) return;
  const std::string screen = beginPeriodMove();
  LedgerPeriods state = periodsOf(program);
  if (GoBackOnePeriod(state)) {
    setPeriods(program, state);
    // Going back copies no transactions, so saving the settings is enough and the data files are
    // not reopened.
    if (FileError err = shell::SaveConfig()) {
      shell::ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text, 3);
    }
  }
  endPeriodMove(program, screen);
}

void ChangeBreaks_Click(LedgerProgram& program) {
  if (PROGRAMISOPEN(shellGlobals().DataPath, kPayables) != 0) return;
  shell::ShowScreen(pchangeScreen(program));
}

PChange& pchangeScreen(LedgerProgram& program) {
  // The form is a child of the work area, which deletes it along with itself. While PChangeForm is
  // set, later calls return the same form.
  if (!program.PChangeForm) program.PChangeForm = new PChange(program, shell::mainWindow().WorkArea());
  return *program.PChangeForm;
}

}  // namespace brisko::ledger
