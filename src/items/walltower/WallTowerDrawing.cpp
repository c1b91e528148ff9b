// What a wall tower looks like: its body in its colour, the texture turned
// with the wall or the roof (lines from the corners through the centre,
// faces textured by the way they look and shaded away from the light, or a
// round tower's shade), and the edge along its outline, flat, simple or
// battlemented. The in-progress tower is drawn where it would stand on the
// wall under the pointer.
#include "items/walltower/WallTowerItem.h"

#include "items/citywall/WallEdgeDrawing.h"
#include "render/gdiplus/GdiPlusPathGradient.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kFlatness = 0.25;
// Faces away from the light and the rim of a round tower's shade.
constexpr uint32_t kShade = 0x64000000;
// The widest band a wrapped texture runs around an ellipse.
constexpr double kMaxWrapBand = 355.0;

Gdiplus::REAL Real(double v)
{
    return static_cast<Gdiplus::REAL>(v);
}

// The direction a face with the side a -> b looks in, in degrees.
double FaceAngle(const PointF& a, const PointF& b)
{
    return 90.0 - CUtilities::GetAngle(a, b) * 180.0 / std::numbers::pi;
}

// The triangle a, b, c as one closed figure of three lines.
std::unique_ptr<GraphicsPath> Triangle(const PointF& a, const PointF& b, const PointF& c)
{
    auto path = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    path->AddLine(a, b);
    path->AddLine(b, c);
    path->AddLine(c, a);
    path->CloseFigure();
    return path;
}

// The centre of a regular polygon of m corners (p holds them in order):
// between opposite corners for an even m, at the circumradius from the
// first corner towards the middle of the side facing it for an odd one.
PointF PolygonCentre(const std::vector<PointF>& p, size_t m)
{
    if (m % 2 == 0)
        return CUtilities::GetPointTowards(p[0], p[m / 2], CUtilities::GetDistance(p[0], p[m / 2]) / 2);
    const double side = CUtilities::GetDistance(p[0], p[1]);
    const PointF mid = CUtilities::GetPointTowards(p[(m - 1) / 2], p[(m + 1) / 2], side / 2);
    return CUtilities::GetPointTowards(p[0], mid, side / (2 * std::sin(std::numbers::pi / double(m))));
}

}  // namespace

bool CWallTowerItem::IsShadedSide(double a) const
{
    switch (m_properties.GetRoof().GetShadeAngle()) {
    case 0: return (a >= -91 && a < 40) || a > 245;
    case 1: return (a >= -34 && a < 130) || a > 335;
    case 2: return (a >= -181 && a < -50) || a > 145;
    case 3: return a >= 55 && a < 220;
    default: return false;
    }
}

void CWallTowerItem::Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const bool measure = quick;
    const bool inProgress = m_renderCacheSlot == nullptr;
    std::unique_ptr<GraphicsPath> p = CopyPath(m_path.get());
    // The tower being placed stands where it would on the wall under the
    // pointer.
    if (inProgress && m_drawPoint.X != -1 && m_drawPoint.Y != -1 && Host())
        RebuildOnHost(p.get(), m_drawPoint);
    Gdiplus::Matrix toDevice;
    toDevice.Scale(Real(zoom), Real(zoom));
    if (intoCache) {
        const RectF b = GetBounds(false);
        toDevice.Translate(-b.X, -b.Y, Gdiplus::MatrixOrderAppend);
    }
    p->Transform(&toDevice);
    if (inProgress) {
        RectF extent(0, 0, 0, 0);
        if (p->GetPointCount() > 0)
            p->GetBounds(&extent);
        m_drawnExtent = extent;
    }
    if (p->GetPointCount() == 0)
        return;
    const RectF area = GetPathBounds(p.get());

    Gdiplus::SolidBrush brush{Gdiplus::Color(m_properties.GetColor())};
    graphics->FillPath(&brush, p.get());

    const CRoofProp roof = m_properties.GetRoof();
    const CTextureProp texture = m_properties.GetTexture();
    if (roof.GetShow() || (m_shape == kRound && texture.GetTextureWrap())) {
        if ((!inProgress || !measure) && (roof.GetAddShowShade() || (texture.GetShow() && m_textureLibrary)))
            DrawRoofFaces(graphics, p.get(), area, zoom);
        DrawRoofLines(graphics, p.get(), zoom);
    } else if (texture.GetShow() && m_textureLibrary) {
        // The body's texture turns with the wall.
        CTextureProp turned = texture;
        turned.SetAngle(texture.GetAngle() + m_rotation);
        RectF own(0, 0, 0, 0);
        p->GetBounds(&own);
        FillWithTexture(true, m_textureLibrary, PointF(own.X, own.Y), turned, graphics, zoom,
                        Gdiplus::SizeF(area.Width, area.Height), p.get(), false);
    }

    const CWallEdgeProp edge = m_properties.GetWallEdge();
    if (edge.GetShow()) {
        GraphicsPath line(Gdiplus::FillModeAlternate);
        line.AddPath(p.get(), false);
        line.Flatten(nullptr, Real(kFlatness));
        DrawWallEdge(graphics, line, edge, measure, nullptr, m_textureLibrary, PointF(area.X, area.Y),
                     Gdiplus::SizeF(area.Width, area.Height), m_viewContext.PreviewQuality, zoom);
    }
}

