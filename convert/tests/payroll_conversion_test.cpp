// The older payroll converted: the employer into the early configuration, employees, opening
// paychecks for what the year's totals hold beyond the converted paychecks, and the year's
// paychecks; damage and refusals leave the target folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "convert/payroll_conversion.h"
#include "convert/tests/old_books.h"
#include "convert/tests/conversion_fixture.h"
#include "platform/testing/temp_folder.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko::convert {
namespace {

using testing::fieldAt;
using testing::OldEmployee;
using testing::OldEmployer;
using testing::OldPaycheck;

// Ann's year is 3000 of pay with 300, 229.50 and 50 taken out, which leaves 2420.50 net. 229.50 is
// 7.65 percent of the pay and divides into 186.00 and 43.50. Expected opening paychecks are worked
// out from these figures, so changing one changes several tests.
OldEmployee ann() { return testing::employeeWithYear("Ann Baker", "111223333", 3000, 300, 229.5, 50); }

// Carl's year of 1000 equals one paycheck as check() makes it, so a single converted paycheck uses
// up his totals and leaves him no opening one.
OldEmployee carl() {
  OldEmployee e = testing::employeeWithYear("Carl Dunn", "222334444", 1000, 100, 76.5, 20);
  e.city = "Tahoe City CA 96145";
  return e;
}

// The year is counted from 1900, so the default 106 is 2006, the year convert() answers with; 105
// makes a paycheck of the year before.
OldPaycheck check(const std::string& name, const std::string& number, int year = 106) {
  return testing::paycheckOf(name, number, year);
}

class PayrollConversionTest : public testing::ConversionTest {
 protected:
  // Writes the employer block first and the employees after it. The block takes two records of 351
  // bytes, so the first employee starts at byte 702.
  void employees(const std::vector<OldEmployee>& list, const OldEmployer& employer = {}) const {
    std::string bytes = testing::oldEmployer(employer);
    for (const OldEmployee& e : list) bytes += testing::oldEmployee(e);
    source("RU-ZE.EMP", bytes);
  }
  bool convert() {
    // The default answer is queued just when nothing is waiting, so a test that needs another
    // answer, or a cancelled question, sets ui_.texts before calling this.
    if (ui_.texts.empty()) ui_.texts = {"2006"};
    return PayrollConversion().convert({src_, tgt_, src_}, ui_);
  }
  // Cuts out one employee record of 193 bytes, counted from 0. An index beyond the file makes
  // substr throw, which fails the test rather than comparing stray bytes.
  std::string emp(std::size_t i) const { return target("KVPR.EMP").substr(193 * i, 193); }
  std::string prc(std::size_t i) const { return target("KVPR.PRC").substr(121 * i, 121); }
  // The division drops an incomplete last record, so this counts whole paychecks of 121 bytes.
  std::size_t checks() const { return target("KVPR.PRC").size() / 121; }
  // The amounts are 8-byte raw currency values from byte 49 on. Nine of them fill the record
  // exactly, 49 + 9 * 8 = 121, so m runs from 0 to 8.
  static Currency amount(const std::string& rec, std::size_t m) {
    return Currency::fromRaw(fieldAt<std::int64_t>(rec, 49 + 8 * m));
  }
};

TEST_F(PayrollConversionTest, TheEmployerBecomesTheEarlyConfiguration) {
  OldEmployer employer;
  employer.city = "Tahoe City ca 96145";
  // The rate also selects the slot's kind: 99.98 gives kind 9 and a stored rate of 0, 98.5 gives
  // kind 2 and keeps its rate, while 98 and 0.8 are both kind 1. The values 98 and 98.5 hold the
  // border between the last two in place.
  const double rates[4] = {99.98, 98.5, 98, 0.8};
  // A limit of 1000000 is stored as 1e10, but 999998 is copied unchanged, so the two first slots
  // test either side of that change.
  const double limits[4] = {1000000, 999998, 7000, 0};
  std::copy(std::begin(rates), std::end(rates), std::begin(employer.rates));
  std::copy(std::begin(limits), std::end(limits), std::begin(employer.limits));
  employer.slotNames[2] = "SDI";
  employees({ann()}, employer);
  ASSERT_TRUE(convert());
  EXPECT_EQ(ui_.said, std::vector<std::string>{"ask RU-ZE: What year are you converting?"});

  const std::string c = target("KVPR.CFG");
  ASSERT_EQ(c.size(), 915u);
  // The two bytes are a little-endian 0x07CE, which is 1998; they are compared as text because the
  // low byte comes first in the file.
  EXPECT_EQ(c.substr(911, 2), "\xCE\x07");
  EXPECT_EQ(c.substr(0, 32), "Lakeside Books" + std::string(18, ' '));
  EXPECT_EQ(c.substr(32, 4), "Inc ");
  EXPECT_EQ(c.substr(64, 12), "12 Shore Rd ");
  EXPECT_EQ(c.substr(96, 20), "Tahoe City ca 96145 ");
  EXPECT_EQ(c.substr(128, 15), "94-1234567     ");
  EXPECT_EQ(c.substr(143, 15), "123-4567-8     ");
  EXPECT_EQ(fieldAt<std::int16_t>(c, 158), 2500);
  const std::int16_t kinds[4] = {9, 2, 1, 1};
  const char* names[4] = {"NYC WH    ", "State WH  ", "SDI       ", "          "};
  const float storedRates[4] = {0, 98.5f, 98, 0.8f};
  const float storedLimits[4] = {1e10f, 999998, 7000, 0};
  // The slots are stored as parallel arrays, not as records: kinds from 168, limits from 176,
  // rates from 192 and ten-byte names from 833. One index k has to reach the same slot in each of
  // them.
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(fieldAt<std::int16_t>(c, 168 + 2 * k), kinds[k]);
    EXPECT_EQ(c.substr(833 + 10 * k, 10), names[k]);
    EXPECT_EQ(fieldAt<float>(c, 192 + 4 * k), storedRates[k]);
    EXPECT_EQ(fieldAt<float>(c, 176 + 4 * k), storedLimits[k]);
  }
  EXPECT_EQ(c.substr(208, 7), "FUI    ");
  EXPECT_EQ(fieldAt<float>(c, 236), 7000.0f);
  EXPECT_EQ(fieldAt<float>(c, 252), 0.8f);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 285), 4);  // no RU-ZE.CFG
  EXPECT_EQ(fieldAt<std::int16_t>(c, 287), 1);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 162), 8);
  EXPECT_EQ(c.substr(291, 6), "      ");
  EXPECT_EQ(c.substr(303, 5), "Arial");
  EXPECT_EQ(c.substr(323, 255), std::string(255, ' '));
  EXPECT_EQ(c.substr(578, 255), std::string(255, ' '));
  EXPECT_EQ(fieldAt<std::int16_t>(c, 873), 10);
  EXPECT_EQ(c.substr(875, 20), "Arial" + std::string(15, ' '));
  EXPECT_EQ(fieldAt<std::int16_t>(c, 895), 10);
  // This is the state flag of the next test; it is 1 here although the city line has "ca" in small
  // letters, which the address itself keeps.
  EXPECT_EQ(fieldAt<std::int16_t>(c, 907), 1);
  EXPECT_EQ(fieldAt<std::int16_t>(c, 909), 1);
  EXPECT_EQ(c.substr(270, 15), std::string(15, '\0'));  // what nothing sets stays zero
}

