/*
 * Renders a small sample map in one of three styles, overland, dungeon or city, with the item
 * records of a theme. Shapes and looks are kept apart: BuildSample stores the picture libraries,
 * BuildStyle makes a style's shapes the first time it is drawn, and SetTheme copies records
 * without touching shapes. A paint goes through RenderPreview, which draws the canvas, applies the
 * records to the items, draws them back to front into a bitmap and adds the frame. Shapes are in
 * layout units, and each item is given the zoom as it draws. Until BuildSample has run, only the
 * canvas and the frame appear.
 */
#include "ui/MapPreviewStatic.h"

#include "items/base/ItemRegistry.h"
#include "items/landmass/LandmassProperties.h"
#include "items/river/RiverProperties.h"
#include "items/river/StreamProperties.h"
#include "items/wall/WallProperties.h"
#include "map/MapCanvas.h"
#include "render/PathCombine.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ImageThumbnails.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/ItemTypeUiFactories.h"
#include "view/GdiCanvas.h"

#include <wx/dcclient.h>
#include <wx/panel.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::REAL;

namespace {

constexpr double kSamplePi = 3.14159265358979323846;
// The Bezier handle length of a quarter circle, per unit of radius.
constexpr double kSampleQuarterHandle = 0.5522847498;

// An irregular Bezier chain of count points (count = 1 + 3 x segments)
// along the polyline through the anchors: the first and last points are
// the first and last anchors, the others wander off the line by up to
// wobble units, less towards the ends.
std::vector<PointF> SampleChain(const std::vector<PointF>& anchors, int count, double wobble, double phase)
{
    // lengths[i] is the distance along the polyline from the first anchor to anchor i: (0,0),
    // (30,40), (30,100) give 0, 50, 110. At least two anchors are needed, as the loop below starts
    // on the leg that ends at anchors[1].
    std::vector<double> lengths{0.0};
    for (size_t i = 1; i < anchors.size(); ++i)
        lengths.push_back(lengths.back() + std::hypot(anchors[i].X - anchors[i - 1].X, anchors[i].Y - anchors[i - 1].Y));
    const double total = lengths.back() > 0 ? lengths.back() : 1.0;
    std::vector<PointF> out;
    out.reserve(size_t(count));
    size_t leg = 1;
    for (int i = 0; i < count; ++i) {
        const double t = count > 1 ? double(i) / (count - 1) : 0.0;
        const double at = t * total;
        // The distance only rises with i, so leg never has to go back. The first test stops it at
        // the last leg, even if rounding puts the distance slightly past the end.
        while (leg + 1 < anchors.size() && lengths[leg] < at)
            ++leg;
        const PointF& a = anchors[leg - 1];
        const PointF& b = anchors[leg];
        const double span = lengths[leg] - lengths[leg - 1];
        // Two equal anchors make a leg of length zero; u is then 0 and the point sits on the first
        // of them.
        const double u = span > 0 ? std::clamp((at - lengths[leg - 1]) / span, 0.0, 1.0) : 0.0;
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double norm = std::hypot(dx, dy) > 0 ? std::hypot(dx, dy) : 1.0;
        // The first sine is 0 at both ends and 1 in the middle, which tapers the wandering. The
        // other two together reach at most 1.5, so off stays within 1.5 times wobble. Nothing is
        // random: the same phase gives the same shape at each build.
        const double off = wobble * std::sin(kSamplePi * t) * (std::sin(i * 0.61 + phase) + 0.5 * std::sin(i * 0.17 + phase));
        // The offset runs along the leg's normal, (-dy, dx) divided by its length, so the wobble
        // is sideways and does not bunch points along the line.
        out.emplace_back(REAL(a.X + u * dx - off * dy / norm), REAL(a.Y + u * dy + off * dx / norm));
    }
    // The exact anchors replace the computed ends, because the callers start the next piece of an
    // outline at the same coordinates.
    out.front() = anchors.front();
    out.back() = anchors.back();
    return out;
}

// A closed loop of count points round the centre through start, its radii
// varying a little: the shore of the sample lake.
std::vector<PointF> SampleLoop(const PointF& centre, double rx, double ry, const PointF& start, int count)
{
    // The start's angle is taken after dividing by the radii, which treats the ellipse as a unit
    // circle and matches the cos and sin used below. count must be above 1, since the step divides
    // by count - 1.
    const double a0 = std::atan2((start.Y - centre.Y) / ry, (start.X - centre.X) / rx);
    std::vector<PointF> out;
    for (int i = 0; i < count; ++i) {
        const double a = a0 + 2 * kSamplePi * i / (count - 1);
        // The radius varies between 0.92 and 1.08 of the ellipse's. The factors 5 and 11 are whole
        // numbers, so both waves are back at 0 after a full turn and the loop meets itself.
        const double k = 1.0 + 0.05 * std::sin(5 * (a - a0)) + 0.03 * std::sin(11 * (a - a0));
        out.emplace_back(REAL(centre.X + rx * k * std::cos(a)), REAL(centre.Y + ry * k * std::sin(a)));
    }
    // Both ends are pinned to start, which need not lie on the ellipse. For the sample lake it
    // lies at about 0.85 of the radius, which leaves a small dent in the shore.
    out.front() = start;
    out.back() = start;
    return out;
}

// A circle of four Bezier segments round c, starting at its rightmost
// point.
void AddSampleCircle(GraphicsPath& path, const PointF& c, double r)
{
    // The handle length is in proportion to the radius: r 22 gives k of about 12.15. The thirteen
    // points are one start and three for each of the four quarters.
    const REAL k = REAL(r * kSampleQuarterHandle), R = REAL(r);
    const PointF p[] = {{c.X + R, c.Y},     {c.X + R, c.Y + k}, {c.X + k, c.Y + R}, {c.X, c.Y + R},
                        {c.X - k, c.Y + R}, {c.X - R, c.Y + k}, {c.X - R, c.Y},     {c.X - R, c.Y - k},
                        {c.X - k, c.Y - R}, {c.X, c.Y - R},     {c.X + k, c.Y - R}, {c.X + R, c.Y - k},
                        {c.X + R, c.Y}};
    path.AddBeziers(p, 13);
    path.CloseFigure();
}

// GDI+ reads one start point and then three points a segment, so the list must hold 1 + 3 x
// segments points: 4, 7, 10 and so on.
void AddSampleBeziers(GraphicsPath& path, const std::vector<PointF>& points)
{
    path.AddBeziers(points.data(), int(points.size()));
}

void AddSampleLine(GraphicsPath& path, const PointF& a, const PointF& b)
{
    // Without a StartFigure before it, the line continues the open figure, and GDI+ joins it to
    // the last point.
    path.AddLine(a, b);
}

void AddSamplePolyline(GraphicsPath& path, std::initializer_list<PointF> points)
{
    const std::vector<PointF> v(points);
    path.AddLines(v.data(), int(v.size()));
}

void AddSamplePolygon(GraphicsPath& path, std::initializer_list<PointF> points)
{
    AddSamplePolyline(path, points);
    path.CloseFigure();
}

// A base path of one segment.
std::unique_ptr<GraphicsPath> SampleSegment(const PointF& a, const PointF& b)
{
    auto base = std::make_unique<GraphicsPath>();
    base->AddLine(a, b);
    return base;
}

// The anchors of the eight openings on the closed area's outline.
const PointF kSampleOpeningAnchors[8] = {{26, 101},  {95, 38},   {59, 174},  {59, 235},
                                   {103, 265}, {163, 265}, {187, 168}, {145, 66}};


// The types whose records the samples draw with, and of them the types
// whose one item draws with its record alone: the map samples of the types'
// ui rows.
const std::vector<ItemType>& SampledTypes()
{
    // The list is made on the first call and kept for the rest of the program, so a type that
    // joins the map samples later is not picked up here. The constructor and SetTheme both walk
    // this list, which keeps the records they fill the same.
    static const std::vector<ItemType> types = GetMapSampleTypes(false);
    return types;
}

// The theme's record of the type copied into a sample record; a type the
// theme keeps no record for gives the factory record.
template <class Record>
void CopySampleRecord(Record& record, const CMapTheme& theme, ItemType type)
{
    if (const CItemProperties* source = theme.GetProperties(type))
        record.Assign(*source);
    else
        record = Record();
}

// Chosen over the template for the owning pointers in m_records. The record must already exist,
// which the constructor sees to for the sampled types. Assign keeps the object and changes its
// values, while the fallback puts a new object in its place, so a pointer to a record should not
// be kept across SetTheme.
void CopySampleRecord(std::unique_ptr<CItemProperties>& record, const CMapTheme& theme, ItemType type)
{
    if (const CItemProperties* source = theme.GetProperties(type))
        record->Assign(*source);
    else
        record = CItemRegistry::Instance().CreateProperties(type);
}

}  // namespace

