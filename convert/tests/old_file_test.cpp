// Reading the older files: records and fields handed out only where the file holds them,
// damage named with the file and the byte.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "convert/old_file.h"
#include "convert/tests/old_books.h"
#include "platform/testing/temp_folder.h"

namespace brisko::convert {
namespace {

using brisko::testing::TempFolder;

// The message the damage carries, or "" when reading went through.
template <typename Read>
std::string damageOf(Read read) {
  try {
    read();
  } catch (const OldFileDamage& d) {
    return d.what();
  }
  return "";
}

TEST(OldFile, FoundInAnyLetterCaseAndReadByRecord) {
  TempFolder f;
  f.write("ra-zo.trn", testing::oldEntries(4, {{.account = "1000", .amount = 12.5}, {.account = "4000", .amount = -3}}));
  const std::optional<OldFile> file = OldFile::read(f.path(), "RA-ZO.TRN");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->name(), "ra-zo.trn");
  ASSERT_EQ(file->recordCount(44), 2u);
  const OldRecord second = file->record(2, 44);
  EXPECT_EQ(second.text(34, 4), "4000");
  EXPECT_EQ(second.amount(38), Currency::fromUnits(-3));
  EXPECT_EQ(second.position(38), 82u);
  EXPECT_TRUE(hasOldFile(f.path(), "RA-ZO.TRN"));
  EXPECT_FALSE(OldFile::read(f.path(), "GL1.TRN"));
  EXPECT_EQ(damageOf([&] { OldFile::require(f.path(), "GL1.TRN"); }), "GL1.TRN is missing.");
}

TEST(OldFile, DamageNamesTheFileAndTheByte) {
  TempFolder f;
  std::string entries = testing::oldEntries(4, {{.account = "1000", .amount = 1}, {.account = "1000", .amount = 2}});
  f.write("CUT.TRN", entries.substr(0, 60));
  entries[44 + 38] = static_cast<char>(0xFF);  // the second amount's exponent byte
  entries[44 + 30] = 13;                       // the second date's month
  f.write("BAD.TRN", entries);
  f.write("SHORT.CFG", std::string(100, ' '));
  const OldFile cut = *OldFile::read(f.path(), "CUT.TRN");
  const OldFile bad = *OldFile::read(f.path(), "BAD.TRN");
  const OldFile shortCfg = *OldFile::read(f.path(), "SHORT.CFG");

  const struct {
    std::function<void()> read;
    const char* message;
  } cases[] = {
      {[&] { cut.recordCount(44); }, "CUT.TRN is damaged at byte 44: its last record is cut short."},
      {[&] { cut.record(2, 44); }, "CUT.TRN is damaged at byte 44: record 2 is cut short."},
      {[&] { bad.record(2, 44).amount(38); }, "BAD.TRN is damaged at byte 82: an amount lies beyond the currency range."},
      {[&] { bad.record(2, 44).date(30, 31, 32); }, "BAD.TRN is damaged at byte 74: month 13, day 15, year 106 is no date."},
      {[&] { shortCfg.whole().text(97, 60); }, "SHORT.CFG is damaged at byte 97: a field runs past its end."},
      {[&] { shortCfg.whole().byte(587); }, "SHORT.CFG is damaged at byte 100: a field runs past its end."},
  };
  for (const auto& c : cases) EXPECT_EQ(damageOf(c.read), c.message);
  EXPECT_EQ(damageOf([&] { bad.record(1, 44).amount(38); }), "");
}

TEST(OldFile, WhatIsNoPlainReadableFileIsRefused) {
  TempFolder f;
  std::filesystem::create_directory(f.file("RA-ZO.TRN"));
  ASSERT_EQ(::mkfifo(f.file("GL1.TRN").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", f.file("GL2.TRN"));
  EXPECT_EQ(damageOf([&] { OldFile::read(f.path(), "RA-ZO.TRN"); }), "RA-ZO.TRN is not a data file.");
  EXPECT_EQ(damageOf([&] { OldFile::read(f.path(), "GL1.TRN"); }), "GL1.TRN is not a data file.");
  EXPECT_EQ(damageOf([&] { OldFile::read(f.path(), "GL2.TRN"); }), "GL2.TRN is not a data file.");
  EXPECT_FALSE(hasOldFile(f.path(), "RA-ZO.TRN"));
  f.write("GL3.TRN", "x");
  ::chmod(f.file("GL3.TRN").c_str(), 0);
  if (::geteuid() != 0) {  // root reads it anyway
    EXPECT_EQ(damageOf([&] { OldFile::read(f.path(), "GL3.TRN"); }), "GL3.TRN cannot be read: Permission denied.");
  }
  ::chmod(f.file("GL3.TRN").c_str(), 0600);
}

}  // namespace
}  // namespace brisko::convert
