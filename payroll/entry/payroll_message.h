// A message the payroll logic needs shown, with its button set, kept free of any toolkit.
// The answer follows the message box's rule: button 1 is 1, button 2 is 0, button 3 is 2.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brisko::payroll {

struct PayrollMessage {
  std::string text;
  int buttonSet = 3;
  std::vector<std::string> buttons;  // captions of the set, for the screen and for tests
  int helpTopic = 0;                 // opened when the help button answers
};

using AskUser = std::function<int(const PayrollMessage&)>;

}  // namespace brisko::payroll
