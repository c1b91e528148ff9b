// A whole city map as a new user makes it, with real input through the
// program's frame: File > New through the new-map dialog on its "City" page
// (4000 x 3000), a city wall with three towers placed on it, five buildings
// of different shapes (one's roof style changed in the properties pane), a
// plot cut in two with the partition tool, a road, a river and a bridge
// across it, a windrose, a line with arrow ends, a street label along a
// path, and the projection switched in Map > Projection Options... and
// back. Then the last ten steps undone, each giving back the map as it was,
// and redone; the map saved in each form, closed, opened again and compared
// with the map before the save: the items, their records and the pixels;
// and the map exported to PNG, SVG and PDF and printed to a PDF file.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/base/ExportSettings.h"
#include "items/building/BuildingItem.h"
#include "items/label/LabelItem.h"
#include "items/walltower/WallTowerItem.h"
#include "render/Utilities.h"
#include "support/PdfPageBox.h"
#include "ui/NewMapDlg.h"
#include "ui/ProjectionDlg.h"
#include "ui/PrintLayoutDlg.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/BuildingPropPanel.h"
#include "ui/toolbars/BuildingToolbar.h"
#include "ui/toolbars/LabelToolbar.h"

#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <map>
#include <set>
#include <vector>

#include <tinyxml2.h>

#include "app/ExportChecks.h"
#include "app/FirstUseFixture.h"
#include "app/MapStateCheck.h"
#include "app/NewMapAnswer.h"
#include "app/ProjectionAnswer.h"

using namespace qlmtest::firstuse;

