// KVPR, the payroll program.
#include "payroll/program/payroll_program.h"
#include "shell/program_start.h"

// The program object outlives runProgram, whose result becomes the process's exit code.
int main(int argc, char** argv) {
  brisko::payroll::PayrollProgram program;
  return brisko::shell::runProgram(argc, argv, brisko::shell::ProgramKind::Payroll, program);
}
