// Invoice layouts: reading and adapting a layout file, and printing invoices through it on
// the recording print surface.
#include "receivables/invoice_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

#include "library/print/print_job.h"
#include "library/print/print_measures.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/qt_surface.h"
#include "platform/print/testing/print_record_check.h"
#include "platform/print/testing/recorded_texts.h"
#include "platform/testing/temp_folder.h"
#include "receivables/invoice_mail.h"
#include "receivables/invoice_pages.h"
#include "receivables/invoice_print.h"
#include "receivables/layout_files.h"
#include "receivables/plain_layouts.h"
#include "receivables/statement_pages.h"
#include "shell/report_output.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::receivables {
namespace {

// Builds one layout record with the fields the tests vary; the font is fixed at Arial 10, and a
// set amount flag is stored as -1, not 1.
LayoutRec item(const std::string& text, std::int16_t kind, std::int16_t x, std::int16_t y,
               bool amount = false) {
  LayoutRec r;
  r.ItemText = text;
  r.FontName = "Arial";
  r.FontSize = 10;
  r.Kind = kind;
  r.PosX = x;
  r.PosY = y;
  r.AmountFlag = amount ? -1 : 0;
  return r;
}

// The page record reuses item fields: PosY -1 marks plain paper and FontSize carries the page
// length in the file's own unit. The default 16764 is read as 15840 twips (11 inches) and 11176 as
// 10560. Tests put this record last in the file.
LayoutRec pageRecord(bool plain, float length = 16764) {
  LayoutRec r;
  r.PosY = plain ? -1 : 0;
  r.FontSize = length;
  return r;
}

class InvoiceLayoutTest : public shell::fixture::ShellTest {
 protected:
  shell::ProgramKind kind() const override { return shell::ProgramKind::Receivables; }

