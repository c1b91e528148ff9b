// The city wall item: construction and copying, its widths and bounds,
// applying records, the archive, committing a drawing, its towers and its
// hit tests.
#include "items/citywall/CityWallItem.h"

#include "records/FrameAccess.h"
#include "render/Utilities.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The largest gap, in map units, allowed between a curve and the straight pieces that replace it.
constexpr double kFlatness = 0.25;
// Screen pixels of the hit tests, at the view's zoom.
constexpr double kHitPixels = 5.0;
// How near a tower's centre lies to a dragged point to stand on it.
constexpr double kOnPoint = 0.5;

// A zoom usable as a divisor.
double UsableZoom(double zoom)
{
    // Zero, negative, infinite and NaN zooms become 1, so a division by the result stays finite: 5
    // pixels at zoom 2 are 2.5 map units, at zoom 0 they are 5.
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

}  // namespace

// --- Construction and copying -------------------------------------------------------

CCityWallItem::CCityWallItem()
{
    m_canBlockLight = true;
    m_hasShapeControlPoints = false;
}

// The two drawn-at corners are copied along with the base, because the drawing code compares them
// with the bounds to decide whether a picture still fits. The towers in this wall's list must then
// be given this wall as host, or they would go on following the wall copied from.
CCityWallItem::CCityWallItem(const CCityWallItem& other)
    : Base(other), m_ownDrawnAt(other.m_ownDrawnAt), m_compositeDrawnAt(other.m_compositeDrawnAt)
{
    m_canBlockLight = true;
    LinkTowers();
}

CCityWallItem& CCityWallItem::operator=(const CCityWallItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        m_ownDrawnAt = other.m_ownDrawnAt;
        m_compositeDrawnAt = other.m_compositeDrawnAt;
        m_canBlockLight = true;
        LinkTowers();
    }
    return *this;
}

// --- Widths and bounds ------------------------------------------------------------------

double CCityWallItem::GetStrokeWidth()
{
    // The widest branch counts: widths 10, 25 and 15 give 25. A wall without branches gives 0, as
    // there is no largest element to read.
    const std::vector<int>& widths = StartWidths();
    return widths.empty() ? 0.0 : double(*std::max_element(widths.begin(), widths.end()));
}

// The roof rim and the outer edge lie over each other, so the larger one counts and not their sum:
// a roof of 4 and an outer edge of 6 give 6. Hidden ones count as 0.
int CCityWallItem::ExtraWidth() const
{
    const CRoofProp roof = m_properties.GetRoof();
    const CWallEdgeProp outer = m_properties.GetOuterEdge();
    int extra = roof.GetShow() ? std::max(0, roof.GetSize()) : 0;
    if (outer.GetShow())
        extra = std::max(extra, outer.GetSize());
    return extra;
}

bool CCityWallItem::BuildBranchOutline(size_t i, GraphicsPath& figure, const GraphicsPath*)
{
    // The extra is added to the full pen width, so half of it falls on each side of the centre
    // line: width 20 and extra 6 reach 13 to either side. Flat caps end the band at the branch's
    // last point.
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFF0000), static_cast<Gdiplus::REAL>(WidthAt(0, i) + ExtraWidth()));
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    BuildStrokeOutline(&figure, &pen, false, kFlatness);
    return true;
}

// Roof and outer edge are here because ExtraWidth widens the branches by them. Colour and texture
// are left out, since neither enters the bounds.
std::tuple<int, bool, int, bool, int, bool, int> CCityWallItem::BoundsKey() const
{
    const CRoofProp roof = m_properties.GetRoof();
    const CWallEdgeProp inner = m_properties.GetInnerEdge();
    const CWallEdgeProp outer = m_properties.GetOuterEdge();
    return {m_properties.GetSize(), roof.GetShow(), roof.GetSize(), inner.GetShow(), inner.GetSize(),
            outer.GetShow(), outer.GetSize()};
}

void CCityWallItem::WidthListsRead()
{
    // Changes the stored list itself, unlike BuildBodyOutline, which clamps a copy.
    for (int& width : StartWidths())
        width = std::clamp(width, kMinWidth, kMaxWidth);
}

