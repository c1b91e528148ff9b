/*
 * Keeps a list of pictures named by the last three parts of their paths (art set, folder, name)
 * and finds them by text, position, neighbour or chance. Adding a picture only stores these texts;
 * its file is read when Lookup or GetAt first returns it, while the other calls leave its loading
 * state alone. Those two also let older large bitmaps go after new decodes, under the same lock
 * that guards the list of large pictures. Runs and ordinals rest on list order, so pictures of one
 * folder and art set have to be added next to each other.
 */
#include "render/PictureLibrary.h"

#include "render/FolderListing.h"
#include "render/Picture.h"

#include <algorithm>

namespace {

// The text after the last '/', and the text before it; the whole text (and
// the text unchanged) when there is no '/'.
wxString CutLastComponent(wxString& path)
{
    const int slash = path.Find('/', true);
    if (slash == wxNOT_FOUND)
        return path;
    wxString component = path.Mid(static_cast<size_t>(slash) + 1);
    path.Truncate(static_cast<size_t>(slash));
    return component;
}

// An empty wanted text is a wildcard that accepts every value; otherwise the comparison is exact,
// letter case included.
bool Matches(const wxString& value, const wxString& wanted)
{
    return wanted.empty() || value == wanted;
}

}  // namespace

CPictureLibrary::CPictureLibrary() = default;

CPictureLibrary::~CPictureLibrary() = default;

// The index and the large list hold plain pointers into m_pictures, so they are emptied before
// their owner. Pointers handed out earlier dangle afterwards.
void CPictureLibrary::Clear()
{
    m_large.clear();
    m_index.clear();
    m_pictures.clear();
}

// The components cut from a path hold no '/', so the separators keep different triples apart:
// "ab", "c" and "a", "bc" would otherwise run together.
std::wstring CPictureLibrary::MakeKey(const wxString& artSet, const wxString& folder, const wxString& name)
{
    return (artSet + wxS("/") + folder + wxS("/") + name).ToStdWstring();
}

void CPictureLibrary::AddFolder(const wxString& folder)
{
    // Only what can be read whole. (Pictures check again when they open the
    // file, which may have changed since.)
    for (const wxString& path : ListPictureFiles(folder))
        Add(path);
}

void CPictureLibrary::Add(const wxString& path)
{
    auto picture = std::make_unique<CPicture>();
    picture->SetPath(path);
    // Each cut shortens rest: "art/trees/oak.png" gives "oak.png", then "trees", then "art". Once
    // no '/' is left, further cuts return the same text again, so "trees/oak.png" has "trees" as
    // both folder and art set.
    wxString rest = path;
    picture->SetName(CutLastComponent(rest));
    picture->SetFolder(CutLastComponent(rest));
    picture->SetArtSet(CutLastComponent(rest));
    CPicture* added = picture.get();
    m_pictures.push_back(std::move(picture));
    // emplace leaves an existing key alone, so among equal triples the index keeps the first
    // added, the same one a scan of the list meets first.
    m_index.emplace(MakeKey(added->GetArtSet(), added->GetFolder(), added->GetName()), added);
}

// Called with the lookup lock held, as it may append to m_large. Load marks the picture loaded
// even on failure, so a file is tried once and a picture enters m_large at most once.
CPicture* CPictureLibrary::Loaded(CPicture* picture)
{
    // A picture whose file cannot be read is handed out all the same: it has
    // no size, and its users draw the missing-image hint in its place.
    if (picture && !picture->IsLoaded()) {
        (void)picture->Load(picture->GetPath());
        const bool large = picture->GetWidth() * picture->GetHeight() > CPicture::kDeferredPixels;
        if (picture->GetKind() == CPicture::Raster && large)
            m_large.push_back(picture);
    }
    // Runs for null and already loaded pictures too, because large ones are decoded by draws that
    // happen between lookups.
    KeepFullWithinBound();
    return picture;
}

