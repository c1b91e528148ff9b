/*
 * Measures lengths and areas along paths and draws the result with markers and labels. In draw
 * mode points and sections extend m_path, and each new vertex keeps the running length up to it;
 * in select mode m_measured holds another item's path, which GetFigures splits, measures and
 * caches until SetMeasuredItem or Reset marks the result stale. All measuring is done in unzoomed
 * map pixels: GetUnitScale supplies the factor when a text is written, and the zoom is applied to
 * copies of the geometry. Draw strokes the line first, then the markers and labels, and gathers in
 * m_drawnExtent the area they take up.
 */
#include "map/MeasureToolItem.h"

#include "records/ItemTypes.h"
#include "render/Utilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Points this close in both coordinates are one point.
constexpr double kSamePoint = 0.5;
// The furthest, in map pixels, that a flattened curve may stray from the true one when areas,
// nesting and label anchors are worked out. A smaller value means more points for each of these
// steps.
constexpr double kFlatness = 0.25;
// A tenth of kInchesPerCentimetre; the two must stay in step or millimetre and centimetre readings
// would disagree.
constexpr double kInchesPerMillimetre = 0.03937007874015748;
// Markers: circles of this diameter with a 1-pixel white rim.
constexpr float kMarker = 12.0f;
// DrawMarker also uses this value to choose its kept picture.
constexpr Gdiplus::ARGB kStartFill = 0xFFFFCD4B;
constexpr Gdiplus::ARGB kVertexFill = 0xFF14D0F8;
// Labels: the text this far below the marked point, in a box this much
// larger than the glyphs with corners of this radius.
constexpr float kLabelDrop = 7.0f;
// Used for both the drawn box and the guessed one, so a change moves them together.
constexpr float kLabelMargin = 5.0f;
constexpr double kLabelCorner = 6.0;
constexpr float kLabelEm = 20.0f;
// A generous guess of a label's glyph box (per character, per line), for
// the labels that are not laid out.
constexpr float kGuessCharWidth = 0.75f * kLabelEm;
// With an em of 20 the guess is 15 pixels per character and 26 per line. Were it smaller than the
// real text, Draw could leave out a label whose edge should show.
constexpr float kGuessLineHeight = 1.3f * kLabelEm;

std::unique_ptr<GraphicsPath> NewPath()
{
    return std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
}

