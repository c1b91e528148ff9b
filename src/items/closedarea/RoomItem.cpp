#include "items/closedarea/RoomItem.h"

#include "items/closedarea/RoomToolSettings.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/light/LightSourceItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/river/StreamItem.h"
#include "items/stairs/StairsItem.h"
#include "items/wall/WallItem.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr size_t kChildReserve = 300;
constexpr size_t kFeatureReserve = 3000;

}  // namespace

CRoomItem::CRoomItem()
{
    m_canBlockLight = true;
    m_hasShapeControlPoints = false;
    for (ItemType type : {ItemType::Structure, ItemType::Stairs, ItemType::DoorWindow, ItemType::Path,
                          ItemType::Stream, ItemType::Zone, ItemType::LightSource, ItemType::Label})
        GetChildrenOfType(static_cast<int>(type))->reserve(kChildReserve);
    GetChildrenOfType(static_cast<int>(ItemType::Feature))->reserve(kFeatureReserve);
    CRoomToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    ApplyToolSettings(tool);
}

// --- Geometry ------------------------------------------------------------------

RectF CRoomItem::GetBounds(bool unrotated)
{
    if (!unrotated && m_cachedBounds.X != -1 && m_cachedBounds.Y != -1)
        return m_cachedBounds;
    const RectF r = GetPathBounds(m_path.get(), unrotated);
    if (!unrotated)
        m_cachedBounds = r;
    return r;
}

RectF CRoomItem::GetPathBounds(GraphicsPath* path, bool unrotated)
{
    const CWallProperties wall = m_properties.GetWalls();
    std::unique_ptr<GraphicsPath> widened =
        path ? CopyPath(path) : std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    if (widened->GetPointCount() > 0) {
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), static_cast<Gdiplus::REAL>(wall.GetVisualWidth()),
                         Gdiplus::UnitWorld);
        pen.SetLineJoin(Gdiplus::LineJoinMiter);
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
        BuildStrokeOutline(widened.get(), &pen, false, 0.25);
        widened->Flatten(nullptr, 0.25f);
        if (unrotated && m_angle != 0.0) {
            Gdiplus::Matrix turn;
            turn.RotateAt(static_cast<Gdiplus::REAL>(-m_angle), GetCenter(m_path.get()));
            widened->Transform(&turn);
        }
    }
    RectF r(0, 0, 0, 0);
    if (widened->GetPointCount() > 0)
        widened->GetBounds(&r);
    double x = double(r.X) - 1;
    double y = double(r.Y) - 1;
    double w = double(r.Width) + 3;
    double h = double(r.Height) + 3;
    auto grow = [&](double by) {
        x -= by;
        y -= by;
        w += 2 * by;
        h += 2 * by;
    };
    if (wall.GetShowNotches())
        grow(2.0 * wall.GetNotchSize());
    const CShadowProp outer = m_properties.GetOuterStroke();
    if (outer.GetShow())
        grow(outer.GetSize());
    return RectF(static_cast<Gdiplus::REAL>(std::trunc(x)), static_cast<Gdiplus::REAL>(std::trunc(y)),
                 static_cast<Gdiplus::REAL>(std::ceil(w)), static_cast<Gdiplus::REAL>(std::ceil(h)));
}

RectF CRoomItem::GetExtraExtent()
{
    RectF extent(0, 0, 0, 0);
    const std::vector<CItem*>& openings = *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow));
    for (CItem* opening : openings)
        if (opening && opening->IsShown())
            AccumulateRect(extent, opening->GetBounds(false));
    for (CItem* light : *GetChildrenOfType(static_cast<int>(ItemType::LightSource))) {
        if (!light || !light->IsShown())
            continue;
        const RectF lit = light->GetBounds(false);
        for (CItem* opening : openings) {
            if (opening && RectsMeet(lit, opening->GetBounds(false))) {
                AccumulateRect(extent, lit);
                break;
            }
        }
    }
    return extent;
}

RectF CRoomItem::GetTotalBounds()
{
    RectF total = GetBounds(false);
    const RectF extra = GetExtraExtent();
    if (extra.Width != 0 && extra.Height != 0)
        RectF::Union(total, total, extra);
    return total;
}

double CRoomItem::GetStrokeWidth()
{
    double width = m_properties.GetWalls().GetVisualWidth();
    const CShadowProp outer = m_properties.GetOuterStroke();
    if (outer.GetShow())
        width += outer.GetSize();
    return width;
}

RectF CRoomItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    const bool wallPathsValid = !m_outlineDirty;
    const RectF r = Base::Transform(m, refresh);
    if (wallPathsValid && !m_outlineDirty)
        TransformWallPaths(m);
    return r;
}

bool CRoomItem::HitTestAtCursor(const CViewContext& context)
{
    if (CItem::HitTestAtCursor(CViewContext(context)))
        return true;
    for (CItem* opening : *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)))
        if (opening && opening->HitTestAtCursor(CViewContext(context)))
            return true;
    return false;
}

void CRoomItem::ResetDrawing()
{
    Reset();
    ClearWallPaths();
}

