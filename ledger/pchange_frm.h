// The "Change Period Breaks" screen: browses the whole year's transactions and moves,
// adds and removes the period breaks at the record under the cursor (row 7). Each change
// is saved at once.
#pragma once

#include <cstdint>

#include "ledger/period_state.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/scroll_bar.h"

namespace brisko::ledger {

class LedgerProgram;

class PChange : public forms::Form {
 public:
  explicit PChange(LedgerProgram& program, QWidget* parent = nullptr);

  // Row(r * 10 + k): rows 0..12, k 1 description, 2 check number, 3 date, 4 account, 5 amount.
  forms::ControlArray<forms::Label> Row;
  forms::Frame EditBox;
  forms::VScrollBar VScroll1;
  forms::Label StatusLbl;
  forms::CommandButton CmdNewHere;
  forms::CommandButton CmdAutoReset;
  forms::CommandButton CmdCombineNext;
  forms::CommandButton CmdRemoveAll;
  forms::CommandButton CmdCombinePrior;
  forms::CommandButton CmdUndoYear;
  forms::CommandButton CmdHelp;

  // The period of the record under the cursor, and the periods in use.
  int Period() const { return p_; }
  int PeriodCount() const { return count_; }

 protected:
  void Form_Load() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_Resize() override;

 private:
  LedgerPeriods periods() const;
  void setPeriods(const LedgerPeriods& state);
  void VScroll1_Change();
  void showRows(std::int32_t position);
  void CommitBreaks();
  void CmdNewHere_Click();
  void CmdAutoReset_Click();
  void combine(bool withNext);
  void CmdRemoveAll_Click();

  LedgerProgram& program_;
  int p_ = 1;
  int count_ = 0;
};

// The menu item that opens the screen; the screen disables it while it is open.
inline constexpr const char* kChangeBreaksMenu = "ChangeBreaks";

}  // namespace brisko::ledger
