#include "receivables/plain_layouts.h"

#include <span>

namespace brisko::receivables {

namespace {

// Items stand in blocks; a variant of a layout places the document's and the customer's
// blocks at its own x, the rest stays where the table puts it.
enum class Block { Fixed, Document, Customer };

struct Item {
  const char* text;
  std::int16_t kind;  // what the item prints (1 text)
  Block block;
  std::int16_t x;     // twips, from the block's left edge for Document and Customer items
  std::int16_t y;     // twips from the top of the page
  bool amount = false;
};

// The title and the page number stand on the line between the heading lines and the blocks:
// the top right corner is the logo's (up to 4 x 1.25 inches), the top left the headings'.
// Record numbers matter: on plain paper items 1-6 carry the configured heading lines, 16 the
// footer and, on invoices, 23 the customer's memo. "__" is a rule across the page, "@@" the
// page number, "Page" the invoices' page label; kinds are listed beside each value item.
// Items 1-6 of both documents: the heading lines, replaced by the configured ones.
const Item kHeadingLines[] = {
    {"Your Company Name", 1, Block::Fixed, 720, 720},    // 1  heading lines 1-6
    {"Street Address", 1, Block::Fixed, 720, 1140},      // 2
    {"City, State ZIP", 1, Block::Fixed, 720, 1380},     // 3
    {"Telephone", 1, Block::Fixed, 720, 1620},           // 4
    {"", 1, Block::Fixed, 720, 1860},                    // 5
    {"", 1, Block::Fixed, 720, 2100},                    // 6
};

const Item kInvoice[] = {
    {"INVOICE", 1, Block::Fixed, 4320, 2340},            // 7
    {"Invoice Date:", 1, Block::Document, 0, 2640},      // 8
    {"", 10, Block::Document, 2040, 2640},               // 9  invoice date
    {"Invoice Number:", 1, Block::Document, 0, 2880},    // 10
    {"", 11, Block::Document, 2520, 2880},               // 11 invoice number, centred
    {"Due Date:", 1, Block::Document, 0, 3120},          // 12
    {"", 2, Block::Document, 2040, 3120},                // 13 due date
    {"Bill To:", 1, Block::Customer, 0, 2640},           // 14
    {"", 3, Block::Customer, 360, 2880},                 // 15 name line 1
    {"Thank you for your business.", 1, Block::Fixed, 720, 14400},  // 16 footer
    {"", 4, Block::Customer, 360, 3120},                 // 17 name line 2
    {"", 5, Block::Customer, 360, 3360},                 // 18 address
    {"", 6, Block::Customer, 360, 3600},                 // 19 city, state, ZIP
    {"Customer:", 1, Block::Document, 0, 3360},          // 20
    {"", 8, Block::Document, 2040, 3360},                // 21 customer code
    {"Page", 1, Block::Fixed, 720, 2340},                // 22 page label
    {"", 7, Block::Customer, 360, 3840},                 // 23 customer's memo
    {"Reference", 1, Block::Fixed, 720, 4320},           // 24 column captions
    {"Code", 1, Block::Fixed, 2040, 4320},               // 25
    {"Description", 1, Block::Fixed, 2880, 4320},        // 26
    {"Amount", 1, Block::Fixed, 10140, 4320},            // 27
    {"__", 1, Block::Fixed, 720, 4320},                  // 28 rule under the captions
    {"@@", 1, Block::Fixed, 1320, 2340},                 // 29 page number
    {"", 12, Block::Fixed, 720, 4680},                   // 30 detail: reference (detail top)
    {"", 13, Block::Fixed, 2040, 4680},                  // 31 detail: sales code
    {"", 14, Block::Fixed, 2880, 4680},                  // 32 detail: description
    {"", 15, Block::Fixed, 10800, 4680, true},           // 33 detail: amount
    {"", 17, Block::Fixed, 10800, 12720, true},          // 34 sub-total, ends the detail area
    {"__", 1, Block::Fixed, 720, 12240},                 // 35 rule above the totals
    {"Sub-Total", 1, Block::Fixed, 8640, 12720},         // 36
    {"Sales Tax", 1, Block::Fixed, 8640, 12960},         // 37
    {"", 18, Block::Fixed, 10800, 12960, true},          // 38 tax
    {"Total", 1, Block::Fixed, 8640, 13320},             // 39
    {"", 19, Block::Fixed, 10800, 13320, true},          // 40 invoice total
};

// The quantity layout's captions and the anchors of its quantity and unit-price columns,
// after the invoice's items; its description caption moves right of the quantities.
const Item kQuantityColumns[] = {
    {"Quantity", 1, Block::Fixed, 2880, 4320},    // 41
    {"Quantity", 98, Block::Fixed, 2880, 4320},   // 42 quantity column anchor
    {"Unit Price", 1, Block::Fixed, 8400, 4320},  // 43
    {"Unit Price", 99, Block::Fixed, 8400, 4320}, // 44 unit-price column anchor
};
constexpr int kDescriptionCaption = 26;
constexpr int kDescriptionDetail = 32;
constexpr std::int16_t kQuantityDescriptionX = 4200;

const Item kStatement[] = {
    {"STATEMENT", 1, Block::Fixed, 4320, 2340},          // 7
    {"Statement Date:", 1, Block::Document, 0, 2640},    // 8
    {"", 2, Block::Document, 2040, 2640},                // 9  statement date
    {"Customer:", 1, Block::Document, 0, 2880},          // 10
    {"", 8, Block::Document, 2040, 2880},                // 11 customer code
    {"@@", 1, Block::Fixed, 720, 2340},                  // 12 "Page" and the number
    {"", 3, Block::Customer, 360, 2880},                 // 13 name line 1
    {"", 4, Block::Customer, 360, 3120},                 // 14 name line 2
    {"", 5, Block::Customer, 360, 3360},                 // 15 address
    {"Thank you for your business.", 1, Block::Fixed, 720, 14400},  // 16 footer
    {"", 6, Block::Customer, 360, 3600},                 // 17 city, state, ZIP
    {"Bill To:", 1, Block::Customer, 0, 2640},           // 18
    {"", 7, Block::Customer, 360, 3840},                 // 19 customer's memo
    {"Date", 1, Block::Fixed, 720, 4320},                // 20 column captions
    {"Reference", 1, Block::Fixed, 1800, 4320},          // 21
    {"Code", 1, Block::Fixed, 3240, 4320},               // 22
    {"Description", 1, Block::Fixed, 3960, 4320},        // 23
    {"Amount", 1, Block::Fixed, 8100, 4320},             // 24
    {"Balance", 1, Block::Fixed, 10140, 4320},           // 25
    {"__", 1, Block::Fixed, 720, 4320},                  // 26 rule under the captions
    {"Balance Forward", 1, Block::Fixed, 3960, 4680},    // 27 the balance forward's label
    {"", 16, Block::Fixed, 10800, 4680, true},           // 28 balance forward
    {"", 10, Block::Fixed, 720, 4920},                   // 29 detail: date (detail top)
    {"", 11, Block::Fixed, 1800, 4920},                  // 30 detail: reference
    {"", 12, Block::Fixed, 3240, 4920},                  // 31 detail: sales code
    {"", 13, Block::Fixed, 3960, 4920},                  // 32 detail: description
    {"", 14, Block::Fixed, 8760, 4920, true},            // 33 detail: amount
    {"", 15, Block::Fixed, 10800, 4920, true},           // 34 detail: running balance
    {"__", 1, Block::Fixed, 720, 12240},                 // 35 rule below the detail area
    {"Current Activity", 1, Block::Fixed, 7200, 12720},  // 36
    {"", 17, Block::Fixed, 10800, 12720, true},          // 37 activity
    {"Statement Total", 1, Block::Fixed, 7200, 13080},   // 38
    {"", 18, Block::Fixed, 10800, 13080, true},          // 39 statement total
    {"Over @Age30 Days", 1, Block::Fixed, 720, 13560},  // 40 the aging labels follow AgingDays
    {"", 19, Block::Fixed, 3120, 13560, true},           // 41 30-day aged amount
    {"Over @Age60 Days", 1, Block::Fixed, 4080, 13560}, // 42
    {"", 20, Block::Fixed, 6480, 13560, true},           // 43 60-day aged amount
    {"Over @Age90 Days", 1, Block::Fixed, 7440, 13560}, // 44
    {"", 21, Block::Fixed, 9840, 13560, true},           // 45 90-day aged amount
};

// Where the two moving blocks stand: the standard layouts put the customer at the left (for
// a window envelope) and the document's own data at the right; the alternates swap them.
struct Placement {
  std::int16_t document;
  std::int16_t customer;
};
constexpr Placement kStandard{7560, 720};
constexpr Placement kAlternate{720, 6480};

// 11 inches: the page record's size is the length in 254ths of 240 twips.
constexpr float kLetterPageLength = 16764;

LayoutRec record(const Item& item, Placement at) {
  LayoutRec r;
  r.ItemText = item.text;
  r.FontName = "Arial";
  r.FontSize = 10;
  r.Kind = item.kind;
  r.PosX = static_cast<std::int16_t>(item.x + (item.block == Block::Document   ? at.document
                                               : item.block == Block::Customer ? at.customer
                                                                               : 0));
  r.PosY = item.y;
  r.AmountFlag = item.amount ? 1 : 0;
  return r;
}

LayoutRec pageRecord() {
  LayoutRec page;
  page.FontSize = kLetterPageLength;
  page.PosY = 1;  // plain paper
  return page;
}

// The heading lines, then the document's own items from record 7 on.
std::vector<LayoutRec> records(std::span<const Item> items, Placement at) {
  std::vector<LayoutRec> out;
  for (const Item& item : kHeadingLines) out.push_back(record(item, at));
  for (const Item& item : items) out.push_back(record(item, at));
  return out;
}

}  // namespace

std::vector<PlainLayout> plainLayouts() {
  std::vector<PlainLayout> out;
  out.push_back({"PLAININV.KVI", records(kInvoice, kStandard)});
  out.push_back({"PLAININX.KVI", records(kInvoice, kAlternate)});
  PlainLayout quantity{"PLAININQ.KVI", records(kInvoice, kStandard)};
  // The description and its caption move right of the quantities, the text between them
  // printing under its caption.
  quantity.records[kDescriptionCaption - 1].PosX = kQuantityDescriptionX;
  quantity.records[kDescriptionDetail - 1].PosX = kQuantityDescriptionX;
  for (const Item& item : kQuantityColumns) quantity.records.push_back(record(item, kStandard));
  out.push_back(std::move(quantity));
  out.push_back({"PLAINSTM.KVS", records(kStatement, kStandard)});
  out.push_back({"PLAINSTX.KVS", records(kStatement, kAlternate)});
  // Plain paper prints every item in the forms font; the items' own font is a placeholder.
  for (PlainLayout& layout : out) layout.records.push_back(pageRecord());
  return out;
}

std::vector<std::uint8_t> layoutFileBytes(const std::vector<LayoutRec>& records) {
  std::vector<std::uint8_t> bytes(records.size() * LayoutRec::kLength, 0);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].encode(Bytes(bytes).subspan(i * LayoutRec::kLength, LayoutRec::kLength));
  }
  return bytes;
}

}  // namespace brisko::receivables
