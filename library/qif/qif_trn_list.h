// The transactions of one import, numbered from 1: room for 100 at first and for 100 more
// whenever it is full. Earlier transactions never move, so a long file costs no copying.
#pragma once

#include <cstddef>
#include <vector>

#include "library/qif/qif_trn_rec.h"

namespace brisko::qif {

class QifTrnList {
 public:
  static constexpr std::size_t kStep = 100;

  QifTrnList() { clear(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return blocks_.size() * kStep; }

  void add(QifTrnRec rec) {
    if (size_ == capacity()) {
      blocks_.emplace_back();
      blocks_.back().reserve(kStep);
    }
    blocks_[size_ / kStep].push_back(std::move(rec));
    ++size_;
  }
  // Transaction i, from 1 to size().
  QifTrnRec& at(std::size_t i) { return blocks_[(i - 1) / kStep][(i - 1) % kStep]; }
  const QifTrnRec& at(std::size_t i) const { return blocks_[(i - 1) / kStep][(i - 1) % kStep]; }

  // Empty again, with room for 100.
  void clear() {
    blocks_.clear();
    blocks_.emplace_back();
    blocks_.back().reserve(kStep);
    size_ = 0;
  }

 private:
  std::vector<std::vector<QifTrnRec>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace brisko::qif
