/*
 * Shows a fixed notice and returns; nothing is counted here.
 */
#include "library/frame/max_warn.h"

#include "library/dialogs/message_box.h"

void MAXWARN() { MBPLAINMSG("Maximum capacity has been reached"); }
