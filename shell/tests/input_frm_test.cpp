/*
 * Drives the input dialog through ShowInputForm, which blocks until the dialog ends and returns
 * the answer as text. Each dialog test first queues a callback with whenShown; it runs inside the
 * dialog's event loop, inspects the controls and ends the dialog by OK, Cancel or the timer. The
 * dialog is reached through the Input pointer in the shell globals, which is null again after use.
 * The last test replaces the visible dialog with a recording responder.
 */
#include "shell/input_frm.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <functional>

#include "platform/dialogs/recording_responder.h"
#include "platform/testing/screen_check.h"
#include "shell/tests/shell_fixture.h"

namespace {

using namespace brisko::shell;

// Five captions are filled and three are empty. Positions count from 0, so "Account Number" is
// option 3.
const Choices kLedgerChoices = {"Description", "Check Number", "Date", "Account Number", "Amount",
                                "", "", ""};

class InputFrmTest : public fixture::ShellTest {
 protected:
  // Runs `act` on the dialog once it is up.
  static void whenShown(std::function<void(InputFrm&)> act) {
    // The zero timer fires once ShowInputForm runs its event loop, so whenShown has to be called
    // before it. The callback is copied into the timer because whenShown has returned by then.
    QTimer::singleShot(0, [act] { act(*shellGlobals().Input); });
  }
};

TEST_F(InputFrmTest, TypedTextComesBackTrimmedAndUpperCasedWhenAsked) {
  whenShown([](InputFrm& f) {
    EXPECT_EQ(f.InputLbl.Caption(), "Enter a vendor code");
    EXPECT_EQ(f.InputTxt.Text(), "abc");
    EXPECT_EQ(f.InputTxt.SelLength(), 3);  // the default is selected
    EXPECT_FALSE(f.F1.Visible());
    f.InputTxt.SetText("  acme  ");
    // Setting the button's value to true presses it, which ends the dialog.
    f.CmdOk.SetValue(true);
  });
  // The last argument asks for capitals: "  acme  " comes back as "ACME", trimmed as well.
  EXPECT_EQ(ShowInputForm("Enter a vendor code", "abc", false, 10, {}, false, "", false, true), "ACME");
  EXPECT_EQ(shellGlobals().Input, nullptr);  // unloaded after use
}

// Neither the typed text nor the default "x" may come through after Cancel.
TEST_F(InputFrmTest, CancelGivesEmptyTextEvenUpperCased) {
  whenShown([](InputFrm& f) {
    f.InputTxt.SetText("typed");
    f.CmdCancel.SetValue(true);
  });
  EXPECT_EQ(ShowInputForm("Prompt", "x", false, 0, {}, false, "", false, true), "");
}

TEST_F(InputFrmTest, ChoicesGiveTheIndexAndHideEmptyCaptions) {
  whenShown([](InputFrm& f) {
    EXPECT_TRUE(f.F1.Visible());
    EXPECT_EQ(f.F1.Caption(), "Sorting Choices:");
    EXPECT_EQ(f.Op(3).Caption(), "Account Number");
    EXPECT_TRUE(f.Op(4).Visible());
    // Option 4, "Amount", is the last one with a caption; from 5 on the captions are empty and the
    // option is hidden.
    EXPECT_FALSE(f.Op(5).Visible());
    f.Op(3).SetValue(true);
    f.CmdOk.SetValue(true);
  });
  // With choices the answer is the index of the chosen option, written as text.
  EXPECT_EQ(ShowInputForm("", "", true, 0, kLedgerChoices, false, "Sort", false, false), "3");
}

// The prompts and the choice list the ledger asks with fit the dialog.
TEST_F(InputFrmTest, LedgerPromptsAndChoicesFitTheDialog) {
  struct Case {
    const char* prompt;
    bool choices;
  } cases[] = {
      {"Find any entry containing the text and/or numbers entered below.\n\n\nFIND is not case-sensitive.", false},
      {"Display the Current and YTD balance of the account number entered below.", false},
      {"", true},
  };
  for (const Case& c : cases) {
    // The callback is queued anew for each case, since one timer serves one dialog. It also
    // presses OK, without which ShowInputForm would not return.
    whenShown([](InputFrm& f) {
      EXPECT_TRUE(brisko::testing::ScreenFits(f));
      f.CmdOk.SetValue(true);
    });
    ShowInputForm(c.prompt, "", c.choices, 14, kLedgerChoices, false, "", false, false);
  }
}

TEST_F(InputFrmTest, DateEditStartsOnTheDayDigits) {
  // `selStart` is the place of the day digits in the format and `part` is the day's position among
  // the three parts, counted from 1. In MM/DD/YY the day starts at character 3 and is part 2; in
  // YY/MM/DD it starts at 6 and is part 3.
  struct Case {
    const char* fmt;
    const char* date;
    int selStart;
    int part;
  } cases[] = {{"MM/DD/YY", "06/30/06", 3, 2}, {"DD/MM/YY", "30/06/06", 0, 1}, {"YY/MM/DD", "06/06/30", 6, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fmt);
    shellGlobals().DateFmt = c.fmt;
    // The values start at -1, so a callback that did not run cannot pass for a correct result.
    int part = -1, selStart = -1, selLength = -1;
    whenShown([&](InputFrm& f) {
      part = shellGlobals().DatePart;
      selStart = f.InputTxt.SelStart();
      selLength = f.InputTxt.SelLength();
      f.CmdOk.SetValue(true);
    });
    EXPECT_EQ(ShowInputForm("Date", c.date, false, 8, {}, true, "", false, false), c.date);
    EXPECT_EQ(part, c.part);
    EXPECT_EQ(selStart, c.selStart);
    EXPECT_EQ(selLength, 2);
    // Once the dialog has ended, no part of a date is being edited and DatePart is back at 0.
    EXPECT_EQ(shellGlobals().DatePart, 0);
  }
}

TEST_F(InputFrmTest, AutoOkPressesOkOnlyAfterTenQuietSeconds) {
  whenShown([](InputFrm& f) {
    EXPECT_TRUE(f.T1.Enabled());
    f.T1.Timer();  // a tick right after opening does nothing
    EXPECT_TRUE(f.isVisible());
    // Moving the time of the last key back by 11 seconds stands for the wait. The next tick then
    // finds more than ten quiet seconds and presses OK, so the default date is returned.
    f.LastKeyTime -= 11;
    f.T1.Timer();
  });
  EXPECT_EQ(ShowInputForm("Date", "06/30/06", false, 8, {}, true, "", true, false), "06/30/06");
}

TEST_F(InputFrmTest, CloseCommandDoesNotEndTheDialog) {
  whenShown([](InputFrm& f) {
    // close() must leave the dialog open; only the OK after it ends the call, with the default
    // text intact.
    f.close();
    EXPECT_TRUE(f.isVisible());
    f.CmdOk.SetValue(true);
  });
  EXPECT_EQ(ShowInputForm("Prompt", "kept", false, 0, {}, false, "", false, false), "kept");
}

class PayrollInputTest : public InputFrmTest {
 protected:
  // The base fixture asks for the kind, so this override runs the same dialog as payroll, where
  // the option frame has a fixed title of its own.
  ProgramKind kind() const override { return ProgramKind::Payroll; }
};

TEST_F(PayrollInputTest, OptionFrameIsTitledCopyType) {
  const Choices copies = {"Copy A (SSA)", "Copy 1 (State/City)", "Copy D (Employer)", "", "", "", "", ""};
  whenShown([](InputFrm& f) {
    EXPECT_EQ(f.F1.Caption(), "Copy Type");
    EXPECT_EQ(f.Caption(), "KVPR");
    EXPECT_TRUE(brisko::testing::ScreenFits(f));
    f.CmdOk.SetValue(true);
  });
  // No option was clicked, so "0" shows that the first one is chosen from the start.
  EXPECT_EQ(ShowInputForm("", "", true, 0, copies, false, "", false, true), "0");
}

TEST_F(InputFrmTest, AResponderAnswersItLikeAnyOtherDialog) {
  brisko::dialogs::RecordingResponder responder;
  // The answers are used up in the order they are queued, one for each call below. An accepted
  // text is still trimmed and put in capitals by ShowInputForm, so " acme " becomes "ACME".
  responder.then(brisko::dialogs::DialogAnswer::accept(" acme "))
      .then(brisko::dialogs::DialogAnswer::cancel())
      .then(brisko::dialogs::DialogAnswer::accept("3"));
  EXPECT_EQ(ShowInputForm("Enter a vendor code", "", false, 10, {}, false, "KVAP", false, true), "ACME");
  EXPECT_EQ(ShowInputForm("Enter a vendor code", "x", false, 10, {}, false, "", false, true), "");
  EXPECT_EQ(ShowInputForm("", "", true, 0, kLedgerChoices, false, "", false, false), "3");
  ASSERT_EQ(responder.shown().size(), 3u);
  EXPECT_EQ(responder.shown()[0].kind, brisko::dialogs::DialogKind::InputBox);
  EXPECT_EQ(responder.shown()[0].title.toStdString(), "KVAP");
  EXPECT_EQ(responder.shown()[0].text.toStdString(), "Enter a vendor code");
  // For a choice dialog the recorded text is the list of captions joined by "|", with the empty
  // ones left out.
  EXPECT_EQ(responder.shown()[2].text.toStdString(), "Description|Check Number|Date|Account Number|Amount");
}

}  // namespace
