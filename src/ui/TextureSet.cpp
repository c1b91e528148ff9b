/*
 * Lists a folder's pictures and makes their thumbnails in two steps, each done once: List finds
 * paths and names, Scan decodes the pictures into the shared image list. Before Scan,
 * DrawThumbnail decodes single pictures into m_singles; after it, only the full list is used.
 */
#include "ui/TextureSet.h"

#include "render/FolderListing.h"
#include "render/GlobalHelpers.h"
#include "ui/ImageThumbnails.h"

CTextureSet::CTextureSet() : m_thumbnails(kThumbnailEdge, kThumbnailEdge, false, 0) {}

void CTextureSet::SetNameFromPath(const wxString& folder)
{
    m_name = NameWithoutExtension(folder);
}

wxImageList& CTextureSet::GetImageList()
{
    Scan();
    return m_thumbnails;
}

const std::vector<wxString>& CTextureSet::GetPictureNames()
{
    List();
    return m_pictureNames;
}

namespace {

void AddThumbnail(wxImageList& list, const wxString& path)
{
    if (IsSvgFileName(path))
        AddSvgThumbnail(list, path, CTextureSet::kThumbnailEdge, CTextureSet::kThumbnailEdge);
    else
        AddImageThumbnail(list, path, CTextureSet::kThumbnailEdge, CTextureSet::kThumbnailEdge, true);
}

}  // namespace

bool CTextureSet::DrawThumbnail(int index, wxDC& dc, int x, int y, int flags)
{
    List();
    if (index < 0 || size_t(index) >= m_picturePaths.size())
        return false;
    if (m_scanned)
        return index < m_thumbnails.GetImageCount() && m_thumbnails.Draw(index, dc, x, y, flags);
    // The entry stays even when no image could be added, so a picture that fails is not read again
    // at every paint.
    std::unique_ptr<wxImageList>& single = m_singles[index];
    if (!single) {
        single = std::make_unique<wxImageList>(kThumbnailEdge, kThumbnailEdge, false, 1);
        AddThumbnail(*single, m_picturePaths[size_t(index)]);
    }
    return single->GetImageCount() > 0 && single->Draw(0, dc, x, y, flags);
}

void CTextureSet::List()
{
    if (m_listed)
        return;
    // The folder path must be set before this first run; an empty folder also counts as listed.
    m_listed = true;
    // The files the texture library catalogues, in its order.
    m_picturePaths = ListPictureFiles(m_path);
    for (const wxString& path : m_picturePaths)
        m_pictureNames.push_back(path.AfterLast('/'));
}

void CTextureSet::Scan()
{
    if (m_scanned)
        return;
    List();
    m_scanned = true;
    for (const wxString& path : m_picturePaths)
        AddThumbnail(m_thumbnails, path);
    m_singles.clear();
}

void CTextureSet::ReleaseImages()
{
    m_thumbnails.RemoveAll();
    m_singles.clear();
    m_picturePaths.clear();
    m_pictureNames.clear();
    // With both flags set, List and Scan return at once, so later calls find empty lists and
    // DrawThumbnail returns false.
    m_listed = true;
    m_scanned = true;
}
