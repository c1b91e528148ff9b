// A wall tower's placement on its wall, its bounds, moves, records and its
// record in the archive. It never moves its outline: a move or transform
// moves its position, and a new placement on the wall builds the outline
// again at the nearest point of the wall, turned with the wall there.
#include "items/walltower/WallTowerItem.h"

#include "records/MapArchive.h"

#include <cmath>
#include <numbers>
#include <limits>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kFlatness = 0.25;
// Widths and heights of bounds are rounded up only below this magnitude
// (beyond it a float holds whole numbers only).
constexpr double kRoundableExtent = 8388608.0;

// Either coordinate at -1 marks the point as unset, so (-1, 40) is as unset as the (-1, -1) that
// CompleteCreation leaves.
bool IsSetPoint(const PointF& p)
{
    return p.X != -1 && p.Y != -1;
}

double RoundedUp(double v)
{
    return std::fabs(v) < kRoundableExtent ? std::ceil(v) : v;
}

}  // namespace

// --- Construction and copies ------------------------------------------------------------

CWallTowerItem::CWallTowerItem()
{
    m_canBlockLight = true;
    m_hasShapeControlPoints = false;
    m_selectionBox.ShowHandles = false;
    m_selectionBox.ShowRotateHandle = false;
    ApplyToolSettings(CWallTowerToolSettings());
}

CWallTowerItem::CWallTowerItem(const CWallTowerItem& other) : Base(other)
{
    CopyTowerFields(other);
}

CWallTowerItem& CWallTowerItem::operator=(const CWallTowerItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        CopyTowerFields(other);
    }
    return *this;
}

void CWallTowerItem::CopyTowerFields(const CWallTowerItem& other)
{
    m_canBlockLight = true;
    m_hasShapeControlPoints = false;
    m_hostProperties = other.m_hostProperties;
    m_shape = other.m_shape;
    // The rotation goes with the outline it turned: a copy's texture stays
    // turned with the wall.
    m_rotation = other.m_rotation;
    m_selectionBox.ShowHandles = false;
    m_selectionBox.ShowRotateHandle = false;
    // The original's wall is not the copy's: with the host cleared, FindHost takes the copy's own
    // parent at its next placement.
    SetHost(nullptr);
}

void CWallTowerItem::SetShape(int shape)
{
    m_shape = shape >= kSquare && shape <= kPolygon ? shape : kSquare;
}

void CWallTowerItem::ApplyToolSettings(const CToolSettings& settings)
{
    Base::ApplyToolSettings(settings);
    if (settings.DrawShape >= kSquare && settings.DrawShape <= kPolygon)
        m_shape = settings.DrawShape;
}

// --- Host and placement -------------------------------------------------------------------------

CItem* CWallTowerItem::FindHost()
{
    // A host already set is kept without asking the parent again; with neither, the result is
    // null.
    if (!Host())
        if (CItem* parent = GetParent())
            SetHost(parent);
    return Host();
}

// Compares squared distances over the flattened figures and hands back the ends of the nearest
// segment. On false, a, b and distanceSquared keep the values the caller gave them.
bool CWallTowerItem::FindNearestHostSegment(const GraphicsPath* hostPath, const PointF& target, PointF& a,
                                           PointF& b, double& distanceSquared)
{
    if (!hostPath || hostPath->GetPointCount() < 2)
        return false;
    double best = std::numeric_limits<double>::infinity();
    bool found = false;
    // Each figure is walked on its own, so the jump from the end of one to the start of the next
    // never counts as a segment.
    for (const auto& figure : SplitFigures(hostPath)) {
        figure->Flatten(nullptr, static_cast<Gdiplus::REAL>(kFlatness));
        const std::vector<PointF> points = figure->GetPoints();
        // Consecutive points only: a closed figure's way back to its start
        // is no segment to stand on; a segment of no length has no
        // direction.
        for (size_t j = 0; j + 1 < points.size(); ++j) {
            if (points[j].Equals(points[j + 1]))
                continue;
            const double d = GetSegmentDistanceSquared(points[j], points[j + 1], target);
            // Strictly nearer: where two segments are equally near, as at a shared corner, the
            // earlier one gives the tower its direction.
            if (d < best) {
                best = d;
                a = points[j];
                b = points[j + 1];
                found = true;
            }
        }
    }
    if (found)
        distanceSquared = best;
    return found;
}

