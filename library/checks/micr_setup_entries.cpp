/*
 * Converts between the stored record and the dialog's texts without touching file or screen.
 * cleanMicrRecord should run before micrEntriesOf, so that the zero bytes of an unfilled field do
 * not reach the controls. takeMicrEntries goes the other way, limiting the values and testing the
 * fields in a single pass, with ABACHECK judging the routing number.
 */
#include "library/checks/micr_setup_entries.h"

#include <cmath>
#include <cstdlib>

#include "library/checks/micr_routines.h"
#include "library/setup/printer_setup_choices.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::micr {

namespace {

bool sortsBelowBang(const std::string& field) {
  // The cast matters where char is signed: an accented Windows-1252 letter would be negative, sort
  // below "!" and have its field cleared.
  const std::string t = ltrimText(field);
  return t.empty() || static_cast<unsigned char>(t[0]) < '!';
}

std::int32_t wholeNumber(const std::string& text) {
  const double v = val(text);
  // Written as a negated test so that NaN gives 0 too. The bound keeps the rounded value within 32
  // bits; halves round away from zero, so 2.5 becomes 3.
  if (!(std::fabs(v) < 1e9)) return 0;
  return static_cast<std::int32_t>(std::lround(v));
}

// Without blanks around it, for the length tests.
std::size_t typedLength(const std::string& text) { return trimText(text).size(); }

// A value out of range is dropped, not cut to the limit: with limit 64, -64 stays and 65 becomes
// 0.
std::int32_t limited(std::int32_t value, std::int32_t limit) {
  return value < -limit || value > limit ? 0 : value;
}

}  // namespace

std::int32_t limitedShift(std::int32_t value) { return limited(value, 64); }
std::int32_t limitedHeight(std::int32_t value) { return limited(value, 20); }

void cleanMicrRecord(MicrSetupRec& rec) {
  if (sortsBelowBang(rec.bodyFont)) rec.bodyFont = "Arial";
  for (std::string* field :
       {&rec.signatureHeading, &rec.bankName, &rec.bankAddress, &rec.bankCity, &rec.plainTextAch,
        &rec.routingNumber, &rec.accountNumber, &rec.phoneMemo, &rec.graphicFile}) {
    if (sortsBelowBang(*field)) field->clear();
  }
}

MicrSetupEntries micrEntriesOf(const MicrSetupRec& rec) {
  MicrSetupEntries e;
  e.bankName = rtrimText(rec.bankName);
  e.bankAddress = rtrimText(rec.bankAddress);
  e.bankCity = rtrimText(rec.bankCity);
  e.plainTextAch = rtrimText(rec.plainTextAch);
  e.routingNumber = rtrimText(rec.routingNumber);
  e.accountNumber = rtrimText(rec.accountNumber);
  e.phoneMemo = rtrimText(rec.phoneMemo);
  e.signatureLines = std::to_string(rec.signatureLines);
  e.signatureHeading = rtrimText(rec.signatureHeading);
  e.horizontalAdjust = std::to_string(rec.horizontalAdjust);
  e.verticalAdjust = std::to_string(rec.verticalAdjust);
  e.heightAdjust = std::to_string(rec.heightAdjust);
  const std::int32_t location = rec.numberLocation;
  // The range is tested before the sign is removed, so std::abs never sees the smallest integer,
  // which has no positive counterpart. -2 gives 2, and 3 gives 0.
  e.numberLocation = location < -2 || location > 2 ? 0 : std::abs(location);
  e.bodyFont = rtrimText(rec.bodyFont);
  e.graphicFile = rtrimText(rec.graphicFile);
  return e;
}

MicrField takeMicrEntries(const MicrSetupEntries& e, std::int32_t printedFlag,
                          MicrSetupRec& rec) {
  MicrField failed = MicrField::None;
  // Keeps only the first failure, so the order of the calls below decides which field is reported.
  auto fails = [&failed](bool bad, MicrField field) {
    if (bad && failed == MicrField::None) failed = field;
  };
  rec.bankName = e.bankName;
  fails(typedLength(e.bankName) == 0, MicrField::BankName);
  rec.bankAddress = e.bankAddress;
  rec.bankCity = e.bankCity;
  // One of the two is enough: an empty address passes with a city line of 5 characters or more.
  fails(typedLength(e.bankAddress) < 5 && typedLength(e.bankCity) < 5, MicrField::BankAddress);
  rec.plainTextAch = e.plainTextAch;
  fails(typedLength(e.plainTextAch) < 5, MicrField::PlainTextAch);
  rec.routingNumber = e.routingNumber;
  // 123456780 passes: its weighted sum is 150, which calls for the check digit 0.
  fails(ABACHECK(trimText(e.routingNumber)) == 0, MicrField::RoutingNumber);
  rec.accountNumber = e.accountNumber;
  fails(typedLength(e.accountNumber) < 5, MicrField::AccountNumber);
  rec.phoneMemo = e.phoneMemo;

  const std::int32_t lines = wholeNumber(e.signatureLines);
  // Unlike the adjustments, this is cut to the nearest limit: 5 lines become 2.
  rec.signatureLines = lines < 0 ? 0 : (lines > 2 ? 2 : lines);
  rec.signatureHeading = trimText(e.signatureHeading);
  rec.horizontalAdjust = limitedShift(wholeNumber(e.horizontalAdjust));
  rec.verticalAdjust = limitedShift(wholeNumber(e.verticalAdjust));
  rec.heightAdjust = limitedHeight(wholeNumber(e.heightAdjust));
  // A combo box with nothing selected reports -1, which is stored as 0, the normal location.
  rec.numberLocation = e.numberLocation < 0 ? 0 : e.numberLocation;
  // A fixed-pitch face is listed in brackets; the printer knows it without them.
  rec.bodyFont = setup::withoutBrackets(e.bodyFont);
  rec.graphicFile = e.graphicFile;
  rec.printedFlag = printedFlag;
  rec.reserved = 0;
  return failed;
}

}  // namespace brisko::micr
