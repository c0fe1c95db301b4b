/*
 * Allocates the state on the first call, whichever static object makes it.
 */
#include "library/frame/library_state.h"

LibraryState& libraryState() {
  static LibraryState* const state = new LibraryState;
  return *state;
}
