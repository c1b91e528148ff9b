// A wall in the archive (files of either form and undo snapshots) and its
// properties as the properties pane shows and changes them: the record's
// Size stands for one branch at a time, or for all of them when they agree.
#include "items/wall/WallItem.h"

#include "items/base/BranchedLine.h"
#include "items/closedarea/RoomItem.h"
#include "items/corridor/CorridorItem.h"

#include <algorithm>
#include <functional>
#include <list>

using Gdiplus::GraphicsPath;
using Gdiplus::RectF;

// --- The archive --------------------------------------------------------------------------

void CWallItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    const bool storing = archive.IsStoring();
    if (!storing && !IsFormatAtLeast(major, minor, kWidthsSince)) {
        SerializeOlder(archive, major, minor, snapshot);
        return;
    }
    archive.BeginItemElement(ItemType::Wall);
    CItem::Serialize(archive, major, minor, snapshot);
    branch_sizes::Exchange(archive, m_widths, true);
    ExchangePaths(archive);
    m_properties.Serialize(archive);
    if (archive.IsOk())
        SerializeChildList(archive, Openings(), ItemType::DoorWindow, major, minor, snapshot);
    if (snapshot && archive.IsOk()) {
        // The snapshot holds the outline a build of the paths gives, as
        // the wall restored from it would build it: not one stale, moved
        // along or not built yet.
        if (storing && (m_outlineDirty || m_outlineCarried || m_outlineCaches[1]->GetPointCount() == 0)) {
            m_outlineDirty = true;
            AppendOutlineTo(nullptr, 1);
        }
        for (auto& cache : m_outlineCaches) {
            if (storing) {
                archive.WritePath(cache.get());
                continue;
            }
            GraphicsPath* read = nullptr;
            if (archive.ReadPath(read) >= 0)
                cache.reset(read);
        }
    }
    if (storing) {
        archive.EndSection();
        return;
    }
    if (archive.IsOk()) {
        // Widths from the file are drawn within range, one per branch.
        for (int& width : m_widths)
            width = std::clamp(width, kMinWidth, kMaxWidth);
        m_properties.SetSize(std::clamp(m_properties.GetSize(), kMinWidth, kMaxWidth));
        FitWidths();
        if (m_path->GetPointCount() > 0)
            m_position = m_path->GetPoints().front();
        if (!snapshot)
            LinkOpenings();
        else
            LinkOpeningsOnly();
        RefitBox();
        // A snapshot's kept outlines are those of what it restores.
        if (snapshot) {
            m_outlineDirty = false;
            m_outlineCarried = false;
        }
    }
    archive.EndOpenSection();
}

void CWallItem::SerializeOlder(CMapArchive& archive, int major, int minor, bool snapshot)
{
    Base::Serialize(archive, major, minor, snapshot);
    if (!archive.IsOk())
        return;
    m_properties.SetSize(std::clamp(m_properties.GetSize(), kMinWidth, kMaxWidth));
    m_widths = {m_properties.GetSize()};
    FitWidths();
    LinkOpenings();
    RefitBox();
}

// --- Properties -------------------------------------------------------------------------------

void CWallItem::PrepareRecord(CWallProperties& record, bool copy) const
{
    const int current = m_currentSubpath;
    const size_t count = m_widths.size();
    if (current >= 0 && size_t(current) < count) {
        record.SetUniformSize(true);
        record.SetSize(m_widths[size_t(current)]);
        return;
    }
    if (current != -1 && !copy)
        return;
    if (count == 1) {
        record.SetUniformSize(true);
        if (copy)
            record.SetSize(m_widths.front());
        return;
    }
    const bool allEqual = std::adjacent_find(m_widths.begin(), m_widths.end(), std::not_equal_to<>()) == m_widths.end();
    record.SetUniformSize(allEqual);
}

CItemProperties* CWallItem::GetProperties()
{
    PrepareRecord(m_properties, false);
    return &m_properties;
}

CWallProperties CWallItem::CopyProperties() const
{
    CWallProperties copy(m_properties);
    PrepareRecord(copy, true);
    return copy;
}

CItemProperties* CWallItem::GetSelectionProperties(std::vector<int>& ids)
{
    const std::list<CItem*>& selected = GetSelectedChildList();
    if (selected.empty())
        return &m_properties;
    CItem* first = selected.front();
    if (selected.size() == 1) {
        ids.push_back(first->GetId());
        return first->GetProperties();
    }
    const bool openings = first->GetType() == static_cast<int>(ItemType::DoorWindow);
    if (openings)
        m_mergedOpeningProperties = *static_cast<CDoorWinProperties*>(first->GetProperties());
    for (CItem* child : selected) {
        if (!child || child->GetType() != first->GetType())
            continue;
        ids.push_back(child->GetId());
        if (openings)
            m_mergedOpeningProperties.MergeWith(*static_cast<CDoorWinProperties*>(child->GetProperties()));
    }
    return openings ? &m_mergedOpeningProperties : nullptr;
}

bool CWallItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    CWallProperties work(m_properties);
    if (properties->GetItemType() == ItemType::Wall) {
        if (const auto* wall = dynamic_cast<const CWallProperties*>(properties))
            work = *wall;
    } else if (const std::optional<CRecordLook> look = properties->LookGivenTo(ItemType::Wall)) {
        // A walled area's record: its wall, with the area's own stroke along
        // the wall (the inner one, where a wall's record gives an area its
        // stroke) in place of the embedded wall's.
        if (look->walls)
            work.Assign(*look->walls);
        if (look->innerStroke)
            work.SetStroke(*look->innerStroke);
    }
    if (work == m_properties || IsLockedProperties())
        return false;
    if (m_properties.DiffersOnlyInName(work)) {
        m_properties = work;
        m_properties.SetAllValid();
        RebuildComposite(false, wxString());
        return true;
    }

    const CWallProperties& old = m_properties;
    bool geometry = work.GetOutline().GetSize() != old.GetOutline().GetSize() || work.GetSize() != old.GetSize() ||
                    work.GetNotchSize() != old.GetNotchSize() || work.GetShowNotches() != old.GetShowNotches() ||
                    work.GetStroke().GetShow() != old.GetStroke().GetShow() ||
                    work.GetStroke().GetSize() != old.GetStroke().GetSize();
    m_properties = work;
    const int size = std::clamp(m_properties.GetSize(), kMinWidth, kMaxWidth);
    auto setWidth = [&](size_t i) {
        if (i >= m_widths.size())
            m_widths.resize(i + 1, size);
        geometry = geometry || m_widths[i] != size;
        m_widths[i] = size;
    };
    const int current = m_currentSubpath;
    if (!m_renderCacheSlot) {
        // The wall being drawn: its branch under way.
        setWidth(m_widths.empty() ? 0 : m_widths.size() - 1);
    } else if (current >= 0 && size_t(current) < m_widths.size()) {
        setWidth(size_t(current));
    } else if (m_widths.size() <= 1) {
        setWidth(0);
    } else if (work.IsValid(CWallProperties::kSize)) {
        for (size_t i = 0; i < m_widths.size(); ++i)
            setWidth(i);
    }
    m_properties.SetAllValid();
    RefitOpenings();
    if (geometry)
        RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString());
    return true;
}
