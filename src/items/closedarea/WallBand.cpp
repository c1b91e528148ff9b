/*
 * Derives the wall band of a walled area from its outline and works on the area's children against
 * that band. Each outline figure is stroked into a band, merged, and split into a floor-side and a
 * far-side boundary. The floor side, united with the wall gaps of the openings, becomes the clip
 * for children lying on the floor, while the boundaries and the openings' paths become obstacles
 * for the lights. Drawing, composite rebuilds and SVG output walk the children by type through
 * ordered passes. The remaining helpers measure bounds and mitre reach, carry a look over from
 * another type's record, refit openings and merge the records of selected children.
 */
#include "items/closedarea/WallBand.h"

#include "items/base/ChildPasses.h"
#include "items/base/ClipPaths.h"
#include "items/base/ParentItem.h"
#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorProperties.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "render/PathClipper.h"

#include <clipper.hpp>

#include <cmath>
#include <limits>

namespace wall_band {

Gdiplus::RectF FinishAreaBounds(double x, double y, double w, double h, const CWallBandProp& wall,
                                const CShadowProp& outerStroke)
{
    // Moves the corner out by the amount and widens by twice as much, so the rectangle grows
    // equally on all four sides.
    auto grow = [&](double by) {
        x -= by;
        y -= by;
        w += 2 * by;
        h += 2 * by;
    };
    if (wall.GetShowNotches())
        grow(2.0 * wall.GetNotchSize());
    if (outerStroke.GetShow())
        grow(outerStroke.GetSize());
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(std::trunc(x)), static_cast<Gdiplus::REAL>(std::trunc(y)),
                          static_cast<Gdiplus::REAL>(std::ceil(w)), static_cast<Gdiplus::REAL>(std::ceil(h)));
}

// A null or empty path gives an empty list, so callers can index by size without testing the path
// first.
std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> Figures(const Gdiplus::GraphicsPath* path)
{
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> out;
    if (!path || path->GetPointCount() == 0)
        return out;
    Gdiplus::GraphicsPathIterator iterator(path);
    Gdiplus::BOOL closed = 0;
    for (;;) {
        // A new path for each round, because the previous one has been moved into the list.
        // NextSubpath returns the number of points it copied, and 0 ends the loop.
        auto figure = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        if (iterator.NextSubpath(figure.get(), &closed) <= 0)
            break;
        out.push_back(std::move(figure));
    }
    return out;
}

// Even-odd nesting: of three nested rings the outermost has 0 holders, the middle one 1 and the
// innermost 2, so only the middle one is a hole. Testing a single point is enough while the
// figures don't cross each other.
std::vector<bool> HoleFlags(const std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& figures)
{
    std::vector<bool> holes(figures.size(), false);
    for (size_t i = 0; i < figures.size(); ++i) {
        Gdiplus::PointF last;
        // A figure whose last point can't be read keeps the false it started with and counts as an
        // outer outline.
        if (figures[i]->GetLastPoint(&last) != Gdiplus::Ok)
            continue;
        int holders = 0;
        for (size_t j = 0; j < figures.size(); ++j)
            if (j != i && figures[j]->IsVisible(last))
                ++holders;
        holes[i] = holders % 2 == 1;
    }
    return holes;
}

// Compares the boxes of the two boundaries, not their true areas: one boundary encloses the other,
// so its box is the larger one.
int FloorSideFigure(const std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& band, bool hole)
{
    if (band.size() < 2)
        return -1;
    Gdiplus::RectF x;
    Gdiplus::RectF y;
    band[0]->GetBounds(&x);
    band[1]->GetBounds(&y);
    const double areaX = double(x.Width) * x.Height;
    const double areaY = double(y.Width) * y.Height;
    // Equal boxes give no answer by size, so the second figure is taken for holes and outer
    // outlines alike.
    if (areaX == areaY)
        return 1;
    const bool xSmaller = areaX < areaY;
    // For boxes of 110 x 110 and 90 x 90, xSmaller is false: an outer outline gives 1 (the inner
    // ring), a hole gives 0 (the outer ring).
    return (hole ? !xSmaller : xSmaller) ? 0 : 1;
}

