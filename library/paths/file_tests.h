// The file tests every program makes on a data folder before it works on it.
#pragma once

#include <cstdint>
#include <string>

// -1 when the file exists, else 0 (an empty name or one without "." never exists).
std::int32_t FILEEXISTS(const std::string& path);
// Opens the file exclusively (creating it empty when missing) and closes it at once.
void FLUSHFILE(const std::string& path);
// Plain copy used by the restore of old diskette sets: 0 on success, 251..255 on failure.
std::uint8_t COPYDATAFILE(const std::string& source, const std::string& destination);
// Opens the document with the desktop's program for it and waits until that program ends.
void SHOWFILE(const std::string& folder, const std::string& fileName);
// -1 (after the message) when the key file of program `which` (0 payroll, 1 ledger,
// 2 payables, 3 receivables) is held by another program, else 0.
std::int32_t PROGRAMISOPEN(const std::string& dataFolder, std::int32_t which);
// 0 when the file can be opened exclusively; 1 after the failure message (the caller ends).
std::int32_t FILELOCKERROR(const std::string& path);
