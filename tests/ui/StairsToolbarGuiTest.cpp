// The stairs tool's options bar: the three kinds of staircase with the row
// each shows, the pen of a segment staircase, Fixed Proportions and the
// typed ratio, what it posts to the main frame, and its pictures.
#include "ui/toolbars/StairsToolbar.h"

#include "records/ItemTypes.h"
#include "ui/PenPreviewStatic.h"
#include "ui/ResourceBitmap.h"

#include <vector>

#include "support/ToolbarFixture.h"

namespace {

using S = CStairsToolbar;
using qlmtest::SameBitmap;

constexpr int kKindIds[] = {S::ID_SEGMENT, S::ID_SPIRAL, S::ID_PLATFORM};
constexpr int kPenRow[] = {S::ID_PEN_LABEL, S::ID_PEN_TYPE, S::ID_PEN_PREVIEW};
constexpr int kRatioRow[] = {S::ID_FIXED_PROPORTIONS, S::ID_WIDTH_LABEL, S::ID_WIDTH, S::ID_HEIGHT_LABEL,
                             S::ID_HEIGHT};

class StairsBar : public qlmtest::ToolbarFixture<CStairsToolbar> {
protected:
    void SetUp() override { Open(S::ID_STAIRS_TOOLBAR, wxSize(900, 80)); }
    std::vector<CStairsToolSettings> Posted() { return PostedRecords<CStairsToolSettings>(int(ItemType::Stairs)); }
    std::vector<int> PressedKinds()
    {
        std::vector<int> out;
        for (int id : kKindIds)
            if (Pressed(id))
                out.push_back(id);
        return out;
    }
    // The pen row shown and the ratio row hidden, or the reverse.
    void ExpectRows(bool pen)
    {
        for (int id : kPenRow)
            EXPECT_EQ(Shown(id), pen) << id;
        for (int id : kRatioRow)
            EXPECT_EQ(Shown(id), !pen) << id;
    }
    wxComboSlider* Width() { return dynamic_cast<wxComboSlider*>(Find(S::ID_WIDTH)); }
    wxComboSlider* Height() { return dynamic_cast<wxComboSlider*>(Find(S::ID_HEIGHT)); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(S::ID_PEN_TYPE)); }
    // A spiral record with the ratio free or fixed at 3 : 4.
    static CStairsToolSettings Spiral(bool fixed)
    {
        CStairsToolSettings record;
        record.StairsKind = CStairsToolSettings::kSpiral;
        record.FixedProportions = fixed;
        record.RatioWidth = 3;
        record.RatioHeight = 4;
        return record;
    }
};

}  // namespace

// A new bar shows a segment staircase drawn with the Line pen. A record
// shows its kind (the button pressed alone, its row) and posts nothing; a
// kind without a button changes no control.
TEST_F(StairsBar, ARecordShowsItsKindsButtonAndRowWithoutPosting)
{
    EXPECT_EQ(bar->GetName(), wxS("Stairs Toolbar"));
    EXPECT_EQ(PressedKinds(), std::vector<int>{S::ID_SEGMENT});
    ExpectRows(true);
    EXPECT_EQ(Pens()->GetStringSelection(), wxS("Line"));
    ASSERT_EQ(Pens()->GetCount(), 2u);
    EXPECT_EQ(Pens()->GetString(1), wxS("Bezier curve"));
    EXPECT_EQ(Find(S::ID_SPIRAL)->GetToolTipText(), wxS("Spiral Staircase"));

    const struct {
        int kind;
        int pressed;
    } cases[] = {{CStairsToolSettings::kSpiral, S::ID_SPIRAL},
                 {CStairsToolSettings::kSegment, S::ID_SEGMENT},
                 {CStairsToolSettings::kPlatform, S::ID_PLATFORM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CStairsToolSettings record = Spiral(false);
        record.StairsKind = c.kind;
        bar->SetSettings(record);
        EXPECT_EQ(PressedKinds(), std::vector<int>{c.pressed});
        ExpectRows(c.kind == CStairsToolSettings::kSegment);
        if (c.kind != CStairsToolSettings::kSegment) {
            EXPECT_EQ(Width()->GetValue(), wxS("3"));
            EXPECT_EQ(Height()->GetValue(), wxS("4"));
            EXPECT_FALSE(Width()->IsEnabled()) << "free proportions";
            EXPECT_FALSE(Height()->IsEnabled());
        }
    }
    CStairsToolSettings odd = Spiral(true);
    odd.StairsKind = 3;
    odd.RatioWidth = 9;
    bar->SetSettings(odd);
    EXPECT_EQ(PressedKinds(), std::vector<int>{S::ID_PLATFORM});
    ExpectRows(false);
    EXPECT_EQ(Width()->GetValue(), wxS("3"));
    EXPECT_FALSE(Width()->IsEnabled());
    EXPECT_TRUE(Posted().empty());
}

// Each click posts the whole record once; the button clicked stays pressed,
// even the one that already was, and the rows follow every switch.
TEST_F(StairsBar, EachKindClickedPostsOnceAndStaysPressed)
{
    const struct {
        int id;
        int kind;
    } clicks[] = {{S::ID_SPIRAL, 1}, {S::ID_SEGMENT, 0}, {S::ID_SPIRAL, 1},
                  {S::ID_SPIRAL, 1}, {S::ID_PLATFORM, 2}, {S::ID_SEGMENT, 0}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.id);
        Click(c.id);
        const std::vector<CStairsToolSettings> posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].StairsKind, c.kind);
        EXPECT_EQ(bar->GetSettings().StairsKind, c.kind);
        EXPECT_EQ(PressedKinds(), std::vector<int>{c.id});
        ExpectRows(c.kind == 0);
    }
}

