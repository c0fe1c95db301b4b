/*
 * Checks that the configuration record puts shared fields at the byte offsets of each program's
 * own file layout and leaves other bytes alone. Fields are set through ConfigRecord, then the raw
 * bytes are inspected in memory or, after saveConfig, on disk.
 */
#include "shell/config_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using brisko::shell::CfgInt;
using brisko::shell::CfgText;
using brisko::shell::ConfigRecord;
using brisko::shell::ProgramKind;

TEST(ConfigRecord, ShellFieldsLandAtEachProgramsOffsets) {
  struct Case {
    ProgramKind kind;
    // Byte offsets within the record; -1 marks a program whose layout has no such field.
    int reportPrinter, windowTop, pop3Password, checkType;
  } cases[] = {
      {ProgramKind::Payables, 598, 341, 1341, 290},
      {ProgramKind::Payroll, 578, 299, 1571, 285},
      {ProgramKind::Receivables, 455, 2290, 3090, -1},
      {ProgramKind::Ledger, 520, 510, 1239, -1},
      {ProgramKind::Budget, 142, 409, 1148, -1},
  };
  for (const auto& c : cases) {
    ConfigRecord rec(c.kind, {});
    rec.setText(CfgText::ReportPrinter, "DEFAULT PRINTER");
    rec.setInteger(CfgInt::WindowTop, -1);
    rec.setText(CfgText::Pop3Password, "x");
    rec.setInteger(CfgInt::CheckType, 13);
    const auto& raw = rec.raw();
    EXPECT_EQ(std::string(raw.begin() + c.reportPrinter, raw.begin() + c.reportPrinter + 15), "DEFAULT PRINTER");
    // Offset 254 lies far beyond the 15 characters written, so the rest of the field must have
    // been filled with blanks.
    EXPECT_EQ(raw[c.reportPrinter + 254], ' ');
    // -1 is stored as FF FF, so its first byte is 0xFF.
    EXPECT_EQ(raw[c.windowTop], 0xFF);
    EXPECT_EQ(raw[c.pop3Password], 'x');
    EXPECT_EQ(rec.has(CfgInt::CheckType), c.checkType >= 0);
    if (c.checkType >= 0) {
      EXPECT_EQ(raw[c.checkType], 13);
    }
    // Setting a field the layout lacks is ignored, and reading it gives 0 instead of the 13 set
    // above.
    EXPECT_EQ(rec.integer(CfgInt::CheckType), c.checkType >= 0 ? 13 : 0);
  }
}

TEST(ConfigRecord, LedgerFormsFieldsAreOneCharacterPlaceholders) {
  ConfigRecord rec(ProgramKind::Ledger, std::vector<std::uint8_t>(1262, 0));
  rec.setText(CfgText::FormsPrinter, "Some Printer");
  rec.setText(CfgText::FormsFontName, "Arial");
  // Each field holds one character, at 779 and 780; writing more of "Arial" would spill into 781.
  EXPECT_EQ(rec.raw()[779], 'S');
  EXPECT_EQ(rec.raw()[780], 'A');
  EXPECT_EQ(rec.raw()[781], 0);  // FormsBold untouched
}

TEST(ConfigRecord, SaveKeepsBytesTheShellDoesNotOwn) {
  const fs::path dir = fs::temp_directory_path() / ("cfg-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::uint8_t> raw(1262);
  // The pattern wraps at 256 (byte 100 is 700 mod 256 = 188), so a shifted or cleared byte shows
  // up.
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i * 7);
  ConfigRecord rec(ProgramKind::Ledger, raw);
  rec.setInteger(CfgInt::AutoBackup, 1);
  ASSERT_FALSE(brisko::shell::saveConfig(dir.string() + "/", rec));

  std::ifstream in(dir / "KVGL.CFG", std::ios::binary);
  std::string disk((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(disk.size(), 1262u);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // AutoBackup occupies these two bytes, low byte first, so 1 is stored as 1, 0.
    if (i == 791 || i == 792) continue;
    ASSERT_EQ(static_cast<std::uint8_t>(disk[i]), raw[i]) << "byte " << i;
  }
  EXPECT_EQ(disk[791], 1);
  EXPECT_EQ(disk[792], 0);
  fs::remove_all(dir);
}

}  // namespace
