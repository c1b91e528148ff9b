// The partition tool: the press, drag and release that draw the cutting line
// across an item, the cut of a closed item into two pieces along the line
// and the split of an open path at the first click.
#include "view/tools/EditingTools.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "items/landmass/LandmassItem.h"
#include "items/plot/PartitionItem.h"
#include "map/ShorelineSettings.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "records/LayerNode.h"
#include "render/PathClipper.h"
#include "view/ActionHint.h"
#include "view/MapWindow.h"
#include "view/RedrawQueue.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// A piece of a parent that keeps children of its own (a closed area, a
// cave, a corridor, a wall, a city wall) takes a pair of cache cells and
// the children that lie in it.
bool KeepsOwnChildren(int type)
{
    const ParentKind kind = GetParentKind(type);
    return kind == ParentKind::Floor || kind == ParentKind::Wall;
}

constexpr double kOutlinePixels = 5.0;
const wchar_t* const kFractureSuffix = L" fracture";

bool IsSet(const PointF& p)
{
    return p.X != -1 && p.Y != -1;
}

bool HasPoints(const GraphicsPath* path)
{
    return path && path->GetPointCount() > 0;
}

bool IsType(const CItem* item, ItemType type)
{
    return item && item->GetType() == int(type);
}

// The capturing pens: the press shapes a Bezier handle or starts a freehand
// stroke.
bool IsCapturingPen(int pen)
{
    return pen == CToolSettings::kPenBezier || pen == CToolSettings::kPenBezierFractal ||
           pen == CToolSettings::kPenFreehand;
}

std::wstring NameOf(CItem* item)
{
    const CItemProperties* properties = item ? item->GetProperties() : nullptr;
    return properties ? properties->GetName().GetName().ToStdWstring() : std::wstring();
}

double Zoom(const CItem& item)
{
    const double zoom = item.GetViewState().GetZoom();
    return zoom > 0 ? zoom : 1.0;
}

// A set of points looked up by exact value, as points compare: an outline
// of many thousand points asks for each of its own points once.
class CPointLookup {
public:
    explicit CPointLookup(const std::vector<PointF>& points)
    {
        m_sorted.reserve(points.size());
        for (const PointF& p : points)
            if (Comparable(p))
                m_sorted.push_back(p);
        std::sort(m_sorted.begin(), m_sorted.end(), Less);
    }
    bool Contains(const PointF& p) const
    {
        if (!Comparable(p))
            return false;
        const auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), p, Less);
        return at != m_sorted.end() && *at == p;
    }

private:
    // A point with a NaN equals no point.
    static bool Comparable(const PointF& p) { return !std::isnan(p.X) && !std::isnan(p.Y); }
    static bool Less(const PointF& a, const PointF& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); }
    std::vector<PointF> m_sorted;
};

// The control points of one piece: the first point of its outline section,
// each target control point met along it (not twice in a row) and its last
// point, then the user's interior points from the end back to the start.
void BuildPieceControls(const GraphicsPath& section, const CPointLookup& targetControls,
                        const std::vector<PointF>& interior, GraphicsPath& out)
{
    const std::vector<PointF> points = section.GetPoints();
    if (points.empty())
        return;
    std::vector<PointF> controls{points.front()};
    for (const PointF& p : points)
        if (!(p == controls.back()) && targetControls.Contains(p))
            controls.push_back(p);
    if (!(points.back() == controls.back()))
        controls.push_back(points.back());
    controls.insert(controls.end(), interior.begin(), interior.end());
    if (controls.size() >= 2)
        out.AddLines(controls.data(), int(controls.size()));
}

// A piece minus a further figure, with their control paths; the piece stays
// as it was when nothing would remain of it.
void CutOut(GraphicsPath& piece, GraphicsPath& controls, const GraphicsPath& figure, const GraphicsPath& figureControls)
{
    CPathClipper clipper(&piece, &figure, CPathClipper::OperationDifference, HasPoints(&controls) ? &controls : nullptr,
                         HasPoints(&figureControls) ? &figureControls : nullptr);
    GraphicsPath result(Gdiplus::FillModeAlternate);
    GraphicsPath resultControls(Gdiplus::FillModeAlternate);
    clipper.GetResultPath(&result, &resultControls);
    if (!HasPoints(&result))
        return;
    piece.Reset();
    piece.AddPath(&result, false);
    controls.Reset();
    controls.AddPath(&resultControls, false);
}

