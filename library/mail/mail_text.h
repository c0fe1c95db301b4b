// The texts of a mail conversation that need no socket: SMTP reply codes, the address pattern
// of the settings dialog, header lines and their guards against injected lines, encoded words
// for names and subjects beyond ASCII, dot transparency, base64 and the Date header.
// Texts come in Windows-1252, as the programs hold them.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "runtime/bytes.h"

namespace brisko::mail {

// A reply's first three characters as a number; -1 when they are not three digits.
int replyCode(std::string_view reply);
// A reply line whose fourth character is "-" has more lines after it.
bool replyContinues(std::string_view line);

// Whether `text` holds a match of [a-z0-9._-]+@[a-z0-9._-]+ (lower-case letters only).
bool hasAddressPattern(std::string_view text);

// A header text may not hold a line break or a NUL; an address also no "<", ">" or blank.
bool isSafeHeaderText(std::string_view text);
bool isSafeAddress(std::string_view address);

// The text as it may stand in a header: unchanged when it is plain ASCII, else as encoded
// words ("=?UTF-8?B?...?=", each at most 75 characters, separated by blanks).
std::string encodedHeaderText(std::string_view text);
// A mailbox with a display name: "name" <address>, the name encoded when it needs to be.
std::string mailbox(std::string_view name, std::string_view address);

// A body line as it is sent: a line starting with "." gets one more in front.
std::string dotStuffed(std::string_view line);

// RFC 2045 base64 with "=" padding, on one line.
std::string base64(ConstBytes bytes);

// The Date header's text for the local time at `when`: "Sun, 1 Jan 2006 08:00:05 -0500".
// The zone is "+" east of UTC and "-" west of it and at UTC itself.
std::string mailDateHeaderAt(std::time_t when);

}  // namespace brisko::mail

// The Date header's text for now.
std::string MAILDATEHEADER();
// Whether an SMTP reply accepts the command: any 2xx.
bool SMTPREPLYOK(std::string_view reply);
