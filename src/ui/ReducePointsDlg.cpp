/*
 * Lets the user type or step a decimal range and hands it back only once it lies within the
 * limits. The value lives in two controls: the text field holds the decimal and the spin button
 * holds the same value in tenths. ProposeRange sets both, and OnSpin writes a step into the field.
 * OnOK reads the field alone, and it is the one place that sets m_range. A caller therefore
 * proposes first, shows the dialog, and reads the range after wxID_OK.
 */
#include "ui/ReducePointsDlg.h"

#include "ui/FieldWidth.h"
#include "ui/NumericField.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace {

// One decimal, the same step as the spin button: 2.34 is shown as 2.3.
const wxString kRangeFormat = wxS("%0.1f");

// The field's own range check and the correction in OnOK both take their limits from here, so they
// can't drift apart.
CDecimalRange ReduceRange()
{
    return {CReducePointsDlg::kMinRange, CReducePointsDlg::kMaxRange, kRangeFormat, wxS("Quillmere")};
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CReducePointsDlg, wxDialog)
    EVT_SPIN(ID_REDUCE_POINTS_SPIN, CReducePointsDlg::OnSpin)
    EVT_BUTTON(ID_REDUCE_POINTS_OK, CReducePointsDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CReducePointsDlg::CReducePointsDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme)
{
    Create(parent, id, caption, pos, size, style);
}

CReducePointsDlg::~CReducePointsDlg() = default;

bool CReducePointsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CReducePointsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* descriptionRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(descriptionRow, 0, wxALL, 5);
    auto* description = new wxStaticText(
        this, wxID_STATIC, _("Reduce Points by deleting points within a certain pixel range of each other."));
    // Breaks the sentence into lines of at most 250 pixels; otherwise it would stretch the dialog
    // to its full length.
    description->Wrap(250);
    descriptionRow->Add(description, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(valueRow, 0, wxALL, 5);
    valueRow->Add(new wxStaticText(this, wxID_STATIC, _("Pixel Range Max")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_field = new wxTextCtrl(this, ID_REDUCE_POINTS_RANGE, wxString::Format(kRangeFormat, 1.0));
    AddFieldRange(*m_field, ReduceRange());
    valueRow->Add(m_field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Tenths of a pixel: 1 to 80 stand for 0.1 to 8.0.
    m_spin = new wxSpinButton(this, ID_REDUCE_POINTS_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    m_spin->SetRange(1, 80);
    // Ten tenths, matching the 1.0 the field starts with.
    m_spin->SetValue(10);
    valueRow->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    top->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_REDUCE_POINTS_OK, _("OK")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetAffirmativeId(ID_REDUCE_POINTS_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Theme 0 leaves the controls as created. The call comes last so that every control already
    // exists when the theme is applied.
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CReducePointsDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void CReducePointsDlg::ProposeRange(double range)
{
    // NaN and infinity become 1.0, because clamp would let NaN through to the rounding below.
    // Finite values go to the nearest limit: 12 gives 8.0 and 0 gives 0.1.
    const double value = std::isfinite(range) ? std::clamp(range, kMinRange, kMaxRange) : 1.0;
    // ChangeValue sends no text event, so a proposed value doesn't look like typing.
    m_field->ChangeValue(wxString::Format(kRangeFormat, value));
    // Rounds instead of truncating, so a product just under a whole number doesn't lose a step;
    // 2.34 gives 23.
    m_spin->SetValue(int(std::lround(value * 10.0)));
}

void CReducePointsDlg::OnSpin(wxSpinEvent& event)
{
    // Position 23 becomes 2.3. The clamp keeps a floating-point error at either end from leaving
    // the limits.
    const double value = std::clamp(event.GetPosition() * 0.1, kMinRange, kMaxRange);
    m_field->SetValue(wxString::Format(kRangeFormat, value));
}

void CReducePointsDlg::OnOK(wxCommandEvent&)
{
    const wxString text = m_field->GetValue();
    const double value = ParseFieldDecimal(text);
    // Both limits are themselves accepted. Outside them the corrected number goes into the field,
    // m_range stays as it was, and the user has to press OK again.
    if (value < kMinRange || value > kMaxRange) {
        m_field->SetValue(wxString::Format(kRangeFormat, ClampTypedDecimal(text, ReduceRange(), this)));
        return;
    }
    m_range = value;
    EndModal(wxID_OK);
}

bool AskReduceRangeWithDialog(int theme, double& range)
{
    CReducePointsDlg dialog(theme, nullptr, ID_REDUCE_POINTS_DLG, _("Reduce Points"), wxDefaultPosition,
                            wxSize(400, 300), CReducePointsDlg::kStyle);
    dialog.ProposeRange(range);
    // On any other result the caller's range is left untouched.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    range = dialog.GetRange();
    return true;
}