// The state letters count in either case but are not enough alone: Fresno has CA with 83701, which
// is no California ZIP code, and gets 0. Each pass converts over the files of the pass before.
TEST_F(PayrollConversionTest, OnlyACaliforniaCityLineSetsTheStateFlag) {
  const struct {
    const char* city;
    std::int16_t flag;
  } cases[] = {{"Tahoe City CA 96145", 1}, {"Tahoe City ca 96145", 1}, {"Reno NV 89501", 0}, {"Fresno CA 83701", 0}};
  for (const auto& c : cases) {
    OldEmployer employer;
    employer.city = c.city;
    employees({ann()}, employer);
    ASSERT_TRUE(convert());
    EXPECT_EQ(fieldAt<std::int16_t>(target("KVPR.CFG"), 907), c.flag) << c.city;
  }
}

TEST_F(PayrollConversionTest, OlderSettingsGiveCheckTypeIncomeTypesAndHours) {
  // The four settings bytes work together for the check type: b10 gives 3, or 4 with b74; b72
  // gives 1, or 0 with b73; b73 alone gives 5, and none of them gives 2. The income letter sets
  // type1, and an unknown letter such as x gives 0.
  const struct {
    std::uint8_t b10, b72, b73, b74;
    char income;
    std::int16_t checkType, type1, type4;
  } cases[] = {{1, 0, 0, 1, 'E', 4, 6, 1}, {1, 0, 0, 0, 'T', 3, 11, 6}, {0, 1, 1, 0, '4', 0, 1, 7},
               {0, 1, 0, 0, 'C', 1, 4, 1}, {0, 0, 1, 0, 'O', 5, 7, 1}, {0, 0, 0, 0, 'x', 2, 0, 1}};
  employees({ann()});
  for (const auto& c : cases) {
    // The record is 102 bytes long because byte 101 is still read; a file one byte shorter is
    // refused as damaged in the last test.
    source("RU-ZE.CFG", testing::OldRecordBytes(102).byte(10, c.b10).byte(72, c.b72).byte(73, c.b73)
                            .byte(74, c.b74).byte(75, static_cast<std::uint8_t>(c.income)).byte(101, 0).bytes());
    ASSERT_TRUE(convert());
    const std::string cfg = target("KVPR.CFG");
    SCOPED_TRACE(c.income);
    EXPECT_EQ(fieldAt<std::int16_t>(cfg, 285), c.checkType);
    EXPECT_EQ(fieldAt<std::int16_t>(cfg, 160), c.type1);
    EXPECT_EQ(fieldAt<std::int16_t>(cfg, 174), c.type4);  // slot 3's kind unless the income type moves it
    // With this settings record the field is 0, whereas the first test, which has no RU-ZE.CFG,
    // expects 1.
    EXPECT_EQ(fieldAt<std::int16_t>(cfg, 287), 0);
  }
}

