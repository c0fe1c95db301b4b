// The maker's web pages and support address that the programs' web commands open.
// Built-in defaults; a "maker.ini" in the program folder (lines key=value with the keys
// home, upgrade, news, questions, support) overrides them, and the environment variables
// BRISKO_MAKER_HOME, _UPGRADE, _NEWS, _QUESTIONS and _SUPPORT override both.
#pragma once

#include <string>

struct MakerSettings {
  std::string homePage;
  std::string upgradePage;
  std::string newsPage;
  std::string questionsPage;
  std::string supportEmail;
};

// Reads the settings afresh, with the settings file of `programFolder`.
MakerSettings loadMakerSettings(const std::string& programFolder);

// The settings of this program's folder.
MakerSettings makerSettings();

// The host name of the home page ("www.example.com" of "https://www.example.com/x").
std::string makerWebHost(const MakerSettings& settings);
