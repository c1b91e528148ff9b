/*
 * Pins down the behaviour that every item shares: its defaults, copying and assignment, angles and
 * ids, notes, the render cache, and how selecting, dragging and undo steps change its state. A
 * plain CItem shows the neutral answers, while the closed and open test items add paths, a
 * settable hit figure and a count of cache draws. Selection tests hand in a CViewContext, which
 * the item keeps and compares with the next one, so the order of the calls is part of what is
 * tested. A cache slot is a bitmap pointer owned by the test, and the item holds its address.
 */
#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;
using qlmtest::CTestOpenItem;
using qlmtest::MakeRectItem;
using qlmtest::PointNear;
using qlmtest::RectNear;

namespace {

// A note that differs from a default one only in its title, which is enough to tell notes apart
// after a copy.
CItemNote Note(const wxString& title)
{
    CItemNote note;
    note.SetTitle(title);
    return note;
}

// Compares exactly, with no tolerance. The types are needed as well as the points, since the same
// coordinates can form lines or curves and can be split into figures differently. Whether two
// items share one path object is checked separately, by comparing pointers.
bool SamePoints(Gdiplus::GraphicsPath* a, Gdiplus::GraphicsPath* b)
{
    return a->GetPoints() == b->GetPoints() && a->GetTypes() == b->GetTypes();
}

TEST(Item, ANewItemHasTheDocumentedDefaults)
{
    const CItem item;
    EXPECT_EQ(item.GetGeometryKind(), GEOMETRY_POINT);
    EXPECT_EQ(item.GetType(), 0);
    EXPECT_EQ(const_cast<CItem&>(item).GetPosition(), PointF(0, 0));
    EXPECT_TRUE(item.IsShown());
    EXPECT_TRUE(item.GetShowAutoLabel());
    EXPECT_EQ(item.GetGroupId(), -1);
    EXPECT_FALSE(item.IsGrouped());
    EXPECT_EQ(item.GetActiveHandle(), CItem::kNoHandle);
    EXPECT_TRUE(item.IsOutlineDirty());
    // Negative coordinates stand for a value not set yet, here and in the draw point; (0, 0) could
    // not do so because it is a valid place.
    EXPECT_EQ(item.GetCachedBounds(), RectF(-1, -1, 0, 0));
    EXPECT_EQ(item.GetDrawPoint(), PointF(-1, -1));
    EXPECT_FALSE(item.HasGrabbedPoint());
    EXPECT_FALSE(item.HasGrabbedSegment());
    EXPECT_FALSE(item.IsSelected());
    EXPECT_FALSE(item.IsLocked());
    EXPECT_FALSE(item.HasParent());
    // The base path and the stroke path exist from the start and are merely empty, so they can be
    // read without a null check. The path from GetPath is different: a plain item returns null for
    // it.
    ASSERT_NE(const_cast<CItem&>(item).GetBasePath(), nullptr);
    EXPECT_EQ(const_cast<CItem&>(item).GetBasePath()->GetPointCount(), 0);
    ASSERT_NE(item.GetStrokePath(), nullptr);
    EXPECT_EQ(item.GetStrokePath()->GetPointCount(), 0);
}

TEST(Item, ThePlainBaseAnswersNeutrally)
{
    CItem item;
    // A plain item cannot be cloned, so a caller holding a CItem pointer has to expect null here,
    // as it does from the path, properties and tool settings getters below.
    EXPECT_EQ(item.Clone(), nullptr);
    EXPECT_FALSE(item.IsBaseLandmass());
    EXPECT_EQ(item.GetBounds(false), RectF(0, 0, 0, 0));
    EXPECT_EQ(item.GetStrokeWidth(), 0);
    EXPECT_EQ(item.FindChildIndex(&item), -1);
    EXPECT_EQ(item.GetChildCount(), 0);
    EXPECT_EQ(item.GetPath(), nullptr);
    EXPECT_EQ(item.GetProperties(), nullptr);
    EXPECT_EQ(item.GetToolSettings(), nullptr);
    EXPECT_EQ(item.GetCenter(nullptr), PointF(-1, -1));
    EXPECT_EQ(item.GetPointCount(), 0);
    EXPECT_EQ(item.GetLastPoint(), PointF(-1, -1));
    // Without a path a transform only reports the box.
    Gdiplus::Matrix move;
    move.Translate(5, 5);
    EXPECT_EQ(item.Transform(move, false), RectF(0, 0, 0, 0));
}

TEST(Item, AnItemIsDeletedThroughTheBasePointerAsItsOwnType)
{
    // The counter is static because a local struct cannot use the ordinary local variables of the
    // function around it. The override on the destructor also makes the compiler check that the
    // base destructor is virtual, without which the delete through CItem would be undefined.
    static int destroyed = 0;
    struct Counted : CTestOpenItem {
        ~Counted() override { ++destroyed; }
    };
    std::unique_ptr<CItem> item = std::make_unique<Counted>();
    item.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(Item, ACopyTakesTheSharedFieldsAndResetsTheEditingState)
{
    auto source = MakeRectItem(0, 0, 100, 50);
    source->SetSelectedFlag(true);
    source->SetGroupId(7);
    source->SetLockedDirect(true);
    source->SetShowAutoLabel(false);
    source->AddNote(Note(wxS("first")));
    source->AddNote(Note(wxS("second")));
    source->SetId(42);
    CTestClosedItem parent;
    source->SetParent(&parent);
    source->SetGrabbedPoint(PointF(3, 4));
    source->SetGrabbedSegment(1, 2, 0);
    // The flag is cleared here so that the check on the copy means something: a copy that simply
    // took the source's value would report a clean outline.
    source->SetOutlineDirty(false);
    source->SetCachedBounds(RectF(1, 2, 3, 4));
    source->SetAngle(30);
    source->SetDragOperationTo(DRAG_RESIZE);

    const CTestClosedItem copy(*source);
    CTestClosedItem& c = const_cast<CTestClosedItem&>(copy);
    EXPECT_TRUE(c.IsSelected());
    EXPECT_EQ(c.GetGroupId(), 7);
    EXPECT_TRUE(c.IsLocked());
    EXPECT_FALSE(c.GetShowAutoLabel());
    EXPECT_EQ(c.GetId(), 42);
    EXPECT_EQ(c.GetAngle(), 30);
    EXPECT_EQ(c.GetCachedBounds(), RectF(1, 2, 3, 4));
    ASSERT_EQ(c.GetNotes().size(), 2u);
    EXPECT_EQ(c.GetNotes()[0].GetTitle(), wxS("first"));
    EXPECT_EQ(c.GetNotes()[1].GetTitle(), wxS("second"));
    // Both paths are checked for different pointers and equal contents. A shared pointer would let
    // an edit of one item change the other.
    EXPECT_NE(c.GetPath(), source->GetPath());
    EXPECT_TRUE(SamePoints(c.GetPath(), source->GetPath()));
    EXPECT_NE(c.GetBasePath(), source->GetBasePath());
    EXPECT_TRUE(SamePoints(c.GetBasePath(), source->GetBasePath()));
    // The parent, the grabbed point and the grabbed segment belong to the source's place in the
    // document and to its current edit, so a copy starts without them although it stays selected.
    EXPECT_FALSE(c.HasParent());
    EXPECT_EQ(c.GetParent(), nullptr);
    EXPECT_FALSE(c.HasGrabbedPoint());
    EXPECT_FALSE(c.HasGrabbedSegment());
    EXPECT_TRUE(c.IsOutlineDirty());
    EXPECT_EQ(c.GetDragOperation(), DRAG_NONE);  // not copied: a new item's default
    EXPECT_EQ(c.GetSelectionBoxRect(), source->GetSelectionBoxRect());
    EXPECT_FALSE(c.GetSelectionBox().CornersOnly);

    // The copy's paths are its own.
    source->SetRect(10, 10, 5, 5);
    // Point 2 is the corner opposite the origin, which in the source has just moved to (15, 15).
    EXPECT_EQ(c.GetPath()->GetPoints()[2], PointF(100, 50));
}

// An item's notes arrive whole when it is assigned, though a note's own
// assignment merges the font by its mask into the note it replaces.
TEST(Item, AssignmentCopiesTheNotesWhole)
{
    auto source = MakeRectItem(0, 0, 100, 50);
    CItemNote partial = Note(wxS("new"));
    CFontProp font = partial.GetFont();
    font.SetSize(14);
    partial.SetFont(font);
    CFontProp other = font;
    other.SetSize(30);
    // The two sizes differ, 14 against 30, so the merged font no longer claims a size of its own
    // but still stores 14. That is the state a merge by mask would lose.
    font.MergeWith(other);  // the size bit goes, the size stays 14
    partial.SetFont(font);
    source->AddNote(partial);
    auto target = MakeRectItem(0, 0, 10, 10);
    // The target needs a note already in its list. Assigning one vector to another may assign onto
    // existing elements, which would run the note's merging assignment and leave the old size in
    // place.
    target->AddNote(Note(wxS("old")));

    *target = *source;
    ASSERT_EQ(target->GetNotes().size(), 1u);
    EXPECT_EQ(target->GetNotes()[0].GetFont().GetSize(), 14.0);
    EXPECT_EQ(target->GetNotes()[0].GetTitle(), wxS("new"));
}

TEST(Item, AssignmentKeepsTheTargetsOwnState)
{
    auto source = MakeRectItem(0, 0, 100, 50);
    source->SetGroupId(3);
    CTestOpenItem target;
    target.SetStrokePoints({PointF(1, 1), PointF(2, 2)});
    target.SetPendingBezierStart(PointF(9, 9));
    target.SetDragOperationTo(DRAG_MOVE);
    target.AddNote(Note(wxS("old")));

    // The cast picks the assignment of the common base, since source and target are of different
    // derived types. The geometry kind, the group and the paths come across, while the type code,
    // stroke points, pending curve start and drag operation stay as the target had them.
    static_cast<qlmtest::CTestPathItem&>(target) = *source;
    EXPECT_EQ(target.GetType(), static_cast<int>(ItemType::Road));
    EXPECT_EQ(target.GetStrokePoints().size(), 2u);
    EXPECT_EQ(target.GetPendingBezierStart(), PointF(9, 9));
    EXPECT_EQ(target.GetDragOperation(), DRAG_MOVE);
    EXPECT_EQ(target.GetGroupId(), 3);
    EXPECT_EQ(target.GetGeometryKind(), GEOMETRY_CLOSED);
    // The source has no notes, so the target's old note must go: the list is replaced, not added
    // to.
    EXPECT_TRUE(target.GetNotes().empty());
    EXPECT_TRUE(SamePoints(target.GetBasePath(), source->GetBasePath()));
    EXPECT_NE(target.GetBasePath(), source->GetBasePath());

    // Self-assignment changes nothing.
    CItem& self = target;
    // Assigning through a CItem reference reaches the base assignment with the same object on both
    // sides. If it cleared its own path before reading it, the rectangle's four points would be
    // gone.
    self = target;
    EXPECT_EQ(target.GetBasePath()->GetPointCount(), 4);
}

TEST(Item, ACopyOfAPointItemShowsCornerHandlesOnly)
{
    CItem point;
    const CItem copy(point);
    EXPECT_TRUE(copy.GetSelectionBox().CornersOnly);
}

TEST(Item, AnglesAreBroughtIntoOneTurn)
{
    // A negative expected value means that only the range is checked. That is used for 1e300,
    // whose remainder is of no interest. The other rows are exact turns: 725 - 2 * 360 = 5 and -30
    // + 360 = 330.
    const struct {
        double in;
        double out;
    } cases[] = {
        {-30, 330}, {360, 0}, {725, 5}, {0, 0}, {-720, 0}, {359.5, 359.5}, {-1e-20, 0}, {1e300, -1},
    };
    for (const auto& c : cases) {
        CItem item;
        item.SetAngle(c.in);
        // The upper bound is strict because of -1e-20: adding 360 to it rounds to exactly 360,
        // which must be brought back to 0.
        const double a = item.GetAngle();
        EXPECT_TRUE(a >= 0 && a < 360) << c.in << " gave " << a;
        if (c.out >= 0)
            EXPECT_NEAR(a, c.out, 1e-9) << c.in;
    }
    CItem item;
    // Comparisons with NaN are false, so a test such as "below 0 or at least 360" would let it
    // through. It needs a case of its own.
    item.SetAngle(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(item.GetAngle(), 0);
}

TEST(Item, IdsComeFromOneCounter)
{
    // The counter is shared by all items in the process, so earlier tests have moved it. The
    // checks use distances from this first value and not fixed numbers.
    const int first = CItem::NextId();
    CItem item;
    Gdiplus::Bitmap* slot = nullptr;
    // Attaching a cache also gives the item the next id and returns it. The item keeps the address
    // of the pointer, so the variable has to stay alive for as long as the item may use its cache.
    EXPECT_EQ(item.AttachRenderCache(&slot), first + 1);
    EXPECT_EQ(item.GetId(), first + 1);
    EXPECT_EQ(item.GetRenderCacheSlot(), &slot);
    EXPECT_EQ(CItem::NextId(), first + 2);
}

TEST(Item, GrabbedPointNeedsBothCoordinates)
{
    CTestOpenItem item;
    // A coordinate of -1 in either place means no grab, so one valid coordinate is not enough. The
    // origin is a real point and counts as grabbed.
    item.SetGrabbedPoint(PointF(-1, 5));
    EXPECT_FALSE(item.HasGrabbedPoint());
    item.SetGrabbedPoint(PointF(5, -1));
    EXPECT_FALSE(item.HasGrabbedPoint());
    item.SetGrabbedPoint(PointF(0, 0));
    EXPECT_TRUE(item.HasGrabbedPoint());
    item.ClearGrabbed();
    EXPECT_FALSE(item.HasGrabbedPoint());
}

TEST(Item, LightBlockingNeedsShowCapabilityAndTheRecordsFlag)
{
    CTestClosedItem item;
    EXPECT_FALSE(item.BlocksLight());
    item.Properties().SetLightBlocking(true);
    EXPECT_TRUE(item.BlocksLight());
    item.SetShown(false);
    EXPECT_FALSE(item.BlocksLight());
    // Shown again first, so that the missing capability is the only reason left for the answer
    // below.
    item.SetShown(true);
    item.SetCanBlockLight(false);
    EXPECT_FALSE(item.BlocksLight());
    // A plain item has no properties record to read the flag from and answers false.
    EXPECT_FALSE(CItem().BlocksLight());
}

TEST(Item, NamesGoIntoThePropertiesRecord)
{
    CTestClosedItem item;
    item.SetName(L"Eastmarch");
    EXPECT_EQ(item.Properties().GetName().GetName(), wxS("Eastmarch"));
    CItem plain;
    plain.SetName(L"nothing to name");  // no record: nothing happens
}

TEST(Item, NotesAreReplacedOnlyInsideTheList)
{
    CItem item;
    item.AddNote(Note(wxS("a")));
    item.SetNote(Note(wxS("b")), 0);
    // Index 1 equals the size of the list and -1 lies below it. Both calls are ignored; in
    // particular the first one does not append.
    item.SetNote(Note(wxS("c")), 1);
    item.SetNote(Note(wxS("d")), -1);
    ASSERT_EQ(item.GetNotes().size(), 1u);
    EXPECT_EQ(item.GetNotes()[0].GetTitle(), wxS("b"));
    item.ClearNotes();
    EXPECT_TRUE(item.GetNotes().empty());
}

TEST(Item, StrokePathIsReplacedByACopy)
{
    CItem item;
    Gdiplus::GraphicsPath stroke;
    stroke.AddLine(0, 0, 10, 10);
    item.SetStrokePath(&stroke);
    EXPECT_EQ(item.GetStrokePath()->GetPointCount(), 2);
    // Null empties the stroke path but leaves the object in place, so GetStrokePath can still be
    // used afterwards.
    item.SetStrokePath(nullptr);
    EXPECT_EQ(item.GetStrokePath()->GetPointCount(), 0);
}

TEST(Item, ReleasingTheCacheEmptiesBothSlots)
{
    CItem item;
    Gdiplus::Bitmap* slot = new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppPARGB);
    item.AttachRenderCache(&slot);
    item.ReleaseCacheBitmaps();
    // The item clears the test's own variable through the address it was given, so no dangling
    // pointer stays behind and a second release finds nothing to do.
    EXPECT_EQ(slot, nullptr);
    item.ReleaseCacheBitmaps();  // empty slots are skipped
    CItem detached;
    detached.ReleaseCacheBitmaps();
}

TEST(Item, SelectionTimeIsStampedOnlyWhileSelected)
{
    CTestOpenItem item;
    item.StampSelectionTime();
    // Zero means never stamped, because the call on an unselected item leaves the time alone.
    EXPECT_EQ(item.GetSelectionTime(), 0);
    item.SetSelectedFlag(true);
    item.StampSelectionTime();
    EXPECT_GT(item.GetSelectionTime(), 0);
}

TEST(Item, LocksChangeOnlyOnASelectedItem)
{
    CTestOpenItem item;
    // Both setters do nothing on an unselected item. SetLockedDirect skips that condition, which
    // is why it can unlock the item at the end after it has been deselected.
    item.SetLocked(true);
    item.SetLockedProperties(true);
    EXPECT_FALSE(item.IsLocked());
    EXPECT_FALSE(item.IsLockedProperties());
    item.SetSelectedFlag(true);
    item.SetLocked(true);
    item.SetLockedProperties(true);
    EXPECT_TRUE(item.IsLocked());
    EXPECT_TRUE(item.IsLockedProperties());
    item.SetSelectedFlag(false);
    item.SetLockedDirect(false);
    EXPECT_FALSE(item.IsLocked());
}

TEST(Item, SelectingRebuildsTheBoxAndTakesTheContext)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    // SetRect changes the path without refitting the box, so the expected box at x = 200 can only
    // come from the selection call.
    item->SetRect(200, 0, 100, 50);  // the box still shows the old place
    CViewContext context;
    context.ToolId = TOOL_TRANSFORM;
    context.ShiftDown = true;
    item->SetSelected(true, PointF(0, 0), context);
    EXPECT_TRUE(item->IsSelected());
    EXPECT_EQ(item->GetSelectionBoxRect(), RectF(200, 0, 100, 50));
    EXPECT_TRUE(item->GetViewState().ShiftDown);

    item->SetGrabbedPoint(PointF(1, 1));
    // Deselecting also drops the grabbed point, so a later selection does not begin with an old
    // one.
    item->SetSelected(false, PointF(0, 0), context);
    EXPECT_FALSE(item->IsSelected());
    EXPECT_FALSE(item->HasGrabbedPoint());
}

TEST(Item, HiddenAndFilteredItemsAreDeselectedAndTakeTheContext)
{
    for (bool branched : {false, true}) {
        for (bool hidden : {true, false}) {
            auto item = MakeRectItem(0, 0, 10, 10);
            item->SetSelectedFlag(true);
            item->SetGrabbedPoint(PointF(1, 1));
            item->SetDragOperationTo(DRAG_ROTATE);
            CViewContext context;
            context.ShiftDown = true;
            if (hidden) {
                item->SetShown(false);
            } else {
                // Selecting by type with a filter of 0 lets no type through, so the item counts as
                // not selectable although it is shown.
                context.SelectionSettings.SetSelectByType(true);
                context.SelectionSettings.SetTypeFilter(0);
            }
            if (branched)
                item->SetSelectedBranched(true, PointF(0, 0), context);
            else
                item->SetSelected(true, PointF(0, 0), context);
            const std::string label = std::string(branched ? "branched, " : "") + (hidden ? "hidden" : "filtered");
            EXPECT_FALSE(item->IsSelected()) << label;
            EXPECT_TRUE(item->GetViewState().ShiftDown) << label;
            EXPECT_EQ(item->HasGrabbedPoint(), branched) << label << ": only branched items keep their grab";
            // A refused selection leaves before a drag operation is chosen, so the old one stays.
            // A normal call with the default tool would have reset it to DRAG_NONE.
            EXPECT_EQ(item->GetDragOperation(), DRAG_ROTATE) << label;
        }
    }
}

// A closed item of two figures, the second reported under the cursor.
std::unique_ptr<CTestClosedItem> MakeTwoFigureItem()
{
    auto item = std::make_unique<CTestClosedItem>();
    item->SetFigures({{{{0, 0}, {10, 0}, {10, 10}}, "SLLc"}, {{{20, 0}, {30, 0}, {30, 10}}, "SLLc"}},
                     {{{{0, 0}, {10, 0}, {10, 10}}, "SLLc"}, {{{20, 0}, {30, 0}, {30, 10}}, "SLLc"}});
    // The figure under the cursor is fixed here, so the clicks below test the picking rules and
    // not the hit test.
    item->SetHitFigure(1);
    return item;
}

TEST(Item, RepeatedClicksOnASelectedClosedItemPickAndReleaseAFigure)
{
    auto item = MakeTwoFigureItem();
    CViewContext select;
    select.CursorPoint = PointF(25, 5);
    const PointF p(25, 5);
    // A figure is picked only by a click on an item that was selected at this
    // click and at the one before.
    item->SetSelected(true, p, select);
    EXPECT_EQ(item->GetCurrentSubpath(), -1) << "the first selection";
    item->SetSelected(true, p, select);
    EXPECT_EQ(item->GetCurrentSubpath(), -1) << "selected now, not at the click before";
    item->SetSelected(true, p, select);
    EXPECT_EQ(item->GetCurrentSubpath(), 1);
    item->SetSelected(true, p, select);
    EXPECT_EQ(item->GetCurrentSubpath(), -1) << "a click on the picked figure releases it";
    item->SetSelected(true, p, select);
    EXPECT_EQ(item->GetCurrentSubpath(), 1);
    // A context with the left button down comes from a drag, not from a new click. Without this
    // rule the figure would be released as soon as the user began to move it.
    CViewContext dragging = select;
    dragging.LeftDown = true;
    item->SetSelected(true, p, dragging);
    EXPECT_EQ(item->GetCurrentSubpath(), 1) << "a button still down keeps the pick";
    CViewContext editShape = select;
    editShape.ToolId = TOOL_EDIT_SHAPE;
    item->SetSelected(true, p, editShape);
    EXPECT_EQ(item->GetCurrentSubpath(), -1) << "another tool clears it";

    // An item of one figure has nothing to pick.
    auto single = MakeRectItem(0, 0, 10, 10);
    single->SetHitFigure(0);
    // Three calls are as many as the item with two figures needed for its first pick, so -1 here
    // is due to the single figure.
    for (int k = 0; k < 3; ++k)
        single->SetSelected(true, p, select);
    EXPECT_EQ(single->GetCurrentSubpath(), -1);

    // Open items keep their pick under SetSelected.
    CTestOpenItem road;
    // The index 3 names no figure of this road. It only has to survive a call with the tool that
    // cleared the closed item's pick.
    road.SetPathPoints({PointF(0, 0), PointF(10, 0)}, false);
    road.SetCurrentSubpath(3);
    road.SetSelected(true, p, editShape);
    EXPECT_EQ(road.GetCurrentSubpath(), 3);
}

TEST(Item, BranchedItemsPickABranchWhenTheyHaveSeveral)
{
    // A road needs more than one branch size before a branch can be picked, so {4, 6} picks and
    // {4} does not. Lines, railroads and travel routes pick without any sizes, while a river
    // without sizes does not.
    const struct {
        ItemType type;
        std::vector<int> sizes;
        int picked;
    } cases[] = {
        {ItemType::Road, {4, 6}, 1},      {ItemType::Road, {4}, -1},    {ItemType::Line, {}, 1},
        {ItemType::Railroad, {}, 1},      {ItemType::TravelRoute, {}, 1}, {ItemType::River, {}, -1},
    };
    for (const auto& c : cases) {
        CTestOpenItem item;
        item.SetTypeCode(c.type);
        item.SetBranchSizes(c.sizes);
        item.SetPathPoints({PointF(0, 0), PointF(10, 0)}, false);
        item.SetHitFigure(1);
        item.SetDragOperationTo(DRAG_ROTATE);
        CViewContext select;
        // As with closed items, the first two calls only establish that the item is selected now
        // and was selected before. The third one picks.
        for (int k = 0; k < 3; ++k)
            item.SetSelectedBranched(true, PointF(5, 0), select);
        EXPECT_EQ(item.GetCurrentSubpath(), c.picked) << static_cast<int>(c.type);
        EXPECT_EQ(item.GetDragOperation(), DRAG_ROTATE) << "the drag operation stays";
        CViewContext other;
        other.ToolId = TOOL_EDIT_SHAPE;
        item.SetSelectedBranched(true, PointF(5, 0), other);
        EXPECT_EQ(item.GetCurrentSubpath(), -1) << "any other call clears the pick, whatever the kind";
    }
}

TEST(Item, SelectingWithTheTransformToolStartsADrag)
{
    auto item = MakeRectItem(0, 0, 100, 100);
    CViewContext transform;
    transform.ToolId = TOOL_TRANSFORM;
    // The grab is set beforehand to show that starting a move discards it.
    item->SetGrabbedPoint(PointF(3, 3));
    item->SetSelected(true, PointF(50, 50), transform);
    EXPECT_EQ(item->GetDragOperation(), DRAG_MOVE);
    EXPECT_FALSE(item->HasGrabbedPoint());
    // The point (50, 50) is inside the rectangle and starts a move, while (100, 100) is on its
    // corner, where the control point takes precedence over moving.
    item->SetSelected(true, PointF(100, 100), transform);
    EXPECT_EQ(item->GetDragOperation(), DRAG_POINT) << "the corner is a control point";

    CViewContext select;
    item->SetSelected(true, PointF(50, 50), select);
    EXPECT_EQ(item->GetDragOperation(), DRAG_NONE);
}

TEST(Item, ASelectionChangeRedrawsTheCacheOnlyWithTheEditShapeTool)
{
    // The rows follow one rule: the cache is redrawn when "selected with the edit shape tool"
    // changes. Row two goes from false to true and row three from true to false, so both redraw.
    // Row four is true before and after, and row five is false both times.
    const struct {
        int oldTool, newTool;
        bool wasSelected, select;
        bool redraws;
    } cases[] = {
        {TOOL_SELECT, TOOL_SELECT, false, true, false},     {TOOL_SELECT, TOOL_EDIT_SHAPE, false, true, true},
        {TOOL_EDIT_SHAPE, TOOL_SELECT, true, false, true},  {TOOL_EDIT_SHAPE, TOOL_EDIT_SHAPE, true, true, false},
        {TOOL_TRANSFORM, TOOL_SELECT, true, false, false},
    };
    for (const auto& c : cases) {
        auto item = MakeRectItem(0, 0, 10, 10);
        item->SetRect(200, 0, 10, 10);  // the box still shows the old place
        Gdiplus::Bitmap* slot = nullptr;
        item->AttachRenderCache(&slot);
        item->Context().ToolId = c.oldTool;
        item->SetSelectedFlag(c.wasSelected);
        CViewContext context;
        context.ToolId = c.newTool;
        // The point lies outside the item, so no handle or control point is hit and only the
        // change of tool and selection counts.
        item->SetSelected(c.select, PointF(-50, -50), context);
        EXPECT_EQ(item->Draws() > 0, c.redraws) << c.oldTool << " -> " << c.newTool;
        EXPECT_EQ(item->GetSelectionBoxRect() == RectF(200, 0, 10, 10), !c.wasSelected && c.select)
            << "only a first selection refits the box";
        // A redraw may have put a bitmap into the slot, and nothing else in this test releases it.
        // Deleting a slot that is still null does nothing.
        delete slot;
    }
}

TEST(Item, AViewStateWithANewToolRebuildsTheBox)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    item->SetRect(200, 0, 100, 50);
    item->SetCurrentSubpath(2);
    CViewContext same;  // the same tool as the item's own context
    same.ShiftDown = true;
    // With the tool unchanged only the context is stored. The picked subpath survives and the box
    // keeps its old place at x = 0, although the path has moved to x = 200.
    item->SetViewState(same);
    EXPECT_EQ(item->GetCurrentSubpath(), 2);
    EXPECT_EQ(item->GetSelectionBoxRect(), RectF(0, 0, 100, 50));
    EXPECT_TRUE(item->GetViewState().ShiftDown);

