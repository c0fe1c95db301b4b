/*
 * Runs the print routines against a recording surface and compares the lines it writes, and the
 * process-wide print state, with worked positions. The fixture puts its own backend into that
 * state before each test and the system's back afterwards. Tests that draw first open a job in the
 * order select, document, page, prepare, then read what was recorded since the last look. Dialogs
 * take their answers from a queue filled beforehand.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/printer_catalog.h"
#include "platform/print/recording_surface.h"
#include "platform/print/testing/pdf_media_box.h"

namespace {

using brisko::dialogs::DialogAnswer;
using brisko::dialogs::DialogKind;
using brisko::dialogs::RecordingResponder;
using brisko::prn::printState;
using brisko::print::RecordingGeometry;
using brisko::print::RecordingSurface;

// Every job here prints on a recording surface at 600 units an inch with 100-unit margins
// (tpx = tpy = 2.4) in 10-point type: a font 83 units high, characters 50 wide, lines 100 high.
class PrintEngine : public ::testing::Test {
 protected:
  // The state outlives a test, so a paper answer given in one would silence the question in the
  // next. Dropping the device leaves y, line height and scale as they were.
  void SetUp() override {
    brisko::prn::releaseDevice();
    printState().paperLengthAnswered = false;
    printState().backend =
        brisko::prn::recordingBackend([this](const std::string& l) { lines_.push_back(l); });
  }
  // The sink points at this fixture's lines_. The device goes while lines_ still exists, and the
  // backend is replaced so that no later job writes into a destroyed test.
  void TearDown() override {
    brisko::prn::releaseDevice();
    printState().backend = brisko::prn::systemBackend();
  }

  // Makes a fresh title for each call, because PRNSELECT empties the one it is given. The copies
  // it settles on come back through the caller's variable.
  static std::int32_t select(std::string printer, std::int32_t& copies, std::int16_t small = 0) {
    std::string title = "Payroll";
    return PRNSELECT(nullptr, printer, copies, 1, small, title, 0);
  }

  // Default printer, document, first page in 10-point Courier New, prepared.
  static void startJob() {
    std::int32_t copies = 1;
    ASSERT_EQ(select("DEFAULT PRINTER", copies), 1);
    std::string doc = "Report";
    ASSERT_EQ(PRNSTARTDOC(doc), 1);
    std::string face = "Courier New";
    ASSERT_EQ(PRNSTARTPAGE(face, 10, 0, 0, 0, 0, 0, 0), 1);
    PRNPREPARE();
  }

  // Lines written since the last call, without the font lines.
  std::vector<std::string> drawn() {
    std::vector<std::string> out;
    for (const std::string& l : lines_) {
      if (l.rfind("font ", 0) != 0) out.push_back(l);
    }
    lines_.clear();
    return out;
  }

  std::vector<std::string> lines_;
};

TEST_F(PrintEngine, PositionsFollowTheTwipGridFromThePageTop) {
  startJob();
  struct Case {
    const char* what;
    void (*move)();
    std::int32_t y;
    std::int32_t twips;  // PRNCURRENTTWPYPOS: from the printable top
  };
  const Case cases[] = {
      {"top location 0", [] { PRNSETTOPLOCATION(0); }, 100, 240},
      {"top location 3", [] { PRNSETTOPLOCATION(3); }, 250, 600},
      {"line 10 + half", [] { PRNGOLINE(10, 1); }, 950, 2280},
      {"line 2.5", [] { PRNGOLINE(2.5f, 0); }, 150, 360},
      {"y 1440", [] { PRNSETYPOS(1440); }, 500, 1200},
      {"3 more lines", [] { PRNINCRLINES(3); }, 800, 1920},
  };
  for (const Case& c : cases) {
    c.move();
    EXPECT_EQ(printState().y, c.y) << c.what;
    EXPECT_EQ(PRNCURRENTTWPYPOS(), c.twips) << c.what;
  }
}

TEST_F(PrintEngine, CopiesOutOfRangeBecomeOneAndReachTheDevice) {
  struct Case {
    std::int32_t asked, kept;
  };
  const Case cases[] = {{0, 1}, {150, 1}, {-3, 1}, {100, 1}, {5, 5}, {99, 99}};
  for (const Case& c : cases) {
    std::int32_t copies = c.asked;
    ASSERT_EQ(select("DEFAULT PRINTER", copies), 1);
    EXPECT_EQ(copies, c.kept) << c.asked;
    std::string doc = "D";
    PRNSTARTDOC(doc);
    EXPECT_EQ(drawn().back(), "doc \"D\" copies " + std::to_string(c.kept));
    PRNENDDOC();
  }
}

TEST_F(PrintEngine, UnopenableDefaultPrinterIsReported) {
  printState().backend.openDefault = [](const brisko::print::PageSetup&) {
    return std::unique_ptr<brisko::print::PrintSurface>();
  };
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  std::int32_t copies = 1;
  // The blanks around the name do not matter: it still counts as the default printer, and no print
  // dialog comes up.
  EXPECT_EQ(select(" DEFAULT PRINTER ", copies), 0);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text,
            "Error opening the default printer. Reboot the computer and try again.");
  EXPECT_EQ(printState().device, nullptr);
}

TEST_F(PrintEngine, NamedPrinterAsksThroughThePrintDialog) {
  RecordingResponder responder;
  // Each dialog uses up one answer. The 3 must come from this queue, because the recording
  // backend's own runDialog returns the copies it was given, here 1.
  responder.then(DialogAnswer::accept("3"))
      .then(DialogAnswer::cancel())
      .then(DialogAnswer::accept("120"));
  std::int32_t copies = 1;
  std::string printer = "Office Laser";
  std::string title = "KVPR Reports";
  ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 1);
  EXPECT_EQ(copies, 3);
  // The title is emptied by the call, so the calls below pass a blank one and get the bare prompt
  // without a leading name.
  EXPECT_EQ(title, "");
  EXPECT_EQ(printState().deviceName, "Office Laser");
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].kind, DialogKind::Print);
  EXPECT_EQ(responder.shown()[0].title, "KVPR Reports: Click 'OK' to begin printing");
  EXPECT_EQ(responder.shown()[0].text, "Office Laser");

  // Cancel prints nothing and says nothing more.
  EXPECT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 0);
  EXPECT_EQ(responder.shown()[1].title, "Click 'OK' to begin printing");
  EXPECT_EQ(printState().device, nullptr);
  EXPECT_EQ(responder.shown().size(), 2u);

  // The range check is for the copies asked for; what the user chooses is what prints.
  ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 1);
  EXPECT_EQ(copies, 120);
  std::string doc = "D";
  ASSERT_EQ(PRNSTARTDOC(doc), 1);
  EXPECT_EQ(drawn().back(), "doc \"D\" copies 120");
}

TEST_F(PrintEngine, SmallPaperOnALongPageAsksOncePerProcess) {
  // A printer that keeps its letter paper whatever the job asks for.
  printState().backend.openDefault = [this](const brisko::print::PageSetup&) {
    return std::make_unique<RecordingSurface>(
        "P", RecordingGeometry{}, [this](const std::string& l) { lines_.push_back(l); });
  };
  RecordingResponder responder;
  responder.then(DialogAnswer::button("No")).then(DialogAnswer::button("Yes"));
  std::int32_t copies = 1;
  // A No gives up the job and is not remembered, so the second call asks again. Its Yes is
  // remembered, and the third call goes on without asking: three calls, two questions.
  EXPECT_EQ(select("DEFAULT PRINTER", copies, -1), 0);
  EXPECT_EQ(printState().device, nullptr);
  EXPECT_EQ(select("DEFAULT PRINTER", copies, -1), 1);
  EXPECT_EQ(select("DEFAULT PRINTER", copies, -1), 1);
  ASSERT_EQ(responder.shown().size(), 2u);
  EXPECT_EQ(responder.shown()[0].title, "Brisko");
  EXPECT_EQ(responder.shown()[0].text,
            "The printer's current paper length is too long.\n\nContinue printing?");
}

TEST_F(PrintEngine, SmallPaperThatFitsAsksNothing) {
  RecordingResponder responder;
  std::int32_t copies = 1;
  EXPECT_EQ(select("DEFAULT PRINTER", copies, -1), 1);
  EXPECT_TRUE(responder.shown().empty());
  // This surface follows the requested setup: 4000 units plus two 100-unit margins are 4200, or 7
  // inches at 600 an inch.
  EXPECT_EQ(printState().device->printableHeight(), 4000);
}

TEST_F(PrintEngine, FontSizeAndWeightAreNormalised) {
  startJob();
  struct Case {
    const char* face;
    std::int32_t size, weight;
    int height, weightUsed;
    const char* faceUsed;
  };
  // Heights are points x 600 / 72 with the fraction dropped: 8 points give 66.67, so 66. Size 3 is
  // raised to 8 and gives the same. Weight 0 means 400, 1 and -1 mean 700, 600 stays, and 1000 and
  // -200 fall back to 400. Names lose their outer blanks and are cut to 32 characters.
  const Case cases[] = {
      {"  Arial  ", 3, 0, 66, 400, "Arial"},  {"Arial", 12, -1, 100, 700, "Arial"},
      {"Arial", 12, 1, 100, 700, "Arial"},    {"Arial", 12, 1000, 100, 400, "Arial"},
      {"Arial", 12, -200, 100, 400, "Arial"}, {"Arial", 12, 600, 100, 600, "Arial"},
      {"An extremely long font face name beyond", 8, 0, 66, 400,
       "An extremely long font face name"},
  };
  for (const Case& c : cases) {
    std::string face = c.face;
    PRNCHANGEFONT(face, c.size, 0, c.weight, 0, 0, 0, 0);
    EXPECT_EQ(printState().font.height, c.height) << c.size;
    EXPECT_EQ(printState().font.weight, c.weightUsed) << c.weight;
    EXPECT_EQ(printState().font.face, c.faceUsed);
  }
  // The line height stays with the old font until it is reset.
  EXPECT_EQ(PRNTWPLINEHEIGHT(), 240);
  // The last case left 8-point type selected, so the line shrinks from 100 units to 79, and 79 x
  // 2.4 = 189.6 rounds to 190 twips.
  PRNRESETLINEHEIGHT();
  EXPECT_EQ(PRNTWPLINEHEIGHT(), 190);  // 8 points: 66 high, 79 units a line
}

TEST_F(PrintEngine, TextIsAlignedAsAsked) {
  startJob();
  PRNSETTOPLOCATION(0);
  drawn();
  struct Case {
    std::int32_t x, yMode, align, useOffset;
    const char* text;
    const char* line;
  };
  // x 1200 twips is 500 units; "AB" is 100 wide, the character width 50.
  const Case cases[] = {
      {1200, 0, 0, 0, "AB", "text 500 100 left \"AB\""},
      {1200, 0, 0, 1, "AB", "text 400 100 left \"AB\""},
      {1200, 0, 1, 0, "AB  ", "text 400 100 right \"AB\""},
      {1200, 0, 2, 0, "AB", "text 2400 100 center \"AB\""},
      {1200, 0, 2, 1, "AB", "text 2350 100 center \"AB\""},
      {1200, 0, 2, -1, "AB", "text 2450 100 center \"AB\""},
      {1200, 0, 3, 0, "12.50", "text 350 100 decimal \"12.50\""},
      {1200, 0, 3, 0, "(12.50)", "text 300 100 decimal \"(12.50)\""},
      {1200, 2, 0, 0, "Top", "text 500 0 left \"Top\""},
      {1200, 1, 0, 0, "Moved", "text 500 500 left \"Moved\""},
  };
  // Right alignment ends at x once trailing blanks are gone: 500 - 100 = 400. Centring ignores x:
  // (4900 - 100) / 2 = 2400, shifted by half the 100-unit offset when useOffset is 1 or -1.
  // Decimal alignment puts the point one character left of x: the digits before it take 100, so
  // 500 - 50 - 100 = 350. The case that moves the line has to stay last.
  for (const Case& c : cases) {
    std::string text = c.text;
    PRNPRINTTEXT(c.x, 1440, text, c.yMode, c.align, c.useOffset);
    EXPECT_EQ(drawn(), std::vector<std::string>{c.line}) << c.text;
  }
  EXPECT_EQ(printState().y, 500);  // only yMode 1 moved the line
}

TEST_F(PrintEngine, RulesAndTheLineAfterThem) {
  startJob();
  drawn();
  struct Case {
    std::int32_t x, width, count, type;
    std::vector<std::string> lines;
    std::int32_t yAfter;
  };
  // From y 100: 40 twips is 17 units, 80 is 33, 180 is 75, 200 is 83, 140 is 58.
  const Case cases[] = {
      {1200, 2400, 0, 0, {"line 500 117 1500 117 pen 4 solid", "line 500 133 1500 133 pen 4 solid"},
       158},
      {1200, 2400, 0, 1, {"line 500 175 1500 175 pen 4 solid"}, 158},
      {1200, 2400, 0, 5, {"line 500 175 1500 175 pen 4 dotted"}, 158},
      {1200, 2400, 0, 2, {"line 500 183 500 1000 pen 4 solid"}, 158},
      {1200, 2400, 0, 3, {"line 500 117 1500 117 pen 4 solid"}, 100},
      {0, 0, 10, 4, {"line 200 117 700 117 pen 4 solid", "line 200 133 700 133 pen 4 solid"}, 100},
      {-5, -5, 0, 3, {"line 0 117 0 117 pen 4 solid"}, 100},
      {1200, 2400, 0, 9, {}, 100},
  };
  // Types 0, 1, 2 and 5 move the line on by 140 twips, 100 + 58 = 158; 3, 4 and the unknown 9
  // leave it. The type 4 case gives a count instead of a width: 10 x 50 = 500 units from the
  // half-inch margin, 300 - 100 = 200. Negative x and width are taken as 0.
  for (const Case& c : cases) {
    printState().y = 100;
    PRNPRINTLINE(c.x, c.width, c.count, c.type);
    EXPECT_EQ(drawn(), c.lines) << "type " << c.type;
    EXPECT_EQ(printState().y, c.yAfter) << "type " << c.type;
  }
}

TEST_F(PrintEngine, VerticalRulesBandsAndPictures) {
  startJob();
  printState().y = 100;
  drawn();
  PRINTVERTLINE(0, 1200, 10, 0);
  PRINTVERTLINE(5, 1200, 10, 2);
  PRNFILLRECT(1200, 2400, 120, 0);
  PRNFILLRECT(1200, 2400, 120, 3);
  // Two inches square comes out 1.25 inches square, right edge at the end of 20 characters
  // from the half-inch margin, top half an inch down.
  brisko::print::Picture logo{2, 2, std::vector<std::uint32_t>(4)};
  // 20 characters of 50 units from 200 put the right edge at 1200, so the first logo, 1.25 x 600 =
  // 750 wide, starts at 450.
  std::string text(20, 'X');
  PRNPRINTPIC(logo, 2880, 2880, text, 0);
  PRNPRINTPIC(logo, 2880, 0, text, 0);
  // Wide logos are cut to four inches across.
  PRNPRINTPIC(logo, 11520, 1440, text, 360);
  // Three picture calls leave two lines, as a height of 0 draws nothing. The wide logo, 4 x 600 =
  // 2400 across, starts at 1200 - 2400 = -1200, and its height keeps the 8 to 1 shape: 2400 / 8 =
  // 300.
  const std::vector<std::string> expected = {
      "line 500 875 500 75 pen 4 solid",
      "line 500 975 500 475 pen 4 solid",
      "fill 500 50 1000 100 grey",
      "fill 500 50 1000 100 hatch 3",
      "picture 450 200 750 750 source 2 2",
      "picture -1200 50 2400 300 source 2 2",
  };
  EXPECT_EQ(drawn(), expected);
  EXPECT_EQ(printState().y, 100);
}

TEST_F(PrintEngine, PrinterWithoutPictureStretchingSaysSo) {
  printState().backend.openDefault = [](const brisko::print::PageSetup&) {
    RecordingGeometry g;
    g.canStretchPictures = false;
    return std::make_unique<RecordingSurface>("P", g);
  };
  startJob();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  brisko::print::Picture logo{1, 1, {0}};
  std::string text;
  PRNPRINTPIC(logo, 1440, 1440, text, 0);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text, "Cannot print logo");
}

TEST_F(PrintEngine, MeasuresInTwips) {
  startJob();
  std::string zeros = "00";
  EXPECT_EQ(PRNTWPTEXTWIDTH(zeros), 240);
  EXPECT_EQ(PRNPAGELINES(), 64);
  EXPECT_EQ(PRNLINESLEFT(), PRNPAGELINES());
  PRNINCRLINES(10);
  EXPECT_EQ(PRNLINESLEFT(), 54);
  EXPECT_EQ(PRNPAGEWIDTH(), 11760);
  EXPECT_EQ(PRNTWPLINEHEIGHT(), 240);
  EXPECT_EQ(PRNGETTWPXOFFSET(), 240);
  EXPECT_EQ(PRNGETTWPYOFFSET(), 240);
  EXPECT_EQ(PRNRES(), 600);
  std::int32_t chars = 0, right = 0;
  PRNSETBORDER(chars, right);
  EXPECT_EQ(chars, 89);      // (11760 - 1008) / 120
  EXPECT_EQ(right, 11160);   // 720 - 240 + 89 x 120
  std::int16_t x = 0, y = 0;
  GETOFFSETS(*printState().device, x, y);
  EXPECT_EQ(x, 240);
  EXPECT_EQ(y, 240);
}

TEST_F(PrintEngine, PadToFileStrCountsBlanks) {
  struct Case {
    std::int32_t toFile, x, perChar, len1, len2, negative;
    std::int16_t blanks;
  };
  // The rows fit x / perChar with the fraction dropped, plus 3, less both lengths, not below 0,
  // then one more if negative. So 3000 / 100 = 30 gives 30 + 3 - 10 + 1 = 24, and 1280 / 130 gives
  // 9 + 3 - 8 = 4. With a character width of 0 the quotient counts as 0.
  const Case cases[] = {
      {1, 700, 100, 5, 5, 0, 0},     {0, 3000, 100, 5, 5, -1, 24}, {1, 3000, 100, 5, 5, 0, 15},
      {0, 3000, 100, 40, 0, -1, 1},  {1, 2000, 130, 8, 0, 0, 4},   {0, 500, 0, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PADTOFILESTR(c.toFile, c.x, c.perChar, c.len1, c.len2, c.negative), c.blanks)
        << c.x << " " << c.len1;
  }
}

TEST_F(PrintEngine, PagesAndJobsEndInOrder) {
  startJob();
  std::string face = "Arial";
  ASSERT_EQ(PRNENDPAGE(), 1);
  ASSERT_EQ(PRNSTARTPAGE(face, 10, 0, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(printState().y, 0);
  PRNSETORIENTATION(2);
  ASSERT_EQ(PRNENDPAGE(), 1);
  PRNENDDOC();
  EXPECT_EQ(printState().device, nullptr);
  // Nothing was read since the job opened, so the record starts with the printer's own line. The
  // printable 4900 x 6400 is the paper less 100 units on each side.
  const std::vector<std::string> expected = {
      "printer \"DEFAULT PRINTER\" dpi 600 600 offset 100 100 printable 4900 6400 paper 5100 6600",
      "doc \"Report\" copies 1", "page 1", "endpage", "page 2", "orientation landscape",
      "endpage", "enddoc"};
  EXPECT_EQ(drawn(), expected);
}

TEST_F(PrintEngine, FailedStartsReleaseThePrinter) {
  printState().backend.openDefault = [](const brisko::print::PageSetup&) {
    RecordingGeometry g;
    g.failPageStart = true;
    return std::make_unique<RecordingSurface>("P", g);
  };
  RecordingResponder responder;
  responder.then(DialogAnswer::enter()).then(DialogAnswer::enter());
  std::int32_t copies = 1;
  ASSERT_EQ(select("DEFAULT PRINTER", copies), 1);
  std::string doc = "D", face = "Arial";
  ASSERT_EQ(PRNSTARTDOC(doc), 1);
  // The failed page start reports itself and lets the printer go. The document start after it
  // finds no printer and fails with its own message, hence two queued answers.
  EXPECT_EQ(PRNSTARTPAGE(face, 10, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(printState().device, nullptr);
  EXPECT_EQ(PRNSTARTDOC(doc), 0);
  ASSERT_EQ(responder.shown().size(), 2u);
  EXPECT_EQ(responder.shown()[0].text, "Error starting page. Reboot the computer and try again.");
  EXPECT_EQ(responder.shown()[1].text,
            "Error starting print job. Reboot the computer and try again.");
}

TEST_F(PrintEngine, RecordFileCollectsEveryJobOfTheProcess) {
  const std::string path = ::testing::TempDir() + "/print_record.txt";
  // The record file is appended to, so one left by an earlier run would upset the line count.
  std::remove(path.c_str());
  setenv("BRISKO_PRINT_RECORD", path.c_str(), 1);
  printState().backend = brisko::prn::systemBackend();
  // systemBackend() has already read the variable and passed the path on, so it can be removed
  // before the job starts.
  unsetenv("BRISKO_PRINT_RECORD");
  startJob();
  std::string text = "Total";
  PRNPRINTTEXT(1440, 0, text, 0, 0, 0);
  PRNENDPAGE();
  PRNENDDOC();
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // Printer, document, page, font, text, end of page, end of document: the font line counts here
  // because the file is read without drawn().
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4], "text 600 0 left \"Total\"");
  EXPECT_EQ(lines[6], "enddoc");
}

// With no printer installed each job is a PDF of its own in the data folder, on the locale's
// paper; where no viewer can show it (as here, offscreen) a message says where it is.
TEST_F(PrintEngine, WithoutPrintersEachJobBecomesAPdfOfItsOwn) {
  if (!brisko::print::installedPrinters().empty()) GTEST_SKIP() << "printers installed";
  QTemporaryDir dir;
  // The folder is read when a job opens its printer, so it must be set before the first PRNSELECT.
  printState().pdfFolder = dir.path().toStdString();
  printState().backend = brisko::prn::systemBackend();
  // LC_ALL and LC_PAPER take precedence over LANG, so they are removed to let LANG decide the
  // paper.
  const char* lang = std::getenv("LANG");
  const std::string savedLang = lang ? lang : "";
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_PAPER");
  ::setenv("LANG", "en_US.UTF-8", 1);
  RecordingResponder responder;
  for (int job = 0; job < 2; ++job) {
    responder.then(DialogAnswer::enter());
    std::int32_t copies = 1;
    std::string printer = "DEFAULT PRINTER", title, doc = "KVGL Reports", face = "Arial";
    ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 1);
    ASSERT_EQ(PRNSTARTDOC(doc), 1);
    ASSERT_EQ(PRNSTARTPAGE(face, 12, 0, 1, 0, 0, 0, 0), 1);
    PRNPREPARE();
    PRNSETTOPLOCATION(0);
    std::string text = job == 0 ? "First job" : "Second job";
    PRNPRINTTEXT(720, 0, text, 0, 0, 1);
    PRNENDPAGE();
    PRNENDDOC();
  }
  ::setenv("LANG", savedLang.c_str(), 1);
  // The state outlives this test but the temporary folder does not, and neither SetUp nor TearDown
  // resets pdfFolder.
  printState().pdfFolder.clear();

  const QStringList pdfs = QDir(dir.path()).entryList({QStringLiteral("KVGL Reports *.pdf")}, QDir::Files, QDir::Name);
  ASSERT_EQ(pdfs.size(), 2) << pdfs.join(QStringLiteral(", ")).toStdString();
  for (const QString& name : pdfs) {
    const brisko::print::testing::MediaBox box = brisko::print::testing::pdfMediaBox(dir.filePath(name).toStdString());
    // 612 x 792 points at 72 an inch are 8.5 x 11 inches, the letter paper of en_US.
    EXPECT_NEAR(box.width, 612, 0.5) << name.toStdString();
    EXPECT_NEAR(box.height, 792, 0.5) << name.toStdString();
  }
  ASSERT_EQ(responder.shown().size(), 2u);
  for (const QString& name : pdfs) {
    const QString path = dir.filePath(name);
    // The files are sorted by name, which need not be the order of the jobs, so each path is
    // looked for among all the messages.
    EXPECT_TRUE(std::any_of(responder.shown().begin(), responder.shown().end(),
                            [&](const auto& shown) { return shown.text.endsWith(QStringLiteral("\n\n") + path); }))
        << path.toStdString();
  }
  EXPECT_TRUE(responder.problems().empty());
}

}  // namespace
