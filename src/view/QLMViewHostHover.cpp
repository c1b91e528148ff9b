// The hover of the Opening and Wall Tower tools: the door, window or tower
// in progress moves with the pointer and learns the wall it would sit on,
// and the cursor tells whether a click there places it.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/walltower/WallTowerItem.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Left and top edges inside, right and bottom outside.
bool BoundsHold(const RectF& r, const PointF& p)
{
    return p.X >= r.X && p.X < r.X + r.Width && p.Y >= r.Y && p.Y < r.Y + r.Height;
}

}  // namespace

CItem* CQLMView::FindHoverHost(const PointF& p, const std::function<CItem*(CLandmassItem&)>& search)
{
    if (GetItemCount() == 0)
        return nullptr;
    CItem* host = nullptr;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* land = Top(i);
        if (land->IsShown() && BoundsHold(land->GetBounds(false), p)) {
            host = search(*land);
            break;
        }
    }
    // A visible child of the map root under the point: the map root answers.
    if (Top(0)->FindChildAt(p, CViewContext(GetViewContext()), nullptr, false))
        host = search(*Top(0));
    return host;
}

template <class T>
void CQLMView::HoverHostedItem(const PointF& p, int type, const std::function<CItem*(CLandmassItem&)>& search)
{
    auto* item = m_doc ? ItemCast<T>(GetInProgressItem(type)) : nullptr;
    if (!item)
        return;
    item->BeginStroke(p);
    item->SetHost(FindHoverHost(p, search));
    m_redraw.Invalidate(item->GetDrawnBounds(true));
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
    GetViewContext().CursorId = item->HasHost() ? 0 : 19;
}

void CQLMView::OpeningToolHover(const PointF& point)
{
    HoverHostedItem<CDoorWinItem>(point, int(ItemType::DoorWindow),
                                  [&](CLandmassItem& land) -> CItem* { return land.FindOpeningHost(point); });
}

void CQLMView::WallTowerToolHover(const PointF& point)
{
    HoverHostedItem<CWallTowerItem>(point, int(ItemType::WallTower),
                                    [&](CLandmassItem& land) { return land.FindCityWallAt(point); });
}
