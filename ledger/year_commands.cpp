/*
 * Carries out the ledger's year changes: closing the open year, going back to the closed one, and
 * joining the two again. Three sets of transaction, chart and configuration files hold the state:
 * KVGL is the open year, PRKVGL the closed one, and NKVGL the newer year parked while the closed
 * one is open again. Each command builds the new file contents in memory, closes the data files,
 * hands the whole list to switchFiles and then reloads the program's data. Whether NKVGL.TRN
 * exists tells the commands and the menu which state the ledger is in.
 */
#include "ledger/year_commands.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "formats/ledger/ledger_cfg.h"
#include "ledger/ledger_program.h"
#include "ledger/period_break_edits.h"
#include "ledger/period_recurring.h"
#include "ledger/period_state.h"
#include "ledger/trn_entry.h"
#include "ledger/year_close.h"
#include "ledger/year_switch.h"
#include "library/backup/backup_routines.h"
#include "library/paths/file_tests.h"
#include "platform/forms/menu_item.h"
#include "runtime/data_file_name.h"
#include "runtime/number_format.h"
#include "runtime/regular_file.h"
#include "runtime/text.h"
#include "shell/config_screen.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::shellGlobals;

namespace {

const std::string& dataPath() { return shellGlobals().DataPath; }

// The error-code form does not throw; a path that cannot be examined counts as absent.
bool exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(findDataFile(dataPath(), name), ec);
}

// A parked year whose transaction file is empty is still parked: its files must be taken
// back and removed by the return, or they would outlive it.
bool parked() { return exists("NKVGL.TRN"); }

// The file's bytes; none when it cannot be read.
std::vector<std::uint8_t> readAll(const std::string& name) {
  std::vector<std::uint8_t> raw;
  readRegularFile(findDataFile(dataPath(), name), raw);
  return raw;
}

// Splits a file into fixed-length records. A tail shorter than one record is ignored, so three and
// a half records give three.
template <typename Rec>
std::vector<Rec> recordsOf(const std::vector<std::uint8_t>& raw) {
  std::vector<Rec> out;
  out.reserve(raw.size() / Rec::kLength);
  for (std::size_t off = 0; off + Rec::kLength <= raw.size(); off += Rec::kLength) {
    out.push_back(Rec::fromBytes(ConstBytes(raw).subspan(off, Rec::kLength)));
  }
  return out;
}

// The reverse of recordsOf: record i is encoded into its own slice at i * kLength, with no gaps or
// header.
template <typename Rec>
std::vector<std::uint8_t> bytesOf(const std::vector<Rec>& records) {
  std::vector<std::uint8_t> out(records.size() * Rec::kLength);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].encode(Bytes(out).subspan(i * Rec::kLength, Rec::kLength));
  }
  return out;
}

void clearScreenTags() {
  for (const char* name : {"Coa", "Transactions"}) {
    if (forms::MenuItem* it = shell::mainWindow().FindMenu(name)) it->SetTag("");
  }
}

// The account the year's result goes into; "" when the user cancelled.
std::string askRetainedEarnings(LedgerProgram& program) {
  std::string offered = defaultRetainedEarnings(program.chart);
  // Asks until the answer is an entry account of the chart or is empty, which cancels.
  for (;;) {
    shell::InputRequest ask;
    ask.prompt =
        "Enter the account number for posting the YTD profit(loss). This account is usually titled 'Balance "
        "Beginning of Year' or 'Retained Earnings'.";
    ask.defaultText = offered;
    ask.maxLength = 4;
    ask.upperCase = true;
    const std::string answer = program.AskInput(ask);
    if (answer.empty()) return "";
    if (retainedEarningsPosition(program.chart, answer) > 0) return padAccount(answer);
    shell::ShowMsg("Invalid or title (non-entry) account", 16, 0, 1, true);
    // After a refused answer the prompt comes back blank, so the default is offered only once.
    offered.clear();
  }
}

}  // namespace

// The caption follows the same test StartNewYear uses to choose its path, so it has to be
// refreshed after each switch of files.
void RefreshYearMenu() {
  if (forms::MenuItem* it = shell::mainWindow().FindMenu("NewYear")) {
    it->SetCaption(parked() ? "Return to Current &Year" : "Start a New Year");
  }
}