namespace {

class CityFirstUse : public TNotedSteps<FirstUse> {
protected:
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    // Clicks through the points, then a right click on the last.
    void Draw(ItemType type, const std::vector<PointF>& points)
    {
        const size_t before = OfType(type).size();
        for (const PointF& p : points)
            ClickMap(p);
        RightClickMap(points.back());
        ASSERT_TRUE(Comes(type, before + 1)) << GetItemTypeName(type).utf8_string();
        Note();
    }
    void Building(int toggle, const PointF& from, const PointF& to)
    {
        auto* bar = dynamic_cast<CBuildingToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
        ASSERT_NE(bar, nullptr);
        PressToggle(bar, toggle);
        const size_t before = OfType(ItemType::Building).size();
        DragMap(from, to);
        ASSERT_TRUE(Comes(ItemType::Building, before + 1));
        Note();
    }
    void BuildMap();
};

void CityFirstUse::BuildMap()
{
    // File > New: the new-map dialog on its City page, 4000 x 3000.
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            return AnswerNewMapOnPage(dialog, 2, wxS("City"), wxS("Wendbridge"), wxSize(4000, 3000));
        });
        NewMap();
        ASSERT_EQ(user.Answered(), std::vector<wxString>{wxS("New Map")});
    }
    ASSERT_EQ(view->GetMapSettings().Size, wxSize(4000, 3000));
    const wxRect free = FreeCanvasRect();
    centre = view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    Note();

    // The city wall and three towers on it.
    PickTool(wxS("City Wall Tool"));
    ASSERT_NO_FATAL_FAILURE(Draw(ItemType::CityWall, {At(-250, -150), At(250, -150), At(250, 150)}));
    PickTool(wxS("Wall Tower Tool"));
    for (const PointF& p : {At(-150, -150), At(100, -150), At(250, 0)}) {
        const size_t before = OfType(ItemType::WallTower).size();
        ClickMap(p);
        ASSERT_TRUE(Comes(ItemType::WallTower, before + 1));
        Note();
    }

    // Five buildings of five shapes.
    PickTool(wxS("Building Tool"));
    ASSERT_NO_FATAL_FAILURE(Building(CBuildingToolbar::ID_RECTANGLE_DRAW, At(-220, -110), At(-140, -60)));
    ASSERT_NO_FATAL_FAILURE(Building(CBuildingToolbar::ID_ELLIPSE_DRAW, At(-120, -110), At(-60, -50)));
    ASSERT_NO_FATAL_FAILURE(Building(CBuildingToolbar::ID_POLYGON_DRAW, At(-40, -110), At(20, -50)));
    ASSERT_NO_FATAL_FAILURE(Building(CBuildingToolbar::ID_COURTYARD, At(40, -110), At(160, -20)));
    ASSERT_NO_FATAL_FAILURE(Building(CBuildingToolbar::ID_RECTANGLE_DRAW, At(-220, -30), At(-160, 40)));
    {
        std::set<int> shapes;
        for (CItem* b : OfType(ItemType::Building))
            shapes.insert(static_cast<CBuildingItem*>(b)->GetShapeType());
        EXPECT_EQ(shapes.size(), 4u);
    }

    // The first house's roof made a hip roof in the properties pane.
    {
        auto* house = static_cast<CBuildingItem*>(OfType(ItemType::Building).front());
        PickTool(wxS("Select Tool (V)"));
        ClickMap(At(-180, -100));
        ASSERT_TRUE(PumpUntil([&] { return house->IsSelected(); }));
        CPropertiesWndWx* pane = frame->GetPropertiesPane();
        ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Building Properties"); }));
        auto* panel = dynamic_cast<CBuildingPropPanel*>(pane->GetPanel(int(ItemType::Building)));
        ASSERT_NE(panel, nullptr);
        const int step = Step();
        panel->GetRoofStyle()->SetSelection(1);
        wxCommandEvent chosen(wxEVT_CHOICE, panel->GetRoofStyle()->GetId());
        chosen.SetInt(1);
        chosen.SetEventObject(panel->GetRoofStyle());
        panel->GetRoofStyle()->GetEventHandler()->ProcessEvent(chosen);
        ASSERT_TRUE(PumpUntil([&] { return house->CopyProperties().GetRoof().GetType() == CBuildingItem::kHip; }));
        EXPECT_EQ(Step(), step + 1);
        Note();
        Command(8029);  // Edit > Deselect All
    }

    // A plot, cut in two with the partition tool.
    PickTool(wxS("Plot Tool"));
    {
        const std::vector<PointF> corners = {At(-200, 60), At(-20, 60), At(-20, 130), At(-200, 130)};
        for (const PointF& p : corners)
            ClickMap(p);
        ClickMap(corners.front());
        ASSERT_TRUE(Comes(ItemType::Plot, 1));
        Note();
    }
    PickTool(wxS("Partition Tool (P)"));
    ClickMap(At(-110, 60));
    ClickMap(At(-105, 95));
    ClickMap(At(-110, 130));
    ASSERT_TRUE(Comes(ItemType::Plot, 2)) << "the plot cut in two";
    Note();

    // A road, a river and a bridge over it.
    PickTool(wxS("Road Tool"));
    ASSERT_NO_FATAL_FAILURE(Draw(ItemType::Road, {At(-300, 0), At(0, 10), At(200, 0)}));
    PickTool(wxS("River Tool"));
    ASSERT_NO_FATAL_FAILURE(Draw(ItemType::River, {At(120, -200), At(130, 40), At(110, 200)}));
    PickTool(wxS("Bridge Tool"));
    ASSERT_NO_FATAL_FAILURE(Draw(ItemType::Bridge, {At(90, 80), At(170, 80)}));

    // A windrose, a line with arrow ends and a label.
    PickTool(wxS("Windrose Tool (R)"));
    ClickMap(At(300, 200));
    ASSERT_TRUE(Comes(ItemType::Windrose, 1));
    Note();
    PickTool(wxS("Line Tool (N)"));
    ASSERT_NO_FATAL_FAILURE(Draw(ItemType::Line, {At(-280, 180), At(-150, 170), At(-60, 150)}));
    // The street's name along a path.
    PickTool(wxS("Text Label Tool (L)"));
    {
        auto* bar = dynamic_cast<CLabelToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
        ASSERT_NE(bar, nullptr);
        PressToggle(bar, CLabelToolbar::ID_CUSTOM_PATH);
        for (const PointF& p : {At(-260, 30), At(-180, 35), At(-100, 40)})
            ClickMap(p);
        RightClickMap(At(-100, 40));
        TypeOnCanvas(wxS("Mill Lane"));
        CLabelItem* typed = view->GetInProgressLabel();
        ASSERT_NE(typed, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return typed->GetText() == L"Mill Lane"; })) << wxString(typed->GetText());
        ClickMap(At(200, 220));
        ASSERT_TRUE(Comes(ItemType::Label, 1));
        EXPECT_EQ(static_cast<CLabelItem*>(OfType(ItemType::Label).front())->GetLabelType(),
                  int(CLabelItem::LABEL_PATH));
        Note();
    }
    PickTool(wxS("Select Tool (V)"));

    // Map > Projection Options...: Robinson (the items carried over), then
    // back to the projection the map had.
    const int projection = view->GetMapDocument()->GetDocVars().GetProjectionSettings().ProjectionType;
    for (const int type : {3, projection}) {
        SCOPED_TRACE(type);
        const int step = Step();
        qlmtest::UserHook user([&](wxDialog* dialog) { return AnswerProjection(dialog, type); });
        Command(8080);  // Map > Projection Options...
        ASSERT_EQ(view->GetMapDocument()->GetDocVars().GetProjectionSettings().ProjectionType, type);
        EXPECT_EQ(Step(), step + 1) << "one step";
        Note();
    }
    for (CItem* tower : OfType(ItemType::WallTower))
        EXPECT_TRUE(static_cast<CWallTowerItem*>(tower)->HasHost()) << "a tower off its wall";
}

