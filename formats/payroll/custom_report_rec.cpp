/*
 * Reads, writes and tidies the custom report's record. One field map drives both directions, so
 * decode and encode cannot disagree on an offset. Reading a file goes through a blank record
 * first, then decode, then range checks.
 */
#include "formats/payroll/custom_report_rec.h"

#include <algorithm>
#include <vector>

#include "formats/payroll/field_map.h"

namespace brisko {
namespace {

// Rec is const when writing and mutable when reading; IO decides the direction.
template <typename IO, typename Rec>
void mapCustomReportFields(IO& io, Rec& r) {
  io.text(0, CustomReportRec::kTitleWidth, r.ReportTitle);
  for (std::size_t i = 0; i < CustomReportRec::kHeadingSlots; ++i) io.i32(60 + 4 * i, r.HeadingChoice[i]);
  for (std::size_t i = 0; i < CustomReportRec::kColumns; ++i) {
    io.i32(104 + 4 * i, r.ColumnField[i]);
    io.text(188 + CustomReportRec::kColumnTitleWidth * i, CustomReportRec::kColumnTitleWidth,
            r.ColumnTitle[i]);
    io.i32(608 + 4 * i, r.ColumnSpare[i]);
  }
  io.text(692, 60, r.SpareText);
  io.text(752, 272, r.SpareBlock);
}

}  // namespace

CustomReportRec CustomReportRec::decode(ConstBytes rec) {
  CustomReportRec r;
  payroll_fields::FieldReader io(rec);
  mapCustomReportFields(io, r);
  return r;
}

void CustomReportRec::encode(Bytes rec) const {
  payroll_fields::FieldWriter io(rec);
  mapCustomReportFields(io, *this);
}

CustomReportRec CustomReportRec::fromFile(ConstBytes bytes) {
  std::vector<std::uint8_t> rec(kLength);
  CustomReportRec{}.encode(rec);  // blank texts, zero numbers
  // A 100-byte file replaces only the title and the ten used headings; bytes past 1024 are
  // ignored.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kLength), rec.begin());
  CustomReportRec r = decode(rec);
  // Only used slots are checked, so the -1 marks in the others survive.
  for (int i = 0; i < kUsedHeadings; ++i) {
    if (r.HeadingChoice[i] < 0 || r.HeadingChoice[i] >= kHeadingChoices) r.HeadingChoice[i] = 0;
  }
  for (int i = 0; i < kUsedColumns; ++i) {
    if (r.ColumnField[i] < 0 || r.ColumnField[i] >= kFieldCount) r.ColumnField[i] = 0;
  }
  return r;
}

void CustomReportRec::markUnused() {
  // Index 10 is the one slot after the ten used.
  HeadingChoice[kUsedHeadings] = -1;
  for (int i = 0; i < kColumns; ++i) {
    if (i >= kUsedColumns) {
      ColumnField[i] = -1;
      ColumnTitle[i].clear();
    }
    ColumnSpare[i] = 0;
  }
  SpareText.clear();
  SpareBlock.clear();
}

}  // namespace brisko
