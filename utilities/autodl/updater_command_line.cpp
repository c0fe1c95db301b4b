/*
 * Turns the update checker's argument text into its four values. The arguments are rejoined into
 * one line, the parser splits that line at every comma and, only when the count is right, filters
 * each field before storing it. The same number conversion also serves the build numbers of the
 * version file.
 */
#include "utilities/autodl/updater_command_line.h"

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/val.h"

namespace brisko::autodl {

namespace {

std::string withoutControlCharacters(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) out += c;
  }
  return out;
}

std::vector<std::string> splitFields(const std::string& text) {
  // Starting with one empty field makes an empty line one field, and "a,,b" three with an empty
  // one in the middle.
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace

std::int32_t wholeNumberOf(const std::string& text) {
  const double rounded = std::nearbyint(brisko::val(text));  // halves to even, as the run time
  // Negated so that a NaN, which fails every comparison, also gives 0 and never reaches the cast.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    return 0;
  }
  return static_cast<std::int32_t>(rounded);
}

UpdaterCommandLine parseUpdaterCommandLine(const std::string& commandLine) {
  UpdaterCommandLine parsed;
  const std::vector<std::string> fields = splitFields(commandLine);
  // A comma inside a name counts too: "KVGL,3.8,Smith, John,5" makes five fields and gives the
  // defaults.
  if (fields.size() != 4) return parsed;
  parsed.ProgramCode = withoutControlCharacters(fields[0]);
  parsed.InstalledVersion = withoutControlCharacters(fields[1]);
  parsed.ClientName = withoutControlCharacters(fields[2]);
  parsed.BuildStamp = wholeNumberOf(withoutControlCharacters(fields[3]));
  parsed.hasFourFields = true;
  return parsed;
}

std::string joinArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace brisko::autodl
