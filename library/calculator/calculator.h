// The adding-machine calculator behind DLLCALC, without any window: entries typed into its one
// box are processed here, the paper tape and the running balance kept. Amounts are whole cents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brisko::calc {

inline constexpr std::int64_t kLargestCents = 9'999'999'999;  // 99,999,999.99

// "0.00" of a count of cents.
std::string formatCents(std::int64_t cents);

class Calculator {
 public:
  // What processing one change of the entry box asks of the dialog.
  struct Step {
    std::string entry;   // the box's new text (Windows-1252)
    int beeps = 0;
    bool paste = false;  // write lastResult() into the target and close
  };

  // One change of the entry box: its whole text; `enterKey` for Enter (the default command).
  Step process(const std::string& text, bool enterKey);
  // "&Clear": a second one in a row empties the tape.
  void clear();

  const std::vector<std::string>& tape() const { return tape_; }
  std::int64_t balance() const { return balance_; }
  std::int64_t lastResult() const { return lastResult_; }
  // "Calculator Balance:  9.50"; after a total it keeps the total.
  const std::string& caption() const { return caption_; }
  bool canPrint() const { return tape_.size() > 1; }

 private:
  void operatorEntry(const std::string& t, std::size_t f, Step& step);
  void numberEntry(std::string t, Step& step);
  void addLine(char mark, std::int64_t cents);
  void setCaption();

  std::int64_t balance_ = 0;
  std::int64_t operand_ = 0;
  std::int64_t lastResult_ = 0;
  char lastOperator_ = '=';
  std::vector<std::string> tape_;
  std::string caption_ = "Calculator Balance:  0.00";
};

}  // namespace brisko::calc
