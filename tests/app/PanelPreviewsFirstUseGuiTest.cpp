// The previews at the head of the property panels, as a new user meets
// them: each tool of the palette that has a panel shows its defaults there,
// drawn as its items will be, and follows a change of the record; an item
// drawn with the tool and then selected shows in the same preview with its
// own record. What the screen shows of the preview is read back, so a
// picture that never reached the window counts as none.
#include <gtest/gtest.h>

#include "items/corridor/CorridorProperties.h"
#include "items/feature/FeatureProperties.h"
#include "items/label/LabelProperties.h"
#include "items/landmass/LandmassProperties.h"
#include "items/region/BoundaryProperties.h"
#include "items/region/RegionProperties.h"
#include "items/river/RiverProperties.h"
#include "items/river/StreamProperties.h"
#include "items/road/RailroadProperties.h"
#include "items/road/RoadProperties.h"
#include "items/road/SearouteProperties.h"
#include "items/water/LakeProperties.h"
#include "support/PanelInput.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/NewMapDlg.h"
#include "ui/PropertiesWndWx.h"
#include "ui/PropertyPanel.h"
#include "ui/panels/CorridorPropPanel.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"

#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr uint32_t kMagenta = 0xFFE010C0;

// How a new user draws an item of a type around a map point: the
// corners of an area and Escape, two points of a line and a right click,
// a click and some typing, a click.
enum class Drawing { Area, Line, Label, Stamp, NotDrawn };

struct PanelRow {
    const char* tool;
    ItemType type;
    Drawing drawing;
    // A change of the record that shows in the item's picture; null when
    // nothing of the record shows (a link's marker).
    std::function<void(CItemProperties&)> restyle;
};

template <class Record>
void FillMagenta(CItemProperties& record)
{
    auto& typed = dynamic_cast<Record&>(record);
    CSolidFillProp fill = typed.GetSolidFill();
    fill.SetShow(true);
    fill.SetColor(kMagenta);
    typed.SetSolidFill(fill);
}

// The colours the screen shows inside a preview's frame, once the window
// has painted its picture of the record it holds.
std::vector<qlmtest::Rgb> ShownInside(CItemPreviewStatic* preview)
{
    if (!PumpUntil([&] { return preview->GetCachedBitmap() != nullptr; }))
        return {};
    preview->Refresh(false);
    preview->Update();
    qlmtest::Flush();
    qlmtest::CScreenPixels screen(preview);
    std::vector<qlmtest::Rgb> inside;
    const wxSize size = screen.GetSize();
    for (int y = 3; screen.IsValid() && y < size.y - 3; ++y)
        for (int x = 3; x < size.x - 3; ++x)
            inside.push_back(screen.At(x, y));
    return inside;
}

// The pixels that differ from the colour most of them have.
int OffTheCommonColour(const std::vector<qlmtest::Rgb>& pixels)
{
    std::map<long, int> counts;
    for (const qlmtest::Rgb& c : pixels)
        ++counts[long(c.r) << 16 | long(c.g) << 8 | long(c.b)];
    int most = 0;
    for (const auto& [colour, count] : counts)
        most = std::max(most, count);
    return int(pixels.size()) - most;
}

int Differing(const std::vector<qlmtest::Rgb>& a, const std::vector<qlmtest::Rgb>& b)
{
    if (a.size() != b.size())
        return int(std::max(a.size(), b.size()));
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += !Same(a[i], b[i]);
    return n;
}

// The items of a type anywhere on the map: on the map itself and on its
// landmasses.
std::vector<CItem*> ItemsOfType(CQLMView& view, ItemType type)
{
    std::vector<CItem*> found;
    for (int i = 0; i < view.GetItemCount(); ++i)
        if (CParentItem* parent = CParentItem::AsParent(view.GetItemAt(i)))
            if (const std::vector<CItem*>* items = parent->GetChildrenOfType(int(type)))
                found.insert(found.end(), items->begin(), items->end());
    return found;
}

}  // namespace