void CWallTowerItem::DrawRoofLines(Gdiplus::Graphics* g, const GraphicsPath* outline, double zoom)
{
    const CRoofProp roof = m_properties.GetRoof();
    if (!roof.GetShow())
        return;
    const std::vector<PointF> p = outline->GetPoints();
    const size_t n = p.size();
    if (n <= 3 || m_shape == kRound)
        return;
    Gdiplus::Pen pen(Gdiplus::Color(roof.GetColor()), Real(std::max(0, roof.GetSize()) * zoom));
    if (m_shape == kSquare) {
        g->DrawLine(&pen, p[0], p[2]);
        g->DrawLine(&pen, p[1], p[3]);
        return;
    }
    // A polygon repeats its first corner as its last point.
    const size_t m = n - 1;
    if (m % 2 == 0) {
        for (size_t i = 0; i < m / 2; ++i)
            g->DrawLine(&pen, p[i], p[i + m / 2]);
        return;
    }
    const PointF c = PolygonCentre(p, m);
    for (size_t i = 0; i < m; ++i)
        g->DrawLine(&pen, p[i], c);
}

void CWallTowerItem::DrawRoofFaces(Gdiplus::Graphics* g, const GraphicsPath* outline, const RectF& area, double zoom)
{
    const std::vector<PointF> p = outline->GetPoints();
    const size_t n = p.size();
    if (n < 4)
        return;
    const CRoofProp roof = m_properties.GetRoof();
    const CTextureProp texture = m_properties.GetTexture();
    const auto textureFace = [&](GraphicsPath* face, double angle) {
        if (!m_textureLibrary)
            return;
        CTextureProp turned = texture;
        turned.SetAngle(texture.GetAngle() + angle);
        FillWithTexture(true, m_textureLibrary, PointF(area.X, area.Y), turned, g, zoom,
                        Gdiplus::SizeF(area.Width, area.Height), face, false);
    };
    Gdiplus::SolidBrush shade{Gdiplus::Color(kShade)};
    if (!roof.GetShow()) {
        if (m_shape == kRound && texture.GetShow())
            DrawRoundTexture(g, outline, area, zoom);
        return;
    }
    switch (m_shape) {
    case kPolygon: {
        const PointF c = PolygonCentre(p, n - 1);
        for (size_t i = 1; i < n; ++i) {
            const PointF& q = i == n - 1 ? p[0] : p[i];
            const std::unique_ptr<GraphicsPath> face = Triangle(p[i - 1], q, c);
            const double angle = FaceAngle(p[i - 1], q);
            if (texture.GetShow())
                textureFace(face.get(), angle);
            if (roof.GetAddShowShade() && IsShadedSide(angle))
                g->FillPath(&shade, face.get());
        }
        break;
    }
    case kSquare: {
        const PointF c = GetPointTowards(p[0], p[2], GetDistance(p[0], p[2]) / 2);
        std::unique_ptr<GraphicsPath> faces[4];
        double angles[4];
        for (size_t i = 0; i < 4; ++i) {
            faces[i] = Triangle(p[i], p[(i + 1) % 4], c);
            angles[i] = FaceAngle(p[i], p[(i + 1) % 4]);
        }
        if (texture.GetShow())
            for (size_t i = 0; i < 4; ++i)
                textureFace(faces[i].get(), angles[i]);
        if (roof.GetAddShowShade())
            for (size_t i = 0; i < 4; ++i)
                if (IsShadedSide(angles[i]))
                    g->FillPath(&shade, faces[i].get());
        break;
    }
    default: {
        if (texture.GetShow())
            DrawRoundTexture(g, outline, area, zoom);
        if (!roof.GetAddShowShade())
            break;
        // A dome: clear where the light falls, a quarter of the size towards
        // it, darkening to the rim.
        Gdiplus::PathGradientBrush dome(outline);
        dome.SetCenterColor(Gdiplus::Color(0x00000000));
        Gdiplus::Color rim(kShade);
        Gdiplus::INT count = 1;
        dome.SetSurroundColors(&rim, &count);
        const PointF centre = GetCenter(const_cast<GraphicsPath*>(outline));
        const RectF b = GetBounds(false);
        const int light = roof.GetShadeAngle();
        const double sx = light == 0 || light == 2 ? -1 : 1;
        const double sy = light == 0 || light == 1 ? -1 : 1;
        dome.SetCenterPoint(PointF(Real(centre.X + sx * b.Width * zoom / 4), Real(centre.Y + sy * b.Height * zoom / 4)));
        g->FillPath(&dome, outline);
        break;
    }
    }
}

