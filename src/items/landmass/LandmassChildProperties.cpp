// The landmass's part in handing property records to its children.
#include "items/landmass/LandmassItem.h"

using Gdiplus::RectF;

namespace {

const RectF kNoRect(0, 0, 0, 0);

// Strict overlap of two rectangles.
bool Overlap(const RectF& a, const RectF& b)
{
    // Rectangles that only share an edge do not count: one from 0 to 10 and one starting at 10
    // fail on 10 < 10.
    return b.X < a.X + a.Width && b.Y < a.Y + a.Height && a.X < b.X + b.Width && a.Y < b.Y + b.Height;
}

}  // namespace

// A feature may draw beyond its selection box, so its drawn extent is joined to the box, which has
// a unit to spare.
RectF CLandmassItem::ChildPropertyArea(CItem& child)
{
    if (child.GetType() != int(ItemType::Feature))
        return CParentItem::ChildPropertyArea(child);
    RectF box = child.GetSelectionBoxRect();
    box.Inflate(1, 1);
    child.AddDrawnExtent(box);
    return box;
}

// Only a river affects its surroundings here: each lake whose bounds meet childArea is rendered
// again and joined to area, and the landmass's own picture is renewed when its bounds meet it too.
// riversTouched is only ever set here, not cleared, so the caller must initialise it.
void CLandmassItem::NoteChildProperties(CItem& child, const RectF& childArea, RectF& area, bool& riversTouched)
{
    if (child.GetType() != int(ItemType::River))
        return;
    if (std::vector<CItem*>* water = GetChildrenOfType(int(ItemType::Water))) {
        for (CItem* lake : *water) {
            if (!lake || !Overlap(lake->GetBounds(false), childArea))
                continue;
            lake->SetViewState(m_viewContext);
            lake->UpdateRenderCache(false, kNoRect);
            area = UnionRects(area, lake->GetBounds(false));
        }
    }
    if (Overlap(GetBounds(false), childArea)) {
        UpdateRenderCache(false, kNoRect);
        riversTouched = true;
    }
}

// Lake pictures are renewed before the composite, which paints the children from their caches;
// selected lakes are left out.
void CLandmassItem::FinishChildProperties(int type, const RectF& area, bool /*doorChanged*/, bool riversTouched)
{
    if (type == int(ItemType::Water)) {
        // Rivers cut into the new water: the water they meet draws again.
        if (std::vector<CItem*>* water = GetChildrenOfType(int(ItemType::Water)))
            for (CItem* lake : *water)
                if (lake && !lake->IsSelected() && Overlap(lake->GetBounds(false), area)) {
                    lake->SetViewState(m_viewContext);
                    lake->UpdateRenderCache(false, kNoRect);
                }
    }
    RebuildComposite(false, wxString(), riversTouched, area);
}
