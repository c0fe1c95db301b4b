/*
 * Checks checkAndStripSetup on real files signed with a fresh key pair. Each table row gives a
 * file, a key and the expected result, and the file is read back after the call because the
 * function changes it in place.
 */
#include "utilities/autodl/setup_signature.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "utilities/autodl/tests/signing_key.h"

namespace brisko::autodl {
namespace {

using brisko::testing::readFile;
using brisko::testing::TempFolder;
using brisko::testing::writeFile;
using testing::SigningKey;

TEST(SetupSignatureTest, OnlyAGoodSignatureLeavesTheProgramBehind) {
  const SigningKey publisher;
  const SigningKey stranger;
  const std::string payload = "#!/bin/sh\necho setup\n";
  const std::string good = publisher.signedFile(payload);
  std::string tampered = good;
  // Turns the "b" of "/bin" into "c". The marker stays whole, so the check has to get as far as
  // the signature.
  tampered[3] ^= 0x01;
  std::string badMarker = good;
  // The marker begins right after the payload, so this hits its first byte and leaves payload and
  // signature as they were.
  badMarker[payload.size()] = 'X';

  struct Case {
    const char* name;
    std::string file;
    std::string key;
    SetupCheck result;
  };
  // The key cases use the good file, so the key alone decides them; the short key has lost one
  // byte, leaving 62 digits.
  const Case cases[] = {
      {"good", good, publisher.publicHex(), SetupCheck::Good},
      {"empty payload", publisher.signedFile(""), publisher.publicHex(), SetupCheck::Good},
      {"unsigned", payload, publisher.publicHex(), SetupCheck::NoMarker},
      {"empty", "", publisher.publicHex(), SetupCheck::NoMarker},
      {"marker damaged", badMarker, publisher.publicHex(), SetupCheck::NoMarker},
      {"tampered", tampered, publisher.publicHex(), SetupCheck::BadSignature},
      {"someone else's", stranger.signedFile(payload), publisher.publicHex(), SetupCheck::BadSignature},
      {"no key", good, "", SetupCheck::NoKey},
      {"short key", good, publisher.publicHex().substr(2), SetupCheck::NoKey},
      {"not hex", good, std::string(64, 'g'), SetupCheck::NoKey},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    writeFile(dir.file("setup"), c.file);
    EXPECT_EQ(checkAndStripSetup(dir.file("setup"), c.key), c.result) << c.name;
    const std::string left = readFile(dir.file("setup"));
    if (c.result == SetupCheck::Good) {
      EXPECT_EQ(left, c.file.substr(0, c.file.size() - kSignatureTrailer)) << c.name;
    } else {
      // A refused file must keep its trailer and its content byte for byte.
      EXPECT_EQ(left, c.file) << c.name;
    }
  }
  TempFolder dir;
  EXPECT_EQ(checkAndStripSetup(dir.file("missing"), publisher.publicHex()), SetupCheck::Unreadable);
}

}  // namespace
}  // namespace brisko::autodl
