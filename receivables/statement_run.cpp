/*
 * Takes a prepared StatementRun and turns the customers it selects into printed statements or
 * e-mails, and prints the list of e-mails already sent. Both statement paths ask which delinquent
 * customers are meant, bring the aging sums in ReportRunState up to date if they are needed,
 * choose the statements, group the period's records by customer code and build the entries from
 * them. One path then draws pages in an open forms job, the other composes messages and sends them
 * together. Failures and cancellations travel through the shell's abort flag, so callers of the
 * helpers must test ReportAborted.
 */
#include "receivables/statement_run.h"

#include <QtCore/QTime>
#include <sstream>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "receivables/invoice_layout.h"
#include "receivables/invoice_mail.h"
#include "receivables/invoice_print.h"
#include "receivables/layout_files.h"
#include "receivables/statement_choice.h"
#include "receivables/statement_pages.h"
#include "runtime/data_file_name.h"
#include "runtime/date_format.h"
#include "runtime/regular_file.h"
#include "runtime/text.h"
#include "shell/messages.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

namespace {

using shell::reportOutput;

std::string nowText() { return formatTime(QTime::currentTime().msecsSinceStartOfDay() / 1000, "hh:mm AM/PM"); }

// The question is passed as a callback, so the dialog appears only if delinquencyChoice calls it.
// The number ShowMsg returns is cast straight to Delinquency, so the enumerators must keep
// matching the dialog's answers.
Delinquency askDelinquency(const StatementRun& r, const char* question) {
  return delinquencyChoice(r.cfg.DelinquentBucket, r.selectedCount, [question] {
    return static_cast<Delinquency>(shell::ShowMsg(question, 15, 3, 2));
  });
}

// The aging sums as of the report date, built again when stale; false when the run must end.
bool prepareAging(StatementRun& r) {
  ReportRunState& s = r.state;
  // Text in the report date box that does not give a date falls back to today.
  const DayNumber day = reportDateValue(r.reportDate, shell::shellGlobals().DateFmt).value_or(today());
  // The sums are stale when the customer count has changed, since they are kept by customer
  // position, or when aging by days and the date differs. With AgingDays at 0 a new report date
  // alone does not discard them.
  if (s.Buckets.customerCount() != r.customerCount || (r.cfg.AgingDays > 0 && day != s.AgingDate)) {
    s.Buckets = AgingBuckets(r.customerCount);
    s.AgingDate = day;
  }
  if (s.Buckets.built()) return true;
  shell::ShowProgress(0.01, "Calculating aging");
  AgingRequest q;
  q.dataPath = r.dataPath;
  q.reportDate = day;
  // A negative NewestPeriod is raised to 0, the current period.
  q.reportPeriod = std::max<int>(s.NewestPeriod, 0);
  q.agingDays = r.cfg.AgingDays;
  q.periodsToKeep = r.cfg.PeriodsToKeep;
  q.customerPosition = r.customerPosition;
  // A total of 0 counts as finished, which avoids dividing by it. The false returned after an
  // abort is what stops BuildAging.
  q.progress = [](std::int64_t read, std::int64_t total) {
    shell::ShowProgress(total > 0 ? static_cast<double>(read) / static_cast<double>(total) : 1.0, "");
    return !shell::ReportAborted();
  };
  if (const FileError err = BuildAging(s.Buckets, q)) {
    shell::ShowFileError(err);
    shell::AbortReportRun();
  }
  // An abort from the progress callback is not a file error: BuildAging then returns none but
  // leaves the buckets unbuilt, so this is tested separately.
  if (!s.Buckets.built()) shell::AbortReportRun();
  return !shell::ReportAborted();
}

// An empty result means either that no customer qualified or that the aging could not be prepared.
// Callers tell the two apart by ReportAborted.
std::vector<ChosenStatement> chosenStatements(StatementRun& r, bool agingWanted, bool emailOnly, const char* question) {
  StatementChoice choice;
  choice.selectedCount = r.selectedCount;
  choice.agingWanted = agingWanted;
  choice.emailOnly = emailOnly;
  choice.delinquency = askDelinquency(r, question);
  // Aging is read only when it decides who is delinquent or will be shown, because it goes through
  // the period files.
  if ((choice.delinquency != Delinquency::None || agingWanted) && !prepareAging(r)) return {};
  return chooseStatements(r.state, choice, r.cfg, r.customerAt);
}

std::vector<AgingLine> agingOf(const ReceivablesCfgRec& cfg, const ChosenStatement& c, bool agingWanted) {
  return agingWanted ? agingLines(cfg.AgingDays, c.aged.age30, c.aged.age60, c.aged.age90) : std::vector<AgingLine>{};
}

// Progress over the shown list: every one of the first 24 rows, then every fifth.
void rowProgress(std::int32_t row, std::int32_t rows) {
  if (row < 24 || row % 5 == 0) shell::ShowProgress(rows > 0 ? static_cast<double>(row + 1) / rows : 1.0, "");
}

}  // namespace

