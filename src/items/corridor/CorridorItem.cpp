/*
 * Turns a centre line and one width per branch into the floor outline and wall edges of a
 * corridor, and measures, hit-tests, edits, joins and stores the item on that basis. BuildOutlines
 * is the core: snapping, edge hits, openings and wall paths start from the floor it builds out of
 * m_path and the width list. Figures of m_path, figures of m_basePath and width entries belong
 * together by index, so a change to one has to be followed by fitting the others. After a change
 * of the line, the widths are fitted first, then the openings, then the selection box and
 * composite, since each step measures what the earlier ones left.
 */
#include "items/corridor/CorridorItem.h"

#include "items/opening/DoorWinItem.h"
#include "records/ToolId.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The flattening tolerance in unscaled map units. BuildOutlines scales after flattening, so at
// scale 4 a deviation of 0.25 becomes 1 unit.
constexpr double kFlatness = 0.25;
// The hit distance of the floor's edge and the centre line, in pixels.
constexpr double kEdgeHit = 5.0;

// A zoom of zero, below zero, infinite or not a number counts as 1, which keeps pixel distances
// divided by it finite.
double ZoomOf(const CViewContext& context)
{
    const double zoom = context.GetZoom();
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

}  // namespace

CCorridorItem::CCorridorItem()
{
    CCorridorToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    ApplyToolSettings(tool);
}

// --- Geometry ------------------------------------------------------------------

int CCorridorItem::BranchWidth(size_t i) const
{
    return branch_sizes::EntryAt(StartWidths(), i, m_properties.GetSize());
}

int CCorridorItem::WidestBranch() const
{
    // Starting from 0 gives 0 for an empty list and keeps a negative entry from becoming the
    // answer.
    int widest = 0;
    for (int width : StartWidths())
        widest = std::max(widest, width);
    return widest;
}

void CCorridorItem::BuildOutlines(const GraphicsPath* centre, GraphicsPath* floor, GraphicsPath* walls,
                                  const std::vector<int>* widths, double scale)
{
    if (!centre)
        centre = m_path.get();
    const std::vector<int>& list = widths ? *widths : StartWidths();
    GraphicsPath outline(Gdiplus::FillModeAlternate);
    // The figures are separate paths, so stroking them in place below leaves the centre line as it
    // was.
    const FigureList figures = SplitFigures(centre);
    for (size_t i = 0; i < figures.size(); ++i) {
        // An empty figure is passed over without shifting i, so the later figures still find their
        // own widths.
        if (figures[i]->GetPointCount() == 0)
            continue;
        const auto pen = NewMitredPen(branch_sizes::EntryAt(list, i, m_properties.GetSize()));
        BuildStrokeOutline(figures[i].get(), pen.get(), false, kFlatness);
        outline.AddPath(figures[i].get(), false);
    }
    // The union is needed because the path fills by the alternate rule: where two branches cross,
    // the doubly covered area would otherwise become a hole. The positive rule counts an area
    // wound twice as filled.
    if (outline.GetPointCount() > 0)
        MergePathFigures(&outline, ClipperLib::pftPositive, false, kFlatness);

    GraphicsPath band(Gdiplus::FillModeAlternate);
    if (walls && outline.GetPointCount() > 0) {
        const int wallSize = static_cast<int>(m_properties.GetWalls().GetSize());
        std::unique_ptr<GraphicsPath> inner = CopyPath(&outline);
        std::unique_ptr<GraphicsPath> outer = CopyPath(&outline);
        OffsetPath(inner.get(), -wallSize, ClipperLib::jtMiter, ClipperLib::etOpenButt, 5.0, kFlatness);
        OffsetPath(outer.get(), wallSize, ClipperLib::jtMiter, ClipperLib::etOpenButt, 2.0, kFlatness);
        // Both edges go into one alternate-filled path, so the ring between them is filled and the
        // floor inside the inner edge stays open.
        band.AddPath(inner.get(), false);
        band.AddPath(outer.get(), false);
    }
    // Scaling comes last, so widths, wall size and tolerance apply in map units: a branch of 40 at
    // scale 2 comes out 80 wide.
    Gdiplus::Matrix m;
    m.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
    if (scale != 1.0) {
        outline.Transform(&m);
        band.Transform(&m);
    }
    // The results are appended, not assigned: what the caller's paths already hold stays, and an
    // empty outline adds nothing.
    if (floor && outline.GetPointCount() > 0)
        floor->AddPath(&outline, false);
    if (walls && band.GetPointCount() > 0)
        walls->AddPath(&band, false);
}

