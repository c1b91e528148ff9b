// A new user's first map: the program's frame started with a fresh home
// folder and a fixed random seed, a new map, the Landmass Tool picked in the
// tool palette and a pentagon drawn with real pointer input on the canvas;
// then what the map holds, what the window shows, and the same again after
// the map went through a file of each form. Then the first edit of that
// landmass: selected, moved with the Transform tool, undone, redone and kept
// through both file forms.
#include <gtest/gtest.h>

#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/UpdateMgr.h"
#include "items/base/ItemRegistry.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/BoundaryItem.h"
#include "items/region/RegionItem.h"
#include "items/river/RiverItem.h"
#include "items/river/RiverToolSettings.h"
#include "items/river/StreamItem.h"
#include "items/label/TextBlock.h"
#include "items/road/RailroadItem.h"
#include "items/road/RoadItem.h"
#include "items/road/SearouteItem.h"
#include "items/water/LakeItem.h"
#include "document/TestDocument.h"
#include "map/GuidelineItem.h"
#include "map/MapSettings.h"
#include "map/MeasureToolItem.h"
#include "map/CanvasProperties.h"
#include "render/DataFolders.h"
#include "render/gdiplus/GdiPlus.h"
#include "render/Utilities.h"
#include "records/ToolTable.h"
#include "ui/FeatureCatalog.h"
#include "ui/FeatureListDialogs.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/NewListDlg.h"
#include "ui/RelinkImageDlg.h"
#include "ui/PresetPaletteWnd.h"
#include "ui/PropertiesWndWx.h"
#include "ui/PropertyPanel.h"
#include "ui/NewMapDlg.h"
#include "ui/MetadataDlg.h"
#include "ui/MiniMapWnd.h"
#include "ui/NotesEditDlg.h"
#include "ui/NotesListDlg.h"
#include "ui/ReducePointsDlg.h"
#include "ui/AddGuidelineDlg.h"
#include "ui/ColorPaletteDlg.h"
#include "ui/GuidelineOptionsDlg.h"
#include "ui/LineStyleCombo.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/LayersWnd.h"
#include "ui/RenameDlg.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/ToolWnd.h"
#include "ui/panels/AreaPropPanel.h"
#include "ui/panels/FeaturePropPanel.h"
#include "render/PictureCanvas.h"
#include "support/ListClicks.h"
#include "ui/panels/LandmassPropPanel.h"
#include "ui/panels/RailroadPropPanel.h"
#include "ui/panels/RoadPropPanel.h"
#include "ui/panels/TravelroutePropPanel.h"
#include "ui/toolbars/LakeToolbar.h"
#include "ui/toolbars/LandmassToolbar.h"
#include "ui/toolbars/MeasureToolbar.h"
#include "ui/toolbars/PointsEditToolbar.h"
#include "ui/toolbars/RegionToolbar.h"
#include "ui/toolbars/ZoomToolbar.h"
#include "ui/TutorialWnd.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColorControl.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/AtlavantDocManager.h"
#include "view/ItemNames.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/RedrawQueue.h"
#include "view/ViewChange.h"
#include "view/ViewCommandIds.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/combobox.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sstream.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/regex.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramFrameTest.h"
#include "support/TreePoints.h"

using Gdiplus::PointF;
using qlmtest::PumpUntil;

#include "app/FirstUseFixture.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

TEST_F(FirstUse, APentagonDrawnWithTheLandmassToolSurvivesBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();

    // One landmass with a fractal coast: far more points than clicks.
    EXPECT_EQ(view->GetItemCount(), itemsBefore + 1);
    ASSERT_NE(land->GetPath(), nullptr);
    EXPECT_GT(land->GetPath()->GetPointCount(), 50);
    EXPECT_EQ(view->GetInProgressItem(int(ItemType::Landmass))->GetPointCount(), 0);
    // One undo step records the addition.
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), stepBefore + 1);
    const CUndoRecord step = doc->GetUndoHistory().GetRecord(doc->GetUndoHistory().GetNewest());
    EXPECT_EQ(step.Action, UNDO_ACTION_ADD);
    EXPECT_EQ(step.Subject, UNDO_SUBJECT_LANDMASS);
    EXPECT_EQ(view->GetViewContext().ToolId, TOOL_LANDMASS);

    // The window: land inside the coast (below the middle, where the
    // landmass's name "Landmass n" is written), the canvas well outside it.
    EXPECT_EQ(land->GetProperties()->GetName().GetName(), wxS("Landmass 1"));
    const Gdiplus::ARGB canvasColour = 0xFF000000u | view->GetCanvasProperties().GetFill().GetColor();
    const PointF inland(centre.X, centre.Y + 100);
    const PointF outside(centre.X, centre.Y + 300);
    EXPECT_EQ(ShownAt(inland, kLandFill), kLandFill);
    EXPECT_EQ(ShownAt(outside, canvasColour), canvasColour);

    view->PaintToBuffer();
    // The map as the view renders it, every unit of it.
    const wxSize mapSize = view->GetMapSettings().Size;
    const std::vector<Gdiplus::ARGB> pixels = Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    ASSERT_FALSE(pixels.empty());
    const LandmassRecord drawn = Record(*land);
    CheckEachReopenedForm([&](int index) {
        const LandmassRecord read = Record(*view->GetItemAt(index));
        EXPECT_EQ(read.points, drawn.points);
        EXPECT_EQ(read.types, drawn.types);
        EXPECT_TRUE(*static_cast<CLandmassProperties*>(read.properties.get()) ==
                    *static_cast<CLandmassProperties*>(drawn.properties.get()));
        EXPECT_EQ(read.name, drawn.name);
        view->PaintToBuffer();
        EXPECT_TRUE(Pixels(view->RenderMapArea(wxRect(mapSize)).get()) == pixels);
        EXPECT_EQ(ShownAt(inland, kLandFill), kLandFill);
    });
}

// File > Open starts on a filter that shows the maps of both file forms,
// and a map saved in the XML form opens from it as the user picks it.
// The first save of a new map proposes the home's "Documents" folder where
// the desktop names no documents folder of its own.
TEST_F(FirstUse, TheFirstSaveProposesTheHomesDocumentsFolder)
{
    // No list of the user's folders: the fresh home's configuration only.
    const char* const config = getenv("XDG_CONFIG_HOME");
    const std::string oldConfig = config ? config : "";
    unsetenv("XDG_CONFIG_HOME");
    const wxString documents = wxString(m_home) + wxS("/Documents");
    ASSERT_TRUE(wxMkdir(documents));
    NewMap();
    wxString proposed;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                qlmtest::PumpUntil([&] { return !files->GetDirectory().empty(); });
                proposed = files->GetDirectory();
            }
            return int(wxID_CANCEL);
        });
        Command(wxID_SAVE);
    }
    if (config)
        setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    EXPECT_TRUE(wxFileName::DirName(proposed).SameAs(wxFileName::DirName(documents))) << proposed;
    wxRmdir(documents);
}

TEST_F(FirstUse, FileOpenShowsBothFileFormsFirstAndOpensAnXmlMap)
{
    ASSERT_NE(DrawPentagon(), nullptr);
    const int items = view->GetItemCount();
    const wxString file = wxString(m_home) + wxS("/pentagon.qlmx");
    wxDocument* document = view->GetDocument();
    view = nullptr;
    ASSERT_TRUE(document->OnSaveDocument(file));
    ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));

    wxString wildcard;
    int filter = -1;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files)
                return int(wxID_CANCEL);
            wildcard = files->GetWildcard();
            filter = files->GetFilterIndex();
            files->SetPath(file);
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == file; }));
            return int(wxID_OK);
        });
        Command(wxID_OPEN);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    }
    // The filter shown first names patterns that take both forms.
    const wxArrayString parts = wxSplit(wildcard, '|', '\0');
    ASSERT_GE(parts.size(), 2u) << wildcard;
    EXPECT_EQ(filter, 0);
    const wxArrayString patterns = wxSplit(parts[1], ';', '\0');
    for (const wxString name : {wxS("pentagon.qlm"), wxS("pentagon.qlmx")})
        EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(),
                                [&](const wxString& pattern) { return wxMatchWild(pattern, name, false); }))
            << name << " under " << parts[0];
    view = GetActiveView();
    EXPECT_EQ(view->GetDocument()->GetFilename(), file);
    EXPECT_EQ(view->GetItemCount(), items);

    // Save As on the XML map lists the XML maps, its own file among them.
    wxString shown;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                const wxArrayString filters = wxSplit(files->GetWildcard(), '|', '\0');
                const size_t pattern = size_t(files->GetFilterIndex()) * 2 + 1;
                if (pattern < filters.size())
                    shown = filters[pattern];
            }
            return int(wxID_CANCEL);
        });
        Command(wxID_SAVEAS);
    }
    EXPECT_TRUE(wxMatchWild(shown, wxS("pentagon.qlmx"), false)) << shown;
}

// The River Tool on the new landmass, as a new user draws rivers: a click
// inland and one on the coast make a tapered river whose mouth opens the
// coast; a click with Alt starts a branch; with the tool's Delta option a
// river fans out at the coast. Both file forms keep paths, widths and
// pixels.
TEST_F(FirstUse, RiversDrawnToTheCoastOpenItAndSurviveBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    PickTool(wxS("River Tool"));
    std::vector<CItem*>* rivers = land->GetChildrenOfType(int(ItemType::River));
    ASSERT_NE(rivers, nullptr);
    // The coast nearest the point at the given angle (degrees) and distance
    // from the centre.
    const auto coastAt = [&](double degrees, double distance) {
        const double a = degrees * M_PI / 180;
        return CUtilities::GetNearestPathPoint(
            land->GetPath(), PointF(Gdiplus::REAL(centre.X + distance * std::cos(a)),
                                    Gdiplus::REAL(centre.Y + distance * std::sin(a))));
    };
    const auto inland = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    const auto drawn = [&](size_t count) { return PumpUntil([&] { return rivers->size() == count; }); };
    const auto figures = [](CItem* item) { return Gdiplus::GraphicsPathIterator(item->GetPath()).GetSubpathCount(); };

    // A source inland, then the coast below it.
    const PointF mouth = coastAt(90, 170);
    ClickMap(inland(0, 40));
    ClickMap(mouth);
    ASSERT_TRUE(drawn(1));
    CItem* first = rivers->back();
    EXPECT_EQ(figures(first), 1);
    EXPECT_EQ(first->GetBranchSizes(), std::vector<int>{6});
    EXPECT_EQ(first->GetBranchEndSizes(), std::vector<int>{6});

    // A branch: Alt held on the second click.
    ClickMap(inland(60, -40));
    {
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_ALT);
        qlmtest::Flush();
        ClickMap(inland(110, 10));
        sim.KeyUp(WXK_ALT);
        qlmtest::Flush();
    }
    ClickMap(coastAt(18, 170));
    ASSERT_TRUE(drawn(2));
    EXPECT_EQ(figures(rivers->back()), 2);
    EXPECT_EQ(rivers->back()->GetBranchSizes().size(), 2u);

    // With Delta the river fans out into arms where it meets the coast.
    auto* tool = dynamic_cast<CRiverToolSettings*>(frame->GetToolSettings(TOOL_RIVER));
    ASSERT_NE(tool, nullptr);
    tool->Delta = true;
    tool->Branches = 3;
    ClickMap(inland(-60, 0));
    ClickMap(coastAt(162, 170));
    ASSERT_TRUE(drawn(3));
    const int arms = figures(rivers->back());
    EXPECT_EQ(arms, 4);
    EXPECT_EQ(rivers->back()->GetBranchSizes().size(), size_t(arms));

    // On the map: the band of the first river in its fill colour, and its
    // mouth cut through the coastline, which stays dark elsewhere.
    view->PaintToBuffer();
    const wxSize mapSize = view->GetMapSettings().Size;
    const std::vector<Gdiplus::ARGB> pixels = Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    ASSERT_EQ(pixels.size(), size_t(mapSize.x) * size_t(mapSize.y));
    const auto at = [&](const PointF& p) { return pixels[size_t(p.Y) * size_t(mapSize.x) + size_t(p.X)]; };
    const auto brightness = [](Gdiplus::ARGB c) { return int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF); };
    const std::vector<PointF> course = first->GetPath()->GetPoints();
    const Gdiplus::ARGB water = at(course[course.size() / 2]);
    EXPECT_LE(std::abs(brightness(water) - brightness(0xFF71725D)), 30) << std::hex << water;
    EXPECT_GT(brightness(at(course.back())), 150) << std::hex << at(course.back());
    EXPECT_LT(brightness(at(coastAt(-90, 200))), 60);

    struct RiverRecord {
        std::vector<PointF> points;
        std::vector<int> sizes, endSizes;
    };
    const auto records = [](const std::vector<CItem*>& list) {
        std::vector<RiverRecord> out;
        for (CItem* river : list)
            out.push_back({river->GetPath()->GetPoints(), river->GetBranchSizes(), river->GetBranchEndSizes()});
        return out;
    };
    const std::vector<RiverRecord> before = records(*rivers);
    CheckEachReopenedForm([&](int index) {
        auto* read = static_cast<CLandmassItem*>(view->GetItemAt(index));
        const std::vector<RiverRecord> after = records(*read->GetChildrenOfType(int(ItemType::River)));
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].points, before[i].points);
            EXPECT_EQ(after[i].sizes, before[i].sizes);
            EXPECT_EQ(after[i].endSizes, before[i].endSizes);
        }
        view->PaintToBuffer();
        EXPECT_TRUE(Pixels(view->RenderMapArea(wxRect(mapSize)).get()) == pixels);
    });
}

// The drawn pentagon, picked with the Select tool, moved 25 pixels right and 15 down with
// the Transform tool, undone and redone with the frame's commands, and kept
// moved through both file forms.
TEST_F(FirstUse, TheDrawnLandmassIsSelectedMovedUndoneRedoneAndKeptMoved)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    const int k = unitsPerPixel;
    ASSERT_DOUBLE_EQ(view->GetZoom(), 1.0 / k);
    const wxPoint shift(25, 15);  // (+25k, +15k) on the map
    CAtlavantDoc* doc = view->GetMapDocument();
    CMapWindow* canvas = view->GetCanvas();
    const int index = view->GetItemCount() - 1;
    const RectF before = land->GetBounds(false);
    const wxRect onScreen = view->MapToDeviceRect(DRAW_MAP_AREA, before);
    wxRect room = wxRect(onScreen).Inflate(20);
    ASSERT_TRUE(FreeCanvasRect().Contains(room));
    room.Offset(shift);
    ASSERT_TRUE(FreeCanvasRect().Contains(room));
    const Shot plain = Take();
    wxUIActionSimulator sim;
    auto moveTo = [&](const PointF& p) {
        const wxPoint at = CanvasPoint(p);
        sim.MouseMove(canvas->ClientToScreen(at));
        return PumpUntil([&] {
            const PointF c = view->GetViewContext().CursorPoint;
            return std::fabs(c.X - p.X) <= Reach() && std::fabs(c.Y - p.Y) <= Reach();
        });
    };

    // The Select tool from the palette; a click inside selects the
    // landmass, and its frame shows around it.
    PickTool(wxS("Select Tool (V)"));
    ASSERT_TRUE(moveTo(centre));
    sim.MouseClick(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return land->IsSelected(); }));
    const Shot selected = Take();
    EXPECT_LT(Matching(plain, selected, wxRect(onScreen).Inflate(12)), 0.999) << "no selection frame shows";
    // Away from the landmass nothing changed.
    EXPECT_GT(Matching(plain, selected, wxRect(onScreen.x, onScreen.GetBottom() + 30, 80, 20)), 0.99);

    // The Transform tool drags it by (+25k, +15k): one undo step.
    PickTool(wxS("Transform Tool (T)"));
    ASSERT_TRUE(land->IsSelected());
    const Shot grabbed = Take();
    const int steps = doc->GetUndoHistory().GetNewest();
    const Gdiplus::GraphicsPath* path = land->GetPath();
    std::vector<PointF> outline = path->GetPoints();
    ASSERT_TRUE(moveTo(centre));
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return canvas->HasCapture(); }));
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(moveTo(PointF(centre.X + 5 * k * i, centre.Y + 3 * k * i))) << "step " << i;
        ASSERT_TRUE(PumpUntil([&] { return std::fabs(land->GetBounds(false).X - (before.X + 5 * k * i)) < 0.01; }))
            << "step " << i;
    }
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return doc->GetUndoHistory().GetNewest() == steps + 1 && !canvas->HasCapture(); }));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Landmass"));
    const std::vector<PointF> moved = land->GetPath()->GetPoints();
    ASSERT_EQ(moved.size(), outline.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(moved[i].X, outline[i].X + 25 * k, 0.01) << i;
        EXPECT_NEAR(moved[i].Y, outline[i].Y + 15 * k, 0.01) << i;
    }

    // On the screen the landmass with its frame lies 25 pixels right and 15
    // down.
    const Shot afterMove = Take();
    const wxRect shape = wxRect(onScreen).Inflate(8);
    EXPECT_GT(Matching(grabbed, afterMove, shape, shift), 0.98);
    EXPECT_LT(Matching(grabbed, afterMove, shape), 0.9);

    // Undo puts the same landmass back with the old pixels; Redo moves it
    // again.
    Command(kUndo);
    ASSERT_EQ(view->GetItemCount(), index + 1);
    EXPECT_EQ(view->GetItemAt(index), land);
    EXPECT_EQ(land->GetPath()->GetPoints(), outline);
    const Shot undone = Take();
    EXPECT_GT(Matching(land->IsSelected() ? grabbed : plain, undone, shape), 0.98);
    Command(kRedo);
    EXPECT_EQ(view->GetItemAt(index), land);
    EXPECT_EQ(land->GetPath()->GetPoints(), moved);
    const Shot redone = Take();
    EXPECT_GT(Matching(land->IsSelected() ? grabbed : plain, redone, shape, shift), 0.98);

    // Saved in either form, closed and reopened, the outline stays moved.
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(wxString(m_home) + wxS("/pentagon.") + extension);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetItemCount(), index + 1);
        EXPECT_EQ(view->GetItemAt(index)->GetPath()->GetPoints(), moved);
    }
}

}  // namespace

namespace {

// The drawn landmass renamed through Edit > "Rename...": the dialog shows
// its name, the map and the event the layers tree takes carry the new one,
// and one Undo brings the old name back.
TEST_F(FirstUse, TheDrawnLandmassIsRenamedAndUndoBringsTheOldNameBack)
{
    CLandmassItem* land = DrawSelectedPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const int id = land->GetId();
    const wxString oldName = land->GetProperties()->GetName().GetName();
    const int steps = doc->GetUndoHistory().GetNewest();

    std::vector<wxString> renamed;
    frame->Bind(ItemRenamedEvent, [&](CLayerNodeEvent& event) {
        renamed.push_back(event.GetNode().GetName());
        event.Skip();
    });
    wxString shown;
    {
        qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
            auto* rename = dynamic_cast<CRenameDlg*>(dialog);
            ASSERT_NE(rename, nullptr);
            shown = rename->GetNameField()->GetValue();
            rename->GetNameField()->SetValue(wxS("Isle of Fen"));
        });
        Command(ID_RENAME);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Rename")});
    }
    EXPECT_EQ(shown, oldName);
    EXPECT_EQ(view->FindItemById(id)->GetProperties()->GetName().GetName(), wxS("Isle of Fen"));
    EXPECT_EQ(renamed, std::vector<wxString>{wxS("Isle of Fen")});
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Name Landmass"));

    Command(kUndo);
    EXPECT_EQ(doc->GetUndoHistory().GetCurrent(), steps) << doc->GetUndoMenuLabel();
    EXPECT_EQ(view->FindItemById(id)->GetProperties()->GetName().GetName(), oldName);
    EXPECT_EQ(view->FindItemById(id), land);
}

// The drawn landmass thinned through Tools > "Reduce Points..." with a range
// of 4.0: the dialog's range reaches the item, the user reads the counts,
// the step is one undo step, and Undo brings every point back. The pentagon
// is small enough that the anchors of its fractal coast lie closer than the
// range.
TEST_F(FirstUse, TheDrawnLandmassLosesPointsWithReducePointsAsOneStep)
{
    CLandmassItem* land = DrawSelectedPentagon(80);
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const int id = land->GetId();
    const std::vector<PointF> before = land->GetPath()->GetPoints();
    const int steps = doc->GetUndoHistory().GetNewest();

    wxUpdateUIEvent enabled(ID_REDUCE_POINTS);
    view->ProcessEvent(enabled);
    EXPECT_TRUE(enabled.GetEnabled());
    std::vector<wxString> told;
    // The dialog proposes the range that Advanced Settings shows.
    EXPECT_EQ(frame->GetAdvancedSettings().GetReducePointsRange(), double(0.6f));
    wxString proposed;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* reduce = dynamic_cast<CReducePointsDlg*>(dialog)) {
                proposed = reduce->GetRangeField()->GetValue();
                reduce->GetRangeField()->SetValue(wxS("4.0"));
                return qlmtest::PressButton(reduce, ID_REDUCE_POINTS_OK);
            }
            told.push_back(qlmtest::MessageOf(dialog));
            return wxID_OK;
        });
        Command(ID_REDUCE_POINTS);
        EXPECT_EQ(user.Answered(), (std::vector<wxString>{wxS("Reduce Points"), wxS("Quillmere")}));
    }
    EXPECT_EQ(proposed, wxS("0.6"));
    CItem* reduced = view->FindItemById(id);
    ASSERT_NE(reduced, nullptr);
    const std::vector<PointF> after = reduced->GetPath()->GetPoints();
    EXPECT_LT(after.size(), before.size());
    EXPECT_GE(after.size(), 3u);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], wxString::Format(wxS("Reduce points successful:\n  Original Point Count: %d\n  Final Point "
                                            "Count: %d\n"),
                                        int(before.size()), int(after.size())));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Reduce Points Landmass"));

    Command(kUndo);
    EXPECT_EQ(doc->GetUndoHistory().GetCurrent(), steps);
    EXPECT_EQ(view->FindItemById(id)->GetPath()->GetPoints(), before);

    // Cancel changes nothing; with nothing selected the command says that
    // nothing could be simplified.
    ClickMap(centre);
    ASSERT_TRUE(view->FindItemById(id)->IsSelected());
    CAdvancedSettingsRecord advanced = frame->GetAdvancedSettings();
    advanced.SetReducePointsRange(2.5);
    frame->SetAdvancedSettings(advanced);
    for (bool selected : {true, false}) {
        if (!selected)
            Command(8029);  // Edit > Deselect
        told.clear();
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* reduce = dynamic_cast<CReducePointsDlg*>(dialog)) {
                EXPECT_EQ(reduce->GetRangeField()->GetValue(), wxS("2.5"));
                EXPECT_EQ(reduce->GetSpinButton()->GetValue(), 25);
                if (selected)
                    return wxID_CANCEL;
                reduce->GetRangeField()->SetValue(wxS("4.0"));
                return qlmtest::PressButton(reduce, ID_REDUCE_POINTS_OK);
            }
            told.push_back(qlmtest::MessageOf(dialog));
            return wxID_OK;
        });
        Command(ID_REDUCE_POINTS);
        EXPECT_EQ(doc->GetUndoHistory().GetCurrent(), steps) << selected;
        EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1) << selected;
        EXPECT_EQ(view->FindItemById(id)->GetPath()->GetPoints(), before) << selected;
        EXPECT_EQ(told, selected ? std::vector<wxString>{}
                                 : std::vector<wxString>{wxS("Reduce points operation was not able to simplify shape")});
    }
}

