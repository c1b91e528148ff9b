// The colours of the property panels' colour buttons: a record's ARGB shown
// opaque (its transparency is the separate opacity), and a picked colour
// stored opaque whatever alpha the button had.
#pragma once

#include <wx/colour.h>

#include <cstdint>

inline wxColour PanelColourOf(uint32_t argb)
{
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, 0xFF);
}

inline uint32_t PanelOpaqueArgb(const wxColour& colour)
{
    return 0xFF000000u | (uint32_t(colour.Red()) << 16) | (uint32_t(colour.Green()) << 8) | colour.Blue();
}
