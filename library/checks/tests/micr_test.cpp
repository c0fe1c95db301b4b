// MICR checks on blank stock, printed on a recording surface of 1440 units an inch with no
// unprintable margins, so that device units are twips; style 13, no top margin and no MICR
// adjustments unless a case says otherwise.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "library/checks/micr_file.h"
#include "library/checks/micr_routines.h"
#include "library/checks/micr_setup_dialog.h"
#include "library/paths/path_text.h"
#include "library/print/print_job.h"
#include "library/print/testing/recording_printer.h"
#include "library/vendors/tests/temp_data_folder.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/testing/print_record_check.h"
#include "platform/print/testing/recorded_texts.h"
#include "platform/testing/screen_check.h"

namespace brisko::micr {
namespace {

using dialogs::DialogAnswer;
using dialogs::RecordingResponder;

// A text as the recording surface wrote it, with the font it was written in.
using Printed = print::testing::RecordedText;

// A horizontal rule: its two ends and its height. Tests compare whole lists of these, hence the
// defaulted equality.
struct Rule {
  int x1, y, x2;
  bool operator==(const Rule&) const = default;
};

class MicrCheck : public ::testing::Test {
 protected:
  // Settings of a folder ready to print: routing 121000358, account 12-345.
  MicrSetupRec settings() const {
    // The defaults supply what is not set here: a next number of 1001 and a clear printed flag, so
    // a real check printed from these settings brings up the warning.
    MicrSetupRec rec = MicrSetupRec::defaults();
    rec.bankName = "First Valley Bank";
    rec.bankAddress = "1 Bank Plaza";
    rec.bankCity = "Fresno, CA 93721";
    rec.plainTextAch = "90-4567/1210";
    rec.routingNumber = "121000358";
    rec.accountNumber = "12-345";
    rec.phoneMemo = "(559) 555-0100";
    return rec;
  }
  // The write returns an error that tests true on failure. The assertion leaves only this helper,
  // so the calling test goes on after a failed store.
  void store(const MicrSetupRec& rec) { ASSERT_FALSE(writeMicrRecord(folder_.path(), rec)); }
  // A method that returns a value cannot use the ASSERT macros, so a failed read is reported and
  // the record is still returned.
  MicrSetupRec stored() const {
    MicrSetupRec rec;
    EXPECT_FALSE(readMicrRecord(folder_.path(), false, rec));
    return rec;
  }

  // One check on a page of its own, as the shell prints it.
  void printCheck(std::int32_t number, std::int32_t mode, std::int32_t style = 13,
                  std::int32_t halfLines = 0, std::int32_t blankForm = 0,
                  const print::Picture& logo = {}, const std::string& company2 = "") {
    // The printer keeps adding to one list of lines. Remembering its length here limits the fit
    // check at the end to the check printed by this call.
    const std::size_t first = printer_.lines.size();
    std::int32_t copies = 1;
    std::string printer = "DEFAULT PRINTER", title = "MICR", face = "Arial";
    // The calls follow the life of a print job: select the printer, open the document, open the
    // page, print, then close both in reverse order. A failed start ends the helper, as nothing
    // after it could be judged.
    ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 0, 0, title, 0), 1);
    ASSERT_EQ(PRNSTARTDOC(title), 1);
    ASSERT_EQ(PRNSTARTPAGE(face, 10, 0, 0, 0, 0, 0, 0), 1);
    PRNPREPARE();
    // Mode 2 prints a test check, with its VOID line and alignment help, and mode 1 a real one.
    // The settings come from the file in the folder, so a test has to store them before it calls
    // this.
    MICRPC(folder_.path(), number, mode, style, "Acme Payroll Co", company2, "12 Main St",
           "Fresno, CA 93721", blankForm, halfLines, logo);
    PRNENDPAGE();
    PRNENDDOC();
    // No text of a check meets another or runs off the page.
    EXPECT_TRUE(print::testing::PrintedTextsFit(
        std::vector<std::string>(printer_.lines.begin() + static_cast<std::ptrdiff_t>(first), printer_.lines.end())));
  }