// Serves both a new year and the return to a parked one. Either way the open year is closed into
// PRKVGL; on a return the parked records are then added to the new year and the NKVGL files
// removed.
void StartNewYear(LedgerProgram& program) {
  if (PROGRAMISOPEN(dataPath(), 2) != 0) return;
  const bool returning = parked();
  LedgerCfgRec cfg = program.ledgerCfg();
  int cp = cfg.CurrentPeriod;
  if (cp < 1 || cp > kLedgerMaxPeriods) return;
  // A current period without records and with nothing after it is dropped, so the close falls on
  // the one before: breaks 40, 75, 75 in period 3 become 40, 75 in period 2. This is saved at once
  // and stays even if the user cancels later.
  if (cp > 1 && cfg.PeriodBreaks[cp] <= cfg.PeriodBreaks[cp - 1] && (cp == kLedgerMaxPeriods || cfg.PeriodBreaks[cp + 1] == 0)) {
    cfg.PeriodBreaks[cp] = 0;
    cfg.CurrentPeriod = static_cast<std::int16_t>(--cp);
    program.setLedgerCfg(cfg);
    shell::SaveConfig();
  }
  const int used = usedPeriods(cfg.PeriodBreaks);
  // Periods in use after the current one mean the year is cut in two, which needs the user's
  // consent.
  const bool split = cp < kLedgerMaxPeriods && cfg.PeriodBreaks[cp + 1] > 0;
  if (split && shell::ShowMsg(splitWarning(cp, used), 0, 0, 1, true) != 1) return;

  const std::string screen = shellGlobals().ActiveScreen;
  shell::ShowBlankScreen();
  shell::BusyOn();
  // The way out for each cancel or failure from here on: the busy state ends and the earlier
  // screen comes back.
  auto giveUp = [&] {
    shell::BusyOff();
    program.ReopenScreen(screen);
  };
  // The checks before the close walk the whole year: its records are read once, in one go.
  std::vector<std::uint8_t> records;
  if (!program.TrnFile.readAll(records)) {
    shell::ShowFileError(fileErrorFromErrno(errno ? errno : EIO));
    return giveUp();
  }
  const MemoryTrnSource trn(recordsOf<LedgerTrnRec>(records));
  // The number of the last record that belongs to the year being closed; higher numbers go to the
  // new year.
  const std::int32_t closed = cfg.PeriodBreaks[cp];
  // Entries of accounts the chart lacks would be dropped without a word: they are named first.
  const std::vector<MissingAccount> missing = accountsMissingFromChart(program.chart, trn, closed);
  if (!missing.empty()) {
    std::string text = "These accounts are not in the chart of accounts; their amounts would not be carried:\n";
    for (const MissingAccount& m : missing) text += "\n" + trimText(m.account) + "  " + formatNumber(m.total, "0.00");
    text += "\n\nContinue?";
    if (shell::ShowMsg(text, 0) != 1) return giveUp();
  }
  const std::string retained = askRetainedEarnings(program);
  if (retained.empty()) return giveUp();
  clearScreenTags();

  std::vector<LedgerTrnRec> recurring;
  // Recurring entries are gathered only for a plain start. A split brings its later periods along,
  // and a return brings the parked records.
  if (!split && !exists("NKVGL.COA")) recurring = CollectRecurringEntries(trn, cfg.PeriodBreaks, cp).entries;
  std::string year = std::to_string(archiveYear(trn, closed));

  // Saved before the backup and before KVGL.TRN is read back below, so both work from the current
  // data on disk.
  program.SaveAllData(false, true);
  std::string folder = dataPath();
  // A result of 0 leads to the question whether to go on without a backup. On a return to the
  // parked year the question is skipped.
  if (BACKUPYEAR(&shell::mainWindow(), folder, shellGlobals().ProgramId, year) == 0 && !returning) {
    const bool goOn = shell::ShowMsg("Continue with the start a new year process?\n\n(Continuing the new year process at "
                                     "this point will not save a 'backup' copy of your current year's data.)",
                                     0) == 1;
    if (!goOn) {
      shell::ShowMsg("New year was NOT started", 3);
      program.LoadAllData(false);
      return giveUp();
    }
  }
  program.LoadAllData(false);
  // Decoded again because the reload may have replaced the configuration; cp, used and closed keep
  // their earlier values.
  cfg = program.ledgerCfg();

  // The whole change is worked out in memory, then switched in at once.
  MemoryTrnSource old(recordsOf<LedgerTrnRec>(readAll("KVGL.TRN")));
  const shell::Chart& chart = program.chart;
  // Closed over the records just read, not the file again record by record.
  const YearClose close = closeYear(chart, old, closed, retainedEarningsPosition(chart, retained));
  // Chart position 1 becomes index 0 here. The copy keeps the balances from before the close for
  // the prior year's files.
  std::vector<LedgerCoaRec> oldChart(chart.ChartAccounts.begin() + 1, chart.ChartAccounts.begin() + 1 + chart.ChartCount);

  // The prior year keeps every record; those of the periods after the closed one move to the
  // new year and are freed in the prior one.
  std::vector<LedgerTrnRec>& prior = old.records;
  MemoryTrnSource current;
  // With breaks 30, 55, 80 closed in period 1, records 31 to 80 become 1 to 50 of the new year.
  // Their slots in the prior year remain but are marked free. The size test covers a file shorter
  // than its table.
  for (std::int32_t n = closed + 1; n <= cfg.PeriodBreaks[used] && static_cast<std::size_t>(n) <= prior.size(); ++n) {
    current.records.push_back(prior[static_cast<std::size_t>(n) - 1]);
    prior[static_cast<std::size_t>(n) - 1].Account = "dEL ";
  }
  LedgerCfgRec priorCfg = cfg;
  for (int p = cp + 1; p <= 16; ++p) priorCfg.PeriodBreaks[p] = 0;
  // Taken from cfg, not priorCfg, whose later breaks have just been cleared.
  const NewYearTable table = splitPeriodTable(cfg.PeriodBreaks, cp, used);
  LedgerCfgRec next = cfg;
  next.PeriodBreaks = table.breaks;
  next.CurrentPeriod = static_cast<std::int16_t>(table.currentPeriod);
  std::vector<LedgerCoaRec> newChart = close.accounts;

  std::vector<FileChange> changes;
  if (returning) {
    const LedgerCfgRec parkedCfg = LedgerCfgRec::fromBytes(upgradeLedgerCfg(readAll("NKVGL.CFG")));
    const std::vector<LedgerTrnRec> parkedTrn = recordsOf<LedgerTrnRec>(readAll("NKVGL.TRN"));
    std::int32_t from = 0;
    // Parked periods are added after those already in the new year. Each break is the number of
    // records actually collected so far: parked breaks 20 and 45 behind 50 records become 70 and
    // 95.
    for (int p = 1; p <= kLedgerMaxPeriods && parkedCfg.PeriodBreaks[p] > 0; ++p) {
      for (std::int32_t n = from + 1; n <= parkedCfg.PeriodBreaks[p] && static_cast<std::size_t>(n) <= parkedTrn.size(); ++n) {
        current.records.push_back(parkedTrn[static_cast<std::size_t>(n) - 1]);
      }
      from = parkedCfg.PeriodBreaks[p];
      next.CurrentPeriod = static_cast<std::int16_t>(next.CurrentPeriod + 1);
      next.PeriodBreaks[next.CurrentPeriod] = static_cast<std::int16_t>(current.records.size());
    }
    // The descriptions as the newer year has them.
    const std::vector<LedgerCoaRec> parkedChart = recordsOf<LedgerCoaRec>(readAll("NKVGL.COA"));
    // The search resumes behind the last match, which relies on both charts having the same
    // account order. An account without a match keeps its description and leaves the starting
    // point where it was. Only descriptions are taken over; the balances come from the close just
    // made.
    std::size_t after = 0;
    for (LedgerCoaRec& a : newChart) {
      for (std::size_t i = after; i < parkedChart.size(); ++i) {
        if (padAccount(parkedChart[i].Account) != padAccount(a.Account)) continue;
        a.Description = parkedChart[i].Description;
        after = i + 1;
        break;
      }
    }
    // An entry without contents removes the file, which ends the parked state.
    for (const char* name : {"NKVGL.TRN", "NKVGL.COA", "NKVGL.CFG"}) changes.push_back({name, std::nullopt});
  }
  // Still 0 when neither later nor parked periods were added: the new year then opens in an empty
  // period 1.
  if (next.CurrentPeriod == 0) next.CurrentPeriod = 1;
  if (!recurring.empty()) {
    LedgerPeriods state{next.PeriodBreaks, next.CurrentPeriod, static_cast<std::int32_t>(current.records.size())};
    CopyRecurringEntries(current, state, recurring);
    // Only the breaks are taken back from the working state; the current period stays as set
    // above.
    next.PeriodBreaks = state.breaks;
  }
  // Both configurations are encoded over their own copies of the live record, which itself stays
  // unchanged until the reload.
  std::vector<std::uint8_t> nextRaw = shellGlobals().Config.raw();
  next.encode(nextRaw);
  std::vector<std::uint8_t> priorRaw = shellGlobals().Config.raw();
  priorCfg.encode(priorRaw);
  changes.push_back({"PRKVGL.TRN", bytesOf(prior)});
  changes.push_back({"PRKVGL.COA", bytesOf(oldChart)});
  changes.push_back({"PRKVGL.CFG", priorRaw});
  changes.push_back({"KVGL.TRN", bytesOf(current.records)});
  changes.push_back({"KVGL.COA", bytesOf(newChart)});
  changes.push_back({"KVGL.CFG", nextRaw});

  // The files must be closed before their contents are replaced; the reload below opens the new
  // state.
  program.CloseDataFiles();
  if (FileError err = switchFiles(dataPath(), changes)) shell::ShowFileError(err);
  program.LoadAllData(false);
  RefreshYearMenu();
  shell::BusyOff();
  program.ShowWhereAmI(true);
  program.ReopenScreen(screen);
}

