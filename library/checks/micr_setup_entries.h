// What the MICR setup dialog edits, apart from the screen: the record's cleaning when the
// dialog opens, the texts its controls start with, and the check of what was typed.
#pragma once

#include <cstdint>
#include <string>

#include "library/checks/micr_setup_rec.h"

namespace brisko::micr {

// The dialog's controls as typed.
struct MicrSetupEntries {
  std::string bankName, bankAddress, bankCity, plainTextAch, routingNumber;
  std::string accountNumber, phoneMemo;
  std::string signatureLines, signatureHeading;
  std::string horizontalAdjust, verticalAdjust, heightAdjust;
  int numberLocation = 0;  // position in the location list
  std::string bodyFont;    // the font list's text (a fixed-pitch face in brackets)
  std::string graphicFile;
};

// The fields in the order they are checked; the first that fails gets the focus.
enum class MicrField {
  None = 0,
  BankName,
  BankAddress,
  PlainTextAch,
  RoutingNumber,
  AccountNumber,
};

// The dialog's limits of the MICR adjustments: a magnitude above 64 (20 for the height) is 0.
std::int32_t limitedShift(std::int32_t value);
std::int32_t limitedHeight(std::int32_t value);

// The record as the dialog opens on it: a body font that sorts below "!" (empty, blank, a
// control character or the zeros of a new file) becomes "Arial", such a text field blank.
// Leading blanks do not count.
void cleanMicrRecord(MicrSetupRec& rec);

// The controls' starting texts: fields without trailing blanks, numbers as digits, the
// location list at the stored value's magnitude ("Normal" above 2).
MicrSetupEntries micrEntriesOf(const MicrSetupRec& rec);

// Copies the entries into `rec`, whatever they hold: signature lines as a number within 0 to
// 2, the heading trimmed, adjustments as whole numbers (beyond 64, or 20 for the height, 0),
// the face without brackets; `printedFlag` as given, the reserved field 0. Returns the first
// field that fails: an empty name, address and city both shorter than 5 characters, a plain
// ACH text or account number shorter than 5, a routing number that fails ABACHECK.
MicrField takeMicrEntries(const MicrSetupEntries& entries, std::int32_t printedFlag,
                          MicrSetupRec& rec);

}  // namespace brisko::micr
