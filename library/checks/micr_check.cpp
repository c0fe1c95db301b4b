// MICRPC: one check's fixed parts and MICR line on blank stock.
#include <algorithm>
#include <cstdlib>

#include "library/checks/check_layout.h"
#include "library/checks/micr_file.h"
#include "library/checks/micr_routines.h"
#include "library/checks/micr_setup_entries.h"
#include "library/dialogs/message_box.h"
#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "library/print/print_state.h"
#include "platform/print/micr_font.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::micr {

// Selects the MICR face at a size in points. A font already selected is restored first, and the
// new one is noted in the print state so that the next restore knows of it. At 600 dots per inch,
// 12 points give a height of 12 * 600 / 72 = 100.
void MICRSELECTFONT(float points) {
  prn::PrintState& s = prn::printState();
  if (!s.device) return;
  if (s.fontSelected) prn::PRNRESTOREFONT();
  print::FontSpec f;
  f.face = std::string(print::kMicrFace);
  f.height = static_cast<int>(points * static_cast<float>(s.device->dpiY()) / 72.0f);
  s.device->setFont(f);
  s.font = f;
  s.fontSelected = true;
}

// Measures in whatever font is current, not just the MICR one: lineDown uses it to step through
// body text. The result is in device units, or 0 without a device.
std::int32_t MICRLINEHEIGHT() {
  const prn::PrintState& s = prn::printState();
  return s.device ? s.device->textHeight("W") : 0;
}

namespace {

constexpr int kPitch = 180;        // twips from one MICR character to the next
constexpr int kAdjustStep = 45;    // 1/32 inch
constexpr int kRightEdge = 11232;  // check numbers, VOID and DOLLARS end here
constexpr int kBankX = 6336;       // bank block and "DATE:"

// Where the blank-stock parts of a style go, in twips from the page's top.
struct MicrGeometry {
  // Needed for positions written as constants in MICRPC. The y values from SETCHECKLOC already
  // belong to the style and must not have it added.
  int body = 0;  // added to the check body's y values
  int companyTop = 0;
  int bankTop = 0;
  int stubY[2] = {0, 0};
};

// The top offset matters only to the part nearest the page's top, which is the company and bank
// blocks in style 13 and the first stub in 14 and 15. An offset of 300 moves that stub from 240 to
// 300 and leaves the second at 10560. Half lines move everything except body, so callers add them
// separately.
MicrGeometry micrGeometry(int style, int halfLines, int topOffset) {
  const int h = 120 * halfLines;
  MicrGeometry g;
  switch (style) {
    case 13:
      g = {0, h + std::max(600, topOffset), h + std::max(360, topOffset),
           {h + 5520, h + 10560}};
      break;
    case 14:
      g = {4890, h + 5490, h + 5250, {h + std::max(240, topOffset), h + 10560}};
      break;
    case 15:
      g = {4908, h + 5508, h + 5328, {h + std::max(240, topOffset), h + 10560}};
      break;
    default:
      break;  // callers print MICR checks only in these styles
  }
  return g;
}

// A stored text without blanks (or a new file's zeros) around it.
std::string stored(const std::string& field) { return trimText(rtrimText(field)); }

bool blank(const std::string& text) { return stored(text).empty(); }

// Wraps the print calls for the check's text. `at` sets the line and `here` prints on it, so
// several `here` calls share a line until lineDown. The font must be chosen with body first,
// because lineDown steps by the current font's height.
class CheckPrinter {
 public:
  explicit CheckPrinter(std::string bodyFace) : face_(std::move(bodyFace)) {}

