// The backup set file: no header, one entry after another until the end of the file.
// An entry is the file name (20 bytes, blank-padded), the length before packing and the
// packed length (32-bit little-endian each), then the whole file as a zlib stream.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/bytes.h"

namespace brisko::backup {

inline constexpr std::size_t kEntryNameWidth = 20;
inline constexpr std::size_t kEntryHeaderSize = 28;
// No data file of the suite comes near these; larger lengths mark a damaged or foreign set.
inline constexpr std::uint32_t kMaxFileLength = 256u << 20;
inline constexpr std::uint64_t kMaxRestoreLength = 1u << 30;  // all files of one restore

// zlib `compress` of the whole image; nullopt when zlib fails.
std::optional<std::vector<std::uint8_t>> packImage(ConstBytes image);
// zlib `uncompress` into exactly `length` bytes; nullopt unless the stream is whole and
// expands to exactly that length.
std::optional<std::vector<std::uint8_t>> unpackImage(ConstBytes packed, std::uint32_t length);

// Appends one entry for a file image; false when packing fails.
bool appendEntry(std::vector<std::uint8_t>& set, const std::string& name, ConstBytes image);

// One entry found in a set; `packed` points into the bytes the set was read from.
struct SetEntry {
  std::string name;  // trailing blanks removed
  std::uint32_t length = 0;
  ConstBytes packed;
};

// Splits a set into its entries. Fails (nullopt) when an entry runs past the end of the
// file, states a length no real data file has, or bears a name that is no plain file name
// of the folder (isPlainFileName); nothing is expanded here.
std::optional<std::vector<SetEntry>> indexBackupSet(ConstBytes set);

}  // namespace brisko::backup