// Appends the tower's outline to out and sets m_position and m_rotation to match. Without a
// segment all three stay as they were.
void CWallTowerItem::PlaceOnHostPath(GraphicsPath* out, const GraphicsPath* hostPath, const PointF& target)
{
    PointF a;
    PointF b;
    double distance = 0;
    if (!out || !FindNearestHostSegment(hostPath, target, a, b, distance))
        return;
    m_position = ClosestPointOnSegment(a, b, target);
    const auto s = static_cast<Gdiplus::REAL>(m_properties.GetSize() / 2);
    const CToolSettings* tool = GetToolSettings();
    // A clone, because shape, ratio and centring are forced for the placement while the item's own
    // settings must stay; the other options, such as the side count, carry over.
    std::unique_ptr<CToolSettings> settings(tool ? tool->Clone() : new CWallTowerToolSettings());
    settings->DrawShape = m_shape;
    settings->FixedRatio = true;
    settings->FromCenter = true;
    GraphicsPath shape(Gdiplus::FillModeAlternate);
    BuildDragShapePath(&shape, PointF(m_position.X - s, m_position.Y - s), m_position, false, *settings, 1.0);
    // A GetAngle of pi/2 turns the tower by 0 degrees, one of 0 by 90. Draw later turns the body's
    // texture by the same value.
    m_rotation = 90.0 - CUtilities::GetAngle(a, b) * 180.0 / std::numbers::pi;
    // Turning about m_position keeps the centre on the wall, and turning before AddPath leaves
    // points already in out alone.
    shape.Transform(MakeRotation(m_rotation, m_position).get());
    out->AddPath(&shape, false);
}

// out need not be m_path: Draw passes its own copy for the tower under the pointer, and m_position
// and m_rotation follow the pointer all the same.
void CWallTowerItem::RebuildOnHost(GraphicsPath* out, const PointF& target)
{
    CItem* host = Host();
    if (!host || !out)
        return;
    PlaceOnHostPath(out, host->GetPath(), target);
    RefitBox();
}

void CWallTowerItem::RefitBox()
{
    InvalidateGeometry();
    RebuildSelectionBox();
}

bool CWallTowerItem::PlaceAgain(const PointF& target)
{
    std::unique_ptr<GraphicsPath> kept = CopyPath(m_path.get());
    // Emptied first because the placement appends: otherwise old and new outlines would both be in
    // m_path, and the point count below could not tell success from failure.
    m_path->Reset();
    RebuildOnHost(m_path.get(), target);
    if (m_path->GetPointCount() > 0)
        return true;
    // No wall or no segment under it: the tower keeps the outline it had,
    // so that it is never left (or saved) without one.
    m_path = std::move(kept);
    RefitBox();
    return false;
}

