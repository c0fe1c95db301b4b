// The table of files the library holds open. Families that keep a file open between calls
// enter it here, so that unloading the library (or an error that ends the program) closes it.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/record_file.h"

// Enters `file` in the table. The owner must remove it before the RecordFile object is
// destroyed or moved; LibraryFile below does that on its own.
void registerLibraryFile(brisko::RecordFile& file);
void unregisterLibraryFile(brisko::RecordFile& file);

// Closes every file in the table. The entries stay, so a file opened again later is still
// closed by the next call.
void closeAllLibraryFiles();

// A record file that sits in the table for its whole life.
class LibraryFile {
 public:
  LibraryFile();
  ~LibraryFile();
  LibraryFile(const LibraryFile&) = delete;
  LibraryFile& operator=(const LibraryFile&) = delete;

  // Opens `path`, closing whatever was open before; false with *err set on failure.
  bool open(const std::string& path, std::size_t recordLength, brisko::RecordFile::Mode mode,
            brisko::FileError* err = nullptr);
  void close() { file_.close(); }
  bool isOpen() const { return file_.isOpen(); }

  brisko::RecordFile& operator*() { return file_; }
  brisko::RecordFile* operator->() { return &file_; }
  const brisko::RecordFile* operator->() const { return &file_; }

 private:
  brisko::RecordFile file_;
};
