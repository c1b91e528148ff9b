// Plain descriptions of a shadow, a solid fill and a texture: just the values
// the drawing helpers of CUtilities read (DrawShadow, DrawTexturedFill). The
// items' property value records carry more (valid masks, archive forms) and
// convert to these implicitly, so item code hands its records over as they
// are.
#pragma once

#include <wx/string.h>

#include <cstdint>

// The red, green and blue of a colour with alpha = opacity x 255 / 100 (an
// opacity outside 0 to 100 counts as the nearer end).
uint32_t ColorWithOpacity(uint32_t color, int opacity);

// A blurred shadow along an outline: its size (the blur spread, zoom 1), its
// opacity in percent and its colour (ARGB; the alpha byte is not used).
struct CShadowStyle {
    int size = 0;
    int opacity = 100;
    uint32_t color = 0xFF000000u;
};

// A flat fill: shown or not, its opacity in percent and its colour.
struct CSolidFillStyle {
    bool show = true;
    int opacity = 100;
    uint32_t color = 0xFF000000u;

    uint32_t GetColorWithOpacity() const { return ColorWithOpacity(color, opacity); }
};

// A picture of the texture library (name within folder), tinted by colour
// through the blend mode (see ColorBlendMode) at the opacity in percent and
// turned by angle degrees.
struct CTextureStyle {
    wxString name;
    wxString folder;
    uint32_t color = 0xFF000000u;
    int opacity = 100;
    int colorBlendMode = 0;
    double angle = 0;
};
