// The property panel of lines: below the frame's top rows (preview, Save
// Preset, Name), the line's dash Style and Color, its Size (1 to 20 px) and
// Opacity (10 to 100 %), and in the "Caps" box the size of the shapes at its
// ends (1 to 3 line widths) and the Start and End shapes. Typed numbers are
// sent 500 ms after the last keystroke; leaving a field only brings its
// number into range (the message captioned "Invalid Value", with the error
// icon and no parent) and tidies its text, but for the cap size, which stays
// as typed. Everything else is sent at once. Values the selected lines differ
// in show as no value; a locked selection keeps only Save Preset on.
#pragma once

#include "items/line/LineProperties.h"
#include "ui/panels/LinePanelControls.h"

class wxChoice;

enum {
    ID_LINE_PANEL = 11399,
    ID_LINE_PREVIEW,      // 11400
    ID_LINE_SAVE_PRESET,  // 11401
    ID_LINE_NAME,         // 11402
    ID_LINE_COLOR,
    ID_LINE_STYLE,
    ID_LINE_SIZE,
    ID_LINE_OPACITY,
    ID_LINE_CAP_SIZE,
    ID_LINE_START_CAP,
    ID_LINE_END_CAP,  // 11409
};

class CLinePropPanel : public TLineFieldPropPanel<CLineProperties> {
public:
    CLinePropPanel();

    wxChoice* GetStartCapChoice() const { return m_startCap; }
    wxChoice* GetEndCapChoice() const { return m_endCap; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadOwnControls() override;
    void EnableEditing(bool enable) override;

private:
    void OnStyle(wxCommandEvent& event);
    void OnCap(wxCommandEvent& event);

    wxChoice* m_startCap = nullptr;
    wxChoice* m_endCap = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CLinePropPanel);
};
