// The seven ledger reports over the shell's report output: each writes to the printer or to
// the report text file, whichever the run chose, and stops as soon as AbortPrint is set.
// The caller has read the range's figures (readBalances) and, when printing, started the
// print job.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "ledger/reports/report_balances.h"

namespace brisko::ledger {

// The reports by their number on the report screen.
enum ReportNumber {
  kTransactionListing = 0,
  kGeneralLedger = 1,
  kIncomeStatement = 2,
  kBalanceSheet = 3,
  kChartOfAccounts = 4,
  kTrialBalance = 5,
  kAccountSummary = 6,
};

extern const std::array<const char*, 7> kReportCaptions;

class LedgerReports {
 public:
  // `chart` in chart order (chart[0] is position 1).
  LedgerReports(std::span<const LedgerCoaRec> chart, const LedgerCfgRec& cfg, ReportData& data)
      : chart_(chart), cfg_(cfg), data_(data) {}

  std::string DateTxt;
  std::int32_t RightEdge = 11600;
  std::string SortKey = " ";  // the sort the run applied to WorkEntries
  // Shows a warning; by default through the shell's message box.
  std::function<void(const std::string&)> Warn;

  // Transaction Listing (account empty) or the Account Summary of one account.
  void PTrnListing(const std::string& account, const std::string& accountDescription);
  void PGeneralLedger();
  void PChartListing(bool trialBalance);
  void PIncomeStatement();
  void PBalanceSheet();

  void PrintPageNo(int n);
  // A single ('_') or double ('=') rule under an amount whose decimal point stands at x.
  void PrintUnderline(char kind, std::int32_t x, Currency amount);
  void PrintFooter(std::int32_t x, const std::string& footer);
  void WarnUnknownAccounts(int report, const char* willOrMay);

 private:
  struct Page {
    int number = 0;
  };
  // Starts a page before a line when it is the report's first or fewer than minLines are left.
  void pageRule(Page& page, int minLines, const std::function<void()>& heading, bool numbered = true);
  // numbered: the page number follows from page 2 on (headings that print it themselves pass
  // false). A page left with fewer than minLines below its heading stops the run.
  void breakPage(Page& page, const std::function<void()>& heading, bool numbered = true, int minLines = 4);
  bool aborted() const;
  void progress(double fraction, const std::string& caption = "");
  void centredHeading(const std::string& title);

  std::span<const LedgerCoaRec> chart_;
  const LedgerCfgRec& cfg_;
  ReportData& data_;
};

// "1 0 1 0" style code of an account: type, total level and title type.
std::string accountCode(const LedgerCoaRec& a);

}  // namespace brisko::ledger
