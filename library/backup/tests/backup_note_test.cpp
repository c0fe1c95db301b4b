/*
 * Checks the KVDATE.DAT record both byte by byte and through the functions that read it back. It
 * covers the full record of 6110 bytes, a shorter one of 6066 bytes that ends in a day number, and
 * the empty file left when there was no note.
 */
#include "library/backup/backup_note.h"

#include "library/backup/tests/backup_test_support.h"

namespace brisko::backup {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

TEST(BackupNote, WrittenNoteHoldsFolderAndDateTextInAnOtherwiseZeroRecord) {
  TempFolder tmp;
  ASSERT_TRUE(writeBackupNote(tmp.path(), "/media/usb/books/", "12/17/2026"));
  std::string rec = readFile(tmp.path() + "KVDATE.DAT");
  ASSERT_EQ(rec.size(), 6110u);
  // The folder fills bytes 0 to 49: 17 characters and 33 spaces. The date text takes the last 20
  // bytes, from 6090.
  EXPECT_EQ(rec.substr(0, 50), std::string("/media/usb/books/") + std::string(33, ' '));
  EXPECT_EQ(rec.substr(6090, 20), std::string("12/17/2026") + std::string(10, ' '));
  EXPECT_EQ(rec.substr(50, 6040), std::string(6040, '\0'));

  EXPECT_EQ(lastBackupDate(tmp.path()), "12/17/2026");
  EXPECT_EQ(lastBackupFolder(tmp.path()), "/media/usb/books/");
}

TEST(BackupNote, OlderShorterNoteGivesTheMarkedDayNumber) {
  TempFolder tmp;
  std::string rec(6066, '\0');
  rec.replace(0, 7, "A:\\    ");
  // The day number is the last four bytes of the short record, low byte first.
  rec.replace(6062, 4, testing::le32(38000));
  writeFile(tmp.path() + "kvdate.dat", rec);
  // The literal is split because a hex escape would otherwise swallow the digits after it.
  EXPECT_EQ(lastBackupDate(tmp.path()), "\xBB" "38000");
  EXPECT_EQ(lastBackupFolder(tmp.path()), "A:\\");

  writeFile(tmp.path() + "kvdate.dat", std::string(6066, '\0'));
  EXPECT_EQ(lastBackupDate(tmp.path()), "") << "a day number of 0 is no date";
}

TEST(BackupNote, AnOlderNotesDayNumberIsShownAsADate) {
  // Day 38718 is 1 January 2006; the pattern sets the order and the separators.
  EXPECT_EQ(shownBackupDate("\xBB" "38718", "MM/DD/YY"), "01/01/06");
  EXPECT_EQ(shownBackupDate("\xBB" "38718", "DD.MM.YY"), "01.01.06");
  EXPECT_EQ(shownBackupDate("03/15/06", "MM/DD/YY"), "03/15/06");  // a full note's own text
  EXPECT_EQ(shownBackupDate("", "MM/DD/YY"), "");
}

TEST(BackupNote, MissingNoteAnswersEmptyAndIsLeftEmpty) {
  TempFolder tmp;
  EXPECT_EQ(lastBackupDate(tmp.path()), "");
  EXPECT_EQ(lastBackupFolder(tmp.path()), "");
  EXPECT_TRUE(std::filesystem::exists(tmp.path() + "KVDATE.DAT"));
  EXPECT_EQ(std::filesystem::file_size(tmp.path() + "KVDATE.DAT"), 0u);
}

TEST(BackupNote, DecodesSlotsAndProgramFlagsOfAnOldSetNote) {
  BackupNote note;
  // The names need their full number of slots before one is set by index.
  note.names.resize(kNoteSlots);
  note.names[100] = "KVAP.VND";
  note.names[500] = "KVLBL.DAT";
  note.hasProgram[2] = -1;
  BackupNote back = decodeBackupNote(encodeBackupNote(note));
  EXPECT_EQ(back.names[100], "KVAP.VND");
  EXPECT_EQ(back.names[500], "KVLBL.DAT");
  // An empty neighbour shows that slot 100 didn't run over into the next.
  EXPECT_EQ(back.names[101], "");
  EXPECT_EQ(back.hasProgram[2], -1);
  EXPECT_EQ(back.hasProgram[1], 0);
}

}  // namespace
}  // namespace brisko::backup
