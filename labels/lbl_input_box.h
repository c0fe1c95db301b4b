// The label program's own input box, titled "KVLBL": a prompt, a text box with the default
// text, "&OK" and "&Cancel". Scripts and tests answer it as an input box.
#pragma once

#include <string>

class QWidget;

namespace brisko::labels {

// The text typed on OK; an empty text on Cancel or close.
std::string ShowInputBox(QWidget* owner, const std::string& prompt, const std::string& defaultText);

}  // namespace brisko::labels
