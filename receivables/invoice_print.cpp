/*
 * Takes one invoice from the configured layout file to a finished print job. PrintInvoice reads
 * the layout if the caller has none kept, has StartFormsJob choose the printer and begin the job,
 * fits a new layout to that printer, prints the pages and closes the job. The order matters: the
 * paper size needed for the printer choice comes from the layout, and fitting the layout needs the
 * printer's text widths. The outcome is also left in the shared report output state.
 */
#include "receivables/invoice_print.h"

#include <QtCore/QTime>

#include "library/print/print_job.h"
#include "library/print/print_measures.h"
#include "receivables/config_rules.h"
#include "receivables/layout_files.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "shell/messages.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

namespace {

constexpr const char* kTitle = "KVAR Invoices";

}  // namespace

std::optional<int> StartFormsJob(const ReceivablesCfgRec& cfg, std::int16_t storedCopies, const std::string& title,
                                 bool smallPaper, QWidget* owner) {
  const std::string configured = rtrimText(cfg.FormsPrinter);
  const bool defaultPrinter = configured == "DEFAULT PRINTER";
  std::string printer = shell::ResolvePrinterName(configured);
  std::string job = title;
  const int configuredCount = configuredCopies(storedCopies);
  // The default printer is passed 1 here and its stored count is returned at the end. With 3
  // stored, the default printer yields 3, while a named one yields whatever PRNSELECT leaves in
  // copies, at least 1.
  std::int32_t copies = defaultPrinter ? 1 : configuredCount;
  if (PRNSELECT(owner, printer, copies, 1, smallPaper ? -1 : 0, job, cfg.FormsBin) == 0) {
    return std::nullopt;
  }
  // The program prints each copy itself, so the printer makes one of the job.
  prn::setDeviceCopies(1);
  // StartPrintJob reports success as -1, so any other value means that no job began.
  if (shell::StartPrintJob(title, false, true) != -1) return std::nullopt;
  return defaultPrinter ? configuredCount : std::max<int>(copies, 1);
}

std::int16_t PrintInvoice(std::optional<InvoiceLayout>& kept, const ReceivablesCfgRec& cfg,
                          const std::string& layoutFolder, const InvoiceDocument& document,
                          const InvoiceLogo& logo, QWidget* owner) {
  shell::ReportOutputState& out = shell::reportOutput();
  out.AbortPrint = 0;
  const bool fresh = !kept.has_value();
  if (fresh) {
    kept = readInvoiceLayout(layoutFilePath(cfg.InvoiceLayoutFile, layoutFolder));
    if (!kept) {
      shell::ShowMsg(layoutFileErrorText(false), 3, 2, 1, true);
      return 0;
    }
  }
  const std::optional<int> copies = StartFormsJob(cfg, cfg.InvoiceCopies, kTitle, kept->smallPaper, owner);
  if (!copies) {
    // A layout just read has not been adapted yet. Keeping it would make the next call take it for
    // a finished one and skip the adapting step.
    if (fresh) kept.reset();
    return -1;
  }
  out.ToPrinter = -1;
  // A kept layout skips this block, so changed headings, margins or memo setting take effect only
  // after the caller resets it.
  if (fresh) {
    InvoiceLayoutSettings settings;
    settings.topMarginHalfLines = cfg.TopMarginHalfLines;
    for (std::size_t i = 0; i < settings.headings.size(); ++i) {
      settings.headings[i] = rtrimText(cfg.InvoiceHeadings[i]);
    }
    settings.printMemo = cfg.InvPrintMemo != 0;
    settings.date = formatDate(today(), shell::shellGlobals().DateFmt);
    settings.time = formatTime(QTime::currentTime().msecsSinceStartOfDay() / 1000, "hh:mm AM/PM");
    adaptInvoiceLayout(*kept, settings, [&cfg](LayoutRec& item, int number, const std::string& text) {
      // Widths are measured in the forms font and size, whatever font the item names; the colour
      // slot does not affect them.
      SetLayoutFont(item, true, false, false, number, cfg);
      std::string measured = text;
      return PRNTWPTEXTWIDTH(measured);
    });
  }
  const bool printed = printInvoicePages(*kept, document, cfg, *copies, logo);
  // The page and the job are ended even when printing stopped early, so that no job stays open.
  PRNENDPAGE();
  PRNENDDOC();
  out.ToPrinter = 0;
  out.AbortPrint = printed ? 0 : -1;
  return out.AbortPrint;
}

}  // namespace brisko::receivables
