/*
 * Runs one update session: looks for a network, shows a progress window, compares versions over
 * HTTP, fetches the setup program by HTTP or else by FTP, and runs it after its signature check.
 * WinMain sets the order and the other methods are its steps. They share the progress window,
 * `aborted_`, `errorText_` and the download folder; a failed transfer leaves its reason in
 * `errorText_` for the box that WinMain shows. Closing the progress window counts as giving up, so
 * window events are processed by hand between network steps.
 */
#include "utilities/autodl/auto_updater.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/system/process.h"
#include "runtime/atomic_write.h"
#include "runtime/cp1252.h"
#include "utilities/autodl/setup_signature.h"
#include "utilities/autodl/update_protocol.h"
#include "utilities/autodl/version_info.h"

namespace brisko::autodl {

using dialogs::SystemButtons;
using dialogs::SystemIcon;

namespace {

constexpr std::size_t kFirstChunk = 32768;
constexpr std::size_t kLowestHttpChunk = 128;

QString toQt(const std::string& text) { return QString::fromStdString(cp1252ToUtf8(text)); }

void pauseMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool isLoopbackHost(const std::string& host) {
  return host == "localhost" || QHostAddress(QString::fromStdString(host)).isLoopback();
}

// The downloaded file, written as its bytes come.
class DownloadFile {
 public:
  // An empty path leaves the file unopened, which callers see through isOpen(). An existing file
  // is cut to nothing.
  explicit DownloadFile(const std::string& path)
      : file_(path.empty() ? nullptr : std::fopen(path.c_str(), "wb")) {}
  ~DownloadFile() { close(); }
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  bool write(const std::string& bytes) {
    return file_ != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  }
  // False when the last bytes could not be written out.
  bool close() {
    // A second close does nothing and reports success, so the destructor may follow an explicit
    // close. Callers that need the result must close explicitly: buffered bytes can still fail to
    // reach the disk here.
    if (file_ == nullptr) return true;
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
  }

