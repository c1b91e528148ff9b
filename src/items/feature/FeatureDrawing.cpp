// Drawing of the feature's four arrangements, in cache mode (into the
// item's cache bitmap over GetBounds(false), zoom 1, a single picture
// unrotated) and direct mode (map coordinates times zoom).
#include "items/feature/FeatureItem.h"

#include "render/ColorMatrix.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"

#include <algorithm>
#include <cmath>

using Gdiplus::Bitmap;
using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;

namespace {

constexpr Gdiplus::ARGB kOutlineColor = 0xFFFFFFFF;
// In map units: callers multiply by the zoom before making a pen, so the 5 becomes 10 pixels at
// zoom 2 and the outline keeps its proportion to the map.
constexpr float kOutlineWidth = 5;
constexpr float kEditOutlineWidth = 2;

// An off-screen bitmap of whole pixels for a drawn size; null when the size
// is not drawable.
std::unique_ptr<Bitmap> NewPictureBitmap(double width, double height)
{
    // Rounds up so that a last partial pixel is kept: 80.2 gives 81. The size stays in doubles
    // until IsAllocatable has passed it, because casting a value outside int's range is undefined.
    const double w = std::ceil(width);
    const double h = std::ceil(height);
    if (!Bitmap::IsAllocatable(w, h))
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>(int(w), int(h), Gdiplus::PixelFormat32bppPARGB);
    // GDI+ constructors do not throw; a bitmap that could not be created shows only in its status.
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return bitmap;
}

// The picture rendered at width x height, mirrored by the record's flips and
// tinted by its colorize values, or only faded by its opacity.
std::unique_ptr<Bitmap> RenderPicture(CPicture& picture, double width, double height, const CFeatureProperties& look,
                                      int quality)
{
    std::unique_ptr<Bitmap> bitmap = NewPictureBitmap(width, height);
    if (!bitmap)
        return nullptr;
    {
        // The inner block ends the Graphics before the colour matrix below works on the same
        // bitmap, so the drawing is complete by then.
        Gdiplus::Graphics g(bitmap.get());
        CUtilities::SetGraphicsQuality(&g, quality);
        if (look.GetFlipH() || look.GetFlipV()) {
            // GDI+ puts each new transform in front of the earlier ones, so points are negated
            // first and then moved back into the bitmap. At width 100, x = 30 becomes -30 and then
            // 70; without the shift the mirrored picture would fall outside the bitmap.
            g.TranslateTransform(look.GetFlipH() ? float(width) : 0, look.GetFlipV() ? float(height) : 0);
            g.ScaleTransform(look.GetFlipH() ? -1.0f : 1.0f, look.GetFlipV() ? -1.0f : 1.0f);
        }
        // None of the record's colour values go into this call; they come in with the matrix step
        // that follows.
        picture.Draw(g, 0xFF000000, static_cast<int>(ColorBlendMode::OpacityOnly), width, height, 1.0, 0, 0);
    }
    Gdiplus::ColorMatrix matrix;
    // One matrix carries both the opacity and the colorize opacity, so a tinted picture must not
    // take the fade branch as well or it would fade twice. When BuildColorMatrix returns false the
    // bitmap stays as rendered.
    if (look.GetColorize()) {
        if (CUtilities::BuildColorMatrix(look.GetColorBlendMode(), look.GetColor(), look.GetOpacity(),
                                         look.GetColorizeOpacity(), matrix))
            CUtilities::ApplyBitmapColorMatrix(bitmap.get(), matrix);
    } else if (look.GetOpacity() < 100) {
        // Opacity is a percentage: at 100 this branch is skipped and the pixels are left
        // untouched.
        if (CUtilities::BuildColorMatrix(static_cast<int>(ColorBlendMode::OpacityOnly), look.GetColor(),
                                         look.GetOpacity(), 100, matrix))
            CUtilities::ApplyBitmapColorMatrix(bitmap.get(), matrix);
    }
    return bitmap;
}

// The missing-picture placeholder: the box filled with the hint colour and
// the hint image centred in it at the given scale.
void DrawMissingBox(Gdiplus::Graphics& g, int width, int height, double hintScale)
{
    if (width < 1 || height < 1)
        return;
    const Gdiplus::SolidBrush brush{Gdiplus::Color(CUtilities::MissingImageHintColor)};
    g.FillRectangle(&brush, RectF(0, 0, float(width), float(height)));
    wxString hint(CUtilities::MissingImageHintIcon);
    CUtilities::DrawImageFile(&g, hint, PointF(width / 2.0f, height / 2.0f), true, hintScale);
}

// The placeholder on a bitmap of its own, so that callers can place and turn it through
// PlaceTurned and DrawBitmapAt just like a picture. Null when NewPictureBitmap gives no bitmap.
std::unique_ptr<Bitmap> MissingBoxBitmap(int width, int height, double hintScale)
{
    std::unique_ptr<Bitmap> bitmap = NewPictureBitmap(width, height);
    if (!bitmap)
        return nullptr;
    Gdiplus::Graphics g(bitmap.get());
    DrawMissingBox(g, width, height, hintScale);
    return bitmap;
}

// The hint image shrinks with the shorter side of the box once that is under 32 and is never
// enlarged: 16 x 100 gives 0.5, 64 x 48 gives 1. The division by 32.0 keeps the fraction.
double HintScale(int width, int height)
{
    return std::min({width, height, 32}) / 32.0;
}

// Draws at the bitmap's own pixel size. Scale and zoom must already be in the bitmap; the matrices
// from PlaceTurned only move and turn it.
void DrawBitmapAt(Gdiplus::Graphics& g, Bitmap* bitmap, const Matrix& m)
{
    const RectF rect(0, 0, float(bitmap->GetWidth()), float(bitmap->GetHeight()));
    CUtilities::DrawImageRect(&g, bitmap, rect, &m, nullptr);
}

// Moves to corner and turns by degrees about the middle of the bitmap
// (whole-pixel halves).
std::unique_ptr<Matrix> PlaceTurned(const PointF& corner, double degrees, Bitmap* bitmap)
{
    auto m = std::make_unique<Matrix>();
    m->Translate(corner.X, corner.Y);
    // The turn is put in front of the move, so its pivot is in the bitmap's own coordinates, not
    // the target's. The halves are integer divisions: a bitmap 81 wide turns about x = 40.
    if (degrees != 0)
        m->RotateAt(float(degrees), PointF(float(bitmap->GetWidth() / 2), float(bitmap->GetHeight() / 2)));
    return m;
}

// The soft stroke along the picture's outline: the outline in the picture's
// pixels, mirrored, scaled to the drawn size and placed through place.
void DrawPictureStroke(Gdiplus::Graphics& g, CPicture& picture, const CFeatureProperties& look, double width,
                       double height, const Matrix& place, const RectF& area, double zoom)
{
    GraphicsPath* outline = picture.GetOutlinePath();
    if (!outline || outline->GetPointCount() == 0)
        return;
    // The transform works on a clone, since changing the picture's own outline would carry over
    // into every later use of it.
    std::unique_ptr<GraphicsPath> path(outline->Clone());
    Matrix m;
    // Each call goes in front of the earlier ones, so a point is mirrored first, then scaled, then
    // placed. For a picture 200 wide drawn 100 wide, mirrored and placed unturned at x = 10,
    // outline x = 50 becomes 150, then 75, then 85, the same spot where RenderPicture's bitmap
    // shows it.
    m.Multiply(&place);
    m.Scale(float(width / picture.GetWidth()), float(height / picture.GetHeight()));
    if (look.GetFlipH() || look.GetFlipV()) {
        m.Translate(look.GetFlipH() ? float(picture.GetWidth()) : 0, look.GetFlipV() ? float(picture.GetHeight()) : 0);
        m.Scale(look.GetFlipH() ? -1.0f : 1.0f, look.GetFlipV() ? -1.0f : 1.0f);
    }
    path->Transform(&m);
    const CShadowProp stroke = look.GetStroke();
    // The path is already in zoomed pixels, while the area is divided back to unzoomed units and
    // the zoom passed beside it: at zoom 2 an area 200 wide goes in as 100.
    CUtilities::DrawShadow(&g, path.get(), nullptr, stroke, CUtilities::ShadowOuter,
                           PointF(float(area.X / zoom), float(area.Y / zoom)),
                           SizeF(float(area.Width / zoom), float(area.Height / zoom)), zoom, false, PointF(0, 0),
                           false, false);
}

std::unique_ptr<Gdiplus::Pen> OutlinePen(double width)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(kOutlineColor), float(width));
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    pen->SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    return pen;
}

}  // namespace

