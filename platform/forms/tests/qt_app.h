// The one QApplication that the forms tests need, made on first use.
#pragma once

#include <QtWidgets/QApplication>

namespace brisko::forms::testing {

inline QApplication* app() {
  static int argc = 1;
  static char name[] = "platform_forms_tests";
  static char* argv[] = {name, nullptr};
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
  static QApplication* made = new QApplication(argc, argv);
  return made;
}

}  // namespace brisko::forms::testing
