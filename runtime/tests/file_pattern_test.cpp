/*
 * Checks matching of file names against "*" and "?" patterns, and the search of a folder for a
 * plain file whose name matches. Letter case is ignored throughout.
 */
#include "runtime/file_pattern.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"

namespace brisko {
namespace {

TEST(FilePatternTest, MatchesAsTheWindowsFolderSearchDid) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"KV?????.DAT", "KVMENU.DAT", true},   // a "?" before the dot may match nothing
      {"KV?????.DAT", "KVHIST2.DAT", true},
      {"KV?????.DAT", "KVPASS.DAT", true},
      {"KV?????.DAT", "KV.DAT", true},
      {"KV?????.DAT", "KVABCDEF.DAT", false},  // but no more than one character each
      {"KV?????.DAT", "KVA.B.DAT", false},     // and never a dot
      {"KV?????.DAT", "kvmicr.dat", true},
      {"KVGL.*", "KVGL.CFG", true},
      {"KVGL.*", "kvgl.trn", true},
      {"KVGL.*", "KVGL", true},  // ".*" also takes a name without a dot
      {"KVGL.*", "KVGL.tar.gz", true},
      {"KVGL.*", "KVGLX.CFG", false},
      {"PRKVGL.*", "PRKVGL.COA", true},
      {"*.*", "README", true},
      {"*.*", "a.b", true},
      {"*.DAT", "KVHIST2.DAT", true},
      {"*.DAT", "x.DAT.bak", false},
      {"*.REC", "1030.rec", true},
      {"TEMP.TXT", "Temp.Txt", true},
      {"TEMP.TXT", "TEMP.TXT2", false},
      {"KV*.CFG", "kvbudget.cfg", true},
      {"KV*.CFG", "KVGL.CFG.OLD", false},
      {"KV*.CFG", "XKVGL.CFG", false},
      {"TESTRT.EXE", "TESTRT.EX", false},
      {"A?C", "ABC", true},  // a "?" inside a name needs its character
      {"A?C", "AC", false},
      {"AB?", "AB", true},
      {"*.*", "..", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesFilePattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

TEST(FilePatternTest, AFolderHoldsAMatchOnlyAsAPlainFile) {
  testing::TempFolder dir;
  std::filesystem::create_directory(dir.file("KVGL.CFG"));
  // The folder and the link both have matching names, so the false result below can only come from
  // what they are.
  std::filesystem::create_symlink("/etc/hostname", dir.file("KVAP.CFG"));
  EXPECT_FALSE(folderHoldsFileMatching(dir.path(), "KV*.CFG"));
  dir.write("kvpr.cfg", "x");
  EXPECT_TRUE(folderHoldsFileMatching(dir.path(), "KV*.CFG"));
  // A folder that does not exist counts as holding no match.
  EXPECT_FALSE(folderHoldsFileMatching(dir.file("missing/"), "KV*.CFG"));
}

}  // namespace
}  // namespace brisko
