// The options toolbars of the pen and shape tools (river, stream, railroad,
// road, travel route, line, city wall, closed area, structure, pool, zone, path, shape): the drawing modes
// and what leaving the pen posts, the closed shapes' edit operations, the pen
// choice and the remembered pen, the river's delta branches, what the pen
// and shape panels hand up, the images of the mode buttons, and the class
// registrations and event tables the toolbars are created and routed by.
#include "ui/toolbars/CityWallToolbar.h"
#include "ui/toolbars/PlotToolbar.h"
#include "ui/toolbars/PathToolbar.h"
#include "ui/toolbars/LineToolbar.h"
#include "ui/toolbars/PoolToolbar.h"
#include "ui/toolbars/RailroadToolbar.h"
#include "ui/toolbars/RiverToolbar.h"
#include "ui/toolbars/RoadToolbar.h"
#include "ui/toolbars/RoomToolbar.h"
#include "ui/toolbars/SearouteToolbar.h"
#include "ui/toolbars/ShapeToolbar.h"
#include "ui/toolbars/StreamToolbar.h"
#include "ui/toolbars/StructureToolbar.h"
#include "ui/toolbars/WallToolbar.h"
#include "ui/toolbars/ZoneToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/PenPreviewStatic.h"
#include "ui/ResourceBitmap.h"
#include "ui/panels/PathPropPanel.h"
#include "ui/panels/RiverPropPanel.h"
#include "ui/panels/TravelroutePropPanel.h"
#include "ui/toolbars/MapPenPanel.h"
#include "ui/toolbars/MapShapePanel.h"

#include <wx/image.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "support/ToolbarFixture.h"

namespace {

// What a toolbar posted, in order: 'F' for FinishDrawingEvent (with its int
// and extra long), 'S' for a record.
struct Post {
    // Decides how the other two are read: for 'S' value is the item type of the posted tool and
    // extra is 0, for 'F' value is the event's int and extra the tool being finished.
    char kind;
    int value;
    long extra;
};

// Shared base of the toolbar fixtures, over the toolbar class and the record class it posts. The
// base class depends on the template parameter, so inherited members need this-> in here, while
// the concrete fixtures below can name them directly.
template <class Bar, class Record>
class LineBar : public qlmtest::ToolbarFixture<Bar> {
protected:
    using Fixture = qlmtest::ToolbarFixture<Bar>;
    // Drains the recorder: the events since the last call are turned into a list in their order
    // and then dropped, so each call sees only what is new. Records are appended to the given
    // vector, not put in place of its content, so a test that reads records[0] has to clear a
    // reused vector first. Events of other types are left out of the list.
    std::vector<Post> Posts(std::vector<Record>* records = nullptr)
    {
        std::vector<Post> out;
        for (const auto& event : this->recorder.events) {
            // Settings events are told apart by their class and finishing events by their type, so
            // one loop keeps the order between the two kinds.
            if (auto* settings = dynamic_cast<CToolSettingsEvent*>(event.get())) {
                out.push_back({'S', GetToolItemType(settings->GetTool()), 0});
                // A record of another class fails the expectation here, and the null check after
                // it keeps the copy from being made from nothing.
                const auto* record = dynamic_cast<const Record*>(settings->GetSettings());
                EXPECT_NE(record, nullptr);
                if (record && records)
                    records->push_back(*record);
            } else if (event->GetEventType() == FinishDrawingEvent) {
                auto* command = static_cast<wxCommandEvent*>(event.get());
                out.push_back({'F', command->GetInt(), command->GetExtraLong()});
            }
        }
        // Cleared only after the loop, since the records were copied out of events that end here.
        this->recorder.events.clear();
        return out;
    }
    // Drains like Posts but hands back the records alone. Finishing events are thrown away with
    // the rest, so a test that cares about them or about the order must call Posts.
    std::vector<Record> Records()
    {
        std::vector<Record> records;
        Posts(&records);
        return records;
    }
    // Leaving the pen for a shape: FinishDrawingEvent (int 1, extra long
    // the tool) goes first, then the record with the item type.
    static void ExpectFinishedFirst(const std::vector<Post>& posts, long tool, int itemType)
    {
        // A failed ASSERT leaves only this helper and the calling test runs on, so callers that
        // index into their records check that size themselves.
        ASSERT_EQ(posts.size(), 2u);
        EXPECT_EQ(posts[0].kind, 'F');
        EXPECT_EQ(posts[0].value, 1);
        EXPECT_EQ(posts[0].extra, tool);
        EXPECT_EQ(posts[1].kind, 'S');
        EXPECT_EQ(posts[1].value, itemType);
    }
    // A record posted up to the toolbar by one of its children.
    void PostUp(int fromId, const CToolSettings& record)
    {
        // The tool in the event is TOOL_NONE; what tells the toolbar who sent the record is the id
        // set next.
        CToolSettingsEvent event(ToolSettingsChangedEvent, record, TOOL_NONE);
        event.SetId(fromId);
        // The event is queued rather than handled at once. Flush has to run before the toolbar's
        // answer can be read from the recorder.
        wxPostEvent(this->bar, event);
        qlmtest::Flush();
    }
};

// The bar's own id, 13799, is one below its first mode button, 13800, as the table in the
// registration test shows. The other numbered fixtures keep the same distance, so the number given
// to Open is tied to the control ids.
class River : public LineBar<CRiverToolbar, CRiverToolSettings> {
protected:
    using B = CRiverToolbar;
    void SetUp() override { Open(13799, wxSize(1600, 120)); }
    // Null when the control is missing or of another class.
    wxComboSlider* Branches() { return dynamic_cast<wxComboSlider*>(Find(B::ID_BRANCHES)); }
};

class Stream : public LineBar<CStreamToolbar, CStreamToolSettings> {
protected:
    using B = CStreamToolbar;
    void SetUp() override { Open(14899, wxSize(1400, 120)); }
};

class Path : public LineBar<CPathToolbar, CPathToolSettings> {
protected:
    using B = CPathToolbar;
    void SetUp() override { Open(12499, wxSize(1400, 120)); }
    // The pen choice, or null when the bar has none under this id. Entry numbers differ between
    // bars: in this one 0 is Bezier curve, 1 Line and 2 Freehand.
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE)); }
};

class Railroad : public LineBar<CRailroadToolbar, CRailroadToolSettings> {
protected:
    using B = CRailroadToolbar;
    void SetUp() override { Open(13399, wxSize(1400, 120)); }
};

class CityWall : public LineBar<CCityWallToolbar, CCityWallToolSettings> {
protected:
    using B = CCityWallToolbar;
    void SetUp() override { Open(10099, wxSize(1400, 120)); }
};

class Room : public LineBar<CRoomToolbar, CRoomToolSettings> {
protected:
    using B = CRoomToolbar;
    void SetUp() override { Open(14199, wxSize(1400, 120)); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE)); }
};

class Road : public LineBar<CRoadToolbar, CRoadToolSettings> {
protected:
    using B = CRoadToolbar;
    void SetUp() override { Open(13999, wxSize(1600, 120)); }
};

// The travel route bar has no mode buttons and no shape panel, so its tests never look for a
// finishing event.
class Route : public LineBar<CSearouteToolbar, CSearouteToolSettings> {
protected:
    using B = CSearouteToolbar;
    void SetUp() override { Open(14299, wxSize(800, 80)); }
};

// The image a mode button of the bar shows.
wxBitmap ModeImage(wxWindow* bar, int id)
{
    // The result of the cast is used without a check, so the id has to name a bitmap toggle button
    // inside the bar.
    return dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(id))->GetBitmapLabel();
}

}  // namespace

// ---- modes and pens ----------------------------------------------------------------------------------------

TEST_F(Stream, LeavingThePenFinishesTheStrokeFirstAndPenDrawBringsTheFreehandBack)
{
    EXPECT_EQ(bar->GetName(), wxS("Stream Toolbar"));
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Posts().empty()) << "building posts nothing";

    ChooseEntry(B::ID_PEN_TYPE, 2);  // Freehand
    std::vector<CStreamToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenFreehand);
    EXPECT_FALSE(Shown(B::ID_PEN_PREVIEW)) << "no preview of a freehand stroke";

    Click(B::ID_RECTANGLE_DRAW);
    // The vector still holds the freehand record from above and Posts appends to it, which is why
    // the rectangle's record is read with back().
    std::vector<Post> posts = Posts(&records);
    ExpectFinishedFirst(posts, TOOL_STREAM, int(ItemType::Stream));
    // DrawShape is the mode as a number: 0 rectangle, 1 ellipse, 2 polygon and 3 pen, as the
    // clicks in these tests show. In the three shape modes the pen type becomes kPenDragShape.
    EXPECT_EQ(records.back().DrawShape, 0);
    EXPECT_EQ(records.back().PenType, CToolSettings::kPenDragShape);
    EXPECT_TRUE(Pressed(B::ID_RECTANGLE_DRAW));
    EXPECT_FALSE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_FALSE(Shown(B::ID_FOLLOWING));
    EXPECT_FALSE(Shown(B::ID_PEN_TYPE));
    // Merge applies to pen strokes and shapes alike, so it stays while the pen's own controls go.
    EXPECT_TRUE(Shown(B::ID_MERGE));

    // From one shape to another nothing is being drawn with the pen.
    Click(B::ID_ELLIPSE_DRAW);
    // Emptied so that records[0] below is the ellipse's record and not an older one.
    records.clear();
    posts = Posts(&records);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].kind, 'S');
    EXPECT_EQ(records[0].DrawShape, 1);
    EXPECT_FALSE(Pressed(B::ID_RECTANGLE_DRAW));

    Click(B::ID_PEN_DRAW);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    // While a shape is chosen the record's pen type reads kPenDragShape, so Freehand can come back
    // only from the pen the bar remembers beside the record.
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenFreehand);
    EXPECT_EQ(records[0].DrawShape, 3);
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE))->GetSelection(), 2);
    EXPECT_FALSE(Shown(B::ID_PEN_PREVIEW));
    EXPECT_FALSE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_TRUE(Shown(B::ID_FOLLOWING));
}

TEST_F(Stream, ShowingARecordPostsNothingAndKeepsTheRememberedPen)
{
    CStreamToolSettings record;
    record.PenType = CToolSettings::kPenLine;
    // The first number after the record is the map's scale in pixels to the inch; the railroad
    // test works with 150.
    bar->SetSettings(record, 300, 0, 0);
    EXPECT_EQ(bar->GetLastPenType(), CToolSettings::kPenLine);
    record.PenType = CToolSettings::kPenDragShape;
    record.DrawShape = 2;
    // Shown after the Line record on purpose: a drag-shape record must change the mode without
    // taking the place of the remembered Line.
    bar->SetSettings(record, 300, 0, 0);
    EXPECT_TRUE(Pressed(B::ID_POLYGON_DRAW));
    EXPECT_FALSE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_FALSE(Shown(B::ID_FOLLOWING));
    EXPECT_EQ(bar->GetLastPenType(), CToolSettings::kPenLine);
    EXPECT_TRUE(Posts().empty());
}

