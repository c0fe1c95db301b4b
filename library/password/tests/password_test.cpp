/*
 * Tests the password slot, the entry box and passwordAction as a whole. The fixture gives each
 * test its own KVPASS.DAT path and a clock that counts instead of waiting. A RecordingResponder is
 * loaded with answers in the order the dialogs will ask for them, then the action runs, and the
 * test checks the result, the dialogs shown and often the raw bytes of the file. Because salts are
 * random, stored slots are compared with an earlier copy or with zeros, not with fixed hashes.
 */
#include <gtest/gtest.h>
#include <QtWidgets/QLineEdit>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "library/password/password_action.h"
#include "library/password/password_dialog.h"
#include "library/password/password_file.h"
#include "library/password/password_slot.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/screen_check.h"
#include "platform/testing/temp_folder.h"
#include "runtime/record_file.h"

namespace {

using brisko::dialogs::DialogAnswer;
using brisko::dialogs::DialogKind;
using brisko::dialogs::RecordingResponder;
using brisko::testing::TempFolder;

// Payroll's slot starts at byte 260; ids 1 and 4 both lead to the one at 320.
constexpr int kPayroll = 0;
constexpr int kLedger = 1;
constexpr int kBudget = 4;

// A clock that only counts: no test waits through the ten seconds or the busy-file retries.
struct CountingClock {
  std::vector<int> pauses;
  std::vector<int> filePauses;
  int beeps = 0;
  // The callbacks hold this, so the counting clock must outlive each PasswordClock it hands out.
  // The file wait keeps its default limit of 2000 ms in steps of 50.
  PasswordClock clock() {
    PasswordClock c;
    c.fileWait.pause = [this](int ms) { filePauses.push_back(ms); };
    c.pause = [this](int ms) { pauses.push_back(ms); };
    c.beep = [this] { ++beeps; };
    return c;
  }
};

// GoogleTest builds a new fixture for each test, so no count of pauses or beeps carries over from
// one test to the next.
class PasswordTest : public ::testing::Test {
 protected:
  std::string file() const { return folder_.file("KVPASS.DAT"); }
  int action(int programId, int kind) { return passwordAction(nullptr, file(), programId, kind, clock_.clock()); }
  // Sets "abc" for the ledger through kind 2.
  void setLedgerPassword(const char* password = "abc") {
    // Three answers: the new password, its confirmation and the closing message. A failed ASSERT
    // here leaves only this helper, and the calling test runs on.
    RecordingResponder r;
    r.then(DialogAnswer::accept(password)).then(DialogAnswer::accept(password)).then(DialogAnswer::enter());
    ASSERT_EQ(action(kLedger, 2), 1);
    ASSERT_TRUE(r.problems().isEmpty()) << r.problems().join("; ").toStdString();
  }
  std::string bytes() const { return folder_.read("KVPASS.DAT"); }
  static std::vector<QString> texts(const RecordingResponder& r) {
    std::vector<QString> out;
    for (const auto& d : r.shown()) out.push_back(d.text);
    return out;
  }

