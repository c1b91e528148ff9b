/*
 * Keeps a button's swatch in step with its colour and runs the palette dialog when it is clicked.
 * Colour changes come in through SetColour of the picker base, which stores the colour and calls
 * UpdateColour to redraw m_swatch and set it as the label. A click copies the shared palettes into
 * the dialog, then takes back the colour, the edited palettes and the chosen name, each under its
 * own condition.
 */
#include "ui/wxColourPickerInvalidCtrl.h"

#include "ui/ColorPaletteDlg.h"

#include <wx/dcmemory.h>
#include <wx/intl.h>

namespace {

// The colour every button starts with.
const wxColour kInitialColour(0, 0, 0, 255);

// The swatch inside the button.
constexpr int kSwatchWidth = 30;
constexpr int kSwatchHeight = 14;

}  // namespace

wxColourPickerInvalidCtrl::wxColourPickerInvalidCtrl(int appTheme, int appColor, wxWindow* parent, wxWindowID id,
                                                     const wxColour& /*colour*/, const wxPoint& pos,
                                                     const wxSize& size, long style, const wxValidator& validator,
                                                     const wxString& name)
    : m_appTheme(appTheme), m_appColor(appColor)
{
    // Scaled by the parent's DPI, as this window does not exist yet; Create needs the bitmap for
    // its label.
    m_swatch = wxBitmap(wxWindow::FromDIP(wxSize(kSwatchWidth, kSwatchHeight), parent));
    wxBitmapButton::Create(parent, id, m_swatch, pos, size, style, validator, name);
    Bind(wxEVT_BUTTON, &wxColourPickerInvalidCtrl::OnButtonClick, this, GetId());
    // Must follow Create, because the redraw it causes sets the label of an existing window.
    SetColour(kInitialColour);
}

wxColourPickerInvalidCtrl::~wxColourPickerInvalidCtrl() = default;

void wxColourPickerInvalidCtrl::SetFixedBitmap(const wxBitmap& bitmap)
{
    m_fixedBitmap = bitmap;
    m_fixed = true;
}

void wxColourPickerInvalidCtrl::UpdateColour()
{
    if (m_fixed || !m_swatch.IsOk())
        return;
    {
        // The inner block ends the DC's life first: a bitmap should not be used elsewhere while it
        // is selected into a memory DC.
        wxMemoryDC dc(m_swatch);
        dc.SetPen(*wxGREY_PEN);
        // The swatch shows the colour opaque.
        dc.SetBrush(wxBrush(m_colour.IsOk() ? wxColour(m_colour.Red(), m_colour.Green(), m_colour.Blue())
                                            : GetBackgroundColour()));
        dc.DrawRectangle(wxPoint(0, 0), m_swatch.GetSize());
    }
    SetBitmapLabel(m_swatch);
}

void wxColourPickerInvalidCtrl::OnButtonClick(wxCommandEvent& /*event*/)
{
    ShowPalettePopup();
}

void wxColourPickerInvalidCtrl::ShowPalettePopup()
{
    // Remembered so that the name is written back only if the dialog changed it.
    const wxString paletteName = ::GetCurrentPaletteName();
    m_palettes = ::GetPalettes();
    m_paletteNames = ::GetPaletteNames();
    CColorPaletteDlg dialog(m_appTheme, m_appColor, nullptr, ID_COLOR_PALETTE_DLG, _("Color Palette"),
                            wxDefaultPosition, wxSize(400, 300),
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetPalettes(m_palettes, m_paletteNames);
    dialog.SelectPalette(paletteName);
    dialog.SetCurrentColour(GetColour());

    if (dialog.ShowModal() == wxID_OK) {
        // Red is in the high byte here: 0x00FF8000 is (255, 128, 0).
        const uint32_t chosen = dialog.GetColour();
        // Alpha does not come through the dialog: the colour is opaque.
        SetColour(wxColour((chosen >> 16) & 0xFF, (chosen >> 8) & 0xFF, chosen & 0xFF, 255));
        // SetColour sends no event, so listeners are told here. They run at once, before any
        // edited palettes are written back.
        wxColourPickerEvent changed(this, GetId(), GetColour());
        GetEventHandler()->ProcessEvent(changed);
    }
    if (dialog.IsPaletteModified()) {
        m_palettes = dialog.GetPalettes();
        m_paletteNames = dialog.GetPaletteNames();
        ::SetPalettes(m_palettes, m_paletteNames);
    }
    const wxString chosenPalette = dialog.GetSelectedPaletteName();
    if (chosenPalette != paletteName)
        ::SetCurrentPaletteName(chosenPalette);
}
