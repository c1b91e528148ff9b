// The options toolbar of the transform tool, shown in the tool options
// pane: the rotation of the selection ("Rotation:", 0 to 360 degrees, and
// "Clear Angle", which makes the current rotation the new zero after a
// question), its width and height in one of six units (px, in, cm, mm, the
// map's world unit, and % of the size at the last SetSettings) with the
// "Lock Proportions" toggle, the "Apply To:" switches, and "Select by Type"
// with "Item Options", one setting with the selection tools'.
//
// The toolbar never touches the map: it edits its copy of the selection
// record and posts a copy to the main frame (ToolSettingsChangedEvent, int
// 40), at once after a change, or 500 ms after the last keystroke in W or
// H. The view turns or resizes the selection by what differs. Which fields
// may be edited follows the selection state the pane hands over: nothing
// selected, a size that may change freely (kind 0), only in proportion
// (kind 1), or not at all (kind 2).
#pragma once

#include "records/ToolSettings.h"
#include "ui/ChangeTimer.h"
#include "ui/toolbars/OptionsToolbar.h"

#include <wx/bitmap.h>

#include <memory>

class wxBitmapToggleButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboSlider;
class wxCommandEvent;
class wxFocusEvent;
class wxTextCtrl;
class wxTimerEvent;

class CTransformToolbar : public COptionsToolbar {
public:
    enum : int {
        ID_ROTATION_LABEL = 15400,
        ID_ROTATION,
        ID_CLEAR_ANGLE,
        ID_LOCK,
        ID_WIDTH_LABEL,
        ID_WIDTH,
        ID_WIDTH_UNIT,
        ID_HEIGHT_LABEL,
        ID_HEIGHT,
        ID_HEIGHT_UNIT,
        ID_APPLY_LABEL,
        ID_CHILDREN,
        ID_FEATURES,
        ID_SCALE_WIDTHS,
        ID_SELECT_BY_TYPE,
        ID_ITEM_OPTIONS,
    };
    static constexpr int kNotifyTimerId = 1;
    static constexpr int kNotifyDelay = 500;  // milliseconds
    // The sizes taken, in map pixels.
    static constexpr double kMinSize = 10.0;
    static constexpr double kMaxSize = 1000000.0;

    CTransformToolbar();
    CTransformToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~CTransformToolbar() override;

    // Takes a copy of the record (Width and Height the selection's size,
    // which also become the 100 % of the percent unit), the selection state
    // and the map's units, and shows them; posts nothing.
    void SetSettings(const CSelectionToolSettings& record, bool hasSelection, int selectionKind,
                     const wxString& worldUnit, double resolution, double worldUnitValue, double mapUnit);
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override;
    void SetIconSize(int size) override;
    void SetAppColor(int color) override;
    void SetAppTheme(int theme) override;

    const CSelectionToolSettings& GetSettings() const { return m_settings; }
    int GetSetSettingsCount() const { return m_setSettingsCount; }
    // The selection state and units of the last SetSettings.
    const ToolbarHandOver& GetHandOver() const { return m_handOver; }
    int GetIconSize() const { return m_iconSize; }
    int GetAppColor() const { return m_appColor; }
    const wxBitmap& GetLockBitmap() const { return m_lockBitmap; }

    // A value typed in a unit as map pixels, and back (the percent unit of
    // the width or the height). The map's units of no scale read as pixels
    // (ui/toolbars/MapUnits.h); 100 % of size 0 shows as 0.
    double ToPixels(int unit, bool width, double value) const;
    double FromPixels(int unit, bool width, double pixels) const;

    // Puts another timer in place of the toolbar's own; the posting it
    // waits for is OnNotifyTimer.
    void SetNotifyTimer(std::unique_ptr<CPanelChangeTimer> timer);
    bool IsNotifyPending() const { return m_timer->IsRunning(); }
    void OnNotifyTimer();

private:
    void CreateControls();
    void UpdateControls();
    void LoadLockBitmap();
    void ApplyLockBitmap();
    // Posts the settings now, or starts the wait (any wait running is
    // given up first).
    void RequestNotify(bool delayed);
    void NotifySettingsChanged();
    // The text a field shows for a size in a unit.
    wxString FormatSize(int unit, bool width, double pixels) const;
    // The field shows the size in its unit, enabled, or empty and disabled
    // when it has none; raises no text event.
    void ShowSize(wxTextCtrl* field, int unit, bool width, double pixels);
    void OnSizeText(bool width);
    void ValidateSize(bool width);
    void OnSizeUnit(bool width);
    void ValidateAngle();

    void OnAngleText(wxCommandEvent& event);
    void OnClearAngle(wxCommandEvent& event);
    void OnLockProportions(wxCommandEvent& event);
    void OnWidthText(wxCommandEvent& event);
    void OnWidthUnit(wxCommandEvent& event);
    void OnHeightText(wxCommandEvent& event);
    void OnHeightUnit(wxCommandEvent& event);
    void OnSwitch(wxCommandEvent& event);
    void OnSelectByType(wxCommandEvent& event);
    void OnItemOptions(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnTimerEvent(wxTimerEvent& event);

    CSelectionToolSettings m_settings;
    int m_setSettingsCount = 0;
    ToolbarHandOver m_handOver;
    // Width and Height at the last SetSettings: 100 % of the percent unit.
    double m_referenceWidth = 0.0;
    double m_referenceHeight = 0.0;
    int m_theme = 0;
    int m_iconSize = 0;
    int m_appColor = 0;
    wxBitmap m_lockBitmap;
    std::unique_ptr<CPanelChangeTimer> m_timer;

    wxComboSlider* m_angle = nullptr;
    wxButton* m_clearAngle = nullptr;
    wxBitmapToggleButton* m_lock = nullptr;
    wxTextCtrl* m_width = nullptr;
    wxChoice* m_widthUnit = nullptr;
    wxTextCtrl* m_height = nullptr;
    wxChoice* m_heightUnit = nullptr;
    wxCheckBox* m_children = nullptr;
    wxCheckBox* m_features = nullptr;
    wxCheckBox* m_scaleWidths = nullptr;
    wxCheckBox* m_selectByType = nullptr;
    wxButton* m_itemOptions = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTransformToolbar);
};