void CFeatureItem::Draw(Gdiplus::Graphics* graphics, bool, bool intoCache, double zoom)
{
    // Written as !(zoom > 0) so that NaN is refused along with zero and negative values; infinity
    // needs the second test. The stroke code further down divides by the zoom and relies on this.
    if (!graphics || !(zoom > 0) || !std::isfinite(zoom))
        return;
    switch (m_featureType) {
    case FEATURE_SINGLE: DrawSingleImage(*graphics, intoCache, zoom); break;
    case FEATURE_ALONG_PATH: DrawAlongPath(*graphics, intoCache, zoom); break;
    case FEATURE_FILL_PATH: DrawFillPath(*graphics, intoCache, zoom); break;
    case FEATURE_INSTANCE_SET: DrawInstanceSet(*graphics, intoCache, zoom); break;
    default: break;
    }
}

void CFeatureItem::DrawCached(Gdiplus::Graphics* graphics)
{
    // A single picture is cached unturned: its angle applies here.
    if (m_featureType != FEATURE_SINGLE || m_angle == 0 || !graphics || !m_show) {
        CItem::DrawCached(graphics);
        return;
    }
    // A slot without a bitmap is filled on demand. If it is still empty afterwards, or the item
    // has no slot at all, nothing is drawn.
    if (m_renderCacheSlot && !*m_renderCacheSlot)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    Bitmap* bitmap = m_renderCacheSlot ? *m_renderCacheSlot : nullptr;
    if (!bitmap)
        return;
    const RectF b = GetBounds(false);
    const auto turn = MakeRotation(m_angle, GetCenter(nullptr));
    // The rectangle takes its size from the bitmap rather than from the bounds, so fractional
    // bounds do not resample the cached pixels.
    CUtilities::DrawImageRect(graphics, bitmap, RectF(b.X, b.Y, float(bitmap->GetWidth()), float(bitmap->GetHeight())),
                              turn.get(), nullptr);
}

