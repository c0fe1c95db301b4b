/*
 * Builds the settings in three layers, each written over the one before: built-in texts, the
 * program folder's file, then the environment. One table ties each file key and variable name to
 * its field, so both override steps walk the same list. Nothing is cached; each load reads the
 * file and the environment again.
 */
#include "library/frame/maker_settings.h"

#include <cstdlib>
#include <fstream>

#include "platform/system/special_folders.h"

namespace {

struct Key {
  const char* fileKey;
  const char* envName;
  std::string MakerSettings::*field;
};

// A new setting needs a row here as well as a field, or neither the file nor the environment can
// reach it.
constexpr Key kKeys[] = {
    {"home", "BRISKO_MAKER_HOME", &MakerSettings::homePage},
    {"upgrade", "BRISKO_MAKER_UPGRADE", &MakerSettings::upgradePage},
    {"news", "BRISKO_MAKER_NEWS", &MakerSettings::newsPage},
    {"questions", "BRISKO_MAKER_QUESTIONS", &MakerSettings::questionsPage},
    {"support", "BRISKO_MAKER_SUPPORT", &MakerSettings::supportEmail},
    {"updatehost", "BRISKO_MAKER_UPDATEHOST", &MakerSettings::updateHost},
    {"ftphost", "BRISKO_MAKER_FTPHOST", &MakerSettings::ftpHost},
    {"updatekey", "BRISKO_MAKER_UPDATEKEY", &MakerSettings::updateKey},
    {"street", "BRISKO_MAKER_STREET", &MakerSettings::street},
    {"city", "BRISKO_MAKER_CITY", &MakerSettings::cityLine},
    {"phone", "BRISKO_MAKER_PHONE", &MakerSettings::phoneLine},
    {"fax", "BRISKO_MAKER_FAX", &MakerSettings::faxLine},
};

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A file that can't be opened yields no lines and changes nothing. Unknown keys are passed over,
// and of two lines with the same key the later one wins.
void applyFile(const std::string& path, MakerSettings& settings) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // Only the first equals sign splits the line, so a value may contain more of them.
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = trimmed(line.substr(0, equals));
    const std::string value = trimmed(line.substr(equals + 1));
    for (const Key& k : kKeys) {
      if (key == k.fileKey && !value.empty()) settings.*k.field = value;
    }
  }
}

}  // namespace

MakerSettings loadMakerSettings(const std::string& programFolder) {
  // The values are matched to the fields by position. All are strings, so a swapped pair would
  // still compile.
  MakerSettings settings{
      "https://www.brisko.com/",
      "https://www.brisko.com/upgrade.html",
      "https://www.brisko.com/news.html",
      "https://www.brisko.com/questions.html",
      "support@brisko.com",
      "www.brisko.com",
      "ftp.brisko.com",
      "",
      "1200 Harbor Street, Suite 4",
      "Oakland, CA 94607",
      "Phone: (510) 555-0142",
      "Fax: (510) 555-0143",
  };
  applyFile(programFolder + "/maker.ini", settings);
  for (const Key& k : kKeys) {
    const char* value = std::getenv(k.envName);
    // A variable set to nothing counts as unset and keeps the earlier value.
    if (value != nullptr && *value != '\0') settings.*k.field = value;
  }
  return settings;
}

MakerSettings makerSettings() { return loadMakerSettings(brisko::system::programFolder()); }

std::string makerWebHost(const MakerSettings& settings) {
  std::string host = settings.homePage;
  const auto scheme = host.find("://");
  // The scheme must go first, or the search below would stop at its colon and return "https".
  if (scheme != std::string::npos) host.erase(0, scheme + 3);
  return host.substr(0, host.find_first_of("/:?#"));
}
