// KVAR on a full-size folder: 2,000 customers, an open period of 30,000 charges and payments,
// 99 earlier periods kept and a ledger with room for the posting. Prints, each beside a floor
// measured in the same run on the same bytes:
// - posting the open period into the ledger (floor: reading the period file and writing it back
//   with KVGL.TRN and KVGL.CFG);
// - aging every customer by 30-day intervals back through the kept periods (floor: reading
//   the files the run reads: it stops where the periods hold nothing young enough);
// - the statements of all 2,000 customers printed on the recording surface through the shipped
//   plain layout, as the report run prints them over the open period with aging (floor: reading
//   the customers and the period and writing the recorded pages);
// - KVAR's start until its main window answers a menu command, with the peak memory.
// Run: bench_receivables [runs]
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench/bench_steps.h"
#include "bench/ledger_folder_generator.h"
#include "bench/print_recording.h"
#include "bench/program_start_run.h"
#include "bench/receivables/receivables_folder_generator.h"
#include "formats/receivables/period_files.h"
#include "formats/receivables/receivables_cfg_rec.h"
#include "library/customers/customer_files.h"
#include "library/customers/customer_rec.h"
#include "library/print/print_measures.h"
#include "receivables/aging.h"
#include "receivables/invoice_layout.h"
#include "receivables/layout_files.h"
#include "receivables/ledger_posting.h"
#include "receivables/sales_codes.h"
#include "receivables/statement_pages.h"
#include "runtime/day_date.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::receivables;
using bench::bestOf;
using bench::copyFolder;
using bench::msSince;
using bench::readAll;
using bench::writeSynced;
using bench::Clock;

using bench::kCustomers;
using bench::kOldEntries;
using bench::kOldPeriods;
using bench::kOpenEntries;
using bench::kReceivablesAccount;
using bench::writeReceivablesFolder;

// Posting as the month-end command makes it: the entries read by the period's index (which the
// program holds from its load), the lines collected, written after the ledger's break, and every
// entry given the posting group.
double timePosting(const std::string& source, const std::string& scratch, std::size_t* lineCount) {
  copyFolder(source, scratch);
  RecordFile inv = RecordFile::open(scratch + TransFileName(0), ReceivablesInvRec::kLength, RecordFile::Mode::ReadWrite);
  std::vector<ReceivablesInvRec> loaded;
  readLiveCharges(inv, loaded);
  const RecordIndex index = scanPeriod(loaded).index;
  loaded = {};
  const Clock::time_point start = Clock::now();
  SalesCodes codes;
  codes.load(scratch);
  LedgerPostingTarget target = LedgerPostingTarget::open(scratch, kReceivablesAccount);
  if (!target.error().empty() || target.ledgerOpen()) {
    std::fprintf(stderr, "posting refused: %s\n", target.error().c_str());
    std::exit(1);
  }
  std::vector<std::uint8_t> bytes;
  if (!inv.readAll(bytes)) bench::fail("KVAR.INV did not read");
  const PostingLines lines = collectPostingLines(ConstBytes(bytes), index, codes, target.entryAccounts(), std::string(kReceivablesAccount),
                                                 dayNumberOf(2006, 12, 31));
  if (!lines.error.empty()) {
    std::fprintf(stderr, "posting refused: %s\n", lines.error.c_str());
    std::exit(1);
  }
  const LedgerPostingTarget::WriteResult written = target.write(lines, inv, index, bytes);
  const double ms = msSince(start);
  if (written.full || !written.ledgerWritten) {
    std::fprintf(stderr, "posting was not written\n");
    std::exit(1);
  }
  *lineCount = lines.lines.size();
  return ms;
}

double timePostingFloor(const std::string& source, const std::string& scratch) {
  copyFolder(source, scratch);
  const Clock::time_point start = Clock::now();
  for (const char* name : {"KVAR.INV", "KVGL.TRN", "KVGL.CFG"}) {
    const std::vector<std::uint8_t> bytes = readAll(scratch + name);
    writeSynced(scratch + name + std::string(".new"), bytes);
  }
  return msSince(start);
}

double timeAging(const std::string& data, std::int64_t* recordsRead) {
  CustomerFiles customers;
  customers.openCustomerFile(data);
  customers.buildCustomerIndex();
  const Clock::time_point start = Clock::now();
  AgingBuckets buckets(static_cast<std::int32_t>(customers.index().size()));
  AgingRequest request;
  request.dataPath = data;
  request.reportDate = dayNumberOf(2006, 12, 31);
  request.agingDays = 30;
  request.periodsToKeep = kOldPeriods;
  request.customerPosition = [&](const std::string& code) { return customers.customerPosition(code); };
  request.progress = [&](std::int64_t read, std::int64_t) {
    *recordsRead = read;
    return true;
  };
  const FileError error = BuildAging(buckets, request);
  const double ms = msSince(start);
  if (error || !buckets.built()) {
    std::fprintf(stderr, "aging failed\n");
    std::exit(1);
  }
  return ms;
}

