// The direct-deposit file the employer's bank takes: one PPD credit batch in lines of 94
// characters ending in CR LF, blocked to tens with lines of nines. Plain text in, bytes out;
// today and the time come from the caller so that a file can be built again exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko::payroll {

struct AchEntry {
  std::int32_t routing = 0;  // negative for a savings account
  std::string account;       // blanks around are dropped
  Currency amount;           // above zero
  std::int32_t employeeKey = 0;
  std::string name;  // first name first
};

struct AchBatch {
  std::string routing;  // the employer bank's nine digits as typed
  std::string employerName;
  std::string federalId;  // its first nine digits are the company ID
  DayNumber today = 0;
  int minutesNow = 0;  // minutes since midnight
  DayNumber effective = 0;
  std::vector<AchEntry> entries;
};

inline constexpr std::size_t kAchLineLength = 94;

// The file's lines without their line ends.
std::vector<std::string> achLines(const AchBatch& batch);
// The lines joined, each ending in CR LF.
std::string achFileText(const AchBatch& batch);

// The first nine digits of a federal ID, blanks after fewer.
std::string companyIdOf(const std::string& federalId);

}  // namespace brisko::payroll
