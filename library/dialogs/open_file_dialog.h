// The file-open chooser the library's own setup dialogs use.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

// `filter` holds name and pattern pairs separated by "|" ("Pictures|*.bmp;*.jpg|All|*.*"), the
// first pair selected; an empty `initialFolder` means the current folder; an empty `title` the
// chooser's own. `flags` is kept for the callers' sake; the chooser always wants an existing file.
// Returns the full path chosen, "" on cancel.
std::string OPENFILEDIALOG(QWidget* owner, const std::string& title, const std::string& fileName,
                           const std::string& initialFolder, const std::string& filter,
                           const std::string& defaultExt, std::int32_t flags);
