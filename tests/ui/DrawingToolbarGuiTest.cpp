// The drawing tools' options toolbars, shown with the landmass toolbar: the
// edit operations as one radio group, the pen choice and its pen panel, the
// Fill layout with its two clamped numbers, what each change posts to the
// main frame (a copy of the record, the landmass's item type), and the pen
// panel's own fields.
#include "ui/toolbars/LandmassToolbar.h"

#include "render/DataFolders.h"
#include "records/ItemTypes.h"
#include "ui/MainFrameEvents.h"
#include "ui/toolbars/MapPenPanel.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/tglbtn.h>

#include <memory>
#include <vector>

#include "support/ToolbarFixture.h"

namespace {

using Bar = CLandmassToolbar;
using Pen = CMapPenPanel;

// Each TEST_F gets a new fixture object, so every test starts from a newly opened toolbar and no
// pressed button or typed number carries over. Calls to Posted() split a test into steps: what one
// call returned is not returned by the next, so a count covers only what happened in between.
class DrawingToolbar : public qlmtest::ToolbarFixture<Bar> {
protected:
    void SetUp() override { Open(11299, wxSize(1400, 120)); }

    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(Bar::ID_PEN_TYPE)); }
    Pen* PenPanel() { return dynamic_cast<Pen*>(Find(Bar::ID_PEN_PANEL)); }
    // The window to search in is a parameter because the Fill numbers are looked up from the
    // toolbar and the pen numbers from the pen panel. The result is null when the id is missing or
    // belongs to another kind of control, and the callers use it unchecked.
    wxComboSlider* Field(wxWindow* in, int id) { return dynamic_cast<wxComboSlider*>(in->FindWindow(id)); }
    // The entry index doubles as the pen number, so tests pass the CToolSettings::kPen constants
    // directly.
    void ChoosePen(int entry)
    {
        // wxChoice::SetSelection changes the selection without sending an event. The choice event
        // is therefore built by hand and processed after the selection is set, so a handler finds
        // the control and the event in agreement.
        Pens()->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, Bar::ID_PEN_TYPE);
        event.SetInt(entry);
        event.SetEventObject(Pens());
        Pens()->GetEventHandler()->ProcessEvent(event);
        // Records travel as posted events, which wait in a queue; they have to be delivered before
        // a test counts them.
        qlmtest::Flush();
    }
    // This overload hides the inherited Type, which is why the call inside it is qualified.
    void Type(wxWindow* in, int id, const wxString& text, bool leave) { ToolbarFixture::Type(Field(in, id), text, leave); }
    // The records posted to the main frame since the last call (each with
    // the landmass's item type).
    std::vector<CLandmassToolSettings> Posted() { return PostedRecords<CLandmassToolSettings>(int(ItemType::Landmass)); }
    std::vector<wxString> Entries()
    {
        std::vector<wxString> out;
        for (unsigned i = 0; i < Pens()->GetCount(); ++i)
            out.push_back(Pens()->GetString(i));
        return out;
    }

};

// Compared as whole vectors, so both the order and the number of entries matter. The order must
// match the pen numbers, since the selection is compared with PenType.
const std::vector<wxString> kFivePens = {wxS("Fractal"), wxS("Bezier curve"), wxS("Bezier fractal"), wxS("Line"),
                                         wxS("Freehand")};
// These controls belong to the Fill layout. They are expected hidden under New and shown under
// Fill, while the Following switch goes the opposite way.
const int kFillOnly[] = {Bar::ID_PEN_DRAW, Bar::ID_ELLIPSE_DRAW, Bar::ID_MIN_SIZE, Bar::ID_DENSITY};

}  // namespace

TEST_F(DrawingToolbar, AFreshLandmassToolbarDrawsNewWithFivePensAndHidesFill)
{
    EXPECT_EQ(bar->GetName(), wxS("Landmass Toolbar"));
    EXPECT_TRUE(Pressed(Bar::ID_NEW));
    for (int id : {Bar::ID_ADD, Bar::ID_SUBTRACT, Bar::ID_FILL})
        EXPECT_FALSE(Pressed(id)) << id;
    EXPECT_EQ(Entries(), kFivePens);
    EXPECT_EQ(Pens()->GetSelection(), bar->GetSettings().PenType);
    for (int id : kFillOnly)
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_TRUE(Shown(Bar::ID_FOLLOWING));
    EXPECT_TRUE(Shown(Bar::ID_SNAP_TO_EDGE));
    // The two Fill numbers already hold their defaults while their fields are hidden.
    EXPECT_EQ(Field(bar, Bar::ID_MIN_SIZE)->GetValue(), wxS("20"));
    EXPECT_EQ(Field(bar, Bar::ID_DENSITY)->GetValue(), wxS("20"));
    EXPECT_EQ(Find(Bar::ID_FILL)->GetToolTipText(), wxS("Fill"));
    EXPECT_TRUE(Posted().empty()) << "building and showing post nothing";
}

