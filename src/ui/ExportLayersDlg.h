// The layers of an export or a printout: 36 layer boxes in five groups
// (Overland, City, Dungeon, General, Overlays), each group headed by a
// three-state "Enable" box that shows whether all, none or some of its
// layers are on, and the box for the children of unselected parents. Every
// opening starts with all boxes on; the result is a layer mask and the
// children flag. The print variant (SetPrintMode) only renames the title and
// the children box.
#pragma once

#include "items/base/ExportLayers.h"

#include <wx/dialog.h>

#include <array>

class wxCheckBox;

class CExportLayersDlg : public wxDialog {
public:
    enum ControlId {
        ID_OVERLAND_ENABLE = 9000,
        ID_CITY_ENABLE = 9010,
        ID_DUNGEON_ENABLE = 9016,
        ID_GENERAL_ENABLE = 9028,
        ID_OVERLAYS_ENABLE = 9035,
        ID_CHILDREN = 9041,
        ID_OK = 9042,
    };
    // The layer box of each id: the group it sits in, its bit.
    struct LayerBox {
        int id;
        ExportLayer layer;
    };
    // The boxes of each group in screen order, and the group's Enable id.
    static const std::array<int, kExportLayerGroupCount>& GroupEnableIds();
    static int LayerBoxId(ExportLayer layer);

    CExportLayersDlg(int appTheme, wxWindow* parent, wxWindowID id = 8999,
                     const wxString& caption = _("Export Layers"), const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    // Print variant: the title "Print Layers" and the children box "Print
    // Children of Unselected Parents"; the behaviour is the same.
    void SetPrintMode(bool print);
    bool IsPrintMode() const { return m_print; }
    LayerMask GetLayerMask() const { return m_mask; }
    bool GetExportChildren() const { return m_children; }
    void SetAppTheme(int theme);

private:
    void CreateControls();
    void OnGroupEnableClick(wxCommandEvent& event);
    void OnLayerClick(wxCommandEvent& event);
    void OnExportChildrenClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    // The Enable box of the group shows whether all, none or some of its
    // bits are set.
    void UpdateGroupEnable(ExportLayerGroup group);

    LayerMask m_mask = kAllLayers;
    bool m_print = false;
    bool m_children = true;
    int m_theme = 0;
    std::array<wxCheckBox*, kExportLayerGroupCount> m_enable{};
    std::array<wxCheckBox*, kExportLayerCount> m_layers{};  // by bit
    wxCheckBox* m_childrenBox = nullptr;
};
