// The preset palette: the saved presets of the current item type, by theme.
// So far the pane with its sizes, picture library, icon colour and selected
// theme; the lists come with the presets subsystem.
#pragma once

#include <wx/panel.h>

class CPictureLibrary;

class CPresetPaletteWnd : public wxPanel {
public:
    CPresetPaletteWnd() = default;

    // The icon size and the preset preview size, stored before Create.
    void SetUISizes(int iconSize, int previewSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Reloads the presets when the preview size changes, then applies both
    // sizes to the previews and buttons.
    void ApplyUISizes(int iconSize, int previewSize);
    int GetIconSize() const { return m_iconSize; }
    int GetPreviewSize() const { return m_previewSize; }
    // The texture library the previews draw with.
    void SetPictureLibrary(CPictureLibrary* library) { m_library = library; }
    CPictureLibrary* GetPictureLibrary() const { return m_library; }
    // Loads the presets of every item type from the theme folders.
    void ReloadPresets();
    int GetReloads() const { return m_reloads; }
    // The icon colour set (0 "Blue", else "Orange") of the buttons.
    void SetAppColor(int color) { m_color = color; }
    int GetAppColor() const { return m_color; }
    // The theme whose presets the palette shows.
    void SelectTheme(const wxString& theme) { m_theme = theme; }
    const wxString& GetSelectedThemeName() const { return m_theme; }
    // The preset list forgets its selected preset.
    void ClearPresetSelection() { ++m_selectionClears; }
    int GetSelectionClears() const { return m_selectionClears; }
    // Reloads the presets of the type for the theme and selects the theme;
    // a theme the palette does not list changes nothing. (The lists come
    // with the presets subsystem: so far the theme is selected.)
    void ReloadThemePresets(int itemType, const wxString& theme, const wxString& preset);

private:
    CPictureLibrary* m_library = nullptr;
    wxString m_theme;
    int m_iconSize = 0;
    int m_previewSize = 2;
    int m_color = 0;
    int m_reloads = 0;
    int m_selectionClears = 0;
};