TEST_F(PayrollConversionTest, EmployeesKeepTheirFieldsFlagsAndAllowances) {
  OldEmployee a = ann();
  // 254 sets each bit of the byte except the lowest. Together with the other two fields it has to
  // give the flag word 2 + 4 + 8 + 1024 = 1038 checked below, in which the bits worth 16 to 128 do
  // not appear.
  a.exempt = 254;
  a.code = 'X';
  a.medicareExempt = 1;
  OldEmployee b = carl();
  // The small letter checks that the status is stored as a capital, M.
  b.status = 'm';
  OldEmployee third = ann();
  third.name = "Eve Fox";
  third.ssn = "000000000";
  employees({a, b, third});
  ASSERT_TRUE(convert());
  ASSERT_EQ(target("KVPR.EMP").size(), 3u * 193);

  const std::string e = emp(0);
  EXPECT_EQ(e.substr(0, 32), "Ann Baker" + std::string(23, ' '));
  EXPECT_EQ(e.substr(32, 10), "1 Main St ");
  EXPECT_EQ(e.substr(64, 14), "Reno NV 89501 ");
  // The state is taken out of the city line, which itself stays whole at byte 64.
  EXPECT_EQ(e.substr(159, 2), "NV");
  EXPECT_EQ(e.substr(96, 10), "BAKER     ");
  // The nine digits are stored as a number; even 999999999 fits a signed 32-bit field.
  EXPECT_EQ(fieldAt<std::int32_t>(e, 106), 111223333);
  EXPECT_EQ(fieldAt<float>(e, 110), 18.5f);
  EXPECT_EQ(e.substr(114, 1), "S");
  EXPECT_EQ(e.substr(115, 5), "memo ");
  EXPECT_EQ(fieldAt<std::int16_t>(e, 155), 2);  // 5000 of allowances at 2500 each
  EXPECT_EQ(fieldAt<std::int16_t>(e, 157), 1);
  EXPECT_EQ(e.substr(165, 6), "      ");
  EXPECT_EQ(fieldAt<std::int16_t>(e, 175), 0);
  EXPECT_EQ(fieldAt<std::int16_t>(e, 177), 1);
  EXPECT_EQ(fieldAt<std::int16_t>(e, 179), 2 | 4 | 8 | 1024);
  EXPECT_EQ(fieldAt<std::int32_t>(e, 189), 0);

  EXPECT_EQ(emp(1).substr(159, 2), "CA");
  EXPECT_EQ(emp(1).substr(114, 1), "M");
  EXPECT_EQ(fieldAt<std::int16_t>(emp(1), 175), 2);
  EXPECT_EQ(fieldAt<std::int16_t>(emp(1), 177), 1);
  EXPECT_EQ(fieldAt<std::int16_t>(emp(1), 179), 0);
  // A social security number of 0 gives the employee's place in the file.
  EXPECT_EQ(fieldAt<std::int32_t>(emp(2), 106), 3);
}

