// A program's life through the shell: the main entry (one copy at a time, the library
// test, start-up), the restart on another data folder, the damaged-file road and the
// exit road.
#pragma once

#include <string>
#include <vector>

#include "shell/date_probe.h"
#include "shell/program_hooks.h"
#include "shell/program_params.h"

namespace brisko::shell {

// The main entry of an accounting program: returns the process's exit code.
int runProgram(int argc, char** argv, ProgramKind kind, ProgramHooks& hooks);

// Returns only when the library is usable.
void CheckDllVersion();

// first: the program's start (true) or a restart on DataPath as the caller set it (false).
void InitProgram(bool first);

// -1 when the program may go on, 0 when it must end.
int AskPassword();

// A damaged data file: ends the program, or restores the folder and restarts the program.
void DataFileError(const std::string& what);

// Ends the process now: nothing more runs, nothing is saved.
[[noreturn]] void EndProgramAtOnce(int exitCode = 0);

// The data folder a program starts on: the command line's folder when it can be listed,
// else the current folder; either ends with "/".
std::string dataFolderFromCommandLine(const std::string& commandLine, const std::string& currentFolder);

// The date patterns of the system's short date format (the locale of LC_ALL, LC_TIME, LANG).
DatePatterns systemDatePatterns();

// The exit road, from the main window's unload: keep its place and save (a failed save is
// shown), then end.
void leaveMainWindow();
void endAfterMainWindow();

}  // namespace brisko::shell
