// Loading and unloading of the library within a process. A static object of the library
// calls these when the library is loaded and when it is unloaded or the process ends.
#pragma once

// Nothing to prepare: all state starts empty.
void libraryAttach();
// Closes every file still in the table of open files.
void libraryDetach();