// Changes the path in place, so a caller that still needs map units must pass a copy.
void ScalePath(Gdiplus::GraphicsPath& path, double zoom)
{
    if (zoom == 1.0)
        return;
    Gdiplus::Matrix m;
    m.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
    path.Transform(&m);
}

Gdiplus::RectF BandBounds(const Gdiplus::GraphicsPath* path, const CWallBandProp& wall, double extra,
                          bool unrotated, double angle, const Gdiplus::PointF& centre)
{
    // Works on a copy, since the widening and turning below change the path they are given and the
    // caller's path is const.
    auto widened = std::make_unique<Gdiplus::GraphicsPath>(path ? path->GetFillMode() : Gdiplus::FillModeAlternate);
    if (path)
        widened->AddPath(path, false);
    if (widened->GetPointCount() > 0) {
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), static_cast<Gdiplus::REAL>(wall.GetVisualWidth()),
                         Gdiplus::UnitWorld);
        pen.SetLineJoin(Gdiplus::LineJoinMiter);
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
        CUtilities::BuildStrokeOutline(widened.get(), &pen, false, 0.25);
        widened->Flatten(nullptr, 0.25f);
        // The turn comes after the widening, so the box is taken round the band as it lies without
        // its rotation. Turning back the box of the rotated band would give a larger one.
        if (unrotated && angle != 0.0) {
            Gdiplus::Matrix turn;
            turn.RotateAt(static_cast<Gdiplus::REAL>(-angle), centre);
            widened->Transform(&turn);
        }
    }
    // Without points the box stays zero but still gets the margins below: with no columns and
    // extra 0 the result is -1, -1, 3, 3, not an empty rectangle.
    Gdiplus::RectF r(0, 0, 0, 0);
    if (widened->GetPointCount() > 0)
        widened->GetBounds(&r);
    double grow = extra;
    if (wall.GetShowNotches())
        grow += 2.0 * wall.GetNotchSize();
    // The size grows by 3, one unit for the top or left and two for the bottom or right. A box
    // from 10 to 30 with grow 0 starts at 9 and is 23 wide, ending at 32.
    const double x = double(r.X) - 1 - grow;
    const double y = double(r.Y) - 1 - grow;
    const double w = double(r.Width) + 3 + 2 * grow;
    const double h = double(r.Height) + 3 + 2 * grow;
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(std::trunc(x)), static_cast<Gdiplus::REAL>(std::trunc(y)),
                          static_cast<Gdiplus::REAL>(std::ceil(w)), static_cast<Gdiplus::REAL>(std::ceil(h)));
}

