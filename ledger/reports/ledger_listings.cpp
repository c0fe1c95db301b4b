// Transaction Listing, Account Summary, General Ledger, Chart of Accounts and Trial Balance.
#include <algorithm>

#include "ledger/reports/ledger_reports.h"
#include "library/print/print_measures.h"
#include "library/sorts/record_sorts.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::PrintAmount;
using shell::PrintAt;
using shell::PrintCentered;
using shell::PrintNewLines;
using shell::PrintRight;
using shell::reportOutput;

namespace {

bool printing() { return reportOutput().ToPrinter != 0; }

std::string entryDate(const LedgerTrnRec& e) {
  return (e.YtdFlag != 0 ? "*" : "") + formatDate(e.TrnDate, shell::shellGlobals().DateFmt);
}

Currency absolute(Currency c) { return c < Currency{} ? -c : c; }

}  // namespace

void LedgerReports::PTrnListing(const std::string& account, const std::string& accountDescription) {
  const bool summary = !account.empty();
  const std::int32_t first = data_.FirstEntry, last = data_.LastEntry;
  if (summary) progress(0.01, rtrimText(account) + " Account Summary");
  bool hasYtd = false;
  for (std::int32_t j = first; j <= last && !hasYtd; ++j) hasYtd = data_.entry(j).YtdFlag != 0;

  auto titles = [&] {
    shell::PrintCentered(cfg_.CompanyNameHead);
    if (summary) PrintCentered(accountDescription);
    PrintCentered(summary ? "Account Summary" : "Transaction Listing");
    PrintCentered("As Of " + DateTxt.substr(std::min(DateTxt.find_first_not_of(' '), DateTxt.size())));
    PrintNewLines(1);
  };
  Currency net;
  std::int32_t count = 0;
  Page page;
  const bool withDescriptions = summary || cfg_.OmitTrnDescriptions == 0;
  if (withDescriptions) {
    auto heading = [&] {
      titles();
      PrintAt(1412, "DESCRIPTION");
      PrintAt(5064, "REF.");
      PrintAt(6624, "DATE");
      PrintAt(7992, "ACCT.");
      PrintRight(10392, "AMOUNT");
      PrintNewLines(1);
      shell::PrintRule();
      if (hasYtd) {
        PrintAt(1412, "* Year To Date Entry");
        PrintNewLines(1);
      }
    };
    for (std::int32_t j = first; j <= last; ++j) {
      pageRule(page, 4, heading);
      if (aborted()) return;
      if ((j - first) % 25 == 0 && j > first) {
        progress(static_cast<double>(j - first) / (last - first));
      }
      const LedgerTrnRec& e = data_.entry(j);
      if (summary && e.Account != account) continue;
      net += e.Amount;
      PrintAt(1412, e.Description);
      PrintAt(5064, e.Reference);
      PrintAt(6480, entryDate(e));
      PrintAt(8082, e.Account);
      PrintAmount(10392, e.Amount);
      PrintNewLines(1);
      ++count;
      if (!summary && net.isZero()) {
        std::size_t dashes = 84;
        if (printing()) {
          std::string dash = "-";
          const std::int32_t w = PRNTWPTEXTWIDTH(dash);
          dashes = w > 0 ? static_cast<std::size_t>(9940 / w) : 0;
        }
        PrintAt(1052, std::string(dashes, '-'));
        PrintNewLines(1);
      }
    }
  } else {
    auto heading = [&] {
      titles();
      PrintAt(720, "REF.");
      PrintAt(1944, "DATE");
      PrintAt(3150, "ACCT.");
      PrintRight(5280, "AMOUNT");
      PrintAt(6768, "REF.");
      PrintAt(7992, "DATE");
      PrintAt(9198, "ACCT.");
      PrintRight(RightEdge, "AMOUNT");
      PrintNewLines(1);
      shell::PrintRule();
      if (hasYtd) {
        PrintAt(720, "* Year To Date Entry");
        PrintNewLines(1);
      }
    };
    auto side = [&](const LedgerTrnRec& e, std::int32_t ref, std::int32_t date, std::int32_t acct,
                    std::int32_t amount) {
      PrintAt(ref, e.Reference);
      PrintAt(date, entryDate(e));
      PrintAt(acct, e.Account);
      PrintAmount(amount, e.Amount);
      net += e.Amount;
    };
    std::int32_t d = first;
    do {
      breakPage(page, heading);
      const std::int32_t e = printing() ? shell::LinesLeft() - 4 : 32760;
      const std::int32_t m = (printing() && 2 * e < last - d) ? d + e : d + (last - d) / 2;
      // An empty range has no rows: only the heading and the closing line.
      for (std::int32_t k = d; k <= m && k <= last; ++k) {
        if (aborted()) return;
        side(data_.entry(k), 720, 1800, 3240, 5280);
        const std::int32_t right = k + (m - d + 1);
        int added = 1;
        if (right <= last) {
          side(data_.entry(right), 6768, 7848, 9288, RightEdge);
          added = 2;
        }
        PrintNewLines(1);
        for (int a = 0; a < added; ++a) {
          ++count;
          if (count % 25 == 0 && last > first) progress(static_cast<double>(count) / (last - first));
        }
      }
      if (!printing()) break;
      d = d + 2 * e + 2;
    } while (d <= last && !aborted());
  }
  if (aborted()) return;
  PrintNewLines(1);
  const std::int32_t x = withDescriptions ? 5832 : 720;
  PrintAt(x + 1080, std::to_string(count) + " Transactions");
  PrintAmount(x + 4560, net);
  PrintAt(x + 5136, "Net");
  PrintNewLines(1);
}