TEST_F(DrawingToolbar, FillOffersTwoPensAndItsOptionsAndNewGivesTheFiveBack)
{
    CLandmassToolSettings record;
    // Line is chosen because Fill does not offer it, so the switch to Fill below has to replace
    // the pen.
    record.PenType = CToolSettings::kPenLine;
    bar->SetSettings(record);
    EXPECT_TRUE(Posted().empty());

    Click(Bar::ID_FILL);
    std::vector<CLandmassToolSettings> posted = Posted();
    // This is an ASSERT because the next lines index the vector; an empty one must end the test
    // here.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].EditOperation, 3);
    // Shortening the list also changes the record: Line falls back to Fractal, entry 0, and the
    // operation and the new pen arrive together in a single post.
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(Entries(), (std::vector<wxString>{wxS("Fractal"), wxS("Bezier curve")}));
    EXPECT_EQ(Pens()->GetSelection(), 0);
    EXPECT_TRUE(Pressed(Bar::ID_FILL));
    EXPECT_FALSE(Pressed(Bar::ID_NEW));
    for (int id : kFillOnly)
        EXPECT_TRUE(Shown(id)) << id;
    EXPECT_FALSE(Shown(Bar::ID_FOLLOWING));
    EXPECT_TRUE(Pressed(Bar::ID_PEN_DRAW)) << "the pen draw shape is the default";

    Click(Bar::ID_ELLIPSE_DRAW);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].DrawShape, Bar::kEllipseDraw);
    EXPECT_FALSE(Pressed(Bar::ID_PEN_DRAW));
    Click(Bar::ID_ELLIPSE_DRAW);  // the pressed one stays pressed
    EXPECT_TRUE(Pressed(Bar::ID_ELLIPSE_DRAW));
    // Clicking the pressed shape changes nothing in the record but still posts it once.
    EXPECT_EQ(Posted().size(), 1u);

    Click(Bar::ID_NEW);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].EditOperation, 0);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenFractal) << "the pen is not given back";
    EXPECT_EQ(Entries(), kFivePens);
    EXPECT_FALSE(Pressed(Bar::ID_FILL));
    EXPECT_TRUE(Shown(Bar::ID_FOLLOWING));

    // Shown with Fill and a pen Fill does not offer: Fractal, posting nothing.
    record.EditOperation = 3;
    record.PenType = CToolSettings::kPenBezierFractal;
    bar->SetSettings(record);
    // The toolbar's stored record is corrected too, not just the list's selection, so GetSettings
    // differs here from what was passed in.
    EXPECT_EQ(bar->GetSettings().PenType, CToolSettings::kPenFractal);
    EXPECT_TRUE(Shown(Bar::ID_MIN_SIZE));
    EXPECT_TRUE(Posted().empty());
}

TEST_F(DrawingToolbar, TheOperationsAreOneRadioGroupAndThePressedOnePostsAgain)
{
    Click(Bar::ID_NEW);  // pressed already: the click leaves it pressed
    EXPECT_TRUE(Pressed(Bar::ID_NEW));
    std::vector<CLandmassToolSettings> posted = Posted();
    // Even a click that leaves the operation as it was posts one record.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].EditOperation, 0);
    Click(Bar::ID_SUBTRACT);
    EXPECT_TRUE(Pressed(Bar::ID_SUBTRACT));
    EXPECT_FALSE(Pressed(Bar::ID_NEW));
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].EditOperation, 2);

    // The switches post the record and leave the operation alone.
    Tick(bar, Bar::ID_FOLLOWING, true);
    Tick(bar, Bar::ID_SNAP_TO_EDGE, true);
    posted = Posted();
    // Two ticks give two posts, and the second record carries both switches, because each post is
    // a copy of the whole record as it stands.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_TRUE(posted[1].Following);
    EXPECT_TRUE(posted[1].SnapToEdge);
    EXPECT_EQ(posted[1].EditOperation, 2);
}

