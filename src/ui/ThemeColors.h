// Colours of the user-interface themes. Theme 1 is the dark theme; every
// other number keeps the system colours.
#pragma once

#include <wx/colour.h>

class CThemeColors {
public:
    // (37, 37, 38) for the dark theme, else the null colour (system colour).
    static wxColour GetWindowBackground(int theme);
    // (241, 241, 241) for the dark theme, else the null colour.
    static wxColour GetTextColour(int theme);
};