double Distance(const PointF& a, const PointF& b)
{
    return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

PointF Scaled(const PointF& p, double zoom)
{
    return PointF(Gdiplus::REAL(p.X * zoom), Gdiplus::REAL(p.Y * zoom));
}

// A coordinate of exactly -1 marks a point as not set, as the constructor and Reset do with
// m_position.
bool IsSet(const PointF& p)
{
    return p.X != -1 && p.Y != -1;
}

// The length along the path from the point at start to its end (Bezier
// runs measured as curves); 0 when start is the last point.
double LengthFrom(const GraphicsPath& path, int start)
{
    std::vector<PointF> points = path.GetPoints();
    std::vector<Gdiplus::BYTE> types = path.GetTypes();
    if (start < 0 || start + 1 >= int(points.size()))
        return 0.0;
    points.erase(points.begin(), points.begin() + start);
    types.erase(types.begin(), types.begin() + start);
    // The cut can fall on a line or curve point, but a path has to begin with a start point.
    types[0] = Gdiplus::PathPointTypeStart;
    // Without the close flags the part is an open run, with no line back to its beginning.
    for (Gdiplus::BYTE& type : types)
        type &= Gdiplus::BYTE(~Gdiplus::PathPointTypeCloseSubpath);
    const GraphicsPath part(points.data(), types.data(), int(points.size()));
    // A differing count means the path did not take the arrays as given; the points are then
    // measured as a plain polyline.
    if (part.GetPointCount() == int(points.size()))
        return CUtilities::GetPathLength(&part);
    return CUtilities::GetPolylineLength(points.data(), int(points.size()));
}

// For each point, whether the polygon (closed, even-odd) holds it. The
// points are tried together, edge by edge, against those whose y the edge
// spans.
std::vector<bool> PointsInside(const std::vector<PointF>& polygon, const std::vector<PointF>& points)
{
    std::vector<bool> inside(points.size(), false);
    if (polygon.size() < 3 || points.empty())
        return inside;
    // Sorting by y lets each edge visit only the points at its height rather than all of them. The
    // index leads back to the point's place in the result.
    std::vector<std::pair<float, size_t>> byY;
    byY.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        byY.emplace_back(points[i].Y, i);
    std::sort(byY.begin(), byY.end());
    const size_t n = polygon.size();
    for (size_t k = 0; k < n; ++k) {
        const PointF& a = polygon[k];
        const PointF& b = polygon[(k + 1) % n];
        // A level edge spans no height and would divide by zero below. This also drops the closing
        // edge when the last point repeats the first.
        if (a.Y == b.Y)
            continue;
        const float low = std::min(a.Y, b.Y), high = std::max(a.Y, b.Y);
        // Index 0 sorts before any other index at the same y, so points lying exactly at the low
        // end are included.
        auto first = std::lower_bound(byY.begin(), byY.end(), std::make_pair(low, size_t(0)));
        // The low end counts and the high end does not, so a corner shared by a rising pair of
        // edges is crossed once, not twice.
        for (auto it = first; it != byY.end() && it->first < high; ++it) {
            const PointF& p = points[it->second];
            // The x where the edge passes the point's height. Each edge to the right of the point
            // flips its state: for (5,5) in a square from 0 to 10 only the edge at x = 10 does,
            // one flip, so the point is inside.
            const double x = a.X + (double(p.Y) - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y);
            if (double(p.X) < x)
                inside[it->second] = !inside[it->second];
        }
    }
    return inside;
}

// The point of the list nearest p (the first of equals).
PointF NearestOf(const std::vector<PointF>& points, const PointF& p)
{
    // The list must not be empty. The first point is also the answer when no distance compares as
    // smaller, as with NaN coordinates.
    PointF best = points.front();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const PointF& q : points) {
        const double dx = double(q.X) - p.X, dy = double(q.Y) - p.Y;
        // Squared distances order the points just as true ones do, without a root for each.
        const double d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

// The part of the path that can show in the area: the segments whose
// bounds meet it, a figure broken where segments are left out (a figure
// kept whole stays closed). Joins and caps lie only where nothing shows.
std::unique_ptr<GraphicsPath> VisiblePart(const GraphicsPath& path, const RectF& area)
{
    const std::vector<PointF> points = path.GetPoints();
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    std::vector<PointF> keptPoints;
    std::vector<Gdiplus::BYTE> keptTypes;
    // Tests the box around the segment's points. A Bezier curve stays within the box of its end
    // and control points, so no visible curve is lost, though some that miss the area may be kept.
    const auto meets = [&area](const PointF* p, int count) {
        float x0 = p[0].X, x1 = p[0].X, y0 = p[0].Y, y1 = p[0].Y;
        for (int i = 1; i < count; ++i) {
            x0 = std::min(x0, p[i].X);
            x1 = std::max(x1, p[i].X);
            y0 = std::min(y0, p[i].Y);
            y1 = std::max(y1, p[i].Y);
        }
        return x1 >= area.X && x0 <= area.X + area.Width && y1 >= area.Y && y0 <= area.Y + area.Height;
    };
    const int n = int(points.size());
    for (int start = 0; start < n;) {
        int end = start + 1;
        while (end < n && (types[size_t(end)] & Gdiplus::PathPointTypePathTypeMask) != Gdiplus::PathPointTypeStart)
            ++end;
        // The close flag sits on a figure's last point.
        const bool closed = (types[size_t(end - 1)] & Gdiplus::PathPointTypeCloseSubpath) != 0;
        bool open = false;  // a run of kept segments is going on
        bool whole = true;
        const size_t figureStart = keptPoints.size();
        // Adds the segment that starts at index from and has count further points, 1 for a line
        // and 3 for a Bezier. With closing set, the figure's first point takes the place of the
        // last one, which makes the closing side an ordinary line.
        const auto keep = [&](int from, int count, Gdiplus::BYTE kind, const PointF* closing) {
            PointF segment[4];
            for (int i = 0; i <= count; ++i)
                segment[i] = i == count && closing ? *closing : points[size_t(from + i)];
            if (!meets(segment, count + 1)) {
                // The next kept segment has to begin a new figure, or a line would be drawn across
                // the gap. With points A, B, C, D and B to C left out, the result is A-B and a
                // separate C-D.
                open = false;
                whole = false;
                return;
            }
            if (!open) {
                keptPoints.push_back(segment[0]);
                keptTypes.push_back(Gdiplus::PathPointTypeStart);
                open = true;
            }
            for (int i = 1; i <= count; ++i) {
                keptPoints.push_back(segment[i]);
                keptTypes.push_back(kind);
            }
        };
        for (int i = start + 1; i < end;) {
            const bool bezier = (types[size_t(i)] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier;
            // A curve needs its three points inside this figure; a shorter remainder is taken as
            // lines.
            const int count = bezier && i + 2 < end ? 3 : 1;
            keep(i - 1, count, bezier && count == 3 ? Gdiplus::PathPointTypeBezier : Gdiplus::PathPointTypeLine,
                 nullptr);
            i += count;
        }
        if (closed && end - start > 1) {
            // The close flag may be set only when nothing was left out, since it joins the last
            // point to the start of its figure, and a broken figure's last run starts elsewhere.
            // In that case the closing side is tested and added like any other segment.
            if (whole && keptPoints.size() > figureStart) {
                keptTypes.back() |= Gdiplus::PathPointTypeCloseSubpath;
            } else {
                const PointF first = points[size_t(start)];
                keep(end - 1, 1, Gdiplus::PathPointTypeLine, &first);
            }
        }
        // A lone start point draws nothing.
        if (keptPoints.size() == figureStart + 1) {
            keptPoints.pop_back();
            keptTypes.pop_back();
        }
        start = end;
    }
    if (keptPoints.empty())
        return std::make_unique<GraphicsPath>();
    return std::make_unique<GraphicsPath>(keptPoints.data(), keptTypes.data(), int(keptPoints.size()));
}

// The signed area a closed polygon encloses (the last point joined to the
// first); for a figure that does not cross itself, the area of its fill.
double ShoelaceArea(const std::vector<PointF>& polygon)
{
    // Sums the strips between each edge and the x axis; the sign depends on the direction of
    // travel, so callers wanting a size take the absolute value. For the square (0,0), (10,0),
    // (10,10), (0,10) only the edge from (10,10) to (0,10) adds anything, 10 * 20 = 200, and half
    // of that is 100.
    double twice = 0;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        twice += (double(polygon[j].X) - polygon[i].X) * (double(polygon[j].Y) + polygon[i].Y);
    return n < 3 ? 0.0 : twice / 2;
}

// A filled circle marker centred on p (rounded to whole pixels), drawn
// from a picture made once per colour: a long measurement has thousands.
void DrawMarker(Gdiplus::Graphics& g, const PointF& p, Gdiplus::ARGB fill)
{
    // The circle's 12 pixels and one more on each side, since half of the rim lies outside the
    // circle.
    constexpr int kSide = int(kMarker) + 2;
    // Kept for the process: pictures freed at its exit could outlive the
    // drawing library.
    static Gdiplus::Bitmap* made[2] = {};
    // There are two slots only: any fill other than kStartFill shares the second, which keeps the
    // colour it was first made with.
    const int which = fill == kStartFill ? 0 : 1;
    if (!made[which]) {
        made[which] = new Gdiplus::Bitmap(kSide, kSide, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics picture(made[which]);
        picture.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const RectF box(1, 1, kMarker, kMarker);
        const Gdiplus::SolidBrush brush{Gdiplus::Color(fill)};
        const Gdiplus::Pen rim(Gdiplus::Color(0xFFFFFFFF), 1.0f);
        picture.FillEllipse(&brush, box);
        picture.DrawEllipse(&rim, box);
    }
    // The circle's centre lies at 7 in the 14 pixel picture, which is kSide / 2. For p = (100.4,
    // 50.6) the picture goes to (93, 44) and the centre to (100, 51).
    g.DrawImage(made[which], std::round(p.X) - kSide / 2, std::round(p.Y) - kSide / 2);
}

// The box a label's text would take, guessed from its characters and
// lines, for a label that is not laid out.
RectF GuessLabelBox(const PointF& anchor, size_t characters, int lines)
{
    // A text of 16 characters on one line gives 16 * 15 + 10 = 250 by 26 + 10 = 36 pixels, its top
    // 2 below the anchor.
    const float w = float(characters) * kGuessCharWidth + 2 * kLabelMargin;
    const float h = float(lines) * kGuessLineHeight + 2 * kLabelMargin;
    return RectF(anchor.X - kLabelMargin, anchor.Y + kLabelDrop - kLabelMargin, w, h);
}

void Unite(RectF& extent, const RectF& r)
{
    // Only a rectangle without both width and height is ignored; the bounds of a level or upright
    // line have one of them and still count.
    if (r.Width <= 0 && r.Height <= 0)
        return;
    // An empty extent is replaced, not united, as its (0, 0) corner would otherwise stretch the
    // result to the origin.
    if (extent.Width <= 0 && extent.Height <= 0)
        extent = r;
    else
        RectF::Union(extent, extent, r);
}

// Touching edges count as meeting, so the flat bounds of a level line can still meet an area.
bool Meets(const RectF& a, const RectF& b)
{
    return a.X <= b.X + b.Width && b.X <= a.X + a.Width && a.Y <= b.Y + b.Height && b.Y <= a.Y + a.Height;
}

// The measure line's pen, or its halo: the colour with red, green and
// blue inverted, opaque, 4 pixels wider.
std::unique_ptr<Gdiplus::Pen> MeasurePen(Gdiplus::ARGB colour, int width, bool halo)
{
    // A colour of 0xFF123456 gets the halo 0xFFEDCBA9. The 4 extra pixels show as 2 on each side
    // of the line, which is drawn over it.
    const Gdiplus::ARGB argb = halo ? (0xFF000000u | (~colour & 0x00FFFFFFu)) : colour;
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(argb), Gdiplus::REAL(halo ? width + 4 : width));
    pen->SetStartCap(Gdiplus::LineCapRound);
    pen->SetEndCap(Gdiplus::LineCapRound);
    pen->SetDashCap(Gdiplus::DashCapRound);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    return pen;
}

const Gdiplus::FontFamily& LabelFamily()
{
    // Looked up once: a family lookup costs more than a label.
    static const Gdiplus::FontFamily* family = [] {
        auto* arial = new Gdiplus::FontFamily(L"Arial");
        if (arial->IsAvailable() && arial->GetLastStatus() == Gdiplus::Ok)
            return static_cast<const Gdiplus::FontFamily*>(arial);
        // Only the family that could not be used is deleted; the generic one belongs to the
        // library.
        delete arial;
        return Gdiplus::FontFamily::GenericSansSerif();
    }();
    return *family;
}

// Pictures of this many labels are kept at most.
constexpr size_t kKeptLabelPictures = 512;

// How many characters "%.2f" writes for the value.
size_t FixedTwoWidth(double value)
{
    // Counts without formatting, so Draw can size a label before writing it. 123.4 has 3 digits,
    // and the point and two decimals make 6, as in "123.40"; -5 gives 5. The limit of 40 digits
    // ends the loop for an infinite value.
    const double magnitude = std::fabs(value);
    size_t digits = 1;
    for (double limit = 10; magnitude >= limit && digits < 40; limit *= 10)
        ++digits;
    return digits + 3 + (value < 0 ? 1 : 0);
}

}  // namespace

CMeasureToolItem::CMeasureToolItem() : m_path(NewPath()), m_measured(NewPath())
{
    m_type = static_cast<int32_t>(ItemType::MeasureTool);
    m_geometryKind = GEOMETRY_OPEN;
    m_position = PointF(-1, -1);
}

CMeasureToolItem::CMeasureToolItem(const CMeasureToolItem& other) : CItem(other)
{
    CopyOwnFields(other);
}

CMeasureToolItem& CMeasureToolItem::operator=(const CMeasureToolItem& other)
{
    if (this != &other) {
        CItem::operator=(other);
        CopyOwnFields(other);
    }
    return *this;
}

// Shared by the copy constructor and the assignment, so a new field of this class has to be added
// here. The label pictures are left out because they depend on the text alone, and m_drawnExtent
// because each Draw sets it afresh.
void CMeasureToolItem::CopyOwnFields(const CMeasureToolItem& other)
{
    m_path = CItem::CopyPath(other.m_path.get());
    m_measured = CItem::CopyPath(other.m_measured.get());
    m_settings = other.m_settings;
    m_mapSettings = other.m_mapSettings;
    m_measuredKind = other.m_measuredKind;
    m_measuredType = other.m_measuredType;
    m_measuredPoint = other.m_measuredPoint;
    m_position = other.m_position;
    m_vertices = other.m_vertices;
    m_figures = other.m_figures;
    // Travels with m_figures, so a copy of a measured item need not measure again.
    m_figuresValid = other.m_figuresValid;
    m_lineColor = other.m_lineColor;
    m_lineWidth = other.m_lineWidth;
}

// The item keeps ownership of the path it returns, and the mode decides which of the two it is.
GraphicsPath* CMeasureToolItem::GetPath()
{
    return m_settings.SelectMode ? m_measured.get() : m_path.get();
}

void CMeasureToolItem::ApplyToolSettings(const CToolSettings& settings)
{
    CItem::ApplyToolSettings(settings);
    // Settings of another tool reach only the base class and leave the measuring settings as they
    // are.
    if (const auto* measure = dynamic_cast<const CMeasureToolSettings*>(&settings))
        m_settings = *measure;
}

// The new run must already be in m_path, with start the index of the point it sets out from.
// Totals build on each other: going from (0,0) to (30,40) and on to (30,100) gives 0, 50 and 110.
void CMeasureToolItem::AddVertex(const PointF& at, int start)
{
    // The first vertex stands for the start, with a total of 0. Labels begin at the second and
    // subtract the total before it.
    if (m_vertices.empty())
        m_vertices.push_back({m_position, 0, 0.0});
    const double before = m_vertices.empty() ? 0.0 : m_vertices.back().Total;
    m_vertices.push_back({at, start, before + LengthFrom(*m_path, start)});
}

void CMeasureToolItem::AddDrawingPoint(const PointF& p)
{
    // The first point only fixes the position; a line needs a second one.
    if (!HasPosition()) {
        m_position = p;
        m_vertices.assign(1, Vertex{p, 0, 0.0});
        return;
    }
    const PointF last = GetLastPoint();
    // A click on the same spot would add a segment of no length and a second label over the first.
    if (CUtilities::IsNear(p.X, last.X, kSamePoint) && CUtilities::IsNear(p.Y, last.Y, kSamePoint))
        return;
    // Read before the line is added: the present last point is where the new run starts. An empty
    // path gives -1, raised to 0.
    const int start = std::max(0, m_path->GetPointCount() - 1);
    // The three paths take the same line, so that drawing, the base geometry and the measured path
    // agree.
    m_path->AddLine(last, p);
    m_basePath->AddLine(last, p);
    m_measured->AddLine(last, p);
    AddVertex(p, start);
    InvalidateGeometry();
}

void CMeasureToolItem::SetMeasuredItem(const GraphicsPath* path, int geometryKind, int itemType, const PointF& point)
{
    // Emptied before the new path is copied in, so path must not be this item's own m_measured.
    // With a null path the kind and type stay as they were, and Draw shows nothing in select mode
    // because no points are left.
    m_measured->Reset();
    m_measuredPoint = point;
    m_figuresValid = false;
    if (!path)
        return;
    m_measured->AddPath(path, false);
    m_measuredKind = geometryKind;
    m_measuredType = itemType;
}

void CMeasureToolItem::AppendSection(GraphicsPath* section)
{
    if (!HasPosition() || !section || section->GetPointCount() == 0)
        return;
    // Has to be read before the section is joined on, as it marks the old end of the path.
    const int start = std::max(0, m_path->GetPointCount() - 1);
    AppendStrokePath(section, nullptr, false, false);
    m_measured->Reset();
    // Rebuilt from the whole of m_path, so it includes whatever joins the section to the earlier
    // part.
    m_measured->AddPath(m_path.get(), false);
    PointF end;
    // The vertex sits where the joined path ends, which is read back rather than taken from the
    // section.
    m_path->GetLastPoint(&end);
    AddVertex(end, start);
    InvalidateGeometry();
}

// Clears the measurement but leaves the tool and map settings and the line's colour and width, so
// the next one is drawn in the same style.
void CMeasureToolItem::Reset()
{
    m_position = PointF(-1, -1);
    m_path->Reset();
    m_basePath->Reset();
    m_measured->Reset();
    SetStrokePath(nullptr);
    m_measuredKind = 0;
    m_measuredType = 0;
    m_measuredPoint = PointF(-1, -1);
    m_vertices.clear();
    m_figures.clear();
    m_figuresValid = false;
    InvalidateGeometry();
}

// ---- units -------------------------------------------------------------------------------------------------

bool CMeasureToolItem::GetUnitScale(double& perPixel) const
{
    // Gives the units per pixel. When the chosen unit cannot be worked out, the factor is 1 and
    // the result false, so callers that ignore the result show plain pixels and GetUnitText names
    // them so. At 300 pixels per inch, 600 pixels are 2 inches, 5.08 cm or 50.8 mm.
    const double r = m_mapSettings.Resolution;
    const bool resolution = std::isfinite(r) && r > 0;
    switch (m_settings.Units) {
    case CMeasureToolSettings::kInches:
        perPixel = resolution ? 1.0 / r : 1.0;
        return resolution;
    case CMeasureToolSettings::kCentimeters:
        perPixel = resolution ? 1.0 / (r * kInchesPerCentimetre) : 1.0;
        return resolution;
    case CMeasureToolSettings::kMillimeters:
        perPixel = resolution ? 1.0 / (r * kInchesPerMillimetre) : 1.0;
        return resolution;
    case CMeasureToolSettings::kWorldUnits: {
        // With 100 pixels to 1 world unit the factor is 0.01, so 250 pixels read as 2.50.
        const double mapUnit = m_mapSettings.MapUnit, value = m_mapSettings.WorldUnitValue;
        const bool usable = std::isfinite(mapUnit) && mapUnit > 0 && std::isfinite(value);
        perPixel = usable ? value / mapUnit : 1.0;
        return usable;
    }
    default:
        perPixel = 1.0;
        return false;
    }
}

double CMeasureToolItem::ConvertLength(double pixels) const
{
    double perPixel = 1.0;
    GetUnitScale(perPixel);
    return pixels * perPixel;
}

double CMeasureToolItem::ConvertArea(double squarePixels) const
{
    double perPixel = 1.0;
    GetUnitScale(perPixel);
    // An area takes the factor twice: 100 x 100 pixels at 0.01 per pixel are 10000 * 0.0001 = 1
    // square unit.
    return squarePixels * perPixel * perPixel;
}

wxString CMeasureToolItem::GetUnitText() const
{
    double perPixel = 1.0;
    const bool converted = GetUnitScale(perPixel);
    const int units = m_settings.Units;
    if (units < CMeasureToolSettings::kPixels || units > CMeasureToolSettings::kWorldUnits)
        return wxString();
    // Covers the pixel unit itself as well as units whose resolution or scale cannot be used, in
    // step with the factor of 1.
    if (!converted)
        return wxS("px");
    switch (units) {
    case CMeasureToolSettings::kInches: return wxS("in");
    case CMeasureToolSettings::kCentimeters: return wxS("cm");
    case CMeasureToolSettings::kMillimeters: return wxS("mm");
    default: return m_mapSettings.WorldUnit;
    }
}

std::wstring CMeasureToolItem::DrawModeText(double segment, double total) const
{
    // The stretch comes first and the running total second, as in "60.00 / 110.00 px". Draw counts
    // the characters of this format by hand, so the two must change together.
    return wxString::Format(wxS("%.2f / %.2f %s"), ConvertLength(segment), ConvertLength(total), GetUnitText())
        .ToStdWstring();
}

std::wstring CMeasureToolItem::SelectModeText(const Figure& figure, bool area) const
{
    const wxString unit = GetUnitText();
    // A hole is labelled with its length alone; its area has already been taken off the figure
    // around it.
    if (!area || figure.Hole)
        return wxString::Format(wxS("%.2f %s"), ConvertLength(figure.Length), unit).ToStdWstring();
    return wxString::Format(wxS("%.2f %s\n%.2f %s\u00B2"), ConvertLength(figure.Length), unit,
                            ConvertArea(figure.Area), unit)
        .ToStdWstring();
}

// ---- what is measured --------------------------------------------------------------------------------------

double CMeasureToolItem::GetLiveLength()
{
    // Nothing is live before the first vertex, or while the pointer's place is not set.
    if (m_vertices.empty() || !IsSet(m_drawPoint))
        return 0.0;
    const PointF last = m_vertices.back().At;
    GraphicsPath* stroke = GetStrokePath();
    if (m_settings.Following && stroke && stroke->GetPointCount() > 0) {
        PointF first;
        stroke->GetPathPoints(&first, 1);
        return Distance(last, first) + CUtilities::GetPathLength(stroke);
    }
    return Distance(last, m_drawPoint);
}

bool CMeasureToolItem::HasAreaLabels() const
{
    // An item counts as an area either by its geometry or by its type's row in the item table, so
    // an open outline of such a type gets an area too.
    return m_measuredKind == GEOMETRY_CLOSED || GetItemTypeRow(ItemType(m_measuredType)).areaOutline;
}

const std::vector<CMeasureToolItem::Figure>& CMeasureToolItem::GetFigures()
{
    // The reference returned is to the item's own list, whose contents change when the figures are
    // measured again.
    if (m_figuresValid)
        return m_figures;
    m_figuresValid = true;
    m_figures.clear();
    const bool area = HasAreaLabels();
    const std::vector<PointF> points = m_measured->GetPoints();
    const std::vector<Gdiplus::BYTE> types = m_measured->GetTypes();
    std::vector<std::vector<PointF>> flat;
    std::vector<PointF> lastPoints;
    std::vector<double> areas;
    size_t begin = 0;
    while (begin < points.size()) {
        size_t end = begin + 1;
        while (end < points.size() && (types[end] & Gdiplus::PathPointTypePathTypeMask) != Gdiplus::PathPointTypeStart)
            ++end;
        std::vector<Gdiplus::BYTE> figureTypes(types.begin() + long(begin), types.begin() + long(end));
        const GraphicsPath figure(points.data() + begin, figureTypes.data(), int(end - begin));
        Figure measured;
        measured.Length = CUtilities::GetPathLength(&figure);
        // A closed figure runs back to its start, whether or not its last
        // point repeats the first.
        if (area && end - begin > 1)
            measured.Length += Distance(points[end - 1], points[begin]);
        // Areas and the inside test need straight edges, so a copy is flattened; the length above
        // was taken from the figure itself.
        const std::unique_ptr<GraphicsPath> flattened(figure.Clone());
        flattened->Flatten(nullptr, Gdiplus::REAL(kFlatness));
        std::vector<PointF> figurePoints = flattened->GetPoints();
        // Keeps the list from being empty, which NearestOf relies on.
        if (figurePoints.empty())
            figurePoints.assign(points.begin() + long(begin), points.begin() + long(end));
        // The label goes to the point of the outline nearest the measured point, and not to a
        // place between two points.
        measured.Anchor = NearestOf(figurePoints, m_measuredPoint);
        // The area inside the figure's outline (flattened): a coast of tens
        // of thousands of points is measured at once.
        areas.push_back(area ? std::fabs(ShoelaceArea(figurePoints)) : 0.0);
        lastPoints.push_back(points[end - 1]);
        flat.push_back(std::move(figurePoints));
        m_figures.push_back(measured);
        begin = end;
    }
    if (!area)
        return m_figures;

    // Nesting: a figure lies as deep as the number of other figures that
    // hold its last point; odd depths are holes. A figure's own area loses
    // the figures directly inside it.
    const size_t n = m_figures.size();
    std::vector<int> depth(n, 0);
    std::vector<std::vector<size_t>> holders(n);
    // Each figure tests the last points of all figures in one pass. The result for its own point
    // is ignored.
    for (size_t f = 0; f < n; ++f) {
        const std::vector<bool> inside = PointsInside(flat[f], lastPoints);
        for (size_t e = 0; e < n; ++e)
            if (e != f && inside[e]) {
                ++depth[e];
                holders[e].push_back(f);
            }
    }
    for (size_t i = 0; i < n; ++i) {
        // Take squares of side 100, 50 and 10, each inside the one before: the depths are 0, 1 and
        // 2, so the middle one is a hole and the smallest is filled again.
        m_figures[i].Hole = depth[i] % 2 == 1;
        m_figures[i].Area = areas[i];
    }
    for (size_t e = 0; e < n; ++e)
        for (size_t f : holders[e])
            if (!m_figures[f].Hole && depth[e] == depth[f] + 1)
                m_figures[f].Area -= areas[e];
    return m_figures;
}

std::vector<CMeasureToolItem::Label> CMeasureToolItem::CollectLabels(double zoom)
{
    std::vector<Label> labels;
    if (!m_settings.SelectMode) {
        // Starts at 1 because the first vertex is the starting point, which has no stretch leading
        // to it.
        for (size_t k = 1; k < m_vertices.size(); ++k)
            labels.push_back({DrawModeText(m_vertices[k].Total - m_vertices[k - 1].Total, m_vertices[k].Total),
                              Scaled(m_vertices[k].At, zoom)});
        if (!m_vertices.empty() && IsSet(m_drawPoint)) {
            const double live = GetLiveLength();
            labels.push_back({DrawModeText(live, m_vertices.back().Total + live), Scaled(m_drawPoint, zoom)});
        }
        return labels;
    }
    // Draw makes the same test before drawing; an item that is neither open nor an area has
    // nothing to label.
    if (!HasAreaLabels() && m_measuredKind != GEOMETRY_OPEN)
        return labels;
    for (const Figure& figure : GetFigures())
        labels.push_back({SelectModeText(figure, HasAreaLabels()), Scaled(figure.Anchor, zoom)});
    return labels;
}

std::vector<std::wstring> CMeasureToolItem::GetLabelTexts()
{
    std::vector<std::wstring> texts;
    // The zoom moves only the anchors, which are dropped here, so any value gives the same texts.
    for (const Label& label : CollectLabels(1.0))
        texts.push_back(label.Text);
    return texts;
}

// ---- drawing -----------------------------------------------------------------------------------------------

RectF CMeasureToolItem::DrawLabel(Gdiplus::Graphics& g, const std::wstring& text, const PointF& anchor)
{
    // Whole pixels, as is the picture's offset, so the finished text is not blurred by a
    // fractional position.
    const PointF at(std::round(anchor.X), std::round(anchor.Y));
    auto found = m_labelPictures.find(text);
    if (found == m_labelPictures.end()) {
        // The pointer's label changes with each move and would fill the map without end. Emptying
        // it all at once is simple, and the labels in view are made again when next drawn.
        if (m_labelPictures.size() >= kKeptLabelPictures)
            m_labelPictures.clear();
        // The glyph outlines from the text origin, 7 below the anchor, in a
        // box 5 larger on every side; the picture holds the box's outline
        // pen too.
        GraphicsPath glyphs(Gdiplus::FillModeWinding);
        const Gdiplus::StringFormat format;
        // A layout box of no width or height sets no limit, so a long text is not wrapped.
        glyphs.AddString(text, &LabelFamily(), Gdiplus::FontStyleBold, kLabelEm, RectF(0, kLabelDrop, 0, 0), &format);
        RectF bounds;
        glyphs.GetBounds(&bounds);
        LabelPicture label;
        label.Box = RectF(bounds.X - kLabelMargin, bounds.Y - kLabelMargin, bounds.Width + 2 * kLabelMargin,
                          bounds.Height + 2 * kLabelMargin);
        // Starts on a whole pixel at least 2 outside the box, which leaves room for the outline,
        // whose 2 pixel pen reaches 1 beyond it. A box from -3.4 to 56.6 gives an offset of -6 and
        // a width of 63 + 2 = 65.
        label.Offset = PointF(std::floor(label.Box.X) - 2, std::floor(label.Box.Y) - 2);
        const int width = int(std::ceil(label.Box.X + label.Box.Width - label.Offset.X)) + 2;
        const int height = int(std::ceil(label.Box.Y + label.Box.Height - label.Offset.Y)) + 2;
        label.Picture = std::make_unique<Gdiplus::Bitmap>(std::max(width, 1), std::max(height, 1),
                                                          Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics picture(label.Picture.get());
        picture.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        picture.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        picture.TranslateTransform(-label.Offset.X, -label.Offset.Y);
        const Gdiplus::SolidBrush fill{Gdiplus::Color(MeasureLabelFillColor)};
        const Gdiplus::Pen outline(Gdiplus::Color(MeasureLabelOutlineColor), 2.0f);
        CUtilities::DrawRoundedRect(&picture, &outline, &fill, label.Box, nullptr, kLabelCorner, true, true);
        Gdiplus::Pen halo(Gdiplus::Color(0xFFFFFFFF), 3.0f);
        halo.SetLineJoin(Gdiplus::LineJoinRound);
        // The white edge goes under the black fill; drawn afterwards, its inner half would eat
        // into the letters.
        picture.DrawPath(&halo, &glyphs);
        const Gdiplus::SolidBrush ink{Gdiplus::Color(0xFF000000)};
        picture.FillPath(&ink, &glyphs);
        found = m_labelPictures.emplace(text, std::move(label)).first;
    }
    const LabelPicture& label = found->second;
    g.DrawImage(label.Picture.get(), at.X + label.Offset.X, at.Y + label.Offset.Y);
    // The label's box in the graphics' coordinates, which the caller adds to the drawn extent.
    return RectF(at.X + label.Box.X, at.Y + label.Box.Y, label.Box.Width, label.Box.Height);
}

void CMeasureToolItem::Draw(Gdiplus::Graphics* graphics, bool, bool, double zoom)
{
    // Cleared before any return, so a call that draws nothing leaves no extent from an earlier
    // one.
    m_drawnExtent = RectF(0, 0, 0, 0);
    if (!graphics || !std::isfinite(zoom) || zoom <= 0)
        return;
    Gdiplus::Graphics& g = *graphics;
    const bool selectMode = m_settings.SelectMode;
    if (selectMode && (m_measured->GetPointCount() == 0 ||
                       (!HasAreaLabels() && m_measuredKind != GEOMETRY_OPEN)))
        return;
    if (!selectMode && (!HasPosition() || m_vertices.empty()))
        return;

    // The line: the measured path (and, while drawing, its way on to the
    // pointer), its halo under it.
    const std::unique_ptr<GraphicsPath> line(selectMode ? m_measured->Clone() : m_path->Clone());
    Gdiplus::Matrix scale;
    // The zoom goes into a copy of the path and not into the graphics, so line widths, markers and
    // text keep their size in pixels at every zoom.
    scale.Scale(Gdiplus::REAL(zoom), Gdiplus::REAL(zoom));
    line->Transform(&scale);
    const PointF start = Scaled(m_position, zoom);
    if (!selectMode && IsSet(m_drawPoint)) {
        GraphicsPath* stroke = GetStrokePath();
        if (m_settings.Following && stroke && stroke->GetPointCount() > 0) {
            const std::unique_ptr<GraphicsPath> followed(stroke->Clone());
            followed->Transform(&scale);
            // Before the first stretch the path has no point for the followed stroke to join on
            // to, so the start is put in.
            if (line->GetPointCount() == 0)
                line->AddLine(start, start);
            line->AddPath(followed.get(), true);
        } else {
            const PointF last = m_vertices.empty() ? m_position : m_vertices.back().At;
            // With the pointer on the last vertex there is no stretch to add.
            if (last.X != m_drawPoint.X || last.Y != m_drawPoint.Y)
                line->AddLine(Scaled(last, zoom), Scaled(m_drawPoint, zoom));
        }
    }
    RectF visible;
    g.GetVisibleClipBounds(&visible);
    if (line->GetPointCount() > 0) {
        RectF bounds;
        line->GetBounds(&bounds);
        // The full bounds count even if only a part is stroked below.
        Unite(m_drawnExtent, bounds);
        // Only the segments that can show are stroked: a long measurement
        // runs far beyond the window.
        const float reach = float(m_lineWidth + 4);
        // The halo reaches half of its width, m_lineWidth + 4, to each side. Widening the clip by
        // the full width also keeps the cut ends and their round caps out of sight: a line of 3
        // has a halo reaching 3.5 and a margin of 7.
        const RectF area(visible.X - reach, visible.Y - reach, visible.Width + 2 * reach, visible.Height + 2 * reach);
        if (visible.Width > 0 && visible.Height > 0 && Meets(bounds, area)) {
            const bool inside = bounds.X >= area.X && bounds.Y >= area.Y &&
                                bounds.X + bounds.Width <= area.X + area.Width &&
                                bounds.Y + bounds.Height <= area.Y + area.Height;
            // A line wholly inside the area is stroked as it is, without building a second path.
            const std::unique_ptr<GraphicsPath> shown = inside ? nullptr : VisiblePart(*line, area);
            const GraphicsPath* stroked = shown ? shown.get() : line.get();
            g.DrawPath(MeasurePen(m_lineColor, m_lineWidth, true).get(), stroked);
            g.DrawPath(MeasurePen(m_lineColor, m_lineWidth, false).get(), stroked);
        }
    }
    if (!selectMode) {
        DrawMarker(g, start, kStartFill);
        // Twice the marker's radius on each side, which also covers the rim and the rounding to
        // whole pixels.
        Unite(m_drawnExtent, RectF(start.X - kMarker, start.Y - kMarker, 2 * kMarker, 2 * kMarker));
    }

    // The line above uses the caller's smoothing mode; the modes set here are for the labels and
    // are undone at the end.
    const Gdiplus::GraphicsState state = g.Save();
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Labels whose box cannot meet the visible clip are only counted into
    // the extent: a long measurement has far more of them than show.
    const auto drawLabel = [&](const std::wstring& text, const PointF& anchor) {
        // Drawn before the label is tested, as the marker can show where its label does not.
        DrawMarker(g, anchor, kVertexFill);
        const int lines = int(std::count(text.begin(), text.end(), L'\n')) + 1;
        const RectF guess = GuessLabelBox(anchor, text.size(), lines);
        Unite(m_drawnExtent, RectF(anchor.X - kMarker, anchor.Y - kMarker, 2 * kMarker, 2 * kMarker));
        if (!Meets(guess, visible)) {
            Unite(m_drawnExtent, guess);
            return;
        }
        Unite(m_drawnExtent, DrawLabel(g, text, anchor));
    };
    if (selectMode) {
        for (const Label& label : CollectLabels(zoom))
            drawLabel(label.Text, label.Anchor);
    } else {
        // Only the labels that can show are written out.
        const size_t unitLength = GetUnitText().length();
        for (size_t k = 1; k < m_vertices.size(); ++k) {
            const PointF anchor = Scaled(m_vertices[k].At, zoom);
            const double segment = m_vertices[k].Total - m_vertices[k - 1].Total;
            // The length of the text DrawModeText would write, with 3 for " / " and 1 for the
            // space before the unit: "50.00 / 110.00 px" is 5 + 3 + 6 + 1 + 2 = 17.
            const size_t characters = FixedTwoWidth(ConvertLength(segment)) + 3 +
                                      FixedTwoWidth(ConvertLength(m_vertices[k].Total)) + 1 + unitLength;
            const RectF guess = GuessLabelBox(anchor, characters, 1);
            const RectF marker(anchor.X - kMarker, anchor.Y - kMarker, 2 * kMarker, 2 * kMarker);
            if (!Meets(guess, visible)) {
                if (Meets(marker, visible))
                    DrawMarker(g, anchor, kVertexFill);
                // A label out of view adds its guessed box, so the extent covers the whole
                // measurement but depends slightly on what the clip shows.
                Unite(m_drawnExtent, guess);
                Unite(m_drawnExtent, marker);
                continue;
            }
            drawLabel(DrawModeText(segment, m_vertices[k].Total), anchor);
        }
        // The pointer's label comes last and so lies over the others.
        if (IsSet(m_drawPoint) && !m_vertices.empty()) {
            const double live = GetLiveLength();
            drawLabel(DrawModeText(live, m_vertices.back().Total + live), Scaled(m_drawPoint, zoom));
        }
    }
    // Draw has no return between Save and this line; one added there would leave the caller's
    // graphics with the label modes.
    g.Restore(state);
}

CMeasureToolItem::~CMeasureToolItem() = default;
