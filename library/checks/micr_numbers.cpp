// The next check number and the logo file kept in KVMICR.DAT, and the routing-number test.
#include "library/checks/micr_file.h"
#include "library/checks/micr_routines.h"
#include "runtime/text.h"
#include "runtime/val.h"

using brisko::MicrSetupRec;
using brisko::micr::readMicrRecord;

namespace {

// False when the folder has no settings file, or after the message when it cannot be read.
bool readExisting(const std::string& dataFolder, MicrSetupRec& rec) {
  if (!brisko::micr::micrFileExists(dataFolder)) return false;
  const brisko::FileError err = readMicrRecord(dataFolder, false, rec);
  if (err) brisko::micr::showMicrFileError("opening", dataFolder, err);
  return !err;
}

}  // namespace

std::string MICRGNCN(const std::string& dataFolder) {
  MicrSetupRec rec;
  if (!readExisting(dataFolder, rec)) return {};
  if (rec.nextNumber < 1 || rec.nextNumber > 99999) return "1";
  return std::to_string(rec.nextNumber);
}

void MICRPNCN(const std::string& dataFolder, std::int32_t number) {
  MicrSetupRec rec;
  if (!readExisting(dataFolder, rec)) return;
  rec.nextNumber = number;
  if (const brisko::FileError err = brisko::micr::writeMicrRecord(dataFolder, rec)) {
    brisko::micr::showMicrFileError("writing", dataFolder, err);
  }
}

std::string MICRGGFN(const std::string& dataFolder) {
  MicrSetupRec rec;
  if (!readExisting(dataFolder, rec)) return {};
  return brisko::trimText(brisko::rtrimText(rec.graphicFile));
}

namespace brisko::micr {

std::int32_t ABACHECK(const std::string& routing) {
  if (routing.size() != 9 || val(routing) <= 0) return 0;
  auto digit = [&](std::size_t i) {
    const char c = routing[i];
    return c >= '0' && c <= '9' ? c - '0' : 0;
  };
  static constexpr int kWeights[8] = {3, 7, 1, 3, 7, 1, 3, 7};
  int sum = 0;
  for (std::size_t i = 0; i < 8; ++i) sum += kWeights[i] * digit(i);
  return digit(8) == (10 - sum % 10) % 10 ? 1 : 0;
}

}  // namespace brisko::micr
