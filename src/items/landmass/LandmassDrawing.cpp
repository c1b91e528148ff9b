// How a landmass puts itself on a graphics: the river mouths cut out of its
// coastline, its fill, background image, texture and shadow, its outline,
// and, for the landmass being drawn, the pending stretch towards the
// pointer and the start marker; the clicks that build its outline; its SVG
// element; its fractal edges.
//
// Draw works in device units: the outline scaled by the zoom (and moved to
// the bitmap's origin when drawing into the cache). The map root draws
// nothing of its own. The graphics is left as it was found (clip, transform
// and quality are saved and restored), but for the render cache's own.
#include "items/landmass/LandmassItem.h"

#include "render/svg/SVGWriter.h"
#include "items/landmass/LandmassClip.h"
#include "render/PathClipper.h"

#include <cmath>
#include <functional>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using landmass_clip::PathPtr;

namespace {

// Two points closer than this on both axes are one point.
constexpr double kSamePointTolerance = 0.5;
// Flatness of the coastline band of the river cut-out.
constexpr double kBandFlatness = 0.25;
// The band of the river cut-out is this much wider than the outline.
constexpr double kBandExtraWidth = 2.0;
// The outline of a landmass being drawn whose outline is hidden.
constexpr Gdiplus::ARGB kHiddenOutlineColor = 0xFF000000;
constexpr double kHiddenOutlineWidth = 2.0;
// What a cleared part of the landmass's own picture holds.
constexpr Gdiplus::ARGB kClearPicture = 0x00FFFFFF;
// The Fill edit operation, and its DrawShape that draws with the pen.
constexpr int kEditFill = 3;
constexpr int kDrawShapePen = 3;

bool NearBoth(const PointF& a, const PointF& b)
{
    return CUtilities::IsNear(a.X, b.X, kSamePointTolerance) && CUtilities::IsNear(a.Y, b.Y, kSamePointTolerance);
}

bool IsSetPoint(const PointF& p)
{
    return p.X != -1 && p.Y != -1;
}

// Scale by zoom about the origin, then move by minus shift.
std::unique_ptr<Gdiplus::Matrix> DeviceMatrix(double zoom, const PointF& shift)
{
    auto m = std::make_unique<Gdiplus::Matrix>();
    m->Translate(-shift.X, -shift.Y, Gdiplus::MatrixOrderAppend);
    m->Scale(static_cast<float>(zoom), static_cast<float>(zoom), Gdiplus::MatrixOrderPrepend);
    return m;
}

// The landmass's outline pen: round caps and joins.
std::unique_ptr<Gdiplus::Pen> OutlinePen(Gdiplus::ARGB color, double width)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(0xFFFF0000), 1.0f);
    pen->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    pen->SetColor(Gdiplus::Color(color));
    pen->SetWidth(static_cast<float>(width));
    return pen;
}

}  // namespace

// --- Draw -------------------------------------------------------------------

