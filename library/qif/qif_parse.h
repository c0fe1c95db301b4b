// Reading a QIF file's transactions: each line's first character is its tag and the rest its
// value. "D" starts a transaction, "^" ends it; "S" starts a split line, which takes the
// transaction's fields so far. Other tags are skipped.
#pragma once

#include <string_view>

#include "library/qif/qif_trn_list.h"

namespace brisko::qif {

struct QifParse {
  QifTrnList transactions;  // a split transaction gives one per split line
  bool percentSplit = false;            // a "%" line was met: not supported
};

// Any bytes and line lengths are taken; a CR before a line's end is dropped. A transaction
// still open at the end of the text is taken as if "^" ended it; a "^" without its "D" is
// skipped. Amounts lose "$", "," and blanks and are read as numbers. References run "Q0001",
// "Q0002", ... by list place (the last four digits) unless an "N" line gives one.
QifParse parseQif(std::string_view text);

}  // namespace brisko::qif
