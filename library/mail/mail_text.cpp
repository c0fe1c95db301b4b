/*
 * Builds and judges single pieces of mail text, with no state kept between calls. Header texts go
 * from Windows-1252 through UTF-8 and base64 into encoded words, and mailbox joins such a name to
 * an address. The guards only answer yes or no and the builders do not call them, so a caller has
 * to ask isSafeAddress before mailbox, which inserts the address as given.
 */
#include "library/mail/mail_text.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/cp1252.h"

namespace brisko::mail {

namespace {

bool isPatternChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

bool isPlainAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

// A quoted string's content: backslash and double quote escaped.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string base64Of(std::string_view bytes) {
  return base64(ConstBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace

int replyCode(std::string_view reply) {
  if (reply.size() < 3) return -1;
  int code = 0;
  for (int i = 0; i < 3; ++i) {
    if (reply[i] < '0' || reply[i] > '9') return -1;
    code = code * 10 + (reply[i] - '0');
  }
  return code;
}

// A bare "250" has no fourth character and so ends the reply.
bool replyContinues(std::string_view line) { return line.size() >= 4 && line[3] == '-'; }

bool hasAddressPattern(std::string_view text) {
  // Each "@" is tried in turn, since the first may lack a neighbour: in "a@ b@c" only the second
  // matches. One fitting character on either side is enough for the pattern.
  for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    if (at > 0 && isPatternChar(text[at - 1]) && at + 1 < text.size() && isPatternChar(text[at + 1])) {
      return true;
    }
  }
  return false;
}

bool isSafeHeaderText(std::string_view text) {
  // The length is given because the literal holds a NUL, at which the view would otherwise end.
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool isSafeAddress(std::string_view address) {
  return address.find_first_of(std::string_view("\r\n\0<> ", 6)) == std::string_view::npos;
}

std::string encodedHeaderText(std::string_view text) {
  if (isPlainAscii(text)) return std::string(text);
  const std::string utf8 = cp1252ToUtf8(text);
  // 45 bytes make 60 base64 characters: with "=?UTF-8?B?" and "?=" a word stays within 75.
  constexpr std::size_t kChunk = 45;
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    // With 44 ASCII bytes before a two-byte character, end starts at 45, on its second byte, and
    // steps back to 44.
    std::size_t end = std::min(at + kChunk, utf8.size());
    // A character's bytes stay in one word.
    while (end < utf8.size() && end > at && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    if (!out.empty()) out += ' ';
    out += "=?UTF-8?B?" + base64Of(std::string_view(utf8).substr(at, end - at)) + "?=";
    at = end;
  }
  return out;
}

std::string mailbox(std::string_view name, std::string_view address) {
  // An encoded word must stay outside quotes, where mail readers would not decode it.
  const std::string shown = isPlainAscii(name) ? quoted(name) : encodedHeaderText(name);
  return shown + " <" + std::string(address) + ">";
}

std::string dotStuffed(std::string_view line) {
  // The receiver takes the extra dot off again; a lone "." would end the message early.
  if (!line.empty() && line[0] == '.') return "." + std::string(line);
  return std::string(line);
}

std::string base64(ConstBytes bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One byte left gives two characters and "==", two give three and "=": "M" (0x4D) becomes
    // "TQ==".
    const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string mailDateHeaderAt(std::time_t when) {
  // Fixed tables keep the names English, where strftime would follow the locale.
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm t{};
  localtime_r(&when, &t);
  // The offset is in seconds east of UTC: -18000 gives -300 minutes, printed as "-0500". The sign
  // is written separately, so hours and minutes come from the absolute value.
  const long offsetMinutes = t.tm_gmtoff / 60;
  const long a = std::labs(offsetMinutes);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[t.tm_wday], t.tm_mday,
                kMonths[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec,
                offsetMinutes > 0 ? '+' : '-', a / 60, a % 60);
  return buf;
}

}  // namespace brisko::mail

std::string MAILDATEHEADER() { return brisko::mail::mailDateHeaderAt(std::time(nullptr)); }

bool SMTPREPLYOK(std::string_view reply) {
  // An unreadable reply gives -1 and counts as refused, as does the 354 that answers DATA.
  const int code = brisko::mail::replyCode(reply);
  return code >= 200 && code <= 299;
}
