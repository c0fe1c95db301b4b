/*
 * Carries out the commands that close a period, start a year, write the standing charges and
 * import KVAP.QIF. A close works on the data files themselves, so the configuration is saved and
 * the invoice file let go first, and the calling command loads or reopens the data afterwards. The
 * year change builds on the same close, then splits the records between the old year and the new.
 * The import and the standing charges instead append to the open period through a copy of the
 * configuration, which the program takes over once the append has succeeded.
 */
#include "payables/period_commands.h"

#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_rec.h"
#include "library/backup/backup_routines.h"
#include "library/frame/max_warn.h"
#include "library/paths/file_tests.h"
#include "library/qif/qif_routines.h"
#include "library/vendors/vendor_routines.h"
#include "payables/auto_invoices.h"
#include "payables/ledger_posting.h"
#include "payables/new_year.h"
#include "payables/payables_program.h"
#include "platform/forms/menu_item.h"
#include "runtime/data_file_name.h"
#include "runtime/number_format.h"
#include "runtime/regular_file.h"
#include "runtime/text.h"
#include "shell/config_screen.h"
#include "shell/messages.h"
#include "shell/open_screen.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::shellGlobals;

// A negative position means the code is not on file; the ledger line then carries the code, so a
// posting does not stop for a vendor that is gone. closePeriod gets this function as its name
// lookup.
std::string postedVendorName(const std::string& code) {
  const std::int32_t position = APVNDARRAYPOS(code);
  if (position < 0) return code;
  VendorRec vendor;
  APGETVND(position, vendor);
  return vendor.displayName();
}

// Works from KVAP.INV as it lies on disk, so the file must already hold the period whose invoices
// count. The vendor file and the program's vendor count are changed together here.
void DeleteTempVendors(PayablesProgram& program) {
  const PayablesCfgRec c = program.cfg();
  std::vector<std::uint8_t> inv;
  readRegularFile(findDataFile(shellGlobals().DataPath, "KVAP.INV"), inv);
  std::vector<std::string> unpaidCodes;
  // Breaks hold the number of a period's last record, counted from 1. With breaks of 10 and 14 the
  // current period is records 11 to 14, and record 11 starts at byte 10 * kLength.
  for (std::int32_t r = c.PeriodBreaks[c.CurrentPeriod - 1] + 1; r <= c.PeriodBreaks[c.CurrentPeriod]; ++r) {
    const std::size_t at = static_cast<std::size_t>(r - 1) * PayablesInvRec::kLength;
    // A file shorter than the period table says ends the scan before a partial record is decoded.
    if (at + PayablesInvRec::kLength > inv.size()) break;
    const PayablesInvRec rec = PayablesInvRec::decode(ConstBytes(inv).subspan(at, PayablesInvRec::kLength));
    if (!rec.isPaid()) unpaidCodes.push_back(rec.VendorCode);
  }
  // A deletion moves the later vendors down: the same position is looked at again.
  std::int32_t count = program.state.VendorCount;
  for (std::int32_t p = 0; p < count;) {
    VendorRec v;
    APGETVND(p, v);
    const bool temporary = v.Code.find('~') != std::string::npos;
    // The vendor's code is brought to ten characters before the search, the form in which an
    // invoice record holds it; a shorter code would otherwise match nothing.
    if (!temporary || std::find(unpaidCodes.begin(), unpaidCodes.end(), fixedText(v.Code, 10)) != unpaidCodes.end()) {
      ++p;
      continue;
    }
    // The local count falls with each deletion and bounds the loop, so p never runs past the
    // vendors that are left.
    APDELETEVENDOR(p);
    --count;
  }
  program.state.VendorCount = count;
}

