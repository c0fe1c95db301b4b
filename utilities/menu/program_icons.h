// The menu's icons, drawn here rather than shipped as files: one per program (XGL, XBUD, XAP,
// XPR, XAR, XLBL) for the icon buttons, and PROGRAM for the window.
#pragma once

#include <QIcon>
#include <string>

namespace brisko::menu {

// By resource name; an unknown name gives an empty icon.
QIcon programIcon(const std::string& name);

}  // namespace brisko::menu
