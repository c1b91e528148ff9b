/*
 * Draws the decoration along a map's edges and exchanges its settings with map files. DrawToMap
 * compares the present settings, map size and libraries with the snapshot taken at the last build,
 * has RebuildBitmaps paint DrawBorder's output into four strips if something differs, and copies
 * the strips onto the map. DrawBorder stacks the line band, the frame picture and the corner
 * pictures, which take their positions from the truncated measures made by Measure. GetBorderWidth
 * sets how thick the strips are, so it must cover what those parts draw. SetLibraries has to come
 * first for pictures and textures to appear.
 */
#include "map/MapBorder.h"

#include "records/MapArchive.h"
#include "render/ColorMatrix.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

#include <algorithm>
#include <cmath>

using Gdiplus::Bitmap;
using Gdiplus::Graphics;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::REAL;
using Gdiplus::RectF;

namespace {

// The sizes a file may give: a line of 5 to 100 pixels, pictures at 5 to
// 500 percent, margins of 0 and up.
constexpr int32_t kMinLineSize = 5;
constexpr int32_t kMaxLineSize = 100;
constexpr int32_t kMinPictureScale = 5;
constexpr int32_t kMaxPictureScale = 500;

// The thickness of a frame whose picture is missing, before its scale.
constexpr double kMissingFrameHeight = 32.0;

REAL F(double v)
{
    return static_cast<REAL>(v);
}

// A pixel count of a scaled value, toward zero; never beyond what a double
// keeps exactly.
double Trunc(double v)
{
    // NaN and the infinities give 0, so callers get a plain number they can test and cast. 12.9
    // becomes 12 and -12.9 becomes -12.
    return std::isfinite(v) ? std::trunc(std::clamp(v, -9.0e15, 9.0e15)) : 0.0;
}

void FillBand(Graphics& graphics, uint32_t color, double x, double y, double w, double h, double lineWidth)
{
    // The path holds two nested rectangles. A new path fills by the alternate rule, so the area
    // inside the inner one stays unpainted and only the ring between them takes the colour.
    GraphicsPath band;
    CMapBorder::AddBandPath(band, x, y, w, h, lineWidth);
    Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
    graphics.FillPath(&brush, &band);
}

// The thin lines just inside both edges of a band lineWidth wide centred on
// (x, y, w, h), each edgeWidth wide. Drawn as bands of their own: the
// drawing layer ignores a pen's inset alignment.
void DrawInsetEdges(Graphics& graphics, uint32_t color, double x, double y, double w, double h, double lineWidth,
                    double edgeWidth)
{
    const double half = lineWidth / 2;
    const double e = edgeWidth / 2;
    // The outer edge, then the inner one. For the rectangle (5, 5, 190, 90) with lineWidth 10 and
    // edgeWidth 2, the outer line is centred on x = 1 with width 198 and covers 0 to 2; the inner
    // one is centred on x = 9 with width 182 and covers 8 to 10, still within the band.
    FillBand(graphics, color, x - half + e, y - half + e, w + lineWidth - edgeWidth, h + lineWidth - edgeWidth,
             edgeWidth);
    FillBand(graphics, color, x + half - e, y + half - e, w - lineWidth + edgeWidth, h - lineWidth + edgeWidth,
             edgeWidth);
}

// One band of a line style: its centre-line rectangle is placed at
// min(half + a * C, offset + b * C) and is max(side - sub * C - 2 * margin,
// least * C) long; the band is widthFactor * C wide.
struct BandSpec {
    double a;
    double b;
    double sub;
    double least;
    double widthFactor;
};

struct StyleBands {
    const BandSpec* bands;
    int count;
};

constexpr BandSpec kSingle[] = {{-0.5, 0.5, 1, 2, 1}};
// With C = 10 the outer band is centred 5 in and covers 0 to 10, the inner one is centred 20 in
// and covers 15 to 25. In these tables sub is twice b, which keeps the far side as far from its
// edge as the near side, and least exceeds widthFactor by at least 1, so a tiny map still leaves
// an opening of C inside the band.
constexpr BandSpec kDouble[] = {{-2, 0.5, 1, 5, 1}, {-0.5, 2, 4, 2, 1}};
constexpr BandSpec kDoubleThin[] = {{-1.5, 0.5, 1, 4, 1}, {-0.25, 1.75, 3.5, 1.5, 0.5}};
constexpr BandSpec kTripleThin[] = {{-3, 0.5, 1, 7, 1}, {-1.5, 2, 4, 4, 1}, {-0.25, 3.25, 6.5, 1.5, 0.5}};

StyleBands BandsOf(int32_t style)
{
    switch (style) {
    case BORDER_SINGLE_LINE:
        return {kSingle, 1};
    case BORDER_DOUBLE_LINE:
        return {kDouble, 2};
    case BORDER_DOUBLE_THIN_LINE:
        return {kDoubleThin, 2};
    case BORDER_TRIPLE_THIN_LINE:
        return {kTripleThin, 3};
    default:
        // BORDER_DASH ends up here too, but DrawLineBand hands it to DrawDashes before asking for
        // bands. For any other value the count of 0 keeps the null pointer from being read.
        return {nullptr, 0};
    }
}

// The border's measures on a map of width x height drawn at scale.
struct Frame {
    double W, H;      // map size times the scale, truncated
    double Mx, My;    // the margins times the scale, truncated (0 without)
    double offX, offY;  // the margins when they act as offsets, else 0
    // Half of the truncated size, truncated again. They cap the left and top positions, which
    // matters only on a map too small for its border.
    double halfW, halfH;
};

}  // namespace

