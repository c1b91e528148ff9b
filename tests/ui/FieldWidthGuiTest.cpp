// Fields sized for the longest value they show: each listed field of the
// colour palette, new-map and art manager dialogs leaves room for its
// longest text in its own font, the texture picker's names and the palette
// grid's columns are never cut at their list's edge, the palette has its
// Cancel and the art manager keeps no empty band where its New Folder box
// was.
#include "ui/FieldWidth.h"

#include "document/TestFiles.h"
#include "render/PictureCanvas.h"
#include "ui/ArtManagerDlg.h"
#include "ui/ColorPaletteDlg.h"
#include "ui/ExportSettingsDlg.h"
#include "ui/NewMapDlg.h"
#include "map/MapSettings.h"
#include "ui/ProjectionDlg.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSet.h"
#include "ui/wxComboSlider.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

using qlmtest::PumpUntil;

namespace {

constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// How many pixels of text the field shows beside its frame: a combo
// control's own text field, measured without the toolkit's margins.
int TextRoom(wxWindow* field)
{
    wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(field);
    if (auto* combo = dynamic_cast<wxComboCtrl*>(field))
        text = combo->GetTextCtrl();
    if (!text)
        return -1;
    return text->GetSize().x - text->GetSizeFromTextSize(0).x;
}

void ExpectRoomFor(wxWindow* dialog, int id, const wxString& longest)
{
    wxWindow* field = dialog->FindWindow(id);
    ASSERT_NE(field, nullptr) << id;
    EXPECT_GE(TextRoom(field), field->GetTextExtent(longest).x) << id << " \"" << longest << "\"";
}

// Shown and laid out as the user sees it, its fields fitted on the screen.
void ShowLaidOut(wxWindow* dialog)
{
    dialog->Show();
    dialog->Raise();
    PumpUntil([dialog] { return dialog->IsShownOnScreen() && !FieldsStillToFit(*dialog); });
    qlmtest::Flush();
}

// The items of the list that start inside its client area and do not end
// there: cut at its right edge.
std::vector<long> ItemsCutAtTheEdge(wxListCtrl* list)
{
    std::vector<long> cut;
    const int width = list->GetClientSize().x;
    for (long i = 0; i < list->GetItemCount(); ++i) {
        wxRect cell;
        if (list->GetItemRect(i, cell) && cell.x < width && (cell.x < 0 || cell.GetRight() >= width))
            cut.push_back(i);
    }
    return cut;
}

}  // namespace

TEST(FieldWidthGuiTest, TheColourPalettesFieldsAndGridShowTheirLongestValuesWhole)
{
    CColorPaletteDlg dialog(0, 0, nullptr, ID_COLOR_PALETTE_DLG, wxS("Color Palette"), wxDefaultPosition,
                            wxSize(400, 300), kDialogStyle);
    dialog.SetPalettes({{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}}, {wxS("Default")});
    ShowLaidOut(&dialog);
    const std::pair<int, const char*> fields[] = {
        {ID_COLOR_PALETTE_HUE, "359"},   {ID_COLOR_PALETTE_SATURATION, "100"}, {ID_COLOR_PALETTE_LUMINANCE, "100"},
        {ID_COLOR_PALETTE_RED, "255"},   {ID_COLOR_PALETTE_GREEN, "255"},      {ID_COLOR_PALETTE_BLUE, "255"},
        {ID_COLOR_PALETTE_HEX, "DDDDDD"}, {ID_COLOR_PALETTE_HEX, "FFFFFF"},    {ID_COLOR_PALETTE_HEX, "808080"},
    };
    for (const auto& [id, longest] : fields)
        ExpectRoomFor(&dialog, id, wxString::FromUTF8(longest));
    // The grid shows whole columns of its 300 cells.
    EXPECT_EQ(ItemsCutAtTheEdge(dialog.GetColorList()), std::vector<long>{});
    // Beside OK, a Cancel that leaves the colour.
    auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->IsShownOnScreen());
    dialog.Hide();
}

TEST(FieldWidthGuiTest, TheNewMapSizeFieldsHoldTheirLongestValues)
{
    CNewMapDlg dialog(0, 0, nullptr, CNewMapDlg::kDialogId, wxS("New Map"));
    ShowLaidOut(&dialog);
    // The largest map in pixels and, at the lowest resolution, in
    // millimetres; the highest resolution.
    for (const char* side : {"3750.00", "20000.00", "50800.00"}) {
        ExpectRoomFor(&dialog, CNewMapDlg::ID_WIDTH, wxString::FromUTF8(side));
        ExpectRoomFor(&dialog, CNewMapDlg::ID_HEIGHT, wxString::FromUTF8(side));
    }
    ExpectRoomFor(&dialog, CNewMapDlg::ID_RESOLUTION, wxS("5000.00"));
    dialog.Hide();
}

