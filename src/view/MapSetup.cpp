// The map-wide changes of Map > Setup and Map > Projection Options: the
// map's new size around the anchor, what no longer lies on the map, and the
// items carried into another projection.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/WindroseUpdate.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "library/MapTheme.h"
#include "map/BaseProjection.h"
#include "map/GridSettings.h"
#include "map/MapBorder.h"
#include "map/MapCanvas.h"
#include "map/MeasureToolItem.h"
#include "map/ProjectionSettings.h"
#include "records/ItemTypes.h"
#include "records/LayerNode.h"
#include "render/gdiplus/GdiPlus.h"
#include "view/MapSetup.h"
#include "view/PropertyRoutes.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <algorithm>
#include <cfloat>
#include <vector>

using Gdiplus::RectF;

namespace {

// The share of a size change an anchor column or row moves the content by:
// none, half (truncated toward zero) or all of it.
int AnchorShare(int change, int cell)
{
    // A shrink gives a negative change, and the halving then drops the fraction toward zero too: a
    // change of -5 moves the middle cell by -2 and the last cell by -5.
    return cell == 0 ? 0 : cell == 1 ? change / 2 : change;
}

}  // namespace

// The anchor counts cells row by row. Going from 1000 x 800 to 1200 x 700 with anchor 5 gives
// column 2 and row 1, so the content moves by the whole width change and half the height change:
// (200, -50).
wxPoint CMapSetup::GetResizeOffset(const wxSize& oldSize, const wxSize& newSize, int anchor)
{
    if (anchor < 0 || anchor > 8)
        anchor = 0;
    return wxPoint(AnchorShare(newSize.GetWidth() - oldSize.GetWidth(), anchor % 3),
                   AnchorShare(newSize.GetHeight() - oldSize.GetHeight(), anchor / 3));
}

// The order matters: the theme first, then the settings, then the move of the items to the new
// size, then what the view derives from all that, and the undo step last, so that one step covers
// the whole change.
bool CMapSetup::ApplyMapSetup(const CMapTheme* theme, bool applyToItems, const CMapSettings& settings, int anchor)
{
    if (!m_view.m_doc || !m_view.DocVars())
        return false;
    m_view.EndGesture();
    // From here on applyToItems implies a theme, so the code below can test it alone.
    applyToItems = applyToItems && theme;
    if (theme) {
        m_view.m_doc->ApplyTheme(*theme, false);
        if (applyToItems) {
            if (const CItemProperties* canvas = theme->GetProperties(ItemType::Canvas))
                m_view.DocVars()->GetCanvas().ApplyProperties(*canvas);
            // The map root keeps its own record and themes its children.
            m_view.ApplyTheme();
        }
    }
    // Read after the theme is in place, so only what still differs from the wanted settings counts
    // as a change. It is a copy taken before the new settings are stored, because ResizeMap needs
    // the old size.
    const CMapSettings old = m_view.GetMapSettings();
    const bool settingsChanged = settings != old;
    if (settingsChanged) {
        m_view.m_doc->SetMapSettings(settings);
        if (settings.Size != old.Size)
            ResizeMap(old.Size, settings.Size, anchor);
    }
    // A theme counts as a change by itself: the step is recorded even when the settings are equal.
    if (!theme && !settingsChanged)
        return false;
    // Shared by the change and by its refusal. The canvas picture and the shoreline are rebuilt
    // only when the settings changed or the theme reached the items; a theme that was merely
    // stored leaves both as they are.
    const auto follow = [&] {
        FollowMapSettings();
        if (settingsChanged || applyToItems) {
            m_view.Commands().PropertyRoutes().UpdateCanvasCache();
            m_view.DrawShoreline(RectF(0, 0, 0, 0));
        }
    };
    follow();
    // The ids of all items go into the step only when the theme was applied to them; otherwise the
    // list is empty and the step is about the map alone.
    const bool recorded = m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_MAP)
                                           .From(CViewChange::Bounds::Map)
                                           .Ids(applyToItems ? m_view.CollectAllItemIds() : std::vector<int32_t>{})
                                           .Redraw(DRAW_FULL));
    // Refused, the map went back to how it was; what the view keeps of it
    // follows.
    if (!recorded)
        follow();
    return recorded;
}

