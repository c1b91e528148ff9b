/*
 * Measures a room, tests clicks on it, reads and stores its child lists and turns a finished tool
 * drawing into a closed outline. Bounds start from the outline stroked at the wall's visual width,
 * and the click tests also take in the door and window openings. CompleteCreation depends on its
 * order: the outline is closed, then thinned if asked, and only then are the selection box and
 * composite rebuilt.
 */
#include "items/closedarea/RoomItem.h"

#include "items/closedarea/RoomToolSettings.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

CRoomItem::CRoomItem()
{
    CRoomToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    ApplyToolSettings(tool);
}

// --- Geometry ------------------------------------------------------------------

RectF CRoomItem::GetPathBounds(const GraphicsPath* path, bool unrotated)
{
    const CWallBandProp wall = m_properties.GetWalls();
    // A null path is treated as an empty one, which skips the stroking and leaves a zero rectangle
    // to be grown below.
    std::unique_ptr<GraphicsPath> widened =
        path ? CopyPath(path) : std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    if (widened->GetPointCount() > 0) {
        BuildStrokeOutline(widened.get(), NewMitredPen(wall.GetVisualWidth()).get(), false, 0.25);
        widened->Flatten(nullptr, 0.25f);
        // The turn comes after the stroking and goes round the centre of the room's own outline,
        // even when another path is being measured.
        if (unrotated && m_angle != 0.0) {
            Gdiplus::Matrix turn;
            turn.RotateAt(static_cast<Gdiplus::REAL>(-m_angle), GetCenter(m_path.get()));
            widened->Transform(&turn);
        }
    }
    RectF r(0, 0, 0, 0);
    if (widened->GetPointCount() > 0)
        widened->GetBounds(&r);
    // A stroked box at 10, 20 of 100 by 50 is passed on as 9, 19 of 103 by 53. An empty path gives
    // -1, -1 of 3 by 3, so the result is not an empty rectangle.
    return wall_band::FinishAreaBounds(double(r.X) - 1, double(r.Y) - 1, double(r.Width) + 3, double(r.Height) + 3,
                                       wall, m_properties.GetOuterStroke());
}

double CRoomItem::GetStrokeWidth()
{
    const double wall = m_properties.GetWalls().GetVisualWidth();
    // A visual width of 10, an opening reach of 3 and a shown outer stroke of size 4 give 17; with
    // the stroke hidden, 13.
    double width = wall + wall_band::WideOpeningReach(*this, wall);
    const CShadowProp outer = m_properties.GetOuterStroke();
    if (outer.GetShow())
        width += outer.GetSize();
    return width;
}

bool CRoomItem::HitTestAtCursor(const CViewContext& context)
{
    // Naming CItem makes the call non-virtual, so it runs the base test instead of coming back
    // here. Each test gets its own copy of the context.
    if (CItem::HitTestAtCursor(CViewContext(context)))
        return true;
    for (CItem* opening : *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)))
        if (opening && opening->HitTestAtCursor(CViewContext(context)))
            return true;
    return false;
}

RectF CRoomItem::GetOuterBounds()
{
    // GetPathBounds strokes the outline by the wall's visual width.
    return OuterBoxOfPoints(m_properties.GetWalls().GetVisualWidth(), 0);
}

bool CRoomItem::GetZoomlessHitReach(Gdiplus::RectF& reach)
{
    // This area has to cover whatever HitTestAtCursor accepts, or a click on an opening that
    // stands out of the wall could be ruled out too early.
    reach = GetOuterBounds();
    for (CItem* opening : *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)))
        if (opening)
            reach = UnionRects(reach, opening->GetBounds(false));
    return true;
}

void CRoomItem::ResetDrawing()
{
    Reset();
    ClearWallPaths();
}

bool CRoomItem::ApplyProperties(const CItemProperties* properties)
{
    return ApplyAreaRecord(properties, [](const CRoomProperties&, const CRoomProperties&) { return false; });
}

// --- Archive -------------------------------------------------------------------

void CRoomItem::SerializeChildLists(CMapArchive& archive, int major, int minor, bool snapshot)
{
    // The version chooses the layout only when reading; storing takes the second branch whatever
    // major and minor say.
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, CRoomProperties::kFullRecordSince)) {
        // Older files: one list per type in the order rooms kept them then,
        // the light sources among them, no wall paths.
        SerializeListsInOrder(archive, major, minor, snapshot, kOlderFloorStoredOrder);
    } else {
        SerializeDungeonLists(archive, major, minor, snapshot);
    }
    // Openings from a file sit on the wall as this room's outline runs now,
    // with the gaps they cut in it; a snapshot's are as they were stored.
    if (!archive.IsStoring() && archive.IsOk() && !snapshot)
        wall_band::RefitOpenings(*this, m_properties.GetWalls(), m_properties.GetInnerStroke(),
                                 m_properties.GetOuterStroke());
}

// --- Committing the drawing ------------------------------------------------------

void CRoomItem::CompleteCreation(const CCreationContext& context)
{
    InvalidateGeometry();
    if (context.symbols)
        m_symbolLibrary = context.symbols;
    if (context.textures)
        m_textureLibrary = context.textures;
    // The pair is attached only when both slots are given. A second slot without the first is
    // ignored, and the room takes a new id.
    if (context.cacheSlot && context.secondSlot)
        AttachCacheSlotPair(context.cacheSlot, context.secondSlot);
    else if (context.cacheSlot)
        AttachRenderCache(context.cacheSlot);
    else
        m_id = NextId();

    const CToolSettings* tool = GetToolSettings();
    if (tool && tool->PenType == CToolSettings::kPenDragShape) {
        RebuildShapeFromCorners();
    } else if (m_path->GetPointCount() > 0) {
        PointF last;
        m_path->GetLastPoint(&last);
        // Despite its name, atStart compares m_position with the path's last point. With the last
        // point at 10, 10, a position of 10.2, 10.1 adds nothing, while 14, 10 is joined on by a
        // line.
        const bool atStart = IsNear(last.X, m_position.X, 0.5) && IsNear(last.Y, m_position.Y, 0.5);
        if (tool && tool->PenType == CToolSettings::kPenLine && !atStart) {
            if (m_strokePoints.empty()) {
                m_path->AddLine(last, m_position);
            } else {
                // The final position joins the collected stroke first, so the stroke is added to
                // the path whole and ends there.
                m_strokePoints.push_back(m_position);
                m_path->AddLines(m_strokePoints.data(), static_cast<int>(m_strokePoints.size()));
            }
        }
        m_path->CloseFigure();
    }
    m_drawPoint = PointF(-1, -1);
    ClearFractalVariants();
    // Thinning waits until the figure is complete and comes before anything is measured from it.
    // The two counts are not used afterwards.
    if (context.reduce) {
        int before = 0;
        int after = 0;
        ReducePathPoints(m_path.get(), m_basePath.get(), before, after, context.reduceRange);
    }
    // The outline has changed since the first invalidation, so anything measured in between must
    // be dropped before the selection box is built.
    InvalidateGeometry();
    RebuildSelectionBox();
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
}

CRoomItem::CRoomItem(const CRoomItem& other) = default;
CRoomItem& CRoomItem::operator=(const CRoomItem& other) = default;
CRoomItem::~CRoomItem() = default;
