// The export renders of the view's map renderer drawing the fixture's map
// (600 x 400, one landmass over (100, 100)-(500, 350)) into export bitmaps,
// with the progress in a progress dialog.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/base/ExportLayers.h"
#include "items/landmass/LandmassProperties.h"
#include "items/landmass/LandmassTestItems.h"
#include "support/TestSupport.h"
#include "view/ProgressDialogReport.h"

#include <wx/button.h>
#include <wx/progdlg.h>

#include <memory>
#include <vector>

#include "view/LandMapTest.h"

using namespace qlmtest;
using Gdiplus::ARGB;
using Gdiplus::Bitmap;

namespace {

// With the canvas layer left out, a pixel no item covers shows only what the format puts behind
// the map, so the tests can tell transparent (0) from white.
constexpr LayerMask kNoCanvas = kAllLayers & ~LayerBit(EXPORT_LAYER_CANVAS);

// A progress dialog that keeps every position it is moved to.
class RecordingProgress : public wxGenericProgressDialog {
public:
    // The range of 100 lets the recorded positions be read as percentages, and wxPD_CAN_SKIP
    // creates the Skip button that PressSkip looks for.
    RecordingProgress() : wxGenericProgressDialog(wxS("Export"), wxS("Exporting..."), 100, nullptr, wxPD_CAN_SKIP) {}
    bool Update(int value, const wxString& message = wxEmptyString, bool* skip = nullptr) override
    {
        // Recorded before the base class runs, repeats included; a test that wants distinct steps
        // has to collapse them itself.
        positions.push_back(value);
        // An empty message means the dialog keeps its present text, so only real changes of text
        // are kept.
        if (!message.empty())
            messages.push_back(message);
        return wxGenericProgressDialog::Update(value, message, skip);
    }
    // Presses the Skip button as a click does.
    void PressSkip()
    {
        wxButton* skip = FindSkip(this);
        // A failed ASSERT leaves only this function, not the calling test, so the caller must
        // check WasSkipped() itself before relying on the skip.
        ASSERT_NE(skip, nullptr);
        wxCommandEvent press(wxEVT_BUTTON, skip->GetId());
        press.SetEventObject(skip);
        // The event is handled before this call returns, travelling up from the button to the
        // dialog, so no event loop has to run.
        skip->ProcessWindowEvent(press);
    }
    static wxButton* FindSkip(wxWindow* parent)
    {
        for (wxWindow* child : parent->GetChildren()) {
            // GetLabelText drops the mnemonic ampersand, so a label such as "&Skip" is still
            // found.
            if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabelText().Contains(wxS("Skip")))
                return button;
            // Depth first, because the button may sit inside a nested panel; null comes back only
            // when the whole subtree has none.
            if (wxButton* inner = FindSkip(child))
                return inner;
        }
        return nullptr;
    }
    std::vector<int> positions;
    std::vector<wxString> messages;
};

// Each render helper makes a new renderer from the view and wraps the dialog, which may be null,
// in a report that lives on the stack until the render returns. Only RenderLayers stores the
// renderer's error.
class ViewExport : public LandMapTest {
protected:
    // The view's renderer, its failure kept for Error.
    bool RenderLayers(CQLMView& on, Gdiplus::Graphics& g, LayerMask mask, bool children, const wxString& format,
                      wxGenericProgressDialog* progress, double scale, bool showMessages)
    {
        CMapRenderer renderer = on.MakeRenderer();
        CProgressDialogReport report(progress, showMessages);
        const bool drawn = renderer.RenderLayers(g, mask, children, format, scale, &report);
        // Overwritten by each call, so an empty error speaks for the latest RenderLayers alone.
        error = renderer.GetError();
        return drawn;
    }
    bool RenderArea(Gdiplus::Graphics& g, const wxString& format, wxGenericProgressDialog* progress,
                    bool showMessages, const Gdiplus::PointF& origin, double scale)
    {
        CMapRenderer renderer = view->MakeRenderer();
        CProgressDialogReport report(progress, showMessages);
        return renderer.RenderArea(g, origin, format, scale, &report);
    }
    bool RenderSelection(Gdiplus::Graphics& g, const wxString& format, wxGenericProgressDialog* progress,
                         bool showMessages, double scale)
    {
        CMapRenderer renderer = view->MakeRenderer();
        CProgressDialogReport report(progress, showMessages);
        return renderer.RenderSelection(g, format, scale, &report);
    }
    wxString error;
    std::unique_ptr<Bitmap> NewBitmap(int w, int h)
    {
        auto bitmap = std::make_unique<Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(bitmap->GetLastStatus(), Gdiplus::Ok);
        return bitmap;
    }
    // Renders the whole map in its present state and samples map point (300, 150), inside the
    // landmass; at 1.5 that is pixel (450, 225) of a 900 x 600 bitmap. Tests compare the result
    // with other spots of the landmass, which relies on its fill being one flat colour. Call it
    // before changing the opacity if the opaque colour is wanted.
    ARGB LandAt(double scale)
    {
        auto bitmap = NewBitmap(int(600 * scale), int(400 * scale));
        Gdiplus::Graphics g(bitmap.get());
        RenderLayers(*view, g, kAllLayers, true, wxS("png"), nullptr, scale, false);
        return PixelAt(*bitmap, int(300 * scale), int(150 * scale));
    }
};