TEST_F(Road, DefaultsFivePensAndPenDrawReturnsToTheChosenPen)
{
    EXPECT_EQ(bar->GetName(), wxS("Road Toolbar"));
    // The road tool's own defaults, shown.
    const CRoadToolSettings& shown = bar->GetSettings();
    EXPECT_EQ(shown.PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(shown.FractalAmplitude, 5);
    EXPECT_EQ(shown.FractalFactor, 2);
    // The float 0.8f widened to double is not the same number as the double 0.8, so an exact
    // comparison has to go through the float as well.
    EXPECT_EQ(shown.Tension, double(0.8f));
    EXPECT_TRUE(shown.Merge);
    EXPECT_EQ(bar->GetLastPenType(), CToolSettings::kPenFractal);
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Find(B::ID_MERGE))->GetValue());
    // Five pens, so the entry numbers differ from the shorter lists: 1 is Bezier curve and 4
    // Freehand here.
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE))->GetCount(), 5u);
    EXPECT_TRUE(Shown(B::ID_PEN_PANEL));

    ChooseEntry(B::ID_PEN_TYPE, 1);  // Bezier curve
    Click(B::ID_POLYGON_DRAW);
    std::vector<Post> posts = Posts();
    // Two actions drained together: the record from the pen choice, then the finishing event and
    // the record from the Polygon click. The finishing event is therefore at index 1.
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[1].kind, 'F');
    EXPECT_EQ(posts[1].extra, TOOL_ROAD);
    EXPECT_FALSE(Shown(B::ID_PEN_PANEL));
    Click(B::ID_PEN_DRAW);
    std::vector<CRoadToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    // The Bezier curve picked above comes back, not the fractal pen the bar started with.
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenBezier);
    EXPECT_EQ(records[0].DrawShape, 3);
    EXPECT_TRUE(Shown(B::ID_PEN_PANEL));

    // Freehand has no pen options.
    ChooseEntry(B::ID_PEN_TYPE, 4);
    EXPECT_FALSE(Shown(B::ID_PEN_PANEL));
    // One record for the Freehand choice. It also empties the recorder.
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(Railroad, ShapeModesFinishTheRailroadAndTheShapePanelGetsTheMapUnits)
{
    EXPECT_EQ(bar->GetName(), wxS("Railroad Toolbar"));
    CRailroadToolSettings record;
    record.PenType = CToolSettings::kPenDragShape;
    record.DrawShape = 1;
    // The record goes straight to the ellipse without a pen having been used, and the scale of 150
    // goes along with it for the shape panel.
    bar->SetSettings(record, 150.0, 2.0, 50.0);
    EXPECT_TRUE(Pressed(B::ID_ELLIPSE_DRAW));
    EXPECT_FALSE(Shown(B::ID_PEN_LABEL));
    EXPECT_FALSE(Shown(B::ID_PEN_PREVIEW));
    // The shape panel turns its fixed sizes with the map's scale: 150 pixels
    // to the inch.
    auto* shapes = dynamic_cast<CMapShapePanel*>(Find(B::ID_SHAPE_PANEL));
    ASSERT_TRUE(shapes && shapes->IsShown());
    // 2 inches at 150 pixels to the inch are 300 pixels, which shows that the scale given to the
    // bar reached the panel.
    EXPECT_DOUBLE_EQ(shapes->ToPixels(CMapShapePanel::UNIT_IN, 2.0), 300.0);
    EXPECT_TRUE(Posts().empty());

    Click(B::ID_PEN_DRAW);
    Click(B::ID_RECTANGLE_DRAW);
    const std::vector<Post> posts = Posts();
    // Pen Draw posts its record alone, because a shape was active and no stroke was open.
    // Rectangle then posts the finishing event and its record, which makes three.
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].kind, 'S');
    EXPECT_EQ(posts[1].kind, 'F');
    EXPECT_EQ(posts[1].extra, TOOL_RAILROAD);
    EXPECT_EQ(posts[2].value, int(ItemType::Railroad));
}

TEST_F(Route, ThreePensAPreviewAndNoModes)
{
    EXPECT_EQ(bar->GetName(), wxS("Travel Route Toolbar"));
    EXPECT_EQ(bar->GetSettings().PenType, CToolSettings::kPenBezier);
    EXPECT_TRUE(bar->GetSettings().Merge);
    EXPECT_TRUE(Shown(B::ID_PEN_PREVIEW));
    // The bar starts on entry 0, so the order 1, 2, 0 makes each step a real change, and the
    // preview is seen to vanish with Freehand and come back with Bezier.
    const struct {
        int entry;
        int pen;
        bool preview;
    } cases[] = {{1, CToolSettings::kPenLine, true}, {2, CToolSettings::kPenFreehand, false},
                 {0, CToolSettings::kPenBezier, true}};
    for (const auto& c : cases) {
        ChooseEntry(B::ID_PEN_TYPE, c.entry);
        const std::vector<CSearouteToolSettings> records = Records();
        ASSERT_EQ(records.size(), 1u) << c.entry;
        EXPECT_EQ(records[0].PenType, c.pen) << c.entry;
        EXPECT_EQ(Shown(B::ID_PEN_PREVIEW), c.preview) << c.entry;
    }
    // A pen the choice does not offer shows as its last entry.
    CSearouteToolSettings record;
    record.PenType = CToolSettings::kPenFractal;
    // Takes the record alone, since this bar has no shape panel that would need the map's scale.
    bar->SetSettings(record);
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE))->GetSelection(), 2);
    // No image buttons: the icon size and colour are not taken.
    bar->SetIconSize(2);
    bar->SetAppColor(1);
    // Both calls are accepted without an error but leave the values at 0.
    EXPECT_EQ(bar->GetIconSize(), 0);
    EXPECT_EQ(bar->GetAppColor(), 0);
    EXPECT_TRUE(Posts().empty());
}

// ---- the line tool's bar -----------------------------------------------------------------------------------

class LineToolBar : public LineBar<CLineToolbar, CLineToolSettings> {
protected:
    using B = CLineToolbar;
    // Opened under the bar's own id constant rather than a number.
    void SetUp() override { Open(B::ID_LINE_TOOLBAR, wxSize(800, 80)); }
    // The line between the preview and Merge.
    wxStaticLine* Separator()
    {
        // Walks the direct children and returns the first static line, or null if there is none.
        // The test asserts once that it exists and then uses the result freely.
        for (wxWindow* child : bar->GetChildren())
            if (auto* line = dynamic_cast<wxStaticLine*>(child))
                return line;
        return nullptr;
    }
};

TEST_F(LineToolBar, FreehandHidesThePreviewAndTheSeparatorAndEachChangePostsOnce)
{
    EXPECT_EQ(bar->GetName(), wxS("Line Toolbar"));
    auto* pens = dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE));
    ASSERT_NE(pens, nullptr);
    ASSERT_EQ(pens->GetCount(), 3u);
    EXPECT_EQ(pens->GetString(0), wxS("Bezier curve"));
    EXPECT_EQ(pens->GetString(1), wxS("Line"));
    EXPECT_EQ(pens->GetString(2), wxS("Freehand"));
    EXPECT_EQ(dynamic_cast<wxStaticText*>(Find(B::ID_PEN_LABEL))->GetLabel(), wxS("Pen"));
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(Find(B::ID_MERGE))->GetLabel(), wxS("Merge"));
    // The size is given in density-independent units, so the expected value is scaled for the
    // display in the same way as the control.
    EXPECT_EQ(Find(B::ID_PEN_PREVIEW)->GetSize(), bar->FromDIP(wxSize(55, 20)));
    ASSERT_NE(Separator(), nullptr);
    EXPECT_EQ(Separator()->GetId(), 5105);
    EXPECT_EQ(pens->GetSelection(), 0);
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Find(B::ID_MERGE))->GetValue());

    // Freehand comes first because the bar starts on Bezier with the preview shown. The next two
    // steps then prove that the preview and the line come back, and the last one leaves them
    // visible for the check after the loop.
    const struct {
        int entry;
        int pen;
        bool shown;
    } cases[] = {{2, CToolSettings::kPenFreehand, false}, {1, CToolSettings::kPenLine, true},
                 {0, CToolSettings::kPenBezier, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ChooseEntry(B::ID_PEN_TYPE, c.entry);
        std::vector<CLineToolSettings> records;
        const std::vector<Post> posts = Posts(&records);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].value, int(ItemType::Line));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].PenType, c.pen);
        EXPECT_EQ(Shown(B::ID_PEN_PREVIEW), c.shown);
        EXPECT_EQ(Separator()->IsShown(), c.shown);
        EXPECT_TRUE(Shown(B::ID_MERGE));
    }

    // A pen the choice lacks shows as Freehand and leaves the rest as it
    // is; showing a record posts nothing.
    for (int pen : {0, 2}) {
        CLineToolSettings record;
        record.PenType = pen;
        bar->SetSettings(record);
        EXPECT_EQ(pens->GetSelection(), 2) << pen;
        // The choice reads Freehand, yet the preview stays visible as the last step above left it:
        // the fallback entry is only a display and does not run the steps a picked Freehand would.
        EXPECT_TRUE(Shown(B::ID_PEN_PREVIEW)) << pen;
    }
    // Looks at the recorder itself rather than at Posts, so an event of any type would be noticed.
    EXPECT_TRUE(recorder.events.empty());

    // Merge starts ticked, so unticking first makes both steps real changes.
    for (bool merge : {false, true}) {
        Tick(bar, B::ID_MERGE, merge);
        std::vector<CLineToolSettings> records;
        const std::vector<Post> posts = Posts(&records);
        ASSERT_EQ(posts.size(), 1u) << merge;
        EXPECT_EQ(posts[0].value, int(ItemType::Line));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Merge, merge);
    }

    bar->SetAppTheme(1);
    EXPECT_EQ(bar->GetBackgroundColour(), wxColour(55, 55, 59));
    // The theme has to reach the child windows as well, as each keeps colours of its own.
    for (wxWindow* child : bar->GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(55, 55, 59));
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
    }
}

// ---- the river's delta -------------------------------------------------------------------------------------

TEST_F(River, BranchesAreTakenInRangeWhileTypingAndClampedOnLeaving)
{
    EXPECT_EQ(bar->GetName(), wxS("River Toolbar"));
    CRiverToolSettings record;
    record.Delta = true;
    record.Branches = 5;
    bar->SetSettings(record, 300, 0, 0);
    EXPECT_EQ(Branches()->GetValue(), wxS("5"));
    EXPECT_TRUE(Branches()->IsEnabled());
    // Showing the record wrote 5 into the field, and writing the text must not count as typing.
    EXPECT_TRUE(Posts().empty());

    // One step types the text and, if leave is set, moves out of the field. shown is the field's
    // text afterwards, stored the value in the bar's record and posted the number of records sent.
    // The steps form a chain: "12" leaves 5 stored only because 5 came before it, so moving a row
    // changes what the later rows have to expect.
    const struct {
        const char* typed;
        bool leave;
        const char* shown;  // after the step
        int stored;
        size_t posted;
    } steps[] = {
        {"5", false, "5", 5, 0},       // the value it has: nothing
        {"05", true, "5", 5, 0},       // left: only written back
        {"12", false, "12", 5, 0},     // out of range while typing: nothing
        {"12", true, "8", 8, 1},       // left: brought to 8
        {"3", false, "3", 3, 1},       // in range: taken at once
        {"3 ", true, "3", 3, 0},       // left with its value: written back
        {"abc", true, "2", 2, 1},      // no number: 2
        {"2", true, "2", 2, 0},        // left with 2 when 2: nothing
        {"x", true, "2", 2, 1},        // no number again: 2, posted though 2 already
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        Type(Branches(), wxString(s.typed), s.leave);
        const std::vector<CRiverToolSettings> records = Records();
        EXPECT_EQ(Branches()->GetValue(), wxString(s.shown));
        EXPECT_EQ(bar->GetSettings().Branches, s.stored);
        // Asserted before back() is used, so a missing record ends the test instead of reading an
        // empty vector.
        ASSERT_EQ(records.size(), s.posted);
        if (s.posted)
            EXPECT_EQ(records.back().Branches, s.stored);
    }
}

TEST_F(River, UntickingDeltaDisablesBranchesAndShapesHideIt)
{
    CRiverToolSettings record;
    record.Delta = true;
    record.Branches = 4;
    bar->SetSettings(record, 300, 0, 0);
    Tick(bar, B::ID_DELTA, false);
    std::vector<CRiverToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].Delta);
    // Unticking Delta disables the field but keeps its number, so the 4 is not lost from the
    // record.
    EXPECT_EQ(records[0].Branches, 4);
    EXPECT_FALSE(Branches()->IsEnabled());

    // The pen in use with the delta; a polygon has neither.
    Click(B::ID_POLYGON_DRAW);
    const std::vector<Post> posts = Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].kind, 'F');
    EXPECT_EQ(posts[0].extra, TOOL_RIVER);
    EXPECT_EQ(posts[1].value, int(ItemType::River));
    // The delta controls belong to the pen, so they are hidden together with the pen panel and
    // Following.
    for (int id : {int(B::ID_DELTA), int(B::ID_BRANCHES), int(B::ID_PEN_PANEL), int(B::ID_FOLLOWING)})
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_TRUE(Shown(B::ID_MERGE));

    // Shown with the Bezier fractal pen: its entry, the pen panel, the
    // remembered pen.
    record.PenType = CToolSettings::kPenBezierFractal;
    record.DrawShape = 3;
    record.Following = true;
    // The record still has Delta ticked and 4 branches from the start of the test, so it brings
    // back both the pen row and the delta controls the polygon had hidden.
    bar->SetSettings(record, 300, 0, 0);
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE))->GetStringSelection(), wxS("Bezier fractal"));
    EXPECT_TRUE(Shown(B::ID_PEN_PANEL));
    EXPECT_TRUE(Shown(B::ID_BRANCHES));
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Find(B::ID_FOLLOWING))->GetValue());
    EXPECT_EQ(bar->GetLastPenType(), CToolSettings::kPenBezierFractal);
    EXPECT_TRUE(Posts().empty());
}

