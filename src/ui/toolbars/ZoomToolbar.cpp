/*
 * Keeps one zoom record, with the zoom as a factor, and shows it in the entry as a percentage. A
 * preset, a typed number or the 100 % button changes the record first and then posts it to the
 * main frame. Records arriving from outside go through SetSettings, which rewrites the entry
 * without posting, so a zoom reported back starts no loop. Leaving the entry queues a refresh that
 * restores the text from the record.
 */
#include "ui/toolbars/ZoomToolbar.h"

#include "ui/MainFrameEvents.h"
#include "ui/NumericField.h"
#include "view/MessageBoxes.h"
#include "view/ViewEvents.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxDEFINE_EVENT(ZoomRefreshEvent, wxCommandEvent);

namespace {

// The order matters: kActualPixelsEntry (4) must stay the index of "100.00 %". The texts are
// parsed back into numbers when chosen and match what FormatPercent writes.
const char* const kPresets[] = {"25.00 %",  "33.00 %",  "50.00 %",   "67.00 %",   "100.00 %",
                                "125.00 %", "150.00 %", "200.00 %",  "250.00 %",  "500.00 %",
                                "1000.00 %", "1500.00 %", "2000.00 %"};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CZoomToolbar, wxPanel);

CZoomToolbar::CZoomToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CZoomToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] { CreateControls(); });
}

wxString CZoomToolbar::FormatPercent(double percent)
{
    return wxString::Format(wxS("%.2f %%"), percent);
}

void CZoomToolbar::CreateControls()
{
    SetName(wxS("Zoom Toolbar"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    const int flags = wxALL | wxALIGN_CENTER_VERTICAL;
    m_label = new wxStaticText(this, ID_LABEL, _("Zoom"));
    row->Add(m_label, 0, flags, 5);
    m_zoom = new wxComboBox(this, ID_ZOOM, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(80), -1), 0, nullptr,
                            wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    row->Add(m_zoom, 0, flags, 5);
    m_actualPixels = new wxButton(this, ID_ACTUAL_PIXELS, _("Actual Pixels"), wxDefaultPosition, wxDefaultSize,
                                  wxBU_EXACTFIT);
    row->Add(m_actualPixels, 0, flags, 5);
    m_fitToScreen = new wxButton(this, ID_FIT_TO_SCREEN, _("Fit To Screen"), wxDefaultPosition, wxDefaultSize,
                                 wxBU_EXACTFIT);
    row->Add(m_fitToScreen, 0, flags, 5);

    m_zoom->Bind(wxEVT_KILL_FOCUS, &CZoomToolbar::OnZoomKillFocus, this);
    for (const char* preset : kPresets)
        m_zoom->Append(wxString::FromAscii(preset));
    Bind(ZoomRefreshEvent, &CZoomToolbar::OnZoomRefresh, this);
    Bind(wxEVT_COMBOBOX, &CZoomToolbar::OnZoomSelected, this, ID_ZOOM);
    Bind(wxEVT_TEXT_ENTER, &CZoomToolbar::OnZoomEnter, this, ID_ZOOM);
    Bind(wxEVT_BUTTON, &CZoomToolbar::OnActualPixels, this, ID_ACTUAL_PIXELS);
    Bind(wxEVT_BUTTON, &CZoomToolbar::OnFitToScreen, this, ID_FIT_TO_SCREEN);
    // Shows the zoom of a record that was set before the controls existed.
    UpdateControls();
}

void CZoomToolbar::SetSettings(const CZoomToolSettings& record)
{
    m_settings = record;
    ++m_setSettingsCount;
    UpdateControls();
}

// A record of another type returns false and leaves the toolbar as it was.
bool CZoomToolbar::HandOver(const CToolSettings& record, const ToolbarHandOver&)
{
    const auto* fit = dynamic_cast<const CZoomToolSettings*>(&record);
    if (fit)
        SetSettings(*fit);
    return fit != nullptr;
}

void CZoomToolbar::UpdateControls()
{
    // The entry is null until CreateControls has run. ChangeValue, unlike SetValue, sends no text
    // event. A factor of 1.5 shows as "150.00 %".
    if (m_zoom)
        m_zoom->ChangeValue(FormatPercent(100.0 * m_settings.Zoom));
}

void CZoomToolbar::NotifySettingsChanged()
{
    PostEventToMainFrame(CToolSettingsEvent(ToolSettingsChangedEvent, m_settings, TOOL_ZOOM));
}

void CZoomToolbar::OnZoomRefresh(wxCommandEvent&)
{
    UpdateControls();
}

void CZoomToolbar::OnZoomSelected(wxCommandEvent& event)
{
    const int entry = event.GetSelection();
    // GetSelection gives -1 when nothing is selected.
    if (entry < 0 || entry >= int(m_zoom->GetCount()))
        return;
    // Reads the list's text, not the entry's: "33.00 %" parses to 33 and is stored as 0.33.
    m_settings.Zoom = ParseFieldDecimal(m_zoom->GetString(unsigned(entry))) / 100.0;
    NotifySettingsChanged();
}

void CZoomToolbar::OnZoomEnter(wxCommandEvent&)
{
    // A text without a number, or with one that is not finite, reads 0:
    // the nearest bound.
    const double v = ParseFieldDecimal(m_zoom->GetValue());
    const auto outOfRange = [] {
        wxMessageBox(RangeMessage(FormatPercent(kMinPercent), FormatPercent(kMaxPercent)), kMessageCaption,
                     wxOK | wxICON_WARNING);
    };
    // Both bounds are accepted themselves. Typing 3 warns, stores 0.05 and ends with "5.00 %" in
    // the entry.
    if (v < kMinPercent) {
        outOfRange();
        m_settings.Zoom = kMinPercent / 100.0;
    } else if (v > kMaxPercent) {
        outOfRange();
        m_settings.Zoom = kMaxPercent / 100.0;
    } else {
        m_settings.Zoom = v / 100.0;
    }
    NotifySettingsChanged();
    // Rewrites the typed text in the standard form, so 150 becomes "150.00 %", and shows the bound
    // after a warning.
    UpdateControls();
}

void CZoomToolbar::OnActualPixels(wxCommandEvent&)
{
    m_settings.Zoom = 1.0;
    // SetSelection sends no selection event, so the change is posted explicitly below.
    m_zoom->SetSelection(kActualPixelsEntry);
    NotifySettingsChanged();
}

// Leaves the record and the entry untouched.
void CZoomToolbar::OnFitToScreen(wxCommandEvent&)
{
    PostToMainFrame(ZoomToFitEvent);
}

void CZoomToolbar::OnZoomKillFocus(wxFocusEvent& event)
{
    // Queued, so the entry is rewritten only after the focus change has been handled; the queue
    // takes ownership of the event.
    wxQueueEvent(this, new wxCommandEvent(ZoomRefreshEvent));
    // The native control needs the focus event too.
    event.Skip();
}
