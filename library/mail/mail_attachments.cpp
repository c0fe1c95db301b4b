/*
 * Sends data files as base64 parts of a message whose header has already gone out over the
 * session's SMTP connection. EMAILBIN2MIME gathers the files, checks their names, adds up their
 * sizes for the progress text, then writes one part per file and the closing boundary. The
 * boundary is the one EMAILHEADER announced, so the two must keep using the same constant. Once
 * the message box is up or a name is refused, each failure leaves through stopped, which drops the
 * connection.
 */
#include "library/mail/mail_attachments.h"

#include <QtCore/QCoreApplication>

#include <filesystem>

#include "library/backup/data_file_list.h"
#include "library/backup/file_access.h"
#include "library/dialogs/message_box.h"
#include "library/frame/window_utils.h"
#include "library/mail/mail_send.h"
#include "library/mail/mail_session.h"
#include "library/mail/mail_text.h"
#include "library/paths/file_tests.h"

namespace brisko::mail {

namespace {

// A multiple of three, so a full block encodes without padding: 57 / 3 * 4 = 76 characters.
constexpr std::size_t kBlock = 57;
constexpr int kBlocksPerProgressStep = 50;

struct Attachment {
  std::string name;  // as it is sent
  std::string path;
  std::uintmax_t size = 0;
};

// The range check comes first because the id is also used as a shift count. Empty slots and names
// not found in the folder are left out; sizes stay 0 until the caller fills them in.
std::vector<Attachment> programFiles(std::int32_t programId, const std::string& folder) {
  if (programId < 0 || programId >= backup::kProgramCount) return {};
  std::vector<std::string> list;
  std::vector<std::string> attached;
  backup::mailFileList(programId, folder, list, attached, 1 << programId);
  std::vector<Attachment> files;
  const backup::SlotRange range = backup::mailSlotRange(programId);
  for (int slot = range.first; slot <= range.last; ++slot) {
    const std::string& name = attached[static_cast<std::size_t>(slot)];
    if (name.empty()) continue;
    if (auto path = backup::findFile(folder, name)) files.push_back({name, *path, 0});
  }
  return files;
}

std::int32_t stopped(const std::string& message) {
  MBCLOSEMSGBOX();
  // The message is unfinished: a closed connection makes the server drop it.
  closeSmtp();
  MBPLAINMSG(message);
  return 0;
}

}  // namespace

std::vector<std::string> base64Lines(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size(); at += kBlock) {
    // 130 bytes give blocks of 57, 57 and 16, so lines of 76, 76 and 24 characters.
    lines.push_back(base64(ConstBytes(bytes).subspan(at, std::min(kBlock, bytes.size() - at))));
  }
  return lines;
}

}  // namespace brisko::mail

std::int32_t EMAILBIN2MIME(std::int32_t programId, std::string& dataFolder, QWidget* owner) {
  using namespace brisko::mail;
  std::vector<Attachment> files;
  std::string folder = dataFolder;
  if (programId == 99) {
    // "data/@@@x.dat" gives the folder "data/" and the name "x.dat". The two are joined as they
    // stand, so the folder must bring its own separator. Without "@@@" the name is empty and the
    // check below refuses it.
    const std::size_t at = dataFolder.find("@@@");
    folder = dataFolder.substr(0, at);
    const std::string name = at == std::string::npos ? std::string() : dataFolder.substr(at + 3);
    dataFolder = folder;
    files.push_back({name, folder + name, 0});
  }
  if ((programId == 1 && PROGRAMISOPEN(folder, 2) != 0) || (programId == 2 && PROGRAMISOPEN(folder, 1) != 0)) {
    return 0;
  }
  if (programId != 99) files = programFiles(programId, folder);
  // Runs over the whole list before the first part is sent.
  for (const Attachment& f : files) {
    // The name stands inside a quoted header parameter.
    if (f.name.empty() || !isSafeHeaderText(f.name) || f.name.find('"') != std::string::npos) {
      return stopped("Mail Error: invalid character in the file name " + f.name);
    }
  }

  std::string notice = "Sending data files...";
  std::string title;
  MBSHOWMSGBOX(notice, 4, 0, 0, 0, 0, owner, title);
  std::uintmax_t total = 0;
  std::error_code ec;
  for (Attachment& f : files) {
    f.size = std::filesystem::file_size(f.path, ec);
    // Sizes serve only the percentage; a file that cannot be read is caught when its turn comes.
    if (ec) f.size = 0;
    total += f.size;
  }

  std::uintmax_t sent = 0;
  for (const Attachment& f : files) {
    std::vector<std::uint8_t> bytes;
    if (!brisko::backup::readWholeFile(f.path, bytes)) return stopped("Mail Error: cannot read " + f.name);
    // The first empty line sets the boundary off from the text before it, the last one ends the
    // part's own header.
    for (const std::string& line :
         {std::string(), "--" + std::string(kBoundary),
          "Content-Type: application/octet-stream; name=\"" + f.name + "\"",
          std::string("Content-Transfer-Encoding: base64"),
          "Content-Disposition: attachment; filename=\"" + f.name + "\"", std::string()}) {
      if (!sendSmtpLine(line)) return stopped("Mail Error: " + lastReplyText());
    }
    const std::vector<std::string> lines = base64Lines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Base64 has no dot in its alphabet, so these lines need no dot guard.
      if (!sendSmtpLine(lines[i])) return stopped("Mail Error: " + lastReplyText());
      sent += std::min<std::uintmax_t>(57, bytes.size() - i * 57);
      if ((i + 1) % kBlocksPerProgressStep == 0) {
        // Reached after each 50 lines of a file, or 2850 bytes. The test on total avoids a
        // division by zero when no size could be read.
        const auto percent = total > 0 ? sent * 100 / total : 100;
        MBSETMSGTEXT("Sending data files... " + std::to_string(percent) + "%");
        if (owner) BKSWINDOWUPDATE(owner);
        QCoreApplication::processEvents();
      }
    }
  }
  // The server answers only after the single dot, and that one reply decides whether the message
  // was taken.
  if (!sendSmtpLine("--" + std::string(kBoundary) + "--") || !sendSmtpLine(".") || !smtpReplyAccepted()) {
    return stopped("Mail Error: " + lastReplyText());
  }
  // The message is already accepted here, so the outcome of QUIT is not looked at.
  sendSmtpLine("QUIT");
  smtpReplyAccepted();
  closeSmtp();
  MBCLOSEMSGBOX();
  std::string finished = "Finished sending";
  MBSHOWMSGBOX(finished, 3, 0, 1, 0, 0, owner, title);
  return 1;
}