void CCorridorItem::BuildWallPathInto(int index, GraphicsPath& out)
{
    GraphicsPath floor(Gdiplus::FillModeAlternate);
    BuildOutlines(nullptr, &floor, nullptr, nullptr, 1.0);
    const CWallBandProp& wall = m_properties.GetWalls();
    wall_band::BuildWallPath(*this, &floor, nullptr, wall, wall.GetWidthWithOutline() - 1.0, index, out);
}

void CCorridorItem::AppendPathTo(GraphicsPath* out, bool)
{
    AppendWallPath(out, WALL_PATH_FAR_SIDE);
}

const GraphicsPath* CCorridorItem::GetOpeningOutline(GraphicsPath& scratch, bool& closesOpenFigures)
{
    // The returned pointer is scratch itself, so it lives as long as the caller's path does. The
    // floor is appended, so scratch has to come in empty to hold the floor alone.
    BuildOutlines(nullptr, &scratch, nullptr, nullptr, 1.0);
    closesOpenFigures = true;
    return &scratch;
}

RectF CCorridorItem::GetPathBounds(const GraphicsPath* path, bool unrotated)
{
    const CWallBandProp& wall = m_properties.GetWalls();
    std::unique_ptr<GraphicsPath> widened =
        path ? CopyPath(path) : std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    if (widened->GetPointCount() > 0) {
        // The first stroke reaches the middle of the wall on either side, the second adds the
        // wall's own half width. With a widest branch of 40, a wall Size of 10 and a width with
        // outline of 12, the pens are 50 and 12, which reach 25 + 6 = 31 from the centre line,
        // before mitres.
        BuildStrokeOutline(widened.get(), NewMitredPen(WidestBranch() + wall.GetSize()).get(), false, kFlatness);
        BuildStrokeOutline(widened.get(), NewMitredPen(wall.GetWidthWithOutline()).get(), false, kFlatness);
        widened->Flatten(nullptr, static_cast<Gdiplus::REAL>(kFlatness));
    }
    const PointF centre = GetCenter(nullptr);
    // Corridor and openings must turn about the same point, the corridor's centre, or their boxes
    // could not be united. It does nothing when turned bounds are wanted or the angle is 0.
    auto turnBack = [&](GraphicsPath& p) {
        if (!unrotated || m_angle == 0.0)
            return;
        const std::unique_ptr<Gdiplus::Matrix> turn = MakeRotation(-m_angle, centre);
        p.Transform(turn.get());
    };
    turnBack(*widened);
    RectF r(0, 0, 0, 0);
    if (widened->GetPointCount() > 0)
        widened->GetBounds(&r);
    // A null or empty path leaves r at zero, so the measure then starts as (-1, -1, 2, 2).
    double x = double(r.X) - 1;
    double y = double(r.Y) - 1;
    double w = double(r.Width) + 2;
    double h = double(r.Height) + 2;
    for (CItem* opening : *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow))) {
        // An opening without points has a zero rectangle, which would pull the united bounds
        // towards the origin.
        if (!opening || !opening->IsShown() || !opening->GetPath() || opening->GetPath()->GetPointCount() == 0)
            continue;
        // A copy is turned, because turnBack transforms in place and the opening must keep its
        // path.
        std::unique_ptr<GraphicsPath> own = CopyPath(opening->GetPath());
        turnBack(*own);
        RectF o;
        own->GetBounds(&o);
        RectF united(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y), static_cast<Gdiplus::REAL>(w),
                     static_cast<Gdiplus::REAL>(h));
        RectF::Union(united, united, o);
        x = united.X;
        y = united.Y;
        w = united.Width;
        h = united.Height;
    }
    return wall_band::FinishAreaBounds(x, y, w, h, wall, m_properties.GetOuterStroke());
}