void LedgerReports::PGeneralLedger() {
  WarnUnknownAccounts(kGeneralLedger, "will");
  if (SortKey != "3") {
    GLSORTTRN(std::span<LedgerTrnRec>(data_.WorkEntries), "3");
    progress(0.01, "General Ledger");
  }
  const std::int32_t h = printing() ? 0 : 130;
  const std::int32_t last = data_.LastEntry;
  std::int32_t i = data_.FirstEntry;
  Currency openingTotal, currentTotal;
  Page page;
  auto heading = [&] {
    PrintAt(720, cfg_.CompanyNameHead);
    if (printing()) {
      PrintPageNo(page.number);
    } else {
      PrintNewLines(1);
    }
    PrintCentered("General Ledger");
    PrintAt(720, DateTxt.substr(std::min(DateTxt.find_first_not_of(' '), DateTxt.size())));
    PrintNewLines(1);
    PrintAt(5998, "Check/");
    PrintRight(7884, "Opening");
    PrintRight(9564, "Current");
    PrintRight(RightEdge, "Closing");
    PrintNewLines(1);
    PrintAt(720, "Date");
    PrintAt(h + 1760, "Acct.");
    PrintAt(h + 2410, "Account Name");
    PrintAt(5998, "Ref Num");
    PrintRight(7884, "Balance");
    PrintRight(9564, "Period");
    PrintRight(RightEdge, "Balance");
    PrintNewLines(1);
    shell::PrintRule();
  };
  const auto count = static_cast<std::int32_t>(chart_.size());
  for (std::int32_t j = 1; j <= count; ++j) {
    pageRule(page, 4, heading, false);
    if (aborted()) return;
    if (j % 10 == 0) progress(static_cast<double>(j) / count);
    const LedgerCoaRec& acc = chart_[static_cast<std::size_t>(j - 1)];
    auto belongs = [&] { return i <= last && data_.entry(i).Account == acc.Account; };
    if (acc.TitleType != 0 && !belongs()) continue;
    const auto a = static_cast<std::size_t>(j);
    PrintAt(720, "Bal Fwd ");
    PrintAt(h + 1760, acc.Account);
    PrintAt(h + 2410, acc.Description);
    PrintAmount(7884, data_.OpeningBalance[a] - data_.YtdInRange[a]);
    PrintNewLines(1);
    openingTotal += data_.OpeningBalance[a];
    while (belongs()) {
      if (shell::LinesLeft() < 4) breakPage(page, heading, false);
      if (aborted()) return;
      const LedgerTrnRec& e = data_.entry(i);
      PrintAt(720, entryDate(e));
      PrintAt(h + 1760, e.Account);
      PrintAt(2 * h + 2554, e.Description);
      PrintAt(5998, e.Reference);
      PrintAmount(e.YtdFlag != 0 ? 7884 : 9564, e.Amount);
      PrintNewLines(1);
      ++i;
    }
    PrintAmount(9564, data_.CurrentActivity[a]);
    if (printing() || reportOutput().ReportLine.size() < 71) {
      PrintAt(10044, "*");
    } else {
      // A negative amount reaches the marker's column; the marker follows it rather than
      // cutting off its closing parenthesis.
      reportOutput().ReportLine += " *";
    }
    PrintAmount(RightEdge, data_.closing(j));
    PrintNewLines(1);
    currentTotal += data_.CurrentActivity[a];
  }
  if (aborted()) return;
  PrintNewLines(1);
  PrintAt(2410, "Total for all accounts:");
  PrintAmount(7884, openingTotal);
  PrintAmount(9564, currentTotal);
  PrintAmount(RightEdge, openingTotal + currentTotal);
  PrintNewLines(1);
}

