/*
 * Tests the tax form entries a user keeps: their fixed 564-byte record, the reading of amounts,
 * counts and PINs typed as text, and the file that holds them. The file tests name a user's folder
 * and a program folder as one place, load and save through it, then look at the bytes on disk.
 * Load and save return a value that is true on failure, so ASSERT_FALSE means success.
 */
#include "payroll/reports/tax_form_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"

namespace brisko::payroll {
namespace {

TEST(TaxFormInfo, FieldsAtTheirOffsets) {
  TaxFormInfoRec t;
  t.NumEmployees941 = 3;
  t.Deposits941 = Currency::fromUnits(4000);
  t.ApplyOverpayment941 = -1;
  t.DesigneePin941 = "12345";
  t.PreparerSsnPtin941 = "P01234567";
  t.PreparerSelfEmployed941 = 1;
  t.FutaDeposits940 = Currency::fromCents(5600);
  t.StateReportingNo940 = "12345678";
  t.SignerTitle940 = "OWNER";
  std::vector<std::uint8_t> raw(TaxFormInfoRec::kLength);
  t.encode(raw);
  EXPECT_EQ(getI32(raw, 0), 3);
  // Currency is stored as a 64-bit count of ten-thousandths: 4000.00 becomes 4000 x 10000 =
  // 40000000, and the 56.00 at offset 400 becomes 560000. Text is padded with blanks to its
  // field's width.
  EXPECT_EQ(getI64(raw, 4), 40000000);
  EXPECT_EQ(getI32(raw, 12), -1);
  EXPECT_EQ(getText(raw, 88, 8), "12345   ");
  EXPECT_EQ(getText(raw, 376, 20), "P01234567           ");
  EXPECT_EQ(getI32(raw, 396), 1);
  EXPECT_EQ(getI64(raw, 400), 560000);
  EXPECT_EQ(getText(raw, 412, 8), "12345678");
  EXPECT_EQ(getText(raw, 512, 52).substr(0, 6), "OWNER ");
  const TaxFormInfoRec back = TaxFormInfoRec::decode(raw);
  EXPECT_EQ(back.Deposits941, t.Deposits941);
  EXPECT_EQ(back.PreparerSsnPtin941.substr(0, 9), "P01234567");
}

TEST(TaxFormInfo, DialogNumbers) {
  struct Case {
    const char* text;
    std::int64_t cents;
  };
  // Commas and leading blanks are skipped, and reading stops at the first character that cannot
  // continue the number: 12.34.5 gives 12.34 and $5 gives 0.
  for (const Case& k : {Case{"1,250.00", 125000}, Case{"1250.00", 125000}, Case{" 4,000.00", 400000},
                        Case{"-12.5", -1250}, Case{"12.34.5", 1234}, Case{"abc", 0}, Case{"", 0}, Case{"$5", 0},
                        Case{"7 apples", 700}}) {
    EXPECT_EQ(readFormAmount(k.text), Currency::fromCents(k.cents)) << k.text;
  }
  EXPECT_EQ(readFormCount("3"), 3);
  EXPECT_EQ(readFormCount("2.5"), 2);
  EXPECT_EQ(readFormCount("1,001"), 1001);
  EXPECT_EQ(formPin("  1234567"), "12345");
  EXPECT_EQ(formPin("123"), "123");
}

TEST(TaxFormInfo, KeptPerUserPrivatelyAndFilledOnceFromTheProgramFolder) {
  testing::TempFolder home, program;
  const TaxFormInfoPlace place{home.path() + "brisko", program.path()};
  TaxFormInfoRec t;
  ASSERT_FALSE(loadTaxFormInfo(place, t));
  EXPECT_EQ(t.NumEmployees941, 0);
  EXPECT_EQ(t.DesigneeName941, std::string(52, ' '));

  TaxFormInfoRec shared;
  shared.SignerNameTitle941 = "PAT DOE, OWNER";
  std::vector<std::uint8_t> raw(TaxFormInfoRec::kLength);
  shared.encode(raw);
  program.write("KVPR.94x", std::string(raw.begin(), raw.end()));
  // The user's folder has no file yet, so the program folder's copy fills the record.
  ASSERT_FALSE(loadTaxFormInfo(place, t));
  EXPECT_EQ(t.SignerNameTitle941.substr(0, 14), "PAT DOE, OWNER");

  t.NumEmployees941 = 3;
  ASSERT_FALSE(saveTaxFormInfo(place, t));
  struct stat st {};
  ASSERT_EQ(::stat(place.userPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 564);
  EXPECT_EQ(program.read("KVPR.94x"), std::string(raw.begin(), raw.end()));  // the shared copy is left as it was

  shared.SignerNameTitle941 = "SOMEONE ELSE";
  shared.encode(raw);
  program.write("KVPR.94x", std::string(raw.begin(), raw.end()));
  TaxFormInfoRec again;
  // The user's file exists now, so the changed shared copy must not replace its entries.
  ASSERT_FALSE(loadTaxFormInfo(place, again));
  EXPECT_EQ(again.NumEmployees941, 3);
  EXPECT_EQ(again.SignerNameTitle941.substr(0, 14), "PAT DOE, OWNER");
}

TEST(TaxFormInfo, FailuresAreReported) {
  testing::TempFolder home;
  home.write("file", "x");
  TaxFormInfoRec t;
  EXPECT_TRUE(saveTaxFormInfo({home.file("file"), ""}, t));  // the user's folder is a file
  std::filesystem::create_directory(home.file("KVPR.94x"));
  EXPECT_TRUE(loadTaxFormInfo({home.path(), ""}, t));  // a folder in the file's place
  EXPECT_TRUE(saveTaxFormInfo({home.path(), ""}, t));
}

}  // namespace
}  // namespace brisko::payroll
