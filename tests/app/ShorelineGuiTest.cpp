// The shoreline effect on the program's own main frame, as a new user meets
// it: a landmass on a new map, Map > Shoreline Options... with Shadeline
// and four levels, the background render and its status text, Undo and
// Redo, and the effect kept through both file forms.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/TestDocument.h"
#include "document/TestFiles.h"
#include "items/landmass/LandmassItem.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/NewMapDlg.h"
#include "ui/ShorelineOptionsDlg.h"
#include "ui/wxComboSlider.h"
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewHost.h"

#include <wx/statusbr.h>

#include "app/ProgramFrameTest.h"

namespace {

using qlmtest::PumpUntil;

class ShorelineOnTheMap : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        ProgramFrameTest::SetUp();
        OpenFrame(wxSize(1000, 700));
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        qlmtest::Flush();
    }
    wxString StatusText() const { return frame->GetStatusBar() ? frame->GetStatusBar()->GetStatusText(1) : wxString(); }
};

// The view's effect as it paints it, on a transparent page of the map's
// size.
int AlphaOfEffect(CQLMView& view, const wxSize& map, int x, int y)
{
    Gdiplus::Bitmap page(map.x, map.y, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&page);
    g.Clear(Gdiplus::Color(0));
    view.GetShoreline().Draw(g, map);
    return int(qlmtest::PixelAt(page, x, y) >> 24);
}

// Every pixel of the effect as the view paints it.
std::vector<Gdiplus::ARGB> EffectPixels(CQLMView& view, const wxSize& map)
{
    Gdiplus::Bitmap page(map.x, map.y, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&page);
    g.Clear(Gdiplus::Color(0));
    view.GetShoreline().Draw(g, map);
    std::vector<Gdiplus::ARGB> pixels;
    pixels.reserve(size_t(map.x) * size_t(map.y));
    for (int y = 0; y < map.y; ++y)
        for (int x = 0; x < map.x; ++x)
            pixels.push_back(qlmtest::PixelAt(page, x, y));
    return pixels;
}

bool RenderSettled(CQLMView& view)
{
    return view.GetShoreline().IsSettled() && view.GetShoreline().GetRenderCount() > 0;
}

TEST_F(ShorelineOnTheMap, ShadelineFromTheDialogIsRenderedInTheBackgroundAndUndone)
{
    qlmtest::UserHook user([&](wxDialog* dialog) {
        if (dynamic_cast<CNewMapDlg*>(dialog)) {
            dialog->InitDialog();
            return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
        }
        if (dynamic_cast<CShorelineOptionsDlg*>(dialog)) {
            dialog->InitDialog();
            qlmtest::Choose(dialog, ID_SHORELINE_TYPE, SHORE_EDGE_SHADELINE);
            qlmtest::FindChild<wxComboSlider>(dialog, ID_SHORELINE_LEVELS)->SetValue(wxS("4"));
            return qlmtest::PressButton(dialog, ID_SHORELINE_OK);
        }
        return int(wxID_OK);
    });
    CQLMView* view = NewMapThroughFileNew();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const wxSize map = doc->GetDocVars().GetMapSettings().Size;
    qlmtest::AddLandmass(*doc, 400, 400, 200, 200);
    const int steps = doc->GetUndoHistory().GetNewest();

    Command(ID_SHORELINE_OPTIONS);
    const CShorelineSettings settings = doc->GetDocVars().GetShorelineSettings();
    EXPECT_TRUE(settings.GetShow());
    EXPECT_EQ(settings.GetType(), SHORE_EDGE_SHADELINE);
    EXPECT_EQ(settings.GetLevel(), 4);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);

    // The worker's completion clears the status and brings the rings: the
    // water beside the coast is shaded, the open sea is not.
    ASSERT_TRUE(PumpUntil([&] { return RenderSettled(*view); }));
    ASSERT_TRUE(PumpUntil([&] { return StatusText().empty() && AlphaOfEffect(*view, map, 610, 500) > 0; }));
    EXPECT_GT(AlphaOfEffect(*view, map, 605, 500), AlphaOfEffect(*view, map, 640, 500));
    EXPECT_EQ(AlphaOfEffect(*view, map, 700, 500), 0);

    // Undo takes the change back: the effect is off again.
    Command(8023);  // Edit > Undo
    EXPECT_FALSE(doc->GetDocVars().GetShorelineSettings().GetShow());
    EXPECT_FALSE(view->GetShoreline().GetSettings().GetShow());

    // Redo brings it back, rendered anew.
    Command(8024);  // Edit > Redo
    EXPECT_TRUE(doc->GetDocVars().GetShorelineSettings() == settings);
    ASSERT_TRUE(PumpUntil([&] { return RenderSettled(*view) && AlphaOfEffect(*view, map, 610, 500) > 0; }));
    const std::vector<Gdiplus::ARGB> shaded = EffectPixels(*view, map);

    // Both file forms keep the settings, and the reopened map renders the
    // same rings.
    const qlmtest::TempFolder folder;
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        view = ReopenAfterSaving(view, folder.File(std::string("shaded.") + extension));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        EXPECT_TRUE(doc->GetDocVars().GetShorelineSettings() == settings);
        ASSERT_TRUE(PumpUntil([&] { return RenderSettled(*view) && AlphaOfEffect(*view, map, 610, 500) > 0; }));
        EXPECT_TRUE(EffectPixels(*view, map) == shaded);
    }
}

}  // namespace