// Two corners and Escape, or two corners and another tool, make no
// landmass: a coast between two points encloses nothing, whatever the
// fractal makes of it. Three corners do.
TEST_F(FirstUse, TwoCornersMakeNoLandmassOnAnyWayOut)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const wxRect free = FreeCanvasRect();
    const PointF middle =
        view->DeviceToMap(PointF(Gdiplus::REAL(free.width / 2), Gdiplus::REAL(free.height / 2)));
    const PointF a(middle.X - 150, middle.Y - 100), b(middle.X + 150, middle.Y + 100), c(middle.X - 150, middle.Y + 100);
    const int items = view->GetItemCount();
    const int steps = doc->GetUndoHistory().GetNewest();
    CItem* drawing = view->GetInProgressItem(int(ItemType::Landmass));

    PickTool(wxS("Landmass Tool"));
    ClickMap(a);
    ClickMap(b);
    ASSERT_GT(drawing->GetPointCount(), 2);  // the fractal coast between them
    PressEscape();
    EXPECT_EQ(view->GetItemCount(), items);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps);
    EXPECT_EQ(drawing->GetPointCount(), 0);

    PickTool(wxS("Landmass Tool"));
    ClickMap(a);
    ClickMap(b);
    PickTool(wxS("Select Tool (V)"));
    EXPECT_EQ(view->GetItemCount(), items);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps);

    PickTool(wxS("Landmass Tool"));
    ClickMap(a);
    ClickMap(b);
    ClickMap(c);
    PressEscape();
    EXPECT_EQ(view->GetItemCount(), items + 1);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
}

// The new user's round: a landmass drawn, then every tool of the palette
// picked in turn and the Landmass Tool again. The tools that would leave
// invisible items cannot be picked, nothing is added, and no hint of a tool
// stays painted on the map once another tool is picked.
TEST_F(FirstUse, SwitchingThroughEveryToolLeavesNoItemAndNoHintBehind)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const int items = view->GetItemCount();
    const int steps = doc->GetUndoHistory().GetNewest();

    // The landmass tool offers to follow the new coast: its hint shows at
    // the pointer.
    frame->GetToolSettings(TOOL_LANDMASS)->Following = true;
    const std::vector<PointF> coast = land->GetPath()->GetPoints();
    ASSERT_FALSE(coast.empty());
    HoverMap(coast[coast.size() / 3]);
    ASSERT_TRUE(PumpUntil([&] { return view->GetActionHint().GetText().StartsWith(wxS("Click to Start")); }))
        << view->GetActionHint().GetText();
    // The hint is on the screen; picking another tool takes it away.
    PickTool(wxS("Select Tool (V)"));
    EXPECT_EQ(StaleTraces(), 0);

    CToolWnd* palette = frame->GetToolPalette();
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        SCOPED_TRACE(FindToolInfo(tool)->name);
        const wxString name = wxGetTranslation(FindToolInfo(tool)->tooltip);
        if (!CItemRegistry::Instance().IsToolAvailable(tool)) {
            EXPECT_FALSE(palette->GetToolButton(tool)->IsEnabled());
            continue;
        }
        PickTool(name);
        // The pointer on open map, as a user trying the tool moves it.
        const PointF away(centre.X, centre.Y + 260);
        HoverMap(away);
        EXPECT_EQ(StaleTraces(), 0);
    }
    PickTool(wxS("Landmass Tool"));
    EXPECT_EQ(view->GetItemCount(), items);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps);
}

// The properties pane follows what the user does: the landmass picked with
// the Select tool shows its panel with the landmass drawn in the preview;
// the Landmass tool on empty map shows the tool's defaults; items of two
// types show no panel.
TEST_F(FirstUse, ThePropertiesPaneFollowsTheSelectionAndTheTool)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_NE(pane, nullptr);

    PickTool(wxS("Select Tool (V)"));
    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return land->IsSelected(); }));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Landmass Properties"); }))
        << pane->GetPaneCaption();
    EXPECT_EQ(frame->GetAuiManager().GetPane(pane).caption, wxS("Landmass Properties"));
    CPropertyPanel* panel = pane->GetPanel(int(ItemType::Landmass));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->GetItemIds(), std::vector<int32_t>{land->GetId()});
    // The preview draws the landmass sample: land below a quarter of its
    // height, the white ground above it.
    CItemPreviewStatic* preview = panel->GetPreview();
    ASSERT_TRUE(PumpUntil([&] { return preview->PaintPreview() && preview->GetCachedBitmap(); }));
    Gdiplus::Bitmap* picture = preview->GetCachedBitmap();
    const int w = int(picture->GetWidth()), h = int(picture->GetHeight());
    Gdiplus::Color above, below;
    picture->GetPixel(w / 2, h / 8, &above);
    picture->GetPixel(w / 2, h * 3 / 4, &below);
    EXPECT_EQ(above.GetValue(), 0xFFFFFFFFu);
    EXPECT_NE(below.GetValue(), 0xFFFFFFFFu);

    // The Landmass tool, a click on empty map: the tool's defaults.
    PickTool(wxS("Landmass Tool"));
    ClickMap(PointF(centre.X, centre.Y + 260));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Landmass Tool Properties"); }))
        << pane->GetPaneCaption();
    PressEscape();

    // Two items of different types selected: no panel.
    PickTool(wxS("Select Tool (V)"));
    CLandmassItem* base = static_cast<CLandmassItem*>(view->GetItemAt(0));
    auto& region = qlmtest::AddChild<CRegionItem>(*base, centre.X - 10, centre.Y - 10, 20, 20);
    region.SetId(987654);
    const CViewContext context(view->GetViewContext());
    land->SetSelected(true, PointF(-1, -1), context);
    base->SelectChild(&region, PointF(0, 0), context, true);
    wxCommandEvent changed(SelectionChangedEvent);
    frame->ProcessWindowEvent(changed);
    qlmtest::Flush();
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Properties"));
    EXPECT_EQ(pane->GetShownPanel(), nullptr);
}

// The panes keep in step with what a new user does: the Landmass Tool shows
// its defaults under the next default name; while corners are clicked the
// Edit menu offers Undo Segment and Ctrl+Z takes the last corner back; a
// click on the landmass drawn before selects it in the layers tree and the
// properties pane; View > Full Screen hides every pane and toolbar but
// keeps the map, and Escape brings the same layout back.
TEST_F(FirstUse, ThePanesFollowTheToolTheDrawingTheSelectionAndFullScreen)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    const int landIndex = view->GetItemCount() - 1;
    CPropertiesWndWx* properties = frame->GetPropertiesPane();
    PickTool(wxS("Select Tool (V)"));
    PickTool(wxS("Landmass Tool"));
    EXPECT_EQ(properties->GetPaneCaption(), wxS("Landmass Tool Properties"));
    const int counter = view->Commands().Names().GetNameCounter(int(ItemType::Landmass), false);
    EXPECT_GE(counter, 2);  // "Landmass 1" is on the map
    const wxString next = wxString::Format(wxS("Landmass %d"), counter);
    EXPECT_EQ(view->GetDefaultProperties(int(ItemType::Landmass))->GetName().GetName(), next);
    CItem* drawing = view->GetInProgressItem(int(ItemType::Landmass));
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetProperties()->GetName().GetName(), next);

    // Three corners, then Undo from the keyboard: the third goes, the
    // history stays where it was.
    const int step = view->GetMapDocument()->GetUndoHistory().GetCurrent();
    const float d = 40.0f * float(unitsPerPixel);
    ClickMap(PointF(centre.X - d, centre.Y - d));
    ClickMap(PointF(centre.X + d, centre.Y - d));
    ClickMap(PointF(centre.X, centre.Y + d));
    // The default pen draws each side as a fractal line: the corners are
    // those of the base path.
    ASSERT_EQ(drawing->GetBasePath()->GetPointCount(), 3);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    bar->UpdateMenus();
    wxMenuItem* undo = bar->FindItem(kUndo);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetItemLabelText(), wxS("Undo Segment"));
    EXPECT_TRUE(undo->IsEnabled());
    view->GetCanvas()->SetFocus();
    qlmtest::Flush();
    wxUIActionSimulator sim;
    sim.Char('z', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return drawing->GetBasePath()->GetPointCount() == 2; }));
    const PointF last = drawing->GetLastPoint();
    EXPECT_NEAR(last.X, centre.X + d, Reach());
    EXPECT_NEAR(last.Y, centre.Y - d, Reach());
    EXPECT_EQ(view->GetMapDocument()->GetUndoHistory().GetCurrent(), step);
    PressEscape();

    // The landmass drawn before, clicked with the Select Tool.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(PointF(centre.X, centre.Y - 150));
    ASSERT_TRUE(PumpUntil([&] { return land->IsSelected(); }));
    CLayersWnd* layers = frame->GetLayersPane();
    ASSERT_TRUE(PumpUntil([&] { return layers->GetCurrentNode().GetRootIndex() == landIndex; }));
    EXPECT_EQ(layers->GetCurrentNode().GetItemType(), int(ItemType::Landmass));
    EXPECT_EQ(layers->GetTree()->GetSelectedItems().size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return properties->GetPaneCaption() == wxS("Landmass Properties"); }));
    EXPECT_EQ(properties->GetPanel(int(ItemType::Landmass))->GetItemIds(), std::vector<int32_t>{land->GetId()});

    // Full screen: every pane and toolbar hidden, the Pan tool current;
    // Escape on the map: the layout as it was. The map at full size,
    // scrolled to its far corner, a place the larger canvas cannot keep.
    AtFullSizeAboutCentre();
    const wxSize range = view->GetScrollRange();
    view->ScrollTo(range.x, range.y);
    qlmtest::Flush();
    const wxPoint place = view->GetScrollPosition();
    ASSERT_GT(place.x, 0);
    ASSERT_GT(place.y, 0);
    const wxSize clientBefore = view->GetCanvas()->GetClientSize();
    const PointF cornerBefore =
        view->DeviceToMap(PointF(Gdiplus::REAL(clientBefore.x - 1), Gdiplus::REAL(clientBefore.y - 1)));
    wxAuiManager& aui = frame->GetAuiManager();
    const wxString layout = aui.SavePerspective();
    const wxSize canvasBefore = view->GetCanvas()->GetSize();
    Command(8102);
    EXPECT_TRUE(frame->IsFullScreen());
    // The map shows, in at least the room it had beside the panes.
    ASSERT_TRUE(PumpUntil([&] { return view->GetCanvas()->IsShownOnScreen(); })) << "no map on the screen";
    qlmtest::Flush();
    EXPECT_GE(view->GetCanvas()->GetSize().x, canvasBefore.x);
    EXPECT_GE(view->GetCanvas()->GetSize().y, canvasBefore.y);
    EXPECT_EQ(frame->GetViewContext().ToolId, TOOL_PAN);
    for (wxWindow* pane : std::initializer_list<wxWindow*>{layers, properties, frame->GetToolPalette(),
                                                           frame->GetMiniMapPane(), frame->GetPresetPane()})
        EXPECT_FALSE(aui.GetPane(pane).IsShown()) << aui.GetPane(pane).name;
    for (int toolbar = 0; toolbar < TOOLBAR_COUNT; ++toolbar)
        EXPECT_FALSE(aui.GetPane(frame->GetToolbar(MainToolbar(toolbar))).IsShown()) << toolbar;
    view->GetCanvas()->SetFocus();
    qlmtest::Flush();
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsFullScreen(); }));
    qlmtest::Flush();
    // The panes where they were; their captions follow what they show.
    const auto placed = [](wxString perspective) {
        wxRegEx(wxS("caption=[^;]*;")).ReplaceAll(&perspective, wxString());
        return perspective;
    };
    EXPECT_EQ(placed(aui.SavePerspective()), placed(layout));
    EXPECT_TRUE(aui.GetPane(layers).IsShown());
    for (wxWindow* pane : std::initializer_list<wxWindow*>{properties, frame->GetPresetPane()})
        EXPECT_EQ(aui.GetPane(pane).caption, pane->GetLabel());
    // The map where it was, at the zoom it had.
    ASSERT_TRUE(PumpUntil([&] { return view->GetCanvas()->GetClientSize() == clientBefore; }));
    EXPECT_EQ(view->GetZoom(), 1.0);
    EXPECT_EQ(view->GetScrollPosition(), place);
    const PointF cornerAfter =
        view->DeviceToMap(PointF(Gdiplus::REAL(clientBefore.x - 1), Gdiplus::REAL(clientBefore.y - 1)));
    EXPECT_EQ(cornerAfter.X, cornerBefore.X);
    EXPECT_EQ(cornerAfter.Y, cornerBefore.Y);

    // After a drawing tool the panes show the Pan tool's, under their
    // captions, not the drawing tool's captions the layout was saved with.
    PickTool(wxS("Landmass Tool"));
    ASSERT_TRUE(PumpUntil([&] { return properties->GetPaneCaption() == wxS("Landmass Tool Properties"); }));
    Command(8102);
    ASSERT_TRUE(frame->IsFullScreen());
    view->GetCanvas()->SetFocus();
    qlmtest::Flush();
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsFullScreen(); }));
    qlmtest::Flush();
    EXPECT_EQ(frame->GetViewContext().ToolId, TOOL_PAN);
    EXPECT_EQ(properties->GetShownPanel(), nullptr);
    EXPECT_EQ(aui.GetPane(properties).caption, wxS("Properties"));
    EXPECT_EQ(aui.GetPane(frame->GetPresetPane()).caption, wxS("Presets"));
}

// A new user's map from the new-map dialog: File > New, the name "Coast"
// and the A4 preset typed and picked, OK; a landmass drawn; Map > Setup
// makes the map 500 pixels wider around its centre, which moves the land
// half of that and is one step "Change Map"; Undo takes it back; the map's
// settings come back equal from the XML file.
TEST_F(FirstUse, ANewA4MapIsSetUpWiderAroundItsCentreUndoneAndSaved)
{
    const auto field = [](wxDialog* dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id)); };
    const auto pick = [](wxDialog* dialog, int id, const wxString& entry) {
        auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(id));
        choice->SetSelection(choice->FindString(entry));
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    };
    std::vector<wxString> dialogs;
    qlmtest::UserHook newMap([&](wxDialog* dialog) {
        dialogs.push_back(dialog->GetTitle());
        if (!dynamic_cast<CNewMapDlg*>(dialog))
            return int(wxID_OK);
        dialog->InitDialog();
        field(dialog, CNewMapDlg::ID_NAME)->SetValue(wxS("Coast"));
        pick(dialog, CNewMapDlg::ID_PRESET, wxS("A4"));
        return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
    });
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(dialogs, std::vector<wxString>{wxS("New Map")});
    CAtlavantDoc* doc = view->GetMapDocument();
    ASSERT_NE(frame->GetNotebook(), nullptr);
    EXPECT_EQ(view->GetDocument()->GetTitle(), wxS("Coast"));
    // Drawn on, so marked modified.
    EXPECT_EQ(frame->GetNotebook()->GetPageText(size_t(frame->GetNotebook()->GetSelection())), wxS("Coast*"));
    EXPECT_EQ(view->GetMapSettings().Size, wxSize(2480, 3507));
    const LandmassRecord drawn = Record(*land);
    const int id = land->GetId();
    const int steps = doc->GetUndoHistory().GetNewest();

    {
        qlmtest::UserHook setup([&](wxDialog* dialog) {
            if (!dynamic_cast<CNewMapDlg*>(dialog))
                return int(wxID_YES);
            dialog->InitDialog();
            dialogs.push_back(dialog->GetTitle());
            // A4 was given in millimetres.
            pick(dialog, CNewMapDlg::ID_WIDTH_UNIT, wxS("pixels"));
            field(dialog, CNewMapDlg::ID_WIDTH)->SetValue(wxS("2980"));
            return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
        });
        Command(8070);
    }
    EXPECT_EQ(dialogs.back(), wxS("Map Setup"));
    EXPECT_EQ(view->GetMapSettings().Size.GetWidth(), 2980);
    const LandmassRecord moved = Record(*view->FindItemById(id));
    ASSERT_EQ(moved.points.size(), drawn.points.size());
    for (size_t i = 0; i < drawn.points.size(); ++i) {
        EXPECT_FLOAT_EQ(moved.points[i].X, drawn.points[i].X + 250) << i;
        EXPECT_FLOAT_EQ(moved.points[i].Y, drawn.points[i].Y) << i;
    }
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_NE(menus, nullptr);
    menus->UpdateMenus();
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));
    EXPECT_TRUE(menus->GetLabel(kUndo).StartsWith(wxS("Undo Change Map"))) << menus->GetLabel(kUndo);

    Command(kUndo);
    EXPECT_EQ(view->GetMapSettings().Size, wxSize(2480, 3507));
    EXPECT_EQ(Record(*view->FindItemById(id)).points, drawn.points);

    const CMapSettings settings = view->GetMapSettings();
    const wxString path = wxString(m_home) + wxS("/pentagon.qlmx");
    wxDocument* document = view->GetDocument();
    ASSERT_TRUE(document->OnSaveDocument(path));
    view = nullptr;
    ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));
    ASSERT_NE(frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    EXPECT_TRUE(GetActiveView()->GetMapSettings() == settings);
}

}  // namespace

