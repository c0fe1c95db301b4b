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

// The forms printer chosen (a named one through the print dialog, where the copies may change)
// and the job `title` begun in the forms font. The copies the program prints of each page
// (the device makes one): the stored count on the default printer, else the dialog's;
// nullopt when the choice was cancelled or the job failed.
std::optional<int> StartFormsJob(const ReceivablesCfgRec& cfg, std::int16_t storedCopies, const std::string& title,
                                 bool smallPaper, QWidget* owner);

// 0 when the invoice printed or the layout file was refused (the message says so and no job
// starts); -1 when the printer choice was cancelled or the job failed.
std::int16_t PrintInvoice(std::optional<InvoiceLayout>& kept, const ReceivablesCfgRec& cfg,
                          const std::string& layoutFolder, const InvoiceDocument& document,
                          const InvoiceLogo& logo, QWidget* owner);

}  // namespace brisko::receivables
