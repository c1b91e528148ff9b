/*
 * Edits a 64-bit type filter through check boxes, with m_filter as the single source of truth. One
 * static table ties each box to its window id, filter bit and group; the group masks are derived
 * from it, and the handlers look boxes up in it. Each click changes m_filter at once and then
 * brings the affected boxes in line, so OK has nothing left to collect. Boxes set from code send
 * no events, so the handlers do not trigger one another. The caller's filter changes only after
 * OK.
 */
#include "ui/SelectionItemOptionsDlg.h"

#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// The values index the titles, the enable ids, the masks, the enable boxes and the column table,
// so a change of order has to be made in all of them.
enum Group : int { OVERLAND, DUNGEON, GENERAL, CITY };

// wxTRANSLATE only marks the text for extraction; the translation is looked up when the controls
// are made, so the table itself does not depend on the language.
const char* const kGroupTitles[CSelectionItemOptionsDlg::kGroupCount] = {wxTRANSLATE("Overland"), wxTRANSLATE("Dungeon"), wxTRANSLATE("General"), wxTRANSLATE("City")};
const int kEnableIds[CSelectionItemOptionsDlg::kGroupCount] = {
    CSelectionItemOptionsDlg::ID_OVERLAND_ENABLE, CSelectionItemOptionsDlg::ID_DUNGEON_ENABLE,
    CSelectionItemOptionsDlg::ID_GENERAL_ENABLE, CSelectionItemOptionsDlg::ID_CITY_ENABLE};

// The one is widened before the shift because the bits go up to 35, beyond what a 32-bit int can
// hold.
uint64_t Bit(int bit)
{
    return uint64_t(1) << bit;
}

}  // namespace

// An entry's index is also the index of its check box in m_types. Entries of one group must stand
// together, with the groups in enum order, because CreateControls walks the table once. A new type
// also needs its bit in kTypeBits and a higher kTypeCount.
const std::array<CSelectionItemOptionsDlg::TypeBox, CSelectionItemOptionsDlg::kTypeCount>&
CSelectionItemOptionsDlg::GetTypeBoxes()
{
    // In the order the boxes stand in their groups.
    static const std::array<TypeBox, kTypeCount> boxes = {{
        {9003, wxTRANSLATE("Landmasses"), 0, OVERLAND},     {9004, wxTRANSLATE("Regions"), 1, OVERLAND},    {9011, wxTRANSLATE("Contour Regions"), 34, OVERLAND},
        {9005, wxTRANSLATE("Boundaries"), 5, OVERLAND},     {9006, wxTRANSLATE("Water"), 2, OVERLAND},      {9007, wxTRANSLATE("Rivers"), 3, OVERLAND},
        {9008, wxTRANSLATE("Roads"), 6, OVERLAND},          {9009, wxTRANSLATE("Travel Routes"), 7, OVERLAND}, {9010, wxTRANSLATE("Railroads"), 25, OVERLAND},
        {9013, wxTRANSLATE("Corridors"), 19, DUNGEON},      {9014, wxTRANSLATE("Closed Areas"), 20, DUNGEON}, {9015, wxTRANSLATE("Caves"), 18, DUNGEON},
        {9016, wxTRANSLATE("Pools"), 16, DUNGEON},          {9017, wxTRANSLATE("Structures"), 13, DUNGEON}, {9018, wxTRANSLATE("Stairs"), 15, DUNGEON},
        {9019, wxTRANSLATE("Walls"), 14, DUNGEON},          {9020, wxTRANSLATE("Openings"), 17, DUNGEON},   {9021, wxTRANSLATE("Zones"), 22, DUNGEON},
        {9022, wxTRANSLATE("Streams"), 24, DUNGEON},        {9023, wxTRANSLATE("Paths"), 23, DUNGEON},      {9025, wxTRANSLATE("Features"), 4, GENERAL},
        {9026, wxTRANSLATE("Labels"), 8, GENERAL},          {9027, wxTRANSLATE("Shapes"), 26, GENERAL},     {9028, wxTRANSLATE("Lines"), 27, GENERAL},
        {9029, wxTRANSLATE("Light Sources"), 33, GENERAL},  {9030, wxTRANSLATE("Windroses"), 35, GENERAL},  {9032, wxTRANSLATE("Plots"), 28, CITY},
        {9033, wxTRANSLATE("Buildings"), 29, CITY},         {9034, wxTRANSLATE("City Walls"), 30, CITY},    {9035, wxTRANSLATE("Wall Towers"), 31, CITY},
        {9036, wxTRANSLATE("Bridges"), 32, CITY},
    }};
    return boxes;
}

