/*
 * Prints one customer's statement on a form described by a layout of positioned items. The
 * constructor settles the name lines, the room for aging and the label items; then print() fills
 * each page with entries and adds the fixed items around them. Entries are placed from the current
 * vertical position, fixed items from their own. A page is repeated for all its copies before the
 * next one starts, and totals wait for the last page.
 */
#include "receivables/statement_pages.h"

#include <algorithm>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

namespace {

constexpr std::int32_t kStatementRuleLength = 10872;

// Items of these kinds are printed once per entry; the others are fixed items, printed at most
// once per sheet.
bool isStatementDetail(std::int16_t kind) { return kind >= 10 && kind <= 15; }

class StatementPages {
 public:
  StatementPages(const InvoiceLayout& layout, StatementDocument document, const ReceivablesCfgRec& cfg,
                 std::int32_t lineHeight, const InvoiceLogo& logo)
      : layout_(layout), doc_(std::move(document)), cfg_(cfg), logo_(logo) {
    // A customer with a single name has it moved to name2, which leaves the name1 item blank
    // rather than the one after it.
    if (trimText(doc_.name2).empty()) {
      doc_.name2 = doc_.name1;
      doc_.name1.clear();
    }
    // With mode -1 the height stays 0, and printBalanceForward then prints no aging lines.
    if (layout_.totalsLineMode != -1) agingHeight_ = agingHeight(doc_.aging.size(), lineHeight);
    for (const auto& [balance, label] : layout_.balanceLabels) {
      if (label >= 0) labelItems_.push_back(label);
    }
  }

  bool print(int copies) {
    bottom_ = detailAreaBottom(layout_);
    const std::vector<StatementEntry>& entries = doc_.entries.entries;
    std::size_t start = 0;
    int page = 1;
    // The entry index start stays put while copies of a page are printed. After the last copy it
    // moves on and copy restarts at 1 through the loop's increment, so two copies of two pages
    // come out as 1, 1, 2, 2.
    for (int copy = 1;; ++copy) {
      // Only the first page carries the aging lines, so only its entries start lower.
      PRNSETYPOS(layout_.detailTop + (page == 1 ? agingHeight_ : 0));
      std::size_t i = start;
      while (i < entries.size()) {
        printDetail(entries[i]);
        PRNINCRLINES(1);
        ++i;
        // Tested after an entry is printed, so each page takes at least one and the loop must come
        // to an end. With the bottom at 12000, the page is full once the position reaches 11640.
        if (PRNCURRENTTWPYPOS() + PRNGETTWPYOFFSET() + 360 >= bottom_) break;
      }
      // Also true when there are no entries, so such a statement still gets one page with its
      // balance and totals.
      const bool last = i >= entries.size();
      printFixedItems(page, last);
      // A new page is asked for only between sheets, never after the final one, and this is where
      // an abort is noticed.
      if (copy < copies || !last) {
        shell::PrintNewPage();
        if (shell::reportOutput().AbortPrint != 0) return false;
      }
      if (copy < copies) continue;
      if (last) return true;
      ++page;
      start = i;
      copy = 0;
    }
  }

 private:
  void setFont(LayoutRec& item, int number) const {
    SetLayoutFont(item, layout_.plainPaper, false, false, -number, cfg_);
  }

  void printDetail(const StatementEntry& e) const {
    for (int i = layout_.firstDetail; i >= 0 && i < layout_.detailEnd; ++i) {
      // A copy, because the font is set on the item itself and the shared layout must stay as it
      // is.
      LayoutRec item = layout_.items[static_cast<std::size_t>(i)];
      if (!isStatementDetail(item.Kind)) continue;
      setFont(item, i + 1);
      switch (item.Kind) {
        case 10: printLayoutText(item.PosX, formatDate(e.record.TransDate, shell::shellGlobals().DateFmt)); break;
        case 11:
          printLayoutText(item.PosX, (doc_.invoiceTotalsOnly ? "Reference Number: " : "") + rtrimText(e.record.Reference));
          break;
        case 12: printLayoutText(item.PosX, rtrimText(e.record.SalesCode)); break;
        case 13:
          if (!doc_.invoiceTotalsOnly && doc_.describe) printLayoutText(item.PosX, doc_.describe(e.record.SalesCode));
          break;
        case 14: printLayoutAmount(item, e.amount); break;
        // Kind 15, the running balance, as the test above lets no other kind through.
        default: printLayoutAmount(item, e.balance); break;
      }
    }
  }

  bool isLabel(std::size_t i) const {
    return std::find(labelItems_.begin(), labelItems_.end(), static_cast<int>(i)) != labelItems_.end();
  }
  bool onTotalsLine(std::size_t i) const {
    return std::find(layout_.totalsLineItems.begin(), layout_.totalsLineItems.end(), static_cast<int>(i)) !=
           layout_.totalsLineItems.end();
  }