// The upright rectangle that the picture covers once DrawCached has turned it; both must use the
// same angle and centre. A rectangle of 100 x 50 at (0, 0), turned 90 degrees about its middle,
// becomes 50 x 100 at (25, -25).
bool CFeatureItem::GetCachedPictureRect(RectF& out)
{
    if (!CItem::GetCachedPictureRect(out))
        return false;
    if (m_featureType != FEATURE_SINGLE || m_angle == 0)
        return true;
    const auto turn = MakeRotation(m_angle, GetCenter(nullptr));
    PointF corners[4] = {{out.X, out.Y},
                         {out.X + out.Width, out.Y},
                         {out.X + out.Width, out.Y + out.Height},
                         {out.X, out.Y + out.Height}};
    turn->TransformPoints(corners, 4);
    float left = corners[0].X, top = corners[0].Y, right = left, bottom = top;
    for (const PointF& c : corners) {
        left = std::min(left, c.X);
        top = std::min(top, c.Y);
        right = std::max(right, c.X);
        bottom = std::max(bottom, c.Y);
    }
    out = RectF(left, top, right - left, bottom - top);
    return true;
}

void CFeatureItem::DrawSingleImage(Gdiplus::Graphics& g, bool cacheMode, double zoom)
{
    const double scale = m_properties.GetScale();
    CPicture* picture = LookupPicture(m_properties.GetPicture());
    if (!picture) {
        // A missing picture shows its placeholder only through the cache; direct mode draws
        // nothing. The box takes no zoom because cache mode runs at zoom 1.
        if (!cacheMode)
            return;
        const int w = static_cast<int>(m_dimensions.Width * scale);
        const int h = static_cast<int>(m_dimensions.Height * scale);
        DrawMissingBox(g, w, h, HintScale(w, h));
        return;
    }
    const double width = float(picture->GetWidth() * scale) * zoom;
    const double height = float(picture->GetHeight() * scale) * zoom;
    const CShadowProp& stroke = m_properties.Stroke();
    // The margin between the corner of the bounds and the picture, in target pixels: a shown
    // stroke of size 6 at zoom 2 gives 12. It is added in both modes below, so the stroke has room
    // to the left and above.
    const float s = stroke.GetShow() ? float(stroke.GetSize() * zoom) : 0;
    const RectF b = GetBounds(false);
    int quality = m_viewContext.PreviewQuality;
    if (!m_renderCacheSlot) {
        g.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
    }
    std::unique_ptr<Bitmap> bitmap = RenderPicture(*picture, width, height, m_properties, quality);
    if (!bitmap)
        return;
    // The cached copy stays unturned because DrawCached applies the angle later; turning it here
    // too would turn it twice. Direct mode has no later step, so the angle goes in now.
    const std::unique_ptr<Matrix> place = cacheMode ? PlaceTurned(PointF(s, s), 0, bitmap.get())
                                   : PlaceTurned(PointF(float(b.X * zoom) + s, float(b.Y * zoom) + s), m_angle,
                                                 bitmap.get());
    // The stroke is drawn before the picture and so lies beneath it. An item without a cache slot
    // goes without the stroke but keeps the margin, so the picture does not shift.
    if (stroke.GetShow() && m_renderCacheSlot) {
        RectF area(place->OffsetX(), place->OffsetY(), float(width), float(height));
        if (!cacheMode)
            area = RectF(area.X - area.Width / 2, area.Y - area.Height / 2, area.Width * 2, area.Height * 2);
        DrawPictureStroke(g, *picture, m_properties, width, height, *place, area, zoom);
    }
    DrawBitmapAt(g, bitmap.get(), *place);
}

