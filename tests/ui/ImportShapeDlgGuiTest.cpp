#include "ui/ImportShapeDlg.h"

#include "map/ImportPlacement.h"
#include "records/ItemTypes.h"
#include "support/GuiTestSupport.h"
#include "ui/NewMapDlg.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

using qlmtest::FindChild;

class ImportShapeDlgTest : public ::testing::Test {
protected:
    void SetUp() override { dialog = std::make_unique<CImportShapeDlg>(0, nullptr, 8999, wxS("Import Shape File")); }
    void TearDown() override { dialog.release()->Destroy(); }
    wxString Text(int id) { return FindChild<wxTextCtrl>(dialog.get(), id)->GetValue(); }
    void Radio(int id) { qlmtest::PickRadio(dialog.get(), id); }
    std::vector<wxString> Offered()
    {
        wxChoice* choice = FindChild<wxChoice>(dialog.get(), CImportShapeDlg::ID_ITEM_TYPE);
        std::vector<wxString> out;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            out.push_back(choice->GetString(i));
        return out;
    }
    // OK pressed while the dialog is shown; the code it ends with, and the
    // messages it showed.
    int PressOK(std::vector<wxString>& messages)
    {
        qlmtest::UserHook hook([&](wxDialog* shown) {
            if (shown != dialog.get()) {
                messages.push_back(qlmtest::MessageOf(shown));
                return int(wxID_OK);
            }
            const int result = qlmtest::PressButton(shown, CImportShapeDlg::ID_OK);
            return result == wxID_NONE ? int(wxID_CANCEL) : result;
        });
        return dialog->ShowModal();
    }

    std::unique_ptr<CImportShapeDlg> dialog;
};

}  // namespace

