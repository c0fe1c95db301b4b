/*
 * Reads a layout file into items and page settings, then fits these to the paper and the user's
 * settings before printing. Reading comes first, since it splits the page record off the items;
 * one of the two adapt functions then works on the result, for an invoice or for a statement. Each
 * first passes over the items in file order to apply the top margin and find the detail run, and
 * only then treats plain paper by item number or moves the lower items of a short pre-printed
 * page. Positions are changed in place, so adapting the same layout twice would add the margin
 * twice.
 */
#include "receivables/invoice_layout.h"

#include <cmath>
#include <filesystem>

#include "runtime/bytes.h"
#include "runtime/record_file.h"
#include "runtime/text.h"

namespace brisko::receivables {

namespace {

// In twips, 1440 to the inch: 11 inches.
constexpr std::int32_t kFullPage = 15840;
constexpr std::int32_t kRuleWidth = 11087;  // a rule's text must pass this width
constexpr std::int32_t kStatementRuleWidth = 10871;
constexpr std::int32_t kSameLine = 90;  // twips within which two items stand on one line

bool nameHolds(const std::string& name, const char* part) {
  return upperText(name).find(upperText(part)) != std::string::npos;
}

// Starts from 80 underscores and adds one at a time until the measured width passes the limit, so
// measure must return growing widths for the loop to end. The layout has one ruleText, and the
// last rule built sets it.
void buildRule(InvoiceLayout& layout, LayoutRec& item, int n, std::int32_t width, const MeasureItemText& measure) {
  layout.ruleText = std::string(80, '_');
  while (measure(item, n, layout.ruleText) <= width) layout.ruleText += '_';
  item.ItemText = kRuleMarker;
}

// A short pre-printed form: what lies under the detail area moves up by what the page lacks.
void moveForShortPage(InvoiceLayout& layout) {
  const std::int32_t lack = kFullPage - layout.pageLength;
  // The limit moves first and the items are compared with the new one, so an item standing right
  // on the old limit moves along. With a page of 7920 the lack is 7920: a limit of 12000 becomes
  // 4080, and an item at 12500 goes to 4580.
  layout.detailBottom -= lack;
  for (LayoutRec& item : layout.items) {
    if (item.Kind > 0 && item.PosY > layout.detailBottom) item.PosY = static_cast<std::int16_t>(item.PosY - lack);
  }
}

void replaceFirst(std::string& text, const std::string& token, const std::string& value) {
  // The position is found in an upper-case copy and used in the original, which needs both to have
  // the same length.
  const std::size_t at = upperText(text).find(upperText(token));
  if (at != std::string::npos) text.replace(at, token.size(), value);
}

}  // namespace

// Such a name also holds "PlainIn", so plainIn() is true for these layouts as well.
bool InvoiceLayout::quantitySplit() const { return nameHolds(fileName, "PlainInQ"); }
bool InvoiceLayout::plainIn() const { return nameHolds(fileName, "PlainIn"); }
bool InvoiceLayout::form638() const { return nameHolds(fileName, "638Inv"); }

std::optional<InvoiceLayout> readInvoiceLayout(const std::string& path) {
  const std::string name = rtrimText(path);
  std::error_code ec;
  if (name.empty() || !std::filesystem::is_regular_file(name, ec)) return std::nullopt;
  const RecordFile file = RecordFile::open(name, LayoutRec::kLength, RecordFile::Mode::ReadOnly);
  if (!file.isOpen()) return std::nullopt;
  const std::uint64_t size = file.sizeBytes();
  // Refusing an empty file also guarantees the last record that is taken as the page record below.
  if (size == 0 || size % LayoutRec::kLength != 0) return std::nullopt;
  InvoiceLayout layout;
  layout.fileName = std::filesystem::path(name).filename().string();
  const std::int64_t count = file.count();
  std::uint8_t bytes[LayoutRec::kLength];
  for (std::int64_t n = 1; n <= count; ++n) {
    if (!file.read(n, Bytes(bytes))) return std::nullopt;
    layout.items.push_back(LayoutRec::decode(ConstBytes(bytes)));
  }
  // The last record describes the page and reuses item fields for it: PosY marks plain paper,
  // FontSize gives the length, PosX the aging flag and Italic the totals-line mode.
  const LayoutRec page = layout.items.back();
  layout.items.pop_back();
  layout.plainPaper = page.PosY != 0;
  // 254 units make 240 twips: a stored 16764 gives 66 * 240 = 15840, a full page.
  layout.pageLength = static_cast<std::int32_t>(std::lround(page.FontSize / 254.0 * 240.0));
  layout.smallPaper = layout.pageLength != kFullPage && layout.pageLength != 0;
  layout.statementAging = page.PosX;
  layout.totalsLineMode = page.Italic;
  return layout;
}

std::string footerText(std::string footer, const std::string& date, const std::string& time) {
  replaceFirst(footer, "@Date", date);
  replaceFirst(footer, "@Time", time);
  return footer;
}

// Item numbers count from 1 while the stored indexes count from 0. Plain paper gives meaning to
// fixed item numbers, so the order of the items in the file matters.
void adaptInvoiceLayout(InvoiceLayout& layout, const InvoiceLayoutSettings& settings,
                        const MeasureItemText& measure) {
  std::vector<LayoutRec>& items = layout.items;
  const int count = static_cast<int>(items.size());
  layout.firstDetail = -1;
  layout.detailEnd = count;
  layout.detailBottom = kNoDetailLimit;
  for (int i = 0; i < count; ++i) {
    LayoutRec& item = items[static_cast<std::size_t>(i)];
    // A half line is 120 twips, so 3 moves an item down by 360. This comes before the detail
    // limits are read, which therefore include the margin.
    if (settings.topMarginHalfLines != 0) {
      item.PosY = static_cast<std::int16_t>(item.PosY + settings.topMarginHalfLines * 120);
    }
    if (item.Kind == 1) {
      item.ItemText = trimText(item.ItemText);
      if (item.ItemText == "@@") layout.pageNumberItem = i;
      if (upperText(item.ItemText).find("PAGE") != std::string::npos) layout.pageLabelItem = i;
    }
    // The run opens at the first item of kind 12 to 16 and closes at the first later one of kind
    // 17 or above; detailEnd still equal to count means that no end has been found yet. Lower
    // kinds in between do not close it.
    if (layout.firstDetail < 0 && isDetailKind(item.Kind)) {
      layout.firstDetail = i;
      layout.detailTop = item.PosY;
    } else if (layout.firstDetail >= 0 && layout.detailEnd == count && item.Kind >= 17) {
      layout.detailEnd = i;
    }
    if (item.Kind == 17) layout.detailBottom = item.PosY;
  }
  // Without detail items the run is left empty instead of reaching to the last item.
  if (layout.firstDetail < 0) layout.detailEnd = 0;

  if (layout.plainPaper) {
    for (int i = 0; i < count; ++i) {
      LayoutRec& item = items[static_cast<std::size_t>(i)];
      const int n = i + 1;
      if (n <= 6) {
        item.ItemText = settings.headings[static_cast<std::size_t>(n - 1)];
      } else if (n == 16) {
        item.ItemText = footerText(settings.headings[6], settings.date, settings.time);
      } else if (n == 23) {
        // Kind 0 takes the item out of the search for the detail area's bottom below.
        item.Kind = settings.printMemo ? 7 : 0;
      } else if (item.Kind == 1 && item.ItemText.starts_with("__")) {
        buildRule(layout, item, n, kRuleWidth, measure);
      } else if (layout.quantitySplit() && (item.Kind == 98 || item.Kind == 99)) {
        const bool quantity = item.Kind == 98;
        item.Kind = 0;
        // The right edge is the item's left position plus the width of the column title: 6000 and
        // a width of 700 give 6700.
        const std::int32_t edge = item.PosX + measure(item, n, quantity ? "Quantity" : "Unit Price");
        (quantity ? layout.quantityEdge : layout.unitPriceEdge) = edge;
      }
    }
    // The detail area ends at the first item below its top.
    std::int32_t bottom = layout.detailBottom;
    // Must follow the loop above, which sets the kinds: a memo that is not printed no longer
    // limits the detail area. Items level with the detail top do not count.
    for (const LayoutRec& item : items) {
      if (item.Kind > 0 && item.PosY > layout.detailTop && item.PosY < bottom) bottom = item.PosY;
    }
    layout.detailBottom = bottom;
  } else if (layout.smallPaper) {
    moveForShortPage(layout);
  }
}

void adaptStatementLayout(InvoiceLayout& layout, const InvoiceLayoutSettings& settings, bool agingDetail,
                          const MeasureItemText& measure) {
  std::vector<LayoutRec>& items = layout.items;
  const int count = static_cast<int>(items.size());
  layout.firstDetail = -1;
  layout.detailEnd = count;
  // Plain paper follows the configuration and a pre-printed form its own page record; an item of
  // kind 19 or above turns the aging on in either case.
  layout.agingWanted = layout.plainPaper ? agingDetail : layout.statementAging != 0;
  for (int i = 0; i < count; ++i) {
    LayoutRec& item = items[static_cast<std::size_t>(i)];
    if (settings.topMarginHalfLines != 0) {
      item.PosY = static_cast<std::int16_t>(item.PosY + settings.topMarginHalfLines * 120);
    }
    item.ItemText = trimText(item.ItemText);
    if (item.ItemText == "@@") layout.pageNumberItem = i;
    // Statement detail kinds are 10 to 15, not the invoice's 12 to 16, so isDetailKind does not
    // serve here.
    if (layout.firstDetail < 0 && item.Kind >= 10 && item.Kind <= 15) {
      layout.firstDetail = i;
      layout.detailTop = item.PosY;
    } else if (layout.firstDetail >= 0 && layout.detailEnd == count && item.Kind >= 16) {
      layout.detailEnd = i;
    }
    if (item.Kind >= 19) layout.agingWanted = true;
  }
  if (layout.firstDetail < 0) layout.detailEnd = 0;

  if (layout.plainPaper) {
    for (int i = 0; i < count; ++i) {
      LayoutRec& item = items[static_cast<std::size_t>(i)];
      const int n = i + 1;
      if (n <= 6 && item.Kind == 1) {
        item.ItemText = settings.headings[static_cast<std::size_t>(n - 1)];
      } else if (n == 16 && item.Kind == 1) {
        item.ItemText = footerText(settings.headings[6], settings.date, settings.time);
      } else if (item.Kind == 7 && !settings.printMemo) {
        item.Kind = 0;
      } else if (n > 6 && n != 16 && item.Kind == 1 && item.ItemText.starts_with("__")) {
        // The item number goes to measure negated here, while invoices pass it as it is.
        buildRule(layout, item, -n, kStatementRuleWidth, measure);
      }
    }
  }
  // The detail area ends at the first item below its top; the labels of the balances forward
  // and the totals lines are found on the positions as they stand before a short page moves.
  layout.detailBottom = kNoDetailLimit;
  layout.balanceLabels.clear();
  layout.totalsLineItems.clear();
  // Strictly less than 90 twips: 89 apart is the same line, 90 is not.
  const auto near = [](const LayoutRec& a, const LayoutRec& b) { return std::abs(a.PosY - b.PosY) < kSameLine; };
  for (int i = 0; i < count; ++i) {
    const LayoutRec& item = items[static_cast<std::size_t>(i)];
    if (item.Kind > 0 && item.PosY > layout.detailTop && item.PosY < layout.detailBottom) {
      layout.detailBottom = item.PosY;
    }
    if (item.Kind == 16) {
      int label = -1;
      // The label is the first item in file order that stands on the same line.
      for (int j = 0; j < count && label < 0; ++j) {
        if (near(items[static_cast<std::size_t>(j)], item)) label = j;
      }
      layout.balanceLabels.emplace_back(i, label);
    }
    // A totals-line mode of -1 leaves the list empty. Otherwise an item is listed once, at the
    // first item of kind 17 or above that shares its line, even if several do.
    if (layout.totalsLineMode != -1) {
      for (const LayoutRec& total : items) {
        if (total.Kind >= 17 && near(item, total)) {
          layout.totalsLineItems.push_back(i);
          break;
        }
      }
    }
  }
  if (!layout.plainPaper && layout.smallPaper) moveForShortPage(layout);
}

}  // namespace brisko::receivables