// A copy of the path in target pixels; m_path itself stays in map coordinates. For the cache the
// corner of the bounds moves to the origin: with bounds at x = 300, a point at 320 lands on 20.
// That shift is not multiplied by the zoom and so depends on cache mode's zoom of 1.
std::unique_ptr<GraphicsPath> CFeatureItem::DevicePath(double zoom, bool intoCache)
{
    std::unique_ptr<GraphicsPath> p = CopyPath(m_path.get());
    Matrix toDevice;
    toDevice.Scale(float(zoom), float(zoom));
    p->Transform(&toDevice);
    if (intoCache) {
        const RectF b = GetBounds(false);
        Matrix shift(1, 0, 0, 1, -b.X, -b.Y);
        p->Transform(&shift);
    }
    return p;
}

// Adds the live segment to the caller's path, so p is longer after the call. The extent is
// measured after that step to include the segment; it is in zoomed pixels, leaves out the pen's
// width, and is empty while the item has no position.
void CFeatureItem::DrawBeingDrawn(Gdiplus::Graphics& g, GraphicsPath& p, double zoom)
{
    AddLiveSegment(p, zoom, g);
    RectF extent(0, 0, 0, 0);
    if (HasPosition())
        p.GetBounds(&extent);
    m_drawnExtent = extent;
    const std::unique_ptr<Gdiplus::Pen> pen = OutlinePen(kOutlineWidth * zoom);
    g.DrawPath(pen.get(), &p);
}

// Both path arrangements stay undrawn during a move, unless the shape points are showing. Single
// pictures and instance sets do not ask this.
bool CFeatureItem::SkipsPathDrawing() const
{
    return m_viewContext.Moving && !m_viewContext.ShowsShapePoints();
}

