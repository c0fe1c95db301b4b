/*
 * Runs whole label jobs against a recording printer and checks on which page and at which twip
 * each text lands. A run selects a printer first and then prints the names; the recorded lines are
 * afterwards searched by text. Covered are the filling of sheets, page breaks, excluded names,
 * copies and the single column. The last test prints through the system backend to PDF files and
 * reads their text back.
 */
#include "labels/label_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "labels/tests/label_fixtures.h"
#include "library/print/print_job.h"
#include "library/print/testing/recording_printer.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/printer_catalog.h"
#include "platform/print/testing/print_record_check.h"
#include "platform/print/testing/recorded_texts.h"

namespace brisko {
namespace {

using Printed = print::testing::RecordedText;

class LabelPrint : public ::testing::Test {
 protected:
  // The printer has to be selected before the run. The device is then set to one copy, so copies
  // asked for in the job show up in the record as labels printed again.
  LabelPrintResult run(const std::vector<LabelNameRec>& names, const LabelPrintJob& job) {
    std::int32_t copies = job.copies;
    std::string printer = "DEFAULT PRINTER", title;
    EXPECT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 1);
    prn::setDeviceCopies(1);
    return printLabelRun(names, job);
  }

  // The texts printed, with the page each is on.
  std::vector<Printed> texts() const { return print::testing::recordedTexts(printer_.lines); }
  // Keeps the order of printing, so index i is the i-th label with that text.
  std::vector<Printed> textsOf(const std::string& text) const {
    return print::testing::recordedTexts(printer_.lines, text);
  }

  prn::testing::RecordingPrinter printer_;
};

// The name serves as sorting code too. Placeholders are filled in here because the run receives
// the names as they would be held in memory.
std::vector<LabelNameRec> names(std::initializer_list<const char*> list) {
  std::vector<LabelNameRec> out;
  for (const char* n : list) {
    LabelNameRec r = testing::enteredName(n, "Ukiah", "CA", "95482", n);
    fillEnteredPlaceholders(r);
    out.push_back(r);
  }
  return out;
}

// Two rows of two make 4 labels a name, so the names take rows 1-2, 3-4 and 5-6. Bob's third label
// (k = 1, i = 2) is in row 2 + 1 + 1 = 4, at y = 870 + 3 x 1440 = 5190 in the left column.
TEST_F(LabelPrint, TwoAcrossTwoRowsPerNameFillRowsInTurn) {
  LabelPrintJob job;
  job.type = LabelType::TwoAcross;
  job.leftMargin = 0.5;
  job.perNameChecked = true;
  job.perNamePosition = 2;
  const LabelPrintResult r = run(names({"Ann", "Bob", "Cy"}), job);
  EXPECT_FALSE(r.aborted);
  EXPECT_EQ(r.namesPrinted, 3);
  const char* order[] = {"Ann", "Bob", "Cy"};
  for (int k = 0; k < 3; ++k) {
    const std::vector<Printed> got = textsOf(order[k]);
    ASSERT_EQ(got.size(), 4u) << order[k];
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i].x, i % 2 == 0 ? 1152 : 7272);
      const int row = 2 * k + 1 + i / 2;
      EXPECT_EQ(got[i].y, 870 + 1440 * (row - 1)) << order[k] << " label " << i;
    }
  }
  // The street follows the name a line below; the city line ends the label.
  const std::vector<Printed> city = textsOf("Ukiah CA 95482");
  ASSERT_EQ(city.size(), 12u);
  EXPECT_GT(city[0].y, textsOf("9 Elm Rd")[0].y);
  EXPECT_TRUE(print::testing::PrintedTextsFit(printer_.lines));
}

TEST_F(LabelPrint, TheLabelAfterRowTenStartsANewPage) {
  LabelPrintJob job;
  job.type = LabelType::TwoAcross;
  // With two across, 19 is row 10, column 1. Ann and Bob fill the last row, and Cy opens page 2 in
  // row 1.
  job.start = *startPosition(19, job.type);
  run(names({"Ann", "Bob", "Cy"}), job);
  const Printed ann = textsOf("Ann").at(0), bob = textsOf("Bob").at(0), cy = textsOf("Cy").at(0);
  EXPECT_EQ(ann.page, 1);
  EXPECT_EQ(ann.y, 870 + 9 * 1440);
  EXPECT_EQ(bob.page, 1);
  EXPECT_EQ(bob.x, 6552 + 0);
  EXPECT_EQ(cy.page, 2);
  EXPECT_EQ(cy.y, 870);
  EXPECT_EQ(cy.x, 432);
}