// Reading the period files, youngest first, until as many records as the aging run read.
double timeAgingFloor(const std::string& data, std::int64_t records, int* files) {
  const Clock::time_point start = Clock::now();
  std::int64_t read = 0;
  *files = 0;
  for (int p = 0; p <= kOldPeriods && read < records; ++p, ++*files) {
    read += static_cast<std::int64_t>(readAll(data + TransFileName(p)).size() / ReceivablesInvRec::kLength);
  }
  return msSince(start);
}

// The statement layout as the run loads it: read, the job started in the forms font, then adapted.
InvoiceLayout loadStatementLayout(const ReceivablesCfgRec& cfg, const std::string& programs) {
  std::optional<InvoiceLayout> layout = readInvoiceLayout(layoutFilePath(cfg.StatementLayoutFile, programs));
  if (!layout) bench::fail("the statement layout did not load");
  bench::startRecordedJob("KVAR Statements", false);
  InvoiceLayoutSettings settings;
  settings.topMarginHalfLines = cfg.TopMarginHalfLines;
  for (std::size_t i = 0; i < settings.headings.size(); ++i) settings.headings[i] = rtrimText(cfg.StatementHeadings[i]);
  settings.printMemo = cfg.StmPrintMemo != 0;
  adaptStatementLayout(*layout, settings, cfg.StmAgingDetail != 0, [&cfg](LayoutRec& item, int number, const std::string& text) {
    SetLayoutFont(item, true, false, false, number, cfg);
    std::string measured = text;
    return PRNTWPTEXTWIDTH(measured);
  });
  return *layout;
}

struct StatementRun {
  double ms = 0;
  int statements = 0;
};

// Every customer's statement over the open period, printed as the report run prints them: the
// period's records read and put in customer order, each customer's sums, the aging built, then
// for each customer in code order its balance, aged parts, entries and pages.
StatementRun timeStatements(const std::string& data, const std::string& programs, bench::RecordedPages& pages) {
  pages.clear();
  const Clock::time_point start = Clock::now();
  const ReceivablesCfgRec cfg = ReceivablesCfgRec::fromBytes(ConstBytes(readAll(data + "KVAR.CFG")));
  CustomerFiles customers;
  if (!customers.openCustomerFile(data)) bench::fail("KVAR.CUS did not open");
  customers.buildCustomerIndex();
  const std::int32_t count = static_cast<std::int32_t>(customers.index().size());
  SalesCodes codes;
  codes.load(data);

  std::vector<std::uint8_t> raw;
  if (!readPeriodFile(data + TransFileName(0), raw)) bench::fail("KVAR.INV did not read");
  std::vector<ReceivablesInvRec> records = liveCharges(ConstBytes(raw));
  std::vector<std::int32_t> positions(records.size());
  std::vector<Currency> activity(static_cast<std::size_t>(count)), charges(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < records.size(); ++i) {
    positions[i] = customers.customerPosition(records[i].CustomerCode);
    if (positions[i] < 0) continue;
    activity[static_cast<std::size_t>(positions[i])] += records[i].Amount;
    if (records[i].Amount > Currency{}) charges[static_cast<std::size_t>(positions[i])] += records[i].Amount;
  }
  // Each customer's records, in the period's order.
  std::vector<std::vector<ReceivablesInvRec>> byCustomer(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (positions[i] >= 0) byCustomer[static_cast<std::size_t>(positions[i])].push_back(records[i]);
  }

  AgingBuckets buckets(count);
  AgingRequest request;
  request.dataPath = data;
  request.reportDate = dayNumberOf(2006, 12, 31);
  request.agingDays = cfg.AgingDays;
  request.periodsToKeep = cfg.PeriodsToKeep;
  request.customerPosition = [&](const std::string& code) { return customers.customerPosition(code); };
  if (BuildAging(buckets, request) || !buckets.built()) bench::fail("aging failed");

  const InvoiceLayout layout = loadStatementLayout(cfg, programs);
  const std::int32_t lineHeight = PRNTWPLINEHEIGHT();
  const auto describe = [&codes](const std::string& code) {
    const std::int32_t at = codes.find(code, false);
    return at > 0 ? rtrimText(codes[at].Description) : std::string();
  };
  StatementRun run;
  for (std::int32_t p = 0; p < count; ++p) {
    CustomerRec c;
    if (!customers.getCustomer(p, c)) bench::fail("a customer did not read");
    const std::size_t at = static_cast<std::size_t>(p);
    const Currency balance = c.BalanceForward + activity[at];
    if (!statementWanted(balance, count, cfg.StmZeroBalance != 0, cfg.StmCreditBalance != 0)) continue;
    const AgedBalance aged = SplitAging(buckets, p, cfg.AgingDays, activity[at], balance, charges[at], false);
    StatementDocument d;
    d.reportDate = "12/31/2006";
    d.name1 = c.NameLine1;
    d.name2 = c.NameLine2;
    d.street = c.Street;
    d.cityStZip = c.CityStateZip;
    d.memo = c.CustomerMemo;
    d.customerCode = c.Code;
    d.openingBalance = aged.openingBalance;
    d.age30 = aged.age30;
    d.age60 = aged.age60;
    d.age90 = aged.age90;
    if (layout.agingWanted) d.aging = agingLines(cfg.AgingDays, aged.age30, aged.age60, aged.age90);
    d.invoiceTotalsOnly = cfg.StmInvoiceTotalsOnly != 0;
    d.entries = statementEntries(byCustomer[at], d.openingBalance, d.invoiceTotalsOnly);
    d.describe = describe;
    if (run.statements > 0) shell::PrintNewPage();
    if (!printStatementPages(layout, d, cfg, std::max<int>(1, cfg.StatementCopies), lineHeight, {})) {
      bench::fail("a statement page did not start");
    }
    ++run.statements;
  }
  bench::endRecordedJob();
  run.ms = msSince(start);
  return run;
}

