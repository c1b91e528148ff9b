// The bridge tool's options toolbar: its one pen and preview, Merge, what
// each change posts (and that showing a record posts nothing), and the
// theme's colours on every child.
#include "ui/toolbars/BridgeToolbar.h"

#include "records/ItemTypes.h"
#include "ui/PenPreviewStatic.h"

#include <wx/statline.h>
#include <wx/stattext.h>

#include "support/ToolbarFixture.h"

namespace {

using T = CBridgeToolbar;

// Each Posted() call hands out what came since the previous one: the tests below make one change,
// read, and expect a single record every time.
class BridgeToolbarTest : public qlmtest::ToolbarFixture<CBridgeToolbar> {
protected:
    void SetUp() override { Open(T::ID_BRIDGE_TOOLBAR, wxSize(400, 60)); }
    std::vector<CBridgeToolSettings> Posted() { return PostedRecords<CBridgeToolSettings>(int(ItemType::Bridge)); }
};

}  // namespace

TEST_F(BridgeToolbarTest, AFreshBarShowsTheLinePenItsPreviewAndMergeTicked)
{
    EXPECT_EQ(bar->GetName(), wxS("Bridge Toolbar"));
    EXPECT_EQ(dynamic_cast<wxStaticText*>(Find(T::ID_PEN_LABEL))->GetLabel(), wxS("Pen"));
    wxChoice* pens = bar->GetPenTypeChoice();
    ASSERT_EQ(pens->GetCount(), 1u);
    EXPECT_EQ(pens->GetStringSelection(), wxS("Line"));
    EXPECT_EQ(bar->GetPenPreview()->GetId(), T::ID_PEN_PREVIEW);
    // The size is given in device independent pixels and scaled by FromDIP, so the check holds on
    // a display of any scaling.
    EXPECT_EQ(bar->GetPenPreview()->GetSize(), bar->FromDIP(wxSize(55, 20)));
    EXPECT_TRUE(bar->GetPenPreview()->IsShown());
    EXPECT_TRUE(bar->GetSeparator()->IsVertical());
    EXPECT_TRUE(bar->GetMergeCheck()->GetValue());
    EXPECT_EQ(bar->GetMergeCheck()->GetId(), T::ID_MERGE);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(BridgeToolbarTest, EachChangePostsOneCopyAndShowingARecordPostsNothing)
{
    // A record of another pen and without Merge: shown, nothing posted.
    CBridgeToolSettings other;
    // The list has a single entry, so a Bezier record has nothing to select there and the choice
    // stays on Line.
    other.PenType = CToolSettings::kPenBezier;
    other.Merge = false;
    bar->SetSettings(other);
    EXPECT_FALSE(bar->GetMergeCheck()->GetValue());
    EXPECT_EQ(bar->GetPenTypeChoice()->GetStringSelection(), wxS("Line"));
    // Posted events wait in a queue; without the flush the empty check could pass while one was
    // still on its way.
    qlmtest::Flush();
    EXPECT_TRUE(Posted().empty());

    // Entry 0 is the one already selected, yet choosing it posts: the pen goes from Bezier to
    // Line, and Merge stays false as in the record shown.
    ChooseEntry(T::ID_PEN_TYPE, 0);
    std::vector<CBridgeToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenLine);
    EXPECT_FALSE(posted[0].Merge);

    Tick(bar, T::ID_MERGE, true);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].Merge);
    EXPECT_TRUE(bar->GetSettings().Merge) << "the bar's own copy too";
    Tick(bar, T::ID_MERGE, false);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FALSE(posted[0].Merge);
}

TEST_F(BridgeToolbarTest, TheDarkThemeColoursEveryChildAndTheDefaultThemeRestoresThem)
{
    // Read before the switch, since theme 0 has to bring back exactly this colour.
    const wxColour background = bar->GetBackgroundColour();
    bar->SetAppTheme(1);
    EXPECT_EQ(bar->GetBackgroundColour(), wxColour(55, 55, 59));
    // The count comes first because the loop below would also pass on a bar without children.
    ASSERT_EQ(bar->GetChildren().size(), 5u);
    for (wxWindow* child : bar->GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(55, 55, 59)) << child->GetId();
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241)) << child->GetId();
    }
    bar->SetAppTheme(0);
    EXPECT_EQ(bar->GetBackgroundColour(), background);
}
