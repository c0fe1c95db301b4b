// The numbered records a grid screen shows and edits: the range first..last of a larger
// file, read and written by record number. Inserting and removing keep the records after
// the place in order and move `last`; what else they keep in step is the source's.
#pragma once

#include <cstdint>

namespace brisko::shell {

template <typename Rec>
class RecordSource {
 public:
  virtual ~RecordSource() = default;

  // The range; empty when last() < first().
  virtual std::int32_t first() const = 0;
  virtual std::int32_t last() const = 0;

  // False when record n cannot be read; `rec` is then left as it was.
  virtual bool read(std::int32_t n, Rec& rec) const = 0;
  // Overwrites record n of the range.
  virtual bool write(std::int32_t n, const Rec& rec) = 0;
  // Records n..last move up one place and `rec` goes in at n; last grows by one.
  // n may be last + 1 (the end of the range).
  virtual bool insert(std::int32_t n, const Rec& rec) = 0;
  // Record n goes; the records after it move down one place; last drops by one.
  virtual bool remove(std::int32_t n) = 0;
};

}  // namespace brisko::shell