  std::vector<Printed> texts() const { return print::testing::recordedTexts(printer_.lines); }
  std::vector<Printed> find(const std::string& t) const { return print::testing::recordedTexts(printer_.lines, t); }
  // The MICR characters at height y, by x.
  std::map<int, std::string> micrAt(int y) const {
    // Texts that land on the same x are joined, not replaced. A character printed twice therefore
    // shows up as a two-letter entry and fails the comparison.
    std::map<int, std::string> out;
    for (const Printed& p : texts()) {
      if (p.face == "Brisko" && p.y == y) out[p.x] += p.text;
    }
    return out;
  }
  std::vector<Rule> rules() const {
    // Four numbers have to match, but the fourth, the height of the second end, is dropped. The
    // rules come back in the order they were printed.
    static const std::regex line(R"(^line (\d+) (\d+) (\d+) (\d+) .*)");
    std::vector<Rule> out;
    for (const std::string& l : printer_.lines) {
      std::smatch m;
      if (std::regex_match(l, m, line)) {
        out.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])});
      }
    }
    return out;
  }

  // The test framework builds a new fixture for each test, so folder, recorded dialogs and printed
  // lines start afresh. Within one test they pile up unless cleared.
  test_support::TempDataFolder folder_;
  RecordingResponder responder_;
  prn::testing::RecordingPrinter printer_;
};

// Characters at the pitch of 180 twips from `x`.
std::map<int, std::string> pitched(int x, const std::string& chars) {
  // A blank takes up its place without giving an entry. "12 345C" from 6192 puts 1 and 2 at 6192
  // and 6372, nothing at 6552, and 3 at 6732.
  std::map<int, std::string> out;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] != ' ') out[x + 180 * static_cast<int>(i)] = std::string(1, chars[i]);
  }
  return out;
}

std::map<int, std::string> merged(std::initializer_list<std::map<int, std::string>> parts) {
  std::map<int, std::string> out;
  // Inserting keeps the entry already there, so where two parts share an x the earlier part wins.
  // The parts given by the tests do not overlap.
  for (const auto& p : parts) out.insert(p.begin(), p.end());
  return out;
}