void LedgerReports::PChartListing(bool trialBalance) {
  const auto count = static_cast<std::int32_t>(chart_.size());
  const std::string date = DateTxt.substr(std::min(DateTxt.find_first_not_of(' '), DateTxt.size()));
  const std::string chartTitle = std::string(kReportCaptions[kChartOfAccounts]) + " Listing";
  const bool withBalances = cfg_.OmitChartBalances == 0;
  if (!trialBalance && !withBalances) {
    auto heading = [&] {
      PrintCentered(cfg_.CompanyNameHead);
      PrintCentered(chartTitle);
      PrintCentered("As Of " + date);
      PrintNewLines(1);
      PrintAt(720, "ACCT");
      PrintAt(1440, "CODE");
      PrintAt(2304, "DESCRIPTION");
      PrintAt(6336, "ACCT");
      PrintAt(7056, "CODE");
      PrintAt(7920, "DESCRIPTION");
      PrintNewLines(1);
      shell::PrintRule();
    };
    auto side = [&](const LedgerCoaRec& a, std::int32_t x) {
      PrintAt(x, a.Account);
      PrintAt(x + 720, accountCode(a));
      PrintAt(x + 1584, a.Description);
    };
    std::int32_t d = 1, rows = 0;
    Page page;
    while (d <= count) {
      if (d == 1) {
        ++page.number;  // the first page keeps the line where the print job put it
        heading();
      } else {
        breakPage(page, heading);
      }
      std::int32_t e = count / 2;
      std::int32_t m = d + (count - d) / 2;
      if (printing()) {
        e = shell::LinesLeft() - 4;
        if (2 * e < count - d) m = d + e;
      }
      for (std::int32_t k = d; k <= m; ++k) {
        if (aborted()) return;
        side(chart_[static_cast<std::size_t>(k - 1)], 720);
        const std::int32_t right = k + (m - d + 1);
        if (right <= count) side(chart_[static_cast<std::size_t>(right - 1)], 6336);
        PrintNewLines(1);
        if (++rows % 10 == 0 && count > 1) progress(static_cast<double>(rows) / (count / 2));
      }
      d = 2 * e + d + 2;
    }
    PrintNewLines(1);
    PrintAt(720, std::to_string(count) + " Items in COA");
    PrintNewLines(1);
    return;
  }

  if (withBalances) WarnUnknownAccounts(kChartOfAccounts, "will");
  auto heading = [&] {
    PrintCentered(cfg_.CompanyNameHead);
    PrintCentered(trialBalance ? kReportCaptions[kTrialBalance] : chartTitle);
    PrintCentered("As Of " + date);
    PrintNewLines(1);
    PrintAt(720, "ACCT");
    PrintAt(1512, "CODE");
    PrintAt(2448, "DESCRIPTION");
    PrintRight(8500, "CURRENT");
    PrintRight(RightEdge, "YEAR TO DATE");
    PrintNewLines(1);
    shell::PrintRule();
    if (!trialBalance) {
      PrintAt(8500, "*  = Title Account");
      PrintNewLines(1);
    }
  };
  Currency currentTotal, closingTotal, widest;
  Page page;
  for (std::int32_t j = 1; j <= count; ++j) {
    if (j % 10 == 0) progress(static_cast<double>(j) / count);
    if (aborted()) return;
    const LedgerCoaRec& acc = chart_[static_cast<std::size_t>(j - 1)];
    const Currency current = data_.CurrentActivity[static_cast<std::size_t>(j)];
    const Currency closing = data_.closing(j);
    if (trialBalance) {
      if (acc.TitleType != 0) continue;
      if (current.isZero() && closing.isZero() && cfg_.PrintZeroBalances != 1) continue;
    }
    pageRule(page, 4, heading);
    PrintAt(720, acc.Account);
    PrintAt(1512, " " + accountCode(acc));
    PrintAt(2448, acc.Description);
    if (acc.TitleType != 0) {
      PrintAt(8500, "*");
      PrintAt(RightEdge, "*");
    } else {
      PrintAmount(8500, current);
      PrintAmount(RightEdge, closing);
      currentTotal += current;
      closingTotal += closing;
      widest = std::max({widest, absolute(current), absolute(closing)});
    }
    PrintNewLines(1);
  }
  if (page.number == 0) breakPage(page, heading);  // a chart of no printed line keeps its heading
  PrintUnderline('=', 8500, widest);
  PrintUnderline('=', RightEdge, widest);
  PrintNewLines(1);
  PrintAt(4400, trialBalance ? kReportCaptions[kTrialBalance] : std::to_string(count) + " Items in COA");
  PrintAmount(8500, currentTotal);
  PrintAmount(RightEdge, closingTotal);
  PrintNewLines(1);
}

}  // namespace brisko::ledger
