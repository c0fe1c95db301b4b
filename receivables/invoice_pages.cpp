/*
 * Lays out an invoice on the current print job, sheet by sheet, and supplies the printing helpers
 * that its items go through. printInvoicePages builds an InvoicePages, whose print() fills the
 * detail area line by line, adds the fixed items and the logo, then either repeats the sheet for
 * another copy or moves on to the remaining lines. Items are worked on as copies, because the font
 * and position changes made for one sheet must not reach the shared layout. The helpers draw at
 * the job's current vertical position, so callers set that position first. A printer must already
 * be selected, since the lower limit and the text widths are measured on it.
 */
#include "receivables/invoice_pages.h"

#include <algorithm>
#include <cmath>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "library/print/print_state.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/shell_globals.h"
#include "shell/report_output.h"

namespace brisko::receivables {

namespace {

constexpr std::int32_t kRuleLength = 11088;

// Subtotal, tax and total; printFixedItems holds these back until the page that carries the last
// detail line.
bool isTotalKind(std::int16_t kind) { return kind >= 17 && kind <= 19; }
// Kinds whose value is a text of their own, printed as a text item.
bool isTextKind(std::int16_t kind) { return kind == 1 || kind >= 20; }

void printText(std::int32_t x, const std::string& text) { printLayoutText(x, text); }

// Holds the layout and configuration by reference, so both must outlive the object. The document
// is a copy because the constructor may move its name lines.
class InvoicePages {
 public:
  InvoicePages(const InvoiceLayout& layout, InvoiceDocument document,
               const ReceivablesCfgRec& cfg, const InvoiceLogo& logo)
      : layout_(layout), doc_(std::move(document)), cfg_(cfg), logo_(logo) {
    // A one-line name prints on the second name line.
    if (trimText(doc_.name2).empty()) {
      // With name1 "Smith" and name2 blank, name1 ends up empty and name2 becomes "Smith". Kind 9,
      // which joins both names, then prints it after a single blank.
      doc_.name2 = doc_.name1;
      doc_.name1.clear();
    }
  }

  // Copies come out page by page: two copies of a two-page invoice print as 1, 1, 2, 2. start and
  // startSum remember where the current page began, so each copy repeats the same lines with the
  // same running sums. An invoice without lines still gets one page of fixed items.
  bool print(int copies) {
    bottom_ = detailAreaBottom(layout_);
    const std::size_t n = doc_.lines.size();
    std::size_t start = 0;
    Currency startSum;
    int page = 1;
    for (int copy = 1;; ++copy) {
      PRNSETYPOS(layout_.detailTop);
      Currency sum = startSum;
      std::size_t i = start;
      while (i < n) {
        // The sum takes each amount rounded to cents, while the line itself prints the amount as
        // stored.
        sum = sum + shell::RoundCents(doc_.lines[i].amount);
        printDetail(doc_.lines[i], sum);
        PRNINCRLINES(1);
        ++i;
        // Tested after printing, so every page takes at least one line and the loop always
        // advances. If the last line is the one that reaches the limit, i already equals n and no
        // empty page follows.
        if (PRNCURRENTTWPYPOS() + PRNGETTWPYOFFSET() + 360 >= bottom_) break;
      }
      const bool last = i >= n;
      printFixedItems(page, last);
      // No new page is begun after the final copy of the last page; the caller ends that one.
      if (copy < copies || !last) {
        shell::PrintNewPage();
        if (shell::reportOutput().AbortPrint != 0) return false;
      }
      if (copy < copies) continue;
      if (last) return true;
      ++page;
      start = i;
      startSum = sum;
      // The loop's ++copy turns this into 1, the first copy of the next page.
      copy = 0;
    }
  }

 private:
  void setFont(LayoutRec& item, int number) const {
    SetLayoutFont(item, layout_.plainPaper, false, false, number, cfg_);
  }

  // Prints one invoice line through the layout's detail items, all at the current vertical
  // position. A zero amount leaves out the sales code and the amount, so a line can carry text
  // alone, but the running sum still prints.
  void printDetail(const InvoicePrintLine& line, Currency runningSum) const {
    const bool zero = line.amount.raw() == 0;
    for (int i = layout_.firstDetail; i >= 0 && i < layout_.detailEnd; ++i) {
      LayoutRec item = layout_.items[static_cast<std::size_t>(i)];
      if (!isDetailKind(item.Kind)) continue;
      // The number is the item's place in the whole layout counted from 1, not within the detail
      // items, because SetLayoutFont picks the colour by it.
      setFont(item, i + 1);
      switch (item.Kind) {
        case 12: printText(item.PosX, line.reference); break;
        case 13:
          if (!zero) printText(item.PosX, line.salesCode);
          break;
        case 14: printDescription(item, line.description); break;
        case 15:
          if (!zero) printValue(item, line.amount, "");
          break;
        case 16: printValue(item, runningSum, ""); break;
        default: break;
      }
    }
  }

