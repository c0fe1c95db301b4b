// What the conversions' tests share: a window that records every status, question and message
// and answers from queues, a source and a target folder, and the check that damage stops a
// product with its message and leaves both folders as they were.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "convert/product_conversion.h"
#include "platform/testing/temp_folder.h"

namespace brisko::convert::testing {

class ScriptedUi : public ConversionUi {
 public:
  std::vector<std::string> statuses;
  std::vector<std::string> said;  // "replace <title>", "yesno <title>: <text>", "okcancel: ...", "tell: ...", "ask <title>: ..."
  std::deque<bool> answers;       // for confirmReplace, askYesNo and askOkCancel
  std::deque<std::optional<std::string>> texts;

  void showStatus(const std::string& text, bool) override { statuses.push_back(text); }
  bool confirmReplace(const std::string& title) override {
    said.push_back("replace " + title);
    return next();
  }
  bool askYesNo(const std::string& title, const std::string& text) override {
    said.push_back("yesno " + title + ": " + text);
    return next();
  }
  bool askOkCancel(const std::string& text) override {
    said.push_back("okcancel: " + text);
    return next();
  }
  void tell(const std::string& text) override { said.push_back("tell: " + text); }
  void tellError(const std::string& text) override { said.push_back("error: " + text); }
  void beep() override { said.push_back("beep"); }
  std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                     const std::string& proposed) override {
    said.push_back("ask " + title + ": " + prompt);
    if (texts.empty()) return proposed;
    std::optional<std::string> t = texts.front();
    texts.pop_front();
    return t;
  }

 private:
  bool next() {
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Every file of a folder with its bytes: what "the folder is as it was" compares.
inline std::map<std::string, std::string> folderContents(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    out[entry.path().filename().string()] = brisko::testing::readFile(entry.path().string());
  }
  return out;
}

// A field of a written file.
template <typename T>
T fieldAt(const std::string& bytes, std::size_t offset) {
  T value{};
  if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

class ConversionTest : public ::testing::Test {
 protected:
  void source(const std::string& name, const std::string& bytes) const { brisko::testing::writeFile(src_ + name, bytes); }
  std::string target(const std::string& name) const { return brisko::testing::readFile(tgt_ + name); }

  struct Damage {
    const char* name;
    std::function<void()> damage;  // writes into the source folder
    const char* reason;
  };
  // Each damage on a source written by `writeValid` and a target holding an older `existing`
  // file: `convert` stops with the reason, and neither folder changes.
  void expectEachStops(const std::vector<Damage>& cases, const std::function<void()>& writeValid,
                       const std::string& existing, const std::string& title, const std::function<bool()>& convert) {
    for (const Damage& c : cases) {
      SCOPED_TRACE(c.name);
      src_ = source_.path() + c.name + "/";
      tgt_ = target_.path() + c.name + "/";
      std::filesystem::create_directories(src_);
      std::filesystem::create_directories(tgt_);
      writeValid();
      c.damage();
      brisko::testing::writeFile(tgt_ + existing, "older files");
      const auto targetBefore = folderContents(tgt_);
      const auto sourceBefore = folderContents(src_);
      ui_.said.clear();
      ui_.answers = {true};
      EXPECT_FALSE(convert());
      ASSERT_FALSE(ui_.said.empty());
      EXPECT_EQ(ui_.said.back(), std::string("tell: ") + c.reason + "\n\n" + title +
                                     " was not converted; the target folder is unchanged.");
      EXPECT_EQ(folderContents(tgt_), targetBefore);
      EXPECT_EQ(folderContents(src_), sourceBefore);
    }
  }

  brisko::testing::TempFolder source_;
  brisko::testing::TempFolder target_;
  std::string src_ = source_.path();
  std::string tgt_ = target_.path();
  ScriptedUi ui_;
};

}  // namespace brisko::convert::testing
