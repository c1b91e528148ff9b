// The end of a mouse drag of a landmass or of its selected children, and the
// selection frames the view draws for a landmass.
#include "items/landmass/LandmassItem.h"

#include "items/base/ChildComposite.h"
#include "records/ItemTypes.h"

#include <optional>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

bool CLandmassItem::MovesLightsAlone(const std::list<CItem*>& selected)
{
    bool any = false;
    for (CItem* child : selected) {
        if (!child)
            continue;
        if (child->IsSelected()) {
            if (child->GetType() != static_cast<int>(ItemType::LightSource))
                return false;
        } else if (!child->HasSelectedChildren() ||
                   !MovesLightsAlone(AsParent(child)->GetSelectedChildList())) {
            return false;
        }
        any = true;
    }
    return any;
}

RectF CLandmassItem::DragSelected(const PointF& from, const PointF& to, bool keepRatio, bool dragInProgress,
                                  bool quick, bool withChildren, CItem* owner)
{
    m_lightsAloneMoved = !m_selected && MovesLightsAlone(m_selectedChildren);
    const RectF dirty = CParentItem::DragSelected(from, to, keepRatio, dragInProgress, quick, withChildren, owner);
    m_lightsAloneMoved = false;
    return dirty;
}

RectF CLandmassItem::EndDrag(int tool, uint8_t& operation, std::vector<CItem*>* released,
                             const std::vector<CItem*>* topLevel, int rootIndex, bool reparent)
{
    LinkWaterChildren();
    const bool pointsWereEdited = m_viewContext.ShowsShapePoints();
    m_viewContext.Moving = false;
    m_viewContext.ToolId = tool;
    m_litLayer.reset();
    RectF dirty(0, 0, 0, 0);

    if (HasSelectedChildren()) {
        m_dragOperation = operation;
        if (DragCarriesChildren(m_viewContext, operation)) {
            // A drag of lights alone moves no wall: the areas that hold
            // them, repainted as they are released, draw the lights that
            // stayed with what the map keeps of them, and work out the
            // moved ones once, kept for the lights' repaint below.
            std::optional<LitAreasScope> litAreas;
            const bool lightsAlone = m_isBase && MovesLightsAlone(m_selectedChildren);
            if (lightsAlone)
                litAreas.emplace(KeptLit());
            bool rivers = false;
            bool labels = false;
            for (CItem* child : std::vector<CItem*>(m_selectedChildren.begin(), m_selectedChildren.end())) {
                if (!child)
                    continue;
                child->SetViewState(CViewContext(m_viewContext));
                if (child->HasSelectedChildren()) {
                    AccumulateRect(dirty, AsParent(child)->EndDrag(tool, operation, released, nullptr, rootIndex,
                                                                  reparent));
                    TakeNoticesOf(*AsParent(child));
                    if (!child->HasSelectedChildren())
                        RemoveSelectedChild(child);
                } else if (!child->IsLocked() || pointsWereEdited) {
                    RectF r = child->EndDrag(operation);
                    if (child->GetType() == static_cast<int>(ItemType::River)) {
                        r = child->GetSelectionBoxRect();
                        child->UpdateRenderCache(false, RectF(0, 0, 0, 0));
                        rivers = true;
                    }
                    AccumulateRect(dirty, r);
                    if (GetItemTypeRow(ItemType(child->GetType())).releasedOnDrag)
                        labels = true;
                }
            }
            bool ownRebuilt = false;
            if (rivers) {
                RefreshWaterAround(dirty);
                if (RectsMeet(GetBounds(false), dirty)) {
                    UpdateRenderCache(false, RectF(0, 0, 0, 0));
                    ownRebuilt = true;
                }
            }
            if (labels)
                ReleaseDraggedLabelsAndFeatures(released, topLevel, rootIndex, dirty, reparent);
            const IntRect& area = m_dragRebuildArea;
            if (area.width != 0 && area.height != 0) {
                const RectF rebuilt(float(area.x), float(area.y), float(area.width), float(area.height));
                if (const std::vector<CItem*>* lights = GetChildrenOfType(static_cast<int>(ItemType::LightSource)))
                    for (CItem* light : *lights)
                        if (light && light->IsShown() && RectsMeet(light->GetBounds(false), rebuilt))
                            AccumulateRect(dirty, light->GetBounds(false));
                // What the drag rebuilt: the lit walled areas there, left
                // as they were during the drag, take the walls where it left
                // them (the rebuild repaints them). Lights moved alone moved
                // no wall, so no other light's lit area changed: the lights
                // over the area are enough. Grown light by light against the
                // area grown so far, among thousands of lights it would take
                // in most of the map.
                AccumulateRect(dirty, rebuilt);
                if (!lightsAlone)
                    AddLightSourceBounds(dirty);
            }
            // Within an edit of the map root's picture, a repaint at the end
            // takes in every pixel the edit painted, as must an end that
            // leaves some outside the edit's last repaint in the full look
            // (a series of nudges paints all but its first in the drag's
            // look, and its first place lies outside its last): the picture
            // then shows the state the edit made as a whole rebuild does,
            // and the edit's undo keeps those pixels for its redo.
            Gdiplus::Rect painted;
            bool outsideLastFull = false;
            if (m_isBase && m_mapTiles && m_mapTiles->GetEditPainted(painted, outsideLastFull) &&
                (outsideLastFull || dirty.Width != 0 || dirty.Height != 0))
                AccumulateRect(dirty, RectF(float(painted.X), float(painted.Y), float(painted.Width),
                                            float(painted.Height)));
            if (dirty.Width != 0 || dirty.Height != 0) {
                if (released && !released->empty())
                    RebuildSelectionBox();
                m_lightsAloneMoved = MovesLightsAlone(m_selectedChildren);
                RebuildComposite(false, wxString(), ownRebuilt, rivers ? RectF(0, 0, 0, 0) : dirty);
                m_lightsAloneMoved = false;
            }
        }
    } else {
        if (operation == DRAG_NONE)
            operation = m_dragOperation;
        else
            m_dragOperation = operation;
        if (DragReshapes(m_viewContext, operation)) {
            RefreshIfAffected(nullptr, 42, 40, RectF(0, 0, 0, 0));
            UpdateRenderCache(false, RectF(0, 0, 0, 0));
            RebuildComposite(false, wxString());
            ClearGrabbed();
        }
    }
    m_dragRebuildArea = IntRect{};
    return dirty;
}

void CLandmassItem::DrawSelectionFrames(Gdiplus::Graphics* graphics, int mode)
{
    if (!m_isBase)
        CItem::DrawSelection(graphics, mode, 0);
    const double zoom = m_viewContext.GetZoom();
    for (CItem* child : m_selectedChildren)
        if (child)
            child->DrawSelection(graphics, mode, zoom);
}
