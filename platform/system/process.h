// Starting other programs. Programs get an argument vector and never pass through a shell,
// so no argument text (paths, addresses, URLs) is ever read as shell syntax.
#pragma once

#include <string>
#include <vector>

namespace brisko::system {

// Starts `program` (searched on PATH when it has no "/") in its own session and does not
// wait. The started program is no child of ours, so it leaves no zombie and outlives us.
// False when it could not be started.
bool spawnDetached(const std::string& program, const std::vector<std::string>& args);

// Runs `program` and waits for it: its exit code, or -1 when it could not be started or
// did not exit normally.
int runAndWait(const std::string& program, const std::vector<std::string>& args);

// Runs `program` and waits until it ends, however it ends: 0 once it has run, else the errno
// of the start that failed (ENOENT for a missing file, EACCES for one that may not run).
int runToEnd(const std::string& program, const std::vector<std::string>& args);

// As runAndWait, with the program's standard output collected into `output`.
int runAndRead(const std::string& program, const std::vector<std::string>& args,
               std::string& output);

// The desktop's opener: the BRISKO_OPEN_COMMAND environment variable, else "xdg-open".
std::string openCommand();

// Opens a file or URL with the desktop's program for it, passed as one argument, and does
// not wait. False when the opener could not be started.
bool openWithDesktop(const std::string& pathOrUrl);

// Opens a document with the desktop's program for it and waits for the opener; true when
// the opener reports success.
bool openDocumentAndWait(const std::string& path);

}  // namespace brisko::system
