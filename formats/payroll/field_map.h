// One field list per record, run in both directions: a FieldReader fills the struct from
// the bytes, a FieldWriter puts the struct into the bytes, so each offset is written once.
#pragma once

#include <array>
#include <cstring>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"

namespace brisko::payroll_fields {

class FieldReader {
 public:
  explicit FieldReader(ConstBytes rec) : rec_(rec) {}
  void text(std::size_t o, std::size_t width, std::string& f) { f = getText(rec_, o, width); }
  void i16(std::size_t o, std::int16_t& f) { f = getI16(rec_, o); }
  void i32(std::size_t o, std::int32_t& f) { f = getI32(rec_, o); }
  void f32(std::size_t o, float& f) { f = getF32(rec_, o); }
  void byte(std::size_t o, std::uint8_t& f) { f = rec_[o]; }
  void money(std::size_t o, Currency& f) { f = Currency::fromRaw(getI64(rec_, o)); }
  template <std::size_t N>
  void raw(std::size_t o, std::array<std::uint8_t, N>& f) {
    std::memcpy(f.data(), rec_.data() + o, N);
  }

 private:
  ConstBytes rec_;
};

class FieldWriter {
 public:
  explicit FieldWriter(Bytes rec) : rec_(rec) {}
  void text(std::size_t o, std::size_t width, const std::string& f) { putText(rec_, o, width, f); }
  void i16(std::size_t o, std::int16_t f) { putI16(rec_, o, f); }
  void i32(std::size_t o, std::int32_t f) { putI32(rec_, o, f); }
  void f32(std::size_t o, float f) { putF32(rec_, o, f); }
  void byte(std::size_t o, std::uint8_t f) { rec_[o] = f; }
  void money(std::size_t o, Currency f) { putI64(rec_, o, f.raw()); }
  template <std::size_t N>
  void raw(std::size_t o, const std::array<std::uint8_t, N>& f) {
    std::memcpy(rec_.data() + o, f.data(), N);
  }

 private:
  Bytes rec_;
};

}  // namespace brisko::payroll_fields
