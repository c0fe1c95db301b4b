#include "library/frame/library_entry.h"

#include "library/frame/library_state.h"
#include "library/frame/open_files.h"

void libraryAttach() { libraryState(); }

void libraryDetach() { closeAllLibraryFiles(); }

namespace {

// Runs at load and at unload (dlclose or the end of the process). Thread attach and detach
// have no counterpart here, and no other reason can reach a shared object.
struct LibraryLifetime {
  LibraryLifetime() { libraryAttach(); }
  ~LibraryLifetime() { libraryDetach(); }
};

const LibraryLifetime lifetime;

}  // namespace