CMapBorder::CMapBorder()
{
    // The other settings start from the initial values in the class declaration.
    m_texture.Set(false, 100, 50, wxS("Dots.png"), wxS("Cartography"), 0.0, 0xFF000000u, false,
                  TEXTURE_BLEND_ADDITIVE);
}

CMapBorder::~CMapBorder() = default;

CMapBorder::CMapBorder(const CMapBorder& other)
{
    *this = other;
    // The assignment above takes the texture only as far as its mask lets it, so the whole texture
    // is copied afterwards. RebuildBitmaps relies on this constructor for a snapshot that compares
    // equal to its source.
    m_texture.AssignAll(other.m_texture);
}

CMapBorder& CMapBorder::operator=(const CMapBorder& other)
{
    // A new setting has to be added here, in operator== and in Serialize. The strips, the
    // libraries and m_visible are left alone; strips that no longer fit are noticed by DrawToMap
    // through the comparison.
    if (this == &other)
        return *this;
    m_imageType = other.m_imageType;
    m_showMargin = other.m_showMargin;
    m_marginX = other.m_marginX;
    m_marginY = other.m_marginY;
    m_showLine = other.m_showLine;
    m_lineStyle = other.m_lineStyle;
    m_lineSize = other.m_lineSize;
    m_lineColor = other.m_lineColor;
    m_texture = other.m_texture;
    m_showOutline = other.m_showOutline;
    m_outlineColor = other.m_outlineColor;
    m_showFrame = other.m_showFrame;
    m_frameScale = other.m_frameScale;
    m_frameImage = other.m_frameImage;
    m_showCorner = other.m_showCorner;
    m_cornerScale = other.m_cornerScale;
    m_cornerImage = other.m_cornerImage;
    m_opacity = other.m_opacity;
    m_softEdge = other.m_softEdge;
    m_softEdgeSpread = other.m_softEdgeSpread;
    return *this;
}

bool CMapBorder::operator==(const CMapBorder& other) const
{
    // DrawToMap uses this to decide whether the strips still fit. A setting left out of the
    // comparison could change without the map being redrawn.
    return m_imageType == other.m_imageType && m_showMargin == other.m_showMargin && m_marginX == other.m_marginX &&
           m_marginY == other.m_marginY && m_showLine == other.m_showLine && m_lineStyle == other.m_lineStyle &&
           m_lineSize == other.m_lineSize && m_lineColor == other.m_lineColor && m_texture == other.m_texture &&
           m_showOutline == other.m_showOutline && m_outlineColor == other.m_outlineColor &&
           m_showFrame == other.m_showFrame && m_frameScale == other.m_frameScale &&
           m_frameImage == other.m_frameImage && m_showCorner == other.m_showCorner &&
           m_cornerScale == other.m_cornerScale && m_cornerImage == other.m_cornerImage &&
           m_opacity == other.m_opacity && m_softEdge == other.m_softEdge && m_softEdgeSpread == other.m_softEdgeSpread;
}

