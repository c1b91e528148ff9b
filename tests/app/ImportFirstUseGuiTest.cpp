// A new user imports drawings: File > Import > SVG... into a new map, then
// File > Import > Shape Files... into that map, answering the dialogs as a
// person would; the map is saved, reopened and compared.
#include "items/base/ItemRegistry.h"
#include "library/MapTheme.h"
#include "records/ItemTypes.h"
#include "support/OddFiles.h"
#include "support/PictureDifference.h"
#include "support/RecordArchive.h"
#include "support/ShapeFileWriter.h"
#include "ui/ImportShapeDlg.h"
#include "ui/MiniMapWnd.h"
#include "ui/NewMapDlg.h"
#include "ui/SVGImportDlg.h"
#include "view/ViewEvents.h"

#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cstdio>

#include "app/FirstUseFixture.h"

namespace {

using qlmtest::FindChild;
using qlmtest::PumpUntil;
using qlmtest::firstuse::FirstUse;
using Gdiplus::PointF;
using Gdiplus::RectF;

constexpr int kImportSvg = 8017;
constexpr int kImportShapes = 8018;

std::vector<PointF> PointsOf(Gdiplus::GraphicsPath* path)
{
    return path ? path->GetPoints() : std::vector<PointF>();
}

RectF BoundsOf(Gdiplus::GraphicsPath* path)
{
    RectF bounds;
    if (path)
        path->GetBounds(&bounds);
    return bounds;
}

bool Near(const RectF& a, const RectF& b)
{
    return std::fabs(a.X - b.X) < 0.01 && std::fabs(a.Y - b.Y) < 0.01 && std::fabs(a.Width - b.Width) < 0.01 &&
           std::fabs(a.Height - b.Height) < 0.01;
}

// The file chooser takes the file once it has read its folder.
int ChooseFile(wxFileDialog* files, const wxString& file)
{
    files->SetPath(file);
    EXPECT_TRUE(qlmtest::PumpUntil([&] { return files->GetPath() == file; })) << file;
    return wxID_OK;
}

// The row of the tree with that text.
wxTreeItemId TreeRow(wxTreeCtrl* tree, const wxString& text)
{
    std::vector<wxTreeItemId> todo{tree->GetRootItem()};
    while (!todo.empty()) {
        const wxTreeItemId item = todo.back();
        todo.pop_back();
        if (item != tree->GetRootItem() && tree->GetItemText(item) == text)
            return item;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
            todo.push_back(c);
    }
    return wxTreeItemId();
}

class ImportFirstUse : public FirstUse {
protected:
    wxString WriteSvg()
    {
        const wxString file = wxString(m_home) + wxS("/Coast.svg");
        FILE* out = std::fopen(file.utf8_str(), "wb");
        EXPECT_NE(out, nullptr);
        if (!out)
            return file;
        std::fputs("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                   " <path id=\"coast\" fill=\"green\" d=\"M 100 100 L 300 100 L 300 250 L 100 250 Z\"/>\n"
                   " <path id=\"river\" stroke=\"blue\" d=\"M 150 150 L 200 180 L 260 170\"/>\n</svg>\n",
                   out);
        std::fclose(out);
        return file;
    }
    // The New Map dialog accepted as it is; any other dialog is a failure.
    static int AcceptNewMap(wxDialog* dialog)
    {
        if (dynamic_cast<CNewMapDlg*>(dialog)) {
            dialog->InitDialog();
            return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
        }
        ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
        return wxID_CANCEL;
    }
    // The import command run into a new map: whether the map's view came
    // and is ready; it becomes the test's view.
    bool ImportedIntoNewMap(int command)
    {
        Command(command);
        if (!PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }))
            return false;
        qlmtest::Settle();
        view = GetActiveView();
        return true;
    }
    // The shapes written as the shapefile shapes (a path without its
    // extension) and imported into a new map as regions, the dialogs
    // answered with OK: whether the map came.
    bool ImportedRegionsIntoNewMap(const std::string& shapes, const std::vector<qlmtest::ShapeParts>& parts)
    {
        return ImportedIntoNewMap(shapes, parts, 1);
    }
    // The same as items of the dialog's entry of that number (0 landmasses,
    // 1 regions).
    bool ImportedIntoNewMap(const std::string& shapes, const std::vector<qlmtest::ShapeParts>& parts, int itemType)
    {
        if (!qlmtest::WriteShapeFile(shapes, SHPT_POLYGON, parts))
            return false;
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
                return ChooseFile(files, wxString(shapes) + wxS(".shp"));
            if (dynamic_cast<CImportShapeDlg*>(dialog)) {
                qlmtest::Choose(dialog, CImportShapeDlg::ID_ITEM_TYPE, itemType);
                return qlmtest::PressButton(dialog, CImportShapeDlg::ID_OK);
            }
            return AcceptNewMap(dialog);
        });
        return ImportedIntoNewMap(kImportShapes);
    }
    // Small squares spread over the world, in degrees.
    static std::vector<qlmtest::ShapeParts> SquaresOverTheWorld()
    {
        std::vector<qlmtest::ShapeParts> squares;
        for (double x = -178; x < 170; x += 26)
            for (double y = 82; y > -76; y -= 22)
                squares.push_back({{{x, y}, {x + 8, y}, {x + 8, y - 7}, {x, y - 7}, {x, y}}});
        return squares;
    }
    void DragScrollingFarAndBack(const PointF& from);
    void ExpectAsReopened(const wxString& file);
    CLandmassItem* Root() { return static_cast<CLandmassItem*>(view->GetItemAt(0)); }
    std::vector<CItem*> Children(ItemType type)
    {
        std::vector<CItem*>* children = Root()->GetChildrenOfType(int(type));
        return children ? *children : std::vector<CItem*>();
    }
};

}  // namespace

