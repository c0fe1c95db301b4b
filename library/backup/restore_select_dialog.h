// The dialog that asks which programs' data to restore: a check box per program and
// "&Restore" / "&Cancel". To a responder it is an input dialog whose prompt lists the
// check boxes and whose accepted text is the mask (bit n for program n, e.g. "4").
#pragma once

class QWidget;

namespace brisko::backup {

// The mask of the ticked programs; 0 for Cancel or nothing ticked.
int chooseProgramsToRestore(QWidget* owner);

}  // namespace brisko::backup
