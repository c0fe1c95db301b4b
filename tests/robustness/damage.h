// Damaged copies of a valid data folder: what the robustness harness starts a program on.
// A damage is named by a short text that says what was done, so that a variant is made again
// from its name alone (the name is what a failure report shows):
//   truncate:<bytes>            the file cut to <bytes>
//   extend:<bytes>              <bytes> of 0xFF appended
//   grow:<records>              copies of the last record appended up to <records> records
//   zero                        every byte 0, the length kept
//   random:<seed>               every byte random, the length kept
//   random-record:<n>:<seed>    record n random
//   field:<name>@<n>=<value>    a count or index field of record n set; several joined by ","
//   directory, fifo, devzero, unreadable
//                               the file replaced by an empty folder, a FIFO, a link to
//                               /dev/zero, or left with no access rights
//   read-only-folder            (no file) the data folder made read-only
// Random bytes come from std::mt19937, which every standard library produces alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brisko::robustness {

// A whole-number field of a record that counts or indexes something: little-endian, signed.
struct CountField {
  std::string name;
  std::size_t offset = 0;  // in the record
  int width = 2;           // 2, 4 or 8 bytes
  std::int64_t max = 0;    // the largest value the design holds
};

// A count field's `max` for an amount without a bound of its own, and for a date field.
inline constexpr std::int64_t kNoBound = 0x7FFFFFFFFFFFFFFF;  // clipped to the field's type
inline constexpr std::int64_t kLastDay = 2958465;              // 31 December 9999

// One file of a program's data folder as its record layout has it.
struct DataFileSpec {
  std::string name;              // as in the folder, e.g. "KVGL.TRN"
  std::size_t recordLength = 0;  // the whole file for a one-record file
  std::int64_t maxRecords = 1;   // what the design holds
  std::vector<CountField> fields;
};

struct Variant {
  std::string file;    // empty for a damage of the whole folder
  std::string damage;  // in the grammar above

  std::string name() const { return file.empty() ? damage : file + " " + damage; }
  bool operator==(const Variant&) const = default;
};

// "<file> <damage>" or "<damage>" back into a variant; nullopt when it is not one.
std::optional<Variant> parseVariant(const std::string& name);

// How many variants to derive. The normal set damages the first and last record of each file
// with one or two seeds; a sweep damages every record with `seeds` seeds each.
struct VariantPlan {
  std::uint32_t seed = 1;  // the first seed; later ones count up from it
  int sweepSeeds = 0;      // 0: the normal set
};

// The variants of `files` as they stand in `validFolder` (ending in "/"); files missing from
// the folder are skipped. Variants that would leave a file as it was are left out.
std::vector<Variant> deriveVariants(const std::vector<DataFileSpec>& files, const std::string& validFolder,
                                    const VariantPlan& plan);

// Applies the damage to the folder (ending in "/"). False, with the reason, when the damage does
// not fit the file (no such field, a record past the end, a file that is missing).
bool applyDamage(const Variant& variant, const std::vector<DataFileSpec>& files, const std::string& folder,
                 std::string* why);

// Gives the owner back the access rights a damage took, so that the folder can be removed.
void undoAccessDamage(const std::string& folder);

}  // namespace brisko::robustness
