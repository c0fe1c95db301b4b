// One payables check on the page the caller has started: its stub (twice on some forms), the
// check body with the amount in words and figures, the payee block and the vendor's memo.
// Plain code over the print engine, for the marked-check run and the quick check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/payables/payables_cfg_rec.h"
#include "payables/check_run.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko::payables {

// Where the form of `CheckType` puts its fields, in twips, moved by the check offset.
struct CheckPositions {
  std::int16_t wordsY = 0, stubY = 0, amountX = 0, dateX = 0, checkNoX = 0, payeeY = 0;
  std::int16_t smallPaper = 0, dateLineY = 0;
  std::int32_t memoY = 0;
};
CheckPositions checkPositionsFor(const PayablesCfgRec& cfg);

// The payee as the check prints it. A vendor code not on file prints the code alone.
struct CheckPayee {
  std::string code;  // 10 characters
  std::string name, name2, street, city, memo;
};
CheckPayee checkPayeeOf(const std::string& vendorCode, bool withMemo);

struct CheckToPrint {
  std::string number;  // as stored, 5 characters
  Currency total;
  DayNumber checkDate = 0;
  std::vector<StubLine> lines;
};

// The stub size and capacity of the form after the stub font is selected: 12 pt and 13 lines
// on types 1 and 5, otherwise the forms font and two columns' worth of its lines.
struct StubFont {
  int size = 0;
  int capacity = 0;
};
StubFont selectStubFont(const PayablesCfgRec& cfg);

// The quick check prints its whole stub in 12 pt, one line below the stub's top, in one
// column, and on types 1 and 5 its amounts further right.
void PrintPayablesCheck(const CheckToPrint& check, const CheckPayee& payee, const PayablesCfgRec& cfg,
                        const CheckPositions& at, const StubFont& stub, bool quick);

}  // namespace brisko::payables
