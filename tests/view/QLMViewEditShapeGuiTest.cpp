// The edit-shape tool through the view's handlers with map points: what a
// release adds or deletes by the edit mode and the modifier keys, a point
// drag as one undo step that undoes exactly, releases that change nothing,
// the press of the select mode, and the fractal operations of the points
// edit toolbar.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "view/MapWindow.h"
#include "view/PathCommands.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/msgdlg.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "view/MapFrameTest.h"
#include "view/tools/EditingTools.h"
#include "view/tools/ViewTools.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

PointF Far()
{
    const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
    return PointF(far, far);
}

// The six corners of the landmass's outline.
const std::vector<PointF> kCorners = {PointF(100, 100), PointF(250, 80),  PointF(400, 100),
                                      PointF(400, 300), PointF(250, 320), PointF(100, 300)};

std::vector<PointF> PointsOf(CItem& item)
{
    return item.GetPath()->GetPoints();
}

// A map of 1000 x 800 with a six-cornered landmass and, apart from it, a
// square one; the edit-shape tool is current.
class EditShapeTest : public qlmtest::MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        view = m_frame->NewMap(wxSize(1000, 800));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        land = qlmtest::AddLandmass(*doc, 0, 0, 10, 10);
        for (Gdiplus::GraphicsPath* path : {land->GetPath(), land->GetBasePath()}) {
            path->Reset();
            path->AddPolygon(kCorners.data(), int(kCorners.size()));
        }
        land->RefitAfterGeometryChange();
        other = qlmtest::AddLandmass(*doc, 600, 500, 200, 200);
        doc->ResetUndo(20);
        wxTheApp->ProcessPendingEvents();
        qlmtest::Settle();
        m_frame->ClearEvents();
        view->GetViewContext().ToolId = TOOL_EDIT_SHAPE;
    }

    void Mode(int mode) { view->GetViewContext().PointsEditSettings.EditMode = mode; }
    void Keys(bool control, bool alt, bool shift)
    {
        CViewContext& context = view->GetViewContext();
        context.ControlDown = control;
        context.AltDown = alt;
        context.ShiftDown = shift;
    }
    void Whole(CLandmassItem& item)
    {
        CViewContext context(view->GetViewContext());
        context.CursorPoint = Far();
        item.SetSelected(true, Far(), context);
    }
    void PointAt(const PointF& p)
    {
        CViewContext& context = view->GetViewContext();
        context.DownPoint = p;
        context.CursorPoint = p;
    }
    // A press and a release at p without a move, as the dispatchers hand
    // them over.
    void Click(const PointF& p)
    {
        CViewContext& context = view->GetViewContext();
        PointAt(p);
        context.Moving = false;
        context.LeftDown = true;
        view->GetTools().EditShape().OnEditShapeDown(p);
        context.LeftDown = false;
        view->GetTools().EditShape().OnEditShapeUp(p);
    }
    // A press at from, steps of the point drag to to, and the release.
    void Drag(const PointF& from, const PointF& to, int steps)
    {
        CViewContext& context = view->GetViewContext();
        PointAt(from);
        context.Moving = false;
        context.LeftDown = true;
        view->GetTools().EditShape().OnEditShapeDown(from);
        for (int i = 1; i <= steps; ++i) {
            const PointF p(from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps);
            const bool continuing = context.Moving;
            context.Moving = true;
            context.CursorPoint = p;
            view->GetTools().EditShape().DragSelectedPoints(p, continuing);
        }
        context.LeftDown = false;
        view->GetTools().EditShape().OnEditShapeUp(to);
        context.Moving = false;
    }
    int Steps() const { return doc->GetUndoHistory().GetCurrent(); }

    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CLandmassItem* land = nullptr;
    CLandmassItem* other = nullptr;
};

// Where two pictures of the same size differ: the count of differing pixels
// and the first; empty when alike.
std::string Difference(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return "sizes differ";
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < int(a.GetHeight()); ++y)
        for (int x = 0; x < int(a.GetWidth()); ++x) {
            const Gdiplus::ARGB p = qlmtest::PixelAt(a, x, y), q = qlmtest::PixelAt(b, x, y);
            if (p != q && count++ == 0)
                first << " first at (" << x << ", " << y << "): " << std::hex << p << " instead of " << q;
        }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ;" + first.str();
}

}  // namespace

