// The map-wide changes of Map > Setup and Map > Projection Options: the
// map's new size around the anchor, what no longer lies on the map, and the
// items carried into another projection.
#include "view/QLMView.h"

#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "map/BaseProjection.h"
#include "map/GridSettings.h"
#include "map/ProjectionSettings.h"
#include "records/ItemTypes.h"
#include "records/LayerNode.h"
#include "render/gdiplus/GdiPlus.h"
#include "view/ViewEvents.h"

#include <vector>

using Gdiplus::RectF;

namespace {

// The share of a size change an anchor column or row moves the content by:
// none, half (truncated toward zero) or all of it.
int AnchorShare(int change, int cell)
{
    // Integer division drops the fraction on both signs: a change of 5 gives 2, one of -5 gives
    // -2.
    return cell == 0 ? 0 : cell == 1 ? change / 2 : change;
}

}  // namespace

// Anchors 0 to 8 number a grid of three columns and three rows, row by row; other values count as
// 0, which moves nothing. Growing from 1000 x 800 to 1200 x 900 with anchor 5 (column 2, row 1)
// gives the offset (200, 50).
wxPoint CQLMView::GetResizeOffset(const wxSize& oldSize, const wxSize& newSize, int anchor)
{
    if (anchor < 0 || anchor > 8)
        anchor = 0;
    return wxPoint(AnchorShare(newSize.GetWidth() - oldSize.GetWidth(), anchor % 3),
                   AnchorShare(newSize.GetHeight() - oldSize.GetHeight(), anchor / 3));
}

// The content is moved first, then what fell off the map is removed, then the grid and projection
// are cut to size, and the base landmass takes the new size last.
void CQLMView::ResizeMap(const wxSize& oldSize, const wxSize& newSize, int anchor)
{
    CDocVars* vars = DocVars();
    // A map has at least one pixel each way.
    if (!vars || newSize.GetWidth() < 1 || newSize.GetHeight() < 1)
        return;
    // Hidden items are selected too, so that they are not left out of the change; no selection
    // event is sent for this passing state.
    SelectAll(true, false);
    const wxPoint offset = GetResizeOffset(oldSize, newSize, anchor);
    Gdiplus::Matrix m;
    m.Translate(Gdiplus::REAL(offset.x), Gdiplus::REAL(offset.y));
    const CShorelineSettings shore = GetShorelineSettings();
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (!item)
            continue;
        item->SetViewState(CViewContext(GetViewContext()));
        // The extent is added before and after the move, so both the place an item leaves and the
        // one it reaches are redrawn.
        AddChangedArea(item->GetExtentWithShoreline(shore), false);
        // The base landmass stays the map; what lies on it moves.
        if (i > 0)
            item->Transform(m, true);
        item->TransformChildren(m, true, false);
        if (i > 0)
            item->RebuildComposite(false, wxString());
        AddChangedArea(item->GetExtentWithShoreline(shore), false);
    }
    // The new size is passed in because the base landmass does not have it yet. The test needs the
    // items at their moved positions.
    RemoveItemsOutsideMap(newSize.GetWidth(), newSize.GetHeight());

    // The grid only ever shrinks. A 1200 x 900 grid on a 1000 x 800 map is set twice, first to
    // 1000 x 900 and then to 1000 x 800, since the local copy keeps the first cut.
    CGridSettings grid = vars->GetGridSettings();
    if (grid.Width > newSize.GetWidth()) {
        grid.Width = newSize.GetWidth();
        SetGridSettings(grid, false, false);
    }
    if (grid.Height > newSize.GetHeight()) {
        grid.Height = newSize.GetHeight();
        SetGridSettings(grid, false, false);
    }
    CProjectionSettings projection = vars->GetProjectionSettings();
    if (projection.Width > newSize.GetWidth()) {
        projection.Width = newSize.GetWidth();
        SetProjectionSettings(projection, false);
    }

    if (CLandmassItem* base = vars->GetBaseLandmass()) {
        // The size is set before the cache and composite are rebuilt, so that both are made for
        // the new map.
        base->SetMapSize(newSize);
        base->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        base->RebuildComposite(false, wxString());
    }
    DeselectAll(true, false, nullptr);
    PostToMainFrame(MiniMapUpdateEvent);
}

// Items that still overlap the map in part are kept whole. This also clears the selection, so a
// caller can't rely on it afterwards.
void CQLMView::RemoveItemsOutsideMap(int width, int height)
{
    CDocVars* vars = DocVars();
    if (!vars)
        return;
    SelectAll(true, false);
    const float w = float(width), h = float(height);
    // Going downwards keeps the indexes still to be visited valid when an entry is destroyed. The
    // base landmass at 0 is left out.
    for (int i = GetItemCount() - 1; i >= 1; --i) {
        CLandmassItem* item = Top(i);
        if (!item)
            continue;
        const RectF b = item->GetBounds(false);
        // Touching an edge is not enough to stay: with X = -50 and Width = 50 the right side is 0,
        // and the item goes.
        if (b.X + b.Width > 0 && b.Y + b.Height > 0 && b.X < w && b.Y < h)
            continue;
        // The bounds were taken while the item existed; after the next call the pointer must not
        // be used.
        AddChangedArea(b, false);
        DestroyTopLevelItem(i);
        CLayerNode node;
        node.SetRootIndex(i);
        node.SetItemType(int(ItemType::Landmass));
        node.SetItemIndex(-1);
        PostEventToMainFrame(CLayerNodeEvent(LayerNodeRemovedEvent, node));
    }
    if (CLandmassItem* base = vars->GetBaseLandmass()) {
        std::vector<CLayerNode> removed;
        const RectF area = base->RemoveChildrenOutsideRect(0, Gdiplus::PointF(0, 0), Gdiplus::SizeF(w, h), removed);
        if (area.Width > 0 && area.Height > 0)
            AddChangedArea(area, false);
        if (!removed.empty())
            PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
    }
    DeselectAll(true, false, nullptr);
}

// The rectangle reaches one map size beyond each side: a 1000 x 800 map gives X from -1000 to 2000
// and Y from -800 to 1600.
RectF CQLMView::GetRefreshRect() const
{
    const wxSize size = GetMapSettings().Size;
    const auto w = Gdiplus::REAL(size.GetWidth()), h = Gdiplus::REAL(size.GetHeight());
    return RectF(-w, -h, 3 * w, 3 * h);
}

// Returns the sum of what Reproject reports for the items, base landmass included. With an
// intermediate projection both legs add to it, so an item can count twice.
int CQLMView::ChangeProjection(CBaseProjection& from, CBaseProjection& to, CBaseProjection* intermediate)
{
    int kept = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* item = Top(i);
        if (!item)
            continue;
        if (intermediate) {
            // The second leg starts from the coordinates the first one left, so the two calls
            // can't change places.
            kept += item->Reproject(from, *intermediate);
            kept += item->Reproject(*intermediate, to);
        } else {
            kept += item->Reproject(from, to);
        }
    }
    DrawShoreline(RectF(0, 0, 0, 0));
    RefreshItemsInRect(true, true, nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, GetRefreshRect());
    TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    return kept;
}
