// The change records of the map view's commands: the id and item
// collections of the selection, the invalid region the changed areas gather
// in, the one routine that hands a change record to the document and
// redraws, and the steps back and forth through the history.
#include "view/QLMView.h"

#include "records/LabelStyleSet.h"
#include "view/MapSetup.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewPainter.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "document/WindroseUpdate.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapSettings.h"

#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Appends the item's id, then its children's, a child parent's own id before
// its children's.
void CollectIdsBelow(CItem* item, std::vector<int32_t>& ids)
{
    ids.push_back(item->GetId());
    if (item->GetChildCount() == 0)
        return;
    std::vector<CItem*> children;
    item->CollectChildren(children);
    for (CItem* child : children)
        if (child)
            CollectIdsBelow(child, ids);
}

// The most children a move may name for its undo and redo to repaint their
// places apart; the step of a move of more repaints the area it recorded.
constexpr size_t kMostPlacedChildren = 16;

}  // namespace

std::vector<int32_t> CQLMView::CollectSelectedItemIds() const
{
    std::vector<int32_t> ids;
    for (int i = 0; i < GetItemCount(); ++i)
        Top(i)->CollectSelectedIds(ids);
    return ids;
}

std::vector<int32_t> CQLMView::NamedWithSelection(const std::vector<int32_t>& also) const
{
    std::vector<int32_t> ids = CollectSelectedItemIds();
    std::unordered_set<int32_t> named(ids.begin(), ids.end());
    for (int32_t id : also)
        if (named.insert(id).second)
            ids.push_back(id);
    return ids;
}

std::vector<int32_t> CQLMView::CollectAllItemIds() const
{
    std::vector<int32_t> ids;
    for (int i = 0; i < GetItemCount(); ++i)
        CollectIdsBelow(Top(i), ids);
    return ids;
}

void CQLMView::CollectSelectedItems(std::vector<CItem*>& items) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        Top(i)->CollectSelectedItems(items);
}

void CQLMView::ResetInvalidRegion(const RectF& rect)
{
    const Gdiplus::Status status = m_redraw.ResetInvalid(rect);
    if (status != Gdiplus::Ok)
        m_regionStatus = status;
}

void CQLMView::RefreshItemsInRect(bool includeHidden, bool /*rebuildCanvas*/, std::vector<int>* ids, int action,
                                  int subject, const RectF& rect, const std::vector<CLandmassItem*>* only)
{
    // After a step the listed items' children that the step kept are the
    // objects they were, holding the contexts they held: only those it read
    // again or made take the view context (on a map of many children a copy
    // for each would cost every step the map's size).
    const std::vector<CUpdateMgr::ReadChildren>* steppedChildren = nullptr;
    if (only && m_doc && only == m_doc->GetUndoHistory().GetLastStepItems())
        steppedChildren = &m_doc->GetUndoHistory().GetLastStepReadChildren();
    auto refresh = [&](CLandmassItem* entry, const CUpdateMgr::ReadChildren* read) {
        if (read && !read->all)
            entry->SetViewStateOf(GetViewContext(), read->children);
        else
            entry->SetViewState(GetViewContext());
        if (!entry->IsShown() && !includeHidden)
            return;
        // Pictures still owed are built whole when first drawn: a refresh
        // of everything in the area adds nothing to that.
        if (!ids && entry->HasDeferredPictures())
            return;
        if (CParentItem::RectsMeet(entry->GetBounds(false), rect))
            entry->RefreshIfAffected(ids, action, subject, rect);
    };
    if (only) {
        for (size_t i = 0; i < only->size(); ++i)
            if (CLandmassItem* entry = (*only)[i])
                refresh(entry, steppedChildren && i < steppedChildren->size() ? &(*steppedChildren)[i] : nullptr);
    } else {
        // The count is read again after each item: a refresh may settle the
        // list.
        for (int i = 0; i < GetItemCount(); ++i)
            refresh(Top(i), nullptr);
    }
    const Gdiplus::Status status = m_redraw.Invalidate(rect);
    if (status != Gdiplus::Ok)
        m_regionStatus = status;
}

void CQLMView::InflateForHandles(RectF& rect) const
{
    // A zoom that is no number or not above 0 counts as 1.
    double zoom = GetZoom();
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const auto grow = Gdiplus::REAL(std::ceil(57.0 * GetContentScale() / zoom));
    rect.Inflate(grow, grow);
}

void CQLMView::AddChangedArea(const RectF& rect, bool growForHandles)
{
    RectF area = rect;
    if (growForHandles)
        InflateForHandles(area);
    const Gdiplus::Status status = m_redraw.Invalidate(area);
    if (status != Gdiplus::Ok)
        m_regionStatus = status;
}

RectF CQLMView::MeasureLandmass(CLandmassItem& landmass)
{
    const CShorelineSettings shore = GetShorelineSettings();
    if (GetViewContext().ToolId == TOOL_TRANSFORM)
        return landmass.GetBoxWithShoreline(shore);
    return landmass.GetExtentWithShoreline(shore);
}