TEST_F(EditShapeTest, APointDragShowsEachStepAsAWholeRepaintWouldAndEndsWithExactPictures)
{
    // Regions inside the landmass, painted from pictures of their own; the
    // window shows the whole map.
    qlmtest::AddPaintedChild<CRegionItem>(*land, 150, 150, 60, 40, doc->NewCacheCell());
    qlmtest::AddPaintedChild<CRegionItem>(*land, 300, 120, 60, 60, doc->NewCacheCell(), 0xFF44AA22);
    land->RebuildComposite(false, wxString());
    view->GetCanvas()->Hide();
    view->GetCanvas()->SetClientSize(wxSize(1000, 800));
    view->UpdateVirtualSize();
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    const wxRect map(0, 0, 1000, 800);
    auto shownMap = [&]() {
        const wxRect held = view->GetMapBitmapArea();
        const wxPoint origin = view->GetMapBitmapOrigin();
        auto copy = std::make_unique<Gdiplus::Bitmap>(held.width, held.height, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(copy.get());
        g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        g.DrawImage(view->GetMapBitmap(), RectF(0, 0, Gdiplus::REAL(held.width), Gdiplus::REAL(held.height)),
                    Gdiplus::REAL(held.x - origin.x), Gdiplus::REAL(held.y - origin.y), Gdiplus::REAL(held.width),
                    Gdiplus::REAL(held.height), Gdiplus::UnitPixel);
        return copy;
    };
    // The landmass's pictures made anew, whole, in the state they are in.
    auto rebuildWhole = [&]() {
        land->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        land->RebuildComposite(false, wxString());
    };

    Whole(*land);
    Mode(POINT_EDIT_MOVE);
    CViewContext& context = view->GetViewContext();
    // The right-hand top corner pulled out right and up, by more than the
    // room a picture made during the drag keeps around the outline.
    const PointF corner = kCorners[2];
    PointAt(corner);
    context.Moving = false;
    context.LeftDown = true;
    view->GetTools().EditShape().OnEditShapeDown(corner);
    PointF at = corner;
    for (int i = 1; i <= 6; ++i) {
        at = PointF(corner.X + 30.0f * i, corner.Y - 7.0f * i);
        const bool continuing = context.Moving;
        context.Moving = true;
        context.CursorPoint = at;
        ASSERT_TRUE(view->GetTools().EditShape().DragSelectedPoints(at, continuing)) << "step " << i;
        view->PaintToBuffer();
        // What the window's map shows is the map drawn afresh from the
        // pictures: each step repainted all it changed.
        const std::unique_ptr<Gdiplus::Bitmap> shown = shownMap();
        const std::unique_ptr<Gdiplus::Bitmap> fresh = view->RenderMapArea(view->GetMapBitmapArea());
        ASSERT_TRUE(shown && fresh);
        EXPECT_EQ(Difference(*shown, *fresh), "") << "at step " << i;
    }
    // The pictures the steps kept and repainted in part are those a whole
    // rebuild makes at this point of the drag.
    const std::unique_ptr<Gdiplus::Bitmap> during = view->RenderMapArea(map);
    rebuildWhole();
    const std::unique_ptr<Gdiplus::Bitmap> wholeDuring = view->RenderMapArea(map);
    ASSERT_TRUE(during && wholeDuring);
    EXPECT_EQ(Difference(*during, *wholeDuring), "") << "during the drag";

    context.LeftDown = false;
    view->GetTools().EditShape().OnEditShapeUp(at);
    context.Moving = false;
    EXPECT_NEAR(PointsOf(*land)[2].X, corner.X + 180, 0.01);
    view->PaintToBuffer();
    const std::unique_ptr<Gdiplus::Bitmap> after = view->RenderMapArea(map);
    RectF picture;
    ASSERT_TRUE(land->GetCachedPictureRect(picture));
    const RectF total = land->GetTotalBounds();
    EXPECT_EQ(picture.Width, std::ceil(total.Width)) << "the drag's end leaves a picture of the exact size";
    // The release made them as the select tool draws (the view gives the
    // landmass its own tool back when it next draws the selection).
    CViewContext released = land->GetViewState();
    released.ToolId = TOOL_SELECT;
    released.Moving = false;
    land->SetViewState(released);
    rebuildWhole();
    const std::unique_ptr<Gdiplus::Bitmap> wholeAfter = view->RenderMapArea(map);
    ASSERT_TRUE(after && wholeAfter);
    EXPECT_EQ(Difference(*after, *wholeAfter), "") << "after the release";
}

TEST_F(EditShapeTest, ModifierKeysOverrideTheEditModeOnRelease)
{
    // An edge point between the first two corners, and the third corner.
    const PointF edge(175, 90.5f);
    const PointF corner = kCorners[2];
    struct Case {
        const char* name;
        int mode;
        bool control, alt;
        PointF at;
        int change;
        const wchar_t* label;
    };
    const Case cases[] = {
        {"add mode", POINT_EDIT_ADD_POINT, false, false, edge, +1, L"Undo Add Points Landmass"},
        {"delete mode", POINT_EDIT_DELETE_POINT, false, false, corner, -1, L"Undo Delete Points Landmass"},
        {"make line with Control adds", POINT_EDIT_MAKE_LINE, true, false, edge, +1, L"Undo Add Points Landmass"},
        {"make line with Alt deletes", POINT_EDIT_MAKE_LINE, false, true, corner, -1, L"Undo Delete Points Landmass"},
        {"add mode with Alt deletes", POINT_EDIT_ADD_POINT, false, true, corner, -1, L"Undo Delete Points Landmass"},
        {"delete mode with Control adds", POINT_EDIT_DELETE_POINT, true, false, edge, +1, L"Undo Add Points Landmass"},
        {"select mode with Control adds", POINT_EDIT_SELECT_ITEM, true, false, edge, +1, L"Undo Add Points Landmass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Whole(*land);
        Mode(c.mode);
        Keys(c.control, c.alt, false);
        const std::vector<PointF> before = PointsOf(*land);
        const int steps = Steps();
        Click(c.at);
        EXPECT_EQ(int(PointsOf(*land).size()), int(before.size()) + c.change);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(doc->GetUndoMenuLabel(), wxString(c.label));
        // Back to the six corners for the next case.
        doc->Undo();
        land = doc->GetDocVars().GetItems()[1].get();
        EXPECT_EQ(PointsOf(*land), before);
    }
    Keys(false, false, false);
}

TEST_F(EditShapeTest, ReleasesThatChangeNothingRecordNothing)
{
    Whole(*land);
    const std::vector<PointF> before = PointsOf(*land);
    const int steps = Steps();

    // Adding outside the selected item (the release misses it).
    Mode(POINT_EDIT_ADD_POINT);
    Click(PointF(700, 100));
    // Deleting where there is no corner.
    Mode(POINT_EDIT_DELETE_POINT);
    Click(PointF(250, 200));
    // The edit mode without a drag.
    Mode(POINT_EDIT_MOVE);
    Click(kCorners[3]);
    // Nothing selected at all.
    view->DeselectAll(false, false, nullptr);
    Mode(POINT_EDIT_ADD_POINT);
    Click(PointF(175, 90));

    EXPECT_EQ(PointsOf(*land), before);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(EditShapeTest, DraggingACornerIsOneMovePointsStepThatUndoesExactly)
{
    Whole(*land);
    Mode(POINT_EDIT_MOVE);
    const std::vector<PointF> before = PointsOf(*land);
    const int steps = Steps();
    Drag(kCorners[3], PointF(450, 360), 5);
    const std::vector<PointF> after = PointsOf(*land);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NEAR(after[3].X, 450, 0.01);
    EXPECT_NEAR(after[3].Y, 360, 0.01);
    for (size_t i = 0; i < after.size(); ++i)
        if (i != 3)
            EXPECT_EQ(after[i].X, before[i].X) << i;
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Points Landmass"));
    EXPECT_FALSE(view->GetViewContext().Moving);

    doc->Undo();
    EXPECT_EQ(PointsOf(*doc->GetDocVars().GetItems()[1]), before);
}

TEST_F(EditShapeTest, ShiftDragMovesPointsInTheSelectMode)
{
    Whole(*land);
    Mode(POINT_EDIT_SELECT_ITEM);
    Keys(false, false, true);
    const int steps = Steps();
    Drag(kCorners[0], PointF(80, 70), 3);
    Keys(false, false, false);
    EXPECT_NEAR(PointsOf(*land)[0].X, 80, 0.01);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Points Landmass"));
}

TEST_F(EditShapeTest, TheSelectModePressSelectsUnlessShiftIsHeld)
{
    Mode(POINT_EDIT_SELECT_ITEM);
    Keys(false, false, true);
    PointAt(PointF(700, 600));
    view->GetTools().EditShape().OnEditShapeDown(PointF(700, 600));
    view->GetTools().EditShape().OnEditShapeUp(PointF(700, 600));
    EXPECT_FALSE(other->IsSelected());

    Keys(false, false, false);
    Whole(*land);
    PointAt(PointF(700, 600));
    view->GetTools().EditShape().OnEditShapeDown(PointF(700, 600));
    view->GetTools().EditShape().OnEditShapeUp(PointF(700, 600));
    EXPECT_TRUE(other->IsSelected());
    EXPECT_FALSE(land->IsSelected()) << "the former selection is let go";
}

TEST_F(EditShapeTest, FractalOperationsComeOnlyFromThePointsEditSource)
{
    Whole(*land);
    view->GetViewContext().PointsEditSettings.FractalFactor = 3;
    const std::vector<PointF> before = PointsOf(*land);
    const int steps = Steps();
    view->GetTools().EditShape().OnPointsEditOperation(38, 0);
    EXPECT_EQ(PointsOf(*land), before);
    EXPECT_EQ(Steps(), steps);

    view->GetTools().EditShape().OnPointsEditOperation(39, 0);
    EXPECT_GT(PointsOf(*land).size(), before.size());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Regenerate Segment Landmass"));

    // With nothing selected nothing happens.
    view->DeselectAll(false, false, nullptr);
    view->GetTools().EditShape().OnPointsEditOperation(39, 2);
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(EditShapeTest, ReducePointsReducesOnlyTheUpperSelectedLandmass)
{
    // Both landmasses get three detail points close together on their top
    // edge (the shape control points are the four corners).
    auto crowd = [](CLandmassItem& item, float x, float y) {
        std::vector<PointF> points = {PointF(x, y),       PointF(x + 1, y),         PointF(x + 2, y),
                                      PointF(x + 200, y), PointF(x + 200, y + 150), PointF(x, y + 150)};
        item.GetPath()->Reset();
        item.GetPath()->AddPolygon(points.data(), int(points.size()));
        const std::vector<PointF> corners = {points[0], points[3], points[4], points[5]};
        item.GetBasePath()->Reset();
        item.GetBasePath()->AddPolygon(corners.data(), int(corners.size()));
        item.RefitAfterGeometryChange();
    };
    crowd(*land, 100, 100);
    crowd(*other, 600, 500);
    doc->ResetUndo(20);
    Whole(*land);
    Whole(*other);
    m_frame->reduceRange = 2.0;
    std::vector<wxString> messages;
    auto answer = [&](wxDialog* dialog) {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            messages.push_back(box->GetMessage());
    };
    const size_t landPoints = PointsOf(*land).size();
    const size_t otherPoints = PointsOf(*other).size();
    {
        qlmtest::UserHook hook(wxID_OK, answer);
        wxCommandEvent command;
        view->Commands().Paths().OnReducePoints(command);
    }
    EXPECT_EQ(PointsOf(*land).size(), landPoints) << "the lower one stays";
    EXPECT_LT(PointsOf(*other).size(), otherPoints);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Contains(wxString::Format("Original Point Count: %d", int(otherPoints)))) << messages[0];
    EXPECT_TRUE(messages[0].Contains(wxString::Format("Final Point Count: %d", int(PointsOf(*other).size()))));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Reduce Points Landmass"));

    // A range too small for any point: the failure message and no step.
    const int steps = Steps();
    m_frame->reduceRange = 0.1;
    messages.clear();
    {
        qlmtest::UserHook hook(wxID_OK, answer);
        wxCommandEvent command;
        view->Commands().Paths().OnReducePoints(command);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], wxS("Reduce points operation was not able to simplify shape"));
    EXPECT_EQ(Steps(), steps);
}
