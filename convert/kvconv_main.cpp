// KVCONV: converts a client's older DOS books into the suite's files, once. It has no data of
// its own and no command line; its window asks for the folders.
#include <QtWidgets/QApplication>

#include "convert/conv_frm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  brisko::convert::ConvFrm frm;
  frm.Show();
  return app.exec();
}