 private:
  std::FILE* file_;
};

}  // namespace

// The code is also the executable's name, except that BRISKO starts Brisko32. An unknown code
// gives nullopt, and RestartCaller then starts nothing.
std::optional<std::string> restartProgramFor(const std::string& programCode,
                                             const std::string& programFolder) {
  for (const char* code : {"KVPR", "KVGL", "KVAP", "KVAR", "KVBUDGET"}) {
    if (programCode == code) return programFolder + "/" + code;
  }
  if (programCode == "BRISKO") return programFolder + "/Brisko32";
  return std::nullopt;
}

std::string internetShortcutFileText(const std::string& url) {
  return "[InternetShortcut]\r\nURL=" + url + "\r\n\r\n";
}

AutoUpdater::AutoUpdater(UpdaterCommandLine caller, UpdateSettings settings,
                         std::string programFolder)
    : caller_(std::move(caller)),
      settings_(std::move(settings)),
      programFolder_(std::move(programFolder)) {}

AutoUpdater::~AutoUpdater() { CloseProgressWindow(); }

int AutoUpdater::WinMain() {
  if (!InternetConnectionPossible()) return 0;
  ShowProgressWindow();
  if (CheckVersion() == 0) {
    CloseProgressWindow();
    return 0;
  }
  // The folder is made only once CheckVersion has returned 1, that is, after the user said yes to
  // downloading.
  folder_ = std::make_unique<PrivateDownloadFolder>();
  // Both downloads return false for a failure as well as for an abort, so UserAborted() decides
  // whether to go on to FTP or show an error.
  if (!HttpDownload() && !UserAborted()) {
    UpdateMsgBox(errorText_ + "\nAttempting FTP", SystemIcon::Information);
    if (!FtpDownload() && !UserAborted()) {
      UpdateMsgBox(errorText_, SystemIcon::Exclamation);
      // Marks the run as given up so that RunDownload is skipped below, though the window may
      // still be open.
      aborted_ = true;
    }
  }
  // Must be read before the window closes: UserAborted() is true for any closed window, and a
  // finished download would then never run.
  const bool aborted = UserAborted();
  CloseProgressWindow();
  if (!aborted) RunDownload();
  // The folder has to last until RunDownload returns, since the setup program runs from inside it.
  folder_.reset();
  return 0;
}

// Where the system knows there is no network at all there is nothing to try; a host on this
// machine is always worth trying.
bool AutoUpdater::InternetConnectionPossible() const {
  if (isLoopbackHost(settings_.web.host)) return true;
  if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    return true;
  }
  const QNetworkInformation* info = QNetworkInformation::instance();
  // Only a definite Disconnected stops the run. Unknown or merely local reachability still counts
  // as possible, as do a missing backend and a missing instance.
  return info == nullptr || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void AutoUpdater::ShowProgressWindow() {
  window_ = new ProgressWindow;
  window_->show();
  window_->repaint();
  // Lets the window appear before the pause below blocks this thread.
  QCoreApplication::processEvents();
  pauseMs(500);  // long enough to be read before the first message
  window_->abortButton()->setFocus();
}

void AutoUpdater::CloseProgressWindow() {
  if (window_) window_->close();
}

void AutoUpdater::SetStatus(const std::string& text) {
  if (window_) window_->setStatus(toQt(text));
}

// Returns true to go on and false when the window is closed, the reverse of what the name
// suggests. Ten rounds of two 1 ms pauses cost at least 20 ms a call and give a click on the
// button time to be handled. It does not set `aborted_`; callers do.
bool AutoUpdater::PollAbort() {
  for (int i = 0; i < 10; ++i) {
    pauseMs(1);
    QCoreApplication::processEvents();
    pauseMs(1);
  }
  return window_ && window_->isVisible();
}

// The user gave up when a poll saw it, or by closing the window while a connection waited.
bool AutoUpdater::UserAborted() const { return aborted_ || !window_ || !window_->isVisible(); }

// Returns 1 only when the user agrees to download; every other way out gives 0 and ends the run.
// The abort check passed to the connection lets it notice a closed window while it waits.
int AutoUpdater::CheckVersion() {
  VersionInfoFile info;
  TcpConnection connection([this] { return UserAborted(); });
  if (connection.connectTo(settings_.web.host, settings_.web.port) &&
      connection.send(versionFileRequest(settings_.webHostText, caller_))) {
    while (const std::optional<std::string> line = connection.readLine()) {
      // The first line that takeVersionLine turns down ends the reading. A failed connection
      // leaves `info` as it was constructed, and the verdict is still drawn from it.
      if (!takeVersionLine(*line, info)) {
        SetStatus("");
        break;
      }
    }
  }
  connection.close();
  // "&Abort" while the maker's host keeps us waiting ends the run, rather than reporting
  // a version that never came.
  if (UserAborted()) return 0;

  const std::string release = "The current version of Brisko is: " + info.VE;
  const VersionVerdict verdict = judgeVersion(caller_, info);
  switch (verdict) {
    case VersionVerdict::ShowReleaseOnly:
      UpdateMsgBox(release, SystemIcon::None);
      return 0;
    case VersionVerdict::OrderNewRelease:
      // Closed first, so the box below has no owner window; UpdateMsgBox takes the progress window
      // as owner only while it is visible.
      CloseProgressWindow();
      UpdateMsgBox("The current version of " + caller_.ProgramCode + " is " + info.VE +
                       "\nYou are using version " + caller_.InstalledVersion +
                       ".\n\nThe latest version can be ordered at " + settings_.makerAddress,
                   SystemIcon::Information);
      OpenUpgradePage();
      return 0;
    case VersionVerdict::RestartMenu:
      UpdateMsgBox(release, SystemIcon::None);
      RestartCaller();
      return 0;
    case VersionVerdict::AskAlreadyCurrent:
    case VersionVerdict::AskUpdateAvailable:
      break;
  }
  // The last argument chooses the default button: the second when the version is already current,
  // the first when an update waits.
  const int answer =
      verdict == VersionVerdict::AskAlreadyCurrent
          ? UpdateMsgBox("You already have the current version.\n\nContinue downloading?",
                         SystemIcon::Question, SystemButtons::YesNo, 2)
          : UpdateMsgBox("An updated version is available.\n\nDownload now?",
                         SystemIcon::Question, SystemButtons::YesNo, 1);
  if (answer == dialogs::kSystemYes) return 1;
  // Declining the download brings the calling program back.
  RestartCaller();
  return 0;
}

// Setting `aborted_` keeps WinMain from trying FTP or running the file. The false result lets
// HttpDownload return this call directly.
bool AutoUpdater::HttpAbort(TcpConnection& connection) {
  aborted_ = true;
  connection.close();
  return false;
}

// Only a "200" reply with a Content-Length and exactly that many bytes is a download.
bool AutoUpdater::HttpFailure(TcpConnection& connection) {
  connection.close();
  errorText_ = "Error with HTTP download";
  return false;
}

bool AutoUpdater::HttpDownload() {
  SetStatus("Connecting to HTTP server...");
  TcpConnection connection([this] { return UserAborted(); });
  if (!PollAbort()) return HttpAbort(connection);
  if (!connection.connectTo(settings_.web.host, settings_.web.port) ||
      !connection.send(setupProgramRequest(settings_.webHostText, caller_))) {
    return UserAborted() ? HttpAbort(connection) : HttpFailure(connection);
  }

  const std::optional<std::string> status = connection.readLine();
  const bool statusOk = status && httpStatusIsOk(*status);
  std::optional<std::int64_t> total;
  for (;;) {
    const std::optional<std::string> line = connection.readLine();
    // Polled before the missing line is judged, because an abort also ends the wait for a line and
    // must not be reported as an HTTP error.
    if (!PollAbort()) return HttpAbort(connection);
    if (!line) return HttpFailure(connection);  // the headers never ended
    if (line->find_first_not_of(" \t") == std::string::npos) break;
    if (const std::optional<std::int64_t> length = contentLength(*line)) {
      // A repeated Content-Length replaces the earlier one, so the last one counts.
      total = length;
      SetStatus(std::to_string(*total) + " bytes");
      if (!PollAbort()) return HttpAbort(connection);
    }
  }
  // The status is judged only after the headers have been read, so a refusal and a missing length
  // end the same way.
  if (!statusOk || !total) return HttpFailure(connection);

  DownloadFile file(folder_->target());
  if (!file.isOpen()) return HttpFailure(connection);
  std::int64_t received = 0;
  std::size_t chunk = kFirstChunk;
  do {
    // Never asks for more than is left. With 40000 bytes announced and full reads, the first asks
    // for 32768 and the second for 7232; that is below the chunk, which halves to 16384, and the
    // loop ends because all bytes are in.
    const auto wanted = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(chunk), *total - received));
    const std::string block = connection.read(wanted);
    if (!file.write(block)) return HttpFailure(connection);
    received += static_cast<std::int64_t>(block.size());
    // Short reads bound the loop: eight of them take the chunk from 32768 to 128, where the loop
    // gives up. An empty block is written without error but still counts as short.
    if (block.size() < chunk) chunk /= 2;
    SetStatus(httpProgressText(received, *total));
    if (!PollAbort()) return HttpAbort(connection);
  } while (received < *total && chunk > kLowestHttpChunk);
  // Closing comes first so that a failure to write the last buffered bytes also fails the
  // download.
  if (!file.close() || received != *total) return HttpFailure(connection);
  connection.close();
  return true;
}

