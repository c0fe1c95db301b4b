// KVAP, accounts payable.
#include "payables/payables_program.h"
#include "shell/program_start.h"

// The program object outlives the shell's run, whose result becomes the exit code.
int main(int argc, char** argv) {
  brisko::payables::PayablesProgram program;
  return brisko::shell::runProgram(argc, argv, brisko::shell::ProgramKind::Payables, program);
}