// The digits are weighted 3, 7, 1 in turn and the sum has to be a multiple of ten: 011000015 gives
// 7 + 1 + 7 + 5 = 20 and passes. Nine zeros also sum to a multiple of ten, yet they are refused,
// as are a wrong length and a letter.
TEST(MicrRouting, CheckDigit) {
  // 1 2 1 0 0 0 3 5 weigh to 62: only a ninth digit 8 passes.
  struct Case {
    const char* routing;
    std::int32_t ok;
  } cases[] = {{"121000358", 1}, {"121000359", 0}, {"12100035", 0},   {"000000000", 0},
               {"1210003580", 0}, {"011000015", 1}, {"12100035X", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(ABACHECK(c.routing), c.ok) << c.routing;
}

TEST_F(MicrCheck, TestCheckPutsEveryPartInItsPlace) {
  store(settings());
  printCheck(0, 2);

  const std::vector<Printed> numbers = find("00000");
  // The loop below indexes a list of three heights by the same counter, so any other count has to
  // stop the test here.
  ASSERT_EQ(numbers.size(), 3u);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(numbers[i].y, (std::vector<int>{360, 5520, 10560})[i]);
    EXPECT_EQ(numbers[i].right(), 11232);
    EXPECT_EQ(numbers[i].height, 360);  // 18 points
  }
  // The hyphen of account 12-345 becomes an empty place, not a character. Each group has its own
  // start: the check number at 2412, the routing number at 4010 and the account at 6192.
  EXPECT_EQ(micrAt(4570), merged({pitched(2412, "C000000C"), pitched(4010, "D121000358D"),
                                  pitched(6192, "12 345C")}));

  const struct {
    const char* text;
    int edge;  // left edge, or right edge for right-aligned texts
    int y;
  } placed[] = {{"AMOUNT:", 9396, 1650},
                {"DATE:", 6336, 1650},
                {"***************VOID***************", 11232, 3960},
                {"The MICR font height is .117\"  (.117 is ideal)", 240, 6960},
                {"The RIGHT edge of this transit symbol", 240, 7620},
                {"FIRST VALLEY BANK", 6336, 360},
                {"PAY", 432, 2190},
                {"TO THE", 432, 3030}};
  for (const auto& c : placed) {
    const auto found = find(c.text);
    ASSERT_EQ(found.size(), 1u) << c.text;
    // A right-aligned text is held to its right edge, since its left edge moves with the width of
    // the text.
    EXPECT_EQ(found[0].align == "right" ? found[0].right() : found[0].x, c.edge) << c.text;
    EXPECT_EQ(found[0].y, c.y) << c.text;
  }
  // The sample symbol stands exactly below the closing transit symbol of the MICR line: 4010 + 10
  // x 180 = 5810.
  EXPECT_EQ(micrAt(7680), (std::map<int, std::string>{{5810, "D"}}));

  EXPECT_TRUE(responder_.shown().empty());
  const MicrSetupRec after = stored();
  // Printing a test check as number 0 leaves the next number at its default and only sets the
  // printed flag.
  EXPECT_EQ(after.nextNumber, 1001);
  EXPECT_EQ(after.printedFlag, 1);
}

TEST_F(MicrCheck, CompanyAndBankBlocksSkipBlankLines) {
  MicrSetupRec rec = settings();
  // With no bank address the city moves up to the line right under the bank name, 360 + 168 = 528.
  // The empty second company name likewise leaves no gap between 600 and 816.
  rec.bankAddress = "";
  store(rec);
  printCheck(0, 2);
  // 9-point lines step 216 twips ("W" is 6/5 of the font here), 7-point lines 168.
  const struct {
    const char* text;
    int x, y;
  } lines[] = {{"ACME PAYROLL CO", 864, 600},   {"12 MAIN ST", 864, 816},
               {"FRESNO, CA 93721", 864, 984},  {"(559) 555-0100", 864, 1152},
               {"FIRST VALLEY BANK", 6336, 360}, {"FRESNO, CA 93721", 6336, 528},
               {"90-4567/1210", 6336, 864}};
  for (const auto& l : lines) {
    const auto found = find(l.text);
    // A text may stand in several places: the city line belongs to both the company and the bank
    // block. One copy at the expected spot is enough.
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const Printed& p) {
      return p.x == l.x && p.y == l.y;
    })) << l.text << " at " << l.x << "," << l.y;
  }
  // Stub headings keep the lines as given, the name upper-cased.
  EXPECT_EQ(find("ACME PAYROLL CO").size(), 3u);
  // The search tells capitals from small letters. The check itself has 12 MAIN ST, so the two
  // mixed-case copies are those of the stubs.
  EXPECT_EQ(find("12 Main St").size(), 2u);
}

// In both on-us placements the second group starts at 6192 + 7 x 180 = 7452. That is right after
// the seven places of "12 345C", or one empty place after six number digits. A horizontal
// adjustment of 4 moves every group by 4 x 45 = 180 twips.
TEST_F(MicrCheck, MicrLinePlacements) {
  struct Case {
    const char* what;
    std::int32_t location, horizontal, style, halfLines, number;
    int y;
    std::map<int, std::string> line;
  };
  const Case cases[] = {
      // The number digits follow the on-us symbol that ends the account number.
      {"trailing on-us", 2, 0, 13, 0, 0, 4570,
       merged({pitched(4010, "D121000358D"), pitched(6192, "12 345C"), pitched(7452, "000000")})},
      {"leading on-us", 1, 0, 13, 0, 0, 4570,
       merged({pitched(4010, "D121000358D"), pitched(6192, "000000"), pitched(7452, "12 345C")})},
      {"shifted 4/32 inch", 0, 4, 13, 0, 0, 4570,
       merged({pitched(2592, "C000000C"), pitched(4190, "D121000358D"), pitched(6372, "12 345C")})},
      {"damaged shift taken as none", 0, 1 << 30, 13, 0, 0, 4570,
       merged({pitched(2412, "C000000C"), pitched(4010, "D121000358D"), pitched(6192, "12 345C")})},
      {"stub on top, two half lines", 0, 0, 14, 2, 0, 9700,
       merged({pitched(2412, "C000000C"), pitched(4010, "D121000358D"), pitched(6192, "12 345C")})},
  };
  for (const Case& c : cases) {
    MicrSetupRec rec = settings();
    rec.numberLocation = c.location;
    rec.horizontalAdjust = c.horizontal;
    store(rec);
    // Without this, micrAt would join the characters of the previous case to those of this one
    // wherever they share an x.
    printer_.lines.clear();
    printCheck(c.number, 2, c.style, c.halfLines);
    EXPECT_EQ(micrAt(c.y), c.line) << c.what;
  }
  // The test transit symbol moves with the line; style 14 puts the company block lower.
  EXPECT_EQ(find("ACME PAYROLL CO").front().y, 5730);
  printer_.lines.clear();
  MicrSetupRec rec = settings();
  rec.horizontalAdjust = 4;
  store(rec);
  printCheck(0, 2);
  // The sample symbol takes the same 180 twips as the MICR line, 5810 + 180, and so still points
  // at the closing transit symbol.
  EXPECT_EQ(micrAt(7680), (std::map<int, std::string>{{5990, "D"}}));
}