// ---- what the panels hand up -------------------------------------------------------------------------------

TEST_F(River, EachPanelGivesOnlyItsOwnFieldsAndAStrangerGivesNothing)
{
    // The river is used for this check because its record has delta fields on top of the pen and
    // shape options, and those must come from neither panel.
    CRiverToolSettings mine;
    mine.Delta = true;
    mine.Branches = 6;
    mine.Merge = false;
    bar->SetSettings(mine, 300, 0, 0);
    // A copy, because GetSettings returns a reference and the bar's record changes with each case
    // below. It is the state each case starts from and the one a stranger must leave as it is.
    const CRiverToolSettings before = bar->GetSettings();
    // A record that differs from the toolbar's in every field.
    CRiverToolSettings other;
    other.PenType = CToolSettings::kPenFreehand;
    other.DrawShape = 1;
    other.Merge = true;
    other.Following = true;
    other.FractalAmplitude = 33;
    other.FractalFactor = 7;
    // Negated rather than set to a fixed value, so the two records differ whatever the default is.
    other.AutoAmplitude = !before.AutoAmplitude;
    other.AutoSegment = !before.AutoSegment;
    other.Tension = 0.25;
    other.FromCenter = true;
    other.FixedRatio = true;
    other.RatioWidth = 3;
    other.RatioHeight = 4;
    other.FixedSize = true;
    other.FixedWidth = 123;
    other.FixedWidthUnit = 2;
    other.FixedHeight = 77;
    other.FixedHeightUnit = 3;
    other.PolygonSides = 9;
    other.Delta = false;
    other.Branches = 3;

    CRiverToolSettings penWay = before;
    // The expected results are built with the same functions that copy the options. The test thus
    // checks which set of options is taken for which sender, and not which fields belong to a set.
    TakePenOptions(penWay, other);
    CRiverToolSettings shapeWay = before;
    TakeShapeOptions(shapeWay, other);
    const struct {
        int from;
        // The full record expected after the event. Merge's id is a control of the bar that is no
        // panel, and 4711 is none of its controls; both have to leave the record as it was.
        CRiverToolSettings expected;
    } cases[] = {{B::ID_PEN_PANEL, penWay}, {B::ID_SHAPE_PANEL, shapeWay}, {B::ID_MERGE, before}, {4711, before}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Puts the bar back to the starting state, so that fields taken in one case cannot hide a
        // fault in the next.
        bar->SetSettings(before, 300, 0, 0);
        PostUp(c.from, other);
        const std::vector<CRiverToolSettings> records = Records();
        // The bar posts its record even when it took nothing from the sender.
        ASSERT_EQ(records.size(), 1u) << "posted whoever sent it";
        // Both the posted copy and the bar's own record are compared, since one could be updated
        // without the other.
        for (const CRiverToolSettings* r : {&records[0], &bar->GetSettings()}) {
            EXPECT_EQ(r->PenType, c.expected.PenType);
            EXPECT_EQ(r->DrawShape, c.expected.DrawShape);
            EXPECT_EQ(r->Merge, c.expected.Merge);
            EXPECT_EQ(r->Following, c.expected.Following);
            EXPECT_EQ(r->FractalAmplitude, c.expected.FractalAmplitude);
            EXPECT_EQ(r->FractalFactor, c.expected.FractalFactor);
            EXPECT_EQ(r->AutoAmplitude, c.expected.AutoAmplitude);
            EXPECT_EQ(r->AutoSegment, c.expected.AutoSegment);
            EXPECT_EQ(r->Tension, c.expected.Tension);
            EXPECT_EQ(r->FromCenter, c.expected.FromCenter);
            EXPECT_EQ(r->FixedRatio, c.expected.FixedRatio);
            EXPECT_EQ(r->RatioWidth, c.expected.RatioWidth);
            EXPECT_EQ(r->RatioHeight, c.expected.RatioHeight);
            EXPECT_EQ(r->FixedSize, c.expected.FixedSize);
            EXPECT_EQ(r->FixedWidth, c.expected.FixedWidth);
            EXPECT_EQ(r->FixedWidthUnit, c.expected.FixedWidthUnit);
            EXPECT_EQ(r->FixedHeight, c.expected.FixedHeight);
            EXPECT_EQ(r->FixedHeightUnit, c.expected.FixedHeightUnit);
            EXPECT_EQ(r->PolygonSides, c.expected.PolygonSides);
            EXPECT_EQ(r->Delta, c.expected.Delta);
            EXPECT_EQ(r->Branches, c.expected.Branches);
        }
    }
}

TEST_F(Stream, AChangeOfSidesInTheShapePanelPostsTheWholeRecord)
{
    CStreamToolSettings record;
    record.PenType = CToolSettings::kPenDragShape;
    record.DrawShape = 2;
    record.Merge = false;
    bar->SetSettings(record, 300, 0, 0);
    auto* shapes = dynamic_cast<CMapShapePanel*>(Find(B::ID_SHAPE_PANEL));
    ASSERT_NE(shapes, nullptr);
    // The field is looked up inside the panel, so the change takes the real way: from the field to
    // the shape panel and from there to the bar.
    auto* sides = dynamic_cast<wxComboSlider*>(shapes->FindWindow(CMapShapePanel::ID_SIDES));
    ASSERT_NE(sides, nullptr);
    // Typed without leaving the field, so the value has to be taken while typing.
    Type(sides, wxS("7"), false);
    const std::vector<CStreamToolSettings> records = Records();
    // One record and not two: the panel's own event and the bar's answer must not both arrive at
    // the recorder.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PolygonSides, 7);
    // Sides come from the panel, while the polygon mode and the cleared Merge come from the bar's
    // own record.
    EXPECT_EQ(records[0].DrawShape, 2);
    EXPECT_FALSE(records[0].Merge);
}

TEST_F(Path, ANewBarDrawsBezierCurvesAndMergesAndAShapeFinishesThePathFirst)
{
    EXPECT_EQ(bar->GetName(), wxS("Path Toolbar"));
    ASSERT_EQ(Pens()->GetCount(), 3u);
    EXPECT_EQ(Pens()->GetString(0), wxS("Bezier curve"));
    EXPECT_EQ(Pens()->GetString(1), wxS("Line"));
    EXPECT_EQ(Pens()->GetString(2), wxS("Freehand"));
    EXPECT_EQ(Pens()->GetSelection(), 0);
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Find(B::ID_MERGE))->GetValue());
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(Find(B::ID_FOLLOWING))->GetValue());
    EXPECT_TRUE(Shown(B::ID_PEN_PREVIEW));
    EXPECT_EQ(Find(B::ID_PEN_PREVIEW)->GetSize(), Find(B::ID_PEN_PREVIEW)->FromDIP(wxSize(55, 20)));
    EXPECT_FALSE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_TRUE(Posts().empty()) << "building posts nothing";

    // Freehand hides the preview, Line shows it again; each choice posts one
    // record with the path's item type.
    ChooseEntry(B::ID_PEN_TYPE, 2);
    EXPECT_FALSE(Shown(B::ID_PEN_PREVIEW));
    ChooseEntry(B::ID_PEN_TYPE, 1);
    EXPECT_TRUE(Shown(B::ID_PEN_PREVIEW));
    std::vector<CPathToolSettings> records = Records();
    // Both choices are drained here together, so the Freehand record is first and the Line record
    // second.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenFreehand);
    EXPECT_EQ(records[1].PenType, CToolSettings::kPenLine);
    auto* preview = dynamic_cast<CPenPreviewStatic*>(Find(B::ID_PEN_PREVIEW));
    ASSERT_NE(preview, nullptr);
    // The preview gets the pen along with being shown again, so it does not return with an
    // outdated stroke.
    EXPECT_EQ(preview->GetPenSettings().PenType, CToolSettings::kPenLine);

    // Pen to Rectangle: the stroke is finished first; Rectangle to Ellipse
    // posts the record alone; a click on the pressed mode keeps it.
    Click(B::ID_RECTANGLE_DRAW);
    // Cleared so that back() and the size speak of the rectangle alone; the two pen records were
    // still in the vector.
    records.clear();
    ExpectFinishedFirst(Posts(&records), TOOL_PATH, int(ItemType::Path));
    EXPECT_EQ(records.back().DrawShape, 0);
    EXPECT_EQ(records.back().PenType, CToolSettings::kPenDragShape);
    EXPECT_FALSE(Shown(B::ID_PEN_PREVIEW));
    EXPECT_FALSE(Shown(B::ID_PEN_TYPE));
    EXPECT_FALSE(Shown(B::ID_FOLLOWING));
    EXPECT_TRUE(Shown(B::ID_MERGE));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    Click(B::ID_ELLIPSE_DRAW);
    const std::vector<Post> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].kind, 'S');
    EXPECT_EQ(posts[0].value, int(ItemType::Path));
    // A toggle button releases itself when it is clicked while pressed. The bar has to press it
    // again, or no mode would look chosen.
    Click(B::ID_ELLIPSE_DRAW);
    EXPECT_TRUE(Pressed(B::ID_ELLIPSE_DRAW));
    EXPECT_FALSE(Pressed(B::ID_RECTANGLE_DRAW));
    EXPECT_EQ(bar->GetSettings().DrawShape, 1);
    // Throws away whatever the repeated click posted, so the next count starts from nothing.
    Posts();

    // Pen Draw: the Line chosen last, Following back as it was.
    Click(B::ID_PEN_DRAW);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    // Line was picked after Freehand and before the shapes, so it is the pen that returns.
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenLine);
    EXPECT_EQ(records[0].DrawShape, 3);
    EXPECT_TRUE(Shown(B::ID_FOLLOWING));
    EXPECT_TRUE(Shown(B::ID_PEN_PREVIEW));
    // Clicking the active pen mode is the same toggle case as with the ellipse above.
    Click(B::ID_PEN_DRAW);
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
}

TEST_F(Path, AShapeShownBeforeAnyPenLeavesTheLineForPenDrawAndShowingPostsNothing)
{
    CPathToolSettings record;  // the factory's Bezier curve, then a polygon
    record.PenType = CToolSettings::kPenDragShape;
    record.DrawShape = 2;
    record.Merge = false;
    bar->SetSettings(record, 300, 0, 0);
    EXPECT_TRUE(Posts().empty());
    EXPECT_TRUE(Pressed(B::ID_POLYGON_DRAW));
    EXPECT_FALSE(Pressed(B::ID_PEN_DRAW));
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(Find(B::ID_MERGE))->GetValue());
    // The choice opens on the Bezier curve, but a starting entry is not a remembered pen. With no
    // pen shown or picked so far, the bar falls back to the Line.
    EXPECT_EQ(bar->GetLastPenType(), CToolSettings::kPenLine);

    Click(B::ID_PEN_DRAW);
    const std::vector<CPathToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenLine);
    EXPECT_EQ(Pens()->GetStringSelection(), wxS("Line"));

    // A change in the shape panel: one record with its sides, the bar's own
    // pen kept.
    CToolSettings shapes;
    shapes.PolygonSides = 9;
    // A pen the bar is not using, to show that the pen in the shape panel's record is ignored.
    shapes.PenType = CToolSettings::kPenFractal;
    PostUp(B::ID_SHAPE_PANEL, shapes);
    const std::vector<CPathToolSettings> after = Records();
    ASSERT_EQ(after.size(), 1u);
    // The sides arrive, while the pen below is still the Line that Pen Draw brought back.
    EXPECT_EQ(after[0].PolygonSides, 9);
    EXPECT_EQ(after[0].PenType, CToolSettings::kPenLine);
}

