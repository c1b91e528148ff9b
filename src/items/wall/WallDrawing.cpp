// What a wall looks like: the band of its branches with its columns, the
// segment to the pointer while it is drawn, the kept outline of the band
// (its hit area and bounds), the composite with the openings and the SVG
// form.
#include "items/wall/WallItem.h"

#include "items/base/BranchedLine.h"
#include "items/base/ChildComposite.h"
#include "items/base/ExportLayers.h"
#include "items/region/DrawnArea.h"
#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kWallFlatness = 0.25;

}  // namespace

// --- Drawing --------------------------------------------------------------------------------

void CWallItem::Draw(Gdiplus::Graphics* graphics, bool simplified, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    // A zoom that is NaN, infinite, zero or negative would spoil the matrix and every pen width,
    // so the wall is drawn at 1:1 instead.
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    // Copies, because the pending segment and the device transform are applied to them while the
    // stored paths must stay in item units.
    std::unique_ptr<GraphicsPath> path = CopyPath(m_path.get());
    std::unique_ptr<GraphicsPath> base = CopyPath(m_basePath.get());
    const RectF bounds = GetBounds(false);
    // A wall without a render cache slot counts as still being drawn.
    const bool inProgress = !m_renderCacheSlot;
    const CToolSettings* tool = GetToolSettings();

    // The wall being drawn shows the stroke, or the segment to the pointer.
    if (inProgress && m_strokePath && m_strokePath->GetPointCount() > 0) {
        path->AddPath(m_strokePath.get(), true);
    } else if (inProgress && tool && HasPosition() && m_drawPoint.X != -1 && m_drawPoint.Y != -1) {
        // The pending piece starts at the path's last point, or at the item's position while the
        // path is empty. A draw point with -1 in either coordinate shows no piece at all.
        PointF last = m_position;
        if (path->GetPointCount() > 0)
            path->GetLastPoint(&last);
        const bool moved = !IsNear(last.X, m_drawPoint.X, drawn_area::kSamePointTolerance) || !IsNear(last.Y, m_drawPoint.Y, drawn_area::kSamePointTolerance);
        if (moved && tool->PenType == CToolSettings::kPenDragShape) {
            path->Reset();
            // The shape closed all round, as it is committed.
            BuildDragShapePath(path.get(), m_drawPoint, m_position, false, *tool, GetDragShapeRatio(*tool));
        } else if (moved && tool->PenType == CToolSettings::kPenLine) {
            if (!m_strokePoints.empty())
                AddScaledLines(path.get(), m_strokePoints, 1.0);
            else
                path->AddLine(last, m_drawPoint);
        } else if (moved && tool->PenType == CToolSettings::kPenBezier) {
            AddPendingBezier(path.get(), last, 1.0);
            DrawPendingBezierHandles(graphics, zoom);
        }
    }
    if (path->GetPointCount() == 0)
        return;

    // Counted after the pending piece is added, so a first figure that exists only as that piece
    // has a width too.
    const size_t figures = static_cast<size_t>(branch_sizes::FigureCount(path.get()));
    std::vector<int> widths(figures);
    for (size_t i = 0; i < figures; ++i)
        widths[i] = WidthAt(0, i);

    Gdiplus::Matrix toDevice;
    if (intoCache)
        toDevice.Translate(-bounds.X, -bounds.Y);
    // Appended, so the shift to the bounds' corner comes before the zoom. With bounds.X 100 and
    // zoom 2, x 130 lands at 60 in the cache; in the other order it would land at 160.
    toDevice.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom), Gdiplus::MatrixOrderAppend);
    path->Transform(&toDevice);
    base->Transform(&toDevice);
    if (inProgress) {
        const bool fixedShape = tool && tool->PenType == CToolSettings::kPenDragShape && tool->FixedSize;
        RectF extent(0, 0, 0, 0);
        // Taken after the transform, so the extent is in device units. It stays empty when the
        // wall has neither a position nor a fixed-size shape.
        if (HasPosition() || fixedShape)
            path->GetBounds(&extent);
        m_drawnExtent = extent;
    }

    const bool shapeEdited = ShapeEdited();
    // While a point of it is dragged the band shows its outline only.
    const bool pointDragged = m_dragOperation == DRAG_POINT && HasGrabbedPoint();
    const bool outlineOnly = (simplified && inProgress) || pointDragged || shapeEdited;
    const CWallBandProp wall = m_properties.GetBand();
    AngleLists angles;
    std::vector<std::vector<PointF>> columns;
    // Pairing must come before the path is flattened: flattening a curve adds points that the base
    // path does not have.
    if (wall.GetShowNotches()) {
        PairOutlineFigures(angles, path.get(), base.get());
        SplitPathFigures(base.get(), columns, nullptr);
    }
    // Kept before flattening, so the centre line shown while the shape is edited is drawn from the
    // real curves.
    std::unique_ptr<GraphicsPath> centre = CopyPath(path.get());
    // Flattened after the transform, so the tolerance is in device units and curves stay equally
    // smooth at any zoom.
    path->Flatten(nullptr, static_cast<Gdiplus::REAL>(kWallFlatness));

    // The gaps the openings cut into the band.
    GraphicsPath gaps(Gdiplus::FillModeAlternate);
    if (!simplified) {
        // The cuts are collected in item units and then take the same transform as the band, so
        // they stay in line with it. A simplified drawing leaves them out and shows the band
        // whole.
        CDoorWinItem::AppendHostCuts(Openings(), &gaps, nullptr, nullptr, kWallFlatness);
        if (gaps.GetPointCount() > 0)
            gaps.Transform(&toDevice);
    }
    const PointF origin(static_cast<Gdiplus::REAL>(bounds.X * zoom), static_cast<Gdiplus::REAL>(bounds.Y * zoom));
    const PointF extent(static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                        static_cast<Gdiplus::REAL>(bounds.Height * zoom));
    DrawWallBody(graphics, path.get(), base.get(), &angles, gaps.GetPointCount() > 0 ? &gaps : nullptr, zoom, origin,
                 extent, wall, widths, wall.GetStroke(), false, outlineOnly, intoCache);
    DrawWallNotches(graphics, columns, angles, wall, widths, zoom, outlineOnly);

    if (shapeEdited) {
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), static_cast<Gdiplus::REAL>(2 * zoom), Gdiplus::UnitWorld);
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        graphics->DrawPath(&pen, centre.get());
    }
}