void CMapBorder::Serialize(CMapArchive& archive, int major, int minor)
{
    // The same calls serve loading and storing, so their order is part of the file format. The
    // three strings share one key and are told apart by their index: 0 frame, 1 corner, 2 image
    // type.
    archive.ExchangeInt(PropertyKey::Opacity, m_opacity, 0, 100);
    archive.ExchangeString(PropertyKey::Text, m_frameImage, 0);
    archive.ExchangeString(PropertyKey::Text, m_cornerImage, 1);
    archive.ExchangeString(PropertyKey::Text, m_imageType, 2);
    archive.ExchangeBool(PropertyKey::BorderShowLine, m_showLine);
    archive.ExchangeBool(PropertyKey::BorderShowFrame, m_showFrame);
    archive.ExchangeBool(PropertyKey::BorderShowCorner, m_showCorner);
    archive.ExchangeBool(PropertyKey::BorderSoftEdge, m_softEdge);
    archive.ExchangeInt(PropertyKey::BorderSoftEdgeSpread, m_softEdgeSpread, 0, INT32_MAX);
    archive.ExchangeInt(PropertyKey::BorderFrameScale, m_frameScale, kMinPictureScale, kMaxPictureScale);
    archive.ExchangeInt(PropertyKey::BorderCornerScale, m_cornerScale, kMinPictureScale, kMaxPictureScale);
    archive.ExchangeInt(PropertyKey::BorderLineSize, m_lineSize, kMinLineSize, kMaxLineSize);
    archive.ExchangeUInt(PropertyKey::Color, m_lineColor);
    archive.ExchangeInt(PropertyKey::BorderLineStyle, m_lineStyle, BORDER_SINGLE_LINE, BORDER_DASH);
    const bool storing = archive.IsStoring();
    // Storing writes the full set whatever version is passed; only loading stops early. The
    // settings after the stop keep the values the object already had.
    if (!storing && !IsFormatAtLeast(major, minor, 23))
        return;
    archive.ExchangeBool(PropertyKey::BorderShowMargin, m_showMargin);
    // Both margins go under the same key, X before Y. Swapping the two calls would exchange the
    // margins of existing files.
    archive.ExchangeInt(PropertyKey::BorderMargin, m_marginX, 0, INT32_MAX);
    archive.ExchangeInt(PropertyKey::BorderMargin, m_marginY, 0, INT32_MAX);
    if (!storing && !IsFormatAtLeast(major, minor, 24))
        return;
    archive.ExchangeBool(PropertyKey::BorderShowOutline, m_showOutline);
    archive.ExchangeUInt(PropertyKey::Color, m_outlineColor);
    m_texture.Serialize(archive, major, minor);
}

void CMapBorder::SerializeSection(CMapArchive& archive, int major, int minor)
{
    // The toggle is written here and not in Serialize, so a caller of Serialize alone neither
    // reads nor changes it. EndSection must close what BeginBorderElement opened.
    archive.BeginBorderElement();
    archive.ExchangeBool(PropertyKey::Show, m_visible);
    Serialize(archive, major, minor);
    archive.EndSection();
}

// ---- drawing ---------------------------------------------------------------------------------

void CMapBorder::SetLibraries(CPictureLibrary* borderLibrary, CPictureLibrary* textureLibrary)
{
    // Nothing is rebuilt here. DrawToMap compares these pointers with the ones the strips were
    // built with and rebuilds on a difference.
    m_borderLibrary = borderLibrary;
    m_textureLibrary = textureLibrary;
}

// The result is in map pixels at scale 1 and without the margins. The parts lie over one another
// from the same outer edge, so the largest counts, not the sum: a double line of size 10 gives 35,
// a frame picture 64 high at 50 percent gives 32, and the border is 35 thick.
double CMapBorder::GetBorderWidth() const
{
    double width = 0;
    if (m_showLine) {
        // Indexed by BorderLineStyle, so the order must follow the enum. A factor smaller than the
        // reach of its style's bands would make the strips cut the line off.
        static constexpr double kFactors[] = {1.0, 3.5, 3.0, 4.0, 1.0};
        if (m_lineStyle >= BORDER_SINGLE_LINE && m_lineStyle <= BORDER_DASH)
            width = kFactors[m_lineStyle] * m_lineSize;
    }
    CPicture* picture = nullptr;
    if (m_showFrame && m_borderLibrary) {
        // A frame picture that is not found still takes up 32 pixels times its scale, because
        // DrawFrame goes on with that height. A missing corner picture adds nothing, as
        // DrawCorners then draws nothing.
        const bool found = m_borderLibrary->Lookup(m_frameImage, wxString(), wxString(), picture) && picture &&
                           picture->GetHeight() > 0;
        const double height = found ? picture->GetHeight() : kMissingFrameHeight;
        width = std::max(width, height * m_frameScale / 100.0);
    }
    if (m_showCorner && m_borderLibrary && m_borderLibrary->Lookup(m_cornerImage, wxString(), wxString(), picture) &&
        picture)
        width = std::max(width, picture->GetWidth() * m_cornerScale / 100.0);
    return width;
}