TEST_F(CityWall, OffersTwoPensAndMergeAndLeavingThePenFinishesTheWallFirst)
{
    EXPECT_EQ(bar->GetName(), wxS("City Wall Toolbar"));
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    auto* pens = dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE));
    ASSERT_NE(pens, nullptr);
    ASSERT_EQ(pens->GetCount(), 2u);
    EXPECT_EQ(pens->GetString(0), wxS("Bezier curve"));
    EXPECT_EQ(pens->GetString(1), wxS("Line"));
    // This wall starts with the Line although it is the second entry, so the default is not simply
    // entry 0.
    EXPECT_EQ(pens->GetSelection(), 1) << "Line";
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Find(B::ID_MERGE))->GetValue());
    EXPECT_TRUE(Shown(B::ID_PEN_PREVIEW));
    EXPECT_FALSE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_EQ(Find(B::ID_FOLLOWING), nullptr) << "no Following";

    ChooseEntry(B::ID_PEN_TYPE, 0);
    std::vector<CCityWallToolSettings> records;
    std::vector<Post> posts = Posts(&records);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].value, int(ItemType::CityWall));
    EXPECT_EQ(records.back().PenType, CToolSettings::kPenBezier);

    Click(B::ID_ELLIPSE_DRAW);
    // The records are appended after the Bezier record, so the checks below read the ellipse with
    // back().
    ExpectFinishedFirst(Posts(&records), TOOL_CITY_WALL, int(ItemType::CityWall));
    EXPECT_EQ(records.back().PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(records.back().DrawShape, 1);
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_FALSE(Shown(B::ID_PEN_TYPE));

    Click(B::ID_POLYGON_DRAW);
    posts = Posts();
    ASSERT_EQ(posts.size(), 1u) << "from a shape nothing is finished";
    // Only the step from the pen to a shape ends a stroke; from ellipse to polygon the record goes
    // out alone.
    EXPECT_EQ(posts[0].kind, 'S');

    Click(B::ID_PEN_DRAW);
    records.clear();
    Posts(&records);
    ASSERT_EQ(records.size(), 1u);
    // The Bezier curve survived two shape modes, in each of which the record held kPenDragShape.
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenBezier) << "the pen chosen before";
    EXPECT_EQ(records[0].DrawShape, 3);

    Tick(bar, B::ID_MERGE, false);
    records.clear();
    Posts(&records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].Merge);
}

// The mode follows the record's draw shape, whatever its pen says.
TEST_F(CityWall, ARecordShownSetsTheModeByItsShapeAndPostsNothing)
{
    CCityWallToolSettings polygon;
    polygon.DrawShape = 2;
    polygon.PenType = CToolSettings::kPenLine;
    // The record contradicts itself: a polygon with the Line pen. The shape wins, and the pen type
    // is rewritten to kPenDragShape in the bar's record.
    bar->SetSettings(polygon, 300, 0, 0);
    EXPECT_TRUE(Pressed(B::ID_POLYGON_DRAW));
    EXPECT_FALSE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_FALSE(Shown(B::ID_PEN_TYPE));
    EXPECT_EQ(bar->GetSettings().PenType, CToolSettings::kPenDragShape);

    // The pen shape with the drag pen: the pen last chosen comes back.
    CCityWallToolSettings pen;
    pen.DrawShape = 3;
    pen.PenType = CToolSettings::kPenDragShape;
    // The contradiction the other way round: the pen mode with the drag pen. Here the drag pen
    // gives way to the remembered Line.
    bar->SetSettings(pen, 300, 0, 0);
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    EXPECT_FALSE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_TRUE(Shown(B::ID_PEN_TYPE));
    EXPECT_EQ(bar->GetSettings().PenType, CToolSettings::kPenLine);
    EXPECT_TRUE(Posts().empty());
}

// A closed area starts as a rectangle dragged out with the mouse.
TEST_F(Room, ANewRecordShowsNewAndRectangleAndThePenComesBackAfterAShape)
{
    EXPECT_EQ(bar->GetName(), wxS("Room Toolbar"));
    EXPECT_TRUE(Pressed(B::ID_NEW));
    EXPECT_FALSE(Pressed(B::ID_ADD));
    EXPECT_TRUE(Pressed(B::ID_RECTANGLE_DRAW));
    EXPECT_FALSE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    for (int id : {int(B::ID_PEN_LABEL), int(B::ID_PEN_TYPE), int(B::ID_PEN_PREVIEW)})
        EXPECT_FALSE(Shown(id)) << id;
    ASSERT_EQ(Pens()->GetCount(), 2u);
    EXPECT_EQ(Pens()->GetString(0), wxS("Bezier curve"));
    EXPECT_EQ(Pens()->GetString(1), wxS("Line"));
    // The drag pen has no entry in the list, so a bar that starts in a shape mode has nothing
    // selected.
    EXPECT_EQ(Pens()->GetSelection(), wxNOT_FOUND);
    // This bar has no ids for such boxes to ask for, so the test looks through the children for
    // any check box.
    for (wxWindow* child : bar->GetChildren())
        EXPECT_EQ(dynamic_cast<wxCheckBox*>(child), nullptr) << "no Merge, no Following";
    EXPECT_TRUE(Posts().empty());

    Click(B::ID_PEN_DRAW);
    std::vector<CRoomToolSettings> records;
    std::vector<Post> posts = Posts(&records);
    ASSERT_EQ(posts.size(), 1u) << "from a shape nothing is finished";
    EXPECT_EQ(posts[0].value, int(ItemType::ClosedArea));
    // No pen was picked yet, so the first Pen Draw takes the Line, and the empty selection moves
    // to entry 1.
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenLine);
    EXPECT_EQ(records[0].DrawShape, 3);
    EXPECT_EQ(Pens()->GetSelection(), 1);
    for (int id : {int(B::ID_PEN_LABEL), int(B::ID_PEN_TYPE), int(B::ID_PEN_PREVIEW)})
        EXPECT_TRUE(Shown(id)) << id;
    EXPECT_FALSE(Shown(B::ID_SHAPE_PANEL));

    ChooseEntry(B::ID_PEN_TYPE, 0);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenBezier);

    // Leaving the pen finishes the area being drawn first.
    Click(B::ID_ELLIPSE_DRAW);
    // The vector still holds the Bezier record, so it is emptied before records[0] is read again.
    records.clear();
    posts = Posts(&records);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].kind, 'F');
    EXPECT_EQ(posts[0].value, 1);
    EXPECT_EQ(posts[0].extra, TOOL_CLOSED_AREA);
    EXPECT_EQ(posts[1].kind, 'S');
    EXPECT_EQ(posts[1].value, int(ItemType::ClosedArea));
    EXPECT_EQ(records[0].DrawShape, 1);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenDragShape);
    EXPECT_FALSE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Pressed(B::ID_ELLIPSE_DRAW));

    Click(B::ID_POLYGON_DRAW);
    posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].kind, 'S');

    Click(B::ID_RECTANGLE_DRAW);
    Click(B::ID_PEN_DRAW);
    records = Records();
    // One record for Rectangle and one for Pen Draw. Records leaves out finishing events, so this
    // count says nothing about them.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].PenType, CToolSettings::kPenBezier) << "the pen chosen before the shapes";
    EXPECT_EQ(Pens()->GetSelection(), 0);
}

TEST_F(Room, TheEditOperationsActAsOneGroup)
{
    Click(B::ID_SUBTRACT);
    std::vector<CRoomToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    // EditOperation is 0 for New, 1 for Add and 2 for Subtract, as the clicks in this file show.
    EXPECT_EQ(records[0].EditOperation, 2);
    EXPECT_FALSE(Pressed(B::ID_NEW));
    EXPECT_TRUE(Pressed(B::ID_SUBTRACT));
    // The pressed button clicked again stays pressed (it shows the record),
    // and the record is posted again as it is.
    Click(B::ID_SUBTRACT);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].EditOperation, 2);
    EXPECT_TRUE(Pressed(B::ID_SUBTRACT));
    Click(B::ID_ADD);
    // Records drains the posts of this click only, so back() is the Add record.
    EXPECT_EQ(Records().back().EditOperation, 1);

    // A record shows without posting: an operation the buttons do not
    // stand for leaves them, and the pen mode takes a pen it offers.
    CRoomToolSettings record;
    // No button stands for 3, so Add stays pressed from the click above. The record also pairs the
    // pen mode with the drag pen, which is replaced by the Line.
    record.EditOperation = 3;
    record.DrawShape = 3;
    record.PenType = CToolSettings::kPenDragShape;
    bar->SetSettings(record, 300, 0, 0);
    EXPECT_TRUE(Pressed(B::ID_ADD));
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    EXPECT_EQ(bar->GetSettings().PenType, CToolSettings::kPenLine);
    EXPECT_EQ(Pens()->GetSelection(), 1);
    EXPECT_TRUE(Posts().empty());
    record.EditOperation = 0;
    record.DrawShape = 2;
    record.PenType = CToolSettings::kPenBezier;
    // Operation 0 has a button again, so New takes over from Add.
    bar->SetSettings(record, 300, 0, 0);
    EXPECT_TRUE(Pressed(B::ID_NEW));
    EXPECT_FALSE(Pressed(B::ID_ADD));
    EXPECT_TRUE(Pressed(B::ID_POLYGON_DRAW));
    EXPECT_EQ(bar->GetSettings().PenType, CToolSettings::kPenDragShape);
    // The bar's record holds the drag pen because of the polygon, but the Bezier curve the shown
    // record came with is still remembered for the next Pen Draw.
    EXPECT_EQ(bar->GetLastPenType(), CToolSettings::kPenBezier);
    EXPECT_TRUE(Posts().empty());
}

TEST_F(Room, TheShapePanelGivesOnlyItsTenFields)
{
    CRoomToolSettings record;
    record.EditOperation = 1;
    bar->SetSettings(record, 300, 0, 0);
    CToolSettings fromPanel;
    // Operation, mode and pen are set to values other than the bar's, so copying too much would
    // show in the last three checks.
    fromPanel.EditOperation = 2;
    fromPanel.DrawShape = 3;
    fromPanel.PenType = CToolSettings::kPenBezier;
    fromPanel.PolygonSides = 7;
    fromPanel.FromCenter = true;
    fromPanel.FixedSize = true;
    fromPanel.FixedWidth = 40;
    PostUp(B::ID_SHAPE_PANEL, fromPanel);
    const std::vector<CRoomToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PolygonSides, 7);
    EXPECT_TRUE(records[0].FromCenter);
    EXPECT_TRUE(records[0].FixedSize);
    EXPECT_EQ(records[0].FixedWidth, 40);
    EXPECT_EQ(records[0].EditOperation, 1);
    // The rectangle a new record starts with; the panel's 3 was not taken.
    EXPECT_EQ(records[0].DrawShape, 0);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenDragShape);
}

// ---- images, preview, registration -------------------------------------------------------------------------

TEST_F(Room, AllSevenButtonsShowTheImagesOfTheSizeAndColourSet)
{
    // Colour 1 stands for the Orange folder and size 2 for the files ending in LG. Both are set
    // before any image is compared.
    bar->SetAppColor(1);
    bar->SetIconSize(2);
    // The expected file for each button. The names differ from the button ids, for example
    // FreeShape for Pen Draw, so the pairs are written out.
    const struct {
        int id;
        const char* file;
    } buttons[] = {{B::ID_NEW, "/Toolbar Buttons/Orange/DrawNewItemLG.png"},
                   {B::ID_ADD, "/Toolbar Buttons/Orange/AddToItemLG.png"},
                   {B::ID_SUBTRACT, "/Toolbar Buttons/Orange/SubFromItemLG.png"},
                   {B::ID_PEN_DRAW, "/Toolbar Buttons/Orange/FreeShapeLG.png"},
                   {B::ID_RECTANGLE_DRAW, "/Toolbar Buttons/Orange/RectangleShapeLG.png"},
                   {B::ID_ELLIPSE_DRAW, "/Toolbar Buttons/Orange/EllipseShapeLG.png"},
                   {B::ID_POLYGON_DRAW, "/Toolbar Buttons/Orange/PolygonShapeLG.png"}};
    for (const auto& b : buttons)
        EXPECT_TRUE(qlmtest::SameBitmap(ModeImage(bar, b.id), LoadResourceBitmap(wxString(b.file)))) << b.file;
}

