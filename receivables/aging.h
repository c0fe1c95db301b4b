// Aging of balances forward: payments use up the oldest charges first, so what a customer
// still owes is its newest charges. BuildAging collects each customer's charges by age from
// the period files once per report run; SplitAging divides one balance by those sums.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/currency.h"
#include "runtime/day_date.h"
#include "runtime/file_error.h"

namespace brisko::receivables {

// A customer's charges by age. By period: S1 one period before the report period, S2 two
// before, S3 unused. By N-day intervals: S1 dated after the report date - N, S2 up to
// N days older, S3 up to 2N days older still.
struct AgingSums {
  Currency s1, s2, s3;
};

// One entry per customer position 0..customerCount() - 1 of the customer index and one at
// customerCount() for codes not in the index (collected, never split). built() is false until
// a BuildAging run has gone to its end.
class AgingBuckets {
 public:
  explicit AgingBuckets(std::int32_t customerCount = 0);
  std::int32_t customerCount() const { return static_cast<std::int32_t>(sums_.size()) - 1; }
  const AgingSums& operator[](std::int32_t position) const { return sums_[static_cast<std::size_t>(position)]; }
  AgingSums& operator[](std::int32_t position) { return sums_[static_cast<std::size_t>(position)]; }
  bool built() const { return built_; }
  void markBuilt() { built_ = true; }

 private:
  std::vector<AgingSums> sums_;
  bool built_ = false;
};

struct AgingRequest {
  std::string dataPath;
  DayNumber reportDate = 0;
  int reportPeriod = 0;  // 0 the open period, n periods back
  int agingDays = 0;     // 0 ages by period, N by N-day intervals
  int periodsToKeep = 0;
  // The index position of a customer code, -1 when it is not there.
  std::function<std::int32_t(const std::string& code)> customerPosition;
  // Told records read and the total to read; false stops the run (the user's abort).
  std::function<bool(std::int64_t read, std::int64_t total)> progress;
};

// Fills `buckets` (emptied first, for the customer count they were made for) from the period files of the report's
// range, youngest first: by period the two periods before the report period; by N-day
// intervals the report period back to periodsToKeep, stopping once periods past the fifth
// yield no charge younger than 3N days for two periods in a row. Missing files are skipped.
// Returns an unreadable file's error; an abort or an error leaves the buckets unbuilt.
FileError BuildAging(AgingBuckets& buckets, const AgingRequest& request);

struct AgedBalance {
  Currency openingBalance;
  Currency current;
  Currency age30;
  Currency age60;
  Currency age90;
};

// Divides the balance of the customer at `position`. periodActivity: its net of charges and
// credits in the periods the report covers; balance: at the report date; currentCharges: its
// charges of the report period. With includeCurrent the current part is aged too (the
// delinquent report); without it (statements) the period activity stands apart.
AgedBalance SplitAging(const AgingBuckets& buckets, std::int32_t position, int agingDays, Currency periodActivity,
                       Currency balance, Currency currentCharges, bool includeCurrent);

}  // namespace brisko::receivables
