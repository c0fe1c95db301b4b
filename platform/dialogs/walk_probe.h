// What a walk needs to see of a program it drives through the X server's input, as a person
// would with the keyboard and the mouse. With BRISKO_WALK_PROBE naming a file and
// BRISKO_WALK_PING_ATOM the number of an X atom, every change of that property on one of the
// program's windows is a "ping": the walk sends one after its keys or clicks, and once the
// program has handled everything the X server sent before it, the file is rewritten whole:
//
//   ping <TAB> n                       pings handled so far
//   active <TAB> path                  the active window
//   focus <TAB> path                   the widget with the keyboard focus
//   widget <TAB> path <TAB> x <TAB> y <TAB> w <TAB> h <TAB> enabled <TAB> text <TAB> sel start <TAB> sel length
//          <TAB> Qt class
//   item <TAB> path <TAB> index <TAB> x <TAB> y <TAB> w <TAB> h <TAB> selected <TAB> text
//   action <TAB> path <TAB> x <TAB> y <TAB> w <TAB> h <TAB> enabled <TAB> text
//
// A path is the object names from the window down to the widget, separated by "/"; an unnamed
// button stands as "[its text]". Places are in screen pixels; only what is on view is listed
// (list items and menu entries where they show), widgets in the order they are stacked, the
// topmost last. Fields are escaped as in the dialog log.
#pragma once

namespace brisko::dialogs {

// Starts the probe when the environment asks for it; nothing otherwise.
void startWalkProbeFromEnvironment();

}  // namespace brisko::dialogs
