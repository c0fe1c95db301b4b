// Writes generated records through their codecs into a file of a benchmark's folder.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/bytes.h"

namespace brisko::bench {

// The bytes, as they are.
inline void writeBytesFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// The records of `length` bytes each (the record type's own length unless given).
template <typename Rec>
void writeRecordFile(const std::string& path, const std::vector<Rec>& records, std::size_t length = Rec::kLength) {
  std::vector<std::uint8_t> bytes(records.size() * length);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(Bytes(bytes).subspan(i * length, length));
  writeBytesFile(path, bytes);
}

}  // namespace brisko::bench
