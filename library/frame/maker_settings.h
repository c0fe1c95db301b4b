// The maker's web pages and support address that the programs' web commands open, and the
// update checker's hosts and the publisher's key that setup programs must be signed with.
// Built-in defaults; a "maker.ini" in the program folder (lines key=value with the keys
// home, upgrade, news, questions, support, updatehost, ftphost, updatekey, street, city,
// phone, fax) overrides them, and the environment variables BRISKO_MAKER_HOME, _UPGRADE,
// _NEWS, _QUESTIONS, _SUPPORT, _UPDATEHOST, _FTPHOST, _UPDATEKEY, _STREET, _CITY, _PHONE and
// _FAX override both. Texts are UTF-8. Also a static piece of its own, for
// kvautodl, which loads no library.
#pragma once

#include <string>

struct MakerSettings {
  std::string homePage;
  std::string upgradePage;
  std::string newsPage;
  std::string questionsPage;
  std::string supportEmail;
  std::string updateHost;  // web host of the version file and setup program, "host[:port]"
  std::string ftpHost;     // the FTP mirror, "host[:port]"
  std::string updateKey;   // the publisher's Ed25519 public key, 64 hex digits; none built in
  // The maker's postal and telephone lines, as the menu's About box shows them.
  std::string street;
  std::string cityLine;
  std::string phoneLine;
  std::string faxLine;
};

// Reads the settings afresh, with the settings file of `programFolder`.
MakerSettings loadMakerSettings(const std::string& programFolder);

// The settings of this program's folder.
MakerSettings makerSettings();

// The host name of the home page ("www.example.com" of "https://www.example.com/x").
std::string makerWebHost(const MakerSettings& settings);
