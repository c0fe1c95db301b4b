// Field helpers the ledger codecs share: reserved bytes carried as they are, and text
// decoded into an existing string so that repeated decodes reuse its storage.
#pragma once

#include <array>
#include <cstring>
#include <string>

#include "runtime/bytes.h"

namespace brisko::ledger_fields {

template <std::size_t N>
void getRaw(ConstBytes rec, std::size_t offset, std::array<std::uint8_t, N>& out) {
  std::memcpy(out.data(), rec.data() + offset, N);
}

template <std::size_t N>
void putRaw(Bytes rec, std::size_t offset, const std::array<std::uint8_t, N>& in) {
  std::memcpy(rec.data() + offset, in.data(), N);
}

inline void getTextInto(std::string& field, ConstBytes rec, std::size_t offset, std::size_t width) {
  const char* src = reinterpret_cast<const char*>(rec.data() + offset);
  // A field decoded before already has the width: overwrite it in place.
  if (field.size() == width) {
    std::memcpy(field.data(), src, width);
  } else {
    field.assign(src, width);
  }
}

}  // namespace brisko::ledger_fields
