/*
 * Sends files as attachments to a scripted SMTP server and checks what arrived. The fixture's open
 * brings a message up to the point where attachments may follow, then each test calls
 * EMAILBIN2MIME and reads back the server's record of data and commands. The tests cover one named
 * file, a program's own set of data files, and a file that cannot be read.
 */
#include "library/mail/mail_attachments.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <algorithm>

#include "library/mail/tests/mail_test_support.h"

namespace brisko::mail::testing {
namespace {

using dialogs::DialogAnswer;
using Lines = std::vector<std::string>;

// The attachments of a message as the server got it: file name and decoded bytes, in order.
std::vector<std::pair<std::string, std::string>> attachments(const Lines& data) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::string disposition = "Content-Disposition: attachment; filename=\"";
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i].rfind(disposition, 0) != 0) continue;
    std::string name = data[i].substr(disposition.size());
    // Drops the closing quote of the file name.
    name.pop_back();
    std::string text;
    // Starts two lines on, past the disposition line and the blank line after it. A line starting
    // with "-" is the next boundary, since base64 has no such character.
    for (std::size_t j = i + 2; j < data.size() && !data[j].empty() && data[j][0] != '-'; ++j) text += data[j];
    out.emplace_back(name, QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString());
  }
  return out;
}

class MailAttachmentsTest : public MailTest {
 protected:
  // EMAILSTART and EMAILHEADER with attachments for `programId`.
  void open(std::int16_t programId) {
    pop = acceptingPop3();
    // One reply per step: greeting, EHLO, MAIL FROM, RCPT TO, DATA, the closing dot and QUIT.
    server = std::make_unique<ScriptedMailServer>(
        Lines{"220 ready", "250 mail", "250 sender ok", "250 ok", "354 go ahead", "250 queued", "221 bye"});
    fillSession(pop->address(), server->address());
    std::string folder = data.path(), to = "bank@x.com", mailer = "Lakeside Books", name;
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(EMAILSTART(folder), 1);
    ASSERT_EQ(EMAILHEADER(to, programId, mailer, name, 1), 1);
  }

  std::unique_ptr<ScriptedMailServer> pop;
  std::unique_ptr<ScriptedMailServer> server;
};

TEST_F(MailAttachmentsTest, OneNamedFileGoesUnderItsWholeName) {
  std::string file(100, '\0');
  // The values climb by 3 to 255 and wrap to 2 at index 86, so the file holds a zero byte and
  // bytes above 127, which handling it as text could damage.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i * 3);
  data.write("ACH20060101.TXT", file);
  responder.then(DialogAnswer::enter());
  open(99);
  // "@@@" parts the folder from the one file to send; the call cuts the argument back to the
  // folder.
  std::string folder = data.path() + "@@@ACH20060101.TXT";
  EXPECT_EQ(EMAILBIN2MIME(99, folder, nullptr), 1);
  EXPECT_EQ(folder, data.path());

  const Lines d = server->data();
  const std::string boundary = "======__BrIsKo_AcCoUnTiNg_ShArEwArE__======";
  const Lines tail(std::find(d.begin(), d.end(), "X-Mailer: Lakeside Books - Payroll ACH"), d.end());
  // Also stops the test when the X-Mailer line is not found, as tail is then empty and the indexes
  // below would run past its end.
  ASSERT_GE(tail.size(), 19u);
  EXPECT_EQ(Lines(tail.begin() + 1, tail.begin() + 15),
            (Lines{"MIME-Version: 1.0", "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"", "",
                   "--" + boundary, "Content-Type: text/plain; charset=\"us-ascii\"",
                   "Content-Transfer-Encoding: 7bit", "", "Payroll ACH data files are attached", "", "",
                   "--" + boundary, "Content-Type: application/octet-stream; name=\"ACH20060101.TXT\"",
                   "Content-Transfer-Encoding: base64",
                   "Content-Disposition: attachment; filename=\"ACH20060101.TXT\""}));
  EXPECT_EQ(tail[15], "");
  // 100 bytes make 33 groups of three and one byte over, so 34 * 4 = 136 characters: a full line
  // of 76 and one of 60. The single byte left over gives the "==".
  EXPECT_EQ(tail[16].size(), 76u);
  EXPECT_EQ(tail[17].size(), 60u);
  EXPECT_EQ(tail[17].substr(58), "==");
  EXPECT_EQ(tail[18], "--" + boundary + "--");
  EXPECT_EQ(attachments(d), (std::vector<std::pair<std::string, std::string>>{{"ACH20060101.TXT", file}}));
  EXPECT_EQ(server->commands().back(), "QUIT");
  // No sent.txt line for attachments.
  EXPECT_EQ(data.read("sent.txt"), "\"Name\",\"E-Mail\"\r\n");
  EXPECT_EQ(messages(), (Lines{"Sending data files...", "Finished sending"}));
}

TEST_F(MailAttachmentsTest, TheLedgersDataFilesGoInTheirListsOrder) {
  data.write("KVGL.CFG", std::string(1262, 'c'));
  // Written in lower case and after KVGL.CFG, yet expected first and as KVGL.COA: neither the name
  // on disk nor the order of creation counts. KVPR.EMP must stay out.
  data.write("kvgl.coa", "chart");
  data.write("KVGL.TRN", std::string(52 * 3, 't'));
  data.write("KVPR.EMP", "not the ledger's");
  responder.then(DialogAnswer::enter());
  open(1);
  std::string folder = data.path();
  EXPECT_EQ(EMAILBIN2MIME(1, folder, nullptr), 1);
  EXPECT_EQ(attachments(server->data()), (std::vector<std::pair<std::string, std::string>>{
                                             {"KVGL.COA", "chart"},
                                             {"KVGL.CFG", std::string(1262, 'c')},
                                             {"KVGL.TRN", std::string(52 * 3, 't')}}));
}

TEST_F(MailAttachmentsTest, AFileThatCannotBeReadLeavesTheMessageUnsent) {
  responder.then(DialogAnswer::enter());
  open(99);
  std::string folder = data.path() + "@@@MISSING.ACH";
  EXPECT_EQ(EMAILBIN2MIME(99, folder, nullptr), 0);
  // The commands are complete only once the connection has ended; a "." sent late would otherwise
  // be missed.
  ASSERT_TRUE(server->waitForClose());
  const Lines commands = server->commands();
  // The server takes a message only at the closing dot, so without one nothing was delivered.
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "."), 0);
  EXPECT_EQ(messages(), (Lines{"Sending data files...", "Mail Error: cannot read MISSING.ACH"}));
}

}  // namespace
}  // namespace brisko::mail::testing