void CLandmassItem::Draw(Gdiplus::Graphics* graphics, bool beingDrawn, bool intoCache, double zoom)
{
    // The map root has no shape of its own to draw.
    if (!graphics || m_isBase)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    // A cache graphics is the render cache's own, made for this one draw and
    // dropped after it: it is not restored. (The drawing library sets up a
    // graphics' stack of saved states on its first save, which costs more
    // than drawing a small landmass.)
    const bool restored = !intoCache;
    const Gdiplus::GraphicsState state = restored ? graphics->Save() : Gdiplus::GraphicsState(0);

    // The working path in device units.
    const PointF shift = intoCache ? OwnPictureOrigin() : PointF(0, 0);
    const std::unique_ptr<Gdiplus::Matrix> toDevice = DeviceMatrix(zoom, shift);
    PathPtr p = landmass_clip::Copy(m_path.get());
    p->Transform(toDevice.get());
    RectF box(0, 0, 0, 0);
    p->GetBounds(&box);

    const bool moving = m_viewContext.Moving;
    if (moving && intoCache)
        SetGraphicsQuality(graphics, 0);
    // The clip in force from here on, as a path.
    const PathPtr clip = landmass_clip::VisibleClip(graphics);
    const PathPtr mouths = moving ? nullptr : RiverMouths(*p, *toDevice, zoom);

    const CViewContext& context = m_viewContext;
    // A landmass whose shape is edited keeps its land, its outline shown.
    const bool editedShape = context.ShowsShapePoints() && m_selected;
    const COutlineProp outline = m_properties.GetOutline();
    bool pendingAdded = false;
    const auto paint = [&](Gdiplus::Graphics* graphics, const GraphicsPath* within) {
        if (!beingDrawn && !moving)
            DrawFills(graphics, *p, box, intoCache, zoom, within);
        if (!(outline.GetShow() || beingDrawn || moving || editedShape))
            return;
        if (m_renderCacheSlot) {
            const std::unique_ptr<Gdiplus::Pen> pen =
                OutlinePen(outline.GetColorWithOpacity(), outline.GetSize() * zoom);
            graphics->DrawPath(pen.get(), p.get());
            return;
        }
        if (!pendingAdded)
            AddPendingShape(graphics, *p, zoom);
        pendingAdded = true;
        // A hidden outline shows opaque black, 2 x zoom wide.
        const std::unique_ptr<Gdiplus::Pen> pen =
            outline.GetShow() ? OutlinePen(outline.GetColorWithOpacity(), outline.GetSize() * zoom)
                              : OutlinePen(kHiddenOutlineColor, kHiddenOutlineWidth * zoom);
        RectF extent(0, 0, 0, 0);
        if (HasPosition())
            p->GetBounds(&extent);
        m_drawnExtent = extent;
        graphics->DrawPath(pen.get(), p.get());
    };
    // With river mouths, the land is drawn whole, and then again in a box
    // of whole units round each mouth, cleared first, with the mouths cut
    // out: a clip with curved holes changes the antialiased pixels of what
    // is drawn under it anywhere by a level, and the pixels away from the
    // mouths stay those of the land drawn whole.
    const auto paintCut = [&](Gdiplus::Graphics* into, const GraphicsPath* visible) {
        paint(into, visible);
        for (const auto& mouth : SplitFigures(mouths.get())) {
            RectF m(0, 0, 0, 0);
            mouth->GetBounds(&m);
            const float x0 = std::floor(m.X) - 1, y0 = std::floor(m.Y) - 1;
            const RectF around(x0, y0, std::ceil(m.X + m.Width) + 1 - x0, std::ceil(m.Y + m.Height) + 1 - y0);
            const PathPtr box = landmass_clip::RectanglePath(around);
            const PathPtr near = landmass_clip::Combine(visible, box.get(), CPathClipper::OperationIntersection);
            const PathPtr cut = landmass_clip::Combine(near.get(), mouths.get(), CPathClipper::OperationDifference);
            RectF shown(0, 0, 0, 0);
            near->GetBounds(&shown);
            if (shown.Width <= 0 || shown.Height <= 0)
                continue;
            into->SetClip(shown, Gdiplus::CombineModeReplace);
            into->Clear(Gdiplus::Color(kClearPicture));
            if (landmass_clip::IsEmpty(cut.get()))
                continue;
            landmass_clip::SetClip(into, cut.get());
            paint(into, cut.get());
        }
    };
    if (landmass_clip::IsEmpty(mouths.get())) {
        paint(graphics, clip.get());
    } else if (intoCache) {
        paintCut(graphics, clip.get());
    } else if (!PaintThroughPicture(graphics, zoom, paintCut)) {
        // The mouths are left out of everything the landmass draws.
        const PathPtr cut = landmass_clip::Combine(clip.get(), mouths.get(), CPathClipper::OperationDifference);
        landmass_clip::SetClip(graphics, cut.get());
        paint(graphics, cut.get());
    }

    if (!m_renderCacheSlot && beingDrawn)
        DrawPointMarker(graphics, m_position, zoom);
    if (restored)
        graphics->Restore(state);
}

bool CLandmassItem::PaintThroughPicture(
    Gdiplus::Graphics* graphics, double zoom,
    const std::function<void(Gdiplus::Graphics*, const GraphicsPath*)>& paint)
{
    // Drawn onto another graphics as the view lays the landmass's own
    // picture: into a picture of the landmass's bounds at the zoom, laid
    // unscaled on whole pixels. Under any other transform, or when the
    // picture cannot be made, false.
    if (!MovesByWholePixels(graphics))
        return false;
    const RectF b = GetBounds(false);
    const double left = std::floor(b.X * zoom) - 1, top = std::floor(b.Y * zoom) - 1;
    const double right = std::ceil((b.X + b.Width) * zoom) + 1, bottom = std::ceil((b.Y + b.Height) * zoom) + 1;
    RectF visible(0, 0, 0, 0);
    graphics->GetVisibleClipBounds(&visible);
    const double x0 = std::max(left, std::floor(double(visible.X)));
    const double y0 = std::max(top, std::floor(double(visible.Y)));
    const double x1 = std::min(right, std::ceil(double(visible.X) + visible.Width));
    const double y1 = std::min(bottom, std::ceil(double(visible.Y) + visible.Height));
    if (x1 <= x0 || y1 <= y0)
        return true;
    if (!Gdiplus::Bitmap::IsAllocatable(x1 - x0, y1 - y0))
        return false;
    Gdiplus::Bitmap picture(int(x1 - x0), int(y1 - y0), Gdiplus::PixelFormat32bppPARGB);
    if (picture.GetLastStatus() != Gdiplus::Ok)
        return false;
    {
        Gdiplus::Graphics own(&picture);
        own.SetSmoothingMode(graphics->GetSmoothingMode());
        own.SetInterpolationMode(graphics->GetInterpolationMode());
        own.Clear(Gdiplus::Color(kClearPicture));
        own.TranslateTransform(float(-x0), float(-y0));
        const PathPtr area = landmass_clip::VisibleClip(&own);
        paint(&own, area.get());
    }
    graphics->DrawImage(&picture, RectF(float(x0), float(y0), float(x1 - x0), float(y1 - y0)), 0, 0,
                        float(x1 - x0), float(y1 - y0), Gdiplus::UnitPixel);
    return true;
}

