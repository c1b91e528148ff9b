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
        const std::vector<wxString> files = ListFolderFiles(artSet);
        if (std::none_of(files.begin(), files.end(), [](const wxString& path) { return IsPictureFile(path); }))
            continue;
        auto set = std::make_unique<CTextureSet>();
        set->SetNameFromPath(artSet);
        set->SetFolderPath(artSet);
        m_textureSets.push_back(std::move(set));
    }
}

void CMainFrameWx::LoadColorPalettes(const wxString& folder)
{
    std::vector<wxString> paths = ListFolderFiles(folder);
    // The folder's default palette comes first whenever it exists.
    const wxString defaultPalette = JoinFolderPath(folder, kDefaultPaletteFile);
    const auto byDefault = std::find(paths.begin(), paths.end(), defaultPalette);
    const bool hasDefault = byDefault != paths.end();
    if (hasDefault)
        std::rotate(paths.begin(), byDefault, byDefault + 1);
    for (const wxString& path : paths) {
        const wxString name = NameWithoutExtension(path);
        ColorPalette palette = ReadColorPaletteFile(path);
        // A palette of a folder read later (the user's) takes the place of
        // the one of the same name read before (the shipped one).
        const auto same = std::find(m_paletteNames.begin(), m_paletteNames.end(), name);
        if (same != m_paletteNames.end()) {
            m_palettes[size_t(same - m_paletteNames.begin())] = std::move(palette);
            continue;
        }
        m_paletteNames.push_back(name);
        m_palettes.push_back(std::move(palette));
    }
    // The default palette comes first of all the folders'.
    if (!hasDefault)
        return;
    const auto named = std::find(m_paletteNames.begin(), m_paletteNames.end(), NameWithoutExtension(defaultPalette));
    const ptrdiff_t at = named - m_paletteNames.begin();
    std::rotate(m_paletteNames.begin(), named, named + 1);
    std::rotate(m_palettes.begin(), m_palettes.begin() + at, m_palettes.begin() + at + 1);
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
