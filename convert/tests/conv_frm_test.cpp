// The conversion window: where it looks for the older books, the products it offers, the
// order it converts them in, its questions and its closing reminder.
#include <gtest/gtest.h>

#include <filesystem>

#include "convert/conv_frm.h"
#include "convert/ledger_conversion.h"
#include "convert/tests/old_books.h"
#include "convert/tests/conversion_fixture.h"
#include "library/paths/path_text.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/dialogs/system_message_box.h"
#include "platform/testing/screen_check.h"
#include "platform/testing/temp_folder.h"

namespace brisko::convert {
namespace {

namespace fs = std::filesystem;
using brisko::testing::ScopedCurrentFolder;
using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;
using dialogs::DialogAnswer;
using dialogs::RecordingResponder;

// Stands in for a product's conversion: notes that it ran and gives the result it was told.
class FakeProduct : public ProductConversion {
 public:
  // The list of runs is held by reference, so what a product notes in convert() can be read in the
  // fixture afterwards. The list is a fixture member and so outlives the window, and the products
  // it owns, in each test body.
  FakeProduct(std::string code, std::string keyFile, std::vector<std::string>& ran, bool finishes)
      : code_(std::move(code)), keyFile_(std::move(keyFile)), ran_(ran), finishes_(finishes) {}
  std::string code() const override { return code_; }
  std::string keyFile() const override { return keyFile_; }
  bool convert(const ConversionFolders&, ConversionUi& ui) override {
    ran_.push_back(code_);
    ui.showStatus("Converting " + code_, true);
    // A false result stands for a conversion that stopped. The quit test relies on it: the
    // window's Tag must then stay empty and no reminder may follow.
    return finishes_;
  }

 private:
  std::string code_, keyFile_;
  std::vector<std::string>& ran_;
  bool finishes_;
};

// Gives each test its own home folder, current folder and set of fake products inside one
// temporary folder, so the search for older books begins among known, empty folders. A test puts a
// product on offer by writing its key file, then reads the order of the runs from ran_.
class ConvFrmTest : public ::testing::Test {
 protected:
  // The result is always true and carries no news; it lets the folders be made by a member's
  // initialiser.
  bool makeFolders() const {
    for (const char* d : {"home/ACCT", "home/BRISKO", "here", "books", "new"}) fs::create_directories(root_.file(d));
    return true;
  }

  std::vector<std::unique_ptr<ProductConversion>> fakes(bool finish = true) {
    std::vector<std::unique_ptr<ProductConversion>> products;
    // The order is not alphabetical: RU-ZE comes before RA-ZO, and RA-ZO before RA-ZI. A window
    // that sorted its list would therefore fail the order test.
    const char* table[][2] = {{"RU-ZE", "RU-ZE.EMP"}, {"RA-ZO", "RA-ZO.COA"}, {"RA-ZI", "RA-ZI.VND"}, {"VO-DO", "VO-DO.CUS"}};
    for (const auto& row : table) products.push_back(std::make_unique<FakeProduct>(row[0], row[1], ran_, finish));
    return products;
  }
  static std::vector<std::string> entries(const ConvFrm& frm) {
    std::vector<std::string> out;
    for (int i = 0; i < frm.List1.ListCount(); ++i) out.push_back(frm.List1.List(i));
    return out;
  }

