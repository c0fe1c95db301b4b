// Starts one of the suite's programs headless on a data folder and measures it: the time
// from the start of the process until a UI script's first message box is logged (the program
// is ready), and the process's peak resident memory at that point. The process is killed
// afterwards, so the folder stays as it was.
#pragma once

#include <functional>
#include <string>

namespace brisko::bench {

struct StartRun {
  double ms = -1;  // -1: never ready
  long peakKb = 0;
};

// How the script finds the program ready: `menuPath` is the menu item whose message box shows
// once the program is ready, `readyText` a piece of that message and `answer` the script's answer
// to it (one that changes nothing); `before` holds script lines ahead of the menu step (a standing
// answer to a notice the start shows). A program with no such command is ready when the script
// reaches a mark, which waits as a menu step does: `menuPath` empty, `readyText` "mark".
struct ReadyCommand {
  std::string menuPath;
  std::string readyText;
  std::string answer = "enter";
  std::string before;
};

// `work` holds the programs/ and runtime/ folders and takes the script and the dialog log.
StartRun startUntilReady(const std::string& program, const std::string& data, const std::string& work,
                         const ReadyCommand& ready);

// The suite's program `name` beside this benchmark; empty (after saying so) when it is not there.
std::string programBeside(const std::string& name);

// A new temporary work folder for starts, ending with "/": data/, programs/ and a private
// runtime/ inside it.
std::string makeStartWorkFolder(const std::string& prefix);

// The dialog log of the last run.
std::string startLog(const std::string& work);

// `runs` starts of the program, each line printed, then the median and best times and the
// peak memory; false (after saying so) when a start never became ready.
bool printStartRuns(const std::string& program, const std::string& data, const std::string& work, int runs,
                    const ReadyCommand& ready);

// The whole of a start benchmark run as `name [runs]` (5 runs unless given): the program found
// beside this one, its data folder written by `writeData` (which returns what it says of the
// folder), the starts printed and the work folder removed; the process's exit code.
int startBenchmark(int argc, char** argv, const std::string& program,
                   const std::function<std::string(const std::string& data)>& writeData, const ReadyCommand& ready);

}  // namespace brisko::bench