TEST_F(ImportShapeDlgTest, BoundsFillTheFieldsAndTheStartOffset)
{
    dialog->SetBounds(-10.5f, 20.25f, 359.7f, 179.9f);
    Radio(CImportShapeDlg::ID_CUSTOM);
    FindChild<wxTextCtrl>(dialog.get(), CImportShapeDlg::ID_PERCENT)->SetValue(wxS("100%"));
    // The size the shapes take, raised to whole pixels as the map is made.
    EXPECT_EQ(Text(CImportShapeDlg::ID_WIDTH), wxS("360"));
    EXPECT_EQ(Text(CImportShapeDlg::ID_HEIGHT), wxS("180"));
    // The top is the minimum Y plus the whole height, not one rounded to
    // whole degrees.
    EXPECT_EQ(Text(CImportShapeDlg::ID_START_X), wxS("-10.5000"));
    EXPECT_EQ(Text(CImportShapeDlg::ID_START_Y), wxS("200.1500"));
    EXPECT_DOUBLE_EQ(dialog->GetStartX(), -10.5);
    EXPECT_NEAR(dialog->GetStartY(), 200.15, 1e-5);
    FindChild<wxTextCtrl>(dialog.get(), CImportShapeDlg::ID_START_X)->SetValue(wxS("12.5 degrees"));
    EXPECT_DOUBLE_EQ(dialog->GetStartX(), 12.5);

    // Whole percentages as strtol reads them.
    struct Case {
        const char* typed;
        int percent;
        const char* width;
    };
    const Case cases[] = {{"250", 250, "900"}, {"123.45%", 123, "443"}, {" +50", 50, "180"}, {"x", 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FindChild<wxTextCtrl>(dialog.get(), CImportShapeDlg::ID_PERCENT)->SetValue(wxString::FromUTF8(c.typed));
        EXPECT_DOUBLE_EQ(dialog->GetScalePercent(), c.percent);
        EXPECT_EQ(Text(CImportShapeDlg::ID_WIDTH), wxString::FromUTF8(c.width));
    }
}

TEST_F(ImportShapeDlgTest, TheShapeTypeChoosesTheItemTypesOffered)
{
    dialog->SetShapeType(5);
    EXPECT_EQ(Offered(), (std::vector<wxString>{wxS("Landmass"), wxS("Region"), wxS("Water"), wxS("Boundary")}));
    dialog->SetShapeType(3);
    EXPECT_EQ(Offered(), (std::vector<wxString>{wxS("River"), wxS("Road"), wxS("Railroad"), wxS("Travel Route"),
                                                wxS("Path"), wxS("Stream")}));
    qlmtest::Choose(dialog.get(), CImportShapeDlg::ID_ITEM_TYPE, 3);
    dialog->SetBounds(0, 0, 10, 10);
    std::vector<wxString> messages;
    EXPECT_EQ(PressOK(messages), wxID_OK);
    EXPECT_EQ(dialog->GetItemTypeName(), wxS("Travel Route"));
    EXPECT_EQ(dialog->GetItemType(), int(ItemType::TravelRoute));
    dialog->SetShapeType(15);
    EXPECT_TRUE(Offered().empty());

    struct Case {
        const char* name;
        ItemType type;
    };
    const Case cases[] = {{"Travel Route", ItemType::TravelRoute}, {"Railroad", ItemType::Railroad},
                          {"Pool", ItemType::Pool},                {"Stair", ItemType::Stairs},
                          {"Label", ItemType(0)}};
    for (const Case& c : cases)
        EXPECT_EQ(CImportShapeDlg::ItemTypeOfName(wxString::FromUTF8(c.name)), int(c.type)) << c.name;
}

// Shapes in degrees at one pixel a degree make a map too small to draw on:
// a new map is proposed through Fit at the size the new-map dialog starts
// from (3750 x 2500), with or without a map open; Fit follows the target,
// the open map's size for the current map, and stores the whole percent.
TEST_F(ImportShapeDlgTest, FitProposesADrawableNewMapAndFollowsTheTarget)
{
    dialog->SetHasCurrentMap(false);
    dialog->SetBounds(-180, -84, 360, 169);
    dialog->SetShapeType(5);
    auto* fit = FindChild<wxRadioButton>(dialog.get(), CImportShapeDlg::ID_FIT);
    auto* percent = FindChild<wxTextCtrl>(dialog.get(), CImportShapeDlg::ID_PERCENT);
    EXPECT_FALSE(FindChild<wxRadioButton>(dialog.get(), CImportShapeDlg::ID_CURRENT_MAP)->IsEnabled());
    EXPECT_TRUE(dialog->IsNewMap());
    EXPECT_TRUE(fit->IsEnabled());
    EXPECT_TRUE(fit->GetValue());
    EXPECT_FALSE(percent->IsEnabled());
    EXPECT_EQ(Text(CImportShapeDlg::ID_PERCENT), wxS("1041.67%"));
    EXPECT_DOUBLE_EQ(dialog->GetScalePercent(), 1041.0);
    EXPECT_EQ(Text(CImportShapeDlg::ID_WIDTH), wxS("3748"));
    EXPECT_EQ(Text(CImportShapeDlg::ID_HEIGHT), wxS("1760"));
    // Custom starts from the fitted percentage.
    Radio(CImportShapeDlg::ID_CUSTOM);
    EXPECT_TRUE(percent->IsEnabled());
    EXPECT_DOUBLE_EQ(dialog->GetScalePercent(), 1041.0);

    SetUp();
    dialog->SetBounds(-180, -90, 360, 180);
    dialog->SetShapeType(5);
    dialog->SetHasCurrentMap(true);
    dialog->SetMapSize(wxSize(1000, 400));
    fit = FindChild<wxRadioButton>(dialog.get(), CImportShapeDlg::ID_FIT);
    Radio(CImportShapeDlg::ID_CURRENT_MAP);
    EXPECT_FALSE(dialog->IsNewMap());
    EXPECT_TRUE(fit->GetValue());
    EXPECT_EQ(Text(CImportShapeDlg::ID_PERCENT), wxS("222.22%"));
    EXPECT_DOUBLE_EQ(dialog->GetScalePercent(), 222.0);
    Radio(CImportShapeDlg::ID_NEW_MAP);
    EXPECT_TRUE(dialog->IsNewMap());
    EXPECT_TRUE(fit->IsEnabled());
    EXPECT_EQ(Text(CImportShapeDlg::ID_PERCENT), wxS("1041.67%"));
}

// Fit takes the file's box exactly: placed by the start offset and scale
// the dialog gives (as the import places them), the shapes of a country
// and of a file under one degree fill the proposed map from its top-left
// corner, none above it, none beyond the proposed size.
TEST_F(ImportShapeDlgTest, FitPlacesTheFilesBoxExactlyOnTheProposedMap)
{
    struct Case {
        const char* what;
        float minX, minY, width, height;  // degrees
    };
    const Case cases[] = {
        {"a country", 12.09f, 48.55f, 6.77f, 2.5f},
        {"under one degree", 5.7357f, 49.4478f, 0.7956f, 0.7336f},
        {"a town plan", -34.86f, -8.02f, 0.05f, 0.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        dialog->SetShapeType(5);
        dialog->SetBounds(c.minX, c.minY, c.width, c.height);
        ASSERT_TRUE(FindChild<wxRadioButton>(dialog.get(), CImportShapeDlg::ID_FIT)->GetValue());
        long width = 0, height = 0;
        ASSERT_TRUE(Text(CImportShapeDlg::ID_WIDTH).ToLong(&width));
        ASSERT_TRUE(Text(CImportShapeDlg::ID_HEIGHT).ToLong(&height));
        EXPECT_GT(width, 100);
        EXPECT_GT(height, 100);
        EXPECT_LE(width, kDefaultNewMapSize.GetWidth());
        EXPECT_LE(height, kDefaultNewMapSize.GetHeight());

        // The box's corners, as the shape reader gives them.
        auto box = std::make_unique<Gdiplus::GraphicsPath>();
        const Gdiplus::PointF corners[] = {{180 + c.minX, 90 - c.minY - c.height},
                                           {180 + c.minX + c.width, 90 - c.minY}};
        box->AddLines(corners, 2);
        auto nodes = std::make_unique<Gdiplus::GraphicsPath>();
        nodes->AddLines(corners, 2);
        const double scale = dialog->GetScalePercent() / 100.0;
        PlaceImportedPaths({box.get()}, {nodes.get()}, -(dialog->GetStartX() + 180.0), -(90.0 - dialog->GetStartY()),
                           scale);
        const Gdiplus::RectF placed = ImportedBounds({box.get()});
        EXPECT_NEAR(placed.X, 0, 2);
        EXPECT_NEAR(placed.Y, 0, 2);
        EXPECT_LE(placed.X + placed.Width, width + 2);
        EXPECT_LE(placed.Y + placed.Height, height + 2);
        EXPECT_GT(placed.X + placed.Width, width - 3);
        EXPECT_GT(placed.Y + placed.Height, height - 3);
    }
}

TEST_F(ImportShapeDlgTest, APercentageBelowOneIsRefusedAtOK)
{
    dialog->SetBounds(0, 0, 10, 10);
    dialog->SetShapeType(5);
    FindChild<wxTextCtrl>(dialog.get(), CImportShapeDlg::ID_PERCENT)->SetValue(wxS("0.5%"));
    std::vector<wxString> messages;
    EXPECT_EQ(PressOK(messages), wxID_CANCEL);
    ASSERT_EQ(messages.size(), 1u);
    FindChild<wxTextCtrl>(dialog.get(), CImportShapeDlg::ID_PERCENT)->SetValue(wxS("1"));
    EXPECT_EQ(PressOK(messages), wxID_OK);
    EXPECT_EQ(messages.size(), 1u);
}

// The text fields are offered as the source of the names, the one the
// reader chose first selected; the choice made is given at OK.
TEST_F(ImportShapeDlgTest, TheTextFieldsAreOfferedForTheNames)
{
    dialog->SetBounds(0, 0, 10, 10);
    dialog->SetShapeType(5);
    const std::vector<wxString> fields = {wxS("BoroCode"), wxS("BoroName"), wxS("Shape_Leng"), wxS("NAME")};
    dialog->SetNameFields(fields, {1, 3}, 3);
    wxChoice* names = FindChild<wxChoice>(dialog.get(), CImportShapeDlg::ID_NAME_FIELD);
    ASSERT_EQ(names->GetCount(), 3u);
    EXPECT_EQ(names->GetString(1), wxS("BoroName"));
    EXPECT_EQ(names->GetString(2), wxS("NAME"));
    EXPECT_EQ(names->GetSelection(), 2);
    EXPECT_EQ(dialog->GetNameField(), 3);

    std::vector<wxString> messages;
    qlmtest::Choose(dialog.get(), CImportShapeDlg::ID_NAME_FIELD, 1);
    EXPECT_EQ(PressOK(messages), wxID_OK);
    EXPECT_EQ(dialog->GetNameField(), 1);
    qlmtest::Choose(dialog.get(), CImportShapeDlg::ID_NAME_FIELD, 0);
    EXPECT_EQ(PressOK(messages), wxID_OK);
    EXPECT_EQ(dialog->GetNameField(), -1);

    // No text field chosen by the reader: no names at first.
    dialog->SetNameFields(fields, {1}, -1);
    EXPECT_EQ(names->GetSelection(), 0);
    EXPECT_EQ(dialog->GetNameField(), -1);
    EXPECT_TRUE(messages.empty());
}