  void body(int points, bool bold) {
    PRNCHANGEFONT(face_, points, 0, bold ? 1 : 0, 0, 0, 0, 0);
  }
  // Text at the current line; raw measures x from the printable area, else from the paper.
  // A blank text prints nothing.
  void here(int x, const std::string& text, int align = 0, bool raw = false) {
    std::string t = rtrimText(text);
    if (!t.empty()) PRNPRINTTEXT(x, 0, t, 0, align, raw ? 0 : 1);
  }
  void at(int x, int y, const std::string& text, int align = 0, bool raw = false) {
    PRNSETYPOS(y);
    here(x, text, align, raw);
  }
  void lineDown() { prn::printState().y += MICRLINEHEIGHT(); }
  // A single rule `length` twips long whose line starts at y.
  void rule(int x, int y, int length) {
    PRNSETYPOS(y);
    PRNPRINTLINE(x, length, 0, 1);
  }

 private:
  std::string face_;
};

std::string zeroPadded(std::int32_t n, const char* picture) {
  return formatNumber(static_cast<double>(n), picture);
}

// The MICR line: every character by itself at the fixed pitch.
void printMicrLine(const MicrSetupRec& rec, std::int32_t checkNumber, int y) {
  const int shift = kAdjustStep * rec.horizontalAdjust;
  // The first character stands one pitch to the right of base: a base of 3830 puts it at 4010 and
  // the next at 4190.
  auto field = [&](int base, const std::string& text) {
    for (std::size_t n = 0; n < text.size(); ++n) {
      if (text[n] == ' ') continue;  // a blank leaves its place empty
      std::string c(1, text[n]);
      PRNPRINTTEXT(base + kPitch * static_cast<int>(n + 1) + shift, 0, c, 0, 0, 1);
    }
  };
  PRNSETYPOS(y);
  // Nine digits between two transit symbols make 11 characters; anything longer is cut so that it
  // cannot run into the account field. The closing symbol lands at 3830 + 11 * 180 = 5810.
  field(3830, ("D" + rtrimText(rec.routingNumber) + "D").substr(0, 11));
  std::string account = rtrimText(rec.accountNumber);
  // Dashes are not printed but keep their width, so the digits after them stay in place.
  std::replace(account.begin(), account.end(), '-', ' ');
  const std::string digits = zeroPadded(checkNumber, "000000");
  switch (rec.numberLocation) {
    case 1:
      // Six digits fill 6192 to 7092. The account starts at 7452, which leaves one empty place
      // between them.
      field(6012, digits);
      field(7272, account + "C");
      break;
    case 2:
      // The digits follow the on-us symbol that ends the account number.
      field(6012, account + "C");
      // The account and its symbol take size + 1 places. With 10 characters the symbol is at 7992
      // and the first digit at 8172.
      field(6012 + kPitch * static_cast<int>(account.size() + 1), digits);
      break;
    default:
      // Eight characters end at 3672, just ahead of the routing field's first symbol at 4010.
      field(2232, "C" + digits + "C");
      field(6012, account + "C");
      break;
  }
}

}  // namespace
}  // namespace brisko::micr

