/*
 * Gathers the published release and build numbers line by line, then weighs them against the
 * calling program. Lines are fed in until the reader answers false; the verdict then comes from
 * the first test that holds, so the order of the tests matters.
 */
#include "utilities/autodl/version_info.h"

namespace brisko::autodl {

bool takeVersionLine(const std::string& line, VersionInfoFile& info) {
  // "VE: 3.8" has its separator at 2 and its value from 4; "Date: x" has it at 4 and is skipped.
  if (line.find(": ") != 2) return true;
  const std::string key = line.substr(0, 2);
  const std::string value = line.substr(4);
  if (key == "VE") info.VE = value;
  if (key == "AP") info.AP = wholeNumberOf(value);
  if (key == "AR") info.AR = wholeNumberOf(value);
  if (key == "GL") info.GL = wholeNumberOf(value);
  if (key == "PR") {
    info.PR = wholeNumberOf(value);
    return false;
  }
  return true;
}

VersionVerdict judgeVersion(const UpdaterCommandLine& caller, const VersionInfoFile& info) {
  if (!caller.hasFourFields) return VersionVerdict::ShowReleaseOnly;
  if (info.VE != caller.InstalledVersion) return VersionVerdict::OrderNewRelease;
  if (caller.ProgramCode == "BRISKO") return VersionVerdict::RestartMenu;
  const struct {
    const char* code;
    std::int32_t build;
  } latest[] = {{"KVAR", info.AR}, {"KVAP", info.AP}, {"KVPR", info.PR}, {"KVGL", info.GL}};
  for (const auto& l : latest) {
    // A published build of 100 is current for a stamp of 100 or 120, but not for 99.
    if (caller.ProgramCode == l.code && l.build <= caller.BuildStamp) {
      return VersionVerdict::AskAlreadyCurrent;
    }
  }
  return VersionVerdict::AskUpdateAvailable;
}

}  // namespace brisko::autodl
