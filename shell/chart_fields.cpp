/*
 * Sits between the chart in memory and the screens that edit it. ChartSource gives the grid
 * numbered records and passes changes to the chart store, keeping the resulting position and error
 * for the caller to fetch. The free functions turn an account into row or box texts, rebuild an
 * account from the boxes, and test a typed account number.
 */
#include "shell/chart_fields.h"

#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::shell {

const std::array<const char*, 9> kAccountTypeItems = {
    "1 - Assets",          "2 - Liabilities & Equity", "3 - Income (Sales)",
    "4 - Cost of Sales",   "5 - Gross Profit",         "6 - Operating Expenses",
    "7 - Other Income",    "8 - Other Expenses",       "9 - Net Profit"};
const std::array<const char*, 6> kTitleTypeItems = {
    "0 - Entry Account",
    "1 - Title Account",
    "2 - Title Acct. with Single Underline",
    "3 - Title Acct. with Double Underline",
    "4 - Page Break",
    "5 - Balance Sheet Profit Account"};

bool ChartSource::read(std::int32_t n, LedgerCoaRec& rec) const {
  if (n < 1 || n > chart_.ChartCount) return false;
  // Records count from 1 and index the vector directly, so slot 0 is not an account.
  rec = chart_.ChartAccounts[static_cast<std::size_t>(n)];
  return true;
}

bool ChartSource::write(std::int32_t n, const LedgerCoaRec& rec) {
  if (n < 1 || n > chart_.ChartCount) return false;
  // Decided before storing, while the old number is still in the chart; both sides are cut or
  // padded to four characters so that padding does not count as a change.
  const bool renumbered = fixedText(chart_.ChartAccounts[static_cast<std::size_t>(n)].Account, 4) !=
                          fixedText(rec.Account, 4);
  // StoreAccount gets no record argument; the account reaches it through this buffer.
  chart_.AccountBuffer = rec;
  const StoreResult r = StoreAccount(chart_, dataPath_, n, renumbered ? 2 : 0, renumbered);
  placed_ = r.position;
  error_ = r.error;
  return !r.error;
}

bool ChartSource::insert(std::int32_t /*n*/, const LedgerCoaRec& rec) {
  chart_.AccountBuffer = rec;
  // Position 0 marks an account that has no place in the chart yet.
  const StoreResult r = StoreAccount(chart_, dataPath_, 0, 0, true);
  placed_ = r.position;
  error_ = r.error;
  return !r.error;
}

bool ChartSource::remove(std::int32_t n) {
  if (n < 1 || n > chart_.ChartCount) return false;
  chart_.ChartAccounts.erase(chart_.ChartAccounts.begin() + n);
  // The count must follow the erase before saving, since it bounds the valid entries. The entry is
  // already gone from memory if the save then fails.
  --chart_.ChartCount;
  error_ = SaveAccountFile(chart_, dataPath_);
  return !error_;
}

ChartRowTexts chartRowTexts(const LedgerCoaRec& a, const std::optional<Currency>& balance) {
  ChartRowTexts t;
  t[1] = rtrimText(a.Account);
  t[2] = std::to_string(a.AccountType);
  t[3] = std::to_string(a.TotalLevel);
  t[4] = std::to_string(a.TitleType);
  // 99999 cents is 999.99, so 1000.00 shows as ">>>>>>" in the grid.
  const Currency limit = Currency::fromCents(99999);
  t[5] = (a.PriorYearPct > limit || a.PriorYearPct < -limit) ? ">>>>>>"
                                                            : formatNumber(a.PriorYearPct, "0.00");
  t[6] = rtrimText(a.Description);
  if (balance) t[7] = a.isEntryAccount() ? formatNumber(*balance, "0.00") : "    *";
  return t;
}

ChartBoxTexts chartBoxTexts(const LedgerCoaRec& a) {
  const ChartRowTexts row = chartRowTexts(a, std::nullopt);
  ChartBoxTexts b;
  for (std::size_t i = 1; i <= 6; ++i) b[i] = row[i];
  // The box gets the real figure even when the grid shows ">>>>>>", because accountFromBoxes reads
  // the box back and val(">>>>>>") would store 0.
  b[5] = formatNumber(a.PriorYearPct, "0.00");
  return b;
}

LedgerCoaRec accountFromBoxes(const ChartBoxTexts& boxes, LedgerCoaRec base) {
  base.Account = fixedText(boxes[1], 4);
  base.AccountType = static_cast<std::int16_t>(val(boxes[2]));
  base.TotalLevel = static_cast<std::int16_t>(val(boxes[3]));
  base.TitleType = static_cast<std::int16_t>(val(boxes[4]));
  // Text that is not a number becomes 0 through val().
  base.PriorYearPct = Currency::fromDouble(val(boxes[5])).roundedToCents();
  base.Description = fixedText(boxes[6], 27);
  return base;
}

std::string totalLevelText(const std::string& typed) {
  return typed.size() == 1 && typed[0] >= '1' && typed[0] <= '9' ? typed : "0";
}

CodeCheck validateCode(const Chart& chart, const std::string& typed, int editing) {
  if (trimText(typed).empty()) return CodeCheck::Blank;
  const std::string key = fixedText(typed, 4);
  for (int i = 1; i <= chart.ChartCount; ++i) {
    // The account being edited may keep its own number; with `editing` 0 no position is skipped.
    if (i != editing && fixedText(chart.ChartAccounts[static_cast<std::size_t>(i)].Account, 4) == key) {
      return CodeCheck::Exists;
    }
  }
  return CodeCheck::Ok;
}

std::string codeCheckMessage(CodeCheck check) {
  switch (check) {
    case CodeCheck::Blank:
      return "Account number cannot be blank";
    case CodeCheck::Exists:
      return "Account number already exists";
    case CodeCheck::Ok:
      break;
  }
  return "";
}

}  // namespace brisko::shell
