// The File menu's year commands: "Start a New Year" / "Return to Current Year" and
// "Previous Year", and the menu's opening rules that offer them.
#pragma once

namespace brisko::payroll {

class PayrollProgram;

// Opening the File menu: "&Previous Year" with a prior year of checks, the year item with
// checks on file (captioned by a parked year), "&MICR Check Printing" for check types above 12.
void FileMenu_Click(PayrollProgram& program);
void YearItem_Click(PayrollProgram& program);
void PreviousYear_Click(PayrollProgram& program);

}  // namespace brisko::payroll