namespace {

// A new user's tour of the Map, Edit and View commands on two drawn
// landmasses: the snap mode's radio mark, the look copied from one
// landmass onto the other, the ruler units, the map's title, a note written
// in the notes list and editor, the mini map showing both and scrolling the
// view; then the map saved, closed and opened again with its look, title and
// note.
TEST_F(FirstUse, TheMapCommandsNotesAndMiniMapOfTwoLandmassesSurviveTheFile)
{
    CLandmassItem* first = DrawPentagon();
    ASSERT_NE(first, nullptr);
    // A second, smaller landmass to the right of the first (within the
    // canvas on the smallest screen too).
    const PointF right(centre.X + 280, centre.Y);
    const int before = view->GetItemCount();
    for (int k = 0; k <= 5; ++k) {
        const double a = -M_PI / 2 + (k % 5) * 2 * M_PI / 5;
        ClickMap(PointF(Gdiplus::REAL(right.X + 70 * std::cos(a)), Gdiplus::REAL(right.Y + 70 * std::sin(a))));
    }
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == before + 1; }));
    qlmtest::Flush();
    const int secondIndex = before;
    CItem* second = view->GetItemAt(secondIndex);
    CAtlavantDoc* doc = view->GetMapDocument();

    // Map > Snap Mode > Center: its entry carries the radio mark.
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    Command(ID_SNAP_CENTER);
    bar->UpdateMenus();
    ASSERT_NE(bar->FindItem(ID_SNAP_CENTER), nullptr);
    EXPECT_TRUE(bar->FindItem(ID_SNAP_CENTER)->IsChecked());
    EXPECT_FALSE(bar->FindItem(ID_SNAP_OFF)->IsChecked());

    // The first landmass gets a look of its own (as its properties would
    // give it); Copy Properties on it, Paste Properties on the second.
    auto* look = static_cast<CLandmassProperties*>(first->GetProperties());
    look->SetOpacity(55);
    COutlineProp outline = look->GetOutline();
    outline.SetSize(outline.GetSize() + 4);
    look->SetOutline(outline);
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_CHANGE, {first->GetId()}, PointF(0, 0),
                                      Gdiplus::SizeF(1, 1)));
    const int lookOpacity = look->GetOpacity();
    const int lookOutline = look->GetOutline().GetSize();
    const wxString secondName = second->GetProperties()->GetName().GetName();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(centre);
    ASSERT_TRUE(first->IsSelected());
    Command(ID_COPY_PROPERTIES);
    ClickMap(right);
    ASSERT_TRUE(second->IsSelected());
    const int steps = doc->GetUndoHistory().GetNewest();
    Command(ID_PASTE_PROPERTIES);
    auto* taken = static_cast<CLandmassProperties*>(second->GetProperties());
    EXPECT_EQ(taken->GetOpacity(), lookOpacity);
    EXPECT_EQ(taken->GetOutline().GetSize(), lookOutline);
    EXPECT_EQ(taken->GetName().GetName(), secondName) << "the name is never pasted";
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Landmass"));

    // View > Ruler Units > Inches.
    Command(ID_RULER_INCHES);
    EXPECT_EQ(frame->GetRulerUnit(), int(RULER_INCHES));
    EXPECT_EQ(int(doc->GetRuler().GetUnit()), int(RULER_INCHES));

    // Map > Metadata...: a title typed, OK.
    {
        qlmtest::UserHook user([](wxDialog* dialog) {
            auto* title = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ID_METADATA_TITLE));
            if (title)
                title->SetValue(wxS("Northern Reaches"));
            return qlmtest::PressButton(dialog, wxID_OK);
        });
        Command(ID_METADATA);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Metadata")});
    }
    EXPECT_EQ(doc->GetDocVars().GetMetadata().GetTitle(), wxS("Northern Reaches"));

    // Edit > Item Notes...: New, a note typed, OK; the list again, Close.
    {
        int lists = 0;
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (dynamic_cast<CNotesListDlg*>(dialog))
                return ++lists == 1 ? qlmtest::PressButton(dialog, ID_NOTES_NEW) : wxID_CANCEL;
            if (auto* editor = dynamic_cast<CNotesEditDlg*>(dialog)) {
                editor->GetBody()->SetFocus();
                editor->GetBody()->WriteText(wxS("Fishing boats winter here."));
                return wxID_OK;
            }
            return wxID_CANCEL;
        });
        Command(ID_ITEM_NOTES);
        ASSERT_TRUE(PumpUntil([&] { return lists == 2; }));
        EXPECT_EQ(user.Answered().size(), 3u);
    }
    ASSERT_EQ(second->GetNotes().size(), 1u);
    EXPECT_EQ(second->GetNotes()[0].GetTitle(), wxS("Untitled 1"));
    EXPECT_TRUE(doc->IsModified());

    // The mini map shows both landmasses.
    CMiniMapWnd* mini = frame->GetMiniMapPane();
    ASSERT_NE(mini, nullptr);
    view->PaintToBuffer();
    wxCommandEvent update(MiniMapUpdateEvent);
    frame->ProcessWindowEvent(update);
    if (mini->IsRebuildPending())
        mini->RebuildPending();
    ASSERT_TRUE(mini->HasMap());
    // The view's bitmap has the whole map at a pixel a unit.
    const auto miniPixel = [&](const PointF& p) -> Gdiplus::ARGB {
        const int x = int(std::lround(p.X * mini->GetScale()));
        const int y = int(std::lround(p.Y * mini->GetScale()));
        Gdiplus::Bitmap* image = mini->GetImage();
        if (x < 0 || y < 0 || x >= int(image->GetWidth()) || y >= int(image->GetHeight()))
            return 0;
        return qlmtest::PixelAt(*image, x, y);
    };
    const Gdiplus::ARGB sea = miniPixel(PointF(centre.X, centre.Y + 300));
    ASSERT_NE(sea, 0u) << "the mini map holds the canvas below the first landmass";
    for (const PointF& p : {centre, right}) {
        const Gdiplus::ARGB shown = miniPixel(p);
        EXPECT_NE(shown, 0u) << "(" << p.X << ", " << p.Y << ") lies outside the mini map";
        EXPECT_NE(shown, sea) << "no land at (" << p.X << ", " << p.Y << ")";
    }

    // Zoomed in so that the map outgrows the canvas, a click in the mini
    // map's far corner scrolls the view there.
    view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
    qlmtest::Settle();
    frame->ProcessWindowEvent(update);
    if (mini->IsRebuildPending())
        mini->RebuildPending();
    const wxPoint scrolled = view->GetScrollPosition();
    const wxPoint offset = mini->GetImageOffset();
    const wxPoint corner(offset.x + int(mini->GetImage()->GetWidth()) - 2,
                         offset.y + int(mini->GetImage()->GetHeight()) - 2);
    wxUIActionSimulator sim;
    sim.MouseMove(mini->ClientToScreen(corner));
    qlmtest::Flush();
    sim.MouseClick(wxMOUSE_BTN_LEFT);
    EXPECT_TRUE(PumpUntil([&] { return view->GetScrollPosition() != scrolled; }));
    EXPECT_GT(view->GetScrollPosition().x, scrolled.x);

    // Saved, closed and opened again: the look, the title and the note stay.
    const wxString noteBody = second->GetNotes()[0].GetText();
    const wxString file = wxString(m_home) + wxS("/reaches.qlm");
    SaveCloseReopen(file);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetItemCount(), secondIndex + 1);
    auto* kept = static_cast<CLandmassProperties*>(view->GetItemAt(secondIndex)->GetProperties());
    EXPECT_EQ(kept->GetOpacity(), lookOpacity);
    EXPECT_EQ(kept->GetOutline().GetSize(), lookOutline);
    EXPECT_EQ(view->GetMapDocument()->GetDocVars().GetMetadata().GetTitle(), wxS("Northern Reaches"));
    const std::vector<CItemNote> notes = view->GetItemAt(secondIndex)->GetNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].GetTitle(), wxS("Untitled 1"));
    EXPECT_EQ(notes[0].GetText(), noteBody);
    EXPECT_TRUE(noteBody.Contains(wxS("Fishing boats winter here."))) << noteBody;
    wxRemoveFile(file);
}

// The drawn landmass copied and pasted as a new user does it: Edit > Copy
// and Edit > Paste put a copy named with " Copy" at the map's corner; Ctrl+V
// with the pointer over the map centres another under the pointer; the
// layers pane lists the three; the Delete key takes the selected one and
// Edit > Undo brings it back; both file forms keep the outlines and names.
TEST_F(FirstUse, TheDrawnLandmassIsCopiedPastedDeletedAndRestored)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const int first = view->GetItemCount() - 1;
    PickTool(wxS("Select Tool (V)"));
    ClickMap(centre);
    ASSERT_TRUE(land->IsSelected());
    // Named through Edit > Rename... first: copies are named after it.
    const wxString name = wxS("Northland");
    {
        qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
            auto* rename = dynamic_cast<CRenameDlg*>(dialog);
            ASSERT_NE(rename, nullptr);
            rename->GetNameField()->SetValue(name);
        });
        Command(ID_RENAME);
    }
    ASSERT_EQ(land->GetProperties()->GetName().GetName(), name);

    // Edit > Copy, Edit > Paste (from the menu: no Control key held).
    Command(wxID_COPY);
    Command(wxID_PASTE);
    ASSERT_EQ(view->GetItemCount(), first + 2);
    CItem* second = view->GetItemAt(first + 1);
    EXPECT_EQ(second->GetProperties()->GetName().GetName(), name + wxS(" Copy"));
    EXPECT_EQ(second->GetBounds(false).X, 0);
    EXPECT_EQ(second->GetBounds(false).Y, 0);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Paste Landmass"));

    // Ctrl+V with the pointer over the map: the copy's centre under it.
    const PointF target(centre.X + 60.0f * unitsPerPixel, centre.Y + 40.0f * unitsPerPixel);
    HoverMap(target);
    view->GetCanvas()->SetFocus();
    qlmtest::Flush();
    wxUIActionSimulator sim;
    sim.Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == first + 3; }));
    CItem* third = view->GetItemAt(first + 2);
    EXPECT_EQ(third->GetProperties()->GetName().GetName(), name + wxS(" Copy2"));
    const PointF middle = third->GetCenter(third->GetPath());
    EXPECT_NEAR(middle.X, target.X, 2 * Reach());
    EXPECT_NEAR(middle.Y, target.Y, 2 * Reach());

    // The layers pane lists the three landmasses.
    CLayersWnd* pane = frame->GetLayersPane();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        const wxTreeItemId group = pane->FindGroupNode(pane->GetTree()->GetRootItem(), int(ItemType::Landmass));
        return group.IsOk() && pane->GetTree()->GetChildrenCount(group, false) == 3;
    }));

    // A click selects the topmost copy; the Delete key takes it away.
    ClickMap(target);
    ASSERT_TRUE(third->IsSelected());
    const std::vector<PointF> outline = third->GetPath()->GetPoints();
    view->GetCanvas()->SetFocus();
    qlmtest::Flush();
    sim.Char(WXK_DELETE);
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == first + 2; }));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Delete Landmass"));
    Command(kUndo);
    ASSERT_EQ(view->GetItemCount(), first + 3);
    EXPECT_EQ(view->GetItemAt(first + 2)->GetPath()->GetPoints(), outline);

    std::vector<LandmassRecord> records;
    for (int i = first; i < first + 3; ++i)
        records.push_back(Record(*view->GetItemAt(i)));
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetItemCount(), first + 3);
        for (int i = 0; i < 3; ++i) {
            const LandmassRecord read = Record(*view->GetItemAt(first + i));
            EXPECT_EQ(read.points, records[size_t(i)].points) << i;
            EXPECT_EQ(read.name, records[size_t(i)].name) << i;
        }
    }
}


}  // namespace

namespace {

RectF BoundsOfBoth(CItem* a, CItem* b)
{
    RectF both;
    RectF::Union(both, a->GetBounds(false), b->GetBounds(false));
    return both;
}

// Two overlapping landmasses drawn with the Landmass Tool, both selected,
// turned a quarter with Edit > Rotate 90 > CW under the Transform Tool, then
// united with Merge Paths > Union: one landmass over both remains, and Undo
// brings the two back. Align > Left then lines up their left edges on the
// screen, and the map saved and reopened shows the same outlines.
TEST_F(FirstUse, TwoDrawnLandmassesAreTurnedUnitedSplitByUndoAndAligned)
{
    CLandmassItem* first = DrawPentagon(100);
    ASSERT_NE(first, nullptr);
    const int before = view->GetItemCount();
    // The same pentagon 70 units right and 30 down: one corner lies inside
    // the first, none on its edges.
    const std::vector<PointF> firstCorners = corners;
    for (const PointF& p : firstCorners)
        ClickMap(PointF(p.X + 70, p.Y + 30));
    ClickMap(PointF(firstCorners.front().X + 70, firstCorners.front().Y + 30));
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == before + 1; }));
    qlmtest::Flush();
    CItem* second = view->GetItemAt(before);
    CAtlavantDoc* doc = view->GetMapDocument();

    // The Edit menu offers these commands by what is selected: nothing
    // turns, mirrors, centres, aligns or merges with nothing selected.
    const int arranging[] = {ID_ROTATE_CLOCKWISE,     ID_ROTATE_COUNTER_CLOCKWISE, ID_FLIP_HORIZONTAL,
                             ID_FLIP_VERTICAL,        ID_CENTER_HORIZONTALLY,      ID_CENTER_BOUNDS_VERTICALLY,
                             ID_ALIGN_LEFT,           ID_ALIGN_HORIZONTAL_CENTERS, ID_UNION,
                             ID_INTERSECTION,         ID_DIFFERENCE};
    const std::set<int> needTwo = {ID_ALIGN_LEFT, ID_ALIGN_HORIZONTAL_CENTERS, ID_UNION, ID_INTERSECTION,
                                   ID_DIFFERENCE};
    const auto offered = [&](int id) {
        wxMenuBar* bar = frame->GetMenuBar();
        bar->UpdateMenus();
        return bar->FindItem(id) != nullptr && bar->IsEnabled(id);
    };
    PickTool(wxS("Select Tool (V)"));
    Command(8029);
    ASSERT_FALSE(view->HasSelection());
    for (int id : arranging)
        EXPECT_FALSE(offered(id)) << id;

    Command(wxID_SELECTALL);
    ASSERT_TRUE(first->IsSelected());
    ASSERT_TRUE(second->IsSelected());
    for (int id : arranging)
        EXPECT_TRUE(offered(id)) << id;

    // Turned about their common centre: the pair's bounds turn with them.
    PickTool(wxS("Transform Tool (T)"));
    const RectF pair = BoundsOfBoth(first, second);
    Command(ID_ROTATE_CLOCKWISE);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Rotate Counter Clock-Wise Selection"));
    const RectF turned = BoundsOfBoth(first, second);
    EXPECT_NEAR(turned.Width, pair.Height, 2);
    EXPECT_NEAR(turned.Height, pair.Width, 2);
    const std::vector<PointF> firstTurned = first->GetPath()->GetPoints();
    const std::vector<PointF> secondTurned = second->GetPath()->GetPoints();

    Command(ID_UNION);
    ASSERT_EQ(view->GetItemCount(), before);
    CItem* merged = view->GetItemAt(before - 1);
    EXPECT_EQ(merged, first);
    const RectF united = merged->GetBounds(false);
    EXPECT_NEAR(united.X, turned.X, 1);
    EXPECT_NEAR(united.Y, turned.Y, 1);
    EXPECT_NEAR(united.Width, turned.Width, 1);
    EXPECT_NEAR(united.Height, turned.Height, 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Merge Landmass"));
    // One landmass left selected: it still turns and centres, but there is
    // nothing to align it with or merge it into.
    ASSERT_TRUE(merged->IsSelected());
    for (int id : arranging)
        EXPECT_EQ(offered(id), needTwo.count(id) == 0) << id;

    Command(kUndo);
    ASSERT_EQ(view->GetItemCount(), before + 1);
    EXPECT_EQ(view->GetItemAt(before - 1)->GetPath()->GetPoints(), firstTurned);
    EXPECT_EQ(view->GetItemAt(before)->GetPath()->GetPoints(), secondTurned);

    // Align > Left: the left edges meet on the screen.
    PickTool(wxS("Select Tool (V)"));
    Command(wxID_SELECTALL);
    CItem* a = view->GetItemAt(before - 1);
    CItem* b = view->GetItemAt(before);
    ASSERT_TRUE(a->IsSelected() && b->IsSelected());
    Command(ID_ALIGN_LEFT);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Align Selection"));
    EXPECT_NEAR(a->GetBounds(false).X, b->GetBounds(false).X, 0.01);
    EXPECT_EQ(view->MapToDeviceRect(DRAW_MAP_AREA, a->GetBounds(false)).x,
              view->MapToDeviceRect(DRAW_MAP_AREA, b->GetBounds(false)).x);

    const std::vector<PointF> shownA = a->GetPath()->GetPoints();
    const std::vector<PointF> shownB = b->GetPath()->GetPoints();
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetItemCount(), before + 1);
        EXPECT_EQ(view->GetItemAt(before - 1)->GetPath()->GetPoints(), shownA);
        EXPECT_EQ(view->GetItemAt(before)->GetPath()->GetPoints(), shownB);
    }
}

// Rivers drawn with Merge on, as a new user draws them: a second river
// ending on the first joins it, so the land holds one river with both
// stretches, and Undo brings back the first alone. Two rivers picked with
// the Select tool (Control for the second) are aligned left in one step,
// and both file forms keep them aligned.
TEST_F(FirstUse, ARiverEndingOnAnotherWithMergeJoinsItAndAlignedRiversAreKept)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    const int index = view->GetItemCount() - 1;
    CAtlavantDoc* doc = view->GetMapDocument();
    PickTool(wxS("River Tool"));
    frame->GetToolSettings(TOOL_RIVER)->Merge = true;
    const auto rivers = [&]() -> std::vector<CItem*> {
        auto* held = static_cast<CLandmassItem*>(view->GetItemAt(index))->GetChildrenOfType(int(ItemType::River));
        return held ? *held : std::vector<CItem*>{};
    };
    const auto inland = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    const auto points = [](CItem* item) { return item->GetPath()->GetPoints(); };
    const auto middleOf = [&](CItem* item) {
        const std::vector<PointF> course = points(item);
        return course[course.size() / 2];
    };

    // The first river: a source inland, then the coast below it.
    ClickMap(inland(-40, -60));
    ClickMap(CUtilities::GetNearestPathPoint(land->GetPath(), inland(-40, 200)));
    ASSERT_TRUE(PumpUntil([&] { return rivers().size() == 1; }));
    CItem* first = rivers().front();
    const std::vector<PointF> alone = points(first);
    const int steps = doc->GetUndoHistory().GetNewest();

    // The second ends on the first: it joins it, no second river stays.
    ClickMap(inland(80, -80));
    ClickMap(middleOf(first));
    ASSERT_TRUE(PumpUntil([&] { return doc->GetUndoHistory().GetNewest() == steps + 1; }));
    ASSERT_EQ(rivers().size(), 1u);
    EXPECT_GT(points(rivers().front()).size(), alone.size()) << "both stretches in one river";

    // Undo: the first river alone, as it was.
    Command(kUndo);
    ASSERT_EQ(rivers().size(), 1u);
    EXPECT_EQ(points(rivers().front()), alone);

    // A second river apart from it, with Merge off.
    frame->GetToolSettings(TOOL_RIVER)->Merge = false;
    ClickMap(inland(90, -40));
    ClickMap(CUtilities::GetNearestPathPoint(land->GetPath(), inland(260, 40)));
    ASSERT_TRUE(PumpUntil([&] { return rivers().size() == 2; }));

    // Both picked with the Select tool, then Align > Left.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(middleOf(rivers()[0]));
    {
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_CONTROL);
        qlmtest::Flush();
        ClickMap(middleOf(rivers()[1]));
        sim.KeyUp(WXK_CONTROL);
        qlmtest::Flush();
    }
    ASSERT_TRUE(rivers()[0]->IsSelected());
    ASSERT_TRUE(rivers()[1]->IsSelected());
    const int beforeAlign = doc->GetUndoHistory().GetNewest();
    Command(ID_ALIGN_LEFT);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), beforeAlign + 1);
    EXPECT_NEAR(rivers()[0]->GetBounds(false).X, rivers()[1]->GetBounds(false).X, 0.5);

    const std::vector<PointF> shownA = points(rivers()[0]);
    const std::vector<PointF> shownB = points(rivers()[1]);
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(rivers().size(), 2u);
        EXPECT_EQ(points(rivers()[0]), shownA);
        EXPECT_EQ(points(rivers()[1]), shownB);
    }
}

}  // namespace

namespace {

// A region and a boundary drawn on the new landmass as a new user draws
// them: the Region Tool's four corners inside the land and a right click,
// the Boundary Tool's corners across the region and a right click. Both show
// in their default colours (the region's green fill at 38 % over the land,
// the boundary's red line and faint red fill), keep their points, records
// and pixels through both file forms, and Undo takes the boundary away.
TEST_F(FirstUse, ARegionAndABoundaryDrawnOnTheLandSurviveBothFileFormsAndUndo)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };

    PickTool(wxS("Region Tool"));
    for (const PointF& p : {at(-90, -90), at(90, -90), at(90, 90), at(-90, 90)})
        ClickMap(p);
    RightClickMap(at(-90, 90));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Region).size() == 1; }));
    // The land shows through the region's fill: 38 % of 0x6B8000 over
    // 0xC6A26F (below the middle, clear of the landmass's name).
    const Gdiplus::ARGB regionColour = ShownAt(at(0, 30), 0xFFA49545);
    EXPECT_NEAR(int((regionColour >> 16) & 0xFF), 0xA4, 3);
    EXPECT_NEAR(int((regionColour >> 8) & 0xFF), 0x95, 3);
    EXPECT_NEAR(int(regionColour & 0xFF), 0x45, 3);

    // The boundary over the region's lower half and the land below it, its
    // corners away from both outlines (so that Following does not trace
    // them); inside both, the region shows at its full strength.
    const PointF inBoundary = at(0, 50);
    const Gdiplus::ARGB before = ShownAt(inBoundary, regionColour);
    view->PaintToBuffer();
    const wxSize mapSize = view->GetMapSettings().Size;
    const std::vector<Gdiplus::ARGB> withoutBoundary = Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    PickTool(wxS("Boundary Tool"));
    const int steps = doc->GetUndoHistory().GetNewest();
    for (const PointF& p : {at(-60, 10), at(60, 10), at(60, 130), at(-60, 130)})
        ClickMap(p);
    RightClickMap(at(-60, 130));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Boundary).size() == 1; }));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    CItem* boundary = ChildrenOfType(ItemType::Boundary)[0];
    ASSERT_TRUE(boundary->GetPath()->IsVisible(inBoundary));
    // Inside, the faint red fill: redder, less green than before.
    Gdiplus::ARGB inside = 0;
    PumpUntil([&] {
        inside = ShownAt(inBoundary, 0);
        return ((inside >> 8) & 0xFF) < ((before >> 8) & 0xFF);
    });
    EXPECT_GT((inside >> 16) & 0xFF, (before >> 16) & 0xFF);
    EXPECT_LT((inside >> 8) & 0xFF, (before >> 8) & 0xFF);

    // What the map shows, and the two items as drawn.
    view->PaintToBuffer();
    const std::vector<Gdiplus::ARGB> pixels = Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    ASSERT_FALSE(pixels.empty());
    const auto regionPoints = ChildrenOfType(ItemType::Region)[0]->GetPath()->GetPoints();
    const CRegionProperties regionRecord =
        *static_cast<CRegionProperties*>(ChildrenOfType(ItemType::Region)[0]->GetProperties());
    const CBoundaryProperties boundaryRecord = *static_cast<CBoundaryProperties*>(boundary->GetProperties());

    // The map as drawn now is the picture expected: the pixels that differ,
    // and the largest difference of a channel.
    auto expectPicture = [&](const std::vector<Gdiplus::ARGB>& expected, const char* when) {
        SCOPED_TRACE(when);
        view->PaintToBuffer();
        const std::vector<Gdiplus::ARGB> now = Pixels(view->RenderMapArea(wxRect(mapSize)).get());
        ASSERT_EQ(now.size(), expected.size());
        int differ = 0, most = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            if (now[i] != expected[i]) {
                ++differ;
                for (int shift : {0, 8, 16, 24})
                    most = std::max(most, std::abs(int((now[i] >> shift) & 0xFF) - int((expected[i] >> shift) & 0xFF)));
            }
        EXPECT_EQ(differ, 0) << "largest channel difference " << most;
    };

    // Undo takes the boundary away (and only it); Redo brings it back as
    // it showed.
    const auto boundaryPoints = boundary->GetPath()->GetPoints();
    Command(kUndo);
    EXPECT_TRUE(ChildrenOfType(ItemType::Boundary).empty());
    EXPECT_EQ(ChildrenOfType(ItemType::Region).size(), 1u);
    expectPicture(withoutBoundary, "after Undo");
    Command(kRedo);
    ASSERT_EQ(ChildrenOfType(ItemType::Boundary).size(), 1u);
    boundary = ChildrenOfType(ItemType::Boundary)[0];
    EXPECT_EQ(boundary->GetPath()->GetPoints(), boundaryPoints);
    expectPicture(pixels, "after Undo and Redo");

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ZoomAsTheTestsDo();
        const std::vector<CItem*> regions = ChildrenOfType(ItemType::Region);
        const std::vector<CItem*> boundaries = ChildrenOfType(ItemType::Boundary);
        ASSERT_EQ(regions.size(), 1u);
        ASSERT_EQ(boundaries.size(), 1u);
        EXPECT_EQ(regions[0]->GetPath()->GetPoints(), regionPoints);
        EXPECT_EQ(boundaries[0]->GetPath()->GetPoints(), boundaryPoints);
        EXPECT_TRUE(*static_cast<CRegionProperties*>(regions[0]->GetProperties()) == regionRecord);
        EXPECT_TRUE(*static_cast<CBoundaryProperties*>(boundaries[0]->GetProperties()) == boundaryRecord);
        expectPicture(pixels, "reopened");
    }
}

}  // namespace