RectF CCorridorItem::GetBounds(bool unrotated)
{
    // GetPathBounds turns back only by an angle.
    return Base::GetBounds(unrotated && m_angle != 0.0);
}

double CCorridorItem::GetStrokeWidth()
{
    // The sum is a full width, not a half: a widest branch of 40, a wall of 12 and a shown outer
    // stroke of 6 give 58 when no wide opening adds to it. SnapToEdge uses it as its search
    // distance.
    const double wall = m_properties.GetWalls().GetWidthWithOutline();
    double width = std::max(0, WidestBranch()) + wall + wall_band::WideOpeningReach(*this, wall);
    const CShadowProp outer = m_properties.GetOuterStroke();
    if (outer.GetShow())
        width += outer.GetSize();
    return width;
}

double CCorridorItem::HitWidth(size_t i) const
{
    const CWallBandProp& wall = m_properties.GetWalls();
    return wall.GetWidthWithOutline() + wall.GetSize() + BranchWidth(i) + 5.0;
}

void CCorridorItem::MoveCenterTo(const PointF& p, bool)
{
    // A plain shift by the difference: a centre at (10, 10) sent to (30, 15) moves everything by
    // (20, 5).
    const PointF c = GetCenter(nullptr);
    Gdiplus::Matrix m;
    m.Translate(p.X - c.X, p.Y - c.Y);
    ApplyTransform(m, true, false, false);
}

bool CCorridorItem::ApplyProperties(const CItemProperties* properties)
{
    return ApplyAreaRecord(properties, [this](const CCorridorProperties& before, const CCorridorProperties& incoming) {
        // CarryWidths must run whatever the Size comparison says, because it writes the branch
        // widths. A branch of 30 set to 40 is a change even when the record's Size was 40 before.
        const bool widths = CarryWidths(incoming);
        return widths || before.GetSize() != m_properties.GetSize();
    });
}

double CCorridorItem::LabelPropertyMargin()
{
    return ZoomedLabelMargin();
}

// --- Editing -------------------------------------------------------------------

bool CCorridorItem::HitTest(const PointF& p, const CViewContext&)
{
    // The corridor's own context decides which tool is active and is handed on to the openings;
    // the context passed in is not read.
    const CViewContext& own = m_viewContext;
    auto hitsOpening = [&] {
        for (CItem* opening : *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)))
            if (opening && opening->HitTest(p, CViewContext(own)))
                return true;
        return false;
    };
    // In this mode the answer is final here: the wall edge and the shape handles are not tried.
    if (own.ShowsTransformBox() && m_selected)
        return m_selectionBox.ContainsPoint(p, m_angle) || hitsOpening();
    // The test is on the filled outer edge, so a point on the floor hits as well as one on the
    // walls.
    GraphicsPath outer(Gdiplus::FillModeAlternate);
    AppendWallPath(&outer, WALL_PATH_FAR_SIDE);
    if (outer.GetPointCount() > 0 && outer.IsVisible(p))
        return true;
    if (own.ShowsShapePoints()) {
        // A point set other than these two leaves points null, and no handle is tested.
        const int target = own.PointsEditSettings.PointSet;
        const GraphicsPath* points = target == TARGET_PATH_POINTS      ? m_path.get()
                                     : target == TARGET_CONTROL_POINTS ? m_basePath.get()
                                                                       : nullptr;
        if (points && points->GetPointCount() > 0)
            for (const PointF& point : points->GetPoints())
                if (HitMarker(p, point, target))
                    return true;
    }
    return hitsOpening();
}

