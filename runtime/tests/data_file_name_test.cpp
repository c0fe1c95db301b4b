/*
 * Checks how a data file's name is turned into a path whatever its letter case on disk, and which
 * names are accepted as naming a file directly inside the folder.
 */
#include "runtime/data_file_name.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

namespace brisko {
namespace {

using testing::TempFolder;

// Needs a file system that tells letter case apart, since KVAP.VND and kvap.vnd must exist side by
// side. Among kvpr.emp and kvPR.EMP the second wins, as "P" sorts before "p" in bytes.
TEST(DataFileNameTest, FindsFilesIgnoringLetterCase) {
  TempFolder dir;
  dir.write("kvgl.trn", "");
  dir.write("Kvgl.Coa", "");
  dir.write("KVAP.VND", "");
  dir.write("kvap.vnd", "");
  dir.write("kvpr.emp", "");
  dir.write("kvPR.EMP", "");
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {
      {"KVGL.TRN", "kvgl.trn"},
      {"KVGL.COA", "Kvgl.Coa"},
      {"kvap.vnd", "kvap.vnd"},  // the exact name wins over another case
      {"KVAP.VND", "KVAP.VND"},
      {"KVPR.EMP", "kvPR.EMP"},  // several others: the first in byte order
      {"KVAR.CUS", "KVAR.CUS"},  // missing: the suite's own name
      {"KVGL.TR", "KVGL.TR"},
  };
  for (const Case& c : cases) EXPECT_EQ(findDataFile(dir.path(), c.asked), dir.file(c.found)) << c.asked;
  EXPECT_EQ(findDataFile("/no/such/folder/", "KVGL.TRN"), "/no/such/folder/KVGL.TRN");
}

// Both kinds of slash, control characters and two leading dots are refused, but one leading dot is
// allowed. The name is a std::string so that the case with a NUL inside keeps its full length.
TEST(DataFileNameTest, OnlyPlainNamesNameAFileOfTheFolder) {
  struct Case {
    std::string name;
    bool plain;
  } cases[] = {
      {"KVGL.COA", true},      {"101.REC", true},     {"KVAP.CFG ", true},  {".KVGL.CFG", true},
      {"", false},             {"/../.REC", false},   {"../KVGL.COA", false}, {"..", false},
      {"..REC", false},        {"A/B", false},        {"A\\B", false},      {"KVGL.COA/", false},
      {"KV\nGL", false},       {std::string("K\0L", 3), false},             {"KV\x7FGL", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace brisko