// Appends to out and never clears it; an outline without points leaves it as it was. Each figure
// is handled on its own, because FloorSideFigure expects the band of one figure only.
void BuildWallPath(CItem& item, const Gdiplus::GraphicsPath* outline, const Gdiplus::GraphicsPath* basePath,
                   const CWallBandProp& wall, double bandWidth, int index, Gdiplus::GraphicsPath& out)
{
    if (!outline || outline->GetPointCount() == 0)
        return;
    const auto figures = Figures(outline);
    // Base figures are matched to outline figures by position, so both paths must list their
    // figures in the same order. An outline figure beyond the last base figure gets no columns.
    const auto baseFigures = Figures(basePath);
    const std::vector<bool> holes = HoleFlags(figures);
    // Filled once for the whole outline and shared by the figures below, which find their part by
    // index. Stays empty when no columns show.
    CItem::AngleLists angles;
    if (wall.GetShowNotches() && basePath)
        CItem::PairOutlineFigures(angles, outline, basePath);

    const std::unique_ptr<Gdiplus::Pen> pen = CItem::NewMitredPen(bandWidth);
    for (size_t i = 0; i < figures.size(); ++i) {
        Gdiplus::GraphicsPath band(Gdiplus::FillModeAlternate);
        band.AddPath(figures[i].get(), false);
        CUtilities::BuildStrokeOutline(&band, pen.get(), false, 0.25);
        if (basePath && i < baseFigures.size())
            item.AddWallNotches(&band, baseFigures[i].get(), &angles, wall, static_cast<int>(i), 1.0);
        // Columns must be in the band before this merge, so that they melt into its boundaries
        // instead of staying separate figures that FloorSideFigure could mistake for a side.
        CUtilities::MergePathFigures(&band, ClipperLib::pftPositive, false, 0.25);
        const auto sides = Figures(&band);
        const int floor = FloorSideFigure(sides, holes[i]);
        // A band too thin for two boundaries: the figure stands for both.
        const Gdiplus::GraphicsPath* floorSide = floor >= 0 ? sides[size_t(floor)].get() : figures[i].get();
        // Only the first two figures count as sides, so 1 - floor is the other one.
        const Gdiplus::GraphicsPath* farSide = floor >= 0 ? sides[size_t(1 - floor)].get() : figures[i].get();
        // The floor side is appended before the far side, which gives the combined path its fixed
        // order.
        if (index == WALL_PATH_FLOOR_SIDE || index == WALL_PATH_BOTH)
            out.AddPath(floorSide, false);
        if (index == WALL_PATH_FAR_SIDE || index == WALL_PATH_BOTH)
            out.AddPath(farSide, false);
    }
}

namespace {

// The SVG order of the rows: the openings, the floor, then the light
// sources and the labels.
const std::vector<ChildPass>& SvgPasses()
{
    // Built on the first call and kept, as the order comes from the type rows and not from an
    // area.
    static const std::vector<ChildPass> passes = PassesInOrder(&ItemTypeRow::childSvgSlot);
    return passes;
}

const std::vector<CItem*>& ChildrenOf(CParentItem& area, ItemType type)
{
    // One shared empty list, so that a reference can be returned for a type without children and
    // loops need no null test.
    static const std::vector<CItem*> none;
    const std::vector<CItem*>* children = area.GetChildrenOfType(static_cast<int>(type));
    return children ? *children : none;
}

}  // namespace

// Stays a zero rectangle when nothing qualifies; GetTotalBounds tests for that before it unites
// the two.
Gdiplus::RectF ExtraExtent(CParentItem& area)
{
    Gdiplus::RectF extent(0, 0, 0, 0);
    const std::vector<CItem*>& openings = ChildrenOf(area, ItemType::DoorWindow);
    for (CItem* opening : openings)
        if (opening && opening->IsShown())
            CParentItem::AccumulateRect(extent, opening->GetBounds(false));
    // A light counts only if its box meets an opening's, since elsewhere it adds nothing beyond
    // the area. One meeting opening is enough, hence the break.
    for (CItem* light : ChildrenOf(area, ItemType::LightSource)) {
        if (!light || !light->IsShown())
            continue;
        const Gdiplus::RectF lit = light->GetBounds(false);
        for (CItem* opening : openings) {
            if (opening && CParentItem::RectsMeet(lit, opening->GetBounds(false))) {
                CParentItem::AccumulateRect(extent, lit);
                break;
            }
        }
    }
    return extent;
}

void CollectChildren(CParentItem& area, std::vector<CItem*>& out)
{
    // The order is fetched once and reused for every area. Children are appended after whatever
    // out already holds.
    static const std::vector<ItemType> order = GetTypesInOrder(&ItemTypeRow::childWalkSlot);
    for (ItemType type : order) {
        const std::vector<CItem*>& children = ChildrenOf(area, type);
        out.insert(out.end(), children.begin(), children.end());
    }
}

