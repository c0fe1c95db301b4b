// The printed "Sales Code Listing for <company> as of <date>": every code with its
// description, default price, tax status and, while posting is on, its ledger account.
#pragma once

class QWidget;

namespace brisko::receivables {

class ReceivablesProgram;

// Chooses the report printer (a cancel prints nothing) and prints the table.
void PrintSalesCodeListing(ReceivablesProgram& program, QWidget* owner);

}  // namespace brisko::receivables