// Extends p from the last point to the pointer. A stroke path in progress takes precedence;
// otherwise the tool's pen decides between a curve, the collected stroke points and a straight
// line. The Graphics is needed only for the Bezier handles, which are drawn at once instead of
// joining the path.
void CFeatureItem::AddLiveSegment(GraphicsPath& p, double zoom, Gdiplus::Graphics& g)
{
    if (m_strokePath && m_strokePath->GetPointCount() > 0) {
        std::unique_ptr<GraphicsPath> live(m_strokePath->Clone());
        Matrix m;
        m.Scale(float(zoom), float(zoom));
        live->Transform(&m);
        p.AddPath(live.get(), true);
        return;
    }
    // A coordinate of -1 means that there is no pointer position.
    if (m_drawPoint.X == -1 || m_drawPoint.Y == -1 || GetPointCount() < 1)
        return;
    const PointF last = GetLastPoint();
    // The tolerance is in map units whatever the zoom: with the last point at (10, 10), a pointer
    // at (10.3, 10.2) adds no segment.
    if (IsNear(last.X, m_drawPoint.X, 0.5) && IsNear(last.Y, m_drawPoint.Y, 0.5))
        return;
    const CToolSettings* tool = GetToolSettings();
    const int pen = tool ? tool->PenType : CToolSettings::kPenLine;
    if (pen == CToolSettings::kPenBezier) {
        AddPendingBezier(&p, PointF(float(last.X * zoom), float(last.Y * zoom)), zoom);
        DrawPendingBezierHandles(&g, zoom);
    } else if (!m_strokePoints.empty()) {
        AddScaledLines(&p, m_strokePoints, zoom);
    } else {
        p.AddLine(PointF(float(last.X * zoom), float(last.Y * zoom)),
                  PointF(float(m_drawPoint.X * zoom), float(m_drawPoint.Y * zoom)));
    }
}

// The flag covers only the centre: true for target pixels, false for map coordinates still to be
// zoomed. The size is zoomed in either case. A 200 x 100 picture at scale 0.5 and zoom 2, centred
// on map point (50, 50), is 200 x 100 pixels with its corner at (0, 50).
void CFeatureItem::DrawImageAtPoint(Gdiplus::Graphics& g, const PointF& centre, bool targetCoordinates, double zoom)
{
    const double scale = m_properties.GetScale();
    CPicture* picture = LookupPicture(m_properties.GetPicture());
    const double width = (picture ? picture->GetWidth() : m_dimensions.Width) * scale * zoom;
    const double height = (picture ? picture->GetHeight() : m_dimensions.Height) * scale * zoom;
    const PointF at = targetCoordinates ? centre : PointF(float(centre.X * zoom), float(centre.Y * zoom));
    const PointF corner(float(at.X - width / 2), float(at.Y - height / 2));
    std::unique_ptr<Bitmap> bitmap;
    if (picture) {
        bitmap = RenderPicture(*picture, width, height, m_properties, m_viewContext.PreviewQuality);
    } else {
        const int w = static_cast<int>(m_dimensions.Width * scale);
        const int h = static_cast<int>(m_dimensions.Height * scale);
        bitmap = MissingBoxBitmap(w, h, HintScale(w, h));
    }
    if (bitmap)
        DrawBitmapAt(g, bitmap.get(), *PlaceTurned(corner, picture ? 0.0 : double(m_angle), bitmap.get()));
}

void CFeatureItem::DrawAlongPath(Gdiplus::Graphics& g, bool cacheMode, double zoom)
{
    if (SkipsPathDrawing())
        return;
    // An item without a cache slot is treated as still being drawn, and its path is then never
    // shifted to the cache origin.
    const bool drawing = !m_renderCacheSlot;
    std::unique_ptr<GraphicsPath> p = DevicePath(zoom, cacheMode && !drawing);
    std::vector<PointF> anchors;
    if (!drawing) {
        // These anchors come from the device path and are already in target pixels, whereas those
        // of the other branch are map coordinates. The !drawing argument below tells
        // DrawImageAtPoint which; a mix-up at zoom 2 would put map x = 100 at 400 instead of 200.
        SamplePathPoints(p.get(), anchors);
    } else {
        DrawBeingDrawn(g, *p, zoom);
        // Sampled from m_path because DrawBeingDrawn has added the live segment to p. The pointer
        // gets a picture of its own below.
        SamplePathPoints(m_path.get(), anchors);
    }
    const bool hasPointer = m_drawPoint.X != -1 && m_drawPoint.Y != -1;
    if (anchors.empty()) {
        if (HasPosition())
            DrawImageAtPoint(g, m_position, false, zoom);
        if (hasPointer)
            DrawImageAtPoint(g, m_drawPoint, false, zoom);
    } else {
        for (const PointF& a : anchors)
            DrawImageAtPoint(g, a, !drawing, zoom);
        if (drawing && hasPointer)
            DrawImageAtPoint(g, m_drawPoint, false, zoom);
    }
    // Comes after the pictures so that the outline being edited lies on top of them.
    if (!drawing && ShapeEdited()) {
        const std::unique_ptr<Gdiplus::Pen> edit = OutlinePen(kEditOutlineWidth * zoom);
        g.DrawPath(edit.get(), p.get());
    }
}