namespace {

// Gives the posting code its questions and messages as callbacks, so closePeriod needs no
// knowledge of the shell's message boxes.
PostingDialog shellDialog() {
  PostingDialog dialog;
  dialog.postToPriorYear = [](const std::string& q) { return shell::ShowMsg(q, 0, 0, 0, true) == 1; };
  dialog.choosePeriod = [](const std::string& q) {
    // Any answer other than 1 or 0, a closed box included, abandons the posting instead of picking
    // a period.
    switch (shell::ShowMsg(q, 7, 0, 0)) {
      case 1:
        return LedgerPeriodChoice::New;
      case 0:
        return LedgerPeriodChoice::Current;
      default:
        return LedgerPeriodChoice::Abort;
    }
  };
  dialog.tell = [](const std::string& text, bool beep) { shell::ShowMsg(text, 3, 0, 1, beep); };
  dialog.recurringCapped = [] { MAXWARN(); };
  return dialog;
}

// The close of the current period with the files let go; after a posting the registers
// forget their places and the program holds the new configuration.
PostingOutcome postPeriod(PayablesProgram& program, bool advance) {
  shell::ShellGlobals& g = shellGlobals();
  // Must come before the close, which would otherwise meet a chart of accounts with no entry in
  // it.
  if (program.state.chart.ChartCount == 0) program.AddUnidentifiedAccount();
  // The close reads and replaces KVAP.INV and KVAP.CFG itself.
  const FileError saved = shell::SaveConfig();
  // The file is closed even when the configuration could not be saved, so a caller has to load or
  // reopen the data after a refusal as well.
  program.state.InvoiceFile.close();
  const PostingOutcome outcome =
      saved ? PostingOutcome{PostingResult::Refused, saved, {}, 0}
            : closePeriod(g.DataPath, g.Config.raw(), today(), postedVendorName, shellDialog(), -1, advance);
  if (outcome.error) shell::ShowFileError(outcome.error);
  // Other outcomes leave the program's configuration alone: a failed save, for one, comes back
  // with an empty cfg that would wipe out the period table.
  if (outcome.result == PostingResult::Posted) {
    for (const char* menu : {"Checks", "Invoices"}) {
      if (forms::MenuItem* item = shell::mainWindow().FindMenu(menu)) item->SetTag("");
    }
    program.setCfg(outcome.cfg);
  }
  return outcome;
}

// The year change after "Start a New Year now?": true when the new year started. Whatever
// happens, the caller saves and reloads the data.
bool changeYear(PayablesProgram& program) {
  shell::ShellGlobals& g = shellGlobals();
  PayablesCfgRec c = program.cfg();
  const int period = c.CurrentPeriod;
  // Taken before the close moves the breaks: this is the last record of the old year's period, and
  // recordsBehindBreak needs it later to tell the carried records from the rest.
  const std::int32_t live = c.PeriodBreaks[period];
  // OldYear stands without a question when there are checks in period 1. From period 2 on the user
  // decides, and with no checks at all there is nothing to decide.
  enum class Checks { None, OldYear, NewYear } checks = Checks::OldYear;
  if (program.state.ChecksCount == 0) {
    checks = Checks::None;
  } else if (period > 1) {
    const int answer = shell::ShowMsg(
        "Old: The current checks are part of the old year.\n\nNew: The current checks are part of the new year.", 14, 0,
        1, true);
    // Cancelling is still free at this point, because neither the files nor the configuration have
    // been touched.
    if (answer == 2) return false;
    checks = answer == 1 ? Checks::OldYear : Checks::NewYear;
  }
  // In the year's last period no next period can open: the close only sets the unpaid
  // invoices behind the break.
  const bool advance = period < kMaxPayablesPeriods;
  if (checks == Checks::OldYear) {
    const PostingOutcome outcome = postPeriod(program, advance);
    if (outcome.result != PostingResult::Posted) return false;
    // From here on c describes the files as the close left them, no longer the period the user
    // started from.
    c = outcome.cfg;
  } else {
    // Nothing is posted on this path, so the saving and the closing of the file that postPeriod
    // does for the other one are done here.
    if (const FileError err = shell::SaveConfig()) {
      shell::ShowFileError(err);
      return false;
    }
    program.state.InvoiceFile.close();
  }
  // Read after the close, which may have rewritten KVAP.INV; records read earlier would not fit
  // the breaks in c.
  std::vector<std::uint8_t> inv;
  if (const FileError err = readRegularFile(findDataFile(g.DataPath, "KVAP.INV"), inv)) {
    shell::ShowFileError(err);
    return false;
  }
  // The old year as the prior-year set keeps it, and the records the new year starts with.
  PayablesCfgRec old = c;
  // Each way of treating the checks fills this with the records the new year opens with, while old
  // is brought to what the prior-year set should say.
  std::vector<PayablesInvRec> carried;
  if (checks == Checks::NewYear) {
    carried = moveChecksAside(inv, old);
  } else {
    if (checks == Checks::None) carryUnpaidInvoices(inv, old, false);
    // The close has just opened a period that the old year must not show. After closing period 5
    // the table says 6; break 6 is cleared and the current period set back to 5.
    if (checks == Checks::OldYear && advance) {
      old.PeriodBreaks[period + 1] = 0;
      old.CurrentPeriod = static_cast<std::int16_t>(period);
    }
    carried = recordsBehindBreak(inv, old, live);
  }
  std::string folder = g.DataPath;
  std::string year = std::to_string(offeredYear(inv, old, today()));
  // The year-end copy takes the files as they lie, none held open.
  program.SaveAllData(false);
  // Without a year-end copy the user may still go on; a posted period then stays closed as an
  // ordinary new one, anything else was only set aside in memory.
  if (BACKUPYEAR(&shell::mainWindow(), folder, g.ProgramId, year) == 0 &&
      shell::ShowMsg("Continue with the start a new year process?\n\n(Continuing the new year process at this point "
                     "will not save a 'backup' copy of your current year's data.)",
                     0, 0, 0) != 1 &&
      (checks != Checks::OldYear || advance)) {
    return false;
  }
  // The record is encoded over a copy of the raw configuration, which leaves the live one
  // unchanged should startNewYear fail.
  std::vector<std::uint8_t> oldRaw = g.Config.raw();
  old.encode(Bytes(oldRaw));
  std::vector<std::uint8_t> newRaw;
  if (const FileError err = startNewYear(g.DataPath, oldRaw, inv, carried, newRaw)) {
    shell::ShowMsg("The new year could not be started: " + err.text + "\n\nThe old year is kept as it was.", 3);
    return false;
  }
  // The new configuration goes in before the files are opened, so the period table and the records
  // belong to the same year. The temporary vendors come last, since their check reads the new
  // KVAP.INV.
  g.Config.raw() = newRaw;
  program.OpenDataFiles();
  DeleteTempVendors(program);
  return true;
}

}  // namespace

