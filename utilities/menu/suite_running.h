// Whether a program of the suite is running. The menu cannot list other programs' windows
// here; each program holds its single-instance lock while it runs, and that is asked instead.
#pragma once

namespace brisko::menu {

// IsSuiteWindowOpen: true when a suite program other than the menu holds its lock in the
// user's runtime folder.
bool IsSuiteWindowOpen();

}  // namespace brisko::menu
