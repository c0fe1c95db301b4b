// The recently used data folders, kept in the program folder: KVHIST2.DAT holds 26 entries
// of 260 bytes (newest first), KVHIST.DAT a copy of the first eleven for older readers.
#pragma once

#include <cstdint>
#include <string>

// Entry i (0..25) without trailing blanks; "" for an index out of range.
std::string GETDPATH(const std::string& programFolder, std::int32_t i);
// Merges the entries of KVHIST.DAT into KVHIST2.DAT (theirs first).
void UPDATEPATHS(const std::string& programFolder);
// Makes dataFolder entry 0, moving the newer entries down one place.
void UPDATEDPATH(const std::string& programFolder, const std::string& dataFolder);
// Removes entry i (0..25); later entries move up.
void REMOVEDPATH(const std::string& programFolder, std::int32_t i);
