/*
 * Holds a map document's state and moves it to and from an archive, with one set of methods for
 * storing and loading, so the order of the calls is the record order. Serialize runs the head,
 * then the items, then the tail. A snapshot puts grid, border, projection and guidelines in front
 * and has no tail. Loading a snapshot updates the items already held where their ids match, so
 * those objects survive the load.
 */
#include "document/DocVars.h"

#include "records/MapArchive.h"
#include "items/landmass/LandmassItem.h"

#include <cstring>

// Returns the length of the common prefix of two pointer lists, both of which must hold at least
// count entries. With 600 entries that first differ at 300, one run of 256 matches, the next does
// not, and the single steps go from 256 to 300.
size_t CountSameObjects(const std::unique_ptr<CLandmassItem>* items, const CLandmassItem* const* objects, size_t count)
{
    // A unique pointer with the default deleter is its address alone: runs
    // of them compare as bytes with runs of addresses.
    static_assert(sizeof(std::unique_ptr<CLandmassItem>) == sizeof(const CLandmassItem*));
    constexpr size_t kRun = 256;
    size_t k = 0;
    while (k + kRun <= count && std::memcmp(items + k, objects + k, kRun * sizeof(const CLandmassItem*)) == 0)
        k += kRun;
    while (k < count && items[k].get() == objects[k])
        ++k;
    return k;
}

CDocVars::CDocVars()
{
    m_theme.ResetToDefaults();
}

CDocVars::~CDocVars() = default;

void CDocVars::SetUndoRecord(const CUndoRecord& record)
{
    if (&record != &m_undoRecord)
        m_undoRecord = record;
}

void CDocVars::SetLayerExpansionStates(const std::vector<bool>& states)
{
    if (&states != &m_layerExpansionStates)
        m_layerExpansionStates = states;
}

CLandmassItem* CDocVars::GetBaseLandmass() const
{
    return !m_items.empty() && m_items.front()->IsBaseLandmass() ? m_items.front().get() : nullptr;
}

// The count goes out as the number of items: the one written when storing, the one read when
// loading, and 0 if it could not be read, so that no item is then expected.
void CDocVars::SerializeHead(CMapArchive& archive, int major, int minor, CPictureLibrary* textureLibrary,
                             bool snapshot, int32_t& count, const CMapTheme* writtenTheme)
{
    if (snapshot) {
        m_gridSettings.Serialize(archive, major, minor);
        m_border.Serialize(archive, major, minor);
        m_projectionSettings.Serialize(archive, major, minor);
        SerializeGuidelines(archive, major, minor);
    }
    if (writtenTheme && archive.IsStoring()) {
        // The given theme is const, so a copy takes the texture library and is written; m_theme
        // stays untouched. When loading, writtenTheme is ignored.
        CMapTheme theme = *writtenTheme;
        theme.SetPictureLibrary(textureLibrary);
        theme.Serialize(archive, major, minor);
    } else {
        m_theme.SetPictureLibrary(textureLibrary);
        m_theme.Serialize(archive, major, minor);
    }
    m_mapSettings.Serialize(archive);
    m_canvas.Serialize(archive, major, minor);
    m_shoreline.SetPictureLibrary(textureLibrary);
    m_shoreline.Serialize(archive, major, minor);
    m_labelStyles.Serialize(archive, major, minor);
    // Storing writes the metadata whatever version is passed; loading below 26 reads none and
    // leaves m_metadata as it was.
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, 26))
        m_metadata.Serialize(archive, major, minor);
    if (archive.IsStoring()) {
        count = static_cast<int32_t>(m_items.size());
        archive.WriteCount(count);
        return;
    }
    count = 0;
    if (!archive.ReadCount(count))
        count = 0;
}

void CDocVars::SerializeGuidelines(CMapArchive& archive, int major, int minor)
{
    m_guidelineProperties.Serialize(archive);
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<int32_t>(m_guidelines.size()));
        for (CGuidelineItem& guideline : m_guidelines)
            guideline.Serialize(archive, major, minor);
        return;
    }
    // Every guideline is read before the list is replaced.
    std::vector<CGuidelineItem> guidelines;
    int32_t count = 0;
    if (archive.ReadCount(count)) {
        for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
            CGuidelineItem guideline;
            guideline.Serialize(archive, major, minor);
            if (archive.IsOk())
                guidelines.push_back(guideline);
        }
    }
    // A failed read keeps the old guidelines, though m_guidelineProperties has already been read
    // into.
    if (archive.IsOk())
        m_guidelines = std::move(guidelines);
}

void CDocVars::Serialize(CMapArchive& archive, int major, int minor, CPictureLibrary* featureLibrary,
                         CPictureLibrary* textureLibrary, bool snapshot, const CMapTheme* writtenTheme)
{
    int32_t count = 0;
    SerializeHead(archive, major, minor, textureLibrary, snapshot, count, writtenTheme);
    if (archive.IsStoring()) {
        for (auto& item : m_items)
            item->Serialize(archive, major, minor, snapshot);
    } else if (archive.IsOk()) {
        ReadItems(archive, count, major, minor, featureLibrary, textureLibrary, snapshot);
    }
    if (!snapshot)
        SerializeTail(archive, writtenTheme);
}

// Needs the same writtenTheme as the head, or the later records would belong to another theme.
void CDocVars::SerializeTail(CMapArchive& archive, const CMapTheme* writtenTheme)
{
    if (writtenTheme && archive.IsStoring()) {
        CMapTheme theme = *writtenTheme;
        theme.SerializeLaterRecords(archive);
    } else if (archive.IsOk()) {
        m_theme.SerializeLaterRecords(archive);
    }
}

void CDocVars::ReadItems(CMapArchive& archive, int32_t count, int major, int minor, CPictureLibrary* featureLibrary,
                         CPictureLibrary* textureLibrary, bool snapshot)
{
    auto newItem = [&]() {
        auto item = std::make_unique<CLandmassItem>();
        item->SetPictureLibraries(featureLibrary, textureLibrary);
        return item;
    };
    for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
        const size_t at = static_cast<size_t>(i);
        int32_t id = -1;
        if (snapshot && !archive.PeekItemId(id))
            break;
        // Reading into the held item keeps its address, so pointers to it stay valid.
        if (at < m_items.size() && m_items[at]->GetId() == id) {
            m_items[at]->Serialize(archive, major, minor, snapshot);
            continue;
        }
        // Held 1, 2, 3 and stored 1, 3: at i = 1 item 2 is erased and 3 is read in place. Only one
        // follower is checked; after a longer gap the stored item is built anew and the old one is
        // cut off at the end.
        if (at + 1 < m_items.size() && m_items[at + 1]->GetId() == id) {
            // The item at i is gone from the stored state; its follower reads.
            m_items.erase(m_items.begin() + i);
            m_items[at]->Serialize(archive, major, minor, snapshot);
            continue;
        }
        auto item = newItem();
        item->Serialize(archive, major, minor, snapshot);
        if (!archive.IsOk())
            break;  // a record cut short is never kept
        m_items.insert(m_items.begin() + i, std::move(item));  // items 0 to i - 1 are in place
    }
    // Items left past the stored count are not in the stored state. After a failed read they stay.
    if (archive.IsOk() && m_items.size() > static_cast<size_t>(count))
        m_items.resize(static_cast<size_t>(count));
}
