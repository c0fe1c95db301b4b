// The payables report run's state and its reports: the Check Listing and vendor Activity
// Report, the Invoice Listing, the Vendor Listing, the Account Summary and the 1099-MISC
// forms. Each prints through the shell's report output, so the same code writes to the
// printer or to the report text file; each stops by setting AbortPrint.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_rec.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"
#include "shell/chart_store.h"

namespace brisko::payables {

class PayablesState;

// The report boxes, numbered as the screen's check boxes.
enum ReportBox { kCheckListing = 0, kInvoiceListing, kVendorListing, kAccountSummary, k1099Forms, kVendorActivity };
inline constexpr std::array<const char*, 6> kReportCaptions = {
    "Check Listing", "Invoice Listing", "Vendor Listing", "Account Summary", "1099-MISC Forms", "Vendor Activity"};

// The last day of the month of the record's check date (its invoice date when unpaid) in
// `longDateFmt`; February follows the calendar's leap years.
std::string MonthEndDate(const PayablesInvRec& rec, const std::string& longDateFmt);

// " 100»110 »..." : "»" and the 4-character number of every account in chart order.
std::string chartLookupText(const shell::Chart& chart);

class PayablesReports {
 public:
  PayablesReports(const PayablesCfgRec& cfg, PayablesState& state, std::string dataPath)
      : cfg_(cfg), state_(state), dataPath_(std::move(dataPath)) {}
  // The configuration and folder of the next run.
  void Configure(const PayablesCfgRec& cfg, const std::string& dataPath) {
    cfg_ = cfg;
    dataPath_ = dataPath;
  }

  // ---- the run's state
  std::vector<PayablesInvRec> ReportRecords{1};  // 1..RecordTotal and the empty spare after
  std::int32_t RecordTotal = 0;
  std::string SortKey;
  std::int16_t DateRangeOn = 0;
  DayNumber FirstCheckDate = 0, LastCheckDate = 0, FirstInvoiceDate = 0, LastInvoiceDate = 0;
  std::string MissingAccounts = " ";
  std::string ChartLookup;
  std::int16_t PageNo = 0;
  // Entries 0..VendorCount + 1: 0 the sum, p + 1 the vendor at index position p,
  // VendorCount + 1 the vendors no longer in the index. Kept while the screen is shown.
  std::vector<Currency> VendorYtdChecks, VendorUnpaid;
  std::vector<std::array<Currency, 2>> Vendor1099Totals;
  std::string DateText;             // the report date box
  bool LastPeriodSelected = false;  // the period list's last entry is selected
  std::vector<std::int32_t> SelectedVendors;  // index positions, in list order
  std::array<std::string, 2> Years1099 = {"2005", "2006"};
  int Year1099Column = 0;
  bool Notice2006Shown = false;
  std::string RememberedSort = "1";  // the Reports menu's tag: the choice the questions preselect
  std::int32_t RightEdge = 11600;  // ReportRightEdge

  // Activation: the vendor totals sized for `vendorCount` and cleared; the chart lookup built.
  void Reset(std::int32_t vendorCount);
  // Before reading the records of a copy.
  void StartReading(std::int32_t total);
  // One record read for the run (ReadInvoiceRecord): it joins the array, widens the date
  // bounds while a range is asked and names its account when the chart lacks it.
  void AddRecord(const PayablesInvRec& rec);

  void PrintCheckListing(const std::string& vendorCode);
  void PrintInvoiceListing();
  void PrintVendorListing();
  void PrintAccountSummary();
  void Print1099Forms();
  // -1 starting date, 0 ending date; 0 when the user gave up (AbortPrint set).
  DayNumber AskReportDate(int which, DayNumber limit, const std::string& reportName);
  void PrintPageNo();
  // The form line: on the printer y = (line - 1) x 240 + TopMarginHalfLines x 120; in the text
  // file new lines up to it, a line below 5 starting the form's count again.
  void GoFormLine(double line);

  // The account summary's kinds: 1 unpaid, 3 paid, 5 all.
  static std::string summaryKindWord(int choice);

 private:
  std::string companyName() const;
  // The vendor of `code` as the index holds it; found false when it is not in the index.
  const VendorRec* vendorOf(const std::string& code, std::int32_t* position = nullptr);
  // The heading before a line: the first page's, or a new page's when fewer than `minLines`
  // lines are left on the printer.
  void pageFor(int minLines, const std::function<void()>& heading);
  void titleRange(std::string& title, DayNumber start, DayNumber end) const;
  void build1099Totals();
  bool progressAt(std::int32_t done, std::int32_t every, double fraction);

  PayablesCfgRec cfg_;
  PayablesState& state_;
  std::string dataPath_;
  std::map<std::string, std::pair<std::int32_t, VendorRec>> vendorCache_;
  double formLine_ = 0;
};

}  // namespace brisko::payables
