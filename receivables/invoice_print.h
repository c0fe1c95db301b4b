// An invoice sent to the forms printer through the configured layout: the layout read once
// and kept by the caller (the invoice screen, while it stays active), the printer chosen, the
// job started, the pages printed and the job ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formats/receivables/receivables_cfg_rec.h"
#include "receivables/invoice_layout.h"
#include "receivables/invoice_pages.h"

class QWidget;

namespace brisko::receivables {

// 0 when the invoice printed or the layout file was refused (the message says so and no job
// starts); -1 when the printer choice was cancelled or the job failed.
std::int16_t PrintInvoice(std::optional<InvoiceLayout>& kept, const ReceivablesCfgRec& cfg,
                          const std::string& layoutFolder, const InvoiceDocument& document,
                          const InvoiceLogo& logo, QWidget* owner);

}  // namespace brisko::receivables
