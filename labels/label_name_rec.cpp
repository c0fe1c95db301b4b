/*
 * Converts name records between memory and their fixed byte layout, singly or as a whole file.
 * Decoding accepts both record lengths while encoding writes the longer one, so reading old
 * records and encoding them again brings them to the current form.
 */
#include "labels/label_name_rec.h"

namespace brisko {

namespace {

// A text field keeps its bytes, zero bytes included, at exactly its width.
void putRaw(Bytes rec, std::size_t offset, std::size_t width, const std::string& text) {
  // Text of the exact width is copied byte for byte, so the zero bytes of a field never filled in
  // are written back unchanged; other lengths go through putText.
  if (text.size() == width) {
    std::memcpy(rec.data() + offset, text.data(), width);
  } else {
    putText(rec, offset, width, text);
  }
}

}  // namespace

LabelNameRec LabelNameRec::decode(ConstBytes rec) {
  LabelNameRec r;
  r.Name1 = getText(rec, 0, 32);
  r.Name2 = getText(rec, 32, 32);
  r.Street = getText(rec, 64, 32);
  r.City = getText(rec, 96, 16);
  r.State = getText(rec, 112, 16);
  r.Zip = getText(rec, 128, 10);
  r.Status = getI16(rec, 138);
  r.Memo = getText(rec, 140, 32);
  r.SortingCode = getText(rec, 172, 10);
  r.AddressLine = getText(rec, 182, 32);
  r.Excluded = getI16(rec, 214);
  // An old record ends at 216, just where the e-mail would begin, so its length decides whether
  // there is anything to read.
  r.Email = rec.size() >= kLength ? getText(rec, 216, 40) : std::string(40, ' ');
  return r;
}

void LabelNameRec::encode(Bytes rec) const {
  // The fields adjoin without gaps from 0 to 256, so no byte of the record keeps its earlier
  // content.
  putRaw(rec, 0, 32, Name1);
  putRaw(rec, 32, 32, Name2);
  putRaw(rec, 64, 32, Street);
  putRaw(rec, 96, 16, City);
  putRaw(rec, 112, 16, State);
  putRaw(rec, 128, 10, Zip);
  putI16(rec, 138, Status);
  putRaw(rec, 140, 32, Memo);
  putRaw(rec, 172, 10, SortingCode);
  putRaw(rec, 182, 32, AddressLine);
  putI16(rec, 214, Excluded);
  putRaw(rec, 216, 40, Email);
}

std::vector<LabelNameRec> decodeNames(ConstBytes bytes, std::size_t recordLength) {
  std::vector<LabelNameRec> names;
  // recordLength must not be zero. A remainder is dropped: 600 bytes at 256 give 2 records.
  const std::size_t count = bytes.size() / recordLength;
  names.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    names.push_back(LabelNameRec::decode(bytes.subspan(i * recordLength, recordLength)));
  }
  return names;
}

std::vector<std::uint8_t> encodeNames(const std::vector<LabelNameRec>& names) {
  std::vector<std::uint8_t> bytes(names.size() * LabelNameRec::kLength);
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i].encode(Bytes(bytes).subspan(i * LabelNameRec::kLength, LabelNameRec::kLength));
  }
  return bytes;
}

}  // namespace brisko