TEST_F(ImportFirstUse, AnSvgBecomesANewMapAndAShapeFileAddsRegionsToIt)
{
    const wxString svg = WriteSvg();
    const std::string shapes = m_home + "/provinces";
    const qlmtest::ShapeParts west = {{{-100, 50}, {-90, 50}, {-90, 40}, {-100, 40}, {-100, 50}}};
    const qlmtest::ShapeParts middle = {{{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}}};
    const qlmtest::ShapeParts east = {{{50, -10}, {60, -10}, {60, -20}, {50, -20}, {50, -10}}};
    ASSERT_TRUE(qlmtest::WriteShapeFile(shapes, SHPT_POLYGON, {west, middle, east},
                                        {{"ID", FTInteger, {"1", "2", "3"}}}));

    std::vector<wxString> dialogs;
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        dialogs.push_back(dialog->GetTitle());
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            EXPECT_TRUE(files->HasFlag(wxFD_OPEN) && files->HasFlag(wxFD_FILE_MUST_EXIST));
            return ChooseFile(files, files->GetWildcard().Contains(wxS("*.svg")) ? svg
                                                                               : wxString(shapes) + wxS(".shp"));
        }
        if (dynamic_cast<CSVGImportDlg*>(dialog)) {
            // The second path becomes a river; the first stays a landmass.
            auto* list = FindChild<wxListBox>(dialog, CSVGImportDlg::ID_PATH_LIST);
            list->DeselectAll();
            list->SetSelection(1);
            wxCommandEvent picked(wxEVT_LISTBOX, CSVGImportDlg::ID_PATH_LIST);
            picked.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(picked);
            auto* tree = FindChild<wxTreeCtrl>(dialog, CSVGImportDlg::ID_TYPE_TREE);
            tree->SelectItem(TreeRow(tree, wxS("River")));
            return qlmtest::PressButton(dialog, CSVGImportDlg::ID_OK);
        }
        if (dynamic_cast<CImportShapeDlg*>(dialog)) {
            qlmtest::PickRadio(dialog, CImportShapeDlg::ID_CURRENT_MAP);
            qlmtest::PickRadio(dialog, CImportShapeDlg::ID_CUSTOM);
            FindChild<wxTextCtrl>(dialog, CImportShapeDlg::ID_PERCENT)->SetValue(wxS("100%"));
            qlmtest::Choose(dialog, CImportShapeDlg::ID_ITEM_TYPE, 1);
            return qlmtest::PressButton(dialog, CImportShapeDlg::ID_OK);
        }
        return AcceptNewMap(dialog);
    });

    // File > Import > SVG... into a new map.
    ASSERT_TRUE(ImportedIntoNewMap(kImportSvg));
    CAtlavantDoc* map = view->GetMapDocument();
    EXPECT_EQ(view->GetDocument()->GetTitle(), wxS("Coast"));
    EXPECT_TRUE(view->GetDocument()->IsModified());
    // The drawing is 200 x 150: the map is proposed at 500 x 500.
    EXPECT_EQ(map->GetDocVars().GetMapSettings().Size, wxSize(500, 500));
    ASSERT_EQ(view->GetItemCount(), 2);
    CItem* land = view->GetItemAt(1);
    EXPECT_EQ(land->GetType(), int(ItemType::Landmass));
    EXPECT_EQ(land->GetProperties()->GetName().GetName(), wxS("coast"));
    EXPECT_TRUE(Near(BoundsOf(land->GetPath()), RectF(0, 0, 200, 150)));
    std::vector<CItem*> rivers = Children(ItemType::River);
    ASSERT_EQ(rivers.size(), 1u);
    EXPECT_EQ(rivers[0]->GetProperties()->GetName().GetName(), wxS("river"));
    const std::vector<PointF> river = PointsOf(rivers[0]->GetPath());
    ASSERT_EQ(river.size(), 3u);
    EXPECT_EQ(river[0].X, 50.f);
    EXPECT_EQ(river[0].Y, 50.f);
    EXPECT_EQ(river[2].X, 160.f);
    EXPECT_EQ(river[2].Y, 70.f);

    // File > Import > Shape Files... into the open map, as regions.
    Command(kImportShapes);
    ASSERT_TRUE(PumpUntil([&] { return Children(ItemType::Region).size() == 3; }));
    std::vector<CItem*> regions = Children(ItemType::Region);
    for (size_t i = 0; i < regions.size(); ++i)
        EXPECT_EQ(regions[i]->GetProperties()->GetName().GetName(), wxString::Format(wxS("Region %zu"), i + 1));
    // The top-left corner of the data (100 W, 50 N) lands on the map's corner.
    EXPECT_TRUE(Near(BoundsOf(regions[0]->GetPath()), RectF(0, 0, 10, 10)));
    EXPECT_TRUE(Near(BoundsOf(regions[2]->GetPath()), RectF(150, 60, 10, 10)));
    // The import into the open map is one step of the history.
    EXPECT_TRUE(map->CanUndo());
    EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), wxS("Import Shape File")), 1);

    // Saved, reopened: the same items in the same places.
    std::vector<std::pair<wxString, RectF>> before;
    for (CItem* item : {land, rivers[0], regions[0], regions[1], regions[2]})
        before.emplace_back(item->GetProperties()->GetName().GetName(), BoundsOf(item->GetPath()));
    SaveCloseReopen(wxString(m_home) + wxS("/Coast.qlm"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetItemCount(), 2);
    rivers = Children(ItemType::River);
    regions = Children(ItemType::Region);
    ASSERT_EQ(rivers.size(), 1u);
    ASSERT_EQ(regions.size(), 3u);
    size_t k = 0;
    for (CItem* item : {view->GetItemAt(1), rivers[0], regions[0], regions[1], regions[2]}) {
        SCOPED_TRACE(before[k].first);
        EXPECT_EQ(item->GetProperties()->GetName().GetName(), before[k].first);
        EXPECT_TRUE(Near(BoundsOf(item->GetPath()), before[k].second));
        ++k;
    }
    wxRemoveFile(wxString(m_home) + wxS("/Coast.qlm"));
}

