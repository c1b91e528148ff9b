/*
 * Runs the choices for importing an SVG file: the scale, a new or the current map as target, and
 * an item type for each path. The dialog keeps one entry per path, in list order, and its handlers
 * write the user's choices into the selected entries. Selecting a tree row or setting the scale
 * text from code raises the same event as the user's action, so types are stored and sizes
 * recomputed in one handler each. SetSizes and SetMapSize supply the numbers for the scale
 * handlers.
 */
#include "ui/SVGImportDlg.h"

#include "records/ToolTable.h"
#include "render/svg/SvgNumber.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>

const std::vector<SvgImportType>& GetSvgImportTypes(bool dungeon)
{
    const auto group = [](ToolSection section) {
        std::vector<SvgImportType> types;
        for (ItemType type : GetTypesInOrder(&ItemTypeRow::svgSlot)) {
            const ToolInfo* tool = FindToolInfo(GetDrawingTool(type));
            if (!tool || tool->section != section)
                continue;
            const ItemTypeRow& row = GetItemTypeRow(type);
            // The import name takes precedence over the row's ordinary name; both stay
            // untranslated here and are translated where they are shown or compared.
            types.push_back({row.importName ? row.importName : row.name, type});
        }
        return types;
    };
    static const std::vector<SvgImportType> overland = group(TOOL_SECTION_OVERLAND);
    static const std::vector<SvgImportType> dungeonTypes = group(TOOL_SECTION_DUNGEON);
    return dungeon ? dungeonTypes : overland;
}

// Works back from a text in the tree to its type by translating each known name and comparing, so
// it has to translate as FillItemTypeTree does. A group caption gives the first type of its group,
// which needs both groups to be non-empty. An unknown text gives ItemType::None.
ItemType SvgImportTypeOf(const wxString& shown)
{
    if (shown == wxGetTranslation(wxS("Overland Items")))
        return GetSvgImportTypes(false).front().Type;
    if (shown == wxGetTranslation(wxS("Dungeon Items")))
        return GetSvgImportTypes(true).front().Type;
    for (bool dungeon : {false, true})
        for (const SvgImportType& entry : GetSvgImportTypes(dungeon))
            if (shown == wxGetTranslation(wxString::FromUTF8(entry.Name)))
                return entry.Type;
    return ItemType::None;
}

bool IsOpenPathImportType(int type)
{
    if (!IsValidItemType(type))
        return false;
    const ItemTypeRow& row = GetItemTypeRow(ItemType(type));
    return row.svgSlot >= 0 && row.geometry == GEOMETRY_OPEN;
}

wxString FormatImportSize(double size)
{
    return wxString::FromCDouble(size, 2);
}

wxString FormatImportPercent(double percent)
{
    return wxString::FromCDouble(percent, 2) + wxS("%");
}

double ReadImportPercent(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return agg::svg::ReadLeadingDouble(std::string_view(utf8.data(), utf8.length()));
}

// The largest factor at which the drawing still fits the map both ways: a 500 x 200 drawing on a
// 1000 x 800 map gives min(2, 4) = 2. A side of zero or less is ignored; with both such the result
// is 0, which OnFitScale takes as no answer.
float ImportFitRatio(const wxSize& mapSize, float width, float height)
{
    float ratio = 0;
    if (width > 0)
        ratio = float(mapSize.GetWidth()) / width;
    if (height > 0) {
        const float vertical = float(mapSize.GetHeight()) / height;
        ratio = width > 0 ? std::min(ratio, vertical) : vertical;
    }
    return ratio;
}

// Fit needs a current map, so a new map leaves only the custom scale. The percentage in the field
// is kept, including one that Fit put there.
void ResetImportScaleForNewMap(wxRadioButton* fit, wxRadioButton* custom, wxWindow* scaleField)
{
    fit->SetValue(false);
    fit->Disable();
    custom->SetValue(true);
    scaleField->Enable();
}