CMapPreviewStatic::CMapPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxWindow(parent, id, pos, size, style, wxString::FromAscii(wxPanelNameStr))
{
    // Tells wxWidgets that the paint handler covers the whole client area, so no background is
    // erased first and the preview does not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const CItemRegistry& registry = CItemRegistry::Instance();
    // Both tables are indexed by the type's number. A type outside the lists gets no entry, which
    // is why DrawCity tests for a record before it uses one.
    for (ItemType type : SampledTypes())
        m_records[size_t(type)] = registry.CreateProperties(type);
    for (ItemType type : GetMapSampleTypes(true))
        m_items[size_t(type)] = registry.CreateItem(type);
    Bind(wxEVT_PAINT, &CMapPreviewStatic::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CMapPreviewStatic::OnEraseBackground, this);
}

CMapPreviewStatic::~CMapPreviewStatic()
{
    // The river is only lent to the landmass while it draws.
    if (std::vector<CItem*>* rivers = m_landmass.GetChildrenOfType(int(ItemType::River)))
        rivers->clear();
    m_lake.SetRiverList(nullptr);
}

// The cast relies on the registry making a CRiverProperties for the River type. Once the overland
// sample has been drawn, the record carries the end size of 4 that DrawOverland writes into it,
// until SetTheme copies the theme's values again.
const CRiverProperties& CMapPreviewStatic::GetRiverRecord() const
{
    return static_cast<const CRiverProperties&>(Record(ItemType::River));
}

// Applying the record right before drawing is what lets a new theme show without building the
// shapes again.
void CMapPreviewStatic::DrawAlone(Gdiplus::Graphics& graphics, ItemType type, double zoom)
{
    Item(type).ApplyProperties(&Record(type));
    Item(type).Draw(&graphics, false, false, zoom);
}

