// The item base's record in the archive: the fields every item shares, at
// the head of each item's record.
//
// File mode: Show, ShowAutoLabel, Locked, LockedProperties, GroupId, Angle,
// the number of notes and the notes. Snapshot mode (undo snapshots in memory
// only) puts the id twice and the addresses of the two cache slots in front:
// the container reading a snapshot consumes the first id with PeekItemId to
// find the item object to reuse, and the item then reads the second. After
// reading, the geometry counts as changed and the selection box as stale
// until the item type has read its own fields and rebuilt them.
#include "items/base/Item.h"

#include "document/MapArchive.h"

#include <cstdint>

void CItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    // The fields of both modes, the same calls writing and reading. Reading
    // takes each value into its field, so a value the file lacks keeps the
    // field's.
    auto exchangeShared = [&]() {
        archive.ExchangeBool(PropertyKey::Show, m_show);
        archive.ExchangeBool(PropertyKey::ShowAutoLabel, m_showAutoLabel);
        archive.ExchangeBool(PropertyKey::Locked, m_locked);
        archive.ExchangeBool(PropertyKey::LockedProperties, m_lockedProperties);
        archive.ExchangeInt(PropertyKey::GroupId, m_groupId);
        archive.ExchangeDouble(PropertyKey::Angle, m_angle);
    };

    if (archive.IsStoring()) {
        if (snapshot) {
            archive.WriteInt(PropertyKey::ID, m_id);
            archive.WriteInt(PropertyKey::ID, m_id);
            archive.WriteUInt64(PropertyKey::Pointer, reinterpret_cast<uintptr_t>(m_renderCacheSlot));
            archive.WriteUInt64(PropertyKey::Pointer, reinterpret_cast<uintptr_t>(m_renderCacheSlot2));
        }
        exchangeShared();
        archive.WriteCount(static_cast<int32_t>(m_notes.size()));
        for (CItemNote& note : m_notes)
            note.Serialize(archive, major, minor);
        return;
    }

    m_notes.clear();
    if (snapshot) {
        // The container has consumed the first id; this is the second.
        archive.ReadInt(PropertyKey::ID, m_id);
        // Slot addresses are meaningful only inside the running program's
        // undo history, which is the only place snapshots come from.
        uint64_t first = reinterpret_cast<uintptr_t>(m_renderCacheSlot);
        uint64_t second = reinterpret_cast<uintptr_t>(m_renderCacheSlot2);
        archive.ReadUInt64(PropertyKey::Pointer, first);
        archive.ReadUInt64(PropertyKey::Pointer, second);
        m_renderCacheSlot = reinterpret_cast<Gdiplus::Bitmap**>(static_cast<uintptr_t>(first));
        m_renderCacheSlot2 = reinterpret_cast<Gdiplus::Bitmap**>(static_cast<uintptr_t>(second));
    }
    exchangeShared();
    NormalizeAngle();

    // The archive refuses a count larger than the data behind it, and nothing
    // is reserved ahead: every note is read before it is kept.
    int32_t count = 0;
    if (archive.ReadCount(count)) {
        for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
            CItemNote note;
            note.Serialize(archive, major, minor);
            if (!archive.IsOk())
                break;
            m_notes.push_back(note);
        }
    }

    // The geometry read after this record is not the one the box was built
    // for.
    InvalidateGeometry();
    m_selectionBox.SetValid(false);
}
