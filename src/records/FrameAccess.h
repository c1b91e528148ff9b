// The state that items, records and controls read from the main frame (zoom,
// drag state, colour palettes, settings, picture libraries), reached through
// free functions. The main frame lends itself by installing a
// CMainFrameAccess when it is created and removing it when it is destroyed;
// while none is installed (tests, tools, start-up) every accessor answers a
// neutral value, so the model, the archive and the records run with no main
// frame and no display.
//
// The frame is a window of the toolkit: while one is installed, every
// accessor asserts that it runs on the main thread (without a frame the
// neutral answers may be asked from any thread).
#pragma once

#include "render/VersionNumber.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CPictureLibrary;

// A colour palette: 32-bit ARGB colours.
using ColorPalette = std::vector<uint32_t>;

class CMainFrameAccess {
public:
    virtual ~CMainFrameAccess() = default;
    // Zoom factor of the frame's view context.
    virtual double GetCurrentZoom() const = 0;
    // A mouse drag is under way in the active view.
    virtual bool IsDragInProgress() const = 0;
    // The palette chosen in the active view ("My Palette" without one).
    virtual wxString GetCurrentPaletteName() const = 0;
    virtual void SetCurrentPaletteName(const wxString& name) = 0;
    virtual std::vector<ColorPalette> GetPalettes() const = 0;
    virtual std::vector<wxString> GetPaletteNames() const = 0;
    virtual void SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names) = 0;
    // The "Undo Redo Depth" setting.
    virtual int GetUndoDepth() const = 0;
    virtual CPictureLibrary* GetFeatureLibrary() const = 0;
    virtual CPictureLibrary* GetTextureLibrary() const = 0;
    // The layers pane's tree state: one entry per node in depth-first order
    // from the root, true for a node with children that is expanded.
    virtual std::vector<bool> GetLayerExpansionStates() const = 0;
    // Shows text (translated already) in a message box captioned
    // "Quillmere" with the information icon, no parent window and the
    // default position; returns when the user has closed it.
    virtual void ShowInformation(const wxString& text) = 0;
};

// Installs (or, with null, removes) the main frame's access. Not owned.
void SetMainFrameAccess(CMainFrameAccess* access);
CMainFrameAccess* GetMainFrameAccess();

// The version of this program, written into every file: 1.0.6. A process
// constant, the same with or without a main frame.
CVersionNumber GetApplicationVersion();

// Undo depth used when there is no main frame.
constexpr int kDefaultUndoDepth = 50;

// 1.0 without a main frame (and whenever the frame reports a zoom that is
// not a positive finite number).
double GetCurrentZoom();
// False without a main frame.
bool IsDragInProgress();
// Empty without a main frame.
wxString GetCurrentPaletteName();
// Does nothing without a main frame.
void SetCurrentPaletteName(const wxString& name);
// Empty without a main frame.
std::vector<ColorPalette> GetPalettes();
std::vector<wxString> GetPaletteNames();
// Does nothing without a main frame.
void SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names);
// kDefaultUndoDepth without a main frame.
int GetUndoDepth();
// Null without a main frame.
CPictureLibrary* GetFeatureLibrary();
CPictureLibrary* GetTextureLibrary();
// The layers pane's expansion states; false, with states untouched, without a
// main frame.
bool GetLayerExpansionStates(std::vector<bool>& states);
// Tells the user something, such as why an edit was refused, in the main
// frame's information box; text is shown as given (callers translate it).
// Nobody is told without a main frame.
void ShowInformation(const wxString& text);