// The copies come out grouped by type in pass order, not in the order they were selected.
void CloneSelectedChildren(CParentItem& area, std::vector<CItem*>& out)
{
    // In the SVG order.
    for (const ChildPass& pass : SvgPasses())
        for (CItem* child : ChildrenOf(area, pass.type))
            if (child && child->IsSelected())
                out.push_back(child->Clone());
}

// Takes ownership of floorSide and hands the same path back when no opening cuts the wall, which
// saves the polygon union.
std::unique_ptr<Gdiplus::GraphicsPath> FloorThroughGaps(CParentItem& area,
                                                        std::unique_ptr<Gdiplus::GraphicsPath> floorSide)
{
    Gdiplus::GraphicsPath cuts(Gdiplus::FillModeAlternate);
    CDoorWinItem::AppendHostCuts(ChildrenOf(area, ItemType::DoorWindow), &cuts, nullptr, nullptr, 1.0);
    if (cuts.GetPointCount() == 0)
        return floorSide;
    return clip_paths::Combine(floorSide.get(), &cuts, CPathClipper::OperationUnion);
}

namespace {

// What stops the area's lights: walls, its openings' gaps, leaves and leaf
// cuts (made into paths only while it has lights), its light-blocking
// features and walls.
struct AreaLightObstacles {
    AreaLightObstacles(CParentItem& area, const Gdiplus::GraphicsPath& walls)
    {
        // Without lights the three opening paths stay empty and the map's walls are not looked up,
        // so building this for an unlit area costs little.
        const bool lit = !ChildrenOf(area, ItemType::LightSource).empty();
        if (lit)
            AppendOpeningPaths(ChildrenOf(area, ItemType::DoorWindow), &gaps, &leaves, &leafCuts);
        // The map's walls only stop lights: an area without any asks for none.
        obstacles = LightObstacles{&walls, &gaps, &leaves, &leafCuts, &ChildrenOf(area, ItemType::Feature),
                                   WallChildrenOf(area), lit ? LightWallsMapOf(area) : nullptr, &area};
    }
    Gdiplus::GraphicsPath gaps{Gdiplus::FillModeAlternate};
    Gdiplus::GraphicsPath leaves{Gdiplus::FillModeAlternate};
    Gdiplus::GraphicsPath leafCuts{Gdiplus::FillModeAlternate};
    // Holds pointers to the three paths above and to the walls passed in, so this object and those
    // walls must outlive every use of it, and a copy of obstacles must not be kept longer.
    LightObstacles obstacles;
};

}  // namespace

// Draws in three steps: floor children under a clip, lights, then what lies over the walls. Takes
// ownership of floorSide, which may be changed on the way.
bool DrawChildren(CParentItem& area, Gdiplus::Graphics* graphics, std::unique_ptr<Gdiplus::GraphicsPath> floorSide,
                  const Gdiplus::GraphicsPath& walls, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                  bool shadows, double zoom)
{
    if (!graphics)
        return false;
    const Gdiplus::GraphicsState saved = graphics->Save();
    // The clips are made as polygons and set with Replace: the library's
    // regions fail on a target as large as a whole map's export.
    const clip_paths::PathPtr visible = clip_paths::VisibleClip(graphics);
    // The order matters: the gaps are joined in map units, the result is scaled to the picture,
    // and only then is it cut by the visible clip, which is already in the picture's units.
    clip_paths::PathPtr floor = FloorThroughGaps(area, std::move(floorSide));
    ScalePath(*floor, zoom);
    floor = clip_paths::Combine(floor.get(), visible.get(), CPathClipper::OperationIntersection);
    clip_paths::SetClip(graphics, floor.get());
    bool any = DrawPasses(area, FloorPasses(), graphics, layerMask, withWallChildren, selectedOnly, zoom);
    graphics->Restore(saved);
    // A state restored is gone: what follows is undone by a state of its
    // own, so that the target is handed back with the clip it came with.
    const Gdiplus::GraphicsState top = graphics->Save();

    const std::vector<CItem*>& lights = ChildrenOf(area, ItemType::LightSource);
    // The obstacles are built only when the light layer is asked for and there are lights to draw.
    if (HasLayer(layerMask, EXPORT_LAYER_LIGHT_SOURCES) && !lights.empty()) {
        const AreaLightObstacles blockers(area, walls);
        LitDrawing how;
        how.selectedOnly = selectedOnly;
        how.shadows = shadows;
        how.zoom = zoom;
        how.clip = visible.get();
        // The |= evaluates its right side even when something has been drawn already, so the
        // lights are never skipped.
        any |= DrawLitLights(graphics, lights, blockers.obstacles, area.GetBounds(false), how);
    }

    // Over the walls, unclipped.
    any |= DrawPasses(area, OverWallPasses(), graphics, layerMask, withWallChildren, selectedOnly, zoom);
    graphics->Restore(top);
    return any;
}