bool AutoUpdater::FtpDownload() {
  SetStatus("Connecting to FTP server...");
  TcpConnection control([this] { return UserAborted(); });
  if (!FtpLogin(control)) return false;
  if (!FtpTransfer(control)) return false;
  control.send(ftpCommand("QUIT"));
  FtpReply(control);
  control.close();
  return true;
}

// A whole reply: lines up to the first whose fourth character is not "-"; its last line.
std::string AutoUpdater::FtpReply(TcpConnection& control) {
  std::string line;
  // When the connection ends early, the last line received is returned, or an empty string if none
  // came.
  while (const std::optional<std::string> next = control.readLine()) {
    line = *next;
    if (!ftpReplyContinues(line)) break;
  }
  return line;
}

bool AutoUpdater::FtpLogin(TcpConnection& control) {
  if (!control.connectTo(settings_.ftp.host, settings_.ftp.port)) {
    errorText_ = " " + std::to_string(control.errorNumber()) + " socket";
    return false;
  }
  // Each line of a greeting that runs over several lines must carry 220; the first that does not
  // becomes the error text.
  for (;;) {
    const std::string line = control.readLine().value_or("");
    if (ftpReplyCode(line) != 220) {
      errorText_ = line;
      control.close();
      return false;
    }
    if (!ftpReplyContinues(line)) break;
  }
  control.send(ftpCommand("USER anonymous"));
  std::string reply = FtpReply(control);
  // 331 asks for a password. A server that logs the user in at once answers 230, and PASS is then
  // left out.
  if (ftpReplyCode(reply) == 331) {
    control.send(ftpCommand("PASS " + caller_.ClientName));
    reply = FtpReply(control);
  }
  if (ftpReplyCode(reply) != 230) {
    errorText_ = reply;
    control.close();
    return false;
  }
  return true;
}