// The layers node of a new piece in parent (of top-level index root): below
// the child parent when the parent is one (inside grandparent), with its
// place among the features for a feature.
CLayerNode PieceNode(int root, CItem* grandparent, CItem& parent, CItem& added)
{
    CLayerNode node;
    node.SetRootIndex(root);
    if (grandparent && !IsType(&parent, ItemType::Landmass)) {
        node.SetLevel1Index(grandparent->GetChildIndex(&parent));
        node.SetLevel1Type(parent.GetType());
    }
    if (IsType(&added, ItemType::Feature))
        node.SetItemIndex(parent.GetChildIndex(&added));
    node.SetItemType(added.GetType());
    node.SetVisible(added.IsShown());
    node.SetName(NameOf(&added));
    return node;
}

// The type's label group is the undo text's subject.
CViewChange PartitionStep(int type, int32_t id, const RectF& dirty)
{
    return CViewChange::OfItemType(UNDO_ACTION_PARTITION, type).Ids({id}).Rect(dirty);
}

RectF Unite(const RectF& a, const RectF& b)
{
    if (a.Width <= 0 && a.Height <= 0)
        return b;
    if (b.Width <= 0 && b.Height <= 0)
        return a;
    RectF out;
    RectF::Union(out, a, b);
    return out;
}

// The figures of a path, each a path of its own (none for null).
std::vector<std::unique_ptr<GraphicsPath>> SplitIntoFigures(const GraphicsPath* path)
{
    std::vector<std::unique_ptr<GraphicsPath>> figures;
    if (!HasPoints(path))
        return figures;
    Gdiplus::GraphicsPathIterator iterator(path);
    GraphicsPath figure(Gdiplus::FillModeAlternate);
    Gdiplus::BOOL closed = 0;
    for (int count = iterator.NextSubpath(&figure, &closed); count > 0;
         count = iterator.NextSubpath(&figure, &closed)) {
        auto copy = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        copy->AddPath(&figure, false);
        figures.push_back(std::move(copy));
    }
    return figures;
}

}  // namespace

CPartitionItem* CPartitionTool::GetPartitionItem() const
{
    CItem* item = Doc() ? Doc()->GetWorkingItem(ItemType::Partition) : nullptr;
    auto* partition = IsType(item, ItemType::Partition) ? static_cast<CPartitionItem*>(item) : nullptr;
    // A line whose target left the map (deleted, cut, undone) is dropped:
    // nothing reads the item it was cutting.
    if (partition && partition->Target && FindItemById(partition->GetTargetId()) != partition->Target)
        partition->Reset();
    return partition;
}

void CPartitionTool::RedrawPartitionLine()
{
    if (CPartitionItem* partition = GetPartitionItem())
        Redraw().Invalidate(partition->GetDrawnBounds(true));
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
}

void CPartitionTool::CapturePartitionMouse()
{
    CaptureMouse();
}

// ---- the press, drag and release ----------------------------------------------------------------

