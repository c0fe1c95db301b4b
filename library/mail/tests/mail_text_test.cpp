/*
 * Checks the helpers that turn settings and file bytes into the text of a mail: address pattern,
 * mailbox headers, Base64, the date header and server fields. Most tests walk a table of inputs
 * with expected results. Longer encoded output is decoded again with Qt and compared with the
 * source bytes, so these checks do not rest on the encoder they test.
 */
#include "library/mail/mail_text.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <optional>

#include "library/mail/mail_attachments.h"
#include "library/mail/mail_connection.h"
#include "platform/testing/temp_folder.h"

namespace brisko::mail {
namespace {

TEST(MailTextTest, AddressPatternTakesLowerCaseOnly) {
  const struct {
    const char* text;
    bool matches;
  } cases[] = {
      {"ann@example.com", true},        {"ann@Example.com", false}, {"Ann.B-c_d@x.org", true},
      {"a@x.com;b@y.com", true},        {"@example.com", false},    {"ann@", false},
      {"Multiple Addresses", false},    {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasAddressPattern(c.text), c.matches) << c.text;
}

// A plain name is quoted, with a backslash before quotes and backslashes. The single byte E9
// becomes the UTF-8 bytes C3 A9 first, so "Jos\xe9" is encoded from five bytes and gives
// "Sm9zw6k=".
TEST(MailTextTest, MailboxesQuoteOrEncodeTheName) {
  const struct {
    std::string name;
    const char* mailbox;
  } cases[] = {
      {"Ann", "\"Ann\" <a@x.com>"},
      {"", "\"\" <a@x.com>"},
      {"Ann \"Boss\" \\ B", "\"Ann \\\"Boss\\\" \\\\ B\" <a@x.com>"},
      {"Jos\xe9", "=?UTF-8?B?Sm9zw6k=?= <a@x.com>"},
  };
  for (const auto& c : cases) EXPECT_EQ(mailbox(c.name, "a@x.com"), c.mailbox) << c.name;

  // A long name becomes several words, none longer than 75 characters, that decode to it.
  const std::string name(50, '\xe9');
  // The 50 characters are 100 bytes in UTF-8. A word of 75 characters loses 12 to its frame and
  // has room for 60 of Base64, or 45 bytes, so at least three words are needed.
  const std::string words = encodedHeaderText(name);
  std::string decoded;
  std::size_t at = 0;
  while (at < words.size()) {
    std::size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    const std::string word = words.substr(at, end - at);
    EXPECT_LE(word.size(), 75u);
    ASSERT_EQ(word.rfind("=?UTF-8?B?", 0), 0u);
    // The prefix takes 10 characters and the closing "?=" takes 2, hence the start at 10 and the
    // length less 12.
    decoded += QByteArray::fromBase64(QByteArray::fromStdString(word.substr(10, word.size() - 12))).toStdString();
    at = end + 1;
  }
  std::string utf8;
  for (int i = 0; i < 50; ++i) utf8 += "\xc3\xa9";
  EXPECT_EQ(decoded, utf8);
}

TEST(MailTextTest, Base64LinesOfFiftySevenBytes) {
  EXPECT_EQ(base64(ConstBytes(reinterpret_cast<const std::uint8_t*>("Man"), 3)), "TWFu");
  EXPECT_EQ(base64(ConstBytes(reinterpret_cast<const std::uint8_t*>("Ma"), 2)), "TWE=");
  EXPECT_EQ(base64(ConstBytes(reinterpret_cast<const std::uint8_t*>("M"), 1)), "TQ==");
  std::vector<std::uint8_t> file(100);
  // The cast wraps values past 255: i = 37 gives 259, stored as 3.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::string> lines = base64Lines(file);
  // Of the 100 bytes, 57 fill a line of 76 characters. The other 43 make 15 groups, or 60
  // characters, and the last group holds one byte, hence the "==".
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 76u);
  EXPECT_EQ(lines[1].size(), 60u);
  EXPECT_EQ(lines[1].substr(58), "==");
  // The lines can be joined before decoding because 57 is a multiple of 3, which leaves no padding
  // in the middle.
  const QByteArray back = QByteArray::fromBase64(QByteArray::fromStdString(lines[0] + lines[1]));
  EXPECT_EQ(std::vector<std::uint8_t>(back.begin(), back.end()), file);
}

TEST(MailTextTest, DateHeaderGivesTheLocalZone) {
  const struct {
    const char* zone;
    const char* header;
  } cases[] = {
      {"America/New_York", "Sun, 1 Jan 2006 08:00:05 -0500"},
      {"Asia/Kolkata", "Sun, 1 Jan 2006 08:00:05 +0530"},
      {"UTC", "Sun, 1 Jan 2006 08:00:05 -0000"},
  };
  for (const auto& c : cases) {
    brisko::testing::ScopedEnv tz("TZ", std::string(c.zone));
    // Makes the C library read TZ again after the change.
    tzset();
    std::tm local{};
    local.tm_year = 106;
    local.tm_mon = 0;
    local.tm_mday = 1;
    local.tm_hour = 8;
    local.tm_min = 0;
    local.tm_sec = 5;
    // Leaves it to mktime to find out whether daylight saving time applies.
    local.tm_isdst = -1;
    EXPECT_EQ(mailDateHeaderAt(std::mktime(&local)), c.header);
  }
  // The loop's last ScopedEnv is gone by now, so this takes up the zone from before the test for
  // those that follow.
  tzset();
}

// Blanks around the field and the brackets of an IPv6 address are dropped. Ports 465 and 995 mean
// TLS from the first byte. A bad port refuses the whole field: "mail:" does not fall back to 25.
TEST(MailTextTest, ServerFieldsMayNameAPort) {
  const struct {
    const char* text;
    std::optional<ServerAddress> address;
  } cases[] = {
      {"mail.example.com", ServerAddress{"mail.example.com", 25, false}},
      {" mail.example.com:587  ", ServerAddress{"mail.example.com", 587, false}},
      {"smtp.example.com:465", ServerAddress{"smtp.example.com", 465, true}},
      {"[::1]:2525", ServerAddress{"::1", 2525, false}},
      {"   ", std::nullopt},
      {":25", std::nullopt},
      {"mail:0", std::nullopt},
      {"mail:65536", std::nullopt},
      {"mail:2x", std::nullopt},
      {"mail:", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = parseServer(c.text, 25);
    // Stops on a mismatch, so c.address can be dereferenced below whenever `got` holds a value.
    ASSERT_EQ(got.has_value(), c.address.has_value()) << c.text;
    if (!got) continue;
    EXPECT_EQ(got->host, c.address->host) << c.text;
    EXPECT_EQ(got->port, c.address->port) << c.text;
    EXPECT_EQ(got->tlsAtOnce, c.address->tlsAtOnce) << c.text;
  }
  EXPECT_TRUE(parseServer("pop.example.com:995", 110)->tlsAtOnce);
  EXPECT_EQ(parseServer("pop.example.com", 110)->port, 110);
}

}  // namespace
}  // namespace brisko::mail