// The map made, then the last ten steps undone one by one, each giving back
// the map as it was before that step, and redone to the map as it was made,
// every pixel of it.
TEST_F(CityFirstUse, TheLastTenStepsAreUndoneAndRedoneToTheSameMap)
{
    ASSERT_NO_FATAL_FAILURE(BuildMap());
    const int made = Step();
    ASSERT_GE(made, 10);
    const std::vector<uint32_t> pixels = MapPicture();
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        Command(kUndo);
        ASSERT_TRUE(PumpUntil([&] { return Step() == made - k; }));
        ASSERT_TRUE(states.count(made - k)) << "no state noted for step " << made - k;
        const std::vector<ItemState> now = StateOf(*view).items;
        ASSERT_EQ(now.size(), states[made - k].size());
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i], states[made - k][i]) << "item " << i;
    }
    for (int k = 1; k <= 10; ++k)
        Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Step() == made; }));
    const std::vector<ItemState> redone = StateOf(*view).items;
    ASSERT_EQ(redone.size(), states[made].size());
    for (size_t i = 0; i < redone.size(); ++i)
        EXPECT_EQ(redone[i], states[made][i]) << "item " << i;
    EXPECT_EQ(DifferingPixels(MapPicture(), pixels), 0u);
}

// The map made, saved in each form, closed and opened again: the same
// items, records, towers on their wall and pixels.
TEST_F(CityFirstUse, TheMapSavedInEachFormReopensTheSame)
{
    ASSERT_NO_FATAL_FAILURE(BuildMap());
    const MapState made = StateOf(*view);
    const std::vector<uint32_t> pixels = MapPicture();
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(wxString(m_home) + wxS("/Wendbridge.") + extension);
        ASSERT_NE(view, nullptr);
        ZoomAsTheTestsDo();
        ExpectSame(made, StateOf(*view), extension);
        for (CItem* tower : OfType(ItemType::WallTower))
            EXPECT_TRUE(static_cast<CWallTowerItem*>(tower)->HasHost()) << "a tower off its wall";
        EXPECT_EQ(DifferingPixels(MapPicture(), pixels), 0u);
    }
}

// The map made, exported whole through the frame's export routine as the
// Export Map command does it: a PNG of the map's size with the city's
// pixels, an SVG an XML parser reads, with paths, and a PDF of one page;
// then printed to a PDF file through File > Print....
TEST_F(CityFirstUse, TheMapExportsToPngSvgAndPdfAndPrintsToAPdfFile)
{
    ASSERT_NO_FATAL_FAILURE(BuildMap());
    const wxSize size = view->GetMapSettings().Size;
    frame->SetExportView(view);
    CExportSettings settings;
    settings.SetPixelSize({size.x, size.y});
    const auto exported = [&](const char* extension) {
        const wxString path = wxString(m_home) + wxS("/Wendbridge export.") + extension;
        EXPECT_TRUE(frame->ExportMapImage(path, wxString::FromUTF8(extension), settings.GetLayerMask(), settings,
                                          size.x, size.y, nullptr, false))
            << extension;
        EXPECT_TRUE(wxFileExists(path)) << path;
        return path;
    };
    {
        Gdiplus::Bitmap png(exported("png").ToStdWstring());
        ASSERT_EQ(png.GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(wxSize(int(png.GetWidth()), int(png.GetHeight())), size);
        // The buildings show: a roof's pixel is not the canvas's.
        const RectF roof = OfType(ItemType::Building).front()->GetBounds(false);
        EXPECT_NE(qlmtest::PixelAt(png, int(roof.X + roof.Width / 2), int(roof.Y + 6)),
                  qlmtest::PixelAt(png, 5, size.y / 2));
    }
    {
        tinyxml2::XMLDocument svg;
        ASSERT_EQ(svg.LoadFile(exported("svg").utf8_str()), tinyxml2::XML_SUCCESS) << svg.ErrorStr();
        ASSERT_NE(svg.RootElement(), nullptr);
        EXPECT_STREQ(svg.RootElement()->Name(), "svg");
        EXPECT_GT(CountSvgPaths(svg), 0);
    }
    {
        const wxString pdf = exported("pdf");
        const wxString pages = wxString(m_home) + wxS("/city page");
        const wxString command = wxS("pdftoppm -r 4 -png \"") + pdf + wxS("\" \"") + pages + wxS("\"");
        ASSERT_EQ(std::system(command.utf8_str()), 0) << command;
        wxArrayString made;
        wxDir::GetAllFiles(m_home, &made, wxS("city page*.png"), wxDIR_FILES);
        EXPECT_EQ(made.size(), 1u) << wxJoin(made, ',');
    }
    // File > Print... to the print system's "Print to File" printer: a PDF
    // of one page per sheet of the layout.
    const wxString printed = wxString(m_home) + wxS("/Wendbridge printed.pdf");
    int sheets = 0;
    {
        qlmtest::UserHook hook([&](wxDialog* dialog) { return AnswerPrintToFile(dialog, printed, sheets); });
        Command(kPrint);
        ASSERT_TRUE(PumpUntil([&] { return wxFileExists(printed) && wxFileName::GetSize(printed) > 0; }));
    }
    qlmtest::Settle();
    std::ifstream in(printed.ToStdString(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(sheets, 1);
    EXPECT_EQ(qlmtest::PdfPageCount(text), sheets) << text.size() << " bytes";
}

}  // namespace