landmass_clip::PathPtr CLandmassItem::RiverMouths(const GraphicsPath& outline, const Gdiplus::Matrix& toDevice,
                                                  double zoom)
{
    std::vector<CItem*>* rivers = GetChildrenOfType(static_cast<int>(ItemType::River));
    if (!rivers || rivers->empty())
        return nullptr;
    // The coastline widened to a band; it exists whether or not the outline
    // is shown.
    PathPtr band = landmass_clip::Copy(&outline);
    {
        const std::unique_ptr<Gdiplus::Pen> pen =
            OutlinePen(0xFF000000, (m_properties.GetOutline().GetSize() + kBandExtraWidth) * zoom);
        BuildStrokeOutline(band.get(), pen.get(), true, kBandFlatness);
    }
    const PathPtr shores =
        landmass_clip::RiverShores(*rivers, toDevice, m_viewContext.ShowsShapePoints(), this);
    return landmass_clip::Combine(band.get(), shores.get(), CPathClipper::OperationIntersection);
}

void CLandmassItem::DrawFills(Gdiplus::Graphics* graphics, const GraphicsPath& outline, const RectF& box,
                              bool intoCache, double zoom, const GraphicsPath* clip)
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    if (fill.GetShow()) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
        graphics->FillPath(&brush, &outline);
    }

    const CImageProp image = m_properties.GetBackgroundImage();
    if (image.GetShow() && !image.GetPath().IsEmpty()) {
        const PointF topLeft(static_cast<float>(box.X + image.GetXOffset() * zoom),
                             static_cast<float>(box.Y + image.GetYOffset() * zoom));
        const PathPtr area = landmass_clip::Combine(clip, &outline, CPathClipper::OperationIntersection);
        DrawPictureFileClipped(image.GetOpacity(), image.GetPath(), topLeft, graphics, area.get(),
                               image.GetScale() / 100.0 * zoom);
    }

    const CTextureProp texture = m_properties.GetTexture();
    if (texture.GetShow() && m_textureLibrary)
        DrawTexture(graphics, outline, box, texture, zoom);

    const CShadowProp shadow = m_properties.GetShadow();
    if (shadow.GetShow()) {
        const RectF b = GetBounds(false);
        const PointF origin = intoCache ? PointF(0, 0) : PointF(b.X, b.Y);
        DrawShadow(graphics, &outline, &outline, shadow, 0, origin, Gdiplus::SizeF(b.Width, b.Height), zoom, false,
                   PointF(0, 0), false, true);
    }
}

void CLandmassItem::AddPendingShape(Gdiplus::Graphics* graphics, GraphicsPath& path, double zoom)
{
    if (m_strokePath->GetPointCount() > 0) {
        PathPtr stroke = landmass_clip::Copy(m_strokePath.get());
        const std::unique_ptr<Gdiplus::Matrix> scale = DeviceMatrix(zoom, PointF(0, 0));
        stroke->Transform(scale.get());
        path.AddPath(stroke.get(), true);
        return;
    }
    if (!IsSetPoint(m_drawPoint) && m_strokePoints.empty())
        return;
    const bool hasVariant = m_fractalVariantPos >= 0 &&
                            static_cast<size_t>(m_fractalVariantPos) < m_fractalVariants.size() &&
                            !m_fractalVariants[static_cast<size_t>(m_fractalVariantPos)].empty();
    if (!hasVariant)
        return;
    // The pen's stretch from the last point (the start while only it is
    // set) to the pointer, by the pen of the settings: the item base's
    // preview, which leaves out a pointer within half a unit of the last
    // point. The Fill operation draws its shapes from the two corners, or
    // lines with the pen shape.
    CToolSettings pen = m_toolSettings;
    if (pen.EditOperation == kEditFill)
        pen.PenType = pen.DrawShape == kDrawShapePen ? CToolSettings::kPenLine : CToolSettings::kPenDragShape;
    if (pen.PenType == CToolSettings::kPenFreehand)
        return;
    BuildDrawingPath(graphics, &path, pen, true, PointF(-1, -1), zoom);
}