// The number of allowances is the employee's amount divided by the employer's amount for one, 5000
// / 2500 = 2 elsewhere. With a divisor of 0 the result has to be 0 and the conversion must still
// succeed.
TEST_F(PayrollConversionTest, AnAllowanceAmountOfZeroGivesNoAllowances) {
  OldEmployer employer;
  employer.allowance = 0;
  employees({ann()}, employer);
  ASSERT_TRUE(convert());
  EXPECT_EQ(fieldAt<std::int16_t>(emp(0), 155), 0);
  EXPECT_EQ(fieldAt<std::int16_t>(emp(0), 157), 0);
}

// The older books hold one sum for both taxes. Medicare is 1.45 percent of the pay, 145 of 10000,
// and Social Security is the rest, 765 - 145 = 620. Net pay is 10000 - 1000 - 765 = 8235.
TEST_F(PayrollConversionTest, TheOpeningPaycheckSplitsSocialSecurityAndMedicare) {
  employees({testing::employeeWithYear("Ann Baker", "111223333", 10000, 1000, 765, 0)});
  ASSERT_TRUE(convert());
  ASSERT_EQ(checks(), 1u);
  const std::string p = prc(0);
  EXPECT_EQ(fieldAt<std::int32_t>(p, 0), 111223333);
  EXPECT_EQ(p.substr(4, 5), "PRIOR");
  EXPECT_EQ(fieldAt<std::int32_t>(p, 9), dayNumberOf(2006, 1, 1));
  EXPECT_EQ(fieldAt<float>(p, 25), 10000.0f);
  EXPECT_EQ(amount(p, 0), Currency::fromUnits(10000));
  EXPECT_EQ(amount(p, 2), Currency::fromUnits(620));
  EXPECT_EQ(amount(p, 3), Currency::fromUnits(145));
  EXPECT_EQ(amount(p, 8), Currency::fromUnits(8235));
}

