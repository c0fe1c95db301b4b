/*
 * Builds outgoing request and command texts and picks numbers out of single reply lines. The
 * functions keep no state and do no network work: the caller sends the texts and passes in one
 * line at a time, with its CR LF already removed, because a leftover CR would fail the status and
 * length checks. Lines that don't fit yield 0, false or nothing rather than an exception.
 */
#include "utilities/autodl/update_protocol.h"

#include <cctype>

#include "runtime/val.h"

namespace brisko::autodl {

namespace {

// The values go in unchanged, so a CR or LF inside one would end its header early;
// parseUpdaterCommandLine drops such characters from the caller's fields.
std::string requestFor(const std::string& path, const std::string& referer,
                       const std::string& agent, const std::string& host) {
  return "GET /" + path + " HTTP/1.1\r\nReferer: " + referer + "\r\nUser-Agent: " + agent +
         "\r\nHost: " + host + "\r\n\r\n";
}

std::string trimmedBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Without this return, substr would throw for a text of blanks only.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string upper(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool allDigits(const std::string& text) {
  // Empty text is refused because stoi and stoll would throw on it.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A whole percentage, rounded down so that 100% means all of it.
std::string percentText(std::int64_t received, std::int64_t total) {
  // Multiplying first keeps the fraction: 16384 x 100 / 1234567 gives 1, while dividing first
  // would give 0.
  const std::int64_t percent = total > 0 ? received * 100 / total : 100;
  return std::to_string(percent) + "%";
}

}  // namespace

std::string versionFileRequest(const std::string& webHost, const UpdaterCommandLine& caller) {
  return requestFor("_version.kv", caller.ClientName, "DUZU DO", webHost);
}

std::string setupProgramRequest(const std::string& webHost, const UpdaterCommandLine& caller) {
  return requestFor(kRemoteSetupFile, caller.ClientName,
                    caller.ProgramCode + " " + caller.InstalledVersion, webHost);
}

std::string ftpCommand(const std::string& command) { return command + "\r\n"; }

int ftpReplyCode(const std::string& line) { return wholeNumberOf(line.substr(0, 3)); }

bool ftpReplyContinues(const std::string& line) { return line.size() > 3 && line[3] == '-'; }

std::optional<std::uint16_t> passivePort(const std::string& line) {
  const auto open = line.find('(');
  const auto close = line.find(')', open);
  if (open == std::string::npos || close == std::string::npos) return std::nullopt;
  int numbers[6];
  std::size_t count = 0;
  std::string field;
  // The added comma closes the last number, so the loop treats it like the others.
  const std::string group = line.substr(open + 1, close - open - 1) + ",";
  for (char c : group) {
    if (c != ',') {
      field += c;
      continue;
    }
    field = trimmedBlanks(field);
    // The count is tested before the store below, which keeps a seventh number out of the array;
    // three digits at most keep stoi in range.
    if (count == 6 || !allDigits(field) || field.size() > 3) return std::nullopt;
    numbers[count++] = std::stoi(field);
    field.clear();
  }
  if (count != 6) return std::nullopt;
  for (int n : numbers) {
    if (n > 255) return std::nullopt;
  }
  // With both numbers at most 255 the result is at most 65535 and fits.
  return static_cast<std::uint16_t>(numbers[4] * 256 + numbers[5]);
}

std::int64_t announcedSize(const std::string& line) {
  const auto open = line.find('(');
  if (open == std::string::npos) return 0;
  const auto close = line.find(')', open);
  const double size = brisko::val(line.substr(open + 1, close == std::string::npos
                                                            ? std::string::npos
                                                            : close - open - 1));
  // Converting a double outside the integer's range is undefined, so the range is tested first;
  // NaN fails the test too and gives 0.
  return size >= 0 && size < 9e15 ? static_cast<std::int64_t>(size) : 0;
}

bool httpStatusIsOk(const std::string& statusLine) {
  if (statusLine.rfind("HTTP/", 0) != 0) return false;
  const auto blank = statusLine.find(' ');
  if (blank == std::string::npos) return false;
  const std::string rest = statusLine.substr(blank + 1);
  return rest.rfind("200", 0) == 0 && (rest.size() == 3 || rest[3] == ' ');
}

std::optional<std::int64_t> contentLength(const std::string& headerLine) {
  const auto colon = headerLine.find(':');
  if (colon == std::string::npos) return std::nullopt;
  if (upper(trimmedBlanks(headerLine.substr(0, colon))) != "CONTENT-LENGTH") return std::nullopt;
  const std::string value = trimmedBlanks(headerLine.substr(colon + 1));
  // Fifteen digits fit in 64 bits, even after percentText multiplies by 100.
  if (!allDigits(value) || value.size() > 15) return std::nullopt;
  return std::stoll(value);
}

std::string httpProgressText(std::int64_t received, std::int64_t total) {
  return std::to_string(received) + " of " + std::to_string(total) + " bytes\n" +
         percentText(received, total);
}

std::string ftpProgressText(std::int64_t received, std::int64_t total) {
  return " " + std::to_string(received) + " of  " + std::to_string(total) + " bytes\n" +
         percentText(received, total);
}

}  // namespace brisko::autodl