bool DrawLitLightsAs(CParentItem& area, Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& walls,
                     const LitDrawing& how)
{
    const std::vector<CItem*>& lights = ChildrenOf(area, ItemType::LightSource);
    // A null graphics is accepted as long as how.changed is set; with neither there is nothing to
    // work for.
    if ((!graphics && !how.changed) || lights.empty())
        return false;
    const AreaLightObstacles blockers(area, walls);
    return DrawLitLights(graphics, lights, blockers.obstacles, area.GetBounds(false), how);
}

void RebuildComposite(CParentItem& area, std::unique_ptr<Gdiplus::GraphicsPath> floorSide,
                      const Gdiplus::GraphicsPath& walls, const Gdiplus::RectF& dirty)
{
    CompositeShape shape;
    shape.bounds = area.GetBounds(false);
    shape.total = area.GetTotalBounds();
    shape.floor = FloorThroughGaps(area, std::move(floorSide));
    // Must stay alive until RebuildChildComposite returns, because shape.obstacles is a copy whose
    // pointers lead into it.
    const AreaLightObstacles blockers(area, walls);
    shape.obstacles = blockers.obstacles;
    RebuildChildComposite(area, shape, dirty);
}

bool WriteChildrenSvg(CParentItem& area, CSVGWriter& svg, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                      double scale)
{
    return WritePasses(area, SvgPasses(), svg, layerMask, withWallChildren, selectedOnly, scale);
}

namespace {

// The look of another type's record taken into m (see TakeLookOf): its
// fill and texture as the floor's, its strokes, its walls whole and its
// outline as the walls' outline (a wall's own record gives its band
// without its stroke, whose shadow falls inside the area).
template <class Record>
bool TakeLook(Record& m, const CItemProperties& record)
{
    // The record decides what it gives to the receiving type. Without a look, m is left untouched
    // and the caller learns it from false.
    const std::optional<CRecordLook> look = record.LookGivenTo(Record::kItemType);
    if (!look)
        return false;
    if (look->fill)
        m.SetFloorFill(*look->fill);
    if (look->texture)
        m.SetFloorTexture(*look->texture);
    if (look->innerStroke)
        m.SetInnerStroke(*look->innerStroke);
    if (look->outerStroke)
        m.SetOuterStroke(*look->outerStroke);
    // Starts from the area's own wall, so a record that gives only an outline keeps the present
    // width and columns. The outline is set last because a whole wall would overwrite it.
    CWallBandProp wall = m.GetWalls();
    if (look->walls)
        wall = *look->walls;
    if (look->outline)
        wall.SetOutline(*look->outline);
    m.SetWalls(wall);
    return true;
}

}  // namespace

bool TakeLookOf(CRoomProperties& into, const CItemProperties& record)
{
    return TakeLook(into, record);
}

bool TakeLookOf(CCorridorProperties& into, const CItemProperties& record)
{
    return TakeLook(into, record);
}

