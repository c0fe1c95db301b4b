// Fixtures for the backup tests: a temporary data folder, whole-file helpers, a scripted
// stand-in for the dialogs, and a reader and writer of the set layout written from the
// byte layout alone, so the tests do not check our format against itself.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "library/backup/backup_prompts.h"

namespace brisko::backup::testing {

// Owns a folder of its own and deletes the whole tree when it goes out of scope, so the paths it
// hands out are good only while the object lives. Both path() and sub() end in "/", so a file name
// can be added directly.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bak-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and it returns
    // that same buffer.
    path_ = mkdtemp(pattern.data());
    path_ += "/";
  }
  ~TempFolder() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string sub(const std::string& name) const {
    // Creates missing parents and accepts a folder that exists, so "data/OLDDATA/KVAP2006" works
    // in one call.
    std::filesystem::create_directories(path_ + name);
    return path_ + name + "/";
  }

 private:
  std::string path_;
};

inline void writeFile(const std::string& path, const std::string& content) {
  // Replaces any earlier content. The stream is a temporary, so the file is closed by the end of
  // the statement.
  std::ofstream(path, std::ios::binary) << content;
}

// A file that can't be opened reads as "", the same as an empty one; check for existence where the
// difference matters.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every regular file directly in the folder with its content.
inline std::map<std::string, std::string> snapshot(const std::string& folder) {
  // The map sorts by name, so two snapshots compare equal whatever order the directory is listed
  // in.
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().filename().string()] = readFile(e.path().string());
  return files;
}

inline std::string le32(std::uint32_t v) {
  std::string s(4, '\0');
  // Shifting gives the low byte first on any machine: 38000 is 0x9470 and becomes 70 94 00 00.
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

inline std::string zlibPack(const std::string& data) {
  // compressBound gives the worst case. compress then puts the real size into room, and the resize
  // below cuts the rest off.
  uLongf room = compressBound(data.size());
  std::string out(room, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &room,
           reinterpret_cast<const Bytef*>(data.data()), data.size());
  out.resize(room);
  return out;
}

// One entry as another program would write it.
inline std::string independentEntry(const std::string& name, const std::string& data) {
  std::string packed = zlibPack(data);
  // Longer names are cut at 20 and shorter ones filled with spaces: "KVAP.INV" gets 12.
  std::string padded = name.substr(0, 20);
  padded.resize(20, ' ');
  return padded + le32(static_cast<std::uint32_t>(data.size())) +
         le32(static_cast<std::uint32_t>(packed.size())) + packed;
}

inline std::string independentSet(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string set;
  for (const auto& [name, data] : files) set += independentEntry(name, data);
  return set;
}

// Reads a set front to back; fails the test on any inconsistency.
inline std::vector<std::pair<std::string, std::string>> independentRead(const std::string& set) {
  std::vector<std::pair<std::string, std::string>> files;
  std::size_t at = 0;
  auto u32 = [&](std::size_t o) {
    std::uint32_t v = 0;
    // Goes from the high byte to the low one. The cast keeps bytes above 0x7F from being extended
    // with their sign.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(set[o + static_cast<std::size_t>(i)]);
    return v;
  };
  while (at < set.size()) {
    EXPECT_LE(at + 28, set.size());
    // EXPECT_LE records the failure but goes on, so this stops the loop before it reads past the
    // end.
    if (at + 28 > set.size()) break;
    std::string name = set.substr(at, 20);
    // For a name of spaces alone the search gives npos, and npos + 1 is 0, so the whole name is
    // erased.
    name.erase(name.find_last_not_of(' ') + 1);
    std::uint32_t length = u32(at + 20);
    std::uint32_t packed = u32(at + 24);
    std::string data(length, '\0');
    // Goes in as the room available and comes back as the number of bytes written. A stream that
    // expands to more makes uncompress return an error.
    uLongf got = length;
    int rc = uncompress(reinterpret_cast<Bytef*>(data.data()), &got,
                        reinterpret_cast<const Bytef*>(set.data() + at + 28), packed);
    EXPECT_EQ(rc, Z_OK) << name;
    EXPECT_EQ(got, length) << name;
    files.emplace_back(name, data);
    at += 28 + packed;
  }
  return files;
}

// Answers the prompts from queues and records what was shown.
class ScriptedPrompts : public BackupPrompts {
 public:
  // An empty queue answers as a user who cancels would: "" for a text or folder, false for a
  // question.
  std::deque<std::string> answers;  // input box
  std::deque<bool> confirmations;   // Yes/No and OK/Cancel
  std::deque<std::string> folders;  // folder browser
  int programMask = 0;
  // A program without an entry counts as closed, which is reported as 0.
  std::map<int, int> openPrograms;  // which -> -1

  std::vector<std::string> notices;
  std::vector<std::string> tallNotices;
  std::vector<std::string> prompts;
  std::vector<std::string> questions;

  void notice(const std::string& text) override { notices.push_back(text); }
  void tallNotice(const std::string& text) override { tallNotices.push_back(text); }
  std::string askText(const std::string& prompt, const std::string&, int) override {
    // The other two arguments are ignored, so a test that wants a suggested text accepted must
    // queue it.
    prompts.push_back(prompt);
    if (answers.empty()) return "";
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
  // Shares its queue with okCancel, so the answers must be queued in the order the questions come,
  // whichever kind they are.
  bool confirm(const std::string& text) override { return next(text); }
  bool okCancel(const std::string&, const std::string& text) override { return next(text); }
  std::string browseFolder(const std::string&) override {
    if (folders.empty()) return "";
    std::string f = folders.front();
    folders.pop_front();
    return f;
  }
  int choosePrograms() override { return programMask; }
  int programIsOpen(const std::string&, int which) override {
    auto it = openPrograms.find(which);
    return it == openPrograms.end() ? 0 : it->second;
  }

 private:
  bool next(const std::string& text) {
    // Recorded before the queue is looked at, so a question nobody expected still shows up in the
    // list.
    questions.push_back(text);
    if (confirmations.empty()) return false;
    bool c = confirmations.front();
    confirmations.pop_front();
    return c;
  }
};

}  // namespace brisko::backup::testing