TEST_F(OwnArtFirstUse, EveryPanelPreviewsItsItemWithTheToolsRecordAndTheSelectedItemsRecord)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    const PanelRow rows[] = {
        {"Landmass Tool", ItemType::Landmass, Drawing::NotDrawn,
         [](CItemProperties& r) { dynamic_cast<CLandmassProperties&>(r).SetOpacity(30); }},
        {"Region Tool", ItemType::Region, Drawing::Area, FillMagenta<CRegionProperties>},
        {"Boundary Tool", ItemType::Boundary, Drawing::Area,
         [](CItemProperties& r) {
             auto& boundary = dynamic_cast<CBoundaryProperties&>(r);
             COutlineProp outline = boundary.GetOutline();
             outline.SetShow(true);
             outline.SetColor(kMagenta);
             boundary.SetOutline(outline);
         }},
        {"Water Tool", ItemType::Water, Drawing::Area, FillMagenta<CLakeProperties>},
        {"River Tool", ItemType::River, Drawing::Line, FillMagenta<CRiverProperties>},
        {"Road Tool", ItemType::Road, Drawing::Line, FillMagenta<CRoadProperties>},
        {"Travel Route Tool", ItemType::TravelRoute, Drawing::Line,
         [](CItemProperties& r) { dynamic_cast<CSearouteProperties&>(r).SetColor(kMagenta); }},
        {"Stream Tool", ItemType::Stream, Drawing::Line, FillMagenta<CStreamProperties>},
        {"Railroad Tool", ItemType::Railroad, Drawing::Line,
         [](CItemProperties& r) { dynamic_cast<CRailroadProperties&>(r).SetColor(kMagenta); }},
        {"Link Tool (K)", ItemType::Link, Drawing::NotDrawn, nullptr},
        {"Text Label Tool (L)", ItemType::Label, Drawing::Label,
         [](CItemProperties& r) { dynamic_cast<CLabelProperties&>(r).Font.SetColor(kMagenta); }},
        {"Feature Tool (F)", ItemType::Feature, Drawing::Stamp,
         [](CItemProperties& r) { dynamic_cast<CFeatureProperties&>(r).SetOpacity(30); }},
    };
    for (const PanelRow& row : rows) {
        SCOPED_TRACE(row.tool);
        const wxString name = wxGetTranslation(GetItemTypeName(row.type));
        PickTool(wxString::FromUTF8(row.tool));
        ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == name + wxS(" Tool Properties"); }))
            << pane->GetPaneCaption();
        CPropertyPanel* panel = pane->GetPanel(int(row.type));
        ASSERT_NE(panel, nullptr);
        CItemPreviewStatic* preview = panel->GetPreview();
        ASSERT_TRUE(preview && preview->IsShownOnScreen());
        const std::vector<qlmtest::Rgb> defaults = ShownInside(preview);
        ASSERT_FALSE(defaults.empty());
        EXPECT_GT(OffTheCommonColour(defaults), 20) << "the tool's defaults drawn";

        if (row.restyle) {
            // An edit in the panel, sent as the panel sends a typed value
            // when its wait runs out: the tool draws with it from now on.
            row.restyle(panel->GetRecord());
            panel->OnTimer();
            EXPECT_GT(Differing(defaults, ShownInside(preview)), 20) << "the changed record drawn";
        }

        if (row.drawing == Drawing::NotDrawn)
            continue;
        // An item drawn with the tool in the middle of the land, then
        // selected: its own record. It is deleted again after.
        const PointF at = centre;
        const std::vector<CItem*> before = ItemsOfType(*view, row.type);
        switch (row.drawing) {
        case Drawing::Area:
            for (const PointF& p : {PointF(at.X - 60, at.Y - 60), PointF(at.X + 60, at.Y - 60),
                                    PointF(at.X + 60, at.Y + 60), PointF(at.X - 60, at.Y + 60)})
                ClickMap(p);
            RightClickMap(PointF(at.X - 60, at.Y + 60));
            break;
        case Drawing::Line:
            ClickMap(PointF(at.X - 60, at.Y));
            ClickMap(PointF(at.X + 60, at.Y));
            RightClickMap(PointF(at.X + 60, at.Y));
            break;
        case Drawing::Label: {
            ClickMap(at);
            view->GetCanvas()->SetFocus();
            qlmtest::Flush();
            wxUIActionSimulator sim;
            for (char key : {'a', 'b', 'c'}) {
                sim.Char(key);
                qlmtest::Flush();
            }
            PressEscape();
            break;
        }
        case Drawing::Stamp: ClickMap(at); break;
        case Drawing::NotDrawn: break;
        }
        ASSERT_TRUE(PumpUntil([&] { return ItemsOfType(*view, row.type).size() == before.size() + 1; }));
        CItem* item = nullptr;
        for (CItem* each : ItemsOfType(*view, row.type))
            if (std::find(before.begin(), before.end(), each) == before.end())
                item = each;
        ASSERT_NE(item, nullptr);
        PickTool(wxS("Select Tool (V)"));
        // On its course or outline, or in the middle of its text or picture.
        PointF spot = at;
        if (row.drawing == Drawing::Line || row.drawing == Drawing::Area) {
            Gdiplus::GraphicsPath flat;
            flat.AddPath(item->GetPath(), false);
            flat.Flatten(nullptr, 0.25f);
            const std::vector<PointF> points = flat.GetPoints();
            spot = points[points.size() / 2];
        } else {
            const Gdiplus::RectF b = item->GetBounds(false);
            spot = PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
        }
        ClickMap(spot);
        ASSERT_TRUE(PumpUntil([&] { return item->IsSelected() && pane->GetPaneCaption() == name + wxS(" Properties"); }))
            << pane->GetPaneCaption();
        ASSERT_EQ(pane->GetPanel(int(row.type)), panel);
        EXPECT_GT(OffTheCommonColour(ShownInside(preview)), 20) << "the selected item drawn";
        Command(8030);  // Delete
        EXPECT_TRUE(PumpUntil([&] { return ItemsOfType(*view, row.type).size() == before.size(); }));
    }
}

