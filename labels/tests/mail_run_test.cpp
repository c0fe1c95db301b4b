// The mail run against a mail server of the test's own on 127.0.0.1: one message per name
// with an address, each body as the run builds it.
#include "labels/mail_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "labels/tests/label_fixtures.h"
#include "library/mail/tests/mail_test_support.h"

namespace brisko {
namespace {

using Lines = std::vector<std::string>;

// The block order is fixed here: "To:", the address lines, an optional code line, a rule, the
// text, a rule, then the sender. Sender fields go in padded to full width by fixedText, yet the
// expected lines have no padding, so messageLines has to trim them.
TEST(MailBody, AddressBlockRulesAndSender) {
  const std::string rule(70, '-');
  struct Case {
    const char* name;
    LabelLines lines;
    MailSender sender;
    Lines want;
  } cases[] = {
      {"line 0 empty: the address goes straight to the rule",
       {"", "Ann Smith", "", "12 Oak St", "Ukiah CA 95482"},
       {fixedText("Lakeside Books", 60), fixedText("books@lakeside.example", 40), fixedText("office@lakeside.example", 40)},
       {"To:", "Ann Smith", "12 Oak St", "Ukiah CA 95482", rule, "", "Hello", "", rule, "From:", "Lakeside Books",
        "books@lakeside.example", "office@lakeside.example"}},
      {"a code line after an empty line; the from address once when it is the reply address",
       {"C100", "Bob", "Acme", "9 Elm", "Boston MA"},
       {fixedText("", 60), fixedText("books@lakeside.example", 40), fixedText("books@lakeside.example", 40)},
       {"To:", "Bob", "Acme", "9 Elm", "Boston MA", "", "C100", rule, "", "Hello", "", rule, "From:",
        "books@lakeside.example"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(messageLines(c.lines, {"Hello", ""}, c.sender), c.want) << c.name;
  }
}

class MailRunTest : public mail::testing::MailTest {};

TEST_F(MailRunTest, OneMessagePerAddressedIncludedName) {
  auto pop = mail::testing::acceptingPop3();
  // Replies in the order of an SMTP session: greeting, hello, then sender, recipient, data and
  // queued for the first message, the same four for the second, one more sender reply, and the
  // goodbye for QUIT. A change in the number of commands the run sends means changing this list
  // too.
  mail::testing::ScriptedMailServer smtp(Lines{"220 ready", "250 mail", "250 sender ok", "250 ok", "354 go", "250 queued",
                                               "250 sender ok", "250 ok", "354 go", "250 queued", "250 sender ok",
                                               "221 bye"});
  mail::testing::fillSession(pop->address(), smtp.address());
  // Two of the four names should get a message. Ann and Di have usable addresses, Bob's "b@x." is
  // only four characters long, and Cy has a good address but is excluded below.
  std::vector<LabelNameRec> names = {testing::enteredName("Ann Smith", "Ukiah", "CA", "95482", "A", "ann@example.com"),
                                     testing::enteredName("Bob Short", "Ukiah", "CA", "95482", "B", "b@x."),
                                     testing::enteredName("Cy Left", "Ukiah", "CA", "95482", "C", "cy@example.com"),
                                     testing::enteredName("Di Young", "Denver", "CO", "80202", "D", "di@example.com")};
  for (LabelNameRec& n : names) fillEnteredPlaceholders(n);
  names[2].Excluded = LabelNameRec::kExcluded;
  MailRunJob job;
  job.dataPath = data.path();
  job.sender = {fixedText("Lakeside Books", 60), fixedText("books@lakeside.example", 40),
                fixedText("books@lakeside.example", 40)};
  job.text = {"Our office moves on Monday.", ""};
  std::vector<std::string> progress;
  // The callback collects the progress texts, so their order can be compared as well as their
  // number.
  const MailRunResult r = sendMailRun(names, job, [&](const std::string& s) { progress.push_back(s); });
  EXPECT_FALSE(r.aborted);
  EXPECT_EQ(r.sent, 2);
  // The number counts messages, not positions in the list: Di is the fourth name but is reported
  // as number 2, because Bob and Cy are passed over without using up a number.
  EXPECT_EQ(progress, (Lines{"Connected...", "Sending number 1", "Sending number 2"}));
  const Lines cmds = smtp.commands();
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "RCPT TO: <ann@example.com>"), 1);
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "RCPT TO: <di@example.com>"), 1);
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "DATA"), 2);
  EXPECT_EQ(cmds.back(), "QUIT");
  // The text the server received for both messages together, which is why the body is searched for
  // as a run of lines and the sender address is counted over the whole.
  const Lines d = smtp.data();
  const std::string rule(70, '-');
  // Di's sorting code D does not appear: with the job's defaults the address block goes straight
  // to the rule.
  const Lines body = {"To:", "Di Young", "9 Elm Rd", "Denver CO 80202", rule, "", "Our office moves on Monday.", "",
                      rule, "From:", "Lakeside Books", "books@lakeside.example"};
  EXPECT_NE(std::search(d.begin(), d.end(), body.begin(), body.end()), d.end());
  // std::count compares whole lines, so a header line that holds the address among other text does
  // not add to the 2.
  EXPECT_EQ(std::count(d.begin(), d.end(), "books@lakeside.example"), 2);  // once per message
  EXPECT_TRUE(messages().empty());
}

TEST_F(MailRunTest, ARefusedRecipientEndsTheRunAndKeepsWhatWasSent) {
  auto pop = mail::testing::acceptingPop3();
  // The first message goes through; the second recipient is answered with 550, and the last reply
  // is for the RSET that follows the refusal.
  mail::testing::ScriptedMailServer smtp(Lines{"220 ready", "250 mail", "250 sender ok", "250 ok", "354 go",
                                               "250 queued", "250 sender ok", "550 no such user", "250 reset"});
  mail::testing::fillSession(pop->address(), smtp.address());
  // The answer to the error dialog is queued before the run, since the run shows the dialog while
  // sendMailRun is still working.
  responder.then(dialogs::DialogAnswer::enter());
  std::vector<LabelNameRec> names = {testing::enteredName("Ann", "Ukiah", "CA", "95482", "A", "ann@example.com"),
                                     testing::enteredName("Bob", "Ukiah", "CA", "95482", "B", "nobody@example.com"),
                                     testing::enteredName("Cy", "Ukiah", "CA", "95482", "C", "cy@example.com")};
  MailRunJob job;
  job.dataPath = data.path();
  job.text = {"Hello", ""};
  const MailRunResult r = sendMailRun(names, job);
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(r.sent, 1);
  // Waiting for RSET first makes sure the server has recorded the end of the conversation before
  // its command list is copied.
  ASSERT_TRUE(smtp.waitForCommand("RSET"));
  const Lines cmds = smtp.commands();
  // Cy comes after the refused name and has a good address, so a count of 0 shows that the run
  // stopped instead of going on to the next name.
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "RCPT TO: <cy@example.com>"), 0);
  EXPECT_EQ(messages(), Lines{"Mail Error: 550 no such user"});
}

}  // namespace
}  // namespace brisko
