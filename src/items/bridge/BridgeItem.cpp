// The bridge item: construction and copying, the points the tool adds, its
// hit tests and bounds, joining a second bridge and its element in files.
#include "items/bridge/BridgeItem.h"

#include "records/MapArchive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Both the branch outlines and the measured bounds are built with this one tolerance, so curves
// are approximated alike in each.
constexpr double kFlatness = 0.25;

}  // namespace

// --- Construction and copying -------------------------------------------------------

CBridgeItem::CBridgeItem()
{
    m_hasShapeControlPoints = false;
    m_selectionBox.CornersOnly = true;
}

CBridgeItem::CBridgeItem(const CBridgeItem& other) : Base(other)
{
    // Set again after the base copy, so a copy offers corners only whatever state the base leaves
    // the box in.
    m_selectionBox.CornersOnly = true;
}

CBridgeItem& CBridgeItem::operator=(const CBridgeItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        m_selectionBox.CornersOnly = true;
    }
    return *this;
}

// The branch outline and GetBounds both shape their pens here, so the area that can be hit and the
// measured box follow the same joins and ends.
void CBridgeItem::ShapeDeckPen(Gdiplus::Pen& pen)
{
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetMiterLimit(static_cast<Gdiplus::REAL>(kMitreLimit));
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
}

// --- Turns ------------------------------------------------------------------------------

double CBridgeItem::TurnAngle(const PointF& a, const PointF& b, const PointF& c)
{
    // The remainder brings the angle within pi of zero, so 3pi/2 becomes -pi/2. It can also yield
    // -pi itself, which the next step moves to pi so that straight on has one value only.
    double turn = std::remainder(CUtilities::GetAngleBetween(b, a, c), 2 * std::numbers::pi);
    if (turn <= -std::numbers::pi)
        turn += 2 * std::numbers::pi;
    return turn;
}

bool CBridgeItem::IsSharpTurn(const PointF& a, const PointF& b, const PointF& c)
{
    // The angle lies between the two legs at b, so a small value means doubling back: 45 degrees
    // is sharp, 90 is not, and exactly 60 is not either.
    return std::fabs(TurnAngle(a, b, c)) < std::numbers::pi / 3;
}

// --- Drawing points -----------------------------------------------------------------------

bool CBridgeItem::RefusesLinePoint(const PointF& p)
{
    if (DrawingTool().PenType != CToolSettings::kPenLine || !m_strokePoints.empty())
        return false;
    // A direction needs two points. With two widths listed but one figure in the path, the last
    // points still belong to the previous branch and must not limit the new one.
    const int count = m_path->GetPointCount();
    // A branch just started (its width listed, no figure yet) turns freely.
    if (count < 2 || size_t(branch_sizes::FigureCount(m_path.get())) < StartWidths().size())
        return false;
    const std::vector<PointF> points = m_path->GetPoints();
    const PointF& last = points[size_t(count) - 1];
    // A click on the last point gives no direction to measure, so it is left to the base.
    if (IsSamePoint(p, last))
        return false;
    return IsSharpTurn(points[size_t(count) - 2], last, p);
}

void CBridgeItem::AddDrawingPoint(const PointF& p)
{
    if (HasPosition() && RefusesLinePoint(p))
        return;
    Base::AddDrawingPoint(p);
}

// --- Hit tests, widths and bounds ---------------------------------------------------------

bool CBridgeItem::BuildBranchOutline(size_t i, GraphicsPath& figure, const GraphicsPath*)
{
    // List 0 holds the Size, the only width a bridge has. The colour has no effect, as the pen
    // only shapes an outline.
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), static_cast<Gdiplus::REAL>(WidthAt(0, i)));
    ShapeDeckPen(pen);
    BuildStrokeOutline(&figure, &pen, false, kFlatness);
    return true;
}

bool CBridgeItem::HitTestAtCursor(const CViewContext& context)
{
    if (m_selected && context.ShowsHandles())
        return CItem::HitTestAtCursor(context);
    const PointF p = context.CursorPoint;
    const RectF b = GetBounds(false);
    // A cheap rejection before the deck is assembled. The right and bottom edges are outside: a
    // box from 10 with width 20 takes 10 but not 30.
    if (!(p.X >= b.X && p.Y >= b.Y && p.X < b.X + b.Width && p.Y < b.Y + b.Height))
        return false;
    GraphicsPath deck(Gdiplus::FillModeWinding);
    AppendPathTo(&deck, false);
    // Winding fill keeps places where branches overlap inside the deck; alternate fill could turn
    // them into holes. It is set again in case the append changed it.
    deck.SetFillMode(Gdiplus::FillModeWinding);
    return deck.GetPointCount() > 0 && deck.IsVisible(p);
}

double CBridgeItem::BoundsPenWidth() const
{
    // The pen is centred on the line, so two railing widths put one beyond each deck edge: a deck
    // of 20 with railings of 3 gives 26, or 13 to either side.
    double width = WidestWidth();
    if (m_properties.GetRailingShow())
        width += 2.0 * std::max(0, m_properties.GetRailingWidth());
    return width;
}

