/*
 * Lays out a payables check as calls to the print engine. The caller first gets the positions, the
 * payee and the stub font, then passes all three to PrintPayablesCheck, which draws the stub, a
 * second stub if the form has one, and the body. All of it shares the engine's current font and
 * current line, so the order of the calls decides where and how text comes out. The stub capacity
 * found here is also the limit planCheckRun takes for one check.
 */
#include "payables/check_print.h"

#include <algorithm>
#include <array>

#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"
#include "library/checks/amount_words.h"
#include "library/checks/check_layout.h"
#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "library/vendors/vendor_routines.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payables {
namespace {

constexpr std::int32_t kBodyX = 1368, kWordsRightX = 10296, kStyle12NameX = 1512;
constexpr std::int32_t kStubX = 240, kSecondColumnX = 6000;

// Forms whose stub closes with one line at its foot holding date, check number, vendor code and
// total. The other forms print the total right under the last invoice and the vendor at the foot.
bool footLineStub(int type) { return type == 1 || type == 5; }

// The memo's height on the form before the top margin is added; checkPositionsFor adds it.
std::int32_t memoTop(int type) {
  switch (type) {
    case 0: case 2: case 7: case 10: case 11: case 12: return 4092;
    case 13: return 4080;
    case 14: return 8970;
    case 15: return 8910;
    default: return 9091;
  }
}

// Distance from the stub's top to its closing line: 3480 for type 0, 3300 for type 1, 3600 for
// type 2.
std::int32_t footBelowTop(int type) {
  if (type == 0 || type == 7) return 3480;
  return footLineStub(type) ? 3300 : 3600;
}

// The line height is reset with every font change because the line steps and the capacity in
// selectStubFont depend on the font in use.
void font(const PayablesCfgRec& cfg, int size, std::int32_t weight) {
  std::string face = cfg.FormsFontName;
  PRNCHANGEFONT(face, size, 0, weight, cfg.FormsItalic, 0, 0, 0);
  PRNRESETLINEHEIGHT();
}

// Stub texts at x inside the printable area; P texts at x from the paper's edge.
void atA(std::int32_t x, std::string text) { PRNPRINTTEXT(x, 0, text, 0, 0, 0); }
void atP(std::int32_t x, std::string text) { PRNPRINTTEXT(x, 0, text, 0, 0, 1); }
// Prints at a given y, and the current line goes on from there. The payee lines in printBody rely
// on this: they step down from payeeY without a y of their own.
void body(std::int32_t x, std::int32_t y, std::string text, std::int32_t align) { PRNPRINTTEXT(x, y, text, 1, align, 1); }

void printStub(const CheckToPrint& check, const CheckPayee& payee, const PayablesCfgRec& cfg, const StubFont& stub,
               bool quick, std::int32_t top, std::int32_t foot) {
  const int type = cfg.CheckType;
  PRNSETYPOS(top);
  if (quick) PRNINCRLINES(1);
  if (footLineStub(type)) {
    const std::int32_t amountX = quick ? 11520 : 11088;
    // Only a regular check with two or more lines drops to 10 pt here; the 12 pt font returns
    // before the foot line.
    const bool small = !quick && check.lines.size() > 1;
    if (small) font(cfg, 10, cfg.FormsBold);
    for (const StubLine& l : check.lines) {
      atP(648, shell::DateText(l.invoiceDate));
      atP(3888, rtrimText(l.invoiceNumber));
      shell::PrintAmount(amountX, l.amount);
      PRNINCRLINES(1);
    }
    if (small) font(cfg, 12, cfg.FormsBold);
    std::string date = shell::DateText(check.checkDate);
    // The date alone carries the foot's y; the number, code and total after it print on the same
    // line.
    PRNPRINTTEXT(432, foot, date, 1, 0, 1);
    atP(2016, check.number);
    atP(5040, payee.code);
    shell::PrintAmount(amountX, check.total);
    return;
  }
  std::int32_t x = kStubX;
  int inColumn = 0;
  // With a capacity of 24, the twelfth line is the last of the left column and the next starts at
  // the stub's top in the right one. The count then runs past 12, so the move happens once. The
  // total block below uses the same x and so closes the column in use.
  const bool twoColumns = !quick && stub.capacity > 13;
  for (const StubLine& l : check.lines) {
    atA(x, shell::DateText(l.invoiceDate));
    atA(x + 1080, rtrimText(l.invoiceNumber));
    shell::PrintAmount(x + 4800 - PRNGETTWPXOFFSET(), l.amount);
    PRNINCRLINES(1);
    if (twoColumns && ++inColumn == stub.capacity / 2) {
      x = kSecondColumnX;
      PRNSETYPOS(top);
    }
  }
  PRNINCRLINES(1);
  font(cfg, stub.size, 1);
  PRNPRINTLINE(x - 90, 4800, 0, 0);
  atA(x, shell::DateText(check.checkDate));
  atA(x + 1080, "Check " + check.number);
  shell::PrintAmount(x + 4800 - PRNGETTWPXOFFSET(), check.total);
  font(cfg, stub.size, cfg.FormsBold);
  std::string vendorLine = payee.code + "  " + trimText(payee.name) + "  " + trimText(payee.name2);
  // Starts at kStubX, not x, so the vendor stays at the left even when the lines ended in the
  // second column.
  PRNPRINTTEXT(kStubX, foot, vendorLine, 1, 0, 0);
}

void printBody(const CheckToPrint& check, const CheckPayee& payee, const PayablesCfgRec& cfg, const CheckPositions& at) {
  const int type = cfg.CheckType;
  font(cfg, 12, cfg.FormsBold);
  const std::string words = BKSALPHA(check.total, static_cast<std::int16_t>(type), localeDollarsFlag());
  const std::string date = shell::DateText(check.checkDate);
  if (type == 11 || type == 12) {
    body(kWordsRightX, at.wordsY, rtrimText(words) + " " + std::string(10, '*'), 1);
    if (type == 11) {
      body(at.dateX, at.dateLineY, date, 0);
    } else {
      // Type 12 puts the date 720 twips, half an inch, above the amount line, which leaves room on
      // that line for the payee's name.
      body(at.amountX, at.dateLineY - 720, date, 0);
      body(kStyle12NameX, at.dateLineY, trimText(payee.name).empty() ? payee.name2 : payee.name, 0);
    }
    body(at.amountX, at.dateLineY, formatNumber(check.total, "###,###,##0.00") + "**", 0);
  } else {
    body(kBodyX, at.wordsY, words, 0);
    if (type == 1 || type == 5 || type == 10) body(at.checkNoX, at.dateLineY, rtrimText(check.number), 0);
    body(at.dateX, at.dateLineY, date, 0);
    body(at.amountX, at.dateLineY, localeCurrencyText(check.total), type > 12 ? 0 : 1);
  }
  // The smaller font applies to the whole payee block whenever memos are switched on, even for a
  // vendor without one.
  if (cfg.PrintMemoOnChecks) font(cfg, 10, cfg.FormsBold);
  body(kBodyX, at.payeeY, payee.name, 0);
  std::vector<std::string> rest;
  // A blank second name gives up its line and the street moves up; a blank street or city still
  // takes its line.
  if (!ltrimText(payee.name2).empty()) rest.push_back(payee.name2);
  rest.push_back(payee.street);
  rest.push_back(payee.city);
  for (const std::string& line : rest) {
    PRNINCRLINES(1);
    atP(kBodyX, rtrimText(line));
  }
  if (cfg.PrintMemoOnChecks && !trimText(payee.memo).empty()) body(kBodyX, at.memoY, rtrimText(payee.memo), 0);
}

}  // namespace

