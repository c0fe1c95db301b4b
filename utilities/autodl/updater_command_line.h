// The update checker's one argument: the caller's code, its version, an identifying text of the
// user's copy and the caller's build as a day number, separated by commas.
#pragma once

#include <cstdint>
#include <string>

namespace brisko::autodl {

struct UpdaterCommandLine {
  std::string ProgramCode = "Duzu DO";  // "KVPR", "KVGL", "KVAP", "KVAR", "KVBUDGET", "BRISKO"
  std::string InstalledVersion;         // "3.8"
  std::string ClientName = "UNKNOWN";
  std::int32_t BuildStamp = 0;
  bool hasFourFields = false;  // else the fields keep the values above
};

// Parses the whole command line. Anything but exactly four fields gives the defaults. Control
// characters (CR, LF, NUL and the rest) are dropped from every field, since the fields go into
// request lines and FTP commands.
UpdaterCommandLine parseUpdaterCommandLine(const std::string& commandLine);

// The program's arguments joined by blanks into the one command line they were typed as.
std::string joinArguments(int argc, const char* const* argv);

// The numeric value of a text to the nearest integer, 0 when it does not fit 32 bits.
std::int32_t wholeNumberOf(const std::string& text);

}  // namespace brisko::autodl
