/*
 * Builds a dialog of layer check boxes from one static table and turns clicks into a layer mask.
 * The same table creates the boxes, finds the group or layer behind a clicked id and looks up a
 * layer's box id. The mask is the real state and the boxes mirror it: a layer click changes one
 * bit and then refreshes its group's three-state box, while a group click sets or clears every bit
 * and box of that group. OK only closes the dialog, because the mask and the children flag are
 * already up to date by then.
 */
#include "ui/ExportLayersDlg.h"

#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <vector>

namespace {

// One group of the dialog: enableId is the id of its three-state box, and boxes lists its layer
// boxes from top to bottom.
struct GroupLayout {
    ExportLayerGroup group;
    int enableId;
    std::vector<CExportLayersDlg::LayerBox> boxes;  // screen order
};

// The groups in screen order; "Contour Regions" is third in its group but
// has the group's last id.
const std::vector<GroupLayout>& Groups()
{
    // Built on the first call and shared by all dialogs. The enable ids repeat the class's
    // ID_..._ENABLE values as plain numbers, so a change to one needs the same change to the
    // other. Ids must stay unique across the table, because the click handlers find their row by
    // id alone.
    static const std::vector<GroupLayout> kGroups = {
        {ExportLayerGroup::Overland,
         9000,
         {{9001, EXPORT_LAYER_LANDMASSES},
          {9002, EXPORT_LAYER_REGIONS},
          {9009, EXPORT_LAYER_CONTOUR_REGIONS},
          {9003, EXPORT_LAYER_BOUNDARIES},
          {9004, EXPORT_LAYER_WATER},
          {9005, EXPORT_LAYER_RIVERS},
          {9006, EXPORT_LAYER_ROADS},
          {9007, EXPORT_LAYER_TRAVEL_ROUTES},
          {9008, EXPORT_LAYER_RAILROADS}}},
        {ExportLayerGroup::City,
         9010,
         {{9011, EXPORT_LAYER_PLOTS},
          {9012, EXPORT_LAYER_BUILDINGS},
          {9013, EXPORT_LAYER_CITY_WALLS},
          {9014, EXPORT_LAYER_WALL_TOWERS},
          {9015, EXPORT_LAYER_BRIDGES}}},
        {ExportLayerGroup::Dungeon,
         9016,
         {{9017, EXPORT_LAYER_CORRIDORS},
          {9018, EXPORT_LAYER_CLOSED_AREAS},
          {9019, EXPORT_LAYER_CAVES},
          {9020, EXPORT_LAYER_POOLS},
          {9021, EXPORT_LAYER_STRUCTURES},
          {9022, EXPORT_LAYER_STAIRS},
          {9023, EXPORT_LAYER_WALLS},
          {9024, EXPORT_LAYER_OPENINGS},
          {9025, EXPORT_LAYER_ZONES},
          {9026, EXPORT_LAYER_STREAMS},
          {9027, EXPORT_LAYER_PATHS}}},
        {ExportLayerGroup::General,
         9028,
         {{9029, EXPORT_LAYER_FEATURES},
          {9030, EXPORT_LAYER_LABELS},
          {9031, EXPORT_LAYER_SHAPES},
          {9032, EXPORT_LAYER_LINES},
          {9033, EXPORT_LAYER_LIGHT_SOURCES},
          {9034, EXPORT_LAYER_WINDROSES}}},
        {ExportLayerGroup::Overlays,
         9035,
         {{9036, EXPORT_LAYER_CANVAS},
          {9037, EXPORT_LAYER_SHORELINES},
          {9038, EXPORT_LAYER_GRID},
          {9039, EXPORT_LAYER_PROJECTION},
          {9040, EXPORT_LAYER_BORDER}}},
    };
    return kGroups;
}

}  // namespace

const std::array<int, kExportLayerGroupCount>& CExportLayersDlg::GroupEnableIds()
{
    // The same order as the rows of Groups().
    static const std::array<int, kExportLayerGroupCount> kIds = {ID_OVERLAND_ENABLE, ID_CITY_ENABLE,
                                                                 ID_DUNGEON_ENABLE, ID_GENERAL_ENABLE,
                                                                 ID_OVERLAYS_ENABLE};
    return kIds;
}

// Searches the table from the top: EXPORT_LAYER_CONTOUR_REGIONS gives 9009. A layer without a box
// gives wxID_ANY, so callers must be ready for that value.
int CExportLayersDlg::LayerBoxId(ExportLayer layer)
{
    for (const GroupLayout& group : Groups())
        for (const LayerBox& box : group.boxes)
            if (box.layer == layer)
                return box.id;
    return wxID_ANY;
}

