// Closing a payables period into the general ledger of the same data folder: the period's
// checks (and, with accrual accounting, its open invoices) become ledger lines behind the
// ledger's last live record, in its last period or a new one that also gets the recurring
// entries of the last; unknown accounts join the chart; payables' period ends with its check
// lines and the next one starts with the invoices still unpaid, carried forward.
//
// Every file the close changes (KVGL.TRN, KVGL.CFG, KVGL.COA, KVAP.INV, KVAP.CFG, KVAP.ACR)
// goes through one switch with its own journal, so that a program killed at any point leaves
// the folder as before or as after; `recoverPosting` finishes or undoes such a switch before
// the files are loaded. No intermediate posting file is written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_trn.h"
#include "formats/payables/payables_cfg_rec.h"
#include "runtime/day_date.h"
#include "runtime/file_error.h"
#include "runtime/file_switch.h"

namespace brisko::payables {

// The journal and files of a period close.
const FileSwitchSet& postingFiles();
FileError recoverPosting(const std::string& dataPath);

// What the close asks and tells on its way; the texts are the callers' to show.
enum class LedgerPeriodChoice { New, Current, Abort };
struct PostingDialog {
  // "KVGL is using prior year data.\n\nPost to prior year KVGL?": true for Yes.
  std::function<bool(const std::string& question)> postToPriorYear;
  // "Add transactions to a new KVGL period, the current KVGL period, or abort?"
  std::function<LedgerPeriodChoice(const std::string& question)> choosePeriod;
  // A refusal or a notice (button set 3); `beep` for the refusals that beep.
  std::function<void(const std::string& text, bool beep)> tell;
  // More than 250 recurring entries: the first 250 are copied (the library's MAXWARN).
  std::function<void()> recurringCapped;
};

enum class PostingResult { Posted, Refused, Empty };
struct PostingOutcome {
  PostingResult result = PostingResult::Refused;
  FileError error;       // a file that could not be read or written; nothing changed
  PayablesCfgRec cfg;    // Posted: the configuration of the next period, as written
  int ledgerPeriod = 0;  // Posted: the ledger period the lines went into
};

// Closes the current period of `cfg` over the folder's files. KVAP.INV and KVAP.CFG must not
// be held open. `cfgRaw` is KVAP.CFG's content as the program keeps it (its bytes beyond the
// record are kept). `vendorName` names a vendor code's lines. `stopAfter` (tests only) ends
// the switch as a killed program would, after that many renames.
// `advance` false (the year change in the year's last period): the unpaid invoices are set
// behind the period's break but no next period opens.
PostingOutcome closePeriod(const std::string& dataPath, const std::vector<std::uint8_t>& cfgRaw, DayNumber today,
                           const std::function<std::string(const std::string&)>& vendorName,
                           const PostingDialog& dialog, int stopAfter = -1, bool advance = true);

// The texts of the close.
inline constexpr const char* kPriorYearQuestion = "KVGL is using prior year data.\n\nPost to prior year KVGL?";
inline constexpr const char* kLedgerPeriodQuestion =
    "Add transactions to a new KVGL period, the current KVGL period, or abort?";
inline constexpr const char* kNewLedgerYearFirst = "Start a new year in KVGL first";
inline constexpr const char* kPeriodNotStarted = "New period not started";
inline constexpr const char* kLedgerDataInvalid =
    "New period not started, KVGL data is invalid.\n\nRestore KVGL data from a backup or run KVGL and use File / "
    "Change Period Breaks / Auto Reset to attempt repair of KVGL data.";
inline constexpr const char* kLedgerFull = "New period not started, KVGL capacity reached.";

// The current period's records of KVAP.INV (`bytes`, 65 a record) with the paid ones first
// and the unpaid ones behind them, carried forward; the period's break drops by their count
// and (with `advance`) the next period opens holding exactly them.
void carryUnpaidInvoices(std::vector<std::uint8_t>& bytes, PayablesPostingCfg& cfg, bool advance = true);

}  // namespace brisko::payables