// Measures the wall's outline, grows it, joins the towers' boxes to it and returns whole numbers.
// With unrotated set and an angle present, wall and towers are first turned back about the wall's
// centre, so the box is that of the unturned wall; otherwise they are measured as they lie. An
// empty path gives an empty rectangle even if there are towers.
RectF CCityWallItem::GetBounds(bool unrotated)
{
    if (m_path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    const bool turn = unrotated && m_angle != 0;
    const PointF centre = turn ? GetCenter(nullptr) : PointF(0, 0);
    RectF r;
    if (turn) {
        GraphicsPath outline(Gdiplus::FillModeAlternate);
        AppendPathTo(&outline, true);
        outline.Transform(CItem::MakeRotation(-m_angle, centre).get());
        outline.GetBounds(&r);
    } else {
        // As it lies: the kept outline's bounds, with no copy of it (the
        // search for the lines a join changed asks every wall).
        BuiltOutline().GetBounds(&r);
    }
    // One unit of margin on each side, then the outer edge's Size on each side when it shows: an
    // outline from x 10 with width 20 and an edge of 6 ends up at x 3 with width 34.
    double x = double(r.X) - 1, y = double(r.Y) - 1, w = double(r.Width) + 2, h = double(r.Height) + 2;
    const CWallEdgeProp& outer = m_properties.GetOuterEdge();
    if (outer.GetShow()) {
        const double grow = outer.GetSize();
        x -= grow;
        y -= grow;
        w += 2 * grow;
        h += 2 * grow;
    }
    RectF towers(0, 0, 0, 0);
    bool anyTower = false;
    for (CItem* tower : Towers()) {
        if (!tower)
            continue;
        RectF t;
        if (turn) {
            GraphicsPath drawn(Gdiplus::FillModeAlternate);
            tower->AppendPathTo(&drawn, true);
            drawn.Transform(CItem::MakeRotation(-m_angle, centre).get());
            drawn.GetBounds(&t);
        } else {
            t = tower->GetBounds(false);
        }
        // An all-zero box means the tower has nothing to measure. Joining it would stretch the
        // bounds to the map's origin.
        if (t.Width <= 0 && t.Height <= 0 && t.X == 0 && t.Y == 0)
            continue;
        // The first box is taken as it is for the same reason: a union with the initial empty
        // rectangle would pull in the origin.
        if (anyTower)
            RectF::Union(towers, towers, t);
        else
            towers = t;
        anyTower = true;
    }
    if (anyTower) {
        // The far edges are worked out before x and y move, as they are measured from the old
        // corner: a wall from 0 to 100 and a tower from 90 to 120 give a width of 120.
        const double right = std::max(x + w, double(towers.X) + towers.Width);
        const double bottom = std::max(y + h, double(towers.Y) + towers.Height);
        x = std::min(x, double(towers.X));
        y = std::min(y, double(towers.Y));
        w = right - x;
        h = bottom - y;
    }
    return RectF(static_cast<float>(std::trunc(x)), static_cast<float>(std::trunc(y)),
                 static_cast<float>(std::ceil(w)), static_cast<float>(std::ceil(h)));
}

// --- Applying a record -----------------------------------------------------------------------

bool CCityWallItem::ApplyProperties(const CItemProperties* properties)
{
    // When the record changes nothing, false passes through and neither the towers nor the
    // composite are touched.
    return TowersFollow(ApplyOwnRecord(properties));
}

// --- The archive ------------------------------------------------------------------------------

void CCityWallItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, CCityWallProperties::kFullRecordSince)) {
        Base::Serialize(archive, major, minor, snapshot);
        // Towers just read have to be told which wall they stand on; storing leaves them as they
        // are.
        if (!archive.IsStoring())
            LinkTowers();
        return;
    }
    // The child template's layout: the paths, the position, the record's
    // base and the towers; one branch of the record's Size a figure.
    CCityWallParent::Serialize(archive, major, minor, snapshot);
    // The widths are fitted to the figures before the box, which depends on them. After a failed
    // read both are skipped, but whatever towers the list holds are still linked.
    if (archive.IsOk()) {
        FitWidthLists();
        RefitBox();
    }
    LinkTowers();
}

// --- Committing the drawing ---------------------------------------------------------------------

void CCityWallItem::CompleteCreation(const CCreationContext& context)
{
    // The started branch is settled against the figures as drawn, before CompleteDrawnItem works
    // on the path.
    branch_sizes::DropStartedBranch(StartWidths(), branch_sizes::FigureCount(m_path.get()));
    CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, context.secondSlot, false,
                      CItem::kFinishReduceRange, false);
    // The order matters: the widths must match the finished path before the box is measured, and
    // the picture is drawn to the resulting bounds. The empty clip asks for the whole picture.
    FitWidthLists();
    RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

