/*
 * Prepares the shell's globals and sends print jobs into a list of strings, so that printing can
 * be timed and its output looked at. The callers' order is useProgramShell, recordPrinting, then
 * startRecordedJob and endRecordedJob around each document, and stopRecording at the end. What
 * connects them is the backend held in the print state, which recordPrinting replaces and
 * stopRecording sets to the system one.
 */
#include "bench/print_recording.h"

#include <algorithm>

#include "bench/bench_steps.h"
#include "bench/record_writer.h"
#include "library/print/print_job.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "shell/config_record.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::bench {

// A match is accepted at position 0 only, so a line with "page " further in is not counted.
int RecordedPages::pages() const {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("page ", 0) == 0; }));
}

std::vector<std::uint8_t> RecordedPages::bytes() const {
  std::vector<std::uint8_t> out;
  for (const std::string& l : lines) {
    out.insert(out.end(), l.begin(), l.end());
    out.push_back('\n');
  }
  return out;
}

void useProgramShell(shell::ProgramKind kind, const std::string& data, const std::string& configFile) {
  shell::ShellGlobals& g = shell::shellGlobals();
  g.DataPath = data;
  g.Params = &shell::programParams(kind);
  g.ProgramId = g.Params->programId;
  g.TwipsPerCol = g.Params->twipsPerCol;
  g.AmountFmt = g.Params->amountFormat;
  g.DateFmt = "MM/DD/YYYY";
  g.Config = shell::ConfigRecord(kind, readAll(data + configFile));
  prn::printState().pdfFolder = data;
}

void recordPrinting(RecordedPages& into) {
  // Releasing comes before the swap, so no device is carried over from one backend to the next.
  prn::releaseDevice();
  prn::printState().backend = prn::recordingBackend([&into](const std::string& l) { into.lines.push_back(l); });
}

void stopRecording() {
  prn::releaseDevice();
  prn::printState().backend = prn::systemBackend();
}

void startRecordedJob(const std::string& title, bool reportFont) {
  shell::reportOutput().ToPrinter = -1;
  shell::reportOutput().AbortPrint = 0;
  std::string printer = "DEFAULT PRINTER";
  std::string job = title;
  std::int32_t copies = 1;
  // The two calls report success differently: PRNSELECT with 1, StartPrintJob with -1.
  if (PRNSELECT(nullptr, printer, copies, 1, 0, job, 0) != 1) fail("the recording printer was not chosen");
  if (shell::StartPrintJob(title, reportFont, true) != -1) fail("the print job did not start");
}

void endRecordedJob() {
  PRNENDPAGE();
  PRNENDDOC();
}

void writeUnsynced(const std::string& path, const std::vector<std::uint8_t>& bytes) { writeBytesFile(path, bytes); }

}  // namespace brisko::bench
