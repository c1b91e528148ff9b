#include "ui/TextureSet.h"

#include "render/FolderListing.h"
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
    Scan();
    return m_pictureNames;
}

void CTextureSet::Scan()
{
    if (m_scanned)
        return;
    m_scanned = true;
    // The files the texture library catalogues, in its order.
    for (const wxString& path : ListPictureFiles(m_path)) {
        if (path.Lower().EndsWith(wxS(".svg")))
            AddSvgThumbnail(m_thumbnails, path, kThumbnailEdge, kThumbnailEdge);
        else
            AddImageThumbnail(m_thumbnails, path, kThumbnailEdge, kThumbnailEdge, true);
        m_pictureNames.push_back(path.AfterLast('/'));
    }
}

void CTextureSet::ReleaseImages()
{
    m_thumbnails.RemoveAll();
    m_pictureNames.clear();
    m_scanned = true;
}
