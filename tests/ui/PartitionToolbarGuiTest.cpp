// The partition toolbar: its controls under their ids, the five pens with
// the pen panel hidden for Freehand, Following alone changed, the pen
// panel's five fields taken, one post of the whole record per change and
// none for a record shown.
#include "ui/toolbars/PartitionToolbar.h"

#include "records/ItemTypes.h"
#include "ui/toolbars/MapPenPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

#include <vector>

#include "support/ToolbarFixture.h"

namespace {

using Bar = CPartitionToolbar;
using Pen = CMapPenPanel;

// Opens the toolbar for each test and turns the recorded events into a list of partition records,
// so a test can compare both how often the bar posted and what it posted.
class PartitionBar : public qlmtest::ToolbarFixture<Bar> {
protected:
    void SetUp() override { Open(Bar::ID_PARTITION_TOOLBAR, wxSize(1200, 120)); }
    Pen* PenPanel() { return dynamic_cast<Pen*>(Find(Bar::ID_PEN_PANEL)); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(Bar::ID_PEN_TYPE)); }
    // Returns copies of the records posted since the last call and empties the recorder. Each call
    // therefore covers just the steps before it, and a test that wants to ignore a post has to
    // call this once and drop the result.
    std::vector<CPartitionToolSettings> Posted()
    {
        std::vector<CPartitionToolSettings> posted;
        for (const auto& event : recorder.events)
            if (auto* settings = dynamic_cast<CToolSettingsEvent*>(event.get())) {
                EXPECT_EQ(settings->GetId(), 0);
                EXPECT_EQ(settings->GetTool(), TOOL_PARTITION);
                // An event holding another kind of record is not added to the list, so it shows up
                // as a wrong count in the test.
                if (const auto* record = dynamic_cast<const CPartitionToolSettings*>(settings->GetSettings()))
                    posted.push_back(*record);
            }
        recorder.events.clear();
        return posted;
    }
};

}  // namespace

TEST_F(PartitionBar, FreehandHidesThePenPanelAndTheOtherPensShowItsValues)
{
    EXPECT_EQ(bar->GetName(), wxS("Partition Toolbar"));
    ASSERT_EQ(Pens()->GetCount(), 5u);
    EXPECT_EQ(Pens()->GetString(4), wxS("Freehand"));
    EXPECT_EQ(Pens()->GetSelection(), 0) << "Fractal";
    EXPECT_NE(Find(Bar::ID_PEN_LABEL), nullptr);
    // The entry's position is also the value stored in PenType, so the order of the list is part
    // of the saved record. Entry 0 is already selected when the loop starts, and choosing it still
    // posts once.
    for (int pen = 0; pen < 5; ++pen) {
        ChooseEntry(Bar::ID_PEN_TYPE, pen);
        EXPECT_EQ(PenPanel()->IsShown(), pen != CToolSettings::kPenFreehand) << pen;
        const std::vector<CPartitionToolSettings> posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].PenType, pen);
    }
    // The loop ended on Freehand, so a pen with a visible panel is chosen before the panel's
    // values are compared with the bar's.
    ChooseEntry(Bar::ID_PEN_TYPE, CToolSettings::kPenFractal);
    EXPECT_EQ(PenPanel()->GetSettings().FractalAmplitude, bar->GetSettings().FractalAmplitude);
    EXPECT_EQ(PenPanel()->GetSettings().Tension, bar->GetSettings().Tension);
    // Drops the post caused by choosing Fractal; otherwise the check for no posts below would find
    // it.
    Posted();

    // A record shown posts nothing; Freehand in it hides the panel.
    CPartitionToolSettings freehand;
    freehand.PenType = CToolSettings::kPenFreehand;
    bar->SetSettings(freehand);
    qlmtest::Flush();
    EXPECT_FALSE(PenPanel()->IsShown());
    EXPECT_TRUE(Posted().empty());
}

TEST_F(PartitionBar, FollowingAndThePenPanelChangeOnlyTheirOwnFields)
{
    CPartitionToolSettings shown;
    shown.PenType = CToolSettings::kPenLine;
    // A value that neither step of this test edits. Finding it in the post shows that the bar
    // changes a copy of the shown record instead of building a fresh one.
    shown.Style.Plot.Name = wxS("Fields");
    bar->SetSettings(shown);
    qlmtest::Flush();
    // Read after the record is shown, so an equal count later means the tick did not make the bar
    // load its settings again.
    const int reloads = bar->GetSetSettingsCount();
    Tick(bar, Bar::ID_FOLLOWING, true);
    std::vector<CPartitionToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].Following);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenLine);
    EXPECT_EQ(posted[0].Style.Plot.Name, wxS("Fields")) << "the whole record goes";
    EXPECT_EQ(bar->GetSetSettingsCount(), reloads);

    // The pen panel posts to its toolbar, which takes its five fields.
    auto* factor = dynamic_cast<wxComboSlider*>(PenPanel()->FindWindow(Pen::ID_FACTOR));
    ASSERT_NE(factor, nullptr);
    Type(factor, wxS("3"), false);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    // The factor comes from the pen panel, while the pen type and the Following ticked earlier
    // come from the bar's own record: the panel's values are merged in and do not replace the
    // rest.
    EXPECT_EQ(posted[0].FractalFactor, 3);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenLine);
    EXPECT_TRUE(posted[0].Following);
}