int CQLMView::GetTouchedType(CItem& entry)
{
    if (entry.IsSelected() && !entry.IsBaseLandmass())
        return int(ItemType::Landmass);
    return entry.GetSelectedChildrenType();
}

bool CQLMView::RecordChange(const CViewChange& change)
{
    if (!m_doc)
        return true;
    RectF rect(0, 0, 0, 0);
    const wxSize map = GetMapSettings().Size;
    const RectF wholeMap(0, 0, Gdiplus::REAL(map.x), Gdiplus::REAL(map.y));
    switch (change.GetBounds()) {
    case CViewChange::Bounds::InvalidRegion:
        // Before the first paint the region is still the whole plane: the
        // step then covers the whole map.
        rect = IsInvalidRegionInfinite() ? wholeMap : GetInvalidBounds();
        break;
    case CViewChange::Bounds::Empty:
        break;
    case CViewChange::Bounds::Map:
        rect = wholeMap;
        break;
    case CViewChange::Bounds::Given:
        rect = change.GetRect();
        break;
    }
    // The pictures the change moved lie in its area.
    m_redraw.NoteMoved(rect);
    const PointF position(rect.X, rect.Y);
    const Gdiplus::SizeF size(rect.Width, rect.Height);

    const int kind = change.GetRepeatKind();
    bool recorded = false;
    if (kind != 0 && m_doc->GetLastEditKind() == kind) {
        recorded = m_doc->AmendUndoStep(position, size);
    } else {
        const std::vector<int32_t> ids = change.GetIds() ? *change.GetIds() : CollectSelectedItemIds();
        if (change.HasSubject())
            recorded = m_doc->RecordUndoAction(change.GetSubject(), change.GetAction(), ids, position, size);
        else
            recorded = m_doc->RecordItemUndoAction(change.GetItemType(), change.GetAction(), ids, position, size);
        // Recording ended any run of repeated edits; this one may start one.
        if (recorded && kind != 0)
            m_doc->SetLastEditKind(kind);
    }
    if (!recorded) {
        // The map went back to the current state of the history.
        ClearAllSelections(false);
        m_redraw.NoteEverythingMoved();
        TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        PostToMainFrame(RebuildLayersEvent);
        return false;
    }
    if (change.GetDrawMode() >= 0)
        TriggerScreenUpdate(change.GetDrawMode(), nullptr, PointF(-1, -1));
    return true;
}

