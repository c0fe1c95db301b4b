// The version text built into every program file, in place of a version resource: a marker
// "@(#)Brisko version <major>.<minor> revision <revision>" that the menu finds by reading the
// file, without running the program. Each program links brisko_version, which holds its one
// marker; the numbers come from the build (the project's version and BRISKO_REVISION).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brisko::system {

struct ProgramVersionNumbers {
  int major = 0;
  int minor = 0;
  int revision = 0;
  bool operator==(const ProgramVersionNumbers&) const = default;
};

// The marker's fixed beginning.
inline constexpr std::string_view kVersionMarkerPrefix = "@(#)Brisko version ";

// The numbers of a marker text that begins at the start of `text`; nullopt when it holds none.
// The revision is 0 when its part is missing.
std::optional<ProgramVersionNumbers> parseVersionMarker(std::string_view text);

// The numbers of the first whole marker in the file; nullopt when the file cannot be read or
// holds none.
std::optional<ProgramVersionNumbers> versionInProgramFile(const std::string& path);

// This program's own numbers, read from its marker (link brisko_version).
ProgramVersionNumbers builtVersion();

}  // namespace brisko::system