// False means that no box limits HitTest, so the caller has to run the test itself; reach is then
// left untouched.
bool CCorridorItem::HitReach(const CViewContext&, RectF& reach)
{
    if (m_viewContext.ShowsShapePoints())
        return false;
    for (CItem* opening : *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)))
        if (opening)
            return false;
    // Bounds not measured yet (a map just read) are measured only for a
    // corridor whose outer box holds a point: most of a map lies far away.
    reach = GetOuterBounds();
    return true;
}

RectF CCorridorItem::GetOuterBounds()
{
    // The bounds take in the openings: a corridor with one is measured.
    for (CItem* opening : *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)))
        if (opening)
            return GetBounds(false);
    // GetPathBounds strokes the branches, then that stroke's outline with
    // the wall.
    const CWallBandProp& wall = m_properties.GetWalls();
    // These are the two pen widths GetPathBounds strokes with. A change there has to be made here
    // too, or this box may no longer hold the real bounds.
    return OuterBoxOfPoints(double(WidestBranch()) + wall.GetSize(), double(wall.GetWidthWithOutline()));
}

bool CCorridorItem::HitTestAtCursor(const CViewContext& context)
{
    if (CItem::HitTestAtCursor(CViewContext(context)))
        return true;
    const RectF b = GetBounds(false);
    const PointF p = context.CursorPoint;
    // The left and top edges count as inside, the right and bottom ones do not: with X 10 and
    // Width 20, 10 passes and 30 fails.
    if (p.X < b.X || p.X >= b.X + b.Width || p.Y < b.Y || p.Y >= b.Y + b.Height)
        return false;
    for (CItem* opening : *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)))
        if (opening && opening->HitTestAtCursor(CViewContext(context)))
            return true;
    return false;
}

CItem* CCorridorItem::HitItemPart(const PointF& p, const PointF& q, int typeCode, int& part)
{
    const RectF b = GetBounds(false);
    if (p.X < b.X || p.X >= b.X + b.Width || p.Y < b.Y || p.Y >= b.Y + b.Height)
        return nullptr;
    std::vector<CItem*> children;
    CollectChildren(children);
    // Going backwards lets the child collected last win where children overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (!child || !child->IsShown())
            continue;
        // The child works on a copy, so one that misses cannot disturb the caller's part.
        int childPart = part;
        if (CItem* hit = child->HitItemPart(p, q, typeCode, childPart)) {
            // A child that answers with the corridor itself ends the search, and the edge test
            // below decides.
            if (hit == this)
                break;
            part = childPart;
            return hit;
        }
    }
    // Pixels become map units, so the reach looks the same on screen: 2.5 units at zoom 2, 10
    // units at zoom 0.5.
    const double tolerance = kEdgeHit / ZoomOf(m_viewContext);
    bool own = false;
    if (m_viewContext.DrawsSpans()) {
        own = HitTestPathOutline(m_path.get(), p, tolerance);
    } else {
        GraphicsPath floor(Gdiplus::FillModeAlternate);
        BuildOutlines(nullptr, &floor, nullptr, nullptr, 1.0);
        own = HitTestPathOutline(&floor, p, tolerance);
    }
    if (!own)
        return nullptr;
    // Set on a hit only; after a miss the caller's part is unchanged.
    part = 0;
    return this;
}

CItem* CCorridorItem::HitItem(const PointF& p, int typeCode, CItem*)
{
    // The part found is dropped here, and the preferred item plays no role in the choice.
    int part = 0;
    return HitItemPart(p, p, typeCode, part);
}

PointF CCorridorItem::SnapToEdge(PointF& p)
{
    GraphicsPath floor(Gdiplus::FillModeAlternate);
    BuildOutlines(nullptr, &floor, nullptr, nullptr, 1.0);
    const PointF snapped = SnapPointToPath(&floor, p, true, GetStrokeWidth());
    // The marker for no result is both coordinates at -1, so a point with just one of them at -1
    // is still taken. Without a result p keeps its place.
    if (snapped.X != -1 || snapped.Y != -1)
        p = snapped;
    return snapped;
}

