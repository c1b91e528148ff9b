// The line types made of branches (river, stream, road, railroad, travel
// route, corridor, path, city wall, bridge, line, wall), typed suites over what
// their base does for them. Every one: the drawing clicks by pen,
// committing and the reset, the branch under a point and the removal of a
// branch with its widths, which records are taken, the join of a new line
// at the end of another and of one that testing every line finds, and the
// archive (its forms byte for byte). Those with width lists: the record that
// tells whether the widths are common and the widths a record carries onto
// the branches. Those that keep their hit area: the kept outline under a
// move, and its count in the undo snapshot.
#include "items/bridge/BridgeItem.h"
#include "items/citywall/CityWallItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/line/LineItem.h"
#include "items/path/PathItem.h"
#include "items/river/RiverItem.h"
#include "items/river/StreamItem.h"
#include "items/road/RailroadItem.h"
#include "items/road/RoadItem.h"
#include "items/road/SearouteItem.h"
#include "items/wall/WallItem.h"
#include "records/ItemTypes.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const std::string kLineFixtures = QLM_SOURCE_RESOURCES "/../tests/items/base/fixtures/";

using Widths = std::vector<int>;

// What the suite needs to know of each type, as its class names it: the
// width lists its record fills, whether a line of one branch answers the
// branch under a point, whether the hit area is kept, and the name of its
// file fixtures.
template <class T>
struct LineKind {
    static constexpr size_t kLists = std::tuple_size_v<decltype(T::kWidthFields)>;
    static constexpr bool kLoneBranchHits = T::kLoneBranchHits;
    static constexpr bool kKeepsOutlines = T::kKeepsOutlines;
    static std::string Name() { return GetItemElementName(T::kItemType).Lower().ToStdString(); }
};

// The line's own record, to change in place.
template <class T>
auto& RecordOf(T& line)
{
    return *static_cast<std::remove_const_t<std::remove_reference_t<decltype(line.CopyProperties())>>*>(
        line.GetProperties());
}

// The record's width of list k, and a new one.
template <class T, class R>
int RecordWidth(const R& record, size_t k)
{
    return (record.*T::kWidthFields[k].get)();
}
template <class T, class R>
void SetRecordWidth(R& record, size_t k, int width)
{
    (record.*T::kWidthFields[k].set)(width);
}

// The widths of list k as the item hands them out.
template <class T>
Widths ListOf(T& line, size_t k)
{
    return k == 0 ? line.GetBranchSizes() : line.GetBranchEndSizes();
}

// Straight branches laid as the drawing tools leave them: one figure of the
// path and of the base path each; branch i has the widths starts[i] and
// ends[i] where the type keeps them.
template <class T>
void LayBranches(T& line, const std::vector<std::vector<PointF>>& branches, const Widths& starts = {},
                 const Widths& ends = {})
{
    for (Gdiplus::GraphicsPath* path : {line.GetPath(), line.GetBasePath()}) {
        path->Reset();
        for (const auto& points : branches) {
            path->StartFigure();
            path->AddLines(points.data(), int(points.size()));
        }
    }
    line.SetPosition(branches.front().front());
    if (!starts.empty())
        line.SetBranchSizes(starts);
    if (!ends.empty())
        line.SetBranchEndSizes(ends);
    line.RebuildSelectionBox();
}

// Three level branches 100 apart, widths (10, 2), (20, 4), (30, 6).
template <class T>
std::unique_ptr<T> ThreeBranches()
{
    auto line = std::make_unique<T>();
    LayBranches(*line,
                {{PointF(0, 0), PointF(100, 0)}, {PointF(0, 100), PointF(100, 100)}, {PointF(0, 200), PointF(100, 200)}},
                {10, 20, 30}, {2, 4, 6});
    return line;
}

// A line as the map holds it: with its cache cell.
template <class T>
struct MapLine {
    explicit MapLine(std::unique_ptr<T> item) : line(std::move(item)) { line->SetCacheSlots(&cell, nullptr); }
    ~MapLine()
    {
        line.reset();
        delete cell;
    }
    std::unique_ptr<T> line;
    Gdiplus::Bitmap* cell = nullptr;
};

// Picks the branch under p as a user does: a click on the line, then clicks
// on it while it stays selected.
void PickBranchAt(CItem& line, const PointF& p)
{
    CViewContext context;
    context.CursorPoint = p;
    for (int click = 0; click < 3; ++click)
        line.SetSelected(true, p, context);
}

int FigureCount(const Gdiplus::GraphicsPath* path)
{
    return path->GetPointCount() == 0 ? 0 : Gdiplus::GraphicsPathIterator(path).GetSubpathCount();
}

template <class T>
void UsePen(T& line, int pen)
{
    auto tool = std::unique_ptr<CToolSettings>(line.GetToolSettings()->Clone());
    tool->PenType = pen;
    line.ApplyToolSettings(*tool);
}

// Reads an undo snapshot into line as the history does: the container takes
// the first copy of the id. Returns whether the stream stayed sound.
template <class T>
bool ReadSnapshot(const std::string& bytes, T& line)
{
    std::stringbuf buffer(bytes);
    CMapArchive ar(buffer, false);
    int32_t id = 0;
    if (!ar.PeekItemId(id))
        return false;
    line.Serialize(ar, 0, CMapArchive::kFormatMinor, true);
    return ar.IsOk();
}

// What uses the kept outline of each type: the hit area, and the branch
// under a point.
void UseKeptOutline(CItem& line)
{
    Gdiplus::GraphicsPath area;
    line.AppendPathTo(&area, true);
    (void)line.HitSubpath(PointF(0, 0));
}

