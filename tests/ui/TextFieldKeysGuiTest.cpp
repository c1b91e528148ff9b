// The keys every dialog answers alike while the program's frame runs:
// Return in a field presses the dialog's default button, Escape its cancel
// button; Ctrl+A and Tab select the text of a field. Each dialog runs its
// own modal loop on the screen and is played with keys sent through the X
// server.
#include "ui/TextFieldKeys.h"

#include "document/AtlavantDoc.h"
#include "render/DataFolders.h"
#include "ui/AddGuidelineDlg.h"
#include "ui/ArtManagerDlg.h"
#include "ui/ColorPaletteDlg.h"
#include "ui/ExportAreaDlg.h"
#include "ui/MapArea.h"
#include "ui/MetadataDlg.h"
#include "ui/NewListDlg.h"
#include "ui/NewMapDlg.h"
#include "ui/NewMapFromAreaDlg.h"
#include "ui/NewThemeDlg.h"
#include "ui/ProjectionDlg.h"
#include "ui/ReducePointsDlg.h"
#include "ui/RenameDlg.h"
#include "ui/ZoomToDlg.h"
#include "ui/wxComboSlider.h"

#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramFrameTest.h"

using qlmtest::PumpUntil;
using qlmtest::RealModalRun;

namespace {

// The window that takes the keys of a field: a combo control's own text.
wxWindow* KeyTarget(wxWindow* field)
{
    if (auto* combo = dynamic_cast<wxComboCtrl*>(field); combo && combo->GetTextCtrl())
        return combo->GetTextCtrl();
    return field;
}

// The field focused as a click does, then the key pressed.
void PressIn(wxWindow* field, int key, int modifiers = wxMOD_NONE)
{
    wxWindow* target = KeyTarget(field);
    target->SetFocus();
    // The toolkit names a combo control itself as the focus.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == target || wxWindow::FindFocus() == field; }));
    wxUIActionSimulator keys;
    keys.Char(key, modifiers);
}

// The dialog's modal run with one key pressed in a field: what ShowModal
// gives (RealModalRun::kLeftOpen when the key left it open).
int AnswerWithKey(wxDialog& dialog, int fieldId, int key)
{
    RealModalRun run([&](wxDialog* d) { return d == &dialog; },
                     [&](wxDialog* d) {
                         wxWindow* field = d->FindWindow(fieldId);
                         ASSERT_NE(field, nullptr) << fieldId;
                         PressIn(field, key);
                         PumpUntil([d] { return !d->IsModal(); });
                     });
    const int answer = dialog.ShowModal();
    EXPECT_TRUE(run.Ran());
    return answer;
}

class DialogKeys : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        ProgramFrameTest::SetUp();
        char pattern[] = "/tmp/qlm-dialog-keys-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = wxString::FromUTF8(pattern);
        m_oldUser = GetUserDataFolder();
        SetUserDataFolder(m_folder + wxS("/data"));
        OpenFrame(wxSize(1000, 700), wxPoint(0, 0));
        // The frame's start has run: nothing raises it over a dialog later.
        ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
        qlmtest::Flush();
    }
    void TearDown() override
    {
        ProgramFrameTest::TearDown();
        SetUserDataFolder(m_oldUser);
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }

    wxString m_folder;

private:
    wxString m_oldUser;
};

CMapArea SomeArea()
{
    CMapArea area;
    area.SetMapWidth(2000);
    area.SetMapHeight(1500);
    area.SetX(100);
    area.SetY(100);
    area.SetWidth(1000);
    area.SetHeight(800);
    area.SetScale(100.0f);
    return area;
}

}  // namespace

