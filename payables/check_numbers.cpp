/*
 * Proposes, checks and advances check numbers. advanceCheckNumber combines the steps: it tests the
 * used number, works out the next and puts it in the record, and for MICR forms in their own
 * counter too. The record belongs to the caller, who must store it.
 */
#include "payables/check_numbers.h"

#include <algorithm>

#include "library/checks/micr_routines.h"
#include "library/entry/next_number.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::payables {

namespace {

constexpr std::size_t kDigits = 5;

}  // namespace

bool isMicrCheckType(int checkType) { return checkType > 12; }

std::string proposedCheckNumber(const PayablesCfgRec& cfg, const std::string& dataPath) {
  if (isMicrCheckType(cfg.CheckType)) return MICRGNCN(dataPath);
  if (val(cfg.NextCheckNumber) == 0) return "00001";
  return rtrimText(cfg.NextCheckNumber);
}

bool isCheckNumber(const std::string& text) {
  const std::string number = trimText(text);
  return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string checkNumberAfter(const std::string& used, bool& wrapped) {
  std::string number = trimText(used);
  // "00412" gives "00413", while "99999" grows to six digits and so starts again.
  std::string next = INCNUMSTR(number);
  // A sixth digit would be cut to 10000 by the field.
  wrapped = next.size() > kDigits;
  return wrapped ? "00001" : next;
}

CheckNumberAdvance advanceCheckNumber(PayablesCfgRec& cfg, const std::string& dataPath, const std::string& used) {
  // Returns with both flags false, before either counter is touched.
  if (!isCheckNumber(used)) return {};
  CheckNumberAdvance result{true, false};
  const std::string next = checkNumberAfter(used, result.wrapped);
  cfg.NextCheckNumber = fixedText(next, kDigits);
  if (isMicrCheckType(cfg.CheckType)) MICRPNCN(dataPath, static_cast<std::int32_t>(val(next)));
  return result;
}

}  // namespace brisko::payables
