// Drawing a label: a horizontal label's highlight, background, halo, text and
// caret; a path label's placement path, selection band, halo, glyphs and
// caret; and the cache bitmap, turned for a horizontal label.
#include "items/label/LabelHelpers.h"
#include "items/label/LabelItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace label_detail;

namespace {

constexpr Gdiplus::ARGB kHighlightColor = 0xFFA8A8A8;
// The top byte is alpha: 0xB4 is 180 of 255, so what lies under the caret shows through, while the
// highlight and path colours, at 0xFF, cover it.
constexpr Gdiplus::ARGB kCaretColor = 0xB43C3C3C;
// Unlike the path and outline pens, this width isn't multiplied by the zoom, so zooming in doesn't
// thicken the caret.
constexpr float kCaretPenWidth = 4;
constexpr Gdiplus::ARGB kPlacingPathColor = 0xFFFF0000;
constexpr Gdiplus::ARGB kSelectedPathColor = 0xFFC8C8C8;
// The corner radius of a rounded background at zoom 1.
constexpr double kRoundedRadius = 10;
// An octagon cuts its corners by this share of its shorter side.
constexpr double kOctagonCut = 0.2;

// Scales position and size alike about the origin (0, 0), not about the rectangle's own corner:
// (10, 20, 30, 40) at zoom 2 becomes (20, 40, 60, 80). DrawPointLabel also passes 1 / z to get
// back to map units.
RectF Scaled(const RectF& r, double z)
{
    const auto f = static_cast<float>(z);
    return RectF(r.X * f, r.Y * f, r.Width * f, r.Height * f);
}

PointF Middle(const RectF& r)
{
    return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
}

// The pen of a placement path: round joins, flat ends.
std::unique_ptr<Gdiplus::Pen> PathPen(Gdiplus::ARGB colour, double width)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(colour), static_cast<float>(width), Gdiplus::UnitWorld);
    pen->SetDashStyle(Gdiplus::DashStyleSolid);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    pen->SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    return pen;
}

}  // namespace

void CLabelItem::Draw(Gdiplus::Graphics* graphics, bool, bool intoCache, double zoom)
{
    // Written as !(zoom > 0) so that NaN is turned away too, since comparing NaN gives false. Both
    // drawing methods repeat the test, and the shadow positions further down divide by the zoom.
    if (!graphics || !(zoom > 0) || !std::isfinite(zoom))
        return;
    if (m_labelType != LABEL_HORIZONTAL)
        DrawOnPath(graphics, intoCache, zoom);
    else
        DrawPointLabel(graphics, intoCache, zoom);
}

