/*
 * Checks which file names each program contributes, first as a plain list and then by slot number
 * for mailing. The ledger list depends on the folder: it reads the accounts in KVGL.COA and adds a
 * reconciliation file for those that qualify, so the tests build small charts by hand.
 */
#include "library/backup/data_file_list.h"

#include "library/backup/tests/backup_test_support.h"

namespace brisko::backup {
namespace {

using testing::TempFolder;
using testing::writeFile;

// Builds a chart record of 67 bytes with the number at the front and the type at offset 39, low
// byte first.
std::string account(const std::string& number, std::int16_t type) {
  std::string rec(67, ' ');
  rec.replace(0, number.size(), number);
  rec[39] = static_cast<char>(type & 0xFF);
  rec[40] = static_cast<char>(type >> 8);
  return rec;
}

TEST(DataFileList, LedgerAddsAtMostTenExistingAssetReconciliations) {
  TempFolder tmp;
  std::string chart;
  // Thirteen accounts, three more than the limit, so the list must stop at 109.
  for (int i = 100; i < 113; ++i) {
    chart += account(std::to_string(i), 1);
    writeFile(tmp.path() + std::to_string(i) + ".rec", "r");  // found in any letter case
  }
  // The two accounts that don't qualify come first, to show that they use up none of the ten
  // places.
  chart = account("099", 1) + account("300", 3) + chart;  // no 099.REC; 300 is income
  writeFile(tmp.path() + "300.REC", "r");
  writeFile(tmp.path() + "KVGL.COA", chart);

  auto names = dataFileListIn(1, tmp.path());
  // Ten fixed names, the last of them KVGL.REC, and ten accounts.
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names[9], "KVGL.REC");
  EXPECT_EQ(names[10], "100.REC");
  EXPECT_EQ(names[19], "109.REC");
}

// An asset account whose number would name a file outside the folder names no file.
TEST(DataFileList, AccountsThatNameNoPlainFileAreLeftOut) {
  TempFolder tmp;
  const std::string data = tmp.path() + "data/";
  std::filesystem::create_directories(data);
  writeFile(tmp.path() + ".REC", "outside");
  writeFile(data + "101.REC", "r");
  // With ".REC" added, "/../" would lead from the data folder to the file outside it. That file
  // exists, so a check for existence alone wouldn't keep it out.
  writeFile(data + "KVGL.COA", account("/../", 1) + account("..", 1) + account("101", 1));
  auto names = dataFileListIn(1, data);
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[10], "101.REC");
}

TEST(DataFileList, MailSlotsFollowEachProgramsRange) {
  TempFolder tmp;
  writeFile(tmp.path() + "KVGL.COA", account("101", 1));
  writeFile(tmp.path() + "101.REC", "r");
  std::vector<std::string> mailSlots;
  // All programs fill the same vector, so none may disturb the slots of another.
  for (int id = 0; id < kProgramCount; ++id) fillMailSlots(id, tmp.path(), mailSlots);
  ASSERT_EQ(mailSlots.size(), 501u);
  // The KVAR files run in blocks of 99: 205 + 98 = 303 is the last .INV, and 304 starts the .LIN
  // files.
  struct Case {
    int slot;
    const char* name;
  } cases[] = {
      {0, "KVPR.EMP"},     {11, "KVMICR.DAT"}, {12, ""},           {50, "KVGL.COA"},
      {59, "KVGL.REC"},    {60, "101.REC"},     {100, "KVAP.VND"},  {200, "KVAR.CUS"},
      {205, "KVAR01.INV"}, {303, "KVAR99.INV"}, {304, "KVAR01.LIN"}, {402, "KVAR99.LIN"},
      {475, "KVBUDGET.CFG"}, {491, "KVLBL.CFG"}, {500, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mailSlots[static_cast<std::size_t>(c.slot)], c.name) << c.slot;
}

TEST(DataFileList, AttachmentsTakeOnlyTheMaskedPrograms) {
  TempFolder tmp;
  std::vector<std::string> list;
  std::vector<std::string> attachments;
  // Only bit 2 of the mask is set: program 2 goes into both lists, program 5 into the first alone.
  mailFileList(2, tmp.path(), list, attachments, 0b100);
  mailFileList(5, tmp.path(), list, attachments, 0b100);
  EXPECT_EQ(list[491], "KVLBL.CFG");
  EXPECT_EQ(attachments[100], "KVAP.VND");
  EXPECT_EQ(attachments[491], "");
}

}  // namespace
}  // namespace brisko::backup
