// The new-map-from-area dialog as a user fills it in: the area and the new
// map's size at the start, the offset, size, scale and new map size fields
// typed into and left, a drag in the picture, OK.
#include "ui/NewMapFromAreaDlg.h"

#include "ui/MapAreaPreviewStatic.h"

#include <wx/textctrl.h>

#include <memory>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

using A = CNewMapFromAreaDlg;
using qlmtest::FindChild;
using qlmtest::LoseFocus;
using qlmtest::MessageOf;

struct Opened {
    std::unique_ptr<A> dialog;
    std::vector<wxString> messages;
};

// The dialog for an open map of that size with the area given (the middle
// half when none is), initialised as showing it would; the messages it
// showed are kept.
Opened Open(wxSize map, wxRect rect = wxRect())
{
    if (rect.IsEmpty())
        rect = wxRect(map.x / 4, map.y / 4, map.x / 2, map.y / 2);
    Opened opened;
    qlmtest::UserHook user([&](wxDialog* box) {
        opened.messages.push_back(MessageOf(box));
        return int(wxID_OK);
    });
    opened.dialog = std::make_unique<A>(0, nullptr);
    CMapArea area;
    area.SetX(rect.x);
    area.SetY(rect.y);
    area.SetWidth(rect.width);
    area.SetHeight(rect.height);
    area.SetMapWidth(map.x);
    area.SetMapHeight(map.y);
    opened.dialog->SetUntitledNumber(2);
    opened.dialog->SetArea(area);
    opened.dialog->InitDialog();
    return opened;
}

wxString Shown(wxWindow* dialog, int id)
{
    return FindChild<wxTextCtrl>(dialog, id)->GetValue();
}

void Type(wxWindow* dialog, int id, const wxString& text)
{
    FindChild<wxTextCtrl>(dialog, id)->SetValue(text);
}

}  // namespace