void CPartitionTool::OnPartitionButtonDown(const PointF& point)
{
    CPartitionItem* partition = GetPartitionItem();
    if (!partition)
        return;
    const CToolSettings* tool = SettingsOf(TOOL_PARTITION);
    if (const auto* settings = dynamic_cast<const CPartitionToolSettings*>(tool))
        partition->SetToolSettings(*settings);
    partition->SetViewState(CViewContext(Context()));
    const int pen = partition->GetSettings().PenType;

    if (partition->GetPointCount() < 1) {
        CItem* found = m_services.FindSnapItemAt(point, int(ItemType::Partition));
        if (!found || found->IsBaseLandmass() || found->GetGeometryKind() == GEOMETRY_POINT)
            return;
        found->SetViewState(CViewContext(Context()));
        PointF snapped = point;
        const PointF onOutline = found->SnapToOutline(snapped);
        if (!IsSet(onOutline))
            return;
        partition->SetTarget(found);
        partition->AddDrawingPoint(onOutline);
        if (found->GetGeometryKind() == GEOMETRY_OPEN && FracturePath())
            return;
        if (IsCapturingPen(pen))
            CapturePartitionMouse();
        RedrawPartitionLine();
        return;
    }

    CItem* target = partition->Target;
    if (!target)
        return;
    CViewContext context(Context());
    context.CursorPoint = point;
    target->SetViewState(CViewContext(context));
    if (!target->HitTestAtCursor(context) && !target->HitOutline(point))
        return;
    int part = 2;
    CItem* hit = target->CItem::HitItemPart(point, partition->GetPosition(), int(ItemType::Partition), part);

    if (IsCapturingPen(pen) && !partition->IsTargetClosedShape()) {
        AddPartitionClick(point, hit, part, pen == CToolSettings::kPenFreehand);
        CapturePartitionMouse();
        return;
    }
    // A click that ends the line lands on the outline itself, so that the
    // pieces meet the outline where the line does.
    PointF at = point;
    if (part == 0) {
        PointF onOutline = point;
        if (IsSet(target->SnapToOutline(onOutline)))
            at = onOutline;
    }
    AddPartitionClick(at, hit, part, false);
    if (partition->GetPointCount() > 1 && hit && part == 0 && FractureItem())
        return;
    RedrawPartitionLine();
}

void CPartitionTool::AddPartitionClick(const PointF& point, CItem* hit, int part, bool closing)
{
    CPartitionItem* partition = GetPartitionItem();
    const CToolSettings* tool = SettingsOf(TOOL_PARTITION);
    if (!partition)
        return;
    if (!tool || !tool->Following) {
        if (part != 2)
            partition->AddDrawingPoint(point);
        return;
    }
    CItem* parent = hit ? FindParentItem(hit) : nullptr;
    if (!parent) {
        if (IsType(hit, ItemType::Landmass) && part != 2)
            partition->AddDrawingPoint(point);
        return;
    }
    const PointF last = partition->GetLastPoint();
    CItem* a = m_services.FindSnapItemAt(last, int(ItemType::Partition));
    CItem* b = m_services.FindSnapItemAt(point, int(ItemType::Partition));
    if (!a || a != b || a == hit || a == parent) {
        partition->AddDrawingPoint(point);
        return;
    }
    // Both ends lie on a neighbour: its outline between them joins the line.
    GraphicsPath section(Gdiplus::FillModeAlternate);
    GraphicsPath controls(Gdiplus::FillModeAlternate);
    a->SetViewState(CViewContext(Context()));
    a->GetOutlineSection(&section, &controls, last, point, partition->GetBasePath(), nullptr);
    partition->AppendStrokePath(&section, &controls, closing, false);
}

void CPartitionTool::OnPartitionDrag(const PointF& point)
{
    CPartitionItem* partition = GetPartitionItem();
    if (!partition)
        return;
    const int pen = partition->GetSettings().PenType;
    if (pen == CToolSettings::kPenFreehand && partition->HasPosition()) {
        CItem* target = partition->Target;
        bool accepted = false;
        if (target) {
            CViewContext context(Context());
            target->SetViewState(CViewContext(context));
            accepted = target->HitTest(point, context);
        }
        if (accepted) {
            partition->AddDrawingPoint(point);
            CItem* onOutline = target ? target->CItem::HitItem(point, int(ItemType::Partition), nullptr)
                                      : m_services.FindSnapItemAt(point, int(ItemType::Partition));
            if (partition->GetPointCount() > 5 && onOutline) {
                // The line closes onto the outline with a straight segment.
                GraphicsPath* line = partition->GetPath();
                PointF end;
                if (line->GetPointCount() > 0 && line->GetLastPoint(&end) == Gdiplus::Ok && !(end == point))
                    line->AddLine(end, point);
                if (FractureItem())
                    return;
            }
            const CToolSettings* tool = SettingsOf(TOOL_PARTITION);
            if (tool && tool->Following)
                if (CItem* other = m_services.FindSnapItemAt(point, int(ItemType::Partition)))
                    Hint().Show(point, HINT_CONTINUE_FOLLOWING, wxString(NameOf(other)));
        }
    } else if (CToolSettings::IsBezierPen(pen)) {
        partition->DragBezierHandle(point);
    }
    RedrawPartitionLine();
}

