// Captions: "&" marks the access key and "&&" stands for one "&".
#pragma once

#include <QtCore/QString>
#include <string_view>

namespace brisko::forms {

// The caption as Qt's buttons take it (they share the "&" rule).
QString qtCaption(std::string_view caption);
// The caption as shown where no access key is drawn: the marks removed.
QString plainCaption(std::string_view caption);

}  // namespace brisko::forms
