// The item base's record in the archive: the fields every item shares, at
// the head of each item's record.
//
// File mode: Show, ShowAutoLabel, Locked, LockedProperties, GroupId, Angle,
// the number of notes and the notes. Snapshot mode (undo snapshots in memory
// only) puts the id twice and two 8-byte cache-slot fields in front: the
// container reading a snapshot consumes the first id with PeekItemId to find
// the item object to reuse, and the item then reads the second. After
// reading, the geometry counts as changed and the selection box as stale
// until the item type has read its own fields and rebuilt them.
//
// The cache-slot fields keep their place in the snapshot form but carry no
// memory address: they are written as 0 and skipped on reading. An item
// reused by a snapshot read keeps its own cache slots (the document's cells
// it was given when attached), so no value in a stream ever becomes a
// pointer. An item that the read creates has no slots until whoever restored
// the snapshot (the document) gives it cells.
#include "items/base/Item.h"

#include "records/MapArchive.h"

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
        double angle = m_angle;
        archive.ExchangeDouble(PropertyKey::Angle, angle);
        if (!archive.IsStoring())
            m_angle = angle;
    };

    if (archive.IsStoring()) {
        if (snapshot) {
            archive.WriteInt(PropertyKey::ID, m_id);
            archive.WriteInt(PropertyKey::ID, m_id);
            archive.WriteUInt64(PropertyKey::Pointer, 0);
            archive.WriteUInt64(PropertyKey::Pointer, 0);
        }
        exchangeShared();
        archive.WriteCount(static_cast<int32_t>(m_notes.size()));
        for (CItemNote& note : m_notes)
            note.Serialize(archive, major, minor);
        return;
    }

    m_notes.clear();
    if (snapshot) {
        // The container has consumed the first id; this is the second. A
        // failed read keeps the id, and the archive's sticky error tells the
        // container that the snapshot is damaged.
        (void)archive.ReadInt(PropertyKey::ID, m_id);
        // The slot fields are read past, whatever they hold: the item keeps
        // its own slots.
        uint64_t ignored = 0;
        (void)archive.ReadUInt64(PropertyKey::Pointer, ignored);
        (void)archive.ReadUInt64(PropertyKey::Pointer, ignored);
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
    // for, nor the one any fractal variants were generated for.
    InvalidateGeometry();
    ClearFractalVariants();
    m_selectionBox.SetValid(false);
    m_pictureOffPlace = true;
}