RectF CMapBorder::GetInsideRect(int width, int height) const
{
    const double b = GetBorderWidth();
    const double mx = m_showMargin ? m_marginX : 0;
    const double my = m_showMargin ? m_marginY : 0;
    // On an 800 x 600 map with margins 20 and 10 and a border of 35 this is (55, 45, 690, 510).
    // Where the border eats up the whole map the size stops at 0 instead of turning negative.
    return RectF(F(mx + b), F(my + b), F(std::max(0.0, width - 2 * (mx + b))),
                 F(std::max(0.0, height - 2 * (my + b))));
}

void CMapBorder::AddBandPath(GraphicsPath& path, double x, double y, double w, double h, double lineWidth)
{
    const double half = lineWidth / 2;
    path.AddRectangle(RectF(F(x - half), F(y - half), F(w + lineWidth), F(h + lineWidth)));
    // The inner rectangle shrinks by lineWidth, so w and h must be larger than lineWidth for an
    // opening to remain. The minimum lengths in the style tables see to that.
    path.AddRectangle(RectF(F(x + half), F(y + half), F(w - lineWidth), F(h - lineWidth)));
    path.CloseAllFigures();
}

void CMapBorder::DrawBand(Graphics& graphics, double x, double y, double w, double h, double lineWidth, double scale)
{
    // Written as a negation so that NaN is turned away along with zero and negative widths.
    if (!(lineWidth > 0))
        return;
    // A true result means the line colour was passed along as the layer under the texture, so
    // filling here as well would paint it twice. The outline follows last to lie on top of either.
    if (!DrawTexture(graphics, x, y, w, h, lineWidth, scale, true))
        FillBand(graphics, m_lineColor, x, y, w, h, lineWidth);
    if (m_showOutline)
        DrawInsetEdges(graphics, m_outlineColor, x, y, w, h, lineWidth, 2 * scale);
}

bool CMapBorder::DrawTexture(Graphics& graphics, double x, double y, double w, double h, double lineWidth,
                             double scale, bool solidUnder)
{
    if (!m_texture.GetShow() || !m_textureLibrary)
        return false;
    // The centre line is what gets filled, with lineWidth as its thickness. The band path serves
    // only to find how far the result reaches, and the size passed on runs from (0, 0) to its
    // lower right corner.
    GraphicsPath centre;
    centre.AddRectangle(RectF(F(x), F(y), F(w), F(h)));
    GraphicsPath band;
    AddBandPath(band, x, y, w, h, lineWidth);
    RectF bounds;
    band.GetBounds(&bounds);
    const CSolidFillStyle under{solidUnder, 100, m_lineColor};
    CUtilities::DrawTexturedFill(&graphics, m_textureLibrary, &centre, nullptr, m_texture, lineWidth,
                                 m_texture.GetScale() / 100.0 * scale, PointF(0, 0),
                                 Gdiplus::SizeF(bounds.X + bounds.Width, bounds.Y + bounds.Height), under, 3, false,
                                 0, false, false);
    return true;
}

namespace {

Frame Measure(bool showMargin, int32_t marginX, int32_t marginY, int width, int height, bool offsets, double scale)
{
    Frame f{};
    f.W = Trunc(width * scale);
    f.H = Trunc(height * scale);
    // The margins are kept in Mx and My even without offsets, because they shorten the border in
    // both cases. With a width of 800 and a margin of 20 the border is 760 long; offsets decide
    // whether it starts at 20 or at 0.
    f.Mx = showMargin ? Trunc(marginX * scale) : 0;
    f.My = showMargin ? Trunc(marginY * scale) : 0;
    f.offX = offsets ? f.Mx : 0;
    f.offY = offsets ? f.My : 0;
    f.halfW = std::trunc(f.W / 2);
    f.halfH = std::trunc(f.H / 2);
    return f;
}

// The centre-line rectangle of a band of the style on the measured map.
RectF PlaceBand(const Frame& f, const BandSpec& b, double c)
{
    // For a single line with C = 10 on a map 200 wide without margins, x = min(95, 5) = 5 and w =
    // max(190, 20) = 190. The band 10 wide around that rectangle then covers exactly 0 to 200. The
    // first operand of min and the second of max win only on maps too small for the border.
    const double x = std::min(f.halfW + b.a * c, f.offX + b.b * c);
    const double y = std::min(f.halfH + b.a * c, f.offY + b.b * c);
    const double w = std::max(f.W - b.sub * c - 2 * f.Mx, b.least * c);
    const double h = std::max(f.H - b.sub * c - 2 * f.My, b.least * c);
    return RectF(F(x), F(y), F(w), F(h));
}

}  // namespace

