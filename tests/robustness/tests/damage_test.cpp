// The variant generator and the folder comparison the harness judges by.
#include "tests/robustness/damage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/testing/temp_folder.h"
#include "tests/robustness/folder_snapshot.h"

namespace brisko::robustness {
namespace {

namespace fs = std::filesystem;

// Three 4-byte records: a 16-bit count at 0 and a byte of text at 2.
const std::vector<DataFileSpec> kFiles = {{"T.DAT", 4, 10, {{"Count", 0, 2, 9}}}};
// The explicit length 12 is needed because the zero bytes would otherwise end the string at the
// second byte. The literals are split because "a" to "f" are hex digits and would be read as part
// of the escape before them. The counts are little-endian: 1, 2 and 3.
const std::string kValid = std::string("\x01\x00" "ab" "\x02\x00" "cd" "\x03\x00" "ef", 12);

bool hasName(const std::vector<Variant>& variants, const std::string& name) {
  return std::any_of(variants.begin(), variants.end(), [&](const Variant& v) { return v.name() == name; });
}

TEST(Damage, EachKindDoesWhatItsNameSays) {
  struct Case {
    const char* damage;
    std::string expected;
  };
  // Offsets follow from the 4-byte record: record 2 is bytes 4 to 7, so Count@2=-1 turns only
  // bytes 4 and 5 into FF FF. "grow:5" means five records in total, so the last one is repeated
  // twice and the file goes from 12 to 20 bytes. A comma joins two field damages in one variant.
  const Case cases[] = {
      {"truncate:5", kValid.substr(0, 5)},
      {"extend:2", kValid + "\xFF\xFF"},
      {"grow:5", kValid + kValid.substr(8) + kValid.substr(8)},
      {"zero", std::string(12, '\0')},
      {"field:Count@2=-1", kValid.substr(0, 4) + std::string("\xFF\xFF" "cd", 4) + kValid.substr(8)},
      {"field:Count@1=32767,Count@3=10",
       std::string("\xFF\x7F" "ab", 4) + kValid.substr(4, 4) + std::string("\x0A\x00" "ef", 4)},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so that no damage is applied on top of another.
    testing::TempFolder folder;
    folder.write("T.DAT", kValid);
    std::string why;
    ASSERT_TRUE(applyDamage({"T.DAT", c.damage}, kFiles, folder.path(), &why)) << c.damage << ": " << why;
    EXPECT_EQ(folder.read("T.DAT"), c.expected) << c.damage;
  }
}

TEST(Damage, RandomBytesFollowTheSeedAlone) {
  testing::TempFolder a, b;
  a.write("T.DAT", kValid);
  b.write("T.DAT", kValid);
  ASSERT_TRUE(applyDamage({"T.DAT", "random-record:2:7"}, kFiles, a.path(), nullptr));
  ASSERT_TRUE(applyDamage({"T.DAT", "random-record:2:7"}, kFiles, b.path(), nullptr));
  EXPECT_EQ(a.read("T.DAT"), b.read("T.DAT"));
  // Only record 2 may differ: the first four bytes stay as they were and the next four must not.
  EXPECT_EQ(a.read("T.DAT").substr(0, 4), kValid.substr(0, 4));
  EXPECT_NE(a.read("T.DAT").substr(4, 4), kValid.substr(4, 4));
  // This runs on the copy whose record 2 is already random, so only the unchanged size is checked.
  ASSERT_TRUE(applyDamage({"T.DAT", "random:7"}, kFiles, b.path(), nullptr));
  EXPECT_EQ(b.read("T.DAT").size(), 12u);
}

TEST(Damage, FilesMadeIntoSomethingElse) {
  testing::TempFolder folder;
  for (const char* how : {"directory", "fifo", "devzero"}) {
    // What the last round left must go first: writing to a path that is still a fifo would block
    // for want of a reader.
    fs::remove_all(folder.file("T.DAT"));
    folder.write("T.DAT", kValid);
    ASSERT_TRUE(applyDamage({"T.DAT", how}, kFiles, folder.path(), nullptr)) << how;
    struct stat st {};
    // lstat looks at the link itself. stat would follow it to its target, and S_ISLNK could not
    // hold.
    ASSERT_EQ(::lstat(folder.file("T.DAT").c_str(), &st), 0);
    const bool expected = std::string(how) == "directory" ? S_ISDIR(st.st_mode)
                          : std::string(how) == "fifo"    ? S_ISFIFO(st.st_mode)
                                                          : S_ISLNK(st.st_mode);
    EXPECT_TRUE(expected) << how;
  }
}

TEST(Damage, DamagesThatDoNotFitAreRefused) {
  testing::TempFolder folder;
  folder.write("T.DAT", kValid);
  // In turn: a record past the third, a field the spec does not have, a random record past the
  // third, an unknown kind, and a length that is no number.
  for (const char* damage : {"field:Count@4=1", "field:Other@1=1", "random-record:4:1", "bend", "truncate:x"}) {
    std::string why;
    EXPECT_FALSE(applyDamage({"T.DAT", damage}, kFiles, folder.path(), &why)) << damage;
    EXPECT_FALSE(why.empty()) << damage;
  }
  EXPECT_FALSE(applyDamage({"NONE.DAT", "zero"}, kFiles, folder.path(), nullptr));
  // The refusals above share one folder, so this one check shows that none of them wrote to the
  // file before failing.
  EXPECT_EQ(folder.read("T.DAT"), kValid);
}

TEST(Damage, DerivedVariantsCoverEachFileAndSkipWhatChangesNothing) {
  testing::TempFolder folder;
  folder.write("T.DAT", kValid);
  const std::vector<Variant> variants = deriveVariants(kFiles, folder.path(), {});
  for (const char* name : {"T.DAT truncate:0", "T.DAT truncate:11", "T.DAT extend:4", "T.DAT grow:11", "T.DAT zero",
                           "T.DAT random:1", "T.DAT random-record:3:1", "T.DAT field:Count@1=-1",
                           "T.DAT field:Count@3=10", "T.DAT field:Count@3=-32768", "T.DAT fifo", "T.DAT unreadable",
                           "read-only-folder"}) {
    EXPECT_TRUE(hasName(variants, name)) << name;
  }
  EXPECT_FALSE(hasName(variants, "T.DAT field:Count@2=0")) << "record 2 is not damaged in the normal set";
  for (const Variant& v : variants) {
    // A variant's name must parse back to the same variant, so that a name alone is enough to
    // repeat it.
    EXPECT_EQ(parseVariant(v.name()), v) << v.name();
    testing::TempFolder copy;
    copy.write("T.DAT", kValid);
    EXPECT_TRUE(applyDamage(v, kFiles, copy.path(), nullptr)) << v.name();
    undoAccessDamage(copy.path());
    // Left out are variants with no file of their own, those that leave something other than a
    // regular file, and "unreadable", which is not expected to alter the bytes. The rest must
    // differ from the valid file, or they would test nothing.
    if (fs::is_regular_file(copy.file("T.DAT")) && !v.file.empty() && v.damage != "unreadable") {
      EXPECT_NE(copy.read("T.DAT"), kValid) << v.name() << " changes nothing";
    }
  }
  const std::vector<Variant> sweep = deriveVariants(kFiles, folder.path(), {5, 2});
  EXPECT_TRUE(hasName(sweep, "T.DAT field:Count@2=0"));
  EXPECT_TRUE(hasName(sweep, "T.DAT random-record:2:6"));
  EXPECT_GT(sweep.size(), variants.size());
}

TEST(FolderSnapshot, NamesWhatChangedAndLeavesOutputsAside) {
  testing::TempFolder folder;
  folder.write("A.DAT", "one");
  folder.write("B.DAT", "two");
  folder.write("Temp.Txt", "report");
  ASSERT_EQ(::mkfifo(folder.file("P.DAT").c_str(), 0644), 0);
  const FolderSnapshot before = snapshotFolder(folder.path());
  EXPECT_TRUE(folderChanges(before, snapshotFolder(folder.path()), {}).empty());

  folder.write("A.DAT", "onf");  // same length
  fs::remove(folder.file("B.DAT"));
  fs::create_directory(folder.file("B.DAT"));
  folder.write("C.TMP", "");
  folder.write("Temp.Txt", "another report");
  const std::vector<std::string> changes = folderChanges(before, snapshotFolder(folder.path()), {"Temp.Txt"});
  EXPECT_EQ(changes, (std::vector<std::string>{"A.DAT changed", "B.DAT replaced", "C.TMP new"}));
}

}  // namespace
}  // namespace brisko::robustness
