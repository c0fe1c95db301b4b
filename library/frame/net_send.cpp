/*
 * Carries out a web or mail command in two steps: it writes a shortcut file, then hands the target
 * to the desktop. Both texts come from the same kind and settings but differ for mail: the file
 * gets the address with line breaks removed, the opener gets it as percent-encoded UTF-8.
 */
#include "library/frame/net_send.h"

#include <cstdio>
#include <fstream>

#include "library/dialogs/message_box.h"
#include "library/frame/url_text.h"
#include "platform/system/process.h"

namespace {

bool isMailKind(std::int32_t kind) { return kind == 0 || kind == 6; }

std::string mailAddress(std::int32_t kind, const std::string& address, const MakerSettings& maker) {
  return kind == 0 ? maker.supportEmail : address;
}

// A line break inside the address would start a new line of the shortcut file.
std::string oneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    if (c != '\r' && c != '\n') line += c;
  }
  return line;
}

// Written beside the old file and renamed over it, so a failed write leaves the old one.
bool writeShortcut(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk shows in the stream's state before the rename.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  // The temporary file lies in the same folder, so the rename replaces the old file in one step.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string internetShortcutUrl(std::int32_t kind, const std::string& address,
                                const MakerSettings& maker) {
  // 0x106 counts as 6, for example. Both functions mask for themselves, since each receives the
  // raw kind.
  kind &= 0xFF;
  if (isMailKind(kind)) return "Mailto:" + oneLine(mailAddress(kind, address, maker));
  switch (kind) {
    case 1: return maker.upgradePage;
    case 2: return maker.newsPage;
    case 4: return maker.questionsPage;
    default: return maker.homePage;
  }
}

std::string internetShortcutText(const std::string& url) {
  return "[InternetShortcut]\r\nURL=" + url + "\r\n\r\n";
}

std::string netSendTarget(std::int32_t kind, const std::string& address,
                          const MakerSettings& maker) {
  kind &= 0xFF;
  if (!isMailKind(kind)) return internetShortcutUrl(kind, address, maker);
  // The conversion comes first because percent-encoding works on the final bytes.
  const std::string mail = utf8FromWindows1252(mailAddress(kind, address, maker));
  return "mailto:" + percentEncode(mail, "@.-_~+");
}

void NETSEND(std::int32_t kind, std::string& address) {
  // Read once, so the file and the opened target can't disagree.
  const MakerSettings maker = makerSettings();
  const std::string text = internetShortcutText(internetShortcutUrl(kind, address, maker));
  // If the file can't be written, nothing is opened and the same message appears.
  const bool opened = writeShortcut("Brisko.url", text) &&
                      brisko::system::openWithDesktop(netSendTarget(kind, address, maker));
  if (!opened) MBPLAINMSG("Error attempting to open internet application.");
}
