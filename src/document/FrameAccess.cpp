/*
 * Forwards questions about the main frame to one registered access object, and answers with
 * neutral defaults while none is registered, so callers need no null check except on the library
 * pointers.
 */
#include "document/FrameAccess.h"

#include <cmath>

namespace {

// Not owned: nothing here deletes it, so it must be set back to null before the object goes.
CMainFrameAccess* g_frame = nullptr;

}  // namespace

void SetMainFrameAccess(CMainFrameAccess* access)
{
    g_frame = access;
}

CMainFrameAccess* GetMainFrameAccess()
{
    return g_frame;
}

CVersionNumber GetApplicationVersion()
{
    return CVersionNumber(1, 0, 6);
}

double GetCurrentZoom()
{
    if (!g_frame)
        return 1.0;
    const double zoom = g_frame->GetCurrentZoom();
    // A zoom of 0, below 0, infinite or NaN becomes 1.0, so callers can divide by the result; 0.25
    // passes unchanged.
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

bool IsDragInProgress()
{
    return g_frame && g_frame->IsDragInProgress();
}

wxString GetCurrentPaletteName()
{
    return g_frame ? g_frame->GetCurrentPaletteName() : wxString();
}

void SetCurrentPaletteName(const wxString& name)
{
    // Without a frame the name is dropped, not kept for later.
    if (g_frame)
        g_frame->SetCurrentPaletteName(name);
}

std::vector<ColorPalette> GetPalettes()
{
    return g_frame ? g_frame->GetPalettes() : std::vector<ColorPalette>();
}

std::vector<wxString> GetPaletteNames()
{
    return g_frame ? g_frame->GetPaletteNames() : std::vector<wxString>();
}

void SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names)
{
    if (g_frame)
        g_frame->SetPalettes(palettes, names);
}

int GetUndoDepth()
{
    return g_frame ? g_frame->GetUndoDepth() : kDefaultUndoDepth;
}

CPictureLibrary* GetFeatureLibrary()
{
    return g_frame ? g_frame->GetFeatureLibrary() : nullptr;
}

CPictureLibrary* GetTextureLibrary()
{
    return g_frame ? g_frame->GetTextureLibrary() : nullptr;
}