// Parks the open year as NKVGL and makes the PRKVGL set the open one. StartNewYear later reverses
// this by its returning path.
void GoBackToPriorYear(LedgerProgram& program) {
  if (PROGRAMISOPEN(dataPath(), 2) != 0) return;
  const std::string screen = shellGlobals().ActiveScreen;
  shell::ShowBlankScreen();
  shell::BusyOn();
  if (shell::ShowMsg("Are you sure you want to go back to the prior year?", 0) != 1) {
    shell::BusyOff();
    program.ReopenScreen(screen);
    return;
  }
  clearScreenTags();
  // Saved first, because the parked copies are made from the files on disk.
  program.SaveAllData(false, true);
  // Current to parked, prior to current; a file of the sets that is missing is passed over.
  std::vector<FileChange> changes;
  for (const char* ext : {".TRN", ".COA", ".CFG"}) {
    const std::string cur = std::string("KVGL") + ext, pr = std::string("PRKVGL") + ext, nk = std::string("NKVGL") + ext;
    // Contents are read into the list before anything is switched, so KVGL can be both the source
    // of one change and the target of the next.
    changes.push_back({nk, exists(cur) ? std::optional(readAll(cur)) : std::nullopt});
    changes.push_back({cur, exists(pr) ? std::optional(readAll(pr)) : std::nullopt});
    changes.push_back({pr, std::nullopt});
  }
  program.CloseDataFiles();
  if (FileError err = switchFiles(dataPath(), changes)) shell::ShowFileError(err);
  program.LoadAllData(true);
  shell::SaveAccountFile(program.chart, dataPath());
  // Accounts opened in the newer year join the prior year's chart.
  for (LedgerCoaRec a : recordsOf<LedgerCoaRec>(readAll("NKVGL.COA"))) {
    if (findChartAccount(program.chart, a.Account) > 0) continue;
    // The account is new to this year, so the balance and percentage it has in the newer year must
    // not come with it.
    a.BalanceForward = Currency{};
    a.PriorYearPct = Currency{};
    // StoreAccount is given no record; the account to store is passed through AccountBuffer.
    program.chart.AccountBuffer = a;
    StoreAccount(program.chart, dataPath(), 0, 0, true);
  }
  RefreshYearMenu();
  shell::BusyOff();
  program.ShowWhereAmI(true);
  program.ReopenScreen(screen);
}