  void printDescription(const LayoutRec& item, const std::string& description) const {
    // Where the layout has no quantity columns, or the text lacks the expected form, the whole
    // description prints at the item's own place.
    const std::optional<QuantitySplit> split =
        layout_.quantitySplit() ? splitQuantity(description) : std::nullopt;
    if (!split) {
      printText(item.PosX, description);
      return;
    }
    const std::int32_t twoChars = shell::reportOutput().TwoCharWidth;
    shell::PrintRight(layout_.quantityEdge - twoChars, split->quantity);
    printText(item.PosX, split->text);
    shell::PrintAmount(layout_.unitPriceEdge - twoChars, split->unitPrice);
  }

  void printValue(const LayoutRec& item, Currency amount, const std::string&) const {
    printLayoutAmount(item, amount);
  }

  // Runs after the detail lines of a sheet and sets the vertical position for each item, so the
  // items need not be in order from top to bottom.
  void printFixedItems(int page, bool last) const {
    const bool single = page == 1 && last;
    const bool big = layout_.plainIn();
    for (std::size_t i = 0; i < layout_.items.size(); ++i) {
      LayoutRec item = layout_.items[i];
      const int number = static_cast<int>(i) + 1;
      if (item.Kind == 0 || isDetailKind(item.Kind)) continue;
      const bool pageItem = static_cast<int>(i) == layout_.pageNumberItem ||
                            static_cast<int>(i) == layout_.pageLabelItem;
      // An invoice that fits on one page shows neither the page number nor its label.
      if (pageItem && single) continue;
      // More lines follow on a later page, so the totals wait, and so do texts placed lower than
      // 90 above the detail area's bottom, such as labels standing beside the totals.
      if (!last && (isTotalKind(item.Kind) ||
                    (isTextKind(item.Kind) && item.PosY > bottom_ - 90))) {
        continue;
      }
      if (static_cast<int>(i) == layout_.pageNumberItem) item.ItemText = std::to_string(page);
      // The number is centred on its place, measured in the font of the item before it.
      if (item.Kind == 11) {
        std::string zero = "0";
        const double half = static_cast<double>(rtrimText(doc_.number).size()) / 2.0;
        // With a five-character number and a "0" 120 twips wide, the start moves left by 2.5 * 120
        // = 300 twips.
        item.PosX = static_cast<std::int16_t>(item.PosX - std::lround(half * PRNTWPTEXTWIDTH(zero)));
      }
      setFont(item, number);
      const bool totalLabel = item.Kind == 1 && trimText(item.ItemText) == "Total";
      // On layouts where plainIn() holds, the first item, the total and its "Total" label become
      // bold; with form638() alone, just the first item does. Only the first item is also
      // enlarged. The setFont call above does not enlarge, so the factor is applied once.
      if ((number == 1 || item.Kind == 19 || totalLabel) &&
          (big || (number == 1 && layout_.form638()))) {
        SetLayoutFont(item, layout_.plainPaper, true, number == 1, number, cfg_);
      }
      PRNSETYPOS(item.PosY);
      printFixedItem(item);
    }
    printLogo(logo_, layout_.ruleText);
  }

  // Customer kinds are tried first, then dates, number and totals; whatever is left prints as its
  // own text or as a rule. The braces build a LayoutCustomer of references into doc_, valid for
  // the length of the call.
  void printFixedItem(const LayoutRec& item) const {
    if (printCustomerItem(item, {doc_.name1, doc_.name2, doc_.street, doc_.cityStZip, doc_.memo, doc_.customerCode})) {
      return;
    }
    switch (item.Kind) {
      case 2: printText(item.PosX, doc_.dueDate); return;
      case 10: printText(item.PosX, doc_.invoiceDate); return;
      case 11: printText(item.PosX, rtrimText(doc_.number)); return;
      case 17: printValue(item, doc_.subTotal, ""); return;
      case 18: printValue(item, doc_.tax, ""); return;
      case 19: printValue(item, doc_.total, ""); return;
      default: break;
    }
    printLayoutTextItem(item, kRuleLength);
  }