// Every drawing tool whose panel has a preview shows its defaults there at
// once, on the panel's own background: no black square of a picture never
// drawn, no frame with nothing in it.
TEST_F(OwnArtFirstUse, EveryDrawingToolsPanelPreviewDrawsItsDefaults)
{
    NewMap();
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    int seen = 0;
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        const ToolInfo* info = FindToolInfo(tool);
        if (!info || info->role != ToolRole::Drawing)
            continue;
        const wxString tip = wxGetTranslation(info->tooltip);
        SCOPED_TRACE(tip.ToStdString());
        PickTool(tip);
        ASSERT_EQ(frame->GetViewContext().ToolId, tool);
        qlmtest::Flush();
        CPropertyPanel* panel = pane->GetPanel(info->itemType);
        CItemPreviewStatic* preview = panel ? panel->GetPreview() : nullptr;
        if (!preview)
            continue;  // a tool without a panel of its own, or a panel without a preview
        ++seen;
        ASSERT_TRUE(PumpUntil([&] { return preview->IsShownOnScreen(); }));
        const std::vector<qlmtest::Rgb> shown = ShownInside(preview);
        ASSERT_FALSE(shown.empty());
        EXPECT_GT(OffTheCommonColour(shown), 20) << "the tool's defaults drawn";
    }
    EXPECT_GT(seen, 0);
}

// The Corridor Tool's preview on a dungeon map keeps the corridor's walls in
// sight as its panel changes the record: with the floor texture turned on,
// and widened to 120 and to the largest Size, 600 (drawn smaller then, with
// the zoom shown). The walls are the dark bands above and below the grey
// floor down the middle column of what the screen shows.
TEST_F(OwnArtFirstUse, TheCorridorToolsPreviewKeepsItsWallsAsThePanelChangesTheRecord)
{
    {
        qlmtest::UserHook user(wxID_OK, [](wxDialog* dialog) {
            if (auto* book = dynamic_cast<wxNotebook*>(dialog->FindWindow(CNewMapDlg::ID_NOTEBOOK)))
                book->SetSelection(1);
        });
        NewMap();
    }
    ASSERT_NE(view, nullptr);
    PickTool(wxS("Corridor Tool"));
    auto* panel = dynamic_cast<CCorridorPropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Corridor)));
    ASSERT_NE(panel, nullptr);
    CItemPreviewStatic* preview = panel->GetPreview();
    ASSERT_TRUE(preview && preview->IsShownOnScreen());
    const auto record = [&] { return dynamic_cast<const CCorridorProperties*>(preview->GetProperties()); };

    // Whether a wall shows above and below the middle row of the middle
    // column (inside the preview's frame).
    const auto wallsShown = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<qlmtest::Rgb> inside = ShownInside(preview);
        ASSERT_FALSE(inside.empty());
        const wxSize size = preview->GetClientSize();
        const int w = size.x - 6, h = size.y - 6;
        const auto darkAt = [&](int y) {
            const qlmtest::Rgb& c = inside[size_t(y) * size_t(w) + size_t(w / 2)];
            return c.r + c.g + c.b < 3 * 0x60;
        };
        int above = 0, below = 0;
        for (int y = 0; y < h; ++y)
            (y < h / 2 ? above : below) += darkAt(y);
        EXPECT_GT(above, 0) << "a wall above the floor";
        EXPECT_GT(below, 0) << "a wall below the floor";
        EXPECT_FALSE(darkAt(h / 2)) << "the floor in the middle";
    };
    wallsShown("the tool's defaults");

    qlmtest::ClickSectionBox(panel, panel->GetSection(FloorPanel::Texture), wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_TRUE(PumpUntil([&] { return record() && record()->GetFloorTexture().GetShow(); }));
    wallsShown("the floor's texture on");

    wxComboSlider* size = panel->GetSizeField();
    ASSERT_TRUE(size && size->IsShownOnScreen());
    for (int wide : {120, 600}) {
        size->SetFocus();
        const wxString typed = wxString::Format(wxS("%d"), wide);
        for (size_t n = 1; n <= typed.length(); ++n)
            size->SetValue(typed.Left(n));
        ASSERT_TRUE(PumpUntil([&] { return record() && record()->GetSize() == wide; })) << wide;
        wallsShown(wide == 120 ? "Size 120" : "Size 600");
        EXPECT_LT(preview->GetRenderer()->GetLastZoom(), 1.0) << "drawn smaller";
    }
}
