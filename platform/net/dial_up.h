// The dial-up stand-in: the entries of the user's dialup.conf and the commands that connect,
// hang up and tell the state of each. Without the file there are no entries. Commands run as
// argument lists, never through a shell, so nothing in the file is read as shell syntax.
#pragma once

#include <string>
#include <vector>

namespace brisko::net {

struct DialUpEntry {
  std::string name;  // UTF-8, as the file holds it
  // Each an argument list, program first.
  std::vector<std::string> connect;
  std::vector<std::string> hangUp;
  std::vector<std::string> status;  // exits 0 while the entry is connected
};

// One entry a line: name, connect command, hang-up command and status command, separated by
// tabs. A command's arguments are separated by blanks; "double quotes" keep blanks in one,
// with \" and \\ inside. Blank lines and lines starting with "#" are skipped, and so is a line
// without all four fields.
std::vector<DialUpEntry> parseDialUpEntries(const std::string& text);

// dialup.conf in the user's config folder.
std::string dialUpFilePath();
// The user's entries in file order; none when the file is missing or unreadable.
std::vector<DialUpEntry> readDialUpEntries();

// Runs the connect command and waits for it: true when it exits 0.
bool dialEntry(const DialUpEntry& entry);
// Runs the status command and waits for it: true when it exits 0.
bool entryConnected(const DialUpEntry& entry);
// Starts the hang-up command without waiting; false when it could not be started.
bool hangUpEntry(const DialUpEntry& entry);

}  // namespace brisko::net
