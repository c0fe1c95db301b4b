// The damaged-input harness: a program's valid data folder, damaged in every way damage.h
// derives, and the real program started headless on each copy, walked through every screen and
// report by a UI script under a time limit. A run fails when the program crashes (a signal or a
// sanitizer report), hangs (the limit passes), or leaves a data file changed although it ended
// before the walk was done: the user chose Abort or Cancel, or the program gave up. A run whose
// walk cannot go on (a screen the damaged data keeps shut) is counted as derailed, not failed.
//
// Each run answers the dialogs the walk does not expect in one of two ways: refusing (Abort,
// No, Cancel) and, for variants where that refused a question, going on (Continue, Yes), which
// leads into the restore choices.
//
// A program joins with a ProgramProfile in a test of this folder (kvgl_robustness_test.cpp is
// the example): its files with their record lengths, capacities and count or index fields, a
// writer of a valid folder, the UI script steps of its walk and exit, its report output files,
// and the known faults still open. The harness derives the variants from the table. The
// program is started with the data folder as its argument, in a run folder of its own as its
// current folder; a program that takes no folder is led to it by its walk, where "{data}"
// stands for the data folder. A program that only reads its inputs (KVCONV) says so, and
// then any change to the folder fails a run.
//
// Set in the environment:
//   BRISKO_ROBUSTNESS_SWEEP=<n>   the larger sweep: every record, n seeds each
//   BRISKO_ROBUSTNESS_SEED=<n>    the first seed (default 1)
//   BRISKO_ROBUSTNESS_ONLY=<glob> only the variants whose names match, e.g. 'KVGL.CFG field:*'
//   BRISKO_ROBUSTNESS_KNOWN=1     also the variants of known faults (skipped otherwise)
//   BRISKO_ROBUSTNESS_KEEP=<dir>  each failing variant kept there, with a script to run it again
//   BRISKO_ROBUSTNESS_JOBS=<n>    programs run at a time (default twice BRISKO_JOBS or the cores
//                                 this process may use)
//   BRISKO_ROBUSTNESS_LIMIT=<s>   seconds a run may take (default 60, tripled under sanitizers,
//                                 and longer where more than two runs share a core)
//   BRISKO_ROBUSTNESS_REPORT=<f>  one line per run appended to the file
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/robustness/damage.h"

namespace brisko::robustness {

enum class Answering { Refuse, GoOn };

// Variants that still fail, and the fault they wait for; skipped unless asked for.
struct KnownFault {
  std::string pattern;  // a variant name, "*" matching any text
  std::string fault;
  bool goingOnOnly = false;  // only the runs that go on past the damage message fail
};

// What a program tells the harness to join it.
struct ProgramProfile {
  std::string program;  // the executable in the build's bin folder, e.g. "KVGL"
  std::vector<DataFileSpec> files;
  // Writes a valid data folder (the path ends in "/") that the walk goes through cleanly.
  std::function<void(const std::string& folder)> writeValidFolder;
  // UI script steps that open every screen and run every report, with the answers to the
  // dialogs these steps call up themselves (a print dialog, a sort choice). "{data}" stands
  // for the data folder (without its trailing "/").
  std::string walk;
  // The steps that save and end the program.
  std::string exit;
  // Files the walk writes into the data folder as its output; never judged.
  std::vector<std::string> outputs;
  // Variants beyond those derived from `files`, by name (several fields at once, say).
  std::vector<std::string> extraVariants;
  std::vector<KnownFault> known;
  // The data folder is the program folder too: the program's per-machine files (a menu's
  // settings and recent-folder lists) are damaged with the rest.
  bool dataFolderIsProgramFolder = false;
  // The program only reads the folder: a change fails the run even when the walk went through.
  bool readsOnly = false;
  // Each run gets a home folder of its own, so that what one run keeps for the user (where it
  // takes a per-user file in place of a program folder's copy) is not what the next one reads.
  bool ownHome = false;
};

enum class Outcome {
  Walked,     // the walk reached its end; what the program saved afterwards is its own
  Ended,      // the program ended before the walk was done: nothing may have changed
  Derailed,   // a walk step found no target in time (the program keeps a screen shut)
  Crashed,    // a signal ended it
  Hung,       // the time limit passed
  Sanitized,  // a sanitizer reported undefined behaviour or a memory error
};

struct RunRecord {
  Variant variant;
  Answering answering = Answering::Refuse;
  Outcome outcome = Outcome::Ended;
  std::vector<std::string> changes;  // data files changed where nothing may change
  std::string detail;                // the signal, the script error, the report's first lines
  std::string kept;                  // where the variant was kept, if it was

  bool failed() const;
};

struct HarnessReport {
  std::string program;
  int variants = 0;      // derived and run
  int runs = 0;          // programs started (a variant may run in both answerings)
  int knownSkipped = 0;  // variants of known faults, not run
  int notApplicable = 0;  // damages the folder could not take (e.g. no access rights to take)
  int crashes = 0, hangs = 0, changed = 0, sanitizer = 0, derailed = 0;
  RunRecord baseline;
  std::vector<RunRecord> failures;
  std::vector<RunRecord> derails;

  bool passed() const { return !baseline.failed() && baseline.outcome == Outcome::Walked && failures.empty(); }
  std::string summary() const;  // the counts in a line, then a line per failure and derail
};

HarnessReport runHarness(const ProgramProfile& profile);

const char* outcomeName(Outcome outcome);

}  // namespace brisko::robustness
