/*
 * Keeps plain pointers to record files in the library state, each at most once. LibraryFile enters
 * its member when built and removes it when destroyed, before the pointer would dangle.
 */
#include "library/frame/open_files.h"

#include <algorithm>

#include "library/frame/library_state.h"

void registerLibraryFile(brisko::RecordFile& file) {
  auto& files = libraryState().openFiles;
  if (std::find(files.begin(), files.end(), &file) == files.end()) files.push_back(&file);
}

void unregisterLibraryFile(brisko::RecordFile& file) {
  auto& files = libraryState().openFiles;
  files.erase(std::remove(files.begin(), files.end(), &file), files.end());
}

void closeAllLibraryFiles() {
  for (brisko::RecordFile* file : libraryState().openFiles) file->close();
}

LibraryFile::LibraryFile() { registerLibraryFile(file_); }

LibraryFile::~LibraryFile() {
  unregisterLibraryFile(file_);
  file_.close();
}

bool LibraryFile::open(const std::string& path, std::size_t recordLength,
                       brisko::RecordFile::Mode mode, brisko::FileError* err) {
  file_.close();
  // Assigning into file_ keeps its address, which is the one the table holds.
  file_ = brisko::RecordFile::open(path, recordLength, mode, err);
  return file_.isOpen();
}
