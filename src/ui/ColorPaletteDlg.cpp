#include "ui/ColorPaletteDlg.h"

#include "ui/SmallDialog.h"
#include "ui/wxColorControl.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace {

// Most colours a palette takes from the dialog.
constexpr size_t kMaxPaletteColours = 299;

wxColour FromArgb(uint32_t argb)
{
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

uint32_t OpaqueArgb(unsigned char red, unsigned char green, unsigned char blue)
{
    return 0xFF000000u | uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
}

}  // namespace

CColorPaletteDlg::CColorPaletteDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id,
                                   const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_appTheme(appTheme), m_appColor(appColor)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
    ApplyDialogTheme(*this, m_appTheme);
}

CColorPaletteDlg::~CColorPaletteDlg()
{
    delete m_colorImageList;
}

void CColorPaletteDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_paletteChoice = new wxChoice(this, ID_COLOR_PALETTE_CHOICE);
    top->Add(m_paletteChoice, 0, wxEXPAND | wxALL, FromDIP(5));

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    top->Add(middle, 1, wxEXPAND);
    m_colorList = new wxListCtrl(this, ID_COLOR_PALETTE_LIST, wxDefaultPosition, FromDIP(wxSize(160, 180)),
                                 wxLC_ICON | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    middle->Add(m_colorList, 0, wxEXPAND | wxALL, FromDIP(5));
    m_colorControl = new wxColorControl(this, ID_COLOR_PALETTE_CONTROL, wxDefaultPosition,
                                        FromDIP(wxSize(260, 180)), 0);
    middle->Add(m_colorControl, 1, wxEXPAND | wxALL, FromDIP(5));

    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(colourRow, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(5));
    m_newColourSwatch = new wxWindow(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(40, 24)), wxBORDER_SIMPLE);
    colourRow->Add(m_newColourSwatch, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
    colourRow->Add(new wxButton(this, ID_COLOR_PALETTE_ADD, _("Add to Palette")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(5));

    m_paletteChoice->Bind(wxEVT_CHOICE, &CColorPaletteDlg::OnPaletteChoice, this);
    m_colorList->Bind(wxEVT_LIST_ITEM_SELECTED, &CColorPaletteDlg::OnColorSelected, this);
    Bind(wxEVT_COLOR_CONTROL_CHANGED, &CColorPaletteDlg::OnColorControlChanged, this, ID_COLOR_PALETTE_CONTROL);
    Bind(wxEVT_BUTTON, &CColorPaletteDlg::OnAddToPalette, this, ID_COLOR_PALETTE_ADD);
    ShowNewColour();
}

void CColorPaletteDlg::SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names)
{
    // A palette without a name (or a name without a palette) is left out.
    const size_t count = std::min(palettes.size(), names.size());
    m_palettes.assign(palettes.begin(), palettes.begin() + count);
    m_paletteNames.assign(names.begin(), names.begin() + count);
    m_palettesModified = false;
    m_paletteChoice->Clear();
    for (const wxString& name : m_paletteNames)
        m_paletteChoice->Append(name);
    m_paletteIndex = m_palettes.empty() ? -1 : 0;
    m_paletteChoice->SetSelection(m_paletteIndex);
    RebuildColorList();
}

void CColorPaletteDlg::SelectPalette(const wxString& name)
{
    for (size_t i = 0; i < m_paletteNames.size(); ++i) {
        if (m_paletteNames[i] == name) {
            m_paletteIndex = int(i);
            m_paletteChoice->SetSelection(m_paletteIndex);
            RebuildColorList();
            return;
        }
    }
}

wxString CColorPaletteDlg::GetSelectedPaletteName() const
{
    return HasCurrentPalette() ? m_paletteNames[size_t(m_paletteIndex)] : wxString();
}

void CColorPaletteDlg::SetCurrentColour(const wxColour& colour)
{
    m_newColour = OpaqueArgb(colour.Red(), colour.Green(), colour.Blue());
    m_colorControl->SetColour(wxColour(colour.Red(), colour.Green(), colour.Blue()));
    ShowNewColour();
}

void CColorPaletteDlg::RebuildColorList()
{
    m_selectedColour = -1;
    m_colorList->DeleteAllItems();
    const wxSize swatch = FromDIP(wxSize(20, 20));
    auto* images = new wxImageList(swatch.x, swatch.y, false);
    if (HasCurrentPalette()) {
        const ColorPalette& palette = m_palettes[size_t(m_paletteIndex)];
        for (size_t k = 0; k < palette.size(); ++k) {
            const wxColour colour = FromArgb(palette[k]);
            wxBitmap cell(swatch);
            {
                wxMemoryDC dc(cell);
                dc.SetPen(*wxGREY_PEN);
                dc.SetBrush(wxBrush(wxColour(colour.Red(), colour.Green(), colour.Blue())));
                dc.DrawRectangle(0, 0, swatch.x, swatch.y);
            }
            images->Add(cell);
        }
    }
    m_colorList->SetImageList(images, wxIMAGE_LIST_NORMAL);
    delete m_colorImageList;
    m_colorImageList = images;
    for (int k = 0; k < m_colorImageList->GetImageCount(); ++k)
        m_colorList->InsertItem(k, wxString(), k);
}

void CColorPaletteDlg::ShowNewColour()
{
    const wxColour colour = FromArgb(m_newColour);
    m_newColourSwatch->SetBackgroundColour(wxColour(colour.Red(), colour.Green(), colour.Blue()));
    m_newColourSwatch->Refresh();
}

void CColorPaletteDlg::OnPaletteChoice(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    if (index >= 0 && index < int(m_palettes.size())) {
        m_paletteIndex = index;
        RebuildColorList();
    }
}

void CColorPaletteDlg::OnColorSelected(wxListEvent& event)
{
    const long index = event.GetIndex();
    if (!HasCurrentPalette() || index < 0 || size_t(index) >= m_palettes[size_t(m_paletteIndex)].size())
        return;
    m_selectedColour = int(index);
    m_newColour = m_palettes[size_t(m_paletteIndex)][size_t(index)];
    const wxColour colour = FromArgb(m_newColour);
    m_colorControl->SetColour(wxColour(colour.Red(), colour.Green(), colour.Blue()));
    ShowNewColour();
}

void CColorPaletteDlg::OnColorControlChanged(wxCommandEvent& event)
{
    const auto bgr = static_cast<uint32_t>(event.GetInt());
    m_newColour = OpaqueArgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    ShowNewColour();
}

void CColorPaletteDlg::OnAddToPalette(wxCommandEvent& /*event*/)
{
    if (!HasCurrentPalette())
        return;
    ColorPalette& palette = m_palettes[size_t(m_paletteIndex)];
    if (palette.size() >= kMaxPaletteColours)
        return;
    palette.push_back(m_newColour);
    m_palettesModified = true;
    RebuildColorList();
}
