/*
 * Checks the launcher functions from the outside: escaped values, the whole entry text, the file
 * on disk and the user's menu folder. Exec values are checked by round trip: execArguments undoes
 * the escapes and the quoting on its own, and the result must be the one program path that went
 * in. Some exact texts are compared as well, because a round trip does not show which of several
 * valid spellings was written. Files go into a TempFolder, and the menu test points both XDG
 * variables there.
 */
#include "platform/system/desktop_launcher.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace brisko::system {
namespace {

using brisko::testing::readFile;
using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;
using brisko::testing::writeFile;

// How a desktop reads an Exec value back: the string escapes first, then the quoting and the
// "%%" field code. nullopt for a value the rules do not allow.
std::optional<std::vector<std::string>> execArguments(const std::string& value) {
  // First pass: undo the string escapes. It must finish before the quoting is read, because the
  // backslashes of the quoting are themselves escaped: four in the value are two in text and one
  // in the argument.
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      text += value[i];
      continue;
    }
    // Moves on to the escaped character; a backslash at the very end has none, so the value is
    // malformed.
    if (++i == value.size()) return std::nullopt;
    switch (value[i]) {
      case 's': text += ' '; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case '\\': text += '\\'; break;
      default: return std::nullopt;
    }
  }
  std::vector<std::string> args;
  std::string arg;
  // Kept apart from arg so that a pair of quotes with nothing between them still counts as an
  // argument, an empty one.
  bool inArg = false;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\') {
        // Inside quotes a backslash may stand before these four characters and no others.
        if (++i == text.size() || std::string("\"`$\\").find(text[i]) == std::string::npos) return std::nullopt;
        arg += text[i];
      } else if (c == '%') {
        if (++i == text.size() || text[i] != '%') return std::nullopt;  // a field code would expand
        arg += '%';
      } else {
        arg += c;
      }
    } else if (c == ' ') {
      // A run of blanks ends one argument at most, since inArg is already false at the second
      // blank.
      if (inArg) args.push_back(arg);
      arg.clear();
      inArg = false;
    } else if (c == '"') {
      quoted = inArg = true;
    } else {
      // Outside quotes these characters are refused, so a program path that holds one must have
      // been quoted to get through.
      if (c == '%' || c == '\\' || c == '$' || c == '`' || c == '\'') return std::nullopt;
      arg += c;
      inArg = true;
    }
  }
  if (quoted) return std::nullopt;
  if (inArg) args.push_back(arg);
  return args;
}

