/*
 * Each getter passes its fixed RGB triple through one helper, which alone tests the theme number.
 */
#include "ui/ThemeColors.h"

namespace {

wxColour Dark(int theme, unsigned char r, unsigned char g, unsigned char b)
{
    // A default-constructed wxColour fails IsOk(), so callers can tell it from a real colour,
    // black included.
    return theme == 1 ? wxColour(r, g, b) : wxColour();
}

}  // namespace

wxColour CThemeColors::GetTextColour(int theme) { return Dark(theme, 241, 241, 241); }
wxColour CThemeColors::GetWindowBackground(int theme) { return Dark(theme, 37, 37, 38); }
wxColour CThemeColors::GetToolbarBackground(int theme) { return Dark(theme, 55, 55, 59); }
wxColour CThemeColors::GetSecondaryForeground(int theme) { return Dark(theme, 62, 62, 64); }
