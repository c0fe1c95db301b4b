// One print job of the W-2 screen: a test W-2, the W-2s of all employees, of one, of those from
// a chosen one on, of one state's, or the W-3. Plain code over the screen's choices: the
// dialogs and the printer's job are behind W2RunIo and the forms on the page behind
// W2FormPrinter, so the run's questions, control numbers and failures are tested alone.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/payroll_store.h"
#include "payroll/reports/w2_data.h"
#include "runtime/currency.h"
#include "shell/program_hooks.h"

namespace brisko::payroll {

enum W2Mode : int { kW2All = 0, kW2One = 1, kW2FromOne = 2, kW2Test = 3, kW2State = 4, kW2W3 = 5 };

// What the screen shows when "Print" is clicked.
struct W2RunChoice {
  int mode = kW2Test;
  bool twoUp = true;
  bool plainPaper = false;
  bool allocatedTips = false;  // "Allocated Tips" ticked
  int listIndex = 0;           // the employee chosen for modes 1 and 2, from 0
  std::string state;           // mode 4: the state list's text, "{XX}" for a blank state
  std::string code12a;         // box 12a's code
  std::string left = "0.00", top = "0.00", inBetween = "0.00";  // the margin boxes, inches
};

struct W3Contact {
  std::string person, phone, email, fax;
};

// What lasts while the screen is open: the year's data, the boxes as the drop-downs stand, and
// the answers a later run of the same showing offers again.
struct W2Showing {
  W2YearData year;
  W2Boxes boxes;
  std::vector<Currency> allocTips;  // 0..empCount + 1
  bool tipsEntered = false;
  std::string njRegNumber;
  W3Contact contact;
};

// What stays the same for every form of one run.
struct W2PrintSetup {
  const PayrollCfgRec* cfg = nullptr;
  W2RunChoice choice;
  W2Boxes boxes;  // box[n]: the text of box n's list
  std::string njRegNumber;
};

// The W-3's employer part, when printed: the answers to the five prompts.
struct W3Answers {
  std::string state;
  W3Contact contact;
};

// The dialogs, the printer job and the screen's status as a run uses them.
class W2RunIo {
 public:
  virtual ~W2RunIo() = default;
  virtual bool selectPrinter() = 0;  // false: refused
  virtual bool startJob() = 0;       // the document and its first page
  virtual int printerResolution() = 0;
  // `noCancel`: the dialog's Cancel button is off.
  virtual std::string askInput(const shell::InputRequest& request, bool noCancel = false) = 0;
  virtual int showMessage(const std::string& text, int buttonSet, int size, bool beep = false) = 0;
  // Lets pending window events run; true once "Abort" was clicked.
  virtual bool aborted() = 0;
  virtual void status(const std::string& text) = 0;  // "" hides it
  virtual void enableControls(bool enabled) = 0;
  virtual void endPage() = 0;
  virtual void endJob() = 0;
};

// The forms on the page: what a run places, through the print engine's open job.
class W2FormPrinter {
 public:
  virtual ~W2FormPrinter() = default;
  virtual void begin(const W2PrintSetup& setup) = 0;
  // One W-2 (two up) or one employee's four copies (four up), a new sheet when due and the
  // blank forms first on plain paper; `emp` nullptr is the test form.
  virtual void printW2(PayrollEmpRec* emp, const W2Amounts& amounts, int controlNumber, int copyType) = 0;
  // `company` nullptr: no employer data (it is preprinted).
  virtual void printW3(const W3Totals& totals, const W3Answers* company) = 0;
};

// Asks the allocated tips when "Allocated Tips" is ticked: every employee, or for mode 1 the
// chosen one only (then the "entered" state stays as it was).
void GetAllocTips(W2RunIo& io, W2Showing& sh, const W2RunChoice& choice, const NameParser& parse,
                  bool lastNameFirst);

// The click of "Print".
void PrintW2Run(W2RunIo& io, W2FormPrinter& forms, W2Showing& sh, const PayrollCfgRec& cfg,
                const W2RunChoice& choice, const NameParser& parse, bool lastNameFirst);

}  // namespace brisko::payroll
