// The railroad item: the points of the drawing tool, its bounds and hit
// areas, taking a properties record, committing a drawing and the archive.
#include "items/road/RailroadItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/river/StreamItem.h"
#include "items/road/RailroadTestItems.h"
#include "items/road/RoadItem.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::MakeRailroad;
using qlmtest::RecordOf;

namespace {

CViewContext At(const PointF& p, double zoom)
{
    CViewContext context;
    context.CursorPoint = p;
    context.ZoomSettings.Zoom = zoom;
    return context;
}

CRailroadToolSettings Pen(int penType)
{
    CRailroadToolSettings settings;
    settings.PenType = penType;
    return settings;
}

// A railroad with its render cache drawn into a cell of its own, and a mark
// left in the cached picture: a redraw of the cache replaces it.
struct CachedRailroad {
    CachedRailroad() : railroad(MakeRailroad({PointF(10, 40), PointF(110, 40)}))
    {
        railroad->AttachRenderCache(&cell);
        railroad->RebuildSelectionBox();
        railroad->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        Mark();
    }
    ~CachedRailroad() { delete cell; }
    void Mark()
    {
        if (cell)
            cell->SetPixel(0, 0, Gdiplus::Color(kMark));
    }
    bool CacheRedrawn() const
    {
        Gdiplus::Color c;
        return !cell || cell->GetPixel(0, 0, &c) != Gdiplus::Ok || c.GetValue() != kMark;
    }
    static constexpr Gdiplus::ARGB kMark = 0xFF12EF34;
    std::unique_ptr<CRailroadItem> railroad;
    Gdiplus::Bitmap* cell = nullptr;
};

CNameProp Named(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

TEST(RailroadItem, ThePensBuildTheTrackAndItsControlLines)
{
    struct Case {
        int pen;
        int pathPoints;  // after the position and three more clicks
        int basePoints;
    };
    // Line: one line per click; Bezier: the curve waits for the release
    // (which lays it straight without a dragged handle); freehand: the
    // third click after the position is only the third of the four a curve
    // takes.
    const Case cases[] = {{CToolSettings::kPenLine, 4, 4},
                          {CToolSettings::kPenBezier, 4, 4},
                          {CToolSettings::kPenFreehand, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        CRailroadItem railroad;
        railroad.ApplyToolSettings(Pen(c.pen));
        railroad.AddDrawingPoint(PointF(10, 10));
        EXPECT_EQ(railroad.GetPosition(), PointF(10, 10));
        railroad.AddDrawingPoint(PointF(10.4f, 9.6f));  // within half a unit: ignored
        for (const PointF& p : {PointF(40, 10), PointF(70, 30), PointF(100, 10)}) {
            railroad.AddDrawingPoint(p);
            // The release settles a pending curve.
            if (c.pen == CToolSettings::kPenBezier)
                railroad.ResolveDrawPoint();
        }
        EXPECT_EQ(railroad.GetPath()->GetPointCount(), c.pathPoints);
        EXPECT_EQ(railroad.GetBasePath()->GetPointCount(), c.basePoints);
    }

    // Freehand: the fourth point after the position makes the first curve,
    // ending midway between the second and the fourth, with its control line.
    CRailroadItem freehand;
    freehand.ApplyToolSettings(Pen(CToolSettings::kPenFreehand));
    for (const PointF& p : {PointF(0, 0), PointF(10, 0), PointF(20, 0), PointF(30, 0), PointF(40, 0)})
        freehand.AddDrawingPoint(p);
    ASSERT_EQ(freehand.GetPath()->GetPointCount(), 4);
    PointF end;
    freehand.GetPath()->GetLastPoint(&end);
    EXPECT_EQ(end, PointF(30, 0));
    EXPECT_EQ(freehand.GetBasePath()->GetPoints(), (std::vector<PointF>{PointF(0, 0), PointF(30, 0)}));
}

TEST(RailroadItem, BoundsTakeTheWholeTrackWidthOnWholeUnits)
{
    auto railroad = MakeRailroad({PointF(10.5f, 20), PointF(110.5f, 20)});
    EXPECT_EQ(railroad->GetBounds(false), RectF(2, 12, 116, 16));
    EXPECT_EQ(railroad->GetStrokeWidth(), 8);
    RecordOf(*railroad).SetSize(20);
    EXPECT_EQ(railroad->GetBounds(false), RectF(-9, 0, 140, 40));
}

// 5 screen pixels beyond the track width, on either side of the centre line.
TEST(RailroadItem, TheHitReachFollowsTheZoomAndTheSize)
{
    auto railroad = MakeRailroad({PointF(0, 50), PointF(200, 50)});
    struct Case {
        double zoom;
        float offset;
        bool hit;
    };
    const Case cases[] = {{2, 10, true}, {2, 11, false}, {2, -10, true}, {2, -11, false},
                          {0.5, 17.5f, true}, {0.5, 18.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.offset);
        EXPECT_EQ(railroad->HitTestAtCursor(At(PointF(100, 50 + c.offset), c.zoom)), c.hit);
    }
}

TEST(RailroadItem, TheBranchUnderAPointNeedsTwoBranches)
{
    auto railroad = MakeRailroad({PointF(0, 50), PointF(200, 50)});
    EXPECT_EQ(railroad->HitSubpath(PointF(100, 50)), -1);
    qlmtest::AddRailroadBranch(*railroad, {PointF(100, 50), PointF(100, 150)});
    EXPECT_EQ(railroad->HitSubpath(PointF(100, 52)), 0);
    EXPECT_EQ(railroad->HitSubpath(PointF(112, 120)), 1);  // 8 + 5 units reach
    EXPECT_EQ(railroad->HitSubpath(PointF(114, 120)), -1);
}

TEST(RailroadItem, ItCoversItsCentreLineStrokedTheTrackWidth)
{
    auto railroad = MakeRailroad({PointF(20, 50), PointF(120, 50)});
    Gdiplus::GraphicsPath area;
    railroad->AppendPathTo(&area, false);
    EXPECT_TRUE(area.IsVisible(PointF(70, 53)));
    EXPECT_FALSE(area.IsVisible(PointF(70, 56)));
    EXPECT_TRUE(area.IsVisible(PointF(17, 50)));  // a round end
    EXPECT_FALSE(area.IsVisible(PointF(14, 50)));
}

TEST(RailroadItem, OnlyAChangedRailroadRecordIsTaken)
{
    CachedRailroad cached;
    CRailroadItem& railroad = *cached.railroad;
    const RectF box = railroad.GetSelectionBoxRect();
    const CRailroadProperties own = railroad.CopyProperties();

    // Other types, an equal record, and any record while locked: refused.
    const CRoadProperties road;
    const CStreamProperties stream;
    EXPECT_FALSE(railroad.ApplyProperties(&road));
    EXPECT_FALSE(railroad.ApplyProperties(&stream));
    EXPECT_FALSE(railroad.ApplyProperties(&own));
    CRailroadProperties wider = own;
    wider.SetSize(30);
    railroad.SetSelected(true, PointF(0, 0), CViewContext());
    railroad.SetLockedProperties(true);
    ASSERT_TRUE(railroad.IsLockedProperties());
    EXPECT_FALSE(railroad.ApplyProperties(&wider));
    railroad.SetLockedProperties(false);
    railroad.SetSelected(false, PointF(0, 0), CViewContext());
    EXPECT_TRUE(railroad.CopyProperties() == own);
    EXPECT_FALSE(cached.CacheRedrawn());

    // The same values under another mask count as a change.
    CRailroadProperties masked = own;
    CRailroadProperties otherStyle = own;
    otherStyle.SetRailroadStyle(RR_SUBWAY);
    masked.MergeWith(otherStyle);
    EXPECT_TRUE(railroad.ApplyProperties(&masked));
    EXPECT_EQ(railroad.CopyProperties().GetValidMask(), CItemProperties::kAllValid);
    EXPECT_EQ(railroad.CopyProperties().GetRailroadStyle(), RR_SINGLE);
    cached.Mark();

    // A pure rename: the name only, nothing redrawn.
    CRailroadProperties renamed = railroad.CopyProperties();
    renamed.SetName(Named(L"Coast Line"));
    EXPECT_TRUE(railroad.ApplyProperties(&renamed));
    EXPECT_EQ(railroad.CopyProperties().GetName().GetName(), L"Coast Line");
    EXPECT_FALSE(cached.CacheRedrawn());

    // A new look redraws the cache and keeps the box; a new size refits it.
    CRailroadProperties faded = railroad.CopyProperties();
    faded.SetOpacity(40);
    EXPECT_TRUE(railroad.ApplyProperties(&faded));
    EXPECT_TRUE(cached.CacheRedrawn());
    EXPECT_EQ(railroad.GetSelectionBoxRect(), box);
    cached.Mark();
    CRailroadProperties resized = railroad.CopyProperties();
    resized.SetSize(30);
    EXPECT_TRUE(railroad.ApplyProperties(&resized));
    EXPECT_TRUE(cached.CacheRedrawn());
    EXPECT_EQ(railroad.GetBounds(false), RectF(-20, 10, 160, 60));
    EXPECT_GT(railroad.GetSelectionBoxRect().Height, box.Height);
}

TEST(RailroadItem, CommittingADrawingGivesAnIdABoxAndAPicture)
{
    CRailroadItem railroad;
    railroad.ApplyToolSettings(Pen(CToolSettings::kPenLine));
    for (const PointF& p : {PointF(20, 20), PointF(80, 20), PointF(80, 60)})
        railroad.AddDrawingPoint(p);
    CRailroadItem parent;
    railroad.SetParent(&parent);
    Gdiplus::Bitmap* cell = nullptr;
    railroad.CompleteCreation({.cacheSlot = &cell});
    EXPECT_GT(railroad.GetId(), 0);
    ASSERT_NE(cell, nullptr);
    const RectF bounds = railroad.GetBounds(false);
    EXPECT_EQ(int(cell->GetWidth()), int(bounds.Width));
    EXPECT_GT(railroad.GetSelectionBoxRect().Width, 60);
    // The corner of the track shows in the cached picture.
    Gdiplus::Color corner;
    ASSERT_EQ(cell->GetPixel(int(80 - bounds.X), int(20 - bounds.Y), &corner), Gdiplus::Ok);
    EXPECT_GT(corner.GetA(), 128);

    railroad.Reset();
    EXPECT_FALSE(railroad.HasPosition());
    EXPECT_EQ(railroad.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(railroad.GetBasePath()->GetPointCount(), 0);
    EXPECT_EQ(railroad.GetRenderCacheSlot(), nullptr);
    EXPECT_FALSE(railroad.HasParent());
    EXPECT_EQ(railroad.GetParent(), nullptr);
    delete cell;
}

TEST(RailroadItem, TheArchiveKeepsBothPathsAndTheRecord)
{
    auto railroad = MakeRailroad({PointF(10, 10), PointF(90, 30), PointF(150, 10)});
    qlmtest::AddRailroadBranch(*railroad, {PointF(90, 30), PointF(90, 120)});
    CRailroadProperties& record = RecordOf(*railroad);
    record.SetRailroadStyle(RR_SUBWAY);
    record.SetSize(14);
    record.SetName(Named(L"Loop"));
    railroad->RebuildSelectionBox();
    const auto write = [&](auto writer) {
        return writer([&](CMapArchive& ar) { railroad->Serialize(ar, 0, 26, false); });
    };
    const std::string xml = write([](auto f) { return qlmtest::WriteXml(f); });
    EXPECT_NE(xml.find("<Railroad>"), std::string::npos);
    const std::string binary = write([](auto f) { return qlmtest::WriteBinary(f); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        CRailroadItem read;
        const auto serialize = [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); };
        ASSERT_TRUE(form == 0 ? qlmtest::ReadXml(xml, serialize) : qlmtest::ReadBinary(binary, 0, 26, serialize));
        EXPECT_EQ(read.GetPath()->GetPoints(), railroad->GetPath()->GetPoints());
        EXPECT_EQ(read.GetPath()->GetTypes(), railroad->GetPath()->GetTypes());
        EXPECT_EQ(read.GetBasePath()->GetPoints(), railroad->GetBasePath()->GetPoints());
        EXPECT_TRUE(read.CopyProperties() == railroad->CopyProperties());
        EXPECT_EQ(read.GetPosition(), PointF(10, 10));
        EXPECT_EQ(read.GetSelectionBoxRect(), railroad->GetSelectionBoxRect());
    }
}

}  // namespace