// Joins the parked newer year onto the open prior one. periodCount is the number of periods the
// open year has, and the parked ones are placed after them. True is returned only when the files
// were switched; a cancel, a refusal or a failed switch gives false.
bool UndoNewYear(LedgerProgram& program, int periodCount) {
  if (shell::ShowMsg("This selection allows you to undo the 'Start a New Year' function. This selection should "
                     "only be used if a new year was started at the wrong time.\n\nContinue?",
                     0) != 1) {
    return false;
  }
  // Joining works only from the prior year, where NKVGL.TRN exists. Without it, PRKVGL.TRN decides
  // which explanation the user gets.
  if (!exists("NKVGL.TRN")) {
    if (!exists("PRKVGL.TRN")) {
      shell::ShowMsg("No prior year data available", 3);
    } else {
      shell::ShowMsg("To undo the starting of a new year, you must be in the prior year.\n\nTo go back to the prior "
                     "year, click 'File / Go Back to Prior Year'.",
                     3);
    }
    return false;
  }
  if (shell::ShowMsg("Are you sure you want to combine the prior and current year data?", 0, 0, 1, true) != 1) {
    return false;
  }
  if (!exists("NKVGL.COA") || !exists("NKVGL.CFG")) {
    shell::ShowMsg("Missing data files", 3);
    return false;
  }
  const LedgerCfgRec parkedCfg = LedgerCfgRec::fromBytes(upgradeLedgerCfg(readAll("NKVGL.CFG")));
  int parkedPeriods = 0;
  // Takes the highest slot in use and, unlike usedPeriods, does not stop at a gap.
  for (int p = 1; p <= kLedgerMaxPeriods; ++p) {
    if (parkedCfg.PeriodBreaks[p] > 0) parkedPeriods = p;
  }
  const std::int32_t parkedCount = parkedPeriods > 0 ? parkedCfg.PeriodBreaks[parkedPeriods] : 0;
  const std::int32_t oldCount = program.TrnCount;
  // A total equal to the limit is still accepted.
  if (oldCount + parkedCount >= kLedgerMaxTransactions + 1) {
    shell::ShowMsg("Too many transactions", 3);
    return false;
  }
  shell::BusyOn();
  std::vector<LedgerTrnRec> records = recordsOf<LedgerTrnRec>(readAll("KVGL.TRN"));
  // Cuts off the free slots behind the live records so the parked ones follow directly. With 30
  // live records in a file of 80 slots, parked record 1 becomes record 31.
  records.resize(static_cast<std::size_t>(oldCount));
  const std::vector<LedgerTrnRec> parkedTrn = recordsOf<LedgerTrnRec>(readAll("NKVGL.TRN"));
  for (std::int32_t n = 1; n <= parkedCount && static_cast<std::size_t>(n) <= parkedTrn.size(); ++n) {
    records.push_back(parkedTrn[static_cast<std::size_t>(n) - 1]);
  }
  std::vector<LedgerCoaRec> chart(program.chart.ChartAccounts.begin() + 1,
                                  program.chart.ChartAccounts.begin() + 1 + program.chart.ChartCount);
  for (LedgerCoaRec a : recordsOf<LedgerCoaRec>(readAll("NKVGL.COA"))) {
    // Where both years have an account, the open year's version and its opening balance stand;
    // only accounts it lacks are added, with zero figures.
    if (findChartAccount(program.chart, a.Account) > 0) continue;
    a.BalanceForward = Currency{};
    a.PriorYearPct = Currency{};
    chart.push_back(a);
  }
  // Brings the added accounts from the end into account order, comparing the first four characters
  // without regard to case.
  std::stable_sort(chart.begin(), chart.end(), [](const LedgerCoaRec& a, const LedgerCoaRec& b) {
    return upperText(a.Account.substr(0, 4)) < upperText(b.Account.substr(0, 4));
  });
  LedgerCfgRec cfg = program.ledgerCfg();
  LedgerPeriods state{cfg.PeriodBreaks, cfg.CurrentPeriod, static_cast<std::int32_t>(records.size())};
  // Ten periods and seven parked ones exceed 15, so all records go into one period instead.
  const bool onePeriod = periodCount + parkedPeriods > kLedgerMaxPeriods;
  if (onePeriod) {
    CombineOnePer(state);
  } else {
    for (int k = 1; k <= parkedPeriods; ++k) {
      // Parked breaks are raised by the records in front of them: 20 behind 30 records becomes 50.
      state.breaks[periodCount + k] = static_cast<std::int16_t>(parkedCfg.PeriodBreaks[k] + oldCount);
    }
    state.currentPeriod = static_cast<std::int16_t>(periodCount + parkedPeriods);
  }
  cfg.PeriodBreaks = state.breaks;
  cfg.CurrentPeriod = state.currentPeriod;
  std::vector<std::uint8_t> cfgRaw = shellGlobals().Config.raw();
  cfg.encode(cfgRaw);

  program.SaveAllData(false, true);
  program.CloseDataFiles();
  // The joined files and the removal of the parked set go in one list, so the parked state ends
  // with the same switch that takes in its records.
  const FileError err = switchFiles(dataPath(), {{"KVGL.TRN", bytesOf(records)},
                                                 {"KVGL.COA", bytesOf(chart)},
                                                 {"KVGL.CFG", cfgRaw},
                                                 {"NKVGL.TRN", std::nullopt},
                                                 {"NKVGL.COA", std::nullopt},
                                                 {"NKVGL.CFG", std::nullopt}});
  if (err) shell::ShowFileError(err);
  program.LoadAllData(false);
  RefreshYearMenu();
  shell::BusyOff();
  if (!err && onePeriod) {
    shell::ShowMsg("All transactions were combined into a single period. There were too many periods. Use the "
                   "'Start a New Period Here' button to set the period breaks were desired.",
                   3);
  }
  return !err;
}

}  // namespace brisko::ledger