// The Edit Shape tool on a drawn landmass: its options bar shows; with "Add
// Point (CTRL)" a click on the outline adds a point, Alt+click on a corner
// deletes one, and with "Edit Point or Segment (SHIFT)" a corner is
// dragged; each is one undo step, three undos give the drawn outline back
// exactly, and what was edited is kept by the file.
TEST_F(FirstUse, TheEditShapeToolAddsDeletesAndMovesPointsOfTheDrawnLandmass)
{
    CLandmassItem* land = DrawSelectedPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    CMapWindow* canvas = view->GetCanvas();
    const int id = land->GetId();
    auto outline = [&]() { return view->FindItemById(id)->GetPath()->GetPoints(); };
    const std::vector<PointF> drawn = outline();
    ASSERT_GE(drawn.size(), 5u);
    const int steps = doc->GetUndoHistory().GetNewest();

    PickTool(wxGetTranslation(FindToolInfo(TOOL_EDIT_SHAPE)->tooltip));
    auto* bar = dynamic_cast<CPointsEditToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsShownOnScreen());
    wxUIActionSimulator sim;
    auto clickBar = [&](int control, int mode) {
        wxWindow* button = bar->FindWindow(control);
        ASSERT_TRUE(button && button->IsShownOnScreen() && button->IsEnabled()) << control;
        const wxRect box = button->GetScreenRect();
        sim.MouseMove(box.GetLeft() + box.GetWidth() / 2, box.GetTop() + box.GetHeight() / 2);
        qlmtest::Flush();
        sim.MouseClick(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return view->GetViewContext().PointsEditSettings.EditMode == mode; })) << mode;
    };

    // Add a point halfway along an edge of the outline.
    clickBar(CPointsEditToolbar::ID_ADD, POINT_EDIT_ADD_POINT);
    // The longest piece of the outline: its middle is no point yet.
    size_t longest = 0;
    auto length = [&](size_t i) { return std::hypot(drawn[i + 1].X - drawn[i].X, drawn[i + 1].Y - drawn[i].Y); };
    for (size_t i = 0; i + 1 < drawn.size(); ++i)
        if (length(i) > length(longest))
            longest = i;
    const PointF middle((drawn[longest].X + drawn[longest + 1].X) / 2, (drawn[longest].Y + drawn[longest + 1].Y) / 2);
    ClickMap(middle);
    ASSERT_TRUE(PumpUntil([&] { return doc->GetUndoHistory().GetNewest() == steps + 1; }));
    const std::vector<PointF> added = outline();
    EXPECT_GT(added.size(), drawn.size());
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Points Landmass"));

    // Alt+click on a corner deletes it.
    const PointF corner = added[2];
    sim.KeyDown(WXK_ALT);
    ClickMap(corner);
    sim.KeyUp(WXK_ALT);
    ASSERT_TRUE(PumpUntil([&] { return doc->GetUndoHistory().GetNewest() == steps + 2; }));
    EXPECT_LT(outline().size(), added.size());
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Delete Points Landmass"));

    // Drag another corner with the edit mode.
    clickBar(CPointsEditToolbar::ID_EDIT, POINT_EDIT_MOVE);
    const std::vector<PointF> beforeDrag = outline();
    const PointF from = beforeDrag[3];
    const wxPoint start = CanvasPoint(from);
    sim.MouseMove(canvas->ClientToScreen(start));
    ASSERT_TRUE(PumpUntil([&] {
        const PointF c = view->GetViewContext().CursorPoint;
        return std::fabs(c.X - from.X) <= Reach() && std::fabs(c.Y - from.Y) <= Reach();
    }));
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return canvas->HasCapture(); }));
    for (int i = 1; i <= 5; ++i) {
        sim.MouseMove(canvas->ClientToScreen(start + wxPoint(4 * i, 3 * i)));
        qlmtest::Flush();
    }
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return doc->GetUndoHistory().GetNewest() == steps + 3 && !canvas->HasCapture(); }));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Points Landmass"));
    const std::vector<PointF> dragged = outline();
    ASSERT_EQ(dragged.size(), beforeDrag.size());
    EXPECT_GT(std::fabs(dragged[3].X - from.X), Reach());

    // Three undos: the outline as drawn.
    for (int i = 0; i < 3; ++i)
        Command(kUndo);
    EXPECT_EQ(outline(), drawn);
    // Redone and saved: the edited outline comes back from the file.
    for (int i = 0; i < 3; ++i)
        Command(kRedo);
    ASSERT_EQ(outline(), dragged);
    SaveCloseReopen("qlm");
    ASSERT_NE(view, nullptr);
    CItem* read = view->GetItemAt(view->GetItemCount() - 1);
    const std::vector<PointF> kept = read->GetPath()->GetPoints();
    ASSERT_EQ(kept.size(), dragged.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_NEAR(kept[i].X, dragged[i].X, 0.01) << i;
        EXPECT_NEAR(kept[i].Y, dragged[i].Y, 0.01) << i;
    }
}

// The landmass tool's options toolbar as a new user meets it: it shows when
// the tool is picked; "Line" chosen in its pen list draws a coast through
// exactly the clicked corners, which both file forms keep.
TEST_F(FirstUse, TheLandmassToolbarsLinePenDrawsExactlyTheClickedCorners)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    PickTool(wxS("Landmass Tool"));
    auto* bar = dynamic_cast<CLandmassToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShownOnScreen());
    auto* pens = dynamic_cast<wxChoice*>(bar->FindWindow(CLandmassToolbar::ID_PEN_TYPE));
    ASSERT_NE(pens, nullptr);
    const int line = pens->FindString(wxS("Line"));
    ASSERT_NE(line, wxNOT_FOUND);
    pens->SetSelection(line);
    wxCommandEvent chosen(wxEVT_CHOICE, CLandmassToolbar::ID_PEN_TYPE);
    chosen.SetInt(line);
    chosen.SetEventObject(pens);
    pens->GetEventHandler()->ProcessEvent(chosen);
    ASSERT_TRUE(PumpUntil([&] { return frame->GetToolSettings(TOOL_LANDMASS)->PenType == CToolSettings::kPenLine; }));

    const wxRect free = FreeCanvasRect();
    const PointF middle = view->DeviceToMap(
        PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    const std::vector<PointF> square = {{middle.X - 150, middle.Y - 150},
                                        {middle.X + 150, middle.Y - 150},
                                        {middle.X + 150, middle.Y + 150},
                                        {middle.X - 150, middle.Y + 150}};
    itemsBefore = view->GetItemCount();
    for (const PointF& p : square)
        ClickMap(p);
    ClickMap(square.front());
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() > itemsBefore; }));
    qlmtest::Flush();
    CItem* land = view->GetItemAt(view->GetItemCount() - 1);
    const LandmassRecord drawn = Record(*land);
    ASSERT_GE(drawn.points.size(), 4u);
    ASSERT_LE(drawn.points.size(), 5u) << "a line pen adds no fractal points";
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(drawn.points[i].X, square[i].X, Reach()) << i;
        EXPECT_NEAR(drawn.points[i].Y, square[i].Y, Reach()) << i;
    }
    CheckEachReopenedForm([&](int index) { EXPECT_EQ(Record(*view->GetItemAt(index)).points, drawn.points); });
}

// Fill on the landmass toolbar with the ellipse: a drag spans the ellipse,
// and islands generated inside it appear on the map as one undo step,
// which both file forms keep.
TEST_F(FirstUse, TheLandmassToolbarsFillWithTheEllipseMakesIslandsInsideTheDraggedShape)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    PickTool(wxS("Landmass Tool"));
    auto* bar = dynamic_cast<CLandmassToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    for (int id : {int(CLandmassToolbar::ID_FILL), int(CLandmassToolbar::ID_ELLIPSE_DRAW)}) {
        auto* toggle = dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(id));
        ASSERT_NE(toggle, nullptr);
        ASSERT_TRUE(toggle->IsShownOnScreen()) << id;
        toggle->SetValue(true);
        wxCommandEvent pressed(wxEVT_TOGGLEBUTTON, id);
        pressed.SetInt(1);
        pressed.SetEventObject(toggle);
        toggle->GetEventHandler()->ProcessEvent(pressed);
        qlmtest::Flush();
    }
    ASSERT_TRUE(PumpUntil([&] {
        const CToolSettings* tool = frame->GetToolSettings(TOOL_LANDMASS);
        return tool->EditOperation == CLandmassToolbar::kFillOperation &&
               tool->DrawShape == CLandmassToolbar::kEllipseDraw;
    }));

    const wxRect free = FreeCanvasRect();
    const PointF middle = view->DeviceToMap(
        PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    const PointF from(middle.X - 220, middle.Y - 160), to(middle.X + 220, middle.Y + 160);
    CMapWindow* canvas = view->GetCanvas();
    wxUIActionSimulator sim;
    const auto moveTo = [&](const PointF& p) {
        sim.MouseMove(canvas->ClientToScreen(CanvasPoint(p)));
        return PumpUntil([&] {
            const PointF c = view->GetViewContext().CursorPoint;
            return std::fabs(c.X - p.X) <= Reach() && std::fabs(c.Y - p.Y) <= Reach();
        });
    };
    const int itemsBefore = view->GetItemCount();
    const int steps = view->GetMapDocument()->GetUndoHistory().GetNewest();
    ASSERT_TRUE(moveTo(from));
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    qlmtest::Flush();
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(moveTo(PointF(from.X + (to.X - from.X) * i / 4, from.Y + (to.Y - from.Y) * i / 4))) << i;
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() > itemsBefore; }));
    qlmtest::Flush();
    EXPECT_EQ(view->GetMapDocument()->GetUndoHistory().GetNewest(), steps + 1) << "the islands are one step";
    const int islands = view->GetItemCount() - itemsBefore;
    const double margin = Reach() + 2.0 * frame->GetToolSettings(TOOL_LANDMASS)->FractalAmplitude;
    std::vector<std::vector<PointF>> made;
    for (int i = itemsBefore; i < view->GetItemCount(); ++i) {
        CItem* island = view->GetItemAt(i);
        Gdiplus::RectF box;
        island->GetPath()->GetBounds(&box);
        // Inside the ellipse's box, but for the fractal coast's reach.
        EXPECT_GE(box.X, from.X - margin) << i;
        EXPECT_GE(box.Y, from.Y - margin) << i;
        EXPECT_LE(box.X + box.Width, to.X + margin) << i;
        EXPECT_LE(box.Y + box.Height, to.Y + margin) << i;
        made.push_back(Record(*island).points);
    }
    CheckEachReopenedForm([&](int index) {
        for (int k = 0; k < islands; ++k)
            EXPECT_EQ(Record(*view->GetItemAt(index - islands + 1 + k)).points, made[size_t(k)]) << k;
    });
}

// The drawn landmass restyled in its property panel: the fill colour from
// the palette dialog and the Opacity typed as 50. The map shows the colour
// half transparent, one undo step covers both edits, Undo brings the old
// look back; after Redo, Set Tool Properties gives the next landmass the
// new look, and both keep it through each file form.
TEST_F(FirstUse, TheLandmassPanelRestylesTheLandmassAndTheToolTakesTheLook)
{
    CLandmassItem* land = DrawSelectedPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const int id = land->GetId();
    auto* panel = dynamic_cast<CLandmassPropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Landmass)));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return panel->IsShown(); }));
    const std::vector<int32_t> shown = panel->GetItemIds();
    EXPECT_EQ(shown, std::vector<int32_t>{id});

    // What the window shows at a map point, once it has painted.
    const auto shownAt = [&](const PointF& p) {
        const Shot shot = Take();
        const wxPoint at = CanvasPoint(p);
        return Argb(shot.At(at.x, at.y));
    };
    const wxRect free = FreeCanvasRect();
    const PointF far = view->DeviceToMap(PointF(Gdiplus::REAL(free.x + 12), Gdiplus::REAL(free.y + 12)));
    const Gdiplus::ARGB sea = shownAt(far);
    // Below the middle, where the landmass's name is written.
    const PointF inland(centre.X, centre.Y + 100);
    const int steps = doc->GetUndoHistory().GetNewest();

    // The Solid Fill colour from the palette dialog.
    wxColourPickerInvalidCtrl* fill = panel->GetColourButton(CLandmassPropPanel::SolidFill);
    {
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            auto* palettes = dynamic_cast<CColorPaletteDlg*>(dialog);
            if (!palettes)
                return int(wxID_CANCEL);
            wxCommandEvent picked(wxEVT_COLOR_CONTROL_CHANGED, ID_COLOR_PALETTE_CONTROL);
            picked.SetInt(0x002828C8);  // red 200, green and blue 40
            picked.SetEventObject(palettes->GetColorControl());
            palettes->GetEventHandler()->ProcessEvent(picked);
            return int(wxID_OK);
        });
        wxCommandEvent click(wxEVT_BUTTON, fill->GetId());
        click.SetEventObject(fill);
        fill->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(hook.Answered(), std::vector<wxString>{wxS("Color Palette")});
    }
    qlmtest::Flush();
    EXPECT_EQ(static_cast<CLandmassItem*>(view->FindItemById(id))->GetLandmassProperties().GetSolidFill().GetColor() & 0xFFFFFF, 0xC82828u);

    // 50 typed into the Opacity: sent once the wait is over.
    panel->GetOpacityField()->SetFocus();
    panel->GetOpacityField()->SetValue(wxS("50"));
    ASSERT_TRUE(PumpUntil([&] { return static_cast<CLandmassItem*>(view->FindItemById(id))->GetLandmassProperties().GetOpacity() == 50; }));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1) << "one step for both edits";
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Landmass"));

    // Deselected (a click on the sea), the map shows the colour half over
    // the sea.
    ClickMap(far);
    ASSERT_TRUE(PumpUntil([&] { return !view->FindItemById(id)->IsSelected(); }));
    const auto channel = [](Gdiplus::ARGB c, int shift) { return int((c >> shift) & 0xFF); };
    const int want[] = {200, 40, 40};
    // Each channel well between the colour's and the sea's: neither opaque
    // nor gone (the shore effect under the land shifts it from the exact
    // middle).
    const auto halfOver = [&](Gdiplus::ARGB c) {
        for (int k = 0; k < 3; ++k) {
            const int shift = 16 - 8 * k;
            const double lo = std::min(want[k], channel(sea, shift)), hi = std::max(want[k], channel(sea, shift));
            const double v = channel(c, shift);
            if (v < lo + (hi - lo) / 4 || v > hi - (hi - lo) / 4)
                return false;
        }
        return true;
    };
    Gdiplus::ARGB restyled = 0;
    EXPECT_TRUE(PumpUntil([&] { return halfOver(restyled = shownAt(inland)); }))
        << std::hex << restyled << " over " << sea;

    // Undo: the old look; Redo: the new one.
    Command(kUndo);
    EXPECT_EQ(ShownAt(inland, kLandFill), kLandFill);
    Command(kRedo);
    EXPECT_EQ(ShownAt(inland, restyled), restyled);

    // Set Tool Properties with the landmass selected, then a second one.
    ClickMap(centre);
    land = static_cast<CLandmassItem*>(view->FindItemById(id));
    ASSERT_NE(land, nullptr);
    ASSERT_TRUE(land->IsSelected());
    const int stepsBefore = doc->GetUndoHistory().GetNewest();
    const wxString undoLabel = doc->GetUndoMenuLabel();
    Command(ID_SET_TOOL_PROPERTIES);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), stepsBefore);
    EXPECT_EQ(doc->GetUndoMenuLabel(), undoLabel);

    PickTool(wxS("Landmass Tool"));
    // Below the first, within the canvas.
    const PointF second = view->DeviceToMap(
        PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height * 7 / 8)));
    const double radius = std::min(free.width, free.height) / 12.0 * unitsPerPixel;
    std::vector<PointF> points;
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 2 * M_PI / 5;
        points.emplace_back(Gdiplus::REAL(second.X + radius * std::cos(a)),
                            Gdiplus::REAL(second.Y + radius * std::sin(a)));
    }
    const int count = view->GetItemCount();
    for (const PointF& p : points)
        ClickMap(p);
    ClickMap(points.front());
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() > count; }));
    const auto looksNew = [](CItem& item) {
        const CLandmassProperties record = static_cast<CLandmassItem&>(item).GetLandmassProperties();
        EXPECT_EQ(record.GetSolidFill().GetColor() & 0xFFFFFF, 0xC82828u);
        EXPECT_EQ(record.GetOpacity(), 50);
    };
    looksNew(*view->GetItemAt(view->GetItemCount() - 1));

    CheckEachReopenedForm([&](int index) {
        looksNew(*view->GetItemAt(index));
        looksNew(*view->GetItemAt(index - 1));
    });
}

// A region as a new user styles and cuts it: drawn, selected, "Soft Edge"
// unticked in its panel (the fill then ends sharp at the outline, one undo
// step); with "Subtract" in the Region toolbar a shape drawn across it is
// cut out of it; saving and reopening keep both.
TEST_F(FirstUse, ARegionLosesItsSoftEdgeInItsPanelAndASubtractedShapeCutsIt)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    auto finish = [&](const PointF& p) {
        HoverMap(p);
        wxUIActionSimulator sim;
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        qlmtest::Flush();
    };
    PickTool(wxS("Region Tool"));
    for (const PointF& p : {at(-90, -90), at(90, -90), at(90, 90), at(-90, 90)})
        ClickMap(p);
    finish(at(-90, 90));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Region).size() == 1; }));
    CItem* region = ChildrenOfType(ItemType::Region)[0];
    ASSERT_TRUE(static_cast<CRegionProperties*>(region->GetProperties())->GetSoftEdge().GetShow());

    // The share of the region's own map pixels that show its full colour
    // (the colour at a point well inside).
    const wxSize mapSize = view->GetMapSettings().Size;
    auto fullShare = [&] {
        view->PaintToBuffer();
        const std::vector<Gdiplus::ARGB> pixels = Pixels(view->RenderMapArea(wxRect(mapSize)).get());
        auto pixel = [&](const PointF& p) { return pixels[size_t(int(p.Y)) * size_t(mapSize.x) + size_t(int(p.X))]; };
        const Gdiplus::ARGB inner = pixel(at(0, 30));
        int inside = 0, full = 0;
        for (float dy = -100; dy <= 100; dy += 4)
            for (float dx = -100; dx <= 100; dx += 4) {
                const PointF p = at(dx, dy);
                if (!region->GetPath()->IsVisible(p))
                    continue;
                ++inside;
                const Gdiplus::ARGB c = pixel(p);
                bool near = true;
                for (int shift : {0, 8, 16})
                    near = near && std::abs(int((c >> shift) & 0xFF) - int((inner >> shift) & 0xFF)) <= 3;
                full += near;
            }
        return inside ? double(full) / inside : 0.0;
    };
    const double softShare = fullShare();

    PickTool(wxS("Select Tool (V)"));
    ClickMap(at(0, 30));
    ASSERT_TRUE(PumpUntil([&] { return region->IsSelected(); }));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Region Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CRegionPropPanel*>(pane->GetPanel(int(ItemType::Region)));
    ASSERT_NE(panel, nullptr);
    wxCollapsibleSleak* softEdge = panel->GetSection(AreaPanel::SoftEdge);
    ASSERT_EQ(softEdge->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    const int steps = doc->GetUndoHistory().GetNewest();
    softEdge->SetCheckState(wxCollapsibleSleak::CHECK_UNCHECKED);
    wxCommandEvent untick(wxEVT_BUTTON, softEdge->GetId());
    untick.SetEventObject(softEdge);
    panel->GetEventHandler()->ProcessEvent(untick);
    qlmtest::Flush();
    region = ChildrenOfType(ItemType::Region)[0];
    EXPECT_FALSE(static_cast<CRegionProperties*>(region->GetProperties())->GetSoftEdge().GetShow());
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    const double sharpShare = fullShare();
    EXPECT_GT(sharpShare, softShare + 0.1) << "the faded rim is gone";
    EXPECT_GT(sharpShare, 0.9);

    // Subtract, then a shape across the region's upper edge.
    PickTool(wxS("Region Tool"));
    auto* bar = dynamic_cast<CRegionToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    auto* subtract = dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(CRegionToolbar::ID_SUBTRACT));
    ASSERT_NE(subtract, nullptr);
    subtract->SetValue(true);
    wxCommandEvent pressed(wxEVT_TOGGLEBUTTON, CRegionToolbar::ID_SUBTRACT);
    pressed.SetInt(1);
    pressed.SetEventObject(subtract);
    subtract->GetEventHandler()->ProcessEvent(pressed);
    qlmtest::Flush();
    const PointF cut = at(0, -70);
    ASSERT_TRUE(region->GetPath()->IsVisible(cut));
    // Begun on the region: the drawing is cut out of the region under its
    // first corner.
    for (const PointF& p : {at(-40, -40), at(40, -40), at(40, -140), at(-40, -140)})
        ClickMap(p);
    finish(at(-40, -140));
    ASSERT_TRUE(PumpUntil([&] {
        const auto regions = ChildrenOfType(ItemType::Region);
        return regions.size() == 1 && !regions[0]->GetPath()->IsVisible(cut);
    })) << ChildrenOfType(ItemType::Region).size() << " regions, undo " << doc->GetUndoHistory().GetNewest() - steps
        << " bar op " << bar->GetSettings().EditOperation;
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 2);
    region = ChildrenOfType(ItemType::Region)[0];
    EXPECT_TRUE(region->GetPath()->IsVisible(at(0, 30))) << "the rest stays";
    const auto points = region->GetPath()->GetPoints();

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        const std::vector<CItem*> regions = ChildrenOfType(ItemType::Region);
        ASSERT_EQ(regions.size(), 1u);
        EXPECT_EQ(regions[0]->GetPath()->GetPoints(), points);
        EXPECT_FALSE(regions[0]->GetPath()->IsVisible(cut));
        EXPECT_FALSE(static_cast<CRegionProperties*>(regions[0]->GetProperties())->GetSoftEdge().GetShow());
    }
}

