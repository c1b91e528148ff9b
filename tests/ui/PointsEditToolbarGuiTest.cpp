// The points edit toolbar: what it shows for a record and the selection,
// what its toggles and buttons post to the main frame, the pen panel's
// fields it takes over, and its images by size and colour.
#include "ui/toolbars/PointsEditToolbar.h"

#include "render/DataFolders.h"
#include "ui/MainFrameEvents.h"
#include "ui/toolbars/MapPenPanel.h"
#include "view/ViewEvents.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/tglbtn.h>

#include <memory>
#include <vector>

#include "support/ToolbarFixture.h"

namespace {

using Bar = CPointsEditToolbar;

// Tests put a record in with SetSettings, act through Click and read the answer with Posted. The
// bar and the recorder of its events come from the base fixture. SetSettings itself posts nothing,
// so what the recorder holds stems from the clicks.
class PointsEditToolbar : public qlmtest::ToolbarFixture<Bar> {
protected:
    void SetUp() override { Open(12799, wxSize(1200, 120)); }

    // Null for an id that is missing or belongs to another kind of control. Pressed uses the
    // result unchecked, so it takes toggle ids only.
    wxBitmapToggleButton* Toggle(int id) { return dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(id)); }
    // IsShown tells the control's own flag and ignores its parents, so the answer does not depend
    // on the frame being on the screen.
    bool Shown(int id) { return bar->FindWindow(id)->IsShown(); }
    bool Pressed(int id) { return Toggle(id)->GetValue(); }
    // A click as the user makes it: wx flips the toggle, then tells.
    void Click(int id)
    {
        wxWindow* control = bar->FindWindow(id);
        auto* toggle = dynamic_cast<wxBitmapToggleButton*>(control);
        // SetValue sends no event, so the new state is set first and the event built by hand after
        // it. A handler that reads the toggle then finds the state a real click would have left.
        if (toggle)
            toggle->SetValue(!toggle->GetValue());
        // A control that is not a bitmap toggle, such as a fractal button, gets a plain button
        // event without a state.
        wxCommandEvent event(toggle ? wxEVT_TOGGLEBUTTON : wxEVT_BUTTON, id);
        if (toggle)
            event.SetInt(toggle->GetValue());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }
    // The records posted as tool settings (code 39 each).
    std::vector<CPointsEditToolSettings> Posted()
    {
        // Goes through the recorder from its start on each call, so a second call returns the
        // earlier records again. Tests either index past them or clear the recorder first.
        std::vector<CPointsEditToolSettings> out;
        for (const auto& event : recorder.events)
            if (auto* settings = dynamic_cast<CToolSettingsEvent*>(event.get())) {
                EXPECT_EQ(settings->GetTool(), TOOL_EDIT_SHAPE);
                const auto* record = dynamic_cast<const CPointsEditToolSettings*>(settings->GetSettings());
                EXPECT_NE(record, nullptr);
                if (record)
                    out.push_back(*record);
            }
        return out;
    }

};

const int kPointModeIds[] = {Bar::ID_SELECT, Bar::ID_EDIT, Bar::ID_ADD, Bar::ID_DELETE, Bar::ID_LINE, Bar::ID_CURVE};
const int kBranchIds[] = {Bar::ID_CREATE_BRANCH, Bar::ID_JOIN_BRANCH, Bar::ID_DELETE_BRANCH};
// The order counts: the fractal test clicks these in turn and expects the operations 0, 1 and 2.
const int kFractalIds[] = {Bar::ID_RANDOM_FRACTAL, Bar::ID_NESTED_FRACTAL, Bar::ID_REMOVE_FRACTAL};

}  // namespace

TEST_F(PointsEditToolbar, TheDefaultRecordShowsTheFullPathInTheSelectMode)
{
    // With the three flags false the bar still shows the six mode toggles of the full path, but
    // the add mode is disabled.
    bar->SetSettings(CPointsEditToolSettings(), false, false, false);
    EXPECT_EQ(bar->GetName(), wxS("Points Edit Toolbar"));
    EXPECT_TRUE(Pressed(Bar::ID_FULL_PATH));
    EXPECT_FALSE(Pressed(Bar::ID_CONTROL_POINTS));
    EXPECT_TRUE(Pressed(Bar::ID_SELECT));
    EXPECT_TRUE(Pressed(Bar::ID_LINK));
    EXPECT_FALSE(Pressed(Bar::ID_SHOW_ALL));
    for (int id : kPointModeIds)
        EXPECT_TRUE(Shown(id)) << id;
    for (int id : kBranchIds)
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_FALSE(Shown(Bar::ID_PEN_PANEL));
    for (int id : kFractalIds)
        EXPECT_FALSE(Shown(id)) << id;
    // Nothing selected: only the select mode can be chosen.
    EXPECT_TRUE(Toggle(Bar::ID_SELECT)->IsEnabled());
    EXPECT_FALSE(Toggle(Bar::ID_ADD)->IsEnabled());
    EXPECT_EQ(bar->FindWindow(Bar::ID_ADD)->GetToolTipText(), wxS("Add Point (CTRL)"));
    EXPECT_TRUE(recorder.events.empty()) << "showing a record posts nothing";
}