// A world map in longitude and latitude (360 x 169 degrees) imported as a new
// map: the import proposes the scale at which it fills a map of the size the
// new-map dialog starts from, with Fit usable, and the new map is made at
// that size with the continents spread over it.
TEST_F(ImportFirstUse, AWorldMapInDegreesBecomesANewMapLargeEnoughToDrawOn)
{
    const std::string world = m_home + "/world";
    const qlmtest::ShapeParts americas = {{{-180, 72}, {-30, 72}, {-35, -56}, {-80, -56}, {-180, 72}}};
    const qlmtest::ShapeParts eurafrica = {{{-20, 80}, {60, 80}, {50, -35}, {10, -35}, {-20, 80}}};
    const qlmtest::ShapeParts asia = {{{60, 85}, {180, 85}, {180, -84}, {110, -84}, {60, 85}}};
    ASSERT_TRUE(qlmtest::WriteShapeFile(world, SHPT_POLYGON, {americas, eurafrica, asia}));

    bool fitUsable = false;
    wxString proposedWidth, proposedHeight;
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            return ChooseFile(files, wxString(world) + wxS(".shp"));
        if (dynamic_cast<CImportShapeDlg*>(dialog)) {
            auto* fit = FindChild<wxRadioButton>(dialog, CImportShapeDlg::ID_FIT);
            fitUsable = fit->IsEnabled() && fit->GetValue();
            proposedWidth = FindChild<wxTextCtrl>(dialog, CImportShapeDlg::ID_WIDTH)->GetValue();
            proposedHeight = FindChild<wxTextCtrl>(dialog, CImportShapeDlg::ID_HEIGHT)->GetValue();
            return qlmtest::PressButton(dialog, CImportShapeDlg::ID_OK);
        }
        return AcceptNewMap(dialog);
    });
    ASSERT_TRUE(ImportedIntoNewMap(kImportShapes));
    EXPECT_TRUE(fitUsable);
    // The dialog proposes the size the new map is made at.
    EXPECT_EQ(proposedWidth, wxS("3748"));
    EXPECT_EQ(proposedHeight, wxS("1760"));
    const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
    EXPECT_EQ(size, wxSize(3748, 1760));
    // The map's own landmass, then the three continents.
    ASSERT_EQ(view->GetItemCount(), 4);
    std::vector<CItem*> continents;
    for (int i = 1; i < 4; ++i)
        continents.push_back(view->GetItemAt(i));
    RectF all = BoundsOf(continents[0]->GetPath());
    for (CItem* continent : continents)
        RectF::Union(all, all, BoundsOf(continent->GetPath()));
    EXPECT_NEAR(all.X, 0, 1);
    EXPECT_NEAR(all.Y, 0, 1);
    EXPECT_NEAR(all.Width, 3747.6, 2);
    EXPECT_NEAR(all.Height, 1759.3, 2);
}