void CLandmassItem::DrawTexture(Gdiplus::Graphics* graphics, const GraphicsPath& outline, const RectF& box,
                                const CTextureProp& texture, double zoom)
{
    PathPtr area = landmass_clip::Copy(&outline);
    FillWithTexture(true, m_textureLibrary, PointF(box.X, box.Y), texture, graphics, zoom,
                    Gdiplus::SizeF(box.Width, box.Height), area.get(), false);
}

// --- Clicks -----------------------------------------------------------------

void CLandmassItem::AddDrawingPoint(const PointF& p)
{
    std::mt19937* random = m_viewContext.Random;
    const CToolSettings& settings = m_toolSettings;
    if (!HasPosition()) {
        m_position = p;
        m_recentPoints[0] = p;
        m_recentPointCount = 0;
        StartFreshFractalVariant(settings.FractalFactor, random);
        return;
    }
    PointF last = m_position;
    if (GetPointCount() != 1)
        m_path->GetLastPoint(&last);
    if (NearBoth(p, last))
        return;

    // Lines, or the stroke points as lines.
    auto addLines = [&] {
        if (!m_strokePoints.empty())
            AddScaledLines(m_path.get(), m_strokePoints, 1.0);
        else
            m_path->AddLine(last, p);
    };

    if (settings.EditOperation == kEditFill) {
        if (settings.DrawShape == kDrawShapePen)
            addLines();
        return;
    }

    const bool onStart = HitAnchor(p);
    if (settings.PenType == CToolSettings::kPenFreehand) {
        if (SmoothFreehandPoint(p, m_path.get()) && !onStart)
            m_basePath->AddLine(last, m_recentPoints[0]);
        return;
    }

    if (!onStart)
        m_basePath->AddLine(last, p);
    switch (settings.PenType) {
    case CToolSettings::kPenLine:
        addLines();
        break;
    case CToolSettings::kPenBezier:
    case CToolSettings::kPenBezierFractal:
        m_pendingBezier.Set(last, p, p, p);
        break;
    default:
        if (!m_strokePoints.empty()) {
            SyncFractalSegments(m_path.get(), settings, 1.0, random);
        } else if (settings.AutoSegment) {
            SubdivideIntoStrokePoints(last, p);
            SyncFractalSegments(m_path.get(), settings, 1.0, random);
        } else {
            AddFractalSegment(m_path.get(), last, p, false, 1.0);
        }
        StartFreshFractalVariant(settings.FractalFactor, random);
        break;
    }
}

// --- SVG ----------------------------------------------------------------------

void CLandmassItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const COutlineProp outline = m_properties.GetOutline();
    Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
    const std::unique_ptr<Gdiplus::Pen> pen = OutlinePen(outline.GetColorWithOpacity(), outline.GetSize());
    PathPtr path = landmass_clip::Copy(m_path.get());
    const std::unique_ptr<Gdiplus::Matrix> toScale = DeviceMatrix(scale, PointF(0, 0));
    path->Transform(toScale.get());
    if (!outline.GetShow() && fill.GetShow())
        svg.WriteFilledPath(&brush, path.get());
    else if (outline.GetShow() && fill.GetShow())
        svg.WriteFilledStrokedPath(&brush, pen.get(), path.get());
    else
        svg.WriteStrokedPath(pen.get(), path.get());
}

// --- Fractal edges --------------------------------------------------------------

void CLandmassItem::AddFractalSegment(GraphicsPath* path, const PointF& from, const PointF& to, bool fixedAmplitude,
                                      double scale)
{
    if (m_fractalVariants.empty())
        StartFreshFractalVariant(m_toolSettings.FractalFactor, m_viewContext.Random);
    AddFractalPoints(path, from, to, 0, fixedAmplitude, scale);
}

void CLandmassItem::AddFractalPoints(GraphicsPath* path, const PointF& from, const PointF& to, int segmentIndex,
                                     bool fixedAmplitude, double scale)
{
    AddFractalEdge(path, from, to, m_toolSettings, segmentIndex, scale, fixedAmplitude);
}
