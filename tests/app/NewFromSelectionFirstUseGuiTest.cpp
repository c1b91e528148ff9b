// A new user makes a new map from part of a map: two landmasses drawn, the
// second copied with Edit > Copy, the first selected and File > New From >
// Selection... answered at 200 %; the new tab holds the first landmass
// twice as large in its middle, and Edit > Paste in the old map still
// pastes the second. Both maps are saved, reopened and compared.
#include "app/NewMapPart.h"
#include "ui/NewMapSelectionDlg.h"
#include "view/AtlavantDocManager.h"

#include <wx/textctrl.h>

#include "app/NewFromPartFixture.h"
#include "view/OptionDialogs.h"
#include "view/ViewCommands.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::FindChild;
using qlmtest::PumpUntil;

constexpr int kNewFromSelection = 8002;

using NewFromSelection = qlmtest::firstuse::NewFromPart;
using qlmtest::firstuse::PointBox;
using qlmtest::firstuse::PointsOf;

TEST_F(NewFromSelection, TheSelectedLandmassBecomesANewMapTwiceAsLarge)
{
    ASSERT_NO_FATAL_FAILURE(DrawTwoLandmasses());
    CQLMView* oldView = view;
    const std::vector<PointF> firstPoints = PointsOf(*first);
    const RectF firstBounds = first->GetBounds(false);
    const RectF secondBounds = second->GetBounds(false);

    // The second landmass goes to the clipboard with Edit > Copy.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(east);
    ASSERT_TRUE(second->IsSelected());
    Command(wxID_COPY);
    // The first is selected for the new map.
    ClickMap(west);
    ASSERT_TRUE(first->IsSelected());
    ASSERT_FALSE(second->IsSelected());

    std::vector<wxString> asked;
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        asked.push_back(dialog->GetTitle());
        auto* fromSelection = dynamic_cast<CNewMapSelectionDlg*>(dialog);
        if (!fromSelection)
            return wxID_OK;
        dialog->InitDialog();
        FindChild<wxTextCtrl>(dialog, CNewMapSelectionDlg::ID_NAME)->SetValue(wxS("Westland"));
        FindChild<wxTextCtrl>(dialog, CNewMapSelectionDlg::ID_SCALE)->SetValue(wxS("200"));
        qlmtest::LoseFocus(dialog, CNewMapSelectionDlg::ID_SCALE);
        return qlmtest::PressButton(dialog, CNewMapSelectionDlg::ID_OK);
    });
    Command(kNewFromSelection);
    ASSERT_TRUE(PumpUntil([&] { return Maps() == 2 && GetActiveView() && GetActiveView() != oldView; }));
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView()->IsReady(); }));
    ASSERT_EQ(asked, (std::vector<wxString>{wxS("New Map From Selection")}));
    qlmtest::Settle();
    view = GetActiveView();
    CAtlavantDoc* newMap = view->GetMapDocument();
    EXPECT_EQ(newMap->GetTitle(), wxS("Westland"));
    EXPECT_FALSE(newMap->CanUndo()) << "the pasted landmass is the new map's first state";

    // The canvas was asked at twice the selection's size; a shown shoreline
    // adds its size on every side.
    const CShorelineSettings shore = view->GetShorelineSettings();
    const int grow = shore.GetShow() ? 2 * shore.GetSize() : 0;
    const wxSize size = newMap->GetDocVars().GetMapSettings().Size;
    EXPECT_EQ(size.x, int(firstBounds.Width * 2) + grow);
    EXPECT_EQ(size.y, int(firstBounds.Height * 2) + grow);
    EXPECT_EQ(newMap->GetDocVars().GetBaseLandmass()->GetBounds(false).Width, Gdiplus::REAL(size.x));

    // One landmass, twice as large, in the middle of the new map.
    ASSERT_EQ(view->GetItemCount(), 2);
    CItem* copy = view->GetItemAt(1);
    const std::vector<PointF> copyPoints = PointsOf(*copy);
    ASSERT_EQ(copyPoints.size(), firstPoints.size());
    const RectF b = PointBox(copyPoints);
    const RectF a = PointBox(firstPoints);
    EXPECT_NEAR(b.Width, 2 * a.Width, 0.5);
    EXPECT_NEAR(b.Height, 2 * a.Height, 0.5);
    // The middle of the copy's bounds on the map's middle in whole units.
    EXPECT_NEAR(b.X + b.Width / 2, size.x / 2, 2.0);
    EXPECT_NEAR(b.Y + b.Height / 2, size.y / 2, 2.0);
    for (size_t i = 0; i < copyPoints.size(); ++i) {
        EXPECT_NEAR(copyPoints[i].X - b.X, 2 * (firstPoints[i].X - a.X), 0.5) << i;
        EXPECT_NEAR(copyPoints[i].Y - b.Y, 2 * (firstPoints[i].Y - a.Y), 0.5) << i;
    }

    // Back in the old map, Edit > Paste still pastes the second landmass.
    ShowMap(oldView);
    const int before = view->GetItemCount();
    Command(wxID_PASTE);
    ASSERT_EQ(view->GetItemCount(), before + 1);
    const RectF pasted = view->GetItemAt(before)->GetBounds(false);
    EXPECT_NEAR(pasted.Width, secondBounds.Width, 0.5);
    EXPECT_NEAR(pasted.Height, secondBounds.Height, 0.5);
    EXPECT_EQ(view->GetMapDocument()->GetUndoMenuLabel(), wxS("Undo Paste Landmass"));

    // Both maps saved, closed and opened again hold what they held.
    const std::vector<PointF> secondCopy = PointsOf(*view->GetItemAt(before));
    const int oldCount = view->GetItemCount();
    const wxString oldFile = wxString(m_home) + wxS("/two-lands.qlm");
    const wxString newFile = wxString(m_home) + wxS("/westland.qlmx");
    SaveAndReopenBoth(newMap, oldFile, oldCount, before, secondCopy, newFile, copyPoints);
}

