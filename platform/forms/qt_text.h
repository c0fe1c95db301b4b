// Text crossing between the programs (Windows-1252 bytes) and Qt (QString).
#pragma once

#include <QtCore/QString>
#include <string>
#include <string_view>

namespace brisko::forms {

QString toQt(std::string_view cp1252);
// Characters Windows-1252 cannot hold become "?".
std::string fromQt(const QString& text);

}  // namespace brisko::forms
