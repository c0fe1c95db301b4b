/*
 * Keeps the remembered tax form entries in a fixed-length binary record and turns dialog text into
 * amounts, counts and PINs. Loading starts from a blank record, prefers the user's file and falls
 * back to the program folder's copy; saving writes to the user's folder alone. decode and encode
 * share one table of text positions, so both directions follow the same layout. The number readers
 * build on each other: a count is a rounded amount, and an amount is parsed from the leading
 * number.
 */
#include "payroll/reports/tax_form_info.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/system/special_folders.h"
#include "runtime/atomic_write.h"
#include "runtime/regular_file.h"
#include "runtime/text.h"

namespace brisko::payroll {
namespace {

constexpr const char* kFileName = "KVPR.94x";

// One text of the record: the member it belongs to and its byte range. The gap from 396 to 412 in
// the table holds numbers, and the last text ends at 564, the record length, so a changed width
// shifts everything behind it.
struct TextField {
  std::string TaxFormInfoRec::*field;
  std::size_t offset, width;
};
constexpr TextField kTexts[] = {
    {&TaxFormInfoRec::DesigneeName941, 16, 52},      {&TaxFormInfoRec::DesigneePhone941, 68, 20},
    {&TaxFormInfoRec::DesigneePin941, 88, 8},        {&TaxFormInfoRec::SignerNameTitle941, 96, 52},
    {&TaxFormInfoRec::SignerPhone941, 148, 20},      {&TaxFormInfoRec::PreparerFirm941, 168, 52},
    {&TaxFormInfoRec::PreparerStreet941, 220, 52},   {&TaxFormInfoRec::PreparerCityState941, 272, 52},
    {&TaxFormInfoRec::PreparerZip941, 324, 12},      {&TaxFormInfoRec::PreparerPhone941, 336, 20},
    {&TaxFormInfoRec::PreparerEin941, 356, 20},      {&TaxFormInfoRec::PreparerSsnPtin941, 376, 20},
    {&TaxFormInfoRec::StateReportingNo940, 412, 20}, {&TaxFormInfoRec::DesigneeName940, 432, 52},
    {&TaxFormInfoRec::DesigneePhone940, 484, 20},    {&TaxFormInfoRec::DesigneePin940, 504, 8},
    {&TaxFormInfoRec::SignerTitle940, 512, 52},
};

// Links are not followed, and just a clear "not found" counts as absent. A dangling link or an
// unreadable folder therefore counts as present, and the read that follows reports the error.
bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

FileError readRecord(const std::string& path, TaxFormInfoRec& out) {
  std::vector<std::uint8_t> raw;
  if (FileError e = readRegularFile(path, raw)) return e;
  // A short file is filled with zeros and a long one cut, so decode can read each offset.
  raw.resize(TaxFormInfoRec::kLength, 0);
  out = TaxFormInfoRec::decode(raw);
  return {};
}

// The leading part of a dialog's number: blanks, a sign, digits and commas, a point, digits.
std::string leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string out;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) out += text[i++];
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      out += c;
    } else if (c == ',' && !point) {
      // Commas are dropped before the point; after it a comma ends the number, so "1,250.50,7"
      // gives "1250.50".
      continue;
    } else if (c == '.' && !point) {
      point = true;
      out += c;
    } else {
      break;
    }
  }
  return out;
}

}  // namespace

TaxFormInfoRec TaxFormInfoRec::decode(ConstBytes r) {
  TaxFormInfoRec t;
  t.NumEmployees941 = getI32(r, 0);
  t.Deposits941 = Currency::fromRaw(getI64(r, 4));
  t.ApplyOverpayment941 = getI32(r, 12);
  t.PreparerSelfEmployed941 = getI32(r, 396);
  t.FutaDeposits940 = Currency::fromRaw(getI64(r, 400));
  t.ApplyOverpayment940 = getI32(r, 408);
  for (const TextField& f : kTexts) {
    std::string text = getText(r, f.offset, f.width);
    for (char& c : text) {
      if (c == '\0') c = ' ';  // a new record's texts are blank
    }
    t.*f.field = text;
  }
  return t;
}

void TaxFormInfoRec::encode(Bytes r) const {
  putI32(r, 0, NumEmployees941);
  putI64(r, 4, Deposits941.raw());
  putI32(r, 12, ApplyOverpayment941);
  putI32(r, 396, PreparerSelfEmployed941);
  putI64(r, 400, FutaDeposits940.raw());
  putI32(r, 408, ApplyOverpayment940);
  for (const TextField& f : kTexts) putText(r, f.offset, f.width, this->*f.field);
}

std::string TaxFormInfoPlace::userPath() const { return userFolder + "/" + kFileName; }
std::string TaxFormInfoPlace::programPath() const { return programFolder + "/" + kFileName; }

TaxFormInfoPlace taxFormInfoPlace() { return {system::userConfigFolder(), system::programFolder()}; }

FileError loadTaxFormInfo(const TaxFormInfoPlace& place, TaxFormInfoRec& out) {
  // The caller gets a usable blank record even when no file exists or the user's file cannot be
  // read.
  out = TaxFormInfoRec::decode(std::vector<std::uint8_t>(TaxFormInfoRec::kLength, 0));
  // Once the user has a file, its read error is returned; falling back to the program copy here
  // would let a later save replace the user's entries.
  if (exists(place.userPath())) return readRecord(place.userPath(), out);
  if (!place.programFolder.empty() && exists(place.programPath())) {
    // An unreadable installation copy only means no remembered entries.
    if (readRecord(place.programPath(), out)) out = TaxFormInfoRec::decode(std::vector<std::uint8_t>(TaxFormInfoRec::kLength, 0));
  }
  return {};
}

FileError saveTaxFormInfo(const TaxFormInfoPlace& place, const TaxFormInfoRec& rec) {
  std::error_code ec;
  if (!std::filesystem::is_directory(place.userFolder, ec)) {
    // The mode is set just on a folder created here; an existing folder keeps its own.
    std::filesystem::create_directories(place.userFolder, ec);
    if (ec) return fileErrorFromErrno(ec.value());
    ::chmod(place.userFolder.c_str(), 0700);
  }
  std::vector<std::uint8_t> raw(TaxFormInfoRec::kLength);
  rec.encode(raw);
  return atomicRewritePrivate(place.userPath(), raw);
}

Currency readFormAmount(std::string_view text) {
  return Currency::parse(leadingNumber(text)).value_or(Currency());
}

std::int32_t readFormCount(std::string_view text) {
  // In the default rounding mode "2.5" gives 2 and "3.5" gives 4. The range is tested before the
  // cast, because converting a double that does not fit is undefined; "3000000000" gives 0.
  const double v = std::nearbyint(readFormAmount(text).toDouble());
  if (v > 2147483647.0 || v < -2147483648.0) return 0;
  return static_cast<std::int32_t>(v);
}

// Trimming comes first, so leading blanks do not use up the five places: "  123456" gives "12345".
std::string formPin(std::string_view text) { return trimText(text).substr(0, 5); }

}  // namespace brisko::payroll