// Three landmasses drawn with the Landmass Tool and arranged as a new user
// would: two picked with the Select Tool (Control-click) and grouped, so
// that a click on one picks both; the group locked in place, so that a drag
// of the Transform Tool leaves it where it was; the third sent to the back,
// hidden by its eye in the layers pane and shown again by Undo, dragged in
// the pane above another landmass, and renamed "Isle". Both file forms keep
// the groups, locks, order, visibility and names, and the pane lists them.
TEST_F(FirstUse, ThreeDrawnLandmassesAreGroupedLockedReorderedHiddenAndRenamed)
{
    CLandmassItem* drawn = DrawPentagon(60);
    ASSERT_NE(drawn, nullptr);
    const std::vector<PointF> shape = corners;
    const PointF middle = centre;
    auto drawBeside = [&](float dx) -> CItem* {
        const int n = view->GetItemCount();
        for (const PointF& p : shape)
            ClickMap(PointF(p.X + dx, p.Y));
        ClickMap(PointF(shape.front().X + dx, shape.front().Y));
        if (!PumpUntil([&] { return view->GetItemCount() == n + 1; }))
            return nullptr;
        qlmtest::Flush();
        return view->GetItemAt(n);
    };
    CItem* east = drawBeside(180);
    CItem* west = drawBeside(-180);
    ASSERT_TRUE(east && west);
    CAtlavantDoc* doc = view->GetMapDocument();
    const int firstIndex = view->GetItemCount() - 3;
    const int ids[3] = {drawn->GetId(), east->GetId(), west->GetId()};
    const PointF at[3] = {middle, PointF(middle.X + 180, middle.Y), PointF(middle.X - 180, middle.Y)};
    auto item = [&](int k) { return view->FindItemById(ids[k]); };

    // The first two picked and grouped; a click on one then picks both.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(at[0]);
    {
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_CONTROL);
        qlmtest::Flush();
        ClickMap(at[1]);
        sim.KeyUp(WXK_CONTROL);
        qlmtest::Flush();
    }
    ASSERT_TRUE(item(0)->IsSelected() && item(1)->IsSelected());
    Command(ID_GROUP);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Group Selection"));
    ASSERT_TRUE(item(0)->IsGrouped());
    EXPECT_EQ(item(0)->GetGroupId(), item(1)->GetGroupId());
    EXPECT_FALSE(item(2)->IsGrouped());
    ClickMap(at[2]);
    ASSERT_FALSE(item(0)->IsSelected());
    ClickMap(at[1]);
    EXPECT_TRUE(item(0)->IsSelected());
    EXPECT_TRUE(item(1)->IsSelected());
    EXPECT_FALSE(item(2)->IsSelected());

    // Locked in place: the Transform Tool's drag moves neither.
    Command(ID_LOCK_IN_PLACE);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Lock Selection"));
    EXPECT_TRUE(item(0)->CItem::IsLocked() && item(1)->CItem::IsLocked());
    PickTool(wxS("Transform Tool (T)"));
    const std::vector<PointF> outlines[2] = {item(0)->GetPath()->GetPoints(), item(1)->GetPath()->GetPoints()};
    {
        CMapWindow* canvas = view->GetCanvas();
        wxUIActionSimulator sim;
        sim.MouseMove(canvas->ClientToScreen(CanvasPoint(at[1])));
        qlmtest::Flush();
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        qlmtest::Flush();
        for (int i = 1; i <= 4; ++i) {
            sim.MouseMove(canvas->ClientToScreen(CanvasPoint(PointF(at[1].X + 10 * i, at[1].Y + 8 * i))));
            qlmtest::Flush();
        }
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return !canvas->HasCapture(); }));
        qlmtest::Flush();
    }
    EXPECT_EQ(item(0)->GetPath()->GetPoints(), outlines[0]);
    EXPECT_EQ(item(1)->GetPath()->GetPoints(), outlines[1]);

    // The third to the back: just above the map item.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(at[2]);
    ASSERT_TRUE(item(2)->IsSelected());
    ASSERT_FALSE(item(0)->IsSelected());
    Command(ID_SEND_TO_BACK);
    EXPECT_EQ(view->GetItemAt(firstIndex), item(2));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Layer Order Landmass"));

    // The layers pane follows the new order; its eye hides the third, and
    // Undo shows it again.
    CLayersWnd* pane = frame->GetLayersPane();
    ASSERT_NE(pane, nullptr);
    CCustomTreeCtrl* tree = pane->GetTree();
    const auto landmasses = [&] { return pane->FindGroupNode(tree->GetRootItem(), int(ItemType::Landmass)); };
    const auto names = [&] {
        std::vector<wxString> texts;
        std::vector<wxTreeItemId> children;
        pane->CollectChildren(landmasses(), children);
        for (const wxTreeItemId& child : children)
            texts.push_back(tree->GetItemText(child));
        return texts;
    };
    const auto mapNames = [&] {
        std::vector<wxString> texts;
        for (int i = 1; i < view->GetItemCount(); ++i)
            texts.push_back(view->GetItemAt(i)->GetProperties()->GetName().GetName());
        return texts;
    };
    ASSERT_TRUE(PumpUntil([&] { return landmasses().IsOk() && names() == mapNames(); }))
        << names().size() << " " << mapNames().size();
    const auto clickAt = [](const std::function<wxPoint()>& spot) { ClickSettled(spot); };
    const int steps = doc->GetUndoHistory().GetNewest();
    clickAt([&] { return qlmtest::TreeStateImagePoint(tree, pane->GetNthChild(landmasses(), firstIndex - 1)); });
    ASSERT_TRUE(PumpUntil([&] { return !item(2)->IsShown(); }));
    EXPECT_TRUE(item(0)->IsShown() && item(1)->IsShown());
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Visibility Change Landmass"));
    Command(kUndo);
    EXPECT_TRUE(item(2)->IsShown());

    // Dragged in the pane onto the next landmass, the third goes above it.
    {
        const wxTreeItemId group = landmasses();
        const wxPoint from = qlmtest::TreeLabelPoint(tree, pane->GetNthChild(group, firstIndex - 1));
        const wxPoint to = qlmtest::TreeLabelPoint(tree, pane->GetNthChild(group, firstIndex));
        wxUIActionSimulator sim;
        sim.MouseMove(from + wxPoint(0, 1));
        qlmtest::Settle();
        sim.MouseMove(from);
        qlmtest::Settle();
        sim.MouseDown();
        qlmtest::Settle();
        for (int i = 1; i <= 6; ++i) {
            sim.MouseMove(from + (to - from) * i / 6);
            qlmtest::Settle();
        }
        sim.MouseUp();
        qlmtest::Settle();
    }
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemAt(firstIndex + 1) == item(2); }));
    EXPECT_EQ(view->GetItemAt(firstIndex), item(0));
    EXPECT_EQ(view->GetItemAt(firstIndex + 2), item(1));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Layer Order Landmass"));

    // Rename... gives it the name "Isle".
    PickTool(wxS("Select Tool (V)"));
    ClickMap(at[2]);
    ASSERT_TRUE(item(2)->IsSelected());
    {
        qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
            auto* rename = dynamic_cast<CRenameDlg*>(dialog);
            ASSERT_NE(rename, nullptr);
            rename->GetNameField()->SetValue(wxS("Isle"));
        });
        Command(ID_RENAME);
    }
    EXPECT_EQ(item(2)->GetProperties()->GetName().GetName(), wxS("Isle"));
    ASSERT_TRUE(PumpUntil([&] { return names() == mapNames(); }));

    struct Kept {
        int group;
        bool locked;
        bool shown;
        wxString name;
    };
    const auto keep = [&] {
        std::vector<Kept> kept;
        for (int i = firstIndex; i < view->GetItemCount(); ++i) {
            CItem* it = view->GetItemAt(i);
            kept.push_back({it->GetGroupId(), it->CItem::IsLocked(), it->IsShown(),
                            it->GetProperties()->GetName().GetName()});
        }
        return kept;
    };
    const std::vector<Kept> before = keep();
    const std::vector<wxString> listed = names();
    CheckEachReopenedForm([&](int) {
        const std::vector<Kept> read = keep();
        ASSERT_EQ(read.size(), before.size());
        for (size_t k = 0; k < read.size(); ++k) {
            EXPECT_EQ(read[k].group, before[k].group) << k;
            EXPECT_EQ(read[k].locked, before[k].locked) << k;
            EXPECT_EQ(read[k].shown, before[k].shown) << k;
            EXPECT_EQ(read[k].name, before[k].name) << k;
        }
        EXPECT_TRUE(PumpUntil([&] { return tree->GetRootItem().IsOk() && names() == listed; }));
    });
}

// A lake drawn in the new landmass as a new user draws it: the Water Tool
// with the Line pen, four corners inside the land and a click on the start
// marker. The water shows its fill and its dark outline. A river drawn from
// the land into the lake opens the lake's outline where it flows in, and its
// band stops at the water's edge. Both file forms give the same outline,
// record and picture back.
TEST_F(FirstUse, ALakeInTheLandOpensAtTheMouthOfARiverAndSurvivesBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    PickTool(wxS("Water Tool"));
    CToolSettings* tool = frame->GetToolSettings(TOOL_WATER);
    ASSERT_NE(tool, nullptr);
    tool->PenType = CToolSettings::kPenLine;
    // Below the landmass's name, which shows at its centre.
    const std::vector<PointF> square = {at(-20, 40), at(100, 40), at(100, 150), at(-20, 150)};
    for (const PointF& p : square)
        ClickMap(p);
    ClickMap(square.front());
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Water).size() == 1; }));
    CItem* lake = ChildrenOfType(ItemType::Water)[0];
    for (const PointF& corner : square) {
        const std::vector<PointF> points = lake->GetPath()->GetPoints();
        EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const PointF& q) {
            return std::fabs(q.X - corner.X) <= Reach() && std::fabs(q.Y - corner.Y) <= Reach();
        })) << corner.X << ", " << corner.Y;
    }

    const wxSize mapSize = view->GetMapSettings().Size;
    auto picture = [&] {
        view->PaintToBuffer();
        return Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    };
    auto pixelOf = [&](const std::vector<Gdiplus::ARGB>& pixels, const PointF& p) {
        return pixels[size_t(int(p.Y)) * size_t(mapSize.x) + size_t(int(p.X))];
    };
    auto near = [](Gdiplus::ARGB a, Gdiplus::ARGB b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 12)
                return false;
        return true;
    };
    auto dark = [](Gdiplus::ARGB c) { return int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF) < 120; };
    // The water's fill inside, the land outside, the outline on the shore.
    std::vector<Gdiplus::ARGB> pixels = picture();
    EXPECT_TRUE(near(pixelOf(pixels, at(40, 70)), 0xFF71725D)) << std::hex << pixelOf(pixels, at(40, 70));
    EXPECT_TRUE(near(pixelOf(pixels, at(-60, 60)), kLandFill)) << std::hex << pixelOf(pixels, at(-60, 60));
    // The outline on the left shore, where the river will flow in.
    float shore = square[0].X;
    for (const PointF& q : lake->GetPath()->GetPoints())
        shore = std::min(shore, q.X);
    const PointF mouth(shore, centre.Y + 90);
    EXPECT_TRUE(dark(pixelOf(pixels, mouth))) << std::hex << pixelOf(pixels, mouth);

    // A river from the land into the lake, ended with a right click.
    PickTool(wxS("River Tool"));
    auto* riverTool = dynamic_cast<CRiverToolSettings*>(frame->GetToolSettings(TOOL_RIVER));
    ASSERT_NE(riverTool, nullptr);
    riverTool->PenType = CToolSettings::kPenLine;
    ClickMap(at(-110, 90));
    ClickMap(at(20, 90));
    HoverMap(at(20, 90));
    {
        wxUIActionSimulator sim;
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        qlmtest::Flush();
    }
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::River).size() == 1; }));
    pixels = picture();
    // The river as drawn (a click lands within a pixel of where it aims).
    const std::vector<PointF> course = ChildrenOfType(ItemType::River)[0]->GetPath()->GetPoints();
    ASSERT_EQ(course.size(), 2u);
    const auto onRiver = [&](float x, float off) {
        const float t = (x - course[0].X) / (course[1].X - course[0].X);
        return PointF(x, course[0].Y + t * (course[1].Y - course[0].Y) + off);
    };
    const PointF opened = onRiver(shore, 0);
    // Where the river meets the lake no outline is drawn; the outline stays
    // dark away from the river. On the land the river shows its water and
    // its dark edge (3 units off its centre line); in the lake that edge is
    // not drawn over the water.
    EXPECT_FALSE(dark(pixelOf(pixels, opened))) << std::hex << pixelOf(pixels, opened);
    EXPECT_TRUE(dark(pixelOf(pixels, onRiver(shore, 40)))) << std::hex << pixelOf(pixels, onRiver(shore, 40));
    EXPECT_TRUE(near(pixelOf(pixels, onRiver(shore - 50, 0)), 0xFF71725D))
        << std::hex << pixelOf(pixels, onRiver(shore - 50, 0));
    EXPECT_TRUE(dark(pixelOf(pixels, onRiver(shore - 50, 3))) || dark(pixelOf(pixels, onRiver(shore - 50, -3))))
        << std::hex << pixelOf(pixels, onRiver(shore - 50, 3));
    for (float off : {-3.0f, 3.0f})
        EXPECT_TRUE(near(pixelOf(pixels, onRiver(shore + 30, off)), 0xFF71725D))
            << std::hex << pixelOf(pixels, onRiver(shore + 30, off));

    const std::vector<PointF> outline = lake->GetPath()->GetPoints();
    const CLakeProperties record = *static_cast<CLakeProperties*>(lake->GetProperties());
    CheckEachReopenedForm([&](int) {
        const std::vector<CItem*> lakes = ChildrenOfType(ItemType::Water);
        ASSERT_EQ(lakes.size(), 1u);
        EXPECT_EQ(lakes[0]->GetPath()->GetPoints(), outline);
        EXPECT_TRUE(*static_cast<CLakeProperties*>(lakes[0]->GetProperties()) == record);
        EXPECT_TRUE(picture() == pixels);
    });
}

// Two railroads drawn on the land with the Line pen, the second after the
// map's current railroad record was set to the subway style (its panel is
// not there yet): the track with its crossties, then the stations, and both
// as they were through each file form.
TEST_F(FirstUse, RailroadsDrawnWithTheLinePenShowTheirTrackAndSurviveBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CToolSettings* tool = frame->GetToolSettings(TOOL_RAILROAD);
    ASSERT_NE(tool, nullptr);
    tool->PenType = CToolSettings::kPenLine;
    PickTool(wxS("Railroad Tool"));
    std::vector<CItem*>* railroads = land->GetChildrenOfType(int(ItemType::Railroad));
    ASSERT_NE(railroads, nullptr);
    const auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    const auto finishAt = [&](const PointF& p) {
        HoverMap(p);
        wxUIActionSimulator sim;
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        qlmtest::Flush();
    };
    const auto draw = [&](const std::vector<PointF>& points, size_t count) {
        for (const PointF& p : points)
            ClickMap(p);
        finishAt(points.back());
        return PumpUntil([&] { return railroads->size() == count; });
    };
    const wxSize mapSize = view->GetMapSettings().Size;
    const auto picture = [&] {
        view->PaintToBuffer();
        return Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    };
    const auto dark = [](Gdiplus::ARGB c) { return int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF) < 200; };

    // Five points across the upper half of the land.
    const std::vector<PointF> clicks = {at(-130, -60), at(-65, -90), at(0, -60), at(65, -90), at(130, -60)};
    ASSERT_TRUE(draw(clicks, 1));
    CItem* track = railroads->back();
    ASSERT_EQ(track->GetPath()->GetPointCount(), 5);
    for (size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_NEAR(track->GetPath()->GetPoints()[i].X, clicks[i].X, Reach());
        EXPECT_NEAR(track->GetPath()->GetPoints()[i].Y, clicks[i].Y, Reach());
    }
    std::vector<Gdiplus::ARGB> pixels = picture();
    ASSERT_EQ(pixels.size(), size_t(mapSize.x) * size_t(mapSize.y));
    const auto pixelAt = [&](const std::vector<Gdiplus::ARGB>& in, double x, double y) {
        return in[size_t(y) * size_t(mapSize.x) + size_t(x)];
    };
    // A thin line drawn smoothed darkens one of the pixels round the point.
    const auto darkNear = [&](const std::vector<Gdiplus::ARGB>& in, double x, double y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dark(pixelAt(in, std::lround(x) + dx, std::lround(y) + dy)))
                    return true;
        return false;
    };
    // Black crossties across the track, the land between them.
    std::vector<PointF> ties, normals;
    CUtilities::PlacePointsAlongPath(track->GetPath(), ties, false, &normals, false, 32, 0, false);
    ASSERT_GE(ties.size(), 5u);
    for (size_t k = 0; k < ties.size(); ++k) {
        SCOPED_TRACE(k);
        for (double side : {-2.5, 2.5})
            EXPECT_TRUE(darkNear(pixels, ties[k].X + side * normals[k].X, ties[k].Y + side * normals[k].Y));
        EXPECT_TRUE(dark(pixelAt(pixels, ties[k].X, ties[k].Y)));
    }
    std::vector<PointF> between, acrossBetween;
    CUtilities::PlacePointsAlongPath(track->GetPath(), between, false, &acrossBetween, false, 32, 0.5, false);
    for (size_t k = 1; k + 1 < between.size(); ++k)
        EXPECT_FALSE(dark(pixelAt(pixels, between[k].X + 3 * acrossBetween[k].X,
                                  between[k].Y + 3 * acrossBetween[k].Y)))
            << k;

    // The subway: a station ring at every point, the line cut inside it.
    auto* current = dynamic_cast<CRailroadProperties*>(
        view->GetMapDocument()->GetCurrentProperties(ItemType::Railroad));
    ASSERT_NE(current, nullptr);
    current->SetRailroadStyle(RR_SUBWAY);
    const std::vector<PointF> stations = {at(-110, 40), at(0, 70), at(110, 40)};
    ASSERT_TRUE(draw(stations, 2));
    CItem* subway = railroads->back();
    EXPECT_EQ(static_cast<CRailroadProperties*>(subway->GetProperties())->GetRailroadStyle(), RR_SUBWAY);
    pixels = picture();
    const std::vector<PointF> stops = subway->GetBasePath()->GetPoints();
    ASSERT_FALSE(stops.empty());
    for (const PointF& p : stops) {
        SCOPED_TRACE(testing::Message() << p.X << ", " << p.Y);
        EXPECT_FALSE(dark(pixelAt(pixels, p.X, p.Y)));
        EXPECT_TRUE(dark(pixelAt(pixels, p.X, p.Y - 6)));
        EXPECT_TRUE(dark(pixelAt(pixels, p.X, p.Y + 6)));
    }
    const PointF halfway((stops.front().X + stops[1].X) / 2, (stops.front().Y + stops[1].Y) / 2);
    EXPECT_TRUE(dark(pixelAt(pixels, halfway.X, halfway.Y)));

    struct RailroadRecord {
        std::vector<PointF> points, basePoints;
        std::vector<Gdiplus::BYTE> types;
        CRailroadProperties record;
    };
    const auto records = [](const std::vector<CItem*>& list) {
        std::vector<RailroadRecord> out;
        for (CItem* item : list)
            out.push_back({item->GetPath()->GetPoints(), item->GetBasePath()->GetPoints(), item->GetPath()->GetTypes(),
                           static_cast<CRailroadItem*>(item)->CopyProperties()});
        return out;
    };
    const std::vector<RailroadRecord> before = records(*railroads);
    CheckEachReopenedForm([&](int index) {
        auto* read = static_cast<CLandmassItem*>(view->GetItemAt(index));
        const std::vector<RailroadRecord> after = records(*read->GetChildrenOfType(int(ItemType::Railroad)));
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].points, before[i].points);
            EXPECT_EQ(after[i].basePoints, before[i].basePoints);
            EXPECT_EQ(after[i].types, before[i].types);
            EXPECT_TRUE(after[i].record == before[i].record);
        }
        EXPECT_TRUE(picture() == pixels);
    });
}

// The feature lists and Relink Image as a new user meets them, with the art
// that ships with the program: the list manager makes a list "Trees" of
// three trees; three features show them in turn (placed here as the feature
// tool's in-order cycle would stamp them); one of them is relinked to
// another tree, which every feature that showed its picture takes as one
// undo step, and the maps saved in both forms keep it.
class FeatureListsFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        const std::string user = FreshHome() + "/user data";
        wxFileName::Mkdir(wxString::FromUTF8(user) + wxS("/FeatureLists"), 0777, wxPATH_MKDIR_FULL);
        SetUserDataFolder(wxString::FromUTF8(user));
        FirstUse::SetUp();
    }
    void TearDown() override
    {
        FirstUse::TearDown();
        wxFileName::Rmdir(GetDataFolder(DATA_FEATURE_LISTS), wxPATH_RMDIR_RECURSIVE);
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
    }
    wxString m_oldRoot, m_oldUser;
};