  TempFolder root_;
  // Members are initialised in the order they are declared, so this must stay below root_, which
  // it writes into, and above home_ and here_, which point at folders it makes.
  bool made_ = makeFolders();
  ScopedEnv home_{"HOME", root_.file("home")};
  ScopedCurrentFolder here_{root_.file("here")};
  std::vector<std::string> ran_;
};

TEST_F(ConvFrmTest, StartsOnTheOlderBooksFolderAndTheCurrentFolder) {
  // Files stay from one round to the next. In the first, ACCT and BRISKO exist but are empty, and
  // the source is home itself. In the third, both hold a file, so the round also shows that ACCT
  // goes before BRISKO.
  const struct {
    const char* file;
    const char* source;
  } cases[] = {{nullptr, "home/"}, {"home/BRISKO/notes.txt", "home/BRISKO/"}, {"home/ACCT/RA-ZO.COA", "home/ACCT/"}};
  for (const auto& c : cases) {
    if (c.file) root_.write(c.file, "x");
    ConvFrm frm(fakes());
    frm.Show();
    EXPECT_EQ(frm.SourceFolder(), root_.file(c.source));
    EXPECT_EQ(frm.TargetFolder(), root_.file("here/"));
    EXPECT_EQ(frm.PathLbl(0).Caption(), TRIMPATH(frm.SourceFolder(), 30));
    EXPECT_EQ(frm.PathLbl(1).Caption(), TRIMPATH(frm.TargetFolder(), 30));
    EXPECT_EQ(frm.Caption(), "Brisko Windows Conversion");
  }
}

TEST_F(ConvFrmTest, ASourceWithOneProductSelectsItAndIsReadyToStart) {
  // The file is empty on purpose: the product is offered because its key file is there, whatever
  // it holds.
  root_.write("home/ACCT/VO-DO.CUS", "");
  ConvFrm frm(fakes());
  frm.Show();
  EXPECT_EQ(entries(frm), std::vector<std::string>{"Convert VO-DO Files"});
  EXPECT_TRUE(frm.List1.Selected(0));
  EXPECT_TRUE(frm.CmdS.Enabled());
  // The small "s" in "start" matters. This text belongs to a single product selected on opening;
  // after a tick in a longer list the window says "Click Start", as the next test expects.
  EXPECT_EQ(frm.MsgLbl.Caption(), "Click start to begin conversion");
  EXPECT_TRUE(brisko::testing::ScreenFits(frm));
}

TEST_F(ConvFrmTest, ProductsListInTheirOrderAndConvertInItWhateverWasTickedFirst) {
  // Three of the four key files, in mixed letter case. RA-ZI has none and gets no row, so the rows
  // are 0 for RU-ZE, 1 for RA-ZO and 2 for VO-DO.
  for (const char* f : {"vo-do.cus", "RA-ZO.COA", "Ru-Ze.Emp"}) root_.write(std::string("home/ACCT/") + f, "");
  ConvFrm frm(fakes());
  frm.Show();
  EXPECT_EQ(entries(frm),
            (std::vector<std::string>{"Convert RU-ZE Files", "Convert RA-ZO Files", "Convert VO-DO Files"}));
  EXPECT_FALSE(frm.CmdS.Enabled());
  EXPECT_EQ(frm.MsgLbl.Caption(), "<- Select one or more from list");

  frm.List1.SetSelected(2, true);
  frm.List1.Click();
  EXPECT_TRUE(frm.CmdS.Enabled());
  EXPECT_EQ(frm.MsgLbl.Caption(), "Click Start to begin conversion");
  // Row 1 is ticked after row 2, yet RA-ZO must run before VO-DO: the list's order decides, not
  // the order of the ticks.
  frm.List1.SetSelected(1, true);
  frm.List1.Click();
  frm.CmdS.SetValue(true);
  EXPECT_EQ(ran_, (std::vector<std::string>{"RA-ZO", "VO-DO"}));
  EXPECT_EQ(frm.MsgLbl.Caption(), "All Done!");
  EXPECT_TRUE(frm.CmdS.Enabled());
  EXPECT_TRUE(frm.List1.Enabled());

  // Both ticks are still set after the run, so both have to go before Start is disabled again.
  frm.List1.SetSelected(1, false);
  frm.List1.SetSelected(2, false);
  frm.List1.Click();
  EXPECT_FALSE(frm.CmdS.Enabled());
  EXPECT_EQ(frm.MsgLbl.Caption(), "<- Select one or more from list");
}

TEST_F(ConvFrmTest, QuitRemindsOfTheConfigurationOnlyAfterAConversion) {
  root_.write("home/ACCT/RA-ZO.COA", "");
  for (const bool finishes : {false, true}) {
    SCOPED_TRACE(finishes);
    // Made before the window, so it is in place for every box and is destroyed after the window.
    // In the round that does not finish, no answer is queued because no box may appear.
    RecordingResponder responder;
    if (finishes) responder.then(DialogAnswer::button("OK"));
    ConvFrm frm(fakes(finishes));
    frm.Show();
    frm.CmdS.SetValue(true);
    EXPECT_EQ(frm.Tag(), finishes ? "1" : "");
    frm.CmdQ.SetValue(true);
    EXPECT_FALSE(frm.isVisible());
    if (finishes) {
      ASSERT_EQ(responder.shown().size(), 1u);
      EXPECT_EQ(responder.shown()[0].text, "Check the Configuration of each program for proper entries");
      EXPECT_EQ(responder.shown()[0].title, "Brisko Windows Conversion");
    } else {
      EXPECT_TRUE(responder.shown().empty());
    }
    EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
  }
}

TEST_F(ConvFrmTest, ChangeFolderTakesTheChoiceAndRereadsTheProducts) {
  const std::string books = root_.file("books");
  RecordingResponder responder;
  // The answers are used up in this order: three for the source button (books, books again,
  // cancel), then two for the target button (new, then gone, a folder that is not made anywhere in
  // the test).
  responder.then(DialogAnswer::accept(QString::fromStdString(books)))
      .then(DialogAnswer::accept(QString::fromStdString(books)))
      .then(DialogAnswer::cancel())
      .then(DialogAnswer::accept(QString::fromStdString(root_.file("new"))))
      .then(DialogAnswer::accept(QString::fromStdString(root_.file("gone"))));
  ConvFrm frm(fakes());
  frm.Show();
  EXPECT_EQ(frm.MsgLbl.Caption(), "No convertable files found");

  frm.CPath(0).SetValue(true);
  EXPECT_EQ(frm.SourceFolder(), books + "/");
  EXPECT_EQ(frm.PathLbl(0).Caption(), TRIMPATH(books + "/", 30));
  EXPECT_EQ(frm.List1.ListCount(), 0);
  // The same folder again reads it afresh; so does a cancelled choice.
  root_.write("books/RU-ZE.EMP", "");
  frm.CPath(0).SetValue(true);
  EXPECT_EQ(entries(frm), std::vector<std::string>{"Convert RU-ZE Files"});
  root_.write("books/RA-ZI.VND", "");
  // This is the cancelled choice: the source stays books, but the list now has two rows because
  // RA-ZI.VND was written just before.
  frm.CPath(0).SetValue(true);
  EXPECT_EQ(frm.SourceFolder(), books + "/");
  EXPECT_EQ(frm.List1.ListCount(), 2);

  frm.CPath(1).SetValue(true);
  EXPECT_EQ(frm.TargetFolder(), root_.file("new/"));
  frm.CPath(1).SetValue(true);  // a folder that cannot be listed is no choice
  EXPECT_EQ(frm.TargetFolder(), root_.file("new/"));
  EXPECT_EQ(frm.List1.ListCount(), 2);

  ASSERT_EQ(responder.shown().size(), 5u);
  // Each request names the folder in force when the button was pressed, without the closing slash.
  // The last one shows "new" because the fourth answer had already been taken.
  EXPECT_EQ(responder.shown()[0].text, QString::fromStdString(root_.file("home")));
  EXPECT_EQ(responder.shown()[1].text, QString::fromStdString(books));
  EXPECT_EQ(responder.shown()[4].text, QString::fromStdString(root_.file("new")));
}

TEST_F(ConvFrmTest, ExistingFilesAskBeforeTheyAreReplacedAndNoKeepsThem) {
  root_.write("home/ACCT/RA-ZO.COA", testing::oldChart(4, "Lakeside Books", {{.account = "1000", .description = "Cash"}}));
  root_.write("here/KVGL.COA", "kept");
  RecordingResponder responder;
  responder.then(DialogAnswer::button("No"));
  // The real ledger conversion takes the place of the fakes here, since the question about
  // existing files comes from the product and only its wording and buttons from the window.
  std::vector<std::unique_ptr<ProductConversion>> products;
  products.push_back(std::make_unique<LedgerConversion>());
  ConvFrm frm(std::move(products));
  frm.Show();
  frm.CmdS.SetValue(true);
  ASSERT_EQ(responder.shown().size(), 1u);
  const dialogs::DialogRequest& box = responder.shown()[0];
  const std::string here = root_.file("here/");
  EXPECT_EQ(box.title, "General Ledger");
  EXPECT_EQ(box.text.toStdString(), "There already is Brisko for Windows data in: " + here + "\n\nDelete existing BRISKO FOR "
                                    "WINDOWS data from " + here + "?\n\nIf you choose 'No', the conversion is aborted.");
  EXPECT_EQ(box.buttonSet, 4);
  EXPECT_EQ(box.defaultResult, dialogs::kSystemNo);
  EXPECT_EQ(root_.read("here/KVGL.COA"), "kept");
  // A refusal counts as not finished, so Tag stays empty even though the window goes on to say
  // "All Done!".
  EXPECT_EQ(frm.Tag(), "");
  EXPECT_EQ(frm.MsgLbl.Caption(), "All Done!");
}

}  // namespace
}  // namespace brisko::convert
