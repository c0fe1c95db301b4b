/*
 * Works like an adding machine: the operator typed after a number says what to do with that
 * number. process() gets the box's whole text on each change and sends it to numberEntry while a
 * number is being typed, or to operatorEntry once an operator follows it. Both leave the box's
 * next text in the Step. The balance, the last operator and the last result carry over between
 * calls and decide how the next entry is read.
 */
#include "library/calculator/calculator.h"

#include <cstdlib>

#include "runtime/currency.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::calc {

namespace {

// Products need more than 64 bits: the largest amount squared is about 10^20, while int64_t ends
// near 9.2 x 10^18.
__extension__ typedef __int128 Wide;

constexpr char kDivide = '\xF7';  // "÷" in Windows-1252

bool isOperator(char c) {
  switch (c) {
    case '+': case '-': case '/': case kDivide: case '*': case 'x': case 'X': case '=':
    case 'c': case 'C':
      return true;
    default:
      return false;
  }
}

bool isClear(char c) { return c == 'c' || c == 'C'; }
bool isTimes(char c) { return c == '*' || c == 'x' || c == 'X'; }
bool isDivide(char c) { return c == '/' || c == kDivide; }

// The number a text begins with, rounded to cents.
std::int64_t readCents(const std::string& text) {
  return Currency::fromDouble(val(text)).roundedToCents().raw() / 100;
}

// As the run time writes a number: "9.5", "-3", "0".
std::string plainNumber(std::int64_t cents) { return Currency::fromCents(cents).toString(); }

// n / d rounded half away from zero (d > 0).
Wide roundedDivide(Wide n, Wide d) {
  const Wide half = d / 2;
  // Integer division cuts toward zero, so a negative n is rounded by its magnitude: -250 / 100
  // becomes -((250 + 50) / 100) = -3.
  return n >= 0 ? (n + half) / d : -((-n + half) / d);
}

Wide magnitude(Wide v) { return v < 0 ? -v : v; }

}  // namespace

std::string formatCents(std::int64_t cents) {
  return formatNumber(Currency::fromCents(cents), "0.00");
}

void Calculator::setCaption() { caption_ = "Calculator Balance:  " + formatCents(balance_); }

void Calculator::addLine(char mark, std::int64_t cents) {
  std::string amount = formatCents(cents);
  // With the mark a line is 14 characters wide, the same as the "Clear", "Overflow" and "===="
  // lines, so the right edges meet.
  if (amount.size() < 13) amount.insert(0, 13 - amount.size(), ' ');
  tape_.push_back(std::string(1, mark) + amount);
}

void Calculator::clear() {
  if (!tape_.empty() && trimText(tape_.back()) == "Clear") {
    tape_.clear();
  } else {
    tape_.push_back(std::string(9, ' ') + "Clear");
  }
  // The last result is left alone, so it can still be pasted after a clear.
  balance_ = 0;
  operand_ = 0;
  setCaption();
}

Calculator::Step Calculator::process(const std::string& text, bool enterKey) {
  Step step;
  std::string t = text;
  if (enterKey) t += '=';
  std::size_t f = 0;  // 1-based place of the operator; below 2 means a number is being typed
  if (t.size() <= 1) {
    const char c = t.empty() ? '\0' : t[0];
    // An operator typed alone repeats a number: after "5+", another "+" is read as "5+" and the
    // balance goes to 10.00. After a total, the total is the number repeated.
    const std::int64_t repeat = lastOperator_ == '=' ? lastResult_ : operand_;
    if (c == '=') {
      // Doubled so that the operator stands in place 2, where it counts as finishing an entry.
      t = "==";
      f = 2;
    } else if (c == '+' || isTimes(c)) {
      t = plainNumber(repeat) + (c == '+' ? '+' : 'x');
      f = t.size();
    } else if (isClear(c)) {
      t = "cc";
      f = 2;
    } else if (c == '-' || isDivide(c)) {
      if (lastOperator_ == '=') {
        t = plainNumber(lastResult_) + c;
        f = t.size();
      } else {
        f = 1;  // a leading "-" starts a negative number
      }
    } else {
      f = t.size();
    }
  } else {
    // Starts at the second character, so the minus of "-3+" stays part of the number and the plus
    // is found at place 3.
    for (std::size_t i = 1; i < t.size(); ++i) {
      if (isOperator(t[i])) {
        f = i + 1;
        break;
      }
    }
  }
  if (f < 2) {
    numberEntry(t, step);
  } else {
    operatorEntry(t, f, step);
  }
  return step;
}

