// The property panel of travel routes: below the frame's top rows (preview,
// Save Preset, Name), the line's dash Style and Color, its Size (1 to
// 20 px) and Opacity (10 to 100 %), and in the "Caps" box the size of the
// caps at the route's free ends (1 to 3 line widths) and their Style.
// Typed numbers are sent 500 ms after the last keystroke and brought into
// their range when the field is left (the message captioned "Invalid
// Value", with the error icon); everything else is sent at once. Values the
// selected routes differ in show as no value.
#pragma once

#include "items/road/SearouteProperties.h"
#include "ui/panels/LinePanelControls.h"

class wxChoice;

enum {
    ID_TRAVELROUTE_PANEL = 15499,
    ID_TRAVELROUTE_COLOR = 15503,
    ID_TRAVELROUTE_SIZE,
    ID_TRAVELROUTE_OPACITY,
    ID_TRAVELROUTE_CAP_SIZE,
    ID_TRAVELROUTE_CAP_STYLE,
    ID_TRAVELROUTE_STYLE,  // 15508
};

class CTravelroutePropPanel : public TLineFieldPropPanel<CSearouteProperties> {
public:
    CTravelroutePropPanel();

    wxChoice* GetCapStyleChoice() const { return m_capStyle; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadOwnControls() override;
    void EnableEditing(bool enable) override;

private:
    void OnStyle(wxCommandEvent& event);
    void OnCapStyle(wxCommandEvent& event);

    wxChoice* m_capStyle = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTravelroutePropPanel);
};