void CPartitionTool::OnPartitionButtonUp(const PointF& point)
{
    CPartitionItem* partition = GetPartitionItem();
    if (!partition || !CToolSettings::IsBezierPen(partition->GetSettings().PenType) || !partition->HasPosition())
        return;
    partition->BeginStroke(point);
    const PointF end = partition->ResolveDrawPoint();
    int part = 2;
    CItem* target = partition->Target;
    CItem* hit = target ? target->CItem::HitItemPart(end, partition->GetPosition(), int(ItemType::Partition), part)
                        : m_services.FindSnapItemAt(end, int(ItemType::Partition));
    Redraw().Invalidate(partition->GetDrawnBounds(true));
    if (hit && partition->GetPointCount() > 1 && part == 0 && FractureItem())
        return;
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
}

// ---- cutting a closed item -----------------------------------------------------------------------

bool CPartitionTool::SplitAlongPartition(GraphicsPath& a, GraphicsPath& b, GraphicsPath& c, GraphicsPath& d, CItem& target)
{
    CPartitionItem* partition = GetPartitionItem();
    if (!partition)
        return false;
    const PointF start = partition->GetPosition();
    GraphicsPath* drawn = partition->GetPath();
    PointF end = start;
    if (HasPoints(drawn))
        drawn->GetLastPoint(&end);
    target.SetViewState(CViewContext(Context()));
    target.GetOutlineSection(&a, nullptr, start, end, nullptr, &b);
    if (!HasPoints(&a) || !HasPoints(&b))
        return false;

    // The target's control points on each side, then the interior points.
    const GraphicsPath* targetBase = target.GetBasePath();
    const CPointLookup targetControls(HasPoints(targetBase) ? targetBase->GetPoints() : std::vector<PointF>());
    std::vector<PointF> interior;
    if (const GraphicsPath* placed = partition->GetBasePath(); HasPoints(placed)) {
        std::vector<PointF> points = placed->GetPoints();
        for (size_t i = points.size() - 1; i-- > 1;)
            interior.push_back(points[i]);
    }
    BuildPieceControls(a, targetControls, interior, c);
    BuildPieceControls(b, targetControls, interior, d);

    // The line from the end back to the start closes each side.
    GraphicsPath back(Gdiplus::FillModeAlternate);
    if (HasPoints(drawn)) {
        std::vector<PointF> points = drawn->GetPoints();
        std::vector<Gdiplus::BYTE> types = drawn->GetTypes();
        GraphicsPath reversed(points.data(), types.data(), int(points.size()));
        reversed.Reverse();
        points = reversed.GetPoints();
        types = reversed.GetTypes();
        points.back() = a.GetPoints().front();
        types.front() = Gdiplus::PathPointTypeStart;
        const GraphicsPath rebuilt(points.data(), types.data(), int(points.size()));
        back.AddPath(&rebuilt, false);
    }
    a.AddPath(&back, true);
    a.CloseFigure();
    b.AddPath(&back, true);
    b.CloseFigure();

    // The target's further figures (holes, islands) go with the piece they
    // lie in, or are cut out of both.
    const GraphicsPath* outline = target.GetPath();
    std::vector<std::unique_ptr<GraphicsPath>> figures = SplitIntoFigures(outline);
    std::vector<std::unique_ptr<GraphicsPath>> baseFigures = SplitIntoFigures(targetBase);
    if (figures.size() > 1) {
        const double tolerance = (target.GetStrokeWidth() + kOutlinePixels) / Zoom(target);
        // A figure without a control figure of its own (a path drawn
        // without control points) still goes with its piece.
        GraphicsPath none(Gdiplus::FillModeAlternate);
        for (size_t i = 0; i < figures.size(); ++i) {
            GraphicsPath& figure = *figures[i];
            GraphicsPath& figureBase = i < baseFigures.size() ? *baseFigures[i] : none;
            if (CUtilities::HitTestPathOutline(&figure, start, tolerance))
                continue;
            RectF box;
            figure.GetBounds(&box);
            if (!CUtilities::PathIntersectsRect(&b, box)) {
                a.AddPath(&figure, false);
                c.AddPath(&figureBase, false);
            } else if (!CUtilities::PathIntersectsRect(&a, box)) {
                b.AddPath(&figure, false);
                d.AddPath(&figureBase, false);
            } else {
                CutOut(a, c, figure, figureBase);
                CutOut(b, d, figure, figureBase);
            }
        }
    }
    return true;
}

