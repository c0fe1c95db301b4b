// An invoice layout file read, checked and adapted for printing: its items, the page's
// settings, the detail area and what plain paper puts in place of the file's own texts.
// No printer is needed here; the widths a plain layout measures come from the caller.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/receivables/layout_rec.h"

namespace brisko::receivables {

// The text a rule item carries once its width is known; it prints as the rule.
inline constexpr const char* kRuleMarker = "uNdErLiNe";
// The detail area's limit a layout without a sub-total item starts with.
inline constexpr std::int32_t kNoDetailLimit = 30000;

struct InvoiceLayout {
  std::string fileName;          // the file's name without its folder
  std::vector<LayoutRec> items;  // item n at items[n - 1]; the page record is not among them
  bool plainPaper = false;
  std::int32_t pageLength = 0;  // twips; 0 or 15840 a full page
  bool smallPaper = false;
  // The detail records: items[firstDetail] up to, not including, items[detailEnd].
  int firstDetail = -1;
  int detailEnd = 0;
  std::int32_t detailTop = 0;
  std::int32_t detailBottom = kNoDetailLimit;
  int pageNumberItem = -1;  // indexes into items; -1 none
  int pageLabelItem = -1;
  std::string ruleText;
  std::int32_t quantityEdge = 0;   // "PlainInQ" layouts: right edges of the quantity and
  std::int32_t unitPriceEdge = 0;  // unit-price columns

  // Statements: the page record's aging flag (pre-printed forms) and totals-line mode, whether
  // the aging amounts are wanted, each kind-16 item's label item (by the kind-16 item's
  // index; -1 none) and the items that stand on the totals lines.
  std::int16_t statementAging = 0;
  std::int16_t totalsLineMode = 0;
  bool agingWanted = false;
  std::vector<std::pair<int, int>> balanceLabels;  // kind-16 item, its label
  std::vector<int> totalsLineItems;

  bool quantitySplit() const;  // the name holds "PlainInQ"
  bool plainIn() const;        // "PlainIn": item 1 larger, the total and its label bold
  bool form638() const;        // "638Inv": item 1 larger
};

// The file, its page record and the items as stored; nullopt when it is missing, empty or its
// length is not a whole number of records.
std::optional<InvoiceLayout> readInvoiceLayout(const std::string& path);

struct InvoiceLayoutSettings {
  std::int16_t topMarginHalfLines = 0;
  std::array<std::string, 7> headings;  // lines 1-6 and the footer
  bool printMemo = false;
  std::string date;  // today in the date format, for "@Date"
  std::string time;  // now in the medium time format, for "@Time"
};

// Sets the item's printing font as plain paper has it and gives the printed width of the text
// in twips.
using MeasureItemText = std::function<std::int32_t(LayoutRec& item, int itemNumber,
                                                   const std::string& text)>;

// The item steps of loading: top margin, page-number and page-label items, the detail run and
// its limits, plain paper's headings, footer, memo, rules and quantity columns, and the move of
// a short pre-printed page's lower items.
void adaptInvoiceLayout(InvoiceLayout& layout, const InvoiceLayoutSettings& settings,
                        const MeasureItemText& measure);

// The statement's loading steps: top margin, page-number item, the detail run (kinds 10-15)
// and the detail area's bottom (the first item below its top), the balance-forward labels and
// the totals lines, plain paper's headings, footer, memo and rules, the aging wanted, and the
// move of a short pre-printed page's lower items. `printMemo` and `agingDetail` are the
// configuration's statement settings.
void adaptStatementLayout(InvoiceLayout& layout, const InvoiceLayoutSettings& settings, bool agingDetail,
                          const MeasureItemText& measure);

// Item kinds 12 to 16: the detail lines' columns.
inline bool isDetailKind(std::int16_t kind) { return kind >= 12 && kind <= 16; }

// The first "@Date" and the first "@Time" of the footer, in any case, replaced.
std::string footerText(std::string footer, const std::string& date, const std::string& time);

}  // namespace brisko::receivables