TEST_F(Railroad, TheModeButtonsShowTheImagesOfTheSizeAndColourSet)
{
    const auto same = qlmtest::SameBitmap;
    const auto image = [&](int id) { return ModeImage(bar, id); };
    // Size first and colour second, the other way round than in the room test: the images must
    // depend on both settings and not on their order.
    bar->SetIconSize(1);
    bar->SetAppColor(1);
    const struct {
        int id;
        const char* file;
    } buttons[] = {{B::ID_PEN_DRAW, "/Toolbar Buttons/Orange/FreeShapeMD.png"},
                   {B::ID_RECTANGLE_DRAW, "/Toolbar Buttons/Orange/RectangleShapeMD.png"},
                   {B::ID_ELLIPSE_DRAW, "/Toolbar Buttons/Orange/EllipseShapeMD.png"},
                   {B::ID_POLYGON_DRAW, "/Toolbar Buttons/Orange/PolygonShapeMD.png"}};
    for (const auto& b : buttons)
        EXPECT_TRUE(same(image(b.id), LoadResourceBitmap(wxString(b.file)))) << b.file;
    // A check that has to fail to match. It shows that the comparison can tell the two colour sets
    // apart, and that the loop above would have noticed the wrong folder.
    EXPECT_FALSE(same(image(B::ID_PEN_DRAW), LoadResourceBitmap(wxS("/Toolbar Buttons/Blue/FreeShapeMD.png"))));
    // A size with no images keeps the ones shown.
    bar->SetIconSize(3);
    // The Orange images of size 1 are still there, so a size without files neither blanks the
    // buttons nor falls back to another size.
    EXPECT_TRUE(same(image(B::ID_POLYGON_DRAW), LoadResourceBitmap(wxS("/Toolbar Buttons/Orange/PolygonShapeMD.png"))));
}

// The city wall's shapes are drawn as open outlines.
TEST_F(CityWall, TheShapeButtonsShowTheOpenShapes)
{
    const auto same = qlmtest::SameBitmap;
    const auto image = [&](int id) { return ModeImage(bar, id); };
    bar->SetIconSize(2);
    // Colour 0 is the Blue set.
    bar->SetAppColor(0);
    // Only the three shapes have open versions; Pen Draw uses the same FreeShape image as the
    // other bars.
    const struct {
        int id;
        const char* file;
    } buttons[] = {{B::ID_PEN_DRAW, "/Toolbar Buttons/Blue/FreeShapeLG.png"},
                   {B::ID_RECTANGLE_DRAW, "/Toolbar Buttons/Blue/RectOpenShapeLG.png"},
                   {B::ID_ELLIPSE_DRAW, "/Toolbar Buttons/Blue/EllipseOpenShapeLG.png"},
                   {B::ID_POLYGON_DRAW, "/Toolbar Buttons/Blue/PolygonOpenShapeLG.png"}};
    for (const auto& b : buttons)
        EXPECT_TRUE(same(image(b.id), LoadResourceBitmap(wxString(b.file)))) << b.file;
}

TEST(PenPreview, KeepsTheAutomaticAmplitudeOfItsPen)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("Preview"));
    auto* preview = new CPenPreviewStatic(frame, wxID_ANY, wxDefaultPosition, wxSize(55, 20));
    // With the automatic amplitude on, the preview puts its own value in place of the record's: 75
    // for the Bezier fractal pen and 150 for the other two pens tried, even for the Line. With it
    // off, the record's 12 is kept.
    const struct {
        int pen;
        bool autoAmplitude;
        int kept;
    } cases[] = {{CToolSettings::kPenBezierFractal, true, 75}, {CToolSettings::kPenFractal, true, 150},
                 {CToolSettings::kPenLine, true, 150},         {CToolSettings::kPenFractal, false, 12},
                 {CToolSettings::kPenBezierFractal, false, 12}};
    for (const auto& c : cases) {
        CToolSettings record;
        record.PenType = c.pen;
        record.AutoAmplitude = c.autoAmplitude;
        // 12 differs from both automatic values, so each result shows plainly which way was taken.
        record.FractalAmplitude = 12;
        // The same preview is used for all cases, so each call must also replace the amplitude
        // left by the one before.
        preview->SetPenSettings(record);
        EXPECT_EQ(preview->GetPenSettings().FractalAmplitude, c.kept) << c.pen << " " << c.autoAmplitude;
    }
    // Destroying a frame only schedules its deletion, so pending work is flushed before the test
    // ends.
    frame->Destroy();
    qlmtest::Flush();
}

TEST(LineToolbarClasses, AreRegisteredAsPanelsAndRouteEachControlOnce)
{
    struct Entry {
        // The event type and control id of one table entry. An id of -1 is wxID_ANY and matches an
        // event from any sender, which is how records from both panels come in through one entry.
        wxEventType type;
        int id;
    };
    const auto tog = wxEVT_TOGGLEBUTTON;
    const auto chc = wxEVT_CHOICE;
    const auto chk = wxEVT_CHECKBOX;
    const auto tsc = ToolSettingsChangedEvent;
    // The ids are written as plain numbers, so a renumbered control is caught here even when the
    // tests using the constants still pass. The order counts as well: CStructureToolbar has three
    // toggle entries ahead of its settings event, while CSearouteToolbar and CLineToolbar have no
    // settings event because they hold no panel that posts one.
    const struct {
        const char* name;
        std::vector<Entry> entries;  // in table order
    } classes[] = {
        {"CRiverToolbar",
         {{tsc, -1}, {tog, 13800}, {tog, 13801}, {tog, 13802}, {tog, 13803}, {chc, 13805}, {chk, 13809},
          {chk, 13810}, {chk, 13811}, {wxEVT_TEXT, 13813}}},
        {"CStreamToolbar",
         {{tsc, -1}, {tog, 14900}, {tog, 14901}, {tog, 14902}, {tog, 14903}, {chc, 14905}, {chk, 14908},
          {chk, 14909}}},
        {"CRailroadToolbar",
         {{tsc, -1}, {tog, 13400}, {tog, 13401}, {tog, 13402}, {tog, 13403}, {chc, 13405}, {chk, 13408},
          {chk, 13409}}},
        {"CRoadToolbar",
         {{tsc, -1}, {tog, 14000}, {tog, 14001}, {tog, 14002}, {tog, 14003}, {chc, 14005}, {chk, 14008},
          {chk, 14009}}},
        {"CSearouteToolbar", {{chc, 14301}, {chk, 14303}, {chk, 14304}}},
        {"CLineToolbar", {{chc, 11701}, {chk, 11703}}},
        {"CCityWallToolbar",
         {{tsc, -1}, {tog, 10100}, {tog, 10101}, {tog, 10102}, {tog, 10103}, {chc, 10105}, {chk, 10108},
          {chk, 10109}}},
        {"CRoomToolbar",
         {{tsc, -1}, {tog, 14200}, {tog, 14201}, {tog, 14202}, {tog, 14203}, {tog, 14204}, {tog, 14205},
          {tog, 14206}, {chc, 14208}}},
        {"CStructureToolbar",
         {{tog, 15100}, {tog, 15101}, {tog, 15102}, {tsc, -1}, {tog, 15103}, {tog, 15104}, {tog, 15105},
          {tog, 15106}, {chc, 15108}, {chk, 15111}, {chk, 15112}}},
        {"CWallToolbar",
         {{tsc, -1}, {tog, 15700}, {tog, 15701}, {tog, 15702}, {tog, 15703}, {chc, 15705}, {chk, 15708},
          {chk, 15709}}},
        {"CPoolToolbar",
         {{tsc, -1}, {tog, 13000}, {tog, 13001}, {tog, 13002}, {tog, 13003}, {tog, 13004}, {tog, 13005},
          {tog, 13006}, {chc, 13008}}},
        {"CPlotToolbar",
         {{tsc, -1}, {tog, 12700}, {tog, 12701}, {tog, 12702}, {tog, 12703}, {tog, 12704}, {tog, 12705},
          {tog, 12706}, {chc, 12708}, {chk, 12711}}},
        {"CPathToolbar",
         {{tsc, -1}, {tog, 12500}, {tog, 12501}, {tog, 12502}, {tog, 12503}, {chc, 12505}, {chk, 12508},
          {chk, 12509}}},
        {"CZoneToolbar",
         {{tsc, -1}, {tog, 16200}, {tog, 16201}, {tog, 16202}, {tog, 16203}, {tog, 16204}, {tog, 16205},
          {tog, 16206}, {chc, 16208}, {chk, 16212}}},
        {"CShapeToolbar",
         {{tsc, -1}, {tog, 14500}, {tog, 14501}, {tog, 14502}, {tog, 14503}, {tog, 14504}, {tog, 14505},
          {tog, 14506}, {chc, 14508}}},
    };
    // One frame serves as the parent for all the bars, which are built and destroyed in turn.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("Classes"));
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        // Searches the toolkit's class registry by name. It finds nothing when a class was not
        // declared with the run-time class macros.
        const wxClassInfo* info = wxClassInfo::FindClass(wxString(c.name));
        ASSERT_NE(info, nullptr);
        // The registered base is wxPanel although the cast below shows that the bars derive from
        // CPenShapeToolbar. That class in between does not appear in the run-time class
        // information.
        EXPECT_STREQ(wxString(info->GetBaseClassName1()).utf8_str().data(), "wxPanel");
        EXPECT_EQ(info->GetBaseClassName2(), nullptr);
        // Made by name as the toolkit makes it, then created in two steps.
        wxObject* made = info->CreateObject();
        // CreateObject returns a plain wxObject, made with the default constructor, so the window
        // does not exist until Create is called.
        auto* bar = dynamic_cast<CPenShapeToolbar*>(made);
        ASSERT_NE(bar, nullptr);
        bar->Create(frame, wxID_ANY);
        const wxEventTable* table = qlmtest::StaticEventTable::Of(*bar);
        ASSERT_NE(table, nullptr);
        // Never given a window; it only serves to get at the event table of wxPanel.
        const wxPanel plain;
        // The table is chained directly to the panel's, so CPenShapeToolbar adds no table of its
        // own. Handlers put there in a table would change this result.
        EXPECT_EQ(table->baseTable, qlmtest::StaticEventTable::Of(plain)) << "chained to the panel's";
        // Reads the entries in the order of the table. The comparison below is of whole vectors,
        // so a missing, additional or moved entry fails.
        const std::vector<std::pair<wxEventType, int>> found = qlmtest::StaticEventTable::EntriesOf(*bar);
        std::vector<std::pair<wxEventType, int>> expected;
        for (const Entry& e : c.entries)
            expected.emplace_back(e.type, e.id);
        EXPECT_EQ(found, expected);
        // The bar is removed before the next one is created on the same frame.
        bar->Destroy();
    }
    // The property panels of streams, travel routes and paths are made by
    // name too.
    const std::pair<const char*, const wxClassInfo*> panels[] = {
        {"CStreamPropPanel", wxCLASSINFO(CStreamPropPanel)}, {"CTravelroutePropPanel", wxCLASSINFO(CTravelroutePropPanel)},
        {"CPathPropPanel", wxCLASSINFO(CPathPropPanel)}};
    for (const auto& [name, info] : panels) {
        // Compares pointers: the name must lead to the very class information the macro gives for
        // the type.
        EXPECT_EQ(wxClassInfo::FindClass(wxString(name)), info) << name;
        EXPECT_STREQ(wxString(info->GetBaseClassName1()).utf8_str().data(), "wxPanel") << name;
        // Dynamic means that the class can create an object from its information, which making a
        // panel by name needs.
        EXPECT_TRUE(info->IsDynamic()) << name;
    }
    frame->Destroy();
    qlmtest::Flush();
}

// ---- the structural tool's bar ------------------------------------------------------------------------------

namespace {

// Fixture for a bar with both operation buttons and mode buttons. It has no check boxes, and it
// starts in a shape mode.
class Structure : public LineBar<CStructureToolbar, CStructureToolSettings> {
protected:
    using B = CStructureToolbar;
    void SetUp() override { Open(15099, wxSize(1400, 120)); }
};

}  // namespace