OpeningCuts::OpeningCuts(CParentItem& area, double zoom, const Gdiplus::PointF& shift)
{
    CDoorWinItem::AppendHostCuts(ChildrenOf(area, ItemType::DoorWindow), &wall, &inner, &outer, 0.25);
    Gdiplus::Matrix toPicture;
    toPicture.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
    // Appended, so the move happens after the scaling and shift counts in scaled units: with zoom
    // 2 and shift 10, x = 30 goes to 60 and then to 50.
    toPicture.Translate(-shift.X, -shift.Y, Gdiplus::MatrixOrderAppend);
    // Cuts without points are left alone; OrNone later turns them into null.
    for (Gdiplus::GraphicsPath* cut : {&wall, &inner, &outer})
        if (cut->GetPointCount() > 0)
            cut->Transform(&toPicture);
}

double WideOpeningReach(CParentItem& area, double wallWidth)
{
    // The first Wide opening settles the answer and further ones add nothing: a wall 10 wide gives
    // about 3 however many there are.
    for (CItem* child : ChildrenOf(area, ItemType::DoorWindow))
        if (const auto* opening = dynamic_cast<const CDoorWinItem*>(child);
            opening && opening->CopyProperties().GetDoorDepth() == DoorDepth::Wide)
            return static_cast<double>(0.3f) * wallWidth;
    return 0.0;
}

double MitreLimit()
{
    // Read from a pen once and kept; the limit is a multiple, so the pen's width of 1 has no
    // influence on it.
    static const double limit = std::max(2.0, double(CItem::NewMitredPen(1)->GetMiterLimit()));
    return limit;
}

