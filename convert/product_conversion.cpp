/*
 * Supplies the list of products and the steps their conversions share: asking for the year,
 * gathering what is left out, putting finished files in place and reporting a stop. A failed write
 * travels as an exception from putInPlace to runStoppable, which turns it into a message and the
 * result false. So putInPlace has to be called inside the work given to runStoppable, or the
 * exception passes on to the caller.
 */
#include "convert/product_conversion.h"

#include <algorithm>

#include "convert/ledger_conversion.h"
#include "convert/old_file.h"
#include "convert/payables_conversion.h"
#include "convert/payroll_conversion.h"
#include "convert/receivables_conversion.h"
#include "runtime/day_date.h"
#include "runtime/text.h"

namespace brisko::convert {

std::vector<std::unique_ptr<ProductConversion>> allProducts() {
  std::vector<std::unique_ptr<ProductConversion>> products;
  products.push_back(std::make_unique<PayrollConversion>());
  products.push_back(std::make_unique<LedgerConversion>());
  products.push_back(std::make_unique<PayablesConversion>());
  products.push_back(std::make_unique<ReceivablesConversion>());
  return products;
}

void LeftOut::note(const std::string& name) {
  // Counts every call, while the list takes a name once: noting A, B, A gives 3 with "A, B".
  ++count_;
  if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
}

std::string LeftOut::message(const std::pair<const char*, const char*>& what, const std::string& why) const {
  if (count_ == 0) return {};
  std::string names;
  for (const std::string& n : names_) names += (names.empty() ? "" : ", ") + n;
  return "Not converted, " + why + ": " + std::to_string(count_) + " " + (count_ == 1 ? what.first : what.second) +
         " (" + names + ")";
}

std::string listText(const ProductConversion& product) { return "Convert " + product.code() + " Files"; }

std::string stoppedText(const std::string& reason, const std::string& title) {
  return reason + "\n\n" + title + " was not converted; the target folder is unchanged.";
}

namespace {

void throwIfFailed(const TargetWriteError& error, const std::string& targetFolder) {
  if (!error) return;
  if (error.error.code == FileErrc::InUse) {
    throw ConversionStopped(error.file + " in " + targetFolder + " is open in another program or marked read-only.");
  }
  throw ConversionStopped("Error writing " + error.file + " in " + targetFolder + ": " + error.error.text +
                          " (error " + std::to_string(error.error.number()) + ").");
}

}  // namespace

void putInPlace(const std::string& targetFolder, const ProductFiles& files, const std::vector<std::string>& withdrawn) {
  StagedFiles staged(targetFolder);
  // Staging comes first for all files; a failure throws here, before any withdrawal is noted or
  // commit is reached.
  for (const auto& [name, content] : files) throwIfFailed(staged.stage(name, content), targetFolder);
  for (const std::string& name : withdrawn) staged.withdraw(name);
  throwIfFailed(staged.commit(), targetFolder);
}

namespace {

// The two-digit year of an answer: its last two characters (or its one), which must be digits.
std::optional<int> twoDigitYear(const std::string& answer) {
  // "2024" gives "24" and then 24, "5" gives 5, and "1/5" gives "/5", which the digit check
  // refuses.
  const std::string yy = answer.size() > 2 ? answer.substr(answer.size() - 2) : answer;
  if (yy.empty()) return std::nullopt;
  for (char ch : yy) {
    if (ch < '0' || ch > '9') return std::nullopt;
  }
  // Only one or two digits get this far, so stoi can neither throw nor overflow.
  return std::stoi(yy);
}

}  // namespace

std::optional<int> askConversionYear(ConversionUi& ui, const std::string& title) {
  // An answer that names no year is asked again.
  for (;;) {
    const std::optional<std::string> answer =
        ui.askText(title, "What year are you converting?", std::to_string(civilDateOf(today()).year));
    const std::string year = answer ? trimText(*answer) : std::string();
    // Cancelled and blank answers both arrive here as empty text. They must leave the loop before
    // twoDigitYear, whose nullopt means asking again.
    if (year.empty()) return std::nullopt;
    if (const std::optional<int> yy = twoDigitYear(year)) return yy;
  }
}

bool runStoppable(ConversionUi& ui, const std::string& title, const std::function<bool()>& work) {
  try {
    return work();
  } catch (const OldFileDamage& damage) {
    ui.tell(stoppedText(damage.what(), title));
  } catch (const ConversionStopped& stop) {
    ui.tell(stoppedText(stop.what(), title));
  }
  // Reached only after a caught stop; exceptions of other types pass through to the caller.
  return false;
}

}  // namespace brisko::convert
