// The browsing data of the feature library: its art sets, their categories
// and the picture files of each category, with the thumbnails of each
// category made the first time a browser needs them and kept for everyone
// who browses afterwards. The feature properties panel owns it and lends it
// to the feature-list dialogs.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

class wxGenericImageList;
class wxImageList;

class CFeatureCatalog {
public:
    // One picture file: its full path, its file name with the extension and
    // the extension in lower case with its leading ".".
    struct File {
        wxString Path;
        wxString Name;
        wxString Extension;
    };

    CFeatureCatalog();
    ~CFeatureCatalog();

    // Reads the art sets of the feature folders, in the order the feature
    // library reads them: the set names of all folders sorted by character
    // code, each set's categories likewise, and in each category its picture
    // files (raster or SVG, any letter case) by name, a name met in two
    // folders taken from the first. Hidden folders and files, categories
    // without pictures, sets without categories and the set folders whose
    // paths (folder + "/" + set) are in switchedOff are left out.
    void Scan(const std::vector<wxString>& folders, const std::vector<wxString>& switchedOff = {});
    void Clear();

    int GetSetCount() const { return static_cast<int>(m_sets.size()); }
    const wxString& GetSetName(int set) const { return m_sets[size_t(set)].Name; }
    int GetCategoryCount(int set) const;
    const wxString& GetCategoryName(int set, int category) const;
    // The picture files of a category; an empty list outside the catalogue.
    const std::vector<File>& GetFiles(int set, int category) const;
    // The set, category and file positions of a picture named by its set,
    // category and file name; false when the catalogue lacks it.
    bool Locate(const wxString& set, const wxString& category, const wxString& name, int& s, int& c, int& k) const;

    // The thumbnails of a category at edge x edge pixels, made when there
    // are none at that size yet; thumbnail k stands for file k (a file that
    // cannot be read shows the broken-link picture). Null outside the
    // catalogue.
    wxGenericImageList* EnsureThumbnails(int set, int category, int edge);

    // Adds a set, or a category with its files, as a scan does (for callers
    // that know their pictures already).
    int AddSet(const wxString& name);
    void AddCategory(int set, const wxString& name, std::vector<File> files);

private:
    struct Category {
        wxString Name;
        std::vector<File> Files;
        std::shared_ptr<wxImageList> Thumbnails;
    };
    struct Set {
        wxString Name;
        std::vector<Category> Categories;
    };
    const Category* FindCategory(int set, int category) const;

    std::vector<Set> m_sets;
};
