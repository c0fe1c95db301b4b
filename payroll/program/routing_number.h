// The bank routing number test of the employee screen and the direct-deposit file.
#pragma once

#include <string_view>

namespace brisko::payroll {

// Nine characters whose ninth is the check digit of the first eight: weights 3, 7, 1 repeated,
// the check digit 10 minus the sum's last digit (0 when that digit is 0). A character that is
// not a digit counts as 0 among the first eight.
bool routingNumberValid(std::string_view text);

// The same, saying "Invalid Routing Number" when the test fails.
bool CheckRoutingNumber(std::string_view text);

}  // namespace brisko::payroll
