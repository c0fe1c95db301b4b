// Report and form runs printed on the recording surface for the benchmarks: the shell set up
// as a program's would be on a data folder, and the print engine's jobs recorded in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/program_params.h"

namespace brisko::bench {

// The lines the recording surface wrote, one per print operation.
struct RecordedPages {
  std::vector<std::string> lines;
  void clear() { lines.clear(); }
  int pages() const;
  // The lines as a text file would hold them.
  std::vector<std::uint8_t> bytes() const;
};

// The shell's globals as program `kind` sets them on `data` (ending with "/"), its
// configuration record read from `configFile` in that folder.
void useProgramShell(shell::ProgramKind kind, const std::string& data, const std::string& configFile);

// Every job from now on goes to `into` (which must outlive the recording) until stopRecording.
void recordPrinting(RecordedPages& into);
void stopRecording();

// A print job on the default printer, started in the report font (or the forms font), as a
// report run starts it; the end of its last page and of the document.
void startRecordedJob(const std::string& title, bool reportFont = true);
void endRecordedJob();

// The bytes written to `path` without a sync, as a report file is written.
void writeUnsynced(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace brisko::bench
