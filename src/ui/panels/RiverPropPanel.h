// The property panels of rivers and streams, of the selected items or of
// the tool's next item.
//
// The river's: below the frame's top rows the dash Style of the river's
// line and its Start Size and End Size (1 to 40 px), then the sections
// Outline (colour, size 1 to 5 px, opacity), Shoreline (the shorelines
// along the banks: colour, size 1 to 5 px, opacity), Texture and Solid
// Fill; at least one of them stays on. A broken-line Style draws neither
// outline nor shorelines and one width: choosing one hides both (and
// shows the fill), and while the river has one their boxes show off,
// refuse a tick, and End Size is off. Showing a record never rewrites it.
//
// The stream's: Start Size and End Size (20 to 800 px), then Edge (colour,
// size 5 to 180 px, opacity, and the edge's own texture with its "Show"
// box, sample and picker, colour, scale and blend mode), Texture, Solid
// Fill (one of those three stays on; Edge is refused while the fill has a
// dash style) and Soft Edge (spread 10 to 180 px).
//
// Selected items whose branches differ in width show no sizes and send none
// unless one is typed; the tool's record and a preset always show them.
#pragma once

#include "items/river/RiverProperties.h"
#include "items/river/StreamProperties.h"
#include "ui/panels/AreaPropPanel.h"

enum { ID_RIVER_PANEL = 13699, ID_RIVER_STYLE = 13703, ID_STREAM_PANEL = 14799, ID_STREAM_START_SIZE = 14803 };

class CRiverPropPanel : public TAreaPropPanel<CRiverProperties> {
public:
    CRiverPropPanel();

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void PreparePreset(CRiverProperties& preset) override;
    int ShownState(Section section) const override;
    bool RefusesSectionClick(Section section) const override;
    void AfterStyleChosen(Section section) override;

private:
    // The record's Style is a broken line (a Style the selection shares).
    bool HasBrokenStyle() const;
    void EnableEndSize(bool enable);

    wxDECLARE_DYNAMIC_CLASS(CRiverPropPanel);
};

class CStreamPropPanel : public TAreaPropPanel<CStreamProperties> {
public:
    CStreamPropPanel();

protected:
    void CreateSections(wxBoxSizer* top) override;
    void PreparePreset(CStreamProperties& preset) override;
    bool RefusesSectionClick(Section section) const override;

    wxDECLARE_DYNAMIC_CLASS(CStreamPropPanel);
};