TEST_F(PointsEditToolbar, EachPointSetShowsItsOwnControls)
{
    struct Case {
        int set;
        bool lineCurve, branches, pen;
    };
    for (const Case& c : {Case{0, true, false, false}, Case{1, false, false, true}, Case{2, false, true, false}}) {
        SCOPED_TRACE(c.set);
        CPointsEditToolSettings record;
        record.PointSet = c.set;
        // The edit mode is one whose toggle the point set shows: join for the branches, delete for
        // the other two. The pressed toggle checked below is therefore a visible one.
        record.EditMode = c.set == 2 ? POINT_EDIT_JOIN_BRANCH : POINT_EDIT_DELETE_POINT;
        bar->SetSettings(record, true, true, true);
        EXPECT_EQ(Shown(Bar::ID_LINE), c.lineCurve);
        EXPECT_EQ(Shown(Bar::ID_LINK), c.lineCurve);
        EXPECT_EQ(Shown(Bar::ID_ADD), c.set != 2);
        EXPECT_EQ(Shown(Bar::ID_CREATE_BRANCH), c.branches);
        EXPECT_EQ(Shown(Bar::ID_PEN_PANEL), c.pen);
        EXPECT_EQ(Shown(Bar::ID_RANDOM_FRACTAL), c.pen);
        // Counts on the three point set ids being consecutive and in the order of PointSet, so
        // that ID_FULL_PATH + 2 is the branches toggle.
        EXPECT_TRUE(Pressed(Bar::ID_FULL_PATH + c.set));
        EXPECT_EQ(Pressed(c.set == 2 ? Bar::ID_JOIN_BRANCH : Bar::ID_DELETE), true);
        EXPECT_FALSE(Pressed(Bar::ID_SELECT));
    }
    // Shape control points without any: the pen and the fractals are off.
    CPointsEditToolSettings record;
    record.PointSet = 1;
    bar->SetSettings(record, true, false, false);
    EXPECT_FALSE(bar->FindWindow(Bar::ID_PEN_PANEL)->IsEnabled());
    EXPECT_FALSE(bar->FindWindow(Bar::ID_NESTED_FRACTAL)->IsEnabled());
    // The test never set PenType: with the shape control points the bar's own record carries the
    // fractal pen.
    EXPECT_EQ(bar->GetSettings().PenType, CToolSettings::kPenFractal);
    // Branches of an item that cannot branch.
    record.PointSet = 2;
    bar->SetSettings(record, true, false, false);
    EXPECT_FALSE(Toggle(Bar::ID_CREATE_BRANCH)->IsEnabled());
}

TEST_F(PointsEditToolbar, ClickingAPointSetPostsTheWholeRecord)
{
    CPointsEditToolSettings record;
    // The add mode and the factor 7 are both there to be followed through the click: the mode has
    // to fall back to select, while the factor has to come out unchanged.
    record.EditMode = POINT_EDIT_ADD_POINT;
    record.FractalFactor = 7;
    bar->SetSettings(record, true, true, true);
    Click(Bar::ID_CONTROL_POINTS);
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].PointSet, 1);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(posted[0].EditMode, POINT_EDIT_SELECT_ITEM);
    EXPECT_EQ(posted[0].FractalFactor, 7);
    EXPECT_TRUE(Shown(Bar::ID_PEN_PANEL));
    EXPECT_FALSE(Pressed(Bar::ID_FULL_PATH));
    EXPECT_TRUE(Pressed(Bar::ID_SELECT));
    EXPECT_FALSE(Pressed(Bar::ID_ADD));

    Click(Bar::ID_BRANCHES);
    posted = Posted();
    // Posted returns the first click's record again, so the new one is at index 1.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].PointSet, 2);
    EXPECT_TRUE(Shown(Bar::ID_JOIN_BRANCH));
    EXPECT_FALSE(Shown(Bar::ID_PEN_PANEL));
    EXPECT_FALSE(Pressed(Bar::ID_CONTROL_POINTS));
}