  // Writes the records as a layout file under the programs folder and returns its full path; a
  // second call with the same name replaces the file.
  std::string write(const std::string& name, const std::vector<LayoutRec>& records) {
    const std::vector<std::uint8_t> bytes = layoutFileBytes(records);
    const std::string path = (root_ / "programs" / name).string();
    brisko::testing::writeFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }
  // Takes records the whole way a layout goes: written to disk, read back, then adapted to the
  // settings. It returns a value, so it cannot use ASSERT; a failed read is recorded with EXPECT
  // and an empty layout is returned rather than dereferencing the missing one.
  InvoiceLayout load(const std::string& name, const std::vector<LayoutRec>& records,
                     const InvoiceLayoutSettings& settings = {}) {
    std::optional<InvoiceLayout> layout = readInvoiceLayout(write(name, records));
    EXPECT_TRUE(layout.has_value());
    if (!layout) return {};
    // Stands in for font measuring at 100 twips a character, so that widths in the expectations
    // can be worked out by hand: "Quantity" is 8 x 100 = 800.
    adaptInvoiceLayout(*layout, settings, [](LayoutRec&, int, const std::string& text) {
      return static_cast<std::int32_t>(text.size()) * 100;
    });
    return *layout;
  }
};

// Statements: the detail run of kinds 10-15 ends at the first item below it; the balance
// forward's label is the first item on its line; the totals lines gather what stands beside
// the totals unless the page record says otherwise; a short pre-printed page moves up.
TEST_F(InvoiceLayoutTest, StatementLayoutsFindTheirLabelsTotalsLinesAndDetailBottom) {
  // The numbers in the margin count from 1, but the expectations below index from 0: item 6, the
  // statement total, is items[5].
  const std::vector<LayoutRec> records = {
      item("Balance Forward", 1, 720, 3600),  // 1: the kind-16 item's label
      item("", 16, 9000, 3650, true),         // 2: balance forward
      item("", 10, 720, 4320),                // 3: detail date (detail top)
      item("", 14, 9000, 4320, true),         // 4: detail amount
      item("Total Due", 1, 7000, 12000),      // 5: beside the total
      item("", 18, 9000, 12040, true),        // 6: statement total
      item("Thank you", 1, 720, 14400),       // 7
      item("", 7, 720, 3000),                 // 8: the memo
  };
  // A page length of 11176 is 10560 twips, 5280 short of the full 15840, so on the pre-printed
  // form the total goes from 12040 to 6760 and the detail bottom from 12000 to 6720.
  const struct {
    const char* what;
    bool plain;
    float length;
    std::int16_t totalsMode;
    bool memo;
    std::int32_t bottom;
    std::vector<int> totalsLine;
    std::int16_t totalY;
    std::int16_t memoKind;
  } cases[] = {
      {"plain, full page", true, 16764, 0, false, 12000, {4, 5}, 12040, 0},
      {"totals-line mode -1", true, 16764, -1, true, 12000, {}, 12040, 7},
      {"pre-printed short page", false, 11176, 0, true, 12000 - 5280, {4, 5}, 12040 - 5280, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutRec page = pageRecord(c.plain, c.length);
    // On the page record the Italic field holds the totals-line mode; with -1 nothing is gathered
    // beside the totals and totalsLineItems stays empty.
    page.Italic = c.totalsMode;
    std::vector<LayoutRec> all = records;
    // The page record goes in after all the items, so the item indexes are the same in each case.
    all.push_back(page);
    std::optional<InvoiceLayout> layout = readInvoiceLayout(write("PLAINSTM.KVS", all));
    ASSERT_TRUE(layout);
    InvoiceLayoutSettings settings;
    settings.printMemo = c.memo;
    adaptStatementLayout(*layout, settings, false,
                         [](LayoutRec&, int, const std::string& t) { return static_cast<std::int32_t>(t.size()) * 100; });
    // The detail run is a half-open range of indexes: it starts at item 3 (index 2) and stops
    // before index 5, the statement total.
    EXPECT_EQ(layout->firstDetail, 2);
    EXPECT_EQ(layout->detailEnd, 5);  // a text item within the run is only skipped
    EXPECT_EQ(layout->detailTop, 4320);
    EXPECT_EQ(layout->detailBottom, c.bottom);
    // The pair holds the index of the balance item, then that of its label. The two stand at 3650
    // and 3600, so a difference of 50 twips still counts as one line.
    EXPECT_EQ(layout->balanceLabels, (std::vector<std::pair<int, int>>{{1, 0}}));
    // "Total Due" at 12000 and the total at 12040 are 40 twips apart and are gathered as one
    // totals line.
    EXPECT_EQ(layout->totalsLineItems, c.totalsLine);
    EXPECT_EQ(layout->items[5].PosY, c.totalY);
    // The memo item keeps its kind 7 only when the settings ask for the memo; otherwise its kind
    // is cleared to 0.
    EXPECT_EQ(layout->items[7].Kind, c.memoKind);
    EXPECT_FALSE(layout->agingWanted);
  }
}

TEST_F(InvoiceLayoutTest, AFileThatIsNotAWholeNumberOfRecordsIsRefused) {
  const std::string path = (root_ / "programs" / "BAD.KVI").string();
  // A record takes 142 bytes, and the length alone decides here: three records of nothing but zero
  // bytes are accepted, while one byte more, or no bytes at all, is refused.
  const struct {
    const char* what;
    std::size_t bytes;
    bool refused;
  } cases[] = {{"three records and a byte", 142 * 3 + 1, true},
               {"empty", 0, true},
               {"three records", 142 * 3, false}};
  for (const auto& c : cases) {
    brisko::testing::writeFile(path, std::string(c.bytes, '\0'));
    EXPECT_EQ(!readInvoiceLayout(path).has_value(), c.refused) << c.what;
  }
  // A missing file gives the same empty result as a malformed one, which is why one message speaks
  // of both.
  EXPECT_FALSE(readInvoiceLayout((root_ / "programs" / "MISSING.KVI").string()).has_value());
  EXPECT_EQ(layoutFileErrorText(false),
            "Invalid or missing invoice layout file. Select another file on the invoice "
            "configuration screen or reinstall KVAR.");
}

TEST_F(InvoiceLayoutTest, ThePageRecordSetsThePageLengthAndSmallPaper) {
  // 11176 x 15840 / 16764 = 10560 twips, which counts as small paper. A length of 0 stays 0 and is
  // not taken for small paper, although it is less than any real page.
  const struct {
    float fontSize;
    std::int32_t twips;
    bool small;
  } cases[] = {{16764, 15840, false}, {11176, 10560, true}, {0, 0, false}};
  for (const auto& c : cases) {
    const InvoiceLayout layout =
        load("FORM.KVI", {item("", 12, 720, 4000), item("", 17, 9000, 9000), pageRecord(false, c.fontSize)});
    EXPECT_EQ(layout.pageLength, c.twips) << c.fontSize;
    EXPECT_EQ(layout.smallPaper, c.small) << c.fontSize;
    EXPECT_FALSE(layout.plainPaper);
    // Three records were written but two items remain: the page record is taken off the list once
    // its values are read.
    EXPECT_EQ(layout.items.size(), 2u);
  }
}

TEST_F(InvoiceLayoutTest, AShortFormMovesItsLowerItemsUpAndTheTopMarginMovesEverythingDown) {
  const std::vector<LayoutRec> records = {
      item("", 8, 720, 2000),          // customer code, above the detail area
      item("", 12, 720, 4000),         // detail: reference
      item("", 15, 9000, 4000, true),  // detail: amount
      item("", 17, 9000, 12000, true), // sub-total, the detail area's limit
      item("", 19, 9000, 13000, true), // total
      pageRecord(false, 11176)};
  // The top margin is counted in half lines of 120 twips, so 2 half lines move everything down by
  // 240.
  const struct {
    std::int16_t halfLines;
    std::int32_t shift;
  } cases[] = {{0, 0}, {2, 240}};
  for (const auto& c : cases) {
    InvoiceLayoutSettings settings;
    settings.topMarginHalfLines = c.halfLines;
    const InvoiceLayout layout = load("FORM.KVI", records, settings);
    EXPECT_FALSE(layout.plainPaper);
    EXPECT_EQ(layout.detailTop, 4000 + c.shift);
    // The sub-total's place limits the detail area and moves with it: 12000 - 5280 = 6720 without
    // a margin, 6960 with two half lines.
    EXPECT_EQ(layout.detailBottom, 12000 + c.shift - 5280);
    // Only the items from the detail area's limit downwards move up by the 5280 twips the form is
    // short; the customer code and the detail line keep their places. The margin is then added to
    // all five.
    const std::int32_t expected[] = {2000, 4000, 4000, 12000 - 5280, 13000 - 5280};
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(layout.items[i].PosY, expected[i] + c.shift) << "item " << i + 1;
    }
    EXPECT_EQ(layout.firstDetail, 1);
    EXPECT_EQ(layout.detailEnd, 3);
  }
}

// A plain layout of 23 items: headings 1-6, footer 16, memo 23, a rule, page items, details.
std::vector<LayoutRec> plainRecords() {
  // Places in this list matter: the adapting step finds the headings, the footer and the memo by
  // item number, since they carry the same kind 1 as any other text. Tests that overwrite an entry
  // rely on the same numbering.
  std::vector<LayoutRec> r;
  for (int n = 1; n <= 6; ++n) r.push_back(item("Heading", 1, 720, static_cast<std::int16_t>(480 + 240 * n)));
  r.push_back(item("@@", 1, 10000, 720));             // 7
  r.push_back(item("Page", 1, 9000, 720));            // 8
  r.push_back(item("__", 1, 720, 3000));              // 9
  r.push_back(item("", 12, 720, 4000));               // 10 detail top
  r.push_back(item("", 14, 2880, 4000));              // 11
  r.push_back(item("", 15, 10800, 4000, true));       // 12
  r.push_back(item("", 13, 1800, 4000));              // 13
  r.push_back(item("", 17, 10800, 12000, true));      // 14 the detail area's limit
  r.push_back(item("", 19, 10800, 12500, true));      // 15
  r.push_back(item("Footer", 1, 720, 14400));         // 16
  // Empty items of kind 0 hold the numbers 17 to 22, so that the memo stays number 23. Some tests
  // put items of their own into these slots.
  for (int n = 17; n <= 22; ++n) r.push_back(item("", 0, 0, 0));
  r.push_back(item("", 1, 720, 3600));                // 23 memo
  // The page record closes the list, so tests that add items insert them before the last element
  // rather than at the end.
  r.push_back(pageRecord(true));
  return r;
}

TEST_F(InvoiceLayoutTest, PlainPaperTakesTheConfiguredHeadingsFooterMemoAndRules) {
  InvoiceLayoutSettings settings;
  // The first six entries are the heading lines and the seventh is the footer. The later "@Date"
  // is there to show that it is left as written.
  settings.headings = {"Acme", "1 Main St", "", "", "", "", "Printed @date at @time, not @Date"};
  settings.date = "12/17/26";
  settings.time = "10:35 PM";
  for (const bool memo : {true, false}) {
    settings.printMemo = memo;
    const InvoiceLayout layout = load("PLAININV.KVI", plainRecords(), settings);
    EXPECT_TRUE(layout.plainPaper);
    EXPECT_EQ(layout.items[0].ItemText, "Acme");
    EXPECT_EQ(layout.items[1].ItemText, "1 Main St");
    // An empty heading replaces the file's "Heading" text too, so no sample wording is left to
    // print.
    EXPECT_EQ(layout.items[2].ItemText, "");
    EXPECT_EQ(layout.items[15].ItemText, "Printed 12/17/26 at 10:35 PM, not @Date");
    // The memo has kind 1 in the file; adapting turns it into kind 7 when the memo is wanted and
    // into 0 when it is not.
    EXPECT_EQ(layout.items[22].Kind, memo ? 7 : 0);
    // The item is left holding only the marker; the underscores themselves are made once, to the
    // measured width, and kept in ruleText.
    EXPECT_EQ(layout.items[8].ItemText, kRuleMarker);
    // 100 twips a character: 80 are too narrow, 111 pass 11087.
    EXPECT_EQ(layout.ruleText, std::string(111, '_'));
    EXPECT_EQ(layout.pageNumberItem, 6);
    EXPECT_EQ(layout.pageLabelItem, 7);
    EXPECT_EQ(layout.detailTop, 4000);
    EXPECT_EQ(layout.detailBottom, 12000);
  }
  // On plain paper the first item under the detail area's top ends it.
  std::vector<LayoutRec> records = plainRecords();
  // Index 20 is one of the unused slots. A text at 11000 lies between the detail top at 4000 and
  // the sub-total at 12000, so it becomes the nearer limit.
  records[20] = item("Notes", 1, 720, 11000);
  EXPECT_EQ(load("PLAININV.KVI", records, settings).detailBottom, 11000);
}

TEST_F(InvoiceLayoutTest, AQuantityLayoutTakesItsColumnEdgesFromItsAnchors) {
  std::vector<LayoutRec> records = plainRecords();
  // Both anchors go in before the page record and so become items 24 and 25. The end must be taken
  // afresh for the second insertion, because the first one invalidates iterators.
  records.insert(records.end() - 1, item("Quantity", 98, 2000, 3400));
  records.insert(records.end() - 1, item("Unit Price", 99, 8000, 3400));
  const InvoiceLayout layout = load("PLAININQ.KVI", records);
  // Each edge is the right end of the anchor's text, its place plus its width: 2000 + 8 x 100 for
  // "Quantity" and 8000 + 10 x 100 for "Unit Price".
  EXPECT_EQ(layout.quantityEdge, 2000 + 800);
  EXPECT_EQ(layout.unitPriceEdge, 8000 + 1000);
  // The anchors only mark the columns; once the edges are taken their kind is cleared to 0.
  EXPECT_EQ(layout.items[23].Kind, 0);
  EXPECT_EQ(layout.items[24].Kind, 0);
  EXPECT_TRUE(layout.quantitySplit());
}

TEST(InvoiceQuantity, ADescriptionPartsIntoQuantityTextAndPrice) {
  // A split needs a quantity at the very start and a price after "@". A leading blank or a missing
  // "@" leaves the description whole. The text between keeps its trailing blank ("Widget ") and
  // may be empty, as in "2 @4", where the price 4 means 400 cents.
  const struct {
    const char* description;
    bool split;
    const char* quantity;
    const char* text;
    std::int64_t cents;
  } cases[] = {{"3 Widget @12.50", true, "3", "Widget ", 1250},
               {"Freight", false, "", "", 0},
               {" 3 Widget @1", false, "", "", 0},
               {"3 boxes", false, "", "", 0},
               {"2 @4", true, "2", "", 400}};
  for (const auto& c : cases) {
    const std::optional<QuantitySplit> s = splitQuantity(c.description);
    ASSERT_EQ(s.has_value(), c.split) << c.description;
    if (s) {
      EXPECT_EQ(s->quantity, c.quantity);
      EXPECT_EQ(s->text, c.text);
      EXPECT_EQ(s->unitPrice, Currency::fromCents(c.cents));
    }
  }
}

// What a recording surface printed, page by page: the texts of each page.
std::vector<std::vector<std::string>> pageTexts(const std::vector<std::string>& lines) {
  // A "page " line opens a new page and the "text " lines after it belong to that page; texts
  // recorded before the first page are dropped.
  std::vector<std::vector<std::string>> pages;
  for (const std::string& l : lines) {
    if (l.rfind("page ", 0) == 0) pages.emplace_back();
    if (l.rfind("text ", 0) == 0 && !pages.empty()) {
      const std::size_t q = l.find('"');
      // The text runs from the first quote to the closing one that ends the line. In a line of 15
      // characters with its first quote at index 9, 15 - 9 - 2 = 4 characters are taken.
      pages.back().push_back(l.substr(q + 1, l.size() - q - 2));
    }
  }
  return pages;
}

// Compares whole texts, so looking for the page number "1" is not satisfied by "111.00" or "L101".
bool has(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// Prints onto a recording surface, in the forms font the items print in; no message may wait
// for an answer.
class RecordedPrintTest : public InvoiceLayoutTest {
 protected:
  void SetUp() override {
    InvoiceLayoutTest::SetUp();
    // The device is let go before the backend is exchanged, so that the next job opens its device
    // through the recording backend and not on one held from before.
    prn::releaseDevice();
    prn::printState().backend = prn::recordingBackend([this](const std::string& l) { printed_.push_back(l); });
    // The shell's configuration, the receivables configuration and the layout items all name Arial
    // 10, so line heights measured for the job agree with the text that is printed.
    shell::ConfigRecord& config = shell::shellGlobals().Config;
    config.setText(shell::CfgText::FormsFontName, "Arial");
    config.setInteger(shell::CfgInt::FormsFontSize, 10);
    cfg_.FormsPrinter = "DEFAULT PRINTER";
    cfg_.FormsFontName = "Arial";
    cfg_.FormsFontSize = 10;
  }
  // The print flags and the backend are shared by the whole process and would leak into the next
  // test. The recording backend also holds a pointer to this fixture, so it must be replaced
  // before the fixture is destroyed.
  void TearDown() override {
    shell::reportOutput().ToPrinter = 0;
    shell::reportOutput().AbortPrint = 0;
    prn::releaseDevice();
    prn::printState().backend = prn::systemBackend();
    // Fails the test for any trouble the responder noted with the dialogs, naming each problem in
    // the output.
    EXPECT_TRUE(responder_.problems().isEmpty()) << responder_.problems().join("\n").toStdString();
    InvoiceLayoutTest::TearDown();
  }
  dialogs::RecordingResponder responder_;
  ReceivablesCfgRec cfg_;
  std::vector<std::string> printed_;
};

// The pages of an invoice on a job already started.
class InvoicePrintTest : public RecordedPrintTest {
 protected:
  // Opens the job here because printInvoicePages expects one to be running; layoutHolding needs it
  // as well, to measure the line height.
  void SetUp() override {
    RecordedPrintTest::SetUp();
    std::string printer = "DEFAULT PRINTER", title = "KVAR Invoices";
    std::int32_t copies = 1;
    ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 1);
    // The device is set to a single copy, because the page printing repeats each page itself.
    prn::setDeviceCopies(1);
    ASSERT_EQ(shell::StartPrintJob(title, false, true), -1);
    shell::reportOutput().ToPrinter = -1;
  }
  // A plain layout whose detail area holds `lines` lines of the job's font.
  std::vector<LayoutRec> layoutHolding(int lines) {
    std::vector<LayoutRec> r = plainRecords();
    // The 360 twips added below the lines do not let one more line in: with 20 lines, L120 is the
    // last on the first page. The places are stored in 16 bits, so the line count must stay small
    // enough for bottom + 720 to fit in 32767.
    const std::int32_t bottom = 4000 + lines * PRNTWPLINEHEIGHT() + 360;
    // The sub-total, the total and the footer move together, keeping their order below the detail
    // area; the sub-total is the one that limits it.
    r[13].PosY = static_cast<std::int16_t>(bottom);
    r[14].PosY = static_cast<std::int16_t>(bottom + 480);
    r[15].PosY = static_cast<std::int16_t>(bottom + 720);
    return r;
  }
  // Prints and closes the job, then returns every page recorded so far. printInvoicePages leaves
  // its last page open, so the page and the document are ended here; printing again would need a
  // new job.
  std::vector<std::vector<std::string>> print(const InvoiceLayout& layout, const InvoiceDocument& doc,
                                              int copies) {
    EXPECT_TRUE(printInvoicePages(layout, doc, cfg_, copies, {}));
    PRNENDPAGE();
    PRNENDDOC();
    return pageTexts(printed_);
  }
  // Line n has the reference L100+n and the amount n.00. The sub-total and total are fixed and are
  // not the sum of the lines, so 111.00 and 222.00 can be told apart from any line's amount in
  // these tests.
  static InvoiceDocument invoiceOf(int lines) {
    InvoiceDocument d;
    d.name1 = "Bob's Garage";
    d.number = "1041";
    for (int i = 1; i <= lines; ++i) {
      d.lines.push_back({"L" + std::to_string(100 + i), "SVC", "Line", Currency::fromUnits(i)});
    }
    d.subTotal = Currency::fromUnits(111);
    d.total = Currency::fromUnits(222);
    return d;
  }
};

TEST_F(InvoicePrintTest, ALongInvoiceGoesOnToNumberedPagesWithTheTotalsOnTheLast) {
  // Thirty lines at 20 to a page fill the first page and leave 10, L121 to L130, for the second.
  const auto pages = print(load("PLAININV.KVI", layoutHolding(20)), invoiceOf(30), 1);
  ASSERT_EQ(pages.size(), 2u);
  for (int i = 1; i <= 30; ++i) {
    const std::string ref = "L" + std::to_string(100 + i);
    EXPECT_EQ(has(pages[0], ref), i <= 20) << ref;
    EXPECT_EQ(has(pages[1], ref), i > 20) << ref;
  }
  EXPECT_TRUE(has(pages[0], "Page"));
  EXPECT_TRUE(has(pages[0], "1"));
  EXPECT_FALSE(has(pages[0], "111.00"));
  EXPECT_FALSE(has(pages[0], "222.00"));
  EXPECT_TRUE(has(pages[1], "Page"));
  EXPECT_TRUE(has(pages[1], "2"));
  EXPECT_TRUE(has(pages[1], "111.00"));
  EXPECT_TRUE(has(pages[1], "222.00"));
  EXPECT_TRUE(print::testing::PrintedTextsFit(printed_));
}

TEST_F(InvoicePrintTest, EachPageIsPrintedItsCopiesInARow) {
  const auto pages = print(load("PLAININV.KVI", layoutHolding(20)), invoiceOf(25), 2);
  // 25 lines need two pages, and with two copies the order is 1, 1, 2, 2 rather than two complete
  // sets.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_TRUE(has(pages[0], "L101") && has(pages[1], "L101"));
  EXPECT_TRUE(has(pages[2], "L121") && has(pages[3], "L121"));
  EXPECT_FALSE(has(pages[1], "L121"));
  EXPECT_TRUE(has(pages[3], "2"));
  // The job itself must ask the printer for one copy: if it asked for two as well, each page would
  // come out 2 x 2 = 4 times.
  const bool oneCopyAsked = std::any_of(printed_.begin(), printed_.end(), [](const std::string& l) {
    return l.rfind("doc ", 0) == 0 && l.ends_with("copies 1");
  });
  EXPECT_TRUE(oneCopyAsked);
}

TEST_F(InvoicePrintTest, AOnePageInvoiceHasNoPageItems) {
  const auto single = print(load("PLAININV.KVI", layoutHolding(20)), invoiceOf(3), 1);
  ASSERT_EQ(single.size(), 1u);
  // Page label and number print only when the invoice runs over one page; the totals then stand on
  // this same page.
  EXPECT_FALSE(has(single[0], "Page"));
  EXPECT_FALSE(has(single[0], "1"));
  EXPECT_TRUE(has(single[0], "222.00"));
}

TEST_F(InvoicePrintTest, AQuantityLayoutPrintsQuantityTextAndPriceInTheirColumns) {
  std::vector<LayoutRec> records = layoutHolding(20);
  records.insert(records.end() - 1, item("Quantity", 98, 2000, 3400));
  records.insert(records.end() - 1, item("Unit Price", 99, 8000, 3400));
  InvoiceDocument doc = invoiceOf(0);
  // One line that splits, one that does not, and one without an amount.
  doc.lines = {{"R1", "WID", "3 Widget @12.50", Currency::fromCents(3750)},
               {"R2", "FRT", "Freight", Currency::fromCents(500)},
               {"R3", "NOTE", "Thanks", Currency()}};
  const auto pages = print(load("PLAININQ.KVI", records), doc, 1);
  ASSERT_EQ(pages.size(), 1u);
  // The text column shows "Widget" without the trailing blank the split leaves, and a description
  // that does not split is printed whole.
  for (const char* t : {"3", "Widget", "12.50", "37.50", "Freight", "5.00", "Thanks", "R3", "WID"}) {
    EXPECT_TRUE(has(pages[0], t)) << t;
  }
  // A line with a zero amount is a remark: its reference and text print, but neither its sales
  // code nor "0.00".
  EXPECT_FALSE(has(pages[0], "NOTE"));
  EXPECT_FALSE(has(pages[0], "0.00"));
}

TEST_F(InvoicePrintTest, WithoutASubTotalItemTheDetailAreaEndsAtThePrintablePageBottom) {
  // A pre-printed form with no sub-total item: its details would run off the sheet.
  const std::vector<LayoutRec> records = {item("", 12, 720, 4000), item("", 15, 9000, 4000, true),
                                          pageRecord(false)};
  // At 200 twips a line, 80 lines of 10-point text take 16000 twips, more than the 11840 between
  // 4000 and the end of a 15840-twip page, so a second page is certain.
  const auto pages = print(load("FORM.KVI", records), invoiceOf(80), 1);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_TRUE(print::testing::PrintedTextsFit(printed_));
}

// Unlike the invoice page tests, no job is started in SetUp: PrintInvoice starts and ends its own.
class PrintInvoiceTest : public RecordedPrintTest {
 protected:
  void SetUp() override {
    RecordedPrintTest::SetUp();
    cfg_.InvoiceHeadings[0] = "Cooper & Daughters";
  }
  // Counts the jobs started, as each one records a "doc " line.
  int docs() const {
    return static_cast<int>(std::count_if(printed_.begin(), printed_.end(),
                                          [](const std::string& l) { return l.rfind("doc ", 0) == 0; }));
  }
};

TEST_F(PrintInvoiceTest, ABrokenLayoutIsReportedAndStartsNoJob) {
  const std::string path = (root_ / "programs" / "PLAININV.KVI").string();
  brisko::testing::writeFile(path, std::string(142 * 3 + 1, '\0'));
  cfg_.InvoiceLayoutFile = path;
  // The answer has to be queued before the call, since the message is shown and answered while
  // PrintInvoice runs.
  responder_.then(dialogs::DialogAnswer::button("&Continue"));
  std::optional<InvoiceLayout> kept;
  InvoiceDocument doc;
  // The result is 0 for a refused layout as well as for a printed invoice, so the failure is read
  // from the empty layout, the missing job and the message.
  EXPECT_EQ(PrintInvoice(kept, cfg_, "", doc, {}, nullptr), 0);
  EXPECT_FALSE(kept.has_value());
  EXPECT_EQ(docs(), 0);
  ASSERT_EQ(responder_.shown().size(), 1u);
  EXPECT_EQ(responder_.shown()[0].text.toStdString(), layoutFileErrorText(false));
}

TEST_F(PrintInvoiceTest, TheShippedLayoutPrintsEachPageItsCopiesAndIsKeptForTheNextInvoice) {
  // Writes out all the shipped layouts, so the test prints through a real file that is read back
  // from disk.
  for (const PlainLayout& layout : plainLayouts()) write(layout.fileName, layout.records);
  cfg_.InvoiceLayoutFile = (root_ / "programs" / "PLAININV.KVI").string();
  cfg_.InvoiceCopies = 2;
  InvoiceDocument doc;
  doc.name1 = "Bob's Garage";
  doc.number = "1041";
  doc.lines = {{"1041", "SVC", "Service call", Currency::fromUnits(75)}};
  doc.subTotal = doc.total = Currency::fromUnits(75);
  std::optional<InvoiceLayout> kept;
  EXPECT_EQ(PrintInvoice(kept, cfg_, "", doc, {}, nullptr), 0);
  ASSERT_TRUE(kept.has_value());
  // A one-page invoice in two copies gives two recorded pages; the second must carry the headings
  // and the name just like the first.
  EXPECT_EQ(pageTexts(printed_).size(), 2u);
  EXPECT_TRUE(has(pageTexts(printed_)[1], "Cooper & Daughters"));
  EXPECT_TRUE(has(pageTexts(printed_)[1], "Bob's Garage"));
  const bool oneCopyAsked = std::any_of(printed_.begin(), printed_.end(), [](const std::string& l) {
    return l.rfind("doc ", 0) == 0 && l.ends_with("copies 1");
  });
  EXPECT_TRUE(oneCopyAsked);
  EXPECT_TRUE(print::testing::PrintedTextsFit(printed_));
  // "PlainIn" layouts: heading 1 bold and larger, the total and its label bold.
  // The font of the text's last printing (the total comes after the line and the sub-total).
  const auto fontBefore = [this](const std::string& text) {
    // Remembers the latest "font " line and notes it whenever the text is met. The search does not
    // stop at the first match, so for 75.00, which is line amount, sub-total and total at once,
    // the total's font is returned.
    std::string font, found;
    for (const std::string& l : printed_) {
      if (l.rfind("font ", 0) == 0) font = l;
      if (l.rfind("text ", 0) == 0 && l.ends_with("\"" + text + "\"")) found = font;
    }
    return found;
  };
  EXPECT_NE(fontBefore("Total").find("weight 700"), std::string::npos) << fontBefore("Total");
  EXPECT_NE(fontBefore("75.00").find("weight 700"), std::string::npos) << fontBefore("75.00");
  EXPECT_EQ(fontBefore("Sub-Total").find("weight 700"), std::string::npos) << fontBefore("Sub-Total");
  EXPECT_NE(fontBefore("Cooper & Daughters").find("weight 700"), std::string::npos);
  // The second invoice prints through the layout kept from the first.
  std::filesystem::remove(cfg_.InvoiceLayoutFile);
  // With the file deleted, this can succeed only through the layout already held in `kept`;
  // reading it again would bring up the message instead.
  EXPECT_EQ(PrintInvoice(kept, cfg_, "", doc, {}, nullptr), 0);
  EXPECT_EQ(docs(), 2);
}

TEST_F(InvoicePrintTest, TheRunningSumGrowsLineByLineAndTheLogoPrintsOnEveryPage) {
  // Two lines to a page split the three invoice lines as 2 and 1, so the sum has to carry over the
  // page break: 1.00, 3.00, then 1 + 2 + 3 = 6.00.
  std::vector<LayoutRec> records = layoutHolding(2);
  records[11] = item("", 16, 10800, 4000, true);  // the running sum in place of the amount
  // The pixel list must hold width x height entries, 4 x 2 = 8.
  print::Picture logo{4, 2, std::vector<std::uint32_t>(8, 0xff0000ffu)};
  // Called directly because the print helper passes no logo.
  EXPECT_TRUE(printInvoicePages(load("PLAININV.KVI", records), invoiceOf(3), cfg_, 1, {&logo, 2880, 1440}));
  PRNENDPAGE();
  PRNENDDOC();
  const auto pages = pageTexts(printed_);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(has(pages[0], "1.00") && has(pages[0], "3.00"));
  EXPECT_TRUE(has(pages[1], "6.00"));
  EXPECT_EQ(std::count_if(printed_.begin(), printed_.end(),
                          [](const std::string& l) { return l.rfind("picture ", 0) == 0; }),
            2);
}

TEST_F(InvoicePrintTest, TheInvoiceNumberIsCentredOnItsPlace) {
  std::vector<LayoutRec> records = layoutHolding(20);
  records[16] = item("Mark", 1, 2520, 2640);  // a text at the number's place, for comparison
  records[17] = item("", 11, 2520, 2880);
  print(load("PLAININV.KVI", records), invoiceOf(1), 1);
  // Reads the x that follows "text "; stoi stops at the blank after it. If neither text was
  // printed both calls give -1 and the difference is 0, so the check still fails.
  const auto xOf = [this](const std::string& text) {
    for (const std::string& l : printed_) {
      if (l.rfind("text ", 0) == 0 && l.ends_with("\"" + text + "\"")) return std::stoi(l.substr(5));
    }
    return -1;
  };
  // "1041" starts two widths of "0" (2 x 50 units of the 10-point face) left of the place.
  EXPECT_EQ(xOf("Mark") - xOf("1041"), 100);
}

TEST(InvoiceMail, TheBodyStartsWithTheHeadingsOrTheCompanyAndListsEachNameOnce) {
  ReceivablesCfgRec cfg;
  cfg.CompanyName = "Cooper & Daughters";
  InvoiceDocument doc;
  doc.name1 = "Bob's Garage";
  doc.number = "1041";
  doc.memo = "Gate code";
  doc.lines = {{"1041", "SVC", "Service call", Currency::fromCents(-1250)}};
  doc.total = Currency::fromCents(-1250);
  const std::string dashes(60, '-');
  const std::vector<std::string> plain = invoiceMailBody(cfg, doc, "");
  // The length is checked first because the next step takes the first four lines.
  ASSERT_GE(plain.size(), 4u);
  // With no heading configured the body opens with the title, a blank line and the company name;
  // the memo is left out as long as InvPrintMemo is not set.
  EXPECT_EQ(std::vector<std::string>(plain.begin(), plain.begin() + 4),
            (std::vector<std::string>{"INVOICE", "", "Cooper & Daughters", dashes}));
  EXPECT_EQ(std::count(plain.begin(), plain.end(), "Bob's Garage"), 1);
  EXPECT_FALSE(has(plain, "Gate code"));
  EXPECT_TRUE(has(plain, "Amount: (12.50)"));
  EXPECT_TRUE(has(plain, "INVOICE TOTAL: (12.50)"));
  EXPECT_EQ(plain.back(), "");

  // Only the second heading is filled: the blank first one is skipped, the trailing blanks are
  // cut, and the heading takes the place of both the title and the company name.
  cfg.InvoiceHeadings[1] = "12 Elm Street   ";
  cfg.InvPrintMemo = -1;
  const std::vector<std::string> headed = invoiceMailBody(cfg, doc, "Printed today");
  EXPECT_EQ(headed[0], "12 Elm Street");
  EXPECT_EQ(headed[1], dashes);
  EXPECT_TRUE(has(headed, "Gate code"));
  EXPECT_EQ(headed[headed.size() - 2], "Printed today");
}

// The shipped plain layout printed to a PDF (BRISKO_E2E_KEEP=<folder> keeps it to look at).
TEST_F(PrintInvoiceTest, TheShippedLayoutPrintsToAPdf) {
  const std::string pdf = (root_ / "data" / "invoice.pdf").string();
  prn::releaseDevice();
  // Only the opening of the default printer is exchanged, so the usual printing path draws into a
  // PDF. The path is captured by value because the backend keeps this function beyond the test
  // body.
  prn::printState().backend.openDefault = [pdf](const print::PageSetup& setup) {
    return std::unique_ptr<print::PrintSurface>(print::QtSurface::forPdf(pdf, setup));
  };
  for (const PlainLayout& layout : plainLayouts()) write(layout.fileName, layout.records);
  cfg_.InvoiceLayoutFile = (root_ / "programs" / "PLAININQ.KVI").string();
  cfg_.InvoiceHeadings = {"Cooper & Daughters Landscaping", "12 Elm Street", "Springfield, IL 62701",
                          "(217) 555-0100", "", "", "Printed @Date at @Time"};
  cfg_.InvPrintMemo = -1;
  cfg_.InvoiceCopies = 1;
  InvoiceDocument doc;
  doc.name1 = "Bob's Garage";
  doc.name2 = "Attn: Bob Smith";
  doc.street = "400 Oak Avenue";
  doc.cityStZip = "Springfield, IL 62704";
  doc.memo = "Gate code 1234";
  doc.customerCode = "BOB";
  doc.invoiceDate = "12/17/26";
  doc.dueDate = "01/16/27";
  doc.number = "1041";
  doc.lines = {{"1041", "WID", "3 Widget @12.50", Currency::fromCents(3750)},
               {"1041", "FRT", "Freight", Currency::fromUnits(5)},
               {"1041", "", "Thank you", Currency()}};
  // The amounts add up as on a real invoice: 37.50 + 5.00 = 42.50, and with 3.08 tax 45.58.
  doc.subTotal = Currency::fromCents(4250);
  doc.tax = Currency::fromCents(308);
  doc.total = Currency::fromCents(4558);
  std::optional<InvoiceLayout> kept;
  EXPECT_EQ(PrintInvoice(kept, cfg_, "", doc, {}, nullptr), 0);
  // Only the file's existence is checked; how the page looks is left to whoever keeps the copy.
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (const char* keep = std::getenv("BRISKO_E2E_KEEP"); keep != nullptr && *keep != '\0') {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(pdf, std::filesystem::path(keep) / "kvar-invoice.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace brisko::receivables

namespace brisko::receivables {
namespace {

// Statements on the shipped plain layout, on a job already started.
class StatementPrintTest : public RecordedPrintTest {
 protected:
  void SetUp() override {
    RecordedPrintTest::SetUp();
    startJob();
  }
  // Kept apart from SetUp because print ends the job, so a test that prints twice has to start
  // another.
  void startJob() {
    std::string printer = "DEFAULT PRINTER", title = "KVAR Statements";
    std::int32_t copies = 1;
    ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 1);
    prn::setDeviceCopies(1);
    ASSERT_EQ(shell::StartPrintJob(title, false, true), -1);
    shell::reportOutput().ToPrinter = -1;
  }
  InvoiceLayout shippedLayout(const InvoiceLayoutSettings& settings = {}, const std::string& name = "PLAINSTM.KVS") {
    std::vector<LayoutRec> records;
    for (const PlainLayout& l : plainLayouts()) {
      if (l.fileName == name) records = l.records;
    }
    std::optional<InvoiceLayout> layout = readInvoiceLayout(write(name, records));
    EXPECT_TRUE(layout);
    // Widths come from the real font here: each item's font is selected first and its text then
    // measured on the current device, so a job must be open when the layout is loaded.
    adaptStatementLayout(*layout, settings, false, [this](LayoutRec& item, int n, const std::string& text) {
      SetLayoutFont(item, true, false, false, n, cfg_);
      std::string t = text;
      return PRNTWPTEXTWIDTH(t);
    });
    return *layout;
  }
  // Entry n has the reference R100+n and the amount n.00, on top of an opening balance of 40.00.
  // The balance is set before the entries are made, because their running balances start from it:
  // 41.00, 43.00, 46.00 and so on.
  static StatementDocument statementOf(int records, std::vector<AgingLine> aging = {}) {
    StatementDocument d;
    d.name1 = "Smith Farms";
    d.customerCode = "SMITH";
    d.reportDate = "03/31/06";
    d.openingBalance = Currency::fromUnits(40);
    d.aging = std::move(aging);
    std::vector<ReceivablesInvRec> recs;
    for (int i = 1; i <= records; ++i) {
      ReceivablesInvRec r;
      r.Reference = "R" + std::to_string(100 + i);
      r.SalesCode = "SVC";
      r.Amount = Currency::fromUnits(i);
      recs.push_back(r);
    }
    d.entries = statementEntries(recs, d.openingBalance, false);
    return d;
  }
  // Ends the job after printing. The recording keeps growing across jobs, so a test that prints
  // twice clears it in between, or it would find the first statement's texts again.
  std::vector<std::vector<std::string>> print(const InvoiceLayout& layout, const StatementDocument& d) {
    EXPECT_TRUE(printStatementPages(layout, d, cfg_, 1, PRNTWPLINEHEIGHT(), {}));
    PRNENDPAGE();
    PRNENDDOC();
    return pageTexts(printed_);
  }
  // The y of the first text recorded as `text`.
  int yOf(const std::string& text) const {
    for (const std::string& l : printed_) {
      if (l.rfind("text ", 0) == 0 && l.find("\"" + text + "\"") != std::string::npos) {
        std::istringstream in(l.substr(5));
        int x = 0, y = 0;
        in >> x >> y;
        return y;
      }
    }
    return -1;
  }
};

TEST_F(StatementPrintTest, ALongStatementNumbersItsPagesWithTheBalanceForwardFirstAndTotalsLast) {
  const auto pages = print(shippedLayout(), statementOf(45));
  ASSERT_EQ(pages.size(), 2u);
  // On a statement the label and the number are one text, "Page 1", where the invoice layout above
  // prints them as two.
  EXPECT_TRUE(has(pages[0], "Page 1"));
  EXPECT_TRUE(has(pages[1], "Page 2"));
  EXPECT_TRUE(has(pages[0], "Balance Forward"));
  EXPECT_FALSE(has(pages[1], "Balance Forward"));
  EXPECT_FALSE(has(pages[0], "Statement Total"));
  EXPECT_TRUE(has(pages[1], "Statement Total"));
  // The last running balance is the statement total: 40.00 + 1 + ... + 45.
  EXPECT_TRUE(has(pages[1], "1,075.00"));
  EXPECT_TRUE(has(pages[1], "R145"));
}

TEST_F(StatementPrintTest, AgingLinesStandAboveTheBalanceForwardOnAOnePageStatement) {
  const InvoiceLayout layout = shippedLayout();
  const auto plain = print(layout, statementOf(3));
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_FALSE(has(plain[0], "Page 1"));
  // The places without aging lines are noted before the recording is cleared; they are what the
  // second printing is measured against.
  const int labelY = yOf("Balance Forward");
  const int firstY = yOf("R101");
  printed_.clear();
  startJob();
  // The zero amount for 60 days gives no line, so two aging lines remain, for 30 and 90 days.
  const auto aged = print(layout, statementOf(3, agingLines(0, Currency::fromUnits(30), Currency(),
                                                              Currency::fromUnits(10))));
  ASSERT_EQ(aged.size(), 1u);
  // The first aging line takes over the place where the balance forward stood, which pushes the
  // balance forward and the entries down.
  EXPECT_EQ(yOf("30 Day Balance"), labelY);
  EXPECT_GT(yOf("90 Day Balance"), labelY);
  // The balance forward and the first entry move down by the same two lines and 120 twips.
  EXPECT_GT(yOf("Balance Forward"), yOf("90 Day Balance"));
  EXPECT_EQ(yOf("Balance Forward") - labelY, yOf("R101") - firstY);
  EXPECT_GT(yOf("R101"), firstY);
}

// The labels over the aged amounts name the intervals the statement was aged by, on both
// shipped plain layouts.
TEST_F(StatementPrintTest, TheAgedAmountsLabelsFollowTheAgingInterval) {
  struct Case {
    const char* layout;
    std::int16_t agingDays;
    std::array<const char*, 3> labels;
  };
  // The labels are one, two and three times the interval, so 15 gives 15, 30 and 45; an interval
  // of 0 falls back to 30.
  const Case cases[] = {
      {"PLAINSTM.KVS", 0, {"Over 30 Days", "Over 60 Days", "Over 90 Days"}},
      {"PLAINSTM.KVS", 20, {"Over 20 Days", "Over 40 Days", "Over 60 Days"}},
      {"PLAINSTX.KVS", 20, {"Over 20 Days", "Over 40 Days", "Over 60 Days"}},
      {"PLAINSTX.KVS", 15, {"Over 15 Days", "Over 30 Days", "Over 45 Days"}},
  };
  // None of these equals the opening balance, an entry (1.00, 2.00) or a running balance (41.00,
  // 43.00), so each can be expected exactly once.
  const std::array<const char*, 3> amounts = {"12.00", "34.00", "56.00"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " aged by " + std::to_string(c.agingDays));
    cfg_.AgingDays = c.agingDays;
    printed_.clear();
    // Ends the job that SetUp opened, so that each case begins with a fresh one.
    PRNENDDOC();
    startJob();
    StatementDocument d = statementOf(2);
    d.age30 = Currency::fromUnits(12);
    d.age60 = Currency::fromUnits(34);
    d.age90 = Currency::fromUnits(56);
    print(shippedLayout({}, c.layout), d);
    for (std::size_t k = 0; k < 3; ++k) {
      const auto label = print::testing::recordedTexts(printed_, c.labels[k]);
      const auto amount = print::testing::recordedTexts(printed_, amounts[k]);
      // Must stop the test on a mismatch, since the first element is read right after; a label
      // that kept its old interval would show up here as not found.
      ASSERT_EQ(label.size(), 1u) << c.labels[k];
      ASSERT_EQ(amount.size(), 1u) << amounts[k];
      EXPECT_EQ(label[0].y, amount[0].y) << c.labels[k];
      EXPECT_LT(label[0].x, amount[0].x) << c.labels[k];
    }
    EXPECT_TRUE(print::testing::PrintedTextsFit(printed_));
  }
}

// A statement with aging lines on the shipped layout printed to a PDF (BRISKO_E2E_KEEP=<folder>
// keeps it to look at).
TEST_F(StatementPrintTest, TheShippedLayoutPrintsToAPdf) {
  // SetUp has already started a job on the recording surface; it is ended before the backend
  // changes, and a new one is started afterwards to open the PDF.
  PRNENDDOC();
  const std::string pdf = (root_ / "data" / "statement.pdf").string();
  prn::releaseDevice();
  prn::printState().backend.openDefault = [pdf](const print::PageSetup& setup) {
    return std::unique_ptr<print::PrintSurface>(print::QtSurface::forPdf(pdf, setup));
  };
  startJob();
  InvoiceLayoutSettings settings;
  settings.headings = {"Cooper & Daughters Landscaping", "12 Elm Street", "Springfield, IL 62701", "", "", "",
                       "Thank you"};
  StatementDocument d = statementOf(4, agingLines(0, Currency::fromUnits(30), Currency(), Currency::fromUnits(10)));
  d.street = "400 Oak Avenue";
  d.cityStZip = "Springfield, IL 62704";
  // Supplies the description text for the entries, which statementOf leaves unset.
  d.describe = [](const std::string&) { return std::string("Service call"); };
  EXPECT_TRUE(printStatementPages(shippedLayout(settings), d, cfg_, 1, PRNTWPLINEHEIGHT(), {}));
  PRNENDPAGE();
  PRNENDDOC();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (const char* keep = std::getenv("BRISKO_E2E_KEEP"); keep != nullptr && *keep != '\0') {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(pdf, std::filesystem::path(keep) / "kvar-statement.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace brisko::receivables