// Draws from back to front: highlight, background, halo, text with its outline, caret. Drawn
// directly, text and background are built unturned in zoomed coordinates and then turned about the
// frame's centre; into the cache nothing is turned and coordinates count from the frame's top-left
// corner, because DrawCached turns the finished bitmap. A new layer has to follow both conventions
// or it will drift from the text once the label has an angle.
void CLabelItem::DrawPointLabel(Gdiplus::Graphics* graphics, bool intoCache, double zoom)
{
    if (!graphics || !HasAnchor() || !(zoom > 0) || !std::isfinite(zoom))
        return;
    Gdiplus::Graphics& g = *graphics;
    const double z = zoom;
    const CFontProp& font = m_properties.Font;
    const int opacity = m_properties.GetOpacity();
    const COutlineProp& outline = m_properties.Outline;
    const CSolidFillProp fill = m_properties.GetBackgroundFill();
    const COutlineProp backOutline = m_properties.GetBackgroundOutline();
    const bool backShown = fill.GetShow();
    const bool backOutlineShown = backShown && backOutline.GetShow();

    const Gdiplus::SolidBrush textBrush(Gdiplus::Color(WithAlpha(font.GetColor(), AlphaOf(opacity))));
    // The two opacities are percentages that multiply: an outline at 80 on a label at 50 gives 80
    // * 50 * 255 / 10000 = 102. The result is clamped so that values out of range can't spill out
    // of the alpha byte.
    const auto outlineAlpha = static_cast<uint32_t>(
        std::clamp(std::trunc(double(outline.GetOpacity()) * opacity * 255 / 10000), 0.0, 255.0));
    const Gdiplus::Pen outlinePen(Gdiplus::Color(WithAlpha(outline.GetColor(), outlineAlpha)),
                                  static_cast<float>(outline.GetSize() * z), Gdiplus::UnitWorld);
    // The background outline is as opaque as the background fill.
    const Gdiplus::SolidBrush backBrush(Gdiplus::Color(WithAlpha(fill.GetColor(), AlphaOf(fill.GetOpacity()))));
    const Gdiplus::Pen backPen(Gdiplus::Color(WithAlpha(backOutline.GetColor(), AlphaOf(fill.GetOpacity()))),
                               static_cast<float>(backOutline.GetSize() * z), Gdiplus::UnitWorld);

    const RectF b = GetBounds(false);
    const RectF bz = Scaled(b, z);
    const PointF centre = Middle(b);
    // Directly the label is drawn turned about its frame's centre.
    const std::unique_ptr<Matrix> turn = MakeRotation(m_angle, Middle(bz));

    // The selection of the text being typed, one rectangle per line.
    const int length = static_cast<int>(m_text.size());
    if (!intoCache && m_caret != m_selectionAnchor && length > 0) {
        // Caret and anchor may stand in either order, and clamping keeps the indexes below within
        // m_text.
        const int lo = std::clamp(std::min(m_caret, m_selectionAnchor), 0, length);
        const int hi = std::clamp(std::max(m_caret, m_selectionAnchor), 0, length);
        Gdiplus::MeasuringGraphics measuring;
        const std::vector<RectF> boxes = MeasureCharacterBoxes(measuring.Get(), m_text);
        const Gdiplus::SolidBrush highlight{Gdiplus::Color(kHighlightColor)};
        Matrix place;
        place.Scale(static_cast<float>(z), static_cast<float>(z));
        // Multiply prepends by default, so a point is first turned about the unscaled centre and
        // then scaled. In the other order the centre would have to be the scaled one, as it is for
        // turn.
        place.Multiply(MakeRotation(m_angle, centre).get());
        int i = lo;
        // Splits the selection at line feeds: with "ab\ncd", lo = 1 and hi = 5, the runs are
        // character 1 alone and characters 3 to 4. The feed itself gets no rectangle, so a
        // selected empty line shows none.
        while (i < hi) {
            if (m_text[static_cast<size_t>(i)] == L'\n') {
                ++i;
                continue;
            }
            const int first = i;
            while (i < hi && m_text[static_cast<size_t>(i)] != L'\n')
                ++i;
            const RectF s = boxes[static_cast<size_t>(first)];
            const RectF e = boxes[static_cast<size_t>(i - 1)];
            GraphicsPath run(Gdiplus::FillModeAlternate);
            run.AddRectangle(RectF(s.X, s.Y, e.X + e.Width - s.X, s.Height));
            run.Transform(&place);
            g.FillPath(&highlight, &run);
        }
    }

    SetGraphicsQuality(graphics, m_viewContext.PreviewQuality);

    // The text stands at the anchor point, aligned on it as it is measured:
    // into the cache relative to the frame's top-left corner.
    const PointF origin = intoCache ? PointF(static_cast<float>((m_anchorPoint.X - b.X) * z),
                                             static_cast<float>((m_anchorPoint.Y - b.Y) * z))
                                    : PointF(static_cast<float>(m_anchorPoint.X * z),
                                             static_cast<float>(m_anchorPoint.Y * z));
    const CachedGlyphPath& drawn = GlyphPath(GLYPHS_DRAWN, m_text, EmSize(font.GetSize() * z), origin);
    std::shared_ptr<GraphicsPath> glyphs;
    RectF clip(0, 0, 0, 0);
    // A halo rules this out because DrawShadow below works from the whole text's path; dropping
    // lines would change its shape.
    if (!intoCache && !drawn.lines.empty() && !m_properties.Stroke.GetShow() &&
        g.GetVisibleClipBounds(&clip) == Gdiplus::Ok) {
        // Only the lines whose glyphs reach the part being painted are
        // filled: typing repaints the lines it changed, not the whole text.
        GraphicsPath area(Gdiplus::FillModeAlternate);
        area.AddRectangle(clip);
        // The clip is turned by the opposite angle about the same centre, so that it can be
        // compared with unturned line rectangles. The upright bounds of the turned clip are at
        // least as large as the clip, which errs towards keeping a line.
        area.Transform(MakeRotation(-m_angle, Middle(bz)).get());
        RectF unturned(0, 0, 0, 0);
        area.GetBounds(&unturned);
        // An outline of size 3 at zoom 2 gives 2 + 6 = 8, more than the half of the pen's width
        // that lies outside the glyphs.
        const double spread = 2 + (outline.GetShow() ? outline.GetSize() * z : 0);
        std::vector<bool> use(drawn.lines.size(), false);
        // A line without glyphs keeps use[k] false but doesn't clear every, so a blank line alone
        // doesn't force a rebuild. While every holds, glyphs stays null and the whole cached path
        // is taken below.
        bool every = true;
        for (size_t k = 0; k < drawn.lines.size(); ++k) {
            const LaidLine& line = *drawn.lines[k];
            if (!line.path)
                continue;
            const RectF r =
                Grown(Offset(line.Bounds(), origin.X + drawn.shift, origin.Y + drawn.pitch * float(k)), spread);
            use[k] = r.IntersectsWith(unturned);
            every = every && use[k];
        }
        if (!every)
            glyphs = JoinLines(drawn.lines, drawn.pitch, PointF(origin.X + drawn.shift, origin.Y), &use);
    }
    // The path is cloned because the fill mode and the turn are set on it in place; done on the
    // cached path, the turn would add up with each repaint.
    if (!glyphs)
        glyphs.reset(drawn.Path().Clone());
    GraphicsPath& text = *glyphs;
    text.SetFillMode(Gdiplus::FillModeWinding);
    if (!intoCache)
        text.Transform(turn.get());

    if (backShown) {
        RectF r = Scaled(GetBackgroundRect(), z);
        if (intoCache) {
            r.X -= bz.X;
            r.Y -= bz.Y;
        }
        const Matrix* matrix = intoCache ? nullptr : turn.get();
        GraphicsPath shape(Gdiplus::FillModeAlternate);
        switch (m_properties.GetBackgroundShape()) {
        case CLabelProperties::SHAPE_CIRCLE: shape.AddEllipse(r); break;
        case CLabelProperties::SHAPE_RECTANGLE: shape.AddRectangle(r); break;
        case CLabelProperties::SHAPE_OCTAGON: {
            // For a background of 100 by 50 the cut is 0.2 * 50 = 10, so the top edge runs from
            // r.X + 10 to r.X + 90. Taking the shorter side keeps opposite cuts from meeting.
            const float c = static_cast<float>(kOctagonCut * std::min(r.Width, r.Height));
            const PointF points[8] = {{r.X, r.Y + c},
                                      {r.X + c, r.Y},
                                      {r.X + r.Width - c, r.Y},
                                      {r.X + r.Width, r.Y + c},
                                      {r.X + r.Width, r.Y + r.Height - c},
                                      {r.X + r.Width - c, r.Y + r.Height},
                                      {r.X + c, r.Y + r.Height},
                                      {r.X, r.Y + r.Height - c}};
            shape.AddPolygon(points, 8);
            break;
        }
        case CLabelProperties::SHAPE_ROUNDED:
            DrawRoundedRect(graphics, &backPen, &backBrush, r, matrix, intoCache ? kRoundedRadius : kRoundedRadius * z,
                            true, backOutlineShown);
            break;
        default: break;
        }
        // A rounded background has already been drawn by DrawRoundedRect and leaves shape empty,
        // as does a shape with no case of its own, so both pass this by.
        if (shape.GetPointCount() > 0) {
            if (matrix)
                shape.Transform(matrix);
            g.FillPath(&backBrush, &shape);
            if (backOutlineShown)
                g.DrawPath(&backPen, &shape);
        }
    }

    if (m_properties.Stroke.GetShow() && text.GetPointCount() > 0) {
        CShadowProp halo = m_properties.Stroke;
        halo.SetOpacity(opacity * m_properties.Stroke.GetOpacity() / 100);
        PointF position(0, 0);
        Gdiplus::SizeF size(bz.Width, bz.Height);
        if (!intoCache) {
            // The halo gets the upright box round the turned frame, divided by z because
            // DrawShadow is given the zoom separately.
            GraphicsPath frame(Gdiplus::FillModeAlternate);
            frame.AddRectangle(bz);
            frame.Transform(turn.get());
            RectF turned(0, 0, 0, 0);
            frame.GetBounds(&turned);
            turned = Scaled(turned, 1 / z);
            position = PointF(turned.X, turned.Y);
            size = Gdiplus::SizeF(turned.Width, turned.Height);
        }
        DrawShadow(graphics, &text, nullptr, halo, ShadowOuter, position, size, z, false, PointF(0, 0), false, false);
    }

    if (text.GetPointCount() > 0) {
        g.FillPath(&textBrush, &text);
        if (outline.GetShow())
            g.DrawPath(&outlinePen, &text);
    }

    // A label with a render cache shows the caret only while it is being edited, and a drag
    // selection hides it.
    if (!intoCache && (!HasRenderCache() || m_editingText) && m_caretVisible && !m_dragSelecting) {
        const RectF k = GetDrawnCaretRect();
        PointF top(static_cast<float>(k.X * z), static_cast<float>(k.Y * z));
        PointF bottom(top.X, top.Y + k.Height);
        const double radians = m_angle * std::numbers::pi / 180;
        RotatePoint(Middle(bz), top, radians);
        RotatePoint(Middle(bz), bottom, radians);
        const Gdiplus::Pen caret(Gdiplus::Color(kCaretColor), kCaretPenWidth, Gdiplus::UnitWorld);
        g.DrawLine(&caret, top, bottom);
    }
}