TEST_F(FeatureListsFirstUse, AListOfThreeTreesIsMadeAndARelinkedTreeChangesEveryFeatureThatShowedIt)
{
    // "Manage Lists": New List "Trees", the first three trees of the
    // Cartography set added, Close.
    CFeatureCatalog catalog;
    catalog.Scan(GetDataFolders(DATA_FEATURES));
    {
        qlmtest::UserHook user([&](wxDialog* d) -> int {
            if (auto* manager = dynamic_cast<CFeatureListManagerDlg*>(d)) {
                manager->InitDialog();
                qlmtest::PressButton(manager, ID_LISTMGR_NEW);
                wxChoice* sets = qlmtest::FindChild<wxChoice>(manager, ID_BROWSER_SET);
                qlmtest::Choose(manager, ID_BROWSER_SET, sets->FindString(wxS("Cartography")));
                wxChoice* categories = qlmtest::FindChild<wxChoice>(manager, ID_BROWSER_CATEGORY);
                qlmtest::Choose(manager, ID_BROWSER_CATEGORY, categories->FindString(wxS("Trees")));
                CPictureGrid* grid = manager->GetBrowser().GetFeatureGrid();
                for (long item : {0, 1, 2})
                    grid->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                qlmtest::PressButton(manager, ID_BROWSER_ADD);
                return qlmtest::PressButton(manager, ID_LISTMGR_CLOSE);
            }
            auto* name = dynamic_cast<CNewListDlg*>(d);
            EXPECT_NE(name, nullptr) << d->GetTitle();
            if (!name)
                return wxID_CANCEL;
            name->GetNameField()->SetValue(wxS("Trees"));
            return qlmtest::PressButton(name, ID_NEWLIST_OK);
        });
        ManageFeatureLists(0, frame->GetFeatureLibrary(), &catalog, 0);
        EXPECT_EQ(user.Answered(), (std::vector<wxString>{wxS("Feature List Manager"), wxS("New list")}));
    }
    CFeatureList trees;
    ASSERT_TRUE(trees.LoadFromFile(GetDataFolder(DATA_FEATURE_LISTS) + wxS("Trees.qlfls"), nullptr));
    ASSERT_EQ(trees.GetCount(), 3);
    EXPECT_EQ(trees.GetEntry(0), CFeatureImageRef(wxS("Cartography"), wxS("Trees"), wxS("Broadleaf 2.svg")));
    EXPECT_EQ(trees.GetEntry(1).Image, wxS("Broadleaf 3.svg"));

    // Six features on the drawn land cycling through the list in order.
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const Shot bare = Take();
    std::vector<CFeatureItem> stamps;
    for (int i = 0; i < 6; ++i) {
        CFeatureItem stamp;
        stamp.SetPictureLibrary(frame->GetFeatureLibrary());
        CFeatureProperties look;
        look.SetPicture(trees.GetEntry(i % 3));
        // Two thirds of the trees' size, drawn for larger maps: side by
        // side on the small land.
        look.SetScale(2.0 / 3);
        stamp.ApplyProperties(&look);
        stamp.MoveCenterTo(PointF(Gdiplus::REAL(centre.X - 175 + 70 * i), centre.Y), false);
        stamps.push_back(stamp);
    }
    view->AddFeaturesToParent(stamps, land, view->GetItemCount() - 1);
    view->RecordChange(CViewChange::OfItemType(UNDO_ACTION_ADD, int(ItemType::Feature)).Redraw(DRAW_MAP_AREA));
    qlmtest::Flush();
    // Undone and redone, the features are the history's own, as stamped
    // ones are.
    Command(kUndo);
    Command(kRedo);
    std::vector<int> ids;
    for (CItem* feature : *land->GetChildrenOfType(int(ItemType::Feature)))
        ids.push_back(feature->GetId());
    ASSERT_EQ(ids.size(), 6u);
    const auto pictureOf = [&](int id) {
        return static_cast<CFeatureItem*>(view->FindItemById(id))->CopyProperties().GetPicture();
    };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pictureOf(ids[size_t(i)]), trees.GetEntry(i % 3)) << i;
    const Shot stamped = Take();
    const wxRect shownBox = view->MapToDeviceRect(DRAW_FULL, view->FindItemById(ids[4])->GetSelectionBoxRect());
    EXPECT_LT(Matching(bare, stamped, shownBox), 0.98) << "the features show their pictures";

    // The Select Tool picks the second feature; "Relink Image..." to the
    // Palm, Yes.
    PickTool(wxS("Select Tool (V)"));
    const RectF box = view->FindItemById(ids[1])->GetSelectionBoxRect();
    ClickMap(PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
    ASSERT_TRUE(view->FindItemById(ids[1])->IsSelected());
    const int steps = doc->GetUndoHistory().GetNewest();
    const CFeatureImageRef palm(wxS("Cartography"), wxS("Trees"), wxS("Palm.svg"));
    {
        qlmtest::UserHook user([&](wxDialog* d) -> int {
            auto* relink = dynamic_cast<CRelinkImageDlg*>(d);
            if (!relink)
                return wxID_YES;
            relink->InitDialog();
            EXPECT_EQ(relink->GetCurrentImageLabel()->GetLabel().AfterLast('\n'), wxS("Image Name: Broadleaf 3.svg"));
            relink->GetTree()->SelectItem(relink->FindNode(wxS("Cartography"), wxS("Trees")));
            CPictureGrid* pictures = relink->GetPictureList();
            const long palmItem = pictures->FindItem(-1, wxS("Palm.svg"));
            EXPECT_GE(palmItem, 0);
            pictures->SetItemState(palmItem, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            return qlmtest::PressButton(relink, ID_RELINK_BUTTON);
        });
        Command(ID_RELINK_IMAGE);
        EXPECT_EQ(user.Answered(), (std::vector<wxString>{wxS("Relink Image"), wxS("Quillmere")}));
    }
    const CFeatureImageRef second = trees.GetEntry(1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pictureOf(ids[size_t(i)]), i % 3 == 1 ? palm : trees.GetEntry(i % 3)) << i;
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Feature"));
    const Shot relinked = Take();
    EXPECT_LT(Matching(stamped, relinked, shownBox), 0.98) << "the relinked feature shows the new picture";
    const wxRect untouched = view->MapToDeviceRect(DRAW_FULL, view->FindItemById(ids[3])->GetSelectionBoxRect());
    EXPECT_GT(Matching(stamped, relinked, untouched), 0.98);

    // One undo brings every old picture back.
    Command(kUndo);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pictureOf(ids[size_t(i)]), trees.GetEntry(i % 3)) << i;
    EXPECT_GT(Matching(stamped, Take(), shownBox), 0.98);
    EXPECT_EQ(pictureOf(ids[4]), second);

    // Redone, saved and reopened in both forms: the relinked pictures stay.
    Command(kRedo);
    CheckEachReopenedForm([&](int index) {
        auto* reopened = static_cast<CLandmassItem*>(view->GetItemAt(index));
        std::vector<CItem*>& features = *reopened->GetChildrenOfType(int(ItemType::Feature));
        ASSERT_EQ(features.size(), 6u);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(static_cast<CFeatureItem*>(features[size_t(i)])->CopyProperties().GetPicture(),
                      i % 3 == 1 ? palm : trees.GetEntry(i % 3))
                << i;
    });
}

// The feature panel as a new user meets it: the Feature Tool shows it; a
// set and a category are chosen, "tre" is searched and "Tree.png" taken,
// Opacity 60 and a horizontal flip set; the feature placed with the tool's
// record (as the tool's stamp places it) shows the tree mirrored and
// translucent; selected, a new scale typed into the panel is one undo step,
// and the maps saved in both forms keep the record.
TEST_F(FeaturePanelFirstUse, ATreeChosenInThePanelIsPlacedFlippedAndTranslucentAndItsScaleIsOneStep)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    PickTool(wxS("Feature Tool (F)"));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    auto* panel = dynamic_cast<CFeaturePropPanel*>(pane->GetPanel(int(ItemType::Feature)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(pane->GetShownPanel(), static_cast<wxWindow*>(panel));
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Feature Tool Properties"));
    EXPECT_TRUE(panel->IsShownOnScreen());

    // The set and the category: the tool takes the category's first picture.
    const int set = panel->GetSetChoice()->FindString(wxS("Test Art"));
    ASSERT_GE(set, 0);
    qlmtest::Choose(panel, ID_FEATURE_SET, set);
    qlmtest::Choose(panel, ID_FEATURE_CATEGORY, panel->GetCategoryChoice()->FindString(wxS("Trees")));
    auto* defaults = dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->Picture(), CFeatureImageRef(wxS("Test Art"), wxS("Trees"), wxS("Shrub.png")));

    // "Search" over all sets for "tre", then the tree among the results.
    panel->GetNotebook()->SetSelection(CFeaturePropPanel::Search);
    qlmtest::Flush();
    qlmtest::Choose(panel, ID_FEATURE_SEARCH_SET, int(panel->GetSearchSetChoice()->GetCount()) - 1);
    panel->GetSearchText()->ChangeValue(wxS("tre"));
    wxCommandEvent search(wxEVT_BUTTON, ID_FEATURE_SEARCH);
    panel->GetEventHandler()->ProcessEvent(search);
    const CFeatureImageRef tree(wxS("Test Art"), wxS("Trees"), wxS("Tree.png"));
    const int hit = panel->GetSearchResults().IndexOf(tree);
    ASSERT_GE(hit, 0);
    ClickRow(panel->GetSearchGrid(), hit);
    EXPECT_EQ(defaults->Picture(), tree);

    // Opacity 60 typed, then "Horizontal" clicked: both reach the tool.
    panel->GetNumberField(ID_FEATURE_OPACITY)->SetValue(wxS("60"));
    wxCheckBox* flip = panel->GetFlipH();
    flip->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, flip->GetId());
    click.SetInt(1);
    click.SetEventObject(flip);
    flip->GetEventHandler()->ProcessEvent(click);
    qlmtest::Flush();
    EXPECT_EQ(defaults->GetOpacity(), 60);
    EXPECT_TRUE(defaults->GetFlipH());

    // The feature placed with the tool's record on the land.
    const Shot bare = Take();
    CFeatureItem stamp;
    stamp.SetPictureLibrary(frame->GetFeatureLibrary());
    stamp.ApplyProperties(defaults);
    stamp.MoveCenterTo(centre, false);
    view->AddFeaturesToParent({stamp}, land, view->GetItemCount() - 1);
    view->RecordChange(CViewChange::OfItemType(UNDO_ACTION_ADD, int(ItemType::Feature)).Redraw(DRAW_MAP_AREA));
    qlmtest::Flush();
    // Undone and redone, the feature is the history's own, as a stamped
    // one is.
    Command(kUndo);
    Command(kRedo);
    ASSERT_EQ(land->GetChildrenOfType(int(ItemType::Feature))->size(), 1u);
    const Shot shot = Take();
    // A quarter of the picture's width either side of its middle.
    const RectF placed = land->GetChildrenOfType(int(ItemType::Feature))->front()->GetSelectionBoxRect();
    const wxPoint middle = CanvasPoint(PointF(placed.X + placed.Width / 2, placed.Y + placed.Height / 2));
    const int quarter = int(placed.Width / 4 / float(unitsPerPixel));
    const wxPoint leftAt(middle.x - quarter, middle.y), rightAt(middle.x + quarter, middle.y);
    const qlmtest::Rgb left = shot.At(leftAt.x, leftAt.y);
    const qlmtest::Rgb right = shot.At(rightAt.x, rightAt.y);
    // Mirrored: blue on the left, red on the right; at 60 % the land
    // shows through (0.4 of its red on the blue side, of its green on both).
    EXPECT_GT(left.b, left.r + 60) << left.r << " " << left.g << " " << left.b;
    EXPECT_GT(right.r, right.b + 60) << right.r << " " << right.g << " " << right.b;
    EXPECT_NEAR(left.r, 0.4 * bare.At(leftAt.x, leftAt.y).r, 12);
    EXPECT_NEAR(right.g, 0.4 * bare.At(rightAt.x, rightAt.y).g, 12);
    EXPECT_GT(bare.At(leftAt.x, leftAt.y).r, 60) << "the land is not dark";

    // Selected, a scale typed into the panel: one undo step.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(PointF(placed.X + placed.Width / 2, placed.Y + placed.Height / 2));
    CItem* feature = land->GetChildrenOfType(int(ItemType::Feature))->front();
    ASSERT_TRUE(feature->IsSelected());
    EXPECT_EQ(pane->GetShownPanel(), static_cast<wxWindow*>(panel));
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Feature Properties"));
    CAtlavantDoc* doc = view->GetMapDocument();
    const int steps = doc->GetUndoHistory().GetNewest();
    panel->GetNumberField(ID_FEATURE_SCALE)->SetValue(wxS("150"));
    ASSERT_TRUE(PumpUntil([&] { return doc->GetUndoHistory().GetNewest() != steps; }));
    qlmtest::Flush();
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    const int id = feature->GetId();
    const auto recordOf = [&](CItem* item) { return static_cast<CFeatureItem*>(item)->CopyProperties(); };
    EXPECT_DOUBLE_EQ(recordOf(view->FindItemById(id)).GetScale(), 1.5);

    const CFeatureProperties saved = recordOf(view->FindItemById(id));
    CheckEachReopenedForm([&](int index) {
        auto* reopened = static_cast<CLandmassItem*>(view->GetItemAt(index));
        std::vector<CItem*>& features = *reopened->GetChildrenOfType(int(ItemType::Feature));
        ASSERT_EQ(features.size(), 1u);
        const CFeatureProperties read = recordOf(features.front());
        EXPECT_EQ(read.Picture(), tree);
        EXPECT_EQ(read.GetOpacity(), 60);
        EXPECT_TRUE(read.GetFlipH());
        EXPECT_DOUBLE_EQ(read.GetScale(), 1.5);
        EXPECT_TRUE(read == saved);
    });
}

namespace {

bool Reddish(Gdiplus::ARGB c)
{
    return (c >> 16 & 0xFF) > 180 && (c >> 8 & 0xFF) < 90 && (c & 0xFF) < 90;
}

bool Greenish(Gdiplus::ARGB c)
{
    return (c >> 8 & 0xFF) > 150 && (c >> 16 & 0xFF) < 90 && (c & 0xFF) < 90;
}

}  // namespace

// A map holding a road and a river whose automatic labels are switched on in
// the map's label styles, opened as a user opens a file: each name runs along
// its path, upright although the road was drawn from right to left, the road's
// once per 800 units of its length; a copy saved in the other form and opened
// again shows the same pixels.
TEST_F(FirstUse, AutomaticLabelsOfARoadAndARiverRunAlongThemUprightAndSurviveTheFile)
{
    const wxSize mapSize(2400, 1400);
    const PointF roadFrom(2000, 500), roadTo(300, 500);  // drawn right to left, 1700 long
    const PointF riverFrom(400, 1000), riverTo(1000, 1000);
    const std::wstring face = L"DejaVu Sans";
    constexpr double kSize = 40;
    const wxString file = wxString(m_home) + wxS("/labels.qlmx");
    {
        auto doc = qlmtest::NewMap();
        CMapSettings settings = doc->GetDocVars().GetMapSettings();
        settings.Size = mapSize;
        doc->SetMapSettings(settings);
        CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 2200, 1200);
        land->SetName(L"Greatland");
        auto* road = new CRoadItem();
        road->GetPath()->AddLine(roadFrom, roadTo);
        road->GetBasePath()->AddLine(roadFrom, roadTo);
        road->SetName(L"Kings Road");
        land->GetChildrenOfType(int(ItemType::Road))->push_back(road);
        auto* river = new CRiverItem();
        river->GetPath()->AddLine(riverFrom, riverTo);
        river->GetBasePath()->AddLine(riverFrom, riverTo);
        river->SetBranchSizes({6});
        river->SetBranchEndSizes({6});
        river->SetName(L"Silver");
        land->GetChildrenOfType(int(ItemType::River))->push_back(river);
        CLabelStyleSet& styles = doc->GetDocVars().GetLabelStyles();
        const std::pair<int, uint32_t> shown[] = {{LABEL_STYLE_ROAD, 0xFFFF0000}, {LABEL_STYLE_RIVER, 0xFF00FF00}};
        for (const auto& [style, colour] : shown) {
            CFontProp font = styles.GetFont(style);
            font.SetFace(wxString(face));
            font.SetSize(kSize);
            font.SetColor(colour);
            styles.SetFont(style, font);
            styles.SetShown(style, true);
            styles.SetOpacity(style, 100);
        }
        styles.SetShown(LABEL_STYLE_LANDMASS, false);
        ASSERT_TRUE(doc->SaveToPath(file));
    }

    // Opened as File > Open opens it.
    ASSERT_NE(frame->GetDocumentManager()->CreateDocument(file, wxDOC_SILENT), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    qlmtest::Settle();
    view = GetActiveView();
    ASSERT_EQ(view->GetMapSettings().Size, mapSize);
    view->PaintToBuffer();
    const std::vector<Gdiplus::ARGB> pixels = Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    ASSERT_EQ(pixels.size(), size_t(mapSize.x) * size_t(mapSize.y));

    // Where the names should stand: laid out along each path drawn left to
    // right, as the automatic labels lay them out.
    const auto expected = [&](const PointF& from, const PointF& to, uint32_t colour) {
        Gdiplus::Bitmap bitmap(mapSize.x, mapSize.y, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&bitmap);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::GraphicsPath path;
        path.AddLine(from, to);
        CTextBlock block;
        block.SetRepeat(true);
        block.SetFont(face, Gdiplus::FontStyleRegular, colour, kSize);
        block.SetText(from.Y == roadFrom.Y ? L"Kings Road" : L"Silver");
        block.LayoutOnPath(&path, 1.0);
        block.Draw(&g, nullptr, 1.0);
        return Pixels(&bitmap);
    };
    struct Name {
        const char* what;
        std::vector<Gdiplus::ARGB> reference;
        bool (*shows)(Gdiplus::ARGB);
        float y, x0, x1;
    };
    const Name names[] = {
        {"road", expected(roadTo, roadFrom, 0xFFFF0000), Reddish, roadFrom.Y, roadTo.X, roadFrom.X},
        {"river", expected(riverFrom, riverTo, 0xFF00FF00), Greenish, riverFrom.Y, riverFrom.X, riverTo.X},
    };
    for (const Name& name : names) {
        SCOPED_TRACE(name.what);
        // Compared pixel by pixel with a pixel's play: the map's composite
        // may lie up to a pixel off the reference.
        const auto near = [&](int x, int y, const std::function<bool(size_t)>& test) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (px >= 0 && py >= 0 && px < mapSize.x && py < mapSize.y &&
                        test(size_t(py) * size_t(mapSize.x) + size_t(px)))
                        return true;
                }
            return false;
        };
        int inBoth = 0, shownOnly = 0, expectedOnly = 0, offPath = 0;
        std::set<int> copies;  // the 200-unit columns the name shows in
        for (int y = 0; y < mapSize.y; ++y)
            for (int x = 0; x < mapSize.x; ++x) {
                const size_t i = size_t(y) * size_t(mapSize.x) + size_t(x);
                const bool shown = name.shows(pixels[i]);
                const bool wanted = (name.reference[i] >> 24) > 250;
                if (std::fabs(y - name.y) > 60) {
                    offPath += shown;
                    continue;
                }
                if (shown)
                    copies.insert(x / 200);
                if (shown && wanted)
                    ++inBoth;
                else if (shown && !near(x, y, [&](size_t k) { return (name.reference[k] >> 24) > 40; }))
                    ++shownOnly;
                else if (wanted && !near(x, y, [&](size_t k) { return name.shows(pixels[k]); }))
                    ++expectedOnly;
            }
        EXPECT_GT(inBoth, 300);
        EXPECT_LT(shownOnly, inBoth / 10);
        EXPECT_LT(expectedOnly, inBoth / 10);
        EXPECT_EQ(offPath, 0);
        if (std::string(name.what) == "road") {
            // Two copies, each centred on its half of the road.
            EXPECT_TRUE(copies.count(int(725 / 200)) && copies.count(int(1575 / 200)));
            EXPECT_FALSE(copies.count(int(1150 / 200)));
        }
    }

    // The upside-down layout of the road as drawn would not match: the
    // comparison above tells upright from turned text.
    {
        const std::vector<Gdiplus::ARGB> turned = expected(roadFrom, roadTo, 0xFFFF0000);
        int agree = 0, total = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const bool wanted = (turned[i] >> 24) > 160;
            if (wanted) {
                ++total;
                agree += Reddish(pixels[i]);
            }
        }
        ASSERT_GT(total, 0);
        EXPECT_LT(agree, total / 2);
    }

    // Saved in the other form and opened again: the same pixels.
    SaveCloseReopen(wxString(m_home) + wxS("/labels.qlm"));
    ASSERT_NE(view, nullptr);
    view->PaintToBuffer();
    EXPECT_TRUE(Pixels(view->RenderMapArea(wxRect(mapSize)).get()) == pixels);
    wxRemoveFile(file);
    wxRemoveFile(wxString(m_home) + wxS("/labels.qlm"));
}

