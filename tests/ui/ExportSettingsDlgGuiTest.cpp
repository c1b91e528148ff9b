// The export settings dialog: the linked size fields (scale, pixels,
// document size, resolution) typed in each unit, refused entries while
// typing and when the field loses the focus, the quality, the tile sizes,
// the size check at OK, the layers button and the two layouts.
#include "ui/ExportSettingsDlg.h"
#include "ui/ExportLayersDlg.h"
#include "ui/ExportPreviewStatic.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

using D = CExportSettingsDlg;

// A dialog of the scope for a source of the size, at 300 px/in, shown as
// its caller opens it (the init event run).
std::unique_ptr<D> Open(int w, int h, int scope = EXPORT_SCOPE_MAP, const wxString& format = wxS("png"))
{
    // The scope goes to the constructor and to the settings alike. Settings, size and format are
    // set before the init event, which is sent by hand because nothing here shows the dialog.
    auto dialog = std::make_unique<D>(0, scope, nullptr);
    CExportSettings settings;
    settings.SetScope(scope);
    dialog->SetSettings(settings);
    dialog->SetMapSize({w, h});
    dialog->SetImageFormat(format);
    dialog->InitDialog();
    return dialog;
}

wxTextCtrl* Field(wxWindow* dialog, int id)
{
    // Null when the dialog has no such control; the compact layout leaves some of them out.
    return qlmtest::FindChild<wxTextCtrl>(dialog, id);
}

wxString Shown(wxWindow* dialog, int id)
{
    // A missing field gives a text that no control shows, so the comparison fails readably instead
    // of reading through a null pointer.
    wxTextCtrl* field = Field(dialog, id);
    return field ? field->GetValue() : wxString(wxS("<no field>"));
}

// Typed into the field as the user does: the text changes and the field
// tells the dialog.
void Type(wxWindow* dialog, int id, const wxString& text)
{
    // The assertion leaves this helper only, not the test that called it: a missing field is
    // reported and the test goes on with nothing typed.
    wxTextCtrl* field = Field(dialog, id);
    ASSERT_NE(field, nullptr) << id;
    // SetValue sends the text event the dialog reacts to; ChangeValue would change the text
    // silently and leave the settings as they were.
    field->SetValue(text);
}

// Reads the settings and not the fields, since the two differ after a refused entry.
std::pair<int, int> PixelSize(const D& dialog)
{
    return dialog.GetSettings().GetPixelSize();
}

}  // namespace

TEST(ExportSettingsDlg, TheMapSizeFillsEveryField)
{
    // 2000 pixels at 300 px/in are 6.667 in, shown with two decimals as 6.67; 1000 pixels are 3.33
    // in.
    auto d = Open(2000, 1000);
    EXPECT_EQ(Shown(d.get(), D::ID_PIXEL_WIDTH), wxS("2000"));
    EXPECT_EQ(Shown(d.get(), D::ID_PIXEL_HEIGHT), wxS("1000"));
    EXPECT_EQ(Shown(d.get(), D::ID_SCALE), wxS("100.00"));
    EXPECT_EQ(Shown(d.get(), D::ID_DOC_WIDTH), wxS("6.67"));
    EXPECT_EQ(Shown(d.get(), D::ID_DOC_HEIGHT), wxS("3.33"));
    EXPECT_EQ(Shown(d.get(), D::ID_RESOLUTION), wxS("300.00"));
    EXPECT_EQ(PixelSize(*d), std::make_pair(2000, 1000));
}

TEST(ExportSettingsDlg, ASourceWithoutWidthOrHeightCountsAsOnePixel)
{
    // Both sides are raised to 1, so 20000 % of the source gives 200 x 200 pixels, and 200 / 300
    // px/in is the 0.67 in expected below.
    auto d = Open(0, -5);
    EXPECT_EQ(PixelSize(*d), std::make_pair(1, 1));
    // A scale typed then divides by a real side.
    Type(d.get(), D::ID_SCALE, wxS("20000"));
    EXPECT_EQ(PixelSize(*d), std::make_pair(200, 200));
    EXPECT_EQ(Shown(d.get(), D::ID_DOC_WIDTH), wxS("0.67"));
}