// Regions imported into a new map are drawn by the map's first update: the
// map shows each of them, pixel for pixel as the same map opened from its
// file.
TEST_F(ImportFirstUse, RegionsImportedIntoANewMapShowAsTheMapOpenedFromItsFile)
{
    const std::string shapes = m_home + "/islands";
    std::vector<qlmtest::ShapeParts> squares;
    for (int i = 0; i < 3; ++i) {
        const double x = -150 + 100 * i, y = 40 - 30 * i;
        squares.push_back({{{x, y}, {x + 20, y}, {x + 20, y - 20}, {x, y - 20}, {x, y}}});
    }
    ASSERT_TRUE(ImportedRegionsIntoNewMap(shapes, squares));
    const std::vector<CItem*> regions = Children(ItemType::Region);
    ASSERT_EQ(regions.size(), 3u);
    const std::unique_ptr<Gdiplus::Bitmap> imported = RenderedMap();
    ASSERT_NE(imported, nullptr);
    const auto pixel = [](Gdiplus::Bitmap& map, const PointF& p) {
        Gdiplus::Color c;
        map.GetPixel(int(p.X), int(p.Y), &c);
        return c.GetValue();
    };
    // Outside the squares the map is as it is between them.
    const RectF first = BoundsOf(regions[0]->GetPath()), second = BoundsOf(regions[1]->GetPath());
    const PointF between((first.GetRight() + second.X) / 2, (first.Y + second.GetBottom()) / 2);
    for (CItem* region : regions) {
        const RectF box = BoundsOf(region->GetPath());
        EXPECT_NE(pixel(*imported, PointF(box.X + box.Width / 2, box.Y + box.Height / 2)), pixel(*imported, between))
            << "a region is not drawn";
    }

    SaveCloseReopen(wxString(m_home) + wxS("/islands.qlm"));
    ASSERT_NE(view, nullptr);
    const std::unique_ptr<Gdiplus::Bitmap> reopened = RenderedMap();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetWidth(), imported->GetWidth());
    ASSERT_EQ(reopened->GetHeight(), imported->GetHeight());
    int differing = 0;
    for (int y = 0; y < int(imported->GetHeight()); y += 2)
        for (int x = 0; x < int(imported->GetWidth()); x += 2)
            differing += pixel(*imported, PointF(float(x), float(y))) != pixel(*reopened, PointF(float(x), float(y)));
    EXPECT_EQ(differing, 0);
    wxRemoveFile(wxString(m_home) + wxS("/islands.qlm"));
}