void CFeatureItem::DrawFillPath(Gdiplus::Graphics& g, bool cacheMode, double zoom)
{
    if (SkipsPathDrawing())
        return;
    // Until the item has a cache slot, only the outline and a marker at its start are shown; no
    // pictures are placed yet.
    if (!m_renderCacheSlot) {
        std::unique_ptr<GraphicsPath> p = DevicePath(zoom, false);
        DrawBeingDrawn(g, *p, zoom);
        if (HasPosition())
            DrawPointMarker(&g, m_position, zoom);
        return;
    }
    // Has to come before the loop, which reads the instance positions.
    EnsureFillPlacement();
    const RectF b = GetBounds(false);
    // Edit Shape shows the outline to edit, without the pictures.
    if (m_viewContext.ShowsShapePoints()) {
        std::unique_ptr<GraphicsPath> p = DevicePath(zoom, cacheMode);
        const std::unique_ptr<Gdiplus::Pen> pen = OutlinePen(kOutlineWidth * zoom);
        g.DrawPath(pen.get(), p.get());
        return;
    }
    const double scale = m_properties.GetScale();
    const bool multi = m_properties.IsMultiImage();
    // One rendering per picture: the item's own for every cell, or one per
    // cycle-list picture in turn.
    std::unique_ptr<Bitmap> bitmap;
    CFeatureImageRef rendered;
    bool haveRendered = false;
    double width = 0, height = 0;
    for (size_t i = 0; i < m_instancePositions.size(); ++i) {
        // Only the picture can differ from cell to cell; scale, flips and colours come from the
        // item's record for every cell. A cell beyond the end of the record list falls back to the
        // item's own picture.
        const CFeatureImageRef ref =
            multi && i < m_instanceProperties.size() ? m_instanceProperties[i].GetPicture() : m_properties.GetPicture();
        // Just the latest rendering is kept, so neighbouring cells with the same picture share it:
        // the order A, A, B, A renders three times. The haveRendered flag makes the first cell
        // render even if its reference equals a default-made one.
        if (!haveRendered || ref != rendered) {
            rendered = ref;
            haveRendered = true;
            CPicture* picture = LookupPicture(ref);
            width = (picture ? picture->GetWidth() : m_dimensions.Width) * scale * zoom;
            height = (picture ? picture->GetHeight() : m_dimensions.Height) * scale * zoom;
            if (picture) {
                bitmap = RenderPicture(*picture, width, height, m_properties, m_viewContext.PreviewQuality);
            } else {
                bitmap = NewPictureBitmap(width, height);
                if (bitmap) {
                    Gdiplus::Graphics mg(bitmap.get());
                    DrawMissingBox(mg, int(width), int(height), 1.0);
                }
            }
        }
        // A picture that could not be rendered leaves its cells empty, and the loop goes on to the
        // others.
        if (!bitmap)
            continue;
        // Fill positions are cell centres measured from the corner of the bounds, so it is direct
        // mode that adds the corner: with bounds at x = 300, a cell at 20 and zoom 2, the centre
        // is 40 + 600 = 640. DrawInstanceSet works the other way round.
        PointF c(float(m_instancePositions[i].X * zoom), float(m_instancePositions[i].Y * zoom));
        if (!cacheMode) {
            c.X += float(b.X * zoom);
            c.Y += float(b.Y * zoom);
        }
        DrawBitmapAt(g, bitmap.get(),
                     *PlaceTurned(PointF(float(c.X - width / 2), float(c.Y - height / 2)), 0, bitmap.get()));
    }
}

