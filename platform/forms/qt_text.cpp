/*
 * Converts text between Windows-1252 and QString, passing through UTF-8 in a std::string both
 * ways.
 */
#include "platform/forms/qt_text.h"

#include "runtime/cp1252.h"

namespace brisko::forms {

QString toQt(std::string_view cp1252) {
  return QString::fromStdString(cp1252ToUtf8(cp1252));
}

std::string fromQt(const QString& text) {
  return utf8ToCp1252(text.toStdString());
}

}  // namespace brisko::forms