void CCorridorItem::GetOutlineSection(GraphicsPath* out, GraphicsPath*, const PointF& a, const PointF& b,
                                      GraphicsPath*, GraphicsPath*)
{
    // Only out is filled; the base path and the two extra paths of the signature are not written.
    if (!out)
        return;
    GraphicsPath floor(Gdiplus::FillModeAlternate);
    BuildOutlines(nullptr, &floor, nullptr, nullptr, 1.0);
    // The distance goes in as pixels with the zoom beside it, not divided beforehand as in
    // HitItemPart.
    ExtractPathSection(&floor, out, nullptr, nullptr, nullptr, kEdgeHit, ZoomOf(m_viewContext), a, b, true,
                       nullptr);
}

void CCorridorItem::RemoveCurrentBranch()
{
    const int current = m_currentSubpath;
    if (current < 0 || size_t(current) >= StartWidths().size()) {
        if (HasSelectedChildren())
            CParentItem::RemoveCurrentBranch();
        return;
    }
    // The branch has to go first, since the outer edge built next decides which children still lie
    // inside the corridor.
    Base::RemoveCurrentBranch();
    // What stood only on the removed branch leaves with it.
    GraphicsPath outer(Gdiplus::FillModeAlternate);
    AppendWallPath(&outer, WALL_PATH_FAR_SIDE);
    // The children are gathered in a list of their own, so erasing from the child lists does not
    // disturb the loop.
    std::vector<CItem*> children;
    CollectChildren(children);
    // If no outline is left, every child goes.
    for (CItem* child : children)
        if (child && (outer.GetPointCount() == 0 || !outer.IsVisible(child->GetCenter(nullptr))))
            EraseChildAndNotify(child);
    // Redrawn once, after the last child has gone.
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
}

namespace {

// The answer of an edit of the corridor's centre line, after which (when it
// was done) every opening took copies of the wall and the strokes of record
// and fitted the walls again; an edit refused leaves the openings as they
// were.
bool RefitAfter(CCorridorItem& corridor, const CCorridorProperties& record, bool done)
{
    if (!done)
        return false;
    wall_band::RefitOpenings(corridor, record.GetWalls(), record.GetInnerStroke(), record.GetOuterStroke());
    return done;
}

}  // namespace

void CCorridorItem::RefitOpenings()
{
    RefitAfter(*this, m_properties, true);
}

bool CCorridorItem::DeletePoint(const PointF& p, RectF& dirty, wxString* refusal)
{
    // The base edit is an argument, so it has finished before RefitAfter starts, and the openings
    // are fitted to the changed line. The other point edits rely on the same order.
    return RefitAfter(*this, m_properties, Base::DeletePoint(p, dirty, refusal));
}

bool CCorridorItem::AddPoint(const PointF& p)
{
    return RefitAfter(*this, m_properties, Base::AddPoint(p));
}

bool CCorridorItem::MakeLine(const PointF& p, RectF& dirty)
{
    return RefitAfter(*this, m_properties, Base::MakeLine(p, dirty));
}

bool CCorridorItem::MakeCurve(const PointF& p)
{
    return RefitAfter(*this, m_properties, Base::MakeCurve(p));
}

bool CCorridorItem::CreateBranch(const PointF& p)
{
    return RefitAfter(*this, m_properties, Base::CreateBranch(p));
}

bool CCorridorItem::JoinBranches(const PointF& p, wxString* refusal)
{
    return RefitAfter(*this, m_properties, Base::JoinBranches(p, refusal));
}