void CFeatureItem::DrawInstanceSet(Gdiplus::Graphics& g, bool cacheMode, double zoom)
{
    const RectF b = GetBounds(false);
    const PointF origin(float(b.X * zoom), float(b.Y * zoom));
    // An instance needs both a position and a record, so the shorter list sets the end; a missing
    // angle counts as 0.
    for (size_t i = 0; i < m_instancePositions.size() && i < m_instanceProperties.size(); ++i) {
        const CFeatureProperties& record = m_instanceProperties[i];
        const double angle = i < m_instanceAngles.size() ? m_instanceAngles[i] : 0;
        // Here a position is the unturned picture's top left corner in map coordinates, not its
        // centre. Cache mode subtracts the corner of the bounds: 320 with bounds at 300 gives 20.
        PointF corner(float(m_instancePositions[i].X * zoom), float(m_instancePositions[i].Y * zoom));
        if (cacheMode) {
            corner.X -= origin.X;
            corner.Y -= origin.Y;
        }
        CPicture* picture = LookupPicture(record.GetPicture());
        if (!picture) {
            if (!cacheMode)
                continue;
            // The placeholder has a fixed size, whatever the record's scale, but still turns with
            // the instance.
            const int side = static_cast<int>(kMissingBoxSize);
            std::unique_ptr<Bitmap> box = MissingBoxBitmap(side, side, 1.0);
            if (box)
                DrawBitmapAt(g, box.get(), *PlaceTurned(corner, angle, box.get()));
            continue;
        }
        const double width = picture->GetWidth() * record.GetScale() * zoom;
        const double height = picture->GetHeight() * record.GetScale() * zoom;
        std::unique_ptr<Bitmap> bitmap = RenderPicture(*picture, width, height, record, m_viewContext.PreviewQuality);
        if (!bitmap)
            continue;
        // Stroke and picture share this one matrix, so they stay aligned at any angle.
        const std::unique_ptr<Matrix> place = PlaceTurned(corner, angle, bitmap.get());
        if (record.Stroke().GetShow())
            DrawPictureStroke(g, *picture, record, width, height, *place,
                              RectF(corner.X - float(width) / 2, corner.Y - float(height) / 2, float(width * 2),
                                    float(height * 2)),
                              zoom);
        DrawBitmapAt(g, bitmap.get(), *place);
    }
}

// Takes a point in map coordinates. Without a picture the whole placeholder box counts; with one,
// the cheap box test comes first and the outline is built only for points that pass it.
bool CFeatureItem::HitImage(const PointF& p)
{
    CPicture* picture = LookupPicture(m_properties.GetPicture());
    if (!picture) {
        RectF r = GetBounds(false);
        // Bounds without width would leave nothing to hit, so the fixed placeholder size stands
        // in.
        if (r.Width == 0)
            r = RectF(r.X, r.Y, kMissingBoxSize, kMissingBoxSize);
        // Turned back about the centre, the point meets the unturned box.
        PointF q = p;
        const auto back = MakeRotation(-m_angle, GetCenter(nullptr));
        back->TransformPoints(&q, 1);
        // The left and top edges belong to the box, the right and bottom ones do not.
        return q.X >= r.X && q.Y >= r.Y && q.X < r.X + r.Width && q.Y < r.Y + r.Height;
    }
    const RectF box = GetSelectionBoxRect();
    if (!(p.X >= box.X && p.Y >= box.Y && p.X < box.X + box.Width && p.Y < box.Y + box.Height))
        return false;
    GraphicsPath* outline = picture->GetOutlinePath();
    // A picture without an outline is hit anywhere in its selection box.
    if (!outline || outline->GetPointCount() == 0)
        return true;
    GraphicsPath path;
    // The outline is built with the item's scale, angle and record, so a point inside the box but
    // outside the picture's shape misses.
    AppendImageOutline(&path, *picture, m_imagePosition, m_properties.GetScale(), m_angle, m_properties);
    return path.IsVisible(p);
}