TEST(DesktopLauncherTest, StringValuesUseTheEscapes) {
  struct Case {
    std::string text;
    std::string value;
  };
  // Quotes, "%", "$" and ";" pass unchanged, as they matter to Exec and not to a plain string. The
  // last row shows that UTF-8 bytes above 0x7F are not taken for control characters.
  const Case cases[] = {
      {"KVGL Acme", "KVGL Acme"},
      {" lead", "\\slead"},
      {"a\\b", "a\\\\b"},
      {"two\nlines\tand\r", "two\\nlines\\tand\\r"},
      {"50% \"off\" $HOME;x", "50% \"off\" $HOME;x"},
      {"bell\x07", ""},  // no escape carries it: nothing is written
      {"del\x7f", ""},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(desktopStringValue(c.text), c.value) << c.text;
}

TEST(DesktopLauncherTest, ExecStartsExactlyTheProgramWhateverItsPathHolds) {
  const std::string programs[] = {
      "/opt/brisko/KVGL",
      "/home/ann/my books/KVGL",
      "/srv/\"quoted\" $HOME `id`/KVGL",
      "/srv/100%/%f %u/KVGL",
      "/srv/back\\slash/KVGL",
      "/srv/a;b'c/KVGL",
  };
  for (const std::string& program : programs) {
    const std::string value = desktopExecValue(program);
    ASSERT_FALSE(value.empty()) << program;
    const auto args = execArguments(value);
    ASSERT_TRUE(args.has_value()) << value;
    // Exactly one element is expected: an unquoted blank would split the path in two, and a single
    // "%" would have given nullopt above.
    EXPECT_EQ(*args, std::vector<std::string>{program}) << value;
  }
  EXPECT_EQ(desktopExecValue("/opt/brisko/KVGL"), "\"/opt/brisko/KVGL\"");
  // The quoting turns the one backslash into two, and the string escape then doubles each of
  // those.
  EXPECT_EQ(desktopExecValue("/a\\b"), "\"/a\\\\\\\\b\"");  // four backslashes for one
  // A line feed has a string escape, yet in a program path it is refused and the value comes back
  // empty.
  EXPECT_EQ(desktopExecValue("/a\nb"), "");
}

TEST(DesktopLauncherTest, EntryTextNamesProgramFolderAndCategory) {
  // The folder's trailing "/" must reach Path unchanged, and the category must gain the ";" that
  // ends a list item.
  DesktopLauncher launcher{"KVGL Acme", "/opt/brisko/KVGL", "/home/ann/Acme/", "X-brisko-accounting"};
  EXPECT_EQ(desktopEntryText(launcher),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=KVGL Acme\n"
            "Exec=\"/opt/brisko/KVGL\"\n"
            "Path=/home/ann/Acme/\n"
            "Terminal=false\n"
            "Categories=X-brisko-accounting;\n");
  launcher.category.clear();
  EXPECT_EQ(desktopEntryText(launcher).find("Categories"), std::string::npos);
  // One value that cannot be written empties the whole entry, not just its own line.
  launcher.workFolder = "/home/ann/A\x01";
  EXPECT_EQ(desktopEntryText(launcher), "");
}

TEST(DesktopLauncherTest, WritingReplacesAnOldLauncherWithTheModeAsked) {
  TempFolder dir;
  const std::string path = dir.file("KVGL Acme.desktop");
  writeFile(path, "old");
  DesktopLauncher launcher{"KVGL Acme", "/opt/brisko/KVGL", "/home/ann/Acme/", ""};
  ASSERT_TRUE(writeDesktopLauncher(path, launcher, 0755));
  EXPECT_EQ(readFile(path), desktopEntryText(launcher));
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type and keeps the permission bits, so the new mode must hold even
  // though a file was there before.
  EXPECT_EQ(st.st_mode & 07777, 0755u);

  launcher.name = "bad\x02";
  EXPECT_FALSE(writeDesktopLauncher(path, launcher, 0755));
  EXPECT_EQ(readFile(path).find("bad"), std::string::npos);  // the old launcher stays
  // The parent folder does not exist, and the writer is expected to report that rather than create
  // it.
  EXPECT_FALSE(writeDesktopLauncher(dir.file("missing/x.desktop"),
                                    DesktopLauncher{"x", "/x", "/", ""}, 0644));
}

TEST(DesktopLauncherTest, MenuFolderGetsItsDirectoryAndMergeFiles) {
  TempFolder dir;
  // Both variables are set before the first call, so the menu files land in the temporary folder
  // and not in the real user's menu.
  ScopedEnv data("XDG_DATA_HOME", dir.file("data"));
  ScopedEnv config("XDG_CONFIG_HOME", dir.file("config"));
  EXPECT_EQ(applicationsFolder(), dir.file("data/applications"));
  const std::string folder = ensureMenuFolder("brisko-accounting", "Brisko Accounting");
  EXPECT_EQ(folder, dir.file("data/applications/brisko-accounting"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(readFile(dir.file("data/desktop-directories/brisko-accounting.directory")),
            "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=Brisko Accounting\n");
  // The merge file is checked by its parts, not as a whole: title, ".directory" file name and the
  // category that launchers must carry to show up.
  const std::string menu = readFile(dir.file("config/menus/applications-merged/brisko-accounting.menu"));
  EXPECT_NE(menu.find("<Name>Brisko Accounting</Name>"), std::string::npos);
  EXPECT_NE(menu.find("<Directory>brisko-accounting.directory</Directory>"), std::string::npos);
  EXPECT_NE(menu.find("<Category>X-brisko-accounting</Category>"), std::string::npos);
  // A second call finds everything in place.
  EXPECT_EQ(ensureMenuFolder("brisko-accounting", "Brisko Accounting"), folder);
}

}  // namespace
}  // namespace brisko::system
