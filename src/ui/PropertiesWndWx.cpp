#include "ui/PropertiesWndWx.h"

#include "ui/CanvasPropPanel.h"

#include <wx/sizer.h>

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
    SetSizer(new wxBoxSizer(wxVERTICAL));
    m_canvasPanel = new CCanvasPropPanel;
    m_canvasPanel->SetTextureSources(m_textureSets, m_textures);
    m_canvasPanel->SetIconSize(m_iconSize);
    m_canvasPanel->Create(this, ID_CANVAS_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_canvasPanel->Hide();
    GetSizer()->Add(m_canvasPanel, 0, wxEXPAND);
    return true;
}

void CPropertiesWndWx::ShowPanel(wxWindow* panel)
{
    for (wxWindow* child : GetChildren())
        if (child != panel && child->IsShown())
            child->Hide();
    if (panel)
        panel->Show();
    FitInside();
    Layout();
    Refresh();
}

void CPropertiesWndWx::SetCanvasProperties(const CCanvasProperties& properties)
{
    if (!m_canvasPanel)
        return;
    m_canvasPanel->SetProperties(properties);
    ShowPanel(m_canvasPanel);
}

void CPropertiesWndWx::SetCopyToFolderOptions(bool ask, bool copy)
{
    if (m_canvasPanel)
        m_canvasPanel->SetFolderOptions(ask, copy);
}

void CPropertiesWndWx::SetAppTheme(int theme)
{
    if (m_canvasPanel)
        m_canvasPanel->SetAppTheme(theme);
}

void CPropertiesWndWx::SetIconSize(int uiSize)
{
    m_iconSize = uiSize;
    if (m_canvasPanel)
        m_canvasPanel->SetIconSize(uiSize);
}

void CPropertiesWndWx::SetFeaturePreviewSize(const wxString& folder, int previewSize)
{
    m_featureFolder = folder;
    m_featureSize = previewSize;
}

void CPropertiesWndWx::SetAppColor(int color)
{
    m_color = color;
    if (m_canvasPanel)
        m_canvasPanel->SetAppColor(color);
}

void CPropertiesWndWx::CollapseUncheckedSections()
{
    if (m_canvasPanel)
        m_canvasPanel->CollapseUncheckedSections();
}

void CPropertiesWndWx::ClearPane()
{
    ShowPanel(nullptr);
}
