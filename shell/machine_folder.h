// The folder of the per-machine files (recent folders, passwords, menu settings) and of
// new client folders: the program folder, or the user's suite folder when the program
// folder cannot be written (a system-wide install).
#pragma once

#include <string>

namespace brisko::shell {

// Ends with "/". The user's suite folder is made on first use and seeded with the files
// that ship beside the programs (help pages, layouts).
std::string machineFolder();

// The choice behind machineFolder, for given folders (without trailing "/"): returns
// programFolder when it is writable, else userFolder after seeding it. Seeding copies every
// plain, non-executable file of programFolder that userFolder lacks; files already there
// are kept as the user changed them.
std::string chooseMachineFolder(const std::string& programFolder, const std::string& userFolder,
                                bool programFolderWritable);

}  // namespace brisko::shell