void CMapBorder::DrawBorder(Graphics& graphics, int width, int height, bool offsets, double scale)
{
    // Later parts cover earlier ones, so the corners hide the ends of the frame and line.
    // DrawFrame and DrawCorners use the border library without testing it and depend on the checks
    // made here.
    if (m_showLine)
        DrawLineBand(graphics, width, height, offsets, scale);
    if (m_showFrame && m_borderLibrary)
        DrawFrame(graphics, width, height, offsets, scale);
    if (m_showCorner && m_borderLibrary)
        DrawCorners(graphics, width, height, offsets, scale);
}

void CMapBorder::DrawLineBand(Graphics& graphics, int width, int height, bool offsets, double scale)
{
    if (m_lineStyle == BORDER_DASH) {
        DrawDashes(graphics, width, height, offsets, scale);
        return;
    }
    const Frame f = Measure(m_showMargin, m_marginX, m_marginY, width, height, offsets, scale);
    const double c = scale * m_lineSize;
    const StyleBands style = BandsOf(m_lineStyle);
    for (int i = 0; i < style.count; ++i) {
        const RectF r = PlaceBand(f, style.bands[i], c);
        DrawBand(graphics, r.X, r.Y, r.Width, r.Height, style.bands[i].widthFactor * c, scale);
    }
}

void CMapBorder::DrawDashes(Graphics& graphics, int width, int height, bool offsets, double scale)
{
    const Frame f = Measure(m_showMargin, m_marginX, m_marginY, width, height, offsets, scale);
    const double c = scale * m_lineSize;
    // The length of a side is divided by c below, so a zero width has to leave first.
    if (!(c > 0))
        return;
    const double innerW = f.W - 2 * f.Mx;
    const double innerH = f.H - 2 * f.My;
    const double wide = std::trunc(std::max(2 * c, innerW));
    const double tall = std::trunc(std::max(2 * c, innerH));

    Gdiplus::Pen pen(Gdiplus::Color(m_lineColor), F(c));
    // Dash lengths count in pen widths: three on, three off, a period of six. The phase sums below
    // are built on these numbers.
    const REAL pattern[] = {3, 3, 3, 3};
    pen.SetDashPattern(pattern, 4);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);

    // The outer edges of the four sides. On a small map the left edge moves outwards and the right
    // one stays at least 2 * c from it, so a side never has a negative length.
    const double xL = std::min(f.halfW - c, f.offX);
    const double xR = std::max(xL + 2 * c, innerW + f.offX);
    const double yT = std::min(f.halfH - c, f.offY);
    const double yB = std::max(yT + 2 * c, innerH + f.offY);
    // The dashes of each side are shifted so that a side starts and ends
    // alike at the corners.
    const double n = (wide / c + 3) / 6;
    // A side of 6n - 3 pen widths begins and ends with a full dash. Otherwise the distance of n
    // from the nearest whole number shifts the pattern: 21 widths give n = 4 and no shift, 24 give
    // n = 4.5 and a shift of 1.5, so the side opens and closes with half a dash.
    const double phaseH = -3 * (n - std::floor(n + 0.5));
    const double nv = (tall / c + 3) / 6;
    const double phaseV = -3 * (nv - std::floor(nv + 0.5));
    const double h = c / 2;
    pen.SetDashOffset(F(phaseH));
    // The pen is centred on its line, so the sides are drawn h inside the edges and their strokes
    // end flush with them. The sides run clockwise.
    graphics.DrawLine(&pen, F(xL), F(yT + h), F(xR), F(yT + h));
    pen.SetDashOffset(F(phaseV));
    graphics.DrawLine(&pen, F(xR - h), F(yT), F(xR - h), F(yB));
    pen.SetDashOffset(F(phaseH));
    graphics.DrawLine(&pen, F(xR), F(yB - h), F(xL), F(yB - h));
    pen.SetDashOffset(F(phaseV));
    graphics.DrawLine(&pen, F(xL + h), F(yB), F(xL + h), F(yT));

    // The band of a single line: the texture over the dashes (nothing under
    // it), and its edges always.
    const RectF r = PlaceBand(f, kSingle[0], c);
    DrawTexture(graphics, r.X, r.Y, r.Width, r.Height, c, scale, false);
    DrawInsetEdges(graphics, m_showOutline ? m_outlineColor : m_lineColor, r.X, r.Y, r.Width, r.Height, c, 2 * scale);
}

