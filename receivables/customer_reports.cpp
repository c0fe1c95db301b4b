#include "receivables/customer_reports.h"

namespace brisko::receivables {
void PrintCustomerReport(ReceivablesReportInput&, int) {}
void PrintCustomerActivity(ReceivablesReportInput&) {}
}  // namespace brisko::receivables
