// KVGL, the general ledger.
#include "ledger/ledger_program.h"
#include "shell/program_start.h"

// The program object lives here, so it outlasts the runProgram call using it.
int main(int argc, char** argv) {
  brisko::ledger::LedgerProgram program;
  return brisko::shell::runProgram(argc, argv, brisko::shell::ProgramKind::Ledger, program);
}