// Takes nothing from its caller and reads the current settings anew, so the same call serves after
// a change and after the map went back.
void CMapSetup::FollowMapSettings()
{
    const CMapSettings settings = m_view.GetMapSettings();
    m_view.m_doc->GetMeasureToolItem().SetMapSettings(settings);
    // After ResizeMap the base landmass has the new size already, and the costly rebuild of its
    // picture is skipped. It runs only when the two sizes have come apart.
    if (CLandmassItem* base = m_view.DocVars()->GetBaseLandmass(); base && base->GetMapSize() != settings.Size) {
        base->SetMapSize(settings.Size);
        base->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        base->RebuildComposite(false, wxString());
    }
    UpdateWindroses(*m_view.m_doc);
    m_view.UpdateVirtualSize();
}

// Items are moved first, then those now outside are deleted, then the grid, the projection and the
// base landmass are fitted to the new size. Deleting before the move would judge items by their
// old places.
void CMapSetup::ResizeMap(const wxSize& oldSize, const wxSize& newSize, int anchor)
{
    CDocVars* vars = m_view.DocVars();
    // A map has at least one pixel each way.
    if (!vars || newSize.GetWidth() < 1 || newSize.GetHeight() < 1)
        return;
    // This selection lasts only for the work here: RemoveItemsOutsideMap selects and deselects
    // again, and the last DeselectAll leaves nothing selected.
    m_view.SelectAll(true, false);
    const wxPoint offset = GetResizeOffset(oldSize, newSize, anchor);
    Gdiplus::Matrix m;
    m.Translate(Gdiplus::REAL(offset.x), Gdiplus::REAL(offset.y));
    const CShorelineSettings shore = m_view.GetShorelineSettings();
    // Everything moves: the area to redraw is the one rectangle around where
    // the items were and are, not a region of a rectangle each, whose
    // growing costs with every rectangle it already holds.
    float left = FLT_MAX, top = FLT_MAX, right = -FLT_MAX, bottom = -FLT_MAX;
    // Widens the four edges by one extent. (10, 10, 20, 20) and then (50, 0, 10, 10) give left 10,
    // top 0, right 60 and bottom 30. An empty extent is skipped, as its corner would otherwise
    // stretch the area for nothing.
    auto note = [&](const RectF& extent) {
        if (!(extent.Width > 0 && extent.Height > 0))
            return;
        left = std::min(left, extent.X);
        top = std::min(top, extent.Y);
        right = std::max(right, extent.GetRight());
        bottom = std::max(bottom, extent.GetBottom());
    };
    for (int i = m_view.GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (!item)
            continue;
        item->SetViewState(CViewContext(m_view.GetViewContext()));
        note(item->GetExtentWithShoreline(shore));
        // The base landmass stays the map; what lies on it moves.
        if (i > 0)
            item->Transform(m, true);
        item->TransformChildren(m, true, false);
        if (i > 0)
            item->RebuildComposite(false, wxString());
        note(item->GetExtentWithShoreline(shore));
    }
    // If no item had an extent, the edges still hold their starting values, right is less than
    // left, and no area is added.
    if (right > left && bottom > top)
        m_view.AddChangedArea(RectF(left, top, right - left, bottom - top), false);
    // Works on the moved places. When a width of 1000 shrinks to 600 with a right-hand anchor, the
    // offset is -400: a landmass from 300 to 390 now ends at -10 and goes, while one starting at
    // 900 now starts at 500 and stays.
    RemoveItemsOutsideMap(newSize.GetWidth(), newSize.GetHeight());

    // The grid is only ever narrowed, never widened with a growing map. Both tests work on the
    // same copy, so the call for the height also carries the width already cut.
    CGridSettings grid = vars->GetGridSettings();
    if (grid.Width > newSize.GetWidth()) {
        grid.Width = newSize.GetWidth();
        m_view.SetGridSettings(grid, false, false);
    }
    if (grid.Height > newSize.GetHeight()) {
        grid.Height = newSize.GetHeight();
        m_view.SetGridSettings(grid, false, false);
    }
    CProjectionSettings projection = vars->GetProjectionSettings();
    if (projection.Width > newSize.GetWidth()) {
        projection.Width = newSize.GetWidth();
        m_view.SetProjectionSettings(projection, false);
    }

    // The base landmass was left out of the move above; it takes the new size here, and its cache
    // and composite are rebuilt to match.
    if (CLandmassItem* base = vars->GetBaseLandmass()) {
        base->SetMapSize(newSize);
        base->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        base->RebuildComposite(false, wxString());
    }
    UpdateWindroses(*m_view.m_doc);
    m_view.DeselectAll(true, false, nullptr);
    PostToMainFrame(MiniMapUpdateEvent);
}

