// The plain-paper layout files that ship beside KVAR: invoices (PLAININV.KVI, the alternate
// PLAININX.KVI and PLAININQ.KVI with quantity and unit-price columns) and statements
// (PLAINSTM.KVS, the alternate PLAINSTX.KVS). They are made at build time from the tables
// in plain_layouts.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/receivables/layout_rec.h"

namespace brisko::receivables {

struct PlainLayout {
  std::string fileName;
  std::vector<LayoutRec> records;  // the items, then the page record
};

std::vector<PlainLayout> plainLayouts();

// The file's bytes: every record in order.
std::vector<std::uint8_t> layoutFileBytes(const std::vector<LayoutRec>& records);

}  // namespace brisko::receivables