// Callers pass local paths and temporaries such as *SampleSegment(...), which are gone after the
// statement or block, so the item must not depend on these addresses later. The landmass and the
// sea routes pass false for textured; the landmass gets its pictures through SetPictureLibraries.
void CMapPreviewStatic::SetGeometry(CItem& item, const GraphicsPath& path, const GraphicsPath& base, bool textured)
{
    item.ReplacePaths(&path, &base);
    if (textured)
        item.SetTextureSource(m_sampleTextures);
}

// Builds no shapes; it stores the libraries and lets BuildStyle work on demand. Only the first
// call sets m_sampleTextures, and styles built later still use that library, so it has to live as
// long as the items that were given it.
void CMapPreviewStatic::BuildSample(CPictureLibrary* textures, CPictureLibrary* symbols)
{
    m_textures = textures;
    m_symbols = symbols;
    if (m_built) {
        // Only an overland sample that already exists needs the new libraries handed over. One
        // that is not built yet reads the current members in BuildOverland.
        if (m_samplesBuilt[MAP_PREVIEW_OVERLAND]) {
            m_landmass.SetPictureLibraries(nullptr, m_textures);
            for (CFeatureItem& symbol : m_symbolItems)
                symbol.SetPictureLibrary(m_symbols);
        }
        return;
    }
    m_built = true;
    m_sampleTextures = textures;
}

// Styles other than dungeon and city count as overland, the same fallback as in RenderPreview's
// switch, so the style that is drawn has been built.
void CMapPreviewStatic::BuildStyle(int style)
{
    const int sample = style == MAP_PREVIEW_DUNGEON || style == MAP_PREVIEW_CITY ? style : MAP_PREVIEW_OVERLAND;
    if (!m_built || m_samplesBuilt[size_t(sample)])
        return;
    // Each style is built once. A second BuildDungeon would add further walls and openings to the
    // room's child lists, and a second BuildCity would repeat the extra city items.
    m_samplesBuilt[size_t(sample)] = true;
    switch (sample) {
    case MAP_PREVIEW_DUNGEON: BuildDungeon(); break;
    case MAP_PREVIEW_CITY: BuildCity(); break;
    default: BuildOverland(); break;
    }
}