void CWallTowerItem::ApplyHostProperties(const CCityWallProperties& wall)
{
    m_hostProperties = wall;
    FindHost();
    // The old position is the target, so the tower moves to the point of the wall's present path
    // nearest to where it stood.
    PlaceAgain(m_position);
    if (Host())
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

// --- Committing ------------------------------------------------------------------------------------

bool CWallTowerItem::HasStrokeStart() const
{
    return IsSetPoint(m_drawPoint) || HasPosition();
}

void CWallTowerItem::CompleteCreation(const CCreationContext& context)
{
    if (context.textures)
        m_textureLibrary = context.textures;
    if (context.cacheSlot)
        AttachRenderCache(context.cacheSlot);
    else
        m_id = NextId();
    // The draw point goes before m_position and must be read before the next line clears it.
    PlaceAgain(IsSetPoint(m_drawPoint) ? m_drawPoint : m_position);
    m_drawPoint = PointF(-1, -1);
    RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

// --- Bounds, hit tests and moves ----------------------------------------------------------------

RectF CWallTowerItem::GetPathBounds(const GraphicsPath* path) const
{
    // A null or empty path counts as an empty box at the origin, which a shown edge still widens:
    // size 4 gives (-4, -4, 8, 8).
    RectF r(0, 0, 0, 0);
    if (path && path->GetPointCount() > 0)
        path->GetBounds(&r);
    double x = r.X;
    double y = r.Y;
    double w = r.Width;
    double h = r.Height;
    const CWallEdgeProp edge = m_properties.GetWallEdge();
    if (edge.GetShow()) {
        // The edge adds its full size on each side: with size 4, x 10.6 and width 20.2 become 6.6
        // and 28.2, then 6 and 29 after rounding.
        const double grow = edge.GetSize();
        x -= grow;
        y -= grow;
        w += 2 * grow;
        h += 2 * grow;
    }
    return RectF(static_cast<Gdiplus::REAL>(std::trunc(x)), static_cast<Gdiplus::REAL>(std::trunc(y)),
                 static_cast<Gdiplus::REAL>(RoundedUp(w)), static_cast<Gdiplus::REAL>(RoundedUp(h)));
}

RectF CWallTowerItem::GetBounds(bool)
{
    const GraphicsPath* path = m_path.get();
    if (!path)
        return GetPathBounds(path);
    const CWallEdgeProp edge = m_properties.GetWallEdge();
    const bool shown = edge.GetShow();
    const double size = shown ? edge.GetSize() : 0;
    // The bounds depend on just these three values, so they are measured again when one differs. A
    // hidden edge counts as size 0, and changing its size keeps the stored bounds.
    if (m_measured.stamp != path->GetChangeStamp() || m_measured.edge != shown || m_measured.edgeSize != size)
        m_measured = {path->GetChangeStamp(), shown, size, GetPathBounds(path)};
    return m_measured.bounds;
}

void CWallTowerItem::AppendPathTo(GraphicsPath* out, bool)
{
    if (!out)
        return;
    out->AddPath(m_path.get(), false);
    const CWallEdgeProp edge = m_properties.GetWallEdge();
    if (!edge.GetShow())
        return;
    // Nothing is drawn with this pen: it lends its width, caps and joins to the outline. An edge
    // of 4 makes it 6 wide, one more on either side of the line.
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFF0000), static_cast<Gdiplus::REAL>(edge.GetSize() + 2.0));
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    BuildStrokeOutline(out, &pen, false, kFlatness);
}

int CWallTowerItem::GetPointCount()
{
    if (m_path->GetPointCount() == 0 && !m_renderCacheSlot && IsSetPoint(m_drawPoint))
        return 1;
    return Base::GetPointCount();
}

void CWallTowerItem::MoveCenterTo(const PointF& p, bool)
{
    m_position = p;
}

int CWallTowerItem::HitBoxHandle(const PointF& p, bool& onRotate)
{
    // The whole box acts as a single handle, 1 inside and 0 outside, and there is none for
    // rotation. Its right and bottom sides are left out: x 10 with width 20 takes 10 but not 30.
    onRotate = false;
    m_rotateHandleHot = false;
    const RectF r = GetBounds(false);
    return p.X >= r.X && p.Y >= r.Y && p.X < r.X + r.Width && p.Y < r.Y + r.Height ? 1 : 0;
}

bool CWallTowerItem::HitTestAtCursor(const CViewContext& context)
{
    FigureList figures = SplitFigures(m_path.get());
    return !figures.empty() && figures[0]->IsVisible(context.CursorPoint);
}

CItem* CWallTowerItem::HitItem(const PointF& p, int, CItem*)
{
    return HitTest(p, CViewContext(m_viewContext)) ? this : nullptr;
}

CItem* CWallTowerItem::HitItemPart(const PointF& p, const PointF&, int, int& part)
{
    if (!HitTest(p, CViewContext(m_viewContext)))
        return nullptr;
    part = 0;
    return this;
}

RectF CWallTowerItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    // Taken before the move, so that the result covers the old place as well as the new.
    const RectF before = GetBounds(false);
    PointF moved = m_position;
    // Just the position goes through the matrix. A scale or turn in it leaves the tower's size and
    // rotation alone, as these come from the record and the wall.
    m.TransformPoints(&moved, 1);
    m_position = moved;
    // A tower of the map snaps back onto its wall; the in-progress one only
    // moves.
    if (m_renderCacheSlot) {
        FindHost();
        PlaceAgain(m_position);
        if (refresh && Host())
            UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }
    InvalidateGeometry();
    return UnionRects(before, GetBounds(false));
}

RectF CWallTowerItem::Drag(const PointF& from, const PointF& to, bool, bool)
{
    Gdiplus::Matrix move;
    move.Translate(to.X - from.X, to.Y - from.Y);
    const RectF dirty = UnionRects(Transform(move, false), GetBounds(false));
    UpdateRenderCache(false, dirty);
    return dirty;
}