// Works in two passes: whole landmasses from the top-level list, then the children of the base
// landmass. The base itself is never deleted.
void CMapSetup::RemoveItemsOutsideMap(int width, int height)
{
    CDocVars* vars = m_view.DocVars();
    if (!vars)
        return;
    m_view.SelectAll(true, false);
    const float w = float(width), h = float(height);
    // Counts down so that deleting an item does not shift the indices still to be visited, and
    // stops at 1 to spare the base landmass.
    for (int i = m_view.GetItemCount() - 1; i >= 1; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (!item)
            continue;
        const RectF b = item->GetBounds(false);
        // Merely touching an edge is not enough to stay. On a map 600 wide, a box starting at 600
        // goes and one starting at 599 is kept; a box whose right edge is exactly 0 goes as well.
        if (b.X + b.Width > 0 && b.Y + b.Height > 0 && b.X < w && b.Y < h)
            continue;
        m_view.AddChangedArea(b, false);
        m_view.DestroyTopLevelItem(i);
        // Built from the index and the type alone, since the landmass is gone by now and item must
        // not be read any more.
        CLayerNode node;
        node.SetRootIndex(i);
        node.SetItemType(int(ItemType::Landmass));
        node.SetItemIndex(-1);
        PostEventToMainFrame(CLayerNodeEvent(LayerNodeRemovedEvent, node));
    }
    if (CLandmassItem* base = vars->GetBaseLandmass()) {
        // The base landmass fills in a node for the children it removes, and the layers pane gets
        // them in one event instead of one per child.
        std::vector<CLayerNode> removed;
        const RectF area = base->RemoveChildrenOutsideRect(0, Gdiplus::PointF(0, 0), Gdiplus::SizeF(w, h), removed);
        if (area.Width > 0 && area.Height > 0)
            m_view.AddChangedArea(area, false);
        if (!removed.empty())
            PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
    }
    m_view.DeselectAll(true, false, nullptr);
}

// A map of 1000 x 800 gives (-1000, -800, 3000, 2400), so items carried somewhat off the map are
// still refreshed.
RectF CMapSetup::GetRefreshRect() const
{
    const wxSize size = m_view.GetMapSettings().Size;
    const auto w = Gdiplus::REAL(size.GetWidth()), h = Gdiplus::REAL(size.GetHeight());
    return RectF(-w, -h, 3 * w, 3 * h);
}

