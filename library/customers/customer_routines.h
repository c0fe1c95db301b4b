// The library's exported customer routines over the process's CustomerFiles. Positions are
// 0-based positions in customer code order; a position outside the index does nothing.
// Records are in the caller's form (CustomerRec); the file holds them without the alignment.
#pragma once

#include <cstdint>
#include <string>

#include "library/customers/customer_rec.h"

class QWidget;

// Opens KVAR.CUS of the data folder and keeps it open: -1 when its length is a whole number
// of records, else 0 (a damaged file, or one that could not be opened).
std::int32_t AROPENCUSTFILE(const std::string& dataFolder);
// Closes the customer file, then every file the library holds open for the process.
void ARCLOSEFILES();

// Builds the index and fills the lists: lists 1 and 2 with the code, list 4 with code, tab
// and name, list 3 with the ZIP (7 characters), a tab and list 4's text, its item data the
// number of that list 4 item. Returns the customer count. Null lists are skipped.
std::int32_t ARFILLCUSTARRAY(QWidget* list1, QWidget* list2, QWidget* list3, QWidget* list4);
void ARGETCUST(std::int32_t position, brisko::CustomerRec& rec);
void ARPUTNEWCUST(brisko::CustomerRec& rec);
// n > 0 re-sorts the first n entries under the record's (possibly new) code.
void ARPUTOLDCUST(std::int32_t position, brisko::CustomerRec& rec, std::int32_t n,
                  std::int16_t flush);
void ARDELETECUSTOMER(std::int32_t position);
// Position of the customer, letters compared without regard to case; -1 when absent or blank.
std::int32_t ARCUSTARRAYPOS(const std::string& code);
// Compacts KVAR.CUS at a new period: the live customers in code order, deleted ones gone. A
// failure is reported and leaves the file as it was. The caller fills its lists again.
void ARCLEANCUSTFILE(const std::string& dataFolder);
// Selects the items of `list` whose customers have statements by e-mail (wantEmail non-zero)
// or not (0); other items are deselected. An item stands for the customer of its own
// position when byPosition is non-zero, else for the position in its item data.
void ARSELECTEMAIL(QWidget* list, std::int32_t wantEmail, std::int32_t byPosition);