// --- Records --------------------------------------------------------------------------------------

bool CWallTowerItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    bool footprint = false;
    if (const auto* tower = dynamic_cast<const CWallTowerProperties*>(properties)) {
        const CWallTowerProperties record(*tower);
        if (m_properties == record || IsLockedProperties())
            return false;
        if (m_properties.DiffersOnlyInName(record)) {
            m_properties = record;
            m_properties.SetAllValid();
            return true;
        }
        const CWallEdgeProp edge = m_properties.GetWallEdge();
        const CWallEdgeProp incoming = record.GetWallEdge();
        footprint = edge.GetSize() != incoming.GetSize() || edge.GetShow() != incoming.GetShow() ||
                    m_properties.GetSize() != record.GetSize();
        m_properties = record;
        m_properties.SetAllValid();
        InvalidateGeometry();
        // The in-progress tower takes the record for its next placement.
        if (!m_renderCacheSlot) {
            RefitBox();
            return true;
        }
    } else if (const std::optional<CRecordLook> look = properties->LookGivenTo(ItemType::WallTower)) {
        // The looks a tower shares with its wall; its size and name stay.
        CWallTowerProperties looks = m_properties;
        if (look->color)
            looks.SetColor(*look->color);
        if (look->roof)
            looks.SetRoof(*look->roof);
        if (look->texture)
            looks.SetTexture(*look->texture);
        if (look->wallEdge)
            looks.SetWallEdge(*look->wallEdge);
        m_properties = looks;
        m_properties.SetAllValid();
        // The looks are not compared with the old ones, so the wall is drawn again even if the
        // edge stayed the same.
        footprint = true;
    } else {
        return false;
    }
    FindHost();
    // The outline is placed with the new size first, then the tower's cache is updated, and the
    // wall comes last so that its picture shows the finished tower.
    PlaceAgain(m_position);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    if (CItem* host = Host()) {
        // The wall draws around a changed footprint; else only its picture
        // with the towers over it is made again.
        if (footprint)
            host->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        else
            host->RebuildComposite(false, wxString());
    }
    return true;
}

// --- The archive ----------------------------------------------------------------------------------

void CWallTowerItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    const bool storing = archive.IsStoring();
    // Only reading can meet the older layout: storing writes the full element whatever version is
    // passed.
    if (!storing && !IsFormatAtLeast(major, minor, CWallTowerProperties::kFullRecordSince)) {
        // Older files hold the shared child layout (paths, position, record).
        TChildItem::Serialize(archive, major, minor, snapshot);
        return;
    }
    archive.BeginItemElement(ItemType::WallTower);
    CItem::Serialize(archive, major, minor, snapshot);
    ExchangePaths(archive);
    // Exchanged through a local, so that a number read from the file passes SetShape, where an
    // unknown one becomes kSquare.
    int32_t shape = m_shape;
    if (archive.ExchangeInt(PropertyKey::Type, shape) && !storing)
        SetShape(shape);
    if (storing)
        archive.WritePoint(PropertyKey::Position, m_position);
    else
        (void)archive.ReadPoint(PropertyKey::Position, m_position);
    // The outline is read, not placed again, so the angle it was turned by has to come with it; a
    // NaN or infinity becomes 0.
    double rotation = m_rotation;
    if (archive.ExchangeDouble(PropertyKey::Angle, rotation) && !storing)
        m_rotation = std::isfinite(rotation) ? rotation : 0.0;
    m_properties.Serialize(archive);
    if (!storing && archive.IsOk()) {
        // The side count is no part of the file: a polygon keeps the one
        // its outline shows, so that it is placed again as the same polygon.
        const int sides = m_path->GetPointCount() - 1;
        // A polygon's last point repeats its first, so 7 points mean 6 sides; an empty path gives
        // -1 and fails the range test.
        if (m_shape == kPolygon && sides >= kMinSides && sides <= kMaxSides) {
            const CToolSettings* tool = GetToolSettings();
            std::unique_ptr<CToolSettings> settings(tool ? tool->Clone() : new CWallTowerToolSettings());
            settings->DrawShape = kPolygon;
            settings->PolygonSides = sides;
            ApplyToolSettings(*settings);
        }
        RefitBox();
    }
    archive.EndSection();
}

CWallTowerItem::~CWallTowerItem() = default;
