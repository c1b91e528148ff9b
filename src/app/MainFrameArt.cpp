// Filling the main frame's art libraries, texture sets and colour palettes
// from the data folders at start-up (and again when the art manager changed
// the art sets). Pictures are catalogued, not read: each loads on first use.
#include "app/MainFrameWx.h"

#include "library/ColorPaletteFile.h"
#include "render/FolderListing.h"
#include "ui/TextureSet.h"
#include "view/QLMView.h"

#include <algorithm>

namespace {

bool IsHidden(const std::vector<wxString>& hidden, const wxString& folder)
{
    return std::find(hidden.begin(), hidden.end(), folder) != hidden.end();
}

// The art set folders directly in the folder that the user did not switch
// off, as full paths in sorted order.
std::vector<wxString> ShownArtSets(const wxString& folder, const std::vector<wxString>& hidden)
{
    std::vector<wxString> sets;
    for (const wxString& name : ListSubFolders(folder)) {
        const wxString path = JoinFolderPath(folder, name);
        if (!IsHidden(hidden, path))
            sets.push_back(path);
    }
    return sets;
}

}  // namespace

void CMainFrameWx::LoadFeatures(const wxString& folder, std::vector<wxString> hidden, int nested)
{
    // Features lie two levels down: art set, then category.
    if (nested) {
        for (const wxString& name : ListSubFolders(folder))
            m_features.AddFolder(JoinFolderPath(folder, name));
        return;
    }
    for (const wxString& artSet : ShownArtSets(folder, hidden))
        LoadFeatures(artSet, hidden, 1);
}

void CMainFrameWx::LoadTextures(const wxString& folder, std::vector<wxString> hidden)
{
    for (const wxString& artSet : ShownArtSets(folder, hidden))
        m_textures.AddFolder(artSet);
}

void CMainFrameWx::LoadBorders(const wxString& folder, std::vector<wxString> hidden)
{
    for (const wxString& artSet : ShownArtSets(folder, hidden))
        m_borders.AddFolder(artSet);
}

void CMainFrameWx::LoadTextureSets(const wxString& folder, std::vector<wxString> hidden)
{
    for (const wxString& artSet : ShownArtSets(folder, hidden)) {
        if (ListPictureFiles(artSet).empty())
            continue;
        auto set = std::make_unique<CTextureSet>();
        set->SetNameFromPath(artSet);
        set->SetFolderPath(artSet);
        m_textureSets.push_back(std::move(set));
    }
}

void CMainFrameWx::LoadColorPalettes(const wxString& folder)
{
    CColorPaletteStore store{std::move(m_palettes), std::move(m_paletteNames)};
    LoadColorPaletteFolder(folder, store);
    m_palettes = std::move(store.Palettes);
    m_paletteNames = std::move(store.Names);
}

wxString CMainFrameWx::GetCurrentPaletteName() const
{
    if (const CQLMView* view = GetActiveView())
        return wxString(view->GetPaletteName());
    return _("My Palette");
}

void CMainFrameWx::SetCurrentPaletteName(const wxString& name)
{
    if (CQLMView* view = GetActiveView())
        view->SetPaletteName(name.ToStdWstring());
}