// The base's rebuild comes first, since the openings are laid over the picture it makes. A wall's
// total bounds are its plain bounds, so both fields of the shape receive the same rectangle.
void CWallItem::RebuildComposite(bool flag, const wxString& status, bool riversTouched, const RectF& area)
{
    Base::RebuildComposite(flag, status, riversTouched, area);
    // The openings over the wall's own picture.
    CompositeShape shape;
    shape.bounds = GetBounds(false);
    shape.total = GetTotalBounds();
    RebuildChildComposite(*this, shape, area);
}

// --- The kept outline and the bounds ----------------------------------------------------------

bool CWallItem::BuildBranchOutline(size_t i, GraphicsPath& figure, const GraphicsPath*)
{
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFF0000), static_cast<Gdiplus::REAL>(WidthAt(0, i)), Gdiplus::UnitWorld);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    BuildStrokeOutline(&figure, &pen, false, kWallFlatness);
    return true;
}

// Adds the columns to the widened branches and unites the result. The angle lists stay empty when
// columns are not shown. The positive fill rule keeps only areas with a winding above zero, so the
// direction of the figures matters here.
void CWallItem::OutlinesBuilt(GraphicsPath& outline)
{
    AngleLists angles;
    if (m_properties.GetBand().GetShowNotches())
        PairOutlineFigures(angles, m_path.get(), m_basePath.get());
    AddWallNotches(&outline, m_basePath.get(), &angles, m_properties.GetBand(), 0, 1.0);
    if (outline.GetPointCount() > 0)
        MergePathFigures(&outline, ClipperLib::pftPositive, false, kWallFlatness);
}

