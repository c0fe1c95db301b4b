/*
 * Checks numInputKey one keystroke at a time, by the text, caret and flags it returns. Most calls
 * either go through Field, which keeps the text and the entry state from key to key, or pass a
 * text, caret and selection directly. Keys are Windows virtual key codes, so 190 is the point, 189
 * and 109 are the two minus keys and 101 is the keypad 5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/entry/num_input.h"

namespace brisko::entry {
namespace {

// Types keys into a field whose caret stands at the end, as the user would.
struct Field {
  std::string text;
  int decimals = 2;
  float maxValue = 100000000.0f;
  int calcMode = 0;
  // Handed to numInputKey on each key and changed by it, so one Field must see a whole entry in
  // order.
  int state = 0;

  NumKeyResult type(int keyCode) {
    NumKeyResult r = numInputKey(text, static_cast<int>(text.size()), 0, keyCode, decimals,
                                 maxValue, calcMode, state);
    // A refused key leaves the text alone, which lets a test compare it before and after.
    if (r.write) text = r.text;
    return r;
  }
};

TEST(NumInput, CalcModeShiftsDigitsInFromTheRight) {
  Field amount{.calcMode = 1};
  std::vector<std::string> shown;
  for (int key : {'1', '2', '3', '4'}) {
    amount.type(key);
    shown.push_back(amount.text);
  }
  // Each digit moves the earlier ones one place left: .01 becomes .12, then 1.23.
  EXPECT_EQ(shown, (std::vector<std::string>{".01", ".12", "1.23", "12.34"}));

  // A point switches to ordinary entry: the digits after it stay where typed.
  Field typed{.calcMode = 1};
  // Before the point the field shows .12, yet the entry must end as 12.5, not .125. The int{}
  // casts give the list one element type.
  for (int key : {int{'1'}, int{'2'}, 190, int{'5'}}) typed.type(key);
  EXPECT_EQ(typed.text, "12.5");
  EXPECT_EQ(typed.state, 2);

  // Keypad digits count the same; a fully selected field starts over.
  Field selected{.text = "12.34", .calcMode = 1, .state = 2};
  // Start 0 and length 5 select all of "12.34". The state of 2 left by the earlier point must not
  // keep the new digit from shifting in.
  const NumKeyResult r = numInputKey(selected.text, 0, 5, 101, 2, 1e8f, 1, selected.state);
  EXPECT_EQ(r.text, ".05");
  EXPECT_EQ(r.caret, 3);
}

TEST(NumInput, CalcModeOnlyWithTwoDecimalsOrTime) {
  Field whole{.decimals = 0, .calcMode = 1};
  whole.type('1');
  whole.type('2');
  EXPECT_EQ(whole.text, "12");
  // 999 decimals stand for time entry, which shifts digits in as two decimals do.
  Field time{.decimals = 999, .calcMode = 1};
  time.type('7');
  EXPECT_EQ(time.text, ".07");
}

TEST(NumInput, RefusedKeysBeepAndLeaveTheField) {
  struct Case {
    const char* text;
    int decimals;
    float maxValue;
    int key;
  };
  const Case cases[] = {
      {"12", 0, 1e8f, 190},        // no point without decimals
      {"1.23", 2, 1e8f, '4'},      // a third decimal
      {"100", 2, 999.99f, '0'},    // 1000 is over the limit
      {"1.2", 2, 1e8f, 190},       // a second point
  };
  for (const Case& c : cases) {
    int state = 0;
    const int size = static_cast<int>(std::string(c.text).size());
    const NumKeyResult r = numInputKey(c.text, size, 0, c.key, c.decimals, c.maxValue, 0, state);
    EXPECT_FALSE(r.write) << c.text << " key " << c.key;
    EXPECT_TRUE(r.beep) << c.text;
    // Refused keys still count as taken, unlike the keys in OtherKeysAreLeftToTheBox.
    EXPECT_TRUE(r.taken) << c.text;
  }
}

TEST(NumInput, TheLimitItselfFits) {
  // As a float 999.99 is slightly less, about 999.98999, so an exact comparison against the typed
  // amount would wrongly refuse the limit itself.
  Field amount{.text = "99.99", .maxValue = 999.99f, .calcMode = 1};
  EXPECT_TRUE(amount.type('9').write);
  EXPECT_EQ(amount.text, "999.99");
  EXPECT_TRUE(amount.type('0').beep);
  EXPECT_EQ(amount.text, "999.99");
}

TEST(NumInput, MinusMakesTheAmountNegativeAndEndsTheEntry) {
  int state = 0;
  // The caret stands after "12", yet the sign must land in front.
  NumKeyResult r = numInputKey("12.34", 2, 0, 189, 2, 1e8f, 0, state);
  EXPECT_EQ(r.text, "-12.34");
  EXPECT_TRUE(r.focusNext);
  r = numInputKey("-12.34", 6, 0, 109, 2, 1e8f, 0, state);
  EXPECT_EQ(r.text, "-12.34") << "a second minus keeps the amount as it was";
  EXPECT_TRUE(r.focusNext);
  r = numInputKey("", 0, 0, 109, 2, 1e8f, 0, state);
  EXPECT_EQ(r.text, "-");
  EXPECT_FALSE(r.focusNext) << "typed first, a minus starts the entry";
  r = numInputKey("", 0, 0, 109, 2, 1e8f, 1, state);
  EXPECT_EQ(r.text, "-");
  EXPECT_TRUE(r.focusNext) << "in calc mode the minus comes last and ends the entry";
}

TEST(NumInput, OtherKeysAreLeftToTheBox) {
  struct Case {
    int key;
    bool numLockOff;
    bool beep;
  };
  // ":" (186) is a key of time entry only.
  const Case cases[] = {{8, false, false},  {37, false, false},  {'A', false, false},
                        {186, false, false}, {12, true, false}, {144, false, true}};
  for (const Case& c : cases) {
    int state = 0;
    const NumKeyResult r = numInputKey("5", 1, 0, c.key, 2, 1e8f, 0, state);
    EXPECT_FALSE(r.taken) << c.key;
    EXPECT_FALSE(r.write) << c.key;
    EXPECT_EQ(r.numLockOff, c.numLockOff) << c.key;
    EXPECT_EQ(r.beep, c.beep) << c.key;
  }
}

TEST(NumInput, TimeEntryTakesAColon) {
  Field time{.text = "12", .decimals = 999};
  time.type(186);
  time.type('3');
  time.type('0');
  EXPECT_EQ(time.text, "12:30");
  EXPECT_TRUE(time.type('1').beep) << "two places after the colon at most";
}

}  // namespace
}  // namespace brisko::entry
