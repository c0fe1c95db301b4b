// What one report of the receivables report run needs: the records read for the run, the
// customers, their sums, the configuration and the run's date range, page number and prompts.
// The run fills it once per copy and hands it to each ticked report in turn; the reports
// change only the range, the page number, the aging and the records' order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "receivables/aging.h"
#include "receivables/charge_runs.h"
#include "receivables/period_sums.h"
#include "receivables/sales_codes.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"
#include "shell/program_hooks.h"

namespace brisko::receivables {

struct ReceivablesReportInput {
  // ---- read by the run
  // The records of the selected periods, oldest period first, in the run's current order
  // (RecordTotal of them; no spare after the last).
  std::vector<ReceivablesInvRec> records;
  // The customers in index order and a code's index position (-1 when it is not there).
  CustomerBook customers;
  // The edited period's charges and credits by customer position.
  CustomerPeriodSums periodSums;
  // By customer position (a missing entry counts 0): the activity of the periods newer than the
  // newest selected one, and for statements and the customer reports the selected periods'
  // activity and the newest selected period's charges.
  std::vector<Currency> laterActivity, selectedActivity, newestCharges;
  // The shown customer list's rows in their order: position + 1 when the row is selected,
  // -(position + 1) when it is not.
  std::vector<std::int32_t> customerSelection;
  const SalesCodes* codes = nullptr;
  ReceivablesCfgRec cfg;
  std::string dataPath;
  std::string reportDate;  // the report date box's text (DateTxt)
  int newestPeriod = 0;    // the first selected row's period, 0 the open one
  std::string newestPeriodText;        // that row's text: "Current" or the period number
  std::int32_t newestPeriodCount = 0;  // records of that period, the last ones read
  // That period's records as read. The Posted to KVGL Summary lists them: by the time it runs
  // the earlier reports' sorts have mixed them into `records`. Left empty, it takes the last
  // newestPeriodCount records, which is right only while `records` is in read order.
  std::vector<ReceivablesInvRec> newestPeriodRecords;
  DayNumber earliestDate = 0, latestDate = 0;  // of the records read
  int reportCount = 0;                         // ticked boxes
  std::int32_t rightEdge = 11600;              // ReportRightEdge

  // ---- the run's state, kept across the reports of a run and its copies
  DayNumber rangeStart = 0, rangeEnd = 0;  // rangeStart 0: not asked yet this run
  std::int16_t pageNo = 0;
  // The aging the customer reports and statements share, and the report date it was built for;
  // owned by the report screen, which keeps them between runs. Left null, the reports use
  // ownAging, built afresh for each input.
  AgingBuckets* aging = nullptr;
  DayNumber* agingDate = nullptr;
  AgingBuckets ownAging;
  DayNumber ownAgingDate = 0;

  // ---- the screen's side
  std::function<std::string(const shell::InputRequest&)> askInput;  // the program's prompt
  std::function<void()> beep;
  std::function<void(const std::string& text)> message;  // button set 3, size 2
  std::function<void()> yield;                            // lets the abort button act
};

// The record list sorted for a report (ARSORTINV's keys "0" customer code, "3" sales code, "9"
// the ledger account of the sales code), from record `first` (1-based) on; stable.
void sortReportRecords(ReceivablesReportInput& in, const std::string& key, std::int32_t first = 1);
// The same for any list of records, `codes` giving the ledger accounts of key "9".
void sortRecords(std::vector<ReceivablesInvRec>& records, const std::string& key, const SalesCodes* codes,
                 std::int32_t first = 1);

}  // namespace brisko::receivables
