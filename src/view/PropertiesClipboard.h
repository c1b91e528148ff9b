// The properties clipboard of Copy Properties and Paste Properties: one
// properties record per item type and one for the map canvas, whether a
// record is held, and which record was copied last. The main frame keeps the
// one all maps share; a view without a main frame keeps its own.
#pragma once

#include "records/ItemProperties.h"

#include <map>
#include <memory>

class CPropertiesClipboard {
public:
    // The item type the canvas record is kept under.
    static constexpr int kCanvas = -1;

    // Takes record (a copy of it) as the record of type and as the one
    // copied last; the record is held from then on. Returns the stored copy
    // (null when the record could not be copied).
    CItemProperties* Store(int type, const CItemProperties& record);
    bool IsHeld() const { return m_held; }
    // The record of a type (kCanvas for the canvas); null when none was
    // copied.
    CItemProperties* GetRecord(int type) const;
    // The record copied last; null when none is held.
    CItemProperties* GetLast() const { return m_last; }
    int GetLastType() const { return m_lastType; }
    void Clear();

private:
    std::map<int, std::unique_ptr<CItemProperties>> m_records;
    CItemProperties* m_last = nullptr;
    int m_lastType = 0;
    bool m_held = false;
};
