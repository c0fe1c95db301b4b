// The register screens' grid editor without its controls: fifteen rows over consecutive
// records of a RecordSource, the cursor row, the scroll position and the three states
// (browse, insert a new record, edit one field). The screen paints the rows and boxes
// from what this reports and hands it the record built from its boxes. The ledger's
// transactions and receivables' sales codes are edited through it.
#pragma once

#include <cstdint>

#include "shell/record_source.h"

namespace brisko::shell {

inline constexpr int kGridRows = 15;
inline constexpr int kCursorRow = 9;   // the row of the scroll position while browsing
inline constexpr int kGridPage = 14;   // the scroll bar's large change

enum class GridState { Browse = 0, Insert = 1, Edit = 2 };

template <typename Rec>
class EntryGrid {
 public:
  // The edit box a clicked column opens; none given: the box of the same number.
  using BoxOfColumn = int (*)(int column);

  explicit EntryGrid(RecordSource<Rec>& source, BoxOfColumn boxOfColumn = nullptr)
      : source_(source), boxOfColumn_(boxOfColumn) {}

  GridState state() const { return state_; }
  int activeRow() const { return activeRow_; }
  // The edit box in use while editing.
  int editColumn() const { return editColumn_; }
  // The record under the cursor row while browsing (scroll position n).
  std::int32_t position() const { return position_; }

  std::int32_t scrollMin() const { return source_.first(); }
  // One past the last record: the empty row for a new record at the end.
  std::int32_t scrollMax() const { return source_.last() + 1; }
  bool rangeEmpty() const { return source_.last() < source_.first(); }

  // Record shown on row r (0..14); only those within first..last are painted.
  std::int32_t recordOfRow(int row) const { return position_ - kCursorRow + row; }
  bool inRange(std::int32_t n) const { return n >= source_.first() && n <= source_.last(); }
  // The record being inserted or edited, or under the cursor while browsing.
  std::int32_t cursorRecord() const { return position_ + activeRow_ - kCursorRow; }
  bool onEmptyRow() const { return cursorRecord() > source_.last(); }

  // Rows 0..14 now show position n - 9 .. n + 5.
  void fullScroll(std::int32_t n) { position_ = n; }

  // Starts an insert at the cursor row (the caller has made its capacity test). Returns
  // the record whose fields preset the boxes: the one before the new one, or 0 at the
  // start of the range, where the screen's own defaults apply.
  std::int32_t startInsert() {
    state_ = GridState::Insert;
    activeRow_ = kCursorRow;
    const std::int32_t rec = cursorRecord();
    return rec > source_.first() ? rec - 1 : 0;
  }
  // "Add": the empty row after the last record, then an insert there.
  std::int32_t startAdd() {
    position_ = scrollMax();
    return startInsert();
  }
  // Back to browsing without writing. An empty range can only be inserted into: false,
  // and the grid stays inserting.
  bool endInsert() {
    if (rangeEmpty()) return false;
    state_ = GridState::Browse;
    activeRow_ = kCursorRow;
    return true;
  }

  // A click on label `labelIndex` (row * 10 + column). False when the row shows no
  // record: the grid browses again.
  bool startEdit(int labelIndex) {
    const int row = labelIndex / 10;
    const int column = labelIndex - row * 10;
    if (row < 0 || row >= kGridRows || column < 1 || !inRange(recordOfRow(row))) {
      toBrowse();
      return false;
    }
    state_ = GridState::Edit;
    activeRow_ = row;
    editColumn_ = boxOfColumn_ ? boxOfColumn_(column) : column;
    return true;
  }

  // Insert commit: `rec` goes in at the cursor and the grid stays inserting on the next row.
  // Returns the record number written, or 0 when the source refused.
  std::int32_t commitInsert(const Rec& rec) {
    const std::int32_t n = cursorRecord();
    if (!source_.insert(n, rec)) return 0;
    ++position_;
    return n;
  }
  // A source that keeps its own order (sorted codes) stored the new record at n: the grid
  // stays inserting on the row after it.
  void insertedAt(std::int32_t n) { position_ = n + 1; }
  // Edit commit: `rec` replaces the edited record; the grid browses again.
  bool commitEdit(const Rec& rec) {
    const bool ok = source_.write(cursorRecord(), rec);
    toBrowse();
    return ok;
  }
  void cancelEdit() { toBrowse(); }

  // Deletes record n. The cursor stays on n (or the empty row when it was the last); an
  // emptied range starts an insert.
  bool remove(std::int32_t n) {
    if (!inRange(n) || !source_.remove(n)) return false;
    position_ = n;
    if (rangeEmpty()) {
      startInsert();
    } else {
      toBrowse();
    }
    return true;
  }

 private:
  void toBrowse() {
    state_ = GridState::Browse;
    activeRow_ = kCursorRow;
  }

  RecordSource<Rec>& source_;
  BoxOfColumn boxOfColumn_;
  GridState state_ = GridState::Browse;
  int activeRow_ = kCursorRow;
  int editColumn_ = 1;
  std::int32_t position_ = 0;
};

}  // namespace brisko::shell