// The pen: "Bezier curve" stores pen type 1 and reaches the preview; a pen
// the choice does not offer leaves it as it was.
TEST_F(StairsBar, ThePenChoiceStoresLineOrBezierAndKeepsOtherPensUnshown)
{
    ChooseEntry(S::ID_PEN_TYPE, 1);
    std::vector<CStairsToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenBezier);
    auto* preview = dynamic_cast<CPenPreviewStatic*>(Find(S::ID_PEN_PREVIEW));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPenSettings().PenType, CToolSettings::kPenBezier);

    CStairsToolSettings other;
    other.PenType = CToolSettings::kPenFreehand;
    bar->SetSettings(other);
    EXPECT_EQ(Pens()->GetStringSelection(), wxS("Bezier curve"));
    other.PenType = CToolSettings::kPenLine;
    bar->SetSettings(other);
    EXPECT_EQ(Pens()->GetStringSelection(), wxS("Line"));
    EXPECT_TRUE(Posted().empty());
}

// Fixed Proportions turns both fields on (and posts one record) or off.
TEST_F(StairsBar, FixedProportionsEnablesTheRatioFields)
{
    bar->SetSettings(Spiral(false));
    Tick(bar, S::ID_FIXED_PROPORTIONS, true);
    std::vector<CStairsToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].FixedProportions);
    EXPECT_TRUE(Width()->IsEnabled());
    EXPECT_TRUE(Height()->IsEnabled());
    Tick(bar, S::ID_FIXED_PROPORTIONS, false);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FALSE(posted[0].FixedProportions);
    EXPECT_FALSE(Width()->IsEnabled());
}

// A typed number above 0 is taken at once, beyond the slider's 100 too; no
// number, 0, a negative one or one beyond the int range waits for the
// field to be left, which makes it a 1 (posted even where the ratio was 1
// already, as the text was not); the same number left again posts nothing.
TEST_F(StairsBar, TypedRatiosAreTakenAboveZeroAndLeftAsOneOtherwise)
{
    bar->SetSettings(Spiral(true));
    Type(Width(), wxS("150"), false);
    std::vector<CStairsToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].RatioWidth, 150);
    Type(Width(), wxS("150"), true);
    EXPECT_TRUE(Posted().empty()) << "the ratio it holds";

    const struct {
        int id;
        const char* typed;
        int before;
    } cases[] = {{S::ID_WIDTH, "0", 150},  {S::ID_WIDTH, "abc", 1}, {S::ID_HEIGHT, "-3", 4},
                 {S::ID_HEIGHT, "99999999999", 1}, {S::ID_WIDTH, "4294967296", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* field = dynamic_cast<wxComboSlider*>(Find(c.id));
        const auto ratio = [&](const CStairsToolSettings& r) { return c.id == S::ID_WIDTH ? r.RatioWidth : r.RatioHeight; };
        Type(field, wxString(c.typed), false);
        EXPECT_TRUE(Posted().empty()) << "nothing while typing";
        EXPECT_EQ(ratio(bar->GetSettings()), c.before);
        Type(field, wxString(c.typed), true);
        EXPECT_EQ(field->GetValue(), wxS("1"));
        EXPECT_EQ(ratio(bar->GetSettings()), 1);
        posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(ratio(posted[0]), 1);
    }
}

// The pictures of the colour set and size; a size with none keeps them.
TEST_F(StairsBar, TheKindButtonsShowThePicturesOfTheSizeAndColourSet)
{
    const auto image = [&](int id) { return dynamic_cast<wxBitmapToggleButton*>(Find(id))->GetBitmapLabel(); };
    const auto file = [](const char* name) { return LoadResourceBitmap(wxString(name)); };
    bar->SetAppColor(1);
    bar->SetIconSize(2);
    const struct {
        int id;
        const char* file;
    } large[] = {{S::ID_SEGMENT, "/Toolbar Buttons/Orange/StairsLG.png"},
                 {S::ID_SPIRAL, "/Toolbar Buttons/Orange/SpiralStairsLG.png"},
                 {S::ID_PLATFORM, "/Toolbar Buttons/Orange/PlatformStairsLG.png"}};
    for (const auto& b : large) {
        EXPECT_TRUE(SameBitmap(image(b.id), file(b.file))) << b.file;
        EXPECT_EQ(image(b.id).GetWidth(), 32);
    }
    bar->SetIconSize(3);
    EXPECT_TRUE(SameBitmap(image(S::ID_SPIRAL), file("/Toolbar Buttons/Orange/SpiralStairsLG.png")));
    bar->SetAppColor(0);
    bar->SetIconSize(0);
    EXPECT_TRUE(SameBitmap(image(S::ID_PLATFORM), file("/Toolbar Buttons/Blue/PlatformStairs.png")));
}
