/*
 * Tests the setup choices as plain functions, then the dialog, then PRNSETUP as a whole. Most
 * dialog tests build the dialog without showing it and compare its lists, positions and chosen()
 * with the stored values. The PRNSETUP tests queue a zero-delay timer before the call, because the
 * call blocks in the dialog's own event loop; the timer fires inside that loop and closes or
 * accepts the dialog.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtGui/QFontMetrics>
#include <QtCore/QTimer>

#include "library/setup/printer_setup_choices.h"
#include "library/setup/printer_setup_dialog.h"
#include "platform/testing/screen_check.h"

namespace {

using namespace brisko::setup;

// Supplies stored settings of two kinds. The reports group names a printer from printers_, while
// the forms group names printer "Nowhere" and bin 99, which are in no list and so exercise the
// fallbacks.
class PrinterSetup : public ::testing::Test {
 protected:
  static PrinterSetupValues stored() {
    PrinterSetupValues v;
    v.reports = {"Office", "Courier New", 10, true, false, 2};
    v.forms = {"Nowhere", "Times New Roman", 12, false, true, 99};
    v.topMargin = 3;
    return v;
  }
  const std::vector<std::string> printers_ = {"DEFAULT PRINTER", "Office"};
};

TEST(PrinterSetupChoices, GroupsAndSizesByProgram) {
  struct Case {
    int type;
    const char* forms;
    const char* reports;
    bool margin;
    std::size_t sizes;
  };
  // Type 0 offers 8 to 10, three sizes; the others offer 8 to 12, five. Types 1 and 5 have no
  // forms group, and of these cases only type 5 hides the margin.
  const Case cases[] = {{0, "Checks / W-2's / W-3's", "Reports", true, 3},
                        {1, "", "Reports", true, 5},
                        {2, "Checks / 1099's", "Reports", true, 5},
                        {3, "Statements / Invoices", "Reports", true, 5},
                        {5, "", "Labels", false, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(formsGroupTitle(c.type), c.forms);
    EXPECT_EQ(reportsGroupTitle(c.type), c.reports);
    EXPECT_EQ(showsTopMargin(c.type), c.margin);
    EXPECT_EQ(fontSizes(c.type).size(), c.sizes);
  }
}

TEST(PrinterSetupChoices, FontItemFallsBackInOrder) {
  struct Case {
    std::vector<std::string> items;
    const char* wanted;
    int index;
  };
  // Each case reaches one step of the search: the exact text, the bracketed text, "Arial", the
  // first item, and -1 for an empty list. The case with "Arial" at index 1 shows that it wins over
  // the first item.
  const Case cases[] = {{{"Arial", "[Courier New]", "Verdana"}, "Verdana", 2},
                        {{"Arial", "[Courier New]", "Verdana"}, "Courier New", 1},
                        {{"Arial", "[Courier New]", "Verdana"}, "Gone", 0},
                        {{"Tahoma", "Verdana"}, "Gone", 0},
                        {{"Tahoma", "Arial"}, "Gone", 1},
                        {{}, "Arial", -1}};
  for (const Case& c : cases) EXPECT_EQ(fontItemFor(c.items, c.wanted), c.index) << c.wanted;
  EXPECT_EQ(withoutBrackets("[Courier New]"), "Courier New");
}

// Goes from stored values to controls and back through chosen() with no user input, so a
// difference comes from a fallback alone.
TEST_F(PrinterSetup, OpensOnTheStoredValuesAndTakesThemBack) {
  PrinterSetupDialog dialog(stored(), 2, printers_, nullptr);
  EXPECT_EQ(dialog.forms().frame->title(), "Checks / 1099's");
  EXPECT_EQ(dialog.reports().printer->currentText(), "Office");
  // An unknown printer selects the first item, an unknown bin "Auto (Default Bin)".
  EXPECT_EQ(dialog.forms().printer->currentText(), "DEFAULT PRINTER");
  EXPECT_EQ(dialog.forms().source->currentText(), "Auto (Default Bin)");
  EXPECT_EQ(dialog.reports().source->currentText(), "Lower Bin");
  // Bold without italic is index 2 x 1 + 0 = 2.
  EXPECT_EQ(dialog.reports().style->currentText(), "Bold");
  EXPECT_EQ(dialog.forms().style->currentText(), "Italic");
  // Courier New is fixed pitch: listed in brackets, taken back without them.
  EXPECT_EQ(dialog.reports().font->currentText(), "[Courier New]");
  const PrinterSetupValues v = dialog.chosen();
  EXPECT_EQ(v.reports.font, "Courier New");
  EXPECT_EQ(v.forms.font, "Times New Roman");
  EXPECT_EQ(v.reports.size, 10);
  // The unknown bin 99 is not kept: the fallback selected the first source, and its bin is what
  // comes back.
  EXPECT_EQ(v.forms.bin, 7);
  EXPECT_EQ(v.topMargin, 3);
  EXPECT_TRUE(v.reports.bold);
  EXPECT_FALSE(v.reports.italic);
}

// The stored forms size is 12, but payroll stops at 10, so findText selects nothing and the empty
// text reads as 0.
TEST_F(PrinterSetup, PayrollSizeOutsideItsListIsTakenAsZero) {
  PrinterSetupDialog dialog(stored(), 0, printers_, nullptr);
  EXPECT_EQ(dialog.forms().size->count(), 3);
  EXPECT_EQ(dialog.forms().size->currentIndex(), -1);
  EXPECT_EQ(dialog.chosen().forms.size, 0);
}

TEST_F(PrinterSetup, LabelsShowOneGroupWithoutTopMargin) {
  PrinterSetupDialog dialog(stored(), 5, printers_, nullptr);
  EXPECT_EQ(dialog.forms().frame, nullptr);
  EXPECT_EQ(dialog.reports().frame->title(), "Labels");
  // isHidden() is true only for a widget hidden explicitly. isVisible() would be false for every
  // control here, as the dialog is never shown.
  EXPECT_TRUE(dialog.topMargin()->isHidden());
}

TEST_F(PrinterSetup, WithoutFormsTheRestMovesUpFiftyUnits) {
  struct Case {
    int type;
    int reportsTop;  // dialog units
    int buttonsTop;
  };
  const Case cases[] = {{2, 97, 210}, {1, 47, 160}, {5, 47, 160}};
  for (const Case& c : cases) {
    PrinterSetupDialog dialog(stored(), c.type, printers_, nullptr);
    // Uses the dialog's own font and the same integer division as the layout. With a height of 16,
    // a top of 47 units is 47 * 16 / 8 = 94 pixels.
    const int cy = QFontMetrics(dialog.font()).height();
    EXPECT_EQ(dialog.reports().frame->y(), c.reportsTop * cy / 8) << "type " << c.type;
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->y(), c.buttonsTop * cy / 8)
        << "type " << c.type;
    // The height is the same for all three types, although the buttons move up for two of them.
    EXPECT_EQ(dialog.height(), 250 * cy / 8) << "type " << c.type;
  }
}

// "Font Name" and "Font Style" were cut to "Font Nan" and "Font Styl": every caption of every
// program's dialog fits at each dialog font size the screens give.
TEST_F(PrinterSetup, EveryCaptionFitsAtEachDialogFontSize) {
  for (int type : {0, 1, 2, 3, 5}) {
    for (int points : {8, 10, 12}) {
      PrinterSetupDialog dialog(stored(), type, printers_, nullptr, points);
      EXPECT_TRUE(brisko::testing::ScreenFits(dialog)) << "type " << type << " at " << points << " points";
    }
  }
}

TEST_F(PrinterSetup, ClosingChangesNothing) {
  std::string rp = "Office", fp = "DEFAULT PRINTER", rf = "Arial", ff = "Arial";
  std::int16_t rs = 10, fs = 9, rb = 0, ri = 0, fb = -1, fi = 0, margin = 2, rbin = 7, fbin = 1;
  // Must be queued before PRNSETUP, which does not return until the dialog is closed. Closing
  // rejects the dialog, so the result is 0.
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  EXPECT_EQ(PRNSETUP(nullptr, rp, fp, rs, fs, rf, ff, rb, ri, fb, fi, margin, 0, rbin, fbin), 0);
  EXPECT_EQ(rp, "Office");
  EXPECT_EQ(fs, 9);
  EXPECT_EQ(fb, -1);
  EXPECT_EQ(fbin, 1);
}

TEST_F(PrinterSetup, OkWritesBackTrimmedValues) {
  std::string rp = "DEFAULT PRINTER", fp = "DEFAULT PRINTER", rf = "Arial", ff = "Arial";
  std::int16_t rs = 12, fs = 9, rb = 0, ri = 0, fb = 0, fi = 0, margin = 0, rbin = 7, fbin = 7;
  // Changes the controls from inside the modal loop, then accepts as the OK button would.
  QTimer::singleShot(0, [] {
    auto* d = dynamic_cast<PrinterSetupDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    // Index 3 is "Bold Italic", so both forms flags must come back as -1.
    d->forms().style->setCurrentIndex(3);
    // This is a position in the list, not a bin number: the item at position 8 carries bin 14,
    // which is what is written back.
    d->forms().source->setCurrentIndex(8);
    d->topMargin()->setText("4");
    d->accept();
  });
  EXPECT_EQ(PRNSETUP(nullptr, rp, fp, rs, fs, rf, ff, rb, ri, fb, fi, margin, 0, rbin, fbin), 1);
  EXPECT_EQ(fb, -1);
  EXPECT_EQ(fi, -1);
  EXPECT_EQ(fbin, 14);
  EXPECT_EQ(margin, 4);
  EXPECT_EQ(rs, 0);  // 12 is not offered to payroll
  EXPECT_EQ(fs, 9);
}

}  // namespace