// After a map made with a theme, shapes imported into a new map: the New
// Map dialog opens on that theme, and the landmasses take its look.
TEST_F(ImportFirstUse, ShapesImportedIntoANewMapTakeTheThemeOfTheLastNewMap)
{
    NewThemedMap(wxS("Cartography"));
    const std::string shapes = m_home + "/isles";
    ASSERT_TRUE(qlmtest::WriteShapeFile(shapes, SHPT_POLYGON, {{{{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}}}}));
    wxString shown;
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            return ChooseFile(files, wxString(shapes) + wxS(".shp"));
        if (dynamic_cast<CImportShapeDlg*>(dialog)) {
            qlmtest::Choose(dialog, CImportShapeDlg::ID_ITEM_TYPE, 0);
            return qlmtest::PressButton(dialog, CImportShapeDlg::ID_OK);
        }
        if (dynamic_cast<CNewMapDlg*>(dialog)) {
            dialog->InitDialog();
            shown = FindChild<wxChoice>(dialog, CNewMapDlg::ID_THEME)->GetStringSelection();
        }
        return AcceptNewMap(dialog);
    });
    ASSERT_TRUE(ImportedIntoNewMap(kImportShapes));
    EXPECT_EQ(shown, wxS("Cartography"));
    const CMapTheme theme = view->GetMapDocument()->GetTheme();
    EXPECT_EQ(theme.GetName(), wxS("Cartography"));
    ASSERT_EQ(view->GetItemCount(), 2);
    CItem* land = view->GetItemAt(1);
    const CItemProperties* look = theme.GetProperties(ItemType::Landmass);
    ASSERT_NE(look, nullptr);
    std::unique_ptr<CItemProperties> themed(look->Clone());
    // The records as the map file keeps them, the name aside.
    const auto bytes = [&](CItemProperties& record) {
        record.SetName(look->GetName());
        return qlmtest::WriteBinary([&](CMapArchive& archive) { record.Serialize(archive); });
    };
    EXPECT_EQ(bytes(*land->GetProperties()), bytes(*themed));
    const std::unique_ptr<CItem> plain = CItemRegistry::Instance().CreateItem(ItemType::Landmass);
    EXPECT_NE(bytes(*plain->GetProperties()), bytes(*themed)) << "the theme's look is the factory's";
}

