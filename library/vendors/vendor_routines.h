// The library's exported vendor and memo routines over the process's VendorFiles.
// Positions are 0-based positions in vendor code order; a position outside the index does
// nothing. File errors are not reported: the files are held exclusively, so they only fail
// when the disk does.
#pragma once

#include <cstdint>
#include <string>

#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"

class QWidget;

// Opens KVAP.VND of the data folder and keeps it open: -1 when its length is a whole number
// of records, else 0 (a damaged file, or one that could not be opened).
std::int32_t APOPENVNDFILE(const std::string& dataFolder);
// Opens KVAP.MEM of the data folder and keeps it open.
void APOPENMEMOFILE(const std::string& dataFolder);
// Closes every file the library holds open for the process.
void APCLOSEFILES();

// Builds the vendor index and fills the lists: list 1 with code, tab and name, lists 2 and 3
// with the code, item i standing for position i. Returns the vendor count. Null lists are
// skipped.
std::int32_t APFILLVNDARRAY(QWidget* list1, QWidget* list2, QWidget* list3);
void APGETVND(std::int32_t position, brisko::VendorRec& rec);
void APPUTNEWVND(brisko::VendorRec& rec);
// n > 0 re-sorts the first n entries under the record's (possibly new) code.
void APPUTOLDVND(std::int32_t position, brisko::VendorRec& rec, std::int32_t n, std::int16_t flush);
void APDELETEVENDOR(std::int32_t position);
// Position of the vendor, letters compared without regard to case; -1 when absent or blank.
std::int32_t APVNDARRAYPOS(const std::string& code);

void APFILLMEMOARRAY(std::int32_t vendorCount);
// Record number of the vendor's memo in KVAP.MEM, 0 when none.
std::int16_t APMEMOFILEPOS(const std::string& code);
// The vendor's memo, or the defaults ("Monthly 1", "Monthly 2") when it has none.
void APGETMEMO(const std::string& code, brisko::VendorMemoRec& rec);
void APPUTNEWMEMO(brisko::VendorMemoRec& rec);
void APPUTOLDMEMO(std::int32_t position, std::int32_t n, brisko::VendorMemoRec& rec);
void APDELETEMEMO(std::int32_t position);
void APMEMOCONV(std::int32_t vendorCount);
void APSWAPMEMO();