// Two landmasses and a river; the Select tool limited to rivers by "Select
// by Type" and "Item Options"; a landmass turned by 45 degrees typed into
// the Transform tool's "Rotation:"; 150 typed into the Zoom tool's entry;
// the tutorial pane following the tools; and the turned outline kept
// through both file forms.
TEST_F(FirstUse, SelectByTypeTheTypedAngleTheZoomEntryAndTheTutorialFollowTheUser)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    PickTool(wxS("Landmass Tool"));
    const wxRect free = FreeCanvasRect();
    centre = view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    const auto pentagon = [&](const PointF& middle, double radius) -> CLandmassItem* {
        const int before = view->GetItemCount();
        std::vector<PointF> points;
        for (int k = 0; k < 5; ++k) {
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            points.emplace_back(Gdiplus::REAL(middle.X + radius * std::cos(a)),
                                Gdiplus::REAL(middle.Y + radius * std::sin(a)));
        }
        for (const PointF& p : points)
            ClickMap(p);
        ClickMap(points.front());
        if (!PumpUntil([&] { return view->GetItemCount() == before + 1; }))
            return nullptr;
        qlmtest::Flush();
        return static_cast<CLandmassItem*>(view->GetItemAt(before));
    };
    const PointF west(centre.X - 170, centre.Y), east(centre.X + 170, centre.Y);
    CLandmassItem* land = pentagon(west, 120);
    ASSERT_NE(land, nullptr);
    CLandmassItem* other = pentagon(east, 120);
    ASSERT_NE(other, nullptr);

    // A river from inside the western land down to its coast.
    PickTool(wxS("River Tool"));
    ClickMap(PointF(west.X, west.Y - 50));
    ClickMap(CUtilities::GetNearestPathPoint(land->GetPath(), PointF(west.X, west.Y + 140)));
    std::vector<CItem*>* rivers = land->GetChildrenOfType(int(ItemType::River));
    ASSERT_NE(rivers, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return rivers->size() == 1; }));
    CItem* river = rivers->front();
    qlmtest::Flush();

    // Select by Type, and in Item Options only Rivers.
    PickTool(wxS("Select Tool (V)"));
    CToolOptionsWndWx* pane = frame->GetToolOptionsPane();
    wxWindow* selectBar = pane->FindToolbar(0, TOOL_SELECT);
    ASSERT_NE(selectBar, nullptr);
    ASSERT_EQ(pane->GetShownToolbar(), selectBar);
    wxWindow* itemOptions = selectBar->FindWindow(16301);
    EXPECT_FALSE(itemOptions->IsEnabled());
    ClickWindow(selectBar->FindWindow(16300));
    ASSERT_TRUE(PumpUntil([&] { return frame->GetSelectionToolSettings().GetSelectByType(); }));
    EXPECT_TRUE(itemOptions->IsEnabled());
    {
        qlmtest::UserHook user(wxID_OK, [](wxDialog* dialog) {
            qlmtest::PressButton(dialog, 9001);  // Clear All
            qlmtest::Tick(dialog, 9007, true);   // Rivers
        });
        ClickWindow(itemOptions);
        ASSERT_TRUE(PumpUntil([&] { return !user.Answered().empty(); }));
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Item Options")});
    }
    ASSERT_TRUE(PumpUntil([&] { return frame->GetSelectionToolSettings().GetTypeFilter() == 0xFFFFFFF000201E08ull; }));
    const std::vector<PointF> course = river->GetPath()->GetPoints();
    ClickMap(PointF(west.X - 60, west.Y + 10));
    EXPECT_FALSE(view->HasSelection()) << "a landmass does not pass";
    ClickMap(PointF(east.X, east.Y));
    EXPECT_FALSE(view->HasSelection());
    ClickMap(course[course.size() / 2]);
    EXPECT_TRUE(river->IsSelected());
    EXPECT_FALSE(land->IsSelected());

    // Off again: the click on the land selects the land.
    ClickWindow(selectBar->FindWindow(16300));
    ASSERT_TRUE(PumpUntil([&] { return !frame->GetSelectionToolSettings().GetSelectByType(); }));
    ClickMap(PointF(west.X - 60, west.Y + 10));
    ASSERT_TRUE(land->IsSelected());
    ASSERT_FALSE(river->IsSelected());

    // 45 typed into Rotation: one turn of 45 degrees about the selection's
    // centre, one undo step.
    PickTool(wxS("Transform Tool (T)"));
    wxWindow* transformBar = pane->FindToolbar(0, TOOL_TRANSFORM);
    ASSERT_EQ(pane->GetShownToolbar(), transformBar);
    CAtlavantDoc* doc = view->GetMapDocument();
    const int step = doc->GetUndoHistory().GetNewest();
    const std::vector<PointF> outline = land->GetPath()->GetPoints();
    const PointF pivot = view->GetSelectionCenter();
    TypeInto(transformBar->FindWindow(15401), "45");
    ASSERT_TRUE(PumpUntil([&] { return doc->GetUndoHistory().GetNewest() != step; }));
    qlmtest::Flush();
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), step + 1) << "one undo step";
    const std::vector<PointF> turned = land->GetPath()->GetPoints();
    ASSERT_EQ(turned.size(), outline.size());
    const double c = std::cos(M_PI / 4), s = std::sin(M_PI / 4);
    for (size_t i = 0; i < outline.size(); i += std::max<size_t>(1, outline.size() / 40)) {
        const double dx = outline[i].X - pivot.X, dy = outline[i].Y - pivot.Y;
        const PointF expected(Gdiplus::REAL(pivot.X + dx * c - dy * s), Gdiplus::REAL(pivot.Y + dx * s + dy * c));
        EXPECT_TRUE(qlmtest::PointNear(turned[i], expected, 1.5)) << i;
    }
    Command(kUndo);
    land = static_cast<CLandmassItem*>(view->GetItemAt(1));
    EXPECT_EQ(land->GetPath()->GetPoints(), outline);
    Command(kRedo);
    land = static_cast<CLandmassItem*>(view->GetItemAt(1));
    EXPECT_EQ(land->GetPath()->GetPoints(), turned);

    // The zoom tool's entry shows the map's zoom; 150 and Enter zoom to 150 %.
    PickTool(wxS("Zoom Tool (Z)"));
    auto* zoomBar = dynamic_cast<CZoomToolbar*>(pane->FindToolbar(0, TOOL_ZOOM));
    ASSERT_NE(zoomBar, nullptr);
    ASSERT_EQ(pane->GetShownToolbar(), zoomBar);
    EXPECT_EQ(zoomBar->GetZoomEntry()->GetValue(), CZoomToolbar::FormatPercent(100.0 * view->GetZoom()));
    TypeInto(zoomBar->GetZoomEntry(), "150");
    {
        wxUIActionSimulator sim;
        sim.Char(WXK_RETURN);
    }
    ASSERT_TRUE(PumpUntil([&] { return std::fabs(view->GetZoom() - 1.5) < 1e-9; }));
    EXPECT_EQ(zoomBar->GetZoomEntry()->GetValue(), wxS("150.00 %"));

    // Tutorial Mode: the pane, moved aside off the palette, follows each
    // tool picked.
    CTutorialWnd* tutorial = ShowTutorialAside();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->GetTextControl()->GetValue().StartsWith(wxS("Zoom Tool (Z)")))
        << tutorial->GetTextControl()->GetValue();
    for (const wxString& tool : {wxS("Select Tool (V)"), wxS("Transform Tool (T)"), wxS("River Tool"),
                                 wxS("Landmass Tool")}) {
        PickTool(tool);
        EXPECT_TRUE(tutorial->GetTextControl()->GetValue().StartsWith(tool)) << tool;
    }
    Command(8144);

    // The turned landmass keeps its outline through both file forms.
    CheckEachReopenedForm([&](int) {
        auto* read = static_cast<CLandmassItem*>(view->GetItemAt(1));
        EXPECT_EQ(read->GetPath()->GetPoints(), turned);
    });
}

// Guidelines and the Measure tool on a map with a drawn landmass: a
// vertical guideline typed in centimetres through "Add Guideline...", every
// guideline made red, 4 pixels wide and dashed through "Guideline
// Options...", which the window shows; then the Measure tool in Select
// Mode, picked in its toolbar with pixels, labels the landmass with its
// perimeter and area; the guideline and its look survive each file form.
TEST_F(FirstUse, AGuidelineAt10CmIsRestyledAndTheMeasureToolLabelsTheLandmassInSelectMode)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const CMapSettings map = doc->GetDocVars().GetMapSettings();
    const double at = 10 * map.Resolution * kInchesPerCentimetre;
    ASSERT_LT(at, map.Size.GetWidth());
    int steps = doc->GetUndoHistory().GetNewest();

    std::vector<wxString> told;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            auto* add = dynamic_cast<CAddGuidelineDlg*>(dialog);
            if (!add) {
                told.push_back(qlmtest::MessageOf(dialog));
                return wxID_OK;
            }
            add->InitDialog();
            auto* vertical = qlmtest::FindChild<wxRadioButton>(add, ID_ADD_GUIDELINE_VERTICAL);
            vertical->SetValue(true);
            wxCommandEvent chosen(wxEVT_RADIOBUTTON, ID_ADD_GUIDELINE_VERTICAL);
            chosen.SetEventObject(vertical);
            vertical->GetEventHandler()->ProcessEvent(chosen);
            qlmtest::Choose(add, ID_ADD_GUIDELINE_UNITS, 2);
            qlmtest::FindChild<wxComboSlider>(add, ID_ADD_GUIDELINE_POSITION)->SetValue(wxS("10"));
            qlmtest::LoseFocus(add, ID_ADD_GUIDELINE_POSITION);
            return qlmtest::PressButton(add, wxID_OK);
        });
        Command(ID_ADD_GUIDELINE);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Add Guideline")});
    }
    EXPECT_TRUE(told.empty());
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_TRUE(doc->GetGuidelines()[0].GetOrientation());
    EXPECT_NEAR(doc->GetGuidelines()[0].GetLinePosition(), at, 1e-6);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), ++steps);

    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            auto* options = dynamic_cast<CGuidelineOptionsDlg*>(dialog);
            if (!options) {
                told.push_back(qlmtest::MessageOf(dialog));
                return wxID_OK;
            }
            options->InitDialog();
            qlmtest::FindChild<wxComboSlider>(options, ID_GUIDELINE_WIDTH)->SetValue(wxS("4"));
            qlmtest::LoseFocus(options, ID_GUIDELINE_WIDTH);
            auto* style = qlmtest::FindChild<CLineStyleCombo>(options, ID_GUIDELINE_STYLE);
            style->SetSelection(1);
            wxCommandEvent picked(wxEVT_COMBOBOX, ID_GUIDELINE_STYLE);
            picked.SetEventObject(style);
            style->GetEventHandler()->ProcessEvent(picked);
            auto* colour = qlmtest::FindChild<wxColourPickerInvalidCtrl>(options, ID_GUIDELINE_COLOR);
            colour->SetColour(*wxRED);
            wxColourPickerEvent changed(colour, ID_GUIDELINE_COLOR, *wxRED);
            colour->GetEventHandler()->ProcessEvent(changed);
            return qlmtest::PressButton(options, wxID_OK);
        });
        Command(ID_GUIDELINE_OPTIONS);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Guideline Options")});
    }
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), ++steps);
    const auto lookOf = [](CGuidelineItem& guideline) {
        return static_cast<CGuidelineProperties*>(guideline.GetProperties())->GetOutline();
    };
    const auto isRedDashed4 = [](const COutlineProp& look) {
        return look.GetSize() == 4 && look.GetStyle() == 1 && look.GetColor() == 0xFFFF0000u &&
               look.GetOpacity() == 100;
    };
    EXPECT_TRUE(isRedDashed4(doc->GetGuidelineProperties().GetOutline()));
    EXPECT_TRUE(isRedDashed4(lookOf(doc->GetGuidelines()[0])));

    // The window shows the guideline red, broken into dashes, down the
    // visible part of the map, once the map is scrolled to it.
    {
        const wxRect free = FreeCanvasRect();
        const wxPoint scrolled = view->GetScrollPosition();
        view->ScrollTo(std::max(0, int(at * view->GetZoom()) - free.width / 2), scrolled.y);
        qlmtest::Flush();
        const wxPoint line = CanvasPoint(PointF(Gdiplus::REAL(at), centre.Y));
        ASSERT_TRUE(free.Contains(line)) << "the guideline is in view: " << line.x << ", " << line.y;
        const Shot shot = Take();
        int red = 0, other = 0;
        for (int y = free.y + 20; y < free.GetBottom() - 20; ++y) {
            const qlmtest::Rgb c = shot.At(line.x, y);
            (c.r > 200 && c.g < 60 && c.b < 60 ? red : other) += 1;
        }
        EXPECT_GT(red, 20);
        EXPECT_GT(other, 5) << "dashes have gaps";
        view->ScrollTo(scrolled.x, scrolled.y);
        qlmtest::Flush();
        ASSERT_TRUE(free.Contains(CanvasPoint(centre)));
    }

    // The Measure tool in Select Mode, pixels, from its toolbar.
    PickTool(wxS("Measure Tool (E)"));
    auto* bar = dynamic_cast<CMeasureToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShownOnScreen());
    auto* select = dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(CMeasureToolbar::ID_SELECT_MODE));
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(select->IsShownOnScreen());
    select->SetValue(true);
    wxCommandEvent pressed(wxEVT_TOGGLEBUTTON, CMeasureToolbar::ID_SELECT_MODE);
    pressed.SetInt(1);
    pressed.SetEventObject(select);
    select->GetEventHandler()->ProcessEvent(pressed);
    auto* units = dynamic_cast<wxChoice*>(bar->FindWindow(CMeasureToolbar::ID_UNITS));
    ASSERT_NE(units, nullptr);
    units->SetSelection(CMeasureToolSettings::kPixels);
    wxCommandEvent chosen(wxEVT_CHOICE, CMeasureToolbar::ID_UNITS);
    chosen.SetInt(CMeasureToolSettings::kPixels);
    chosen.SetEventObject(units);
    units->GetEventHandler()->ProcessEvent(chosen);
    ASSERT_TRUE(PumpUntil([&] {
        const auto* tool = dynamic_cast<const CMeasureToolSettings*>(frame->GetToolSettings(TOOL_MEASURE));
        return tool && tool->SelectMode && tool->Units == CMeasureToolSettings::kPixels;
    }));
    EXPECT_FALSE(bar->FindWindow(CMeasureToolbar::ID_FOLLOWING)->IsShown());

    // A click on the landmass: one label with its perimeter, closing side
    // included, and its area.
    const Shot before = Take();
    ClickMap(centre);
    CMeasureToolItem& measure = doc->GetMeasureToolItem();
    ASSERT_TRUE(PumpUntil([&] { return measure.GetMeasuredType() == int(ItemType::Landmass); }));
    const std::vector<PointF> coast = land->GetPath()->GetPoints();
    ASSERT_GE(coast.size(), 3u);
    double perimeter = CUtilities::GetPathLength(land->GetPath());
    perimeter += std::hypot(double(coast.back().X) - coast.front().X, double(coast.back().Y) - coast.front().Y);
    // The area inside the coast, flattened as the labels measure it.
    double area = 0;
    {
        std::unique_ptr<Gdiplus::GraphicsPath> flat(land->GetPath()->Clone());
        flat->Flatten(nullptr, 0.25f);
        const std::vector<PointF> p = flat->GetPoints();
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            area += (double(p[j].X) - p[i].X) * (double(p[j].Y) + p[i].Y) / 2;
        area = std::fabs(area);
    }
    EXPECT_GT(area, 0.5 * 2.5 * 200 * 200) << "about a pentagon of radius 200";
    const std::wstring label = wxString::Format(wxS("%.2f px\n%.2f px\u00B2"), perimeter, area).ToStdWstring();
    EXPECT_EQ(measure.GetLabelTexts(), std::vector<std::wstring>{label});
    // The label's anchor is marked on the coast, its box below it: the
    // window shows both.
    Gdiplus::PointF anchor = land->GetPath()->GetPoints().front();
    {
        double best = 1e300;
        std::unique_ptr<Gdiplus::GraphicsPath> flat(land->GetPath()->Clone());
        flat->Flatten(nullptr, 0.25f);
        for (const PointF& p : flat->GetPoints()) {
            const double d = std::hypot(double(p.X) - centre.X, double(p.Y) - centre.Y);
            if (d < best) {
                best = d;
                anchor = p;
            }
        }
    }
    EXPECT_EQ(ShownAt(anchor, 0xFF14D0F8u), 0xFF14D0F8u) << "the anchor marker";
    {
        // As the click left it, and after the window is painted anew (the
        // label stays until the next click).
        const wxPoint a = CanvasPoint(anchor);
        const auto dark = [](const qlmtest::Rgb& c) { return c.r < 40 && c.g < 40 && c.b < 40; };
        const auto ink = [&](const Shot& after) {
            int n = 0;
            for (int y = a.y + 8; y < std::min(after.size.y, a.y + 60); ++y)
                for (int x = std::max(0, a.x); x < std::min(after.size.x, a.x + 120); ++x)
                    n += int(dark(after.At(x, y))) - int(dark(before.At(x, y)));
            return n;
        };
        EXPECT_GT(ink(ShotAsIs()), 30) << "the label's text";
        EXPECT_GT(ink(Take()), 30) << "the label's text after a full repaint";
    }

    CheckEachReopenedForm([&](int) {
        CAtlavantDoc* reopened = view->GetMapDocument();
        ASSERT_EQ(reopened->GetGuidelines().size(), 1u);
        EXPECT_TRUE(reopened->GetGuidelines()[0].GetOrientation());
        EXPECT_NEAR(reopened->GetGuidelines()[0].GetLinePosition(), at, 1e-6);
        EXPECT_TRUE(isRedDashed4(reopened->GetGuidelineProperties().GetOutline()));
        EXPECT_TRUE(isRedDashed4(lookOf(reopened->GetGuidelines()[0])));
    });
}

// A road and a travel route drawn on the new landmass as a new user draws
// them: the Road Tool's clicks with Alt held on the fork (a second branch
// from there) and a right click to end, then the Travel Route Tool across
// the land. The road's brown body and the route's dashed blue line with its
// arrowhead show; both file forms keep their paths, widths, records and
// pixels.
TEST_F(FirstUse, ARoadOfTwoBranchesAndATravelRouteSurviveBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    CAtlavantDoc* doc = view->GetMapDocument();

    PickTool(wxS("Road Tool"));
    const int steps = doc->GetUndoHistory().GetNewest();
    ClickMap(at(-120, 40));
    {
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_ALT);
        qlmtest::Flush();
        ClickMap(at(0, 40));
        sim.KeyUp(WXK_ALT);
        qlmtest::Flush();
    }
    ClickMap(at(100, 100));
    RightClickMap(at(100, 100));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Road).size() == 1; }));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    CItem* road = ChildrenOfType(ItemType::Road)[0];
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(road->GetPath()).GetSubpathCount(), 2);
    EXPECT_EQ(road->GetBranchSizes(), (std::vector<int>{4, 4}));

    PickTool(wxS("Travel Route Tool"));
    const PointF routeEnd = at(120, -60);
    ClickMap(at(-120, -60));
    ClickMap(routeEnd);
    RightClickMap(routeEnd);
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::TravelRoute).size() == 1; }));
    CItem* route = ChildrenOfType(ItemType::TravelRoute)[0];
    EXPECT_EQ(route->GetPath()->GetPointCount(), 2);

    // On the screen: the road's dark brown and the route's blue along their
    // courses (the screen shows the map zoomed out, each a pixel or two
    // wide).
    const Shot shown = Take();
    const auto shownAlong = [&](CItem* item, const std::function<bool(const qlmtest::Rgb&)>& like) {
        Gdiplus::GraphicsPath flat;
        flat.AddPath(item->GetPath(), false);
        flat.Flatten(nullptr, 0.25f);
        const std::vector<PointF> corners = flat.GetPoints();
        std::vector<PointF> course;
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            const int steps = std::max(1, int(CUtilities::GetDistance(corners[i], corners[i + 1]) / 4));
            for (int k = 0; k < steps; ++k)
                course.push_back(CUtilities::GetPointTowards(corners[i], corners[i + 1],
                                                             4.0 * k));
        }
        int hits = 0;
        for (size_t i = 0; i < course.size(); i += std::max<size_t>(1, course.size() / 20)) {
            const wxPoint c = CanvasPoint(course[i]);
            bool hit = false;
            for (int dy = -1; dy <= 1 && !hit; ++dy)
                for (int dx = -1; dx <= 1 && !hit; ++dx)
                    if (c.x + dx >= 0 && c.y + dy >= 0 && c.x + dx < shown.size.x && c.y + dy < shown.size.y)
                        hit = like(shown.At(c.x + dx, c.y + dy));
            hits += hit;
        }
        return hits;
    };
    EXPECT_GE(shownAlong(road, [](const qlmtest::Rgb& c) { return c.r < 140 && c.b < 70; }), 5);
    EXPECT_GE(shownAlong(route, [](const qlmtest::Rgb& c) { return c.b > c.r + 30; }), 5);

    // What the map shows: the road's body along its course, the route's
    // dashes and the arrowhead at its end.
    view->PaintToBuffer();
    const wxSize mapSize = view->GetMapSettings().Size;
    const std::vector<Gdiplus::ARGB> pixels = Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    ASSERT_EQ(pixels.size(), size_t(mapSize.x) * size_t(mapSize.y));
    const auto pixel = [&](const PointF& p) {
        return pixels[size_t(std::lround(p.Y)) * size_t(mapSize.x) + size_t(std::lround(p.X))];
    };
    const auto near = [](Gdiplus::ARGB c, uint32_t rgb) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 40)
                return false;
        return true;
    };
    const auto share = [&](CItem* item, uint32_t rgb) {
        Gdiplus::GraphicsPath flat;
        flat.AddPath(item->GetPath(), false);
        flat.Flatten(nullptr, 0.25f);
        const std::vector<PointF> course = flat.GetPoints();
        int hits = 0, total = 0;
        for (size_t i = 0; i + 1 < course.size(); ++i) {
            const int steps = std::max(1, int(CUtilities::GetDistance(course[i], course[i + 1])));
            for (int k = 0; k < steps; ++k, ++total) {
                const float t = float(k) / float(steps);
                hits += near(pixel(PointF(course[i].X + t * (course[i + 1].X - course[i].X),
                                          course[i].Y + t * (course[i + 1].Y - course[i].Y))),
                             rgb);
            }
        }
        return total ? double(hits) / total : 0.0;
    };
    EXPECT_GT(share(road, 0x502800), 0.5) << "the dashed brown body";
    const double dashes = share(route, 0x002864);
    EXPECT_GT(dashes, 0.4);
    EXPECT_LT(dashes, 0.95) << "dashed, not solid";
    // Beside the line near its end: the arrowhead (3 map units aside 6 to 8
    // back from its tip; the line itself reaches 2 aside), blue over the
    // land's ochre.
    const std::vector<PointF> line = route->GetPath()->GetPoints();
    const PointF d = CUtilities::GetUnitVector(line.front(), line.back());
    int bluish = 0;
    for (int back = 6; back <= 8; ++back)
        for (int side : {-3, 3}) {
            const Gdiplus::ARGB c =
                pixel(PointF(line.back().X - back * d.X - side * d.Y, line.back().Y - back * d.Y + side * d.X));
            bluish += int(c & 0xFF) > int((c >> 16) & 0xFF);
        }
    EXPECT_GE(bluish, 2);

    const std::vector<PointF> roadPoints = road->GetPath()->GetPoints();
    const std::vector<PointF> roadBase = road->GetBasePath()->GetPoints();
    const CRoadProperties roadRecord = *static_cast<CRoadProperties*>(road->GetProperties());
    const std::vector<PointF> routePoints = route->GetPath()->GetPoints();
    const CSearouteProperties routeRecord = *static_cast<CSearouteProperties*>(route->GetProperties());
    CheckEachReopenedForm([&](int) {
        const std::vector<CItem*> roads = ChildrenOfType(ItemType::Road);
        const std::vector<CItem*> routes = ChildrenOfType(ItemType::TravelRoute);
        ASSERT_EQ(roads.size(), 1u);
        ASSERT_EQ(routes.size(), 1u);
        EXPECT_EQ(roads[0]->GetPath()->GetPoints(), roadPoints);
        EXPECT_EQ(roads[0]->GetBasePath()->GetPoints(), roadBase);
        EXPECT_EQ(roads[0]->GetBranchSizes(), (std::vector<int>{4, 4}));
        EXPECT_TRUE(*static_cast<CRoadProperties*>(roads[0]->GetProperties()) == roadRecord);
        EXPECT_EQ(routes[0]->GetPath()->GetPoints(), routePoints);
        EXPECT_TRUE(*static_cast<CSearouteProperties*>(routes[0]->GetProperties()) == routeRecord);
        view->PaintToBuffer();
        EXPECT_TRUE(Pixels(view->RenderMapArea(wxRect(mapSize)).get()) == pixels);
    });
}

