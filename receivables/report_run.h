// The receivables report run once the screen's checks are passed: the chosen periods read
// (again for every further copy), the output opened, the statements printed or e-mailed, the
// other ticked reports made once per copy in box order, and the printer, text file or mail
// finished or abandoned. Showing the text file is the screen's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "receivables/invoice_pages.h"
#include "receivables/report_data.h"

class QWidget;

namespace brisko::receivables {

enum class ReportOutputKind { Printer = 0, Screen = 1, Mail = 2 };

// The report boxes Ck(0)..Ck(9) and "Sort Transactions", Ck(10).
enum ReportBox : int {
  kStatements = 0,
  kChargesPayments,
  kArLedger,
  kSalesSummary,
  kSalesTaxSummary,
  kDelinquentCustomers,
  kCustomerListing,
  kCustomerActivity,
  kAccountSummary,
  kPostedSummary,
  kSortTransactions,
};
inline constexpr int kReportBoxes = 10;
extern const std::array<const char*, 11> kReportBoxCaptions;

struct ReportRunRequest {
  std::array<bool, 11> ticked{};
  std::vector<ReportPeriodRow> rows;  // every listed row
  int firstSelected = 0, lastSelected = 0;
  ReportOutputKind output = ReportOutputKind::Printer;
  std::string reportDate;            // the report date box's text
  std::string sortKey;               // "0".."4", empty when not sorting
  std::int32_t selectedCount = 0;    // selected rows of the shown customer list
  std::string activityAddress;       // the one selected customer's e-mail address
  InvoiceLogo logo;
  QWidget* owner = nullptr;
};

// The boxes whose reports list the records, and those that need customer balances.
bool listsRecords(const std::array<bool, 11>& ticked);
bool needsBalances(const std::array<bool, 11>& ticked);
// Statements, the delinquent customers and the listing age balances as of the report date.
bool agesBalances(const std::array<bool, 11>& ticked);

struct ReportRunResult {
  bool aborted = false;
  bool toText = false;  // the report text file was written to be shown
  std::int32_t lines = 0;
};

// AbortPrint is set when the run was abandoned: by the user, a cancelled dialog or prompt, or
// a failed step (a period file that cannot be read, a report file that cannot be written),
// whose error was shown.
ReportRunResult RunReceivablesReports(ReportRunState& state, const ReportRunRequest& request);

}  // namespace brisko::receivables
