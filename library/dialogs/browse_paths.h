// The folder picker of the backup, restore and data-folder commands, with a status line that
// tells whether a program's files are in the folder looked at.
#pragma once

#include <string>

class QWidget;

// Shows the picker centred over `owner`, starting at `startFolder` (none when empty or unreadable).
// `mode` "B" and "R" title it for backup and restore; a program prefix ("KVAP") titles it
// "Change Data Path" and makes the status line report that program's files; "CONV" shows no
// status. Returns the chosen folder without a trailing "/" (but for the root), "" on cancel.
std::string BROWSEPATHS(QWidget* owner, const std::string& startFolder, std::string& mode);

// The caption for `mode`, and the mode the status line works with ("" for backup and restore).
struct BrowseMode {
  std::string caption;
  std::string statusMode;
};
BrowseMode browseMode(const std::string& mode);

// The status line for `folder`: "Existing KVAP files found" when KVAP.CFG is there (in any
// letter case), "No existing KVAP files" when not; empty for "CONV" and modes under two characters.
std::string browseStatus(const std::string& statusMode, const std::string& folder);
