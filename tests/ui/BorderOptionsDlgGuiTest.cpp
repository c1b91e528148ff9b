// The Border Options dialog and its preview: the number fields (typing,
// the range message at focus loss, the margin limits), the rule that
// something stays shown, the controls of a hidden line, opaque colours, the
// frame and corner lists read from the Borders folders, and the preview's
// ground and margins.
#include "ui/BorderOptionsDlg.h"
#include "ui/BorderPreviewStatic.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/TextureSample.h"
#include "ui/ThemeColors.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

using qlmtest::UserHook;

// The dialog as the view sets it up, initialised as when it opens; the
// message boxes it shows are answered OK and collected as "message |
// caption".
class BorderDialog : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
    }
    void Open(const CMapBorder& border, int width = 800, int height = 600, int theme = 0)
    {
        dialog = new CBorderOptionsDlg(theme, 0, nullptr);
        dialog->SetBorder(border);
        dialog->SetMapSize(width, height);
        dialog->SetLibraries(nullptr, nullptr, nullptr);
        dialog->InitDialog();
    }
    template <class T>
    T* Control(int id)
    {
        return qlmtest::FindChild<T>(dialog, id);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(id); }
    void Tick(int id, bool on)
    {
        wxCheckBox* box = Control<wxCheckBox>(id);
        ASSERT_NE(box, nullptr) << id;
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(on);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    // Types the text and leaves the field.
    void Type(int id, const wxString& text, bool leave = true)
    {
        wxComboSlider* field = Field(id);
        ASSERT_NE(field, nullptr) << id;
        field->SetValue(text);
        if (!leave)
            return;
        wxFocusEvent event(wxEVT_KILL_FOCUS, id);
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    }

    CBorderOptionsDlg* dialog = nullptr;
    std::vector<wxString> messages;
    UserHook answers{wxID_OK, [this](wxDialog* box) {
                         messages.push_back(qlmtest::MessageOf(box) + wxS(" | ") + box->GetTitle());
                     }};
};

}  // namespace

// Each field: what typing stores at once, and what leaving it after an
// out-of-range value shows and stores.
TEST_F(BorderDialog, FieldsTakeValuesInRangeWhileTypingAndClampOthersWithTheirMessage)
{
    struct Case {
        int id;
        const char* typed;
        std::function<int(const CMapBorder&)> value;
        int whileTyping;  // the stored value before the field is left
        int afterwards;
        const char* text;
        const char* message;  // empty: none
    };
    const Case cases[] = {
        {ID_BORDER_LINE_SIZE, "150", [](const CMapBorder& b) { return b.GetLineSize(); }, 10, 100, "100 px",
         "A value between 5 px and 100 px is required. Replaced with closest value. | Invalid Value"},
        {ID_BORDER_LINE_SIZE, "25", [](const CMapBorder& b) { return b.GetLineSize(); }, 25, 25, "25 px", ""},
        {ID_BORDER_MARGIN_X, "abc", [](const CMapBorder& b) { return b.GetMarginX(); }, 0, 0, "0 px", ""},
        {ID_BORDER_MARGIN_Y, "999", [](const CMapBorder& b) { return b.GetMarginY(); }, 7, 290, "290 px",
         "A value between 0 px and 290 px is required. Replaced with closest value. | Invalid Value"},
        {ID_BORDER_TEXTURE_OPACITY, "-5", [](const CMapBorder& b) { return b.GetTexture().GetOpacity(); }, 50, 1,
         "1%", "A value between 1% and 100% is required. Replaced with closest value. | Quillmere"},
        {ID_BORDER_TEXTURE_SCALE, "5", [](const CMapBorder& b) { return b.GetTexture().GetScale(); }, 100, 10,
         "10%", "A value between 10% and 200% is required. Replaced with closest value. | Quillmere"},
        {ID_BORDER_FRAME_SCALE, "501", [](const CMapBorder& b) { return b.GetFrameScale(); }, 100, 500, "500%",
         "A value between 5% and 500% is required. Replaced with closest value. | Invalid Value"},
        {ID_BORDER_CORNER_SCALE, "4", [](const CMapBorder& b) { return b.GetCornerScale(); }, 100, 5, "5%",
         "A value between 5% and 500% is required. Replaced with closest value. | Invalid Value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CMapBorder border;
        border.SetShowMargin(true);
        border.SetMarginX(12);
        border.SetMarginY(7);
        CTextureProp texture = border.GetTexture();
        texture.SetShow(true);
        border.SetTexture(texture);
        Open(border);
        messages.clear();
        Type(c.id, wxString::FromUTF8(c.typed), false);
        EXPECT_EQ(c.value(dialog->GetBorder()), c.whileTyping);
        EXPECT_EQ(c.value(dialog->GetPreview()->GetBorder()), c.whileTyping) << "the preview shows what is stored";
        Type(c.id, Field(c.id)->GetValue());
        EXPECT_EQ(c.value(dialog->GetBorder()), c.afterwards);
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.text));
        if (*c.message)
            EXPECT_EQ(messages, std::vector<wxString>{wxString::FromUTF8(c.message)});
        else
            EXPECT_TRUE(messages.empty());
        dialog->Destroy();
        dialog = nullptr;
    }
}