void CWallTowerItem::DrawRoundTexture(Gdiplus::Graphics* g, const GraphicsPath* outline, const RectF& area,
                                      double zoom)
{
    const CTextureProp texture = m_properties.GetTexture();
    if (!m_textureLibrary)
        return;
    if (texture.GetTextureWrap()) {
        DrawWrappedTexture(g, outline, area, zoom);
        return;
    }
    CTextureProp turned = texture;
    turned.SetAngle(texture.GetAngle() + m_angle);
    FillWithTexture(true, m_textureLibrary, PointF(area.X, area.Y), turned, g, zoom,
                    Gdiplus::SizeF(area.Width, area.Height), const_cast<GraphicsPath*>(outline), false);
}

void CWallTowerItem::DrawWrappedTexture(Gdiplus::Graphics* g, const GraphicsPath* outline, const RectF& area,
                                        double zoom)
{
    // The texture runs around the tower as a band from its outline to its
    // centre: one band for a circle, the two halves of an ellipse each in
    // its own clip.
    const CTextureProp texture = m_properties.GetTexture();
    const CSolidFillStyle body{true, 100, m_properties.GetColor()};
    const double scale = texture.GetScale() / 100.0 * zoom;
    GraphicsPath flat(Gdiplus::FillModeAlternate);
    flat.AddPath(outline, false);
    flat.Flatten(nullptr, Real(kFlatness));
    RectF w(0, 0, 0, 0);
    outline->GetBounds(&w);
    if (IsNearDouble(area.Width, area.Height, 1.0)) {
        const double r = 0.5 * std::min(area.Width, area.Height);
        OffsetPath(&flat, static_cast<int>(std::trunc(-r)), ClipperLib::jtRound, ClipperLib::etClosedLine, 1.0,
                   kFlatness);
        flat.Reverse();
        DrawTexturedFill(g, m_textureLibrary, &flat, nullptr, texture, r, scale, PointF(w.X, w.Y),
                         Gdiplus::SizeF(Real(w.Width * 1.5), Real(w.Height * 1.5)), body,
                         m_viewContext.PreviewQuality, false, 1, false, false);
        return;
    }
    const std::vector<PointF> points = outline->GetPoints();
    if (points.size() < 13)
        return;
    struct Entry {
        PointF first;
    };
    const std::vector<Entry> ends{{points[0]}, {points[3]}, {points[6]}, {points[9]}};
    PointF a;
    PointF b;
    const double d = PickCloserPointPair(ends, a, b);
    const double band = std::min(d + 5, kMaxWrapBand);
    GraphicsPath first(Gdiplus::FillModeAlternate);
    GraphicsPath second(Gdiplus::FillModeAlternate);
    AppendPathSection(&flat, &first, &second, a, b, 1.0, true, nullptr);
    const Gdiplus::SizeF size(Real(w.Width * 1.05), Real(w.Height * 1.05));
    const Gdiplus::GraphicsState kept = g->Save();
    for (GraphicsPath* half : {&first, &second}) {
        GraphicsPath clip(Gdiplus::FillModeAlternate);
        clip.AddPath(half, false);
        clip.CloseFigure();
        half->Reverse();
        g->SetClip(&clip, Gdiplus::CombineModeReplace);
        DrawTexturedFill(g, m_textureLibrary, half, nullptr, texture, band, scale, PointF(w.X, w.Y), size, body,
                         m_viewContext.PreviewQuality, false, 1, false, false);
    }
    g->Restore(kept);
}