bool CQLMView::StepHistory(bool undo)
{
    CAtlavantDoc* document = m_doc;
    if (!document)
        return false;
    // Not in the middle of an edit: a gesture under way ends as its release
    // would (its change becomes the newest step), and an item being drawn
    // may hold items that the step would free. Either way no step is taken
    // now.
    const bool gestureEnded = EndGesture();
    if (gestureEnded || IsDrawingInProgress()) {
        wxBell();
        return false;
    }
    if ((undo ? document->CanUndo() : document->CanRedo()) == 0)
        return false;
    // The step may take away items that are selected.
    ClearAllSelections(false);
    // The step taken: undo reads it from the record it leaves, redo from the
    // record it restores.
    const CUndoRecord& before = document->GetDocVars().GetUndoRecord();
    int subject = undo ? before.Subject : before.NextSubject;
    int action = undo ? before.Action : before.NextAction;
    std::vector<int> ids(before.ItemIds.begin(), before.ItemIds.end());
    const CMapSettings settingsBefore = GetMapSettings();
    // A move of children changed the children it names and nothing else:
    // its step repaints where they lie before and after it, each place
    // apart, not the area recorded over both (a move across the map would
    // repaint all that lies between). Each place is measured as a child's
    // own changes measure its picture.
    const std::vector<int32_t> named = undo ? before.ItemIds : document->GetUndoHistory().GetRedoRecord().ItemIds;
    const auto addPlaces = [&](std::vector<RectF>& places) {
        if (named.empty() || named.size() > kMostPlacedChildren)
            return false;
        for (int32_t id : named) {
            CItem* child = FindItemById(id);
            if (!child || FindTopLevelIndex(child) >= 0)
                return false;
            const RectF place = CParentItem::MeasurePictureArea(*child);
            if (!std::isfinite(place.X) || !std::isfinite(place.Y) || !std::isfinite(place.Width) ||
                !std::isfinite(place.Height) || !(place.Width > 0 && place.Height > 0))
                return false;
            CRedrawQueue::JoinPart(places, place);
        }
        return true;
    };
    std::vector<RectF> places;
    const bool placed = action == UNDO_ACTION_MOVE && subject != UNDO_SUBJECT_MAP && addPlaces(places);
    const uint64_t stampsBefore = CLandmassItem::GetLatestChangeStamp();
    const uint64_t left = document->GetUndoHistory().GetShownState();
    const std::optional<Gdiplus::RectF> stepped = undo ? document->Undo() : document->Redo();
    ResetHostedInProgressItems();
    if (!stepped) {
        // The state could not be read (the user was told): the map is as it
        // was, though items may have been made anew from it.
        m_redraw.NoteEverythingMoved();
        TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
        PostToMainFrame(RebuildLayersEvent);
        PostSelectionChanged(0);
        return false;
    }
    Gdiplus::RectF changed = *stepped;
    // The landmasses the step read are the only ones it stamped anew.
    if (const std::vector<size_t>* readPlaces = document->GetUndoHistory().GetLastStepReadPlaces())
        Painter().NoteRestampedAt(stampsBefore, *readPlaces);
    if (GetMapSettings() != settingsBefore)
        Commands().MapSetup().FollowMapSettings();
    // The windroses the step made anew know nothing yet of the map: those
    // of the items it read, when it kept the rest and the settings.
    const std::vector<CLandmassItem*>* readAlone = document->GetUndoHistory().GetLastStepItems();
    if (readAlone && GetMapSettings() == settingsBefore)
        UpdateWindroses(*m_doc, *readAlone);
    else
        UpdateWindroses(*m_doc);
    // The label styles came back with the map's state; the items draw from
    // their own copies, which take them before they are drawn again.
    if (subject == UNDO_SUBJECT_AUTO_LABEL)
        ApplyLabelStyles(CLabelStyleSet(DocVars()->GetLabelStyles()), true);
    if (!undo) {
        const CUndoRecord& restored = document->GetDocVars().GetUndoRecord();
        ids.assign(restored.ItemIds.begin(), restored.ItemIds.end());
    }
    // The restored items draw from the caches of the items they replace:
    // those in the step's area are drawn afresh before the repaint.
    const wxSize map = GetMapSettings().Size;
    const auto w = Gdiplus::REAL(map.x);
    const auto h = Gdiplus::REAL(map.y);
    const bool wholeMapStep = subject == UNDO_SUBJECT_MAP;
    // A step that read only some items leaves the others' caches as they
    // were, right for what they show.
    const std::vector<CLandmassItem*>* read = wholeMapStep ? nullptr : document->GetUndoHistory().GetLastStepItems();
    if (action == UNDO_ACTION_ADD_BRANCH && !ids.empty()) {
        // A join changed the lines it names and those the step read again;
        // when the history cannot list the children it read, the step
        // names nothing and every open line is drawn afresh.
        const std::vector<CUpdateMgr::ReadChildren>& children = document->GetUndoHistory().GetLastStepReadChildren();
        const bool listed = read && children.size() == read->size() &&
                            std::none_of(children.begin(), children.end(), [](const auto& c) { return c.all; });
        if (listed) {
            std::unordered_set<int> named(ids.begin(), ids.end());
            for (const CUpdateMgr::ReadChildren& entry : children)
                for (CItem* child : entry.children)
                    if (child && named.insert(child->GetId()).second)
                        ids.push_back(child->GetId());
        } else {
            ids.clear();
        }
    }
    bool repaintedPlaces = false;
    // The map root's picture steps with the history: what the step repaints
    // may show again what it showed in the state the step goes to.
    std::optional<CLandmassItem::HistoryStepScope> rootStep;
    rootStep.emplace(DocVars()->GetBaseLandmass(), left, document->GetUndoHistory().GetShownState());
    if (changed.Width == 0 && changed.Height == 0) {
        TriggerScreenUpdate(DRAW_OVERLAY, nullptr, Gdiplus::PointF(-1, -1));
    } else if (changed.Width == w && changed.Height == h) {
        RefreshItemsInRect(wholeMapStep, true, &ids, action, subject, changed, read);
        TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    } else {
        if (wholeMapStep && (w > changed.Width || h > changed.Height))
            changed = Gdiplus::RectF(0, 0, w, h);
        // The places of a move's children, when the step read only the
        // items that hold them and finds each child again.
        repaintedPlaces = placed && read && addPlaces(places);
        if (!repaintedPlaces)
            places.assign(1, changed);
        for (const RectF& place : places)
            RefreshItemsInRect(wholeMapStep, true, &ids, action, subject, place, read);
        // What an outline or a shadow draws past the items' bounds goes too.
        ResetInvalidRegion(places.front());
        for (const RectF& place : places)
            AddChangedArea(place);
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, Gdiplus::PointF(-1, -1));
    }
    rootStep.reset();
    // The shoreline follows the restored coast and settings: the area of
    // the step and the effect's reach around it.
    m_shoreline.SetSettings(GetShorelineSettings());
    const auto reach = Gdiplus::REAL(GetShorelineSettings().GetSize());
    if (!repaintedPlaces)
        places.assign(1, changed);
    for (const RectF& place : places)
        DrawShoreline(wholeMapStep || place.Width <= 0 ? Gdiplus::RectF(0, 0, 0, 0)
                                                       : Gdiplus::RectF(place.X - reach, place.Y - reach,
                                                                        place.Width + 2 * reach,
                                                                        place.Height + 2 * reach));
    PostToMainFrame(RebuildLayersEvent);
    // A step that changed the tree brings back the groups the user had
    // opened when it was recorded.
    if (StepKeepsLayerStates(subject, action))
        PostToMainFrame(LayerGroupStateEvent);
    PostSelectionChanged(0);
    const CViewContext& context = GetViewContext();
    PostToMainFrame(ToolChangedEvent, context.ToolId, context.ToolKind);
    return true;
}
