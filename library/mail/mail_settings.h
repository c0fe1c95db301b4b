// The rules of the "E-Mail Settings" dialog that need no screen: placeholders for empty
// fields, the connection shown first, and the checks "&OK" makes, in their order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brisko::mail {

inline constexpr char kDirectConnection[] = "Direct Connection (DSL, Cable Modem, LAN, etc.)";
inline constexpr char kMultipleAddresses[] = "Multiple Addresses";

// A field that is empty, blank or starts with a control character (it sorts below "!").
bool needsPlaceholder(std::string_view field);

struct Placeholders {
  static constexpr char yourName[] = "Your Name";
  static constexpr char subject[] = "Subject";
  static constexpr char pop3Login[] = "yourname";
  static constexpr char smtpServer[] = "smtp.example.com";
  static constexpr char address[] = "yourname@example.com";
  static constexpr char pop3Server[] = "pop.example.com";
};

// The list item a stored connection number selects; `dialUpCount` entries follow the direct
// connection. -1 (not chosen yet) counts as one past the last entry; a number past the end
// selects the first dial-up entry when there are more than two, else the direct connection,
// and asks for the focus on the list.
struct ConnectionChoice {
  int item = 0;
  bool focusList = false;
};
ConnectionChoice initialConnection(int connection, int dialUpCount);

// The dialog's boxes as "&OK" reads them (Windows-1252, as typed).
struct SettingsBoxes {
  std::string yourName, smtpServer, fromAddress, replyAddress, pop3Server, pop3Login, pop3Password, to, subject;
};

enum class SettingsBox {
  Pop3Server, Pop3Login, Pop3Password, SmtpServer, FromAddress, ReplyAddress, YourName, To, Subject
};
struct SettingsProblem {
  SettingsBox box;  // gets the focus
  std::string message;
};
// The first problem "&OK" finds: an empty box ("Enter Missing Data", POP3 server first and
// Subject last), then the reply address ("Invalid Address"), then the To address ("Invalid
// To Address", not checked while it reads "Multi...").
std::optional<SettingsProblem> checkSettings(const SettingsBoxes& boxes);

}  // namespace brisko::mail
