/*
 * Keeps the values in the process-wide library state; the getters return references into it, so a
 * later SETDATEFMT changes what a kept reference reads.
 */
#include "library/frame/date_settings.h"

#include "library/frame/library_state.h"

void SETDATEFMT(std::string& pattern, std::string& separator, const QIcon& icon) {
  LibraryState& state = libraryState();
  state.datePattern = pattern;
  state.dateSeparator = separator;
  state.programIcon = icon;
}

const std::string& libraryDatePattern() { return libraryState().datePattern; }
const std::string& libraryDateSeparator() { return libraryState().dateSeparator; }
const QIcon& libraryIcon() { return libraryState().programIcon; }
