// Dial-up connections for mail: the entries of the dial-up stand-in (the user's dialup.conf),
// dialling the entry the last confirmed "E-Mail Settings" dialog chose, and hanging it up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The entry names in file order (Windows-1252); answers their number.
std::int32_t RASENTRYLIST(std::vector<std::string>& names);
// The number of entries that say they are connected (at most 100 looked at).
std::int32_t RASCONNECTIONS();
// Dials entry n (from 1) and waits: 1 when it connected; 0 after "Cannot make connection -
// check your Dial Up Network settings.".
std::int32_t RASDIALENTRY(std::int32_t n);

// 2 when a connection is already active, else RASDIALENTRY of the chosen connection.
std::int32_t EMAILCONNECT();
// Hangs up the chosen entry without waiting; "Problem accessing connection - disconnect
// manually." when there is no such entry.
void EMAILHANGUP();