bool CPartitionTool::FractureItem()
{
    CPartitionItem* partition = GetPartitionItem();
    CItem* target = partition ? partition->Target : nullptr;
    if (!target || !Doc() || target->IsBaseLandmass())
        return false;
    if (Canvas())
        Canvas()->SetCursor(wxCursor(wxCURSOR_WAIT));
    CItem* parent = FindParentItem(target);
    const bool done = parent ? FractureChild(*target, *parent) : FractureLandmass(*target);
    if (!done)
        return false;
    partition->Reset();
    m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    return true;
}

bool CPartitionTool::FractureLandmass(CItem& target)
{
    auto* landmass = ItemCast<CLandmassItem>(&target);
    if (!landmass)
        return false;
    GraphicsPath a(Gdiplus::FillModeAlternate), b(Gdiplus::FillModeAlternate);
    GraphicsPath c(Gdiplus::FillModeAlternate), d(Gdiplus::FillModeAlternate);
    if (!SplitAlongPartition(a, b, c, d, target))
        return false;
    auto& items = m_services.DocVars()->GetItems();
    const int index = FindTopLevelIndex(&target);

    // The new piece: a copy of the target with its children, its own cells.
    auto piece = std::make_unique<CLandmassItem>(*landmass);
    Gdiplus::Bitmap** earlier = m_services.ReserveCacheSlot();
    Gdiplus::Bitmap** newest = m_services.ReserveCacheSlot();
    piece->AttachCacheSlotPair(newest, earlier);
    m_services.PassLentCells(*piece, piece.get());
    piece->SetPictureLibraries(FeatureLibrary(), TextureLibrary());
    piece->SetName(NameOf(piece.get()) + kFractureSuffix);

    const CShorelineSettings shore = GetShorelineSettings();
    m_services.AddChangedArea(landmass->GetExtentWithShoreline(shore), false);
    const std::vector<int32_t> ids{target.GetId()};
    target.ReplacePaths(&a, &c);
    piece->ReplacePaths(&b, &d);
    RectF dirty = Unite(target.GetBounds(false), piece->GetBounds(false));
    CLandmassItem* added = piece.get();
    items.push_back(std::move(piece));
    const int n = int(items.size()) - 1;

    // The new landmass and its copied children in one notice: the children
    // take fresh cells and ids.
    std::vector<CLayerNode> nodes;
    CLayerNode node;
    node.SetRootIndex(n);
    node.SetItemType(int(ItemType::Landmass));
    node.SetVisible(added->IsShown());
    node.SetName(NameOf(added));
    nodes.push_back(node);
    m_services.TakeInCopiedTree(*added, &nodes);

    // Each piece keeps only the children that still lie in it.
    std::vector<CLayerNode> removed;
    CLayerNode kept;
    kept.SetRootIndex(index);
    landmass->SetViewState(CViewContext(Context()));
    added->SetViewState(CViewContext(Context()));
    dirty = Unite(dirty, landmass->SelectChildrenOutside(kept, removed));
    CLayerNode fresh;
    fresh.SetRootIndex(n);
    dirty = Unite(dirty, added->SelectChildrenOutside(fresh, removed));
    m_services.AddChangedArea(added->GetExtentWithShoreline(shore), false);
    m_services.AddChangedArea(landmass->GetExtentWithShoreline(shore), false);
    m_services.AddChangedArea(dirty, false);

    if (!m_services.RecordChange(PartitionStep(int(ItemType::Landmass), ids.front(), m_services.GetInvalidBounds())))
        return true;  // taken back as a whole: the map is as it was
    PostEventToMainFrame(CLayerNodesEvent(LayerNodesAddedEvent, nodes));
    if (!removed.empty())
        PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
    m_services.DrawShoreline(m_services.GetInvalidBounds());
    return true;
}