// The theme chosen in an import's New Map dialog is the one File > New
// then offers, as after a map made through File > New.
TEST_F(ImportFirstUse, TheThemeChosenForAnImportsNewMapIsTheOneFileNewOffers)
{
    NewThemedMap(wxS("Cartography"));
    const std::string shapes = m_home + "/keep";
    ASSERT_TRUE(qlmtest::WriteShapeFile(shapes, SHPT_POLYGON, {{{{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}}}}));
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
                return ChooseFile(files, wxString(shapes) + wxS(".shp"));
            if (dynamic_cast<CImportShapeDlg*>(dialog))
                return qlmtest::PressButton(dialog, CImportShapeDlg::ID_OK);
            if (dynamic_cast<CNewMapDlg*>(dialog)) {
                dialog->InitDialog();
                qlmtest::firstuse::ChooseNewMapTheme(dialog, wxS("Dungeon"));
            }
            return AcceptNewMap(dialog);
        });
        ASSERT_TRUE(ImportedIntoNewMap(kImportShapes));
    }
    EXPECT_EQ(view->GetMapDocument()->GetTheme().GetName(), wxS("Dungeon"));
    wxString offered;
    qlmtest::UserHook user([&](wxDialog* dialog) {
        if (dynamic_cast<CNewMapDlg*>(dialog)) {
            dialog->InitDialog();
            offered = FindChild<wxChoice>(dialog, CNewMapDlg::ID_THEME)->GetStringSelection();
        }
        return int(wxID_CANCEL);
    });
    Command(wxID_NEW);
    EXPECT_EQ(offered, wxS("Dungeon"));
}

// A new map of many imported regions is drawn as it is shown: the part in
// the window first, a far part when scrolled to, the rest while the program
// waits for the user, the mini map following. Then it shows, in the mini map
// too, pixel for pixel as the same map opened from its file.
TEST_F(ImportFirstUse, ManyRegionsImportedIntoANewMapShowAsTheReopenedMapWhereverScrolledAndInTheMiniMap)
{
    // Squares over the world, several on the edges between the map's tiles.
    const std::string shapes = m_home + "/squares";
    std::vector<qlmtest::ShapeParts> squares;
    for (double x = -178; x < 170; x += 13)
        for (double y = 82; y > -76; y -= 11)
            squares.push_back({{{x, y}, {x + 8, y}, {x + 8, y - 7}, {x, y - 7}, {x, y}}});
    ASSERT_TRUE(ImportedRegionsIntoNewMap(shapes, squares));
    ASSERT_EQ(Children(ItemType::Region).size(), squares.size());
    view->PaintToBuffer();
    ASSERT_TRUE(Root()->OwesMapTiles()) << "the map is larger than what the window shows";
    const wxSize range = view->GetScrollRange();
    view->ScrollTo(range.x, range.y);
    view->PaintToBuffer();
    ASSERT_TRUE(PumpUntil([&] { return !Root()->OwesMapTiles(); })) << "the rest is drawn while idle";

    const auto miniMapDifference = [&]() -> std::string {
        CMiniMapWnd* mini = frame->GetMiniMapPane();
        wxCommandEvent update(MiniMapUpdateEvent);
        frame->ProcessWindowEvent(update);
        mini->RebuildPending();
        if (!mini->HasMap())
            return "no mini map";
        Gdiplus::Bitmap& image = *mini->GetImage();
        const wxSize size = view->GetMapSettings().Size;
        const std::unique_ptr<Gdiplus::Bitmap> whole = view->RenderMapArea(wxRect(size));
        if (!whole)
            return "no map";
        const std::unique_ptr<Gdiplus::Bitmap> reference =
            qlmtest::ScaledCopy(*whole, RectF(0, 0, float(size.x), float(size.y)), int(image.GetWidth()),
                                int(image.GetHeight()));
        return qlmtest::BlockDifference(image, *reference);
    };
    EXPECT_EQ(miniMapDifference(), "");
    const std::vector<uint32_t> imported = MapPicture();

    SaveCloseReopen(wxString(m_home) + wxS("/squares.qlm"));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Root()->OwesMapTiles()) << "an opened map is drawn whole";
    const std::vector<uint32_t> reopened = MapPicture();
    ASSERT_EQ(reopened.size(), imported.size());
    size_t differing = 0;
    for (size_t i = 0; i < imported.size(); ++i)
        differing += imported[i] != reopened[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(miniMapDifference(), "");
    wxRemoveFile(wxString(m_home) + wxS("/squares.qlm"));
}

