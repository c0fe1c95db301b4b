#include "shell/list_helpers.h"

#include "library/lists/list_routines.h"
#include "shell/input_frm.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

std::string typeAheadSearchText(const std::string& typedSoFar, int lastKeySeconds, int nowSeconds, char key) {
  const bool paused = nowSeconds - lastKeySeconds > 3;
  return (paused ? std::string() : typedSoFar) + key;
}

void ListTypeAhead(forms::Control& list, int& keyAscii, bool isCombo) {
  // Enter and the other control characters (Ctrl+A, Backspace, Esc) pass: they search nothing.
  if (keyAscii < 32) return;
  ShellGlobals& g = shellGlobals();
  const int now = secondsSinceMidnight();
  std::string text = typeAheadSearchText(g.TypeAheadText, g.TypeAheadTime, now, static_cast<char>(keyAscii));
  // A text no item begins with has been reported by the search; typing starts afresh.
  g.TypeAheadText = LISTSEARCH(list.hWnd(), text, isCombo ? -1 : 0) < 0 ? std::string() : text;
  keyAscii = 0;
  g.TypeAheadTime = now;
}

void SelectListRow(forms::ListBox& list, int row) {
  if (list.ListCount() == 0) return;
  SELECTLIST(list.hWnd(), 0);
  list.SetSelected(row, true);
  list.SetTopIndex(row);
}

void SelectAllRows(forms::ListBox& list) {
  SELECTLIST(list.hWnd(), -1);
  if (list.ListCount() > 0) list.SetTopIndex(list.ListCount() - 1);
  if (list.Visible()) list.SetFocus();
}

}  // namespace brisko::shell
