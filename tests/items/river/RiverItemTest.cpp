// The river item: its width lists beside the figures, the record it hands
// out, bounds, moves, branch hits and branch removal, applying records and
// the archive.
#include "items/river/RiverItem.h"
#include "items/river/RiverTestItems.h"
#include "items/water/LakeItem.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::MakeRiver;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

CRiverProperties* Own(CRiverItem& river)
{
    return static_cast<CRiverProperties*>(river.GetProperties());
}

void SetOutlineSize(CRiverItem& river, int size)
{
    COutlineProp outline = Own(river)->GetOutline();
    outline.SetSize(size);
    Own(river)->SetOutline(outline);
}

// Picks the branch under p as a user does: a click on the river, then clicks
// on it while it stays selected.
void SelectBranchAt(CRiverItem& river, const PointF& p)
{
    CViewContext context;
    context.CursorPoint = p;
    for (int click = 0; click < 3; ++click)
        river.SetSelected(true, p, context);
}

int Figures(CRiverItem& river)
{
    return Gdiplus::GraphicsPathIterator(river.GetPath()).GetSubpathCount();
}

// Reads an undo snapshot into river as the history does: the container takes
// the first copy of the id. Returns whether the stream stayed sound.
bool ReadSnapshot(const std::string& bytes, CRiverItem& river)
{
    std::stringbuf buffer(bytes);
    CMapArchive ar(buffer, false);
    int32_t id = 0;
    if (!ar.PeekItemId(id))
        return false;
    river.Serialize(ar, 0, 26, true);
    return ar.IsOk();
}

std::unique_ptr<CRiverItem> ThreeBranches(int end1 = 4)
{
    return MakeRiver({{PointF(0, 0), PointF(100, 0), 8, 4},
                      {PointF(0, 50), PointF(100, 50), 8, end1},
                      {PointF(0, 100), PointF(100, 100), 8, 4}});
}

TEST(RiverItem, WidthsGiveStrokeWidthAndBounds)
{
    CRiverItem fresh;
    EXPECT_EQ(fresh.GetBranchSizes(), std::vector<int>{6});
    EXPECT_EQ(fresh.GetBranchEndSizes(), std::vector<int>{6});

    auto two = MakeRiver({{PointF(0, 0), PointF(100, 0), 10, 20}, {PointF(0, 9), PointF(50, 9), 6, 3}});
    SetOutlineSize(*two, 2);
    EXPECT_EQ(two->GetStrokeWidth(), 22.0);

    auto straight = MakeRiver({{PointF(0, 0), PointF(100, 0), 10, 20}});
    SetOutlineSize(*straight, 2);
    const RectF b = straight->GetBounds(false);
    EXPECT_EQ(b.X, -21);
    EXPECT_EQ(b.Y, -21);
    EXPECT_EQ(b.Width, 142);
    EXPECT_EQ(b.Height, 42);
}

