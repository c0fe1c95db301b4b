/*
 * Passes the library's plain routine calls on to the process's one VendorFiles object, turning its
 * bool results and flags into the integers that callers use. Nothing is kept here: files and
 * indexes live in that object between calls. A file is opened first, then its index is built, and
 * only then do positions mean anything.
 */
#include "library/vendors/vendor_routines.h"

#include "library/frame/open_files.h"
#include "library/vendors/vendor_files.h"

using brisko::vendorFiles;

std::int32_t APOPENVNDFILE(const std::string& dataFolder) {
  return vendorFiles().openVendorFile(dataFolder) ? -1 : 0;
}

void APOPENMEMOFILE(const std::string& dataFolder) { vendorFiles().openMemoFile(dataFolder); }

// Customer files and whatever else the library holds are closed with the vendor files.
void APCLOSEFILES() { closeAllLibraryFiles(); }

void APGETVND(std::int32_t position, brisko::VendorRec& rec) {
  vendorFiles().getVendor(position, rec);
}

void APPUTNEWVND(brisko::VendorRec& rec) { vendorFiles().putNewVendor(rec); }

void APPUTOLDVND(std::int32_t position, brisko::VendorRec& rec, std::int32_t n,
                 std::int16_t flush) {
  // Any nonzero flush counts as true.
  vendorFiles().putOldVendor(position, rec, n, flush != 0);
}

void APDELETEVENDOR(std::int32_t position) { vendorFiles().deleteVendor(position); }

std::int32_t APVNDARRAYPOS(const std::string& code) { return vendorFiles().vendorPosition(code); }

// Follows the building of the vendor index, because memo entry i is matched to vendor entry i.
void APFILLMEMOARRAY(std::int32_t vendorCount) { vendorFiles().buildMemoIndex(vendorCount); }

std::int16_t APMEMOFILEPOS(const std::string& code) {
  return static_cast<std::int16_t>(vendorFiles().memoRecordOf(code));
}

void APGETMEMO(const std::string& code, brisko::VendorMemoRec& rec) {
  // The whole record is replaced, so nothing the caller had put in rec survives.
  rec = vendorFiles().getMemo(code);
}

void APPUTNEWMEMO(brisko::VendorMemoRec& rec) { vendorFiles().putNewMemo(rec); }

void APPUTOLDMEMO(std::int32_t position, std::int32_t n, brisko::VendorMemoRec& rec) {
  vendorFiles().putOldMemo(position, n, rec);
}

void APDELETEMEMO(std::int32_t position) { vendorFiles().deleteMemo(position); }

void APMEMOCONV(std::int32_t vendorCount) { vendorFiles().convertOldMemos(vendorCount); }

void APSWAPMEMO() { vendorFiles().swapMemoFields(); }
