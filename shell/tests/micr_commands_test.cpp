// The MICR commands of payroll's File menu, printing to a recording surface.
#include "shell/micr_commands.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "library/checks/micr_file.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/print/recording_surface.h"
#include "platform/print/testing/print_record_check.h"
#include "shell/open_frm.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace {

using namespace brisko;
using namespace brisko::shell;

// Takes the place of the input dialog: it keeps each request for inspection and returns the
// prepared answer at once.
struct AskingHooks : fixture::CountingHooks {
  std::string AskInput(const InputRequest& request) override {
    asked.push_back(request);
    return answer;
  }
  std::vector<InputRequest> asked;
  std::string answer;
};

class MicrCommands : public fixture::ShellTest {
 protected:
  ProgramKind kind() const override { return ProgramKind::Payroll; }
  void SetUp() override {
    fixture::ShellTest::SetUp();
    // This comes after the base SetUp, so that the commands ask through these hooks.
    shellGlobals().Hooks = &asking_;
    ConfigRecord& cfg = shellGlobals().Config;
    // Filling the record with zeros wipes all of it, so it has to come before the settings below.
    cfg.raw().assign(shellGlobals().Params->configLength, 0);
    // The company name takes the first 15 bytes of the record; the test check prints it in
    // capitals.
    std::copy_n("Acme Payroll Co", 15, cfg.raw().begin());
    cfg.setText(CfgText::FormsPrinter, "DEFAULT PRINTER");
    cfg.setText(CfgText::FormsFontName, "Arial");
    cfg.setInteger(CfgInt::FormsFontSize, 10);
    cfg.setInteger(CfgInt::CheckType, 13);
    // A device left open would go on being used; once it is released, the next print opens one
    // through the backend set below.
    prn::releaseDevice();
    // Checks are laid out for a printer without unprintable margins.
    prn::PrinterBackend b = prn::recordingBackend({});
    // Each surface opened here writes its drawing calls as text lines into `lines_`, which the
    // tests then search.
    b.openDefault = [this](const print::PageSetup&) -> std::unique_ptr<print::PrintSurface> {
      print::RecordingGeometry page;
      page.offsetX = page.offsetY = 0;
      return std::make_unique<print::RecordingSurface>(
          "DEFAULT PRINTER", page, [this](const std::string& l) { lines_.push_back(l); });
    };
    prn::printState().backend = b;
    // The number of the next check is left at its default, which the tests expect to be 1001.
    MicrSetupRec rec = MicrSetupRec::defaults();
    rec.routingNumber = "121000358";
    rec.accountNumber = "12-345";
    rec.printedFlag = 1;
    // The write returns an error value, so false means that the record was written.
    ASSERT_FALSE(micr::writeMicrRecord(shellGlobals().DataPath, rec));
  }
  void TearDown() override {
    // The open surface holds a callback into this fixture. It is released while `lines_` still
    // exists and before the system backend is put back.
    prn::releaseDevice();
    prn::printState().backend = prn::systemBackend();
    fixture::ShellTest::TearDown();
  }
  bool printed(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) {
      // The quotes are part of the search, so the whole printed text must match: "MEMO" is not
      // found inside a longer text.
      return l.rfind("text ", 0) == 0 && l.find("\"" + text + "\"") != std::string::npos;
    });
  }
  bool drew(const char* kind) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.rfind(kind, 0) == 0; });
  }
  // The record is read from the file each time, so the tests see the number that was saved and not
  // one held in memory.
  std::int32_t nextNumber() const {
    MicrSetupRec rec;
    // ASSERT_FALSE cannot be used in a function that returns a value, so a failed read is reported
    // and the function goes on.
    EXPECT_FALSE(micr::readMicrRecord(shellGlobals().DataPath, false, rec));
    return rec.nextNumber;
  }

  AskingHooks asking_;
  // As a member it covers the whole of each test, so a message box is recorded and does not wait
  // for a user.
  dialogs::RecordingResponder responder_;
  std::vector<std::string> lines_;
};

TEST_F(MicrCommands, BlankCheckAsksForTheNumberAndPrintsItsRules) {
  // The answer differs from the suggested 1001, which shows that the typed number is the one used:
  // it is printed with five digits as "01500", and 1501 is saved as the next.
  asking_.answer = "1500";
  PrintBlankMicrCheck();
  ASSERT_EQ(asking_.asked.size(), 1u);
  const InputRequest& ask = asking_.asked[0];
  EXPECT_EQ(ask.prompt, "Press <Enter> to accept the check number below or enter a new number.");
  EXPECT_EQ(ask.defaultText, "1001");
  EXPECT_EQ(ask.caption, "Print a Blank MICR Check");
  EXPECT_EQ(ask.maxLength, 5);
  EXPECT_TRUE(ask.upperCase);
  EXPECT_FALSE(ask.useChoices);

  // The document line is the second one recorded. at() throws if it is missing, so a print that
  // did not start fails cleanly.
  EXPECT_EQ(lines_.at(1), "doc \"MICR Blank MICR Check\" copies 1");
  for (const char* text : {"AMOUNT: $", "DOLLARS", "MEMO", "01500"}) EXPECT_TRUE(printed(text)) << text;
  EXPECT_TRUE(drew("line "));
  // The VOID text belongs to the test check; a blank check is meant to be filled in and used.
  EXPECT_FALSE(printed("***************VOID***************"));
  EXPECT_EQ(nextNumber(), 1501);
  EXPECT_EQ(reportOutput().ToPrinter, -1);
  EXPECT_TRUE(print::testing::PrintedTextsFit(lines_));
}

