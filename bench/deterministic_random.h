// A small deterministic generator for the benchmarks' data, so that runs compare the same bytes.
#pragma once

#include <cstdint>

namespace brisko::bench {

class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  // A number from 0 to bound - 1.
  std::uint32_t next(std::uint32_t bound) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % bound;
  }

 private:
  std::uint32_t state_;
};

}  // namespace brisko::bench
