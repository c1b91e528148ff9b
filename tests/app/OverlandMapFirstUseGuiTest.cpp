// An overland map edited as a cartographer edits it, each step seen through
// the main frame: the window's pixels are held to the same map rendered
// headless (a renderer of the document alone, as an export draws it), and
// the mini map's to the window's map picture shrunk to its scale, compared
// by the mean colour of small blocks, which the sampling of a zoomed
// picture leaves alike but a missing landmass or a river drawn otherwise
// does not.
#include "app/MainFrameWx.h"
#include "document/TestDocument.h"
#include "items/river/RiverItem.h"
#include "items/river/RiverProperties.h"
#include "maprender/MapRenderer.h"
#include "ui/GridOptionsDlg.h"
#include "ui/MiniMapWnd.h"
#include "ui/ProjectionDlg.h"
#include "view/ViewCommandIds.h"

#include <wx/menu.h>

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "app/FirstUseFixture.h"
#include "document/SampleMapItems.h"
#include "support/UsingSourceResources.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kProjectionOptions = 8080;
constexpr int kFitToScreen = 8101;

class OverlandMapFirstUse : public FirstUse {
protected:
    void OpenSample()
    {
        const wxString file = qlmtest::ShippedSampleMap(wxS(QLM_SOURCE_RESOURCES));
        ASSERT_NE(frame->GetDocumentManager()->CreateDocument(file, wxDOC_SILENT), nullptr);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        view = GetActiveView();
        qlmtest::Flush();
    }
    // Zoomed about a map point given in fractions of the map.
    void ZoomAbout(double zoom, double across, double down)
    {
        const wxSize size = view->GetMapSettings().Size;
        view->Commands().Zoom().ZoomAboutPoint(PointF(float(size.x * across), float(size.y * down)), zoom);
        qlmtest::Flush();
    }

    // The blocks of kBlock x kBlock canvas pixels, over the map, whose mean
    // colour lies more than kLevels in a channel from that of the same map
    // area of the map rendered headless at the window's zoom.
    static constexpr int kBlock = 8;
    static constexpr int kLevels = 24;
    struct Apart {
        int blocks = 0, differing = 0;
    };
    Apart WindowAgainstHeadless()
    {
        const std::vector<Gdiplus::ARGB> window = PaintedWhole();
        const wxSize canvas = view->GetCanvas()->GetClientSize();
        const wxSize size = view->GetMapSettings().Size;
        const double zoom = view->GetZoom();
        const int w = int(std::ceil(size.x * zoom)), h = int(std::ceil(size.y * zoom));
        Gdiplus::Bitmap headless(w, h, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&headless);
            CMapRenderer apart(view->GetMapDocument(), frame->GetTextureLibrary(), frame->GetBorderLibrary());
            EXPECT_TRUE(apart.RenderLayers(g, kAllLayers, true, wxS("png"), zoom, nullptr));
        }
        const std::vector<Gdiplus::ARGB> rendered = qlmtest::AllPixels(headless);
        Apart apart;
        for (int by = 0; by + kBlock <= canvas.y; by += kBlock)
            for (int bx = 0; bx + kBlock <= canvas.x; bx += kBlock) {
                double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
                bool inside = true;
                for (int y = by; y < by + kBlock && inside; ++y)
                    for (int x = bx; x < bx + kBlock && inside; ++x) {
                        const PointF p = view->DeviceToMap(PointF(x + 0.5f, y + 0.5f));
                        const int hx = int(std::floor(p.X * zoom)), hy = int(std::floor(p.Y * zoom));
                        inside = p.X >= 0 && p.Y >= 0 && hx < w && hy < h;
                        if (!inside)
                            break;
                        const Gdiplus::ARGB c = window[size_t(y) * size_t(canvas.x) + size_t(x)];
                        const Gdiplus::ARGB d = rendered[size_t(hy) * size_t(w) + size_t(hx)];
                        for (int k = 0; k < 3; ++k) {
                            a[k] += (c >> (8 * k)) & 0xFF;
                            b[k] += (d >> (8 * k)) & 0xFF;
                        }
                    }
                if (!inside)
                    continue;
                ++apart.blocks;
                for (int k = 0; k < 3; ++k)
                    if (std::abs(a[k] - b[k]) > kLevels * kBlock * kBlock) {
                        ++apart.differing;
                        break;
                    }
            }
        return apart;
    }
    void ExpectWindowAsHeadless(const char* when)
    {
        const Apart apart = WindowAgainstHeadless();
        EXPECT_GT(apart.blocks, 100) << when;
        EXPECT_LE(apart.differing, apart.blocks / 50) << when << ": " << apart.differing << " of " << apart.blocks
                                                      << " blocks differ";
    }

    // The mini map's picture, once it shows the map as it is now: the map
    // painted whole, and a rebuild the mini map's timer waits for run.
    Gdiplus::Bitmap* MiniMap()
    {
        CMiniMapWnd* mini = frame->GetMiniMapPane();
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        qlmtest::Flush();
        if (mini->IsRebuildPending())
            mini->RebuildPending();
        EXPECT_TRUE(PumpUntil([&] { return mini->GetImage() != nullptr && !mini->IsRebuildPending(); }));
        return mini->GetImage();
    }
    // The shipped sample and its art are read from the source tree.
    qlmtest::UsingSourceResources m_resources;
};