// --- Towers ------------------------------------------------------------------------------------

void CCityWallItem::LinkTowers()
{
    // Each tower is given this wall's own address, which is why copying, assigning and reading all
    // end here. The cast passes over null entries.
    for (CItem* tower : Towers())
        if (auto* placed = dynamic_cast<CWallTowerItem*>(tower))
            placed->SetHost(this);
}

// Gives every tower its host first and the wall's record second, so that the record is applied
// with the right wall in place. It does not redraw the composite; TowersFollow or
// UpdateRenderCache does that.
void CCityWallItem::RefreshTowers()
{
    const CCityWallProperties record(m_properties);
    for (CItem* tower : Towers())
        if (auto* placed = dynamic_cast<CWallTowerItem*>(tower)) {
            placed->SetHost(this);
            placed->ApplyHostProperties(record);
        }
}

CItem* CCityWallItem::AddWallTowerChild(const CWallTowerItem& item, const CViewContext& context, RectF* dirty)
{
    m_viewContext = context;
    CItem* child = NewChildCopy(item, context);
    if (auto* tower = dynamic_cast<CWallTowerItem*>(child))
        tower->SetHost(this);
    // The tower joins the list before the bounds are asked for, so the area reported covers it
    // even where it juts out beyond the wall, and the pictures are made for the grown bounds.
    Towers().push_back(child);
    const RectF area = GetBounds(false);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    if (dirty)
        *dirty = area;
    return child;
}

RectF CCityWallItem::DragGrabbedPoint(const PointF& from, const PointF& to, bool dragInProgress)
{
    const RectF dirty = Base::DragGrabbedPoint(from, to, dragInProgress);
    // A tower set at a corner or an end stays there: it moves with the
    // point before it takes the wall again. It stands at the point when the
    // point lies within its half Size (a click at a corner seldom sets it
    // there to a fraction of a unit); of several moved points, the nearest.
    const std::vector<PointF>& moved = GetMovedPoints();
    for (CItem* tower : Towers()) {
        auto* placed = dynamic_cast<CWallTowerItem*>(tower);
        if (!placed)
            continue;
        const PointF at = placed->GetPosition();
        // A tower of Size 30 reaches 15 units, compared as 225 because the distances are squared.
        // The lower limit of 0.5 lets a tiny tower still be caught by a point right under it.
        const double reach = std::max(kOnPoint, placed->CopyProperties().GetSize() / 2.0);
        double nearest = reach * reach;
        const PointF* by = nullptr;
        // The moved points come in pairs, the old place followed by the new one. The bound k + 1
        // keeps a lone last entry from being read as a pair.
        for (size_t k = 0; k + 1 < moved.size(); k += 2) {
            const double d = GetDistanceSquared(at, moved[k]);
            if (d <= nearest) {
                nearest = d;
                by = &moved[k];
            }
        }
        // The tower is shifted by the point's own movement, not set onto the point, so it keeps
        // its offset: with the point going from (10, 10) to (15, 12), a tower at (11, 10) goes to
        // (16, 12).
        if (by)
            placed->MoveCenterTo(PointF(at.X + by[1].X - by[0].X, at.Y + by[1].Y - by[0].Y), true);
    }
    // Comes after the shift, so the towers take the wall's new course from their new places.
    TowersFollow(true);
    return dirty;
}

RectF CCityWallItem::DragGrabbedSegment(const PointF& from, const PointF& to, bool dragInProgress)
{
    const RectF dirty = Base::DragGrabbedSegment(from, to, dragInProgress);
    TowersFollow(true);
    return dirty;
}

// Brings the towers and the composite up to date after a change and hands the result back
// unchanged, so an edit can be wrapped in one line. Without an area the composite is made whole,
// and RebuildComposite redraws the wall's own picture if the towers have altered the bounds.
bool CCityWallItem::TowersFollow(bool done)
{
    if (done) {
        RefreshTowers();
        RebuildComposite(false, wxString());
    }
    return done;
}