void CMapBorder::DrawFrame(Graphics& graphics, int width, int height, bool offsets, double scale)
{
    const Frame f = Measure(m_showMargin, m_marginX, m_marginY, width, height, offsets, scale);
    CPicture* picture = nullptr;
    const bool found = m_borderLibrary->Lookup(m_frameImage, wxString(), wxString(), picture) && picture &&
                       picture->GetHeight() > 0;
    const double k = m_frameScale / 100.0;
    // The thickness of the frame in whole pixels. A picture 64 high at 50 percent and scale 1
    // gives 32, so on a map 800 wide without margins the path starts at 16, is 768 wide, and the
    // frame covers 0 to 800.
    const double d = Trunc((found ? picture->GetHeight() : kMissingFrameHeight) * scale * k);
    if (!(d > 0))
        return;
    const double x = std::min(f.halfW - 0.75 * d, f.offX + 0.5 * d);
    const double y = std::min(f.halfH - 0.75 * d, f.offY + 0.5 * d);
    const double w = std::max(f.W - d - 2 * f.Mx, d);
    const double h = std::max(f.H - d - 2 * f.My, d);
    GraphicsPath path;
    path.AddRectangle(RectF(F(x), F(y), F(w), F(h)));
    CUtilities::DrawImageAlongPath(&graphics, m_borderLibrary, &path, m_frameImage, 2, k * scale, 0.0, PointF(0, 0),
                                   Gdiplus::SizeF(F(f.W), F(f.H)), true, false);
}

void CMapBorder::DrawCorners(Graphics& graphics, int width, int height, bool offsets, double scale)
{
    CPicture* picture = nullptr;
    if (!m_borderLibrary->Lookup(m_cornerImage, wxString(), wxString(), picture) || !picture)
        return;
    const Frame f = Measure(m_showMargin, m_marginX, m_marginY, width, height, offsets, scale);
    const double g = m_cornerScale / 100.0;
    // The picture's size is truncated before the corner scale is applied, so cw and ch can keep a
    // fraction. The bitmap below has the whole pixels only, while the placement uses the full
    // values.
    const double cw = Trunc(picture->GetWidth() * scale) * g;
    const double ch = Trunc(picture->GetHeight() * scale) * g;
    // Tested before the casts to int, as a very large scaled size would not fit one. A refused
    // size leaves the map without corners.
    if (!Bitmap::IsAllocatable(std::trunc(cw), std::trunc(ch)))
        return;
    Bitmap corner(static_cast<int>(cw), static_cast<int>(ch), Gdiplus::PixelFormat32bppPARGB);
    if (corner.GetLastStatus() != Gdiplus::Ok)
        return;
    {
        // The picture is scaled once into the bitmap, which then serves for the four corners. The
        // block ends this Graphics before the bitmap is drawn from.
        Graphics cg(&corner);
        cg.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        cg.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        picture->Draw(cg, 0xFF000000u, static_cast<int>(ColorBlendMode::OpacityOnly), cw, ch, 1.0, 0, 0);
    }
    const double x0 = std::min(f.W * 0.5, f.offX);
    const double y0 = std::min(f.H * 0.5, f.offY);
    // The left edge of the right-hand corners, never less than one corner width from the left
    // ones. On a map 800 wide a corner of 100 goes to 700; on one 150 wide it goes to 100 and runs
    // past the edge instead of overlapping.
    const double xR = std::max(x0 + cw, f.offX + f.W - cw - 2 * f.Mx);
    const double yB = std::max(y0 + ch, f.offY + f.H - ch - 2 * f.My);
    Gdiplus::Matrix saved;
    graphics.GetTransform(&saved);
    // Top left as drawn; bottom left flipped upside down; bottom right turned
    // half round; top right mirrored.
    const struct {
        // x and y are where the picture's own origin lands. A factor of -1 draws back from that
        // point, so the top right corner starts at xR + cw and covers xR to xR + cw.
        double x, y, sx, sy;
    } corners[] = {{x0, y0, 1, 1}, {x0, yB + ch, 1, -1}, {xR + cw, yB + ch, -1, -1}, {xR + cw, y0, -1, 1}};
    for (const auto& c : corners) {
        // The calls below add to the current transform, so every corner starts again from the
        // caller's.
        graphics.SetTransform(&saved);
        graphics.TranslateTransform(F(c.x), F(c.y));
        graphics.ScaleTransform(F(c.sx), F(c.sy));
        graphics.DrawImage(&corner, RectF(0, 0, F(cw), F(ch)));
    }
    graphics.SetTransform(&saved);
}