TEST_F(Structure, ANewBarDragsRectanglesAndLeavingThePenFinishesTheOutlineFirst)
{
    EXPECT_EQ(bar->GetName(), wxS("Structure Toolbar"));
    EXPECT_TRUE(Pressed(B::ID_NEW));
    EXPECT_FALSE(Pressed(B::ID_ADD));
    EXPECT_TRUE(Pressed(B::ID_RECTANGLE_DRAW));
    EXPECT_FALSE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    for (int id : {int(B::ID_PEN_LABEL), int(B::ID_PEN_TYPE), int(B::ID_PEN_PREVIEW)})
        EXPECT_FALSE(Shown(id)) << id;
    auto* pens = dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE));
    ASSERT_NE(pens, nullptr);
    ASSERT_EQ(pens->GetCount(), 2u);
    EXPECT_EQ(pens->GetString(0), wxS("Bezier curve"));
    EXPECT_EQ(pens->GetString(1), wxS("Line"));
    EXPECT_EQ(Find(B::ID_MERGE), nullptr) << "no Merge";
    EXPECT_EQ(Find(B::ID_FOLLOWING), nullptr) << "no Following";

    Click(B::ID_PEN_DRAW);
    std::vector<CStructureToolSettings> records;
    std::vector<Post> posts = Posts(&records);
    // The bar started as a rectangle, so going to the pen has no stroke to finish and posts the
    // record alone.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(records.back().DrawShape, 3);
    EXPECT_EQ(records.back().PenType, CToolSettings::kPenLine) << "the Line at first";
    EXPECT_TRUE(Shown(B::ID_PEN_TYPE));
    EXPECT_FALSE(Shown(B::ID_SHAPE_PANEL));

    // Emptied before the click, so the size check below counts the rectangle's record only.
    records.clear();
    Click(B::ID_RECTANGLE_DRAW);
    ExpectFinishedFirst(Posts(&records), TOOL_STRUCTURE, int(ItemType::Structure));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].DrawShape, 0);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenDragShape);

    Click(B::ID_ELLIPSE_DRAW);
    posts = Posts();
    ASSERT_EQ(posts.size(), 1u) << "from a shape nothing is finished";
    EXPECT_EQ(posts[0].kind, 'S');

    // New while Add is pressed: Add is released and New posted.
    Click(B::ID_ADD);
    records.clear();
    Posts(&records);
    ASSERT_EQ(records.size(), 1u);
    // Add comes on top of the ellipse mode chosen before; operation and mode are two separate
    // groups of buttons.
    EXPECT_EQ(records[0].EditOperation, 1);
    EXPECT_FALSE(Pressed(B::ID_NEW));
    Click(B::ID_NEW);
    records.clear();
    Posts(&records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].EditOperation, 0);
    EXPECT_FALSE(Pressed(B::ID_ADD));
    // Subtract was not touched in this test, so exactly one of the three operations is left
    // pressed.
    EXPECT_FALSE(Pressed(B::ID_SUBTRACT));
}

// A record shown sets the buttons and the pen row from its shape and pen.
TEST_F(Structure, ARecordShownSetsTheModeAndKeepsTheLastPen)
{
    // penIn is the pen in the record shown, penOut the one the bar holds afterwards, pressed the
    // only mode button that may be down, and lastPen the pen remembered for Pen Draw.
    struct Case {
        const char* what;
        int drawShape;
        int penIn;
        int penOut;
        int pressed;
        bool shapePanel;
        int lastPen;
    };
    // The rows build on each other through the remembered pen. The ellipse row leaves the Line,
    // which the second row gets in place of its drag pen. The third row makes the Bezier curve the
    // last pen, and the polygon row, with a drag pen, must not replace it.
    const Case cases[] = {
        {"ellipse after the line", 1, CToolSettings::kPenLine, CToolSettings::kPenDragShape, B::ID_ELLIPSE_DRAW, true,
         CToolSettings::kPenLine},
        {"pen without a pen", 3, CToolSettings::kPenDragShape, CToolSettings::kPenLine, B::ID_PEN_DRAW, false,
         CToolSettings::kPenLine},
        {"pen with the curve", 3, CToolSettings::kPenBezier, CToolSettings::kPenBezier, B::ID_PEN_DRAW, false,
         CToolSettings::kPenBezier},
        {"polygon", 2, CToolSettings::kPenDragShape, CToolSettings::kPenDragShape, B::ID_POLYGON_DRAW, true,
         CToolSettings::kPenBezier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStructureToolSettings record;
        record.DrawShape = c.drawShape;
        record.PenType = c.penIn;
        bar->SetSettings(record, 300, 0, 0);
        EXPECT_EQ(bar->GetSettings().PenType, c.penOut);
        for (int id : {int(B::ID_PEN_DRAW), int(B::ID_RECTANGLE_DRAW), int(B::ID_ELLIPSE_DRAW),
                       int(B::ID_POLYGON_DRAW)})
            EXPECT_EQ(Pressed(id), id == c.pressed) << id;
        EXPECT_EQ(Shown(B::ID_SHAPE_PANEL), c.shapePanel);
        // The pen row and the shape panel exclude each other, so one flag covers both.
        EXPECT_EQ(Shown(B::ID_PEN_TYPE), !c.shapePanel);
        EXPECT_EQ(bar->GetLastPenType(), c.lastPen);
    }
    auto* pens = dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE));
    // The polygon row hid the pen choice but left its entry alone, so it still stands on the
    // curve.
    EXPECT_EQ(pens->GetSelection(), 0) << "the curve, chosen last";
    EXPECT_TRUE(Posts().empty()) << "showing a record posts nothing";

    // An operation the buttons do not stand for leaves them as they were.
    CStructureToolSettings subtract;
    // Shown first to put a known button down; the 5 after it has no button, so Subtract has to
    // stay.
    subtract.EditOperation = 2;
    bar->SetSettings(subtract, 300, 0, 0);
    CStructureToolSettings odd;
    odd.EditOperation = 5;
    bar->SetSettings(odd, 300, 0, 0);
    EXPECT_FALSE(Pressed(B::ID_NEW));
    EXPECT_FALSE(Pressed(B::ID_ADD));
    EXPECT_TRUE(Pressed(B::ID_SUBTRACT));
}

// Clicking the mode or the operation already chosen keeps its button
// pressed: one of each is always shown as chosen.
TEST_F(Structure, ClickingTheActiveModeOrOperationKeepsItPressed)
{
    // The mode and the operation a new bar starts with, so the first click on each already hits a
    // pressed button.
    for (int id : {int(B::ID_RECTANGLE_DRAW), int(B::ID_NEW)}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Pressed(id));
        Click(id);
        EXPECT_TRUE(Pressed(id));
    }
    Click(B::ID_PEN_DRAW);
    // The second click is the one under test; the first only makes the pen the active mode.
    Click(B::ID_PEN_DRAW);
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    EXPECT_EQ(bar->GetSettings().DrawShape, 3);
    EXPECT_EQ(bar->GetSettings().EditOperation, 0);
}

// A change in the shape panel reaches the main frame once, with the panel's
// shape options and the bar's own operation, shape and pen.
TEST_F(Structure, AChangeInTheShapePanelPostsOneWholeRecord)
{
    CStructureToolSettings record;
    // Operation 2 and the polygon are not what a new bar has, so a record rebuilt from defaults
    // instead of the bar's own would be noticed.
    record.EditOperation = 2;
    record.DrawShape = 2;
    bar->SetSettings(record, 300, 0, 0);
    auto* shapes = dynamic_cast<CMapShapePanel*>(Find(B::ID_SHAPE_PANEL));
    ASSERT_NE(shapes, nullptr);
    auto* sides = dynamic_cast<wxComboSlider*>(shapes->FindWindow(CMapShapePanel::ID_SIDES));
    ASSERT_NE(sides, nullptr);
    Type(sides, wxS("7"), false);
    const std::vector<CStructureToolSettings> records = Records();
    // The panel's event is answered with one record from the bar and does not travel on beside it.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PolygonSides, 7);
    EXPECT_EQ(records[0].EditOperation, 2);
    EXPECT_EQ(records[0].DrawShape, 2);
    // The test sets no pen; the drag pen follows from the polygon mode.
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenDragShape);
}

// ---- the plot tool's bar -------------------------------------------------------------------------------------

namespace {

// Fixture for a bar with operations, modes and a Following box, but without Merge.
class Plot : public LineBar<CPlotToolbar, CPlotToolSettings> {
protected:
    using B = CPlotToolbar;
    void SetUp() override { Open(12699, wxSize(1400, 120)); }
};

}  // namespace

// A new bar draws a new plot with the Line pen, Following off; the curve
// chosen, then Polygon and Pen: the drag shape, then the curve again.
TEST_F(Plot, ANewBarDrawsWithTheLineAndPenDrawBringsBackTheCurve)
{
    EXPECT_EQ(bar->GetName(), wxS("Plot Toolbar"));
    EXPECT_TRUE(Pressed(B::ID_NEW));
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    EXPECT_FALSE(Pressed(B::ID_RECTANGLE_DRAW));
    auto* pens = dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE));
    ASSERT_NE(pens, nullptr);
    EXPECT_EQ(pens->GetStringSelection(), wxS("Line"));
    // On this bar the box has the id ID_FOLLOWING_CHECK, not ID_FOLLOWING as on the river, path
    // and zone bars.
    auto* following = dynamic_cast<wxCheckBox*>(Find(B::ID_FOLLOWING_CHECK));
    ASSERT_NE(following, nullptr);
    EXPECT_EQ(following->GetLabel(), wxS("Following"));
    EXPECT_FALSE(following->GetValue());
    EXPECT_TRUE(Shown(B::ID_FOLLOWING_CHECK));
    EXPECT_FALSE(Shown(B::ID_SHAPE_PANEL));
    // Unlike the path bar, the pen shown at the start is also the pen remembered.
    EXPECT_EQ(bar->GetLastPenType(), CToolSettings::kPenLine);

    ChooseEntry(B::ID_PEN_TYPE, 0);
    std::vector<CPlotToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenBezier);

    Click(B::ID_POLYGON_DRAW);
    records.clear();
    ExpectFinishedFirst(Posts(&records), TOOL_PLOT, int(ItemType::Plot));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(records[0].DrawShape, 2);
    // Following belongs to the pen here, so it gives way to the shape panel together with the pen
    // row.
    EXPECT_FALSE(Shown(B::ID_FOLLOWING_CHECK));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));

    Click(B::ID_PEN_DRAW);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenBezier);
    EXPECT_EQ(records[0].DrawShape, 3);
    // The choice and the record have to agree after the return, as only the list shows the user
    // which pen is active.
    EXPECT_EQ(pens->GetStringSelection(), wxS("Bezier curve"));

    Tick(bar, B::ID_FOLLOWING_CHECK, true);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    // The box is shown again in pen mode, and ticking it posts at once.
    EXPECT_TRUE(records[0].Following);
}

// Clicking the pressed operation or mode keeps it pressed and posts the
// record again; a change in the shape panel alters only its ten fields.
TEST_F(Plot, ThePressedButtonsStayPressedAndTheShapePanelGivesOnlyItsFields)
{
    for (int id : {int(B::ID_NEW), int(B::ID_PEN_DRAW)}) {
        SCOPED_TRACE(id);
        Click(id);
        EXPECT_TRUE(Pressed(id));
        // Nothing in the record changed, yet each click posts it again. Calling Records inside the
        // loop also keeps the two counts apart.
        EXPECT_EQ(Records().size(), 1u);
    }
    Click(B::ID_SUBTRACT);
    // Clicked twice to cover an operation that was chosen by the user rather than set from the
    // start.
    Click(B::ID_SUBTRACT);
    EXPECT_TRUE(Pressed(B::ID_SUBTRACT));
    EXPECT_FALSE(Pressed(B::ID_NEW));

    CPlotToolSettings record;
    record.EditOperation = 1;
    record.DrawShape = 0;
    record.Following = true;
    bar->SetSettings(record, 300, 0, 0);
    // Drains the posts of the two Subtract clicks, so the single record expected below can only
    // come from the panel's event.
    Posts();
    // Operation, shape, pen and Following all differ from the bar's record, while the ten shape
    // options are all filled in. Each field thus shows which of the two records it came from.
    CPlotToolSettings fromPanel;
    fromPanel.EditOperation = 2;
    fromPanel.DrawShape = 1;
    fromPanel.PenType = CToolSettings::kPenBezier;
    fromPanel.Following = false;
    fromPanel.PolygonSides = 9;
    fromPanel.FixedRatio = true;
    fromPanel.RatioWidth = 3;
    fromPanel.RatioHeight = 2;
    fromPanel.FixedSize = true;
    fromPanel.FixedWidth = 40;
    fromPanel.FixedWidthUnit = 1;
    fromPanel.FixedHeight = 30;
    fromPanel.FixedHeightUnit = 2;
    fromPanel.FromCenter = true;
    PostUp(B::ID_SHAPE_PANEL, fromPanel);
    const std::vector<CPlotToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    const CPlotToolSettings& r = records[0];
    EXPECT_EQ(r.EditOperation, 1);
    EXPECT_EQ(r.DrawShape, 0);
    // Comes from the rectangle mode of the bar, not from the Bezier curve in the panel's record.
    EXPECT_EQ(r.PenType, CToolSettings::kPenDragShape);
    // The tick is kept although the box is hidden in a shape mode and the panel's record has it
    // off.
    EXPECT_TRUE(r.Following);
    EXPECT_EQ(r.PolygonSides, 9);
    EXPECT_TRUE(r.FixedRatio);
    EXPECT_EQ(r.RatioWidth, 3);
    EXPECT_EQ(r.RatioHeight, 2);
    EXPECT_TRUE(r.FixedSize);
    EXPECT_EQ(r.FixedWidth, 40);
    EXPECT_EQ(r.FixedWidthUnit, 1);
    EXPECT_EQ(r.FixedHeight, 30);
    EXPECT_EQ(r.FixedHeightUnit, 2);
    EXPECT_TRUE(r.FromCenter);
}