TEST_F(MicrCheck, RealCheckWarnsOnceAndKeepsTheNextNumber) {
  store(settings());
  // No test check has been printed with these settings, so this real one brings up the warning and
  // is printed all the same.
  printCheck(1500, 1);
  ASSERT_EQ(responder_.shown().size(), 1u);
  EXPECT_EQ(responder_.shown()[0].text.toStdString(),
            "A 'Test' check may not have been printed with the current MICR settings. Review "
            "the check(s) carefully.");
  EXPECT_EQ(responder_.shown()[0].title.toStdString(), "Brisko Accounting");
  const std::vector<std::uint8_t> bytes = folder_.read("KVMICR.DAT");
  ASSERT_EQ(bytes.size(), 566u);
  // The file begins with the next check number, low byte first: 0x05DD is 1501, one more than the
  // check just printed.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
            (std::vector<std::uint8_t>{0xDD, 0x05, 0x00, 0x00}));
  EXPECT_TRUE(find("***************VOID***************").empty());
  EXPECT_EQ(micrAt(4570).at(2412), "C");
  // The opening symbol takes the place at 2412, so the digits start at 2592, and the third of
  // 001500 is the 1.
  EXPECT_EQ(micrAt(4570).at(2592 + 180 * 2), "1");  // 001500

  // The number after 99999 is stored as 100000 although it has six digits. A check numbered 100000
  // starts the count again at 1.
  struct Case {
    std::int32_t number, next;
  } cases[] = {{99999, 100000}, {0, 1}, {100000, 1}};
  for (const Case& c : cases) {
    printCheck(c.number, 1);
    EXPECT_EQ(stored().nextNumber, c.next) << c.number;
  }
  EXPECT_EQ(responder_.shown().size(), 1u);  // no further warning
}

// Printing does not need the setup to have run: the file is written with its full length and the
// count goes on from the number printed.
TEST_F(MicrCheck, MissingSettingsFileIsCreatedAndPrintsEmpty) {
  printCheck(7, 1);
  EXPECT_EQ(responder_.shown().size(), 1u);
  EXPECT_EQ(folder_.read("KVMICR.DAT").size(), 566u);
  EXPECT_EQ(stored().nextNumber, 8);
  EXPECT_EQ(micrAt(4570).at(4010), "D");  // the transit symbols of an empty routing number
}

TEST_F(MicrCheck, BlankCheckHasRulesAndCaptionsToFillIn) {
  MicrSetupRec rec = settings();
  rec.signatureLines = 2;
  rec.signatureHeading = "Two signatures required";
  store(rec);
  printCheck(1001, 1, 13, 0, 1);
  // The count is checked first because the next line takes the first element, which an empty
  // result does not have.
  EXPECT_EQ(find("AMOUNT: $").size(), 1u);
  EXPECT_EQ(find("AMOUNT: $")[0].right(), 9396);
  EXPECT_EQ(find("DOLLARS")[0].right(), 11232);
  EXPECT_EQ(find("DOLLARS")[0].y, 2190);
  EXPECT_EQ(find("MEMO")[0].x, 1296);
  EXPECT_EQ(find("MEMO")[0].y, 4080);
  EXPECT_EQ(find("Two signatures required")[0].x, 7344);
  EXPECT_EQ(find("Two signatures required")[0].y, 3240);
  // A single rule lies 180 twips under the top of its line.
  const std::vector<Rule> expected = {{6876, 1810, 8316}, {9504, 1810, 11232},
                                      {1296, 2370, 11232}, {1296, 3400, 5616},
                                      {1296, 4260, 5616},  {7344, 3780, 11664},
                                      {7344, 4260, 11664}};
  // Order and number have to match as well. The last two rules, 480 twips apart, are there because
  // the settings ask for two signature lines.
  EXPECT_EQ(rules(), expected);
}

