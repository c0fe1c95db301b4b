// Damaged or odd-sized source files: every reader takes whole records only, reports what it
// cannot read, and never changes the other programs' files.
#include <gtest/gtest.h>

#include <filesystem>

#include "labels/label_cfg.h"
#include "labels/name_sources.h"
#include "labels/tests/label_fixtures.h"

namespace brisko {
namespace {

using testing::TempFolder;

TEST(DamagedSources, PartialRecordsAndGarbageAreReadAsWholeRecordsOnly) {
  const std::pair<const char*, SourceKind> files[] = {{"KVAR.CUS", SourceKind::Customers},
                                                      {"KVPR.EMP", SourceKind::Employees},
                                                      {"KVAP.VND", SourceKind::Vendors},
                                                      {"KVLBL.DAT", SourceKind::EnteredNames}};
  // These lengths sit around the customer record sizes: 235 is one short of 236, 331 one past 330
  // and 659 one short of two 330-byte records. None divides evenly by 236 or 330.
  const std::size_t lengths[] = {1, 100, 235, 331, 659, 1000};
  for (const auto& [name, kind] : files) {
    for (std::size_t length : lengths) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(length));
      TempFolder dir;
      std::string garbage(length, '\xFF');
      // Every seventh byte takes the low byte of its own offset, so zeros and small values break
      // up the 0xFF filler.
      for (std::size_t i = 0; i < length; i += 7) garbage[i] = static_cast<char>(i);
      dir.write(name, garbage);
      // Length 100 gives 47 bytes here (100 % 63 + 10); for length 1, substr stops at the end and
      // gives a single byte.
      dir.write("KVAR.INV", garbage.substr(0, length % 63 + 10));
      dir.write("KVAP.MEM", garbage);
      const CustBalanceTable balances = ComputeCustomerBalances(dir.path());
      NamesRead read = ReadNamesSource(dir.path(), kind, balances);
      EXPECT_FALSE(read.error);
      for (const LabelNameRec& r : read.names) {
        // Text fields are fixed width, so even garbage must decode to full-width strings.
        EXPECT_EQ(r.Name1.size(), 32u);
        EXPECT_EQ(r.City.size(), 16u);
      }
      EXPECT_FALSE(LoadVendorMemos(dir.path(), VendorMemoMode::Phone, read.names));
      // The balance, name and memo reads have all run by now, so a change to the source by one of
      // them would show here.
      EXPECT_EQ(dir.read(name), garbage);
    }
  }
}

TEST(DamagedSources, AFolderInAFilesPlaceIsReportedNotRead) {
  TempFolder dir;
  for (const char* name : {"KVAR.CUS", "KVPR.EMP", "KVAP.VND", "KVLBL.DAT", "KVLBL.CFG"}) {
    std::filesystem::create_directory(dir.file(name));
  }
  EXPECT_EQ(ListDataSources(dir.path()).size(), 4u);
  for (SourceKind kind : {SourceKind::Customers, SourceKind::Employees, SourceKind::Vendors, SourceKind::EnteredNames}) {
    const NamesRead read = ReadNamesSource(dir.path(), kind, {});
    EXPECT_TRUE(read.error) << static_cast<int>(kind);
    EXPECT_TRUE(read.names.empty());
  }
  LabelCfgRec rec;
  EXPECT_TRUE(LoadLabelConfig(dir.path(), rec));
  // A failed load must not put a settings file in the folder's place.
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("KVLBL.CFG")));
}

}  // namespace
}  // namespace brisko