// The fields at the start, and the message when the area is narrower or
// lower than the smallest map: the new map is raised to the least side,
// the area itself keeps its size.
TEST(NewMapFromAreaDlg, OpensOnTheAreaWithTheNewMapAtItsSize)
{
    struct Case {
        wxSize map;
        wxRect area;
        wxSize newMap;
        bool message;
    };
    const Case cases[] = {
        {{4000, 3000}, {1000, 750, 2000, 1500}, {2000, 1500}, false},
        {{800, 3000}, {200, 750, 400, 1500}, {500, 1500}, true},
        {{3000, 600}, {750, 150, 1500, 300}, {1500, 500}, true},
        {{1000, 1000}, {250, 250, 500, 500}, {500, 500}, false},
        {{60000, 2000}, {15000, 500, 30000, 1000}, {20000, 1000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map.x << " x " << c.map.y);
        Opened o = Open(c.map);
        wxWindow* d = o.dialog.get();
        EXPECT_EQ(Shown(d, A::ID_NAME), wxS("Untitled-2"));
        EXPECT_EQ(Shown(d, A::ID_X), wxString::Format(wxS("%d"), c.area.x));
        EXPECT_EQ(Shown(d, A::ID_Y), wxString::Format(wxS("%d"), c.area.y));
        EXPECT_EQ(Shown(d, A::ID_AREA_WIDTH), wxString::Format(wxS("%d"), c.area.width));
        EXPECT_EQ(Shown(d, A::ID_AREA_HEIGHT), wxString::Format(wxS("%d"), c.area.height));
        EXPECT_EQ(Shown(d, A::ID_SCALE), wxS("100"));
        EXPECT_EQ(Shown(d, A::ID_MAP_WIDTH), wxString::Format(wxS("%d"), c.newMap.x));
        EXPECT_EQ(Shown(d, A::ID_MAP_HEIGHT), wxString::Format(wxS("%d"), c.newMap.y));
        const CMapArea area = o.dialog->GetArea();
        EXPECT_EQ(wxRect(area.GetX(), area.GetY(), area.GetWidth(), area.GetHeight()), c.area);
        EXPECT_EQ(wxSize(area.GetMapWidth(), area.GetMapHeight()), c.newMap);
        EXPECT_FLOAT_EQ(area.GetScale(), 100);
        EXPECT_EQ(o.dialog->GetSourceMapSize(), c.map);
        EXPECT_EQ(o.dialog->GetPreview()->GetArea().GetWidth(), c.area.width);
        ASSERT_EQ(o.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_TRUE(o.messages[0].StartsWith(wxS("Selection size was smaller than the minimum map size.")));
            EXPECT_TRUE(o.messages[0].EndsWith(wxS("(500 px x 500 px).")));
        }
    }
}

// What a user types, field after field, and what leaving the last field
// does: values taken, refused (the stored value back on leaving), or cut
// to the open map.
TEST(NewMapFromAreaDlg, TypedValuesAreTakenRefusedOrCut)
{
    struct Step {
        int field;
        const char* typed;
    };
    struct Case {
        const char* what;
        wxSize map;
        wxRect area;
        std::vector<Step> steps;
        bool leave;  // the focus leaves the last field typed into
        wxRect after;
        float scale;
        wxSize newMap;
        int shownField;
        const char* shown;
    };
    const wxSize big(4000, 3000);
    const wxRect middle(1000, 750, 2000, 1500);
    const Case cases[] = {
        {"X near the right edge cuts the width", big, middle, {{A::ID_X, "3500"}}, false,
         {3500, 750, 500, 1500}, 100, {500, 1500}, A::ID_AREA_WIDTH, "500"},
        {"Y outside the map", big, middle, {{A::ID_Y, "3000"}}, false, middle, 100, {2000, 1500}, A::ID_Y, "3000"},
        {"negative X", big, middle, {{A::ID_X, "-1"}}, false, middle, 100, {2000, 1500}, A::ID_X, "-1"},
        {"a narrower width", big, middle, {{A::ID_AREA_WIDTH, "1200"}}, false, {1000, 750, 1200, 1500}, 100,
         {1200, 1500}, A::ID_MAP_WIDTH, "1200"},
        {"a width past the edge is cut while typing", big, middle, {{A::ID_AREA_WIDTH, "3500"}}, false,
         {1000, 750, 3000, 1500}, 100, {3000, 1500}, A::ID_AREA_WIDTH, "3000"},
        {"a width above the map's waits for the focus to leave", big, middle, {{A::ID_AREA_WIDTH, "5000"}}, false,
         middle, 100, {2000, 1500}, A::ID_AREA_WIDTH, "5000"},
        {"and is then cut to the edge", big, middle, {{A::ID_AREA_WIDTH, "5000"}}, true, {1000, 750, 3000, 1500},
         100, {3000, 1500}, A::ID_AREA_WIDTH, "3000"},
        {"a height above the map's is cut on leaving", big, middle, {{A::ID_AREA_HEIGHT, "9000"}}, true,
         {1000, 750, 2000, 2250}, 100, {2000, 2250}, A::ID_AREA_HEIGHT, "2250"},
        {"a zero width is kept as typed", big, middle, {{A::ID_AREA_WIDTH, "0"}}, true, middle, 100, {2000, 1500},
         A::ID_AREA_WIDTH, "0"},
        {"letters", big, middle, {{A::ID_AREA_HEIGHT, "abc"}}, false, middle, 100, {2000, 1500}, A::ID_AREA_HEIGHT,
         "abc"},
        {"scale 200", big, middle, {{A::ID_SCALE, "200"}}, false, middle, 200, {4000, 3000}, A::ID_SCALE, "200"},
        {"scale 2000 is refused", big, middle, {{A::ID_SCALE, "200"}, {A::ID_SCALE, "2000"}}, false, middle, 200,
         {4000, 3000}, A::ID_SCALE, "2000"},
        {"and leaving shows 200 again", big, middle, {{A::ID_SCALE, "200"}, {A::ID_SCALE, "2000"}}, true, middle,
         200, {4000, 3000}, A::ID_SCALE, "200"},
        {"a scale giving a side under 500", big, middle, {{A::ID_SCALE, "20"}}, true, middle, 100, {2000, 1500},
         A::ID_SCALE, "100"},
        {"a width then the scale follows", big, middle, {{A::ID_AREA_WIDTH, "1000"}, {A::ID_SCALE, "150"}}, false,
         {1000, 750, 1000, 1500}, 150, {1500, 2250}, A::ID_MAP_HEIGHT, "2250"},
        {"new map width 3000", big, middle, {{A::ID_MAP_WIDTH, "3000"}}, false, middle, 150, {3000, 2250},
         A::ID_SCALE, "150"},
        {"new map height 750", big, middle, {{A::ID_MAP_HEIGHT, "750"}}, false, middle, 50, {1000, 750},
         A::ID_MAP_WIDTH, "1000"},
        {"new map width 19000 on a tall area is refused", big, {0, 0, 1000, 2000}, {{A::ID_MAP_WIDTH, "19000"}},
         false, {0, 0, 1000, 2000}, 100, {1000, 2000}, A::ID_MAP_WIDTH, "19000"},
        {"and leaving shows the stored width", big, {0, 0, 1000, 2000}, {{A::ID_MAP_WIDTH, "19000"}}, true,
         {0, 0, 1000, 2000}, 100, {1000, 2000}, A::ID_MAP_WIDTH, "1000"},
        {"new map width 500 exactly", big, {0, 0, 2000, 2000}, {{A::ID_MAP_WIDTH, "500"}}, true, {0, 0, 2000, 2000},
         25, {500, 500}, A::ID_MAP_WIDTH, "500"},
        {"new map width 20000 exactly", big, {0, 0, 2000, 1000}, {{A::ID_MAP_WIDTH, "20000"}}, true,
         {0, 0, 2000, 1000}, 1000, {20000, 10000}, A::ID_SCALE, "1000"},
        {"new map width 20001", big, {0, 0, 2000, 1000}, {{A::ID_MAP_WIDTH, "20001"}}, true, {0, 0, 2000, 1000}, 100,
         {2000, 1000}, A::ID_MAP_WIDTH, "2000"},
        // On a very large map a new map of ordinary size can lie below 1 %
        // of the area: refused, typed as a size or as a scale.
        {"a new map side under 1 % of the area", {200000, 200000}, {0, 0, 100000, 100000},
         {{A::ID_MAP_WIDTH, "500"}}, true, {0, 0, 100000, 100000}, 100, {20000, 20000}, A::ID_MAP_WIDTH, "20000"},
        {"a scale under 1 %", {200000, 200000}, {0, 0, 100000, 100000}, {{A::ID_SCALE, "0.5"}}, true,
         {0, 0, 100000, 100000}, 100, {20000, 20000}, A::ID_SCALE, "100"},
        {"a scale of 1 %", {200000, 200000}, {0, 0, 100000, 100000}, {{A::ID_SCALE, "1"}}, true,
         {0, 0, 100000, 100000}, 1, {1000, 1000}, A::ID_MAP_WIDTH, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Opened o = Open(c.map, c.area);
        wxWindow* d = o.dialog.get();
        for (const Step& step : c.steps)
            Type(d, step.field, wxString::FromUTF8(step.typed));
        if (c.leave)
            LoseFocus(d, c.steps.back().field);
        const CMapArea area = o.dialog->GetArea();
        EXPECT_EQ(wxRect(area.GetX(), area.GetY(), area.GetWidth(), area.GetHeight()), c.after);
        EXPECT_FLOAT_EQ(area.GetScale(), c.scale);
        EXPECT_EQ(wxSize(area.GetMapWidth(), area.GetMapHeight()), c.newMap);
        EXPECT_EQ(Shown(d, c.shownField), wxString::FromUTF8(c.shown));
        // The picture shows what is stored.
        const CMapArea pictured = o.dialog->GetPreview()->GetArea();
        EXPECT_EQ(wxRect(pictured.GetX(), pictured.GetY(), pictured.GetWidth(), pictured.GetHeight()), c.after);
    }
}

// The rectangle dragged larger in the picture: the fields follow, and the
// new map, taken at the scale, stays within the largest side.
TEST(NewMapFromAreaDlg, ADragInThePictureRewritesTheFieldsWithinTheBounds)
{
    Opened o = Open(wxSize(30000, 20000), wxRect(0, 0, 1000, 800));
    A* d = o.dialog.get();
    // Showing it initialises it again, as showing it modally would.
    d->SetClientSize(d->GetBestSize());
    d->Show();
    qlmtest::Flush();
    Type(d, A::ID_SCALE, wxS("500"));
    ASSERT_EQ(d->GetArea().GetMapWidth(), 5000);
    CMapAreaPreviewStatic* preview = d->GetPreview();
    const double s = preview->GetDisplayScale();
    ASSERT_GT(s, 0);
    const auto send = [&](wxEventType type, double x, double y, bool left) {
        qlmtest::SendMouse(preview, type, x, y, left);
    };
    // The bottom-right corner pulled out by 5000 x 3200 map pixels.
    const Gdiplus::RectF r = preview->GetAreaRect();
    const double cx = r.GetRight(), cy = r.GetBottom();
    send(wxEVT_MOTION, cx, cy, false);
    ASSERT_EQ(preview->GetActiveHandle(), CSelectionBox::HANDLE_BOTTOM_RIGHT);
    send(wxEVT_LEFT_DOWN, cx, cy, true);
    send(wxEVT_MOTION, cx + 5000 * s, cy + 3200 * s, true);
    send(wxEVT_LEFT_UP, cx + 5000 * s, cy + 3200 * s, false);
    qlmtest::Flush();
    const CMapArea area = d->GetArea();
    EXPECT_EQ(area.GetX(), 0);
    EXPECT_NEAR(area.GetWidth(), 6000, 2 / s);
    EXPECT_NEAR(area.GetHeight(), 4000, 2 / s);
    EXPECT_EQ(Shown(d, A::ID_AREA_WIDTH), wxString::Format(wxS("%d"), area.GetWidth()));
    EXPECT_EQ(Shown(d, A::ID_AREA_HEIGHT), wxString::Format(wxS("%d"), area.GetHeight()));
    EXPECT_FLOAT_EQ(area.GetScale(), 500);
    EXPECT_EQ(wxSize(area.GetMapWidth(), area.GetMapHeight()), wxSize(20000, 20000));
    EXPECT_EQ(Shown(d, A::ID_MAP_WIDTH), wxS("20000"));
    EXPECT_EQ(Shown(d, A::ID_MAP_HEIGHT), wxS("20000"));
    d->Hide();
}

// OK names the new map: the name typed, or the default with the number.
TEST(NewMapFromAreaDlg, OkNamesTheMap)
{
    for (const char* typed : {"Harbour", ""}) {
        SCOPED_TRACE(typed);
        Opened o = Open(wxSize(4000, 3000));
        Type(o.dialog.get(), A::ID_NAME, wxString::FromUTF8(typed));
        EXPECT_EQ(qlmtest::PressButton(o.dialog.get(), A::ID_OK), wxID_OK);
        EXPECT_EQ(o.dialog->GetArea().GetName(), *typed ? wxString::FromUTF8(typed) : wxString(wxS("Untitled-2")));
    }
}
