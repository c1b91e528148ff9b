// A wall in the archive (files of either form and undo snapshots; see
// TBranchedLine::Serialize) and the records it takes: its own, or the wall
// a walled area's record carries.
#include "items/wall/WallItem.h"

#include <algorithm>
#include <list>

using Gdiplus::RectF;

// --- The archive --------------------------------------------------------------------------

void CWallItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, kWidthsSince)) {
        SerializeOlder(archive, major, minor, snapshot);
        return;
    }
    Base::Serialize(archive, major, minor, snapshot);
}

void CWallItem::WidthListsRead()
{
    for (int& width : StartWidths())
        width = std::clamp(width, kMinWidth, kMaxWidth);
    m_properties.SetSize(std::clamp(m_properties.GetSize(), kMinWidth, kMaxWidth));
}

void CWallItem::SerializeOlder(CMapArchive& archive, int major, int minor, bool snapshot)
{
    CWallParent::Serialize(archive, major, minor, snapshot);
    if (!archive.IsOk())
        return;
    m_properties.SetSize(std::clamp(m_properties.GetSize(), kMinWidth, kMaxWidth));
    StartWidths() = {m_properties.GetSize()};
    FitWidthLists();
    RefitOpenings();
    RefitBox();
}

// --- Properties -------------------------------------------------------------------------------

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
    // Several: the first one's record merged with those of its type.
    const CItemProperties* own = first->GetProperties();
    m_mergedOpenings.reset(own ? own->Clone() : nullptr);
    for (CItem* child : selected) {
        if (!child || child->GetType() != first->GetType())
            continue;
        ids.push_back(child->GetId());
        if (m_mergedOpenings && child->GetProperties())
            m_mergedOpenings->MergeRecord(*child->GetProperties());
    }
    return m_mergedOpenings.get();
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
            work.TakeWalls(*look->walls);
        if (look->innerStroke)
            work.Band().SetStroke(*look->innerStroke);
    }
    if (IsUnchangedRecord(work, m_properties) || CItem::IsLockedProperties())
        return false;
    if (m_properties.DiffersOnlyInName(work)) {
        m_properties = work;
        m_properties.SetAllValid();
        RebuildComposite(false, wxString());
        return true;
    }

    const CWallBandProp& old = m_properties.GetBand();
    const CWallBandProp& now = work.GetBand();
    bool geometry = now.GetOutline().GetSize() != old.GetOutline().GetSize() || now.GetSize() != old.GetSize() ||
                    now.GetNotchSize() != old.GetNotchSize() || now.GetShowNotches() != old.GetShowNotches() ||
                    now.GetStroke().GetShow() != old.GetStroke().GetShow() ||
                    now.GetStroke().GetSize() != old.GetStroke().GetSize();
    m_properties = work;
    if (CarryWidths(work))
        geometry = true;
    m_properties.SetAllValid();
    RefitOpenings();
    if (geometry)
        RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString());
    return true;
}
