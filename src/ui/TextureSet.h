// One texture art set as the texture picker offers it: the set's name, its
// folder and a list of 68 x 68 thumbnails that the picker fills when it
// first shows them. The folder is listed once, on the first request of its
// names or thumbnails; a texture sample decodes only the picture it shows
// until the whole list is made.
#pragma once

#include <wx/imaglist.h>
#include <wx/string.h>

class wxDC;

#include <map>
#include <memory>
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
    // order; the pictures are read on the first call.
    wxImageList& GetImageList();
    // The file names (with extension) of the pictures, in the same order;
    // listing them reads no picture.
    const std::vector<wxString>& GetPictureNames();
    // Whether the thumbnails of the whole set were made.
    bool HasImageList() const { return m_scanned; }
    // Draws the thumbnail of picture index at (x, y) as the image list draws
    // it (wxIMAGELIST_DRAW_* flags); reads that picture alone while the list
    // is not made. False, nothing drawn, for an index beyond the pictures.
    bool DrawThumbnail(int index, wxDC& dc, int x, int y, int flags);

    // Lets the thumbnails go; the set reads nothing again. The owner calls
    // it on sets it is about to destroy, once no picker shows them.
    void ReleaseImages();

private:
    void List();
    void Scan();

    wxImageList m_thumbnails;
    // Thumbnails of single pictures drawn before the whole list was made.
    std::map<int, std::unique_ptr<wxImageList>> m_singles;
    std::vector<wxString> m_picturePaths;
    std::vector<wxString> m_pictureNames;
    bool m_listed = false;
    bool m_scanned = false;
    wxString m_name;
    wxString m_path;
};