TEST_F(PayrollConversionTest, MedicareIsOnePointFourFivePercentToTheCent) {
  employees({ann()});
  OldPaycheck c = check("Ann Baker", "1001");
  // Splitting the third amount in two moves the later ones up a place, so the net pay at index 7
  // here is read at index 8 in the converted record.
  const double amounts[8] = {30, 0, 2.3, 0, 0, 0, 0, 27.7};
  std::copy(std::begin(amounts), std::end(amounts), std::begin(c.amounts));
  source("RU-ZE.PRC", testing::oldPaychecks({c}));
  ASSERT_TRUE(convert());
  // Record 0 is Ann's opening paycheck, since 30 of pay covers little of her 3000; the paycheck
  // under test therefore comes second.
  const std::string p = prc(1);
  EXPECT_EQ(amount(p, 3), Currency::fromCents(44));  // 0.435 rounds away from zero
  // Social Security is what remains after the rounded Medicare, 2.30 - 0.44 = 1.86, so the two
  // parts add up to the old sum to the cent.
  EXPECT_EQ(amount(p, 2), Currency::fromCents(186));
  EXPECT_EQ(amount(p, 8), Currency::fromCents(2770));
}

TEST_F(PayrollConversionTest, TheYearsPaychecksFollowTheOpeningOnesInFileOrder) {
  employees({ann(), carl()});
  OldPaycheck earlier = check("Ann Baker", "900", 105);
  // This file holds a 2005 paycheck followed by one of 2006, and neither number, 900 or 950, is
  // among the converted paychecks expected below. Ann's opening amounts are likewise reduced by
  // 1001 and 1002 alone.
  source("PR5.PRC", testing::oldPaychecks({earlier, check("Ann Baker", "950")}));
  OldPaycheck imported = check("Ann Baker", "1001");
  imported.imported = true;
  imported.day = 20;
  source("PR2.PRC", testing::oldPaychecks({imported}));
  source("RU-ZE.PRC", testing::oldPaychecks({check("Ann Baker", "1002"), check("Carl Dunn", "1003")}));
  ASSERT_TRUE(convert());

  // Ann's opening check keeps what her two paychecks leave; Carl's is covered whole.
  ASSERT_EQ(checks(), 4u);
  const std::string opening = prc(0);
  EXPECT_EQ(opening.substr(4, 5), "PRIOR");
  EXPECT_EQ(amount(opening, 0), Currency::fromUnits(1000));
  // Her year's net of 2420.50 less two paychecks of 803.50 leaves 813.50, just as her pay of 3000
  // less 2000 leaves 1000.
  EXPECT_EQ(amount(opening, 8), Currency::fromCents(81350));
  EXPECT_EQ(fieldAt<float>(opening, 25), 1000.0f);
  const char* numbers[] = {"PRIOR", "1001 ", "1002 ", "1003 "};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(prc(i).substr(4, 5), numbers[i]);
  const std::string first = prc(1);
  EXPECT_EQ(fieldAt<std::int32_t>(first, 9), dayNumberOf(2006, 1, 20));
  // An imported paycheck is marked with -1, not 1; Carl's, which was not imported, has 0.
  EXPECT_EQ(fieldAt<std::int16_t>(first, 13), -1);
  EXPECT_EQ(fieldAt<float>(first, 17), 80.0f);
  EXPECT_EQ(fieldAt<float>(first, 25), 1000.0f);
  EXPECT_EQ(amount(first, 2), Currency::fromUnits(62));
  EXPECT_EQ(amount(first, 3), Currency::fromCents(1450));
  EXPECT_EQ(amount(first, 4), Currency::fromUnits(20));
  EXPECT_EQ(amount(first, 8), Currency::fromCents(80350));
  EXPECT_EQ(fieldAt<std::int32_t>(prc(3), 0), 222334444);
  EXPECT_EQ(fieldAt<std::int16_t>(prc(3), 13), 0);
}

TEST_F(PayrollConversionTest, PaychecksOfNoEmployeeAreListedAndLeftOut) {
  employees({ann()});
  source("RU-ZE.PRC", testing::oldPaychecks({check("Ann Baker", "1"), check("Zed Nobody", "2"), check("Zed Nobody", "3"),
                                             check("Old Hand", "4")}));
  ASSERT_TRUE(convert());
  EXPECT_EQ(checks(), 2u);
  // The count is of paychecks but each name is listed once, so the two for Zed Nobody and the one
  // for Old Hand make 3 paychecks and two names.
  EXPECT_EQ(ui_.said.back(),
            "tell: Not converted, for names that match no employee: 3 paychecks (Zed Nobody, Old Hand)");
}