TEST(ExportSettingsDlg, TypedSizesDeriveTheOtherFields)
{
    // One entry typed into one field, with the whole state expected after it. The field typed into
    // keeps the user's text, such as 50, while derived lengths and scales are written with two
    // decimals, such as 25.00.
    struct Case {
        const char* what;
        int w0, h0;
        int field;
        int unitChoice;  // the unit choice set first (-1 none) to centimetres
        const char* typed;
        int w, h;
        const char* scale;
        const char* docWidth;
        const char* docHeight;
    };
    // A pixel width of 250 is 25 % of 1000, which makes the height 200; at 300 px/in these are
    // 0.83 and 0.67 in. A document height of 2 in is 600 pixels, 30 % of 2000, so the width is 900
    // pixels or 3.00 in. The centimetre row changes the width unit alone: 2.54 cm are 300 pixels,
    // and the height of 200 pixels is still shown in inches, 0.67.
    const Case cases[] = {
        {"scale 50", 1000, 800, D::ID_SCALE, -1, "50", 500, 400, "50", "1.67", "1.33"},
        {"pixel width", 1000, 800, D::ID_PIXEL_WIDTH, -1, "250", 250, 200, "25.00", "0.83", "0.67"},
        {"pixel height", 1000, 800, D::ID_PIXEL_HEIGHT, -1, "400", 500, 400, "50.00", "1.67", "1.33"},
        // 975 pixels are 32.5 %, taken as a whole 32 % for the height.
        {"document width", 3000, 2000, D::ID_DOC_WIDTH, -1, "3.25", 975, 640, "32.50", "3.25", "2.13"},
        {"document height", 3000, 2000, D::ID_DOC_HEIGHT, -1, "2", 900, 600, "30.00", "3.00", "2"},
        {"document width in cm", 3000, 2000, D::ID_DOC_WIDTH, D::ID_DOC_WIDTH_UNIT, "2.54", 300, 200, "10.00",
         "2.54", "0.67"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = Open(c.w0, c.h0);
        // The unit comes before the text, because choosing it converts the length on show and
        // would rewrite a typed entry.
        if (c.unitChoice >= 0)
            qlmtest::Choose(d.get(), c.unitChoice, 1);
        Type(d.get(), c.field, wxString::FromUTF8(c.typed));
        EXPECT_EQ(PixelSize(*d), std::make_pair(c.w, c.h));
        EXPECT_EQ(Shown(d.get(), D::ID_PIXEL_WIDTH), wxString::Format(wxS("%d"), c.w));
        EXPECT_EQ(Shown(d.get(), D::ID_PIXEL_HEIGHT), wxString::Format(wxS("%d"), c.h));
        EXPECT_EQ(Shown(d.get(), D::ID_SCALE), wxString::FromUTF8(c.scale));
        EXPECT_EQ(Shown(d.get(), D::ID_DOC_WIDTH), wxString::FromUTF8(c.docWidth));
        EXPECT_EQ(Shown(d.get(), D::ID_DOC_HEIGHT), wxString::FromUTF8(c.docHeight));
    }
}

TEST(ExportSettingsDlg, RefusedEntriesChangeNothingAndLeavingTheFieldShowsTheValueAgain)
{
    // An entry to be refused, and the text the field returns to. The derived side counts as well:
    // a width of 110 is 11 % of 1000, which makes the height 88, below the limit that also turns
    // down 99. A document width of 0.1 in is 30 pixels at 300 px/in.
    struct Case {
        const char* what;
        int field;
        const char* typed;
        const char* restored;
    };
    // From 500 x 400 (scale 50 of a 1000 x 800 source).
    const Case cases[] = {
        {"scale 5: 50 x 40", D::ID_SCALE, "5", "50"},
        {"scale 10000: 100000 x 80000", D::ID_SCALE, "10000", "50"},
        {"pixel width above the limit", D::ID_PIXEL_WIDTH, "90001", "500"},
        {"pixel width whose height is below it", D::ID_PIXEL_WIDTH, "110", "500"},
        {"pixel height below the limit", D::ID_PIXEL_HEIGHT, "99", "400"},
        {"document width of 0.1 in", D::ID_DOC_WIDTH, "0.1", "1.67"},
        {"document height of letters", D::ID_DOC_HEIGHT, "abc", "1.33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = Open(1000, 800);
        // Starting away from the full size shows that leaving the field brings back the last
        // accepted value, 50, and not the opening value, 100.00.
        Type(d.get(), D::ID_SCALE, wxS("50"));
        ASSERT_EQ(PixelSize(*d), std::make_pair(500, 400));
        Type(d.get(), c.field, wxString::FromUTF8(c.typed));
        EXPECT_EQ(PixelSize(*d), std::make_pair(500, 400));
        // While the focus stays, the field keeps what was typed.
        EXPECT_EQ(Shown(d.get(), c.field), wxString::FromUTF8(c.typed));
        qlmtest::LoseFocus(d.get(), c.field);
        EXPECT_EQ(Shown(d.get(), c.field), wxString::FromUTF8(c.restored));
        EXPECT_EQ(PixelSize(*d), std::make_pair(500, 400));
    }
}

TEST(ExportSettingsDlg, TheResolutionInEitherUnitAndItsLimitsOnLeavingTheField)
{
    auto d = Open(3000, 2000);
    // Index 1 is pixels per centimetre: 300 / 2.54 = 118.11.
    qlmtest::Choose(d.get(), D::ID_RESOLUTION_UNIT, 1);
    EXPECT_EQ(Shown(d.get(), D::ID_RESOLUTION), wxS("118.11"));
    // The two-decimal text converts back to 299.9994 px/in, hence a tolerance instead of an exact
    // comparison.
    Type(d.get(), D::ID_RESOLUTION, wxS("118.11"));
    EXPECT_NEAR(d->GetSettings().GetResolution(), 300.0, 0.01);
    Type(d.get(), D::ID_RESOLUTION, wxS("59.055"));
    EXPECT_NEAR(d->GetSettings().GetResolution(), 150.0, 0.01);
    // The document size gives way to a new resolution, not the pixels: 3000 pixels at 150 px/in
    // are 20 in.
    EXPECT_EQ(Shown(d.get(), D::ID_DOC_WIDTH), wxS("20.00"));
    qlmtest::Choose(d.get(), D::ID_RESOLUTION_UNIT, 0);
    EXPECT_EQ(Shown(d.get(), D::ID_RESOLUTION), wxS("150.00"));

    // The limits are 30 and 4000 px/in in either unit: 5 px/cm is 12.7 px/in and goes up to 30,
    // shown as 30 / 2.54 = 11.81, while 2000 px/cm is 5080 px/in and comes down to 4000, shown as
    // 1574.80. The last row lies within the limits and keeps its text without decimals.
    struct Case {
        int unit;
        const char* typed;
        double resolution;
        const char* shown;
    };
    const Case cases[] = {
        {0, "20", 30.0, "30.00"},   {1, "5", 30.0, "11.81"},     {0, "5000", 4000.0, "4000.00"},
        {1, "2000", 4000.0, "1574.80"}, {0, "72", 72.0, "72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto e = Open(3000, 2000);
        qlmtest::Choose(e.get(), D::ID_RESOLUTION_UNIT, c.unit);
        Type(e.get(), D::ID_RESOLUTION, wxString::FromUTF8(c.typed));
        // An entry beyond the limits leaves the opening 300 in place until the focus goes; 72 is
        // accepted at once and so is left out. The exact comparison also shows that choosing a
        // unit does not round the stored value.
        if (c.resolution != 72.0)
            EXPECT_EQ(e->GetSettings().GetResolution(), 300.0) << "while typing";
        // Unlike the size fields, which go back to their former value, the resolution moves to the
        // nearest limit here.
        qlmtest::LoseFocus(e.get(), D::ID_RESOLUTION);
        EXPECT_NEAR(e->GetSettings().GetResolution(), c.resolution, 1e-9);
        EXPECT_EQ(Shown(e.get(), D::ID_RESOLUTION), wxString::FromUTF8(c.shown));
    }
}

TEST(ExportSettingsDlg, DocumentUnitsConvertTheShownLength)
{
    auto d = Open(3000, 2000);
    qlmtest::Choose(d.get(), D::ID_DOC_WIDTH_UNIT, 1);
    EXPECT_EQ(Shown(d.get(), D::ID_DOC_WIDTH), wxS("25.40"));
    // 2000 pixels are 6.667 in, or 16.93 cm, yet 16.94 is expected, since the unit choice converts
    // the rounded text on show: 6.67 x 2.54 = 16.9418.
    qlmtest::Choose(d.get(), D::ID_DOC_HEIGHT_UNIT, 1);
    EXPECT_EQ(Shown(d.get(), D::ID_DOC_HEIGHT), wxS("16.94"));
    // A scale then shows the document size in centimetres.
    Type(d.get(), D::ID_SCALE, wxS("50"));
    // 50 % leaves 1500 pixels, 5 in at 300 px/in, which are 12.70 cm.
    EXPECT_EQ(Shown(d.get(), D::ID_DOC_WIDTH), wxS("12.70"));
    qlmtest::Choose(d.get(), D::ID_DOC_WIDTH_UNIT, 0);
    EXPECT_EQ(Shown(d.get(), D::ID_DOC_WIDTH), wxS("5.00"));
    EXPECT_EQ(PixelSize(*d), std::make_pair(1500, 1000));
}

TEST(ExportSettingsDlg, TheQualityFieldAndSliderFollowEachOther)
{
    // The format decides whether the quality can be set: JPEG enables the field and the slider and
    // sets the flag, while png at the end of the test leaves both disabled.
    auto d = Open(1000, 800, EXPORT_SCOPE_MAP, wxS("JPEG"));
    auto* slider = qlmtest::FindChild<wxSlider>(d.get(), D::ID_QUALITY_SLIDER);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->IsEnabled());
    EXPECT_TRUE(Field(d.get(), D::ID_QUALITY)->IsEnabled());
    EXPECT_EQ(Shown(d.get(), D::ID_QUALITY), wxS("100"));
    EXPECT_EQ(d->GetSettings().GetJpegFlag(), 1);
    struct Case {
        const char* typed;
        int quality;
        const char* shown;
    };
    // Numbers are held within 0 to 100 and the field is rewritten, so 250 becomes 100; letters
    // count as 0 but stay on show.
    for (const Case& c : {Case{"40", 40, "40"}, Case{"250", 100, "100"}, Case{"-3", 0, "0"}, Case{"abc", 0, "abc"}}) {
        SCOPED_TRACE(c.typed);
        // Without this step the row with letters would start from the 0 left by the row before and
        // could not show that abc sets it.
        Type(d.get(), D::ID_QUALITY, wxS("55"));
        Type(d.get(), D::ID_QUALITY, wxString::FromUTF8(c.typed));
        EXPECT_EQ(d->GetSettings().GetQuality(), c.quality);
        EXPECT_EQ(slider->GetValue(), c.quality);
        EXPECT_EQ(Shown(d.get(), D::ID_QUALITY), wxString::FromUTF8(c.shown));
    }
    // wxSlider::SetValue sends no event, so the move is sent by hand; as a command event it
    // travels up from the slider to the dialog.
    slider->SetValue(70);
    wxCommandEvent moved(wxEVT_SLIDER, D::ID_QUALITY_SLIDER);
    moved.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(moved);
    EXPECT_EQ(d->GetSettings().GetQuality(), 70);
    EXPECT_EQ(Shown(d.get(), D::ID_QUALITY), wxS("70"));

    auto png = Open(1000, 800, EXPORT_SCOPE_MAP, wxS("png"));
    EXPECT_FALSE(qlmtest::FindChild<wxSlider>(png.get(), D::ID_QUALITY_SLIDER)->IsEnabled());
    EXPECT_FALSE(Field(png.get(), D::ID_QUALITY)->IsEnabled());
    EXPECT_EQ(png->GetSettings().GetJpegFlag(), 0);
}

TEST(ExportSettingsDlg, OkRefusesOutputsAboveTheLargestSize)
{
    // A refusal puts 23000 into one field: in these rows that of the longer side, and the width
    // where both sides are 90000.
    struct Case {
        int w, h;
        bool accepted;
        int field;  // shows 23000 when refused
    };
    const Case cases[] = {
        {23000, 23000, true, 0},
        {23001, 23000, false, D::ID_PIXEL_WIDTH},
        {20000, 26500, false, D::ID_PIXEL_HEIGHT},
        {90000, 90000, false, D::ID_PIXEL_WIDTH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format(wxS("%d x %d"), c.w, c.h).ToStdString());
        // The size comes in as the source size and is not typed, so it is the check at OK that has
        // to refuse it.
        auto d = Open(c.w, c.h, EXPORT_SCOPE_SELECTION);
        std::vector<wxString> messages;
        // Answers the message box in place of the user and keeps its text; each row has its own
        // hook and its own messages.
        qlmtest::UserHook hook([&](wxDialog* box) {
            messages.push_back(qlmtest::MessageOf(box));
            return int(wxID_OK);
        });
        const int answer = qlmtest::PressButton(d.get(), D::ID_OK);
        if (c.accepted) {
            EXPECT_EQ(answer, wxID_OK);
            EXPECT_TRUE(messages.empty());
            continue;
        }
        EXPECT_NE(answer, wxID_OK);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], wxS("Export size exceeds the max size supported by this version."));
        EXPECT_EQ(Shown(d.get(), c.field), wxS("23000"));
        // The refused size stays until a size field is edited.
        EXPECT_EQ(PixelSize(*d), std::make_pair(c.w, c.h));
    }
}

