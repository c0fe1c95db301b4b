/*
 * Tests a routing number by its check digit, with a second form that also tells the clerk.
 */
#include "payroll/program/routing_number.h"

#include <string>

#include "shell/messages.h"

namespace brisko::payroll {

bool routingNumberValid(std::string_view text) {
  if (text.size() != 9) return false;
  static constexpr int kWeights[8] = {3, 7, 1, 3, 7, 1, 3, 7};
  int sum = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') sum += (c - '0') * kWeights[i];
  }
  const int last = sum % 10;
  // For 011000015 the sum is 7 + 1 + 7 = 15, so the check digit is 10 - 5 = 5 and matches.
  const int check = last == 0 ? 0 : 10 - last;
  return text[8] == static_cast<char>('0' + check);
}

bool CheckRoutingNumber(std::string_view text) {
  if (routingNumberValid(text)) return true;
  shell::ShowMsg("Invalid Routing Number", 3, 0, 1, true);
  return false;
}

}  // namespace brisko::payroll