// The canvas the user asks for, grown by the shoreline the new map shows;
// and the command run with nothing selected: a map of the smallest size
// without items, after the message about it.
TEST_F(NewFromSelection, TheShorelineWidensTheCanvasAndAnEmptySelectionGivesAnEmptyMap)
{
    struct Case {
        bool select;
        bool shoreline;
        wxSize asked;
        wxSize made;
        int items;
        bool message;
    };
    const Case cases[] = {
        {true, true, {800, 600}, {840, 640}, 2, false},
        {true, false, {800, 600}, {800, 600}, 2, false},
        {false, false, {0, 0}, {500, 500}, 1, true},
    };
    NewMap();
    ASSERT_NE(view, nullptr);
    CQLMView* oldView = view;
    const PointF middle = ZoomOut(6);
    CItem* land = DrawPentagonAround(middle, 300);
    ASSERT_NE(land, nullptr);
    PickTool(wxS("Select Tool (V)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.select << " " << c.shoreline);
        CShorelineSettings shore = oldView->GetShorelineSettings();
        shore.SetShow(c.shoreline);
        shore.SetSize(20);
        oldView->Commands().Options().SetShorelineSettings(shore, false);
        if (c.select)
            ClickMap(middle);
        else
            oldView->DeselectAll(true, false, nullptr);
        ASSERT_EQ(land->IsSelected(), c.select);
        std::vector<wxString> messages;
        const size_t maps = Maps();
        {
            qlmtest::UserHook user([&](wxDialog* dialog) -> int {
                if (!dynamic_cast<CNewMapSelectionDlg*>(dialog)) {
                    messages.push_back(qlmtest::MessageOf(dialog));
                    return wxID_OK;
                }
                dialog->InitDialog();
                // The canvas comes from the open map, whose shoreline it keeps.
                qlmtest::Tick(dialog, CNewMapSelectionDlg::ID_PARENT_CANVAS, false);
                if (c.asked.x > 0) {
                    FindChild<wxTextCtrl>(dialog, CNewMapSelectionDlg::ID_CANVAS_WIDTH)
                        ->SetValue(wxString::Format(wxS("%d"), c.asked.x));
                    FindChild<wxTextCtrl>(dialog, CNewMapSelectionDlg::ID_CANVAS_HEIGHT)
                        ->SetValue(wxString::Format(wxS("%d"), c.asked.y));
                }
                return qlmtest::PressButton(dialog, CNewMapSelectionDlg::ID_OK);
            });
            wxCommandEvent choice(NewMapChoiceEvent, 0);
            choice.SetInt(1);
            frame->ProcessWindowEvent(choice);
            ASSERT_TRUE(PumpUntil([&] { return Maps() == maps + 1 && GetActiveView() != oldView; }));
        }
        EXPECT_EQ(messages.size(), c.message ? 1u : 0u);
        CQLMView* made = GetActiveView();
        ASSERT_TRUE(PumpUntil([&] { return made->IsReady(); }));
        EXPECT_EQ(made->GetMapDocument()->GetDocVars().GetMapSettings().Size, c.made);
        EXPECT_EQ(made->GetShorelineSettings().GetShow(), c.shoreline);
        EXPECT_EQ(made->GetItemCount(), c.items);
        // Back to the first map for the next case.
        ShowMap(oldView);
    }
}

// The canvas of the new map by its source: the open map's or the parent
// landmass's look with the texture and picture scaled and the picture
// moved by the part's corner, the theme's as it is, or an area's picture
// moved without scaling; only a selection's map grows for the shoreline.
TEST_F(NewFromSelection, TheCanvasFollowsItsSource)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    CQLMView* oldView = view;
    CShorelineSettings shore = oldView->GetShorelineSettings();
    shore.SetShow(true);
    shore.SetSize(20);
    CCanvasProperties look = oldView->GetCanvasProperties();
    CTextureProp texture = look.GetTexture();
    texture.SetScale(100);
    look.SetTexture(texture);
    CImageProp image = look.GetImage();
    image.SetShow(true);
    image.SetScale(80);
    image.SetXOffset(50);
    image.SetYOffset(30);
    look.SetImage(image);
    CSolidFillProp fill = look.GetFill();
    fill.SetColor(0xff336699);
    look.SetFill(fill);

    using Canvas = CNewMapPart::Canvas;
    struct Case {
        Canvas canvas;
        bool grow;
        int textureScale, imageScale, imageX, imageY;
        bool shoreline;
        wxSize made;
    };
    const Case cases[] = {
        {Canvas::CurrentMap, true, 200, 160, 80, 40, true, {840, 640}},
        {Canvas::ParentLandmass, true, 200, 160, 80, 40, false, {800, 600}},
        {Canvas::Area, false, 100, 80, 40, 20, true, {800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.canvas));
        CNewMapPart part;
        part.name = wxS("Part");
        part.width = 800;
        part.height = 600;
        part.factor = 2.0;
        part.canvas = c.canvas;
        part.growForShoreline = c.grow;
        part.originX = 10;
        part.originY = 10;
        part.mapSettings = oldView->GetMapSettings();
        part.shoreline = shore;
        part.canvasRecord = look;
        CQLMView* made = frame->MakeMapFromPart(*oldView, part);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsReady());
        EXPECT_FALSE(made->GetMapDocument()->CanUndo());
        EXPECT_EQ(made->GetMapDocument()->GetDocVars().GetMapSettings().Size, c.made);
        EXPECT_EQ(made->GetShorelineSettings().GetShow(), c.shoreline);
        const CCanvasProperties canvas = made->GetCanvasProperties();
        EXPECT_EQ(canvas.GetFill().GetColor(), 0xff336699u);
        EXPECT_EQ(canvas.GetTexture().GetScale(), c.textureScale);
        EXPECT_EQ(canvas.GetImage().GetScale(), c.imageScale);
        EXPECT_EQ(canvas.GetImage().GetXOffset(), c.imageX);
        EXPECT_EQ(canvas.GetImage().GetYOffset(), c.imageY);
        EXPECT_EQ(made->GetMapDocument()->GetDocVars().GetProjectionSettings().Width, c.made.x - 100);
        EXPECT_EQ(made->GetMapDocument()->GetGrid().Width, c.made.x);
    }
}

