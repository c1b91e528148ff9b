#include "ui/ThemeColors.h"

#include <wx/gdicmn.h>

wxColour CThemeColors::GetWindowBackground(int theme)
{
    return theme == 1 ? wxColour(37, 37, 38) : wxNullColour;
}

wxColour CThemeColors::GetTextColour(int theme)
{
    return theme == 1 ? wxColour(241, 241, 241) : wxNullColour;
}
