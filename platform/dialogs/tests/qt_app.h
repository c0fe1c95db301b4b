// The one QApplication that widget tests need, made on first use.
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>
#include <ostream>

namespace brisko::dialogs::testing {

inline QApplication* app() {
  static int argc = 1;
  static char name[] = "platform_dialogs_tests";
  static char* argv[] = {name, nullptr};
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
  static QApplication* made = new QApplication(argc, argv);
  return made;
}

}  // namespace brisko::dialogs::testing

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{';
  for (const QString& s : list) *out << "\n  \"" << s.toStdString() << '"';
  *out << " }";
}
