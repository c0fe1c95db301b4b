// New client folders: which names may become a folder under the machine folder, and making it.
#pragma once

#include <string>

enum class ClientFolderCheck {
  Ready,          // the folder exists now and holds no configuration of the program
  InvalidName,    // \ / : * ? < > |, a control character, "." or ".."
  AlreadyUsed,    // the folder holds <exeStem>.CFG
  CannotCreate,
};

// Whether `name` (Windows-1252) can name a file or folder of its own: no path separators or
// other refused characters, no control characters, not "." or "..", not empty.
bool isUsableClientName(const std::string& name);

// The client's folder: `baseFolder` (ending in "/") and the name as the file system spells it
// (UTF-8), with a trailing "/".
std::string clientFolderPath(const std::string& baseFolder, const std::string& name);

// Checks the name and makes <baseFolder><name>/ (an existing folder is taken when it holds no
// <exeStem>.CFG in any letter case).
ClientFolderCheck checkClientFolder(const std::string& baseFolder, const std::string& name,
                                    const std::string& exeStem);

// The same with the library's messages: "Invalid Path", "Path has already been used for "
// and the stem, "Error creating the new path". True when the folder may be used and exists.
bool NEWCLIENTFOLDER(const std::string& baseFolder, const std::string& name, const std::string& exeStem);
