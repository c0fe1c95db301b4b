// The chart screens' shared fields: the chart as the entry grid's records, the type and title
// lists, the texts of an account's row and edit boxes, the account the boxes describe and the
// account-number test. The ledger's and payables' chart screens both stand on these.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/ledger/ledger_coa.h"
#include "runtime/currency.h"
#include "runtime/file_error.h"
#include "shell/chart_store.h"
#include "shell/record_source.h"

namespace brisko::shell {

// The chart in memory (entries 1..ChartCount) as the grid's records. It keeps its own order:
// an insert lands at the account's place in number order (insertedAt tells the grid where),
// and every change is written to KVGL.COA at once.
class ChartSource : public RecordSource<LedgerCoaRec> {
 public:
  ChartSource(Chart& chart, std::string dataPath) : chart_(chart), dataPath_(std::move(dataPath)) {}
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
  Chart& chart_;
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
CodeCheck validateCode(const Chart& chart, const std::string& typed, int editing);
std::string codeCheckMessage(CodeCheck check);

}  // namespace brisko::shell