// A drag of what lies at a map point in the window, the view scrolled to
// the map's far corner and back while the button is still down (as the
// wheel scrolls it): whether it moved.
void ImportFirstUse::DragScrollingFarAndBack(const PointF& from)
{
    CMapWindow* canvas = view->GetCanvas();
    wxUIActionSimulator sim;
    HoverMap(from);
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return canvas->HasCapture(); }));
    for (int step = 1; step <= 3; ++step) {
        const PointF p(from.X + 8 * step, from.Y + 4 * step);
        sim.MouseMove(canvas->ClientToScreen(CanvasPoint(p)));
        ASSERT_TRUE(PumpUntil([&] {
            const PointF c = view->GetViewContext().CursorPoint;
            return std::fabs(c.X - p.X) <= Reach() && std::fabs(c.Y - p.Y) <= Reach();
        })) << "move " << step;
    }
    ASSERT_TRUE(view->GetViewContext().Moving);
    const wxSize range = view->GetScrollRange();
    view->ScrollTo(range.x, range.y);
    view->PaintToBuffer();
    view->ScrollTo(0, 0);
    view->PaintToBuffer();
    ASSERT_TRUE(view->GetViewContext().Moving) << "the drag is still under way";
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return !canvas->HasCapture(); }));
    qlmtest::Flush();
}