// Map > Projection Options..., Winkel Tripel over 60 to 20 degrees north
// and 30 west to 40 east, applied to the map's items: the sample's coast
// is carried far past the map, beyond the largest picture a landmass may
// keep of itself, and the window still shows its land.
TEST_F(OverlandMapFirstUse, AProjectionThatCarriesTheCoastFarPastTheMapLeavesTheLandShown)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    std::vector<wxString> told;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            if (dynamic_cast<wxMessageDialog*>(dialog)) {
                told.push_back(qlmtest::MessageOf(dialog));
                return int(wxID_YES);
            }
            dialog->InitDialog();
            qlmtest::Choose(dialog, ID_PROJECTION_TYPE, 4);
            const std::pair<int, const char*> fields[] = {
                {ID_PROJECTION_LAT_TOP, "60"},   {ID_PROJECTION_LAT_BOTTOM, "20"}, {ID_PROJECTION_LAT_INTERVAL, "10"},
                {ID_PROJECTION_LONG_LEFT, "-30"}, {ID_PROJECTION_LONG_RIGHT, "40"}, {ID_PROJECTION_LONG_INTERVAL, "10"},
            };
            for (const auto& [id, text] : fields)
                qlmtest::FindChild<wxTextCtrl>(dialog, id)->SetValue(wxString::FromUTF8(text));
            qlmtest::FindChild<wxComboBox>(dialog, ID_PROJECTION_LABEL_SIZE)->SetValue(wxS("60"));
            return qlmtest::PressButton(dialog, ID_PROJECTION_OK);
        });
        Command(kProjectionOptions);
    }
    ASSERT_EQ(told.size(), 2u) << "the question, then the points set on the edge";
    ASSERT_EQ(view->GetMapDocument()->GetDocVars().GetProjectionSettings().ProjectionType, 4);
    // The continent now reaches past what one picture may hold.
    bool pastPicture = false;
    for (int i = 1; i < view->GetItemCount(); ++i) {
        const RectF b = view->GetItemAt(i)->GetBounds(false);
        pastPicture = pastPicture || !Gdiplus::Bitmap::IsAllocatable(std::ceil(b.Width), std::ceil(b.Height));
    }
    ASSERT_TRUE(pastPicture);

    Command(kFitToScreen);
    ExpectWindowAsHeadless("fitted to the window");
    ZoomAbout(1.0, 0.2, 0.3);
    ExpectWindowAsHeadless("at 100 %");
    Command(kUndo);
    Command(kRedo);
    ExpectWindowAsHeadless("after Undo and Redo");
    view = ReopenAfterSaving(view, wxString(m_home) + wxS("/projected.qlm"));
    ASSERT_NE(view, nullptr);
    Command(kFitToScreen);
    ExpectWindowAsHeadless("saved and opened again");
}

