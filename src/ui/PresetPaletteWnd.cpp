#include "ui/PresetPaletteWnd.h"

void CPresetPaletteWnd::SetUISizes(int iconSize, int previewSize)
{
    m_iconSize = iconSize;
    m_previewSize = previewSize;
}

bool CPresetPaletteWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return wxPanel::Create(parent, id, pos, size, style);
}

void CPresetPaletteWnd::ApplyUISizes(int iconSize, int previewSize)
{
    if (previewSize != m_previewSize)
        ReloadPresets();
    SetUISizes(iconSize, previewSize);
}

void CPresetPaletteWnd::ReloadPresets()
{
    ++m_reloads;
}

void CPresetPaletteWnd::ReloadThemePresets(int, const wxString& theme, const wxString&)
{
    if (!theme.empty())
        m_theme = theme;
}
