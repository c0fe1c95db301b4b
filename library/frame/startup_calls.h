// The calls every program makes while it starts and ends: the version test, the
// single-instance name and the saved list settings; plus the plain pause.
#pragma once

#include <cstdint>
#include <string>

// -1 when `version` is below 75 (this library serves callers built for 74 or lower), else 0.
std::int32_t TESTDLL(std::int16_t version);

// Takes the single-instance name for the life of the process. True when this process holds
// it now (also after an earlier call with the same name); false when another process holds
// it, so the caller can refuse to start a second copy. When no lock can be made at all the
// result is true: a broken runtime folder must not keep the programs from starting.
bool SETMUTEX(std::string& name);

// 0 at start, anything else at exit. The desktops we run on keep no system-wide list
// animation settings for a program to change, so there is nothing to save or restore.
void SPEEDSETTINGS(std::int32_t restore);

// -1: the programs take the path they took on the modern Windows line.
std::int32_t ISNT();

// Sleeps `seconds` whole seconds; 0 or less returns at once.
void DELAY(std::int16_t seconds);
