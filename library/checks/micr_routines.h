// Checks on blank stock: the fixed parts of a check (company and bank blocks, captions, stub
// headings, signature lines, logo) and its MICR line, from the MICR settings of the data
// folder (KVMICR.DAT), which also keep the next check number.
#pragma once

#include <cstdint>
#include <string>

#include "platform/print/picture.h"

class QWidget;

// Prints one check's fixed parts into the page the caller has started, then leaves the
// library's font removed for the caller's own. mode 2 prints a test check (VOID, the MICR
// height note, number unchanged); any other mode a real one, after which the next number is
// checkNumber + 1 (1 when checkNumber is outside 1 to 99999). blankForm non-zero adds the
// rules and captions of a check filled in by hand. An empty `logo` prints none. A missing
// settings file is created; the first check after the settings were saved warns, unless it
// is a test check, that no test check may have been printed.
void MICRPC(const std::string& dataFolder, std::int32_t checkNumber, std::int32_t mode,
            std::int32_t style, const std::string& company1, const std::string& company2,
            const std::string& company3, const std::string& company4, std::int32_t blankForm,
            std::int32_t halfLines, const brisko::print::Picture& logo);

// The "Setup MICR Check Printing" dialog over the settings of `dataFolder`. `printerName` is
// the forms printer whose fonts fill the body-font list. The other arguments are the
// callers' and not read. Changes none of its arguments.
void MICRSETUP(QWidget* owner, const std::string& dataFolder, const std::string& clientName,
               std::int32_t checkType, const std::string& company1, const std::string& company2,
               const std::string& company3, const std::string& company4,
               std::int32_t topMargin, const std::string& printerName);

// The next check number as plain digits: "" without a settings file, "1" when the stored
// number is outside 1 to 99999.
std::string MICRGNCN(const std::string& dataFolder);
// Stores `number` as the next check number, unchecked; does nothing without a settings file.
void MICRPNCN(const std::string& dataFolder, std::int32_t number);
// The logo file's path without surrounding blanks; "" without a settings file.
std::string MICRGGFN(const std::string& dataFolder);

namespace brisko::micr {

// 1 when `routing` is a nine-character ABA routing number above 0 whose ninth digit is its
// check digit (weights 3, 7, 1; a non-digit counts as 0), else 0.
std::int32_t ABACHECK(const std::string& routing);

// Selects the MICR face at `points` on the current page (the library's font of the moment
// removed first): black, transparent.
void MICRSELECTFONT(float points);

// Height of "W" in the current font, in device units.
std::int32_t MICRLINEHEIGHT();

}  // namespace brisko::micr
