/*
 * Drives the backup routines through their dialogs, with RecordingResponder in the user's place.
 * Each test queues the answers in the order the dialogs will come, makes the call, then checks
 * problems() and the dialogs shown. What the routines did is read from the files on disk.
 * BKSFILECOPY is called with 1 as its third argument to back up and with 0 to restore.
 */
#include "library/backup/backup_routines.h"

#include <QApplication>

#include "library/backup/tests/backup_test_support.h"
#include "platform/dialogs/recording_responder.h"

namespace brisko::backup {
namespace {

using dialogs::DialogAnswer;
using dialogs::DialogKind;
using dialogs::RecordingResponder;
using testing::independentSet;
using testing::readFile;
using testing::snapshot;
using testing::TempFolder;
using testing::writeFile;

class BackupRoutinesTest : public ::testing::Test {
 protected:
  // Three files over two programs: a set of everything has three entries and one of KVAP alone has
  // two, which lets the tests tell them apart by count.
  void SetUp() override {
    data = tmp.sub("data");
    target = tmp.sub("usb");
    writeFile(data + "KVAP.CFG", "config");
    writeFile(data + "KVAP.INV", "invoices");
    writeFile(data + "KVGL.TRN", "ledger");
  }

  // The texts of the dialogs shown, in order.
  static std::vector<std::string> texts(const RecordingResponder& r) {
    // Converted to std::string so that a failed comparison prints readable text.
    std::vector<std::string> out;
    for (const auto& d : r.shown()) out.push_back(d.text.toStdString());
    return out;
  }

  TempFolder tmp;
  std::string data;
  std::string target;
};

TEST_F(BackupRoutinesTest, BackupRefusesTheDataFolderThenWritesSetAndNote) {
  RecordingResponder responder;
  // The data folder itself is offered first and refused. Enter closes that message, the second
  // folder is accepted, and the last Enter closes the completion message.
  responder.then(DialogAnswer::accept(QString::fromStdString(data)))
      .then(DialogAnswer::enter())
      .then(DialogAnswer::accept(QString::fromStdString(target)))
      .then(DialogAnswer::enter());
  std::string folder = data;
  std::string date = "12/17/2026";
  BKSFILECOPY(nullptr, folder, 1, date, 0);

  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("; ").toStdString();
  // Four dialogs for four answers: the folder question came back once after the refusal.
  ASSERT_EQ(responder.shown().size(), 4u);
  EXPECT_EQ(responder.shown()[0].kind, DialogKind::Folder);
  EXPECT_EQ(responder.shown()[0].title.toStdString(), "Backup Data Files To:");
  EXPECT_EQ(texts(responder)[1], "Paths cannot be the same");
  EXPECT_EQ(texts(responder)[3], "Backup completed");
  EXPECT_EQ(testing::independentRead(readFile(target + "brisko.sav")).size(), 3u);
  // The note goes into the data folder, not next to the set.
  EXPECT_EQ(std::filesystem::file_size(data + "KVDATE.DAT"), 6110u);
  EXPECT_EQ(FCGETDATE(folder), "12/17/2026");
  // The path comes back with its closing "/", just as the target folder was given.
  EXPECT_EQ(FCGETBPATH(folder), target);
}

TEST_F(BackupRoutinesTest, RestoreTicksPayablesAndRestoresItFromTheSet) {
  // Both files differ from those in the data folder, so the test can see which of them was
  // restored.
  writeFile(target + "brisko.sav", independentSet({{"KVAP.INV", "saved invoices"},
                                                   {"KVGL.TRN", "saved ledger"}}));
  RecordingResponder responder;
  responder.then(DialogAnswer::accept(QString::fromStdString(target)))
      .then(DialogAnswer::accept("4"))
      .then(DialogAnswer::enter());
  std::string folder = data;
  std::string date;
  BKSFILECOPY(nullptr, folder, 0, date, 2);

  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("; ").toStdString();
  ASSERT_EQ(responder.shown().size(), 3u);
  EXPECT_EQ(responder.shown()[0].title.toStdString(), "Restore Files From:");
  EXPECT_EQ(texts(responder)[2], "Data Restored");
  EXPECT_EQ(readFile(data + "KVAP.INV"), "saved invoices");
  // The set holds this file too, but its program wasn't ticked, so the present content must stay.
  EXPECT_EQ(readFile(data + "KVGL.TRN"), "ledger");
}

TEST_F(BackupRoutinesTest, RestoreFromAFolderWithoutSets) {
  RecordingResponder responder;
  responder.then(DialogAnswer::accept(QString::fromStdString(target))).then(DialogAnswer::enter());
  std::string folder = data;
  std::string date;
  BKSFILECOPY(nullptr, folder, 0, date, 2);
  // Only the last dialog is checked here; its text names the folder with the closing "/".
  EXPECT_EQ(texts(responder).back(), "There are no Brisko backup files in " + target);
}

TEST_F(BackupRoutinesTest, AutomaticBackupThenRestoreOfAMissingGeneration) {
  std::string folder = data;
  {
    // This responder lives in a block of its own, so it is gone before the one for the restore is
    // made.
    RecordingResponder responder;
    FCAUTOBACKUP(2, folder, nullptr);
    // The automatic backup must run without showing any dialog.
    EXPECT_TRUE(responder.shown().empty());
  }
  // Two entries: the KVGL file in the same folder doesn't belong to program 2.
  EXPECT_EQ(testing::independentRead(readFile(data + "Brisko_Auto_Backup/KVAP00.sav")).size(), 2u);

  RecordingResponder responder;
  // Two confirmations, then the set number, then Enter for the closing message. Only set 00
  // exists, so 12 is a number without a set.
  responder.then(DialogAnswer::button("&Yes"))
      .then(DialogAnswer::button("&Yes"))
      .then(DialogAnswer::accept("12"))
      .then(DialogAnswer::enter());
  FCAUTORESTORE(2, folder, nullptr);
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("; ").toStdString();
  EXPECT_EQ(texts(responder).back(), "Data not available");
  EXPECT_EQ(readFile(data + "KVAP.INV"), "invoices");
}

// The year question stands at the top of the input box, as the year-end copy words it.
TEST_F(BackupRoutinesTest, YearEndCopyAsksForTheYearWithoutALeadingLineBreak) {
  RecordingResponder responder;
  responder.then(DialogAnswer::accept("2006"));
  std::string folder = data;
  // Left empty so that the routine has to ask for the year.
  std::string year;
  EXPECT_EQ(BACKUPYEAR(nullptr, folder, 2, year), 1);
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("; ").toStdString();
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].kind, DialogKind::InputBox);
  EXPECT_EQ(texts(responder)[0],
            "SAVING DATA:\r\n\r\nEnter a 4 digit number representing the year you are closing out.");
  EXPECT_EQ(readFile(data + "OLDDATA/KVAP2006/KVAP.INV"), "invoices");
}

}  // namespace
}  // namespace brisko::backup
