// The texts the update checker sends: its two HTTP requests and the FTP commands, and how it
// reads the FTP server's replies. Every line sent ends in CR LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "utilities/autodl/updater_command_line.h"

namespace brisko::autodl {

inline constexpr char kRemoteSetupFile[] = "Brisko32.exe";

std::string versionFileRequest(const std::string& webHost, const UpdaterCommandLine& caller);
std::string setupProgramRequest(const std::string& webHost, const UpdaterCommandLine& caller);

// "USER anonymous" -> "USER anonymous\r\n".
std::string ftpCommand(const std::string& command);

// The reply's code: the numeric value of its first three characters.
int ftpReplyCode(const std::string& line);

// Whether another line of the same reply follows ("220-Welcome").
bool ftpReplyContinues(const std::string& line);

// The data port a "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)" reply names, p1 x 256 + p2;
// nothing when the reply has no such group. The host it names is not used.
std::optional<std::uint16_t> passivePort(const std::string& line);

// The size a RETR reply gives between its first "(" and the next ")", as in "(40000 bytes)";
// 0 when there is none.
std::int64_t announcedSize(const std::string& line);

// Whether an HTTP status line says 200.
bool httpStatusIsOk(const std::string& statusLine);

// The byte count of a "Content-Length:" header line (any letter case), or nothing when the
// line is no such header or its value is not a count.
std::optional<std::int64_t> contentLength(const std::string& headerLine);

// Progress label texts: "16384 of 1234567 bytes\n1%" while HTTP downloads,
// " 16384 of  1234567 bytes\n1%" while FTP does.
std::string httpProgressText(std::int64_t received, std::int64_t total);
std::string ftpProgressText(std::int64_t received, std::int64_t total);

}  // namespace brisko::autodl
