#include "ui/TextureSet.h"

#include "render/FolderListing.h"

CTextureSet::CTextureSet() : m_thumbnails(kThumbnailEdge, kThumbnailEdge, false, 0) {}

void CTextureSet::SetNameFromPath(const wxString& folder)
{
    m_name = NameWithoutExtension(folder);
}