// --- the dialog ---------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(CSVGImportDlg, wxDialog)
    EVT_RADIOBUTTON(CSVGImportDlg::ID_CUSTOM, CSVGImportDlg::OnCustomScale)
    EVT_TEXT(CSVGImportDlg::ID_SCALE, CSVGImportDlg::OnScaleText)
    EVT_RADIOBUTTON(CSVGImportDlg::ID_FIT, CSVGImportDlg::OnFitScale)
    EVT_RADIOBUTTON(CSVGImportDlg::ID_NEW_MAP, CSVGImportDlg::OnNewMap)
    EVT_RADIOBUTTON(CSVGImportDlg::ID_CURRENT_MAP, CSVGImportDlg::OnCurrentMap)
    EVT_LISTBOX(CSVGImportDlg::ID_PATH_LIST, CSVGImportDlg::OnPathSelected)
    EVT_CHECKBOX(CSVGImportDlg::ID_IMPORT_PATH, CSVGImportDlg::OnImportPath)
    EVT_TREE_SEL_CHANGED(CSVGImportDlg::ID_TYPE_TREE, CSVGImportDlg::OnItemTypeSelected)
    EVT_BUTTON(CSVGImportDlg::ID_OK, CSVGImportDlg::OnOK)
wxEND_EVENT_TABLE()

CSVGImportDlg::CSVGImportDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : m_theme(theme)
{
    CreateSmallDialog(*this, parent, id, title, pos, size, style, [this] { CreateControls(); });
}

void CSVGImportDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    top->Add(upper, 0, wxEXPAND | wxALL, 5);
    auto* scaleBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Scale"));
    upper->Add(scaleBox, 0, wxALL, 5);
    wxStaticBox* scaleParent = scaleBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, 2, 0, 0);
    scaleBox->Add(grid, 0, wxALL, 5);
    grid->Add(new wxStaticText(scaleParent, wxID_STATIC, _("Width:")), 0, cell, 5);
    m_width = new wxTextCtrl(scaleParent, ID_WIDTH, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    grid->Add(m_width, 0, cell, 5);
    grid->Add(new wxStaticText(scaleParent, wxID_STATIC, _("Height:")), 0, cell, 5);
    m_height = new wxTextCtrl(scaleParent, ID_HEIGHT, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    grid->Add(m_height, 0, cell, 5);
    // wxRB_GROUP starts a group that Fit, created later under the same parent, joins; the target
    // buttons start one of their own, so choosing a target does not by itself clear the scale
    // choice.
    m_custom = new wxRadioButton(scaleParent, ID_CUSTOM, _("Custom"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_custom->SetValue(false);
    grid->Add(m_custom, 0, cell, 5);
    m_scaleField = new wxTextCtrl(scaleParent, ID_SCALE, wxString(), wxDefaultPosition,
                                  FromDIP(wxSize(55, -1)));
    grid->Add(m_scaleField, 0, cell, 5);
    m_fit = new wxRadioButton(scaleParent, ID_FIT, _("Fit"));
    m_fit->SetValue(false);
    m_fit->Disable();
    grid->Add(m_fit, 0, cell, 5);

    auto* targetBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Target"));
    upper->Add(targetBox, 1, wxEXPAND | wxALL, 5);
    wxStaticBox* targetParent = targetBox->GetStaticBox();
    targetBox->Add(5, 5, 0, wxALL, 5);
    m_newMapButton =
        new wxRadioButton(targetParent, ID_NEW_MAP, _("New Map"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_newMapButton->SetValue(false);
    targetBox->Add(m_newMapButton, 0, wxALL, 5);
    targetBox->Add(5, 5, 0, wxALL, 5);
    m_currentMapButton = new wxRadioButton(targetParent, ID_CURRENT_MAP, _("Current Map"));
    m_currentMapButton->SetValue(false);
    targetBox->Add(m_currentMapButton, 0, wxALL, 5);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    top->Add(lower, 1, wxEXPAND | wxALL, 5);
    auto* pathsBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Paths in File"));
    lower->Add(pathsBox, 1, wxEXPAND | wxALL, 5);
    // Extended selection lets several paths take one type or import setting together. The list is
    // not sorted, so a row number is also the index into m_entries.
    m_pathList = new wxListBox(pathsBox->GetStaticBox(), ID_PATH_LIST, wxDefaultPosition, wxSize(180, 200), 0,
                               nullptr, wxLB_EXTENDED);
    pathsBox->Add(m_pathList, 1, wxEXPAND | wxALL, 5);
    m_pathBox = new wxStaticBox(this, ID_PATH_BOX, _("Static"));
    auto* settingsBox = new wxStaticBoxSizer(m_pathBox, wxVERTICAL);
    lower->Add(settingsBox, 1, wxEXPAND | wxALL, 5);
    m_importPath = new wxCheckBox(m_pathBox, ID_IMPORT_PATH, _("Import This Path"));
    m_importPath->SetValue(false);
    settingsBox->Add(m_importPath, 0, wxALL, 5);
    m_tree = new wxTreeCtrl(m_pathBox, ID_TYPE_TREE, wxDefaultPosition, FromDIP(wxSize(180, 180)),
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
    settingsBox->Add(m_tree, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, ID_OK, _("OK")), 0, cell, 5);
    // OK has its own identifier, so the dialog is told which button is the affirmative one; its
    // click goes to OnOK, which checks the scale before closing.
    SetAffirmativeId(ID_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, cell, 5);

    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CSVGImportDlg::SetAppTheme(int theme)
{
    m_theme = theme;
    ApplyDialogTheme(*this, theme, true);
    Refresh();
}

void CSVGImportDlg::SetPaths(const std::vector<CSVGPathInfo>& infos)
{
    for (const CSVGPathInfo& info : infos) {
        CImportPathEntry entry;
        entry.Name = info.Name;
        entry.Closed = info.Closed;
        m_entries.push_back(entry);
    }
    if (infos.empty())
        return;
    // The rows in one call: the toolkit's list looks at its whole
    // selection for each row added on its own.
    wxArrayString names;
    names.reserve(m_entries.size());
    for (const CImportPathEntry& entry : m_entries)
        names.push_back(entry.Name);
    m_pathList->Set(names);
    // Selecting a row from code raises no list event, so the label and check box are set by hand.
    // The selection has to precede FillItemTypeTree, because the tree row selected there raises an
    // event that stores its type in the selected paths, here the first one.
    m_pathList->SetSelection(0);
    m_pathBox->SetLabel(m_entries.front().Name);
    m_importPath->SetValue(true);
    FillItemTypeTree();
}

// Setting the radio buttons from code raises no event, so the scale field is enabled here
// directly. The sizes are stored before the scale text is set, because that raises a text event
// and OnScaleText computes from them when the percentage differs from m_scale.
void CSVGImportDlg::SetSizes(double width, double height)
{
    m_sourceWidth = float(width);
    m_sourceHeight = float(height);
    m_newMapButton->SetValue(true);
    m_custom->SetValue(true);
    m_width->ChangeValue(FormatImportSize(m_sourceWidth));
    m_height->ChangeValue(FormatImportSize(m_sourceHeight));
    m_scaleField->SetValue(FormatImportPercent(m_scale));
    m_scaleField->Enable();
}

void CSVGImportDlg::SetHasCurrentMap(bool has)
{
    m_hasCurrentMap = has;
    if (!has) {
        m_currentMapButton->Disable();
        m_fit->Disable();
    }
}

// The size that OnFitScale fits into. While it is 0 the ratio comes out as 0 and Fit leaves the
// percentage alone.
void CSVGImportDlg::SetMapSize(int width, int height)
{
    m_mapWidth = width;
    m_mapHeight = height;
}

void CSVGImportDlg::FillItemTypeTree()
{
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot(wxString());
    const wxTreeItemId overland = m_tree->AppendItem(root, _("Overland Items"));
    for (const SvgImportType& entry : GetSvgImportTypes(false))
        m_tree->AppendItem(overland, wxGetTranslation(wxString::FromUTF8(entry.Name)));
    const wxTreeItemId dungeon = m_tree->AppendItem(root, _("Dungeon Items"));
    for (const SvgImportType& entry : GetSvgImportTypes(true))
        m_tree->AppendItem(dungeon, wxGetTranslation(wxString::FromUTF8(entry.Name)));
    m_tree->ExpandAll();
    wxTreeItemIdValue cookie;
    SelectTreeItem(m_tree->GetFirstChild(overland, cookie));
    GetSizer()->SetSizeHints(this);
}

// Gives 0 for the captions directly below the hidden root, which lets OnItemTypeSelected tell a
// group from a type.
int CSVGImportDlg::GetItemTypeOfTreeItem(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return 0;
    const wxString text = m_tree->GetItemText(item);
    if (m_tree->GetItemParent(item) == m_tree->GetRootItem())
        return 0;
    return int(SvgImportTypeOf(text));
}

wxTreeItemId CSVGImportDlg::FindTreeItemOfType(int type) const
{
    const wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue groups;
    for (wxTreeItemId group = m_tree->GetFirstChild(root, groups); group.IsOk();
         group = m_tree->GetNextChild(root, groups)) {
        // Each level of the walk needs its own cookie, since GetNextChild keeps its place in it.
        wxTreeItemIdValue rows;
        for (wxTreeItemId row = m_tree->GetFirstChild(group, rows); row.IsOk();
             row = m_tree->GetNextChild(group, rows))
            if (GetItemTypeOfTreeItem(row) == type)
                return row;
    }
    return wxTreeItemId();
}

// Selecting a row raises the selection event, as a click does.
void CSVGImportDlg::SelectTreeItem(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    m_tree->SelectItem(item);
}

// Row numbers in ascending order, limited to those that have an entry, so callers can index
// m_entries without checking. The front is the topmost selected path.
std::vector<int> CSVGImportDlg::SelectedPaths() const
{
    wxArrayInt selections;
    m_pathList->GetSelections(selections);
    std::vector<int> rows(selections.begin(), selections.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](int row) { return row < 0 || size_t(row) >= m_entries.size(); }),
               rows.end());
    return rows;
}

// Stores the type in each selected path, whether the user clicked or SelectTreeItem was called. An
// event without a valid item changes nothing.
void CSVGImportDlg::OnItemTypeSelected(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk())
        return;
    int type = GetItemTypeOfTreeItem(item);
    if (type == 0)
        type = int(SvgImportTypeOf(m_tree->GetItemText(item)));  // a group: its first type
    if (type == 0)
        return;
    for (int row : SelectedPaths()) {
        CImportPathEntry& entry = m_entries[size_t(row)];
        if (entry.Closed && IsOpenPathImportType(type)) {
            wxMessageBox(_("The current path is a closed figure and cannot be assigned to an open path item type. "
                           "Please choose an item type with a closed path."),
                         wxS("Quillmere"), wxOK | wxICON_ERROR, this);
            // This selection raises the event again, so a nested call gives Landmass to all
            // selected paths, open ones already handled included. Changing type as well makes the
            // remaining rounds store Landmass too, so the message appears once rather than for
            // every closed path. Landmass must not be an open type, or the nested call would end
            // up here again.
            SelectTreeItem(FindTreeItemOfType(int(ItemType::Landmass)));
            type = int(ItemType::Landmass);
        }
        entry.ItemType = type;
    }
}

void CSVGImportDlg::OnPathSelected(wxCommandEvent&)
{
    const std::vector<int> rows = SelectedPaths();
    if (rows.empty())
        return;
    const auto disableTree = [this] {
        m_importPath->SetValue(false);
        m_tree->UnselectAll();
        m_tree->Disable();
    };
    if (rows.size() == 1) {
        const CImportPathEntry& entry = m_entries[size_t(rows.front())];
        m_pathBox->SetLabel(entry.Name);
        if (entry.Import) {
            m_importPath->SetValue(true);
            m_tree->Enable();
            // The event raised by the selection after this writes the path's own type back, which
            // leaves the entry as it was.
            m_tree->UnselectAll();
            SelectTreeItem(FindTreeItemOfType(entry.ItemType));
        } else {
            disableTree();
        }
    } else {
        m_pathBox->SetLabel(_("Selected Paths"));
        // One imported path is enough to tick the box and enable the tree; the others keep their
        // own Import flag until the box is clicked.
        const bool anyImported = std::any_of(rows.begin(), rows.end(),
                                             [this](int row) { return m_entries[size_t(row)].Import; });
        if (anyImported) {
            m_importPath->SetValue(true);
            m_tree->Enable();
            m_tree->UnselectAll();
            // A row is selected only when the types agree. Since selecting stores the type in
            // every selected path, types such as A, A, B must leave the tree blank, or the
            // differing path would lose its type.
            const int type = m_entries[size_t(rows.front())].ItemType;
            if (std::all_of(rows.begin(), rows.end(),
                            [this, type](int row) { return m_entries[size_t(row)].ItemType == type; }))
                SelectTreeItem(FindTreeItemOfType(type));
        } else {
            disableTree();
        }
    }
    Refresh();
}

void CSVGImportDlg::OnImportPath(wxCommandEvent&)
{
    const bool on = m_importPath->GetValue();
    for (int row : SelectedPaths())
        m_entries[size_t(row)].Import = on;
    if (on) {
        m_tree->Enable();
    } else {
        m_tree->UnselectAll();
        m_tree->Disable();
    }
}

void CSVGImportDlg::OnCustomScale(wxCommandEvent&)
{
    m_scaleField->Enable();
}

// Runs for typing and for SetValue in SetSizes and OnFitScale. The sizes are computed from the
// source size, not from the ones shown, so repeated changes add up no rounding: at 50% a 300 x 200
// drawing shows 150.00 and 100.00. m_scale holds the percentage, not the factor.
void CSVGImportDlg::OnScaleText(wxCommandEvent&)
{
    const double percent = ReadImportPercent(m_scaleField->GetValue());
    if (percent == m_scale)
        return;
    m_scale = percent;
    m_width->ChangeValue(FormatImportSize(m_sourceWidth * percent / 100.0));
    m_height->ChangeValue(FormatImportSize(m_sourceHeight * percent / 100.0));
}

void CSVGImportDlg::OnFitScale(wxCommandEvent&)
{
    m_scaleField->Disable();
    const float ratio = ImportFitRatio(wxSize(m_mapWidth, m_mapHeight), m_sourceWidth, m_sourceHeight);
    // SetValue raises the text event, and OnScaleText then sets m_scale and the sizes. A ratio of
    // 2 becomes "200.00%"; the scale in use is read from the rounded text, so a ratio of 1/3 gives
    // 33.33.
    if (ratio > 0)
        m_scaleField->SetValue(FormatImportPercent(double(ratio) * 100.0));
}

void CSVGImportDlg::OnNewMap(wxCommandEvent&)
{
    m_newMap = true;
    ResetImportScaleForNewMap(m_fit, m_custom, m_scaleField);
}

void CSVGImportDlg::OnCurrentMap(wxCommandEvent&)
{
    m_newMap = false;
    m_fit->Enable();
}

// Returning without EndModal keeps the dialog open for a correction; exactly 1% passes. The dialog
// ends with wxID_OK, not the button's own ID_OK, so that is the answer a modal caller gets.
void CSVGImportDlg::OnOK(wxCommandEvent&)
{
    if (m_scale < 1.0) {
        wxMessageBox(_("The scale must be at least 1%."), wxS("Quillmere"), wxOK | wxICON_ERROR, this);
        return;
    }
    EndModal(wxID_OK);
}