  const InvoiceLayout& layout_;
  InvoiceDocument doc_;
  const ReceivablesCfgRec& cfg_;
  InvoiceLogo logo_;
  // Set at the start of print(), before any item is compared with it.
  std::int32_t bottom_ = 0;
};

}  // namespace

void printLayoutText(std::int32_t x, std::string text) {
  PRNPRINTTEXT(x, 0, text, 0, 0, shell::shellGlobals().ProgramId);
}

void printLayoutAmount(const LayoutRec& item, Currency amount) {
  if (item.AmountFlag != 0) {
    shell::PrintAmount(item.PosX, amount);
  } else {
    printLayoutText(item.PosX, formatNumber(amount, shell::shellGlobals().AmountFmt));
  }
}

// Draws a rule instead of text when the item holds the marker. The position goes down one line and
// then back up a quarter of a line height, 60 twips for a height of 240, so the rule sits just
// above the next line.
void printLayoutTextItem(const LayoutRec& item, std::int32_t ruleLength) {
  if (item.ItemText != kRuleMarker) return printLayoutText(item.PosX, item.ItemText);
  PRNINCRLINES(1);
  PRNSETYPOS(PRNGETTWPYOFFSET() + PRNCURRENTTWPYPOS() - PRNTWPLINEHEIGHT() / 4);
  PRNPRINTLINE(item.PosX - PRNGETTWPXOFFSET(), ruleLength, 0, 3);
}

void printLogo(const InvoiceLogo& logo, const std::string& ruleText) {
  if (logo.picture == nullptr) return;
  std::string rule = ruleText;
  PRNPRINTPIC(*logo.picture, logo.width, logo.height, rule, 0);
}

// The smaller of the layout's limit and the end of the printable area. With no device the
// printable height counts as 0, so call this after the printer is chosen.
std::int32_t detailAreaBottom(const InvoiceLayout& layout) {
  // Without a limit of its own the detail area would reach past the paper.
  const prn::PrintState& state = prn::printState();
  const std::int32_t pageBottom =
      PRNGETTWPYOFFSET() + (state.device ? prn::twipsDown(state.device->printableHeight()) : 0);
  return std::min(layout.detailBottom, pageBottom);
}

bool printCustomerItem(const LayoutRec& item, const LayoutCustomer& c) {
  switch (item.Kind) {
    case 3: printLayoutText(item.PosX, c.name1); return true;
    case 4: printLayoutText(item.PosX, c.name2); return true;
    case 5: printLayoutText(item.PosX, c.street); return true;
    case 6: printLayoutText(item.PosX, c.cityStZip); return true;
    case 7: printLayoutText(item.PosX, c.memo); return true;
    case 8: printLayoutText(item.PosX, c.code); return true;
    case 9: printLayoutText(item.PosX, rtrimText(c.name1) + " " + rtrimText(c.name2)); return true;
    default: return false;
  }
}

// Changes the item in place and makes its font current, so pass a copy if the layout must stay as
// it is. A false bold leaves the item's own weight alone rather than clearing it.
void SetLayoutFont(LayoutRec& item, bool useFormsFont, bool bold, bool enlarge, int colourSlot,
                   const ReceivablesCfgRec& cfg) {
  if (useFormsFont) {
    item.FontName = cfg.FormsFontName;
    item.FontSize = cfg.FormsFontSize;
    item.Italic = cfg.FormsItalic;
    item.Bold = cfg.FormsBold;
  }
  // A size of 9 becomes 13.5 and is rounded to 14 when the font is set. Without the forms font to
  // reset the size, a second enlarging call on the same item would multiply again.
  if (enlarge) item.FontSize = item.FontSize * 1.5f;
  if (bold) item.Bold = -1;
  // Slots 1 to 6 take the invoice colour of that index and -1 to -7 the statement colour; 16 and
  // -16 stand for entry 7 of each table. Other slots, such as 7 or 20, print in colour 0.
  std::int32_t colour = 0;
  if ((colourSlot >= 1 && colourSlot <= 6)) {
    colour = cfg.InvoiceColors[static_cast<std::size_t>(colourSlot)];
  } else if (colourSlot == 16) {
    colour = cfg.InvoiceColors[7];
  } else if (colourSlot == -16) {
    colour = cfg.StatementColors[7];
  } else if (colourSlot >= -7 && colourSlot <= -1) {
    colour = cfg.StatementColors[static_cast<std::size_t>(-colourSlot)];
  }
  std::string face = rtrimText(item.FontName);
  PRNCHANGEFONT(face, static_cast<std::int32_t>(std::lround(item.FontSize)), colour, item.Bold,
                item.Italic, 0, 0, 0);
}

bool printInvoicePages(const InvoiceLayout& layout, const InvoiceDocument& document,
                       const ReceivablesCfgRec& cfg, int copies, const InvoiceLogo& logo) {
  InvoicePages pages(layout, document, cfg, logo);
  // A count of zero or less still prints one copy.
  return pages.print(std::max(copies, 1));
}

std::optional<QuantitySplit> splitQuantity(const std::string& description) {
  const std::size_t blank = description.find(' ');
  if (blank == std::string::npos || blank == 0) return std::nullopt;
  const std::size_t at = description.find('@', blank);
  if (at == std::string::npos) return std::nullopt;
  QuantitySplit split;
  split.quantity = rtrimText(description.substr(0, blank + 1));
  split.text = description.substr(blank + 1, at - blank - 1);
  // A price that cannot be parsed becomes zero; the line is still split.
  split.unitPrice = Currency::parse(description.substr(at + 1)).value_or(Currency());
  return split;
}

}  // namespace brisko::receivables
