// The lake item: a new lake, bounds, copies, the cut-out, the end of a drag,
// drawing it with the Line pen, applying records and the archive form.
#include "items/pool/PoolItem.h"
#include "items/river/RiverItem.h"
#include "items/road/RoadItem.h"
#include "items/wall/WallProperties.h"
#include "items/water/LakeItem.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Puts lakes through creation, copying, moving, record changes and archiving, and checks the
// geometry, the record and, where a cache is attached, whether the picture was painted again.
// Small helpers make a translation, reach a lake's live record and alter its outline in place; a
// fixture struct joins a lake to the bitmap slot that its rendering fills. Repaint checks depend
// on their order: mark a pixel, make the edit, then look for the mark. Records reach a lake in two
// ways: written straight into it as set-up, or handed to ApplyProperties, whose answer and effects
// are then tested.
std::unique_ptr<Gdiplus::Matrix> Translation(float dx, float dy)
{
    auto m = std::make_unique<Gdiplus::Matrix>();
    m->Translate(dx, dy);
    return m;
}

// The cast is unchecked and relies on a lake's own record being a CLakeProperties. The result
// points at the live record, so a setter called through it changes the lake without going through
// ApplyProperties.
CLakeProperties* Own(CLakeItem& lake)
{
    return static_cast<CLakeProperties*>(lake.GetProperties());
}

// The outline is copied out, changed and stored back, because a change to the local copy alone
// would not reach the lake. Nothing here rebuilds the selection box or repaints.
void SetOutline(CLakeItem& lake, bool show, int size)
{
    COutlineProp outline = Own(lake)->GetOutline();
    outline.SetShow(show);
    outline.SetSize(size);
    Own(lake)->SetOutline(outline);
}

// A lake whose outline is the given figures (closed), as a map lake with a
// cache cell of its own.
struct MapLake {
    // The list must hold at least one figure, since the position is read from its first element.
    // The path has to be filled before the selection box is rebuilt, or the box would be made from
    // an empty outline.
    explicit MapLake(std::initializer_list<RectF> figures)
    {
        for (const RectF& r : figures)
            lake.GetPath()->AddRectangle(r);
        lake.SetPosition(PointF(figures.begin()->X, figures.begin()->Y));
        // The lake gets the address of the pointer, not a bitmap: the slot starts null and is
        // filled when the lake renders.
        lake.AttachRenderCache(&cell);
        lake.RebuildSelectionBox();
    }
    // The bitmap in the slot is freed here, not left to the lake. Deleting a null slot does
    // nothing, so a lake that was never rendered is fine too.
    ~MapLake() { delete cell; }
    // Marks the cached picture, so that a re-render shows.
    void Mark()
    {
        // Rendering comes first because the slot may still be null, and there would be no pixel to
        // mark.
        lake.UpdateRenderCache(false, RectF(0, 0, 0, 0));
        // A fatal assertion leaves only this function, which is why it returns void; the calling
        // test carries on.
        ASSERT_NE(cell, nullptr);
        cell->SetPixel(0, 0, Gdiplus::Color(0xFF123456));
    }
    // An empty slot, an unreadable pixel and a pixel without the mark all count as a repaint. The
    // answer is false only when the exact marked colour is still there.
    bool Rerendered()
    {
        Gdiplus::Color c;
        return !cell || cell->GetPixel(0, 0, &c) != Gdiplus::Ok || c.GetValue() != 0xFF123456;
    }
    // The lake holds the address of the slot declared beside it, so the two have to stay together
    // in one object for the whole test.
    CLakeItem lake;
    Gdiplus::Bitmap* cell = nullptr;
};

