// Edit > "Rename...": the selected item takes the name typed in the rename
// dialog (answered through the dialog hook), the layers tree is told and
// one undo step brings the old name back.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "ui/RenameDlg.h"
#include "view/ItemNames.h"
#include "view/ViewCommandIds.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/textctrl.h>

#include <limits>

#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using qlmtest::Flush;
using qlmtest::Settle;

namespace {

class RenameTest : public qlmtest::MapFrameTest {
protected:
    // Making the map sends events of its own. They are let through first and then cleared, so that
    // Renamed() sees only what the test causes. ASSERT_NE leaves just this method, not the test
    // that called it.
    void Open()
    {
        view = m_frame->NewMap(wxSize(600, 400));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        Settle();
        Flush();
        m_frame->ClearEvents();
    }
    // Selects the landmass itself and none of its children: a point at minus infinity lies in no
    // outline. The point is set in a copy of the context, so the view's own cursor stays as it
    // was.
    void SelectWhole(CLandmassItem* land)
    {
        CViewContext context(view->GetViewContext());
        const auto inf = std::numeric_limits<Gdiplus::REAL>::infinity();
        context.CursorPoint = PointF(-inf, -inf);
        land->SetSelected(true, context.CursorPoint, context);
    }
    // Runs the command with the dialog answered: the field's text replaced
    // by typed (unless null), then the button.
    std::vector<wxString> Rename(const wxChar* typed, int button)
    {
        // Takes one entry per dialog, holding the field's text before it is replaced. The result
        // therefore shows which name the dialog offered, and an empty list means no dialog opened.
        std::vector<wxString> shown;
        qlmtest::UserHook hook(button, [&](wxDialog* dialog) {
            auto* rename = dynamic_cast<CRenameDlg*>(dialog);
            ASSERT_NE(rename, nullptr);
            shown.push_back(rename->GetNameField()->GetValue());
            if (typed)
                rename->GetNameField()->SetValue(typed);
        });
        wxCommandEvent command(wxEVT_MENU, ID_RENAME);
        view->Commands().Names().OnRename(command);
        Flush();
        return shown;
    }
    // Picks the rename events out of everything the frame has received since Open(). They add up
    // over several renames in a test.
    std::vector<qlmtest::CTestMainFrame::Event> Renamed()
    {
        std::vector<qlmtest::CTestMainFrame::Event> found;
        for (const auto& e : m_frame->GetEvents())
            if (e.type == ItemRenamedEvent)
                found.push_back(e);
        return found;
    }
    wxString NameOf(int id) { return view->FindItemById(id)->GetProperties()->GetName().GetName(); }

    // Neither pointer owns anything: the view comes from the frame and the document from the view.
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
};

TEST_F(RenameTest, ANewNameIsOneStepThatUndoTakesBack)
{
    Open();
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    // The name property is copied, changed and set back, so its other values are kept.
    CNameProp name = land->GetProperties()->GetName();
    name.SetName(wxS("Landmass"));
    land->GetProperties()->SetName(name);
    const int id = land->GetId();
    // An earlier step gives the undo menu a known label, which the test compares with after the
    // cancelled renames and again after the last undo.
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {id}, PointF(100, 100), Gdiplus::SizeF(100, 100));
    SelectWhole(land);
    const wxString undoBefore = doc->GetUndoMenuLabel();

    // Cancel, and OK without a change, change nothing and record nothing.
    EXPECT_EQ(Rename(wxS("Isle of Fen"), wxID_CANCEL), std::vector<wxString>{wxS("Landmass")});
    EXPECT_EQ(Rename(nullptr, wxID_OK), std::vector<wxString>{wxS("Landmass")});
    EXPECT_EQ(NameOf(id), wxS("Landmass"));
    EXPECT_EQ(doc->GetUndoMenuLabel(), undoBefore);
    EXPECT_TRUE(Renamed().empty());

    Rename(wxS("Isle of Fen"), wxID_OK);
    EXPECT_EQ(NameOf(id), wxS("Isle of Fen"));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Name Landmass"));
    const auto renamed = Renamed();
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].value, 1) << "the map changed it: the tree takes the text";
    EXPECT_EQ(renamed[0].text, wxS("Isle of Fen"));
    // The value is the landmass's index in the top-level list: 0 is the map item and 1 the
    // landmass added here.
    EXPECT_EQ(renamed[0].extra, 1) << "the node addresses the landmass's own place";

    // A name that differs only in letter case is a change too.
    Rename(wxS("isle of fen"), wxID_OK);
    EXPECT_EQ(NameOf(id), wxS("isle of fen"));

    // The two renames are separate steps, so the first undo goes from "isle of fen" back to "Isle
    // of Fen" and only the second reaches "Landmass".
    doc->Undo();
    EXPECT_EQ(NameOf(id), wxS("Isle of Fen"));
    doc->Undo();
    EXPECT_EQ(NameOf(id), wxS("Landmass"));
    EXPECT_EQ(doc->GetUndoMenuLabel(), undoBefore);
}

TEST_F(RenameTest, AChildOfTheMapIsRenamedAndLabelsAreNot)
{
    Open();
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    auto& region = qlmtest::AddChild<CRegionItem>(*base, 100, 100, 40, 40);
    region.SetId(900001);
    // The child is selected through the map item that holds it, so the command has to find a
    // selection one level below the top.
    base->SelectChild(&region, PointF(0, 0), CViewContext(view->GetViewContext()), false);
    ASSERT_TRUE(view->Commands().Names().CanRename(view->GetSelectedItem()));
    Rename(wxS("Marsh"), wxID_OK);
    EXPECT_EQ(region.GetProperties()->GetName().GetName(), wxS("Marsh"));
    // Only the start of the label is fixed here; a failure prints the whole of it.
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change Name "))) << doc->GetUndoMenuLabel();
    const auto renamed = Renamed();
    ASSERT_EQ(renamed.size(), 1u);
    // For a child the event gives the index of the top-level item that holds it, here the map item
    // at 0.
    EXPECT_EQ(renamed[0].extra, 0) << "held by the map's root";

    // With the selection gone, both ways in must refuse: CanRename answers false for whatever
    // GetSelectedItem returns, and the command ends before it opens a dialog.
    view->ClearAllSelections(false);
    EXPECT_FALSE(view->Commands().Names().CanRename(view->GetSelectedItem()));
    EXPECT_TRUE(Rename(wxS("Nothing"), wxID_OK).empty()) << "no selection: no dialog";
}

}  // namespace
