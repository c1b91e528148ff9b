// The properties pane, a scrolled window for the property panel of the
// selected item or the current tool. Of the panels it holds the canvas
// panel so far; it keeps its art sources, sizes and icon colour.
#pragma once

#include <wx/scrolwin.h>

#include <memory>
#include <vector>

class CCanvasPropPanel;
class CCanvasProperties;
class CPictureLibrary;
class CTextureSet;

class CPropertiesWndWx : public wxScrolledWindow {
public:
    CPropertiesWndWx() = default;

    // The frame's texture sets and its texture and feature libraries, for
    // the panels; given before Create (the libraries may still be empty).
    void SetArtSources(const std::vector<std::unique_ptr<CTextureSet>>* textureSets, CPictureLibrary* textures,
                       CPictureLibrary* features);
    // The icon size and the feature preview size, stored before Create.
    void SetIconSizes(int iconSize, int featureSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The icon size of the panels' buttons (0 small, 1 medium, 2 large),
    // kept.
    void SetIconSize(int uiSize);
    int GetIconSize() const { return m_iconSize; }
    // The feature folder and preview size of the feature panel's
    // thumbnails, kept.
    void SetFeaturePreviewSize(const wxString& folder, int previewSize);
    int GetFeaturePreviewSize() const { return m_featureSize; }
    const wxString& GetFeatureFolder() const { return m_featureFolder; }
    // The icon colour set (0 "Blue", else "Orange") of the panels' buttons,
    // kept.
    void SetAppColor(int color);
    int GetAppColor() const { return m_color; }
    // Collapses the panels' switched-off sections.
    void CollapseUncheckedSections();
    // Hides every panel.
    void ClearPane();
    // Shows the canvas panel with a copy of the record.
    void SetCanvasProperties(const CCanvasProperties& properties);
    // "Ask About Folder" and "Copy To Folder", for the panels that pick
    // images.
    void SetCopyToFolderOptions(bool ask, bool copy);
    // The theme of the panels (1 dark).
    void SetAppTheme(int theme);
    CCanvasPropPanel* GetCanvasPanel() const { return m_canvasPanel; }
    // The feature panel's next image by its fill mode: only counted yet
    // (GetFeatureAdvances).
    void AdvanceFeature(int mode) { ++m_featureAdvances; }
    int GetFeatureAdvances() const { return m_featureAdvances; }

    CPictureLibrary* GetTextureLibrary() const { return m_textures; }
    CPictureLibrary* GetFeatureLibrary() const { return m_features; }
    const std::vector<std::unique_ptr<CTextureSet>>* GetTextureSets() const { return m_textureSets; }

private:
    // The pane's one shown panel fills its width.
    void ShowPanel(wxWindow* panel);

    CCanvasPropPanel* m_canvasPanel = nullptr;
    const std::vector<std::unique_ptr<CTextureSet>>* m_textureSets = nullptr;
    CPictureLibrary* m_textures = nullptr;
    CPictureLibrary* m_features = nullptr;
    wxString m_featureFolder;
    int m_iconSize = 0;
    int m_featureSize = 1;
    int m_color = 0;
    int m_featureAdvances = 0;
};
