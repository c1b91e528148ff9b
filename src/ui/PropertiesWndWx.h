// The properties pane: the property panel of the selected item or the
// current tool, in a scrolled panel. So far the pane with its sources,
// sizes and icon colour; the panels come with the panes subsystem.
#pragma once

#include <wx/scrolwin.h>

#include <memory>
#include <vector>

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

    // Each panel reloads its buttons at the icon size (0 small, 1 medium,
    // 2 large).
    void SetIconSize(int uiSize);
    int GetIconSize() const { return m_iconSize; }
    // The feature panel rebuilds its thumbnails from the folder at the size.
    void SetFeaturePreviewSize(const wxString& folder, int previewSize);
    int GetFeaturePreviewSize() const { return m_featureSize; }
    const wxString& GetFeatureFolder() const { return m_featureFolder; }
    // The icon colour set (0 "Blue", else "Orange") of the panels' buttons.
    void SetAppColor(int color);
    int GetAppColor() const { return m_color; }
    // Collapses the panels' optional sections that are switched off.
    void CollapseUncheckedSections();
    // Hides every panel; the pane is titled "Properties" again.
    void ClearPane();
    // The feature panel picks its next image by its fill mode (with the
    // panels).
    void AdvanceFeature(int mode) { ++m_featureAdvances; }
    int GetFeatureAdvances() const { return m_featureAdvances; }

    CPictureLibrary* GetTextureLibrary() const { return m_textures; }
    CPictureLibrary* GetFeatureLibrary() const { return m_features; }
    const std::vector<std::unique_ptr<CTextureSet>>* GetTextureSets() const { return m_textureSets; }

private:
    const std::vector<std::unique_ptr<CTextureSet>>* m_textureSets = nullptr;
    CPictureLibrary* m_textures = nullptr;
    CPictureLibrary* m_features = nullptr;
    wxString m_featureFolder;
    int m_iconSize = 0;
    int m_featureSize = 1;
    int m_color = 0;
    int m_featureAdvances = 0;
};