// The base edit runs first, being the argument, so the towers see the changed path. A refused edit
// returns false and leaves them alone. The edits below work the same way.
bool CCityWallItem::DeletePoint(const PointF& p, RectF& dirty, wxString* refusal)
{
    return TowersFollow(Base::DeletePoint(p, dirty, refusal));
}

bool CCityWallItem::AddPoint(const PointF& p)
{
    return TowersFollow(Base::AddPoint(p));
}

bool CCityWallItem::MakeLine(const PointF& p, RectF& dirty)
{
    return TowersFollow(Base::MakeLine(p, dirty));
}

bool CCityWallItem::MakeCurve(const PointF& p)
{
    return TowersFollow(Base::MakeCurve(p));
}

bool CCityWallItem::CreateBranch(const PointF& p)
{
    return TowersFollow(Base::CreateBranch(p));
}

bool CCityWallItem::JoinBranches(const PointF& p, wxString* refusal)
{
    return TowersFollow(Base::JoinBranches(p, refusal));
}

bool CCityWallItem::ApplyRandomFractal(CPointsEditToolSettings settings, RectF& dirty)
{
    return TowersFollow(Base::ApplyRandomFractal(settings, dirty));
}

bool CCityWallItem::ApplyNestedFractal(CPointsEditToolSettings settings, RectF& dirty)
{
    return TowersFollow(Base::ApplyNestedFractal(settings, dirty));
}

bool CCityWallItem::RemoveFractal(CPointsEditToolSettings settings, RectF& dirty)
{
    return TowersFollow(Base::RemoveFractal(settings, dirty));
}

bool CCityWallItem::ReducePoints(int& countBefore, int& countAfter, RectF& dirty, double tolerance)
{
    return TowersFollow(Base::ReducePoints(countBefore, countAfter, dirty, tolerance));
}

// When the children were transformed as well, or there are none, the base's rectangle is enough.
// Otherwise the wall has moved alone: the towers are brought after it, and the bounds they now
// give are added to the area to redraw.
RectF CCityWallItem::ApplyTransform(const Gdiplus::Matrix& m, bool withChildren, bool refresh, bool placementOnly)
{
    const RectF dirty = Base::ApplyTransform(m, withChildren, refresh, placementOnly);
    if (withChildren || Towers().empty())
        return dirty;
    // A tower never stands off its wall.
    TowersFollow(true);
    return UnionRects(dirty, GetBounds(false));
}

