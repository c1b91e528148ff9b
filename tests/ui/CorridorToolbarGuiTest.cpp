// The corridor tool's options bar: the "Pen" choice of Line and Bezier
// curve with the pen's preview, and Merge; each change posts a whole copy of
// the record, a pen the choice lacks leaves it where it was, and the bar is
// made by name and routes its two controls.
#include "ui/toolbars/CorridorToolbar.h"

#include "records/ItemTypes.h"
#include "ui/PenPreviewStatic.h"

#include <wx/statline.h>
#include <wx/stattext.h>

#include <utility>
#include <vector>

#include "support/ToolbarFixture.h"

namespace {

// Finds the bar's controls by id, as a user's events would reach them, and collects the settings
// records the bar posts for the corridor's item type.
class CorridorBar : public qlmtest::ToolbarFixture<CCorridorToolbar> {
protected:
    using B = CCorridorToolbar;
    void SetUp() override { Open(10299, wxSize(600, 80)); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(B::ID_PEN_TYPE)); }
    CPenPreviewStatic* Preview() { return dynamic_cast<CPenPreviewStatic*>(Find(B::ID_PEN_PREVIEW)); }
    // Hands over the records posted so far and starts afresh, so a call whose result is dropped
    // clears what earlier steps posted.
    std::vector<CCorridorToolSettings> Posted() { return PostedRecords<CCorridorToolSettings>(int(ItemType::Corridor)); }
};

}  // namespace

TEST_F(CorridorBar, ANewBarDrawsLinesAndMergesAndEachChangePostsItsOwnCopy)
{
    EXPECT_EQ(bar->GetName(), wxS("Corridor Toolbar"));
    EXPECT_EQ(dynamic_cast<wxStaticText*>(Find(B::ID_PEN_LABEL))->GetLabel(), wxS("Pen"));
    ASSERT_EQ(Pens()->GetCount(), 2u);
    EXPECT_EQ(Pens()->GetString(0), wxS("Line"));
    EXPECT_EQ(Pens()->GetString(1), wxS("Bezier curve"));
    EXPECT_EQ(Pens()->GetSelection(), 0);
    ASSERT_NE(Preview(), nullptr);
    // The size is given for a standard display and scaled by the bar, so the check holds on
    // displays with other scales.
    EXPECT_EQ(Preview()->GetSize(), bar->FromDIP(wxSize(55, 20)));
    auto* merge = dynamic_cast<wxCheckBox*>(Find(B::ID_MERGE));
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->GetLabel(), wxS("Merge"));
    EXPECT_TRUE(merge->GetValue()) << "a new tool merges";

    ChooseEntry(B::ID_PEN_TYPE, 1);
    Tick(bar, B::ID_MERGE, false);
    ChooseEntry(B::ID_PEN_TYPE, 0);
    // Read after all three changes, not one by one, so that records sharing one object would show
    // up.
    const std::vector<CCorridorToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 3u);
    // Starting from Line with Merge on: Bezier gives (Bezier, on), unticking gives (Bezier, off),
    // and Line gives (Line, off). Were the posts not copies, all three would read as the last
    // state.
    const std::pair<int, bool> expected[] = {
        {CToolSettings::kPenBezier, true}, {CToolSettings::kPenBezier, false}, {CToolSettings::kPenLine, false}};
    for (size_t i = 0; i < posted.size(); ++i) {
        EXPECT_EQ(posted[i].PenType, expected[i].first) << i;
        EXPECT_EQ(posted[i].Merge, expected[i].second) << i;
    }
    EXPECT_EQ(Preview()->GetPenSettings().PenType, CToolSettings::kPenLine) << "the preview follows the pen";
}

TEST_F(CorridorBar, APenTheChoiceLacksLeavesItAndShowingARecordPostsNothing)
{
    // Moves the choice off its first entry. A bar that fell back to entry 0 for an unknown pen
    // would otherwise look the same as one that left the choice alone.
    ChooseEntry(B::ID_PEN_TYPE, 1);
    // Drops the record that the choice above posted, so the empty check at the end covers the
    // SetSettings calls alone.
    Posted();
    for (int pen : {CToolSettings::kPenFreehand, CToolSettings::kPenFractal}) {
        CCorridorToolSettings record;
        record.PenType = pen;
        // Merge is on in a new bar. Turning it off here shows that the rest of the record is taken
        // even when the choice has no entry for its pen.
        record.Merge = false;
        bar->SetSettings(record);
        EXPECT_EQ(Pens()->GetSelection(), 1) << pen;
        EXPECT_EQ(Preview()->GetPenSettings().PenType, pen) << "the preview shows the record's own pen";
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(Find(B::ID_MERGE))->GetValue());
    }
    // A new settings record has the Line pen, which the choice does have, so the selection moves
    // again, from 1 to 0.
    CCorridorToolSettings line;
    bar->SetSettings(line);
    EXPECT_EQ(Pens()->GetSelection(), 0);
    EXPECT_TRUE(Posted().empty());
}

TEST(CorridorToolbarClass, IsMadeByNameAndRoutesThePenAndMerge)
{
    const wxClassInfo* info = wxClassInfo::FindClass(wxS("CCorridorToolbar"));
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(wxString(info->GetBaseClassName1()).utf8_str().data(), "wxPanel");
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("Class"));
    // Made in two steps, as wxWidgets does for classes created by name: first the object, then its
    // window through Create.
    auto* bar = dynamic_cast<CCorridorToolbar*>(info->CreateObject());
    ASSERT_NE(bar, nullptr);
    bar->Create(frame, 10299);
    // Never given a window; it serves only to reach wxPanel's event table for the comparison.
    const wxPanel plain;
    EXPECT_EQ(qlmtest::StaticEventTable::Of(*bar)->baseTable, qlmtest::StaticEventTable::Of(plain));
    const std::vector<std::pair<wxEventType, int>> expected = {{wxEVT_CHOICE, CCorridorToolbar::ID_PEN_TYPE},
                                                               {wxEVT_CHECKBOX, CCorridorToolbar::ID_MERGE}};
    // Compares the whole table in order, so an added, missing or reordered entry fails the test.
    EXPECT_EQ(qlmtest::StaticEventTable::EntriesOf(*bar), expected);
    // The row: label, choice, preview, a separator, Merge.
    const wxWindowList& children = bar->GetChildren();
    // Stops the test on a wrong count before the children are read by index.
    ASSERT_EQ(children.size(), 5u);
    EXPECT_NE(dynamic_cast<wxStaticLine*>(children[3]), nullptr);
    EXPECT_EQ(children[4]->GetId(), CCorridorToolbar::ID_MERGE);
    // Destroy puts a frame on the list of windows to be deleted later, so the flush comes after
    // it.
    frame->Destroy();
    qlmtest::Flush();
}
