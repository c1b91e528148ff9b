// The options toolbar of the box-select and select tools, shown in the tool
// options pane: "Select by Type", which limits what a click or a box
// selects to the item types of the selection record's type filter, and
// "Item Options", which edits that filter (enabled while "Select by Type"
// is on). Every change posts a copy of the whole selection record to the
// main frame (ToolSettingsChangedEvent, int 40); the view keeps it in its
// view context, where items consult it before they become selected.
#pragma once

#include "records/ToolSettings.h"
#include "ui/toolbars/OptionsToolbar.h"

class wxButton;
class wxCheckBox;
class wxCommandEvent;

class CSelectionToolbar : public COptionsToolbar {
public:
    enum : int {
        ID_SELECT_BY_TYPE = 16300,
        ID_ITEM_OPTIONS = 16301,
    };

    CSelectionToolbar() = default;
    CSelectionToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Takes a copy of the record and shows it; posts nothing.
    void SetSettings(const CSelectionToolSettings& record);
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override;
    void SetAppTheme(int theme) override;

    const CSelectionToolSettings& GetSettings() const { return m_settings; }
    int GetSetSettingsCount() const { return m_setSettingsCount; }

private:
    void CreateControls();
    void UpdateControls();
    void NotifySettingsChanged();
    void OnSelectByType(wxCommandEvent& event);
    void OnItemOptions(wxCommandEvent& event);

    CSelectionToolSettings m_settings;
    int m_setSettingsCount = 0;
    int m_theme = 0;
    wxCheckBox* m_selectByType = nullptr;
    wxButton* m_itemOptions = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CSelectionToolbar);
};
