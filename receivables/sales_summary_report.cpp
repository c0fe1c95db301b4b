#include "receivables/sales_summary_report.h"

namespace brisko::receivables {
void PrintSalesSummaries(ReceivablesReportInput&, int, int) {}
}  // namespace brisko::receivables
