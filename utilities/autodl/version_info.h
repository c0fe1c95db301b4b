// The maker's version file "/_version.kv" and what the update checker makes of it.
#pragma once

#include <cstdint>
#include <string>

#include "utilities/autodl/updater_command_line.h"

namespace brisko::autodl {

struct VersionInfoFile {
  std::string VE;  // the current release's version text, compared as text
  std::int32_t AP = 0;  // latest build day numbers per program
  std::int32_t AR = 0;
  std::int32_t GL = 0;
  std::int32_t PR = 0;
};

// Takes one line of the reply (without its line end). A line counts when its first ": "
// stands right after a two-letter key; other lines (status line, headers) are passed over.
// False once the PR line, the file's last, has been read.
bool takeVersionLine(const std::string& line, VersionInfoFile& info);

// What the version check leads to.
enum class VersionVerdict {
  ShowReleaseOnly,     // no proper command line: the release is only shown
  OrderNewRelease,     // another release is out: it can be ordered
  RestartMenu,         // the menu asked and is on the release: shown, then the menu again
  AskAlreadyCurrent,   // the caller's build is the latest: download anyway? (No by default)
  AskUpdateAvailable,  // a newer build, or a program without a build number: download?
};

VersionVerdict judgeVersion(const UpdaterCommandLine& caller, const VersionInfoFile& info);

}  // namespace brisko::autodl
