/*
 * Checks how scripted answers are matched to a dialog, how a dialog is written to the log and how
 * access key marks are removed. The message box requests come from messageBoxRequest, so the cases
 * also depend on the real button sets and their results, but no dialog is shown.
 */
#include "platform/dialogs/dialog_request.h"

#include <gtest/gtest.h>

#include "platform/dialogs/dialog_log.h"
#include "platform/dialogs/message_box_dialog.h"
#include "platform/testing/qstring_print.h"

namespace brisko::dialogs {
namespace {

DialogRequest box(int set, int focus = 0) {
  MessageBoxOptions options;
  options.text = QStringLiteral("Post?");
  options.title = QStringLiteral("KVAP");
  options.set = set;
  options.focusButton = focus;
  return messageBoxRequest(options);
}

TEST(ResolveAnswer, MessageBoxAnswers) {
  struct Case {
    const char* name;
    DialogRequest request;
    DialogAnswer answer;
    int expected;  // -1: the answer does not fit
  };
  // The Enter rows follow defaultResult. Set 0 with focus 0 defaults to button 2, which gives 0;
  // set 9 has one button, so focus 2 is ignored and the result is 1; set 20 has no buttons, its
  // default stays -1 and Enter does not fit.
  const Case cases[] = {
      {"caption as shown", box(7), DialogAnswer::button("&Current"), 0},
      {"caption without marks, any case", box(7), DialogAnswer::button("abort"), 2},
      {"doubled ampersand", box(15), DialogAnswer::button("Both Current & Delinquent Customers (ALL)"), 0},
      {"no such caption", box(0), DialogAnswer::button("&Abort"), -1},
      {"result offered", box(14), DialogAnswer::result(2), 2},
      {"result not offered", box(0), DialogAnswer::result(2), -1},
      {"enter on focus 0", box(0), DialogAnswer::enter(), 0},
      {"enter on one-button set", box(9, 2), DialogAnswer::enter(), 1},
      {"enter without a default", box(20), DialogAnswer::enter(), -1},
      {"close three-button abort set", box(7), DialogAnswer::close(), 2},
      {"close set 17", box(17), DialogAnswer::close(), 1},
      {"close two-button set", box(0), DialogAnswer::close(), 0},
      {"cancel closes", box(6), DialogAnswer::cancel(), 2},
      {"text answer to a box", box(0), DialogAnswer::accept("x"), -1},
  };
  for (const Case& c : cases) {
    const std::optional<DialogResult> r = resolveAnswer(c.request, c.answer);
    if (c.expected < 0) {
      EXPECT_FALSE(r.has_value()) << c.name;
    } else {
      // Must be an ASSERT, since the next line reads through r. A failure here ends the whole
      // test, so later cases are not run.
      ASSERT_TRUE(r.has_value()) << c.name;
      EXPECT_EQ(r->code, c.expected) << c.name;
    }
  }
}

TEST(ResolveAnswer, OtherDialogsTakeTextOrCancel) {
  DialogRequest input;
  input.kind = DialogKind::InputBox;
  EXPECT_EQ(resolveAnswer(input, DialogAnswer::accept("abc"))->text, "abc");
  EXPECT_EQ(resolveAnswer(input, DialogAnswer::accept("abc"))->code, 1);
  EXPECT_EQ(resolveAnswer(input, DialogAnswer::cancel())->code, 0);
  // An input box takes text or a cancel; even the caption of its own OK button does not fit as an
  // answer.
  EXPECT_FALSE(resolveAnswer(input, DialogAnswer::button("OK")).has_value());
}

TEST(DialogLog, OneEscapedLinePerDialog) {
  DialogRequest r = box(3);
  r.text = QStringLiteral("a\\b\r\nc\td");
  // Four fields split by tabs: kind, title, set and text. Tabs, line breaks and backslashes inside
  // the text are escaped, so a dialog stays on one line and the fields can be split again.
  EXPECT_EQ(dialogLogLine(r), "msgbox\tKVAP\t3\ta\\\\b\\r\\nc\\td");
  r.kind = DialogKind::InputBox;
  r.text = QStringLiteral("\rAmount");
  // The request still carries button set 3 from box(3), but the set field is left empty for an
  // input box.
  EXPECT_EQ(dialogLogLine(r), "input\tKVAP\t\t\\rAmount");
}

TEST(DialogRequest, StripAccessKeys) {
  EXPECT_EQ(stripAccessKeys("&Both Current && Delinquent"), "Both Current & Delinquent");
  EXPECT_EQ(stripAccessKeys("Run GL Program"), "Run GL Program");
  // A lone mark is dropped, even at the very end, while a doubled one stands for a single "&".
  EXPECT_EQ(stripAccessKeys("E&xit&"), "Exit");
}

}  // namespace
}  // namespace brisko::dialogs
