/*
 * Adds up customers' charges by age and later cuts a balance into age groups with those sums. A
 * first pass over the period files only measures them for the progress figure; the second reads
 * the records and adds positive charges to the customer's entry. The buckets carry the result
 * between the two calls, so a run must have reached its end before a balance is split.
 */
#include "receivables/aging.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "formats/receivables/period_files.h"
#include "runtime/data_file_name.h"

namespace brisko::receivables {

namespace fs = std::filesystem;

// The extra entry makes customerCount() the size less one; a negative count is taken as 0.
AgingBuckets::AgingBuckets(std::int32_t customerCount)
    : sums_(static_cast<std::size_t>(std::max(customerCount, 0)) + 1) {}

namespace {

std::string existingPeriodFile(const std::string& dataPath, int period) {
  const std::string path = findDataFile(dataPath, TransFileName(period));
  std::error_code ec;
  return fs::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace

FileError BuildAging(AgingBuckets& buckets, const AgingRequest& r) {
  const std::int32_t customers = buckets.customerCount();
  // Fresh buckets also clear the built mark, so both early returns below leave them unbuilt.
  buckets = AgingBuckets(customers);
  const bool byDays = r.agingDays > 0;
  const int first = byDays ? r.reportPeriod : r.reportPeriod + 1;
  // With report period 0, aging by period reads periods 1 and 2; by days with 24 periods kept it
  // reads 0 to 24, if kMaxPeriodBack allows.
  const int last = std::min(byDays ? std::max(r.periodsToKeep, r.reportPeriod) : r.reportPeriod + 2, kMaxPeriodBack);

  std::int64_t total = 0;
  for (int p = first; p <= last; ++p) {
    std::error_code ec;
    if (const std::string path = existingPeriodFile(r.dataPath, p); !path.empty()) {
      total += static_cast<std::int64_t>(fs::file_size(path, ec) / ReceivablesInvRec::kLength);
    }
  }

  // For N = 30 and report day 1000, day 971 goes to S1, 941 to 970 to S2, 911 to 940 to S3, and
  // 910 is dropped.
  const DayNumber newest = r.reportDate - r.agingDays;      // S1 lies after it
  const DayNumber middle = r.reportDate - 2 * r.agingDays;  // S3 lies on or before it
  const DayNumber oldest = r.reportDate - 3 * r.agingDays;  // older charges are left out
  int lastYoungPeriod = 0;  // the last period holding a charge younger than 3N days
  std::int64_t read = 0;
  std::vector<std::uint8_t> bytes;
  for (int p = first; p <= last; ++p) {
    // With report period 0 and the last young charge in period 3, periods 4 and 5 are still read
    // and period 6 ends the run.
    if (byDays && p > r.reportPeriod + 4 && p - 2 > lastYoungPeriod) break;
    const std::string path = existingPeriodFile(r.dataPath, p);
    if (path.empty()) continue;
    if (!readPeriodFile(path, bytes)) return fileErrorFromErrno(errno);
    const std::size_t records = bytes.size() / ReceivablesInvRec::kLength;
    for (std::size_t i = 0; i < records; ++i) {
      ++read;
      const ReceivablesInvRec rec = ReceivablesInvRec::decode(
          ConstBytes(bytes).subspan(i * ReceivablesInvRec::kLength, ReceivablesInvRec::kLength));
      // Free slots are skipped, not taken as the end: every record of the file is read.
      if (!(rec.Amount > Currency()) || isDeletedCharge(rec)) continue;
      std::int32_t position = r.customerPosition ? r.customerPosition(rec.CustomerCode) : -1;
      if (position < 0 || position >= customers) position = customers;
      AgingSums& sums = buckets[position];
      if (!byDays) {
        (p == r.reportPeriod + 1 ? sums.s1 : sums.s2) += rec.Amount;
      } else if (rec.TransDate > oldest) {
        lastYoungPeriod = p;
        if (rec.TransDate <= middle) {
          sums.s3 += rec.Amount;
        } else if (rec.TransDate > newest) {
          sums.s1 += rec.Amount;
        } else {
          sums.s2 += rec.Amount;
        }
      }
      // An abort returns the same value as success; only built() tells them apart.
      if (read % 50 == 0 && r.progress && !r.progress(read, total)) return {};
    }
  }
  buckets.markBuilt();
  return {};
}

AgedBalance SplitAging(const AgingBuckets& buckets, std::int32_t position, int agingDays, Currency periodActivity,
                       Currency balance, Currency currentCharges, bool includeCurrent) {
  // Aging by period without the current part, an opening balance of 400 with S1 150 and S2 100
  // gives age30 150, age60 100 and age90 the remaining 150.
  const Currency zero;
  AgedBalance out;
  out.openingBalance = balance - periodActivity;
  const Currency toAge = includeCurrent ? balance : out.openingBalance;
  // A customer in credit has nothing to age, so the whole amount stays in current.
  if (out.openingBalance < zero) {
    out.current = toAge;
    return out;
  }
  const AgingSums& sums = buckets[position];
  const auto part = [&](Currency sum, Currency left) { return std::max(std::min(sum, left), zero); };
  if (agingDays > 0) {
    out.current = includeCurrent ? std::min(sums.s1, toAge) : zero;
    out.age30 = part(sums.s2, toAge - out.current);
    out.age60 = part(sums.s3, toAge - out.current - out.age30);
  } else {
    out.current = includeCurrent ? std::min(currentCharges, toAge) : zero;
    out.age30 = part(sums.s1, toAge - out.current);
    out.age60 = part(sums.s2, toAge - out.current - out.age30);
  }
  out.age90 = std::max(toAge - out.current - out.age30 - out.age60, zero);
  return out;
}

}  // namespace brisko::receivables
