// The measure tool's options toolbar: made by its class name, the two mode
// buttons as one pair with Following only in Draw Mode, the unit choice,
// what each change posts to the main frame (a copy of the record, the
// measure tool's item type), and the button images by icon size and colour.
#include "ui/toolbars/MeasureToolbar.h"

#include "records/ItemTypes.h"
#include "ui/MainFrameEvents.h"
#include "ui/ResourceBitmap.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

#include <memory>
#include <vector>

#include "support/ToolbarFixture.h"

namespace {

using Bar = CMeasureToolbar;

class MeasureToolbar : public qlmtest::ToolbarFixture<Bar> {
protected:
    void SetUp() override { Open(12099, wxSize(900, 80)); }

    wxBitmapToggleButton* Toggle(int id) { return dynamic_cast<wxBitmapToggleButton*>(Find(id)); }
    bool Following() { return Find(Bar::ID_FOLLOWING)->IsShown(); }
    std::vector<CMeasureToolSettings> Posted() { return PostedRecords<CMeasureToolSettings>(int(ItemType::MeasureTool)); }
};

}  // namespace

TEST_F(MeasureToolbar, IsMadeByItsClassNameAndStartsInDrawModeWithItsRecord)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxS("CMeasureToolbar")));
    auto* byName = dynamic_cast<CMeasureToolbar*>(made.get());
    ASSERT_NE(byName, nullptr);
    made.release();
    ASSERT_TRUE(byName->Create(frame, 12099));
    EXPECT_EQ(byName->GetName(), wxS("Measure Toolbar"));
    EXPECT_NE(byName->FindWindow(Bar::ID_UNITS), nullptr);
    byName->Destroy();

    EXPECT_EQ(bar->GetName(), wxS("Measure Toolbar"));
    EXPECT_TRUE(Toggle(Bar::ID_DRAW_MODE)->GetValue());
    EXPECT_FALSE(Toggle(Bar::ID_SELECT_MODE)->GetValue());
    EXPECT_TRUE(Following());
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Find(Bar::ID_FOLLOWING))->GetValue());
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(Bar::ID_UNITS))->GetStringSelection(), wxS("Inches"));

    // A record shown posts nothing.
    CMeasureToolSettings record;
    record.SelectMode = true;
    record.Units = CMeasureToolSettings::kMillimeters;
    bar->SetSettings(record);
    qlmtest::Flush();
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(Toggle(Bar::ID_SELECT_MODE)->GetValue());
    EXPECT_FALSE(Following());
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(Bar::ID_UNITS))->GetSelection(), 3);
}

TEST_F(MeasureToolbar, EachChangePostsTheRecordAndSelectModeHidesFollowing)
{
    Tick(bar, Bar::ID_FOLLOWING, false);
    std::vector<CMeasureToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FALSE(posted[0].Following);

    Click(Bar::ID_SELECT_MODE);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].SelectMode);
    EXPECT_FALSE(Toggle(Bar::ID_DRAW_MODE)->GetValue());
    EXPECT_FALSE(Following());

    // The toolbar posts World Units without asking whether the map has one;
    // the mode buttons stay as they are.
    ChooseEntry(Bar::ID_UNITS, CMeasureToolSettings::kWorldUnits);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Units, 4);
    EXPECT_TRUE(posted[0].SelectMode);
    EXPECT_TRUE(Toggle(Bar::ID_SELECT_MODE)->GetValue());

    // Back in Draw Mode Following shows the kept value; pressing Draw Mode
    // again leaves it on and still posts.
    Click(Bar::ID_DRAW_MODE);
    Click(Bar::ID_DRAW_MODE);
    posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_FALSE(posted[1].SelectMode);
    EXPECT_EQ(posted[1].Units, 4);
    EXPECT_TRUE(Toggle(Bar::ID_DRAW_MODE)->GetValue());
    EXPECT_FALSE(Toggle(Bar::ID_SELECT_MODE)->GetValue());
    EXPECT_TRUE(Following());
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(Find(Bar::ID_FOLLOWING))->GetValue());
}

TEST_F(MeasureToolbar, TheModeButtonsShowTheImagesOfTheIconSizeAndColourSet)
{
    bar->SetAppColor(1);
    bar->SetIconSize(2);
    const struct {
        int id;
        const char* image;
    } buttons[] = {{Bar::ID_DRAW_MODE, "FreeShape"}, {Bar::ID_SELECT_MODE, "RectangleShape"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.image);
        wxBitmap expected;
        ASSERT_TRUE(LoadToolbarBitmap(wxString::FromAscii(b.image), 1, 2, expected));
        ASSERT_TRUE(expected.IsOk()) << "the Orange large image is shipped";
        const wxBitmap shown = Toggle(b.id)->GetBitmapLabel();
        ASSERT_EQ(shown.GetSize(), wxSize(32, 32));
        const wxImage a = shown.ConvertToImage(), e = expected.ConvertToImage();
        EXPECT_EQ(std::vector<unsigned char>(a.GetData(), a.GetData() + 32 * 32 * 3),
                  std::vector<unsigned char>(e.GetData(), e.GetData() + 32 * 32 * 3));
    }
}