void CLabelItem::DrawOnPath(Gdiplus::Graphics* graphics, bool intoCache, double zoom)
{
    if (!graphics || !(zoom > 0) || !std::isfinite(zoom))
        return;
    Gdiplus::Graphics& g = *graphics;
    // Caret segments and glyphs of the text block are read below, so the layout has to be current
    // before anything is drawn.
    RefreshLayout();
    const auto s = static_cast<float>(zoom);
    // Map units to the drawing: scaled, and into the cache moved so that the
    // bounds start at the bitmap's origin.
    Matrix place;
    place.Scale(s, s);
    if (intoCache) {
        const RectF b = GetBounds(false);
        // Translate prepends too, so the move happens in map units before the scaling: with bounds
        // at (100, 50) and zoom 2, the point (110, 60) goes to (10, 10) and then to (20, 20).
        place.Translate(-b.X, -b.Y);
    }
    Matrix scaleOnly;
    scaleOnly.Scale(s, s);

    std::unique_ptr<GraphicsPath> path = CopyPath(m_path.get());
    path->Transform(&place);
    const auto red = PathPen(kPlacingPathColor, 2 * zoom);
    if (!HasRenderCache()) {
        if (!m_pathFinished) {
            const GraphicsPath* stroke = GetStrokePath();
            if (stroke && stroke->GetPointCount() > 0) {
                std::unique_ptr<GraphicsPath> scaled = CopyPath(stroke);
                scaled->Transform(&scaleOnly);
                path->AddPath(scaled.get(), true);
            } else if (m_drawPoint.X != -1 && m_drawPoint.Y != -1 && m_position.X != -1 && m_position.Y != -1) {
                BuildDrawingPath(graphics, path.get(), m_toolSettings, true, PointF(-1, -1), zoom);
            }
        }
        RectF extent(0, 0, 0, 0);
        // With both coordinates of m_position at -1 the extent stays empty, though the path is
        // still drawn. Otherwise it holds the path's bounds in zoomed units, without the pen's
        // width.
        if (m_position.X != -1 || m_position.Y != -1)
            path->GetBounds(&extent);
        m_drawnExtent = extent;
        if (path->GetPointCount() > 0)
            g.DrawPath(red.get(), path.get());
    } else if (m_editingText && path->GetPointCount() > 0) {
        g.DrawPath(red.get(), path.get());
    }

    // The selected text: a band along the path between the caret segments.
    if (m_caret != m_selectionAnchor) {
        const int first = std::min(m_caret, m_selectionAnchor);
        const int last = std::max(m_caret, m_selectionAnchor);
        const CTextBlock::CaretSegment a = m_textBlock.GetCaretLine(first, &place);
        const CTextBlock::CaretSegment e = m_textBlock.GetCaretLine(last, &place);
        const PointF m1((a.first.X + a.second.X) / 2, (a.first.Y + a.second.Y) / 2);
        const PointF m2((e.first.X + e.second.X) / 2, (e.first.Y + e.second.Y) / 2);
        // For a segment from (10, 0) to (10, 20) the midpoint is (10, 10) and the band is 0.8 * 20
        // = 16 wide, a little less than the caret's length. A segment of no length gives width 0
        // and no band.
        const double width = 0.8 * GetDistance(a.first, a.second);
        if (width > 0 && std::isfinite(width) && path->GetPointCount() > 1) {
            // Copied afresh from m_path because path may by now have the unfinished stroke
            // appended, which the selection must not follow.
            std::unique_ptr<GraphicsPath> placement = CopyPath(m_path.get());
            placement->Transform(&place);
            GraphicsPath band(Gdiplus::FillModeAlternate);
            AppendPathSection(placement.get(), &band, nullptr, m1, m2, width, false, nullptr);
            const Gdiplus::Pen pen(Gdiplus::Color(kHighlightColor), static_cast<float>(width), Gdiplus::UnitWorld);
            BuildStrokeOutline(&band, &pen, false, 0.25);
            const Gdiplus::SolidBrush grey{Gdiplus::Color(kHighlightColor)};
            if (band.GetPointCount() > 0)
                g.FillPath(&grey, &band);
        }
    }

    // NoteTextChange tests the same halo condition to decide whether the whole label must be
    // repainted; change the two together.
    if (HasRenderCache() && !m_editingText && m_properties.Stroke.GetShow() && m_textBlock.GetGlyphCount() > 0) {
        GraphicsPath glyphs(Gdiplus::FillModeWinding);
        m_textBlock.AppendPathsTo(&glyphs);
        glyphs.Transform(&place);
        RectF area(0, 0, 0, 0);
        glyphs.GetBounds(&area);
        CShadowProp halo = m_properties.Stroke;
        halo.SetOpacity(m_properties.GetOpacity() * m_properties.Stroke.GetOpacity() / 100);
        DrawShadow(graphics, &glyphs, nullptr, halo, ShadowOuter, PointF(area.X / s, area.Y / s),
                   Gdiplus::SizeF(area.Width / s, area.Height / s), zoom, false, PointF(0, 0), false, false);
    }

    m_textBlock.Draw(graphics, &place, zoom);

    if (m_pathFinished && (!HasRenderCache() || m_editingText) && m_caretVisible && !m_dragSelecting) {
        const CTextBlock::CaretSegment caret = m_textBlock.GetCaretLine(m_caret, &place);
        if (!(caret.first == caret.second)) {
            const Gdiplus::Pen pen(Gdiplus::Color(kCaretColor), kCaretPenWidth, Gdiplus::UnitWorld);
            g.DrawLine(&pen, caret.first, caret.second);
        }
    }
}