void NewPeriod_Click(PayablesProgram& program) {
  shell::ShellGlobals& g = shellGlobals();
  // A nonzero answer ends the command before the screen or the data is touched.
  if (PROGRAMISOPEN(g.DataPath, 1) != 0) return;
  // Kept as a copy because blanking the screen can change ActiveScreen, and the name is needed at
  // the end.
  const std::string screen = g.ActiveScreen;
  shell::ShowBlankScreen();
  shell::BusyOn();
  if (postPeriod(program, true).result == PostingResult::Posted) {
    // The vendors are thinned out before the save and the load, so the lists are rebuilt from what
    // is left.
    DeleteTempVendors(program);
    program.SaveAllData(false);
    program.LoadAllData(true);
  } else {
    // A refused close has still closed the invoice file, so it is opened again here.
    program.ReopenDataFiles();
  }
  shell::BusyOff();
  program.Where_Click();
  program.ReopenScreen(screen);
}

void NewYear_Click(PayablesProgram& program) {
  if (PROGRAMISOPEN(shellGlobals().DataPath, 1) != 0) return;
  shell::ShowBlankScreen();
  shell::BusyOn();
  // changeYear runs only after a yes. Its failures and a plain no end alike, with the message that
  // no year was started.
  const bool started = shell::ShowMsg("Start a New Year now?", 0, 0, 0) == 1 && changeYear(program);
  // Needed on both outcomes: changeYear can return false after the invoice file was closed or a
  // period was posted.
  program.SaveAllData(false);
  program.LoadAllData(true);
  shell::BusyOff();
  if (started) {
    program.Where_Click();
  } else {
    shell::ShowMsg("New Year not started", 3);
  }
  shell::ShowScreen(shell::backgroundScreen());
}