void CMapPreviewStatic::BuildOverland()
{
    {
        // The wavy coast runs from left to right, and the polyline goes down the right side, along
        // the bottom and back to the coast's first point. The outline therefore closes without
        // CloseFigure.
        GraphicsPath path;
        AddSampleBeziers(path, SampleChain({{-87.3333f, 49}, {-13.3333f, 44}, {80, 30}, {193.8161f, 27.3543f}, {262, 14.39f},
                                {350, 40}, {441.8412f, 75.6623f}},
                               160, 3.0, 0.0));
        AddSamplePolyline(path, {{441.8412f, 75.6623f}, {450.5493f, 80.9835f}, {454.33f, 333}, {-87, 334}, {-87.3333f, 49}});
        m_landmass.SetPictureLibraries(nullptr, m_textures);
        SetGeometry(m_landmass, path, *SampleSegment({454.33f, 333}, {193.8161f, 27.3543f}), false);
    }
    {
        GraphicsPath path;
        AddSampleBeziers(path, SampleChain({{163.3551f, 24.9844f}, {110, 120}, {30, 220}, {-11.5084f, 328.0815f}}, 73, 4.0, 1.0));
        AddSampleLine(path, {-11.5084f, 328.0815f}, {238.2966f, 325.5834f});
        AddSampleBeziers(path, SampleChain({{238.2966f, 325.5834f}, {250, 220}, {215, 110}, {163.3596f, 24.9799f}}, 181, 4.0, 2.0));
        // The second chain ends a few thousandths of a unit from the first one's start, and
        // closing the figure bridges that gap.
        path.CloseFigure();
        SetGeometry(Item(ItemType::Region), path, *SampleSegment({163.3551f, 24.9844f}, {-14.0065f, 74.1128f}));
    }
    {
        // Left open on purpose of its shape: a wavy line that ends in a straight run to the right,
        // with no CloseFigure.
        GraphicsPath path;
        AddSampleBeziers(path, SampleChain({{450.5493f, 80.9835f}, {380, 150}, {300, 250}, {236.5769f, 304.9897f}}, 346, 3.0, 3.0));
        AddSamplePolyline(path, {{236.5769f, 304.9897f}, {236.4875f, 306.116f}, {455, 305}});
        SetGeometry(Item(ItemType::Boundary), path, *SampleSegment({455, 305}, {316.4398f, 31.148f}));
    }
    {
        GraphicsPath path;
        AddSampleBeziers(path, SampleLoop({130.76f, 160.81f}, 76, 51, {134.6667f, 117.5f}, 310));
        path.CloseFigure();
        // The loop starts and ends at one point, and the base is a segment of length zero at that
        // point.
        SetGeometry(m_lake, path, *SampleSegment({134.6667f, 117.5f}, {134.6667f, 117.5f}));
        // Called once the shore is in place. DrawOverland takes this cut-out from the land to keep
        // the river out of the lake.
        m_lake.UpdateCutoutPath();
    }
    {
        // The main stream begins inside the lake, at (134.6667, 147), and the clip in DrawOverland
        // hides that part, so the river seems to start at the shore.
        GraphicsPath path, base;
        AddSampleBeziers(path, SampleChain({{134.6667f, 147}, {160, 95}, {186.6667f, 27}}, 31, 3.0, 4.0));
        // Without a new figure GDI+ would draw a line from the end of the main stream to the start
        // of the branch.
        path.StartFigure();
        AddSampleBeziers(path, SampleChain({{180.6667f, 61}, {205, 38}, {230.6667f, 14}}, 49, 2.0, 5.0));
        // The base path gets one figure for each figure of the path, and the size lists below have
        // one entry for each as well: 13 for the main stream and 4 for the branch.
        for (int figure = 0; figure < 2; ++figure) {
            base.StartFigure();
            base.AddLine(PointF(180.6667f, 61), PointF(214.3857f, 48.2638f));
        }
        m_river.ReplacePaths(&path, &base);
        m_river.SetBranchSizes({13, 4});
        m_river.SetBranchEndSizes({4, 4});
        m_river.SetTextureSource(m_sampleTextures);
    }
    {
        GraphicsPath path;
        // Sixteen points make five segments. The last point is given twice, so the final control
        // point lies on the end and the curve arrives there without a handle of its own.
        AddSampleBeziers(path, {{13.6667f, 55},      {12.6667f, 65.5f},     {44.0089f, 111.8109f}, {78.6667f, 95},
                          {113.0667f, 65.3f},  {138.1667f, 79},      {159.1667f, 86.5f},    {177.744f, 99.8674f},
                          {178, 94.3333f},     {200.2339f, 99.7605f}, {200.6667f, 97.5f},   {230.6667f, 117},
                          {279.6667f, 100},    {328.6667f, 83},      {391.1666f, 82},       {391.1666f, 82}});
        SetGeometry(Item(ItemType::Road), path, *SampleSegment({13.6667f, 55}, {159.1667f, 86.5f}));
    }
    {
        GraphicsPath path;
        AddSampleBeziers(path, {{4.1667f, 253.5f},   {4.1667f, 253.5f},     {147.7658f, 277.2573f}, {195.1667f, 218.5f},
                          {243.1667f, 159},    {254.1667f, 143.5f},   {308.6667f, 143},       {355.3604f, 142.5717f},
                          {363.1666f, 135.5f}, {380.1666f, 122.5f},   {397.1666f, 109.5f},    {398.6666f, 83.5f},
                          {398.6666f, 83.5f}});
        SetGeometry(Item(ItemType::Railroad), path, *SampleSegment({4.1667f, 253.5f}, {308.6667f, 143}));
    }
    // The lists hold 4, 10 and 4 points, which makes one, three and one segments. The base of each
    // route is the straight line from its first point to its last.
    const std::vector<PointF> routes[3] = {
        {{25.6667f, 31}, {25.6667f, 31}, {107.6667f, 32}, {130.6667f, -28}},
        {{406.6666f, 54},
         {406.6666f, 54},
         {408.0556f, 47.9809f},
         {408.7625f, 38.8875f},
         {410.3785f, 18.0982f},
         {408.4293f, -18.7598f},
         {378.1666f, -36.5f},
         {334.6667f, -62},
         {293.1667f, -88},
         {293.1667f, -88}},
        {{502, 62}, {502, 62}, {490, 3}, {413, 52}}};
    for (size_t k = 0; k < 3; ++k) {
        GraphicsPath path;
        AddSampleBeziers(path, routes[k]);
        SetGeometry(m_searoutes[k], path, *SampleSegment(routes[k].front(), routes[k].back()), false);
    }
    for (CFeatureItem& symbol : m_symbolItems)
        symbol.SetPictureLibrary(m_symbols);
}

