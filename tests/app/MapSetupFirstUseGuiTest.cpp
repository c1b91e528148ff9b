// Map > Setup as a user runs it on the dungeon sample, through the real
// frame: the map made taller about its top edge (nothing of it moves) with
// the Select Tool picked. The window then shows the map as the map saved
// and opened again shows it, fitted and at 100 %: the Entrance Hall's free
// wall stays cut at its open door.
#include "ui/NewMapDlg.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

#include <wx/textctrl.h>

#include "app/FirstUseFixture.h"
#include "document/SampleMapItems.h"
#include "support/GuiTestSupport.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kSetupCommand = 8070;
constexpr int kSetupFitToScreen = 8101;

class MapSetupFirstUse : public OwnArtFirstUse {
protected:
    // The hall's screen wall and its open door at 100 %.
    void ShowTheScreenDoor()
    {
        view->Commands().Zoom().ZoomAboutPoint(PointF(410, 560), 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    Shot Fitted()
    {
        Command(kSetupFitToScreen);
        qlmtest::Settle();
        return FirstUse::Take();
    }
};

TEST_F(MapSetupFirstUse, AMapMadeTallerAboutItsTopKeepsTheFreeWallCutAtItsOpenDoor)
{
    const wxString sample = qlmtest::ShippedSampleMap(wxS(QLM_SOURCE_RESOURCES), wxS("Dungeon Sample"));
    ASSERT_NE(frame->GetDocumentManager()->CreateDocument(sample, wxDOC_SILENT), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    view = GetActiveView();
    Fitted();
    PickTool(wxS("Select Tool (V)"));
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            auto* setup = dynamic_cast<CNewMapDlg*>(dialog);
            if (!setup)
                return int(wxID_NO);
            setup->InitDialog();
            wxCommandEvent top(wxEVT_TOGGLEBUTTON, CNewMapDlg::ID_ANCHOR_FIRST + ANCHOR_TOP);
            setup->GetEventHandler()->ProcessEvent(top);
            qlmtest::FindChild<wxTextCtrl>(setup, CNewMapDlg::ID_HEIGHT)->SetValue(wxS("3300"));
            return qlmtest::PressButton(setup, CNewMapDlg::ID_OK);
        });
        Command(kSetupCommand);
    }
    ASSERT_EQ(view->GetMapSettings().Size.GetHeight(), 3300);
    ASSERT_TRUE(PumpUntil([&] { return !static_cast<CLandmassItem*>(view->GetItemAt(0))->OwesChildPictures(); }));
    const Shot fitted = Fitted();
    ShowTheScreenDoor();
    const Shot door = FirstUse::Take();

    SaveCloseReopen(wxString(m_home) + wxS("/taller.qlm"));
    ASSERT_NE(view, nullptr);
    ShowTheScreenDoor();
    EXPECT_EQ(Unlike(door, FirstUse::Take()), 0) << "the window at 100 %";
    // Fitted, as before, once the pictures the open owes are built (zoomed
    // out, the children still owing them are drawn at the zoom).
    ASSERT_TRUE(PumpUntil([&] { return !static_cast<CLandmassItem*>(view->GetItemAt(0))->OwesChildPictures(); }));
    EXPECT_EQ(Unlike(fitted, Fitted()), 0) << "the window fitted";
}

}  // namespace
