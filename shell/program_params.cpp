/*
 * Holds the fixed settings of the five accounting programs as one constant table and hands out a
 * program's row by reference, valid for the whole run.
 */
#include "shell/program_params.h"

namespace brisko::shell {

namespace {

// The rows must stay in the order of ProgramKind's values, and each row's values in the order of
// ProgramParams' fields, since both are matched by position alone.
constexpr ProgramParams kPrograms[] = {
    {ProgramKind::Payroll, 0, "KVPR", "Brisko Payroll", " already open.", 1608, "0.00;(0.00)", 105, 0,
     true, true, false, "", true},
    {ProgramKind::Ledger, 1, "KVGL", "Brisko General Ledger", " already open", 1262,
     "#,##0.00;(#,##0.00)", 130, 720, true, false, true, "2", true},
    {ProgramKind::Payables, 2, "KVAP", "Brisko Accounts Payable", " already open", 1364,
     "#,##0.00;(#,##0.00)", 130, 720, true, true, true, "1", true},
    {ProgramKind::Receivables, 3, "KVAR", "Brisko Accounts Receivable", " already open.", 3361,
     "#,##0.00;(#,##0.00)", 130, 720, true, false, false, "1", true},
    {ProgramKind::Budget, 4, "KVBUDGET", "Brisko Budgeting", " already open", 1169, "#,##0.00;(#,##0.00)",
     130, 720, false, false, false, "", false},
};

}  // namespace

// The kind's value is the row number: Budget, 4, gives the fifth row.
const ProgramParams& programParams(ProgramKind kind) { return kPrograms[static_cast<int>(kind)]; }

}  // namespace brisko::shell
