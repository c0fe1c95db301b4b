/*
 * Checks which folder the browser dialog reports as selected, and the conversion of pipe-separated
 * pairs into Qt name filters. The dialog's status text comes from a callback given the folder, so
 * the tests compare its wording with what the dialog holds.
 */
#include "platform/dialogs/folder_browser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/dialogs/open_file_dialog.h"
#include "platform/testing/qstring_print.h"

namespace brisko::dialogs {
namespace {

TEST(FolderBrowser, StatusLineFollowsTheSelectedFolder) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("client/a");
  QDir(dir.path()).mkpath("client/b");
  FolderBrowserOptions options;
  options.caption = "Change Data Path";
  options.startFolder = dir.filePath("client/a");
  options.status = [](const QString& folder) { return "looked at " + QDir(folder).dirName(); };

  FolderBrowserDialog browser(options);
  EXPECT_EQ(browser.selectedFolder(), dir.filePath("client/a"));
  EXPECT_EQ(browser.statusText(), "looked at a");
  browser.selectFolder(dir.filePath("client/b"));
  EXPECT_EQ(browser.statusText(), "looked at b");

  options.startFolder = dir.filePath("missing");  // an unreadable start selects nothing
  FolderBrowserDialog none(options);
  EXPECT_EQ(none.selectedFolder(), "");
  // With nothing selected the line stays empty, without even the callback's "looked at " prefix.
  EXPECT_EQ(none.statusText(), "");
}

TEST(OpenFileDialog, NameFiltersFromPairs) {
  EXPECT_EQ(nameFiltersFromPairs("Pictures|*.bmp;*.jpg|All files|*.*"),
            (QStringList{"Pictures (*.bmp *.jpg)", "All files (*.*)"}));
  // A description that already ends in its pattern does not get it a second time.
  EXPECT_EQ(nameFiltersFromPairs("Bitmaps (*.bmp)|*.bmp"), QStringList{"Bitmaps (*.bmp)"});
  EXPECT_TRUE(nameFiltersFromPairs("").isEmpty());
}

}  // namespace
}  // namespace brisko::dialogs
