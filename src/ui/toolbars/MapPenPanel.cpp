/*
 * Edits the pen options in a private copy of a tool's record and posts that copy to the owner.
 * SetSettings replaces the copy and UpdateControls writes it into the controls, with m_showing set
 * so that the text events this raises are ignored. User input goes the other way in two stages:
 * the text handlers store only numbers in range, and the Validate methods clamp what is left when
 * a field loses the focus. The edit operation and the pen type are only read here, to choose what
 * shows.
 */
#include "ui/toolbars/MapPenPanel.h"

#include "ui/NumericField.h"
#include "ui/PenPreviewStatic.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <cmath>

// Leaves every other field of the target alone, such as its pen type and edit operation, so an
// older copy held by a panel cannot overwrite them. A new pen option has to be added here to reach
// the owner.
void TakePenOptions(CToolSettings& into, const CToolSettings& from)
{
    into.FractalAmplitude = from.FractalAmplitude;
    into.FractalFactor = from.FractalFactor;
    into.AutoAmplitude = from.AutoAmplitude;
    into.AutoSegment = from.AutoSegment;
    into.Tension = from.Tension;
}

CMapPenPanel::CMapPenPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : COptionsPanel(parent, id, pos, size, style)
{
    // FitToSizer comes second because CreateControls makes the sizer.
    CreateControls();
    FitToSizer();
}

