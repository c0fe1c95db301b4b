// The system print dialog over a Qt surface's printer: no page range, no selection, no
// printing to a file; the title tells the user that OK starts the job.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace brisko::print {

class QtSurface;

// True on OK; the printer, copies and settings chosen are then the surface's own.
// A surface that prints to a PDF has nothing to choose and is accepted as it is.
bool runPrintDialog(QtSurface& surface, QWidget* owner, const QString& title);

}  // namespace brisko::print