void Calculator::operatorEntry(const std::string& t, std::size_t f, Step& step) {
  if (lastOperator_ == '=') balance_ = 0;
  operand_ = readCents(t);
  char op = t[f - 1];
  const bool total = op == '=';
  if (total) {
    if (lastOperator_ == '=') {
      step.paste = true;
      return;
    }
    // "2+" then "3=" therefore adds the 3 and totals 5.00.
    op = lastOperator_;  // the last operation applies to this entry
  }
  char mark = ' ';
  bool cleared = false;
  Wide result = balance_;
  // The first number after a total or a clear is taken as it is, whatever operator follows: "5-"
  // starts at 5.00, not -5.00.
  if (lastOperator_ == '=' || isClear(lastOperator_)) {
    if (op == '=' || isClear(op)) {
      clear();
      cleared = true;
      result = 0;
    } else {
      result = operand_;
    }
  } else if (op == '+') {
    result = Wide(balance_) + operand_;
    mark = '+';
  } else if (op == '-') {
    result = Wide(balance_) - operand_;
    mark = '-';
  } else if (isDivide(op)) {
    if (balance_ != 0 && operand_ != 0) {
      // The divisor must be positive, so its sign moves to the numerator. 10.00 / 4.00 is 1000 *
      // 100 / 400 = 250, or 2.50.
      result = roundedDivide(Wide(balance_) * 100 * (operand_ < 0 ? -1 : 1), magnitude(operand_));
      mark = kDivide;
    }
  } else if (isTimes(op)) {
    if (balance_ != 0 && operand_ != 0) {
      result = roundedDivide(Wide(balance_) * operand_, 100);
      mark = 'x';
    }
  } else if (isClear(op)) {
    clear();
    cleared = true;
    result = 0;
  }
  lastOperator_ = op;
  if (cleared) return;
  // The limit holds both ways, so no balance ever leaves the range the amounts are kept in.
  if (magnitude(result) > kLargestCents) {
    balance_ = 0;
    tape_.push_back(std::string(6, ' ') + "Overflow");
    tape_.push_back("");
    // Treated like a clear, so the next number starts a new calculation.
    lastOperator_ = 'c';
    ++step.beeps;
  } else {
    balance_ = static_cast<std::int64_t>(result);
    // "5+" then "=" has no second number, so no 0.00 line is printed before the total.
    if (!(total && operand_ == 0)) addLine(mark, operand_);
  }
  step.entry.clear();
  // Has to come before the balance is zeroed below, or the caption would lose the total.
  setCaption();
  lastResult_ = balance_;
  if (total) {
    tape_.push_back("  " + std::string(12, '='));
    addLine(' ', balance_);
    tape_.push_back("");
    balance_ = 0;
    lastOperator_ = '=';
  }
}

void Calculator::numberEntry(std::string t, Step& step) {
  std::string sign;
  // The sign is set aside because the filter below removes everything but digits and the point.
  if (!t.empty() && t[0] == '-') {
    sign = "-";
    t.erase(0, 1);
  }
  for (std::size_t first = t.find('.'), second = t.find('.', first + 1);
       first != std::string::npos && second != std::string::npos; second = t.find('.', first + 1)) {
    t.erase(second, 1);
    ++step.beeps;
  }
  for (;;) {
    std::size_t bad = t.find_first_not_of("0123456789.");
    if (bad == std::string::npos) break;
    t.erase(bad, 1);
    ++step.beeps;
  }
  if (readCents(t) > kLargestCents) {
    // Falls back to the number as it stood before this change, since operand_ is updated on each
    // one: a digit too many simply does not appear.
    t = plainNumber(operand_ < 0 ? -operand_ : operand_);  // the sign is put back below
    ++step.beeps;
  }
  const std::size_t point = t.find('.');
  if (point != std::string::npos && t.size() - point - 1 > 2) {
    // Further decimals are cut, not rounded: "1.239" becomes "1.23".
    t.erase(point + 3);
    ++step.beeps;
  }
  t = sign + t;
  operand_ = readCents(t);
  step.entry = t;
}

}  // namespace brisko::calc