// Draws the placement path alone, in grey, mapped as DrawOnPath maps it; a change to the mapping
// in one has to be made in the other, or path and glyphs part.
void CLabelItem::DrawPlacementPath(Gdiplus::Graphics* graphics, bool intoCache, double zoom)
{
    if (!graphics || !(zoom > 0) || !std::isfinite(zoom))
        return;
    std::unique_ptr<GraphicsPath> path = CopyPath(m_path.get());
    if (path->GetPointCount() == 0)
        return;
    Matrix place;
    place.Scale(static_cast<float>(zoom), static_cast<float>(zoom));
    if (intoCache) {
        const RectF b = GetBounds(false);
        place.Translate(-b.X, -b.Y);
    }
    path->Transform(&place);
    graphics->DrawPath(PathPen(kSelectedPathColor, 2 * zoom).get(), path.get());
}

void CLabelItem::DrawCached(Gdiplus::Graphics* graphics)
{
    if (!graphics || !HasRenderCache() || m_editingText || !m_show)
        return;
    // The slot may still be empty when a cache is expected, so the bitmap is made on first use.
    // The slot is read again afterwards, and if it is still empty nothing is drawn.
    if (!*m_renderCacheSlot)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    Gdiplus::Bitmap* bitmap = *m_renderCacheSlot;
    if (!bitmap)
        return;
    const RectF b = GetBounds(false);
    // The size comes from the bitmap's own pixels, not from the bounds, so the image isn't
    // stretched where the two differ.
    const RectF rect(b.X, b.Y, static_cast<float>(bitmap->GetWidth()), static_cast<float>(bitmap->GetHeight()));
    // A path label's glyphs follow their path already; a horizontal label is
    // cached unturned.
    const std::unique_ptr<Matrix> turn =
        m_labelType == LABEL_HORIZONTAL && m_angle != 0 ? MakeRotation(m_angle, Middle(b)) : nullptr;
    DrawImageRect(graphics, bitmap, rect, turn.get(), nullptr);
}
