// The options toolbar of the feature tool, shown in the tool options pane:
// the placement mode (Single, Tile, Brick, Scatter, Along Path, Fill Path),
// where new features go in the stacking order, the spacing and count of a
// group, the random variation of size and rotation, mirroring, the edit
// operations of Fill Path, the pen of the two path modes and whether the
// picture cycles through the feature list. Each mode shows only the
// controls that matter to it.
#pragma once

#include "items/feature/FeatureToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

#include <array>
#include <vector>

class wxComboSlider;
class wxFocusEvent;
class wxRadioButton;
class wxStaticText;

class CFeatureToolbar : public TDrawingToolbar<CFeatureToolSettings> {
public:
    enum : int {
        ID_SINGLE = 10700,
        ID_TILE,
        ID_BRICK,
        ID_SCATTER,
        ID_ALONG_PATH,
        ID_FILL_PATH,
        ID_NEW_ON_TOP,
        ID_NEW_ON_BOTTOM,
        ID_AUTO_ORDER,
        ID_SPACING_LABEL,
        ID_HORZ_SPACING,
        ID_VERT_LABEL,
        ID_VERT_SPACING,
        ID_COUNT_LABEL,
        ID_COUNT,
        ID_SIZE_JITTER_LABEL,
        ID_SIZE_JITTER,
        ID_ROTATION_LABEL,
        ID_ROTATION_JITTER,
        ID_FLIP_X,
        ID_FLIP_Y,
        ID_NEW,
        ID_ADD,
        ID_SUBTRACT,
        ID_PEN_LABEL,
        ID_PEN_TYPE,
        ID_CYCLE_LIST,
        ID_RANDOM,
        ID_IN_ORDER,
    };

    CFeatureToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The five number fields, in the order of their table (horizontal and
    // vertical spacing, count, size and rotation jitter).
    enum Field { kHorzSpacing, kVertSpacing, kCount, kSizeJitter, kRotationJitter, kFieldCount };
    wxComboSlider* GetField(Field field) const { return m_fields[field]; }

private:
    void UpdateControls() override;
    // Presses the placement's button, labels the spacing and shows the
    // controls of the placement.
    void ShowPlacement();
    int& Stored(Field field);

    void OnPlacement(wxCommandEvent& event);
    void OnOrder(wxCommandEvent& event);
    void OnFieldText(wxCommandEvent& event);
    void OnFieldKillFocus(wxFocusEvent& event);
    void CommitField(Field field);
    void OnFlip(wxCommandEvent& event);
    void OnPen(wxCommandEvent& event);
    void OnCycleList(wxCommandEvent& event);
    void OnCycleMode(wxCommandEvent& event);

    std::array<wxBitmapToggleButton*, 6> m_placementButtons{};
    std::array<wxBitmapToggleButton*, 3> m_orderButtons{};
    std::array<wxComboSlider*, kFieldCount> m_fields{};
    wxStaticText* m_spacingLabel = nullptr;
    wxCheckBox* m_flipX = nullptr;
    wxCheckBox* m_flipY = nullptr;
    wxChoice* m_pen = nullptr;
    wxCheckBox* m_cycleList = nullptr;
    wxRadioButton* m_random = nullptr;
    wxRadioButton* m_inOrder = nullptr;
    // The controls shown or hidden together by placement: those of the
    // stamps (order, horizontal spacing, jitters, flips, the list cycle),
    // the vertical spacing of the groups, Scatter's count, Fill Path's edit
    // operations and the two path modes' pen.
    enum Group { kStamp, kVert, kCountGroup, kOperations, kPen, kGroupCount };
    std::array<std::vector<wxWindow*>, kGroupCount> m_groups;
};