void AutoInv_Click(PayablesProgram& program) {
  if (shell::ShowMsg("Post Auto Invoices?", 0, 0, 1) != 1) return;
  shell::ShowBlankScreen();
  shell::BusyOn();
  PayablesState& s = program.state;
  // A negative count is raised to 0 first; cast to size_t as it is, it would ask for an enormous
  // vector.
  std::vector<AutoVendor> vendors(static_cast<std::size_t>(std::max(s.VendorCount, 0)));
  for (std::int32_t p = 0; p < s.VendorCount; ++p) {
    AutoVendor& v = vendors[static_cast<std::size_t>(p)];
    APGETVND(p, v.vendor);
    APGETMEMO(v.vendor.Code, v.memo);
  }
  // The third argument is the room left under the year's record limit, so the run knows how many
  // records it may make.
  const AutoRun run = autoInvoices(vendors, today(), kMaxPayablesRecords - s.LiveRecordCount);
  PayablesCfgRec c = program.cfg();
  // appendRecords works on the copy c, which becomes the program's configuration only if the
  // records went in.
  if (const FileError err = s.appendRecords(c, run.records)) {
    shell::ShowFileError(err);
  } else {
    program.setCfg(c);
  }
  program.ReopenDataFiles();
  shell::BusyOff();
  if (run.anyCheck) {
    shell::ShowMsg(autoChecksText(run), 3);
    shell::ShowScreen(shell::backgroundScreen());
  } else {
    shell::ShowMsg("Auto Inv. Total: " + formatNumber(run.invoiceTotal, "0.00"), 3);
    program.ShowInvFrm();
  }
}

void DoQIF_Click(PayablesProgram& program) {
  shell::ShellGlobals& g = shellGlobals();
  if (PROGRAMISOPEN(g.DataPath, 1) != 0) return;
  shell::ShowBlankScreen();
  shell::BusyOn();
  PayablesState& s = program.state;
  PayablesCfgRec c = program.cfg();
  const std::int32_t count = QIFREAD(g.DataPath, c.CashAccount);
  // The file is taken whole or refused whole. A sum exactly at the limit still fits.
  if (count > 0 && count + s.LiveRecordCount > kMaxPayablesRecords) {
    shell::ShowMsg("Too much data to read", 3);
  } else if (count > 0) {
    std::vector<QifTrnRec> entries(static_cast<std::size_t>(count));
    // Entries are numbered from 1 in the library and from 0 in the vector: entry 1 goes into slot
    // 0.
    for (std::int32_t i = 1; i <= count; ++i) QIFGET(i, entries[static_cast<std::size_t>(i - 1)]);
    const QifLines lines = qifCheckLines(entries, g.DateFmt, today());
    // badEntry counts from 1 and 0 means none. It is tested before the append, so one unreadable
    // date keeps the whole file out.
    if (lines.badEntry != 0) {
      const std::string date = trimText(entries[lines.badEntry - 1].DateText);
      shell::ShowMsg("Transaction " + std::to_string(lines.badEntry) + " of KVAP.QIF is dated \"" + date +
                         "\", which is not a date.\n\nNothing imported.",
                     3);
    } else if (const FileError err = s.appendRecords(c, lines.records)) {
      shell::ShowFileError(err);
    } else {
      // The lists and totals took the lines in: the files are saved and opened again.
      program.setCfg(c);
      program.ReopenDataFiles();
      shell::ShowMsg(std::to_string(count) + " entries imported", 3);
    }
  }
  // Reached by every path after QIFREAD, including refusals and an empty file, so the reader's
  // data does not outlast the command.
  QIFCLEANUP();
  shell::BusyOff();
  program.ShowCheckFrm();
}

}  // namespace brisko::payables