void CMapPreviewStatic::BuildDungeon()
{
    SetGeometry(Item(ItemType::Corridor), *SampleSegment({-20, 185}, {115, 185}), *SampleSegment({-20, 185}, {115, 185}));
    {
        // The polyline draws the straight walls and ends at (103.9791, 57). From there three
        // Bezier quarters of radius 46.67 round (57.3125, 57) go over the top and the left side to
        // the bottom. The fourth quarter is left out because it lies inside the room, so the two
        // parts form one outline.
        GraphicsPath path;
        AddSamplePolyline(path, {{57.3125f, 103.6875f},
                           {57.3125f, 257},
                           {188.5f, 257},
                           {188.6458f, 82},
                           {157.3125f, 57},
                           {104, 57},
                           {103.9791f, 57}});
        AddSampleBeziers(path, {{103.9791f, 57},
                          {103.9791f, 31.2267f},
                          {83.0858f, 10.3334f},
                          {57.3125f, 10.3334f},
                          {31.5392f, 10.3334f},
                          {10.6458f, 31.2267f},
                          {10.6458f, 57},
                          {10.6458f, 82.7733f},
                          {31.5392f, 103.6667f},
                          {57.3125f, 103.6667f}});
        path.CloseFigure();
        SetGeometry(m_room, path, *SampleSegment({57.3125f, 103.6875f}, {57.3125f, 257}));
    }
    {
        GraphicsPath path;
        AddSampleBeziers(path, SampleChain({{6.6667f, 61}, {-12, 150}, {20, 260}, {67.1285f, 319.3878f}, {95, 290}}, 193, 5.0, 6.0));
        // Straight edges lead from the end of the wavy side back to the cave's first point.
        AddSamplePolyline(path, {{95, 290}, {78, 267}, {55.3333f, 267}, {54, 107.6667f}, {6.6667f, 61}});
        path.CloseFigure();
        SetGeometry(Item(ItemType::Cave), path, *SampleSegment({6.6667f, 61}, {67.1285f, 319.3878f}));
    }
    {
        GraphicsPath path;
        AddSampleCircle(path, {208.4672f, 36.4943f}, 22);
        // The base runs from the circle's rightmost point to its first control point: 36.4943 plus
        // 22 x 0.5523 is about 48.644. The round wall below does the same, with 58 plus 48 x
        // 0.5523 giving 84.51.
        SetGeometry(Item(ItemType::Pool), path, *SampleSegment({230.4672f, 36.4943f}, {230.4672f, 48.6445f}));
    }
    // m_walls keeps plain pointers beside the room's child list, so that DrawDungeon can restyle
    // the walls without searching that list.
    m_walls[0] = new CWallItem;
    m_walls[1] = new CWallItem;
    {
        GraphicsPath path;
        AddSampleCircle(path, {57.3125f, 58}, 48);
        SetGeometry(*m_walls[0], path, *SampleSegment({105.3125f, 58}, {105.3125f, 84.5097f}));
    }
    {
        // Three figures that meet at shared points: the first starts at (132.9981, 202.6045) and
        // the second ends at (132.814, 144.6038), and both are corners of the third. The three
        // sizes below belong to them in this order.
        GraphicsPath path;
        AddSampleLine(path, {132.9981f, 202.6045f}, {58, 202.2f});
        path.StartFigure();
        AddSamplePolyline(path, {{190, 118.2f}, {132, 118.5f}, {132.814f, 144.6038f}});
        path.StartFigure();
        AddSamplePolyline(path, {{58, 140.6f}, {132.8f, 140.2f}, {132.814f, 144.6038f}, {132.9981f, 202.6045f}, {133.2f, 266.2f}});
        SetGeometry(*m_walls[1], path, *SampleSegment({105.3125f, 58}, {105.3125f, 84.5097f}));
        m_walls[1]->SetBranchSizes({8, 8, 8});
    }
    if (std::vector<CItem*>* walls = m_room.GetChildrenOfType(int(ItemType::Wall))) {
        walls->push_back(m_walls[0]);
        walls->push_back(m_walls[1]);
    }
    m_stairs.SetTextureSource(m_sampleTextures);
    m_stairs.SetKind(1);
    {
        // The spiral's centre, its size, then the start and the end of its
        // sweep, each given by a point in its direction.
        const PointF centre(57.5437f, 56.744f);
        // The angles are in radians. The sweep is about 299 degrees, and start + sweep is about
        // 6.278, just short of a full turn, so the end points almost straight to the right.
        const double start = 1.0623076597477428, sweep = 5.215591815707102;
        m_stairs.AddDrawingPoint(centre);
        m_stairs.AddDrawingPoint(PointF(96.2902f, 98.114f));
        // The points must be added in this order, start before end. The 30 units only set how far
        // out the points lie; the direction is what counts.
        for (double angle : {start, start + sweep})
            m_stairs.AddDrawingPoint(
                PointF(REAL(centre.X + 30 * std::cos(angle)), REAL(centre.Y + 30 * std::sin(angle))));
    }
    std::vector<CItem*>* openings = m_room.GetChildrenOfType(int(ItemType::DoorWindow));
    // The index also picks the anchor, so m_openings must not hold more than the eight entries of
    // kSampleOpeningAnchors.
    for (size_t i = 0; i < m_openings.size(); ++i) {
        auto* opening = new CDoorWinItem;
        m_openings[i] = opening;
        opening->ApplyProperties(&Record(ItemType::DoorWindow));
        opening->SetTextureSource(m_sampleTextures);
        opening->SetHost(&m_room);
        opening->SetPosition(kSampleOpeningAnchors[i]);
        if (openings)
            openings->push_back(opening);
    }
    {
        GraphicsPath path;
        path.AddBezier(PointF(277.0892f, -18.186f), PointF(277.0892f, -18.186f), PointF(293.5888f, 171.8139f),
                       PointF(189.0894f, 166.8139f));
        SetGeometry(m_dungeonPath, path, *SampleSegment({277.0892f, -18.186f}, {277.0892f, -18.186f}));
    }
    {
        GraphicsPath path;
        AddSampleBeziers(path, {{434.3333f, -47.3333f},
                          {434.3333f, -47.3333f},
                          {346.1496f, -1.9572f},
                          {368.3333f, 98},
                          {382.5f, 161.8333f},
                          {434.3333f, 148},
                          {437, 272},
                          {439.6667f, 396},
                          {401, 394},
                          {401, 394}});
        SetGeometry(m_dungeonStream, path, *SampleSegment({434.3333f, -47.3333f}, {437, 272}));
    }
}