// An empty path is answered before the cache is consulted. Whatever changes the path, the widths
// or the openings has to drop the kept bounds, as AddDoorWinChild does.
RectF CWallItem::GetBounds(bool unrotated)
{
    if (m_path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    return CachedBounds(unrotated, [this](bool u) { return MeasureBounds(u); });
}

// The order of growth matters: the band grows by its outline first, the openings join with their
// own padding, and the stroke then widens both together.
RectF CWallItem::MeasureBounds(bool unrotated)
{
    GraphicsPath outline(Gdiplus::FillModeAlternate);
    AppendPathTo(&outline, true);
    std::unique_ptr<Gdiplus::Matrix> unturn;
    // Turns the outline back about the wall's centre. The same matrix is kept for the openings,
    // which would otherwise be measured in the turned position.
    if (unrotated && m_angle != 0) {
        unturn = MakeRotation(-m_angle, GetCenter(nullptr));
        outline.Transform(unturn.get());
    }
    RectF r(0, 0, 0, 0);
    outline.GetBounds(&r);
    const auto grow = [&r](double by) {
        const auto g = static_cast<Gdiplus::REAL>(by);
        r.X -= g;
        r.Y -= g;
        r.Width += 2 * g;
        r.Height += 2 * g;
    };
    grow(m_properties.GetBand().GetOutline().GetSize());
    // The openings as they are drawn: a wide leaf's frame stands out of the
    // band by half its pen, which the padded bounds of its path hold.
    for (CItem* child : Openings()) {
        auto* opening = dynamic_cast<CDoorWinItem*>(child);
        if (!opening || !opening->IsShown() || !opening->GetPath() || opening->GetPath()->GetPointCount() == 0)
            continue;
        // A copy, so that turning it back leaves the opening's own path alone.
        std::unique_ptr<GraphicsPath> p = CopyPath(opening->GetPath());
        if (unturn)
            p->Transform(unturn.get());
        r = UnionRects(r, opening->GetPaddedPathBounds(p.get()));
    }
    const CShadowProp stroke = m_properties.GetBand().GetStroke();
    if (stroke.GetShow())
        grow(stroke.GetSize());
    const double width = std::ceil(double(r.Width));
    const double height = std::ceil(double(r.Height));
    // The margin of 2 makes up for truncation toward zero and for the fraction X loses. X 10.7 and
    // width 30.2 give 8 and 35, covering 8 to 43 around 10.7 to 40.9; X -10.7 gives -12.
    const RectF rounded(static_cast<Gdiplus::REAL>(std::trunc(double(r.X)) - 2),
                        static_cast<Gdiplus::REAL>(std::trunc(double(r.Y)) - 2),
                        static_cast<Gdiplus::REAL>(width + 4), static_cast<Gdiplus::REAL>(height + 4));
    return rounded;
}

// The allowance for wide openings is added once, however many there are. With a widest branch of
// 20, an outline of 2 and a band of 24 with its outline, one wide opening gives 20 + 7.2 + 2 =
// 29.2.
double CWallItem::GetStrokeWidth()
{
    double w = WidestWidth();
    // A wide opening stands out of the band.
    for (CItem* child : Openings())
        if (auto* opening = dynamic_cast<CDoorWinItem*>(child);
            opening && opening->CopyProperties().GetDoorDepth() == DoorDepth::Wide) {
            w += 0.3 * m_properties.GetBand().GetWidthWithOutline();
            break;
        }
    return m_properties.GetBand().GetOutline().GetSize() + w;
}

// --- SVG and the openings ---------------------------------------------------------------------

void CWallItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetBand().GetSolidFill();
    // The width of 1 is only a start value; the callback below supplies the width of each branch.
    Gdiplus::Pen pen(Gdiplus::Color(fill.GetColorWithOpacity()), 1.0f, Gdiplus::UnitWorld);
    pen.SetDashStyle(drawn_area::DashStyleOf(fill.GetStyle()));
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    line_pen::WriteBranchStrokes(svg, m_path.get(), scale, pen, [&](size_t i) { return double(WidthAt(0, i)); });
}

// Returns whether an opening was written, so false also stands for a mask without the openings
// layer or a wall with none shown. With selectedOnly, unselected openings are passed over.
bool CWallItem::WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool, bool selectedOnly, double scale)
{
    if (!HasLayer(layerMask, EXPORT_LAYER_OPENINGS))
        return false;
    bool any = false;
    for (CItem* opening : Openings()) {
        if (!opening || !opening->IsShown() || (selectedOnly && !opening->IsSelected()))
            continue;
        opening->WriteSvg(svg, scale);
        any = true;
    }
    return any;
}

// Picks openings by the same tests as WriteChildrenSvg. They are drawn in full and without the
// shift to a cache's corner, so the target must use the plain zoomed coordinates.
bool CWallItem::DrawChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool, bool selectedOnly, double zoom)
{
    if (!graphics || !HasLayer(layerMask, EXPORT_LAYER_OPENINGS))
        return false;
    bool any = false;
    for (CItem* opening : Openings()) {
        if (!opening || !opening->IsShown() || (selectedOnly && !opening->IsSelected()))
            continue;
        opening->Draw(graphics, false, false, zoom);
        any = true;
    }
    return any;
}