TEST_F(ViewExport, TheBackgroundFollowsTheFormatAndTheCanvasLayer)
{
    const ARGB land = LandAt(1);
    // The land must be opaque, or its colour would vary with the background and the comparisons
    // below would mean nothing.
    ASSERT_EQ(land >> 24, 0xFFu);
    // The format is matched as a bare name: ".png" with its dot gets white like "jpeg". The last
    // case shows that the result reports drawn layers only, as the white fill happens although it
    // is false.
    const struct {
        const char* format;
        LayerMask mask;
        ARGB outside;  // at (50, 50), off the landmass; 1 for the canvas
        bool drawn;
    } cases[] = {
        {"png", kNoCanvas, 0x00000000u, true},
        {"tiff", kNoCanvas, 0x00000000u, true},
        {"jpeg", kNoCanvas, 0xFFFFFFFFu, true},
        {".png", kNoCanvas, 0xFFFFFFFFu, true},
        {"bmp", LayerBit(EXPORT_LAYER_CANVAS), 1, true},
        {"jpeg", 0, 0xFFFFFFFFu, false},
    };
    // Alpha is forced to full because the pixels compared with it are whole ARGB values.
    const ARGB canvas = 0xFF000000u | view->GetCanvasProperties().GetFill().GetColor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        auto bitmap = NewBitmap(600, 400);
        Gdiplus::Graphics g(bitmap.get());
        EXPECT_EQ(RenderLayers(*view, g, c.mask, false, wxString(c.format), nullptr, 1, false), c.drawn);
        EXPECT_EQ(PixelAt(*bitmap, 50, 50), c.outside == 1 ? canvas : c.outside);
        // Without the landmass layer the spot inside the landmass must look just like the one
        // outside it.
        EXPECT_EQ(PixelAt(*bitmap, 300, 150), HasLayer(c.mask, EXPORT_LAYER_LANDMASSES) ? land
                                                                                         : PixelAt(*bitmap, 50, 50));
    }
}

TEST_F(ViewExport, TheWhiteBackgroundFillsExactlyTheScaledMap)
{
    CQLMView* big = m_frame->NewMap(wxSize(1000, 800));
    ASSERT_NE(big, nullptr);
    // The map at scale 2 is 2000 x 1600; the two spare pixels each way would show a fill that runs
    // over. The last white pixel is therefore (1999, 1599).
    auto bitmap = NewBitmap(2002, 1602);
    Gdiplus::Graphics g(bitmap.get());
    EXPECT_FALSE(RenderLayers(*big, g, 0, false, wxS("jpeg"), nullptr, 2, false));
    for (auto [x, y, white] : {std::tuple{0, 0, true}, {1999, 1599, true}, {2000, 10, false}, {10, 1600, false},
                               {2000, 1600, false}})
        EXPECT_EQ(PixelAt(*bitmap, x, y), white ? 0xFFFFFFFFu : 0u) << x << ", " << y;
}

TEST_F(ViewExport, AnAreaStartsAtItsOriginAndLeavesTheTransformAsItWas)
{
    const ARGB land = LandAt(1.5);
    // From origin (200, 100) to the map's far corner (600, 400) is 400 x 300, which at 1.5 fills
    // 600 x 450 exactly.
    auto bitmap = NewBitmap(600, 450);
    Gdiplus::Graphics g(bitmap.get());
    g.TranslateTransform(0.25f, 0);  // a transform the caller had
    Gdiplus::Matrix before, after;
    g.GetTransform(&before);
    g.TranslateTransform(-0.25f, 0);
    g.GetTransform(&before);
    EXPECT_TRUE(RenderArea(g, wxS("png"), nullptr, false, Gdiplus::PointF(200, 100), 1.5));
    g.GetTransform(&after);
    Gdiplus::REAL was[6], is[6];
    before.GetElements(was);
    after.GetElements(is);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(is[i], was[i]) << i;
    // The landmass's top edge (y 100) is the area's top; its right edge
    // (x 500) lands at (500 - 200) x 1.5 = 450, its bottom (350) at 375.
    EXPECT_EQ(PixelAt(*bitmap, 5, 15), land);
    // Pixel (435, 360) is map point (490, 340), ten units inside the landmass's corner; the next
    // two probes lie about three units beyond its right and bottom edges.
    EXPECT_EQ(PixelAt(*bitmap, 435, 360), land);
    EXPECT_NE(PixelAt(*bitmap, 455, 200), land);
    EXPECT_NE(PixelAt(*bitmap, 200, 380), land);
    // "png" shows the canvas behind, "jpeg" white.
    const ARGB canvas = 0xFF000000u | view->GetCanvasProperties().GetFill().GetColor();
    EXPECT_EQ(PixelAt(*bitmap, 500, 200), canvas);
    auto jpeg = NewBitmap(600, 450);
    Gdiplus::Graphics gj(jpeg.get());
    RenderArea(gj, wxS("jpeg"), nullptr, false, Gdiplus::PointF(200, 100), 1.5);
    EXPECT_EQ(PixelAt(*jpeg, 500, 200), 0xFFFFFFFFu);
}