void CCityWallItem::RemoveCurrentBranch()
{
    const size_t before = branch_sizes::FigureCount(m_path.get());
    Base::RemoveCurrentBranch();
    // An unchanged figure count means no branch was removed, so towers and pictures can stay.
    if (size_t(branch_sizes::FigureCount(m_path.get())) == before)
        return;
    // Built from the path that remains. A tower whose centre lies outside it stood on the removed
    // branch alone and goes with it, while one where branches meet stays.
    GraphicsPath outline(Gdiplus::FillModeAlternate);
    AppendPathTo(&outline, true);
    std::vector<CItem*> off;
    for (CItem* tower : Towers())
        if (tower && !outline.IsVisible(tower->GetCenter(nullptr)))
            off.push_back(tower);
    // The towers are collected first and erased afterwards, because erasing changes the list the
    // loop above walks through.
    for (CItem* tower : off)
        EraseChildAndNotify(tower);
    RefreshTowers();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

// --- Hit tests and snapping -----------------------------------------------------------------------

void CCityWallItem::GetBodyOutline(GraphicsPath* out)
{
    if (!out)
        return;
    // Flatten alters the path it is called on, so it works on a copy and the wall keeps its
    // curves.
    std::unique_ptr<GraphicsPath> lines = CItem::CopyPath(m_path.get());
    lines->Flatten(nullptr, static_cast<Gdiplus::REAL>(kFlatness));
    std::vector<WallFigure> figures;
    BuildBodyOutline(lines.get(), StartWidths(), 1.0, out, figures);
}

// Expects lines already flattened and already at the given scale, while the widths stay in map
// units: Draw passes its zoom, GetBodyOutline passes 1. The caller's widths are left unclamped.
void CCityWallItem::BuildBodyOutline(const GraphicsPath* lines, const std::vector<int>& widths, double scale,
                                     GraphicsPath* outline, std::vector<WallFigure>& figures) const
{
    std::vector<int> clamped(widths);
    for (int& width : clamped)
        width = std::clamp(width, kMinWidth, kMaxWidth);
    BuildBranchBands(lines, clamped, std::clamp(m_properties.GetSize(), kMinWidth, kMaxWidth), scale, false, outline,
                     figures);
}

CItem* CCityWallItem::HitItem(const PointF& p, int typeCode, CItem* preferred)
{
    int part = 0;
    (void)preferred;
    return HitItemPart(p, p, typeCode, part);
}

CItem* CCityWallItem::HitItemPart(const PointF& p, const PointF& q, int typeCode, int& part)
{
    // The bounds include the towers, so this early exit loses none of them. It also caps the
    // tolerance: a point outside the bounds misses however near it lies.
    const RectF b = GetBounds(false);
    if (!(p.X >= b.X && p.X < b.X + b.Width && p.Y >= b.Y && p.Y < b.Y + b.Height))
        return nullptr;
    std::vector<CItem*>& towers = Towers();
    // Drawing goes through the list from front to back, so the last tower lies on top and is asked
    // first. Any tower comes before the wall beneath it.
    for (auto it = towers.rbegin(); it != towers.rend(); ++it)
        if (*it && (*it)->IsShown())
            if (CItem* hit = (*it)->HitItemPart(p, q, typeCode, part))
                return hit;
    // Five screen pixels in map units: 10 at zoom 0.5, 2.5 at zoom 2.
    const double tolerance = kHitPixels / UsableZoom(m_viewContext.GetZoom());
    bool hit = false;
    // The bridge tool looks for the centre line, everything else for the edge of the drawn body.
    if (typeCode == kBridgeTool) {
        hit = HitTestPathOutline(m_path.get(), p, tolerance);
    } else {
        GraphicsPath body(Gdiplus::FillModeAlternate);
        GetBodyOutline(&body);
        hit = HitTestPathOutline(&body, p, tolerance);
    }
    if (!hit)
        return nullptr;
    // Resets what a tower that was asked and missed may have left in part.
    part = 0;
    return this;
}

// A click on a tower of an unselected wall, and every deselection, go straight to the child
// template and bypass the base's own selecting. Once the wall is selected, the base handles the
// click even over a tower.
void CCityWallItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    if (select && !m_selected && HasChildOfTypeAtCursor(int(ItemType::WallTower), context))
        CCityWallParent::SetSelected(select, p, context);
    else if (select)
        Base::SetSelected(select, p, context);
    else
        CCityWallParent::SetSelected(select, p, context);
}

bool CCityWallItem::HitTestAtCursor(const CViewContext& context)
{
    if (m_selected && m_viewContext.ShowsHandles())
        return Base::HitTestAtCursor(CViewContext(context));
    const PointF& p = context.CursorPoint;
    const double tolerance = HitTolerance();
    if (HitTestPathOutline(m_path.get(), p, tolerance))
        return true;
    // The outline test measures a point off the end of its nearest segment
    // to that segment's start: a click on the outer side of a corner, where
    // the band runs on round the corner, or past the wall's last point
    // missed. Within half the tolerance of the nearest point of the centre
    // line, corners and ends included, the wall is hit (a tower stands
    // there).
    PointF a;
    PointF b;
    double distance = 0;
    // The distance found is a square, hence the squared tolerance over 4: a tolerance of 12 gives
    // 36, which is 6 units.
    return CWallTowerItem::FindNearestHostSegment(m_path.get(), p, a, b, distance) &&
           distance <= tolerance * tolerance / 4;
}

// Measured from the centre line, so the Size is added to the pixels: zoom 2 and Size 20 give 2.5 +
// 20 = 22.5.
double CCityWallItem::HitTolerance() const
{
    return kHitPixels / UsableZoom(GetCurrentZoom()) + m_properties.GetSize();
}

double CCityWallItem::GetHitZoomMargin(const CViewContext& /*context*/)
{
    // The pixel part of HitTolerance without the Size; the zoom comes from the item and not from
    // the context.
    return kHitPixels / UsableZoom(GetCurrentZoom());
}

// Snaps to the edge of the body at its full width, not to the centre line. The point is changed in
// place and also returned.
PointF CCityWallItem::SnapToEdge(PointF& p)
{
    GraphicsPath body(Gdiplus::FillModeAlternate);
    GetBodyOutline(&body);
    p = SnapPointToPath(&body, p, true, GetStrokeWidth());
    return p;
}

CCityWallItem::~CCityWallItem() = default;
