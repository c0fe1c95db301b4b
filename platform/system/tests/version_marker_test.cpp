#include "platform/system/version_marker.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

namespace brisko::system {
namespace {

using brisko::testing::TempFolder;

// Marker texts are put together at run time: whole ones written in this file would stand in
// this program's file before its own marker.
std::string marker(const char* tail) { return std::string(kVersionMarkerPrefix) + tail; }

TEST(VersionMarkerTest, ParsesTheMarkerText) {
  struct Case {
    std::string text;
    std::optional<ProgramVersionNumbers> expected;
  };
  const Case cases[] = {
      {marker("7.4 revision 12"), ProgramVersionNumbers{7, 4, 12}},
      {marker("3.80"), ProgramVersionNumbers{3, 80, 0}},
      {marker("10.0 revision"), ProgramVersionNumbers{10, 0, 0}},
      {marker("7."), std::nullopt},
      {marker(".4"), std::nullopt},
      {marker("7-4"), std::nullopt},
      {marker(""), std::nullopt},
      {"Brisko version 7.4", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseVersionMarker(c.text), c.expected) << c.text;
}

TEST(VersionMarkerTest, FindsTheFirstWholeMarkerAnywhereInAFile) {
  TempFolder dir;
  // A bare prefix (as the reading program holds it) comes first; a marker straddles the
  // reader's first block boundary.
  std::string bytes = std::string(100, '\0') + marker("\x01");
  bytes.resize((1 << 20) - 10, 'x');
  bytes += marker("7.4 revision 3") + '\0' + marker("9.9");
  dir.write("KVGL", bytes);
  EXPECT_EQ(versionInProgramFile(dir.file("KVGL")), (ProgramVersionNumbers{7, 4, 3}));

  dir.write("empty", "");
  dir.write("none", std::string(5000, 'a'));
  std::filesystem::create_directory(dir.file("folder"));
  for (const char* name : {"empty", "none", "folder", "missing"}) {
    EXPECT_EQ(versionInProgramFile(dir.file(name)), std::nullopt) << name;
  }
}

TEST(VersionMarkerTest, ThisProgramCarriesItsOwnVersion) {
  const ProgramVersionNumbers built = builtVersion();
  EXPECT_GT(built.major, 0);
  EXPECT_EQ(versionInProgramFile("/proc/self/exe"), built);
}

}  // namespace
}  // namespace brisko::system
