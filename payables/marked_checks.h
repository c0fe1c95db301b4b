// The invoice register's check run: asks the starting number and the printer, prints one
// check per vendor's run of marked invoices and records them as check lines of KVAP.INV.
#pragma once

#include <functional>
#include <string>

#include "runtime/currency.h"

class QWidget;

namespace brisko::payables {

class PayablesProgram;

// Runs on the program's check date, which the caller has settled. `status` shows the
// progress line. A blank or cancelled number, a refused printer or a first page that cannot
// start leaves the files as they were; a later page that cannot start ends the run, the
// checks printed so far recorded and NextCheckNumber the number the next would have had.
// True when checks were recorded (the data was saved and reopened).
bool PrintMarkedChecks(PayablesProgram& program, QWidget* owner, const std::function<void(const std::string&)>& status);

// The quick check just stored, printed on its own page. False when the printer was refused.
bool PrintQuickCheck(PayablesProgram& program, QWidget* owner, const std::string& vendorCode,
                     const std::string& checkNumber, const std::string& invoiceNumber, Currency amount);

}  // namespace brisko::payables