// ---- the wall tool's bar ------------------------------------------------------------------------------------

namespace {

// Fixture for the wall bar: two pens and Merge, with neither operations nor Following.
class Wall : public LineBar<CWallToolbar, CWallToolSettings> {
protected:
    using B = CWallToolbar;
    void SetUp() override { Open(15699, wxSize(1400, 120)); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE)); }
};

}  // namespace

TEST_F(Wall, ANewBarDrawsLinesWithThePenAndMerges)
{
    EXPECT_EQ(bar->GetName(), wxS("Wall Toolbar"));
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    // Checked one by one, since a second pressed button would not show in the check of the pen
    // alone.
    for (int id : {int(B::ID_RECTANGLE_DRAW), int(B::ID_ELLIPSE_DRAW), int(B::ID_POLYGON_DRAW)})
        EXPECT_FALSE(Pressed(id)) << id;
    ASSERT_EQ(Pens()->GetCount(), 2u);
    EXPECT_EQ(Pens()->GetString(0), wxS("Bezier curve"));
    EXPECT_EQ(Pens()->GetStringSelection(), wxS("Line"));
    EXPECT_EQ(dynamic_cast<wxStaticText*>(Find(B::ID_PEN_LABEL))->GetLabel(), wxS("Pen"));
    EXPECT_TRUE(Shown(B::ID_PEN_PREVIEW));
    EXPECT_EQ(Find(B::ID_PEN_PREVIEW)->GetSize(), bar->FromDIP(wxSize(55, 20)));
    EXPECT_FALSE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Find(B::ID_MERGE))->GetValue());
    EXPECT_EQ(Find(B::ID_FOLLOWING), nullptr) << "no Following";
}

// Pen -> Ellipse -> Pen brings back the curve chosen before; only leaving
// the pen finishes the wall being drawn, and every change posts one copy.
TEST_F(Wall, ThePenComesBackAndOnlyLeavingItFinishesTheWall)
{
    // Moves off the Line the bar starts with, so a return to the curve later cannot be mistaken
    // for the default.
    ChooseEntry(B::ID_PEN_TYPE, 0);
    std::vector<CWallToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenBezier);

    Click(B::ID_ELLIPSE_DRAW);
    records.clear();
    ExpectFinishedFirst(Posts(&records), TOOL_WALL, int(ItemType::Wall));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].DrawShape, 1);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenDragShape);
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_FALSE(Shown(B::ID_PEN_TYPE));
    EXPECT_FALSE(Shown(B::ID_PEN_PREVIEW));

    Click(B::ID_POLYGON_DRAW);
    std::vector<Post> posts = Posts();
    ASSERT_EQ(posts.size(), 1u) << "from a shape nothing is finished";
    EXPECT_EQ(posts[0].kind, 'S');
    EXPECT_EQ(posts[0].value, int(ItemType::Wall));

    Click(B::ID_PEN_DRAW);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].DrawShape, 3);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenBezier);
    // Entry 0 is the Bezier curve, so the list follows the pen in the record.
    EXPECT_EQ(Pens()->GetSelection(), 0);

    // The mode already chosen stays pressed when clicked again.
    Click(B::ID_PEN_DRAW);
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    Click(B::ID_RECTANGLE_DRAW);
    Click(B::ID_RECTANGLE_DRAW);
    EXPECT_TRUE(Pressed(B::ID_RECTANGLE_DRAW));
    EXPECT_FALSE(Pressed(B::ID_PEN_DRAW));
    // Three clicks on two buttons end in the rectangle; the second click on it neither releases it
    // nor goes back to the pen.
    EXPECT_EQ(bar->GetSettings().DrawShape, 0);

    Tick(bar, B::ID_MERGE, false);
    records = Records();
    // The repeated clicks above were not drained, so several records arrive here and only the last
    // one belongs to Merge.
    ASSERT_FALSE(records.empty());
    EXPECT_FALSE(records.back().Merge);
}

// A record shown sets the mode from its shape and posts nothing; a pen the
// choice does not offer stays the record's.
TEST_F(Wall, ARecordShownSetsTheModeAndPostsNothing)
{
    CWallToolSettings polygon;
    // The pen type is left at its default; the drag pen expected below comes from the shape.
    polygon.DrawShape = 2;
    bar->SetSettings(polygon, 300, 0, 0);
    EXPECT_TRUE(Pressed(B::ID_POLYGON_DRAW));
    EXPECT_FALSE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_EQ(bar->GetSettings().PenType, CToolSettings::kPenDragShape);

    CWallToolSettings fractal;
    fractal.PenType = 0;
    fractal.DrawShape = 3;
    // Read just before the record is shown, so the test does not depend on which entry the polygon
    // left behind.
    const int before = Pens()->GetSelection();
    bar->SetSettings(fractal, 300, 0, 0);
    EXPECT_EQ(bar->GetSettings().PenType, 0);
    // The pen is remembered although the list cannot show it, so a later Pen Draw would return to
    // it.
    EXPECT_EQ(bar->GetLastPenType(), 0);
    // A pen missing from the list leaves the entry where it was. The line tool's bar handles the
    // same case differently and moves to its last entry.
    EXPECT_EQ(Pens()->GetSelection(), before);
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Posts().empty());
}

// A change in the shape panel copies its shape options only.
TEST_F(Wall, AChangeInTheShapePanelCopiesItsShapeOptions)
{
    CWallToolSettings record;
    record.DrawShape = 2;
    // Merge is off here and on in the panel's record, and the shapes differ too, so a copy of the
    // whole record would fail both of the last checks.
    record.Merge = false;
    bar->SetSettings(record, 300, 0, 0);
    CToolSettings fromPanel;
    fromPanel.PolygonSides = 9;
    fromPanel.FromCenter = true;
    fromPanel.Merge = true;
    fromPanel.DrawShape = 0;
    PostUp(B::ID_SHAPE_PANEL, fromPanel);
    const std::vector<CWallToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PolygonSides, 9);
    EXPECT_TRUE(records[0].FromCenter);
    EXPECT_FALSE(records[0].Merge) << "not a shape option";
    EXPECT_EQ(records[0].DrawShape, 2);
}

// ---- the pool and zone tools' bars --------------------------------------------------------------------------

namespace {

// Fixture for the pool bar, which like the room bar starts with New and the rectangle.
class Pool : public LineBar<CPoolToolbar, CPoolToolSettings> {
protected:
    using B = CPoolToolbar;
    void SetUp() override { Open(12999, wxSize(1400, 120)); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE)); }
};

// Fixture for the zone bar. It offers five pens with a pen panel and adds Snap to Edge to the
// operations and modes.
class Zone : public LineBar<CZoneToolbar, CZoneToolSettings> {
protected:
    using B = CZoneToolbar;
    void SetUp() override { Open(16199, wxSize(1600, 120)); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE)); }
    // Both boxes of this bar go through here; null when the id is not a check box.
    wxCheckBox* Check(int id) { return dynamic_cast<wxCheckBox*>(Find(id)); }
};

}  // namespace

// A new pool is a rectangle dragged out; the pen, once chosen, draws lines
// until another pen is picked, and leaving it finishes the pool first.
TEST_F(Pool, ANewBarDragsRectanglesAndLeavingThePenFinishesThePoolFirst)
{
    EXPECT_EQ(bar->GetName(), wxS("Pool Toolbar"));
    EXPECT_TRUE(Pressed(B::ID_NEW));
    EXPECT_TRUE(Pressed(B::ID_RECTANGLE_DRAW));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    for (int id : {int(B::ID_PEN_LABEL), int(B::ID_PEN_TYPE), int(B::ID_PEN_PREVIEW)})
        EXPECT_FALSE(Shown(id)) << id;
    ASSERT_EQ(Pens()->GetCount(), 2u);
    EXPECT_TRUE(Posts().empty());

    Click(B::ID_PEN_DRAW);
    // Assigned anew from the drained posts, so no record of the start is mixed in.
    std::vector<CPoolToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenLine) << "a first pen draws lines";
    EXPECT_EQ(records[0].DrawShape, 3);
    EXPECT_TRUE(Shown(B::ID_PEN_PREVIEW));
    ChooseEntry(B::ID_PEN_TYPE, 0);
    EXPECT_EQ(Records().back().PenType, CToolSettings::kPenBezier);

    Click(B::ID_RECTANGLE_DRAW);
    // No vector is given, since only the order, the tool and the item type matter in this step.
    ExpectFinishedFirst(Posts(), TOOL_POOL, int(ItemType::Pool));
    Click(B::ID_ELLIPSE_DRAW);
    records.clear();
    const std::vector<Post> posts = Posts(&records);
    ASSERT_EQ(posts.size(), 1u) << "from one shape to another nothing is finished";
    EXPECT_EQ(records[0].DrawShape, 1);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenDragShape);
    EXPECT_TRUE(Pressed(B::ID_ELLIPSE_DRAW));
    EXPECT_FALSE(Pressed(B::ID_RECTANGLE_DRAW));

    Click(B::ID_PEN_DRAW);
    // The curve was chosen before the rectangle and the ellipse, and neither replaced it.
    EXPECT_EQ(Records().back().PenType, CToolSettings::kPenBezier) << "the pen last used";

    Click(B::ID_ADD);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    // The operation changes in pen mode as well and leaves the mode alone.
    EXPECT_EQ(records[0].EditOperation, 1);
    EXPECT_TRUE(Pressed(B::ID_ADD));
    EXPECT_FALSE(Pressed(B::ID_NEW));
}

// A new zone is drawn with the Bezier pen along the edges it follows.
TEST_F(Zone, ANewBarDrawsBezierCurvesFollowingAndAShapeFinishesTheZoneFirst)
{
    EXPECT_EQ(bar->GetName(), wxS("Zone Toolbar"));
    EXPECT_TRUE(Pressed(B::ID_NEW));
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    EXPECT_FALSE(Pressed(B::ID_RECTANGLE_DRAW));
    // With all five pens the Bezier curve is not entry 0, so the test goes by the text of the
    // entry.
    ASSERT_EQ(Pens()->GetCount(), 5u);
    EXPECT_EQ(Pens()->GetStringSelection(), wxS("Bezier curve"));
    EXPECT_TRUE(Shown(B::ID_PEN_PANEL));
    EXPECT_FALSE(Shown(B::ID_SHAPE_PANEL));
    // Following starts ticked on this bar, while on the plot and path bars it starts unticked.
    EXPECT_TRUE(Check(B::ID_FOLLOWING)->GetValue());
    EXPECT_FALSE(Check(B::ID_SNAP_TO_EDGE)->GetValue());
    EXPECT_TRUE(Posts().empty());

    Click(B::ID_RECTANGLE_DRAW);
    ExpectFinishedFirst(Posts(), TOOL_ZONE, int(ItemType::Zone));
    for (int id : {int(B::ID_PEN_LABEL), int(B::ID_PEN_TYPE), int(B::ID_PEN_PANEL), int(B::ID_FOLLOWING)})
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    // Snap to Edge applies to shapes too, so it stays visible when Following is hidden.
    EXPECT_TRUE(Shown(B::ID_SNAP_TO_EDGE));
    Click(B::ID_ELLIPSE_DRAW);
    std::vector<CZoneToolSettings> records;
    ASSERT_EQ(Posts(&records).size(), 1u);
    EXPECT_EQ(records[0].DrawShape, 1);

    // Snap to Edge in a shape mode: the record keeps the shape.
    Tick(bar, B::ID_SNAP_TO_EDGE, true);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].SnapToEdge);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(records[0].DrawShape, 1);

    Click(B::ID_PEN_DRAW);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenBezier);
    EXPECT_EQ(records[0].DrawShape, 3);
    // The tick was made in a shape mode and must still be there after the change back to the pen.
    EXPECT_TRUE(records[0].SnapToEdge);
    EXPECT_TRUE(Shown(B::ID_PEN_PANEL));
    EXPECT_TRUE(Shown(B::ID_FOLLOWING));

    Tick(bar, B::ID_FOLLOWING, false);
    Click(B::ID_SUBTRACT);
    records = Records();
    // The tick and the operation are drained together: the first record is from Following, the
    // second from Subtract, which still carries the Bezier curve.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].Following);
    EXPECT_EQ(records[1].EditOperation, 2);
    EXPECT_EQ(records[1].PenType, CToolSettings::kPenBezier);
}

