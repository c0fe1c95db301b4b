/*
 * Checks appendEntry, indexBackupSet and unpackImage against helpers that build and read the
 * layout on their own. An entry is a name of 20 bytes, the file length, the packed length and then
 * the zlib stream. The two reading steps refuse different things: indexing turns down sets whose
 * lengths don't fit, unpacking turns down streams that don't expand to the stated length.
 */
#include "library/backup/backup_set.h"

#include "library/backup/tests/backup_test_support.h"

namespace brisko::backup {
namespace {

using testing::independentEntry;
using testing::independentRead;
using testing::le32;
using testing::zlibPack;

// The size is passed along, so zero bytes inside the string don't cut it short.
ConstBytes bytesOf(const std::string& s) {
  return ConstBytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

std::string textOf(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(BackupSet, EntriesWeWriteReadBackInAnIndependentReader) {
  std::string ledger(5000, 'L');
  // Breaks up the run of one letter with changing bytes, so that an error in the order of the data
  // would show.
  for (std::size_t i = 0; i < ledger.size(); i += 7) ledger[i] = static_cast<char>(i);
  std::vector<std::uint8_t> set;
  ASSERT_TRUE(appendEntry(set, "KVGL.TRN", bytesOf(ledger)));
  // An empty file still gets an entry, so a restore can bring it back as empty.
  ASSERT_TRUE(appendEntry(set, "KVAP.ACR", {}));
  ASSERT_TRUE(appendEntry(set, "A_NAME_LONGER_THAN_20.DAT", bytesOf("x")));

  auto files = independentRead(textOf(set));
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], std::make_pair(std::string("KVGL.TRN"), ledger));
  EXPECT_EQ(files[1], std::make_pair(std::string("KVAP.ACR"), std::string()));
  EXPECT_EQ(files[2].first, "A_NAME_LONGER_THAN_2");  // cut at 20 characters
}

TEST(BackupSet, EmptyFileIsLengthZeroWithTheEightByteStream) {
  std::vector<std::uint8_t> set;
  ASSERT_TRUE(appendEntry(set, "KVLBL.DAT", {}));
  // 28 bytes of header, then the 8 bytes zlib needs for no data: 2 of header, 2 for an empty block
  // and 4 of checksum.
  ASSERT_EQ(set.size(), 28u + 8u);
  EXPECT_EQ(getI32(set, 20), 0);
  EXPECT_EQ(getI32(set, 24), 8);

  auto entries = indexBackupSet(set);
  ASSERT_TRUE(entries && entries->size() == 1);
  auto image = unpackImage((*entries)[0].packed, 0);
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->empty());
}

TEST(BackupSet, IndexesAnIndependentlyWrittenSet) {
  std::string set = independentEntry("KVAP.CFG", std::string(1364, 'c')) +
                    independentEntry("KVAP.INV", std::string(650, 'i'));
  auto entries = indexBackupSet(bytesOf(set));
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  // The second entry is found only when the step over the first uses its packed length, not its
  // file length of 1364.
  EXPECT_EQ((*entries)[1].name, "KVAP.INV");
  EXPECT_EQ((*entries)[1].length, 650u);
  auto image = unpackImage((*entries)[1].packed, (*entries)[1].length);
  ASSERT_TRUE(image);
  EXPECT_EQ(textOf(*image), std::string(650, 'i'));
}

TEST(BackupSet, RefusesSetsThatAreNotWhole) {
  std::string good = independentEntry("KVAP.CFG", std::string(300, 'c'));
  // Padded by hand to 20 characters, so the lengths that follow land at offsets 20 and 24.
  std::string name20 = "KVAP.CFG            ";
  // 27 bytes are one short of a header. Read as signed numbers, 0xFFFFFFF0 is -16 and 0x80000000
  // is the lowest there is, while 0x7FFFFFFF would overflow a signed 32-bit sum once the header is
  // added.
  struct Case {
    const char* what;
    std::string set;
  } cases[] = {
      {"header cut short", good + good.substr(0, 27)},
      {"stream cut short", good.substr(0, good.size() - 1)},
      {"packed length of 2 GB", name20 + le32(300) + le32(0x7FFFFFFF) + zlibPack("c")},
      {"negative packed length", name20 + le32(300) + le32(0xFFFFFFF0) + zlibPack("c")},
      {"negative length", name20 + le32(0x80000000) + le32(8) + zlibPack("")},
      {"length beyond any data file", name20 + le32(kMaxFileLength + 1) + le32(8) + zlibPack("")},
  };
  for (const Case& c : cases) EXPECT_FALSE(indexBackupSet(bytesOf(c.set))) << c.what;
  EXPECT_TRUE(indexBackupSet({})) << "an empty set holds no entries";
}

TEST(BackupSet, ExpandsOnlyToExactlyTheStoredLength) {
  std::string data(1000, 'q');
  std::string packed = zlibPack(data);
  std::string garbage = packed;
  // Changes one byte in the middle and keeps the size, so only unpacking can notice it.
  garbage[garbage.size() / 2] ^= 0x55;
  // The real length is 1000, so 999 and 1001 test one byte to either side. Having no stream at all
  // is accepted for length 0 alone.
  struct Case {
    const char* what;
    std::string packed;
    std::uint32_t length;
    bool ok;
  } cases[] = {
      {"exact", packed, 1000, true},
      {"stream longer than stated", packed, 999, false},
      {"stream shorter than stated", packed, 1001, false},
      {"damaged stream", garbage, 1000, false},
      {"bytes after the stream", packed + "junk", 1000, false},
      {"no stream for a non-empty file", "", 1000, false},
      {"no stream for an empty file", "", 0, true},
  };
  for (const Case& c : cases) {
    auto image = unpackImage(bytesOf(c.packed), c.length);
    EXPECT_EQ(image.has_value(), c.ok) << c.what;
    // The empty case has no content to compare with the 1000 letters.
    if (image && c.length) {
      EXPECT_EQ(textOf(*image), data) << c.what;
    }
  }
}

}  // namespace
}  // namespace brisko::backup
