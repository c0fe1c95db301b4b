// Everything the library keeps for the process that loaded it, in one place. Programs that
// load the library each get their own copy; nothing here is shared between processes.
#pragma once

#include <QtGui/QIcon>

#include <memory>
#include <string>
#include <vector>

#include "platform/system/instance_lock.h"

namespace brisko {
class RecordFile;
}

struct LibraryState {
  // The program's short-date pattern and separator, for the date entry routines.
  std::string datePattern;
  std::string dateSeparator;
  // The program's main-window icon, for the library's own windows.
  QIcon programIcon;
  // Single-instance names taken by SETMUTEX; held until the process ends.
  std::vector<std::unique_ptr<brisko::system::InstanceLock>> instanceLocks;
  // Every file the library holds open; the unload closes them all.
  std::vector<brisko::RecordFile*> openFiles;
};

// The process's one state. It is never destroyed, so code that runs while the process ends
// (the unload, families' own static objects) can still reach it.
LibraryState& libraryState();
