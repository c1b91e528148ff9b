/*
 * Gathers picture files from folders two levels deep into a tree of sets and categories, then
 * answers questions about it by position or by name. Scan stores what it finds through AddSet and
 * AddCategory, which callers with ready-made pictures can use as well. The category lookups go
 * through FindCategory, so a position outside the tree gives an empty name, an empty list or null.
 * Positions hold until Clear or another Scan rebuilds the tree.
 */
#include "ui/FeatureCatalog.h"

#include "render/FolderListing.h"
#include "render/GlobalHelpers.h"
#include "ui/ImageThumbnails.h"

#include <wx/filename.h>
#include <wx/imaglist.h>

#include <algorithm>

namespace {

// The lookups return references, so their answer for a missing category has to outlive the call; a
// temporary would dangle.
const std::vector<CFeatureCatalog::File> kNoFiles;
const wxString kNoName;

}  // namespace

CFeatureCatalog::CFeatureCatalog() = default;
CFeatureCatalog::~CFeatureCatalog() = default;

void CFeatureCatalog::Clear()
{
    m_sets.clear();
}

void CFeatureCatalog::Scan(const std::vector<wxString>& folders, const std::vector<wxString>& switchedOff)
{
    Clear();
    for (const wxString& setName : ListSubFolders(folders)) {
        // The art manager switches a set off by its folder's path.
        std::vector<wxString> setFolders;
        for (const wxString& folder : folders) {
            const wxString path = JoinFolderPath(folder, setName);
            // The whole path is compared, so with folders A and B, switching off A/Trees still
            // leaves the pictures of B/Trees.
            if (std::find(switchedOff.begin(), switchedOff.end(), path) == switchedOff.end())
                setFolders.push_back(path);
        }
        if (setFolders.empty())
            continue;
        // -1 means not added yet: the set enters the tree with its first category that has
        // pictures.
        int set = -1;
        for (const wxString& categoryName : ListSubFolders(setFolders)) {
            std::vector<wxString> categoryFolders;
            for (const wxString& setFolder : setFolders)
                categoryFolders.push_back(JoinFolderPath(setFolder, categoryName));
            std::vector<File> files;
            for (const wxString& path : ListFolderFiles(categoryFolders))
                if (IsPictureFile(path))
                    files.push_back({path, wxFileName(path).GetFullName(), wxS(".") + wxFileName(path).GetExt().Lower()});
            if (files.empty())
                continue;
            if (set < 0)
                set = AddSet(setName);
            AddCategory(set, categoryName, std::move(files));
        }
    }
}

int CFeatureCatalog::AddSet(const wxString& name)
{
    m_sets.push_back(Set{name, {}});
    return GetSetCount() - 1;
}

void CFeatureCatalog::AddCategory(int set, const wxString& name, std::vector<File> files)
{
    if (set < 0 || set >= GetSetCount())
        return;
    m_sets[size_t(set)].Categories.push_back(Category{name, std::move(files), nullptr});
}

int CFeatureCatalog::GetCategoryCount(int set) const
{
    return set >= 0 && set < GetSetCount() ? static_cast<int>(m_sets[size_t(set)].Categories.size()) : 0;
}

const CFeatureCatalog::Category* CFeatureCatalog::FindCategory(int set, int category) const
{
    if (category < 0 || category >= GetCategoryCount(set))
        return nullptr;
    return &m_sets[size_t(set)].Categories[size_t(category)];
}

const wxString& CFeatureCatalog::GetCategoryName(int set, int category) const
{
    const Category* found = FindCategory(set, category);
    return found ? found->Name : kNoName;
}

const std::vector<CFeatureCatalog::File>& CFeatureCatalog::GetFiles(int set, int category) const
{
    const Category* found = FindCategory(set, category);
    return found ? found->Files : kNoFiles;
}

// The three outputs serve as the loop counters, so after false they hold leftover values and must
// not be used. Names are compared exactly, letter case included.
bool CFeatureCatalog::Locate(const wxString& set, const wxString& category, const wxString& name, int& s, int& c,
                             int& k) const
{
    for (s = 0; s < GetSetCount(); ++s) {
        if (m_sets[size_t(s)].Name != set)
            continue;
        for (c = 0; c < GetCategoryCount(s); ++c) {
            if (GetCategoryName(s, c) != category)
                continue;
            const std::vector<File>& files = GetFiles(s, c);
            for (k = 0; k < static_cast<int>(files.size()); ++k)
                if (files[size_t(k)].Name == name)
                    return true;
        }
    }
    return false;
}

// A category keeps its thumbnails at one size. Asking for another edge replaces the list, so
// callers should take the bitmaps they need and not keep the pointer.
wxGenericImageList* CFeatureCatalog::EnsureThumbnails(int set, int category, int edge)
{
    auto* found = const_cast<Category*>(FindCategory(set, category));
    if (!found || edge <= 0)
        return nullptr;
    if (found->Thumbnails && found->Thumbnails->GetSize().GetWidth() == edge)
        return found->Thumbnails.get();
    found->Thumbnails = std::make_shared<wxImageList>(edge, edge, false, 0);
    for (const File& file : found->Files) {
        if (IsSvgExtension(file.Extension))
            AddSvgThumbnail(*found->Thumbnails, file.Path, edge, edge);
        else
            AddImageThumbnail(*found->Thumbnails, file.Path, edge, edge, false);
    }
    return found->Thumbnails.get();
}
