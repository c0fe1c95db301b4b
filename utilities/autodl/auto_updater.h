// One run of the update checker: ask the maker's web host for the current version, tell the
// user, and on request download the setup program (HTTP, else anonymous FTP), check the
// publisher's signature on it, run it and wait for it. One thread; window events run only
// while it waits on the network or polls for "&Abort".
#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "platform/dialogs/system_message_box.h"
#include "utilities/autodl/download_folder.h"
#include "utilities/autodl/progress_window.h"
#include "utilities/autodl/tcp_connection.h"
#include "utilities/autodl/update_settings.h"
#include "utilities/autodl/updater_command_line.h"

namespace brisko::autodl {

// The program a "No" (or the menu's up-to-date answer) starts again: the accounting programs
// and the menu, from the program folder; nothing for any other code.
std::optional<std::string> restartProgramFor(const std::string& programCode,
                                             const std::string& programFolder);

// The internet-shortcut file's three lines, each ended by CR LF.
std::string internetShortcutFileText(const std::string& url);

class AutoUpdater {
 public:
  AutoUpdater(UpdaterCommandLine caller, UpdateSettings settings, std::string programFolder);
  ~AutoUpdater();

  // The whole run; returns the program's exit code.
  int WinMain();

 private:
  bool InternetConnectionPossible() const;
  void ShowProgressWindow();
  void CloseProgressWindow();
  void SetStatus(const std::string& text);
  bool PollAbort();
  bool UserAborted() const;
  int CheckVersion();
  bool HttpDownload();
  bool HttpAbort(TcpConnection& connection);
  bool HttpFailure(TcpConnection& connection);
  bool FtpDownload();
  bool FtpLogin(TcpConnection& control);
  bool FtpTransfer(TcpConnection& control);
  std::string FtpReply(TcpConnection& control);
  void RunDownload();
  void OpenUpgradePage();
  void RestartCaller();
  int UpdateMsgBox(const std::string& text, dialogs::SystemIcon icon,
                   dialogs::SystemButtons buttons = dialogs::SystemButtons::Ok,
                   int defaultButton = 1);

  UpdaterCommandLine caller_;
  UpdateSettings settings_;
  std::string programFolder_;
  QPointer<ProgressWindow> window_;
  std::unique_ptr<PrivateDownloadFolder> folder_;
  std::string errorText_;
  bool aborted_ = false;
};

}  // namespace brisko::autodl
