// The MICR check commands of payables' and payroll's File menu: the settings dialog, a test
// check and a blank numbered check, printed on the forms printer through the library.
#pragma once

#include <cstdint>

namespace brisko::forms {
class MenuItem;
}

namespace brisko::shell {

class OpenFrm;

// "Setup": the library's MICR setup over the program's forms printer.
void MicrSetupCommand();
// "Print a Test Check": check number 0, VOID, the MICR height note; the number stays.
void PrintMicrTestCheck();
// "Print a Blank Check": asks for the number (the next one offered) and prints a check to be
// filled in by hand; nothing for 0 or less, a cancelled prompt or no number.
void PrintBlankMicrCheck();

// The fixed parts and MICR line of one check on the page the caller started, with the logo
// of the MICR settings shown through the main window's CkImg; mode 1 is a real check, whose
// number + 1 becomes the next number.
void PrintMicrCheckFace(std::int32_t number, std::int32_t mode, std::int32_t blankForm);

// Adds "&MICR Check Printing" with the three commands under `file`.
void AddMicrMenu(OpenFrm& frm, forms::MenuItem& file);

}  // namespace brisko::shell
