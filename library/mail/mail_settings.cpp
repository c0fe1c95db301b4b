/*
 * Settles what the settings dialog shows and accepts without touching the screen: placeholders and
 * the connection are chosen from stored values beforehand, and checkSettings judges the typed
 * texts afterwards.
 */
#include "library/mail/mail_settings.h"

#include "library/mail/mail_text.h"

namespace brisko::mail {

bool needsPlaceholder(std::string_view field) {
  return field.empty() || static_cast<unsigned char>(field[0]) < '!';
}

ConnectionChoice initialConnection(int connection, int dialUpCount) {
  if (connection >= 0 && connection <= dialUpCount) return {connection, false};
  // With two dial-up entries a stored 3 gives item 0; with three, a stored 4 gives item 1.
  return {dialUpCount > 2 ? 1 : 0, true};
}

std::optional<SettingsProblem> checkSettings(const SettingsBoxes& b) {
  const std::pair<SettingsBox, const std::string*> required[] = {
      {SettingsBox::Pop3Server, &b.pop3Server},   {SettingsBox::Pop3Login, &b.pop3Login},
      {SettingsBox::Pop3Password, &b.pop3Password}, {SettingsBox::SmtpServer, &b.smtpServer},
      {SettingsBox::FromAddress, &b.fromAddress}, {SettingsBox::ReplyAddress, &b.replyAddress},
      {SettingsBox::YourName, &b.yourName},       {SettingsBox::To, &b.to},
      {SettingsBox::Subject, &b.subject}};
  for (const auto& [box, text] : required) {
    if (text->empty()) return SettingsProblem{box, "Enter Missing Data"};
  }
  if (!hasAddressPattern(b.replyAddress)) return SettingsProblem{SettingsBox::ReplyAddress, "Invalid Address"};
  // rfind from position 0 tests only the start, so "Multiple Addresses" passes without an "@".
  if (b.to.rfind("Multi", 0) != 0 && !hasAddressPattern(b.to)) {
    return SettingsProblem{SettingsBox::To, "Invalid To Address"};
  }
  return std::nullopt;
}

}  // namespace brisko::mail