TEST_F(MicrCheck, LogoStandsRightOfTheCompanyBlock) {
  store(settings());
  print::Picture logo;
  logo.width = 2;
  logo.height = 3;
  // One value for each pixel, 2 x 3. The picture is drawn 900 by 900 whatever its own shape, and
  // 4860 + 900 gives the right edge of 5760.
  logo.pixels.assign(6, 0xff000000);
  printCheck(0, 2, 13, 0, 0, logo);
  // Its right edge where 42 Courier New characters from half an inch end: 720 + 42 x 120.
  const auto picture = std::find_if(printer_.lines.begin(), printer_.lines.end(), [](const std::string& l) {
    return l.rfind("picture ", 0) == 0;
  });
  // Reading through the end iterator would be undefined, so a missing picture has to stop the test
  // before the next line.
  ASSERT_NE(picture, printer_.lines.end());
  EXPECT_EQ(*picture, "picture 4860 600 900 900 source 2 3");
}

TEST_F(MicrCheck, NextNumberAndGraphicFile) {
  EXPECT_EQ(MICRGNCN(folder_.path()), "");
  EXPECT_EQ(MICRGGFN(folder_.path()), "");
  // Setting a number where there is no file does nothing. The check that follows also shows that
  // the two reads before it created no file.
  MICRPNCN(folder_.path(), 55);
  EXPECT_FALSE(folder_.exists("KVMICR.DAT"));

  // Numbers from 1 to 99999 are returned as stored and the others here as 1. The 100000 that
  // printing check 99999 leaves behind therefore comes out as 1.
  struct Case {
    std::int32_t stored;
    const char* next;
  } cases[] = {{100000, "1"}, {0, "1"}, {1001, "1001"}, {99999, "99999"}, {-5, "1"}};
  MicrSetupRec rec = settings();
  rec.graphicFile = "  /logos/acme.bmp  ";
  for (const Case& c : cases) {
    rec.nextNumber = c.stored;
    store(rec);
    EXPECT_EQ(MICRGNCN(folder_.path()), c.next) << c.stored;
  }
  MICRPNCN(folder_.path(), 250000);  // stored as given
  EXPECT_EQ(stored().nextNumber, 250000);
  // Only the first 17 characters are compared, the length of the name, as the stored text is
  // padded. Changing the number has left the other settings in place.
  EXPECT_EQ(stored().bankName.substr(0, 17), "First Valley Bank");
  EXPECT_EQ(MICRGGFN(folder_.path()), "/logos/acme.bmp");
}

// The setup dialog runs modally: `steps` work in it once it is up.
class MicrSetup : public MicrCheck {
 protected:
  void runSetup(std::function<void(MicrSetupDialog&)> steps) {
    // The timer has to be set before the setup call, which blocks until the dialog closes. It
    // fires inside the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [steps] {
      auto* d = dynamic_cast<MicrSetupDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      steps(*d);
      // Saving may already have closed the dialog. If it is still open, rejecting it lets the
      // blocked setup call return, so every test gets control back.
      if (d->isVisible()) d->reject();
    });
    MICRSETUP(nullptr, folder_.path(), "ACME", 13, "", "", "", "", 0, "DEFAULT PRINTER");
  }
  static void type(MicrSetupDialog& d, const char* control, const char* text) {
    auto* box = d.findChild<QLineEdit*>(QString::fromLatin1(control));
    ASSERT_NE(box, nullptr) << control;
    // Replaces the whole text at once, so whatever the field held before is gone.
    box->setText(QString::fromLatin1(text));
  }
  // Entries that Save accepts as they stand. Tests of invalid input call this first and then spoil
  // one field.
  static void fillBank(MicrSetupDialog& d) {
    type(d, "BankNameTxt", "First Valley Bank");
    type(d, "BankAddressTxt", "1 Bank Plaza");
    type(d, "BankCityTxt", "Fresno, CA 93721");
    type(d, "PlainAchTxt", "90-4567/1210");
    type(d, "RoutingTxt", "121000358");
    type(d, "AccountTxt", "12-345");
  }
};