bool CPartitionTool::FractureChild(CItem& target, CItem& parent)
{
    CItem* grandparent = FindParentItem(&parent);
    const int root = FindTopLevelIndex(grandparent ? grandparent : &parent);
    RectF dirty = target.GetBounds(false);
    GraphicsPath a(Gdiplus::FillModeAlternate), b(Gdiplus::FillModeAlternate);
    GraphicsPath c(Gdiplus::FillModeAlternate), d(Gdiplus::FillModeAlternate);
    if (!SplitAlongPartition(a, b, c, d, target))
        return false;
    CParentItem* holder = CParentItem::AsParent(&parent);
    if (!holder)
        return false;
    const int type = target.GetType();
    const bool twoCells = KeepsOwnChildren(type);

    // The new piece first: until it is in place the target is unchanged.
    CItem* added = AddPieceBeside(target, *holder, twoCells, b, d, [&](CItem& piece) {
        if (type != int(ItemType::Feature))
            piece.SetTextureSource(TextureLibrary());
    });
    if (!added)
        return false;
    dirty = Unite(dirty, added->GetBounds(false));

    target.ReplacePaths(&a, &c);
    dirty = Unite(dirty, target.GetBounds(false));
    parent.RebuildComposite(false, wxString(), false, dirty);
    if (grandparent)
        grandparent->RebuildComposite(false, wxString(), false, dirty);

    // The node of the new piece.
    const CLayerNode node = PieceNode(root, grandparent, parent, *added);

    std::vector<CLayerNode> nodes{node};
    std::vector<CLayerNode> removed;
    if (twoCells) {
        // Its copied children get cells, ids and nodes of their own; each
        // piece keeps the children that still lie in it.
        CLayerNode place;
        place.SetRootIndex(root);
        place.SetLevel1Type(type);
        dirty = Unite(dirty, KeepChildrenInPieces(*added, target, parent, place, nodes, removed));
    }
    m_services.AddChangedArea(dirty, false);
    if (!m_services.RecordChange(PartitionStep(type, target.GetId(), dirty)))
        return true;
    if (twoCells)
        PostEventToMainFrame(CLayerNodesEvent(LayerNodesAddedEvent, nodes));
    else
        PostEventToMainFrame(CLayerNodeEvent(LayerNodeAddedEvent, node));
    if (!removed.empty())
        PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
    return true;
}

CItem* CPartitionTool::AddPieceBeside(CItem& target, CParentItem& holder, bool twoCells, GraphicsPath& path,
                               GraphicsPath& controls, const std::function<void(CItem&)>& prepare)
{
    Gdiplus::Bitmap** first = m_services.ReserveCacheSlot();
    Gdiplus::Bitmap** second = twoCells ? m_services.ReserveCacheSlot() : nullptr;
    std::unique_ptr<CItem> piece(target.Clone());
    CItem* added = nullptr;
    if (piece) {
        if (twoCells)
            piece->AttachCacheSlotPair(second, first);
        else
            piece->AttachRenderCache(first);
        prepare(*piece);
        piece->ReplacePaths(&path, &controls);
        piece->SetName(NameOf(piece.get()) + kFractureSuffix);
        RectF area(0, 0, 0, 0);
        added = holder.AppendChild(*piece, CViewContext(Context()), &area);
    }
    // The parent's copy owns both cells and keeps the piece's id; the cells
    // of a piece that was not added go back.
    if (piece)
        m_services.PassLentCells(*piece, added);
    else {
        m_services.GiveBackCacheSlot(second);
        m_services.GiveBackCacheSlot(first);
    }
    return added;
}

