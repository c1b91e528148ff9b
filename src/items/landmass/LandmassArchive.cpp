// The landmass's record in the archive, with the whole subtree of its
// children.
#include "items/landmass/LandmassItem.h"

#include "records/MapArchive.h"
#include "items/landmass/LandmassTables.h"

using Gdiplus::GraphicsPath;
using namespace landmass_tables;

// Reading takes the fields in the order storing writes them: a field added to one branch needs its
// counterpart at the same place in the other.
void CLandmassItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    archive.BeginItemElement(ItemType::Landmass);
    CItem::Serialize(archive, major, minor, snapshot);
    if (archive.IsStoring()) {
        archive.WriteBool(PropertyKey::Base, m_isBase);
        archive.WritePath(m_path.get());
        archive.WritePath(m_basePath.get());
        archive.WriteBool(PropertyKey::IsShorelineVisible, m_shorelineVisible);
        m_properties.Serialize(archive);
        for (ItemType type : kArchiveOrder)
            SerializeChildList(archive, *GetChildrenOfType(static_cast<int>(type)), type, major, minor, snapshot);
        archive.EndSection();
        return;
    }

    // A fresh stamp makes state gathered under the old one, such as a map tile being painted in
    // parts, fail its check.
    m_changeStamp = NewChangeStamp();
    m_cachedBounds = Gdiplus::RectF(-1, -1, 0, 0);
    (void)archive.ReadBool(PropertyKey::Base, m_isBase);
    GraphicsPath* path = nullptr;
    // On a negative result the outline held so far stays; otherwise m_path takes ownership of the
    // path read.
    if (archive.ReadPath(path) >= 0)
        m_path.reset(path);
    GraphicsPath* basePath = nullptr;
    if (archive.ReadPath(basePath) >= 0)
        m_basePath.reset(basePath);
    if (IsFormatAtLeast(major, minor, 22))
        (void)archive.ReadBool(PropertyKey::IsShorelineVisible, m_shorelineVisible);
    m_properties.Serialize(archive);

    // The lists of later formats exist only within major version 0; their
    // children read as format 0.
    int lists = kListsBefore022;
    if (major == 0 && minor > 21)
        lists = kListsBefore024;
    if (major == 0 && minor > 23)
        lists = kChildListCount;
    // Format 0.21 reads kListsBefore022 lists, 0.23 reads kListsBefore024 and 0.24 all of them;
    // major 1 stops at kListsBefore022 whatever its minor. A failed archive ends the loop early.
    for (int i = 0; i < lists && archive.IsOk(); ++i) {
        const ItemType type = kArchiveOrder[static_cast<size_t>(i)];
        const int listMajor = i < kListsBefore022 ? major : 0;
        SerializeChildList(archive, *GetChildrenOfType(static_cast<int>(type)), type, listMajor, minor, snapshot);
    }
    RebuildSelectionBox();
    archive.EndSection();
}

// Walks the lists as one sequence: with lists of 3 and 2 children, index 4 becomes 1 after the
// first list and gives the second child of the next. Null entries count, and an index past the end
// gives null.
CItem* CLandmassItem::GetChildInRecordOrder(size_t index)
{
    for (ItemType type : kArchiveOrder) {
        const std::vector<CItem*>& children = Lists()[static_cast<size_t>(SlotOf(static_cast<int>(type)))];
        if (index < children.size())
            return children[index];
        index -= children.size();
    }
    return nullptr;
}