// Reading the customers and the open period, and writing the recorded pages.
double timeStatementsFloor(const std::string& data, const bench::RecordedPages& pages, const std::string& out) {
  const Clock::time_point start = Clock::now();
  const std::size_t read = readAll(data + "KVAR.CUS").size() + readAll(data + TransFileName(0)).size();
  bench::writeUnsynced(out, pages.bytes());
  return read > 0 ? msSince(start) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string kvar = bench::programBeside("KVAR");
  if (kvar.empty()) return 1;
  const std::string work = bench::makeStartWorkFolder("receivables");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("XDG_RUNTIME_DIR", (work + "runtime").c_str(), 1);
  QApplication app(argc, argv);
  fs::create_directories(fs::path(work) / "scratch");
  const std::string data = work + "data/";
  const std::string scratch = work + "scratch/";
  // Eleven months of the ledger's year, so the open month has room for the posting.
  bench::LedgerFolderShape shape;
  shape.transactions = 30030;
  shape.periods = 12;
  const bench::LedgerFolder ledger = bench::writeLedgerFolder(data, shape);
  writeReceivablesFolder(data, work + "programs/");
  std::printf("folder: %d customers, %d entries open, %d earlier periods of %d, %d ledger transactions\n",
              kCustomers, kOpenEntries, kOldPeriods, kOldEntries, ledger.transactions);

  std::size_t lines = 0;
  const double posting = bestOf(runs, [&] { return timePosting(data, scratch, &lines); });
  const double postingFloor = bestOf(runs, [&] { return timePostingFloor(data, scratch); });
  std::printf("posting %d entries into %zu ledger lines: %.1f ms (floor %.1f ms, %.1fx; aim at most 5x)\n",
              kOpenEntries, lines, posting, postingFloor, posting / postingFloor);

  std::int64_t agedRecords = 0;
  int agedFiles = 0;
  const double aging = bestOf(runs, [&] { return timeAging(data, &agedRecords); });
  const double agingFloor = bestOf(runs, [&] { return timeAgingFloor(data, agedRecords, &agedFiles); });
  std::printf("aging %d customers by 30 days, %d periods kept: %.1f ms over %lld records of %d files (floor "
              "reading them %.1f ms, %.1fx; aim under 1 s)\n",
              kCustomers, kOldPeriods, aging, static_cast<long long>(agedRecords), agedFiles, agingFloor,
              aging / agingFloor);

  bench::useProgramShell(shell::ProgramKind::Receivables, data, "KVAR.CFG");
  bench::RecordedPages pages;
  bench::recordPrinting(pages);
  StatementRun statements;
  const double printing = bestOf(runs, [&] {
    statements = timeStatements(data, work + "programs/", pages);
    return statements.ms;
  });
  const double printingFloor = bestOf(runs, [&] { return timeStatementsFloor(data, pages, scratch + "pages.txt"); });
  bench::stopRecording();
  std::printf("statements of %d customers (aging, %d entries): %.1f ms, %d pages of %zu lines (floor %.1f ms, %.1fx; "
              "aim under 1 s)\n",
              statements.statements, kOpenEntries, printing, pages.pages(), pages.lines.size(), printingFloor,
              printing / printingFloor);

  const bool ran = bench::printStartRuns(kvar, data, work, runs,
                                 {.menuPath = "File/Where am I?", .readyText = "transactions"});
  fs::remove_all(work);
  return ran ? 0 : 1;
}