RectF CPartitionTool::KeepChildrenInPieces(CItem& added, CItem& target, CItem& parent, const CLayerNode& place,
                                     std::vector<CLayerNode>& nodes, std::vector<CLayerNode>& removed)
{
    m_services.TakeInCopiedTree(added, &nodes);
    RectF dirty(0, 0, 0, 0);
    for (CItem* piece : {&added, &target}) {
        CLayerNode node = place;
        const int index = parent.GetChildIndex(piece);
        if (node.GetLevel2Type() != 0)
            node.SetLevel2Index(index);
        else
            node.SetLevel1Index(index);
        piece->SetViewState(CViewContext(Context()));
        dirty = Unite(dirty, CParentItem::AsParent(piece)->SelectChildrenOutside(node, removed));
    }
    parent.RebuildComposite(false, wxString(), false, dirty);
    return dirty;
}

// ---- splitting an open path ----------------------------------------------------------------------

bool CPartitionTool::FracturePath()
{
    CPartitionItem* partition = GetPartitionItem();
    CItem* target = partition ? partition->Target : nullptr;
    if (!target || !Doc())
        return false;
    if (Canvas())
        Canvas()->SetCursor(wxCursor(wxCURSOR_WAIT));
    CItem* parent = FindParentItem(target);
    CParentItem* holder = parent ? CParentItem::AsParent(parent) : nullptr;
    if (!holder)
        return false;
    CItem* grandparent = IsType(parent, ItemType::Landmass) ? nullptr : FindParentItem(parent);

    GraphicsPath a(Gdiplus::FillModeAlternate), b(Gdiplus::FillModeAlternate);
    GraphicsPath c(Gdiplus::FillModeAlternate), d(Gdiplus::FillModeAlternate);
    std::vector<int> sizesA, sizesB, endSizesA, endSizesB;
    target->SetViewState(CViewContext(Context()));
    target->SplitPathAtPoint(&a, &b, &c, &d, sizesA, sizesB, endSizesA, endSizesB, partition->GetPosition());
    if (!HasPoints(&a) || !HasPoints(&b)) {
        partition->Reset();
        return false;
    }
    RectF dirty = target->GetBounds(false);
    const int type = target->GetType();
    const bool twoCells = KeepsOwnChildren(type);

    // The second part first: until it is in place the target is unchanged.
    CItem* added = AddPieceBeside(*target, *holder, twoCells, b, d, [&](CItem& piece) {
        piece.SetTextureSource(TextureLibrary());
        piece.SetBranchSizes(sizesB);
        piece.SetBranchEndSizes(endSizesB);
        if (CToolSettings* settings = piece.GetToolSettings())
            settings->Merge = false;
    });
    if (!added)
        return false;

    const std::vector<int32_t> ids{target->GetId()};
    target->SetBranchSizes(sizesA);
    target->SetBranchEndSizes(endSizesA);
    target->ReplacePaths(&a, &c);
    dirty = Unite(dirty, Unite(target->GetBounds(false), added->GetBounds(false)));
    parent->RebuildComposite(false, wxString(), false, dirty);
    if (grandparent)
        grandparent->RebuildComposite(false, wxString(), false, dirty);

    const int root = FindTopLevelIndex(grandparent ? grandparent : parent);
    const CLayerNode node = PieceNode(root, grandparent, *parent, *added);

    std::vector<CLayerNode> nodes{node};
    std::vector<CLayerNode> removed;
    if (twoCells) {
        // A child that a child parent takes in (a wall) is addressed one
        // level down when it lies inside one.
        CLayerNode place;
        place.SetRootIndex(root);
        if (GetItemTypeRow(ItemType(type)).add.routed && node.GetLevel1Type() != 0) {
            place.SetLevel1Index(node.GetLevel1Index());
            place.SetLevel1Type(node.GetLevel1Type());
            place.SetLevel2Type(type);
        } else {
            place.SetLevel1Type(type);
        }
        dirty = Unite(dirty, KeepChildrenInPieces(*added, *target, *parent, place, nodes, removed));
    }
    m_services.AddChangedArea(dirty, false);
    partition->Reset();
    if (m_services.RecordChange(PartitionStep(type, ids.front(), dirty))) {
        if (twoCells)
            PostEventToMainFrame(CLayerNodesEvent(LayerNodesAddedEvent, nodes));
        else
            PostEventToMainFrame(CLayerNodeEvent(LayerNodeAddedEvent, node));
        if (!removed.empty())
            PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
    }
    m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    return true;
}

