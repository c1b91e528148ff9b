#include "ui/PropertiesWndWx.h"

void CPropertiesWndWx::SetArtSources(const std::vector<std::unique_ptr<CTextureSet>>* textureSets,
                                     CPictureLibrary* textures, CPictureLibrary* features)
{
    m_textureSets = textureSets;
    m_textures = textures;
    m_features = features;
}

void CPropertiesWndWx::SetIconSizes(int iconSize, int featureSize)
{
    m_iconSize = iconSize;
    m_featureSize = featureSize;
}

bool CPropertiesWndWx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Both scroll bars unless the style names one.
    if (!(style & (wxHSCROLL | wxVSCROLL)))
        style |= wxHSCROLL | wxVSCROLL;
    if (!wxScrolledWindow::Create(parent, id, pos, size, style))
        return false;
    SetScrollRate(10, 10);
    return true;
}

void CPropertiesWndWx::SetIconSize(int uiSize)
{
    m_iconSize = uiSize;
}

void CPropertiesWndWx::SetFeaturePreviewSize(const wxString& folder, int previewSize)
{
    m_featureFolder = folder;
    m_featureSize = previewSize;
}

void CPropertiesWndWx::SetAppColor(int color)
{
    m_color = color;
}

void CPropertiesWndWx::CollapseUncheckedSections() {}

void CPropertiesWndWx::ClearPane() {}