TEST_F(DrawingToolbar, FreehandHidesThePenPanelAndItsChangesReachOnlyTheFivePenFields)
{
    ChoosePen(CToolSettings::kPenFreehand);
    EXPECT_FALSE(PenPanel()->IsShown());
    ChoosePen(CToolSettings::kPenFractal);
    EXPECT_TRUE(PenPanel()->IsShown());
    EXPECT_EQ(PenPanel()->GetSettings().FractalFactor, bar->GetSettings().FractalFactor);
    // Following and Add are set on the toolbar so that the later checks can tell whether a change
    // in the pen panel overwrites fields outside the pen's five.
    Tick(bar, Bar::ID_FOLLOWING, true);
    Click(Bar::ID_ADD);
    // Drops the records posted by the steps so far, so that the count after typing covers the
    // typing alone.
    Posted();

    // The pen panel posts to its toolbar, which takes its five fields.
    Type(PenPanel(), Pen::ID_FACTOR, wxS("3"), false);
    std::vector<CLandmassToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].FractalFactor, 3);
    EXPECT_EQ(posted[0].EditOperation, 1);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenFractal);
    EXPECT_TRUE(posted[0].Following);
    EXPECT_EQ(bar->GetSettings().FractalFactor, 3);

    // A record another child posts up gives nothing; the toolbar's own
    // goes on all the same.
    CLandmassToolSettings stranger = bar->GetSettings();
    stranger.FractalFactor = 7;
    stranger.Tension = 0.125;
    CToolSettingsEvent up(ToolSettingsChangedEvent, stranger, TOOL_NONE);
    // The id names a child other than the pen panel; with it the toolbar must not take the
    // record's pen fields.
    up.SetId(Bar::ID_FOLLOWING);
    wxPostEvent(bar, up);
    qlmtest::Flush();
    posted = Posted();
    // One post is still expected, and it carries the toolbar's own factor 3, not the 7 of the
    // record sent up.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].FractalFactor, 3);
    EXPECT_EQ(bar->GetSettings().FractalFactor, 3);
    EXPECT_NE(bar->GetSettings().Tension, 0.125);
}