TEST(FieldWidthGuiTest, TheArtManagersNewFolderBoxHoldsItsNamesAndLeavesNoGapWhenClosed)
{
    CArtManagerDlg dialog(0, 0, nullptr);
    dialog.InitDialog();
    ShowLaidOut(&dialog);
    // Closed, the dialog is as tall as what it shows.
    EXPECT_LE(dialog.GetClientSize().y, dialog.GetSizer()->GetMinSize().y);
    const int closedHeight = dialog.GetSize().y;

    EXPECT_EQ(qlmtest::PressButton(&dialog, ID_ART_NEW_FOLDER), wxID_NONE);
    qlmtest::Flush();
    ExpectRoomFor(&dialog, ID_ART_FOLDER_NAME, wxS("New Category"));
    ExpectRoomFor(&dialog, ID_ART_FOLDER_NAME, wxS("New Texture"));
    EXPECT_GE(dialog.GetArtSetCombo()->GetSize().x, FieldSizeFor(*dialog.GetArtSetCombo(), wxS("New Art Set")).x);
    // One Close: the box's own button cancels it.
    std::vector<int> closeButtons;
    for (int id : {ID_ART_CLOSE_BOX, ID_ART_CLOSE})
        if (auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id)); button && button->GetLabel() == wxS("Close"))
            closeButtons.push_back(id);
    EXPECT_EQ(closeButtons, std::vector<int>{ID_ART_CLOSE});

    EXPECT_EQ(qlmtest::PressButton(&dialog, ID_ART_CLOSE_BOX), wxID_NONE);
    qlmtest::Flush();
    EXPECT_EQ(dialog.GetSize().y, closedHeight);
    dialog.Hide();
}

TEST(FieldWidthGuiTest, TheTexturePickerShowsEveryNameWhole)
{
    qlmtest::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Cartography");
    for (const char* name : {"Cobbles", "Forest Floor", "Grass", "Water Ripples In The Morning Light", "Wood"})
        qlmtest::WritePng(folder.File(std::string("Cartography/") + name + ".png"), 8, 8,
                          [](int, int) { return 0xFF808080u; });
    std::vector<std::unique_ptr<CTextureSet>> sets;
    sets.push_back(std::make_unique<CTextureSet>());
    sets.back()->SetNameFromPath(folder.File("Cartography"));
    sets.back()->SetFolderPath(folder.File("Cartography"));

    auto* picker = wxDynamicCast(wxCreateDynamicObject(wxS("CTexturePickerDlg")), CTexturePickerDlg);
    picker->SetTextureSets(&sets);
    picker->Create(nullptr, ID_TEXTURE_PICKER_DLG, wxS("Texture Picker"), wxDefaultPosition, wxSize(380, 300),
                   CTexturePickerDlg::kStyle);
    picker->SelectTextureSet(0);
    ShowLaidOut(picker);
    wxListCtrl* list = picker->GetPictureList();
    ASSERT_EQ(list->GetItemCount(), 5);
    // The last picture chosen scrolls into view; still no name is cut.
    picker->SelectTexture(4);
    qlmtest::Flush();
    for (long i = 0; i < list->GetItemCount(); ++i) {
        wxRect cell;
        ASSERT_TRUE(list->GetItemRect(i, cell));
        EXPECT_GE(cell.x, 0) << list->GetItemText(i);
        EXPECT_LT(cell.GetRight(), list->GetClientSize().x) << list->GetItemText(i);
        EXPECT_GE(cell.width, list->GetTextExtent(list->GetItemText(i)).x) << list->GetItemText(i);
    }
    picker->ReleaseImages();
    picker->Destroy();
}

// The export's Scale, Quality, pixel, document size and resolution fields
// and the projection's Width, line and label fields show their longest
// values whole: a scale of four digits with its decimals, a projection as
// wide as the widest map, "100%".
TEST(FieldWidthGuiTest, TheExportAndProjectionFieldsShowTheirLongestValuesWhole)
{
    {
        CExportSettingsDlg dialog(0, EXPORT_SCOPE_MAP, nullptr);
        dialog.SetSettings(CExportSettings());
        dialog.SetMapSize({8000, 6000});
        ShowLaidOut(&dialog);
        wxWindow* scale = dialog.FindWindow(CExportSettingsDlg::ID_SCALE);
        ASSERT_NE(scale, nullptr);
        ExpectRoomFor(&dialog, CExportSettingsDlg::ID_SCALE, WidestDigits(*scale, wxS("1000.00")));
        ExpectRoomFor(&dialog, CExportSettingsDlg::ID_QUALITY, WidestDigits(*scale, wxS("100")));
        // Pixels of the largest export; a resolution ("300.00") and a
        // document size of four digits and two decimals.
        for (int id : {CExportSettingsDlg::ID_PIXEL_WIDTH, CExportSettingsDlg::ID_PIXEL_HEIGHT})
            ExpectRoomFor(&dialog, id, WidestDigits(*scale, wxString::Format(wxS("%d"), CExportSettingsDlg::kMaxPixels)));
        for (int id : {CExportSettingsDlg::ID_DOC_WIDTH, CExportSettingsDlg::ID_DOC_HEIGHT,
                       CExportSettingsDlg::ID_RESOLUTION})
            ExpectRoomFor(&dialog, id, WidestDigits(*scale, wxS("0000.00")));
        dialog.Hide();
    }
    {
        CProjectionDlg dialog(0, 0, nullptr);
        dialog.SetSettings(CProjectionSettings());
        dialog.SetMapSize(kMaxMapSizePx, kMaxMapSizePx);
        dialog.InitDialog();
        ShowLaidOut(&dialog);
        wxWindow* width = dialog.FindWindow(ID_PROJECTION_WIDTH);
        ASSERT_NE(width, nullptr);
        ExpectRoomFor(&dialog, ID_PROJECTION_WIDTH,
                      WidestDigits(*width, wxString::Format(wxS("%d px"), kMaxMapSizePx)));
        for (int id : {ID_PROJECTION_LINE_OPACITY, ID_PROJECTION_LABEL_OPACITY})
            ExpectRoomFor(&dialog, id, WidestDigits(*width, wxS("100%")));
        ExpectRoomFor(&dialog, ID_PROJECTION_LINE_WIDTH, WidestDigits(*width, wxS("10 px")));
        dialog.Hide();
    }
}