// width / 2 (and height / 2) less the line size while the line is shown,
// never below 0; a stored margin beyond the limit comes down to it. A typed
// line size moves the limits.
TEST_F(BorderDialog, MarginLimitsFollowTheMapSizeAndTheLine)
{
    Open(CMapBorder(), 1001, 600);
    EXPECT_EQ(dialog->GetMarginXLimit(), 490);
    EXPECT_EQ(dialog->GetMarginYLimit(), 290);
    Type(ID_BORDER_LINE_SIZE, wxS("50"), false);
    EXPECT_EQ(dialog->GetMarginXLimit(), 450);
    EXPECT_EQ(dialog->GetMarginYLimit(), 250);
    dialog->Destroy();

    CMapBorder hidden;
    hidden.SetShowLine(false);
    hidden.SetShowFrame(true);
    Open(hidden, 1001, 600);
    EXPECT_EQ(dialog->GetMarginXLimit(), 500);
    EXPECT_EQ(dialog->GetMarginYLimit(), 300);
    dialog->Destroy();

    Open(CMapBorder(), 15, 600);
    EXPECT_EQ(dialog->GetMarginXLimit(), 0);
    dialog->Destroy();

    CMapBorder wide;
    wide.SetShowMargin(true);
    wide.SetMarginX(400);
    Open(wide, 600, 600);
    EXPECT_EQ(dialog->GetBorder().GetMarginX(), 290);
    EXPECT_EQ(Field(ID_BORDER_MARGIN_X)->GetValue(), wxS("290 px"));
}

TEST_F(BorderDialog, TheLastShownOfLineFrameAndCornerCannotBeHidden)
{
    Open(CMapBorder());
    Tick(ID_BORDER_SHOW_LINE, false);
    EXPECT_TRUE(Control<wxCheckBox>(ID_BORDER_SHOW_LINE)->GetValue());
    EXPECT_TRUE(dialog->GetBorder().GetShowLine());
    EXPECT_TRUE(dialog->GetPreview()->GetBorder().GetShowLine());

    Tick(ID_BORDER_SHOW_CORNER, true);
    Tick(ID_BORDER_SHOW_LINE, false);
    EXPECT_FALSE(dialog->GetBorder().GetShowLine());
    Tick(ID_BORDER_SHOW_CORNER, false);
    EXPECT_TRUE(dialog->GetBorder().GetShowCorner());
    EXPECT_TRUE(Control<wxCheckBox>(ID_BORDER_SHOW_CORNER)->GetValue());
}

