// A map renderer made apart from any view, as a headless program makes one,
// draws the map the view shows: its shoreline generator of its own (run on
// the calling thread) gives the shoreline the view's worker gives the
// screen, in the cached render and in the export alike.
#include "maprender/MapRenderer.h"

#include "document/DocVars.h"
#include "map/Shoreline.h"
#include "support/TestSupport.h"

#include <vector>

#include "view/LandMapTest.h"
#include "view/OptionDialogs.h"
#include "view/ViewCommands.h"

using namespace qlmtest;

namespace {

class RendererApart : public LandMapTest {};

TEST_F(RendererApart, DrawsTheShorelineTheViewShows)
{
    CShorelineSettings shore = doc->GetDocVars().GetShorelineSettings();
    shore.SetShow(true);
    shore.SetType(SHORE_EDGE_SHADELINE);
    shore.SetLevel(4);
    view->Commands().Options().SetShorelineSettings(shore, true);
    CShoreline& worker = view->GetShoreline();
    ASSERT_TRUE(PumpUntil([&] { return worker.IsSettled() && worker.GetRenderCount() > 0; }));

    const wxRect whole(0, 0, 600, 400);
    const std::unique_ptr<Gdiplus::Bitmap> shown = view->RenderMapArea(whole);
    ASSERT_NE(shown, nullptr);
    // The water by the coast is shaded, the open sea is not.
    ASSERT_NE(PixelAt(*shown, 97, 200), PixelAt(*shown, 20, 20));

    CMapRenderer apart(doc, nullptr, nullptr);
    apart.SetViewContext(view->GetViewContext());
    const std::unique_ptr<Gdiplus::Bitmap> own =
        apart.RenderScaled(Gdiplus::RectF(0, 0, 600, 400), whole.GetSize());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(AllPixels(*own) == AllPixels(*shown));

    // The export draws the effect afresh, through either generator alike.
    Gdiplus::Bitmap viewExport(600, 400, Gdiplus::PixelFormat32bppPARGB), apartExport(600, 400,
                                                                                      Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&viewExport);
        EXPECT_TRUE(view->MakeRenderer().RenderLayers(g, kAllLayers, true, wxS("png"), 1, nullptr));
    }
    {
        Gdiplus::Graphics g(&apartExport);
        EXPECT_TRUE(apart.RenderLayers(g, kAllLayers, true, wxS("png"), 1, nullptr));
    }
    EXPECT_NE(PixelAt(apartExport, 97, 200), PixelAt(apartExport, 20, 20));
    EXPECT_TRUE(AllPixels(apartExport) == AllPixels(viewExport));
}

}  // namespace