TEST_F(ViewExport, ATranslucentLandmassComesOutAtItsOpacityWithItsChildren)
{
    Bitmap* cell = nullptr;
    AddPaintedChild<CRegionItem>(*land, 150, 150, 50, 50, &cell, 0xFF2288CC);
    CLandmassProperties record = land->GetLandmassProperties();
    // Sampled before the opacity is applied, as the reference for the faded colour.
    const ARGB opaque = LandAt(1);
    record.SetOpacity(50);
    land->ApplyProperties(&record);

    auto bitmap = NewBitmap(600, 400);
    Gdiplus::Graphics g(bitmap.get());
    EXPECT_TRUE(RenderLayers(*view, g, kNoCanvas, true, wxS("png"), nullptr, 1, false));
    const Gdiplus::Color half(PixelAt(*bitmap, 300, 300)), child(PixelAt(*bitmap, 190, 190));
    // Half of 255 is 127.5, hence 127 give or take one. In premultiplied pixels at that alpha one
    // stored step is worth about two colour levels, so the colour checks allow 3.
    EXPECT_NEAR(half.GetA(), 127, 1);
    EXPECT_NEAR(half.GetR(), Gdiplus::Color(opaque).GetR(), 3);
    // The child has the same alpha as the land around it: landmass and children fade as one
    // picture. Fading each separately would give about 191 where they overlap, with land colour
    // showing through the child.
    EXPECT_NEAR(child.GetA(), 127, 1);
    EXPECT_NEAR(child.GetB(), 0xCC, 3);
    EXPECT_EQ(PixelAt(*bitmap, 50, 50), 0u);

    // A landmass without a shape has bounds of no pixel: it draws nothing,
    // and the export goes on.
    auto& items = doc->GetDocVars().GetItems();
    items.push_back(std::make_unique<CLandmassItem>());
    CLandmassProperties tiny = items.back()->GetLandmassProperties();
    tiny.SetOpacity(50);
    items.back()->ApplyProperties(&tiny);
    Gdiplus::Graphics again(bitmap.get());
    EXPECT_TRUE(RenderLayers(*view, again, kNoCanvas, true, wxS("png"), nullptr, 1, false));
    EXPECT_TRUE(error.empty());
}

TEST_F(ViewExport, ATranslucentLandmassSmallerThanAPixelDrawsNothing)
{
    // 50 x 40 at a hundredth: half a pixel by less than half.
    auto& items = doc->GetDocVars().GetItems();
    items.push_back(MakeLandmass(20, 20, 50, 40));
    CLandmassProperties record = items.back()->GetLandmassProperties();
    record.SetOpacity(50);
    items.back()->ApplyProperties(&record);
    auto bitmap = NewBitmap(6, 4);
    Gdiplus::Graphics g(bitmap.get());
    EXPECT_TRUE(RenderLayers(*view, g, kNoCanvas, true, wxS("png"), nullptr, 0.01, false));
    // The small landmass would fall wholly within pixel (0, 0), from 0.2 to 0.7 across; the
    // fixture's own landmass starts at pixel (1, 1) and is what makes the render return true.
    EXPECT_EQ(PixelAt(*bitmap, 0, 0), 0u);
    EXPECT_TRUE(error.empty());
}

TEST_F(ViewExport, WithoutTheLandmassLayerTheChildrenFollowTheChildrenFlag)
{
    Bitmap* cell = nullptr;
    AddPaintedChild<CRegionItem>(*land, 150, 150, 50, 50, &cell, 0xFF2288CC);
    const LayerMask mask = kNoCanvas & ~LayerBit(EXPORT_LAYER_LANDMASSES);
    for (bool children : {true, false}) {
        auto bitmap = NewBitmap(600, 400);
        Gdiplus::Graphics g(bitmap.get());
        EXPECT_EQ(RenderLayers(*view, g, mask, children, wxS("png"), nullptr, 1, false), children);
        // The landmass's own fill stays away in both rounds; only the region at (150, 150)-(200,
        // 200) follows the flag.
        EXPECT_EQ(PixelAt(*bitmap, 300, 300), 0u);
        EXPECT_EQ(PixelAt(*bitmap, 190, 190), children ? 0xFF2288CCu : 0u);
    }
}

