// Whether a window shows all it holds: the check every screen's test runs. It walks the
// controls that are on view and names each text that its control cuts at the control's
// font: a label's caption (wrapped or not), a button's, check box's or option's caption,
// a frame's title, a text box too low for its font, a control reaching past the container
// that clips it, and a control (or a label's text) hidden in part behind another that is not
// an overlay (the forms layer's Control::SetOverlay, a pick list opening over the screen). Text in a scrolling area may run past the area; the control
// inside must still hold it. Knows Qt's widgets only, so the dialogs layer can check the
// message boxes a script answers without showing them.
#pragma once

#include <QtCore/QStringList>

class QWidget;

namespace brisko::testing {

// One line per fault: "ReportFrm/CmdAll: caption "Select All" needs 80 x 16 px, has 60 x 16".
// Empty when everything fits. `window` need not be shown: what would be on view with it counts.
QStringList screenFitProblems(const QWidget& window);

}  // namespace brisko::testing