CExportLayersDlg::CExportLayersDlg(int appTheme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_theme(appTheme)
{
    // The controls are created from a callback, and m_theme is set before this call because
    // CreateControls reads it.
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CExportLayersDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxBoxSizer* columns[3];
    for (wxBoxSizer*& column : columns) {
        column = new wxBoxSizer(wxVERTICAL);
        row->Add(column, 0, wxALL, 5);
    }
    // Indexed by the group's numeric value: groups 0 and 1 stack in the left column, group 2 has
    // the middle one to itself, and groups 3 and 4 share the right one.
    static const int kColumnOf[kExportLayerGroupCount] = {0, 0, 1, 2, 2};
    for (const GroupLayout& layout : Groups()) {
        const int g = int(layout.group);
        auto* box = new wxStaticBox(this, wxID_ANY, wxGetTranslation(ExportLayerGroupLabel(layout.group)));
        auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
        columns[kColumnOf[g]]->Add(sizer, 0, (layout.group == ExportLayerGroup::Dungeon ? 0 : wxEXPAND) | wxALL, 5);
        // wxCHK_3STATE lets the code show the mixed state. Without wxCHK_ALLOW_3RD_STATE_FOR_USER,
        // clicking does not offer it to the user.
        auto* enable = new wxCheckBox(box, layout.enableId, _("Enable"), wxDefaultPosition, wxDefaultSize,
                                      wxCHK_3STATE);
        enable->Set3StateValue(wxCHK_CHECKED);
        sizer->Add(enable, 0, 0, 0);
        m_enable[size_t(g)] = enable;
        // Bound on the dialog rather than on the box: check box events are command events and
        // travel up through the static box.
        Bind(wxEVT_CHECKBOX, &CExportLayersDlg::OnGroupEnableClick, this, layout.enableId);
        for (const LayerBox& layer : layout.boxes) {
            auto* check = new wxCheckBox(box, layer.id, wxGetTranslation(kExportLayerTable[layer.layer].label));
            check->SetValue(true);
            sizer->Add(check, 0, wxALL, 5);
            // Stored by layer value, not by screen position, so that the handlers can go from a
            // mask bit straight to its box.
            m_layers[size_t(layer.layer)] = check;
            Bind(wxEVT_CHECKBOX, &CExportLayersDlg::OnLayerClick, this, layer.id);
        }
    }
    m_childrenBox = new wxCheckBox(this, ID_CHILDREN, _("Export Children of Unselected Parents"));
    m_childrenBox->SetValue(true);
    top->Add(m_childrenBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    Bind(wxEVT_CHECKBOX, &CExportLayersDlg::OnExportChildrenClick, this, ID_CHILDREN);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    SetAffirmativeId(ID_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    Bind(wxEVT_BUTTON, &CExportLayersDlg::OnOkClick, this, ID_OK);
    // Comes last, when all the children exist. Theme 0 skips the call.
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

// With false only the flag is stored and no text is touched.
void CExportLayersDlg::SetPrintMode(bool print)
{
    m_print = print;
    if (!print)
        return;
    SetTitle(_("Print Layers"));
    if (m_childrenBox)
        m_childrenBox->SetLabel(_("Print Children of Unselected Parents"));
}

void CExportLayersDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme, true);
}

void CExportLayersDlg::OnGroupEnableClick(wxCommandEvent& event)
{
    for (const GroupLayout& layout : Groups()) {
        if (layout.enableId != event.GetId())
            continue;
        wxCheckBox* enable = m_enable[size_t(layout.group)];
        // The user cannot pick the mixed state: a click on a mixed box
        // clears the group, whatever state the toolkit moved the box to.
        const LayerMask bits = ExportLayerGroupMask(layout.group);
        // Read from the mask, which the click has not changed yet. With two of the five City
        // layers on, mixed is true, so on becomes false and all five go off; the next click finds
        // no bits set and a checked box, and turns all five on.
        const bool mixed = (m_mask & bits) != 0 && (m_mask & bits) != bits;
        const bool on = !mixed && enable->Get3StateValue() == wxCHK_CHECKED;
        // Set3StateValue and SetValue send no events, so these writes do not run the click
        // handlers again.
        enable->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        for (const LayerBox& box : layout.boxes)
            m_layers[size_t(box.layer)]->SetValue(on);
        m_mask = on ? (m_mask | bits) : (m_mask & ~bits);
    }
}

void CExportLayersDlg::OnLayerClick(wxCommandEvent& event)
{
    for (const GroupLayout& layout : Groups())
        for (const LayerBox& box : layout.boxes) {
            if (box.id != event.GetId())
                continue;
            const LayerMask bit = LayerBit(box.layer);
            // The box has already toggled when the event arrives, so its value is the new state of
            // the bit.
            m_mask = m_layers[size_t(box.layer)]->GetValue() ? (m_mask | bit) : (m_mask & ~bit);
            UpdateGroupEnable(layout.group);
            return;
        }
}

void CExportLayersDlg::UpdateGroupEnable(ExportLayerGroup group)
{
    const LayerMask bits = ExportLayerGroupMask(group);
    const LayerMask set = m_mask & bits;
    // With three of the five Overlays bits set, the subset is neither the full group nor 0, so the
    // box shows the mixed state.
    m_enable[size_t(group)]->Set3StateValue(set == bits ? wxCHK_CHECKED : set == 0 ? wxCHK_UNCHECKED
                                                                                   : wxCHK_UNDETERMINED);
}

void CExportLayersDlg::OnExportChildrenClick(wxCommandEvent&)
{
    m_children = m_childrenBox->GetValue();
}

void CExportLayersDlg::OnOkClick(wxCommandEvent&)
{
    // Every mask is accepted here, an empty one included. EndModal needs the dialog to have been
    // opened with ShowModal.
    EndModal(wxID_OK);
}