// A cancelled question and a blank answer both end the conversion before any file is written. Text
// that is no year repeats the question without a further message, and 6 is taken as 2006.
TEST_F(PayrollConversionTest, TheYearQuestionEndsOnNothingAndAsksAgainOnNoYear) {
  employees({ann()});
  ui_.texts = {std::nullopt};
  EXPECT_FALSE(convert());
  ui_.texts = {"  "};
  EXPECT_FALSE(convert());
  EXPECT_EQ(target_.entryCount(), 0);
  ui_.said.clear();
  ui_.texts = {"twenty", "6"};
  ASSERT_TRUE(convert());
  EXPECT_EQ(ui_.said.size(), 2u);
  EXPECT_EQ(fieldAt<std::int32_t>(prc(0), 9), dayNumberOf(2006, 1, 1));
}

TEST_F(PayrollConversionTest, ExistingPayrollFilesAreReplacedOnlyOnYes) {
  employees({ann()});
  target_.write("kvpr.emp", "old employees");
  target_.write("KVPR.CFG", "old settings");
  const auto before = testing::folderContents(tgt_);
  ui_.answers = {false};
  EXPECT_FALSE(convert());
  // The replace question is the only thing said, so it comes before the year question and a no
  // ends the conversion there.
  EXPECT_EQ(ui_.said, std::vector<std::string>{"replace Payroll"});
  EXPECT_EQ(testing::folderContents(tgt_), before);
  ui_.answers = {true};
  ASSERT_TRUE(convert());
  // The old file's name is in small letters, so it has to be found and removed whatever its case;
  // otherwise it would remain beside KVPR.EMP and make four files instead of three.
  EXPECT_FALSE(target_.exists("kvpr.emp"));
  EXPECT_EQ(target_.entryCount(), 3);
}

TEST_F(PayrollConversionTest, DamageStopsPayrollAndLeavesBothFoldersAsTheyWere) {
  const std::string valid = testing::oldEmployer({}) + testing::oldEmployee(ann());
  // Each case spoils one source and names the exact message; the function after the cases writes
  // the sound employee file they start from.
  expectEachStops({
      {"500 bytes", [&] { source("RU-ZE.EMP", valid.substr(0, 500)); },
       "RU-ZE.EMP is damaged at byte 351: its last record is cut short."},
      {"no employer", [&] { source("RU-ZE.EMP", valid.substr(0, 351)); },
       "RU-ZE.EMP is damaged at byte 351: it ends before its two employer records."},
      {"huge total", [&] {
         std::string bytes = valid;
         // Changing this one byte, 150 into the first employee, puts the amount out of range, and
         // the message names the same place, 702 + 150 = 852.
         bytes[702 + 150] = static_cast<char>(0xFF);
         source("RU-ZE.EMP", bytes);
       }, "RU-ZE.EMP is damaged at byte 852: an amount lies beyond the currency range."},
      {"no date", [&] {
         OldPaycheck c = check("Ann Baker", "1");
         c.day = 31;
         c.month = 4;
         // The good paycheck in front puts the damage in the second record, so the message must
         // count bytes from the start of the file and not of the record.
         source("RU-ZE.PRC", testing::oldPaychecks({check("Ann Baker", "0"), c}));
       }, "RU-ZE.PRC is damaged at byte 125: month 4, day 31, year 106 is no date."},
      {"short settings", [&] { source("RU-ZE.CFG", std::string(101, '\0')); },
       "RU-ZE.CFG is damaged at byte 101: a field runs past its end."},
  },
      [&] { source("RU-ZE.EMP", valid); }, "KVPR.EMP", "Payroll", [this] { return convert(); });
}

}  // namespace
}  // namespace brisko::convert