TEST(RiverItem, ARiverRecordCarriesItsWidthsOntoTheBranches)
{
    Gdiplus::Bitmap* cell = nullptr;
    struct Case {
        const char* what;
        int current;         // the selected branch, -1 for none
        bool excludeSize;    // the record comes without its widths
        std::vector<int> sizes;
        std::vector<int> endSizes;
    };
    const Case cases[] = {
        {"the second branch selected", 1, false, {8, 16, 8}, {4, 18, 4}},
        {"no branch selected", -1, false, {16, 16, 16}, {18, 18, 18}},
        {"no branch selected, no widths", -1, true, {8, 8, 8}, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto river = ThreeBranches();
        river->AttachRenderCache(&cell);
        if (c.current >= 0) {
            SelectBranchAt(*river, PointF(50, 50.f * c.current));
            ASSERT_EQ(river->GetCurrentSubpath(), c.current);
        }
        const RectF before = river->GetBounds(false);
        CRiverProperties record = *Own(*river);
        record.SetSize(16);
        record.SetEndSize(18);
        record.SetShorelineOpacity(30);
        if (c.excludeSize)
            record.ExcludeSize();
        EXPECT_TRUE(river->ApplyProperties(&record));
        EXPECT_EQ(river->GetBranchSizes(), c.sizes);
        EXPECT_EQ(river->GetBranchEndSizes(), c.endSizes);
        EXPECT_EQ(Own(*river)->GetShorelineOpacity(), 30);
        EXPECT_EQ(Own(*river)->GetValidMask(), CItemProperties::kAllValid);
        // Wider branches widen the bounds.
        if (!c.excludeSize)
            EXPECT_GT(river->GetBounds(false).Height, before.Height);
        delete cell;
        cell = nullptr;
    }
}

TEST(RiverItem, RecordsThatChangeNothingOrOnlyTheNameOrTheLook)
{
    auto river = ThreeBranches();
    // Its own record again: nothing to apply.
    EXPECT_FALSE(river->ApplyProperties(Own(*river)));

    // A new name alone keeps the widths.
    CRiverProperties renamed = *Own(*river);
    CNameProp name;
    name.SetName(wxS("Great River"));
    renamed.SetName(name);
    EXPECT_TRUE(river->ApplyProperties(&renamed));
    EXPECT_EQ(Own(*river)->GetName().GetName(), wxS("Great River"));
    EXPECT_EQ(river->GetBranchEndSizes(), (std::vector<int>{4, 4, 4}));

    // Locked properties refuse river records but take a lake's look.
    river->SetSelected(true, PointF(50, 0), CViewContext());
    river->SetLockedProperties(true);
    ASSERT_TRUE(river->IsLockedProperties());
    CRiverProperties wider = *Own(*river);
    wider.SetSize(30);
    EXPECT_FALSE(river->ApplyProperties(&wider));
    CLakeProperties lake;
    CSolidFillProp fill = lake.GetSolidFill();
    fill.SetColor(0xFF0000FF);
    lake.SetSolidFill(fill);
    EXPECT_TRUE(river->ApplyProperties(&lake));
    EXPECT_EQ(Own(*river)->GetSolidFill().GetColor(), 0xFF0000FFu);
    EXPECT_EQ(river->GetBranchSizes(), (std::vector<int>{8, 8, 8}));

    // Records of other types are not taken.
    for (ItemType type : {ItemType::Stream, ItemType::Road}) {
        CStandInProperties other(type);
        EXPECT_FALSE(river->ApplyProperties(&other));
    }
}

TEST(RiverItem, DrawingClicksAndTheFinish)
{
    CRiverItem river;
    CRiverToolSettings line;
    line.PenType = CToolSettings::kPenLine;
    river.ApplyToolSettings(line);
    Own(river)->SetSize(4);
    Own(river)->SetEndSize(10);
    river.AddDrawingPoint(PointF(0, 0));
    EXPECT_EQ(river.GetPointCount(), 1);
    river.AddDrawingPoint(PointF(50, 0));
    // A second click on the same spot adds nothing.
    river.AddDrawingPoint(PointF(50, 0.2f));
    EXPECT_EQ(river.GetPointCount(), 2);
    river.StartFigure();
    // The tool's record, applied while the river is drawn, widens the branch
    // under way.
    CRiverProperties next = *Own(river);
    next.SetSize(10);
    next.SetEndSize(12);
    EXPECT_TRUE(river.ApplyProperties(&next));
    EXPECT_EQ(river.GetBranchSizes(), (std::vector<int>{4, 10}));
    river.AddDrawingPoint(PointF(50, 50));
    river.StartFigure();
    EXPECT_EQ(river.GetBranchSizes(), (std::vector<int>{4, 10, 10}));
    EXPECT_EQ(Figures(river), 2);

    // The finish drops the widths of the branch started last but not drawn.
    river.CompleteCreation({});
    EXPECT_EQ(river.GetBranchSizes(), (std::vector<int>{4, 10}));
    EXPECT_EQ(river.GetBranchEndSizes(), (std::vector<int>{10, 12}));

    // A reset leaves one branch of the record's widths and no host.
    Gdiplus::GraphicsPath host;
    host.AddRectangle(RectF(-10, -10, 100, 100));
    river.SetHostOutline(&host);
    river.SetStartsOnCoast(true);
    river.Reset();
    EXPECT_EQ(river.GetHostOutline(), nullptr);
    EXPECT_FALSE(river.StartsOnCoast());
    EXPECT_EQ(river.GetBranchSizes(), std::vector<int>{10});
    EXPECT_EQ(river.GetPointCount(), 0);
}

TEST(RiverItem, FreehandSamplesBecomeSmoothCurves)
{
    CRiverItem river;
    CRiverToolSettings freehand;
    freehand.PenType = CToolSettings::kPenFreehand;
    river.ApplyToolSettings(freehand);
    const PointF s[5] = {PointF(0, 0), PointF(10, 0), PointF(20, 10), PointF(30, 0), PointF(40, 10)};
    for (const PointF& p : s)
        river.AddDrawingPoint(p);
    const std::vector<PointF> points = river.GetPath()->GetPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], s[0]);
    EXPECT_EQ(points[1], s[1]);
    EXPECT_EQ(points[2], s[2]);
    EXPECT_EQ(points[3], PointF(30, 10));
}

}  // namespace
