/*
 * Builds the dialog that collects the options of a shape import and keeps them in members for the
 * caller to read once it closes. The setters fill the controls, with SetBounds starting scale and
 * offset from the file's extent. Scale changes take one path: new text in the percent field, typed
 * or written by ApplyFit, raises a text event, OnScaleTextChanged stores the whole percent in
 * m_percent, and ShowScaledSize refreshes the size fields. Fit works against the size FitSize
 * picks from m_newMap, so m_mapSize has to be set before the user turns to the current map.
 */
#include "ui/ImportShapeDlg.h"

#include "map/ImportPlacement.h"
#include "records/ItemTypes.h"
#include "render/svg/SvgNumber.h"
#include "ui/NewMapDlg.h"
#include "ui/SVGImportDlg.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The name of a type in the dialog (untranslated).
const char* ImportName(ItemType type)
{
    // A type can carry a separate name for imports; without one its general name serves. The
    // result is the key that callers pass to wxGetTranslation.
    const ItemTypeRow& row = GetItemTypeRow(type);
    return row.importName ? row.importName : row.name;
}

// The types a shape file's polylines (open) or polygons (closed) may
// become, in the order the choice offers them.
std::vector<ItemType> ShapeTypes(int geometry)
{
    std::vector<ItemType> types;
    for (ItemType type : GetTypesInOrder(&ItemTypeRow::shapeSlot))
        if (GetItemTypeRow(type).geometry == geometry)
            types.push_back(type);
    return types;
}

}  // namespace

// wxTextCtrl::SetValue raises the same wxEVT_TEXT as typing, so the percent and start handlers
// also run when SetBounds or ApplyFit writes to those fields. wxRadioButton::SetValue raises
// nothing, so code that picks Fit has to call ApplyFit itself.
wxBEGIN_EVENT_TABLE(CImportShapeDlg, wxDialog)
    EVT_CHOICE(CImportShapeDlg::ID_ITEM_TYPE, CImportShapeDlg::OnItemTypeSelected)
    EVT_RADIOBUTTON(CImportShapeDlg::ID_NEW_MAP, CImportShapeDlg::OnNewMapSelected)
    EVT_RADIOBUTTON(CImportShapeDlg::ID_CURRENT_MAP, CImportShapeDlg::OnCurrentMapSelected)
    EVT_RADIOBUTTON(CImportShapeDlg::ID_CUSTOM, CImportShapeDlg::OnCustomSelected)
    EVT_TEXT(CImportShapeDlg::ID_PERCENT, CImportShapeDlg::OnScaleTextChanged)
    EVT_RADIOBUTTON(CImportShapeDlg::ID_FIT, CImportShapeDlg::OnFitSelected)
    EVT_TEXT(CImportShapeDlg::ID_START_X, CImportShapeDlg::OnStartXChanged)
    EVT_TEXT(CImportShapeDlg::ID_START_Y, CImportShapeDlg::OnStartYChanged)
    EVT_BUTTON(CImportShapeDlg::ID_OK, CImportShapeDlg::OnOK)
wxEND_EVENT_TABLE()