void CMapPreviewStatic::BuildCity()
{
    {
        // The wall is open on its right side between y 65 and y 133. The main road runs through
        // that gap at y 97.5, and the two towers stand at its ends.
        GraphicsPath path;
        AddSamplePolyline(path, {{252.5f, 65},
                           {252.5f, 20.5f},
                           {32, 20.5f},
                           {32.0012f, 28.2997f},
                           {32.5f, 245},
                           {193, 245},
                           {252.5f, 187},
                           {252.5f, 133}});
        SetGeometry(m_cityWall, path, *SampleSegment({252.5f, 65}, {32.5f, 245}));
    }
    {
        GraphicsPath full;
        full.AddBezier(PointF(345, -10.5f), PointF(345, -10.5f), PointF(365, 61), PointF(332, 152.5f));
        // The curves join smoothly at (332, 152.5): the control points before and after it lie at
        // (33, -91.5) and (-33, 91.5) from the joint, on one line and equally far.
        full.AddBezier(PointF(332, 152.5f), PointF(299, 244), PointF(231.5f, 271), PointF(234, 333));
        SetGeometry(m_cityStream, full, *SampleSegment({345, -10.5f}, {299, 244}));
    }
    // The bridge follows the road's line at y 97.5 and spans the stream, which crosses that height
    // near x 346. It overlaps the road's start at 308.5 by 6 units, so no gap shows between them.
    SetGeometry(Item(ItemType::Bridge), *SampleSegment({302.5f, 97.5f}, {391, 97.5f}), *SampleSegment({302.5f, 97.5f}, {391, 97.5f}));
    {
        GraphicsPath path, base;
        AddSampleLine(path, {308.5f, 97.5f}, {181, 97.5f});
        path.StartFigure();
        AddSampleLine(path, {102, 134}, {32.5f, 135.5f});
        path.StartFigure();
        AddSamplePolyline(path, {{102, 63}, {102, 134}, {102, 162.6f}, {102, 216}});
        path.StartFigure();
        AddSampleBeziers(path, {{102, 162.6f},
                          {102.3697f, 162.5431f},
                          {156.0929f, 138.5682f},
                          {174.8f, 143.8f},
                          {193.9808f, 152.1527f},
                          {226.4f, 104.6f},
                          {226.4f, 104.6f}});
        // Four base figures for the four figures of the path; SetBranchSizes gives them 40 for the
        // main road and 20 for each of the others.
        for (int figure = 0; figure < 4; ++figure) {
            base.StartFigure();
            base.AddLine(PointF(102, 162.6f), PointF(102.3697f, 162.5431f));
        }
        m_cityPath.ReplacePaths(&path, &base);
        m_cityPath.SetBranchSizes({40, 20, 20, 20});
        m_cityPath.SetTextureSource(m_sampleTextures);
    }
    {
        GraphicsPath first, second;
        AddSamplePolygon(first, {{48, 37}, {92, 37}, {90, 125}, {48, 125}});
        AddSamplePolygon(second, {{48, 144}, {92, 144}, {92, 230}, {48, 230}});
        SetGeometry(m_plots[0], first, *SampleSegment({48, 37}, {58, 140.6f}));
        SetGeometry(m_plots[1], second, *SampleSegment({48, 144}, {58, 140.6f}));
    }
    {
        // The items the types add to the city: their preview samples say.
        RegisterPreviewSamples();
        const CItemRegistry& registry = CItemRegistry::Instance();
        for (const ItemTypeRow& row : GetItemTypeRows()) {
            // Holding the shared pointer keeps the factories alive while their sample function
            // runs. A type without factories, without a preview sample or without a city sample
            // adds nothing.
            const std::shared_ptr<const CItemTypeUiFactories> ui = registry.GetUiFactories(row.type);
            if (!ui || !ui->previewSample || !ui->previewSample->citySample)
                continue;
            // The items are moved out of the returned list, so m_cityItems owns them from here on.
            for (std::unique_ptr<CItem>& item : ui->previewSample->citySample(m_sampleTextures))
                m_cityItems.push_back(std::move(item));
        }
    }
    {
        // The towers stand on the wall's two ends.
        m_towers[0].SetPosition(PointF(252.5f, 65));
        m_towers[1].SetPosition(PointF(252.5f, 133));
        for (CWallTowerItem& tower : m_towers) {
            tower.SetHost(&m_cityWall);
            tower.ApplyProperties(&Record(ItemType::WallTower));
            tower.SetTextureSource(m_sampleTextures);
            // A tower takes its own record and the record of the wall it stands on. DrawCity
            // applies both again, so a later theme reaches the towers too.
            tower.ApplyHostProperties(static_cast<const CCityWallProperties&>(Record(ItemType::CityWall)));
        }
    }
}

// Everything needed is copied, so the caller's theme may go away afterwards. The items see the new
// values at the next paint, when the draw methods apply the records.
void CMapPreviewStatic::SetTheme(const CMapTheme& theme)
{
    m_theme = theme;
    CopySampleRecord(m_canvasRecord, theme, ItemType::Canvas);
    for (ItemType type : SampledTypes())
        CopySampleRecord(m_records[size_t(type)], theme, type);
    Refresh(false);
}

void CMapPreviewStatic::SetPreviewStyle(int style)
{
    if (style == m_style)
        return;
    m_style = style;
    Refresh(false);
}

void CMapPreviewStatic::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create a wxPaintDC even when nothing is drawn; on Windows the area
    // would otherwise stay invalid and paint messages would keep coming.
    wxPaintDC dc(this);
    DrawPreview(dc);
}

void CMapPreviewStatic::DrawPreview(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const int pixels = DevicePixelsOf(*this);
    std::unique_ptr<Gdiplus::Bitmap> bitmap = RenderPreview(size.x, size.y, pixels);
    if (bitmap)
        DrawBitmapToDC(*bitmap, dc, 0, 0, pixels);
}

