/*
 * Reads the user's dial-up entries and runs their commands. The file's text is cut into lines,
 * each line at its tabs, and each command into words, so an entry holds argument lists whose first
 * element is the program. Connect and status commands block until they exit, while hang-up is
 * started and left to run on its own.
 */
#include "platform/net/dial_up.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/system/process.h"
#include "platform/system/special_folders.h"

namespace brisko::net {

namespace {

// A tab ends a field even when nothing stands before it: "a", two tabs and "b" give three fields,
// the middle one empty.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Blank-separated words; a quoted run keeps its blanks. False on an unterminated quote.
bool splitCommand(const std::string& text, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Only a quote or another backslash can be escaped; before other characters a backslash
      // stays in the word.
      if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
        word += text[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '"') {
      quoted = true;
      // An opening quote starts a word by itself, so "" passes an empty argument.
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return false;
  if (inWord) words.push_back(word);
  return true;
}

bool run(const std::vector<std::string>& command) {
  if (command.empty()) return false;
  return system::runAndWait(command[0], {command.begin() + 1, command.end()}) == 0;
}

}  // namespace

std::vector<DialUpEntry> parseDialUpEntries(const std::string& text) {
  std::vector<DialUpEntry> entries;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The file is read in binary, so a CRLF line still ends in a carriage return, which would
    // stick to the status command's last argument.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    const std::vector<std::string> fields = splitTabs(line);
    if (fields.size() < 4) continue;
    DialUpEntry e;
    e.name = fields[0];
    // Commands without a word are refused here, so a parsed entry has a program at index 0 of each
    // list.
    if (e.name.empty() || !splitCommand(fields[1], e.connect) || !splitCommand(fields[2], e.hangUp) ||
        !splitCommand(fields[3], e.status) || e.connect.empty() || e.hangUp.empty() || e.status.empty()) {
      continue;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string dialUpFilePath() { return system::userConfigFolder() + "/dialup.conf"; }

std::vector<DialUpEntry> readDialUpEntries() {
  std::ifstream in(dialUpFilePath(), std::ios::binary);
  if (!in) return {};
  return parseDialUpEntries(std::string(std::istreambuf_iterator<char>(in), {}));
}

bool dialEntry(const DialUpEntry& entry) { return run(entry.connect); }

bool entryConnected(const DialUpEntry& entry) { return run(entry.status); }

bool hangUpEntry(const DialUpEntry& entry) {
  if (entry.hangUp.empty()) return false;
  return system::spawnDetached(entry.hangUp[0], {entry.hangUp.begin() + 1, entry.hangUp.end()});
}

}  // namespace brisko::net
