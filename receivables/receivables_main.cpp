// KVAR, receivables and invoicing.
#include "receivables/receivables_program.h"
#include "shell/program_start.h"

// The program object is declared first, so it outlives the shell run using it.
int main(int argc, char** argv) {
  brisko::receivables::ReceivablesProgram program;
  return brisko::shell::runProgram(argc, argv, brisko::shell::ProgramKind::Receivables, program);
}