std::string ReadLineFixture(const std::string& name)
{
    std::ifstream in(kLineFixtures + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An XML fixture as a file written now says it: the format it was written
// in relabelled the current one (the lines' layout has not changed since
// 0.26).
std::string AsWrittenNow(std::string xml)
{
    const std::string root = "<QLM version=\"";
    const size_t at = xml.find(root);
    const size_t end = at == std::string::npos ? at : xml.find('"', at + root.size());
    EXPECT_NE(end, std::string::npos);
    if (end != std::string::npos)
        xml.replace(at + 5, end + 1 - (at + 5), qlmtest::CurrentVersionAttribute());
    return xml;
}

// The types the suites run over: every line on the branched base, and of
// those the ones a trait of their class picks.
template <class... T>
struct LinePack {};
using BranchedLineTypes = LinePack<CRiverItem, CStreamItem, CRoadItem, CRailroadItem, CSearouteItem, CCorridorItem,
                                   CPathItem, CCityWallItem, CBridgeItem, CLineItem, CWallItem>;

template <template <class> class Keep, class In, class Out = LinePack<>>
struct PickLines;
template <template <class> class Keep, class Out>
struct PickLines<Keep, LinePack<>, Out> {
    using type = Out;
};
template <template <class> class Keep, class First, class... Rest, class... Kept>
struct PickLines<Keep, LinePack<First, Rest...>, LinePack<Kept...>> {
    using type = typename PickLines<Keep, LinePack<Rest...>,
                                    std::conditional_t<Keep<First>::value, LinePack<Kept..., First>,
                                                       LinePack<Kept...>>>::type;
};
template <class Pack>
struct AsTestTypes;
template <class... T>
struct AsTestTypes<LinePack<T...>> {
    using type = testing::Types<T...>;
};
template <template <class> class Keep>
using LinesWhere = typename AsTestTypes<typename PickLines<Keep, BranchedLineTypes>::type>::type;
template <class T>
struct AllLines : std::true_type {};
template <class T>
struct HasWidthLists : std::bool_constant<(LineKind<T>::kLists > 0)> {};
template <class T>
struct KeepsOutline : std::bool_constant<LineKind<T>::kKeepsOutlines> {};

// What every line made of branches does.
template <class T>
class BranchedLine : public testing::Test {
protected:
    using Kind = LineKind<T>;
};
TYPED_TEST_SUITE(BranchedLine, LinesWhere<AllLines>);

// What the lines with width lists do with them.
template <class T>
class BranchedLineWidths : public BranchedLine<T> {};
TYPED_TEST_SUITE(BranchedLineWidths, LinesWhere<HasWidthLists>);

// What the lines that keep their hit area do with it.
template <class T>
class KeptLineOutline : public BranchedLine<T> {};
TYPED_TEST_SUITE(KeptLineOutline, LinesWhere<KeepsOutline>);

TYPED_TEST(BranchedLine, ANewLineHasOneBranchOfTheRecordsWidthsAndNoFigure)
{
    TypeParam line;
    EXPECT_EQ(line.GetType(), int(TypeParam::kItemType));
    EXPECT_EQ(line.GetGeometryKind(), GEOMETRY_OPEN);
    EXPECT_EQ(line.GetPath()->GetPointCount(), 0);
    EXPECT_FALSE(line.HasPosition());
    ASSERT_NE(line.GetToolSettings(), nullptr);
    for (size_t k = 0; k < 2; ++k)
        EXPECT_EQ(ListOf(line, k), k < TestFixture::Kind::kLists ? Widths{RecordWidth<TypeParam>(line.CopyProperties(), k)}
                                                                   : Widths{});
}

// The first click sets the position only, by every pen; a click within
// half a unit of the last point on both axes adds nothing; the line pen
// adds a line to the path and the base path, the Bezier pen a pending curve
// that the release settles, the freehand pen a curve at every third point
// from the fourth on, ending halfway between the last two. The second point
// gives the branch under way the record's widths in force then.
TYPED_TEST(BranchedLine, TheClicksOfADrawingByThePen)
{
    for (const int pen : {CToolSettings::kPenLine, CToolSettings::kPenBezier, CToolSettings::kPenFreehand}) {
        SCOPED_TRACE(pen);
        TypeParam placed;
        UsePen(placed, pen);
        placed.AddDrawingPoint(PointF(10, 10));
        EXPECT_EQ(placed.GetPosition(), PointF(10, 10));
        EXPECT_EQ(placed.GetPath()->GetPointCount(), 0);
        EXPECT_EQ(placed.GetPointCount(), 1);
        placed.AddDrawingPoint(PointF(10.5f, 9.5f));
        EXPECT_EQ(placed.GetPath()->GetPointCount(), 0);
        EXPECT_EQ(placed.GetBasePath()->GetPointCount(), 0);
    }

    // The widths in force at the second point, set after the first.
    TypeParam line;
    UsePen(line, CToolSettings::kPenLine);
    line.AddDrawingPoint(PointF(10, 10));
    auto& record = RecordOf(line);
    for (size_t k = 0; k < TestFixture::Kind::kLists; ++k)
        SetRecordWidth<TypeParam>(record, k, 12 - int(k) * 8);
    line.AddDrawingPoint(PointF(10.4f, 9.6f));
    line.AddDrawingPoint(PointF(60, 10));
    EXPECT_EQ(line.GetPath()->GetPoints(), (std::vector<PointF>{PointF(10, 10), PointF(60, 10)}));
    EXPECT_EQ(line.GetBasePath()->GetPointCount(), 2);
    for (size_t k = 0; k < TestFixture::Kind::kLists; ++k)
        EXPECT_EQ(ListOf(line, k), Widths{12 - int(k) * 8});

    TypeParam bezier;
    UsePen(bezier, CToolSettings::kPenBezier);
    bezier.AddDrawingPoint(PointF(0, 0));
    bezier.AddDrawingPoint(PointF(60, 20));
    EXPECT_EQ(bezier.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(bezier.GetBasePath()->GetPointCount(), 2);
    EXPECT_FLOAT_EQ(bezier.ResolveDrawPoint().X, 60);
    EXPECT_GE(bezier.GetPath()->GetPointCount(), 2);
    // Each click settled as the view settles it: the line runs through them.
    for (const PointF& p : {PointF(80, 40), PointF(60, 90)}) {
        bezier.AddDrawingPoint(p);
        bezier.ResolveDrawPoint();
    }
    const std::vector<PointF> settled = bezier.GetPath()->GetPoints();
    ASSERT_GE(settled.size(), 4u);
    EXPECT_EQ(settled.front(), PointF(0, 0));
    EXPECT_EQ(settled.back(), PointF(60, 90));
    EXPECT_EQ(bezier.GetBasePath()->GetPointCount(), 4);

    TypeParam freehand;
    UsePen(freehand, CToolSettings::kPenFreehand);
    const PointF points[] = {PointF(0, 0),  PointF(0.2f, 0.2f), PointF(10, 0), PointF(20, 5), PointF(30, 0),
                             PointF(40, 10), PointF(50, 0),     PointF(60, 5), PointF(70, 10)};
    std::vector<int> counts;
    for (const PointF& p : points) {
        freehand.AddDrawingPoint(p);
        counts.push_back(freehand.GetPath()->GetPointCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 0, 0, 4, 4, 4, 7}));
    const std::vector<PointF> curve = freehand.GetPath()->GetPoints();
    EXPECT_EQ(curve[1], PointF(10, 0));
    EXPECT_EQ(curve[2], PointF(20, 5));
    EXPECT_EQ(curve[3], PointF(30, 7.5f)) << "halfway between the second and the fourth point after the first";
    EXPECT_EQ(freehand.GetBasePath()->GetPoints().front(), PointF(0, 0));
    EXPECT_EQ(freehand.GetBasePath()->GetPoints()[1], PointF(30, 7.5f));
}

// Committing drops the widths of a branch that was started but never drawn,
// gives the line an id, its picture in the cache cell and a selection box;
// the reset empties it for the next drawing with one branch of the record's
// widths.
TYPED_TEST(BranchedLine, CommittingDropsTheStartedBranchAndTheResetEmptiesTheLine)
{
    TypeParam line;
    UsePen(line, CToolSettings::kPenLine);
    for (const PointF& p : {PointF(20, 20), PointF(80, 20), PointF(80, 60)})
        line.AddDrawingPoint(p);
    auto& record = RecordOf(line);
    const int first = TestFixture::Kind::kLists ? RecordWidth<TypeParam>(record, 0) : 0;
    for (size_t k = 0; k < TestFixture::Kind::kLists; ++k)
        SetRecordWidth<TypeParam>(record, k, 30);
    line.StartFigure();
    if (TestFixture::Kind::kLists)
        EXPECT_EQ(line.GetBranchSizes(), (Widths{first, 30}));
    CRailroadItem parent;
    line.SetParent(&parent);
    // The cells the view gives an item of the type: one, or a pair whose
    // later cell is the render cache.
    Gdiplus::Bitmap* cell = nullptr;
    Gdiplus::Bitmap* second = nullptr;
    const bool pair = GetItemTypeRow(TypeParam::kItemType).create.cacheCells == 2;
    line.CompleteCreation({.cacheSlot = &cell, .secondSlot = pair ? &second : nullptr});
    for (size_t k = 0; k < TestFixture::Kind::kLists; ++k)
        EXPECT_EQ(ListOf(line, k).size(), 1u);
    EXPECT_GT(line.GetId(), 0);
    // The picture, in the render cache or (a line holding children may
    // draw it straight into its composite) in the later cell.
    const Gdiplus::Bitmap* picture = cell ? cell : second;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(int(picture->GetWidth()), int(line.GetBounds(false).Width));
    EXPECT_GT(line.GetSelectionBoxRect().Width, 60);

    line.Reset();
    EXPECT_FALSE(line.HasPosition());
    EXPECT_EQ(line.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(line.GetBasePath()->GetPointCount(), 0);
    EXPECT_EQ(line.GetRenderCacheSlot(), nullptr);
    EXPECT_EQ(line.GetParent(), nullptr);
    EXPECT_FALSE(line.HasParent());
    EXPECT_EQ(line.GetCurrentSubpath(), -1);
    for (size_t k = 0; k < TestFixture::Kind::kLists; ++k)
        EXPECT_EQ(ListOf(line, k), Widths{30});
    delete cell;
    delete second;

    // The shape pen: the dragged shape in both paths (a ring's base path
    // open).
    TypeParam shape;
    auto tool = std::unique_ptr<CToolSettings>(shape.GetToolSettings()->Clone());
    tool->PenType = CToolSettings::kPenDragShape;
    tool->DrawShape = 0;
    shape.ApplyToolSettings(*tool);
    shape.AddDrawingPoint(PointF(10, 10));
    shape.BeginStroke(PointF(90, 60));
    shape.CompleteCreation({});
    RectF b, base;
    shape.GetPath()->GetBounds(&b);
    shape.GetBasePath()->GetBounds(&base);
    EXPECT_FLOAT_EQ(b.Width, 80);
    EXPECT_FLOAT_EQ(b.Height, 50);
    EXPECT_EQ(base, b);
}

// The branch under a point: one on its centre line is found, one far from
// every branch is not; a line of one branch answers only where the type
// picks a lone branch.
TYPED_TEST(BranchedLine, TheBranchUnderAPoint)
{
    auto line = ThreeBranches<TypeParam>();
    EXPECT_EQ(line->HitSubpath(PointF(50, 100)), 1);
    EXPECT_EQ(line->HitSubpath(PointF(50, 201)), 2);
    EXPECT_EQ(line->HitSubpath(PointF(50, 150)), -1);
    EXPECT_EQ(line->HitSubpath(PointF(300, 0)), -1);

    TypeParam lone;
    LayBranches(lone, {{PointF(0, 50), PointF(100, 50)}}, {20}, {20});
    EXPECT_EQ(lone.HitSubpath(PointF(50, 50)), TestFixture::Kind::kLoneBranchHits ? 0 : -1);
}

// The current branch goes with its figures in both paths and its entries
// in the width lists; a list that came short gets the record's width for
// the figure without one, and a base path that came short keeps its later
// figures. The bounds follow.
TYPED_TEST(BranchedLine, RemovingABranchTakesItsWidthsAlong)
{
    MapLine<TypeParam> map(ThreeBranches<TypeParam>());
    TypeParam& line = *map.line;
    PickBranchAt(line, PointF(50, 100));
    ASSERT_EQ(line.GetCurrentSubpath(), 1);
    line.RemoveCurrentBranch();
    EXPECT_EQ(line.GetCurrentSubpath(), -1);
    EXPECT_EQ(FigureCount(line.GetPath()), 2);
    EXPECT_EQ(FigureCount(line.GetBasePath()), 2);
    const Widths expected[] = {{10, 30}, {2, 6}};
    for (size_t k = 0; k < TestFixture::Kind::kLists; ++k)
        EXPECT_EQ(ListOf(line, k), expected[k]);
    EXPECT_EQ(line.HitSubpath(PointF(50, 200)), 1);

    MapLine<TypeParam> first(ThreeBranches<TypeParam>());
    PickBranchAt(*first.line, PointF(50, 0));
    ASSERT_EQ(first.line->GetCurrentSubpath(), 0);
    first.line->RemoveCurrentBranch();
    EXPECT_GE(first.line->GetBounds(false).Y, 60) << "the bounds follow";

    // A base path with fewer figures than the path keeps the later branches.
    MapLine<TypeParam> shortBase(ThreeBranches<TypeParam>());
    Gdiplus::GraphicsPath* base = shortBase.line->GetBasePath();
    base->Reset();
    base->AddLine(PointF(0, 0), PointF(100, 0));
    base->StartFigure();
    base->AddLine(PointF(0, 100), PointF(100, 100));
    PickBranchAt(*shortBase.line, PointF(50, 0));
    ASSERT_EQ(shortBase.line->GetCurrentSubpath(), 0);
    shortBase.line->RemoveCurrentBranch();
    EXPECT_EQ(FigureCount(shortBase.line->GetPath()), 2) << "branch 2 stays";
    EXPECT_EQ(FigureCount(shortBase.line->GetBasePath()), 1);
    if (TestFixture::Kind::kLists >= 1)
        EXPECT_EQ(shortBase.line->GetBranchSizes(), (Widths{20, 30}));

    auto shortLists = ThreeBranches<TypeParam>();
    if (TestFixture::Kind::kLists == 0)
        return;
    shortLists->SetBranchSizes({10, 20});
    shortLists->SetBranchEndSizes({});
    PickBranchAt(*shortLists, PointF(50, 0));
    ASSERT_EQ(shortLists->GetCurrentSubpath(), 0);
    shortLists->RemoveCurrentBranch();
    const auto& record = RecordOf(*shortLists);
    EXPECT_EQ(shortLists->GetBranchSizes(), (Widths{20, RecordWidth<TypeParam>(record, 0)}));
    if (TestFixture::Kind::kLists == 2)
        EXPECT_EQ(shortLists->GetBranchEndSizes(),
                  (Widths{RecordWidth<TypeParam>(record, 1), RecordWidth<TypeParam>(record, 1)}));
}

// UniformSize: the widths are common when every branch has the same (else
// the record keeps its own); a current branch shows its own, common to what
// is edited; a copy of a line of one branch carries that branch's widths,
// its own record keeps its own.
TYPED_TEST(BranchedLineWidths, TheRecordTellsWhetherTheWidthsAreCommon)
{
    using Record = std::remove_const_t<decltype(std::declval<TypeParam&>().CopyProperties())>;
    for (const auto& [second, uniform] : {std::pair{4, true}, std::pair{6, false}}) {
        TypeParam line;
        LayBranches(line, {{PointF(0, 0), PointF(100, 0)}, {PointF(0, 100), PointF(100, 100)}}, {4, second},
                    {1, 1});
        const int own = RecordWidth<TypeParam>(*static_cast<const Record*>(line.ReadKeptProperties()), 0);
        EXPECT_EQ(RecordOf(line).GetUniformSize(), uniform) << second;
        if (!uniform)
            EXPECT_EQ(RecordWidth<TypeParam>(RecordOf(line), 0), own) << "no width stands for the line";
        PickBranchAt(line, PointF(50, 100));
        ASSERT_EQ(line.GetCurrentSubpath(), 1);
        const auto& current = RecordOf(line);
        EXPECT_TRUE(current.GetUniformSize());
        EXPECT_EQ(RecordWidth<TypeParam>(current, 0), second);
    }
    // The branch's width differs from the record's own.
    TypeParam single;
    const int recordOwn = RecordWidth<TypeParam>(*static_cast<const Record*>(single.ReadKeptProperties()), 0);
    const int width = recordOwn == 12 ? 13 : 12;
    LayBranches(single, {{PointF(0, 0), PointF(50, 0)}}, {width}, {3});
    const auto own = RecordWidth<TypeParam>(single.CopyProperties(), 0) == width;
    EXPECT_TRUE(own);
    EXPECT_TRUE(single.CopyProperties().GetUniformSize());
    if (LineKind<TypeParam>::kLists == 2)
        EXPECT_EQ(RecordWidth<TypeParam>(single.CopyProperties(), 1), 3);
    const auto& kept = *static_cast<const Record*>(single.ReadKeptProperties());
    EXPECT_NE(RecordWidth<TypeParam>(kept, 0), width) << "the line's own record is left alone";
}

// A record of the line's type carries its widths onto the branches: the
// current branch alone, with none current every branch for the widths the
// record carries, a line of one branch that branch, and a line being drawn
// (without a cache cell) its branch under way. The bounds follow the widths.
TYPED_TEST(BranchedLineWidths, ARecordCarriesItsWidthsOntoTheBranches)
{
    constexpr size_t lists = LineKind<TypeParam>::kLists;
    struct Case {
        const char* name;
        int current;
        bool startCarried;
        bool endCarried;
        Widths starts;
        Widths ends;
    };
    const Case cases[] = {
        {"the current branch alone", 1, true, true, {10, 7, 30}, {2, 3, 6}},
        {"none current, the start width carried", -1, true, false, {7, 7, 7}, {2, 4, 6}},
        {"none current, the end width carried", -1, false, true, {10, 20, 30}, {3, 3, 3}},
        {"none current, neither carried", -1, false, false, {10, 20, 30}, {2, 4, 6}},
    };
    for (const Case& c : cases) {
        if (lists == 1 && !c.startCarried && c.endCarried)
            continue;
        SCOPED_TRACE(c.name);
        MapLine<TypeParam> map(ThreeBranches<TypeParam>());
        TypeParam& line = *map.line;
        if (c.current >= 0)
            PickBranchAt(line, PointF(50, 100.0f * float(c.current)));
        ASSERT_EQ(line.GetCurrentSubpath(), c.current);
        const RectF before = line.GetBounds(false);
        auto record = line.CopyProperties();
        SetRecordWidth<TypeParam>(record, 0, 7);
        if (lists == 2)
            SetRecordWidth<TypeParam>(record, 1, 3);
        // A merged record: the widths that differed are not carried.
        auto other = record;
        SetRecordWidth<TypeParam>(other, 0, c.startCarried ? 7 : 8);
        if (lists == 2)
            SetRecordWidth<TypeParam>(other, 1, c.endCarried ? 3 : 4);
        record.MergeWith(other);
        EXPECT_TRUE(line.ApplyProperties(&record));
        EXPECT_EQ(line.GetBranchSizes(), c.starts);
        if (lists == 2)
            EXPECT_EQ(line.GetBranchEndSizes(), c.ends);
        EXPECT_EQ(RecordOf(line).GetValidMask(), decltype(record)().GetValidMask()) << "all valid again";
        if (c.current == -1 && c.startCarried)
            EXPECT_LT(line.GetBounds(false).Height, before.Height);
    }

    MapLine<TypeParam> one(std::make_unique<TypeParam>());
    LayBranches(*one.line, {{PointF(0, 0), PointF(100, 0)}}, {10}, {2});
    auto record = one.line->CopyProperties();
    for (size_t k = 0; k < lists; ++k)
        SetRecordWidth<TypeParam>(record, k, 16 - int(k) * 11);
    const RectF before = one.line->GetBounds(false);
    EXPECT_TRUE(one.line->ApplyProperties(&record));
    EXPECT_EQ(one.line->GetBranchSizes(), Widths{16});
    if (lists == 2)
        EXPECT_EQ(one.line->GetBranchEndSizes(), Widths{5});
    EXPECT_GT(one.line->GetBounds(false).Height, before.Height) << "the bounds follow the width";

    TypeParam drawing;
    const Widths started = ListOf(drawing, 0);
    const Widths startedEnds = ListOf(drawing, 1);
    drawing.StartFigure();
    EXPECT_TRUE(drawing.ApplyProperties(&record));
    EXPECT_EQ(drawing.GetBranchSizes(), (Widths{started.front(), 16})) << "the branch being drawn";
    if (lists == 2)
        EXPECT_EQ(drawing.GetBranchEndSizes(), (Widths{startedEnds.front(), 5}));
}

// A current branch the width lists no longer hold counts as none where a
// record carries its widths onto the branches and in a copy of the record;
// the widths a record carries are kept within the type's range, while the
// line's record keeps its own.
TYPED_TEST(BranchedLineWidths, AStaleCurrentBranchCountsAsNoneAndCarriedWidthsStayInRange)
{
    constexpr size_t lists = LineKind<TypeParam>::kLists;
    using Record = std::remove_const_t<decltype(std::declval<TypeParam&>().CopyProperties())>;
    MapLine<TypeParam> map(ThreeBranches<TypeParam>());
    TypeParam& line = *map.line;
    PickBranchAt(line, PointF(50, 200));
    ASSERT_EQ(line.GetCurrentSubpath(), 2);
    // The lists shrink under the current branch.
    line.SetBranchSizes({20, 20});
    line.SetBranchEndSizes({4, 4});
    EXPECT_TRUE(line.CopyProperties().GetUniformSize()) << "every branch as wide, none current";

    auto record = line.CopyProperties();
    for (size_t k = 0; k < lists; ++k)
        SetRecordWidth<TypeParam>(record, k, 7 - int(k) * 4);
    // Every branch (a type may first give the branch without an entry its
    // own) takes the record's widths.
    const auto all = [](const Widths& list, int width) {
        return !list.empty() && std::all_of(list.begin(), list.end(), [width](int w) { return w == width; });
    };
    EXPECT_TRUE(line.ApplyProperties(&record));
    EXPECT_TRUE(all(line.GetBranchSizes(), 7)) << "onto every branch";
    if (lists == 2)
        EXPECT_TRUE(all(line.GetBranchEndSizes(), 3));

    if constexpr (TypeParam::kMinWidth > std::numeric_limits<int>::min()) {
        PickBranchAt(line, PointF(50, 100));
        ASSERT_EQ(line.GetCurrentSubpath(), 1);
        const int below = TypeParam::kMinWidth - 1;
        for (size_t k = 0; k < lists; ++k)
            SetRecordWidth<TypeParam>(record, k, below);
        EXPECT_TRUE(line.ApplyProperties(&record));
        for (size_t k = 0; k < lists; ++k) {
            const Widths widths = ListOf(line, k);
            ASSERT_GE(widths.size(), 2u);
            EXPECT_EQ(widths[0], k == 0 ? 7 : 3);
            EXPECT_EQ(widths[1], TypeParam::kMinWidth) << "the current branch's, within range";
        }
        EXPECT_EQ(RecordWidth<TypeParam>(*static_cast<const Record*>(line.ReadKeptProperties()), 0), below)
            << "the record keeps its own";
    }
}

// Its own record again, or any record while the properties are locked, is
// refused; a new name alone changes the name only; a record that changes
// only LightBlocking is taken where the type takes one; the records of the
// other line types are not (but for the looks a type takes).
TYPED_TEST(BranchedLine, UnchangedRenamedLockedAndForeignRecords)
{
    MapLine<TypeParam> map(ThreeBranches<TypeParam>());
    TypeParam& line = *map.line;
    const Widths widths = line.GetBranchSizes();
    auto same = line.CopyProperties();
    EXPECT_FALSE(line.ApplyProperties(&same));

    auto renamed = same;
    CNameProp name;
    name.SetName(wxS("Silver Line"));
    renamed.SetName(name);
    EXPECT_TRUE(line.ApplyProperties(&renamed));
    EXPECT_EQ(RecordOf(line).GetName().GetName(), wxS("Silver Line"));
    EXPECT_EQ(line.GetBranchSizes(), widths);

    // Taken, LightBlocking as the record's masked assignment gives it (some
    // records keep their own), where the type takes such a record at all.
    auto blocking = line.CopyProperties();
    blocking.SetLightBlocking(!blocking.GetLightBlocking());
    auto assigned = RecordOf(line);
    assigned = blocking;
    const bool takesBlocking = TypeParam::kTakesLightBlockingAlone;
    EXPECT_EQ(line.ApplyProperties(&blocking), takesBlocking);
    EXPECT_EQ(RecordOf(line).GetLightBlocking(),
              takesBlocking ? assigned.GetLightBlocking() : !blocking.GetLightBlocking());

    // The records of the other branching types and of labels, but for those
    // the type takes its look from.
    std::vector<ItemType> others = GetTypesWhere([](const ItemTypeRow& row) { return row.branching != Branching::None; });
    others.push_back(ItemType::Label);
    const std::span<const LookSource> looks = GetLookSources(TypeParam::kItemType);
    for (ItemType type : others) {
        const auto lookSource = [&](const LookSource& source) { return source.from == type; };
        if (type == TypeParam::kItemType || std::any_of(looks.begin(), looks.end(), lookSource))
            continue;
        const CStandInProperties other(type);
        EXPECT_FALSE(line.ApplyProperties(&other)) << int(type);
    }
    EXPECT_FALSE(line.ApplyProperties(nullptr));

    line.SetSelected(true, PointF(50, 0), CViewContext());
    line.SetLockedProperties(true);
    ASSERT_TRUE(line.CItem::IsLockedProperties()) << "its own flag (a parent answers for its children)";
    auto changed = line.CopyProperties();
    changed.SetName(CNameProp());
    changed.SetLightBlocking(!changed.GetLightBlocking());
    EXPECT_FALSE(line.ApplyProperties(&changed));
    EXPECT_EQ(RecordOf(line).GetName().GetName(), wxS("Silver Line"));
}

// The kept outline of the types that keep one follows a pure move without
// being built again; a turn makes it stale and the next use builds it
// afresh. A copy owns its own.
TYPED_TEST(KeptLineOutline, AMoveCarriesTheKeptOutlineAndATurnMarksItStale)
{
    MapLine<TypeParam> map(std::make_unique<TypeParam>());
    TypeParam& line = *map.line;
    LayBranches(line, {{PointF(0, 50), PointF(200, 50)}}, {20}, {20});
    UseKeptOutline(line);
    EXPECT_FALSE(line.IsOutlineDirty());
    EXPECT_TRUE(line.ContainsPoint(PointF(100, 55)));
    Gdiplus::Matrix move;
    move.Translate(0, 100);
    line.Transform(move, false);
    EXPECT_FALSE(line.IsOutlineDirty()) << "a move keeps the outline";
    RectF kept;
    line.GetOutlinePath()->GetBounds(&kept);
    EXPECT_NEAR(kept.Y + kept.Height / 2, 150, 0.5);
    EXPECT_FALSE(line.ContainsPoint(PointF(100, 55)));
    EXPECT_TRUE(line.ContainsPoint(PointF(100, 155)));

    TypeParam copy(line);
    line.Transform(move, false);
    RectF copied;
    copy.GetOutlinePath()->GetBounds(&copied);
    EXPECT_NEAR(copied.Y + copied.Height / 2, 150, 0.5);

    Gdiplus::Matrix turn;
    turn.RotateAt(90, PointF(100, 250));
    line.Transform(turn, false);
    EXPECT_TRUE(line.IsOutlineDirty());
    UseKeptOutline(line);
    EXPECT_FALSE(line.IsOutlineDirty());
    line.GetOutlinePath()->GetBounds(&kept);
    EXPECT_NEAR(kept.X + kept.Width / 2, 100, 0.5) << "built along the turned line";
    EXPECT_TRUE(line.ContainsPoint(PointF(100, 200)));
    // New widths make the outline again.
    line.SetBranchSizes({60});
    EXPECT_TRUE(line.IsOutlineDirty());
}

// The undo snapshot of a moved line is the same whether its kept outline
// was built before the moves (and moved along) or after them: the line
// restored from it builds the outline of the moved paths.
TYPED_TEST(BranchedLine, TheSnapshotOfAMovedLineHoldsTheOutlineItsMovedPathsBuild)
{
    if (!TestFixture::Kind::kKeepsOutlines)
        return;
    MapLine<TypeParam> map(std::make_unique<TypeParam>());
    TypeParam& carried = *map.line;
    LayBranches(carried,
                {{PointF(235.3f, 163.7f), PointF(283.1f, 103.9f), PointF(301.7f, 140.3f)},
                 {PointF(283.1f, 103.9f), PointF(250.9f, 60.1f)}},
                {13, 9}, {7, 5});
    TypeParam built(carried);
    UseKeptOutline(carried);
    for (const PointF& by : {PointF(34, -18), PointF(-7, 22), PointF(2, 2), PointF(-61, 5)}) {
        Gdiplus::Matrix move;
        move.Translate(by.X, by.Y);
        carried.Transform(move, false);
        built.Transform(move, false);
    }
    UseKeptOutline(built);
    auto snapshot = [](TypeParam& line) {
        return qlmtest::WriteBinary([&](CMapArchive& ar) { line.Serialize(ar, 0, 26, true); });
    };
    EXPECT_TRUE(snapshot(carried) == snapshot(built));
}

// A line drawn on the land from the end of another joins it when its tool's
// Merge is on (its branches and widths come along, one width per figure),
// and stays a line of its own when it is off.
TYPED_TEST(BranchedLine, ANewLineFromTheEndOfAnotherJoinsItWithMerge)
{
    for (bool merge : {true, false}) {
        SCOPED_TRACE(merge);
        auto land = qlmtest::MakeLandmass(0, 0, 400, 400);
        const std::vector<CItem*>& lines = *land->GetChildrenOfType(int(TypeParam::kItemType));
        RectF dirty;
        int width = 10;
        for (const auto& points : {std::vector<PointF>{PointF(50, 100), PointF(150, 100)},
                                   std::vector<PointF>{PointF(150, 100), PointF(250, 150)}}) {
            TypeParam line;
            LayBranches(line, {points}, {width}, {width + 15});
            width += 10;
            auto tool = std::unique_ptr<CToolSettings>(line.GetToolSettings()->Clone());
            tool->PenType = CToolSettings::kPenLine;
            tool->Merge = merge;
            line.ApplyToolSettings(*tool);
            land->AddChild(line, CViewContext(), dirty, 1);
        }
        ASSERT_EQ(lines.size(), merge ? 1u : 2u);
        if (!merge)
            continue;
        CItem& joined = *lines[0];
        const std::vector<PointF> points = joined.GetPath()->GetPoints();
        EXPECT_NE(std::find(points.begin(), points.end(), PointF(50, 100)), points.end());
        EXPECT_NE(std::find(points.begin(), points.end(), PointF(250, 150)), points.end());
        // A line that runs on in the figure it meets takes that figure's
        // width; one that comes as a figure of its own brings its own.
        const size_t figures = size_t(FigureCount(joined.GetPath()));
        if (TestFixture::Kind::kLists >= 1) {
            EXPECT_EQ(joined.GetBranchSizes().size(), figures);
            const Widths starts = joined.GetBranchSizes();
            if (figures > 1)
                EXPECT_NE(std::find(starts.begin(), starts.end(), 20), starts.end()) << "the joined line's width";
        }
        if (TestFixture::Kind::kLists == 2) {
            EXPECT_EQ(joined.GetBranchEndSizes().size(), figures);
            const Widths ends = joined.GetBranchEndSizes();
            if (figures > 1)
                EXPECT_NE(std::find(ends.begin(), ends.end(), 35), ends.end());
        }
    }
}

// A new line joins the lines its ends touch as testing every line of its
// kind finds them: lines drawn touching, crossing and near, some moved since,
// some selected under the Transform and the Edit Shape tool, at several
// zooms. The first line touched takes the new one, a second touched takes
// that; every other line stays as it was.
TYPED_TEST(BranchedLine, ANewLineJoinsTheLinesThatTestingEveryLineFinds)
{
    using T = TypeParam;
    std::mt19937 random(126);
    const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const double zooms[] = {0.1, 1.0, 4.0};
    const int tools[] = {TOOL_SELECT, TOOL_TRANSFORM, TOOL_EDIT_SHAPE};
    const auto line = [](const std::vector<PointF>& points, bool merge) {
        T made;
        LayBranches(made, {points}, {10}, {16});
        auto tool = std::unique_ptr<CToolSettings>(made.GetToolSettings()->Clone());
        tool->PenType = CToolSettings::kPenLine;
        tool->Merge = merge;
        made.ApplyToolSettings(*tool);
        return made;
    };
    int joins = 0, merges = 0, apart = 0;
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        auto land = qlmtest::MakeLandmass(0, 0, 400, 400);
        const std::vector<CItem*>& lines = *land->GetChildrenOfType(int(T::kItemType));
        CViewContext made;
        made.ZoomSettings.Zoom = zooms[pick(3)];
        RectF dirty;
        std::vector<std::vector<PointF>> courses;
        for (int k = 0; k < 10; ++k) {
            const PointF from(uniform(20, 380), uniform(20, 380));
            courses.push_back({from, PointF(from.X + uniform(-60, 60), from.Y + uniform(-60, 60)),
                               PointF(from.X + uniform(-90, 90), from.Y + uniform(-90, 90))});
            land->AddChild(line(courses.back(), false), made, dirty, 1);
        }
        ASSERT_EQ(lines.size(), courses.size());
        CViewContext ending;
        ending.ZoomSettings.Zoom = zooms[pick(3)];
        ending.ToolId = tools[pick(3)];
        for (size_t k = 0; k < lines.size(); ++k) {
            // Moved without being placed again, or selected where it lies.
            if (pick(4) == 0) {
                Gdiplus::Matrix shift;
                shift.Translate(uniform(-40, 40), uniform(-40, 40));
                lines[k]->ApplyTransform(shift, false, true, false);
            }
            if (pick(3) == 0) {
                CViewContext at(made);
                at.CursorPoint = courses[k][1];
                lines[k]->SetSelected(true, courses[k][1], at);
            }
        }
        // The ends on a line's points, near them, or anywhere.
        const auto end = [&] {
            const std::vector<PointF>& course = courses[size_t(pick(int(courses.size())))];
            const PointF on = course[size_t(pick(3))];
            switch (pick(3)) {
            case 0: return on;
            case 1: return PointF(on.X + uniform(-25, 25), on.Y + uniform(-25, 25));
            default: return PointF(uniform(0, 400), uniform(0, 400));
            }
        };
        const PointF start = end(), last = end();
        const PointF middle((start.X + last.X) / 2 + uniform(-30, 30), (start.Y + last.Y) / 2 + uniform(-30, 30));
        T drawn = line({start, middle, last}, true);

        // What testing every line finds, and the lines as they are.
        std::vector<size_t> touched;
        for (size_t k = 0; k < lines.size(); ++k)
            if (lines[k]->HitTest(start, ending) || lines[k]->HitTest(last, ending))
                touched.push_back(k);
        const std::vector<CItem*> before = lines;
        std::vector<std::vector<PointF>> pointsBefore;
        for (CItem* item : before)
            pointsBefore.push_back(item->GetPath()->GetPoints());
        // The first touched as its own join with the new line leaves it.
        std::unique_ptr<CItem> joinedAlone;
        if (!touched.empty()) {
            joinedAlone.reset(lines[touched[0]]->Clone());
            std::unique_ptr<CItem> incoming(drawn.Clone());
            joinedAlone->TakeGeometryFrom(*incoming);
        }

        land->AddChild(drawn, ending, dirty, 1);
        if (touched.empty()) {
            ++apart;
            ASSERT_EQ(lines.size(), before.size() + 1);
            for (size_t k = 0; k < before.size(); ++k) {
                EXPECT_EQ(lines[k], before[k]);
                EXPECT_EQ(lines[k]->GetPath()->GetPoints(), pointsBefore[k]);
            }
            continue;
        }
        const size_t first = touched[0];
        const bool merged = touched.size() > 1 && lines.size() < before.size();
        (merged ? merges : joins) += 1;
        // The first touched is gone into the second, or has the new line.
        std::vector<CItem*> left = before;
        if (merged)
            left.erase(left.begin() + std::ptrdiff_t(first));
        ASSERT_EQ(lines, left);
        for (size_t k = 0; k < before.size(); ++k) {
            const bool taker = k == first || (touched.size() > 1 && k == touched[1]);
            if (!taker)
                EXPECT_EQ(before[k]->GetPath()->GetPoints(), pointsBefore[k]) << "line " << k;
        }
        if (!merged)
            EXPECT_EQ(before[first]->GetPath()->GetPoints(), joinedAlone->GetPath()->GetPoints());
    }
    // The rounds reach each outcome.
    EXPECT_GT(apart, 0);
    EXPECT_GT(joins, 0);
}

// Both file forms and the undo snapshot keep the branches, the record and
// the position, and the lists follow the figures: a surplus entry goes, a
// missing one takes the record's width (a short end list of a stream the
// start width); the selection box is built again.
TYPED_TEST(BranchedLine, TheArchiveKeepsBranchesAndWidths)
{
    struct Case {
        const char* name;
        Widths starts;
        Widths ends;
    };
    const Case cases[] = {{"as drawn", {10, 20}, {2, 4}},
                          {"surplus entries", {10, 20, 30}, {2, 4, 6}},
                          {"missing entries", {10}, {2}}};
    constexpr int kMinor = CMapArchive::kFormatMinor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeParam line;
        LayBranches(line, {{PointF(10, 10), PointF(80, 40), PointF(120, 10)}, {PointF(80, 40), PointF(80, 90)}});
        line.SetBranchSizes(c.starts);
        line.SetBranchEndSizes(c.ends);
        CNameProp name;
        name.SetName(L"Loop");
        RecordOf(line).SetName(name);
        line.RebuildSelectionBox();
        const auto write = [&](CMapArchive& ar) { line.Serialize(ar, 0, kMinor, false); };
        const std::string xml = qlmtest::WriteXml(write);
        const std::string binary = qlmtest::WriteBinary(write);
        const std::string snapshot =
            qlmtest::WriteBinary([&](CMapArchive& ar) { line.Serialize(ar, 0, kMinor, true); });
        for (int form = 0; form < 3; ++form) {
            SCOPED_TRACE(form == 0 ? "XML" : form == 1 ? "binary" : "snapshot");
            TypeParam read;
            const auto readBack = [&](CMapArchive& ar) { read.Serialize(ar, 0, kMinor, form == 2); };
            ASSERT_TRUE(form == 0   ? qlmtest::ReadXml(xml, readBack)
                        : form == 1 ? qlmtest::ReadBinary(binary, 0, kMinor, readBack)
                                    : ReadSnapshot(snapshot, read));
            EXPECT_EQ(read.GetPath()->GetPoints(), line.GetPath()->GetPoints());
            EXPECT_EQ(read.GetPath()->GetTypes(), line.GetPath()->GetTypes());
            EXPECT_EQ(read.GetBasePath()->GetPoints(), line.GetBasePath()->GetPoints());
            EXPECT_EQ(read.GetPosition(), PointF(10, 10));
            EXPECT_TRUE(read.GetSelectionBox().IsValid());
            if (c.starts.size() == 2)
                EXPECT_EQ(read.GetSelectionBoxRect(), line.GetSelectionBoxRect());
            auto readRecord = read.CopyProperties();
            auto storedRecord = line.CopyProperties();
            EXPECT_EQ(readRecord.GetName().GetName(), L"Loop");
            EXPECT_EQ(readRecord.GetValidMask(), storedRecord.GetValidMask());
            const int recordStart = TestFixture::Kind::kLists ? RecordWidth<TypeParam>(RecordOf(read), 0) : 0;
            const int recordEnd = TestFixture::Kind::kLists == 2 ? RecordWidth<TypeParam>(RecordOf(read), 1) : 0;
            const Widths starts = c.starts.size() == 1 ? Widths{10, recordStart} : Widths{10, 20};
            const bool stream = TypeParam::kItemType == ItemType::Stream;
            const Widths ends = c.ends.size() == 1 ? Widths{2, stream ? starts[1] : recordEnd} : Widths{2, 4};
            if (TestFixture::Kind::kLists >= 1)
                EXPECT_EQ(read.GetBranchSizes(), starts);
            if (TestFixture::Kind::kLists == 2)
                EXPECT_EQ(read.GetBranchEndSizes(), ends);
            EXPECT_EQ(read.HitSubpath(PointF(80, 70)), 1);
        }
    }
}

// The undo snapshot of a type that keeps its outline holds it last, with
// the count of branch outlines: a count below zero or beyond the data left
// refuses the record.
TYPED_TEST(KeptLineOutline, ABadOutlineCountRefusesTheSnapshot)
{
    TypeParam line;
    line.GetPath()->AddLine(PointF(0, 0), PointF(100, 0));
    line.RebuildOutline();
    const std::string bytes = qlmtest::WriteBinary([&](CMapArchive& ar) { line.Serialize(ar, 0, CMapArchive::kFormatMinor, true); });
    const size_t at = bytes.size() - 4;
    ASSERT_EQ(bytes.substr(at), std::string(4, '\0'));
    TypeParam sound;
    EXPECT_TRUE(ReadSnapshot(bytes, sound));
    for (const std::string& count : {std::string("\xFF\xFF\xFF\xFF", 4), std::string("\x00\x00\x00\x40", 4)}) {
        std::string damaged = bytes;
        damaged.replace(at, 4, count);
        TypeParam read;
        EXPECT_FALSE(ReadSnapshot(damaged, read));
    }
}

// The map files of each type hold what they always held, byte for byte, and
// a line read from them writes them again as they were.
// QLM_WRITE_LINE_FIXTURES=1 writes the fixtures instead of reading them.
TYPED_TEST(BranchedLine, TheFileFormsStayAsTheyWere)
{
    TypeParam line;
    LayBranches(line, {{PointF(0, 0), PointF(100, 0), PointF(150, 40)}, {PointF(100, 0), PointF(100, 120)}}, {12, 20},
                {6, 3});
    line.SetName(L"Two branches");
    const auto write = [](TypeParam& item) {
        return std::pair{qlmtest::WriteBinary([&](CMapArchive& ar) { item.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }),
                         qlmtest::WriteXml([&](CMapArchive& ar) { item.Serialize(ar, 0, CMapArchive::kFormatMinor, false); })};
    };
    const auto [binary, xml] = write(line);
    const std::string name = TestFixture::Kind::Name();
    if (std::getenv("QLM_WRITE_LINE_FIXTURES")) {
        std::ofstream(kLineFixtures + name + ".bin", std::ios::binary) << binary;
        std::ofstream(kLineFixtures + name + ".xml", std::ios::binary) << xml;
        return;
    }
    EXPECT_EQ(binary, ReadLineFixture(name + ".bin"));
    EXPECT_EQ(xml, AsWrittenNow(ReadLineFixture(name + ".xml")));

    // The fixtures read as files of the current format (the binary; the
    // first ones were written at 0.26, whose layout the lines keep) and of
    // the format they say (the XML): the line then writes what a file of
    // the current format holds.
    TypeParam fromBinary;
    ASSERT_TRUE(qlmtest::ReadBinary(ReadLineFixture(name + ".bin"), 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) {
        fromBinary.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
    }));
    TypeParam fromXml;
    ASSERT_TRUE(qlmtest::ReadXml(ReadLineFixture(name + ".xml"),
                                 [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    for (TypeParam* read : {&fromBinary, &fromXml}) {
        const auto [again, againXml] = write(*read);
        EXPECT_EQ(again, binary);
        EXPECT_EQ(againXml, xml);
    }
}

}  // namespace
