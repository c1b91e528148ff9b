#include "ui/panels/TravelroutePropPanel.h"

#include "ui/LineStyleCombo.h"
#include "ui/SmallDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CTravelroutePropPanel, wxPanel);

namespace {

using RouteRecord = CSearouteProperties;

const TNumberFieldRow<RouteRecord> kRouteNumbers[] = {
    {ID_TRAVELROUTE_SIZE, 1, 20, L"%d px", L"px", [](const RouteRecord& r) { return int(r.GetSize()); },
     [](const RouteRecord& r) { return r.IsValid(RouteRecord::kSize); }, [](RouteRecord& r, int v) { r.SetSize(v); }},
    {ID_TRAVELROUTE_OPACITY, 10, 100, L"%d%%", L"%", [](const RouteRecord& r) { return int(r.GetOpacity()); },
     [](const RouteRecord& r) { return r.IsValid(RouteRecord::kOpacity); },
     [](RouteRecord& r, int v) { r.SetOpacity(v); }},
    // The cap size keeps the text as typed when it holds the value.
    {ID_TRAVELROUTE_CAP_SIZE, 1, 3, L"%d", L"", [](const RouteRecord& r) { return int(r.GetCapSize()); },
     [](const RouteRecord& r) { return r.IsValid(RouteRecord::kCapSize); },
     [](RouteRecord& r, int v) { r.SetCapSize(v); }, false},
};

}  // namespace

CTravelroutePropPanel::CTravelroutePropPanel() : TFieldPropPanel(_("Invalid Value"), wxOK | wxICON_ERROR) {}

void CTravelroutePropPanel::CreateSections(wxBoxSizer* top)
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;
    auto* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 0, wxLEFT | wxRIGHT, border);

    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Style")), 0, centred, border);
    m_style = new CLineStyleCombo(this, ID_TRAVELROUTE_STYLE);
    for (const wchar_t* style : {L"_______", L"- - - -", L" . . . ", L"-.-.-.-", L"-..-..-"})
        m_style->Append(wxString(style));
    grid->Add(m_style, 0, centred, border);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Color")), 0, centred, border);
    grid->Add(AddColourButton(ID_TRAVELROUTE_COLOR), 0, centred, border);
    column->Add(grid, 0, 0, 0);

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->Add(new wxStaticText(this, wxID_STATIC, _("Size")), 0, centred, border);
    sizeRow->Add(m_numbers.Add(this, kRouteNumbers[0], FromDIP(70)), 0, centred, border);
    sizeRow->Add(5, 5, 0, centred, border);
    sizeRow->Add(new wxStaticText(this, wxID_STATIC, _("Opacity")), 0, centred, border);
    sizeRow->Add(m_numbers.Add(this, kRouteNumbers[1], FromDIP(70)), 0, centred, border);
    column->Add(sizeRow, 0, 0, 0);

    auto* caps = new wxStaticBoxSizer(wxVERTICAL, this, _("Caps"));
    wxWindow* box = caps->GetStaticBox();
    auto* capGrid = new wxFlexGridSizer(0, 2, 0, 0);
    capGrid->Add(new wxStaticText(box, wxID_STATIC, _("Size")), 0, centred, border);
    capGrid->Add(m_numbers.Add(box, kRouteNumbers[2], FromDIP(70)), 0, centred, border);
    capGrid->Add(new wxStaticText(box, wxID_STATIC, _("Style")), 0, centred, border);
    m_capStyle = new wxChoice(box, ID_TRAVELROUTE_CAP_STYLE);
    for (const char* cap : {"Arrow", "Classic Arrow", "Open Arrow", "Circle", "Square", "None"})
        m_capStyle->Append(wxGetTranslation(cap));
    capGrid->Add(m_capStyle, 0, centred, border);
    caps->Add(capGrid, 0, 0, 0);
    column->Add(caps, 0, wxALL, border);

    m_style->SetSelection(m_properties.GetDashStyle());
    m_capStyle->SetSelection(m_properties.GetEndCap());
    BindNumberFields();
    Bind(wxEVT_COMBOBOX, &CTravelroutePropPanel::OnStyle, this, ID_TRAVELROUTE_STYLE);
    Bind(wxEVT_CHOICE, &CTravelroutePropPanel::OnCapStyle, this, ID_TRAVELROUTE_CAP_STYLE);
}

// ---- showing the record ----------------------------------------------------------------

void CTravelroutePropPanel::LoadOwnControls()
{
    const RouteRecord& r = m_properties;
    m_style->SetSelection(r.IsValid(RouteRecord::kDashStyle) ? r.GetDashStyle() : -1);
    const int cap = r.GetEndCap();
    m_capStyle->SetSelection(r.IsValid(RouteRecord::kEndCap) && cap >= 0 && cap < int(m_capStyle->GetCount())
                                 ? cap
                                 : wxNOT_FOUND);
}

void CTravelroutePropPanel::SetAppTheme(int theme)
{
    TFieldPropPanel::SetAppTheme(theme);
    ApplyDialogTheme(*this, theme, true);
}

void CTravelroutePropPanel::EnableEditing(bool enable)
{
    TFieldPropPanel::EnableEditing(enable);
    m_style->Enable(enable);
    m_capStyle->Enable(enable);
}

// ---- editing ---------------------------------------------------------------------------

void CTravelroutePropPanel::OnStyle(wxCommandEvent&)
{
    if (m_loading || m_locked || m_style->GetSelection() == wxNOT_FOUND)
        return;
    m_properties.SetDashStyle(m_style->GetSelection());
    NotifyChanged(kEdit, false);
}

void CTravelroutePropPanel::OnCapStyle(wxCommandEvent&)
{
    if (m_loading || m_locked || m_capStyle->GetSelection() == wxNOT_FOUND)
        return;
    m_properties.SetEndCap(m_capStyle->GetSelection());
    NotifyChanged(kEdit, false);
}
