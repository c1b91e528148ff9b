// The options toolbar of the measure tool, shown in the tool options pane:
// the Draw Mode and Select Mode buttons, the unit of the labels, and, in
// Draw Mode, Following. It keeps its own copy of the tool's record, shows
// it (SetSettings, which posts nothing) and posts a copy of it to the main
// frame (ToolSettingsChangedEvent, the int the measure tool's item type)
// after each change the user makes. It can be created by its class name.
#pragma once

#include "map/MeasureToolSettings.h"
#include "ui/toolbars/OptionsToolbar.h"

#include <wx/bitmap.h>

class wxBitmapToggleButton;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;

class CMeasureToolbar : public COptionsToolbar {
public:
    enum : int {
        ID_DRAW_MODE = 12100,
        ID_SELECT_MODE = 12101,
        ID_UNITS_LABEL = 12102,
        ID_UNITS = 12103,
        ID_FOLLOWING = 12104,
    };

    // A toolbar without a window, for creation by class name; Create makes
    // it.
    CMeasureToolbar() = default;
    CMeasureToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    const CMeasureToolSettings& GetSettings() const { return m_settings; }
    // Takes a copy of the record and shows it; posts nothing.
    void SetSettings(const CMeasureToolSettings& settings);
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override;
    void SetIconSize(int size) override;
    void SetAppColor(int color) override;
    void SetAppTheme(int theme) override;
    int GetIconSize() const { return m_iconSize; }
    int GetAppColor() const { return m_appColor; }

private:
    void CreateControls();
    void UpdateControls();
    void NotifySettingsChanged();
    void LoadButtonImages();
    void UpdateButtonImages();
    void OnDrawMode(wxCommandEvent& event);
    void OnSelectMode(wxCommandEvent& event);
    void OnUnits(wxCommandEvent& event);
    void OnFollowing(wxCommandEvent& event);

    CMeasureToolSettings m_settings;
    wxBitmap m_freeShapeBitmap;
    wxBitmap m_rectangleShapeBitmap;
    int m_iconSize = 0;
    int m_appColor = 0;
    wxBitmapToggleButton* m_drawMode = nullptr;
    wxBitmapToggleButton* m_selectMode = nullptr;
    wxChoice* m_units = nullptr;
    wxCheckBox* m_following = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CMeasureToolbar);
    wxDECLARE_EVENT_TABLE();
};