// With the line hidden its texture and outline controls are all disabled;
// shown again they take their states from the border. Colours show opaque
// and keep their alpha until the user picks one.
TEST_F(BorderDialog, AHiddenLineDisablesItsTextureAndOutlineAndColoursShowOpaque)
{
    CMapBorder border;
    border.SetShowFrame(true);
    border.SetShowOutline(true);
    border.SetLineColor(0x80336699u);
    Open(border);
    auto* lineColour = Control<wxColourPickerInvalidCtrl>(ID_BORDER_LINE_COLOR);
    ASSERT_NE(lineColour, nullptr);
    EXPECT_EQ(lineColour->GetColour(), wxColour(0x33, 0x66, 0x99));
    EXPECT_EQ(lineColour->GetColour().Alpha(), 255);
    EXPECT_EQ(dialog->GetBorder().GetLineColor(), 0x80336699u);

    const int lineControls[] = {ID_BORDER_LINE_SIZE,      ID_BORDER_LINE_STYLE,    ID_BORDER_LINE_COLOR,
                                ID_BORDER_SHOW_TEXTURE,   ID_BORDER_TEXTURE_SAMPLE, ID_BORDER_TEXTURE_SCALE,
                                ID_BORDER_TEXTURE_OPACITY, ID_BORDER_BLEND_MODE,   ID_BORDER_SHOW_OUTLINE,
                                ID_BORDER_OUTLINE_COLOR};
    Tick(ID_BORDER_SHOW_LINE, false);
    for (int id : lineControls)
        EXPECT_FALSE(dialog->FindWindow(id)->IsEnabled()) << id;
    Tick(ID_BORDER_SHOW_LINE, true);
    EXPECT_TRUE(dialog->FindWindow(ID_BORDER_SHOW_OUTLINE)->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(ID_BORDER_OUTLINE_COLOR)->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(ID_BORDER_SHOW_TEXTURE)->IsEnabled());
    EXPECT_FALSE(dialog->FindWindow(ID_BORDER_TEXTURE_SCALE)->IsEnabled()) << "the texture is off";

    lineColour->SetColour(wxColour(10, 20, 30));
    wxColourPickerEvent picked(lineColour, ID_BORDER_LINE_COLOR, wxColour(10, 20, 30));
    lineColour->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(dialog->GetBorder().GetLineColor(), 0xFF0A141Eu);
}

TEST_F(BorderDialog, TheDarkThemeReachesTheTexturesControlsThreeLevelsDown)
{
    Open(CMapBorder(), 800, 600, 1);
    const wxColour background = CThemeColors::GetWindowBackground(1);
    EXPECT_EQ(dialog->GetBackgroundColour(), background);
    EXPECT_EQ(dialog->FindWindow(ID_BORDER_SHOW_TEXTURE)->GetBackgroundColour(), background);
    EXPECT_EQ(dialog->FindWindow(ID_BORDER_SHOW_MARGIN)->GetForegroundColour(), CThemeColors::GetTextColour(1));
}

// The preview: black ground under a light line, white under a dark or mid
// grey one, and the margins inside the window.
TEST(BorderPreviewStatic, TheGroundFollowsTheLineColourAndMarginsAreOffsets)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("preview"));
    auto* preview = new CBorderPreviewStatic(frame, ID_BORDER_PREVIEW, wxDefaultPosition, wxSize(200, 150));
    const struct {
        uint32_t line;
        uint32_t ground;
    } cases[] = {{0xFFFFFFFFu, 0xFF000000u}, {0xFF808080u, 0xFFFFFFFFu}, {0xFF000000u, 0xFFFFFFFFu},
                 {0xFF979797u, 0xFF000000u}};
    for (const auto& c : cases) {
        CMapBorder border;
        border.SetLineColor(c.line);
        border.SetShowMargin(true);
        border.SetMarginX(20);
        border.SetMarginY(10);
        preview->SetBorder(border);
        std::unique_ptr<Gdiplus::Bitmap> shown = preview->RenderPreview(wxSize(200, 150));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(qlmtest::PixelAt(*shown, 19, 75), c.ground) << std::hex << c.line;
        EXPECT_EQ(qlmtest::PixelAt(*shown, 20, 75), c.line) << std::hex << c.line;
        EXPECT_EQ(qlmtest::PixelAt(*shown, 100, 9), c.ground);
        EXPECT_EQ(qlmtest::PixelAt(*shown, 100, 10), c.line);
        EXPECT_EQ(qlmtest::PixelAt(*shown, 100, 75), c.ground);
    }
    frame->Destroy();
}

