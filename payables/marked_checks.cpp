/*
 * Prints checks for the marked invoices or for one quick check. The marked run plans its checks
 * from the whole unpaid list, prints a page for each, and only then records the plan, cut down to
 * the pages that were started, and stores the next number. The quick check is printed from the
 * values passed in and changes no records. Both set ToPrinter for the time of printing and must
 * reset it on the way out.
 */
#include "payables/marked_checks.h"

#include "library/print/print_job.h"
#include "payables/check_numbers.h"
#include "payables/check_print.h"
#include "payables/check_run.h"
#include "payables/payables_program.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/messages.h"
#include "shell/micr_commands.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payables {
namespace {

constexpr const char* kRunTitle = "KVAP Checks";

bool selectPrinter(QWidget* owner, const PayablesCfgRec& c, std::int16_t smallPaper, std::string title) {
  std::string printer = shell::ResolvePrinterName(rtrimText(c.FormsPrinter));
  std::int32_t copies = 1;
  return PRNSELECT(owner, printer, copies, 1, smallPaper, title, c.FormsBin) == 1;
}

// MICR forms get their face and MICR line first; only a numbered check moves the MICR counter.
void printMicrFace(const PayablesCfgRec& c, const std::string& number) {
  // The number test also guards std::stoi, which throws on text that does not start with a number.
  if (!isMicrCheckType(c.CheckType) || !isCheckNumber(number)) return;
  shell::PrintMicrCheckFace(std::stoi(trimText(number)), 1, 0);
}

}  // namespace

bool PrintMarkedChecks(PayablesProgram& program, QWidget* owner, const std::function<void(const std::string&)>& status) {
  PayablesState& s = program.state;
  // A copy: the new check number reaches the program only through setCfg after the checks are
  // recorded.
  PayablesCfgRec c = program.cfg();
  std::vector<PayablesInvRec> unpaid;
  bool anyMarked = false;
  // Unmarked invoices go into the list as well, so entry p - 1 of the vector is always position p
  // of the register.
  for (std::int32_t p = 1; p <= s.UnpaidCount; ++p) {
    PayablesInvRec rec;
    if (!s.read(s.UnpaidIndex[static_cast<std::size_t>(p)], rec)) return false;
    anyMarked = anyMarked || rec.Marked != 0;
    unpaid.push_back(rec);
  }
  if (!anyMarked) {
    shell::ShowMsg("No invoices have been marked for payment", 3);
    return false;
  }
  shell::InputRequest ask;
  ask.prompt =
      "Press <Enter> to accept the starting check number or enter a new number below.\nNOTE: The invoice and check "
      "listings will be updated.";
  ask.defaultText = trimText(proposedCheckNumber(c, shell::shellGlobals().DataPath));
  ask.maxLength = 5;
  ask.upperCase = true;
  const std::string first = rtrimText(program.AskInput(ask));
  if (trimText(first).empty()) return false;

  const CheckPositions at = checkPositionsFor(c);
  if (!selectPrinter(owner, c, at.smallPaper, kRunTitle)) return false;
  status("Printing ...");
  shell::reportOutput().ToPrinter = -1;
  // StartPrintJob answers -1 for success; any other value means the page could not start.
  if (shell::StartPrintJob(kRunTitle, false, true) != -1) {
    PRNENDDOC();
    shell::reportOutput().ToPrinter = 0;
    return false;
  }
  // Chosen before planning, because the number of lines its stub holds goes into the plan.
  const StubFont stub = selectStubFont(c);
  CheckRunPlan plan = planCheckRun(unpaid, stub.capacity, first);
  for (std::size_t i = 0; i < plan.checks.size(); ++i) {
    const PlannedCheck& check = plan.checks[i];
    // The first check uses the page opened above; each later one starts its own here.
    if (i > 0 && shell::StartPrintJob(kRunTitle, false, false) != -1) {
      // The checks not printed keep their marks; the next run starts with this one's number.
      plan.nextNumber = isCheckNumber(check.number) ? check.number : "";
      plan.wrapped = false;
      // Leaves only printed checks to be recorded. If 1001 to 1003 are planned and the third page
      // fails, i is 2, so 1001 and 1002 are kept and 1003 is the next number.
      plan.checks.resize(i);
      break;
    }
    status("Preparing Check Number ... " + trimText(check.number));
    printMicrFace(c, check.number);
    PrintPayablesCheck({check.number, check.total, program.ChosenCheckDate, check.lines},
                       checkPayeeOf(check.vendorCode, c.PrintMemoOnChecks != 0), c, at, stub, false);
    PRNENDPAGE();
  }
  PRNENDDOC();
  shell::reportOutput().ToPrinter = 0;
  if (plan.checks.empty()) return false;
  if (const FileError err = recordCheckRun(s, plan, program.ChosenCheckDate)) {
    shell::ShowFileError(err);
    program.ReopenDataFiles();
    return true;
  }
  // An empty next number leaves the stored counter as it was, as when the run stops at a check
  // whose number is not numeric.
  if (!plan.nextNumber.empty()) c.NextCheckNumber = plan.nextNumber;
  program.setCfg(c);
  program.ReopenDataFiles();
  if (plan.wrapped) shell::ShowMsg(kCheckNumbersWrappedText, 3);
  return true;
}

bool PrintQuickCheck(PayablesProgram& program, QWidget* owner, const std::string& vendorCode,
                     const std::string& checkNumber, const std::string& invoiceNumber, Currency amount) {
  const PayablesCfgRec c = program.cfg();
  shell::reportOutput().ToPrinter = -1;
  if (!selectPrinter(owner, c, 0, "KVAP Quick Check")) {
    shell::reportOutput().ToPrinter = 0;
    return false;
  }
  if (shell::StartPrintJob("KVAP Quick Check", false, true) == -1) {
    const CheckPositions at = checkPositionsFor(c);
    printMicrFace(c, checkNumber);
    const StubFont stub = selectStubFont(c);
    const std::string number = fixedText(rtrimText(checkNumber), 5);
    // The stub has a single line, which carries the check's full amount and the check date as the
    // invoice's date.
    PrintPayablesCheck({number, amount, program.ChosenCheckDate, {{program.ChosenCheckDate, invoiceNumber, amount}}},
                       checkPayeeOf(vendorCode, c.PrintMemoOnChecks != 0), c, at, stub, true);
    PRNENDPAGE();
  }
  PRNENDDOC();
  shell::reportOutput().ToPrinter = 0;
  return true;
}

}  // namespace brisko::payables