// Showing a record sets the mode from its pen type and posts nothing:
// Freehand has no pen options, a shape pen shows the shape panel.
TEST_F(Zone, ARecordShownSetsTheModeByItsPenType)
{
    CZoneToolSettings record;
    // Only the pen type is set, and Freehand alone decides which controls are seen: the pen row
    // without the pen panel.
    record.PenType = CToolSettings::kPenFreehand;
    record.SnapToEdge = true;
    bar->SetSettings(record, 300, 0, 0);
    EXPECT_EQ(Pens()->GetStringSelection(), wxS("Freehand"));
    EXPECT_FALSE(Shown(B::ID_PEN_PANEL));
    EXPECT_TRUE(Shown(B::ID_PEN_TYPE));
    EXPECT_TRUE(Check(B::ID_SNAP_TO_EDGE)->GetValue());
    EXPECT_EQ(bar->GetLastPenType(), CToolSettings::kPenFreehand);

    ChooseEntry(B::ID_PEN_TYPE, 0);
    // Entry 0 is the fractal pen here, while on the bars with two pens it is the Bezier curve.
    EXPECT_EQ(Records().back().PenType, CToolSettings::kPenFractal);
    EXPECT_TRUE(Shown(B::ID_PEN_PANEL));

    record.PenType = CToolSettings::kPenDragShape;
    // The shape says pen and the pen type says drag. On this bar the pen type decides, so the
    // shape panel is shown; the room, city wall, structure and shape bars go by the shape and
    // would show the pen.
    record.DrawShape = 3;
    bar->SetSettings(record, 300, 0, 0);
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_FALSE(Shown(B::ID_PEN_PANEL));
    EXPECT_FALSE(Shown(B::ID_PEN_TYPE));
    EXPECT_TRUE(Posts().empty());
}

// Each panel gives its own fields, a stranger none; the whole zone record
// is posted in every case.
TEST_F(Zone, ThePenAndShapePanelsGiveTheirOwnFields)
{
    // Taken from a new bar and copied, so the cases can be set against values that no later event
    // changes.
    const CZoneToolSettings before = bar->GetSettings();
    CToolSettings other;
    other.PenType = CToolSettings::kPenLine;
    other.Tension = 0.4;
    other.FractalFactor = 9;
    other.PolygonSides = 8;
    other.FixedWidth = 55;
    // One field stands for each group: the tension for the pen options and the number of sides for
    // the shape options. The sender 4711 must change neither.
    const struct {
        int from;
        double tension;
        int sides;
    } cases[] = {{B::ID_PEN_PANEL, 0.4, before.PolygonSides},
                 {B::ID_SHAPE_PANEL, before.Tension, 8},
                 {4711, before.Tension, before.PolygonSides}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Without this, the tension taken in the first case would still be in the record during
        // the second.
        bar->SetSettings(before, 300, 0, 0);
        PostUp(c.from, other);
        const std::vector<CZoneToolSettings> records = Records();
        ASSERT_EQ(records.size(), 1u);
        // Compared exactly, since the value is only copied and not calculated.
        EXPECT_EQ(records[0].Tension, c.tension);
        EXPECT_EQ(records[0].PolygonSides, c.sides);
        // The Line in the sent record is not taken in any case, not even from the pen panel: the
        // pen is chosen by the bar's own list.
        EXPECT_EQ(records[0].PenType, before.PenType);
    }
}

// ---- the shape tool's bar -----------------------------------------------------------------------------------

namespace {

// Fixture for the shape bar: operations, modes and two pens, without check boxes in its event
// table.
class Shape : public LineBar<CShapeToolbar, CShapeToolSettings> {
protected:
    using B = CShapeToolbar;
    void SetUp() override { Open(B::ID_SHAPE_TOOLBAR, wxSize(1400, 120)); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE)); }
};

}  // namespace

// The bar's row under its ids; leaving the pen for a shape finishes the
// outline first, from one shape to another nothing is finished, and the pen
// chosen comes back after a trip through the shapes.
TEST_F(Shape, LeavingThePenFinishesTheOutlineFirstAndThePenChosenComesBack)
{
    EXPECT_EQ(bar->GetName(), wxS("Shape Toolbar"));
    EXPECT_TRUE(Pressed(B::ID_NEW));
    EXPECT_TRUE(Pressed(B::ID_RECTANGLE_DRAW));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    // Written as numbers to pin the ids of the pen row itself: the three controls hidden in a
    // shape mode, followed by the shape panel as 14510.
    for (int id : {14507, 14508, 14509})
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(Find(14510), Find(B::ID_SHAPE_PANEL));
    ASSERT_EQ(Pens()->GetCount(), 2u);
    EXPECT_EQ(Pens()->GetString(0), wxS("Bezier curve"));
    EXPECT_EQ(Pens()->GetString(1), wxS("Line"));
    EXPECT_TRUE(Posts().empty()) << "building the bar posts nothing";

    CShapeToolSettings pen;
    pen.DrawShape = 3;
    pen.PenType = CToolSettings::kPenLine;
    // The pen mode is reached by showing a record instead of by a click, so the ellipse below also
    // proves that a pen set this way counts as being left.
    bar->SetSettings(pen, 300.0, 1.0, 1.0);
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Posts().empty()) << "a record shown posts nothing";

    Click(B::ID_ELLIPSE_DRAW);
    std::vector<CShapeToolSettings> records;
    const std::vector<Post> posts = Posts(&records);
    ExpectFinishedFirst(posts, TOOL_SHAPE, int(ItemType::Shape));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].DrawShape, 1);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenDragShape);
    EXPECT_FALSE(Shown(B::ID_PEN_TYPE));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));

    Click(B::ID_POLYGON_DRAW);
    records.clear();
    // The finishing event would have made it two.
    ASSERT_EQ(Posts(&records).size(), 1u) << "only the record";
    EXPECT_EQ(records[0].DrawShape, 2);

    Click(B::ID_PEN_DRAW);
    ChooseEntry(B::ID_PEN_TYPE, 0);
    // Pen Draw and the choice both posted, so the record of the choice is the last of two.
    EXPECT_EQ(Records().back().PenType, CToolSettings::kPenBezier);
    Click(B::ID_RECTANGLE_DRAW);
    // Drops the finishing event and the rectangle's record, leaving only Pen Draw's record for the
    // count below.
    Posts();
    Click(B::ID_PEN_DRAW);
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].PenType, CToolSettings::kPenBezier) << "the pen last chosen";
    EXPECT_EQ(records[0].DrawShape, 3);
    EXPECT_EQ(Pens()->GetStringSelection(), wxS("Bezier curve"));

    // A record in the pen mode with a drag pen shows the pen mode with the
    // Line, and posts nothing.
    CShapeToolSettings odd;
    odd.DrawShape = 3;
    odd.PenType = CToolSettings::kPenDragShape;
    bar->SetSettings(odd, 300.0, 1.0, 1.0);
    EXPECT_TRUE(Pressed(B::ID_PEN_DRAW));
    EXPECT_TRUE(Shown(B::ID_PEN_TYPE));
    EXPECT_TRUE(Posts().empty());
}

// The shape panel's record changes the ten shape options alone.
TEST_F(Shape, TheShapePanelChangesOnlyItsTenFields)
{
    CShapeToolSettings panel;
    // From here to FixedHeightUnit are the ten shape options, each of which must arrive.
    panel.FromCenter = true;
    panel.FixedRatio = true;
    panel.RatioWidth = 3;
    panel.RatioHeight = 2;
    panel.PolygonSides = 7;
    panel.FixedSize = true;
    panel.FixedWidth = 40;
    panel.FixedWidthUnit = 1;
    panel.FixedHeight = 30;
    panel.FixedHeightUnit = 2;
    // The operation, mode, pen and Merge are not shape options. The bar is new and untouched, so
    // its own values are New, the rectangle, the drag pen and no Merge.
    panel.EditOperation = 2;
    panel.DrawShape = 3;
    panel.PenType = CToolSettings::kPenBezier;
    panel.Merge = true;
    PostUp(B::ID_SHAPE_PANEL, panel);
    const std::vector<CShapeToolSettings> records = Records();
    ASSERT_EQ(records.size(), 1u);
    const CShapeToolSettings& r = records[0];
    EXPECT_TRUE(r.FromCenter);
    EXPECT_TRUE(r.FixedRatio);
    EXPECT_EQ(r.RatioWidth, 3);
    EXPECT_EQ(r.RatioHeight, 2);
    EXPECT_EQ(r.PolygonSides, 7);
    EXPECT_TRUE(r.FixedSize);
    EXPECT_EQ(r.FixedWidth, 40);
    EXPECT_EQ(r.FixedWidthUnit, 1);
    EXPECT_EQ(r.FixedHeight, 30);
    EXPECT_EQ(r.FixedHeightUnit, 2);
    EXPECT_EQ(r.EditOperation, 0) << "not a shape option";
    EXPECT_EQ(r.DrawShape, 0);
    EXPECT_EQ(r.PenType, CToolSettings::kPenDragShape);
    EXPECT_FALSE(r.Merge);
}

// The images follow the colour set and the size; a size outside 0 to 2
// keeps them.
TEST_F(Shape, TheImagesFollowTheColourSetAndSize)
{
    // Looks the button up by its id at each call, so the image read is the one shown at that
    // moment.
    auto image = [this](int id) { return dynamic_cast<wxBitmapToggleButton*>(Find(id))->GetBitmapLabel(); };
    auto same = [](const wxBitmap& shown, const wxBitmap& file) {
        // Sizes are compared first because std::equal is given only one end and reads as many
        // bytes from the second image as the first one has. Images that failed to load never count
        // as equal.
        if (!shown.IsOk() || !file.IsOk() || shown.GetSize() != file.GetSize())
            return false;
        const wxImage a = shown.ConvertToImage();
        const wxImage b = file.ConvertToImage();
        // Three bytes for red, green and blue per pixel; transparency is stored separately and is
        // not compared.
        return std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    };
    bar->SetAppColor(1);
    bar->SetIconSize(1);
    const struct {
        int id;
        const char* name;
    } buttons[] = {{B::ID_NEW, "DrawNewItem"},          {B::ID_ADD, "AddToItem"},
                   {B::ID_SUBTRACT, "SubFromItem"},     {B::ID_PEN_DRAW, "FreeShape"},
                   {B::ID_RECTANGLE_DRAW, "RectangleShape"}, {B::ID_ELLIPSE_DRAW, "EllipseShape"},
                   {B::ID_POLYGON_DRAW, "PolygonShape"}};
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        // Tries both colours with all three sizes, six files for each button and 42 in all. The
        // smallest size has no ending in its name, so an empty text stands for it.
        for (const char* colour : {"Blue", "Orange"})
            for (const char* size : {"", "MD", "LG"})
                EXPECT_TRUE(LoadResourceBitmap(wxString::Format(wxS("/Toolbar Buttons/%s/%s%s.png"), colour,
                                                                button.name, size))
                                .IsOk())
                    << colour << size;
        // Colour 1 and size 1 lead to the Orange files ending in MD.
        EXPECT_TRUE(same(image(button.id), LoadResourceBitmap(wxString::Format(
                                                wxS("/Toolbar Buttons/Orange/%sMD.png"), button.name))));
    }
    // Size 1 is the last valid size set, so this is the image that has to remain after the call
    // with 3.
    const wxBitmap orangeNew = LoadResourceBitmap(wxS("/Toolbar Buttons/Orange/DrawNewItemMD.png"));
    bar->SetIconSize(3);
    EXPECT_TRUE(same(image(B::ID_NEW), orangeNew)) << "no such size: the images stay";
    EXPECT_TRUE(Posts().empty());
}