namespace {

// The labels of the parent and of the child parents that may hold labels.
void CollectLabelsBelow(CParentItem* parent, std::vector<CLabelItem*>& labels)
{
    if (const std::vector<CItem*>* own = parent->GetChildrenOfType(int(ItemType::Label)))
        for (CItem* label : *own)
            if (label)
                labels.push_back(ItemCast<CLabelItem>(label));
    // Recurses only into child parents that hold labels. The collected pointers own nothing and
    // are good only as long as no label is deleted.
    std::vector<CItem*> parents;
    parent->CollectChildParentsHolding(ItemType::Label, parents);
    for (CItem* child : parents)
        if (child)
            CollectLabelsBelow(CParentItem::AsParent(child), labels);
}

// Shared edges count as inside, so a box lying flush with the border's inner edge is still in
// view.
bool Contains(const RectF& outer, const RectF& inner)
{
    return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Width <= outer.X + outer.Width &&
           inner.Y + inner.Height <= outer.Y + outer.Height;
}

}  // namespace

// Notes which labels are in view, carries every item over, then measures the same labels again and
// reports those that have left the view.
CMapSetup::ProjectionChange CMapSetup::ChangeProjection(CBaseProjection& from, CBaseProjection& to,
                                                        CBaseProjection* intermediate)
{
    // What stays in view: inside the border's band when it is drawn.
    const wxSize size = m_view.GetMapSettings().Size;
    const CMapBorder& border = m_view.GetMapBorder();
    const RectF inView = border.IsVisible() ? border.GetInsideRect(size.GetWidth(), size.GetHeight())
                                            : RectF(0, 0, Gdiplus::REAL(size.GetWidth()),
                                                    Gdiplus::REAL(size.GetHeight()));
    std::vector<CLabelItem*> labels;
    for (int i = 0; i < m_view.GetItemCount(); ++i)
        if (CLandmassItem* item = m_view.Top(i))
            CollectLabelsBelow(item, labels);
    // Entry i belongs to labels[i]; the list must keep its order and its labels until the second
    // measurement below.
    std::vector<bool> wasInView(labels.size());
    for (size_t i = 0; i < labels.size(); ++i)
        wasInView[i] = Contains(inView, labels[i]->GetBounds(false));

    ProjectionChange change;
    int& kept = change.kept;
    for (int i = 0; i < m_view.GetItemCount(); ++i) {
        CLandmassItem* item = m_view.Top(i);
        if (!item)
            continue;
        // The second leg starts from where the first left the item's points, so the two calls
        // cannot be swapped. Both add to the count of points kept in place.
        if (intermediate) {
            kept += item->Reproject(from, *intermediate);
            kept += item->Reproject(*intermediate, to);
        } else {
            kept += item->Reproject(from, to);
        }
    }
    // A label that was already partly out of view before the change is not reported, only one that
    // the change itself carried out.
    for (size_t i = 0; i < labels.size(); ++i)
        if (wasInView[i] && !Contains(inView, labels[i]->GetBounds(false)))
            change.hiddenLabels.push_back(labels[i]->GetText());
    m_view.DrawShoreline(RectF(0, 0, 0, 0));
    m_view.RefreshItemsInRect(true, true, nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, GetRefreshRect());
    m_view.TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    return change;
}

void CMapSetup::SetMapSettings(const CMapSettings& settings, bool redraw)
{
    if (!m_view.m_doc)
        return;
    // Compared before the new settings are stored; afterwards the two would be equal and no step
    // would be recorded.
    const bool changed = settings != m_view.GetMapSettings();
    m_view.m_doc->SetMapSettings(settings);
    FinishMapChange(changed, redraw);
}

// Drawing and recording are decided separately. A change without redraw is still recorded, and a
// redraw without a change draws the screen but keeps the canvas cache and adds no step.
void CMapSetup::FinishMapChange(bool changed, bool redraw)
{
    if (redraw) {
        if (changed)
            m_view.Commands().PropertyRoutes().UpdateCanvasCache();
        m_view.TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
    }
    // Edits in a row (a colour dragged, numbers typed) make one step.
    if (changed)
        m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_MAP)
                         .From(CViewChange::Bounds::Map)
                         .Repeats(int(ItemType::Canvas)));
}

void CQLMView::SetMapSettings(const CMapSettings& settings, bool redraw)
{
    Commands().MapSetup().SetMapSettings(settings, redraw);
}