// Goes from the most to the least recently drawn picture and releases those that push the sum over
// the bound. With a bound of 100 and sizes 60, 50 and 30, the 50 goes (110) and the 30 stays (90).
// The first is kept whatever its size, and one that ReleaseFull refuses because it is being drawn
// stays in the sum.
void CPictureLibrary::KeepFullWithinBound()
{
    // The count only grows when something was decoded, so an unchanged count spares the sort.
    const uint64_t decodes = CPicture::GetFullDecodeCount();
    if (decodes == m_decodesSeen)
        return;
    m_decodesSeen = decodes;
    std::vector<CPicture*> held;
    for (CPicture* p : m_large)
        if (p->GetHeldBytes() > 0)
            held.push_back(p);
    std::sort(held.begin(), held.end(),
              [](const CPicture* a, const CPicture* b) { return a->GetLastUse() > b->GetLastUse(); });
    size_t kept = 0;
    for (size_t i = 0; i < held.size(); ++i) {
        const size_t bytes = held[i]->GetHeldBytes();
        kept += bytes;
        if (i > 0 && kept > m_keptFullBytes && held[i]->ReleaseFull())
            kept -= bytes;
    }
}

void CPictureLibrary::ReleaseFullPictures()
{
    const std::lock_guard<std::mutex> lock(m_lookupMutex);
    for (CPicture* p : m_large)
        p->ReleaseFull();
}

// Copies read smaller are left out here, though the bound above counts them.
size_t CPictureLibrary::GetHeldFullBytes() const
{
    const std::lock_guard<std::mutex> lock(m_lookupMutex);
    size_t held = 0;
    for (const CPicture* p : m_large)
        held += p->GetHeldFullBytes();
    return held;
}

bool CPictureLibrary::Lookup(const wxString& name, const wxString& folder, const wxString& artSet,
                             CPicture*& picture)
{
    picture = nullptr;
    if (m_pictures.empty())
        return false;
    const std::lock_guard<std::mutex> lock(m_lookupMutex);
    // The index needs all three texts; with a wildcard the list is scanned and the first match in
    // list order wins.
    if (folder.empty() || artSet.empty()) {
        for (const auto& p : m_pictures) {
            if (p->GetName() == name && Matches(p->GetFolder(), folder) && Matches(p->GetArtSet(), artSet)) {
                picture = p.get();
                break;
            }
        }
    } else {
        const auto found = m_index.find(MakeKey(artSet, folder, name));
        if (found != m_index.end())
            picture = found->second;
    }
    Loaded(picture);
    return picture != nullptr;
}

bool CPictureLibrary::GetAt(int index, CPicture*& picture)
{
    picture = nullptr;
    if (index < 0 || index >= GetCount())
        return false;
    const std::lock_guard<std::mutex> lock(m_lookupMutex);
    picture = Loaded(m_pictures[static_cast<size_t>(index)].get());
    return true;
}

bool CPictureLibrary::InRun(size_t i, const wxString& folder, const wxString& artSet) const
{
    const CPicture& p = *m_pictures[i];
    return Matches(p.GetFolder(), folder) && Matches(p.GetArtSet(), artSet);
}

// Finds the first unbroken stretch of matching pictures, as start up to but excluding end. Matches
// after a gap are not part of it. On failure end is left untouched.
bool CPictureLibrary::FindRun(const wxString& folder, const wxString& artSet, size_t& start, size_t& end) const
{
    start = 0;
    while (start < m_pictures.size() && !InRun(start, folder, artSet))
        ++start;
    if (start >= m_pictures.size())
        return false;
    end = start + 1;
    while (end < m_pictures.size() && InRun(end, folder, artSet))
        ++end;
    return true;
}

long CPictureLibrary::FindInRun(const wxString& name, const wxString& folder, const wxString& artSet,
                                size_t& start) const
{
    size_t end = 0;
    if (!FindRun(folder, artSet, start, end))
        return -1;
    for (size_t i = start; i < end; ++i)
        if (m_pictures[i]->GetName() == name)
            return static_cast<long>(i - start);
    return -1;
}

