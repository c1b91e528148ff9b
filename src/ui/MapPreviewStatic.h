// The theme preview of the new-map dialogs: a small sample map drawn in a
// theme's styles, one of three kinds (MapPreviewStyle). Today it draws the
// theme's canvas and a frame around it; the sample maps come later.
#pragma once

#include "library/MapTheme.h"
#include "view/GdiCanvas.h"

class CPictureLibrary;

// The sample that a preview draws.
enum MapPreviewStyle : int {
    MAP_PREVIEW_OVERLAND = 0,
    MAP_PREVIEW_DUNGEON = 1,
    MAP_PREVIEW_CITY = 2,
};

class CMapPreviewStatic : public CGdiCanvas {
public:
    CMapPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);

    // The picture libraries the sample's art comes from (not owned).
    void SetLibraries(CPictureLibrary* textures, CPictureLibrary* features);
    // Takes a copy of the theme and redraws.
    void SetTheme(const CMapTheme& theme);
    const CMapTheme& GetTheme() const { return m_theme; }
    // The kind of sample (MapPreviewStyle); the dialog calls it SetMapType.
    void SetPreviewStyle(int style);
    void SetMapType(int style) { SetPreviewStyle(style); }
    int GetPreviewStyle() const { return m_style; }
    // Builds the sample map of the current kind; nothing to build yet.
    void BuildSample();

protected:
    void OnDrawGdi(Gdiplus::Graphics& graphics, const wxRect& update) override;

private:
    void OnEraseBackground(wxEraseEvent&) {}

    CMapTheme m_theme;
    CPictureLibrary* m_textures = nullptr;
    CPictureLibrary* m_features = nullptr;
    int m_style = MAP_PREVIEW_OVERLAND;
};
