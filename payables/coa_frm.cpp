/*
 * Fits the shared chart-of-accounts screen to payables: it lays out the grid, limits which columns
 * may be edited and keeps track of changes. The base screen runs the editing and calls the
 * overrides here. Changes are made in the program's shared chart in memory, and the account file
 * is written once, in leaving, if changed_ was set during the visit.
 */
#include "payables/coa_frm.h"

#include <QtWidgets/QApplication>

#include "library/paths/file_tests.h"
#include "payables/payables_program.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
#include "shell/register_parts.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

namespace {

constexpr int kCoaWidth = 8680;
constexpr int kCoaGridTop = 560;
constexpr int kCoaRowHeight = 270;
constexpr const char* kMenu = "COA";

}  // namespace

CoaFrm::CoaFrm(PayablesProgram& program, QWidget* workArea)
    : shell::ChartScreen("CoaFrm", workArea, program.state.chart, kMenu), program_(program) {
  shell::ChartGridLayout g;
  g.columns = 6;
  // Entry k belongs to column k; the zeros at both ends belong to none of the six columns.
  g.left = {0, 600, 1430, 2080, 2730, 3120, 4380, 0};
  g.width = {0, 585, 225, 225, 225, 945, 3465, 0};
  g.top = kCoaGridTop;
  g.rowHeight = kCoaRowHeight;
  g.frameLeft = 540;
  g.frameWidth = 7365;
  g.scrollLeft = 7980;
  g.hintWidth = 8400;
  g.centredCodes = true;
  layOutGrid(g);
  // The headings of the narrow columns reach over their neighbours' space.
  for (int k : {1, 2, 3}) {
    // Moving left by 240 and widening by 480 adds the same on both sides, so the heading keeps its
    // centre over the column.
    forms::Label& h = L(k);
    h.Move(h.Left() - 240, h.Top(), h.Width() + 480, h.Height());
  }
  const int top = kCoaGridTop + shell::kGridRows * kCoaRowHeight + 660;
  forms::CommandButton* buttons[] = {&CmdAdd, &CmdIns, &CmdHelp};
  for (int i = 0; i < 3; ++i) buttons[i]->Move(1800 + i * 1800, top, 1320, 375);
}

void CoaFrm::Form_Load() {
  // An empty chart gets one account before the grid is loaded. This comes before changed_ is
  // cleared, so it doesn't count as a change of this visit.
  if (program_.state.chart.ChartCount == 0) program_.AddUnidentifiedAccount();
  shell::SetupChildForm(*this);
  const int height = shell::shellGlobals().DesignScaleHeight > 0 ? shell::shellGlobals().DesignScaleHeight : 6000;
  // The screen is centred in the main window; in one narrower than kCoaWidth it starts at 0 rather
  // than off the left edge.
  Move(std::max(0, (shell::mainWindow().ClientWidth() - kCoaWidth) / 2), 0, kCoaWidth, height);
  changed_ = false;
  loadGrid();
}

bool CoaFrm::chartFree() {
  if (PROGRAMISOPEN(dataPath(), 1) == 0) return true;
  // Puts the keyboard back on the scroll bar, whose key handler serves the browsing grid.
  VScroll1.SetFocus();
  return false;
}

bool CoaFrm::mayEdit(int column, std::int32_t /*rec*/) {
  if (column != 1 && column != 4) return true;
  shell::ShowMsg("Cannot be edited from KVAP. Use KVGL to edit account numbers and title types.", 3, 2, 1, true);
  return false;
}

void CoaFrm::showCodeRefusal(shell::CodeCheck check) {
  shell::ShowMsg(shell::codeCheckMessage(check), check == shell::CodeCheck::Blank ? 16 : 3, 0, 1, true);
}

void CoaFrm::storeEdit(const LedgerCoaRec& old, const LedgerCoaRec& account) {
  // Two flags with different reach: changed_ makes leaving write the file, while ChartChanged sits
  // in the program's state and outlasts this screen.
  changed_ = true;
  program_.state.ChartChanged = true;
  ChartScreen::storeEdit(old, account);
}

void CoaFrm::accountInserted(std::int32_t /*at*/) {
  changed_ = true;
  program_.state.ChartChanged = true;
}

void CoaFrm::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == forms::VK_F10) shell::CalculatorOnKeyDown(keyCode, *this);
}

void CoaFrm::VScroll1_KeyDown(int& keyCode, int /*shift*/) {
  // While a row is being edited or inserted these keys belong to its text box, so they are left
  // alone.
  if (grid_->state() != shell::GridState::Browse) return;
  if (shell::registerBrowseKeyDown(keyCode, {[this] { CmdIns_Click(); }, [] {}, [this] { CmdAdd_Click(); }})) return;
  if (keyCode == '=') {
    // Cleared so that the "=" is not handled again after it has opened a new account.
    keyCode = 0;
    CmdAdd_Click();
  }
}

// Looks the kept row's account up by number and tags its first match: if rows 3 and 4 hold the
// same number and row 4 was kept, the tag is 3. A place outside the chart leaves the tag empty.
void CoaFrm::leaving(std::int32_t kept) {
  shell::Chart& chart = program_.state.chart;
  std::string tag;
  if (kept >= 1 && kept <= chart.ChartCount) {
    const std::string number = chart.ChartAccounts[static_cast<std::size_t>(kept)].Account;
    for (int i = 1; i <= chart.ChartCount; ++i) {
      if (chart.ChartAccounts[static_cast<std::size_t>(i)].Account == number) {
        tag = std::to_string(i);
        break;
      }
    }
  }
  if (forms::MenuItem* menu = shell::mainWindow().FindMenu(kMenu)) menu->SetTag(tag);
  if (changed_) {
    // If the chart can't be stored, the user sees the error, then the data files are closed and
    // the program ends.
    if (const FileError err = shell::SaveAccountFile(chart, dataPath())) {
      shell::ShowMsg(shell::chartSaveErrorText(err), 9, 2);
      program_.CloseDataFiles();
      shell::EndProgramAtOnce(1);
    }
  }
  // Comes after the save, and hangs on touched_, not on changed_.
  if (touched_) FillAccountLists(program_);
}

}  // namespace brisko::payables