// The map as it shows now, against the same map saved and opened again.
void ImportFirstUse::ExpectAsReopened(const wxString& file)
{
    ASSERT_TRUE(PumpUntil([&] { return !Root()->OwesMapTiles(); })) << "the rest is drawn while idle";
    const std::vector<uint32_t> shown = MapPicture();
    SaveCloseReopen(file);
    ASSERT_NE(view, nullptr);
    const std::vector<uint32_t> reopened = MapPicture();
    ASSERT_EQ(reopened.size(), shown.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        differing += shown[i] != reopened[i];
    EXPECT_EQ(differing, 0u);
    wxRemoveFile(file);
}

// Parts of a map first shown while a drag is under way (the view scrolled
// far and back during it) are drawn as dragged items are, and must not stay
// so: once the drag ends, the map shows pixel for pixel as the same map
// opened from its file. A new imported map paints its children as it first
// shows them: one of them dragged.
TEST_F(ImportFirstUse, APartFirstShownDuringADragShowsAsTheReopenedMapAfterIt)
{
    ASSERT_TRUE(ImportedRegionsIntoNewMap(m_home + "/dragged", SquaresOverTheWorld()));
    view->PaintToBuffer();
    ASSERT_TRUE(Root()->OwesMapTiles()) << "the map is larger than what the window shows";
    PickTool(wxS("Transform Tool (T)"));
    const std::vector<CItem*> regions = Children(ItemType::Region);
    ASSERT_FALSE(regions.empty());
    const RectF box = BoundsOf(regions[0]->GetPath());
    ASSERT_NO_FATAL_FAILURE(DragScrollingFarAndBack(PointF(box.X + box.Width / 2, box.Y + box.Height / 2)));
    ASSERT_TRUE(regions[0]->IsSelected());
    ASSERT_NE(BoundsOf(regions[0]->GetPath()).X, box.X) << "the region moved";
    ExpectAsReopened(wxString(m_home) + wxS("/dragged.qlm"));
}

// The same for an opened map, whose landmasses each build their pictures
// when first drawn: all of them selected and dragged together.
TEST_F(ImportFirstUse, LandmassesFirstDrawnDuringADragShowAsTheReopenedMapAfterIt)
{
    ASSERT_TRUE(ImportedIntoNewMap(m_home + "/lands", SquaresOverTheWorld(), 0));
    SaveCloseReopen(wxString(m_home) + wxS("/lands.qlm"));
    ASSERT_NE(view, nullptr);
    view->PaintToBuffer();
    PickTool(wxS("Transform Tool (T)"));
    Command(wxID_SELECTALL);
    ASSERT_GT(view->GetItemCount(), 2);
    CItem* first = view->GetItemAt(1);
    const RectF box = BoundsOf(first->GetPath());
    ASSERT_NO_FATAL_FAILURE(DragScrollingFarAndBack(PointF(box.X + box.Width / 2, box.Y + box.Height / 2)));
    ASSERT_NE(BoundsOf(first->GetPath()).X, box.X) << "the landmass moved";
    ExpectAsReopened(wxString(m_home) + wxS("/lands.qlm"));
}

// A named pipe chosen for either import (a user's slip, or a file made to
// catch the program) is refused at once with the words opening uses; the
// program never waits on it and makes no map.
TEST_F(ImportFirstUse, ANamedPipeIsRefusedAtOnceByBothImports)
{
    const std::string pipe = m_home + "/Coast.svg";
    // The home is the test program's: an earlier test may have left a
    // drawing of that name.
    std::remove(pipe.c_str());
    ASSERT_TRUE(qlmtest::MakeFifo(pipe));
    const std::string shapes = m_home + "/provinces";
    ASSERT_TRUE(qlmtest::WriteShapeFile(shapes, SHPT_POLYGON, {{{{0, 0}, {0, 1}, {1, 1}, {0, 0}}}}));
    ASSERT_EQ(std::remove((shapes + ".shx").c_str()), 0);
    ASSERT_TRUE(qlmtest::MakeFifo(shapes + ".shx"));
    std::vector<wxString> messages;
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            return ChooseFile(files, files->GetWildcard().Contains(wxS("*.svg")) ? wxString::FromUTF8(pipe)
                                                                               : wxString(shapes) + wxS(".shp"));
        messages.push_back(qlmtest::MessageOf(dialog));
        return wxID_OK;
    });
    CQLMView* before = GetActiveView();
    Command(kImportSvg);
    Command(kImportShapes);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], wxS("Cannot open \"") + wxString::FromUTF8(pipe) + wxS("\": it is not a regular file"));
    EXPECT_EQ(messages[1], wxS("Cannot open \"") + wxString(shapes) + wxS(".shp\": it is not a regular file"));
    EXPECT_EQ(GetActiveView(), before);
}

// A shape file in a code page nothing here converts from says so before
// its import goes on (its names are then read as ISO 8859-1).
TEST_F(ImportFirstUse, AShapeFileInACodePageNotKnownHereSaysSo)
{
    const std::string shapes = m_home + "/oldnames";
    ASSERT_TRUE(qlmtest::WriteShapeFile(shapes, SHPT_POLYGON, {{{{0, 0}, {0, 1}, {1, 1}, {0, 0}}}},
                                        {{"name", FTString, {"K\xfcste"}}}, "NO-SUCH-PAGE"));
    std::vector<wxString> messages;
    bool importDialog = false;
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            return ChooseFile(files, wxString(shapes) + wxS(".shp"));
        if (dynamic_cast<CImportShapeDlg*>(dialog)) {
            importDialog = true;
            return wxID_CANCEL;
        }
        messages.push_back(qlmtest::MessageOf(dialog));
        return wxID_OK;
    });
    CQLMView* before = GetActiveView();
    Command(kImportShapes);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], wxS("The texts of \"") + wxString(shapes) +
                               wxS(".shp\" are in the code page \"NO-SUCH-PAGE\", which cannot be converted here: "
                                   "they are read as ISO 8859-1 (Latin-1)."));
    EXPECT_TRUE(importDialog);
    EXPECT_EQ(GetActiveView(), before);
}
