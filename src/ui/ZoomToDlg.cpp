/*
 * Asks for a zoom percentage in a small modal dialog and keeps the answer in m_zoom. Typing stores
 * a number as soon as it lies in the range, while ValidateZoom, run on OK and when the entry loses
 * the focus, also moves a number outside it to the nearer limit and rewrites the text. The preset
 * buttons set text and value together. AskZoomPercentWithDialog runs the whole exchange: SetZoom,
 * ShowModal, then GetZoom after OK.
 */
#include "ui/ZoomToDlg.h"

#include "ui/SmallDialog.h"
#include "ui/wxComboSlider.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

// clang-format off
wxBEGIN_EVENT_TABLE(CZoomToDlg, wxDialog)
    EVT_TEXT(ID_ZOOM_TO_ENTRY, CZoomToDlg::OnZoomText)
    EVT_BUTTON(ID_ZOOM_TO_50, CZoomToDlg::OnZoom50)
    EVT_BUTTON(ID_ZOOM_TO_100, CZoomToDlg::OnZoom100)
    EVT_BUTTON(ID_ZOOM_TO_200, CZoomToDlg::OnZoom200)
    EVT_BUTTON(ID_ZOOM_TO_OK, CZoomToDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CZoomToDlg::CZoomToDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : m_theme(theme)
{
    Create(parent, id, title, pos, size, style);
}

bool CZoomToDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                        const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, title, pos, size, style, [this] { CreateControls(); });
}

void CZoomToDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* entryRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(entryRow, 0, wxALL, 5);
    entryRow->Add(new wxStaticText(this, wxID_STATIC, _("Zoom to")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_entry = new wxComboSlider(this, ID_ZOOM_TO_ENTRY, "100%", wxDefaultPosition, wxDefaultSize, 0);
    entryRow->Add(m_entry, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* presetRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(presetRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const wxSize presetSize(FromDIP(50), -1);
    presetRow->Add(new wxButton(this, ID_ZOOM_TO_50, "50%", wxDefaultPosition, presetSize), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    presetRow->Add(new wxButton(this, ID_ZOOM_TO_100, "100%", wxDefaultPosition, presetSize), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    presetRow->Add(new wxButton(this, ID_ZOOM_TO_200, "200%", wxDefaultPosition, presetSize), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALL, 5);
    right->Add(new wxButton(this, ID_ZOOM_TO_OK, _("OK")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetAffirmativeId(ID_ZOOM_TO_OK);
    right->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Focus events do not travel up to the parent as command events do, so this one is bound to
    // the entry itself and not listed in the event table.
    m_entry->Bind(wxEVT_KILL_FOCUS, &CZoomToDlg::OnZoomKillFocus, this);
    m_entry->SetRange(int(kMinPercent), int(kMaxPercent));
    m_entry->SetSuffix("%");
    if (m_theme != 0)
        SetAppTheme(m_theme);
    m_controlsCreated = true;
}

void CZoomToDlg::SetZoom(float percent)
{
    m_zoom = percent;
    ShowPercent(percent);
}

void CZoomToDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

double CZoomToDlg::ReadEntry() const
{
    const std::string text = m_entry ? m_entry->GetValue().ToStdString() : std::string();
    // strtod stops at the first character that is no part of a number: "150.50%" gives 150.5, and
    // "abc" or a null entry gives 0, which lies below the least percentage.
    return std::strtod(text.c_str(), nullptr);
}

void CZoomToDlg::ShowPercent(double percent)
{
    if (m_entry)
        m_entry->SetValue(wxString::Format("%.2f%%", percent));
}

void CZoomToDlg::SetPreset(float percent)
{
    if (percent < kMinPercent || percent > kMaxPercent)
        return;
    // The exact value is stored after the text is set, so it stands even if a text event stored
    // what the entry shows.
    ShowPercent(percent);
    m_zoom = percent;
}

void CZoomToDlg::ValidateZoom()
{
    const double v = ReadEntry();
    if (v == m_zoom)
        return;
    // An entry of "3%" becomes "5.00%" with m_zoom 5.
    if (v < kMinPercent) {
        ShowPercent(kMinPercent);
        m_zoom = kMinPercent;
    } else if (v > kMaxPercent) {
        ShowPercent(kMaxPercent);
        m_zoom = kMaxPercent;
    } else {
        m_zoom = v;
    }
}

void CZoomToDlg::OnZoomText(wxCommandEvent&)
{
    const double v = ReadEntry();
    // Half-typed numbers are left alone: on the way to "150" the 1 is ignored, then 15 and 150 are
    // stored. Correcting here would rewrite the text under the user's hands.
    if (v != m_zoom && v >= kMinPercent && v <= kMaxPercent)
        m_zoom = v;
}

void CZoomToDlg::OnZoom50(wxCommandEvent&)
{
    SetPreset(50);
}

void CZoomToDlg::OnZoom100(wxCommandEvent&)
{
    SetPreset(100);
}

void CZoomToDlg::OnZoom200(wxCommandEvent&)
{
    SetPreset(200);
}

void CZoomToDlg::OnOK(wxCommandEvent&)
{
    ValidateZoom();
    // The button has an id of its own, so the dialog is ended with wxID_OK, the answer
    // AskZoomPercentWithDialog tests for.
    EndModal(wxID_OK);
}

void CZoomToDlg::OnZoomKillFocus(wxFocusEvent& event)
{
    // A focus change while CreateControls is still running is not a user leaving the entry.
    if (m_controlsCreated)
        ValidateZoom();
    event.Skip();
}

bool AskZoomPercentWithDialog(int theme, double& percent)
{
    CZoomToDlg dialog(theme, nullptr, ID_ZOOM_TO_DLG, _("Zoom To"), wxDefaultPosition, wxSize(400, 300),
                      wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetZoom(float(percent));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Written only after OK, so a cancelled dialog leaves the caller's value as it was.
    percent = dialog.GetZoom();
    return true;
}