// The result counts from the start of the run, not of the list, so it equals a GetAt index only
// when the run starts at 0.
int CPictureLibrary::FindIndex(const wxString& name, const wxString& folder, const wxString& artSet) const
{
    size_t start = 0;
    return static_cast<int>(FindInRun(name, folder, artSet, start));
}

CPicture* CPictureLibrary::GetNextPicture(const wxString& name, const wxString& folder, const wxString& artSet) const
{
    size_t start = 0;
    const long position = FindInRun(name, folder, artSet, start);
    if (position < 0)
        return nullptr;
    const size_t next = start + static_cast<size_t>(position) + 1;
    if (next < m_pictures.size() && Matches(m_pictures[next]->GetFolder(), folder) &&
        m_pictures[next]->GetArtSet() == artSet)
        return m_pictures[next].get();
    // Past the last picture of the run it wraps to the first.
    return m_pictures[start].get();
}

CPicture* CPictureLibrary::GetRandomPicture(std::mt19937& engine, const wxString& folder,
                                            const wxString& artSet) const
{
    size_t start = 0;
    size_t end = 0;
    if (!FindRun(folder, artSet, start, end))
        return nullptr;
    // A found run holds at least one picture, so the divisor is never 0. For a run from 5 to 8, a
    // draw of 10 gives 5 + 10 % 3 = 6.
    return m_pictures[start + static_cast<size_t>(engine()) % (end - start)].get();
}

// Numbers pictures by comparing neighbours, until visit returns true. A/x/1, A/x/2, A/y/1, B/x/1
// get set, folder and picture ordinals 0 0 0, 0 0 1, 0 1 0 and 1 0 0. A folder that reappears
// after another one gets a new ordinal.
template <class Visit>
void CPictureLibrary::WalkOrdinals(Visit visit) const
{
    int set = 0;
    int folder = 0;
    int picture = 0;
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        if (i > 0) {
            const CPicture& previous = *m_pictures[i - 1];
            const CPicture& current = *m_pictures[i];
            if (current.GetArtSet() != previous.GetArtSet()) {
                ++set;
                folder = 0;
                picture = 0;
            } else if (current.GetFolder() != previous.GetFolder()) {
                ++folder;
                picture = 0;
            } else {
                ++picture;
            }
        }
        if (visit(*m_pictures[i], set, folder, picture))
            return;
    }
}

// The ordinal counts within the art set of the first match; -1 when nothing matches.
int CPictureLibrary::GetFolderIndex(const wxString& folder, const wxString& artSet) const
{
    int result = -1;
    WalkOrdinals([&](const CPicture& p, int, int folderOrdinal, int) {
        if (p.GetFolder() == folder && Matches(p.GetArtSet(), artSet)) {
            result = folderOrdinal;
            return true;
        }
        return false;
    });
    return result;
}

int CPictureLibrary::GetSetIndex(const wxString& artSet) const
{
    int result = -1;
    WalkOrdinals([&](const CPicture& p, int setOrdinal, int, int) {
        if (p.GetArtSet() == artSet) {
            result = setOrdinal;
            return true;
        }
        return false;
    });
    return result;
}

// Ordinals that no picture has, negative ones included, give an empty text.
wxString CPictureLibrary::GetPictureName(int pictureOrdinal, int folderOrdinal, int setOrdinal) const
{
    wxString result;
    WalkOrdinals([&](const CPicture& p, int setOrdinal2, int folderOrdinal2, int pictureOrdinal2) {
        if (setOrdinal2 == setOrdinal && folderOrdinal2 == folderOrdinal && pictureOrdinal2 == pictureOrdinal) {
            result = p.GetName();
            return true;
        }
        return false;
    });
    return result;
}

wxString CPictureLibrary::GetFolderName(int folderOrdinal, int setOrdinal) const
{
    wxString result;
    WalkOrdinals([&](const CPicture& p, int setOrdinal2, int folderOrdinal2, int) {
        if (setOrdinal2 == setOrdinal && folderOrdinal2 == folderOrdinal) {
            result = p.GetFolder();
            return true;
        }
        return false;
    });
    return result;
}