RectF CCorridorItem::FinishPointDrag(const RectF& dirty)
{
    // The openings are fitted before the composite is rebuilt, so that the picture shows them at
    // their new places.
    RefitOpenings();
    const std::vector<CItem*>* openings = GetChildrenOfType(static_cast<int>(ItemType::DoorWindow));
    // Without openings the drag's own area is enough, and the rebuild is spared on each step of
    // the drag.
    if (!openings || openings->empty())
        return dirty;
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    const RectF reach = GetExtraExtent();
    // Empty rectangles are sorted out before the union, which would otherwise stretch the area to
    // wherever the empty one lies.
    if (reach.Width <= 0 || reach.Height <= 0)
        return dirty;
    if (dirty.Width <= 0 || dirty.Height <= 0)
        return reach;
    RectF area;
    // For example, (0, 0, 10, 10) with (20, 0, 10, 10) gives (0, 0, 30, 10).
    RectF::Union(area, dirty, reach);
    return area;
}

RectF CCorridorItem::DragGrabbedPoint(const PointF& from, const PointF& to, bool dragInProgress)
{
    return FinishPointDrag(Base::DragGrabbedPoint(from, to, dragInProgress));
}

RectF CCorridorItem::DragGrabbedSegment(const PointF& from, const PointF& to, bool dragInProgress)
{
    return FinishPointDrag(Base::DragGrabbedSegment(from, to, dragInProgress));
}

// --- Archive and committing --------------------------------------------------------

void CCorridorItem::SerializeChildLists(CMapArchive& archive, int major, int minor, bool snapshot)
{
    SerializeListsInOrder(archive, major, minor, snapshot, kOlderFloorStoredOrder);
}

void CCorridorItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    const bool storing = archive.IsStoring();
    // The older layout is for reading alone: storing takes the full layout whatever version is
    // passed.
    if (!storing && !IsFormatAtLeast(major, minor, CCorridorProperties::kFullRecordSince)) {
        // Older files: the child template's layout (paths, position, the
        // record's base, the lists in the order the corridor kept them).
        SerializeChildLayout(archive, major, minor, snapshot);
        // A snapshot keeps its openings exactly as they were recorded; only those of a file are
        // fitted anew.
        if (archive.IsOk() && !snapshot)
            RefitOpenings();
        return;
    }
    // The calls from here on serve reading and writing alike, so their order is the stored layout
    // and cannot change without breaking existing files.
    archive.BeginItemElement(ItemType::Corridor);
    CItem::Serialize(archive, major, minor, snapshot);
    branch_sizes::Exchange(archive, StartWidths(), true);
    ExchangePaths(archive);
    m_properties.Serialize(archive);
    if (archive.IsOk())
        SerializeDungeonLists(archive, major, minor, snapshot);
    if (!storing && archive.IsOk()) {
        // One width per figure is needed before any outline is built, and RefitOpenings builds the
        // floor.
        FitWidthLists();
        // The position is taken from the line just read; an empty line has no first point and
        // leaves it alone.
        if (m_path->GetPointCount() > 0)
            m_position = m_path->GetPoints().front();
        // Outlines kept from before the read belong to the old line, and must go before the
        // openings are fitted.
        KeptOutlines().Clear();
        // Openings from a file sit on the floor's edge as this corridor's
        // walls run now; a snapshot's are as they were.
        if (!snapshot)
            RefitOpenings();
        // The box comes last because the bounds take in the openings.
        RefitBox();
    }
    // Reached after a failed read too, so the element opened above is closed either way.
    archive.EndSection();
}

void CCorridorItem::CompleteCreation(const CCreationContext& context)
{
    // Done before the item is completed: with widths 40 and 30 but one figure drawn, the 30
    // belongs to a branch that was never finished.
    branch_sizes::DropStartedBranch(StartWidths(), branch_sizes::FigureCount(m_path.get()));
    CompleteDrawnItem(context.symbols, context.textures, context.cacheSlot, context.secondSlot, false,
                      context.reduceRange, false);
    // The widths come before the box, which is measured with the widest branch.
    FitWidthLists();
    RefitBox();
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
}

