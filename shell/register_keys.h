// The keys a register screen's scroll bar takes while browsing, shared by every register.
#pragma once

namespace brisko::shell {

enum class RegisterKey { None, Leave, Insert, Delete, Add };

// Esc leaves the screen, Ins inserts, Del deletes, the "+" keys add; any of them is used up
// (keyCode 0). Other keys are left as they are.
RegisterKey registerBrowseKey(int& keyCode);

}  // namespace brisko::shell