TEST(ExportSettingsDlg, TilesKeepTheirLengthAndStayUsableAtAnyResolution)
{
    auto d = Open(6000, 3000);
    EXPECT_FALSE(Field(d.get(), D::ID_TILE_WIDTH)->IsEnabled());
    qlmtest::Tick(d.get(), D::ID_TILING_SHOW, true);
    EXPECT_TRUE(d->GetSettings().IsTiled());
    EXPECT_TRUE(Field(d.get(), D::ID_TILE_WIDTH)->IsEnabled());
    EXPECT_EQ(Shown(d.get(), D::ID_TILE_WIDTH), wxS("5"));
    // The field holds a length and the settings hold pixels: 5 in at 300 px/in are 1500.
    EXPECT_EQ(d->GetSettings().GetTileWidth(), 1500);
    // The preview must report the same tiling as the dialog after each change.
    EXPECT_EQ(d->GetPreview()->GetSettings().IsTiled(), true);

    Type(d.get(), D::ID_TILE_WIDTH, wxS("2"));
    EXPECT_EQ(d->GetSettings().GetTileWidth(), 600);
    EXPECT_EQ(d->GetPreview()->GetSettings().GetTileWidth(), 600);
    // Below 100 pixels: refused, and leaving the field keeps the text.
    Type(d.get(), D::ID_TILE_HEIGHT, wxS("0.2"));
    // 0.2 in would be 60 pixels, so the height stays at 5 in, and it is this length, not the
    // refused text, that the later resolutions work from.
    EXPECT_EQ(d->GetSettings().GetTileHeight(), 1500);
    qlmtest::LoseFocus(d.get(), D::ID_TILE_HEIGHT);
    EXPECT_EQ(Shown(d.get(), D::ID_TILE_HEIGHT), wxS("0.2"));

    qlmtest::Choose(d.get(), D::ID_TILE_WIDTH_UNIT, 1);
    EXPECT_EQ(Shown(d.get(), D::ID_TILE_WIDTH), wxS("5.08"));
    // A new resolution keeps the tile at 2 in.
    Type(d.get(), D::ID_RESOLUTION, wxS("150"));
    // 2 in x 150 px/in = 300 for the width, and 5 in x 150 px/in = 750 for the height.
    EXPECT_EQ(d->GetSettings().GetTileWidth(), 300);
    EXPECT_EQ(d->GetSettings().GetTileHeight(), 750);
    // At 30 px/in a 2 in tile would be 60 pixels: held at the least size.
    Type(d.get(), D::ID_RESOLUTION, wxS("30"));
    EXPECT_EQ(d->GetSettings().GetTileWidth(), 100);
    // The height needs no lower bound here: 5 in x 30 px/in = 150.
    EXPECT_EQ(d->GetSettings().GetTileHeight(), 150);
    EXPECT_GE(d->GetPreview()->GetSettings().GetTileWidth(), 100);
}