  void printFixedItems(int page, bool last) const {
    const bool single = page == 1 && last;
    const bool big = upperText(layout_.fileName).find("PLAINST") != std::string::npos;
    const bool form638 = upperText(layout_.fileName).find("638STM") != std::string::npos;
    for (std::size_t i = 0; i < layout_.items.size(); ++i) {
      LayoutRec item = layout_.items[i];
      const int number = static_cast<int>(i) + 1;
      if (item.Kind == 0 || isStatementDetail(item.Kind)) continue;
      const bool pageItem = static_cast<int>(i) == layout_.pageNumberItem;
      // A statement that fits on one page shows no page number.
      if (pageItem && single) continue;
      // Before the last page, text items low on the form, amounts of kind 17 and up and the totals
      // line are held back.
      if (!last && ((item.Kind == 1 && item.PosY > bottom_ - 90) || item.Kind >= 17 || onTotalsLine(i))) continue;
      // The balance forward and its label belong to the first page, below the aging lines.
      if ((item.Kind == 16 || isLabel(i)) && page > 1) continue;
      // The label moves down with its balance: at 4000 with 600 twips of aging it is printed at
      // 4600. The balance item itself is moved in printBalanceForward, so shifting it here would
      // count the height twice.
      if (isLabel(i) && item.Kind != 16) item.PosY = static_cast<std::int16_t>(item.PosY + agingHeight_);
      if (pageItem) item.ItemText = "Page " + std::to_string(page);
      item.ItemText = withAgingDays(item.ItemText, cfg_.AgingDays);
      // The sixteenth item, if it is a text item, gives way to the delinquent footer when the
      // customer is marked for it and the text is not blank.
      if (number == 16 && item.Kind == 1 && doc_.delinquentFooter && !trimText(cfg_.DelinquentFooter).empty()) {
        item.ItemText = rtrimText(cfg_.DelinquentFooter);
      }
      setFont(item, number);
      const bool totalLabel = item.Kind == 1 && item.ItemText.find("Statement Total") != std::string::npos;
      // Replaces the font just set. In PLAINST layouts this applies to the first item, the kind 18
      // total and its label; in 638STM layouts only to the first item.
      if ((number == 1 || item.Kind == 18 || totalLabel) && (big || (number == 1 && form638))) {
        SetLayoutFont(item, layout_.plainPaper, true, number == 1, -number, cfg_);
      }
      if (item.Kind == 16) {
        printBalanceForward(item, static_cast<int>(i));
        continue;
      }
      PRNSETYPOS(item.PosY);
      printFixedItem(item);
    }
    printLogo(logo_, layout_.ruleText);
  }

  // The aging lines from the item's place down, then the balance forward below them.
  void printBalanceForward(const LayoutRec& item, int index) const {
    // Aging labels line up with the balance forward's label, or with the amount's own position if
    // it has none.
    int labelX = item.PosX;
    for (const auto& [balance, label] : layout_.balanceLabels) {
      if (balance == index && label >= 0) labelX = layout_.items[static_cast<std::size_t>(label)].PosX;
    }
    PRNSETYPOS(item.PosY);
    if (agingHeight_ > 0) {
      for (const AgingLine& line : doc_.aging) {
        printLayoutText(labelX, line.label);
        shell::PrintAmount(item.PosX, line.amount);
        PRNINCRLINES(1);
      }
    }
    // Placed from the item again rather than from the last aging line, so it matches the height
    // that the label and the entries were moved by.
    PRNSETYPOS(item.PosY + agingHeight_);
    printLayoutAmount(item, doc_.openingBalance);
  }

  void printFixedItem(const LayoutRec& item) const {
    // Customer items are tried first; the kinds below are reached only when that call reports the
    // item as not handled.
    if (printCustomerItem(item, {doc_.name1, doc_.name2, doc_.street, doc_.cityStZip, doc_.memo, doc_.customerCode})) {
      return;
    }
    switch (item.Kind) {
      case 2: printLayoutText(item.PosX, doc_.reportDate); return;
      case 17: printLayoutAmount(item, doc_.entries.activity); return;
      case 18: printLayoutAmount(item, doc_.openingBalance + doc_.entries.activity); return;
      case 19: printLayoutAmount(item, doc_.age30); return;
      case 20: printLayoutAmount(item, doc_.age60); return;
      case 21: printLayoutAmount(item, doc_.age90); return;
      default: break;
    }
    printLayoutTextItem(item, kStatementRuleLength);
  }

  // The layout and configuration are held by reference and must outlive this object, while the
  // document is a copy that the constructor may change.
  const InvoiceLayout& layout_;
  StatementDocument doc_;
  const ReceivablesCfgRec& cfg_;
  InvoiceLogo logo_;
  std::int32_t agingHeight_ = 0;
  std::vector<int> labelItems_;
  // Set at the start of print() and read by printFixedItems, so it has no useful value before
  // then.
  std::int32_t bottom_ = 0;
};

}  // namespace

bool printStatementPages(const InvoiceLayout& layout, const StatementDocument& document,
                         const ReceivablesCfgRec& cfg, int copies, std::int32_t lineHeight, const InvoiceLogo& logo) {
  StatementPages pages(layout, document, cfg, lineHeight, logo);
  // A copy count below 1 is taken as one. The result is false when the run was aborted at a page
  // change.
  return pages.print(std::max(copies, 1));
}

}  // namespace brisko::receivables