// Return in a field presses the default button (OK, whatever its id) and
// Escape the cancel button, in dialogs of every make: text fields, combo
// sliders, a field that takes Return itself (the projection's width), a
// dialog without either button.
TEST_F(DialogKeys, ReturnPressesTheDefaultButtonAndEscapeCancelsInEveryDialog)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<wxDialog>()> make;
        int field;
        bool hasOk = true;
    };
    const Case cases[] = {
        {"rename",
         [] {
             auto d = std::make_unique<CRenameDlg>(0, nullptr);
             d->SetItemName(wxS("Fenland"));
             return d;
         },
         ID_RENAME_NAME},
        {"reduce points", [] { return std::make_unique<CReducePointsDlg>(0, nullptr); }, ID_REDUCE_POINTS_RANGE},
        {"new palette",
         [] {
             auto d = std::make_unique<CNewThemeDlg>(0, nullptr);
             d->SetMode(CNewThemeDlg::Palette);
             return d;
         },
         ID_NEWTHEME_NAME},
        {"new list",
         [] {
             auto d = std::make_unique<CNewListDlg>(0, nullptr);
             qlmtest::FindChild<wxTextCtrl>(d.get(), ID_NEWLIST_NAME)->SetValue(wxS("Trees"));
             return d;
         },
         ID_NEWLIST_NAME},
        {"metadata", [] { return std::make_unique<CMetadataDlg>(0, nullptr); }, ID_METADATA_TITLE},
        {"zoom",
         [] {
             return std::make_unique<CZoomToDlg>(0, nullptr, ID_ZOOM_TO_DLG, wxS("Zoom"), wxDefaultPosition,
                                                 wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
         },
         ID_ZOOM_TO_ENTRY},
        {"guideline",
         [] {
             auto d = std::make_unique<CAddGuidelineDlg>(0, nullptr, ID_ADD_GUIDELINE_DLG, wxS("Add Guideline"),
                                                         wxDefaultPosition, wxSize(400, 300),
                                                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
             d->SetMapSize(wxSize(2000, 1500));
             return d;
         },
         ID_ADD_GUIDELINE_POSITION},
        {"projection",
         [] {
             auto d = std::make_unique<CProjectionDlg>(0, 0, nullptr);
             d->SetMapSize(2000, 1500);
             return d;
         },
         ID_PROJECTION_WIDTH},
        {"new map from area",
         [] {
             auto d = std::make_unique<CNewMapFromAreaDlg>(0, nullptr);
             d->SetArea(SomeArea());
             return d;
         },
         CNewMapFromAreaDlg::ID_NAME},
        {"export area",
         [] {
             auto d = std::make_unique<CExportAreaDlg>(0, nullptr);
             d->SetArea(SomeArea());
             return d;
         },
         CExportAreaDlg::ID_X},
        {"colour palette",
         [] {
             return std::make_unique<CColorPaletteDlg>(0, 0, nullptr, ID_COLOR_PALETTE_DLG, wxS("Color Palette"),
                                                       wxDefaultPosition, wxSize(400, 300),
                                                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
         },
         ID_COLOR_PALETTE_HUE},
        // No OK and no Cancel: Escape closes it as its close box does.
        {"art manager", [] { return std::make_unique<CArtManagerDlg>(0, 0, nullptr); }, ID_ART_TREE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [key, answer] : {std::pair{int(WXK_RETURN), int(wxID_OK)}, {WXK_ESCAPE, wxID_CANCEL}}) {
            if (key == WXK_RETURN && !c.hasOk)
                continue;
            std::unique_ptr<wxDialog> dialog = c.make();
            EXPECT_EQ(AnswerWithKey(*dialog, c.field, key), answer) << (key == WXK_RETURN ? "Return" : "Escape");
        }
    }
}

// File > New: Return in the map's name makes the map of that name.
TEST_F(DialogKeys, ReturnInTheNewMapDialogMakesTheMap)
{
    RealModalRun run([](wxDialog* d) { return dynamic_cast<CNewMapDlg*>(d) != nullptr; },
                     [](wxDialog* d) {
                         auto* name = qlmtest::FindChild<wxTextCtrl>(d, CNewMapDlg::ID_NAME);
                         ASSERT_NE(name, nullptr);
                         name->SetValue(wxS("Fenland"));
                         PressIn(name, WXK_RETURN);
                         PumpUntil([d] { return !d->IsModal(); });
                     });
    CQLMView* view = NewMapThroughFileNew();
    ASSERT_TRUE(run.Ran());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetMapDocument()->GetTitle(), wxS("Fenland"));
}