std::unique_ptr<Gdiplus::Bitmap> CMapPreviewStatic::RenderPreview(int width, int height, int pixels)
{
    // A client area without width or height gives no bitmap, and DrawPreview then draws nothing.
    if (width <= 0 || height <= 0)
        return nullptr;
    // The layout fills the picture, which has pixels of the screen's to a
    // window unit.
    pixels = std::max(1, pixels);
    const int w = width * pixels, h = height * pixels;
    ++m_paintCount;
    // The zoom follows the width alone, and the height decides how much of the layout shows
    // downwards. A window 300 units wide at 2 pixels a unit gives w 600 and twice the zoom it has
    // at 1 pixel.
    const double s = w / kLayoutWidth;
    Gdiplus::Matrix scale;
    // Only clip paths need this matrix. The graphics itself is left unscaled, since the items are
    // given the zoom, so a path in layout units has to be transformed before it can clip.
    scale.Scale(REAL(s), REAL(s));
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(bitmap.get());
    SetGraphicsQuality(&graphics, 2);
    const Gdiplus::RectF clip(0, 0, REAL(w), REAL(h));
    graphics.SetClip(clip, Gdiplus::CombineModeReplace);

    CMapCanvas canvas;
    canvas.SetPictureLibrary(m_textures);
    canvas.ApplyProperties(m_canvasRecord);
    // The canvas takes its size in layout units, so the pixel size is divided by the zoom first.
    canvas.Draw(graphics, int(w / s), int(h / s), 2, s);

    if (m_built) {
        // Building here means that a style nobody looks at costs nothing.
        BuildStyle(m_style);
        switch (m_style) {
        case MAP_PREVIEW_DUNGEON: DrawDungeon(graphics, s); break;
        case MAP_PREVIEW_CITY: DrawCity(graphics, s); break;
        default: DrawOverland(graphics, scale, clip, s); break;
        }
    }

    // The frame, over everything.
    Gdiplus::Pen pen(Gdiplus::Color(0xff000000), REAL(2 * pixels));
    const wxPoint origin = GetClientAreaOrigin() * pixels;
    graphics.DrawRectangle(&pen, REAL(origin.x), REAL(origin.y), REAL(w - pixels), REAL(h - pixels));
    return bitmap;
}

void CMapPreviewStatic::DrawOverland(Gdiplus::Graphics& graphics, const Gdiplus::Matrix& scale,
                                     const Gdiplus::RectF& clip, double zoom)
{
    // The landmass draws with the river as its child, which it never owns.
    std::vector<CItem*>* landRivers = m_landmass.GetChildrenOfType(int(ItemType::River));
    if (landRivers)
        landRivers->push_back(&m_river);
    m_landmass.ApplyProperties(&Record(ItemType::Landmass));
    m_landmass.Draw(&graphics, false, false, zoom);
    // Taken out again at once, because m_river is a member of this window and must not stay in the
    // landmass's child list.
    if (landRivers)
        landRivers->clear();

    // The region inside the land.
    if (GraphicsPath* land = m_landmass.GetPath()) {
        // The path is cloned because Transform changes it in place, and the landmass's own path
        // has to stay in layout units.
        std::unique_ptr<GraphicsPath> inside(land->Clone());
        inside->Transform(&scale);
        graphics.SetClip(inside.get(), Gdiplus::CombineModeReplace);
    }
    DrawAlone(graphics, ItemType::Region, zoom);
    graphics.SetClip(clip, Gdiplus::CombineModeReplace);

    DrawAlone(graphics, ItemType::Boundary, zoom);

    // The list is a local variable, so the lake's pointer to it is cleared right after drawing,
    // before the list goes out of scope.
    const std::vector<CItem*> rivers{&m_river};
    m_lake.SetRiverList(&rivers);
    m_lake.ApplyProperties(&Record(ItemType::Water));
    m_lake.Draw(&graphics, false, false, zoom);
    m_lake.SetRiverList(nullptr);

    // The river inside the land and outside the lake: the land less the
    // lake's cut-out, as one polygon set, replacing the clip.
    if (GraphicsPath* land = m_landmass.GetPath()) {
        std::unique_ptr<GraphicsPath> banks;
        // Both paths are still in layout units here, so they are combined first and scaled
        // together afterwards. Without a cut-out the land alone is the clip.
        if (const GraphicsPath* cutout = m_lake.GetCutoutPath())
            banks = CombinePaths(*land, *cutout, kCombineDifference);
        else
            banks.reset(land->Clone());
        banks->Transform(&scale);
        graphics.SetClip(banks.get(), Gdiplus::CombineModeReplace);
    }
    // A reference and not a copy: the end size is written into the stored record itself, where
    // GetRiverRecord can read it.
    auto& river = static_cast<CRiverProperties&>(Record(ItemType::River));
    river.SetEndSize(4);
    m_river.ApplyProperties(&river);
    // Set again after the record is applied, so the sample keeps its own widths whatever size the
    // theme's river has.
    m_river.SetBranchSizes({13, 4});
    m_river.SetBranchEndSizes({4, 4});
    m_river.Draw(&graphics, false, false, zoom);
    graphics.SetClip(clip, Gdiplus::CombineModeReplace);

    DrawAlone(graphics, ItemType::Road, zoom);
    DrawAlone(graphics, ItemType::Railroad, zoom);
    for (CSearouteItem& route : m_searoutes) {
        route.ApplyProperties(&Record(ItemType::TravelRoute));
        route.Draw(&graphics, false, false, zoom);
    }

    // The symbols use a record made here and not the theme's. The same object serves both, so the
    // second picture and the scale of 0.5 are set only after the first symbol has been drawn.
    CFeatureProperties symbol;
    symbol.SetPicture(CFeatureImageRef(wxS("Cartography"), wxS("City Symbols"), wxS("CityCircle5.svg")));
    m_symbolItems[0].ApplyProperties(&symbol);
    m_symbolItems[0].SetPosition(PointF(8.1667f, 41.5f));
    m_symbolItems[0].SetImageSize(Gdiplus::SizeF(11, 11));
    m_symbolItems[0].Draw(&graphics, false, false, zoom);
    symbol.SetPicture(CFeatureImageRef(wxS("Cartography"), wxS("City Symbols"), wxS("CityCircle2.svg")));
    symbol.SetScale(0.5);
    m_symbolItems[1].ApplyProperties(&symbol);
    m_symbolItems[1].SetPosition(PointF(390.6667f, 66));
    m_symbolItems[1].SetImageSize(Gdiplus::SizeF(36, 36));
    m_symbolItems[1].Draw(&graphics, false, false, zoom);
}

