/*
 * Moves the period files one number back, and separately carries a period's sums into the
 * customers' balances. The move checks the names of both kinds of file first, then renames from
 * the oldest down, with one shared list of finished renames to reverse on failure. The balance
 * pass matches sums to customers by index position alone, so the sums must come from the same
 * index order.
 */
#include "receivables/period_roll.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "formats/payables/deleted_code.h"
#include "formats/receivables/period_files.h"
#include "runtime/data_file_name.h"

namespace brisko::receivables {

namespace fs = std::filesystem;

namespace {

FileError errorOf(const std::error_code& ec) { return fileErrorFromErrno(ec.value()); }

// The moves made so far, undone last first.
class Moves {
 public:
  // Only a rename that succeeded is recorded, so undo never touches a file that did not move.
  bool rename(const fs::path& from, const fs::path& to, PeriodShift& shift) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
      shift.error = errorOf(ec);
      shift.name = from.filename().string();
      return false;
    }
    done_.emplace_back(from, to);
    return true;
  }
  // Reverse order matters: after 1 to 2 and 0 to 1, number 1 holds the former 0, which must go
  // back before 2 can return to 1. Errors here are dropped, so the caller still reports the
  // failure that led here.
  void undo() {
    for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
      std::error_code ec;
      fs::rename(it->second, it->first, ec);
    }
    done_.clear();
  }

 private:
  std::vector<std::pair<fs::path, fs::path>> done_;
};

}  // namespace

PeriodShift shiftPeriodFiles(const std::string& dataPath, int periodsToKeep) {
  PeriodShift shift;
  // A damaged setting must not make the open period the oldest one, which would go.
  if (periodsToKeep < 1 || periodsToKeep > kMaxPeriodBack) {
    shift.error = {FileErrc::BadRecordNumber, "periods to keep: " + std::to_string(periodsToKeep)};
    shift.name = "KVAR.CFG";
    return shift;
  }
  using NameOf = std::string (*)(int);
  const std::pair<NameOf, const char*> kinds[] = {{&TransFileName, "KVAROLD.INV"}, {&LineFileName, "KVAROLD.LIN"}};
  // A folder or anything else under a period file's name is never moved or removed.
  for (const auto& [nameOf, spare] : kinds) {
    for (int n = 0; n <= periodsToKeep; ++n) {
      const fs::path path = findDataFile(dataPath, nameOf(n));
      std::error_code ec;
      // The status is taken without following links, so a symbolic link is refused too.
      const fs::file_status status = fs::symlink_status(path, ec);
      if (fs::exists(status) && !fs::is_regular_file(status)) {
        shift.error = {FileErrc::PathAccess, "not a file"};
        shift.name = path.filename().string();
        return shift;
      }
    }
  }
  Moves moves;
  std::vector<fs::path> putAside;
  for (const auto& [nameOf, spare] : kinds) {
    const fs::path oldest = findDataFile(dataPath, nameOf(periodsToKeep));
    if (fs::exists(oldest)) {
      const fs::path aside = fs::path(dataPath) / spare;
      std::error_code ec;
      if (fs::is_regular_file(aside)) fs::remove(aside, ec);  // left by a run cut short
      if (!moves.rename(oldest, aside, shift)) {
        moves.undo();
        return shift;
      }
      putAside.push_back(aside);
    }
    // Counts down so that each target has been vacated: with 3 kept, 2 goes to 3, then 1 to 2,
    // then 0 to 1. A missing number leaves a gap.
    for (int n = periodsToKeep; n >= 1; --n) {
      const fs::path from = findDataFile(dataPath, nameOf(n - 1));
      if (!fs::exists(from)) continue;
      const fs::path to = fs::path(dataPath) / nameOf(n);
      if (fs::exists(findDataFile(dataPath, nameOf(n)))) {
        // Another letter case of the same name: it is moved by now unless it lies in the way.
        shift.error = {FileErrc::PathAccess, "in the way"};
        shift.name = to.filename().string();
        moves.undo();
        return shift;
      }
      if (!moves.rename(from, to, shift)) {
        moves.undo();
        return shift;
      }
    }
  }
  // Every move made: the oldest period may go now.
  for (const fs::path& aside : putAside) {
    std::error_code ec;
    fs::remove(aside, ec);
  }
  return shift;
}

bool carryBalances(CustomerFiles& customers, const CustomerPeriodSums& sums, bool forward, bool dropSettled) {
  bool written = true;
  const auto count = static_cast<std::int32_t>(customers.index().size());
  for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < sums.sums.size(); ++i) {
    CustomerRec c;
    if (!customers.getCustomer(i, c)) {
      written = false;
      continue;
    }
    // Credits are 0 or below, so adding gives the net: 120 and -50 move 70.
    const Currency moved = sums.sums[static_cast<std::size_t>(i)].charges + sums.sums[static_cast<std::size_t>(i)].credits;
    c.BalanceForward = forward ? c.BalanceForward + moved : c.BalanceForward - moved;
    if (dropSettled && c.Code.find('~') != std::string::npos && c.BalanceForward == Currency()) {
      c.Code = std::string(kDeletedCode);
    }
    // The write stands before && so that it still runs after an earlier failure.
    written = customers.putOldCustomer(i, c, 0, i == count - 1) && written;
  }
  return written;
}

}  // namespace brisko::receivables
