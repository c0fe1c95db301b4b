/*
 * Recognises a California employer, checks a deduction slot against fixed disability insurance
 * figures and can write them in.
 */
#include "payroll/entry/california_sdi.h"

#include <string>

#include "payroll/entry/payroll_types.h"
#include "runtime/text.h"

namespace brisko::payroll {
namespace {

constexpr float kSdiLimit = 79418.0f;
constexpr float kSdiRate = 1.08f;

}  // namespace

bool californiaEmployer(std::string_view cityLine) {
  // Plain substring searches: "Fresno, CA 93700" passes both.
  return upperText(cityLine).find(" CA") != std::string::npos && cityLine.find(" 9") != std::string_view::npos;
}

bool californiaSdiDiffers(const PayrollCfgRec& cfg, std::size_t slot) {
  // Exact float comparison works because setCaliforniaSdi stores these same constants.
  return cfg.DedSlotType[slot] == kDedSdiTax &&
         (cfg.DedSlotLimit[slot] != kSdiLimit || cfg.DedSlotRate[slot] != kSdiRate);
}

void setCaliforniaSdi(PayrollCfgRec& cfg, std::size_t slot) {
  cfg.DedSlotLimit[slot] = kSdiLimit;
  cfg.DedSlotRate[slot] = kSdiRate;
}

PayrollMessage californiaSdiQuestion() {
  // The figures are typed out here, so change them together with kSdiLimit and kSdiRate.
  const std::string text = "2005 California SDI\n" + std::string(9, ' ') + "Limit" + std::string(8, ' ') +
                           "79418\n" + std::string(9, ' ') + "Percent" + std::string(4, ' ') +
                           "1.08\n\nUpdate configuration automatically?";
  return {text, 0, {"&Yes", "&No"}, 0};
}

}  // namespace brisko::payroll
