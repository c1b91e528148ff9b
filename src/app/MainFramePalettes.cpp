// The main frame's colour palette command.
#include "app/MainFrameWx.h"

#include "ui/ColorPaletteDlg.h"

#include <wx/intl.h>

// Lends the frame's palettes, their names and the current choice to a modal dialog, then takes all
// three back.
void CMainFrameWx::OnColorPalettes(wxCommandEvent& /*event*/)
{
    CColorPaletteDlg dialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, nullptr, ID_COLOR_PALETTE_DLG,
                            _("Color Palette"), wxDefaultPosition, wxSize(400, 300),
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetPalettes(m_palettes, m_paletteNames);
    dialog.SelectPalette(GetCurrentPaletteName());
    dialog.InitEditorMode();
    dialog.ShowModal();
    // ShowModal's result is not looked at, so the dialog's state is stored however it was closed.
    m_palettes = dialog.GetPalettes();
    m_paletteNames = dialog.GetPaletteNames();
    SetCurrentPaletteName(dialog.GetSelectedPaletteName());
}
