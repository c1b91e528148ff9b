// The map-wide switches and the projection options on the program's own
// main frame, as a user meets them: View > Show Shorelines, Map > Show
// Borders, Map > Projection Options..., Undo and Redo through them, and
// what a saved and reopened map keeps.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/TestDocument.h"
#include "document/TestFiles.h"
#include "map/MapBorder.h"
#include "map/MapProjection.h"
#include "ui/NewMapDlg.h"
#include "ui/ProjectionDlg.h"
#include "ui/wxComboSlider.h"
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewHost.h"

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "app/ProgramFrameTest.h"

namespace {

using qlmtest::PumpUntil;

constexpr int kUndo = 8023;
constexpr int kRedo = 8024;
constexpr int kProjectionOptions = 8080;

class MapWideSettings : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        ProgramFrameTest::SetUp();
        OpenFrame(wxSize(1000, 700));
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        qlmtest::Flush();
    }
    // The menu item as the menu bar shows it after the frame's update pass.
    bool Checked(int id)
    {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        return item && item->IsChecked();
    }
    CQLMView* NewMap()
    {
        qlmtest::UserHook user([](wxDialog* dialog) {
            dialog->InitDialog();
            return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
        });
        return NewMapThroughFileNew();
    }
};

TEST_F(MapWideSettings, ShorelinesBordersAndProjectionStepThroughUndoAndAreKept)
{
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    qlmtest::AddLandmass(*doc, 400, 400, 200, 200);

    // View > Show Shorelines: the effect goes off in one step.
    const bool shoreShown = doc->GetDocVars().GetShorelineSettings().GetShow();
    Command(ID_SHOW_SHORELINES);
    EXPECT_EQ(doc->GetDocVars().GetShorelineSettings().GetShow(), !shoreShown);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));

    // Map > Show Borders: checked and drawn, no step.
    const bool borderShown = doc->GetBorder().IsVisible();
    const int steps = doc->GetUndoHistory().GetNewest();
    Command(ID_SHOW_BORDERS);
    EXPECT_EQ(doc->GetBorder().IsVisible(), !borderShown);
    EXPECT_EQ(Checked(ID_SHOW_BORDERS), !borderShown);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps);

    // Map > Projection Options...: the same projection, a narrower
    // graticule; nothing is asked, the overlay shows.
    const int width = view->GetMapSettings().Size.GetWidth();
    const CProjectionSettings original = doc->GetDocVars().GetProjectionSettings();
    const int narrower = std::max(CProjectionDlg::kMinWidth, width - 200);
    int questions = 0;
    qlmtest::UserHook user([&](wxDialog* dialog) {
        if (dynamic_cast<wxMessageDialog*>(dialog)) {
            ++questions;
            return int(wxID_NO);
        }
        dialog->InitDialog();
        auto* field = qlmtest::FindChild<wxComboSlider>(dialog, ID_PROJECTION_WIDTH);
        EXPECT_NE(field, nullptr);
        if (field)
            field->SetValue(wxString::Format(wxS("%d px"), narrower));
        return qlmtest::PressButton(dialog, ID_PROJECTION_OK);
    });
    Command(kProjectionOptions);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(doc->GetDocVars().GetProjectionSettings().Width, narrower);
    EXPECT_TRUE(doc->GetProjection().IsShown());
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Projection"));

    // Another projection type asks first; answered No, the type is stored
    // and the items stay where they are.
    const Gdiplus::RectF landBefore = view->GetItemAt(view->GetItemCount() - 1)->GetBounds(false);
    qlmtest::UserHook robinson([&](wxDialog* dialog) {
        if (dynamic_cast<wxMessageDialog*>(dialog)) {
            ++questions;
            return int(wxID_NO);
        }
        dialog->InitDialog();
        qlmtest::Choose(dialog, ID_PROJECTION_TYPE, 3);
        return qlmtest::PressButton(dialog, ID_PROJECTION_OK);
    });
    Command(kProjectionOptions);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(doc->GetDocVars().GetProjectionSettings().ProjectionType, 3);
    const Gdiplus::RectF landAfter = view->GetItemAt(view->GetItemCount() - 1)->GetBounds(false);
    EXPECT_TRUE(landAfter.Equals(landBefore));

    // Undo and Redo step back through the projection and the shoreline.
    Command(kUndo);
    EXPECT_EQ(doc->GetDocVars().GetProjectionSettings().ProjectionType, 0);
    Command(kUndo);
    EXPECT_TRUE(doc->GetDocVars().GetProjectionSettings() == original);
    Command(kUndo);
    EXPECT_EQ(doc->GetDocVars().GetShorelineSettings().GetShow(), shoreShown);
    Command(kRedo);
    Command(kRedo);
    Command(kRedo);
    EXPECT_EQ(doc->GetDocVars().GetShorelineSettings().GetShow(), !shoreShown);
    const CProjectionSettings projection = doc->GetDocVars().GetProjectionSettings();
    EXPECT_EQ(projection.ProjectionType, 3);
    EXPECT_EQ(projection.Width, narrower);

    const qlmtest::TempFolder folder;
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        view = ReopenAfterSaving(view, folder.File(std::string("settings.") + extension));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        EXPECT_EQ(doc->GetDocVars().GetShorelineSettings().GetShow(), !shoreShown);
        EXPECT_TRUE(doc->GetDocVars().GetProjectionSettings() == projection);
    }
}

}  // namespace
