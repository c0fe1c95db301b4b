// The payroll custom report: the lists its designer offers, its defaults ("Employee Totals"),
// Custom.rpt read and written, the period's sums per employee, and the report itself.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/payroll/custom_report_rec.h"
#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/decimal.h"
#include "payroll/reports/report_run.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

inline constexpr std::array<std::string_view, CustomReportRec::kHeadingChoices> HeadingChoiceList = {
    "{Not Used}",         "Employer Name 1",     "Employer Name 2",  "Employer Address 1",
    "Employer Address 2", "Employer Federal ID", "Employer State ID"};

// The 56 column fields by number, named from the configuration's slots.
std::vector<std::string> CustomFieldList(const PayrollCfgRec& cfg);
// "Employee Totals": the default headings and columns, titles by field name.
CustomReportRec CustomReportDefaults(const PayrollCfgRec& cfg);

std::string customReportPath(const std::string& dataPath);
// Custom.rpt of the folder; nullopt when there is none (or it is no regular file).
std::optional<CustomReportRec> ReadCustomReport(const std::string& dataPath);
// The record as the designer saves it, replacing the file whole.
FileError WriteCustomReport(const std::string& dataPath, CustomReportRec rec);

// The summed fields 38..55 (hours, pays, other income, the paycheck's amounts) per employee,
// row 0 the report's totals. Amounts add as exact cents of each check; hours as exact decimals.
class CustomFieldSums {
 public:
  static constexpr int kFirstField = 38;
  static constexpr int kLastField = 55;
  explicit CustomFieldSums(int employees) : rows_(static_cast<std::size_t>(employees) + 1) {}
  void add(int emp, const PayrollPrcRec& check);
  // Row 0 from the employees' rows.
  void total();
  Decimal at(int field, int emp) const {
    return rows_[static_cast<std::size_t>(emp)][static_cast<std::size_t>(field - kFirstField)];
  }
  // Rounded half away from zero to cents, "0.00".
  std::string text(int field, int emp) const;

 private:
  std::vector<std::array<Decimal, kLastField - kFirstField + 1>> rows_;
};

// The custom report of the period, on paper (landscape) or into the report text file.
void PCustom(ReportRun& run);

}  // namespace brisko::payroll
