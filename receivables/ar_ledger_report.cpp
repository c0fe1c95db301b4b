#include "receivables/ar_ledger_report.h"

namespace brisko::receivables {
void PrintArLedger(ReceivablesReportInput&) {}
void PrintArLedgerHeading(ReceivablesReportInput&) {}
}  // namespace brisko::receivables