bool AutoUpdater::FtpTransfer(TcpConnection& control) {
  const std::string target = folder_->target();
  std::error_code ec;
  // Clears what a failed HTTP attempt may have left. The removal's own error is ignored, as the
  // check below looks at whether the file is still there.
  std::filesystem::remove(target, ec);
  if (!target.empty() && std::filesystem::exists(target, ec)) {
    errorText_ = "FTP 1";
    return false;
  }
  DownloadFile file(target);
  if (!file.isOpen()) {
    errorText_ = "FTP 2";
    return false;
  }

  control.send(ftpCommand("PASV"));
  const std::string passive = FtpReply(control);
  if (ftpReplyCode(passive) != 227) {
    errorText_ = passive;
    return false;
  }
  // The data connection goes to the server we are talking to, whatever host the reply names.
  const std::optional<std::uint16_t> port = passivePort(passive);
  TcpConnection data([this] { return UserAborted(); });
  if (!port) {
    errorText_ = passive;
    return false;
  }
  // In passive mode the client opens the data connection, and this is done before RETR asks the
  // server to send.
  if (!data.connectTo(control.peerAddress(), *port)) {
    errorText_ = " " + std::to_string(data.errorNumber()) + " socket";
    return false;
  }

  // Binary mode: in ASCII mode a server may convert line ends, which would damage a program file.
  // The reply is read to keep replies in step with commands, and its code is not judged.
  control.send(ftpCommand("TYPE I"));
  FtpReply(control);
  std::string retrieve = "RETR ";
  retrieve += kRemoteSetupFile;
  control.send(ftpCommand(retrieve));
  const std::string retrieving = FtpReply(control);
  // Codes up to 299 pass, as with 150 for a transfer about to start; 425 or 550 is a refusal.
  if (ftpReplyCode(retrieving) > 299) {
    errorText_ = retrieving;
    return false;
  }
  const std::int64_t total = announcedSize(retrieving);
  std::int64_t received = 0;
  std::size_t chunk = kFirstChunk;
  for (;;) {
    const std::string block = data.read(chunk);
    if (block.size() < chunk) chunk /= 2;
    // An empty block is taken as the end of the data; whether that was the whole file is settled
    // by the size check below.
    if (block.empty()) break;
    if (!file.write(block)) {
      errorText_ = "Error during download";
      return false;
    }
    received += static_cast<std::int64_t>(block.size());
    SetStatus(ftpProgressText(received, total));
    if (!PollAbort()) {
      aborted_ = true;
      control.close();
      return false;
    }
  }
  // Takes the reply that follows the transfer, so that FtpDownload reads the answer to QUIT and
  // not this one. Success rests on the byte count, not on its code.
  FtpReply(control);
  const bool whole = file.close() && received == total;
  if (!whole) errorText_ = "Error during download";
  return whole;
}

void AutoUpdater::RunDownload() {
  const std::string target = folder_ ? folder_->target() : std::string();
  bool ran = false;
  // The order matters: the signature is checked and stripped first, and only a file that passes
  // becomes executable. A failed check, a failed chmod and a failed start all end in the same
  // message.
  if (!target.empty() && checkAndStripSetup(target, settings_.publicKeyHex) == SetupCheck::Good &&
      ::chmod(target.c_str(), S_IRWXU) == 0) {
    ran = brisko::system::runAndWait(target, {}) != -1;
  }
  if (!ran) UpdateMsgBox("Unable to open file, try again.", SystemIcon::Exclamation);
}

void AutoUpdater::OpenUpgradePage() {
  const std::string text = internetShortcutFileText(settings_.upgradePage);
  // atomicRewrite returns a true value on failure, hence the negation. The page is opened even
  // when the shortcut could not be written, and one box covers either failure.
  const bool written = !atomicRewrite(
      programFolder_ + "/Brisko.url",
      ConstBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // A browser opens the page itself; few desktops know what to do with the shortcut file.
  const bool opened = brisko::system::openWithDesktop(settings_.upgradePage);
  if (!written || !opened) {
    UpdateMsgBox("Error attempting to open internet application.", SystemIcon::None);
  }
}

void AutoUpdater::RestartCaller() {
  const std::optional<std::string> program = restartProgramFor(caller_.ProgramCode, programFolder_);
  if (!program) return;
  if (!brisko::system::spawnDetached(*program, {})) {
    UpdateMsgBox("Error attempting to open program", SystemIcon::None);
  }
}

int AutoUpdater::UpdateMsgBox(const std::string& text, SystemIcon icon, SystemButtons buttons,
                              int defaultButton) {
  return dialogs::showSystemMessageBox({.title = QStringLiteral("Brisko Auto Update"),
                                        .text = toQt(text),
                                        .buttons = buttons,
                                        .icon = icon,
                                        .defaultButton = defaultButton,
                                        .owner = window_ && window_->isVisible() ? window_.data()
                                                                                 : nullptr});
}

}  // namespace brisko::autodl
