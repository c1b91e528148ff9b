#include "records/FrameAccess.h"

#include <wx/debug.h>
#include <wx/thread.h>

#include <atomic>
#include <cmath>

namespace {

// Atomic: worker threads may ask while no frame is installed.
std::atomic<CMainFrameAccess*> g_frame{nullptr};

// The installed frame, for the accessors. The frame is a window: it is
// reached from the main thread only, and a call from another thread is a
// fault of the caller. Without a frame the neutral answers are safe from
// any thread.
CMainFrameAccess* Frame()
{
    CMainFrameAccess* frame = g_frame;
    if (frame)
        wxASSERT_MSG(wxIsMainThread(), "the main frame is reached from a thread other than the main thread");
    return frame;
}

}  // namespace

void SetMainFrameAccess(CMainFrameAccess* access)
{
    if (access || g_frame)
        wxASSERT_MSG(wxIsMainThread(), "the main frame is installed from a thread other than the main thread");
    g_frame = access;
}

CMainFrameAccess* GetMainFrameAccess()
{
    return Frame();
}

CVersionNumber GetApplicationVersion()
{
    return CVersionNumber(1, 0, 6);
}

double GetCurrentZoom()
{
    CMainFrameAccess* frame = Frame();
    if (!frame)
        return 1.0;
    const double zoom = frame->GetCurrentZoom();
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

bool IsDragInProgress()
{
    CMainFrameAccess* frame = Frame();
    return frame && frame->IsDragInProgress();
}

wxString GetCurrentPaletteName()
{
    CMainFrameAccess* frame = Frame();
    return frame ? frame->GetCurrentPaletteName() : wxString();
}

void SetCurrentPaletteName(const wxString& name)
{
    if (CMainFrameAccess* frame = Frame())
        frame->SetCurrentPaletteName(name);
}

std::vector<ColorPalette> GetPalettes()
{
    CMainFrameAccess* frame = Frame();
    return frame ? frame->GetPalettes() : std::vector<ColorPalette>();
}

std::vector<wxString> GetPaletteNames()
{
    CMainFrameAccess* frame = Frame();
    return frame ? frame->GetPaletteNames() : std::vector<wxString>();
}

void SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names)
{
    if (CMainFrameAccess* frame = Frame())
        frame->SetPalettes(palettes, names);
}

int GetUndoDepth()
{
    CMainFrameAccess* frame = Frame();
    return frame ? frame->GetUndoDepth() : kDefaultUndoDepth;
}

CPictureLibrary* GetFeatureLibrary()
{
    CMainFrameAccess* frame = Frame();
    return frame ? frame->GetFeatureLibrary() : nullptr;
}

CPictureLibrary* GetTextureLibrary()
{
    CMainFrameAccess* frame = Frame();
    return frame ? frame->GetTextureLibrary() : nullptr;
}

bool GetLayerExpansionStates(std::vector<bool>& states)
{
    CMainFrameAccess* frame = Frame();
    if (!frame)
        return false;
    states = frame->GetLayerExpansionStates();
    return true;
}

void ShowInformation(const wxString& text)
{
    if (CMainFrameAccess* frame = Frame())
        frame->ShowInformation(text);
}