    CViewContext other;
    other.ToolId = TOOL_TRANSFORM;
    item->SetViewState(other);
    EXPECT_EQ(item->GetCurrentSubpath(), -1);
    EXPECT_EQ(item->GetSelectionBoxRect(), RectF(200, 0, 100, 50));
}

TEST(Item, EndingADragRebuildsTheCacheOnlyAfterShapeChanges)
{
    auto item = MakeRectItem(0, 0, 10, 10);
    Gdiplus::Bitmap* slot = nullptr;
    item->AttachRenderCache(&slot);
    // The transform tool rebuilds after a rotation, a resize or a moved point. The select and box
    // select tools rebuild only after a moved point. A plain move does not rebuild.
    const struct {
        int tool;
        uint8_t operation;
        bool rebuilds;
    } cases[] = {
        {TOOL_TRANSFORM, DRAG_ROTATE, true}, {TOOL_TRANSFORM, DRAG_RESIZE, true}, {TOOL_TRANSFORM, DRAG_POINT, true},
        {TOOL_TRANSFORM, DRAG_MOVE, false},  {TOOL_SELECT, DRAG_POINT, true},     {TOOL_BOX_SELECT, DRAG_POINT, true},
        {TOOL_SELECT, DRAG_RESIZE, false},   {TOOL_EDIT_SHAPE, DRAG_POINT, false},
    };
    for (const auto& c : cases) {
        item->Context().ToolId = c.tool;
        item->SetGrabbedPoint(PointF(1, 1));
        // One item serves all rows, so draws are compared with the count before this call and the
        // grab is set again each time.
        const int draws = item->Draws();
        // EndDrag takes the operation by reference and may write to it, so it gets a copy and not
        // the field of the const row.
        uint8_t operation = c.operation;
        const RectF r = item->EndDrag(operation);
        EXPECT_EQ(item->Draws() > draws, c.rebuilds) << c.tool << "/" << int(c.operation);
        EXPECT_EQ(item->HasGrabbedPoint(), !c.rebuilds);
        // A rebuild also releases the grab and returns the box; otherwise the grab stays and the
        // rectangle is empty. The returned rectangle thus tells a caller whether anything was
        // refitted.
        EXPECT_EQ(r, c.rebuilds ? item->GetSelectionBoxRect() : RectF(0, 0, 0, 0));
    }
    // Zero asks for the stored operation.
    uint8_t asked = 0;
    item->EndDrag(asked);
    EXPECT_EQ(asked, DRAG_POINT);
    delete slot;
}

}  // namespace

