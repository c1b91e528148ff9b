// Colours of the user-interface themes. Theme 1 is the dark theme; every
// other number keeps the system colours (an unset colour, which a window
// takes as "use the toolkit's default").
#pragma once

#include <wx/colour.h>

class CThemeColors {
public:
    // Text of labels and other controls: (241, 241, 241).
    static wxColour GetTextColour(int theme);
    // Dialogs, panels and panes: (37, 37, 38).
    static wxColour GetWindowBackground(int theme);
    // The tool palette and the tool-option toolbars: (55, 55, 59).
    static wxColour GetToolbarBackground(int theme);
    // A few controls of the layers window and the tool palette: (62, 62, 64).
    static wxColour GetSecondaryForeground(int theme);
};
