/*
 * Runs a modal editor for the size, style, colour and opacity in one CGuidelineProperties record.
 * EditGuidelinesWithDialog builds the dialog, hands it the record before ShowModal and copies the
 * result back only after wxID_OK. In between, the change handlers take the outline out of
 * m_properties, alter one field and put the outline back, so the controls are not read again at
 * OK. The number fields work in two stages: the text handlers take what TakeTypedNumber accepts,
 * and the focus handlers settle what is left and rewrite the text.
 */
#include "ui/GuidelineOptionsDlg.h"

#include "ui/LineStyleCombo.h"
#include "ui/NumericField.h"
#include "ui/SmallDialog.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Min and Max bound both the control and the typed-number checks, and the format writes the value
// back: 3 shows as "3 px", and 45 as "45%" since %% gives one percent sign. OnInitDialog sets the
// same units as suffixes, so change both together.
const CNumberRange kWidthRange{1, 10, wxS("%d px"), wxS("Quillmere")};
const CNumberRange kOpacityRange{1, 100, wxS("%d%%"), wxS("Quillmere")};

}  // namespace

wxBEGIN_EVENT_TABLE(CGuidelineOptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CGuidelineOptionsDlg::OnInitDialog)
    EVT_TEXT(ID_GUIDELINE_WIDTH, CGuidelineOptionsDlg::OnWidthText)
    EVT_COMBOBOX(ID_GUIDELINE_STYLE, CGuidelineOptionsDlg::OnStyle)
    EVT_COLOURPICKER_CHANGED(ID_GUIDELINE_COLOR, CGuidelineOptionsDlg::OnColour)
    EVT_TEXT(ID_GUIDELINE_OPACITY, CGuidelineOptionsDlg::OnOpacityText)
    EVT_BUTTON(wxID_OK, CGuidelineOptionsDlg::OnOK)
    EVT_BUTTON(wxID_CANCEL, CGuidelineOptionsDlg::OnCancel)
wxEND_EVENT_TABLE()

