// The vendor screen's rules for automatic charges and for Find.
#include "payables/vendor_entry.h"

#include <gtest/gtest.h>

namespace brisko::payables {
namespace {

// The last case, "1*5", has its star in the middle: the whole text is read, the number stops at
// the star, and the 1 becomes -1.
TEST(VendorEntry, AutomaticDaysReadAndShown) {
  struct Case {
    const char* box;
    std::int16_t day;
  } cases[] = {{"15", 15}, {"", 1}, {"0", 1}, {"*15", -15}, {"*", -1}, {"*0", -1}, {"15*", -15}, {"1*5", -1}};
  for (const Case& c : cases) EXPECT_EQ(autoDayOfBox(c.box), c.day) << c.box;
  EXPECT_EQ(autoDayText(-15), "*15");
  EXPECT_EQ(autoDayText(7), "7");
}

// "031" passes because three digits are allowed and its value is 31, while "100" has three digits
// but too high a value. "-1" is refused for its sign.
TEST(VendorEntry, TheDayBoxHoldsDaysOfAMonthOnly) {
  for (const char* ok : {"", "*", "31", "*31", "031", "5"}) EXPECT_TRUE(autoDayBoxAccepts(ok)) << ok;
  for (const char* refused : {"32", "*45", "1a", "-1", "100"}) EXPECT_FALSE(autoDayBoxAccepts(refused)) << refused;
}

// An account and a non-zero amount are needed together: when one is lacking, the amount and day
// come back 0 and the account as four blanks, even with a day of 5 in the box, but the description
// is kept.
TEST(VendorEntry, AChargeNeedsAnAccountAndAnAmount) {
  struct Case {
    const char* desc;
    const char* amount;
    const char* account;
    const char* day;
    std::string wantDesc;
    std::int64_t cents;
    std::string wantAccount;
    std::int16_t wantDay;
  } cases[] = {
      {"Rent", "100", "520", "*15", "Rent", 10000, "520 ", -15},
      {"", "12.345", "520", "", "Monthly 1", 1235, "520 ", 1},
      {"  Lease ", "100", "", "5", "Lease", 0, "    ", 0},
      {"", "0", "520", "5", "Monthly 1", 0, "    ", 0},
  };
  for (const Case& c : cases) {
    const AutoCharge charge = autoChargeOfBoxes(1, c.desc, c.amount, c.account, c.day);
    EXPECT_EQ(charge.description, c.wantDesc) << c.desc;
    EXPECT_EQ(charge.amount, Currency::fromCents(c.cents)) << c.amount;
    EXPECT_EQ(charge.account, c.wantAccount) << c.account;
    EXPECT_EQ(charge.day, c.wantDay) << c.day;
  }
  EXPECT_EQ(autoChargeOfBoxes(2, "", "", "", "").description, "Monthly 2");
}

// The three vendors match through different fields: the first name line, the second, and the code,
// none of them in the case of the text sought.
TEST(VendorEntry, FindLooksAtBothNamesAndTheCodeWhateverTheCase) {
  VendorRec smith;
  smith.NameLine1 = fixedText("SMITH SUPPLY", 32);
  smith.Code = fixedText("SMI", 10);
  VendorRec field;
  field.NameLine1 = fixedText("Zed Hardware", 32);
  field.NameLine2 = fixedText("Smithfield Branch", 32);
  field.Code = fixedText("ZED", 10);
  VendorRec acme;
  acme.NameLine1 = fixedText("Acme", 32);
  acme.Code = fixedText("ACMESMITH", 10);
  for (const VendorRec* v : {&smith, &field, &acme}) EXPECT_TRUE(vendorMatchesFind(*v, "smith")) << v->Code;
  EXPECT_FALSE(vendorMatchesFind(acme, "jones"));
}

}  // namespace
}  // namespace brisko::payables
