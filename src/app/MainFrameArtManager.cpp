// The frame's Art Manager command: the art libraries and the texture sets
// are released while the art manager moves, deletes and renames art files,
// then read again from the data folders, and every open map is redrawn
// with them.
#include "app/MainFrameWx.h"

#include "document/UpdateMgr.h"
#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "render/DataFolders.h"
#include "ui/ArtManagerDlg.h"
#include "ui/PresetPaletteWnd.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TextureSet.h"
#include "ui/TexturePickerDlg.h"
#include "ui/panels/FeaturePropPanel.h"
#include "view/MapSetup.h"
#include "view/QLMView.h"
#include "view/RedrawQueue.h"
#include "view/ViewCommands.h"

#include <wx/config.h>
#include <wx/progdlg.h>

namespace {

// Goes through the toolkit's global list of top-level windows, so the frame need not keep track of
// the pickers that are open.
std::vector<CTexturePickerDlg*> OpenTexturePickers()
{
    std::vector<CTexturePickerDlg*> pickers;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* picker = dynamic_cast<CTexturePickerDlg*>(window))
            pickers.push_back(picker);
    return pickers;
}

}  // namespace

// Goes from documents to views, so a map shown in two views appears twice. Views of other types
// are skipped, and the list is empty without a document manager.
std::vector<CQLMView*> CMainFrameWx::GetMapViews() const
{
    std::vector<CQLMView*> views;
    if (m_docManager)
        for (wxDocument* document : m_docManager->GetDocumentsVector())
            for (wxView* view : document->GetViewsVector())
                if (auto* map = dynamic_cast<CQLMView*>(view))
                    views.push_back(map);
    return views;
}

void CMainFrameWx::OnArtManager(wxCommandEvent& /*event*/)
{
    SetCursor(*wxHOURGLASS_CURSOR);
    CArtManagerDlg dialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, nullptr, ID_ART_MANAGER_DLG,
                          _("Art Manager"), wxDefaultPosition, wxSize(800, 450), CArtManagerDlg::kStyle);
    // Has to come before ShowModal, since the dialog changes the files these libraries were filled
    // from.
    ReleaseArtLibraries();
    wxConfigBase* config = wxConfigBase::Get();
    // Without a configuration the list starts empty, and the user's choice serves only the reload
    // below.
    std::vector<wxString> hidden = config ? ReadArtFolders(*config) : std::vector<wxString>();
    dialog.SetHiddenFolders(hidden);
    dialog.ShowModal();
    // Taken whatever way the dialog was closed, as the result of ShowModal is not looked at.
    hidden = dialog.GetHiddenFolders();
    if (config)
        WriteArtFolders(*config, hidden);
    SetCursor(*wxHOURGLASS_CURSOR);
    {
        wxGenericProgressDialog progress(_("Rebuilding Database"), _("Rebuilding artwork database. Please wait..."),
                                         100, nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        // The reload reports up to 90; the last step to 100 follows the redrawing of the maps.
        ReloadArtLibraries(hidden, [&progress](int percent) { progress.Update(percent, wxString()); });
        RedrawMapsWithNewArt();
        progress.Update(100, wxString());
    }
    SetCursor(*wxSTANDARD_CURSOR);
}

// Can be called again on libraries that are already empty, as happens during the Art Manager
// command: once before the dialog and once at the start of the reload.
void CMainFrameWx::ReleaseArtLibraries()
{
    ArtLoaded();
    // No picker may show a set's thumbnails once the sets go.
    ReleaseTextureSets(m_textureSets);
    m_features.Clear();
    m_textures.Clear();
    m_borders.Clear();
}

// Refills everything from the data folders except the art sets in hidden. The percentages are
// fixed marks after each stage (40, 60, 80, 90), not measurements, and progress may be empty.
void CMainFrameWx::ReloadArtLibraries(const std::vector<wxString>& hidden, const std::function<void(int)>& progress)
{
    // The loaders only add to what is there, so without this each texture set would be listed
    // twice after a reload.
    ReleaseArtLibraries();
    for (const wxString& folder : GetDataFolders(DATA_FEATURES))
        LoadFeatures(folder, hidden, 0);
    if (progress)
        progress(40);
    // The properties window may not exist. Its feature panel keeps its own list, which has to be
    // read again separately from m_features.
    if (m_properties) {
        m_properties->SetFeaturePreviewSize(GetDataFolder(DATA_FEATURES), m_appSettings.m_featureUiSize);
        if (auto* feature = dynamic_cast<CFeaturePropPanel*>(m_properties->FindPanel(int(ItemType::Feature))))
            feature->LoadFeatures(GetDataFolders(DATA_FEATURES), feature->GetFeatureUiSize());
    }
    for (const wxString& folder : GetDataFolders(DATA_TEXTURES))
        LoadTextures(folder, hidden);
    if (progress)
        progress(60);
    // The same folders are read a second time, now for the sets; LoadTextureSets leaves out
    // folders without pictures.
    for (const wxString& folder : GetDataFolders(DATA_TEXTURES))
        LoadTextureSets(folder, hidden);
    if (progress)
        progress(80);
    for (const wxString& folder : GetDataFolders(DATA_BORDERS))
        LoadBorders(folder, hidden);
    if (progress)
        progress(90);
    // Comes last because the pickers choose among the sets that LoadTextureSets has just made
    // anew. The choice is updated before the shown set is selected again.
    for (CTexturePickerDlg* picker : OpenTexturePickers()) {
        picker->UpdateSetChoice();
        picker->SelectTextureSet(picker->GetShownSet());
    }
}

// Expects the libraries to be filled again already. The presets and property panels are renewed
// once, then each map view in turn.
void CMainFrameWx::RedrawMapsWithNewArt()
{
    if (m_presets)
        m_presets->ReloadPresets();
    if (m_properties)
        m_properties->ResetPanels();
    for (CQLMView* view : GetMapViews()) {
        SetCurrentTool(TOOL_SELECT, 0, true, false);
        view->DeselectAll(true, false, nullptr);
        view->ResetDefaultFeature();
        // The shoreline's own copy of its picture is taken again from the
        // rebuilt library: the file behind the name may have changed.
        view->GetShoreline().SetPictureLibrary(nullptr);
        view->GetShoreline().SetPictureLibrary(GetTextureLibrary());
        // Follows the change of library, so that the shoreline is drawn with the new picture.
        view->DrawShoreline(Gdiplus::RectF(0, 0, 0, 0));
        view->RefreshItemsInRect(true, true, nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, view->Commands().MapSetup().GetRefreshRect());
        // The screen update is asked for last, after the shoreline and the items have been redone.
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    }
}
