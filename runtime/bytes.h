// Little-endian field access and fixed-width blank-padded text, the two encodings
// every record layout of the suite is made of. Offsets are byte offsets into a record.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace brisko {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

template <typename T>
T getLe(ConstBytes rec, std::size_t offset) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::uint8_t raw[sizeof(T)];
  for (std::size_t i = 0; i < sizeof(T); ++i) raw[i] = rec[offset + i];
  T value;
  std::memcpy(&value, raw, sizeof(T));  // the suite only runs on little-endian hosts
  return value;
}

template <typename T>
void putLe(Bytes rec, std::size_t offset, T value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  for (std::size_t i = 0; i < sizeof(T); ++i) rec[offset + i] = raw[i];
}

inline std::int16_t getI16(ConstBytes r, std::size_t o) { return getLe<std::int16_t>(r, o); }
inline std::int32_t getI32(ConstBytes r, std::size_t o) { return getLe<std::int32_t>(r, o); }
inline std::int64_t getI64(ConstBytes r, std::size_t o) { return getLe<std::int64_t>(r, o); }
inline float getF32(ConstBytes r, std::size_t o) { return getLe<float>(r, o); }
inline void putI16(Bytes r, std::size_t o, std::int16_t v) { putLe(r, o, v); }
inline void putI32(Bytes r, std::size_t o, std::int32_t v) { putLe(r, o, v); }
inline void putI64(Bytes r, std::size_t o, std::int64_t v) { putLe(r, o, v); }
inline void putF32(Bytes r, std::size_t o, float v) { putLe(r, o, v); }

// The field's bytes as stored, padding included (Windows-1252).
inline std::string getText(ConstBytes rec, std::size_t offset, std::size_t width) {
  return std::string(reinterpret_cast<const char*>(rec.data() + offset), width);
}

// Writes text into a field of `width` bytes: cut when longer, padded with blanks when shorter.
inline void putText(Bytes rec, std::size_t offset, std::size_t width, std::string_view text) {
  std::size_t n = text.size() < width ? text.size() : width;
  std::memcpy(rec.data() + offset, text.data(), n);
  std::memset(rec.data() + offset + n, ' ', width - n);
}

// Text padded or cut to exactly `width` characters, as a fixed-length string variable holds it.
inline std::string fixedText(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Text without its trailing blanks (and trailing NULs, which zero-filled records hold).
inline std::string rtrimText(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return std::string(text.substr(0, end));
}

}  // namespace brisko