void CMapPenPanel::CreateControls()
{
    SetName(wxS("Map Pen Panel"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    const int centred = wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL;
    auto line = [&](int id) {
        auto* made = new wxStaticLine(this, id, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
        row->Add(made, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
        return made;
    };
    auto label = [&](int id, const wxString& text) {
        auto* made = new wxStaticText(this, id, text);
        row->Add(made, 0, centred, 5);
        return made;
    };
    auto slider = [&](int id, int width) {
        auto* made = new wxComboSlider(this, id, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(width), -1),
                                       wxTE_PROCESS_ENTER);
        row->Add(made, 0, centred, 5);
        // Focus events do not propagate to the panel, so each field is bound on its own;
        // OnKillFocus tells them apart by id.
        made->Bind(wxEVT_KILL_FOCUS, &CMapPenPanel::OnKillFocus, this);
        return made;
    };

    m_preview = new CPenPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, FromDIP(wxSize(55, 20)), 0);
    row->Add(m_preview, 0, centred, 5);
    // The first two lines enclose the factor and the last two the amplitude with its Auto box.
    // UpdateControls shows and hides them in these pairs.
    m_lines[0] = line(ID_LINE_1);
    m_factorLabel = label(ID_FACTOR_LABEL, _("Factor"));
    m_factor = slider(ID_FACTOR, 50);
    m_lines[1] = line(ID_LINE_2);
    m_tensionLabel = label(ID_TENSION_LABEL, _("Tension"));
    m_tension = slider(ID_TENSION, 60);
    m_lines[2] = line(ID_LINE_3);
    m_amplitudeLabel = label(ID_AMPLITUDE_LABEL, _("Amplitude"));
    m_amplitude = slider(ID_AMPLITUDE, 70);
    m_autoAmplitude = new wxCheckBox(this, ID_AUTO_AMPLITUDE, _("Auto"));
    row->Add(m_autoAmplitude, 0, centred, 5);
    m_lines[3] = line(ID_LINE_4);
    m_autoSegment = new wxCheckBox(this, ID_AUTO_SEGMENT, _("Auto Segment"));
    row->Add(m_autoSegment, 0, centred, 5);

    // The limits 1 and 400 stand again in OnAmplitudeText and ValidateAmplitude and have to change
    // together with these.
    m_amplitude->SetRange(1, 400);
    m_amplitude->SetSuffix(wxS("px"));
    m_factor->SetRange(1, kMaxFactor);
    m_factor->SetSuffix(wxEmptyString);
    // The field works in whole percent, while the record holds a fraction: 45 in the field is 0.45
    // in the record.
    m_tension->SetRange(0, 100);
    m_tension->SetSuffix(wxEmptyString);

    Bind(wxEVT_TEXT, &CMapPenPanel::OnFactorText, this, ID_FACTOR);
    Bind(wxEVT_TEXT, &CMapPenPanel::OnTensionText, this, ID_TENSION);
    Bind(wxEVT_TEXT, &CMapPenPanel::OnAmplitudeText, this, ID_AMPLITUDE);
    Bind(wxEVT_CHECKBOX, &CMapPenPanel::OnAutoAmplitude, this, ID_AUTO_AMPLITUDE);
    Bind(wxEVT_CHECKBOX, &CMapPenPanel::OnAutoSegment, this, ID_AUTO_SEGMENT);
    // Needs every control made, since it uses the pointers unchecked. The handlers are bound by
    // now, so m_showing is what keeps this first filling from posting.
    UpdateControls();
}

void CMapPenPanel::SetSettings(const CToolSettings& record)
{
    m_settings = record;
    UpdateControls();
}

void CMapPenPanel::UpdatePreview()
{
    m_preview->SetPenSettings(m_settings);
}

void CMapPenPanel::UpdateControls()
{
    UpdatePreview();
    // Showing the record is no change of the user's: a tension that is no
    // whole percentage (the factory's 0.1 is stored in single precision)
    // keeps its value until the user changes the field.
    m_showing = true;
    m_factor->SetValue(wxString::Format(wxS("%d"), m_settings.FractalFactor));
    m_amplitude->SetValue(wxString::Format(wxS("%d px"), m_settings.FractalAmplitude));
    // The fraction of a percent is cut off for display: 0.375 gives 37.5 and shows as 37.
    m_tension->SetValue(wxString::Format(wxS("%d"), int(std::trunc(m_settings.Tension * 100.0))));
    // The flag covers just the three SetValue calls, so the guard depends on their text events
    // arriving before the calls return.
    m_showing = false;
    m_autoSegment->SetValue(m_settings.AutoSegment);
    m_autoAmplitude->SetValue(m_settings.AutoAmplitude);
    // With Auto on, the amplitude can still be seen but not edited.
    m_amplitude->Enable(!m_settings.AutoAmplitude);

    // What shows, by the edit operation and the pen: preview, factor,
    // tension, amplitude, auto, auto segment, lines 1 and 2, lines 3 and 4.
    struct Shown {
        bool Preview, Factor, Tension, Amplitude, Auto, AutoSegment, Lines12, Lines34;
    };
    const int pen = m_settings.PenType;
    const Shown* shown = nullptr;
    static const Shown kFillFractal{true, true, true, false, false, false, true, false};
    static const Shown kAll{true, true, true, true, true, true, true, true};
    static const Shown kPreviewOnly{true, false, false, false, false, false, false, false};
    static const Shown kNone{false, false, false, false, false, false, false, false};
    // Operation 3 has its own rules: the fractal pen offers factor and tension but no amplitude or
    // automatic switches, and the Bezier pen offers the preview alone.
    if (m_settings.EditOperation == 3) {
        if (pen == CToolSettings::kPenFractal)
            shown = &kFillFractal;
        else if (pen == CToolSettings::kPenBezier)
            shown = &kPreviewOnly;
    } else if (pen == CToolSettings::kPenFractal || pen == CToolSettings::kPenBezierFractal) {
        shown = &kAll;
    } else if (pen == CToolSettings::kPenBezier || pen == CToolSettings::kPenLine) {
        shown = &kPreviewOnly;
    } else if (pen == CToolSettings::kPenFreehand) {
        shown = &kNone;
    }
    // A combination not covered above, such as operation 3 with the Line pen, leaves shown null,
    // and the controls keep the visibility they had.
    if (shown) {
        m_preview->Show(shown->Preview);
        m_factorLabel->Show(shown->Factor);
        m_factor->Show(shown->Factor);
        m_tensionLabel->Show(shown->Tension);
        m_tension->Show(shown->Tension);
        m_amplitudeLabel->Show(shown->Amplitude);
        m_amplitude->Show(shown->Amplitude);
        m_autoAmplitude->Show(shown->Auto);
        m_autoSegment->Show(shown->AutoSegment);
        m_lines[0]->Show(shown->Lines12);
        m_lines[1]->Show(shown->Lines12);
        m_lines[2]->Show(shown->Lines34);
        m_lines[3]->Show(shown->Lines34);
    }
    // A sizer skips hidden controls, so Layout closes their gaps and Fit then resizes the panel to
    // what is left.
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// ---- typing and sliding --------------------------------------------------------------------------------

void CMapPenPanel::OnFactorText(wxCommandEvent&)
{
    if (m_showing)
        return;
    const int value = ParseFieldTruncated(m_factor->GetValue());
    // A 0 or a 9 stays in the field without being stored or posted; ValidateFactor deals with it
    // when the field is left.
    if (value != m_settings.FractalFactor && value > 0 && value <= kMaxFactor) {
        m_settings.FractalFactor = value;
        UpdatePreview();
        PostSettingsChanged();
    }
}

void CMapPenPanel::OnTensionText(wxCommandEvent&)
{
    if (m_showing)
        return;
    const int percent = ParseFieldTruncated(m_tension->GetValue());
    const double tension = percent / 100.0;
    // The comparison is exact, so a stored 0.375 equals no whole percentage, and typing 37 counts
    // as a change to 0.37.
    if (tension != m_settings.Tension && percent >= 0 && percent <= 100) {
        m_settings.Tension = tension;
        UpdatePreview();
        PostSettingsChanged();
    }
}

void CMapPenPanel::OnAmplitudeText(wxCommandEvent&)
{
    if (m_showing)
        return;
    const int value = ParseFieldTruncated(m_amplitude->GetValue());
    // While 450 is typed, 4 and then 45 are stored and posted, and 450 is refused. The record
    // holds 45 until ValidateAmplitude makes it 400.
    if (value != m_settings.FractalAmplitude && value >= 1 && value <= 400) {
        m_settings.FractalAmplitude = value;
        UpdatePreview();
        PostSettingsChanged();
    }
}

void CMapPenPanel::OnAutoAmplitude(wxCommandEvent&)
{
    m_settings.AutoAmplitude = m_autoAmplitude->GetValue();
    m_amplitude->Enable(!m_settings.AutoAmplitude);
    // Rewrites all fields from the record, so a refused number still standing in one of them is
    // replaced by the stored one.
    UpdateControls();
    PostSettingsChanged();
}

void CMapPenPanel::OnAutoSegment(wxCommandEvent&)
{
    m_settings.AutoSegment = m_autoSegment->GetValue();
    UpdateControls();
    PostSettingsChanged();
}

// ---- leaving a field -------------------------------------------------------------------------------------

void CMapPenPanel::OnKillFocus(wxFocusEvent& event)
{
    switch (event.GetId()) {
    case ID_FACTOR:
        ValidateFactor();
        break;
    case ID_TENSION:
        ValidateTension();
        break;
    case ID_AMPLITUDE:
        ValidateAmplitude();
        break;
    default:
        break;
    }
    // Skipping hands the event on to the control's own focus handling.
    event.Skip();
}

void CMapPenPanel::ValidateFactor()
{
    int value = ParseFieldTruncated(m_factor->GetValue());
    if (value == m_settings.FractalFactor)
        return;
    // A 12 becomes 8 and a 0 becomes 1, in the text and in the record. ChangeValue raises no text
    // event, so the change is posted once, below.
    if (value < 1 || value > kMaxFactor) {
        value = value < 1 ? 1 : kMaxFactor;
        m_factor->ChangeValue(wxString::Format(wxS("%d"), value));
    }
    m_settings.FractalFactor = value;
    PostSettingsChanged();
}

void CMapPenPanel::ValidateTension()
{
    int percent = ParseFieldTruncated(m_tension->GetValue());
    double tension = percent / 100.0;
    if (tension == m_settings.Tension)
        return;
    // The limits are tested on the percentage, and the fraction is set along with the text: 140
    // leaves 100 in the field and 1.0 in the record.
    if (percent < 0) {
        m_tension->ChangeValue(wxS("0"));
        tension = 0.0;
    } else if (percent > 100) {
        m_tension->ChangeValue(wxS("100"));
        tension = 1.0;
    }
    m_settings.Tension = tension;
    PostSettingsChanged();
}

void CMapPenPanel::ValidateAmplitude()
{
    int value = ParseFieldTruncated(m_amplitude->GetValue());
    if (value == m_settings.FractalAmplitude) {
        // Rewritten even when the number is unchanged, to bring back the suffix: a typed 120
        // becomes "120 px".
        m_amplitude->ChangeValue(wxString::Format(wxS("%d px"), value));
        return;
    }
    if (value < 1 || value > 400) {
        value = value < 1 ? 1 : 400;
        m_amplitude->ChangeValue(wxString::Format(wxS("%d px"), value));
    }
    m_settings.FractalAmplitude = value;
    PostSettingsChanged();
}