void PrintStatements(StatementRun& r) {
  // The layout is read before the job starts, so an unreadable one ends here with a message and
  // nothing sent to the printer.
  std::optional<InvoiceLayout> layout = readInvoiceLayout(layoutFilePath(r.cfg.StatementLayoutFile, r.layoutFolder));
  if (!layout) {
    shell::ShowMsg(layoutFileErrorText(true), 3, 2, 1, true);
    return;
  }
  const std::optional<int> copies = StartFormsJob(r.cfg, r.cfg.StatementCopies, "KVAR Statements",
                                                  layout->smallPaper, r.owner);
  if (!copies) {
    shell::AbortReportRun();
    return;
  }
  shell::ReportOutputState& out = reportOutput();
  out.ToPrinter = -1;
  const std::int32_t lineHeight = PRNTWPLINEHEIGHT();
  InvoiceLayoutSettings settings;
  settings.topMarginHalfLines = r.cfg.TopMarginHalfLines;
  for (std::size_t i = 0; i < settings.headings.size(); ++i) settings.headings[i] = rtrimText(r.cfg.StatementHeadings[i]);
  settings.printMemo = r.cfg.StmPrintMemo != 0;
  settings.date = formatDate(today(), shell::shellGlobals().DateFmt);
  settings.time = nowText();
  const ReceivablesCfgRec& cfg = r.cfg;
  // The width depends on the font, so each measurement first sets the item's font at the size
  // being tried. The layout is changed in place and then serves every statement of the run.
  adaptStatementLayout(*layout, settings, cfg.StmAgingDetail != 0, [&cfg](LayoutRec& item, int n, const std::string& t) {
    SetLayoutFont(item, true, false, false, n, cfg);
    std::string measured = t;
    return PRNTWPTEXTWIDTH(measured);
  });

  shell::ShowProgress(0.01, "Statements");
  // Read only after adaptStatementLayout has run with the aging setting. EStatements has no layout
  // and goes by the setting itself.
  const bool agingWanted = layout->agingWanted;
  const std::vector<ChosenStatement> chosen = chosenStatements(r, agingWanted, false, "Print Statements for:");
  // Grouped once for the whole run, so each statement needs only a lookup by its right-trimmed
  // code.
  const RecordsByCustomer records = recordsByCustomer(r.state);
  const bool totalsOnly = cfg.StmInvoiceTotalsOnly != 0;
  bool printed = false;
  for (const ChosenStatement& c : chosen) {
    if (shell::ReportAborted()) break;
    // The page break comes before each statement except the first, so no blank page follows the
    // last. PrintNewPage may itself end in an abort, hence the second test.
    if (printed) {
      shell::PrintNewPage();
      if (shell::ReportAborted()) break;
    }
    StatementDocument d;
    d.reportDate = r.reportDate;
    d.name1 = c.customer.NameLine1;
    d.name2 = c.customer.NameLine2;
    d.street = c.customer.Street;
    d.cityStZip = c.customer.CityStateZip;
    d.memo = c.customer.CustomerMemo;
    d.customerCode = c.customer.Code;
    d.aging = agingOf(cfg, c, agingWanted);
    d.openingBalance = c.aged.openingBalance;
    d.age30 = c.aged.age30;
    d.age60 = c.aged.age60;
    d.age90 = c.aged.age90;
    const auto mine = records.find(rtrimText(c.customer.Code));
    // A customer without records still gets a statement, built from the opening balance and an
    // empty list.
    d.entries = statementEntries(mine == records.end() ? std::vector<ReceivablesInvRec>{} : mine->second,
                                 d.openingBalance, totalsOnly);
    d.invoiceTotalsOnly = totalsOnly;
    d.delinquentFooter = c.delinquentFooter;
    d.describe = r.describe;
    // A page that fails to start sets the abort flag, and the test at the top of the loop ends the
    // run before the next customer.
    if (!printStatementPages(*layout, d, cfg, *copies, lineHeight, r.logo)) shell::AbortReportRun();
    printed = true;
    rowProgress(c.row, static_cast<std::int32_t>(r.state.CustomerSelection.size()));
  }
  // The last page is open only if a statement was begun, but the job has been started either way
  // and must be ended.
  if (printed) PRNENDPAGE();
  PRNENDDOC();
}

