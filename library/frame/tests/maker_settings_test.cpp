/*
 * Checks where the maker's settings come from, in rising priority: built-in defaults, maker.ini in
 * the given folder, then environment variables. Also checks how the web host is cut out of the
 * home page address.
 */
#include "library/frame/maker_settings.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

namespace {

using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;
using brisko::testing::writeFile;

TEST(MakerSettingsTest, FileOverridesDefaultsAndEnvironmentOverridesFile) {
  TempFolder dir;
  ScopedEnv home("BRISKO_MAKER_HOME", std::nullopt);
  ScopedEnv news("BRISKO_MAKER_NEWS", std::nullopt);
  ScopedEnv support("BRISKO_MAKER_SUPPORT", "desk@env.test");
  ScopedEnv phone("BRISKO_MAKER_PHONE", std::nullopt);
  // The file mixes a comment, a CRLF line end, an empty value and a line without an equals sign.
  // None of these may stop later lines from being read, and the CR must not end up in homePage.
  writeFile(dir.file("maker.ini"),
            "# local pages\nhome = https://file.test/\r\nnews=\nsupport=desk@file.test\njunk\n"
            "phone=Phone: 555-0100\n");
  const MakerSettings defaults = loadMakerSettings("/nonexistent");
  const MakerSettings s = loadMakerSettings(dir.path());
  EXPECT_EQ(s.homePage, "https://file.test/");
  EXPECT_EQ(s.newsPage, defaults.newsPage);  // an empty value keeps the default
  EXPECT_EQ(s.supportEmail, "desk@env.test");
  EXPECT_EQ(s.phoneLine, "Phone: 555-0100");
  EXPECT_EQ(s.faxLine, defaults.faxLine);
}

TEST(MakerSettingsTest, WebHost) {
  struct Case {
    std::string home;
    std::string host;
  };
  const Case cases[] = {{"https://www.maker.test/", "www.maker.test"},
                        {"http://maker.test:8080/x", "maker.test"},
                        {"www.maker.test", "www.maker.test"}};
  for (const Case& c : cases) {
    MakerSettings s;
    s.homePage = c.home;
    EXPECT_EQ(makerWebHost(s), c.host) << c.home;
  }
}

}  // namespace
