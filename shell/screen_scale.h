// Screens keep their design layout in a normal main window and grow with it when it is
// maximised. The shell does this for every work screen it shows (ShowScreen) and again on
// each change of the window's state, so no screen carries code of its own for it.
#pragma once

namespace brisko::forms {
class Form;
}

namespace brisko::shell {

// The ratio of the maximised work area to the design size. `state` 0 at entry; -1 afterwards
// when maximised, and DesignScaleWidth/Height then hold the scaled design size.
float GetScaleRatio(int& state);

// Brings the screen's controls, their places, sizes and fonts, to the window's state: times
// the ratio when maximised, back to the design when not. A screen scaled already is not
// scaled twice; going back restores the design exactly. Returns the ratio.
float ScaleFormControls(forms::Form& form);

// A dialog in a maximised window: its controls and its own size scaled.
void ScaleDialog(forms::Form& form);

// ScaleFormControls, then the screen placed centred at the top of the work area: its design
// size, times the ratio (within DesignScaleWidth x DesignScaleHeight) when maximised. From
// then on the screen follows each change of the window's state by itself.
void FitScreenToWindow(forms::Form& form);
// A design length in twips at the screen's present scale, for a screen that lays controls
// out as it runs.
int ScaledTwips(const forms::Form& form, int twips);

// Back to the design, places, fonts and size, so that the screen's own code, as it loads and
// activates, works on the design before FitScreenToWindow scales it again.
void UnscaleScreen(forms::Form& form);

}  // namespace brisko::shell