void CPartitionTool::PartitionToolHover(const PointF& point)
{
    CPartitionItem* item = GetPartitionItem();
    Hint().BeginHover(point);
    if (item)
        item->BeginStroke(point);
    const int points = item ? item->GetPointCount() : 0;
    auto nameOf = [](CItem* it) {
        const CItemProperties* properties = it ? it->GetProperties() : nullptr;
        return properties ? properties->GetName().GetName() : wxString();
    };
    // Once a line has begun its target alone answers, with the part of it
    // under the pointer: inside the figure where the line started a click
    // continues the line, on that figure's outline it finishes it. Off the
    // target nothing is named.
    int part = 2;
    CItem* q = nullptr;
    if (CItem* target = item ? item->Target : nullptr) {
        const CViewContext context(Context());
        target->SetViewState(CViewContext(context));
        if (target->HitTest(point, context) || target->HitOutline(point))
            q = target->CItem::HitItemPart(point, item->GetPosition(), int(ItemType::Partition), part);
    } else {
        q = m_services.FindItemPartAt(point, int(ItemType::Partition));
    }
    if (q) {
        const int type = q->GetType();
        if (q->GetGeometryKind() == GEOMETRY_CLOSED) {
            const int mode = points == 0 ? HINT_START_PARTITIONING
                             : part != 0 ? HINT_CONTINUE_PARTITIONING
                                         : HINT_FINISH_PARTITIONING;
            Hint().Show(point, mode, nameOf(q));
        } else if (!GetItemTypeRow(ItemType(type)).fixedPoints) {
            Hint().Show(point, HINT_PARTITION, nameOf(q));
        }
        const CToolSettings* settings = SettingsOf(TOOL_PARTITION);
        CItem* d = FindParentItem(q);
        if (settings && settings->Following && points > 0 && d) {
            const PointF last = item->GetLastPoint();
            CItem* a = m_services.FindSnapItemAt(last, int(ItemType::Partition));
            CItem* b = m_services.FindSnapItemAt(point, int(ItemType::Partition));
            if (a && a == b && a != q && a != d) {
                Hint().Show(point, HINT_CONTINUE_FOLLOWING, nameOf(a));
                Gdiplus::GraphicsPath section;
                a->GetOutlineSection(&section, nullptr, last, point, item->GetBasePath(), nullptr);
                item->SetStrokePath(&section);
            } else if (b && b != q && b != d) {
                Hint().Show(point, HINT_START_FOLLOWING, nameOf(b));
            }
        }
    }
    if (item)
        Redraw().Invalidate(item->GetDrawnBounds(true));
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
    Context().CursorId = 0;
}

void CPartitionTool::TakeSettings(ToolId tool, const CToolSettings& settings)
{
    const auto* record = dynamic_cast<const CPartitionToolSettings*>(&settings);
    if (!record)
        return;
    if (CToolSettings* stored = SettingsOf(tool))
        stored->Assign(*record);
    CItem* partition = Doc() ? Doc()->GetWorkingItem(ItemType::Partition) : nullptr;
    if (partition && partition->GetPointCount() > 0) {
        partition->ApplyToolSettings(*record);
        partition->StepFractalVariant(record->FractalFactor, CItem::FRACTAL_STEP_RESET, Doc()->GetRandom());
    }
}

CToolSettings* CPartitionTool::ShownSettings(ToolId tool) const
{
    return SettingsOf(tool);
}