TEST(LakeItem, ANewLakeIsEmptyWaterWithTheDefaultRecord)
{
    CLakeItem lake;
    EXPECT_EQ(lake.GetType(), int(ItemType::Water));
    EXPECT_EQ(lake.GetGeometryKind(), GEOMETRY_CLOSED);
    EXPECT_EQ(lake.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(lake.GetCutoutPath()->GetPointCount(), 0);
    EXPECT_EQ(lake.GetShoreLevelCount(), 0u);
    EXPECT_FALSE(lake.HasPosition());
    EXPECT_FALSE(lake.IsSkippingRiverShores());
    EXPECT_FALSE(lake.AreShoreLevelsStale());
    ASSERT_NE(dynamic_cast<CLakeToolSettings*>(lake.GetToolSettings()), nullptr);
    // Compared with a freshly built record, so a value that the item's constructor altered would
    // show.
    EXPECT_EQ(*Own(lake), CLakeProperties());
}

// A shown outline widens the bounds by its full size on each side, not by half: size 3 turns 0 to
// 100 into -3 to 103, a width of 106. Without it, the corner 10.6, -2.4 is cut toward zero to 10,
// -2 (rounding down would give -3), and the width 50.2 goes up to 51.
TEST(LakeItem, BoundsGrowByTheShownOutlineOnWholeUnits)
{
    struct Case {
        const char* what;
        RectF figure;
        bool show;
        RectF bounds;
    } cases[] = {
        {"shown outline", RectF(0, 0, 100, 100), true, RectF(-3, -3, 106, 106)},
        {"hidden outline", RectF(0, 0, 100, 100), false, RectF(0, 0, 100, 100)},
        {"fractional corners", RectF(10.6f, -2.4f, 50.2f, 20.0f), false, RectF(10, -2, 51, 20)},
    };
    for (const Case& c : cases) {
        CLakeItem lake;
        lake.GetPath()->AddRectangle(c.figure);
        // The size is 3 in the hidden cases as well, so they prove that the show flag, not a size
        // of zero, stops the growth.
        SetOutline(lake, c.show, 3);
        const RectF b = lake.GetBounds(false);
        EXPECT_TRUE(b.Equals(c.bounds)) << c.what << ": " << b.X << ", " << b.Y << ", " << b.Width << ", " << b.Height;
        // The stroke width is the outline's Size either way.
        EXPECT_EQ(lake.GetStrokeWidth(), 3.0) << c.what;
    }
}

TEST(LakeItem, CopiesShareNoPathAndDropTheRiverListAndFlags)
{
    MapLake source({RectF(0, 0, 100, 100)});
    std::vector<CItem*> rivers;
    source.lake.SetRiverList(&rivers);
    // The flag is raised and the cut-out built before copying. Otherwise a false flag and equal
    // cut-outs in the copy would prove nothing, as a new lake has a lowered flag and an empty
    // cut-out.
    source.lake.SkipRiverShores(true);
    source.lake.RebuildCutoutPath();
    CLakeItem copy;
    copy = source.lake;
    EXPECT_NE(copy.GetPath(), source.lake.GetPath());
    EXPECT_NE(copy.GetCutoutPath(), source.lake.GetCutoutPath());
    EXPECT_EQ(copy.GetPath()->GetPoints(), source.lake.GetPath()->GetPoints());
    EXPECT_EQ(copy.GetCutoutPath()->GetPoints(), source.lake.GetCutoutPath()->GetPoints());
    EXPECT_FALSE(copy.IsSkippingRiverShores());
    // Moving the copy leaves the source where it was.
    copy.Transform(*Translation(10, 0), false);
    // With a shared path, the copy's shift by 10 would have moved this point from 0 to 10.
    EXPECT_EQ(source.lake.GetPath()->GetPoints().front().X, 0.0f);
    // Construction is a separate route from the assignment above, so the dropped flag and the
    // separate cut-out are checked again.
    const CLakeItem constructed(source.lake);
    EXPECT_FALSE(constructed.IsSkippingRiverShores());
    EXPECT_NE(constructed.GetCutoutPath(), source.lake.GetCutoutPath());
}

TEST(LakeItem, TheCutoutLiesInsideTheWaterAndAroundItsIslands)
{
    CLakeItem lake;
    lake.GetPath()->AddRectangle(RectF(0, 0, 100, 100));
    lake.GetPath()->AddRectangle(RectF(40, 40, 20, 20));
    // The outline was added straight to the path, so the cut-out has to be asked for. Its outer
    // edge is expected at 0.4 and 99.6, and the hole around the island (40 to 60) at 39.6 and
    // 60.4.
    lake.RebuildCutoutPath();
    const Gdiplus::GraphicsPath* cutout = lake.GetCutoutPath();
    ASSERT_GT(cutout->GetPointCount(), 0);
    // Inside the water, 0.4 from its edge, and 0.4 off the island.
    for (const PointF& p : {PointF(0.6f, 50), PointF(50, 99.4f), PointF(39.4f, 50), PointF(50, 60.8f)})
        EXPECT_TRUE(cutout->IsVisible(p)) << p.X << ", " << p.Y;
    // These points fall in the 0.4 margin: 0.2 lies before 0.4, 99.8 beyond 99.6, and 39.8 past
    // 39.6 on the island's side. The last is the middle of the island, which is not water.
    for (const PointF& p : {PointF(0.2f, 50), PointF(50, 99.8f), PointF(39.8f, 50), PointF(50, 50)})
        EXPECT_FALSE(cutout->IsVisible(p)) << p.X << ", " << p.Y;
    RectF outer;
    cutout->GetBounds(&outer);
    // The tolerance of 0.05 is small beside the offset of 0.4, so a cut-out with no offset, or
    // twice the offset, fails.
    EXPECT_NEAR(outer.X, 0.4, 0.05);
    EXPECT_NEAR(outer.GetRight(), 99.6, 0.05);

    // A move takes the cut-out along at once.
    lake.Transform(*Translation(5, 7), false);
    RectF moved;
    lake.GetCutoutPath()->GetBounds(&moved);
    // Measured against the earlier bounds, because only the shift matters here. There is no
    // rebuild between the move and this check, so the move itself must carry the cut-out.
    EXPECT_NEAR(moved.X, outer.X + 5, 1e-3);
    EXPECT_NEAR(moved.Y, outer.Y + 7, 1e-3);
}

TEST(LakeItem, TheLinePenClosesTheClickedCornersOnCommit)
{
    CLakeItem lake;
    CLakeToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    lake.ApplyToolSettings(tool);
    for (const PointF& p : {PointF(0, 0), PointF(100, 0), PointF(100, 0.3f), PointF(100, 100)})
        lake.AddDrawingPoint(p);
    // The click within 0.5 of the last point added nothing: two segments.
    EXPECT_EQ(lake.GetBasePath()->GetPoints(), (std::vector<PointF>{PointF(0, 0), PointF(100, 0), PointF(100, 100)}));
    // The finished lake paints into this slot, and the test frees the bitmap at its end.
    Gdiplus::Bitmap* cell = nullptr;
    lake.CompleteCreation({.cacheSlot = &cell});
    const std::vector<PointF> points = lake.GetPath()->GetPoints();
    const std::vector<Gdiplus::BYTE> types = lake.GetPath()->GetTypes();
    // Three clicked corners become four points. The last may be either (0, 100) or a return to the
    // start (0, 0); the test accepts both and fixes the first and third points.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(points.back().Equals(PointF(0, 100)) || points.back().Equals(PointF(0, 0)));
    EXPECT_TRUE(points[0].Equals(PointF(0, 0)));
    EXPECT_TRUE(points[2].Equals(PointF(100, 100)));
    // The close flag is one bit stored together with the point type, so it is masked out instead
    // of comparing the whole byte.
    EXPECT_NE(types.back() & Gdiplus::PathPointTypeCloseSubpath, 0);
    EXPECT_NE(lake.GetId(), 0);
    EXPECT_NE(cell, nullptr) << "the new lake is painted into its cache";
    EXPECT_TRUE(lake.GetSelectionBoxRect().Width > 0);

    // Emptied, the next click starts a new lake there.
    lake.Reset();
    EXPECT_EQ(lake.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(lake.GetCutoutPath()->GetPointCount(), 0);
    lake.AddDrawingPoint(PointF(30, 40));
    // After the reset, the first click sets the position anew, so nothing of the old lake's place
    // is left.
    EXPECT_TRUE(lake.GetPosition().Equals(PointF(30, 40)));
    // Clicks gather in the base path; the real path stays empty until the creation is completed.
    EXPECT_EQ(lake.GetPath()->GetPointCount(), 0);
    delete cell;
}

TEST(LakeItem, AMoveWithTheTransformToolRerendersOnlyWhenARiverTouchesIt)
{
    MapLake map({RectF(0, 0, 100, 100)});
    CViewContext context;
    context.ToolId = TOOL_TRANSFORM;
    map.lake.SetViewState(context);
    map.Mark();
    // The drag kind is passed as a variable and set again before each later call, so no call
    // depends on what the previous one left in it.
    uint8_t move = DRAG_MOVE;
    // The returned rectangle goes with the repaint: empty when the picture was kept, the selection
    // box when it was made again.
    EXPECT_TRUE(map.lake.EndDrag(move).Equals(RectF(0, 0, 0, 0)));
    EXPECT_FALSE(map.Rerendered());

    // A shown river into the lake: its mouth changes the drawn outline.
    CRiverItem river;
    // The river runs from 50 outside the left shore at x = 0 to 30 inside the lake, so it crosses
    // the outline. Its one branch is given the same size, 6, at both ends.
    river.GetPath()->AddLine(PointF(-50, 50), PointF(30, 50));
    river.GetBasePath()->AddLine(PointF(-50, 50), PointF(30, 50));
    river.SetBranchSizes({6});
    river.SetBranchEndSizes({6});
    std::vector<CItem*> rivers{&river};
    map.lake.SetRiverList(&rivers);
    move = DRAG_MOVE;
    EXPECT_TRUE(map.lake.EndDrag(move).Equals(map.lake.GetSelectionBoxRect()));
    EXPECT_TRUE(map.Rerendered());
    river.SetShown(false);
    // The mark is set after the river is hidden, so whatever rendering that calls for is done
    // before the mark, and the check sees only what EndDrag does.
    map.Mark();
    move = DRAG_MOVE;
    EXPECT_TRUE(map.lake.EndDrag(move).Equals(RectF(0, 0, 0, 0)));
    EXPECT_FALSE(map.Rerendered());
}

TEST(LakeItem, ALakeRecordIsTakenByWhatChanged)
{
    // The flags are separate questions: whether ApplyProperties returns true, whether the picture
    // is made again, whether the selection box changes and whether shore bands are built. A plain
    // rename, for one, is taken without a repaint.
    struct Case {
        const char* what;
        std::function<void(CLakeProperties&)> change;
        bool taken;
        bool rerendered;
        bool boxChanged;
        bool shoreStale;
    } cases[] = {
        {"a copy of its own", [](CLakeProperties&) {}, false, false, false, false},
        {"a new name",
         [](CLakeProperties& r) {
             CNameProp name = r.GetName();
             name.SetName(L"Mere");
             r.SetName(name);
         },
         true, false, false, false},
        {"an empty name (set)",
         [](CLakeProperties& r) {
             // Unlike a change to another non-empty name, this one repaints. It agrees with
             // DiffersOnlyInName, which does not count an empty incoming name as a rename.
             CNameProp name = r.GetName();
             name.SetName(L"");
             r.SetName(name);
         },
         true, true, false, false},
        {"a wider outline",
         [](CLakeProperties& r) {
             COutlineProp o = r.GetOutline();
             // Going from size 3 to 9 moves the bounds from -3 to 103 out to -9 to 109, so the box
             // changes as well as the picture.
             o.SetSize(9);
             r.SetOutline(o);
         },
         true, true, true, false},
        {"the outline hidden",
         [](CLakeProperties& r) {
             COutlineProp o = r.GetOutline();
             o.SetShow(false);
             r.SetOutline(o);
         },
         true, true, true, false},
        {"the outline's colour",
         [](CLakeProperties& r) {
             COutlineProp o = r.GetOutline();
             // A colour changes the picture but not the space the lake takes, so the box has to
             // stay equal.
             o.SetColor(0xFFFF0000);
             r.SetOutline(o);
         },
         true, true, false, false},
        {"the shoreline shown",
         [](CLakeProperties& r) {
             CShoreEdgeProp s = r.GetShoreEdge();
             s.SetShow(true);
             r.SetShoreEdge(s);
         },
         true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapLake map({RectF(0, 0, 100, 100)});
        // A default name is empty. Without a name here, the empty-name case would equal the lake's
        // own record and be refused.
        CNameProp named = Own(map.lake)->GetName();
        named.SetName(L"Lake");
        Own(map.lake)->SetName(named);
        map.Mark();
        const RectF box = map.lake.GetSelectionBoxRect();
        // Copied after the naming, so that the case which changes nothing really is an equal
        // record.
        CLakeProperties record(*Own(map.lake));
        c.change(record);
        EXPECT_EQ(map.lake.ApplyProperties(&record), c.taken);
        EXPECT_EQ(map.Rerendered(), c.rerendered);
        EXPECT_EQ(!map.lake.GetSelectionBoxRect().Equals(box), c.boxChanged);
        // The default level is 3, and a rendered lake holds one entry more than its bands, hence
        // 4.
        if (c.shoreStale) {
            // Built afresh by the cache render the change made.
            EXPECT_EQ(map.lake.GetShoreLevelCount(), 4u);
        }
        EXPECT_EQ(Own(map.lake)->GetName().GetName(), record.GetName().GetName());
    }
}

TEST(LakeItem, ALockedLakeTakesNoLakeRecordButTheLookOfARiverOrPool)
{
    MapLake map({RectF(0, 0, 100, 100)});
    // Properties are locked on a selected item.
    map.lake.SetSelected(true, PointF(50, 50), CViewContext());
    map.lake.SetLockedProperties(true);
    ASSERT_TRUE(map.lake.IsLockedProperties());
    CLakeProperties lake(*Own(map.lake));
    CSolidFillProp blue = lake.GetSolidFill();
    blue.SetColor(0xFF0000FF);
    lake.SetSolidFill(blue);
    EXPECT_FALSE(map.lake.ApplyProperties(&lake));

    // A river record whose outline Size is not valid keeps the lake's Size
    // and gives its other outline values.
    CRiverProperties river;
    CRiverProperties other;
    COutlineProp wide = other.GetOutline();
    wide.SetSize(11);
    wide.SetColor(0xFF00FF00);
    other.SetOutline(wide);
    // Merging records of different outline sizes clears the Size bit; the colour is set
    // afterwards, so the river record still has a colour to give.
    river.MergeWith(other);
    COutlineProp green = river.GetOutline();
    green.SetColor(0xFF00FF00);
    river.SetOutline(green);
    ASSERT_FALSE(river.GetOutline().IsValid(COutlineProp::kSize));
    map.Mark();
    EXPECT_TRUE(map.lake.ApplyProperties(&river));
    EXPECT_TRUE(map.Rerendered());
    // 3 is the lake's default size; the river side's 11 must not come through.
    EXPECT_EQ(Own(map.lake)->GetOutline().GetSize(), 3);
    EXPECT_EQ(Own(map.lake)->GetOutline().GetColor(), 0xFF00FF00u);
    // The incoming Size was not valid, yet the lake's own outline ends with a full mask. Plain
    // record assignment, by contrast, takes over the source's mask.
    EXPECT_EQ(Own(map.lake)->GetOutline().GetValidMask(), CValueMask::kAllValid);

    // A pool record: the outline of its edge, its fill and texture; the
    // shore edge and name stay.
    CNameProp name = Own(map.lake)->GetName();
    name.SetName(L"Mere");
    Own(map.lake)->SetName(name);
    CShoreEdgeProp shore = Own(map.lake)->GetShoreEdge();
    CPoolProperties pool;
    // A pool's outline sits inside its edge band, so it is changed two levels down and stored back
    // through both.
    CWallBandProp edge = pool.GetEdge();
    COutlineProp edgeOutline = edge.GetOutline();
    edgeOutline.SetSize(6);
    edgeOutline.SetColor(0xFF804020);
    edge.SetOutline(edgeOutline);
    pool.SetEdge(edge);
    CShoreEdgeProp poolShore = pool.GetShoreEdge();
    // The pool's shore is turned on so that it differs from the lake's; had it been copied, the
    // comparison with the saved shore would fail.
    poolShore.SetShow(true);
    pool.SetShoreEdge(poolShore);
    map.Mark();
    EXPECT_TRUE(map.lake.ApplyProperties(&pool));
    EXPECT_TRUE(map.Rerendered());
    EXPECT_EQ(Own(map.lake)->GetOutline().GetSize(), 6);
    EXPECT_EQ(Own(map.lake)->GetOutline().GetColor(), 0xFF804020u);
    // This is the pool record's default fill colour, which the test never sets.
    EXPECT_EQ(Own(map.lake)->GetSolidFill().GetColor(), 0xFF004BC0u);
    EXPECT_TRUE(Own(map.lake)->GetShoreEdge() == shore);
    EXPECT_EQ(Own(map.lake)->GetName().GetName(), wxS("Mere"));

    // The same look again still counts as taken.
    map.Mark();
    // A lake record equal to the lake's own is refused, but an equal pool look returns true and
    // repaints each time it is applied here.
    EXPECT_TRUE(map.lake.ApplyProperties(&pool));
    EXPECT_TRUE(map.Rerendered());
}

TEST(LakeItem, RecordsOfOtherTypesAreRefused)
{
    MapLake map({RectF(0, 0, 100, 100)});
    // A full copy from before the calls, so that a refused record that still changed a single
    // value would be noticed.
    const CLakeProperties before(*Own(map.lake));
    const CRoadProperties road;
    const CWallProperties wall;
    const CStandInProperties stream(ItemType::Stream);
    const CStandInProperties mixed(ItemType::Mixed);
    for (const CItemProperties* record : std::initializer_list<const CItemProperties*>{&road, &wall, &stream, &mixed})
        EXPECT_FALSE(map.lake.ApplyProperties(record)) << int(record->GetItemType());
    // A null record is refused with false, like one of the wrong type.
    EXPECT_FALSE(map.lake.ApplyProperties(nullptr));
    EXPECT_TRUE(*Own(map.lake) == before);
}

TEST(LakeItem, BothFileFormsKeepTheOutlineAndRecordAndRebuildTheBox)
{
    // The second figure lies inside the first as an island, so a form that kept only one figure
    // would lose points.
    MapLake map({RectF(10, 20, 100, 80), RectF(40, 40, 20, 20)});
    CLakeProperties record(*Own(map.lake));
    COutlineProp outline = record.GetOutline();
    outline.SetSize(7);
    record.SetOutline(outline);
    CShoreEdgeProp shore = record.GetShoreEdge();
    shore.SetShow(true);
    shore.SetType(SHORE_EDGE_SHADE);
    record.SetShoreEdge(shore);
    ASSERT_TRUE(map.lake.ApplyProperties(&record));
    // The base path is filled on purpose: without points, its comparison after reading could be
    // between two empty paths.
    map.lake.GetBasePath()->AddLine(PointF(10, 20), PointF(110, 20));

    auto check = [&](CLakeItem& read) {
        EXPECT_EQ(read.GetPath()->GetPoints(), map.lake.GetPath()->GetPoints());
        EXPECT_EQ(read.GetBasePath()->GetPoints(), map.lake.GetBasePath()->GetPoints());
        EXPECT_TRUE(*Own(read) == *Own(map.lake));
        // The test never asks the read lake to rebuild its box, so loading must have done it.
        EXPECT_TRUE(read.GetSelectionBoxRect().Equals(map.lake.GetSelectionBoxRect()));
        // The cut-out is made when first wanted.
        EXPECT_EQ(read.GetCutoutPath()->GetPointCount(), 0);
        read.UpdateCutoutPath();
        EXPECT_GT(read.GetCutoutPath()->GetPointCount(), 0);
    };
    const std::string xml = qlmtest::WriteXml([&](CMapArchive& ar) { map.lake.Serialize(ar, 0, 22, false); });
    EXPECT_NE(xml.find("<WaterProp>"), std::string::npos);
    CLakeItem fromXml;
    ASSERT_TRUE(qlmtest::ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, 22, false); }));
    check(fromXml);
    const std::string binary = qlmtest::WriteBinary([&](CMapArchive& ar) { map.lake.Serialize(ar, 0, 22, false); });
    CLakeItem fromBinary;
    // The binary reader is given the same 0 and 22 that are passed to Serialize; the XML reader
    // needs no such pair.
    ASSERT_TRUE(qlmtest::ReadBinary(binary, 0, 22, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, 22, false); }));
    check(fromBinary);
}

}  // namespace