void MICRPC(const std::string& dataFolder, std::int32_t checkNumber, std::int32_t mode,
            std::int32_t style, const std::string& company1, const std::string& company2,
            const std::string& company3, const std::string& company4, std::int32_t blankForm,
            std::int32_t halfLines, const brisko::print::Picture& logo) {
  using namespace brisko;
  using namespace brisko::micr;
  // Leaves before the setup file is touched, so without a device no flag or number changes.
  if (!prn::printState().device) return;
  const bool test = mode == 2;

  std::int16_t wordsY = 0, stubY = 0, amountX = 0, dateX = 0, checkNoX = 0, payeeY = 0,
               smallPaper = 0, dateLineY = 0;
  SETCHECKLOC(wordsY, stubY, amountX, dateX, checkNoX, payeeY, smallPaper, dateLineY,
              static_cast<std::int16_t>(halfLines), static_cast<std::int16_t>(style));
  MicrSetupRec rec;
  if (const FileError err = readMicrRecord(dataFolder, true, rec)) {
    showMicrFileError("opening", dataFolder, err);
    return;
  }
  // The dialog never stores more; a damaged file must not throw the MICR line off the page.
  rec.horizontalAdjust = limitedShift(rec.horizontalAdjust);
  rec.verticalAdjust = limitedShift(rec.verticalAdjust);
  rec.heightAdjust = limitedHeight(rec.heightAdjust);

  // The flag is zero until a check has been printed with the stored settings. It is set for a test
  // and a real check alike, but only a real check warns. A failed write is reported and printing
  // goes on.
  if (rec.printedFlag == 0) {
    rec.printedFlag = 1;
    if (const FileError err = writeMicrRecord(dataFolder, rec)) {
      showMicrFileError("writing", dataFolder, err);
    }
    if (!test) {
      std::string text =
          "A 'Test' check may not have been printed with the current MICR settings. Review the "
          "check(s) carefully.";
      std::string title = "Brisko Accounting";
      MBSHOWMSGBOX(text, 3, 2, 1, 0, 0, nullptr, title);
    }
  }

  // SETCHECKLOC gave the style's field positions; this adds the places of the blocks that
  // pre-printed forms would already carry.
  const MicrGeometry g = micrGeometry(style, halfLines, PRNGETTWPYOFFSET());
  const int h = 120 * halfLines;
  const int companyX = std::max(864, PRNGETTWPXOFFSET());
  const int captionX = std::max(432, PRNGETTWPXOFFSET());
  CheckPrinter p(stored(rec.bodyFont));

  // Company block, with the logo to its right.
  PRNSETYPOS(g.companyTop);
  if (!logo.empty()) {
    std::string courier = "Courier New";
    PRNCHANGEFONT(courier, 10, 0, 0, 0, 0, 0, 0);
    std::string measure(42, 'X');
    PRNPRINTPIC(logo, 900, 900, measure, 720 - g.companyTop);
  }
  const struct {
    const std::string& text;
    int points;
    bool bold;
  } company[] = {{company1, 9, true}, {company2, 9, true}, {company3, 7, false},
                 {company4, 7, false}, {rec.phoneMemo, 7, false}};
  // Blank lines are skipped without moving down, so the block closes up. `text` is a reference
  // because the last entry is recognised by its address; a copied string would never match
  // rec.phoneMemo.
  for (const auto& line : company) {
    if (blank(line.text)) continue;
    p.body(line.points, line.bold);
    p.here(companyX, upperText(stored(line.text)));
    if (&line.text != &rec.phoneMemo) p.lineDown();
  }

  p.body(7, false);
  p.at(amountX - 108, dateLineY + 90, blankForm != 0 ? "AMOUNT: $" : "AMOUNT:", 1);
  p.at(kBankX, dateLineY + 90, "DATE:");

  PRNSETYPOS(g.bankTop);
  for (const std::string* line : {&rec.bankName, &rec.bankAddress, &rec.bankCity}) {
    if (blank(*line)) continue;
    p.here(kBankX, upperText(stored(*line)));
    p.lineDown();
  }
  // One line is left empty before the ACH text, measured in the last body font since the height
  // follows the current one.
  p.lineDown();
  p.body(9, false);
  p.here(kBankX, upperText(stored(rec.plainTextAch)));

  p.body(18, false);
  const std::string number = zeroPadded(checkNumber, "00000");
  // The readable number has five digits and the MICR line six: check 123 appears as 00123 here and
  // as 000123 there.
  for (int y : {g.bankTop, g.stubY[0], g.stubY[1]}) p.at(kRightEdge, y, number, 1);

  p.body(6, false);
  p.at(captionX, wordsY + 90, "PAY");
  p.at(captionX, payeeY + 90, "TO THE");
  p.lineDown();
  p.here(captionX, "ORDER");
  p.lineDown();
  p.here(captionX, "OF");

  p.body(6, true);
  // Here a blank text still uses up its line, unlike in the company block, so the left and right
  // columns stay level.
  for (int y : g.stubY) {
    p.at(240, y, upperText(ltrimText(company1)), 0, true);
    p.here(4000, company3, 0, true);
    p.lineDown();
    p.here(240, company2, 0, true);
    p.here(4000, company4, 0, true);
    p.lineDown();
    p.here(4000, rec.phoneMemo, 0, true);
  }

  // These rules and captions are drawn only when the form is to be filled in by hand or by a later
  // step. dateLineY, wordsY and payeeY already include the half lines, while the memo's constant
  // needs both body and h: in style 14 without half lines it is 4890 + 4080 = 8970.
  if (blankForm != 0) {
    p.rule(dateX, dateLineY + 70, 1440);
    p.rule(amountX, dateLineY + 70, 1728);
    p.rule(1296, wordsY + 90, 9936);
    p.at(kRightEdge, wordsY + 90, "DOLLARS", 1);
    p.rule(1296, payeeY + 280, 4320);
    p.rule(1296, g.body + h + 4080, 4320);
    p.at(1296, g.body + h + 4080, "MEMO");
  }

  if (!blank(rec.signatureHeading)) {
    p.body(8, false);
    p.at(7344, g.body + h + 3240, rtrimText(rec.signatureHeading));
  }
  // A single line sits at 3840, midway between the 3600 and 4080 used for two. Zero or less draws
  // none.
  if (rec.signatureLines == 1) {
    p.rule(7344, g.body + h + 3840, 4320);
  } else if (rec.signatureLines >= 2) {
    p.rule(7344, g.body + h + 3600, 4320);
    p.rule(7344, g.body + h + 4080, 4320);
  }

  // The height setting counts tenths of a point, so 3 gives 12.3 points.
  const float micrPoints = 12.0f + static_cast<float>(rec.heightAdjust) / 10.0f;
  if (test) {
    const std::string stars(15, '*');
    p.body(12, true);
    p.at(kRightEdge, g.body + h + 3960, stars + "VOID" + stars, 1);

    MICRSELECTFONT(micrPoints);
    // Uses the same x as the closing transit symbol of the real line, 3830 + 11 * 180 = 5810 plus
    // the adjustment, so that measuring it on paper checks the horizontal setting.
    p.at(5810 + kAdjustStep * rec.horizontalAdjust, g.stubY[0] + 2160, "D");
    // Must be read while the MICR font is still selected, before the body font returns for the
    // notes. A height of 70 units at 600 per inch prints as .117.
    const std::int32_t micrHeight = MICRLINEHEIGHT();
    const std::int32_t unitsPerInch = PRNRES();
    const double inches = unitsPerInch > 0 ? static_cast<double>(micrHeight) / unitsPerInch : 0;
    p.body(12, true);
    p.at(240, g.stubY[0] + 1440,
         "The MICR font height is " + formatNumber(inches, ".000") + "\"  (.117 is ideal)", 0,
         true);
    p.at(240, g.stubY[0] + 2100, "The RIGHT edge of this transit symbol", 0, true);
    p.at(240, g.stubY[0] + 2400,
         "should be 4 1/4\" to 4 3/8\" from the right edge of the paper", 0, true);
  }

  // Selected again because the test branch ends in the body font. In style 14 with a vertical
  // adjustment of -2 and no half lines, the line is at 4890 + 4570 - 90 = 9370.
  MICRSELECTFONT(micrPoints);
  printMicrLine(rec, checkNumber, g.body + 4570 + kAdjustStep * rec.verticalAdjust + h);

  // A test leaves the next number alone. After a real check 1042 the record holds 1043; a number
  // outside 1 to 99999 starts the count again at 1.
  if (!test) {
    rec.nextNumber = checkNumber >= 1 && checkNumber <= 99999 ? checkNumber + 1 : 1;
    if (const FileError err = writeMicrRecord(dataFolder, rec)) {
      showMicrFileError("writing", dataFolder, err);
    }
  }
  // The early returns above come before a font is chosen, so only this path has one to restore.
  prn::PRNRESTOREFONT();
}
