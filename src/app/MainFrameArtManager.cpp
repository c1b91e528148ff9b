// The frame's Art Manager command: the art manager runs with the texture
// sets released, and the art libraries are read again afterwards, since the
// dialog changes the art folders on disk and which of them are loaded.
#include "app/MainFrameWx.h"

#include "records/ItemTypes.h"
#include "render/DataFolders.h"
#include "ui/ArtManagerDlg.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TextureSet.h"
#include "ui/TexturePickerDlg.h"
#include "ui/panels/FeaturePropPanel.h"

#include <wx/config.h>
#include <wx/listctrl.h>

namespace {

std::vector<CTexturePickerDlg*> OpenTexturePickers()
{
    std::vector<CTexturePickerDlg*> pickers;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* picker = dynamic_cast<CTexturePickerDlg*>(window))
            pickers.push_back(picker);
    return pickers;
}

}  // namespace

void CMainFrameWx::OnArtManager(wxCommandEvent& /*event*/)
{
    wxConfigBase* config = wxConfigBase::Get();
    std::vector<wxString> hidden = config ? ReadArtFolders(*config) : std::vector<wxString>();
    // No picker may show a set's thumbnails once the sets go.
    ReleaseTextureSets(m_textureSets);
    {
        CArtManagerDlg dialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, nullptr);
        dialog.SetHiddenFolders(hidden);
        dialog.ShowModal();
        hidden = dialog.GetHiddenFolders();
    }
    if (config)
        WriteArtFolders(*config, hidden);
    ReloadArtLibraries(hidden);
}

void CMainFrameWx::ReloadArtLibraries(const std::vector<wxString>& hidden)
{
    m_features.Clear();
    m_textures.Clear();
    m_borders.Clear();
    ReleaseTextureSets(m_textureSets);
    for (const wxString& folder : GetDataFolders(DATA_FEATURES))
        LoadFeatures(folder, hidden, 0);
    for (const wxString& folder : GetDataFolders(DATA_TEXTURES)) {
        LoadTextures(folder, hidden);
        LoadTextureSets(folder, hidden);
    }
    for (const wxString& folder : GetDataFolders(DATA_BORDERS))
        LoadBorders(folder, hidden);
    for (CTexturePickerDlg* picker : OpenTexturePickers()) {
        picker->UpdateSetChoice();
        picker->SelectTextureSet(picker->GetShownSet());
    }
    if (m_properties)
        if (auto* feature = dynamic_cast<CFeaturePropPanel*>(m_properties->GetPanel(int(ItemType::Feature))))
            feature->LoadFeatures(GetDataFolders(DATA_FEATURES), feature->GetFeatureUiSize());
}
