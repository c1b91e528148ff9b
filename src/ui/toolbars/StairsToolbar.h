// The options toolbar of the stairs tool, shown in the tool options pane:
// the three kinds of staircase as image toggles (Segment, Spiral and
// Platform Staircase), then for a segment staircase the pen ("Line" or
// "Bezier curve") with a preview of its stroke, and for the spiral and
// platform kinds "Fixed Proportions" with the Width and Height of the
// ratio they are placed with. The bar keeps its own copy of the tool's
// record, shows it, and posts a whole copy of it to the main frame
// (ToolSettingsChangedEvent, int 15) after each change the user makes;
// showing a record (SetSettings) posts nothing.
//
// A typed Width or Height above 0 is taken at once; leaving the field
// makes anything below 1 (no number, or one beyond the int range) a 1.
#pragma once

#include "items/stairs/StairsToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

#include <array>

class CPenPreviewStatic;
class wxComboSlider;
class wxFocusEvent;

class CStairsToolbar : public TDrawingToolbar<CStairsToolSettings> {
public:
    enum : int {
        ID_STAIRS_TOOLBAR = 14699,
        ID_SEGMENT,
        ID_SPIRAL,
        ID_PLATFORM,
        ID_PEN_LABEL,
        ID_PEN_TYPE,
        ID_PEN_PREVIEW,
        ID_FIXED_PROPORTIONS,
        ID_WIDTH_LABEL,
        ID_WIDTH,
        ID_HEIGHT_LABEL,
        ID_HEIGHT,
    };

    CStairsToolbar();
    CStairsToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    // The second step of a two-step creation. Always true.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

protected:
    // The kind's button pressed alone and its row shown; a kind without a
    // button changes nothing.
    void UpdateControls() override;

private:
    void CreateControls();
    void ShowPenRow(bool show);
    void ShowRatio();
    void ChooseKind(int kind);

    void OnSegmentStairs(wxCommandEvent& event);
    void OnSpiralStairs(wxCommandEvent& event);
    void OnPlatformStairs(wxCommandEvent& event);
    void OnFixedProportions(wxCommandEvent& event);
    void OnWidthText(wxCommandEvent& event);
    void OnHeightText(wxCommandEvent& event);
    void OnSizeKillFocus(wxFocusEvent& event);

    std::array<wxBitmapToggleButton*, 3> m_kindButtons{};
    wxStaticText* m_penLabel = nullptr;
    CPenPreviewStatic* m_penPreview = nullptr;
    wxCheckBox* m_fixedProportions = nullptr;
    wxStaticText* m_widthLabel = nullptr;
    wxComboSlider* m_width = nullptr;
    wxStaticText* m_heightLabel = nullptr;
    wxComboSlider* m_height = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CStairsToolbar);
    wxDECLARE_EVENT_TABLE();
};