namespace {

// A data root whose Borders folder holds, in "Frames": PIC.PNG, a.jpg,
// b.svg, notes.txt, a broken z.png and a subfolder with a picture; in
// "Corners": one picture.
class BorderLists : public BorderDialog {
protected:
    void SetUp() override
    {
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        const std::filesystem::path frames = root.Path() / "Borders" / "Frames";
        std::filesystem::create_directories(frames / "sub");
        std::filesystem::create_directories(root.Path() / "Borders" / "Corners");
        qlmtest::WritePng(root.File("Borders/Frames/PIC.PNG"), 40, 10);
        qlmtest::WritePng(root.File("Borders/Frames/a.jpg"), 40, 10);
        qlmtest::WritePng(root.File("Borders/Frames/sub/inner.png"), 40, 10);
        qlmtest::WriteBytes(root.FileBytes("Borders/Frames/b.svg"), "<svg/>");
        qlmtest::WriteBytes(root.FileBytes("Borders/Frames/notes.txt"), "notes");
        qlmtest::WriteBytes(root.FileBytes("Borders/Frames/z.png"), "not a picture");
        qlmtest::WritePng(root.File("Borders/Corners/c.png"), 20, 20);
        SetDataRoot(root.File(""));
        SetUserDataFolder(root.File(""));
    }
    void TearDown() override
    {
        BorderDialog::TearDown();
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
    }
    long Selected(int id)
    {
        return Control<wxListCtrl>(id)->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }

    qlmtest::TempFolder root;
    wxString m_oldRoot, m_oldUser;
};

}  // namespace

TEST_F(BorderLists, RasterFilesOfTheFolderAreListedInNameOrderAndTheStoredOneSelected)
{
    CMapBorder border;
    border.SetShowFrame(true);
    border.SetFrameImage(wxS("a.jpg"));
    Open(border);
    const std::vector<wxString> frames{wxS("PIC.PNG"), wxS("a.jpg"), wxS("z.png")};
    EXPECT_EQ(dialog->GetFrameNames(), frames);
    EXPECT_EQ(Control<wxListCtrl>(ID_BORDER_FRAME_LIST)->GetItemCount(), 3) << "the broken file keeps its place";
    EXPECT_EQ(Selected(ID_BORDER_FRAME_LIST), 1);
    EXPECT_EQ(dialog->GetBorder().GetFrameImage(), wxS("a.jpg"));
    EXPECT_EQ(dialog->GetBorder().GetImageType(), wxString());
    EXPECT_EQ(dialog->GetCornerNames(), std::vector<wxString>{wxS("c.png")});
    EXPECT_EQ(Control<wxListCtrl>(ID_BORDER_CORNER_LIST)->GetItemCount(), 0) << "the corner is hidden";

    // Choosing an entry stores its name; an index outside the list does
    // nothing.
    for (long index : {2L, 7L, -1L}) {
        wxListEvent choose(wxEVT_LIST_ITEM_SELECTED, ID_BORDER_FRAME_LIST);
        choose.m_itemIndex = index;
        dialog->GetEventHandler()->ProcessEvent(choose);
    }
    EXPECT_EQ(dialog->GetBorder().GetFrameImage(), wxS("z.png"));
    EXPECT_EQ(dialog->GetBorder().GetImageType(), wxS("png"));
    EXPECT_EQ(dialog->GetPreview()->GetBorder().GetFrameImage(), wxS("z.png"));

    // Hidden, the list empties; shown again it reselects the stored name.
    Tick(ID_BORDER_SHOW_FRAME, false);
    EXPECT_EQ(Control<wxListCtrl>(ID_BORDER_FRAME_LIST)->GetItemCount(), 0);
    Tick(ID_BORDER_SHOW_FRAME, true);
    EXPECT_EQ(Selected(ID_BORDER_FRAME_LIST), 2);
}

// A stored name that matches no file (letter case counts) gives way to the
// first file, and the image type becomes "png" whatever that file is.
TEST_F(BorderLists, AnUnknownStoredNameTakesTheFirstFile)
{
    CMapBorder border;
    border.SetShowCorner(true);
    border.SetCornerImage(wxS("C.PNG"));
    Open(border);
    EXPECT_EQ(dialog->GetBorder().GetCornerImage(), wxS("c.png"));
    EXPECT_EQ(dialog->GetBorder().GetImageType(), wxS("png"));
    EXPECT_EQ(Selected(ID_BORDER_CORNER_LIST), 0);
}
