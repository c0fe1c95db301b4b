// The statements of a report run: printed through the statement layout on the forms printer
// (PrintStatements), or e-mailed one message per customer over one connection (EStatements),
// and the printed list of the statements e-mailed. Each returns with AbortPrint set when the
// printer choice was cancelled, a job, connection or header failed, or the user aborted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "formats/receivables/receivables_cfg_rec.h"
#include "library/customers/customer_rec.h"
#include "receivables/invoice_pages.h"
#include "receivables/report_data.h"

class QWidget;

namespace brisko::receivables {

struct StatementRun {
  explicit StatementRun(ReportRunState& runState) : state(runState) {}
  ReportRunState& state;  // the records, selection, sums and aging of the run
  ReceivablesCfgRec cfg;
  std::string reportDate;          // the report date box's text
  std::int32_t selectedCount = 0;  // the selected rows of the shown customer list
  std::int32_t customerCount = 0;
  std::function<CustomerRec(std::int32_t position)> customerAt;
  std::function<std::int32_t(const std::string& code)> customerPosition;
  std::function<std::string(const std::string& salesCode)> describe;
  InvoiceLogo logo;  // the report screen's picture
  QWidget* owner = nullptr;
  std::string dataPath;
  std::string layoutFolder;
};

void PrintStatements(StatementRun& run);
// The report run has confirmed the mail settings; the connection is dialled when a dial-up
// entry is chosen (DialUpState 1 when this run dialled) and left for the run to hang up.
void EStatements(StatementRun& run);
// "STATEMENTS E-MAILED" and today, then one line per message the server took (the data
// folder's sent.txt, in any letter case), on the report printer.
void PrintSentList(const ReceivablesCfgRec& cfg, const std::string& dataPath, QWidget* owner);

}  // namespace brisko::receivables