// The property panels of the road family as a new user meets them: a road,
// a travel route and a railroad drawn on the land; the road selected and
// "Center Line" ticked in its panel (a centre line shows along the road,
// one undo step); the route selected and the cap "Circle" chosen (circles
// at its free ends in place of the arrowheads); the railroad selected and
// "RRMulti" chosen (two rails in place of the one line); the map saved in
// both forms and opened again keeps all three.
TEST_F(FirstUse, TheRoadRouteAndRailroadPanelsRestyleWhatWasDrawn)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    // Straight lines between the clicks: the line pen for the road and the
    // route.
    frame->GetToolSettings(TOOL_ROAD)->PenType = CToolSettings::kPenLine;
    frame->GetToolSettings(TOOL_TRAVEL_ROUTE)->PenType = CToolSettings::kPenLine;
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    const auto draw = [&](const wxString& tool, ItemType type, const std::vector<PointF>& points) {
        PickTool(tool);
        for (const PointF& p : points)
            ClickMap(p);
        RightClickMap(points.back());
        return PumpUntil([&] { return ChildrenOfType(type).size() == 1; });
    };
    ASSERT_TRUE(draw(wxS("Road Tool"), ItemType::Road, {at(-120, 60), at(120, 60)}));
    ASSERT_TRUE(draw(wxS("Travel Route Tool"), ItemType::TravelRoute, {at(-120, -20), at(120, -20)}));
    frame->GetToolSettings(TOOL_RAILROAD)->PenType = CToolSettings::kPenLine;
    ASSERT_TRUE(draw(wxS("Railroad Tool"), ItemType::Railroad, {at(-120, -100), at(120, -100)}));

    const wxSize mapSize = view->GetMapSettings().Size;
    const auto picture = [&] {
        view->PaintToBuffer();
        return Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    };
    const auto pixelAt = [&](const std::vector<Gdiplus::ARGB>& in, const PointF& p) {
        return in[size_t(std::lround(p.Y)) * size_t(mapSize.x) + size_t(std::lround(p.X))];
    };
    const auto near = [](Gdiplus::ARGB c, uint32_t rgb) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 40)
                return false;
        return true;
    };
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    PickTool(wxS("Select Tool (V)"));
    const auto select = [&](ItemType type, const PointF& p, const wxString& caption) {
        ClickMap(p);
        EXPECT_TRUE(PumpUntil([&] { return ChildrenOfType(type)[0]->IsSelected(); }));
        EXPECT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == caption; })) << pane->GetPaneCaption();
        return pane->GetPanel(int(type));
    };

    // The road: its brown along the course between the dashes of its body.
    const auto roadShare = [&](const std::vector<Gdiplus::ARGB>& pixels) {
        int brown = 0, total = 0;
        for (float dx = -100; dx <= 100; dx += 0.5f, ++total)
            brown += near(pixelAt(pixels, at(dx, 60)), 0x502800);
        return double(brown) / total;
    };
    const double bodyOnly = roadShare(picture());
    auto* roads = dynamic_cast<CRoadPropPanel*>(select(ItemType::Road, at(0, 60), wxS("Road Properties")));
    ASSERT_NE(roads, nullptr);
    wxCollapsibleSleak* centreLine = roads->GetSection(AreaPanel::CenterLine);
    ASSERT_EQ(centreLine->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    const int steps = doc->GetUndoHistory().GetNewest();
    centreLine->SetCheckState(wxCollapsibleSleak::CHECK_CHECKED);
    wxCommandEvent tick(wxEVT_BUTTON, centreLine->GetId());
    tick.SetEventObject(centreLine);
    roads->GetEventHandler()->ProcessEvent(tick);
    qlmtest::Flush();
    CItem* road = ChildrenOfType(ItemType::Road)[0];
    EXPECT_TRUE(static_cast<CRoadProperties*>(road->GetProperties())->GetCenterLine().GetShow());
    EXPECT_EQ(road->GetBranchSizes(), (std::vector<int>{4})) << "the width stays";
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_GT(roadShare(picture()), bodyOnly + 0.1) << "the centre line fills the body's gaps";

    // The route: 4 units back from each free end and 3 aside lies inside a
    // circle cap (8 across for the line's width of 4) but beside an
    // arrowhead, and off the line.
    CItem* route = ChildrenOfType(ItemType::TravelRoute)[0];
    const std::vector<PointF> line = route->GetPath()->GetPoints();
    ASSERT_EQ(line.size(), 2u);
    const auto capped = [&](const std::vector<Gdiplus::ARGB>& pixels) {
        int blue = 0;
        const PointF ends[2][2] = {{line.back(), line.front()}, {line.front(), line.back()}};
        for (const auto& end : ends) {
            const PointF d = CUtilities::GetUnitVector(end[1], end[0]);
            for (int side : {-1, 1}) {
                const Gdiplus::ARGB c = pixelAt(
                    pixels, PointF(end[0].X - 4 * d.X - 3.0f * side * d.Y, end[0].Y - 4 * d.Y + 3.0f * side * d.X));
                blue += int(c & 0xFF) > int((c >> 16) & 0xFF) + 20;
            }
        }
        return blue;
    };
    EXPECT_EQ(capped(picture()), 0) << "arrowheads";
    auto* routes =
        dynamic_cast<CTravelroutePropPanel*>(select(ItemType::TravelRoute, at(0, -20), wxS("Travel Route Properties")));
    ASSERT_NE(routes, nullptr);
    routes->GetCapStyleChoice()->SetSelection(3);
    wxCommandEvent circle(wxEVT_CHOICE, routes->GetCapStyleChoice()->GetId());
    circle.SetInt(3);
    circle.SetEventObject(routes->GetCapStyleChoice());
    routes->GetCapStyleChoice()->GetEventHandler()->ProcessEvent(circle);
    qlmtest::Flush();
    route = ChildrenOfType(ItemType::TravelRoute)[0];
    EXPECT_EQ(static_cast<CSearouteProperties*>(route->GetProperties())->GetEndCap(), 3);
    EXPECT_EQ(capped(picture()), 4) << "a circle at each free end";

    // The railroad: between its crossties one line along the middle, then
    // two rails 2 units each side of it.
    CItem* railroad = ChildrenOfType(ItemType::Railroad)[0];
    const auto dark = [](Gdiplus::ARGB c) { return int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF) < 200; };
    const auto track = [&](const std::vector<Gdiplus::ARGB>& pixels, float aside) {
        std::vector<PointF> between, normals;
        CUtilities::PlacePointsAlongPath(railroad->GetPath(), between, false, &normals, false, 32, 0.5, false);
        int hits = 0;
        for (size_t k = 1; k + 1 < between.size(); ++k)
            hits += dark(pixelAt(pixels, PointF(between[k].X + aside * normals[k].X,
                                                between[k].Y + aside * normals[k].Y)));
        return hits;
    };
    std::vector<Gdiplus::ARGB> pixels = picture();
    const int middles = track(pixels, 0);
    EXPECT_GE(middles, 3);
    EXPECT_EQ(track(pixels, 2) + track(pixels, -2), 0);
    auto* railroads =
        dynamic_cast<CRailroadPropPanel*>(select(ItemType::Railroad, at(0, -100), wxS("Railroad Properties")));
    ASSERT_NE(railroads, nullptr);
    railroads->GetStyleCombo()->SetSelection(1);
    wxCommandEvent multi(wxEVT_COMBOBOX, ID_RAILROAD_STYLE);
    multi.SetInt(1);
    multi.SetEventObject(railroads->GetStyleCombo());
    railroads->GetStyleCombo()->GetEventHandler()->ProcessEvent(multi);
    qlmtest::Flush();
    railroad = ChildrenOfType(ItemType::Railroad)[0];
    EXPECT_EQ(static_cast<CRailroadProperties*>(railroad->GetProperties())->GetRailroadStyle(), 1);
    pixels = picture();
    EXPECT_EQ(track(pixels, 0), 0) << "nothing along the middle";
    EXPECT_EQ(track(pixels, 2), middles);
    EXPECT_EQ(track(pixels, -2), middles);

    const CRoadProperties roadRecord = *static_cast<CRoadProperties*>(road->GetProperties());
    const CSearouteProperties routeRecord = *static_cast<CSearouteProperties*>(route->GetProperties());
    const CRailroadProperties railRecord = *static_cast<CRailroadProperties*>(railroad->GetProperties());
    CheckEachReopenedForm([&](int) {
        ASSERT_EQ(ChildrenOfType(ItemType::Road).size(), 1u);
        ASSERT_EQ(ChildrenOfType(ItemType::TravelRoute).size(), 1u);
        ASSERT_EQ(ChildrenOfType(ItemType::Railroad).size(), 1u);
        EXPECT_TRUE(*static_cast<CRoadProperties*>(ChildrenOfType(ItemType::Road)[0]->GetProperties()) ==
                    roadRecord);
        EXPECT_TRUE(*static_cast<CSearouteProperties*>(
                        ChildrenOfType(ItemType::TravelRoute)[0]->GetProperties()) == routeRecord);
        EXPECT_TRUE(*static_cast<CRailroadProperties*>(
                        ChildrenOfType(ItemType::Railroad)[0]->GetProperties()) == railRecord);
        EXPECT_TRUE(picture() == pixels);
    });
}

// A lake drawn on the land with the Line pen of the Water toolbar, then
// restyled in its panel as a new user would: the Shoreline ticked, the
// "Shadeline" style chosen and 5 typed into Levels, together one step of
// the history (Undo takes it all back); the rings show inside the lake,
// along its shore. Add in the
// toolbar and a second outline begun in the lake and reaching out of it
// grow the lake. Both file forms keep the shoreline and the outline.
TEST_F(FirstUse, ALakeTakesAShadelineInItsPanelAndGrowsWithAdd)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    auto choose = [](wxChoice* choice, int entry) {
        choice->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
        chosen.SetInt(entry);
        chosen.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(chosen);
        qlmtest::Flush();
    };
    PickTool(wxS("Water Tool"));
    auto* bar = dynamic_cast<CLakeToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    choose(dynamic_cast<wxChoice*>(bar->FindWindow(CLakeToolbar::ID_PEN_TYPE)), 3);  // Line
    ASSERT_EQ(frame->GetToolSettings(TOOL_WATER)->PenType, CToolSettings::kPenLine);
    // Below the landmass's name, which shows at its centre.
    const std::vector<PointF> square = {at(-20, 40), at(100, 40), at(100, 150), at(-20, 150)};
    for (const PointF& p : square)
        ClickMap(p);
    ClickMap(square.front());
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Water).size() == 1; }));
    auto lake = [&] { return ChildrenOfType(ItemType::Water)[0]; };
    auto shore = [&] { return static_cast<CLakeProperties*>(lake()->GetProperties())->GetShoreEdge(); };
    ASSERT_FALSE(shore().GetShow());

    const wxSize mapSize = view->GetMapSettings().Size;
    auto picture = [&] {
        view->PaintToBuffer();
        return Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    };
    // How many pixels of the band just inside the lake's left shore differ
    // from the water in its middle, beyond the shoreline's reach.
    float left = square[0].X;
    for (const PointF& q : lake()->GetPath()->GetPoints())
        left = std::min(left, q.X);
    auto ringPixels = [&](const std::vector<Gdiplus::ARGB>& pixels) {
        auto pixel = [&](const PointF& p) { return pixels[size_t(int(p.Y)) * size_t(mapSize.x) + size_t(int(p.X))]; };
        const Gdiplus::ARGB water = pixel(at(40, 95));
        int differing = 0;
        for (float dy = -30; dy <= 30; dy += 3)
            for (float x = left + 5; x < left + 28; x += 1) {
                const Gdiplus::ARGB c = pixel(PointF(x, centre.Y + 95 + dy));
                for (int shift : {0, 8, 16})
                    if (std::abs(int((c >> shift) & 0xFF) - int((water >> shift) & 0xFF)) > 4) {
                        ++differing;
                        break;
                    }
            }
        return differing;
    };
    const std::vector<Gdiplus::ARGB> plain = picture();
    EXPECT_EQ(ringPixels(plain), 0) << "no shoreline yet";

    PickTool(wxS("Select Tool (V)"));
    ClickMap(at(40, 95));
    ASSERT_TRUE(PumpUntil([&] { return lake()->IsSelected(); }));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Water Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CLakePropPanel*>(pane->GetPanel(int(ItemType::Water)));
    ASSERT_NE(panel, nullptr);
    int steps = doc->GetUndoHistory().GetNewest();

    wxCollapsibleSleak* section = panel->GetSection(AreaPanel::Shoreline);
    ASSERT_EQ(section->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    section->SetCheckState(wxCollapsibleSleak::CHECK_CHECKED);
    wxCommandEvent tick(wxEVT_BUTTON, section->GetId());
    tick.SetEventObject(section);
    panel->GetEventHandler()->ProcessEvent(tick);
    qlmtest::Flush();
    EXPECT_TRUE(shore().GetShow());

    choose(panel->GetShorelineType(), SHORE_EDGE_SHADELINE);
    EXPECT_EQ(shore().GetType(), SHORE_EDGE_SHADELINE);
    const std::vector<Gdiplus::ARGB> threeLevels = picture();

    wxComboSlider* levels = panel->GetNumberField(AreaPanel::ShoreLevels);
    ASSERT_TRUE(levels->IsEnabled());
    // The digit as the field takes it; sent when the panel's wait after the
    // last key runs out.
    levels->SetValue(wxS("5"));
    EXPECT_EQ(shore().GetLevel(), 3) << "not before the wait";
    ASSERT_TRUE(PumpUntil([&] { return shore().GetLevel() == 5; })) << shore().GetLevel();
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1) << "the restyling is one step";
    const std::vector<Gdiplus::ARGB> ringed = picture();
    EXPECT_GT(ringPixels(ringed), 40) << "the shadeline's rings show inside the shore";
    int changed = 0;
    for (size_t i = 0; i < ringed.size(); ++i)
        changed += ringed[i] != threeLevels[i];
    EXPECT_GT(changed, 40) << "five rings are drawn otherwise than three";
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return !shore().GetShow(); }));
    EXPECT_EQ(shore().GetLevel(), 3);
    EXPECT_EQ(ringPixels(picture()), 0);
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return shore().GetShow(); }));
    EXPECT_EQ(shore().GetLevel(), 5);
    EXPECT_TRUE(picture() == ringed);

    // Add, then a square begun in the lake and reaching out to its right.
    PickTool(wxS("Water Tool"));
    bar = dynamic_cast<CLakeToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    auto* add = dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(CLakeToolbar::ID_ADD));
    ASSERT_NE(add, nullptr);
    add->SetValue(true);
    wxCommandEvent pressed(wxEVT_TOGGLEBUTTON, CLakeToolbar::ID_ADD);
    pressed.SetInt(1);
    pressed.SetEventObject(add);
    add->GetEventHandler()->ProcessEvent(pressed);
    qlmtest::Flush();
    ASSERT_EQ(frame->GetToolSettings(TOOL_WATER)->EditOperation, 1);
    const PointF grown = at(140, 95);
    ASSERT_FALSE(lake()->GetPath()->IsVisible(grown));
    const std::vector<PointF> second = {at(60, 70), at(160, 70), at(160, 120), at(60, 120)};
    for (const PointF& p : second)
        ClickMap(p);
    ClickMap(second.front());
    ASSERT_TRUE(PumpUntil([&] {
        const auto lakes = ChildrenOfType(ItemType::Water);
        return lakes.size() == 1 && lakes[0]->GetPath()->IsVisible(grown);
    })) << ChildrenOfType(ItemType::Water).size() << " lakes";
    EXPECT_TRUE(lake()->GetPath()->IsVisible(at(0, 140))) << "the first outline stays";
    EXPECT_EQ(shore().GetLevel(), 5) << "the grown lake keeps its look";

    const std::vector<PointF> outline = lake()->GetPath()->GetPoints();
    const CLakeProperties record = *static_cast<CLakeProperties*>(lake()->GetProperties());
    CheckEachReopenedForm([&](int) {
        const std::vector<CItem*> lakes = ChildrenOfType(ItemType::Water);
        ASSERT_EQ(lakes.size(), 1u);
        EXPECT_EQ(lakes[0]->GetPath()->GetPoints(), outline);
        const auto* reopened = static_cast<CLakeProperties*>(lakes[0]->GetProperties());
        EXPECT_TRUE(*reopened == record);
        EXPECT_TRUE(reopened->GetShoreEdge().GetShow());
        EXPECT_EQ(reopened->GetShoreEdge().GetType(), SHORE_EDGE_SHADELINE);
        EXPECT_EQ(reopened->GetShoreEdge().GetLevel(), 5);
    });
}

// A stream drawn on the land as a new user draws one: the Stream Tool (its
// Bezier pen), the Down arrow narrowing the tool's end width, a winding
// course of six clicks of which the last, with Alt, starts a branch, two
// clicks of the branch and a right click. It shows tapered, in its
// blue-grey fill with its brown edge, and keeps its paths, width lists,
// record and pixels through both file forms.
TEST_F(FirstUse, AStreamWithABranchShowsTaperedAndSurvivesBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    CAtlavantDoc* doc = view->GetMapDocument();

    PickTool(wxS("Stream Tool"));
    ASSERT_EQ(frame->GetToolSettings(TOOL_STREAM)->PenType, CToolSettings::kPenBezier);
    view->GetCanvas()->SetFocus();
    qlmtest::Flush();
    {
        wxUIActionSimulator sim;
        for (int i = 0; i < 30; ++i) {
            sim.Char(WXK_DOWN);
            qlmtest::Flush();
        }
    }
    const auto* tool = dynamic_cast<const CStreamProperties*>(view->GetDefaultProperties(int(ItemType::Stream)));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return tool->GetEndSize() == 20; })) << tool->GetEndSize();
    EXPECT_EQ(tool->GetStartSize(), 50);

    const int steps = doc->GetUndoHistory().GetNewest();
    const std::vector<PointF> course = {at(-150, -40), at(-90, 50), at(-30, -40),
                                        at(30, 50),    at(90, -40), at(140, 30)};
    for (size_t i = 0; i + 1 < course.size(); ++i)
        ClickMap(course[i]);
    {
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_ALT);
        qlmtest::Flush();
        ClickMap(course.back());
        sim.KeyUp(WXK_ALT);
        qlmtest::Flush();
    }
    ClickMap(at(100, 90));
    const PointF branchEnd = at(40, 120);
    ClickMap(branchEnd);
    HoverMap(branchEnd);
    {
        wxUIActionSimulator sim;
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        qlmtest::Flush();
    }
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Stream).size() == 1; }));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    auto* stream = static_cast<CStreamItem*>(ChildrenOfType(ItemType::Stream)[0]);
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(stream->GetPath()).GetSubpathCount(), 2);
    EXPECT_EQ(stream->GetBranchSizes(), (std::vector<int>{50, 50}));
    EXPECT_EQ(stream->GetBranchEndSizes(), (std::vector<int>{20, 20}));

    // What the map shows, at zoom 1.
    view->PaintToBuffer();
    const wxSize mapSize = view->GetMapSettings().Size;
    const std::vector<Gdiplus::ARGB> pixels = Pixels(view->RenderMapArea(wxRect(mapSize)).get());
    ASSERT_EQ(pixels.size(), size_t(mapSize.x) * size_t(mapSize.y));
    const auto pixel = [&](const PointF& p) {
        return pixels[size_t(std::lround(p.Y)) * size_t(mapSize.x) + size_t(std::lround(p.X))];
    };
    const auto near = [](Gdiplus::ARGB c, uint32_t rgb) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 40)
                return false;
        return true;
    };
    // Across the first segment near its start and the fourth past its
    // middle (three quarters along the branch), 12 units off the centre
    // line: inside the fill where the stream is 50 wide, on the edge (which
    // runs 7.5 either side of the outline) where it has narrowed to about
    // 27.
    const auto across = [&](const PointF& a, const PointF& b, float t, float side) {
        const PointF d = CUtilities::GetUnitVector(a, b);
        const PointF m(a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y));
        return pixel(PointF(m.X - side * d.Y, m.Y + side * d.X));
    };
    // (The clicks land on whole pixels of the screen: a few units either
    // way.)
    int fill = 0, edge = 0;
    for (float side : {-1.f, 1.f}) {
        bool filled = false, edged = false;
        for (float off : {10.f, 12.f, 14.f}) {
            filled = filled || near(across(course[0], course[1], 0.1f, side * off), 0x54707B);
            edged = edged || near(across(course[3], course[4], 0.6f, side * off), 0x805200);
        }
        fill += filled;
        edge += edged;
    }
    EXPECT_EQ(fill, 2) << "blue-grey near the wide start";
    EXPECT_EQ(edge, 2) << "the brown edge near the narrow end";
    EXPECT_TRUE(near(across(course[2], course[3], 0.3f, 0), 0x54707B))
        << "the fill along the middle: " << std::hex << across(course[2], course[3], 0.3f, 0);

    const std::vector<PointF> points = stream->GetPath()->GetPoints();
    const std::vector<PointF> base = stream->GetBasePath()->GetPoints();
    const CStreamProperties record = stream->CopyProperties();
    CheckEachReopenedForm([&](int) {
        const std::vector<CItem*> streams = ChildrenOfType(ItemType::Stream);
        ASSERT_EQ(streams.size(), 1u);
        auto* read = static_cast<CStreamItem*>(streams[0]);
        EXPECT_EQ(read->GetPath()->GetPoints(), points);
        EXPECT_EQ(read->GetBasePath()->GetPoints(), base);
        EXPECT_EQ(read->GetBranchSizes(), (std::vector<int>{50, 50}));
        EXPECT_EQ(read->GetBranchEndSizes(), (std::vector<int>{20, 20}));
        EXPECT_TRUE(read->CopyProperties() == record);
        view->PaintToBuffer();
        EXPECT_TRUE(Pixels(view->RenderMapArea(wxRect(mapSize)).get()) == pixels);
    });
}
