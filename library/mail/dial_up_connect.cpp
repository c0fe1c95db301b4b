/*
 * Dials, counts and hangs up dial-up entries for mail. Each call reads the entry list afresh, and
 * an entry is picked by its place in that list, counted from 1; for mail that number is the
 * session's Connection. Failures to dial or hang up are told in a message box.
 */
#include "library/mail/dial_up_connect.h"

#include "library/dialogs/message_box.h"
#include "library/mail/mail_session.h"
#include "platform/net/dial_up.h"
#include "runtime/cp1252.h"

namespace {

constexpr std::size_t kMostConnectionsLookedAt = 100;

}  // namespace

std::int32_t RASENTRYLIST(std::vector<std::string>& names) {
  names.clear();
  for (const brisko::net::DialUpEntry& e : brisko::net::readDialUpEntries()) {
    names.push_back(brisko::utf8ToCp1252(e.name));
  }
  return static_cast<std::int32_t>(names.size());
}

std::int32_t RASCONNECTIONS() {
  const auto entries = brisko::net::readDialUpEntries();
  std::int32_t active = 0;
  for (std::size_t i = 0; i < entries.size() && i < kMostConnectionsLookedAt; ++i) {
    if (brisko::net::entryConnected(entries[i])) ++active;
  }
  return active;
}

// An n outside 1 to the number of entries dials nothing and falls through to the message; n = 1 is
// entries[0].
std::int32_t RASDIALENTRY(std::int32_t n) {
  const auto entries = brisko::net::readDialUpEntries();
  // A connect command that fails has not connected, whatever else is up.
  if (n >= 1 && static_cast<std::size_t>(n) <= entries.size() &&
      brisko::net::dialEntry(entries[static_cast<std::size_t>(n - 1)]) && RASCONNECTIONS() >= 1) {
    return 1;
  }
  MBPLAINMSG("Cannot make connection - check your Dial Up Network settings.");
  return 0;
}

// An active connection will do even if it is not the chosen entry, and then nothing is dialled.
std::int32_t EMAILCONNECT() {
  if (RASCONNECTIONS() > 0) return 2;
  return RASDIALENTRY(brisko::mail::mailSession().Connection);
}

void EMAILHANGUP() {
  const auto entries = brisko::net::readDialUpEntries();
  const int n = brisko::mail::mailSession().Connection;
  if (n >= 1 && static_cast<std::size_t>(n) <= entries.size() &&
      brisko::net::hangUpEntry(entries[static_cast<std::size_t>(n - 1)])) {
    return;
  }
  MBPLAINMSG("Problem accessing connection - disconnect manually.");
}
