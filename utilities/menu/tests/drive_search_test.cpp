// The drive search: which mounts the menu offers, and the walk for data folders.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"
#include "utilities/menu/drive_search.h"

namespace brisko::menu {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(DriveSearchTest, DataFoldersOfATreeRootFirstFollowingNoLink) {
  TempFolder tree;
  for (const char* d : {"clients/acme", "clients/bolt/2006", "empty", ".hidden", "loop"}) {
    fs::create_directories(tree.file(d));
  }
  tree.write("KVGL.CFG", "");                   // the root itself
  tree.write("clients/acme/kvap.cfg", "");      // any letter case
  tree.write("clients/bolt/2006/KVPR.CFG", "");
  tree.write("clients/bolt/KVGL.TRN", "");      // no configuration file
  tree.write(".hidden/KVGL.CFG", "");           // passed over
  fs::create_directory(tree.file("empty/KVAR.CFG"));  // a folder, not a file
  // A link back to the root, and one to a data folder: neither is walked into.
  fs::create_directory_symlink(tree.path(), tree.file("loop/up"));
  fs::create_directory_symlink(tree.file("clients/acme"), tree.file("empty/acme-link"));

  EXPECT_EQ(findDataFolders(tree.path()),
            (std::vector<std::string>{tree.path(), tree.file("clients/acme/"), tree.file("clients/bolt/2006/")}));
}

TEST(DriveSearchTest, AFolderThatCannotBeReadAddsNothing) {
  TempFolder tree;
  fs::create_directories(tree.file("shut/inner"));
  tree.write("shut/inner/KVGL.CFG", "");
  tree.write("shut/KVAP.CFG", "");
  fs::permissions(tree.file("shut"), fs::perms::none);
  const bool privileged = ::geteuid() == 0;  // the superuser reads it anyway
  const std::vector<std::string> found = findDataFolders(tree.path());
  fs::permissions(tree.file("shut"), fs::perms::owner_all);
  if (privileged) GTEST_SKIP() << "running as the superuser";
  EXPECT_TRUE(found.empty());
  EXPECT_TRUE(findDataFolders(tree.file("missing/")).empty());
}

TEST(DriveSearchTest, OnlyFileSystemsOfBlockDevicesInMountOrder) {
  // A block device of this machine, if it has one to show.
  std::string device;
  for (const char* candidate : {"/dev/vda", "/dev/sda", "/dev/nvme0n1", "/dev/xvda", "/dev/loop0"}) {
    if (fs::is_block_file(candidate)) {
      device = candidate;
      break;
    }
  }
  if (device.empty()) GTEST_SKIP() << "no block device to mount from";
  const std::string mounts = "proc /proc proc rw 0 0\n" + device + " / ext4 rw 0 0\n" + "tmpfs /tmp tmpfs rw 0 0\n" +
                             device + " /media/my\\040disk ext4 rw 0 0\n" + device + " / ext4 rw 0 0\n" +
                             "/dev/null /nowhere ext4 rw 0 0\n" + "overlay /var/lib overlay rw 0 0\n";
  EXPECT_EQ(realDeviceMounts(mounts), (std::vector<std::string>{"/", "/media/my disk"}));
}

}  // namespace
}  // namespace brisko::menu