bool CRoomItem::ApplyProperties(const CItemProperties* properties)
{
    if (!Base::ApplyProperties(properties))
        return false;
    InvalidateGeometry();
    RebuildSelectionBox();
    // The room's own picture and its composite show the new record.
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    return true;
}

// --- Children ------------------------------------------------------------------

CItem* CRoomItem::AddChild(const CItem& item, const CViewContext& context, RectF& dirty, int rootIndex)
{
    const CViewContext c(context);
    switch (static_cast<ItemType>(item.GetType())) {
    case ItemType::Structure: return AddStructureChild(static_cast<const CStructureItem&>(item), c, &dirty);
    case ItemType::Zone: return AddZoneChild(static_cast<const CZoneItem&>(item), c, &dirty);
    case ItemType::Path: return AddPathChild(static_cast<const CPathItem&>(item), c, &dirty, rootIndex, -1);
    case ItemType::Stream: return AddStreamChild(static_cast<const CStreamItem&>(item), c, &dirty, rootIndex, -1);
    case ItemType::Wall: return AddWallChild(static_cast<const CWallItem&>(item), c, &dirty, rootIndex, -1);
    case ItemType::Stairs: return AddStairsChild(static_cast<const CStairsItem&>(item), c, &dirty);
    case ItemType::Pool: return AddPoolChild(static_cast<const CPoolItem&>(item), c, &dirty);
    case ItemType::DoorWindow: return AddDoorWinChild(static_cast<const CDoorWinItem&>(item), c, &dirty);
    case ItemType::Label: return AddLabelChild(static_cast<const CLabelItem&>(item), c, &dirty);
    case ItemType::Feature: return AddFeatureChild(static_cast<const CFeatureItem&>(item), c, &dirty, 0, true);
    case ItemType::Link: return AddLinkChild(static_cast<const CLinkItem&>(item), c, &dirty);
    case ItemType::LightSource: return AddLightSourceChild(static_cast<const CLightSourceItem&>(item), c, &dirty);
    default: return nullptr;
    }
}

void CRoomItem::CollectChildren(std::vector<CItem*>& out)
{
    for (ItemType type : {ItemType::LightSource, ItemType::DoorWindow, ItemType::Zone, ItemType::Stream,
                          ItemType::Pool, ItemType::Path, ItemType::Structure, ItemType::Stairs, ItemType::Wall,
                          ItemType::Feature, ItemType::Label, ItemType::Link}) {
        const std::vector<CItem*>& children = *GetChildrenOfType(static_cast<int>(type));
        out.insert(out.end(), children.begin(), children.end());
    }
}

void CRoomItem::CloneSelectedChildren(std::vector<CItem*>& out)
{
    for (ItemType type : {ItemType::DoorWindow, ItemType::Zone, ItemType::Stream, ItemType::Pool, ItemType::Path,
                          ItemType::Structure, ItemType::Stairs, ItemType::Wall, ItemType::Feature,
                          ItemType::LightSource, ItemType::Label})
        for (CItem* child : *GetChildrenOfType(static_cast<int>(type)))
            if (child && child->IsSelected())
                out.push_back(child->Clone());
}

// --- Archive -------------------------------------------------------------------

void CRoomItem::SerializeChildLists(CMapArchive& archive, int major, int minor, bool snapshot)
{
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, CRoomProperties::kFullRecordSince)) {
        // Older files: one list per type in the order rooms kept them then,
        // the light sources among them, no wall paths.
        static constexpr ItemType kOlderOrder[] = {
            ItemType::Pool,      ItemType::Wall, ItemType::Structure,   ItemType::Stairs,
            ItemType::DoorWindow, ItemType::Path, ItemType::Stream,     ItemType::Zone,
            ItemType::LightSource, ItemType::Label, ItemType::Feature, ItemType::Link};
        SerializeListsInOrder(archive, major, minor, snapshot, kOlderOrder);
        return;
    }
    SerializeDungeonLists(archive, major, minor, snapshot, [&] {
        if (snapshot)
            ExchangeWallPaths(archive);
    });
}

// --- Committing the drawing ------------------------------------------------------

void CRoomItem::CompleteCreation(const CCreationContext& context)
{
    InvalidateGeometry();
    if (context.symbols)
        m_symbolLibrary = context.symbols;
    if (context.textures)
        m_textureLibrary = context.textures;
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
        const bool atStart = IsNear(last.X, m_position.X, 0.5) && IsNear(last.Y, m_position.Y, 0.5);
        if (tool && tool->PenType == CToolSettings::kPenLine && !atStart) {
            if (m_strokePoints.empty()) {
                m_path->AddLine(last, m_position);
            } else {
                m_strokePoints.push_back(m_position);
                m_path->AddLines(m_strokePoints.data(), static_cast<int>(m_strokePoints.size()));
            }
        }
        m_path->CloseFigure();
    }
    m_drawPoint = PointF(-1, -1);
    ClearFractalVariants();
    if (context.reduce) {
        int before = 0;
        int after = 0;
        ReducePathPoints(m_path.get(), m_basePath.get(), before, after, context.reduceRange);
    }
    InvalidateGeometry();
    RebuildSelectionBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
}