// A region drawn inside the landmass and selected, then File > New From >
// Selection... with "Use Parent Landmass Properties as Canvas" as it comes:
// the new map's canvas takes the landmass's fill, shows no shoreline and is
// not widened for one.
TEST_F(NewFromSelection, ASelectionInsideALandmassTakesItsLookAsTheCanvas)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CQLMView* oldView = view;
    CShorelineSettings shore = oldView->GetShorelineSettings();
    shore.SetShow(true);
    shore.SetSize(20);
    oldView->Commands().Options().SetShorelineSettings(shore, false);
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    PickTool(wxS("Region Tool"));
    for (const PointF& p : {at(-90, -90), at(90, -90), at(90, 90), at(-90, 90)})
        ClickMap(p);
    RightClickMap(at(-90, 90));
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<CItem*>* regions = land->GetChildrenOfType(int(ItemType::Region));
        return regions && regions->size() == 1;
    }));
    PickTool(wxS("Select Tool (V)"));
    ClickMap(at(0, 30));
    ASSERT_TRUE(land->HasSelectedChildren());

    std::vector<wxString> messages;
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        if (!dynamic_cast<CNewMapSelectionDlg*>(dialog)) {
            messages.push_back(qlmtest::MessageOf(dialog));
            return wxID_OK;
        }
        dialog->InitDialog();
        return qlmtest::PressButton(dialog, CNewMapSelectionDlg::ID_OK);
    });
    Command(kNewFromSelection);
    ASSERT_TRUE(PumpUntil([&] { return Maps() == 2 && GetActiveView() && GetActiveView() != oldView; }));
    CQLMView* made = GetActiveView();
    ASSERT_TRUE(PumpUntil([&] { return made->IsReady(); }));
    // The region is smaller than the smallest map: the user is told.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(made->GetMapDocument()->GetDocVars().GetMapSettings().Size, wxSize(500, 500));
    EXPECT_FALSE(made->GetShorelineSettings().GetShow());
    EXPECT_EQ(made->GetCanvasProperties().GetFill().GetColor() & 0xffffff,
              land->GetLandmassProperties().GetSolidFill().GetColor() & 0xffffff);
    // The region came along, under the new map's own landmass.
    const std::vector<CItem*>* regions =
        made->GetMapDocument()->GetDocVars().GetBaseLandmass()->GetChildrenOfType(int(ItemType::Region));
    ASSERT_NE(regions, nullptr);
    EXPECT_EQ(regions->size(), 1u);
}

}  // namespace