TEST_F(MicrSetup, NewFolderGetsTheDefaults) {
  // The dialog is gone by the time the setup call returns, so its title is copied out while it is
  // still up.
  std::string title;
  runSetup([&](MicrSetupDialog& d) {
    title = d.windowTitle().toStdString();
    EXPECT_EQ(d.findChild<QLabel*>("GraphicLbl")->text(), "No Graphic");
    EXPECT_EQ(d.findChild<QComboBox*>("LocationLst")->currentText(), "Normal");
  });
  EXPECT_EQ(title, "Setup MICR Check Printing");
  const std::vector<std::uint8_t> bytes = folder_.read("KVMICR.DAT");
  ASSERT_EQ(bytes.size(), 566u);
  // 0x03E9, low byte first, is the default next number 1001. The file is written even though the
  // dialog was closed without saving.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
            (std::vector<std::uint8_t>{0xE9, 0x03, 0x00, 0x00}));
  EXPECT_EQ(std::string(bytes.begin() + 220, bytes.begin() + 225), "Arial");
  EXPECT_TRUE(responder_.shown().empty());
}

// Every caption, frame title and button of the dialog fits at each dialog font size, with the
// longest texts the fields take.
TEST_F(MicrSetup, EverythingFitsAtEachDialogFontSize) {
  MicrSetupRec rec = settings();
  rec.graphicFile = "/home/bookkeeper/clients/acme payroll/logos/acme-logo.bmp";
  for (int points : {8, 10, 12}) {
    // The dialog is built directly, not through the setup call, because only the constructor takes
    // the font size.
    MicrSetupDialog dialog(rec, folder_.path(), "DEFAULT PRINTER", nullptr, points);
    EXPECT_TRUE(brisko::testing::ScreenFits(dialog)) << points << " points";
  }
}

