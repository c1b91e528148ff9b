// One texture art set as the texture picker offers it: the set's name, its
// folder and a list of 68 x 68 thumbnails that the picker fills when it
// first needs them.
#pragma once

#include <wx/imaglist.h>
#include <wx/string.h>

#include <vector>

class CTextureSet {
public:
    static constexpr int kThumbnailEdge = 68;

    CTextureSet();

    // The name from the folder path: its last component cut before the last
    // "." ("Old.Maps" gives "Old").
    void SetNameFromPath(const wxString& folder);
    void SetFolderPath(const wxString& folder) { m_path = folder; }
    const wxString& GetName() const { return m_name; }
    const wxString& GetFolderPath() const { return m_path; }
    wxImageList& GetThumbnails() { return m_thumbnails; }
    // The thumbnails of the folder's pictures, in the picture library's
    // order; the folder is read on the first call.
    wxImageList& GetImageList();
    // The file names (with extension) of the pictures, in the same order;
    // read with the thumbnails.
    const std::vector<wxString>& GetPictureNames();

    // Lets the thumbnails go; the set reads nothing again. The owner calls
    // it on sets it is about to destroy, once no picker shows them.
    void ReleaseImages();

private:
    void Scan();

    wxImageList m_thumbnails;
    std::vector<wxString> m_pictureNames;
    bool m_scanned = false;
    wxString m_name;
    wxString m_path;
};
