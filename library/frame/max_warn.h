// The notice callers show when a file has reached its record limit; they refuse the
// addition themselves.
#pragma once

// Shows "Maximum capacity has been reached".
void MAXWARN();