CGuidelineOptionsDlg::CGuidelineOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& pos, const wxSize& size,
                                           long style)
    : m_theme(theme), m_color(color)
{
    // The base class is default-constructed, so the window itself is made by this call. The
    // controls are made through a callback because they need an existing parent window; m_theme
    // and m_color are already set when CreateControls reads them.
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CGuidelineOptionsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Items fill the grid row by row: label, field, spacer, label, field. The 5 x 5 spacers count
    // as cells, so dropping one would shift every later item a column to the left.
    auto* grid = new wxFlexGridSizer(2, 5, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    const wxSize field(FromDIP(70), -1);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Width")), 0, cell, 5);
    m_width = new wxComboSlider(this, ID_GUIDELINE_WIDTH, wxEmptyString, wxDefaultPosition, field);
    grid->Add(m_width, 0, cell, 5);
    grid->Add(5, 5, 0, cell, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Style")), 0, cell, 5);
    m_style = new CLineStyleCombo(this, ID_GUIDELINE_STYLE);
    m_style->SetMinSize(field);
    grid->Add(m_style, 0, cell, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Color")), 0, cell, 5);
    m_colour = new wxColourPickerInvalidCtrl(m_theme, m_color, this, ID_GUIDELINE_COLOR, *wxBLACK, wxDefaultPosition,
                                             FromDIP(wxSize(55, 26)));
    grid->Add(m_colour, 0, cell, 5);
    grid->Add(5, 5, 0, cell, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Opacity")), 0, cell, 5);
    m_opacity = new wxComboSlider(this, ID_GUIDELINE_OPACITY, wxEmptyString, wxDefaultPosition, field);
    grid->Add(m_opacity, 0, cell, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, cell, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, cell, 5);

    // Focus events do not travel up to the parent window, so an entry in the dialog's event table
    // would not see them; the handler is bound to each field instead.
    m_width->Bind(wxEVT_KILL_FOCUS, &CGuidelineOptionsDlg::OnKillFocus, this);
    m_opacity->Bind(wxEVT_KILL_FOCUS, &CGuidelineOptionsDlg::OnKillFocus, this);
    // Runs last, when all the controls exist. Theme 0 leaves the dialog with its default look.
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CGuidelineOptionsDlg::SetAppTheme(int theme)
{
    if (m_colour)
        m_colour->SetAppTheme(theme);
    ApplyDialogTheme(*this, theme);
}

void CGuidelineOptionsDlg::SetGuidelineProperties(const CGuidelineProperties& properties)
{
    // Changes the record only. Once OnInitDialog has run, UpdateControls must follow for the
    // controls to show it.
    m_properties = properties;
}

void CGuidelineOptionsDlg::OnInitDialog(wxInitDialogEvent&)
{
    // Runs as ShowModal starts the dialog, after the caller has set the record. The ranges and the
    // style list have to be in place before UpdateControls fills in values.
    m_width->SetRange(kWidthRange.Min, kWidthRange.Max);
    m_width->SetSuffix(wxS("px"));
    m_opacity->SetRange(kOpacityRange.Min, kOpacityRange.Max);
    m_opacity->SetSuffix(wxS("%"));
    m_style->Clear();
    // The position in this list is the style number: OnStyle stores the selected index and
    // UpdateControls selects by it, so "-.-.-.-" is style 3. Reordering the entries would change
    // what existing records mean.
    for (const wchar_t* entry : {L"_______", L"- - - -", L" . . . ", L"-.-.-.-", L"-..-..-"})
        m_style->Append(entry);
    m_style->SetSelection(0);
    UpdateControls();
}

void CGuidelineOptionsDlg::UpdateControls()
{
    const COutlineProp outline = m_properties.GetOutline();
    m_width->SetValue(outline.IsValid(COutlineProp::kSize) ? wxString::Format(kWidthRange.Format, outline.GetSize())
                                                           : wxString());
    m_opacity->SetValue(outline.IsValid(COutlineProp::kOpacity)
                            ? wxString::Format(kOpacityRange.Format, outline.GetOpacity())
                            : wxString());
    // An index of -1 selects no entry, the list's form of an empty field.
    m_style->SetSelection(outline.IsValid(COutlineProp::kStyle) ? outline.GetStyle() : -1);
    if (outline.IsValid(COutlineProp::kColor)) {
        // The colour is packed as 0xAARRGGBB; its alpha byte is dropped here.
        const uint32_t c = outline.GetColor();
        m_colour->SetColour(wxColour((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
    } else {
        m_colour->SetInvalid();
    }
}

// ---- the user's changes ------------------------------------------------------------------------------------

void CGuidelineOptionsDlg::OnWidthText(wxCommandEvent&)
{
    COutlineProp outline = m_properties.GetOutline();
    int value = 0;
    // The pointer is still null while the control's own constructor runs, so a text event sent
    // from there is ignored. A refused text leaves the record alone and is not rewritten under the
    // user's hands: typing "12" stores 1 at the first digit, then 12 is refused and 1 stays until
    // the focus leaves.
    if (!m_width || !TakeTypedNumber(m_width->GetValue(), kWidthRange, outline.GetSize(), value))
        return;
    outline.SetSize(value);
    m_properties.SetOutline(outline);
}

void CGuidelineOptionsDlg::OnOpacityText(wxCommandEvent&)
{
    COutlineProp outline = m_properties.GetOutline();
    int value = 0;
    if (!m_opacity || !TakeTypedNumber(m_opacity->GetValue(), kOpacityRange, outline.GetOpacity(), value))
        return;
    outline.SetOpacity(value);
    m_properties.SetOutline(outline);
}

void CGuidelineOptionsDlg::OnStyle(wxCommandEvent&)
{
    const int style = m_style->GetSelection();
    // Without a selection there is no style to store, and the record keeps the one it has.
    if (style < 0)
        return;
    COutlineProp outline = m_properties.GetOutline();
    outline.SetStyle(style);
    m_properties.SetOutline(outline);
}

void CGuidelineOptionsDlg::OnColour(wxColourPickerEvent&)
{
    // The guideline's transparency is its opacity alone.
    const wxColour c = m_colour->GetColour();
    COutlineProp outline = m_properties.GetOutline();
    // The reverse of the unpacking in UpdateControls, with the alpha fixed at 255: red 51, green
    // 102, blue 153 become 0xFF336699.
    outline.SetColor(0xFF000000u | (uint32_t(c.Red()) << 16) | (uint32_t(c.Green()) << 8) | uint32_t(c.Blue()));
    m_properties.SetOutline(outline);
}

void CGuidelineOptionsDlg::OnOK(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void CGuidelineOptionsDlg::OnCancel(wxCommandEvent&)
{
    // The edits end with the dialog's own copy; the caller's record has not been touched.
    EndModal(wxID_CANCEL);
}

// ---- the range checks when a field loses the focus ---------------------------------------------------------

void CGuidelineOptionsDlg::OnKillFocus(wxFocusEvent& event)
{
    // Skipping lets the control do its own focus handling as well.
    event.Skip();
    if (event.GetId() == ID_GUIDELINE_WIDTH)
        CheckWidth();
    else if (event.GetId() == ID_GUIDELINE_OPACITY)
        CheckOpacity();
}

void CGuidelineOptionsDlg::CheckWidth()
{
    COutlineProp outline = m_properties.GetOutline();
    int value = 0;
    // The valid bit is passed along so that a field left empty for a mixed value can be told from
    // one the user must fill. LeftEmpty then changes neither the record nor the text.
    const FieldCommit commit = CommitTypedNumber(m_width->GetValue(), kWidthRange, outline.GetSize(),
                                                 outline.IsValid(COutlineProp::kSize), this, value);
    if (commit == FieldCommit::LeftEmpty)
        return;
    outline.SetSize(value);
    m_properties.SetOutline(outline);
    // Puts the text into its standard form, so "7" becomes "7 px". The record is set first, so a
    // text event raised by this call finds the value already stored.
    m_width->SetValue(wxString::Format(kWidthRange.Format, value));
}

void CGuidelineOptionsDlg::CheckOpacity()
{
    COutlineProp outline = m_properties.GetOutline();
    int value = 0;
    // Works as CheckWidth does, with the opacity's limits: a typed 250 is stored as 100 and shown
    // as "100%".
    const FieldCommit commit = CommitTypedNumber(m_opacity->GetValue(), kOpacityRange, outline.GetOpacity(),
                                                 outline.IsValid(COutlineProp::kOpacity), this, value);
    if (commit == FieldCommit::LeftEmpty)
        return;
    outline.SetOpacity(value);
    m_properties.SetOutline(outline);
    m_opacity->SetValue(wxString::Format(kOpacityRange.Format, value));
}

bool EditGuidelinesWithDialog(int theme, int color, CGuidelineProperties& properties)
{
    CGuidelineOptionsDlg dialog(theme, color, nullptr, ID_GUIDELINE_OPTIONS_DLG, _("Guideline Options"),
                                wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetGuidelineProperties(properties);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Reached only after OK; on any other ending the caller's record keeps its values.
    properties = dialog.GetGuidelineProperties();
    return true;
}