CheckPositions checkPositionsFor(const PayablesCfgRec& cfg) {
  CheckPositions p;
  SETCHECKLOC(p.wordsY, p.stubY, p.amountX, p.dateX, p.checkNoX, p.payeeY, p.smallPaper, p.dateLineY,
              cfg.TopMarginHalfLines, cfg.CheckType);
  // Each half line of top margin is 120 twips: type 13 with a margin of 2 gives 4080 + 240 = 4320.
  p.memoY = memoTop(cfg.CheckType) + cfg.TopMarginHalfLines * 120;
  return p;
}

CheckPayee checkPayeeOf(const std::string& vendorCode, bool withMemo) {
  CheckPayee p;
  p.code = fixedText(vendorCode, 10);
  const std::int32_t pos = APVNDARRAYPOS(vendorCode);
  if (pos < 0) {
    // Not on file: the code alone, never what an earlier check's vendor left behind.
    p.name = rtrimText(vendorCode);
    return p;
  }
  VendorRec v;
  APGETVND(pos, v);
  p.name = rtrimText(v.NameLine1);
  p.name2 = rtrimText(v.NameLine2);
  p.street = rtrimText(v.Street);
  p.city = rtrimText(v.CityStateZip);
  if (withMemo) {
    VendorMemoRec memo;
    APGETMEMO(v.Code, memo);
    p.memo = rtrimText(memo.AcctMemo);
  }
  return p;
}

// Leaves the chosen font selected, since the line height below is measured from it.
StubFont selectStubFont(const PayablesCfgRec& cfg) {
  if (footLineStub(cfg.CheckType)) {
    font(cfg, 12, cfg.FormsBold);
    return {12, 13};
  }
  font(cfg, cfg.FormsFontSize, cfg.FormsBold);
  // At least 1, so the division below can't be by zero. A height of 240 gives 3100 / 240 = 12
  // lines a column and a capacity of 24; doubling keeps it even, so printStub can halve it
  // exactly.
  const std::int32_t height = std::max<std::int32_t>(1, PRNTWPLINEHEIGHT());
  return {cfg.FormsFontSize, static_cast<int>(3100 / height) * 2};
}

void PrintPayablesCheck(const CheckToPrint& check, const CheckPayee& payee, const PayablesCfgRec& cfg,
                        const CheckPositions& at, const StubFont& stub, bool quick) {
  const int type = cfg.CheckType;
  const StubFont size = quick ? StubFont{12, stub.capacity} : stub;
  // Selected anew for each check, because printBody leaves its own font behind.
  font(cfg, size.size, cfg.FormsBold);
  std::int32_t top = at.stubY;
  std::int32_t foot = top + footBelowTop(type);
  printStub(check, payee, cfg, size, quick, top, foot);
  if (const std::int32_t distance = secondStubDistance(type)) {
    top += distance;
    foot += distance;
    // printStub ends with the stub font selected again, so this is the height of a stub line.
    const std::int32_t height = std::max<std::int32_t>(1, PRNTWPLINEHEIGHT());
    const int steps = std::max<int>(1, cfg.TopMarginHalfLines);
    for (int s = 0; s < steps && foot / height > PRNPAGELINES() + 1; ++s) {
      top -= 120;
      foot -= 120;
    }
    printStub(check, payee, cfg, size, quick, top, foot);
  }
  printBody(check, payee, cfg, at);
}

}  // namespace brisko::payables