TEST_F(DrawingToolbar, MinSizeAndDensityTakeNumbersInRangeAndClampOnLeaving)
{
    Click(Bar::ID_FILL);
    Posted();
    struct Case {
        int id;
        const char* typed;
        bool postedWhileTyping;
        const char* shownAfter;
        int storedAfter;
        size_t postsOnLeaving;
    };
    // The rows run in order on one toolbar, each starting from the value the last one left.
    // MinSize runs from 10 to 500 and Density from 10 to 50. Text that is no finite number ends at
    // the lower bound. A correction to a bound is posted even if that bound was stored before, as
    // "inf" after "dense" shows, while "250.7" just loses its fraction and posts nothing on
    // leaving.
    const Case cases[] = {
        {Bar::ID_MIN_SIZE, "5", false, "10", 10, 1},
        {Bar::ID_MIN_SIZE, "250", true, "250", 250, 0},
        {Bar::ID_MIN_SIZE, "250.7", false, "250", 250, 0},
        {Bar::ID_MIN_SIZE, "1e30", false, "500", 500, 1},
        {Bar::ID_DENSITY, "1e3", false, "50", 50, 1},
        {Bar::ID_DENSITY, "dense", false, "10", 10, 1},
        {Bar::ID_DENSITY, "inf", false, "10", 10, 1},
        {Bar::ID_DENSITY, "35", true, "35", 35, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The text is entered first without leaving the field, to see whether it is taken at once,
        // then again with leaving, to see the correction.
        Type(bar, c.id, wxString::FromUTF8(c.typed), false);
        EXPECT_EQ(Posted().size(), c.postedWhileTyping ? 1u : 0u);
        Type(bar, c.id, wxString::FromUTF8(c.typed), true);
        EXPECT_EQ(Field(bar, c.id)->GetValue(), wxString::FromUTF8(c.shownAfter));
        const int stored = c.id == Bar::ID_MIN_SIZE ? bar->GetSettings().MinSize : bar->GetSettings().Density;
        EXPECT_EQ(stored, c.storedAfter);
        EXPECT_EQ(Posted().size(), c.postsOnLeaving);
    }
}

TEST_F(DrawingToolbar, ThePenPanelTakesTypedNumbersInRangeAndCorrectsThemOnLeaving)
{
    Pen* pen = PenPanel();
    CToolSettings record;
    record.PenType = CToolSettings::kPenFractal;
    record.FractalFactor = 5;
    record.FractalAmplitude = 10;
    // Automatic amplitude would disable the amplitude field, which the table types into.
    record.AutoAmplitude = false;
    record.Tension = 0.5;
    pen->SetSettings(record);
    Posted();
    struct Case {
        int id;
        const char* typed;
        bool postedWhileTyping;
        const char* shownAfter;  // null: as typed
        bool postedOnLeaving;
    };
    // Factor runs from 1 to 8 and amplitude goes up to 400. Tension is typed as a percentage and
    // stored as a fraction: "55.7" is taken and stays on show, but is stored as 0.55. "25" turns
    // into "25 px" on leaving without a post, since only the display changes.
    const Case cases[] = {
        {Pen::ID_FACTOR, "0", false, "1", true},     {Pen::ID_FACTOR, "12", false, "8", true},
        {Pen::ID_FACTOR, "4", true, nullptr, false}, {Pen::ID_TENSION, "150", false, "100", true},
        {Pen::ID_TENSION, "55.7", true, nullptr, false}, {Pen::ID_AMPLITUDE, "25", true, "25 px", false},
        {Pen::ID_AMPLITUDE, "900", false, "400 px", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(pen, c.id, wxString::FromUTF8(c.typed), false);
        EXPECT_EQ(Posted().size(), c.postedWhileTyping ? 1u : 0u);
        // The focus loss is sent by hand without entering the text again, so a post counted after
        // it comes from leaving alone.
        wxFocusEvent lost(wxEVT_KILL_FOCUS, c.id);
        Field(pen, c.id)->GetEventHandler()->ProcessEvent(lost);
        qlmtest::Flush();
        EXPECT_EQ(Field(pen, c.id)->GetValue(), wxString::FromUTF8(c.shownAfter ? c.shownAfter : c.typed));
        EXPECT_EQ(Posted().size(), c.postedOnLeaving ? 1u : 0u);
    }
    // These are the results of each field's last row: 4, 55.7 and 900.
    EXPECT_EQ(pen->GetSettings().FractalFactor, 4);
    EXPECT_DOUBLE_EQ(pen->GetSettings().Tension, 0.55);
    EXPECT_EQ(pen->GetSettings().FractalAmplitude, 400);

    // A tension that is no whole percentage shows truncated and stays as it
    // is until the user changes it.
    record.Tension = 0.555;
    pen->SetSettings(record);
    // 0.555 is 55.5 percent, shown as 55. Writing the shown text back into the record would turn
    // the value into 0.55.
    EXPECT_EQ(Field(pen, Pen::ID_TENSION)->GetValue(), wxS("55"));
    EXPECT_DOUBLE_EQ(pen->GetSettings().Tension, 0.555);
    EXPECT_TRUE(Posted().empty());

    // Auto amplitude disables the amplitude field.
    Tick(pen, Pen::ID_AUTO_AMPLITUDE, true);
    EXPECT_FALSE(Field(pen, Pen::ID_AMPLITUDE)->IsEnabled());
    EXPECT_EQ(Posted().size(), 1u);
    Tick(pen, Pen::ID_AUTO_AMPLITUDE, false);
    EXPECT_TRUE(Field(pen, Pen::ID_AMPLITUDE)->IsEnabled());
}

TEST_F(DrawingToolbar, ThePenPanelShowsWhatThePenAndTheOperationUse)
{
    Pen* pen = PenPanel();
    struct Case {
        int operation, pen;
        bool preview, factor, amplitude, autoSegment;
    };
    // Only the two fractal pens use the factor, amplitude and automatic segment controls. Under
    // Fill, operation 3, Fractal keeps the factor but loses the other two. Freehand shows none of
    // the four.
    const Case cases[] = {
        {0, CToolSettings::kPenFractal, true, true, true, true},
        {0, CToolSettings::kPenBezierFractal, true, true, true, true},
        {0, CToolSettings::kPenLine, true, false, false, false},
        {0, CToolSettings::kPenBezier, true, false, false, false},
        {0, CToolSettings::kPenFreehand, false, false, false, false},
        {3, CToolSettings::kPenFractal, true, true, false, false},
        {3, CToolSettings::kPenBezier, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operation << "/" << c.pen);
        CToolSettings record;
        record.EditOperation = c.operation;
        record.PenType = c.pen;
        pen->SetSettings(record);
        // IsShown reports the control's own flag and ignores hidden parents, so the result depends
        // on the panel's choice alone.
        EXPECT_EQ(pen->FindWindow(Pen::ID_PREVIEW)->IsShown(), c.preview);
        EXPECT_EQ(pen->FindWindow(Pen::ID_FACTOR)->IsShown(), c.factor);
        EXPECT_EQ(pen->FindWindow(Pen::ID_AMPLITUDE)->IsShown(), c.amplitude);
        EXPECT_EQ(pen->FindWindow(Pen::ID_AUTO_SEGMENT)->IsShown(), c.autoSegment);
    }
    EXPECT_TRUE(Posted().empty()) << "showing a record posts nothing";
}

TEST_F(DrawingToolbar, TheImagesFollowTheColourSetAndSize)
{
    bar->SetAppColor(2);
    bar->SetIconSize(2);
    // The button is cast to wxBitmapToggleButton to reach its bitmap; size index 2 gives images 32
    // pixels wide.
    const wxBitmap image = dynamic_cast<wxBitmapToggleButton*>(Find(Bar::ID_FILL))->GetBitmapLabel();
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 32);
    bar->SetIconSize(7);  // no such size: the images stay
    EXPECT_EQ(dynamic_cast<wxBitmapToggleButton*>(Find(Bar::ID_FILL))->GetBitmapLabel().GetWidth(), 32);
}