void CCorridorItem::JoinCorridor(const CCorridorItem& other)
{
    // Working on a copy leaves other unchanged while its widths are fitted and its paths are
    // joined.
    CCorridorItem incoming(other);
    // Its widths, one per branch it brings.
    std::vector<int>& inWidths = incoming.StartWidths();
    // Without exactly one width per incoming figure, the insertion below would shift the entries
    // of this corridor's later branches.
    branch_sizes::Fit(inWidths, branch_sizes::FigureCount(incoming.m_path.get()), incoming.m_properties.GetSize());

    const CWallBandProp& wall = m_properties.GetWalls();
    // A pen reaches half its width to each side: 40 + 5 + 10 + 12 = 67 accepts a point up to 33.5
    // from the line.
    const auto pen = NewMitredPen(m_properties.GetSize() + 5.0 + wall.GetSize() + wall.GetWidthWithOutline());
    PointF at = incoming.GetPosition();
    bool atEnd = false;
    // The first point is preferred. The last one is taken without a test here; the loop checks it
    // against each figure.
    if (!m_path->IsOutlineVisible(at, pen.get())) {
        at = incoming.GetLastPoint();
        atEnd = true;
    }

    GraphicsPath joined(Gdiplus::FillModeAlternate);
    GraphicsPath joinedBase(Gdiplus::FillModeAlternate);
    FigureList figures = SplitFigures(m_path.get());
    FigureList baseFigures = SplitFigures(m_basePath.get());
    std::vector<int>& widths = StartWidths();
    bool done = false;
    for (size_t i = 0; i < figures.size() && i < baseFigures.size(); ++i) {
        GraphicsPath& figure = *figures[i];
        GraphicsPath& baseFigure = *baseFigures[i];
        // After a join the remaining figures are copied as they are; a join that fails leaves done
        // false, so a later figure can still take the branches.
        if (!done && figure.IsOutlineVisible(at, pen.get())) {
            bool figuresFirst = false;
            bool reversed = false;
            if (JoinPathEnds(&figure, &baseFigure, incoming.m_path.get(), incoming.m_basePath.get(), atEnd, false,
                             true, figuresFirst, reversed)) {
                done = true;
                // Padding makes sure that the insert position, at most i + 1, lies within the
                // list.
                if (widths.size() < i + 1)
                    widths.resize(i + 1, m_properties.GetSize());
                // The new widths go on the side where the new figures went. With widths 40, 30, an
                // incoming 20 and i = 0, the list becomes 20, 40, 30 when they come first, else
                // 40, 20, 30.
                widths.insert(widths.begin() + static_cast<std::ptrdiff_t>(figuresFirst ? i : i + 1),
                              inWidths.begin(), inWidths.end());
            }
        }
        joined.AddPath(&figure, false);
        joinedBase.AddPath(&baseFigure, false);
    }
    m_path->Reset();
    m_path->AddPath(&joined, false);
    m_basePath->Reset();
    m_basePath->AddPath(&joinedBase, false);
    // The widths must match the new figures before the geometry is dropped and the box and
    // composite are built from it.
    FitWidthLists();
    InvalidateGeometry();
    RebuildSelectionBox();
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    // The value stays the same; the call is made for its effect on the record, where Size then
    // counts as set.
    m_properties.SetSize(m_properties.GetSize());
}

void CCorridorItem::TakeGeometryFrom(CItem& incoming)
{
    // An item of another type has no branch widths to bring, so the base handles it.
    if (const auto* corridor = dynamic_cast<const CCorridorItem*>(&incoming))
        JoinCorridor(*corridor);
    else
        Base::TakeGeometryFrom(incoming);
}

void CCorridorItem::Reset()
{
    // This goes straight to the line base's Reset, so the cached wall edges are cleared
    // separately; left in place, they would describe the previous corridor.
    CCorridorLine::Reset();
    ClearWallPaths();
}

// The class adds no data members of its own, so copying and destroying are entirely the work of
// its bases.
CCorridorItem::CCorridorItem(const CCorridorItem& other) = default;
CCorridorItem& CCorridorItem::operator=(const CCorridorItem& other) = default;
CCorridorItem::~CCorridorItem() = default;
