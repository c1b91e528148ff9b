// The preset palette pane, for the saved presets of the current item type
// by theme. It lists no presets yet: it keeps its sizes, picture library,
// icon colour and selected theme, and counts the reloads and selection
// clears.
#pragma once

#include <vector>

#include <wx/panel.h>

class CPictureLibrary;

class CPresetPaletteWnd : public wxPanel {
public:
    CPresetPaletteWnd() = default;

    // The icon size and the preset preview size, stored before Create.
    void SetUISizes(int iconSize, int previewSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Reloads the presets (ReloadPresets) when the preview size changes,
    // then keeps both sizes.
    void ApplyUISizes(int iconSize, int previewSize);
    int GetIconSize() const { return m_iconSize; }
    int GetPreviewSize() const { return m_previewSize; }
    // The texture library for the previews, kept.
    void SetPictureLibrary(CPictureLibrary* library) { m_library = library; }
    CPictureLibrary* GetPictureLibrary() const { return m_library; }
    // Reloading the presets of every item type: only counted yet
    // (GetReloads).
    void ReloadPresets();
    int GetReloads() const { return m_reloads; }
    // The icon colour set (0 "Blue", else "Orange") of the buttons.
    void SetAppColor(int color) { m_color = color; }
    int GetAppColor() const { return m_color; }
    // The theme whose presets the palette shows.
    void SelectTheme(const wxString& theme) { m_theme = theme; }
    const wxString& GetSelectedThemeName() const { return m_theme; }
    // Clearing the preset list's selection: only counted yet
    // (GetSelectionClears).
    void ClearPresetSelection() { ++m_selectionClears; }
    int GetSelectionClears() const { return m_selectionClears; }
    // Selects the theme (after a preset of the type was saved); an empty
    // theme changes nothing. The presets are not reloaded yet, and the type
    // and preset are not used.
    void ReloadThemePresets(int itemType, const wxString& theme, const wxString& preset);
    // The bookmarked presets (their paths, oldest first) of the item type the
    // palette lists them for; only kept yet (GetBookmarkList).
    void SetBookmarkList(int itemType, std::vector<wxString> paths)
    {
        m_bookmarkType = itemType;
        m_bookmarks = std::move(paths);
    }
    int GetBookmarkType() const { return m_bookmarkType; }
    const std::vector<wxString>& GetBookmarkList() const { return m_bookmarks; }

private:
    CPictureLibrary* m_library = nullptr;
    wxString m_theme;
    int m_iconSize = 0;
    int m_previewSize = 2;
    int m_color = 0;
    int m_reloads = 0;
    int m_selectionClears = 0;
    int m_bookmarkType = -1;
    std::vector<wxString> m_bookmarks;
};