TEST_F(MicrCommands, BlankCheckPrintsNothingWithoutANumber) {
  // Empty text, zero, letters and a negative number all count as no number. Nothing reaches the
  // printer, and the saved number stays at 1001.
  for (const char* answer : {"", "0", "abc", "-12"}) {
    asking_.answer = answer;
    PrintBlankMicrCheck();
    EXPECT_TRUE(lines_.empty()) << answer;
  }
  EXPECT_EQ(nextNumber(), 1001);
}

TEST_F(MicrCommands, TestCheckPrintsTheLogoAndLeavesTheNumber) {
  // The unequal sides, 20 by 10, let the test recognise the logo in the recorded picture line and
  // would show up swapped dimensions.
  QImage logo(20, 10, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  const std::string path = shellGlobals().DataPath + "logo.bmp";
  ASSERT_TRUE(logo.save(QString::fromStdString(path)));
  MicrSetupRec rec;
  // The record is read, changed in one field and written back, so the account data from SetUp stay
  // in the file.
  ASSERT_FALSE(micr::readMicrRecord(shellGlobals().DataPath, false, rec));
  rec.graphicFile = path;
  ASSERT_FALSE(micr::writeMicrRecord(shellGlobals().DataPath, rec));

  PrintMicrTestCheck();
  EXPECT_EQ(lines_.at(1), "doc \"MICR Test Check\" copies 1");
  EXPECT_TRUE(printed("***************VOID***************"));
  EXPECT_TRUE(printed("ACME PAYROLL CO"));
  const auto picture = std::find_if(lines_.begin(), lines_.end(), [](const std::string& l) {
    return l.rfind("picture ", 0) == 0;
  });
  // The iterator is used on the next line, so the test has to stop here if no picture was drawn.
  ASSERT_NE(picture, lines_.end());
  EXPECT_NE(picture->find("source 20 10"), std::string::npos);
  // The main window's image control holds no picture once the check is printed.
  EXPECT_TRUE(mainWindow().CkImg.Picture().isNull());
  EXPECT_EQ(lines_.back(), "enddoc");
  // A test check uses up no number, unlike the blank check.
  EXPECT_EQ(nextNumber(), 1001);
  EXPECT_TRUE(responder_.shown().empty());
  EXPECT_TRUE(print::testing::PrintedTextsFit(lines_));
}

TEST_F(MicrCommands, UnreadableLogoIsReportedAndTheCheckStillPrints) {
  MicrSetupRec rec;
  ASSERT_FALSE(micr::readMicrRecord(shellGlobals().DataPath, false, rec));
  // No file of this name is made, so loading the logo fails. The user gets one message that names
  // the file, the picture is left out and the rest of the check is printed.
  rec.graphicFile = shellGlobals().DataPath + "missing.bmp";
  ASSERT_FALSE(micr::writeMicrRecord(shellGlobals().DataPath, rec));
  PrintMicrTestCheck();
  ASSERT_EQ(responder_.shown().size(), 1u);
  EXPECT_NE(responder_.shown()[0].text.toStdString().find("missing.bmp"), std::string::npos);
  EXPECT_FALSE(drew("picture "));
  EXPECT_TRUE(printed("***************VOID***************"));
}

TEST_F(MicrCommands, MenuOffersTheThreeCommands) {
  OpenFrm& frm = mainWindow();
  forms::MenuItem& file = frm.AddMenu("File", "&File");
  AddMicrMenu(frm, file);
  // The lines after this use the menu items through pointers, so a missing menu has to end the
  // test here.
  ASSERT_NE(frm.FindMenu("MICR"), nullptr);
  EXPECT_EQ(frm.FindMenu("MICR")->Caption(), "&MICR Check Printing");
  EXPECT_EQ(frm.FindMenu("MICRS")->Caption(), "Setup");
  EXPECT_EQ(frm.FindMenu("MICRT")->Caption(), "Print a Test Check");
  EXPECT_EQ(frm.FindMenu("MICRH")->Caption(), "Print a Blank Check");
  EXPECT_EQ(frm.FindMenu("MICRH")->action()->shortcut().toString(), "Ctrl+M");
}

}  // namespace
