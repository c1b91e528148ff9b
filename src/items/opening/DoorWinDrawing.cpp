// What an opening looks like in each of its six styles: the leaf band
// filled or textured and outlined (Plain; HorizontalSplit with its centre
// line; Bar with a row of dots; VerticalSplit as two half leaves), a thin
// line (Line), or nothing but the gap in its host's wall (Gap), which the
// opening tool previews as a dashed outline. An open door was turned about
// its hinge when it was fitted, so it is drawn by the same steps.
#include "items/opening/DoorWinItem.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The dots of a bar stand 1.3 diameters apart.
constexpr double kDotSpacing = 1.3;
// The preview of a gap.
constexpr Gdiplus::ARGB kGapPreviewColour = 0xFFFAEBD7;

}  // namespace

void CDoorWinItem::Draw(Gdiplus::Graphics* graphics, bool, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const bool inMap = m_renderCacheSlot != nullptr;
    std::unique_ptr<GraphicsPath> drawn = CopyPath(m_path.get());
    RectF bounds = GetBounds(false);
    Gdiplus::Matrix toDevice;
    if (intoCache)
        toDevice.Translate(-bounds.X, -bounds.Y);
    toDevice.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom), Gdiplus::MatrixOrderAppend);

    if (!inMap) {
        // The tool's template follows the pointer: fitted afresh each time.
        drawn->Reset();
        if (m_drawPoint.X != -1 && m_drawPoint.Y != -1 && HasHost())
            RefitOnHost(drawn.get(), m_drawPoint);
        bounds = GetPaddedPathBounds(drawn.get());
        m_drawnExtent = drawn->GetPointCount() > 0 ? bounds : RectF(0, 0, 0, 0);
    }
    drawn->Transform(&toDevice);
    if (drawn->GetPointCount() == 0)
        return;

    FigureList figures = SplitFigures(drawn.get());
    const DoorStyle style = m_properties.GetDoorStyle();
    const double w = m_hostWall.GetWidthWithOutline();
    const COutlineProp outline = m_properties.GetOutline();
    const Gdiplus::Color outlineColour(outline.GetColorWithOpacity());

    if (style == DoorStyle::Gap) {
        if (inMap || figures.empty())
            return;
        Gdiplus::Pen pen(Gdiplus::Color(kGapPreviewColour), 1.0f, Gdiplus::UnitWorld);
        pen.SetDashStyle(Gdiplus::DashStyleDash);
        graphics->DrawPath(&pen, figures[0].get());
        return;
    }
    if (style == DoorStyle::Line) {
        if (figures.size() < 2)
            return;
        const auto width = static_cast<Gdiplus::REAL>(std::floor(kPenFraction * w * zoom));
        Gdiplus::Pen pen(outlineColour, width, Gdiplus::UnitWorld);
        graphics->DrawPath(&pen, figures[1].get());
        return;
    }

    const DoorDepth depth = m_properties.GetDoorDepth();
    const double size = m_hostWall.GetSize();
    double penWidth = std::floor(kPenFraction * w * zoom);
    double band = size * zoom;
    if (depth == DoorDepth::Wide) {
        penWidth = std::floor(kPenFraction * w * zoom * kWideFactor);
        band = size * zoom * kWideFactor;
    } else if (depth == DoorDepth::Narrow || depth == DoorDepth::NarrowWithGap) {
        penWidth = std::floor(kPenFraction * w * zoom * 0.5);
        band = std::max(1.0, 0.5 * size * zoom);
    }
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const CTextureProp texture = m_properties.GetTexture();
    Gdiplus::SolidBrush brush(Gdiplus::Color(fill.GetColorWithOpacity()));
    Gdiplus::Pen pen(outlineColour, static_cast<Gdiplus::REAL>(penWidth), Gdiplus::UnitWorld);
    const bool textured = texture.GetShow() && m_textureLibrary;
    const RectF area = inMap ? RectF(static_cast<Gdiplus::REAL>(bounds.X * zoom),
                                     static_cast<Gdiplus::REAL>(bounds.Y * zoom),
                                     static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                                     static_cast<Gdiplus::REAL>(bounds.Height * zoom))
                             : bounds;
    auto paintLeaf = [&](GraphicsPath* leaf, GraphicsPath* centre) {
        if (textured)
            DrawTexturedFill(graphics, m_textureLibrary, centre, nullptr, texture, band,
                             texture.GetScale() / 100.0 * zoom, PointF(area.X, area.Y),
                             Gdiplus::SizeF(area.Width, area.Height), fill, m_viewContext.PreviewQuality, false, 0,
                             intoCache, false);
        else if (fill.GetShow())
            graphics->FillPath(&brush, leaf);
    };

    if (figures.size() == 2) {
        paintLeaf(figures[0].get(), figures[1].get());
        if (style == DoorStyle::Bar) {
            const double d = band / 3;
            const double spacing = kDotSpacing * d;
            if (spacing > 0 && std::isfinite(spacing)) {
                std::vector<PointF> dots;
                PlacePointsAlongPath(figures[1].get(), dots, true, nullptr, false, spacing, 0, false);
                Gdiplus::SolidBrush dotBrush(outlineColour);
                const auto diameter = static_cast<Gdiplus::REAL>(d);
                for (const PointF& p : dots)
                    graphics->FillEllipse(&dotBrush, p.X - diameter / 2, p.Y - diameter / 2, diameter, diameter);
            }
        }
        if (outline.GetShow())
            graphics->DrawPath(&pen, figures[0].get());
        if (style == DoorStyle::HorizontalSplit)
            graphics->DrawPath(&pen, figures[1].get());
    } else if (figures.size() == 4) {
        paintLeaf(figures[0].get(), figures[1].get());
        paintLeaf(figures[2].get(), figures[3].get());
        if (outline.GetShow()) {
            graphics->DrawPath(&pen, figures[0].get());
            graphics->DrawPath(&pen, figures[2].get());
        }
    }
}
