// KVBUDGET, budgeting.
#include "budget/budget_program.h"
#include "shell/program_start.h"

// Runs the budgeting program under the shell and returns its exit code.
int main(int argc, char** argv) {
  brisko::budget::BudgetProgram program;
  return brisko::shell::runProgram(argc, argv, brisko::shell::ProgramKind::Budget, program);
}