TEST_F(PointsEditToolbar, ModeTogglesSetTheEditModeAndReleaseTheirNeighbours)
{
    bar->SetSettings(CPointsEditToolSettings(), true, true, true);
    struct Case {
        int id;
        int mode;
    };
    // Select comes last because it is the mode pressed at the start: Click flips a toggle, so
    // clicking it first would release it instead of choosing it. The modes are written as numbers
    // to pin the values that go into the record.
    const Case cases[] = {{Bar::ID_ADD, 1},  {Bar::ID_DELETE, 2}, {Bar::ID_EDIT, 3},  {Bar::ID_LINE, 4},
                          {Bar::ID_CURVE, 5}, {Bar::ID_SELECT, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Cleared in each round, so that exactly one record has to come from this click.
        recorder.events.clear();
        Click(c.id);
        const auto posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].EditMode, c.mode);
        // The toggles act as a radio group: the clicked one stays down and the other five are up,
        // whichever was down before.
        for (int id : kPointModeIds)
            EXPECT_EQ(Pressed(id), id == c.id) << id;
    }
    // The switches.
    recorder.events.clear();
    // The two switches start from opposite states: the link toggle is pressed in the default
    // record, so its click turns it off, while the show-all click turns its switch on.
    Click(Bar::ID_LINK);
    Click(Bar::ID_SHOW_ALL);
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_FALSE(posted[0].LinkBezierControls);
    EXPECT_TRUE(posted[1].ShowAllBezierControls);
}

TEST_F(PointsEditToolbar, FractalButtonsPostOperationsAndThePenFieldsAreTaken)
{
    CPointsEditToolSettings record;
    record.PointSet = 1;
    bar->SetSettings(record, true, true, false);
    for (int i = 0; i < 3; ++i)
        Click(kFractalIds[i]);
    std::vector<int> operations;
    // Operations travel as command events of a type of their own, with the operation in the int
    // and 39 in the extra long. The type is checked before the cast, which would not notice a
    // wrong event.
    for (const auto& event : recorder.events)
        if (event->GetEventType() == PointsEditOperationEvent) {
            auto* command = static_cast<wxCommandEvent*>(event.get());
            EXPECT_EQ(command->GetExtraLong(), 39);
            operations.push_back(command->GetInt());
        }
    EXPECT_EQ(operations, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Posted().empty()) << "no setting changed";

    // The pen panel's record: five fields and nothing else.
    CToolSettings pen;
    pen.FractalAmplitude = 33;
    pen.FractalFactor = 2;
    pen.AutoAmplitude = false;
    pen.AutoSegment = true;
    pen.Tension = 0.75;
    // Set to a pen the bar must not take over: the posted record has to keep the fractal pen.
    pen.PenType = CToolSettings::kPenFreehand;
    CToolSettingsEvent fromPen(ToolSettingsChangedEvent, pen, TOOL_NONE);
    // The event goes to the panel's handler, as if the user had changed a field there, and the bar
    // answers with its own whole record.
    bar->FindWindow(Bar::ID_PEN_PANEL)->GetEventHandler()->ProcessEvent(fromPen);
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].FractalAmplitude, 33);
    EXPECT_EQ(posted[0].FractalFactor, 2);
    EXPECT_FALSE(posted[0].AutoAmplitude);
    EXPECT_TRUE(posted[0].AutoSegment);
    EXPECT_DOUBLE_EQ(posted[0].Tension, 0.75);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(posted[0].PointSet, 1);
}

TEST_F(PointsEditToolbar, ImagesFollowTheSizeAndTheColour)
{
    const int sides[] = {16, 24, 32};
    for (int size = 0; size < 3; ++size) {
        bar->SetIconSize(size);
        // There are 18 images, one for each name in GetImageNames, which names the image in the
        // failure message.
        for (int i = 0; i < 18; ++i) {
            ASSERT_TRUE(bar->GetImage(i).IsOk()) << Bar::GetImageNames()[size_t(i)];
            EXPECT_EQ(bar->GetImage(i).GetWidth(), sides[size]);
        }
    }
    // Back to the 16 pixel images, as the loop ended with 32. The comparison below copies 16 * 16
    // * 3 = 768 bytes, which is right for this size alone.
    bar->SetIconSize(0);
    const wxImage blue = bar->GetImage(5).ConvertToImage();
    bar->SetAppColor(1);
    const wxImage orange = bar->GetImage(5).ConvertToImage();
    ASSERT_TRUE(orange.IsOk());
    EXPECT_NE(std::vector<unsigned char>(blue.GetData(), blue.GetData() + 16 * 16 * 3),
              std::vector<unsigned char>(orange.GetData(), orange.GetData() + 16 * 16 * 3));
    // A size outside the three keeps the images.
    bar->SetIconSize(5);
    // Still the 16 pixel set chosen before, since size 5 has no entry.
    EXPECT_EQ(bar->GetImage(5).GetWidth(), 16);
}
