// The selection list's type-ahead: keys typed within three seconds of each other build a
// prefix, and the first item that begins with it is chosen. The clock is given, in whole
// seconds, so the reset can be shown without waiting.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brisko {

class SelectionTypeAhead {
 public:
  using Clock = std::function<std::int64_t()>;  // now, in whole seconds
  explicit SelectionTypeAhead(Clock clock);

  // Appends a typed character, after emptying the prefix when more than three seconds have
  // passed since the last accepted key; returns the prefix.
  const std::string& type(char c);
  // The item now taken: remembers the time of the key.
  void accepted();
  void clear() { text_.clear(); }
  const std::string& text() const { return text_; }

 private:
  Clock clock_;
  std::string text_;
  std::int64_t last_ = 0;
  bool anyKey_ = false;
};

// The character a key gives the type-ahead: 0-9 and A-Z (a keypad digit as the digit); 0 for
// a key it leaves to the list.
char typeAheadChar(int key);

// The first item beginning with `prefix`, letter case ignored; -1 when none does.
int firstItemBeginningWith(const std::vector<std::string>& items, const std::string& prefix);

}  // namespace brisko
