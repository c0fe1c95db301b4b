/*
 * Lets the user set up the surface's own printer before a job and reports whether to go on.
 */
#include "platform/print/print_dialog.h"

#include <QtPrintSupport/QPrintDialog>

#include "platform/print/qt_surface.h"

namespace brisko::print {

bool runPrintDialog(QtSurface& surface, QWidget* owner, const QString& title) {
  if (surface.printsToPdf()) return true;
  QPrintDialog dialog(&surface.printer(), owner);
  dialog.setWindowTitle(title);
  // The options are set before exec(), so the dialog opens without the choices a job does not
  // support.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace brisko::print
