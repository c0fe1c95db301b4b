// E-mailing data files: the message EMAILHEADER opened with attachments gets one base64 part
// per file, then it and the connection are ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace brisko::mail {

// The base64 lines of a file: one line per 57 bytes (76 characters for a full block).
std::vector<std::string> base64Lines(const std::vector<std::uint8_t>& bytes);

}  // namespace brisko::mail

// Sends the data files of program `programId` found in `dataFolder` (its list of the backup
// sets). For 99 `dataFolder` holds a folder, "@@@" and one file name: that file is sent under
// its whole name and the argument comes back holding the folder alone. Shows "Sending data
// files... n%" meanwhile and "Finished sending" at the end; 1 when the server took the message.
// The ledger's files are refused while payables holds the folder, and payables' while the
// ledger does. A file that cannot be read stops the message unsent.
std::int32_t EMAILBIN2MIME(std::int32_t programId, std::string& dataFolder, QWidget* owner);
