// The W-2 on paper: the fields of one wage statement placed two forms a sheet or one
// employee's four copies a sheet, onto preprinted forms or onto plain paper, where the blank
// forms of each sheet are drawn first. Everything draws on the print engine's open page; the
// print run asks the questions, counts the forms and ends the page and the job.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "payroll/entry/payroll_store.h"
#include "payroll/reports/form_page.h"
#include "payroll/reports/w2_data.h"

namespace brisko::payroll {

// The run's style and the margin adjustments as the screen holds them (inches).
struct W2Style {
  bool fourUp = false;
  bool plainPaper = false;
  bool allocTips = false;  // box 8 prints only when ticked (or on the test form)
  double leftInches = 0;
  double topInches = 0;
  double inBetweenInches = 0;  // preprinted forms only
};
// Inches as whole twips, halves to the even number.
int w2Twips(double inches);

// The employer as the forms print it: the four company lines upper-cased, the two IDs.
struct W2Employer {
  std::array<std::string, 4> lines;
  std::string federalId, stateId;
};
W2Employer w2Employer(const PayrollCfgRec& cfg);

// One employee as the forms print it, texts upper-cased.
struct W2Employee {
  bool test = false;
  std::int32_t ssn = 0;
  std::string firstAndInitial, last;  // two up
  std::string fullName;               // four up, first name first
  std::string street, cityLine;
  std::string state;  // 2 characters
  std::string memo;   // 40: an Indiana employee's county code follows its "#"
};
// The parser may clean the record's name, as the employee table's split does.
W2Employee w2Employee(PayrollEmpRec& e, const NameParser& parse);
// The test form's employee, and its amounts: every box 9999999.99.
W2Employee w2TestEmployee();
W2Amounts w2TestAmounts();

// The screen's W-2 configuration as printing needs it.
struct W2FormConfig {
  W2Boxes boxes;            // box[n]: the text of box n's list (kW2NotUsed when unused)
  std::string code12a;      // box 12a's code
  std::string njRegNumber;  // blank: no New Jersey line
};

// Box 20 of an employee: an Indiana county code "C-nn" from the memo, else box 19's heading.
std::string w2Locality(const W2Employee& e, const W2Boxes& boxes);

// Where the fields of a form go: line n lies (n - 1) lines below the form's top, which is a
// fixed 140 twips plus the form's offset plus the top adjustment down the paper; x is from
// the paper's left edge, moved by the left adjustment. Amounts as "0.00", decimal-aligned.
class W2Fields {
 public:
  static constexpr int kFieldTop = 140;
  W2Fields(int leftTwips, int topTwips, int formOffset);
  void font(int size, bool bold = false, const char* face = "Courier New");
  void text(double line, int x, const std::string& t);
  void amount(double line, int x, Currency a);

 private:
  FormPage page_;
  double shift_;
};

// The blank plain-paper forms of one sheet, margins in twips. copyType 1 captions Copy 1,
// 2 Copy D, any other Copy A with its notes.
void PW2A(int copyType, int leftTwips, int topTwips);
void PW24(int leftTwips, int topTwips);

// The sheets of one print run: make one for each run, after the job has started.
class W2Sheets {
 public:
  W2Sheets(const W2Style& style, W2Employer employer, W2FormConfig config);

  // One W-2 two up (the upper form, then the lower one, then a new sheet) or one employee's
  // four copies four up (a sheet each); on plain paper each sheet's forms are drawn first,
  // captioned by `copyType`. The test employee prints "TEST W-2" for the control number.
  // A new sheet goes through the shell's PrintNewPage (a refused page sets AbortPrint).
  void PrintW2(const W2Employee& e, const W2Amounts& a, int controlNumber, int copyType);

 private:
  void twoUp(const W2Employee& e, const W2Amounts& a, int controlNumber);
  void fourUpRow(const W2Employee& e, const W2Amounts& a, int controlNumber);
  void drawSheet(int copyType);

  W2Style style_;
  W2Employer employer_;
  W2FormConfig config_;
  int leftTwips_, topTwips_;
  int sheetSlot_ = 0;
  int formOffset_ = 0;
};

}  // namespace brisko::payroll