const std::array<uint64_t, CSelectionItemOptionsDlg::kGroupCount>& CSelectionItemOptionsDlg::GetGroupMasks()
{
    // Built once, on the first call, by combining the bits of each group's entries. City, with
    // bits 28 to 32, gets 0x1F0000000.
    static const std::array<uint64_t, kGroupCount> masks = [] {
        std::array<uint64_t, kGroupCount> made{};
        for (const TypeBox& box : GetTypeBoxes())
            made[size_t(box.Group)] |= Bit(box.Bit);
        return made;
    }();
    return masks;
}

CSelectionItemOptionsDlg::CSelectionItemOptionsDlg(int theme, wxWindow* parent, wxWindowID id,
                                                   const wxString& caption, const wxPoint& pos, const wxSize& size,
                                                   long style)
    : m_theme(theme)
{
    // m_theme is set before this call because CreateControls reads it at its end.
    Create(parent, id, caption, pos, size, style);
}

bool CSelectionItemOptionsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                      const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CSelectionItemOptionsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* explanation = new wxBoxSizer(wxHORIZONTAL);
    top->Add(explanation, 0, wxALL, 5);
    explanation->Add(new wxStaticText(this, wxID_STATIC, _("Selection will be limited to the item types checked below.")),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* allRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(allRow, 0, wxALL, 5);
    allRow->Add(new wxButton(this, ID_CHECK_ALL, _("Check All")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    allRow->Add(new wxButton(this, ID_CLEAR_ALL, wxGETTEXT_IN_CONTEXT("untick", "Clear All")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    top->Add(groups, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    std::array<wxBoxSizer*, 3> columns{};
    for (wxBoxSizer*& column : columns) {
        column = new wxBoxSizer(wxVERTICAL);
        groups->Add(column, 0, wxALL, 5);
    }
    // General stands above City in the third column.
    const int columnOf[kGroupCount] = {0, 1, 2, 2};
    // Runs on across the groups: each group takes entries until the table's group changes, and the
    // next one continues there. An entry out of group order would end the walk early and leave
    // null pointers in m_types, which the loops below dereference.
    size_t next = 0;
    for (int group = 0; group < kGroupCount; ++group) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxGetTranslation(kGroupTitles[group]));
        columns[size_t(columnOf[group])]->Add(box, 0, wxEXPAND, 0);
        wxStaticBox* frame = box->GetStaticBox();
        // Three states let the box show a partly enabled group. Without
        // wxCHK_ALLOW_3RD_STATE_FOR_USER a click cannot choose the undetermined state; only code
        // sets it.
        m_enable[size_t(group)] = new wxCheckBox(frame, kEnableIds[group], _("Enable"), wxDefaultPosition,
                                                 wxDefaultSize, wxCHK_3STATE);
        box->Add(m_enable[size_t(group)], 0, 0, 0);
        for (; next < GetTypeBoxes().size() && GetTypeBoxes()[next].Group == group; ++next) {
            const TypeBox& type = GetTypeBoxes()[next];
            m_types[next] = new wxCheckBox(frame, type.Id, wxGetTranslation(type.Label));
            box->Add(m_types[next], 0, wxALL, 5);
        }
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    SetAffirmativeId(ID_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Everything starts checked, matching the initial m_filter with all its bits set, so the
    // dialog is consistent even before SetTypeFilter is called.
    for (wxCheckBox* box : m_enable)
        box->Set3StateValue(wxCHK_CHECKED);
    for (wxCheckBox* box : m_types)
        box->SetValue(true);

    Bind(wxEVT_BUTTON, &CSelectionItemOptionsDlg::OnCheckAll, this, ID_CHECK_ALL);
    Bind(wxEVT_BUTTON, &CSelectionItemOptionsDlg::OnClearAll, this, ID_CLEAR_ALL);
    Bind(wxEVT_BUTTON, &CSelectionItemOptionsDlg::OnOK, this, ID_OK);
    for (int id : kEnableIds)
        Bind(wxEVT_CHECKBOX, &CSelectionItemOptionsDlg::OnGroupEnable, this, id);
    for (const TypeBox& type : GetTypeBoxes())
        Bind(wxEVT_CHECKBOX, &CSelectionItemOptionsDlg::OnTypeBox, this, type.Id);

    // Applied last, when all the controls to be themed exist. Theme 0 skips the step.
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CSelectionItemOptionsDlg::SetAppTheme(int theme)
{
    m_theme = theme;
    // The type boxes are children of their group's frame.
    ApplyDialogTheme(*this, theme, true);
    Refresh();
}

// The controls must exist already, as the update writes to every box.
void CSelectionItemOptionsDlg::SetTypeFilter(uint64_t filter)
{
    m_filter = filter;
    UpdateControls();
}

void CSelectionItemOptionsDlg::UpdateControls()
{
    // With a filter of 0x3 only Landmasses and Regions are checked; Overland then shows
    // undetermined and the other three groups unchecked.
    for (size_t i = 0; i < m_types.size(); ++i)
        m_types[i]->SetValue((m_filter & Bit(GetTypeBoxes()[i].Bit)) != 0);
    for (int group = 0; group < kGroupCount; ++group)
        UpdateGroupEnable(group);
}

void CSelectionItemOptionsDlg::UpdateGroupEnable(int group)
{
    const uint64_t mask = GetGroupMasks()[size_t(group)];
    // Only the group's own bits are compared. If just bit 28 of City's 0x1F0000000 is on, the
    // result is neither the full mask nor 0, so the box becomes undetermined.
    const uint64_t on = m_filter & mask;
    m_enable[size_t(group)]->Set3StateValue(on == mask ? wxCHK_CHECKED : on == 0 ? wxCHK_UNCHECKED
                                                                                 : wxCHK_UNDETERMINED);
}

void CSelectionItemOptionsDlg::OnCheckAll(wxCommandEvent&)
{
    for (wxCheckBox* box : m_enable)
        box->Set3StateValue(wxCHK_CHECKED);
    for (wxCheckBox* box : m_types)
        box->SetValue(true);
    // Adds the type bits instead of assigning them, so bits that belong to no type, such as 21,
    // keep their value. kTypeBits has to equal the union of the group masks, or the boxes and the
    // filter would disagree.
    m_filter |= kTypeBits;
}

void CSelectionItemOptionsDlg::OnClearAll(wxCommandEvent&)
{
    for (wxCheckBox* box : m_enable)
        box->Set3StateValue(wxCHK_UNCHECKED);
    for (wxCheckBox* box : m_types)
        box->SetValue(false);
    // Clears the type bits alone, for the same reason: a filter with all bits set keeps bits 9 to
    // 12, 21 and 36 to 63.
    m_filter &= ~kTypeBits;
}

// One handler serves all four enable boxes and finds the group by the sender's id: 9012 stops the
// search at index 1, Dungeon. An id that is not in the list is ignored.
void CSelectionItemOptionsDlg::OnGroupEnable(wxCommandEvent& event)
{
    int group = 0;
    while (group < kGroupCount && kEnableIds[group] != event.GetId())
        ++group;
    if (group == kGroupCount)
        return;
    // The box already holds its new state when the event arrives, so this reads what the user just
    // chose.
    const bool on = m_enable[size_t(group)]->Get3StateValue() == wxCHK_CHECKED;
    for (size_t i = 0; i < m_types.size(); ++i)
        if (GetTypeBoxes()[i].Group == group)
            m_types[i]->SetValue(on);
    // Boxes and filter are changed separately, so both steps must cover the same types; the mask
    // comes from the same table as the loop's group test.
    const uint64_t mask = GetGroupMasks()[size_t(group)];
    m_filter = on ? (m_filter | mask) : (m_filter & ~mask);
}

// Finds the type by window id, updates its single bit, then recomputes the group's enable box.
// Unchecking Regions (id 9004, bit 1) with all of Overland on clears 0x2 and turns Overland's box
// undetermined.
void CSelectionItemOptionsDlg::OnTypeBox(wxCommandEvent& event)
{
    for (size_t i = 0; i < m_types.size(); ++i) {
        const TypeBox& type = GetTypeBoxes()[i];
        if (type.Id != event.GetId())
            continue;
        if (m_types[i]->GetValue())
            m_filter |= Bit(type.Bit);
        else
            m_filter &= ~Bit(type.Bit);
        UpdateGroupEnable(type.Group);
        return;
    }
}

void CSelectionItemOptionsDlg::OnOK(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

// The dialog works on its own copy, so after Cancel the caller's filter is unchanged and the
// answer is false.
bool EditTypeFilterWithDialog(int theme, uint64_t& filter)
{
    CSelectionItemOptionsDlg dialog(theme, nullptr, CSelectionItemOptionsDlg::ID_DIALOG, _("Item Options"),
                                    wxDefaultPosition, wxSize(400, 300), CSelectionItemOptionsDlg::kStyle);
    dialog.SetTypeFilter(filter);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    filter = dialog.GetTypeFilter();
    return true;
}
