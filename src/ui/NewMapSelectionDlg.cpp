/*
 * Collects what a new map made from a selection needs and keeps the answers in members that the
 * caller reads after OK. The caller sets sizes, themes and libraries first; OnInitDialog then
 * takes the canvas size, once limited, as the selection's 100 % size and the smallest canvas.
 * While the user types, the text handlers store acceptable numbers, and when a field loses the
 * focus the clamp methods correct what it shows. A member is changed before its field is
 * rewritten, so the text event this sends finds nothing new.
 */
#include "ui/NewMapSelectionDlg.h"

#include "map/MapSettings.h"
#include "ui/FieldWidth.h"
#include "ui/MapPreviewStatic.h"
#include "ui/NewMapDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

// A field's number as the C library reads it: leading blanks skipped, an
// optional sign and the leading digits taken, the rest ignored; no digits
// read as 0.
int ReadSelectionDlgNumber(const wxTextCtrl* field)
{
    // The buffer may hold no data when the text cannot be converted, and strtoll must not get a
    // null pointer. "12abc" reads as 12, and "99999999999" is cut to INT_MAX instead of wrapping
    // in the cast.
    const wxCharBuffer text = field->GetValue().mb_str();
    const char* start = text.data() ? text.data() : "";
    const long long value = std::strtoll(start, nullptr, 10);
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// SetValue, unlike ChangeValue, sends a text event, so the field's handler runs before this
// returns. A caller that has stored the number first makes that handler do nothing.
void WriteSelectionDlgNumber(wxTextCtrl* field, int value)
{
    field->SetValue(wxString::Format(wxS("%d"), value));
}

wxString ScaledSizeText(int w, int h)
{
    return wxString::Format(wxS("(%d x %d)"), w, h);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CNewMapSelectionDlg, wxDialog)
    EVT_INIT_DIALOG(CNewMapSelectionDlg::OnInitDialog)
    EVT_TEXT(CNewMapSelectionDlg::ID_SCALE, CNewMapSelectionDlg::OnScaleText)
    EVT_TEXT(CNewMapSelectionDlg::ID_CANVAS_WIDTH, CNewMapSelectionDlg::OnCanvasWidthText)
    EVT_TEXT(CNewMapSelectionDlg::ID_CANVAS_HEIGHT, CNewMapSelectionDlg::OnCanvasHeightText)
    EVT_CHOICE(CNewMapSelectionDlg::ID_THEME, CNewMapSelectionDlg::OnThemeSelected)
    EVT_BUTTON(CNewMapSelectionDlg::ID_OK, CNewMapSelectionDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CNewMapSelectionDlg::CNewMapSelectionDlg(int uiTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : m_uiTheme(uiTheme)
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title.empty() ? _("New Map From Selection") : title, pos, size, style);
    // Needs the window that Create made. SetSizeHints then fits the dialog to its controls, so
    // centring has to wait for that final size.
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CNewMapSelectionDlg::~CNewMapSelectionDlg() = default;

// When the base call returns without OnInitDialog having run, the event is sent here, so the
// getters still give limited sizes and the first theme.
int CNewMapSelectionDlg::ShowModal()
{
    const int result = wxDialog::ShowModal();
    if (!m_initialised)
        InitDialog();
    return result;
}

// The pointers are kept, not owned: both libraries must outlive their use here.
void CNewMapSelectionDlg::SetLibraries(CPictureLibrary* textures, CPictureLibrary* features)
{
    m_textures = textures;
    m_features = features;
}

int CNewMapSelectionDlg::GetThemeIndex() const
{
    return m_themeChoice ? m_themeChoice->GetSelection() : 0;
}

CMapPreviewStatic* CNewMapSelectionDlg::GetPreview(int page) const
{
    return page >= 0 && page < 3 ? m_previews[size_t(page)] : nullptr;
}

void CNewMapSelectionDlg::CreateControls()
{
    const wxSize narrow = FromDIP(wxSize(55, -1));
    CNewMapDialogLayout layout = BeginNewMapDialog(*this, ID_NAME);
    wxBoxSizer* left = layout.left;
    m_name = layout.name;

    auto* sizeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Map Size"));
    wxWindow* box = sizeBox->GetStaticBox();
    // Four columns: the 5 x 5 spacers fill the last cell of the canvas rows, so that the next
    // label starts a new row.
    auto* grid = new wxFlexGridSizer(4, 5, 5);
    const auto label = [&](const wxString& text) {
        grid->Add(new wxStaticText(box, wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    // Whole numbers up to the largest map side (a scale never shows more).
    const auto field = [&](int id) {
        auto* f = new wxTextCtrl(box, id, wxString(), wxDefaultPosition, narrow);
        FitFieldToText(*f, WidestDigits(*f, wxString::Format(wxS("%d"), kMaxMapSizePx)));
        grid->Add(f, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return f;
    };
    label(_("Selection Scale:"));
    m_scale = field(ID_SCALE);
    label(wxS("%"));
    m_scaledSize = new wxStaticText(box, ID_SCALED_SIZE, wxS("(  )"));
    grid->Add(m_scaledSize, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    label(_("Canvas Width:"));
    m_width = field(ID_CANVAS_WIDTH);
    label(_("Pixels"));
    grid->Add(5, 5, 0, wxALL, 5);
    label(_("Canvas Height:"));
    m_height = field(ID_CANVAS_HEIGHT);
    label(_("Pixels"));
    grid->Add(5, 5, 0, wxALL, 5);
    sizeBox->Add(grid, 0, wxALL, 5);
    left->Add(sizeBox, 0, wxEXPAND | wxALL, 5);

    m_themeChoice = AddThemeChoice(layout, ID_THEME_LABEL, ID_THEME);
    wxWindow* themes = layout.themeBox->GetStaticBox();
    m_parentCanvas = new wxCheckBox(themes, ID_PARENT_CANVAS, _("Use Parent Landmass Properties as Canvas"));
    m_parentCanvas->SetValue(true);
    layout.themeBox->Add(m_parentCanvas, 0, wxALL, 5);
    m_notebook = new wxNotebook(themes, ID_NOTEBOOK, wxDefaultPosition, FromDIP(wxSize(418, 270)), wxBORDER_NONE);
    m_previews = AddThemePreviewPages(*m_notebook, ID_OVERLAND_PAGE, true);
    FinishNewMapDialog(*this, layout, *m_notebook, ID_OK);

    // Focus events do not climb to the parent as command events do, so the dialog's event table
    // would not see them; the fields are bound one by one.
    for (wxTextCtrl* f : {m_scale, m_width, m_height})
        f->Bind(wxEVT_KILL_FOCUS, &CNewMapSelectionDlg::OnSizeFieldKillFocus, this);
    if (m_uiTheme != 0)
        ColourNewMapDialog(*this, *m_notebook, m_uiTheme);
}

// m_initialised is set only at the end. Until then OnSizeFieldKillFocus leaves the fields alone,
// since a canvas field still empty would read as 0.
void CNewMapSelectionDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_name->ChangeValue(wxString::Format(wxS("Untitled-%d"), m_untitledNumber));
    WriteSelectionDlgNumber(m_scale, 100);
    if (m_canvasWidth < kMinMapSizePx || m_canvasHeight < kMinMapSizePx)
        wxMessageBox(_("Selection size was smaller than the minimum map size. Changed map size to minimum ") +
                         wxString::Format(wxS("(%d px x %d px)."), kMinMapSizePx, kMinMapSizePx),
                     wxS("Quillmere"), wxOK | wxICON_EXCLAMATION, nullptr);
    // Has to follow the test above, which needs the size as the caller set it.
    m_canvasWidth = std::clamp(m_canvasWidth, kMinMapSizePx, kMaxMapSizePx);
    m_canvasHeight = std::clamp(m_canvasHeight, kMinMapSizePx, kMaxMapSizePx);
    m_selectionWidth = m_minCanvasWidth = m_canvasWidth;
    m_selectionHeight = m_minCanvasHeight = m_canvasHeight;
    m_scaledSize->SetLabel(ScaledSizeText(m_canvasWidth, m_canvasHeight));
    WriteSelectionDlgNumber(m_width, m_canvasWidth);
    WriteSelectionDlgNumber(m_height, m_canvasHeight);

    FillNewMapThemeChoice(*m_themeChoice, true);
    m_themeChoice->SetSelection(0);
    // Reads the string selected in the list, so it follows SetSelection, which sends no event that
    // would load the theme.
    LoadSelectedTheme();
    StartThemePreviews(m_previews, m_textures, m_features, m_theme);
    Layout();
    m_name->SetFocus();
    m_initialised = true;
    event.Skip();
}

// Works in 64 bits because a typed percent can be as large as INT_MAX. Fractions are dropped: 33 %
// of 801 x 600 gives 264 x 198. On false, w and h are left untouched.
bool CNewMapSelectionDlg::ScaledSelection(int percent, int& w, int& h) const
{
    if (percent < kMinScalePercent)
        return false;
    const int64_t sw = int64_t(percent) * m_selectionWidth / 100;
    const int64_t sh = int64_t(percent) * m_selectionHeight / 100;
    if (sw > kMaxTypedSide || sh > kMaxTypedSide)
        return false;
    w = int(sw);
    h = int(sh);
    return true;
}

// The canvas only grows here. With a selection of 800 x 600, 150 % lifts a canvas of that size to
// 1200 x 900; going back to 100 % lowers the minimum to 800 x 600 but leaves the canvas at 1200 x
// 900.
void CNewMapSelectionDlg::TakeScale(int percent, int w, int h)
{
    m_scaledSize->SetLabel(ScaledSizeText(w, h));
    if (m_canvasWidth < w) {
        m_canvasWidth = w;
        WriteSelectionDlgNumber(m_width, w);
    }
    if (m_canvasHeight < h) {
        m_canvasHeight = h;
        WriteSelectionDlgNumber(m_height, h);
    }
    m_scalePercent = percent;
    m_minCanvasWidth = w;
    m_minCanvasHeight = h;
}

// A refused scale stays in the field as typed; ClampScale deals with it when the focus leaves.
void CNewMapSelectionDlg::OnScaleText(wxCommandEvent&)
{
    const int v = ReadSelectionDlgNumber(m_scale);
    int w = 0, h = 0;
    if (v == m_scalePercent || !ScaledSelection(v, w, h))
        return;
    TakeScale(v, w, h);
}

// Tests like OnScaleText but puts the last accepted scale back: with 150 stored, an emptied field
// reads as 0 and shows 150 again.
void CNewMapSelectionDlg::ClampScale()
{
    const int v = ReadSelectionDlgNumber(m_scale);
    if (v == m_scalePercent)
        return;
    int w = 0, h = 0;
    if (!ScaledSelection(v, w, h)) {
        WriteSelectionDlgNumber(m_scale, m_scalePercent);
        return;
    }
    TakeScale(v, w, h);
}

// Runs at each change of the text, so it leaves the field alone: on the way to 1200 the user
// passes 1, 12 and 120, which are ignored when below the minimum.
void CNewMapSelectionDlg::CanvasSideTyped(bool width)
{
    const int v = ReadSelectionDlgNumber(width ? m_width : m_height);
    int& side = width ? m_canvasWidth : m_canvasHeight;
    const int minimum = width ? m_minCanvasWidth : m_minCanvasHeight;
    if (v != side && minimum < v && v <= kMaxTypedSide)
        side = v;
}

void CNewMapSelectionDlg::OnCanvasWidthText(wxCommandEvent&)
{
    CanvasSideTyped(true);
}

void CNewMapSelectionDlg::OnCanvasHeightText(wxCommandEvent&)
{
    CanvasSideTyped(false);
}

// With a minimum of 800, leaving the field at 750 stores and shows 800. The last branch stores
// what CanvasSideTyped passed over, such as the minimum itself.
void CNewMapSelectionDlg::ClampCanvasSide(bool width)
{
    wxTextCtrl* field = width ? m_width : m_height;
    const int v = ReadSelectionDlgNumber(field);
    int& side = width ? m_canvasWidth : m_canvasHeight;
    const int minimum = width ? m_minCanvasWidth : m_minCanvasHeight;
    if (v == side)
        return;
    if (v < minimum) {
        side = minimum;
        WriteSelectionDlgNumber(field, side);
    } else if (v > kMaxMapSizePx) {
        side = kMaxMapSizePx;
        WriteSelectionDlgNumber(field, side);
    } else {
        side = v;
    }
}

void CNewMapSelectionDlg::OnSizeFieldKillFocus(wxFocusEvent& event)
{
    if (m_initialised) {
        switch (event.GetId()) {
        case ID_SCALE: ClampScale(); break;
        case ID_CANVAS_WIDTH: ClampCanvasSide(true); break;
        case ID_CANVAS_HEIGHT: ClampCanvasSide(false); break;
        default: break;
        }
    }
    // Passed on so that the field itself can finish losing the focus.
    event.Skip();
}

void CNewMapSelectionDlg::LoadSelectedTheme()
{
    LoadNewMapTheme(m_themeChoice->GetStringSelection(), m_theme, m_currentTheme, m_textures);
}

void CNewMapSelectionDlg::OnThemeSelected(wxCommandEvent&)
{
    wxBusyCursor wait;
    LoadSelectedTheme();
    ShowThemeInPreviews(m_previews, m_theme);
}

// Does not read the number fields: scale and canvas are what the handlers stored last.
void CNewMapSelectionDlg::OnOK(wxCommandEvent&)
{
    m_mapName = m_name->GetValue();
    if (m_mapName.empty())
        m_mapName = wxString::Format(_("Untitled-%d"), m_untitledNumber);
    if (m_parentCanvas->GetValue())
        m_canvasMode = FromParentLandmass;
    else if (m_themeChoice->GetStringSelection() == CurrentThemeLabel())
        m_canvasMode = FromCurrentMap;
    else
        m_canvasMode = FromTheme;
    EndModal(wxID_OK);
}