TEST_F(LabelPrint, ExcludedNamesAndCopies) {
  std::vector<LabelNameRec> list = names({"Ann", "Bob"});
  list[0].Excluded = LabelNameRec::kExcluded;
  LabelPrintJob job;
  job.copies = 2;
  const LabelPrintResult r = run(list, job);
  // Names are counted once, however many copies are made.
  EXPECT_EQ(r.namesPrinted, 1);
  EXPECT_TRUE(textsOf("Ann").empty());
  const std::vector<Printed> bob = textsOf("Bob");
  ASSERT_EQ(bob.size(), 2u);
  // The sheet position carries over into the next copy.
  EXPECT_EQ(bob[0].x, 432);
  // The second copy begins on a new page but in the next column: 432 + 4032 = 4464.
  EXPECT_EQ(bob[1].x, 4464);
  EXPECT_EQ(bob[1].page, 2);
}

TEST_F(LabelPrint, SingleColumnAnInchAPartWithTheMemoAtTheMargin) {
  LabelPrintJob job;
  job.type = LabelType::SingleColumn;
  job.leftMargin = 0.25;
  job.perNameChecked = true;
  job.perNamePosition = 6;
  // Sixty W are wider than a label, so the run has to shorten the text and report it in
  // textTrimmed.
  job.commonMemo = std::string(60, 'W');
  job.source = SourceKind::Employees;
  std::vector<LabelNameRec> list = names({"Ann", "Bob"});
  for (LabelNameRec& r : list) r.AddressLine = fixedText("Ukiah, CA 95482", 32);
  const LabelPrintResult r = run(list, job);
  EXPECT_TRUE(r.textTrimmed);
  const std::vector<Printed> ann = textsOf("Ann");
  ASSERT_EQ(ann.size(), 6u);
  // Starts at the second label, as each distance needs the one before. It also shows that Ann's
  // six stay on one page.
  for (std::size_t i = 1; i < ann.size(); ++i) {
    EXPECT_EQ(ann[i].x, 360);
    EXPECT_EQ(ann[i].y - ann[i - 1].y, 1440);
  }
  // Twelve labels an inch apart pass 15000 twips: the last ones go to page 2.
  const std::vector<Printed> bob = textsOf("Bob");
  ASSERT_EQ(bob.size(), 6u);
  EXPECT_EQ(bob.back().page, 2);
  const std::vector<Printed> all = texts();
  const Printed& memo = all.at(0);
  EXPECT_EQ(memo.x, 360);
  EXPECT_LT(memo.text.size(), 60u);
  EXPECT_EQ(memo.text, std::string(memo.text.size(), 'W'));
  EXPECT_TRUE(print::testing::PrintedTextsFit(printer_.lines));
}

// With no printer installed the run becomes a PDF in the data folder; the pages are kept
// under LABELS_PDF_DIR when it is set, to be looked at.
TEST_F(LabelPrint, SheetAndSingleColumnToPdf) {
  if (!print::installedPrinters().empty()) GTEST_SKIP() << "a printer is installed";
  testing::TempFolder dir;
  // Replaces the recording backend for this test; the folder then receives the PDF files.
  prn::printState().backend = prn::systemBackend();
  prn::printState().pdfFolder = dir.path();
  std::vector<LabelNameRec> list;
  // The digit i completes the ZIP, 62701 to 62707, so the list must stay below ten names to keep
  // five digits.
  for (int i = 1; i <= 7; ++i) {
    LabelNameRec r = testing::enteredName("Customer Number " + std::to_string(i), "Springfield", "IL",
                                          "6270" + std::to_string(i), "C" + std::to_string(i));
    r.Name2 = fixedText("Attn: Accounts Payable", 32);
    fillEnteredPlaceholders(r);
    list.push_back(r);
  }
  dialogs::RecordingResponder responder;  // the message saying where each PDF is
  for (LabelType type : {LabelType::ThreeAcross, LabelType::SingleColumn}) {
    // Queued anew for each pass, as each run ends with its own message.
    responder.then(dialogs::DialogAnswer::enter());
    LabelPrintJob job;
    job.type = type;
    job.leftMargin = 0.25;
    job.topMargin = 0.5;
    job.lines.commaAfterCity = true;
    std::int32_t copies = 1;
    std::string printer = "DEFAULT PRINTER", title;
    ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 1);
    EXPECT_FALSE(printLabelRun(list, job).aborted);
  }
  // The setting is shared by the process and must not go on naming a folder that is removed with
  // this test.
  prn::printState().pdfFolder.clear();
  int pdfs = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    if (e.path().extension() != ".pdf") continue;
    ++pdfs;
    const std::string text = dir.path() + "out.txt";
    // Needs the pdftotext command on the machine; without it the status is not 0 and the test
    // fails.
    ASSERT_EQ(std::system(("pdftotext -layout '" + e.path().string() + "' '" + text + "'").c_str()), 0);
    const std::string got = testing::readFile(text);
    // The seventh name is the last one, so finding it shows that the list was printed to its end.
    EXPECT_NE(got.find("Customer Number 7"), std::string::npos);
    EXPECT_NE(got.find("Springfield, IL 62707"), std::string::npos);
    if (const char* keep = std::getenv("LABELS_PDF_DIR")) {
      std::filesystem::copy_file(e.path(), std::string(keep) + "/" + e.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  EXPECT_EQ(pdfs, 2);
}

}  // namespace
}  // namespace brisko