  TempFolder folder_;
  CountingClock clock_;
};

// The ids do not run in slot order: 3 comes before 2. Ids just outside the range, 5 and -1, must
// give no offset rather than some default slot.
TEST(PasswordSlotTest, SlotsByProgramAndTheSharedLedgerSlot) {
  EXPECT_EQ(passwordSlotOffset(0), 260u);
  EXPECT_EQ(passwordSlotOffset(3), 280u);
  EXPECT_EQ(passwordSlotOffset(2), 300u);
  EXPECT_EQ(passwordSlotOffset(1), 320u);
  EXPECT_EQ(passwordSlotOffset(4), 320u);
  EXPECT_FALSE(passwordSlotOffset(5).has_value());
  EXPECT_FALSE(passwordSlotOffset(-1).has_value());
}

TEST(PasswordSlotTest, TheSlotIsSaltedAndMatchesOnlyThePaddedEntry) {
  const PasswordSlot a = newPasswordSlot("abc");
  const PasswordSlot b = newPasswordSlot("abc");
  EXPECT_TRUE(a.isSet());
  EXPECT_NE(a.bytes, b.bytes);  // a fresh salt each time: equal passwords do not show
  const std::string stored(a.bytes.begin(), a.bytes.end());
  EXPECT_EQ(stored.find("abc"), std::string::npos);
  EXPECT_TRUE(PWDCHECKCODES("abc", a));
  // Trailing blanks match because the entry is padded to ten anyway; a leading blank, tested
  // below, is part of the password.
  EXPECT_TRUE(PWDCHECKCODES("abc       ", a));
  EXPECT_FALSE(PWDCHECKCODES("ABC", a));
  EXPECT_FALSE(PWDCHECKCODES(" abc", a));
  EXPECT_FALSE(PWDCHECKCODES("abc", PasswordSlot{}));  // zeros are no password, never a match
  // Cut after ten characters.
  EXPECT_TRUE(PWDCHECKCODES("0123456789xyz", newPasswordSlot("0123456789")));
}

TEST(PasswordSlotTest, NewPasswordVerdicts) {
  struct Case {
    std::string entry;
    int verdict;
  };
  // The limits are codes 32 and 122: z is 122 and passes, while { is 123, ~ is 126, the tab is 9
  // and \xE9 is 233. Only the whole word counts as NONE, so none1 is an ordinary password.
  const Case cases[] = {
      {"", 0},          {"   ", 0},        {"none", 2},       {" NONE ", 2},    {"NoNe", 2},
      {"ab~", 3},       {"ab{", 3},        {"caf\xE9", 3},    {"a\tb", 3},      {"abc", 1},
      {"0123456789", 1}, {"abc def", 1},   {"z", 1},          {"!", 1},         {"none1", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(newPasswordVerdict(c.entry), c.verdict) << c.entry;
}

TEST(PasswordDialogTest, MaskedBoxOfTenCharactersAndBothPromptsFit) {
  for (const char* prompt : {"Enter the KVBUDGET password", "Enter the new password\n(Enter NONE to remove the password)",
                             "To confirm, re-enter the password"}) {
    PasswordDialog dialog(nullptr, prompt);
    EXPECT_EQ(dialog.windowTitle(), "Password");
    EXPECT_EQ(dialog.edit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.edit()->maxLength(), 10);
    EXPECT_TRUE(brisko::testing::ScreenFits(dialog)) << prompt;
  }
}

TEST_F(PasswordTest, NoPasswordAnswersAtOnceAndCreatesTheFile) {
  RecordingResponder r;
  EXPECT_EQ(action(kLedger, 1), 1);
  EXPECT_TRUE(r.shown().empty());
  EXPECT_TRUE(folder_.exists("KVPASS.DAT"));
  EXPECT_EQ(bytes().size(), 0u);
  // A file of 260 bytes or less holds no password, whatever it holds.
  folder_.write("KVPASS.DAT", std::string(260, 'x'));
  // At 260 bytes the file ends just where the first slot would begin.
  EXPECT_EQ(action(kLedger, 1), 1);
  EXPECT_TRUE(r.shown().empty());
}

TEST_F(PasswordTest, SettingAPasswordFillsOnlyTheProgramsSlot) {
  RecordingResponder r;
  r.then(DialogAnswer::accept("abc")).then(DialogAnswer::accept("abc")).then(DialogAnswer::enter());
  EXPECT_EQ(action(kLedger, 2), 1);
  ASSERT_EQ(r.shown().size(), 3u);
  EXPECT_EQ(r.shown()[0].kind, DialogKind::Password);
  EXPECT_EQ(r.shown()[0].title, "Password");
  EXPECT_EQ(r.shown()[0].text, "Enter the new password\n(Enter NONE to remove the password)");
  EXPECT_EQ(r.shown()[1].text, "To confirm, re-enter the password");
  EXPECT_EQ(r.shown()[2].text, "Password has been updated");
  EXPECT_EQ(r.shown()[2].buttonSet, 3);
  const std::string raw = bytes();
  ASSERT_EQ(raw.size(), 340u);
  // The ledger's slot is bytes 320 to 339; everything before it must still be zero.
  EXPECT_TRUE(std::all_of(raw.begin(), raw.begin() + 320, [](char c) { return c == 0; }));
  EXPECT_FALSE(std::all_of(raw.begin() + 320, raw.end(), [](char c) { return c == 0; }));
}

TEST_F(PasswordTest, StartUpAcceptsThePasswordPaddedAndRefusesOtherCase) {
  setLedgerPassword();
  for (const char* typed : {"abc", "abc    "}) {
    RecordingResponder r;
    r.then(DialogAnswer::accept(typed));
    EXPECT_EQ(action(kLedger, 1), 1) << typed;
    // One dialog only: a right entry brings no further message.
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(r.shown()[0].kind, DialogKind::Password);
    EXPECT_EQ(r.shown()[0].text, "Enter the KVGL password");
  }
  // A wrong entry is asked again; the third wrong one shows the notice for ten seconds.
  RecordingResponder r;
  r.then(DialogAnswer::accept("ABC")).then(DialogAnswer::accept("ABC")).then(DialogAnswer::accept("ABC"));
  EXPECT_EQ(action(kLedger, 1), 0);
  ASSERT_EQ(r.shown().size(), 4u);
  EXPECT_EQ(r.shown()[3].kind, DialogKind::Notice);
  EXPECT_EQ(r.shown()[3].text, "INVALID PASSWORD!");
  // Setting the password above neither beeps nor pauses, so these counts belong to the notice
  // alone: ten beeps and ten pauses of 1000 ms.
  EXPECT_EQ(clock_.beeps, 10);
  EXPECT_EQ(clock_.pauses, std::vector<int>(10, 1000));
  EXPECT_TRUE(r.problems().isEmpty());
}

TEST_F(PasswordTest, SecondTryMayBeRightAndCancelEndsWithoutTheNotice) {
  setLedgerPassword();
  {
    RecordingResponder r;
    r.then(DialogAnswer::accept("abd")).then(DialogAnswer::accept("abc"));
    EXPECT_EQ(action(kLedger, 1), 1);
    EXPECT_EQ(r.shown().size(), 2u);
  }
  RecordingResponder r;
  r.then(DialogAnswer::cancel());
  EXPECT_EQ(action(kLedger, 1), 0);
  EXPECT_EQ(r.shown().size(), 1u);
  // Cancelling gives the same 0 as three wrong entries; the missing beeps and notice tell the two
  // apart.
  EXPECT_EQ(clock_.beeps, 0);
}

// The password set through id 1 is asked for under id 4, with that program's own name in the
// prompt. Payroll's slot in the same file is still zeros, so it starts without a question.
TEST_F(PasswordTest, BudgetingSharesTheLedgersPasswordAndPayrollHasNone) {
  setLedgerPassword();
  {
    RecordingResponder r;
    r.then(DialogAnswer::accept("abc"));
    EXPECT_EQ(action(kBudget, 1), 1);
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(r.shown()[0].text, "Enter the KVBUDGET password");
  }
  RecordingResponder r;
  EXPECT_EQ(action(kPayroll, 1), 1);
  EXPECT_TRUE(r.shown().empty());
}

TEST_F(PasswordTest, ChangesThatStoreNothingOrRemove) {
  struct Case {
    const char* name;
    std::vector<DialogAnswer> answers;
    int result;
    const char* message;
    bool slotCleared;  // else the old password stays
  };
  // The last answer of each case closes the message. An entry refused at the first prompt skips
  // the confirmation, so only the two cases with xyz hold three answers.
  const std::vector<Case> cases = {
      {"none", {DialogAnswer::accept(" none "), DialogAnswer::enter()}, 2, "Password protection has been removed",
       true},
      {"tilde", {DialogAnswer::accept("ab~"), DialogAnswer::enter()}, 3, "Password not changed - invalid characters",
       false},
      {"other confirmation",
       {DialogAnswer::accept("xyz"), DialogAnswer::accept("xyy"), DialogAnswer::enter()},
       0, "Password not changed", false},
      {"confirmation cancelled",
       {DialogAnswer::accept("xyz"), DialogAnswer::cancel(), DialogAnswer::enter()},
       0, "Password not changed", false},
      {"empty", {DialogAnswer::accept("  "), DialogAnswer::enter()}, 0, "Password not changed", false},
      {"cancelled", {DialogAnswer::cancel(), DialogAnswer::enter()}, 0, "Password not changed", false},
  };
  for (const Case& c : cases) {
    // Starting without a file keeps the other slots zero, which the cleared case relies on when it
    // expects 340 zeros.
    std::filesystem::remove(file());
    setLedgerPassword();
    // Taken after the password is set, since each setting draws a new salt and so stores different
    // bytes.
    const std::string before = bytes();
    RecordingResponder r;
    for (const DialogAnswer& a : c.answers) r.then(a);
    EXPECT_EQ(action(kLedger, 2), c.result) << c.name;
    ASSERT_FALSE(r.shown().empty());
    EXPECT_EQ(r.shown().back().text.toStdString(), c.message) << c.name;
    const std::string after = bytes();
    ASSERT_EQ(after.size(), 340u) << c.name;
    if (c.slotCleared) {
      EXPECT_EQ(after, std::string(340, '\0')) << c.name;
      // Removal must also show at start-up: kind 1 answers 1 without asking.
      RecordingResponder none;
      EXPECT_EQ(action(kLedger, 1), 1) << c.name;
      EXPECT_TRUE(none.shown().empty()) << c.name;
    } else {
      EXPECT_EQ(after, before) << c.name;
    }
    EXPECT_TRUE(r.problems().isEmpty()) << c.name;
  }
}

TEST_F(PasswordTest, WritingKeepsTheOtherSlotsAndFillsAShortFile) {
  // A short file from elsewhere: its first bytes stay, the rest up to 340 becomes zeros.
  folder_.write("KVPASS.DAT", std::string(100, 'x'));
  setLedgerPassword();
  std::string raw = bytes();
  ASSERT_EQ(raw.size(), 340u);
  EXPECT_EQ(raw.substr(0, 100), std::string(100, 'x'));
  EXPECT_EQ(raw.substr(100, 220), std::string(220, '\0'));

  // Payroll's password goes into its own slot; the ledger's stays.
  RecordingResponder r;
  r.then(DialogAnswer::accept("pay")).then(DialogAnswer::accept("pay")).then(DialogAnswer::enter());
  EXPECT_EQ(action(kPayroll, 2), 1);
  const std::string after = bytes();
  // The ledger's twenty bytes must be identical, salt included: writing one slot does not redo
  // another.
  EXPECT_EQ(after.substr(320), raw.substr(320));
  EXPECT_NE(after.substr(260, 20), std::string(20, '\0'));
  RecordingResponder check;
  check.then(DialogAnswer::accept("abc")).then(DialogAnswer::accept("pay"));
  EXPECT_EQ(action(kLedger, 1), 1);
  EXPECT_EQ(action(kPayroll, 1), 1);
}

TEST_F(PasswordTest, ABusyFileIsWaitedForThenRefusedNeverTakenAsNoPassword) {
  setLedgerPassword();
  brisko::FileError err;
  // This open handle plays the part of another program holding the file.
  brisko::RecordFile held = brisko::RecordFile::open(file(), 1, brisko::RecordFile::Mode::ReadOnly, &err);
  ASSERT_TRUE(held.isOpen());
  RecordingResponder r;
  r.then(DialogAnswer::button("Exit"));
  EXPECT_EQ(action(kLedger, 1), 0);
  // The retry loop gives up once 2000 ms have been waited, which is 40 pauses of 50 ms; the upper
  // bound leaves room for two more steps.
  int waited = 0;
  for (int ms : clock_.filePauses) waited += ms;
  EXPECT_GE(waited, 2000);
  EXPECT_LE(waited, 2100);
  // The error message is all that appears: no password prompt, and a result of 0 rather than the 1
  // of an unprotected program.
  ASSERT_EQ(r.shown().size(), 1u);
  EXPECT_EQ(r.shown()[0].buttonSet, 9);
  EXPECT_TRUE(r.shown()[0].text.startsWith("Error opening " + QString::fromStdString(file())));

  // Once it is free again within the wait, the password is asked as usual.
  clock_.filePauses.clear();
  int tries = 0;
  PasswordClock c = clock_.clock();
  // The third pause frees the file, so the fourth open succeeds and no further pause follows.
  c.fileWait.pause = [&](int) {
    if (++tries == 3) held.close();
  };
  RecordingResponder later;
  later.then(DialogAnswer::accept("abc"));
  EXPECT_EQ(passwordAction(nullptr, file(), kLedger, 1, c), 1);
  EXPECT_EQ(tries, 3);
}

TEST_F(PasswordTest, AFailedWriteIsNotReportedAsUpdated) {
  setLedgerPassword();
  const std::string before = bytes();
  // The file can still be read, so the change gets through both entries and fails only at the
  // write.
  ASSERT_EQ(::chmod(file().c_str(), 0444), 0);  // marked read-only
  RecordingResponder r;
  r.then(DialogAnswer::accept("new")).then(DialogAnswer::accept("new")).then(DialogAnswer::enter());
  EXPECT_EQ(action(kLedger, 2), 0);
  ASSERT_EQ(r.shown().size(), 3u);
  EXPECT_TRUE(r.shown()[2].text.endsWith("Password not changed"));
  ::chmod(file().c_str(), 0644);
  // The old password must survive the failed write byte for byte.
  EXPECT_EQ(bytes(), before);
}

TEST_F(PasswordTest, OtherKindsAndProgramsWithoutASlotDoNothing) {
  RecordingResponder r;
  EXPECT_EQ(action(kLedger, 3), 0);
  // Program 5 has no slot: kind 1 lets it start, while kind 2 has nowhere to store a password.
  EXPECT_EQ(action(5, 1), 1);
  EXPECT_EQ(action(5, 2), 0);
  EXPECT_TRUE(r.shown().empty());
}

}  // namespace