CImportShapeDlg::CImportShapeDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CImportShapeDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    top->Add(new wxStaticText(this, wxID_STATIC, _("Note: SHP import functionality is in Alpha")), 0,
             wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* typeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Item Type"));
    top->Add(typeBox, 0, wxEXPAND | wxALL, 5);
    m_itemType = new wxChoice(typeBox->GetStaticBox(), ID_ITEM_TYPE);
    typeBox->Add(m_itemType, 0, wxALL, 5);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    typeBox->Add(nameRow, 0, wxALL, 0);
    nameRow->Add(new wxStaticText(typeBox->GetStaticBox(), wxID_STATIC, _("Names from:")), 0, cell, 5);
    m_nameChoice = new wxChoice(typeBox->GetStaticBox(), ID_NAME_FIELD);
    nameRow->Add(m_nameChoice, 0, cell, 5);

    auto* targetBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Target"));
    top->Add(targetBox, 0, wxEXPAND | wxALL, 5);
    // wxRB_GROUP opens a radio group that the next button without the flag joins. Creation order
    // thus pairs New Map with Current Map and, further down, Custom with Fit.
    m_newMapButton = new wxRadioButton(targetBox->GetStaticBox(), ID_NEW_MAP, _("New Map"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
    m_newMapButton->SetValue(false);
    targetBox->Add(m_newMapButton, 0, wxALL, 5);
    m_currentMapButton = new wxRadioButton(targetBox->GetStaticBox(), ID_CURRENT_MAP, _("Current Map"));
    m_currentMapButton->SetValue(false);
    targetBox->Add(m_currentMapButton, 0, wxALL, 5);

    auto* scaleBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Scale"));
    top->Add(scaleBox, 0, wxEXPAND | wxALL, 5);
    wxStaticBox* scale = scaleBox->GetStaticBox();
    const wxSize fieldSize = FromDIP(wxSize(70, -1));
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    scaleBox->Add(sizeRow, 0, wxALL, 5);
    sizeRow->Add(new wxStaticText(scale, wxID_STATIC, _("Width:")), 0, cell, 5);
    m_widthField = new wxTextCtrl(scale, ID_WIDTH, wxString(), wxDefaultPosition, fieldSize, wxTE_READONLY);
    sizeRow->Add(m_widthField, 0, cell, 5);
    sizeRow->Add(new wxStaticText(scale, wxID_STATIC, _("Height:")), 0, cell, 5);
    m_heightField = new wxTextCtrl(scale, ID_HEIGHT, wxString(), wxDefaultPosition, fieldSize, wxTE_READONLY);
    sizeRow->Add(m_heightField, 0, cell, 5);
    auto* scaleGrid = new wxFlexGridSizer(2, 2, 0, 0);
    scaleBox->Add(scaleGrid, 0, wxALL, 5);
    m_custom = new wxRadioButton(scale, ID_CUSTOM, _("Custom"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_custom->SetValue(false);
    scaleGrid->Add(m_custom, 0, cell, 5);
    m_percentField = new wxTextCtrl(scale, ID_PERCENT, wxString(), wxDefaultPosition, fieldSize);
    scaleGrid->Add(m_percentField, 0, cell, 5);
    m_fit = new wxRadioButton(scale, ID_FIT, _("Fit"));
    m_fit->SetValue(false);
    scaleGrid->Add(m_fit, 0, cell, 5);

    auto* offsetBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Start Offset"));
    top->Add(offsetBox, 0, wxEXPAND | wxALL, 5);
    wxStaticBox* offset = offsetBox->GetStaticBox();
    auto* offsetGrid = new wxFlexGridSizer(4, 2, 0, 0);
    offsetBox->Add(offsetGrid, 0, wxALL, 5);
    const auto addRow = [&](const wxString& label, int id, bool readOnly) {
        offsetGrid->Add(new wxStaticText(offset, wxID_STATIC, label), 0, cell, 5);
        auto* field = new wxTextCtrl(offset, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                     readOnly ? wxTE_READONLY : 0);
        offsetGrid->Add(field, 0, cell, 5);
        return field;
    };
    m_xBounds = addRow(_("X Bounds:"), ID_X_BOUNDS, true);
    m_yBounds = addRow(_("Y Bounds:"), ID_Y_BOUNDS, true);
    m_startXField = addRow(_("X (-180 to 180):"), ID_START_X, false);
    m_startYField = addRow(_("Y (90 to -90)"), ID_START_Y, false);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, ID_OK, _("OK")), 0, cell, 5);
    SetAffirmativeId(ID_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, cell, 5);

    if (m_theme != 0)
        SetAppTheme(m_theme);
    // New Map agrees with the initial m_newMap, and Custom leaves the percent field editable until
    // SetBounds may choose Fit.
    m_newMapButton->SetValue(true);
    m_custom->SetValue(true);
}

void CImportShapeDlg::SetAppTheme(int theme)
{
    m_theme = theme;
    ApplyDialogTheme(*this, theme, true);
    Refresh();
}

void CImportShapeDlg::SetBounds(float minX, float minY, float width, float height)
{
    // The box is stored first, since ShowScaledSize and ApplyFit use it. Writing the percent that
    // m_percent already holds makes OnScaleTextChanged return at once, so the sizes are computed
    // explicitly.
    m_minX = minX;
    m_minY = minY;
    m_width = width;
    m_height = height;
    ShowScaledSize();
    m_percentField->SetValue(wxString::Format(wxS("%d%%"), m_percent));
    m_percentField->Enable();
    // The file's box as it stands: its top is the minimum Y plus the whole
    // height, not a height rounded to whole degrees.
    const double topY = double(minY) + double(height);
    m_xBounds->SetValue(wxString::FromCDouble(minX, 6));
    // Latitude grows upwards while the map starts at its top-left corner, so Y begins at the top
    // edge: a minY of 40 with a height of 12.5 gives 52.5.
    m_yBounds->SetValue(wxString::FromCDouble(topY, 6));
    m_startXField->SetValue(wxString::FromCDouble(minX, 4));
    m_startYField->SetValue(wxString::FromCDouble(topY, 4));
    // Set after the fields, because their text events have just stored the values parsed back from
    // four decimals. A minX of 12.34567 shows as 12.3457, while the offset keeps the float's full
    // precision until the user edits the field.
    m_startX = minX;
    m_startY = topY;
    // Degrees at one pixel each make a map too small to draw on: a new map
    // is proposed at the size the new-map dialog starts from.
    if (m_newMap && ImportFitRatio(FitSize(), width, height) > 0) {
        // Without a positive ratio this is skipped and the dialog stays on Custom at the percent
        // shown.
        m_fit->SetValue(true);
        ApplyFit();
    }
}

wxSize CImportShapeDlg::FitSize() const
{
    return m_newMap ? kDefaultNewMapSize : m_mapSize;
}

void CImportShapeDlg::ApplyFit()
{
    // The field is locked while Fit rules, yet SetValue still works on it and its text event
    // carries the result into m_percent. A ratio of 2.5 is passed on as 250; any fraction in the
    // text is cut by ReadWholePercent. Without a positive ratio the old percent stays.
    m_percentField->Disable();
    const float fit = ImportFitRatio(FitSize(), m_width, m_height);
    if (fit > 0)
        m_percentField->SetValue(FormatImportPercent(double(fit) * 100.0));
}

void CImportShapeDlg::SetShapeType(int shapeType)
{
    // Only the low byte counts: in the shapefile format 3 is a polyline and 5 a polygon. Other
    // codes leave the list empty with nothing selected, and OnOK then stores an empty type name.
    m_itemType->Clear();
    switch (shapeType & 0xFF) {
        case 3:
            for (ItemType type : ShapeTypes(GEOMETRY_OPEN))
                m_itemType->Append(wxGetTranslation(wxString::FromUTF8(ImportName(type))));
            break;
        case 5:
            for (ItemType type : ShapeTypes(GEOMETRY_CLOSED))
                m_itemType->Append(wxGetTranslation(wxString::FromUTF8(ImportName(type))));
            break;
        default:
            break;
    }
    m_itemType->SetSelection(m_itemType->IsEmpty() ? wxNOT_FOUND : 0);
}

void CImportShapeDlg::SetNameFields(const std::vector<wxString>& fieldNames, const std::vector<int>& textFields,
                                    int chosen)
{
    // Entry 0 means no names, and entry n stands for m_textFields[n - 1]; indices outside
    // fieldNames are dropped from both lists to keep them in step. With text fields 2 and 5 and 5
    // chosen, entry 2 is selected and m_nameField becomes m_textFields[1], which is 5. A chosen
    // field that is not offered ends as -1.
    m_textFields.clear();
    m_nameChoice->Clear();
    m_nameChoice->Append(_("(no names)"));
    int selection = 0;
    for (int field : textFields) {
        if (field < 0 || size_t(field) >= fieldNames.size())
            continue;
        m_textFields.push_back(field);
        m_nameChoice->Append(fieldNames[size_t(field)]);
        if (field == chosen)
            selection = int(m_textFields.size());
    }
    m_nameChoice->SetSelection(selection);
    m_nameField = selection == 0 ? -1 : m_textFields[size_t(selection - 1)];
}

void CImportShapeDlg::SetHasCurrentMap(bool has)
{
    if (!has)
        m_currentMapButton->Disable();
}

int CImportShapeDlg::ItemTypeOfName(const wxString& name)
{
    // The types of the SVG import, each by its name.
    for (ItemType type : GetTypesInOrder(&ItemTypeRow::svgSlot))
        if (name == wxGetTranslation(wxString::FromUTF8(ImportName(type))))
            return int(type);
    return 0;
}

int CImportShapeDlg::GetItemType() const
{
    return ItemTypeOfName(m_itemTypeName);
}

int CImportShapeDlg::ReadWholePercent(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* p = utf8.data();
    const char* end = p + utf8.length();
    while (p < end && agg::svg::IsSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    long long value = 0;
    // Digits are taken until the first other character: 250% goes 2, 25, 250 and stops. Clamping
    // to INT_MAX at each digit keeps the next multiplication within long long, and the result fits
    // an int with either sign.
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        value = std::min<long long>(value * 10 + (*p - '0'), INT_MAX);
    return int(negative ? -value : value);
}

void CImportShapeDlg::OnItemTypeSelected(wxCommandEvent& event)
{
    event.Skip();
}

void CImportShapeDlg::OnNewMapSelected(wxCommandEvent&)
{
    // m_newMap has to change before ApplyFit, which asks FitSize for the target. On Custom the
    // user's percent is left alone.
    m_newMap = true;
    if (m_fit->GetValue())
        ApplyFit();
}

void CImportShapeDlg::OnCurrentMapSelected(wxCommandEvent&)
{
    m_newMap = false;
    if (m_fit->GetValue())
        ApplyFit();
}

void CImportShapeDlg::OnCustomSelected(wxCommandEvent&)
{
    m_percentField->Enable();
}

void CImportShapeDlg::OnScaleTextChanged(wxCommandEvent&)
{
    // Runs for typing and for SetValue alike. A change of text alone, as from 50 to 50%, reads the
    // same number and needs no refresh.
    const int percent = ReadWholePercent(m_percentField->GetValue());
    if (percent == m_percent)
        return;
    m_percent = percent;
    ShowScaledSize();
}

void CImportShapeDlg::ShowScaledSize()
{
    // The size the shapes take at the scale, raised to whole pixels as the
    // new map is made: a file under one degree never shows 0.
    const double scale = double(std::max(m_percent, 0)) / 100.0;
    // A negative percent counts as 0 for this display only; m_percent keeps it and OnOK refuses
    // it. A percent of 250 gives the factor 2.5.
    m_widthField->SetValue(wxString::Format(wxS("%d"), ScaledImportLength(m_width, scale)));
    m_heightField->SetValue(wxString::Format(wxS("%d"), ScaledImportLength(m_height, scale)));
}

void CImportShapeDlg::OnFitSelected(wxCommandEvent&)
{
    ApplyFit();
}

void CImportShapeDlg::OnStartXChanged(wxCommandEvent&)
{
    m_startX = ReadImportPercent(m_startXField->GetValue());
}

void CImportShapeDlg::OnStartYChanged(wxCommandEvent&)
{
    m_startY = ReadImportPercent(m_startYField->GetValue());
}

void CImportShapeDlg::OnOK(wxCommandEvent&)
{
    // A percent below 1, which includes text without digits, keeps the dialog open with no choice
    // stored.
    if (m_percent < 1) {
        wxMessageBox(_("The scale must be at least 1%."), wxS("Quillmere"), wxOK | wxICON_ERROR, this);
        return;
    }
    const int selection = m_itemType->GetSelection();
    // The type is kept as its translated name, which GetItemType looks up later.
    m_itemTypeName = selection == wxNOT_FOUND ? wxString() : m_itemType->GetString(unsigned(selection));
    const int name = m_nameChoice->GetSelection();
    m_nameField = name >= 1 && size_t(name) <= m_textFields.size() ? m_textFields[size_t(name - 1)] : -1;
    // The event is not skipped, so wxDialog's own handling of the affirmative button stays out and
    // the result is wxID_OK instead of the button's id, 9012.
    EndModal(wxID_OK);
}