TEST(ExportSettingsDlg, MultipleFilesAndTheLayersDialog)
{
    auto d = Open(1000, 800);
    qlmtest::Tick(d.get(), D::ID_MULTIPLE_FILES, true);
    EXPECT_FALSE(d->GetSettings().GetSingleFile());
    qlmtest::Tick(d.get(), D::ID_MULTIPLE_FILES, false);
    EXPECT_TRUE(d->GetSettings().GetSingleFile());

    std::vector<wxString> titles;
    {
        // Plays the user in the layers dialog and returns what its OK button answers. The
        // enclosing block ends this hook before the next one is set.
        qlmtest::UserHook hook([&](wxDialog* layers) {
            titles.push_back(layers->GetTitle());
            qlmtest::Tick(layers, CExportLayersDlg::LayerBoxId(EXPORT_LAYER_LANDMASSES), false);
            qlmtest::Tick(layers, CExportLayersDlg::ID_CHILDREN, false);
            return qlmtest::PressButton(layers, CExportLayersDlg::ID_OK);
        });
        qlmtest::PressButton(d.get(), D::ID_LAYERS);
    }
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], wxS("Export Layers"));
    // All bits but that of the landmasses are still set, so unticking one layer clears its own bit
    // and no other.
    EXPECT_EQ(d->GetSettings().GetLayerMask(), ~LayerBit(EXPORT_LAYER_LANDMASSES));
    EXPECT_FALSE(d->GetSettings().GetExportChildren());
    {
        // Cancelled after changes: the settings stay.
        qlmtest::UserHook hook([&](wxDialog* layers) {
            // Changed before the cancel, so a dialog that stored each tick at once instead of at
            // OK would be caught by the mask below.
            qlmtest::Tick(layers, CExportLayersDlg::ID_DUNGEON_ENABLE, false);
            return int(wxID_CANCEL);
        });
        qlmtest::PressButton(d.get(), D::ID_LAYERS);
    }
    EXPECT_EQ(d->GetSettings().GetLayerMask(), ~LayerBit(EXPORT_LAYER_LANDMASSES));
    EXPECT_FALSE(d->GetSettings().GetExportChildren());
}