TEST_F(ViewExport, ProgressPassesItsStepsAndSkipStopsBeforeDrawing)
{
    auto& items = doc->GetDocVars().GetItems();
    for (int i = 0; i < 3; ++i)
        items.push_back(MakeLandmass(10.0f + 20 * i, 10, 10, 10));
    const int n = int(items.size());  // the map item and four landmasses
    ASSERT_EQ(n, 5);
    {
        RecordingProgress progress;
        auto bitmap = NewBitmap(600, 400);
        Gdiplus::Graphics g(bitmap.get());
        EXPECT_TRUE(RenderLayers(*view, g, kAllLayers, true, wxS("png"), &progress, 1, true));
        // The canvas's text comes at the dialog's first position.
        std::vector<int> expected = {0, 25, 45};
        // One step for each landmass after the map item: with n = 5 these are 54, 63, 72 and 81.
        for (int i = 1; i < n; ++i)
            expected.push_back(int(45 + 45 * i / n));
        std::vector<int> steps;
        // Drops only consecutive repeats, so a position that went backwards would still show up
        // and fail the comparison.
        for (int p : progress.positions)
            if (steps.empty() || p != steps.back())
                steps.push_back(p);
        EXPECT_EQ(steps, expected);
        ASSERT_FALSE(progress.messages.empty());
        EXPECT_EQ(progress.messages.front(), wxS("Rendering canvas..."));
        EXPECT_EQ(progress.messages.back(), wxS("Writting output..."));
    }
    {
        RecordingProgress progress;
        progress.PressSkip();
        ASSERT_TRUE(progress.WasSkipped());
        auto bitmap = NewBitmap(60, 40);
        Gdiplus::Graphics g(bitmap.get());
        EXPECT_FALSE(RenderLayers(*view, g, kAllLayers, true, wxS("jpeg"), &progress, 1, true));
        EXPECT_FALSE(RenderArea(g, wxS("jpeg"), &progress, true, Gdiplus::PointF(0, 0), 1));
        EXPECT_FALSE(RenderSelection(g, wxS("jpeg"), &progress, true, 1));
        // A jpeg render would have filled white first, so a pixel still at 0 shows that all three
        // calls stopped before even the background.
        EXPECT_EQ(PixelAt(*bitmap, 5, 5), 0u);
    }
}

TEST_F(ViewExport, TheSelectionDrawsSelectedLandmassesWholeAndSelectedChildrenAlone)
{
    Bitmap* cell = nullptr;
    auto& region = AddPaintedChild<CRegionItem>(*land, 150, 150, 50, 50, &cell, 0xFF2288CC);
    // Nothing selected: nothing drawn.
    {
        auto bitmap = NewBitmap(100, 100);
        Gdiplus::Graphics g(bitmap.get());
        EXPECT_FALSE(RenderSelection(g, wxS("png"), nullptr, false, 1));
    }
    // The selection is held in two places, the region's own flag and the landmass's list of
    // selected children; both are set here and both are undone further down.
    region.Select();
    land->AppendSelectedChild(&region);
    auto bitmap = NewBitmap(100, 100);
    {
        Gdiplus::Graphics g(bitmap.get());
        EXPECT_TRUE(RenderSelection(g, wxS("png"), nullptr, false, 1));
    }
    // The region alone, moved to the origin; no land fill around it.
    EXPECT_EQ(PixelAt(*bitmap, 40, 40), 0xFF2288CCu);
    // This pixel would be map point (210, 210), which is inside the landmass but outside the
    // region.
    EXPECT_EQ(PixelAt(*bitmap, 60, 60), 0u);

    region.Select(false);
    land->RemoveSelectedChild(&region);
    // The point lies on the landmass and clear of the region, and the region is deselected first,
    // so the landmass alone is selected.
    land->SetSelected(true, Gdiplus::PointF(300, 300), view->GetViewContext());
    ASSERT_TRUE(land->IsSelected());
    const ARGB landColour = LandAt(1);
    // The size of the landmass's bounds at scale 1, with its corner (100, 100) moved to the
    // origin.
    auto whole = NewBitmap(400, 250);
    {
        Gdiplus::Graphics g(whole.get());
        EXPECT_TRUE(RenderSelection(g, wxS("jpeg"), nullptr, false, 1));
    }
    // Map point (190, 190): the region is drawn with its landmass although it is no longer
    // selected itself.
    EXPECT_EQ(PixelAt(*whole, 90, 90), 0xFF2288CCu);
    EXPECT_EQ(PixelAt(*whole, 200, 200), landColour);
}

}  // namespace