void CMapPreviewStatic::DrawDungeon(Gdiplus::Graphics& graphics, double zoom)
{
    DrawAlone(graphics, ItemType::Corridor, zoom);
    DrawAlone(graphics, ItemType::Cave, zoom);

    m_dungeonPath.ApplyProperties(&Record(ItemType::Path));
    m_dungeonPath.Draw(&graphics, false, false, zoom);

    // The closed area's walls, thin and without notches.
    CWallProperties walls(static_cast<const CWallProperties&>(Record(ItemType::Wall)));
    walls.SetSize(8);
    walls.Band().SetShowNotches(false);
    for (CWallItem* wall : m_walls)
        if (wall)
            wall->ApplyProperties(&walls);
    m_room.ApplyProperties(&Record(ItemType::ClosedArea));

    // Each opening is given its record, the current texture library, its host and its anchor anew
    // at each paint, so a library passed to a later BuildSample reaches the openings here.
    for (size_t i = 0; i < m_openings.size(); ++i) {
        CDoorWinItem* opening = m_openings[i];
        if (!opening)
            continue;
        opening->ApplyProperties(&Record(ItemType::DoorWindow));
        opening->SetTextureSource(m_textures);
        opening->SetHost(&m_room);
        opening->SetPosition(kSampleOpeningAnchors[i]);
    }

    // The walls and openings layers.
    constexpr LayerMask kWallsAndOpenings = 0x24000;
    // The room itself comes first and its children after it, so the walls and openings lie on top
    // of the floor.
    m_room.Draw(&graphics, false, false, zoom);
    m_room.DrawChildren(&graphics, kWallsAndOpenings, true, false, zoom);

    DrawAlone(graphics, ItemType::Pool, zoom);
    m_stairs.ApplyProperties(&Record(ItemType::Stairs));
    m_stairs.Draw(&graphics, false, false, zoom);

    // The stream starts wide.
    CStreamProperties stream(static_cast<const CStreamProperties&>(Record(ItemType::Stream)));
    stream.SetStartSize(50);
    m_dungeonStream.ApplyProperties(&stream);
    m_dungeonStream.Draw(&graphics, false, false, zoom);
}

void CMapPreviewStatic::DrawCity(Gdiplus::Graphics& graphics, double zoom)
{
    for (CPlotItem& plot : m_plots) {
        plot.ApplyProperties(&Record(ItemType::Plot));
        plot.Draw(&graphics, false, false, zoom);
    }

    // With 50 at both ends the stream keeps its width, while the dungeon's stream sets only the
    // start.
    CStreamProperties stream(static_cast<const CStreamProperties&>(Record(ItemType::Stream)));
    stream.SetStartSize(50);
    stream.SetEndSize(50);
    m_cityStream.ApplyProperties(&stream);
    m_cityStream.Draw(&graphics, false, false, zoom);

    m_cityPath.ApplyProperties(&Record(ItemType::Path));
    m_cityPath.SetBranchSizes({40, 20, 20, 20});
    m_cityPath.Draw(&graphics, false, false, zoom);

    m_cityWall.ApplyProperties(&Record(ItemType::CityWall));
    m_cityWall.Draw(&graphics, false, false, zoom);
    // The bridge comes after the stream and the road, since it has to lie over both.
    DrawAlone(graphics, ItemType::Bridge, zoom);

    for (const std::unique_ptr<CItem>& item : m_cityItems) {
        // An extra item may be of a type that has no stored record; it then draws with the
        // properties its sample gave it.
        const size_t type = size_t(item->GetType());
        if (type < m_records.size() && m_records[type])
            item->ApplyProperties(m_records[type].get());
        item->Draw(&graphics, false, false, zoom);
    }
    // The towers come last, so they cover the open ends of the wall.
    for (CWallTowerItem& tower : m_towers) {
        tower.ApplyProperties(&Record(ItemType::WallTower));
        tower.ApplyHostProperties(static_cast<const CCityWallProperties&>(Record(ItemType::CityWall)));
        tower.Draw(&graphics, false, false, zoom);
    }
}