// Five signature lines are cut to the two allowed, but an adjustment out of range falls back to 0
// and not to the nearest limit: 65 becomes 0 while -64 is kept.
TEST_F(MicrSetup, SaveLimitsWhatWasTyped) {
  runSetup([&](MicrSetupDialog& d) {
    fillBank(d);
    type(d, "SigLinesTxt", "5");
    type(d, "HorizontalTxt", "65");
    type(d, "VerticalTxt", "-64");
    type(d, "HeightTxt", "21");
    type(d, "SigHeadingTxt", "  Authorized  ");
    d.findChild<QComboBox*>("LocationLst")->setCurrentIndex(2);
    d.saveButton()->click();
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(responder_.shown().empty());
  const MicrSetupRec rec = stored();
  EXPECT_EQ(rec.signatureLines, 2);
  EXPECT_EQ(rec.horizontalAdjust, 0);
  EXPECT_EQ(rec.verticalAdjust, -64);
  EXPECT_EQ(rec.heightAdjust, 0);
  EXPECT_EQ(rec.numberLocation, 2);
  // The blanks typed in front are removed. The one after the word matches both what was typed and
  // the padding of the stored field.
  EXPECT_EQ(rec.signatureHeading.substr(0, 11), "Authorized ");
  EXPECT_EQ(rec.printedFlag, 0);
  EXPECT_EQ(rec.nextNumber, 1001);
}

TEST_F(MicrSetup, InvalidEntriesAreReportedAndStoredAllTheSame) {
  struct Case {
    const char* control;
    const char* text;
    const char* focus;
  } cases[] = {{"BankNameTxt", "", "BankNameTxt"},
               {"BankAddressTxt", "1 B", "RoutingTxt"},  // the city alone is long enough
               {"RoutingTxt", "121000359", "RoutingTxt"},
               {"AccountTxt", "1234", "AccountTxt"},
               {"PlainAchTxt", "9-45", "PlainAchTxt"}};
  for (const Case& c : cases) {
    // The responder keeps the messages of earlier cases, so each case counts from where it began.
    const std::size_t before = responder_.shown().size();
    std::string focused;
    runSetup([&](MicrSetupDialog& d) {
      // The case before has stored its bad entry in the same folder, so all the bank fields are
      // filled in again first.
      fillBank(d);
      // A short address is accepted beside a good city. The routing number is spoiled too, so that
      // focus landing there proves the check got past the address.
      if (std::string(c.control) == "BankAddressTxt") type(d, "RoutingTxt", "121000359");
      type(d, c.control, c.text);
      type(d, "PhoneMemoTxt", "typed anyway");
      d.saveButton()->click();
      EXPECT_TRUE(d.isVisible()) << c.control;
      if (QWidget* f = d.focusWidget()) focused = f->objectName().toStdString();
    });
    ASSERT_EQ(responder_.shown().size(), before + 1) << c.control;
    EXPECT_EQ(responder_.shown().back().text.toStdString(), "Invalid or missing information");
    EXPECT_EQ(focused, c.focus) << c.control;
    // The phone memo is valid and plays no part in the refusal. Finding it in the file shows that
    // a refused save still stores the entries.
    EXPECT_EQ(rtrimText(stored().phoneMemo), "typed anyway") << c.control;
  }
}

TEST_F(MicrSetup, ClosingKeepsThePrintedFlagOnlyWhenNothingChanged) {
  MicrSetupRec rec = settings();
  rec.printedFlag = 1;
  store(rec);
  runSetup([](MicrSetupDialog&) {});
  EXPECT_EQ(stored().printedFlag, 1);
  // Closing without Save stores the change too, and a changed setting clears the flag, since the
  // test check no longer vouches for it.
  runSetup([](MicrSetupDialog& d) { type(d, "AccountTxt", "99-999"); });
  EXPECT_EQ(stored().printedFlag, 0);
  EXPECT_EQ(rtrimText(stored().accountNumber), "99-999");
}

TEST_F(MicrSetup, OpeningCleansTheRecord) {
  MicrSetupRec rec = settings();
  rec.bodyFont = "   ";
  // The hex escape ends before the g, which is not a hex digit. The name thus begins with a
  // control character and is emptied, while leading blanks in the address are kept.
  rec.bankName = "\x01garbage";
  rec.bankAddress = "  1 Bank Plaza";
  store(rec);
  std::string name, address;
  runSetup([&](MicrSetupDialog& d) {
    name = d.findChild<QLineEdit*>("BankNameTxt")->text().toStdString();
    address = d.findChild<QLineEdit*>("BankAddressTxt")->text().toStdString();
  });
  EXPECT_EQ(name, "");
  EXPECT_EQ(address, "  1 Bank Plaza");
  EXPECT_EQ(rtrimText(stored().bodyFont), "Arial");
}

TEST_F(MicrSetup, GraphicFileIsChosenOrCleared) {
  // Answers are used in the order given: the first click gets a file, the second a cancel, and
  // cancelling takes the present graphic away.
  responder_.then(DialogAnswer::accept("/srv/books/acme/logo.bmp")).then(DialogAnswer::cancel());
  std::vector<std::string> shownLabels;
  runSetup([&](MicrSetupDialog& d) {
    auto* button = d.findChild<QPushButton*>("GraphicBtn");
    button->click();
    shownLabels.push_back(d.graphicLabel()->text().toStdString());
  });
  EXPECT_EQ(responder_.shown().at(0).title.toStdString(), "MICR Check Printing Graphic");
  // The label shows the path shortened to 20, while the settings hold it in full.
  EXPECT_EQ(shownLabels.at(0), TRIMPATH("/srv/books/acme/logo.bmp", 20));
  EXPECT_EQ(MICRGGFN(folder_.path()), "/srv/books/acme/logo.bmp");
  runSetup([&](MicrSetupDialog& d) {
    d.findChild<QPushButton*>("GraphicBtn")->click();
    shownLabels.push_back(d.graphicLabel()->text().toStdString());
  });
  EXPECT_EQ(shownLabels.at(1), "No Graphic");
  EXPECT_EQ(MICRGGFN(folder_.path()), "");
}

}  // namespace
}  // namespace brisko::micr