// The sample's rivers given the look of the program's theme (a blue band
// with dark outlines), and their Shoreline ticked: the mini map, which
// draws each landmass at its own scale (as it does a large continent whose
// composite is kept in tiles), shows thin bank lines in the water, nearly
// as it shows the rivers without them, and no dark band over the water.
TEST_F(OverlandMapFirstUse, TheMiniMapDrawsRiversWithShorelinesAsThinBanksInTheWater)
{
    const qlmtest::ScopedTiledCompositePixels tiled(128.0 * 128.0);
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    const auto miniMapWithShorelines = [&](bool shorelines) {
        int rivers = 0;
        for (int i = 0; i < view->GetItemCount(); ++i) {
            CParentItem* top = CParentItem::AsParent(view->GetItemAt(i));
            for (CItem* river : *top->GetChildrenOfType(int(ItemType::River))) {
                CRiverProperties record = *static_cast<CRiverProperties*>(river->GetProperties());
                record.SetSize(8);
                record.SetEndSize(20);
                CSolidFillProp water = record.GetSolidFill();
                water.SetShow(true);
                water.SetColor(0xFF5A8DAE);
                record.SetSolidFill(water);
                COutlineProp banks = record.GetOutline();
                banks.SetShow(true);
                banks.SetSize(2);
                banks.SetColor(0xFF1F3C5A);
                record.SetOutline(banks);
                record.SetShowShorelines(shorelines);
                record.SetShorelizeSize(1);
                record.SetShorelineColor(0xFF000000);
                river->ApplyProperties(&record);
                ++rivers;
            }
            top->RebuildComposite(false, wxString());
        }
        EXPECT_GT(rivers, 0);
        Gdiplus::Bitmap* mini = MiniMap();
        return mini ? qlmtest::AllPixels(*mini) : std::vector<Gdiplus::ARGB>();
    };
    const std::vector<Gdiplus::ARGB> without = miniMapWithShorelines(false);
    const std::vector<Gdiplus::ARGB> with = miniMapWithShorelines(true);
    ASSERT_EQ(with.size(), without.size());
    ASSERT_FALSE(with.empty());
    // Faint banks darken the water by a part of what a line a pixel wide
    // would; a dark band takes most of its colour.
    size_t apart = 0;
    for (size_t i = 0; i < with.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (std::abs(int((with[i] >> (8 * k)) & 0xFF) - int((without[i] >> (8 * k)) & 0xFF)) > 3 * kLevels) {
                ++apart;
                break;
            }
    EXPECT_EQ(apart, 0u) << apart << " pixels of the mini map darkened by the rivers' shorelines";
}

// A landmass picked and Edit Shape taken with O: the land shows as it did,
// in the window and in the mini map, before any point is moved.
TEST_F(OverlandMapFirstUse, EditShapeKeepsTheEditedLandmasssLandShown)
{
    CLandmassItem* land = DrawSelectedPentagon(200);
    ASSERT_NE(land, nullptr);
    const auto windowAt = [&](const std::vector<Gdiplus::ARGB>& window, const PointF& p) {
        const wxPoint at = CanvasPoint(p);
        return window[size_t(at.y) * size_t(view->GetCanvas()->GetClientSize().x) + size_t(at.x)];
    };
    const auto miniAt = [&](const PointF& p) {
        Gdiplus::Bitmap* mini = MiniMap();
        const double scale = frame->GetMiniMapPane()->GetScale();
        return mini ? qlmtest::PixelAt(*mini, int(p.X * scale), int(p.Y * scale)) : Gdiplus::ARGB(0);
    };
    const PointF inland(centre.X + 40, centre.Y + 30);
    const Gdiplus::ARGB shownBefore = windowAt(PaintedWhole(), inland);
    const Gdiplus::ARGB miniBefore = miniAt(inland);

    TypeOnCanvas(wxS("o"));
    ASSERT_TRUE(PumpUntil([&] { return view->GetViewContext().ShowsShapePoints(); }));
    const auto rgb = [](Gdiplus::ARGB c) {
        return qlmtest::Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    };
    EXPECT_TRUE(Same(rgb(windowAt(PaintedWhole(), inland)), rgb(shownBefore))) << "the window";
    EXPECT_TRUE(Same(rgb(miniAt(inland)), rgb(miniBefore))) << "the mini map";
}

// Map > Grid Options... and Map > Projection Options..., each accepted on a
// new map that shows neither, then Edit > Undo: the window is as before,
// the menu's Show Grid and Show Projection Overlay unticked; Redo shows
// them again. Map > Show Grid alone marks the map modified, which the file
// keeps.
TEST_F(OverlandMapFirstUse, UndoOfTheGridAndProjectionOptionsGivesBackWhatWasShown)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    ASSERT_FALSE(doc->GetGrid().IsShown());
    ASSERT_FALSE(doc->GetProjection().IsShown());
    const auto ticked = [&](int id) {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        return item && item->IsChecked();
    };
    const std::vector<Gdiplus::ARGB> plain = PaintedWhole();
    struct Case {
        const char* name;
        int command, shown;
        std::function<bool()> isShown;
    };
    const Case cases[] = {
        {"grid", int(ID_GRID_OPTIONS), int(ID_SHOW_GRID), [&] { return doc->GetGrid().IsShown(); }},
        {"projection", kProjectionOptions, int(ID_PROJECTION_OVERLAY),
         [&] { return doc->GetProjection().IsShown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            qlmtest::UserHook user([&](wxDialog* dialog) {
                if (dynamic_cast<wxMessageDialog*>(dialog))
                    return int(wxID_YES);
                dialog->InitDialog();
                return qlmtest::PressButton(dialog, c.command == kProjectionOptions ? int(ID_PROJECTION_OK)
                                                                                     : int(ID_GRID_OK));
            });
            Command(c.command);
        }
        ASSERT_TRUE(c.isShown());
        EXPECT_TRUE(ticked(c.shown));
        const std::vector<Gdiplus::ARGB> shown = PaintedWhole();
        EXPECT_NE(shown, plain);
        Command(kUndo);
        EXPECT_FALSE(c.isShown());
        EXPECT_FALSE(ticked(c.shown));
        EXPECT_TRUE(PaintedWhole() == plain) << "undone, the window shows what it showed before";
        Command(kRedo);
        EXPECT_TRUE(c.isShown());
        EXPECT_TRUE(PaintedWhole() == shown);
        Command(kUndo);
    }

    // Show Grid alone on a saved map: modified, and File > Save writes the
    // grid shown.
    const wxString file = wxString(m_home) + wxS("/shown grid.qlm");
    view = ReopenAfterSaving(view, file);
    ASSERT_NE(view, nullptr);
    doc = view->GetMapDocument();
    ASSERT_FALSE(doc->GetGrid().IsShown());
    ASSERT_FALSE(view->GetDocument()->IsModified());
    Command(ID_SHOW_GRID);
    ASSERT_TRUE(doc->GetGrid().IsShown());
    EXPECT_TRUE(view->GetDocument()->IsModified());
    Command(wxID_SAVE);
    wxDocument* document = view->GetDocument();
    document->Modify(false);
    ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));
    ASSERT_NE(frame->GetDocumentManager()->CreateDocument(file, wxDOC_SILENT), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    EXPECT_TRUE(GetActiveView()->GetMapDocument()->GetGrid().IsShown());
}

}  // namespace
