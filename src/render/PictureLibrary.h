// The in-memory catalogue of art image files (feature symbols, textures,
// border images). It holds one CPicture per file in the order the files were
// added, and finds pictures by name, folder and art set: the file name with
// its extension, the folder directly above the file and the folder above
// that. Files are read only when a picture is first handed out by Lookup or
// GetAt. Look-ups from several threads at once are safe (each loads a
// picture under the library's lock); adding and clearing are not.
//
// Large raster pictures are decoded whole only when drawn at a scale their
// copy read smaller does not serve (see CPicture). The library keeps what
// the large pictures drawn last hold within kKeptFullBytes, letting the
// least recently drawn go as others are read, and lets every one go when
// asked (a map closed, its items gone): a picture shown only in a picker,
// or no longer drawn, costs its size in memory only while it is drawn.
//
// Folders are added one at a time in sorted order, so the pictures of one
// folder, and the folders of one art set, lie next to each other; the
// positional operations treat such a block of pictures as one folder (or
// set). Names, folders and sets compare exactly, case-sensitively. An empty
// folder or art set given to a search matches any, unless an operation says
// otherwise. Ordinals are zero-based: a picture's within its folder, a
// folder's within its set, a set's within the library.
#pragma once

#include <wx/string.h>

#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

class CPicture;

class CPictureLibrary {
public:
    CPictureLibrary();
    ~CPictureLibrary();
    CPictureLibrary(const CPictureLibrary&) = delete;
    CPictureLibrary& operator=(const CPictureLibrary&) = delete;

    // Deletes every picture.
    void Clear();
    // Adds the image files directly in the folder (regular files, or links
    // to them, with raster and SVG extensions in any letter case; no hidden
    // files, no sub-folders, no named pipes or devices), in ascending order
    // of their paths. An unreadable folder adds nothing.
    void AddFolder(const wxString& folder);
    // Adds one picture, not loaded, named from its path. A picture whose art
    // set, folder and name equal an earlier one's is reached only by the
    // searches that scan in order.
    void Add(const wxString& path);

    int GetCount() const { return static_cast<int>(m_pictures.size()); }

    // The most large pictures drawn may hold together (full bitmaps, copies
    // read smaller and their coloured copies) before the least recently drawn are let go (the one drawn last is
    // always kept): kKeptFullBytes unless set.
    static constexpr size_t kKeptFullBytes = size_t(512) << 20;
    void SetKeptFullBytes(size_t bytes) { m_keptFullBytes = bytes; }
    // Lets what every large picture holds go (those being drawn on
    // another thread now excepted); the next draw of each decodes it anew.
    void ReleaseFullPictures();
    // The bytes the library's large pictures hold whole now.
    size_t GetHeldFullBytes() const;

    // The picture of that name in that folder and set, loaded; false and
    // null when there is none. With folder and set both given this is a
    // keyed look-up, else the first match in order.
    bool Lookup(const wxString& name, const wxString& folder, const wxString& artSet, CPicture*& picture);
    // The picture at the index, loaded; false and null for an index outside
    // the library.
    bool GetAt(int index, CPicture*& picture);

    // The named picture's ordinal within the first run of pictures of the
    // folder and set; -1 when it is not in that run.
    int FindIndex(const wxString& name, const wxString& folder, const wxString& artSet) const;
    // The picture after the named one within its folder, wrapping to the
    // folder's first; with an empty folder it steps on into the next folder
    // of the set (an empty set matches only pictures without a set here).
    // Null when the name is not found. Does not load.
    CPicture* GetNextPicture(const wxString& name, const wxString& folder, const wxString& artSet) const;
    // A picture of the folder's run chosen with one number of the caller's
    // engine; null when no picture matches (nothing drawn then). Does not
    // load.
    CPicture* GetRandomPicture(std::mt19937& engine, const wxString& folder, const wxString& artSet) const;
    // The ordinal of the folder (exactly that folder, even empty) within its
    // set; -1 when absent.
    int GetFolderIndex(const wxString& folder, const wxString& artSet) const;
    // The ordinal of the set; -1 when absent.
    int GetSetIndex(const wxString& artSet) const;
    // The name of the picture at those ordinals, or an empty text.
    wxString GetPictureName(int pictureOrdinal, int folderOrdinal, int setOrdinal) const;
    // The name of the folder at those ordinals, or an empty text.
    wxString GetFolderName(int folderOrdinal, int setOrdinal) const;

    // The key under which a picture is indexed: art set, folder and name
    // joined by "/", which no name, folder or set can contain (they are the
    // components of a path), so different pictures never share a key.
    static std::wstring MakeKey(const wxString& artSet, const wxString& folder, const wxString& name);

private:
    // Whether picture i belongs to the run of the folder and set (an empty
    // text matches anything).
    bool InRun(size_t i, const wxString& folder, const wxString& artSet) const;
    // The run [start, end) of the folder and set; false when no picture
    // matches.
    bool FindRun(const wxString& folder, const wxString& artSet, size_t& start, size_t& end) const;
    // Position of the named picture within the run, or -1.
    long FindInRun(const wxString& name, const wxString& folder, const wxString& artSet, size_t& start) const;
    // Walks the library with set, folder and picture counters; stops when
    // visit returns true.
    template <class Visit>
    void WalkOrdinals(Visit visit) const;
    CPicture* Loaded(CPicture* picture);
    // Keeps the full pictures within the bound (under the look-up
    // lock), when a picture has been decoded whole since the last time.
    void KeepFullWithinBound();

    std::vector<std::unique_ptr<CPicture>> m_pictures;
    std::unordered_map<std::wstring, CPicture*> m_index;
    // The loaded pictures that may hold a full bitmap (large rasters).
    std::vector<CPicture*> m_large;
    // CPicture::GetFullDecodeCount at the last KeepFullWithinBound.
    uint64_t m_decodesSeen = 0;
    size_t m_keptFullBytes = kKeptFullBytes;
    // Held while a look-up finds and loads a picture.
    mutable std::mutex m_lookupMutex;
};
