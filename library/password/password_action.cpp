/*
 * Holds the password dialogues of a program: asking at the start (kind 1) and setting, changing or
 * removing the password (kind 2). passwordAction checks that the program has a slot in the
 * password file and passes on to askAtStart or setOrChange. For kind 1 the result 1 lets the user
 * in and 0 does not; for kind 2 it is 1 for updated, 2 for removed, 3 for invalid characters and 0
 * for unchanged. File waits, pauses and beeps come from a PasswordClock, which PWDACTION fills
 * with the real ones.
 */
#include "library/password/password_action.h"

#include <QtWidgets/QApplication>

#include <algorithm>

#include "library/dialogs/message_box.h"
#include "library/frame/program_prefix.h"
#include "library/password/password_dialog.h"
#include "platform/system/sleep.h"
#include "runtime/bytes.h"

namespace {

constexpr int kTries = 3;
constexpr int kInvalidSeconds = 10;

void tell(QWidget* owner, const std::string& text) {
  std::string copy = text;
  std::string title;
  MBSHOWMSGBOX(copy, 3, 0, 1, 0, 0, owner, title);
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return brisko::rtrimText(text.substr(first));
}

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

void showInvalidPassword(QWidget* owner, const PasswordClock& clock) {
  // Override cursors stack, so this needs the matching restore at the end.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string text = "INVALID PASSWORD!";
  std::string title;
  MBSHOWMSGBOX(text, 4, 0, 0, 0, 0, owner, title);
  // The box stays up for ten beeps with a second's pause after each, and is then closed from here.
  for (int i = 0; i < kInvalidSeconds; ++i) {
    clock.beep();
    clock.pause(1000);
  }
  MBCLOSEMSGBOX();
  QApplication::restoreOverrideCursor();
}

std::int32_t askAtStart(QWidget* owner, const std::string& file, int programId, const PasswordClock& clock) {
  const std::optional<PasswordSlot> slot = readPasswordSlot(file, programId, clock.fileWait);
  // A slot that cannot be read keeps the user out, just as a wrong password does.
  if (!slot) return 0;
  if (!slot->isSet()) return 1;
  const std::string prompt = "Enter the " + PROGPREFIX(programId) + " password";
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    const std::optional<std::string> entry = PWDDIALOG(owner, prompt);
    // Cancelling ends the dialogue at once, without the remaining tries or the invalid password
    // message.
    if (!entry) return 0;
    if (PWDCHECKCODES(*entry, *slot)) return 1;
  }
  showInvalidPassword(owner, clock);
  return 0;
}

std::int32_t setOrChange(QWidget* owner, const std::string& file, int programId, const PasswordClock& clock) {
  const std::optional<std::string> entry =
      PWDDIALOG(owner, "Enter the new password\n(Enter NONE to remove the password)");
  // A cancelled dialog counts as 0 like a blank entry, so the cases below may dereference `entry`.
  const int verdict = entry ? newPasswordVerdict(*entry) : 0;
  PasswordSlot slot;  // zeros: removal
  switch (verdict) {
    case 1: {
      const std::string password = paddedPassword(*entry);
      const std::optional<std::string> again = PWDDIALOG(owner, "To confirm, re-enter the password");
      // Both entries are compared in their padded form, the form the slot is made from.
      if (!again || paddedPassword(*again) != password) {
        tell(owner, "Password not changed");
        return 0;
      }
      slot = newPasswordSlot(password);
      break;
    }
    case 2:
      break;
    case 3:
      tell(owner, "Password not changed - invalid characters");
      return 3;
    default:
      tell(owner, "Password not changed");
      return 0;
  }
  if (const brisko::FileError err = PWDWRITECODES(file, programId, slot, clock.fileWait)) {
    // Never "updated" when the file kept the old password.
    tell(owner, "Error " + std::to_string(err.number()) + " writing " + file + "\n\nPassword not changed");
    return 0;
  }
  // The verdict is 1 or 2 here, since the other cases have returned.
  tell(owner, verdict == 1 ? "Password has been updated" : "Password protection has been removed");
  return verdict;
}

}  // namespace

PasswordClock systemPasswordClock() {
  PasswordClock clock;
  clock.fileWait = systemPasswordFileWait();
  clock.pause = [](int ms) { brisko::system::sleepMilliseconds(ms); };
  clock.beep = [] { QApplication::beep(); };
  return clock;
}

// The order matters: blanks alone give 0, then NONE in any case gives 2 and so can never become a
// password. The rest must lie within codes 32 to 122, which ends at "z": "ab{" holds 123 and gives
// 3.
int newPasswordVerdict(std::string_view entry) {
  const std::string text = trimmed(entry);
  if (text.empty()) return 0;
  if (upper(text) == "NONE") return 2;
  const std::string password = paddedPassword(entry);
  const bool usable = std::all_of(password.begin(), password.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code <= 122;
  });
  return usable ? 1 : 3;
}

std::int32_t passwordAction(QWidget* owner, const std::string& passwordFile, int programId, int kind,
                            const PasswordClock& clock) {
  // A program without a slot has no password to ask for, so kind 1 lets the user in while kind 2
  // changes nothing.
  const bool hasSlot = passwordSlotOffset(programId).has_value();
  switch (kind) {
    case 1: return hasSlot ? askAtStart(owner, passwordFile, programId, clock) : 1;
    case 2: return hasSlot ? setOrChange(owner, passwordFile, programId, clock) : 0;
    default: return 0;
  }
}

std::int32_t PWDACTION(QWidget* owner, std::string& passwordFile, std::int16_t programId, std::int16_t kind,
                       std::string& unused) {
  (void)unused;
  return passwordAction(owner, passwordFile, programId, kind, systemPasswordClock());
}