// Returns the limit as soon as one join can't be measured reliably, since a reach that is too
// large only widens a box while one too small would cut the stroke off. The box is complete before
// the joins are examined, so these early returns don't affect it.
double MitreReach(const Gdiplus::GraphicsPath& path, Gdiplus::RectF* box)
{
    const double limit = MitreLimit();
    const int n = path.GetPointCount();
    std::vector<Gdiplus::PointF> points(size_t(std::max(n, 0)));
    std::vector<Gdiplus::BYTE> types(points.size());
    // (Points not read leave a box of no number.)
    if (box)
        *box = Gdiplus::RectF(0, 0, n > 0 ? std::numeric_limits<float>::quiet_NaN() : 0, 0);
    if (n <= 0 || path.GetPathPoints(points.data(), n) != Gdiplus::Ok ||
        path.GetPathTypes(types.data(), n) != Gdiplus::Ok)
        return limit;
    if (box) {
        // (A point beyond numbers leaves a box of no number.)
        float left = points[0].X, top = points[0].Y, right = left, bottom = top;
        bool finite = true;
        for (const Gdiplus::PointF& p : points) {
            // Tracked apart from the extremes, because std::min and std::max can drop a NaN:
            // comparing with it is false, so the old value would stay.
            finite = finite && std::isfinite(p.X) && std::isfinite(p.Y);
            left = std::min(left, p.X);
            top = std::min(top, p.Y);
            right = std::max(right, p.X);
            bottom = std::max(bottom, p.Y);
        }
        *box = finite ? Gdiplus::RectF(left, top, right - left, bottom - top)
                      : Gdiplus::RectF(0, 0, std::numeric_limits<float>::quiet_NaN(), 0);
    }
    // The smallest result possible for a readable path, also for a lone open segment that has no
    // join.
    double reach = std::sqrt(2.0);
    // The join at b from a on to c; false when it takes the limit.
    const auto join = [&](const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& c) {
        const double ux = b.X - a.X, uy = b.Y - a.Y, vx = c.X - b.X, vy = c.Y - b.Y;
        const double first = std::hypot(ux, uy), second = std::hypot(vx, vy);
        // With t the turn, (1 + cos t) / 2 is the square of cos(t / 2). A right angle gives 0.5
        // and a reach of 1.414; the corner of an equilateral triangle turns by 120 degrees, giving
        // 0.25 and a reach of 2.
        const double halfCos = (1 + (ux * vx + uy * vy) / (first * second)) / 2;
        // The tests are written as negated comparisons so that a NaN, such as 0 / 0 from a segment
        // without length, also ends at the limit.
        if (!(first >= 1 && second >= 1) || !(halfCos > 1 / (limit * limit)))
            return false;
        reach = std::max(reach, 1 / std::sqrt(halfCos));
        return true;
    };
    // The figure's distinct points so far: the join at the last one is
    // known once the next one comes.
    std::vector<Gdiplus::PointF> run;
    run.reserve(points.size());
    for (int i = 0; i < n; ++i) {
        const Gdiplus::BYTE type = types[size_t(i)];
        if ((type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier)
            return limit;
        // A new figure begins: the ends of an open one before it form no join and are dropped.
        if ((type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart)
            run.clear();
        const Gdiplus::PointF p = points[size_t(i)];
        // A repeated point is skipped, as a segment without length has no direction to measure a
        // turn from.
        if (run.empty() || run.back().X != p.X || run.back().Y != p.Y) {
            run.push_back(p);
            // With two points there is no join yet that would check the length, so a short first
            // segment is caught here.
            if (run.size() == 2 && std::hypot(p.X - run[0].X, p.Y - run[0].Y) < 1)
                return limit;
            // The new point p completes the join at the point before it.
            if (run.size() >= 3 && !join(run[run.size() - 3], run[run.size() - 2], p))
                return limit;
        }
        if (type & Gdiplus::PathPointTypeCloseSubpath) {
            // Closed back to its first point: the joins at its last point
            // and at its first.
            if (run.size() > 1 && run.back().X == run.front().X && run.back().Y == run.front().Y)
                run.pop_back();
            // For a square of four points the joins at the second and third were measured in the
            // run; these two calls add the fourth and the first. Fewer than three distinct points
            // enclose nothing and take the limit.
            const size_t m = run.size();
            if (m < 3 || !join(run[m - 2], run[m - 1], run[0]) || !join(run[m - 1], run[0], run[1]))
                return limit;
            // Keeps points that might follow the closed figure from being joined to it.
            run.clear();
        }
    }
    return std::min(reach, limit);
}

void RefitOpenings(CParentItem& area, const CWallBandProp& wall, const CShadowProp& innerStroke,
                   const CShadowProp& outerStroke)
{
    // The cast also passes over null entries, so no separate test is needed.
    for (CItem* child : ChildrenOf(area, ItemType::DoorWindow))
        if (auto* opening = dynamic_cast<CDoorWinItem*>(child))
            opening->ApplyHostProperties(wall, innerStroke, outerStroke);
}

// The record returned stays owned by the child when one is selected, and by merged when there are
// several, so the latter is valid only until merged is reset or destroyed. The ids are appended;
// the list is not emptied first.
CItemProperties* SelectedChildrenProperties(CParentItem& area, std::unique_ptr<CItemProperties>& merged,
                                            std::vector<int>& ids)
{
    const std::list<CItem*>& selected = area.GetSelectedChildList();
    if (selected.empty() || !selected.front())
        return nullptr;
    CItem* first = selected.front();
    if (selected.size() == 1) {
        // The selection lies deeper, so the child answers for its own children and adds their ids
        // instead of its own.
        if (first->HasSelectedChildren())
            return first->GetSelectionProperties(ids);
        ids.push_back(first->GetId());
        return first->GetProperties();
    }
    const CItemProperties* own = first->GetProperties();
    // A copy, so that merging leaves the first child's record unchanged.
    merged.reset(own ? own->Clone() : nullptr);
    for (CItem* child : selected) {
        // Children of another type than the first stay selected but are neither merged nor listed,
        // so an edit based on ids doesn't reach them.
        if (!child || child->GetType() != first->GetType())
            continue;
        ids.push_back(child->GetId());
        if (merged && child->GetProperties())
            merged->MergeRecord(*child->GetProperties());
    }
    // Null when the first child has no record, although ids has been filled by then.
    return merged.get();
}

}  // namespace wall_band
