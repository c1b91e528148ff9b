// One symbol picture of the feature library, named by its art set (a folder
// under "Features"), its category (a folder inside the set) and its file
// name with extension. Names compare exactly, letter case included.
#pragma once

#include <wx/string.h>

class CMapArchive;

class CFeatureImageRef {
public:
    // The order of the three texts in the archive: a feature's record keeps
    // the picture name first, a feature-list file the art set first.
    enum class TextOrder { ImageFirst, SetFirst };

    CFeatureImageRef() = default;
    CFeatureImageRef(const wxString& set, const wxString& category, const wxString& image)
        : Set(set), Category(category), Image(image)
    {
    }

    bool operator==(const CFeatureImageRef& other) const
    {
        return Set == other.Set && Category == other.Category && Image == other.Image;
    }
    bool operator!=(const CFeatureImageRef& other) const { return !(*this == other); }
    bool IsEmpty() const { return Set.empty() && Category.empty() && Image.empty(); }

    // The three texts under "Text" with the indexes 0, 1 and 2, in the given
    // order; both directions.
    void Serialize(CMapArchive& archive, TextOrder order);

    wxString Set;
    wxString Category;
    wxString Image;
};
