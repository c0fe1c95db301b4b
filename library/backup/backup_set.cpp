/*
 * Packs file images into zlib streams and strings them together as the entries of a backup set,
 * then takes such a set apart again. Writing goes through appendEntry, which calls packImage and
 * grows the caller's buffer. Reading has two stages: indexBackupSet checks the headers and notes
 * where the packed bytes lie, and unpackImage expands one entry when its content is wanted.
 */
#include "library/backup/backup_set.h"

#include <zlib.h>

#include <algorithm>

#include "runtime/data_file_name.h"

namespace brisko::backup {

std::optional<std::vector<std::uint8_t>> packImage(ConstBytes image) {
  // compressBound gives the worst case size, so compress has room even for data that does not
  // shrink; room then holds the real length and the buffer is cut to it.
  uLongf room = compressBound(static_cast<uLong>(image.size()));
  std::vector<std::uint8_t> out(room);
  if (compress(out.data(), &room, image.data(), static_cast<uLong>(image.size())) != Z_OK)
    return std::nullopt;
  out.resize(room);
  return out;
}

std::optional<std::vector<std::uint8_t>> unpackImage(ConstBytes packed, std::uint32_t length) {
  if (length > kMaxFileLength) return std::nullopt;
  // Sets written for an empty file may carry no stream at all.
  if (length == 0 && packed.empty()) return std::vector<std::uint8_t>();
  std::vector<std::uint8_t> out(length);
  uLongf got = length;
  uLong used = static_cast<uLong>(packed.size());
  if (uncompress2(out.data(), &got, packed.data(), &used) != Z_OK) return std::nullopt;
  // uncompress2 sets used to the bytes it consumed, so a stream followed by extra bytes is refused
  // as well as one that expands to fewer than length bytes.
  if (got != length || used != packed.size()) return std::nullopt;
  return out;
}

bool appendEntry(std::vector<std::uint8_t>& set, const std::string& name, ConstBytes image) {
  auto packed = packImage(image);
  if (!packed) return false;
  // Packing comes first, so a failure leaves set untouched.
  std::size_t at = set.size();
  set.resize(at + kEntryHeaderSize + packed->size());
  Bytes out(set);
  putText(out, at, kEntryNameWidth, name);
  putI32(out, at + 20, static_cast<std::int32_t>(image.size()));
  putI32(out, at + 24, static_cast<std::int32_t>(packed->size()));
  std::copy(packed->begin(), packed->end(), set.begin() + static_cast<std::ptrdiff_t>(at + kEntryHeaderSize));
  return true;
}

std::optional<std::vector<SetEntry>> indexBackupSet(ConstBytes set) {
  std::vector<SetEntry> entries;
  std::size_t at = 0;
  while (at < set.size()) {
    if (set.size() - at < kEntryHeaderSize) return std::nullopt;
    std::int32_t length = getI32(set, at + 20);
    std::int32_t packedLength = getI32(set, at + 24);
    if (length < 0 || static_cast<std::uint32_t>(length) > kMaxFileLength || packedLength < 0)
      return std::nullopt;
    std::size_t body = at + kEntryHeaderSize;
    // Subtracting is sound because the header check above guarantees body is at most set.size();
    // adding packedLength to body is left until the length is known to fit.
    if (static_cast<std::size_t>(packedLength) > set.size() - body) return std::nullopt;
    SetEntry e;
    e.name = rtrimText(getText(set, at, kEntryNameWidth));
    // Entries are restored by name into the data folder: a name that leaves it is damage.
    if (!isPlainFileName(e.name)) return std::nullopt;
    e.length = static_cast<std::uint32_t>(length);
    e.packed = set.subspan(body, static_cast<std::size_t>(packedLength));
    entries.push_back(std::move(e));
    // The next header follows directly: an entry at 0 with 100 packed bytes puts it at 128.
    at = body + static_cast<std::size_t>(packedLength);
  }
  return entries;
}

}  // namespace brisko::backup
