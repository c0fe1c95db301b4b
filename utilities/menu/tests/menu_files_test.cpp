// What the menu reads and writes: the company panel, the backup date, KVMENU.DAT and the
// folder list built from the recent-folder list.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "library/paths/data_path_history.h"
#include "platform/testing/temp_folder.h"
#include "runtime/bytes.h"
#include "utilities/menu/company_panel.h"
#include "utilities/menu/data_path_list.h"
#include "utilities/menu/menu_settings.h"

namespace brisko::menu {
namespace {

using testing::TempFolder;

std::string padded(const std::string& text, std::size_t width) { return fixedText(text, width); }

// KVHIST2.DAT with the given entries first and blank ones after.
void writeHistory(const std::string& machineFolder, const std::vector<std::string>& entries) {
  std::string rec;
  // The record has 26 places of 260 bytes, 6760 in all; entries beyond the 26th would be left out.
  for (int i = 0; i < 26; ++i) rec += padded(i < static_cast<int>(entries.size()) ? entries[i] : "", 260);
  testing::writeFile(machineFolder + "KVHIST2.DAT", rec);
}

// The expected names stand in the order ledger, budgeting, payables, payroll, receivables. The
// files show the layout: names start at byte 0, and a second line, where there is one, at byte 32.
// Payables joins its two trimmed lines with one blank, while payroll uses the second line just
// when the first is blank. Budgeting shows the ledger's name, but its own file must exist, even if
// empty.
TEST(CompanyPanelTest, EachProgramsNameFromTheHeadOfItsConfiguration) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    CompanyNames expected;
  };
  const std::string arName = "ACME RECEIVABLES AND INVOICING CO. NO. 9";  // all 40 characters
  // The case below puts "more" right behind this name, so it proves the cut at 40 characters only
  // if the name fills the field exactly.
  ASSERT_EQ(arName.size(), 40u);
  const Case cases[] = {
      {"ledger, budgeting, payables and receivables",
       {{"KVGL.CFG", padded("ACME CORP", 32) + "rest of the record"},
        {"KVBUDGET.CFG", ""},
        {"KVAP.CFG", padded("  ACME SUPPLY", 32) + padded("WEST", 32) + "xx"},
        {"KVAR.CFG", arName + "more"}},
       {"ACME CORP", "ACME CORP", "ACME SUPPLY WEST", "", arName}},
      {"budgeting shows nothing without its own file",
       {{"KVGL.CFG", padded("ACME CORP", 32)}},
       {"ACME CORP", "", "", "", ""}},
      {"files in any letter case; payroll's line 1",
       {{"kvgl.cfg", padded("Lower", 32)}, {"Kvpr.Cfg", padded("ACME PAYROLL", 32) + padded("SECOND", 32)}},
       {"Lower", "", "", "ACME PAYROLL", ""}},
      {"payroll's line 2 when line 1 is blank",
       {{"KVPR.CFG", std::string(32, ' ') + padded("ACME PAY LINE TWO", 32)}},
       {"", "", "", "ACME PAY LINE TWO", ""}},
      {"short files give what they hold; control bytes show as blanks",
       {{"KVGL.CFG", "SHORT"}, {"KVAP.CFG", padded("LINE ONE", 32) + "TW"}, {"KVAR.CFG", std::string("A\0B", 3)}},
       {"SHORT", "", "LINE ONE TW", "", "A B"}},
      {"no files", {}, {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case keeps one case's files from supplying names to the next.
    TempFolder data;
    for (const auto& [name, bytes] : c.files) data.write(name, bytes);
    EXPECT_EQ(readCompanyNames(data.path()), c.expected) << c.what;
  }
}

TEST(CompanyPanelTest, AFolderInAConfigurationFilesPlaceCountsAsMissing) {
  TempFolder data;
  std::filesystem::create_directory(data.file("KVGL.CFG"));
  data.write("KVBUDGET.CFG", "");
  // The link leads to a device that yields zero bytes without end, so the reader must turn it down
  // rather than read it to its end.
  std::filesystem::create_symlink("/dev/zero", data.file("KVAR.CFG"));
  // Budgeting stays blank although its file exists, because the ledger's name it would show cannot
  // be read from a folder.
  EXPECT_EQ(readCompanyNames(data.path()), (CompanyNames{"", "", "", "", ""}));
}

TEST(CompanyPanelTest, LastBackupDateLabel) {
  struct Case {
    std::string answer;
    std::string dateFmt;
    std::string label;
  };
  // The literal is split after "\xBB" because a hex escape takes in all hex digits that follow;
  // joined up, the digits of 38718 would become part of the escape. Day 38718 is 1 January 2006,
  // and the date format decides the order and the separators of the label.
  const Case cases[] = {
      {"", "MM/DD/YY", "Last Backup Date: UNKNOWN"},
      {"UNKNOWN", "MM/DD/YY", "Last Backup Date: UNKNOWN"},
      {"   ", "MM/DD/YY", "Last Backup Date: UNKNOWN"},
      {"12/31/06", "MM/DD/YY", "Last Backup Date: 12/31/06"},
      {"\xBB" "38718", "MM/DD/YY", "Last Backup Date: 01/01/06"},  // an older note's day number
      {"\xBB" "38718", "DD.MM.YY", "Last Backup Date: 01.01.06"},
  };
  for (const Case& c : cases) EXPECT_EQ(backupDateLabel(c.answer, c.dateFmt), c.label) << c.answer;
}

TEST(MenuSettingsTest, KeepOpenIsStoredAsTheItemsStateFlags) {
  TempFolder machine;
  const std::string file = menuSettingsFile(machine.path());
  EXPECT_EQ(readKeepOpen(file), 0) << "missing";
  machine.write("KVMENU.DAT", "");
  EXPECT_EQ(readKeepOpen(file), 0) << "empty";

  ASSERT_TRUE(writeKeepOpen(file, kKeepOpenTicked));
  // The flags are stored as a 32-bit number, low byte first, so 8 becomes 08 00 00 00. The length
  // is given because the string would otherwise end at its first zero byte.
  EXPECT_EQ(machine.read("KVMENU.DAT"), std::string("\x08\0\0\0", 4));
  EXPECT_EQ(readKeepOpen(file), 8);
  ASSERT_TRUE(writeKeepOpen(file, 0));
  EXPECT_EQ(machine.read("KVMENU.DAT"), std::string(4, '\0'));

  std::filesystem::remove(machine.file("KVMENU.DAT"));
  machine.write("kvmenu.dat", std::string("\x08\0\0\0", 4));
  // The path is asked for again because the first answer dates from before there was a file whose
  // letter case could be matched.
  EXPECT_EQ(readKeepOpen(menuSettingsFile(machine.path())), 8) << "found in any letter case";

  // A FIFO in the file's place would block the write; it is refused and left there.
  std::filesystem::remove(machine.file("kvmenu.dat"));
  ASSERT_EQ(::mkfifo(machine.file("KVMENU.DAT").c_str(), 0600), 0);
  EXPECT_FALSE(writeKeepOpen(menuSettingsFile(machine.path()), kKeepOpenTicked));
  EXPECT_TRUE(std::filesystem::is_fifo(machine.file("KVMENU.DAT")));
}

class DataPathListTest : public ::testing::Test {
 protected:
  // Creates the folder and returns its path with the closing "/", the form the lists hold. Calling
  // it again for an existing folder is harmless, so machine() can be used several times in one
  // test.
  std::string folder(const std::string& name) {
    std::filesystem::create_directories(root_.file(name));
    return root_.file(name) + "/";
  }
  std::string machine() { return folder("programs"); }

  TempFolder root_;
};

TEST_F(DataPathListTest, NoRememberedFoldersListsTheProgramFolderAlone) {
  // With no history file and no start folder the list still has one entry to select.
  EXPECT_EQ(BuildDataPathList(machine(), "", machine()), std::vector<std::string>{machine()});
}

TEST_F(DataPathListTest, RememberedFoldersUpToTheFirstBlankOneLeavingOutMissingOnes) {
  const std::string a = folder("a"), b = folder("b"), c = folder("c");
  // Entries as the programs store them, one without its "/" and one with trailing blanks. The
  // blank entry is of zero bytes, as a list grown by a zero-filled record holds it: the merge
  // with the older list closes up blank places, but keeps that one where it is.
  writeHistory(machine(), {a, root_.file("gone/"), root_.file("b") + "  ", std::string(260, '\0'), c});
  EXPECT_EQ(BuildDataPathList(machine(), "", machine()), (std::vector<std::string>{a, b}));
}

TEST_F(DataPathListTest, AFolderNamedAtStartHeadsTheListOnce) {
  const std::string a = folder("a"), b = folder("b");
  writeHistory(machine(), {a, b});
  // Folder b is already remembered in second place; it moves to the head and is not listed again
  // there.
  EXPECT_EQ(BuildDataPathList(machine(), b, machine()), (std::vector<std::string>{b, a}));
}

TEST_F(DataPathListTest, HidingRemovesTheSelectedFoldersEntryNotTheOneAtItsListPosition) {
  const std::string a = folder("a"), b = folder("b"), c = folder("c");
  const std::string gone = root_.file("gone/");
  writeHistory(machine(), {a, gone, b, c});
  // The missing folder makes the positions differ: b is at 1 in the shown list but at 2 in the
  // history, where 1 holds gone/. Removing by list position would delete the wrong entry.
  const std::vector<std::string> shown = BuildDataPathList(machine(), "", machine());
  ASSERT_EQ(shown, (std::vector<std::string>{a, b, c}));

  EXPECT_TRUE(removeFolderFromHistory(machine(), shown[1]));
  EXPECT_EQ(GETDPATH(machine(), 0), a);
  EXPECT_EQ(GETDPATH(machine(), 1), gone);
  // The entries behind the removed one move up, so c goes from place 3 to place 2 and place 3
  // reads as empty.
  EXPECT_EQ(GETDPATH(machine(), 2), c);
  EXPECT_EQ(GETDPATH(machine(), 3), "");
  EXPECT_FALSE(removeFolderFromHistory(machine(), folder("never")));
}

TEST_F(DataPathListTest, FoundFoldersAddOnlyWhatTheListLacks) {
  // Of the four found folders /b/ and /a/ are already listed; the other two keep the order in
  // which they were found.
  EXPECT_EQ(foldersToAdd({"/a/", "/b/"}, {"/b/", "/c/", "/a/", "/d/"}), (std::vector<std::string>{"/c/", "/d/"}));
  EXPECT_TRUE(foldersToAdd({"/a/"}, {}).empty());
}

}  // namespace
}  // namespace brisko::menu