namespace {

TEST(Item, UndoStepsRebuildTheCacheOfTheItemsTheyChanged)
{
    // RefreshIfAffected takes the action and the subject as plain integers; these names keep the
    // rows below readable.
    const int kMove = 2, kNotes = 27, kAddBranch = 36, kOther = 5;
    const int kOpening = 28, kLabel = 1;
    struct Case {
        bool listed;
        bool allItems;
        int action;
        int subject;
        bool rebuilds;
    };
    // A null list affects all items and rebuilds even for a move. A listed item rebuilds unless
    // the action is kMove or kNotes. An unlisted one stays as it is, unless the subject is
    // kOpening, which rebuilds it whatever the list says. The last row shows that a closed item
    // ignores kAddBranch.
    const Case cases[] = {
        {false, true, kMove, kLabel, true},      {true, false, kOther, kLabel, true},
        {true, false, kMove, kLabel, false},     {true, false, kNotes, kLabel, false},
        {false, false, kOther, kLabel, false},   {false, false, kMove, kOpening, true},
        {false, false, kAddBranch, kLabel, false},
    };
    for (const Case& c : cases) {
        auto item = MakeRectItem(0, 0, 10, 10);
        Gdiplus::Bitmap* slot = nullptr;
        item->AttachRenderCache(&slot);
        // Ids come from a counter and -5 is not this item's id, so the list is not empty but does
        // not name the item.
        const std::vector<int> ids = {c.listed ? item->GetId() : -5};
        item->RefreshIfAffected(c.allItems ? nullptr : &ids, c.action, c.subject, RectF(0, 0, 0, 0));
        EXPECT_EQ(item->Draws() > 0, c.rebuilds) << c.action << "/" << c.subject;
        // Released in each pass because the next one starts with a new item and a new slot.
        item->ReleaseCacheBitmaps();
    }
    // A new branch of an open item redraws it whether listed or not.
    CTestOpenItem road;
    road.SetPathPoints({PointF(0, 0), PointF(10, 10)}, false);
    Gdiplus::Bitmap* slot = nullptr;
    road.AttachRenderCache(&slot);
    // An empty list is not the same as null: it names no item, while null stands for all of them.
    const std::vector<int> none;
    road.RefreshIfAffected(&none, kAddBranch, kLabel, RectF(0, 0, 0, 0));
    EXPECT_GT(road.Draws(), 0);
    road.ReleaseCacheBitmaps();
}

}  // namespace