TEST(ExportSettingsDlg, SelectionsAndAreasGetTheCompactLayoutAndSvgIsNeverTiled)
{
    // These scopes build a dialog without preview, layers button and tiling box, so those lookups
    // give null, while the size fields still work together.
    for (int scope : {EXPORT_SCOPE_SELECTION, EXPORT_SCOPE_AREA}) {
        auto d = Open(1000, 800, scope);
        EXPECT_EQ(qlmtest::FindChild<CExportPreviewStatic>(d.get(), D::ID_PREVIEW), nullptr);
        EXPECT_EQ(qlmtest::FindChild<wxButton>(d.get(), D::ID_LAYERS), nullptr);
        EXPECT_EQ(qlmtest::FindChild<wxCheckBox>(d.get(), D::ID_TILING_SHOW), nullptr);
        EXPECT_EQ(Shown(d.get(), D::ID_RESOLUTION), wxS("300.00"));
        Type(d.get(), D::ID_SCALE, wxS("50"));
        EXPECT_EQ(PixelSize(*d), std::make_pair(500, 400));
        // SVG asks nothing of the absent tiling controls.
        d->SetImageFormat(wxS("svg"));
    }
    // The map scope keeps the tiling controls for SVG but disables them, and the auto layout box
    // exists but is hidden.
    auto full = Open(1000, 800, EXPORT_SCOPE_MAP, wxS("svg"));
    EXPECT_NE(qlmtest::FindChild<CExportPreviewStatic>(full.get(), D::ID_PREVIEW), nullptr);
    auto* show = qlmtest::FindChild<wxCheckBox>(full.get(), D::ID_TILING_SHOW);
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->IsEnabled());
    EXPECT_FALSE(Field(full.get(), D::ID_TILE_WIDTH)->IsEnabled());
    EXPECT_FALSE(qlmtest::FindChild<wxCheckBox>(full.get(), D::ID_AUTO_LAYOUT)->IsShown());
}