std::tuple<bool, int, bool, int> CBridgeItem::BoundsKey() const
{
    // Besides the branch widths, these are the properties GetBounds depends on; another one read
    // there belongs here too.
    return {m_properties.GetRailingShow(), m_properties.GetRailingWidth(), m_properties.GetPostsShow(),
            m_properties.GetPostsWidth()};
}

RectF CBridgeItem::GetBounds(bool unrotated)
{
    // An X or Y of -1 marks the box as not measured. The unturned box neither reads nor fills this
    // cache.
    const RectF cached = m_cachedBounds;
    if (!unrotated && cached.X != -1 && cached.Y != -1)
        return cached;
    if (m_path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    // Work on a copy, since stroking and turning would otherwise alter the centre line itself.
    std::unique_ptr<GraphicsPath> deck = CItem::CopyPath(m_path.get());
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), static_cast<Gdiplus::REAL>(BoundsPenWidth()));
    ShapeDeckPen(pen);
    BuildStrokeOutline(deck.get(), &pen, false, kFlatness);
    if (unrotated && m_angle != 0) {
        const std::unique_ptr<Gdiplus::Matrix> turn = CItem::MakeRotation(-m_angle, GetCenter(nullptr));
        deck->Transform(turn.get());
    }
    RectF r(0, 0, 0, 0);
    deck->GetBounds(&r);
    double grow = 0;
    if (m_properties.GetPostsShow())
        grow = std::max(0, m_properties.GetPostsWidth()) * std::numbers::sqrt2;
    // Each edge is rounded outwards by itself, and the size is taken from the rounded edges. With
    // X 5.3, width 40 and posts of 10 (grow 14.14), left is -9, right is 60 and the width 69.
    const double left = std::floor(r.X - grow);
    const double top = std::floor(r.Y - grow);
    const double right = std::ceil(double(r.X) + r.Width + grow);
    const double bottom = std::ceil(double(r.Y) + r.Height + grow);
    const RectF bounds(static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top),
                       static_cast<Gdiplus::REAL>(right - left), static_cast<Gdiplus::REAL>(bottom - top));
    if (!unrotated)
        m_cachedBounds = bounds;
    return bounds;
}

RectF CBridgeItem::GetOuterBounds()
{
    // The estimate below is not stored in the cache, so GetBounds still measures exactly when
    // asked.
    const RectF cached = m_cachedBounds;
    if (cached.X != -1 && cached.Y != -1)
        return cached;
    if (m_path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    // The outline lies within half the pen's width times the mitre limit
    // of the figures' points (curves keep within their control points),
    // the posts beyond it; a unit more for the rounding.
    RectF r(0, 0, 0, 0);
    m_path->GetBounds(&r);
    // For a pen of 26 this is 0.5 * 26 * 2 + 1 = 27; posts of 10 raise it to 41.14, rounded up to
    // 42 on every side.
    double grow = 0.5 * BoundsPenWidth() * std::max(kMitreLimit, 2.0) + 1;
    if (m_properties.GetPostsShow())
        grow += std::max(0, m_properties.GetPostsWidth()) * std::numbers::sqrt2;
    const auto by = static_cast<Gdiplus::REAL>(std::ceil(grow));
    r.Inflate(by, by);
    return r;
}

double CBridgeItem::GetStrokeWidth()
{
    return double(WidestWidth()) + m_properties.GetRailingWidth();
}

// --- Joining ------------------------------------------------------------------------------

void CBridgeItem::JoinBridge(CBridgeItem& other)
{
    // The join comes first because the width list must be fitted to the joined figures before the
    // box and the drawing are renewed from them.
    JoinLinearItem(&other, false);
    FitWidthLists();
    RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    // The joined bridge's Size stands for it again (setting it sets its bit).
    m_properties.SetSize(m_properties.GetSize());
}

void CBridgeItem::TakeGeometryFrom(CItem& incoming)
{
    if (auto* bridge = dynamic_cast<CBridgeItem*>(&incoming))
        JoinBridge(*bridge);
    else
        Base::TakeGeometryFrom(incoming);
}

// --- The archive ------------------------------------------------------------------------

void CBridgeItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    // The layout is the one of the file's own format, as the record's is.
    int fileMajor = 0;
    int fileMinor = 0;
    archive.GetFileVersion(&fileMajor, &fileMinor);
    // Storing takes this layout whatever version the archive reports; only reading an older file
    // goes past it.
    if (archive.IsStoring() || IsFormatAtLeast(fileMajor, fileMinor, CBridgeProperties::kFullRecordSince)) {
        Base::Serialize(archive, major, minor, snapshot);
        return;
    }
    // Older files: the child element, its branches taking the record's Size.
    StartWidths().clear();
    SerializeChildLayout(archive, major, minor, snapshot);
}

CBridgeItem::~CBridgeItem() = default;
