// What the chart screen computes, without its controls: the chart as the grid's record source,
// the row and box texts of an account, the account the boxes describe, the number check, the
// balance column and the files "clear all balances" deletes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/period_breaks.h"
#include "ledger/period_trn_source.h"
#include "runtime/file_error.h"
#include "shell/chart_store.h"
#include "shell/record_source.h"

namespace brisko::ledger {

// The chart in memory (entries 1..ChartCount) as the grid's records. It keeps its own order:
// an insert lands at the account's place in number order (insertedAt tells the grid where),
// and every change is written to KVGL.COA at once.
class ChartSource : public shell::RecordSource<LedgerCoaRec> {
 public:
  ChartSource(shell::Chart& chart, std::string dataPath) : chart_(chart), dataPath_(std::move(dataPath)) {}
  std::int32_t first() const override { return 1; }
  std::int32_t last() const override { return chart_.ChartCount; }
  bool read(std::int32_t n, LedgerCoaRec& rec) const override;
  // The record alone is written when the number stays; a new number re-sorts the chart.
  bool write(std::int32_t n, const LedgerCoaRec& rec) override;
  // `n` is ignored: the account goes to its place; placed() says where.
  bool insert(std::int32_t n, const LedgerCoaRec& rec) override;
  bool remove(std::int32_t n) override;
  std::int32_t placed() const { return placed_; }
  const FileError& lastError() const { return error_; }

 private:
  shell::Chart& chart_;
  std::string dataPath_;
  std::int32_t placed_ = 0;
  FileError error_;
};

// The item lists of the type and title boxes.
extern const std::array<const char*, 9> kAccountTypeItems;
extern const std::array<const char*, 6> kTitleTypeItems;

// Texts of grid columns 1..7 (0 unused): number, type, level, title type, prior-year % ("0.00",
// ">>>>>>" beyond 999.99 either way), description, and the balance ("" when none is shown;
// a title account shows four blanks and "*").
using ChartRowTexts = std::array<std::string, 8>;
ChartRowTexts chartRowTexts(const LedgerCoaRec& account, const std::optional<Currency>& balance);

// Edit boxes 1..6 as FillTextBoxes sets them.
using ChartBoxTexts = std::array<std::string, 7>;
ChartBoxTexts chartBoxTexts(const LedgerCoaRec& account);
// The account the boxes describe over `base` (its balance forward and reserved bytes kept).
LedgerCoaRec accountFromBoxes(const ChartBoxTexts& boxes, LedgerCoaRec base);

// A level box takes one character: "1".."9" stay, anything else is "0".
std::string totalLevelText(const std::string& typed);

enum class CodeCheck { Ok, Blank, Exists };
// The number typed for the account at chart position `editing` (0 for a new account).
CodeCheck validateCode(const shell::Chart& chart, const std::string& typed, int editing);
std::string codeCheckMessage(CodeCheck check);

// The balance column: index 0 the total of everything added, 1..ChartCount each account.
// `ytd`: balances forward plus records 1 .. the current period's end; otherwise the current
// period's records without year-to-date entries. Accounts missing from the chart are left out.
std::vector<Currency> chartBalances(const shell::Chart& chart, const TrnSource& trn,
                                    const PeriodBreaks& breaks, int currentPeriod, bool ytd);

// The heading of the balance column for a mode: 0 off, 1 current, 2 year to date.
std::string balanceHeading(int mode, int currentPeriod);

// "Account 120 has a balance and cannot be changed to a title account".
std::string titleChangeRefusal(const LedgerCoaRec& account);

// The ledger's own files that clearing all balances deletes: its transaction files, its
// reconciliations (KVGL.REC and one per chart account), the prior-year and parked charts and
// the configurations. Another program's *.TRN or *.REC in the folder is not among them.
std::vector<std::string> ledgerClearFiles(const shell::Chart& chart);

// Clearing all balances and transactions: the files above deleted from `dataPath` (absent or
// locked ones passed over), the year back to an empty period 1 in `cfg`, every account's
// prior-year percentage and balance forward 0. The accounts stay; the caller saves and reloads.
void clearLedgerYear(const std::string& dataPath, shell::Chart& chart, LedgerCfgRec& cfg);

}  // namespace brisko::ledger