void CMapBorder::RebuildBitmaps(int width, int height, double scale)
{
    for (auto& strip : m_strips)
        strip.reset();
    // The snapshot is taken before anything can return, so a border with nothing to draw, or a
    // strip that failed, is not tried again at each DrawToMap. The copy carries no strips of its
    // own.
    m_builtFor = std::make_unique<CMapBorder>(*this);
    m_builtWidth = width;
    m_builtHeight = height;
    m_builtBorderLibrary = m_borderLibrary;
    m_builtTextureLibrary = m_textureLibrary;

    const double d = GetBorderWidth();
    if (!(d > 0))
        return;  // nothing to draw: no strips
    // Twice the margins, as both sides lose one. The border is drawn without offsets, hence from
    // (0, 0), and DrawToMap adds the margins when it places the strips.
    const double o = m_showMargin ? 2 * Trunc(m_marginX * scale) : 0;
    const double m = m_showMargin ? 2 * Trunc(m_marginY * scale) : 0;
    const double t = std::ceil(d);
    const double across = std::ceil(std::max(2 * d, width - o));
    const double down = std::ceil(std::max(2 * d, height - m));
    const struct {
        double w, h, dx, dy;
    } strips[] = {
        {across, t, 0, 0},
        {across, t, 0, t + m - height},
        {t, down, 0, 0},
        {t, down, t + o - width, 0},
    };
    for (int i = 0; i < 4; ++i) {
        if (!Bitmap::IsAllocatable(strips[i].w, strips[i].h))
            continue;
        auto bitmap = std::make_unique<Bitmap>(static_cast<int>(strips[i].w), static_cast<int>(strips[i].h),
                                               Gdiplus::PixelFormat32bppPARGB);
        if (bitmap->GetLastStatus() != Gdiplus::Ok)
            continue;
        {
            Graphics g(bitmap.get());
            g.TranslateTransform(F(strips[i].dx), F(strips[i].dy));
            DrawBorder(g, width, height, false, 1.0);
        }
        m_strips[i] = std::move(bitmap);
    }
}

void CMapBorder::DrawToMap(Graphics& graphics, int width, int height)
{
    // The setters do not touch the strips, so this test is what brings a changed setting onto the
    // map.
    if (!m_builtFor || *m_builtFor != *this || m_builtWidth != width || m_builtHeight != height ||
        m_builtBorderLibrary != m_borderLibrary || m_builtTextureLibrary != m_textureLibrary)
        RebuildBitmaps(width, height, 1.0);
    const double b = GetBorderWidth();
    const double mx = m_showMargin ? m_marginX : 0;
    const double my = m_showMargin ? m_marginY : 0;
    // In the order of the strips: top, bottom, left, right. Truncating here matches rounding the
    // thickness up there: with height 600, margin 10 and a border of 35.5 the strip is 36 high and
    // starts at 554, so it ends at 590, right at the margin.
    const PointF at[] = {PointF(F(mx), F(my)), PointF(F(mx), F(Trunc(height - b - my))), PointF(F(mx), F(my)),
                         PointF(F(Trunc(width - b - mx)), F(my))};
    for (int i = 0; i < 4; ++i)
        if (m_strips[i])
            graphics.DrawImage(m_strips[i].get(), at[i].X, at[i].Y);
}

Gdiplus::Bitmap* CMapBorder::GetStrip(int index) const
{
    return index >= 0 && index < 4 ? m_strips[index].get() : nullptr;
}