void EStatements(StatementRun& r) {
  const ReceivablesCfgRec& cfg = r.cfg;
  const bool agingWanted = cfg.StmAgingDetail != 0;
  const std::vector<ChosenStatement> chosen = chosenStatements(r, agingWanted, true, "E-Mail Statements to:");
  // Without this test an aborted choice would look like an empty list and go on to the sending
  // step.
  if (shell::ReportAborted()) return;
  shell::ShowProgress(0.01, "Sending Statements");
  const RecordsByCustomer records = recordsByCustomer(r.state);
  const bool totalsOnly = cfg.StmInvoiceTotalsOnly != 0;
  const std::string dateFmt = shell::shellGlobals().DateFmt;
  // Built once, so the messages of one run carry the same date and time.
  const std::string footer =
      footerText(rtrimText(cfg.StatementHeadings[6]), formatDate(today(), dateFmt), nowText());
  std::vector<MailMessage> messages;
  for (const ChosenStatement& c : chosen) {
    const CustomerRec& k = c.customer;
    const auto mine = records.find(rtrimText(k.Code));
    const StatementEntries entries = statementEntries(
        mine == records.end() ? std::vector<ReceivablesInvRec>{} : mine->second, c.aged.openingBalance, totalsOnly);
    StatementCustomer who{rtrimText(k.Code), k.NameLine1, k.NameLine2, k.Street, k.CityStateZip, k.CustomerMemo};
    MailMessage m;
    m.to = rtrimText(k.EmailAddress);
    // The recipient's name is the first name line, or the second when the first is blank.
    m.toName = trimText(k.NameLine1).empty() ? trimText(k.NameLine2) : trimText(k.NameLine1);
    m.body = statementMailBody(cfg, r.reportDate, who, agingOf(cfg, c, agingWanted), c.aged.openingBalance, entries,
                               totalsOnly, footer, c.delinquentFooter, r.describe,
                               [&dateFmt](DayNumber d) { return formatDate(d, dateFmt); });
    messages.push_back(std::move(m));
  }
  bool dialled = false;
  // At least 1, so the progress fraction never divides by zero when there are no messages.
  const auto total = static_cast<double>(std::max<std::size_t>(messages.size(), 1));
  const int sent = sendStatementMails(messages, dialled, [total](int done) {
    shell::ShowProgress(done / total, "Sending Statements - " + std::to_string(done));
    return !shell::ReportAborted();
  });
  // Recorded before the failure test, so a line dialled by this run can be hung up even if sending
  // failed. It is not reset when nothing was dialled, as an earlier step may have set it.
  if (dialled) r.state.DialUpState = 1;
  if (sent < 0) shell::AbortReportRun();
}

void PrintSentList(const ReceivablesCfgRec& cfg, const std::string& dataPath, QWidget* owner) {
  std::string printer = shell::ResolvePrinterName(rtrimText(cfg.ReportPrinter));
  std::string title = "KVAR";
  std::int32_t copies = 1;
  if (PRNSELECT(owner, printer, copies, 1, 0, title, cfg.ReportBin) != 1) return;
  shell::ReportOutputState& out = reportOutput();
  out.ToPrinter = -1;
  if (shell::StartPrintJob(title, true, true) == -1) {
    PRNSETTOPLOCATION(cfg.TopMarginHalfLines);
    shell::PrintAt(720, "STATEMENTS E-MAILED " + formatDate(today(), shell::shellGlobals().DateFmt));
    shell::PrintNewLines(2);
    // The log of sent messages; a FIFO or device in its place is not waited on.
    std::vector<std::uint8_t> bytes;
    readRegularFile(findDataFile(dataPath, "Sent.Txt"), bytes);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    int onPage = 0;
    // The heading and its two line feeds use up two lines of the first page, so it holds 53
    // entries against 55 on later pages.
    int pageLines = 53;
    for (std::string line; std::getline(in, line) && !shell::ReportAborted();) {
      // getline splits at the line feed only. A carriage return left at the end would hide the
      // closing quote from unquote.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (onPage == pageLines) {
        shell::PrintNewPage();
        PRNSETTOPLOCATION(cfg.TopMarginHalfLines);
        onPage = 0;
        pageLines = 55;
      }
      // Two quoted fields: the name and the address.
      const std::size_t split = line.find("\",\"");
      const auto unquote = [](std::string t) {
        if (!t.empty() && t.front() == '"') t.erase(0, 1);
        if (!t.empty() && t.back() == '"') t.pop_back();
        return t;
      };
      // For "AB","x@y" the separator is found at 3: the first four characters are the quoted name
      // and the address starts at 5. A line without the separator is printed whole in the first
      // column.
      shell::PrintAt(720, unquote(line.substr(0, split == std::string::npos ? line.size() : split + 1)));
      if (split != std::string::npos) shell::PrintAt(5000, unquote(line.substr(split + 2)));
      shell::PrintNewLines(1);
      ++onPage;
    }
  }
  out.ToPrinter = 0;
  PRNENDPAGE();
  PRNENDDOC();
}

}  // namespace brisko::receivables
