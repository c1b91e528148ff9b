// The property panel of paths, of the selected paths or of the Path tool's
// next path: below the frame's top rows the width of the branches (Size, 20
// to 800 px), then the sections Edge (colour, Size 5 to 180 px and opacity
// of the line along both borders of the band, and the edge's own texture in
// a box switched by its "Show": sample and picker, colour, scale and blend
// mode), Texture (sample and picker, colour, scale, opacity and blend mode),
// Solid Fill (colour and opacity 10 to 100%) and Soft Edge (Spread 10 to
// 180 px), each switched on or off by its header box; at least one of
// Edge, Texture and Solid Fill stays on, Soft Edge is free. The area panel
// frame (ui/panels/AreaPropPanel.h) with the path's edge as its Outline.
//
// A selected path whose branches differ in width, or a selection of paths
// of different widths, shows no Size and sends none unless one is typed;
// the tool's record and a preset always show it. A record whose own valid
// mask differs from the one shown is shown anew, so that a Size valid for an
// earlier selection never reaches a later one.
#pragma once

#include "items/path/PathProperties.h"
#include "ui/panels/AreaPropPanel.h"

enum { ID_PATH_PANEL = 12399, ID_PATH_PREVIEW, ID_PATH_SAVE_PRESET, ID_PATH_NAME, ID_PATH_SIZE };

class CPathPropPanel : public TAreaPropPanel<CPathProperties> {
public:
    CPathPropPanel();

protected:
    void CreateSections(wxBoxSizer* top) override;
    // A preset's Size is shown and sent.
    void PreparePreset(CPathProperties& preset) override;

    wxDECLARE_DYNAMIC_CLASS(CPathPropPanel);
};
