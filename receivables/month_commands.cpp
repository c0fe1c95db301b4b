/*
 * Runs the menu commands that post to the ledger, move the edited period forward or back, and add
 * the automatic bills. The period commands blank the work area first, so that an entry being
 * edited is stored before any file is read or moved, and normally end by reopening the screen that
 * was shown. PostToLedger serves both its own command and the closing of a period, where its
 * result decides whether the closing goes on. The configuration's PeriodBack, 0 for the current
 * period, steers which branch is taken, and customer balances are changed only after complete sums
 * have been taken.
 */
#include "receivables/month_commands.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "library/customers/customer_files.h"
#include "library/customers/customer_routines.h"
#include "library/dialogs/message_box.h"
#include "platform/forms/menu_item.h"
#include "receivables/charge_runs.h"
#include "receivables/ledger_posting.h"
#include "receivables/period_roll.h"
#include "receivables/receivables_program.h"
#include "runtime/data_file_name.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

using shell::shellGlobals;
namespace fs = std::filesystem;

namespace {

std::string errorText(const FileError& err) { return "Error " + std::to_string(err.number()) + "\n" + err.text; }

// The common start of the commands that change the period's records: the work area emptied,
// which stores what the screen on view holds. Returns the screen that was shown, to come back to.
std::string beginPeriodMove() {
  std::string shown = shellGlobals().ActiveScreen;
  shell::ShowBlankScreen();
  return shown;
}

// Both period commands call this before they close the data files, so the two items start the
// other period with blank tags. An item the menu lacks is skipped.
void forgetPositions() {
  for (const char* name : {"SalesCodes", "Charges"}) {
    if (forms::MenuItem* m = mainMenuItem(name)) m->SetTag("");
  }
}

// The counterpart of beginPeriodMove, given the screen name it returned. It is also called when
// the question was declined before BusyOn, so BusyOff must not depend on a BusyOn before it.
void endPeriodMove(ReceivablesProgram& program, const std::string& screen) {
  shell::BusyOff();
  program.ReopenScreen(screen);
}

// Gives -1 for a file that is missing or cannot be measured, which keeps it apart from an empty
// file's 0: periodsOnFile counts an empty file, File_Click does not.
std::int64_t fileLength(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace

std::string whereAmIText(int periodBack, int transactions, int priorPeriods, const std::string& lastBackup) {
  std::string text = periodBack == 0 ? "Editing current period data"
                                     : "Editing data from " + std::to_string(periodBack) + " period" +
                                           (periodBack >= 2 ? "s" : "") + " ago";
  text += "\n\n" + std::to_string(transactions) + " transactions\n\n" + std::to_string(priorPeriods) +
          " prior period(s) available\n\nLast Backup:  " + (lastBackup.empty() ? "unknown" : lastBackup);
  return text;
}

// Counts from period 1 and stops at the first gap: with files 1, 2 and 4 there and 5 periods to
// keep, the answer is 2, provided kMaxPeriodBack allows it.
int periodsOnFile(const std::string& dataPath, int periodsToKeep) {
  int a = 0;
  while (a < std::min(periodsToKeep, kMaxPeriodBack) && fileLength(findDataFile(dataPath, TransFileName(a + 1))) >= 0) ++a;
  return a;
}

void Where_Click(ReceivablesProgram& program) {
  const ReceivablesCfgRec c = program.cfg();
  const int available = periodsOnFile(shellGlobals().DataPath, c.PeriodsToKeep);
  // The count on file starts at the current period, so the periods already gone back are taken
  // off: 3 on file while editing 1 back leaves 2 prior periods.
  shell::ShowMsg(whereAmIText(c.PeriodBack, program.TransactionCount(), available - c.PeriodBack,
                              shell::LastBackupDate()),
                 3);
}

void File_Click(ReceivablesProgram& program) {
  const ReceivablesCfgRec c = program.cfg();
  if (forms::MenuItem* item = mainMenuItem("NewPeriod")) {
    item->SetCaption(c.PeriodBack == 0 ? "Start a New &Period" : "Go Forward One &Period ");
    item->SetEnabled(program.TransactionCount() != 0);
  }
  if (forms::MenuItem* item = mainMenuItem("BackPeriod")) {
    // The limit is tested first, so no file name is made for a period beyond kMaxPeriodBack. An
    // empty older file leaves the command disabled.
    const bool older = c.PeriodBack < kMaxPeriodBack &&
                       fileLength(findDataFile(shellGlobals().DataPath, TransFileName(c.PeriodBack + 1))) > 0;
    item->SetEnabled(older);
  }
  if (forms::MenuItem* restore = mainMenuItem("AutoRestore")) restore->SetEnabled(c.AutoBackup == 1);
}

void PostToKVGL_Click(ReceivablesProgram& program) {
  if (program.cfg().PostingEnabled != 1) {
    shell::ShowMsg(
        "To use this feature, check the 'Post to KVGL' box on the Configure / General Options screen.", 3);
    return;
  }
  // The screen on view stores an entry being edited first, so that the posting marks what the
  // file holds and no later store takes a mark back.
  const std::string screen = beginPeriodMove();
  shell::BusyOn();
  // The result is not needed here, since the outcomes other than a cancelled date show their own
  // message.
  PostToLedger(program);
  endPeriodMove(program, screen);
}

// Holds the ledger, asks for the date, builds the lines from one reading of the period file, then
// writes ledger and marks from those same bytes. Returning -1 lets NewPeriod_Click close the
// period; 0 stops it, so a period is not closed over entries that failed to post.
int PostToLedger(ReceivablesProgram& program) {
  shell::ShellGlobals& g = shellGlobals();
  const ReceivablesCfgRec c = program.cfg();
  // The progress texts overwrite the status caption, so it is kept here and put back once the
  // lines are collected.
  const std::string kept = shell::mainWindow().LbMsg(0).Caption();
  if (c.PeriodBack != 0) {
    shell::ShowMsg("Only current period charges & payments can be posted to KVGL.", 3);
    return 0;
  }
  // Opened before the date is asked, because the prompt names the ledger period found here. The
  // files stay held while the user types, so that period cannot change before the lines are
  // written.
  LedgerPostingTarget target = LedgerPostingTarget::open(g.DataPath, c.ReceivablesAccount);
  if (target.ledgerOpen()) {
    MBPLAINMSG("Cannot perform this operation while KVGL.TRN is open.");
    return 0;
  }
  if (!target.error().empty()) {
    shell::ShowMsg(target.error() + ". No entries posted.", 3);
    return 0;
  }
  shell::InputRequest ask;
  ask.prompt = "Enter the posting date.\n\nPosting to period " + std::to_string(target.period()) + " of KVGL.";
  ask.defaultText = formatDate(today(), g.DateFmt);
  ask.maxLength = 8;
  ask.dateMode = true;
  const std::string answer = program.AskInput(ask);
  // A blank answer and one that is not a date both count as cancelling.
  const std::optional<DayNumber> date =
      trimText(answer).empty() ? std::nullopt : shell::dateOfBoxText(answer, g.DateFmt, today());
  if (!date) return 0;
  std::vector<std::uint8_t> periodBytes;
  if (!program.TransFile.readAll(periodBytes)) {
    // EIO stands in when the failed read left errno at 0, so the message still names an error.
    shell::ShowMsg(errorText(fileErrorFromErrno(errno ? errno : EIO)) + "\n\nNo entries posted.", 3);
    return 0;
  }
  const PostingLines lines =
      collectPostingLines(ConstBytes(periodBytes), program.Period.index, program.Codes, target.entryAccounts(),
                          c.ReceivablesAccount, *date,
                          [](int percent) { shell::SetStatusText("Posting to KVGL " + std::to_string(percent) + " %"); });
  shell::SetStatusText(kept);
  if (!lines.error.empty()) {
    shell::ShowMsg(lines.error + ". No entries posted.", 3);
    return 0;
  }
  // Must come after the error test, since a refusal may also leave no lines. Nothing new to post
  // counts as success, so the period can still be closed.
  if (lines.lines.empty()) {
    shell::ShowMsg("No new entries to post", 3);
    return -1;
  }
  const LedgerPostingTarget::WriteResult written = target.write(lines, program.TransFile, program.Period.index, periodBytes);
  if (written.full) {
    shell::ShowMsg("Maximum capacity has been reached. No entries posted.", 3);
    return 0;
  }
  // The ledger is written before the entries are marked, so a failure can fall between the two.
  // ledgerWritten tells which side it fell on, and the message must not say that nothing was
  // posted when the ledger already has the lines.
  if (written.error) {
    shell::ShowMsg(errorText(written.error) + (written.ledgerWritten
                                                   ? "\n\nThe entries were posted to KVGL but not all of them could "
                                                     "be marked as posted."
                                                   : "\n\nNo entries posted."),
                   3);
    return 0;
  }
  shell::ShowMsg(postingCompletedText(lines.total), 3);
  return -1;
}

void NewPeriod_Click(ReceivablesProgram& program) {
  shell::ShellGlobals& g = shellGlobals();
  const std::string screen = beginPeriodMove();
  if (shell::ShowMsg("Advance one period?", 0, 0, 0) != 1) return endPeriodMove(program, screen);
  shell::BusyOn();
  ReceivablesCfgRec c = program.cfg();
  // Posting is tried only when the current period is being closed; going forward from an earlier
  // period skips it. A posting that was refused, failed or cancelled ends the command before any
  // file moves.
  if (c.PostingEnabled == 1 && c.PeriodBack == 0 && PostToLedger(program) == 0) {
    return endPeriodMove(program, screen);
  }
  forgetPositions();
  // The sums are taken before anything moves; balances follow only once the files have.
  const CustomerPeriodSums sums = program.SumPeriodByCustomer(true, false);
  if (sums.aborted) return endPeriodMove(program, screen);  // partial sums must move no balance
  program.CloseDataFiles();
  // Taken once, before PeriodBack is changed, because the later steps depend on which kind of move
  // this is.
  const bool closing = c.PeriodBack == 0;
  if (closing) {
    const PeriodShift shift = shiftPeriodFiles(g.DataPath, c.PeriodsToKeep);
    if (shift.error) {
      shell::ShowMsg(errorText(shift.error) + "\n\nmoving " + shift.name +
                         ". The period files were left as they were; no new period was started.",
                     3);
      // The data files were closed for the move, so they are loaded again before the screen comes
      // back.
      program.LoadAllData(true);
      return endPeriodMove(program, screen);
    }
  }
  // A failure here is told but does not stop the command: the period files have already moved, so
  // the new period must still be set up.
  if (!carryBalances(customerFiles(), sums, true, closing)) {
    shell::ShowMsg("Not every customer's balance forward could be written to the customer file.", 3);
  }
  // After a closing the new period is again number 0. Otherwise the number drops by one: from 2
  // periods back to 1.
  c.PeriodBack = static_cast<std::int16_t>(closing ? 0 : c.PeriodBack - 1);
  program.setCfg(c);
  if (closing) ARCLEANCUSTFILE(g.DataPath);
  program.SaveAllData(false);
  program.LoadAllData(true);
  Where_Click(program);
  endPeriodMove(program, screen);
}

void PriorPeriod_Click(ReceivablesProgram& program) {
  const std::string screen = beginPeriodMove();
  if (shell::ShowMsg("Go Back One Period?", 0, 0, 0) != 1) return endPeriodMove(program, screen);
  shell::BusyOn();
  forgetPositions();
  program.CloseDataFiles();
  ReceivablesCfgRec c = program.cfg();
  c.PeriodBack = static_cast<std::int16_t>(c.PeriodBack + 1);
  program.setCfg(c);
  if (!program.OpenTransFile()) return;
  std::vector<ReceivablesInvRec> live;
  readLiveCharges(program.TransFile, live);
  // The index and totals held until now belong to the period just left, so they are rebuilt from
  // the older file before its records are summed.
  program.Period = scanPeriod(live);
  const CustomerPeriodSums sums = program.SumPeriodByCustomer(true, false);
  if (sums.aborted) {
    // Partial sums must move no balance: back to the period that was edited.
    c.PeriodBack = static_cast<std::int16_t>(c.PeriodBack - 1);
    program.setCfg(c);
    program.ReopenDataFiles(true);
    return endPeriodMove(program, screen);
  }
  // The first flag is false where NewPeriod_Click passes true: these sums are carried in the
  // opposite direction. Nothing is being closed, so the second is false too.
  if (!carryBalances(customerFiles(), sums, false, false)) {
    shell::ShowMsg("Not every customer's balance forward could be written to the customer file.", 3);
  }
  program.ReopenDataFiles(true);
  Where_Click(program);
  endPeriodMove(program, screen);
}

void AutoBill_Click(ReceivablesProgram& program) {
  shell::ShowBlankScreen();
  const CivilDate now = civilDateOf(today());
  // Offers today's value as the default and turns the answer into a number; autoBillMonth and
  // autoBillYear decide whether it can be used.
  const auto ask = [&program](const std::string& what, int value, int length) {
    shell::InputRequest r;
    r.prompt = what + " for the Auto Bill entries.\n\nAutomatically advance after 10 seconds.";
    r.defaultText = std::to_string(value);
    r.maxLength = length;
    r.autoOk = true;
    return val(program.AskInput(r));
  };
  const std::optional<int> month = autoBillMonth(ask("Enter the numeric MONTH", now.month, 2));
  // The year is not asked for when the month was refused, and the run needs both as well as a yes
  // to the question.
  const std::optional<int> year = month ? autoBillYear(ask("Enter the YEAR", now.year, 4)) : std::nullopt;
  if (month && year && shell::ShowMsg(autoBillQuestion(*year, *month), 0) == 1) {
    shell::BusyOn();
    const ReceivablesCfgRec c = program.cfg();
    AutoBillRun run;
    run.year = *year;
    run.month = *month;
    run.names = {c.AutoBillNames[0], c.AutoBillNames[1]};
    // Three answers are possible: taxable, not taxable, or nothing for a code that is not on file.
    // The code is brought to 4 characters for the search, and -1 is the stored value for taxable.
    run.codeTaxable = [&program](const std::string& code) -> std::optional<bool> {
      const std::int32_t p = program.Codes.find(fixedText(code, 4), false);
      return p > 0 ? std::optional<bool>(program.Codes[p].Taxable == -1) : std::nullopt;
    };
    const ChargeRunResult result = addAutoBills(program.TransFile, program.Period, program.customerBook(), run);
    shell::ShowMsg(chargeRunMessage("Auto Bill Total: ", result), 3);
    shell::BusyOff();
  }
  // The charges screen is shown whether or not bills were added.
  program.ReopenScreen("Chg");
}

}  // namespace brisko::receivables
