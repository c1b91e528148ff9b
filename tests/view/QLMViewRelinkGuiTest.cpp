// Edit > "Relink Image...": the picture chosen in the relink dialog
// (answered through the dialog hook) goes to every feature of the map that
// showed the selected feature's picture, as one undo step.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/TestFiles.h"
#include "document/UpdateMgr.h"
#include "items/feature/FeatureItem.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "ui/PictureGrid.h"
#include "ui/RelinkImageDlg.h"
#include "view/ViewCommandIds.h"

#include <wx/listctrl.h>

#include <filesystem>

#include "view/LandMapTest.h"

using Gdiplus::PointF;
using qlmtest::Flush;

namespace {

// The two pictures differ only in the image name, so both are found under the same tree node of
// the dialog.
const CFeatureImageRef kOld(wxS("Cartography"), wxS("Trees"), wxS("Pine.png"));
const CFeatureImageRef kNew(wxS("Cartography"), wxS("Trees"), wxS("Oak.png"));

// Points the program's data folders at a temporary folder holding just these two pictures, so what
// the dialog lists does not depend on the machine. Features are handled by id, and all relinking
// runs through Relink().
class RelinkTest : public qlmtest::LandMapTest {
protected:
    void SetUp() override
    {
        LandMapTest::SetUp();
        // The folders are global settings, so the old values are kept and put back in TearDown.
        // Otherwise later tests would look for their files in a deleted folder.
        m_oldUser = GetUserDataFolder();
        m_oldRoot = GetDataRoot();
        std::filesystem::create_directories(art.Path() / "Features" / "Cartography" / "Trees");
        qlmtest::WritePng(art.File("Features/Cartography/Trees/Oak.png"), 16, 16);
        qlmtest::WritePng(art.File("Features/Cartography/Trees/Pine.png"), 16, 16);
        SetUserDataFolder(art.File(""));
        SetDataRoot(art.File(""));
    }
    void TearDown() override
    {
        SetUserDataFolder(m_oldUser);
        SetDataRoot(m_oldRoot);
        LandMapTest::TearDown();
    }
    // Adds a feature under a fresh id, by which the tests find it again. The parent's child list
    // receives the raw pointer and the test never deletes it. An instance set also gets one
    // instance carrying the same picture, so it differs from a single feature by its type and not
    // by its look.
    CFeatureItem& Feature(CParentItem& parent, const CFeatureImageRef& picture, PointF centre,
                          int type = CFeatureItem::FEATURE_SINGLE)
    {
        auto* feature = new CFeatureItem();
        feature->SetId(++lastId);
        feature->SetImageSize(Gdiplus::SizeF(16, 16));
        CFeatureProperties look;
        look.SetPicture(picture);
        if (type == CFeatureItem::FEATURE_INSTANCE_SET) {
            feature->SetType(type);
            feature->AddInstance(centre, look, 0);
        }
        feature->ApplyProperties(&look);
        feature->MoveCenterTo(centre, false);
        parent.GetChildrenOfType(int(ItemType::Feature))->push_back(feature);
        return *feature;
    }
    // Looks the feature up by id on every call, so the result does not hang on a pointer kept from
    // before a relink or an undo.
    CFeatureImageRef PictureOf(int id)
    {
        return static_cast<CFeatureItem*>(view->FindItemById(id))->CopyProperties().GetPicture();
    }
    // Runs the command; the dialog, when it opens, chooses Oak.png and
    // answers the question with Yes, or is cancelled. The titles of the
    // dialogs shown come back.
    std::vector<wxString> Relink(bool choose)
    {
        // The hook is asked about each dialog in turn. Any that is not the relink dialog is taken
        // as the question and answered with Yes.
        qlmtest::UserHook user([&](wxDialog* d) -> int {
            auto* relink = dynamic_cast<CRelinkImageDlg*>(d);
            if (!relink)
                return wxID_YES;
            // The order matters: the dialog is initialised first, then the tree node is selected,
            // and only then can a row of that node's picture list be picked.
            relink->InitDialog();
            relink->GetTree()->SelectItem(relink->FindNode(wxS("Cartography"), wxS("Trees")));
            // Row 0 has to be Oak.png. Adding a picture to the folder that is listed ahead of it
            // would change what every test here chooses.
            relink->GetPictureList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            return choose ? qlmtest::PressButton(relink, ID_RELINK_BUTTON) : wxID_CANCEL;
        });
        wxCommandEvent command(wxEVT_MENU, ID_RELINK_IMAGE);
        view->OnRelinkImage(command);
        Flush();
        return user.Answered();
    }

    qlmtest::TempFolder art;
    wxString m_oldUser, m_oldRoot;
};

TEST_F(RelinkTest, EveryFeatureWithThePictureChangesInOneStep)
{
    CLandmassItem& root = *doc->GetDocVars().GetItems().front();
    std::vector<int> same;
    // Four features in a row at x = 150, 210, 270 and 330. The fifth sits in the map item, which
    // shows that the relink covers the whole map and not just the landmass with the selection.
    for (int i = 0; i < 4; ++i)
        same.push_back(Feature(*land, kOld, PointF(150 + 60 * i, 150)).GetId());
    same.push_back(Feature(root, kOld, PointF(50, 50)).GetId());
    // Differs from kOld only in the small c of its first name, so a comparison that ignores case
    // would wrongly relink it.
    const int otherCase = Feature(*land, CFeatureImageRef(wxS("cartography"), wxS("Trees"), wxS("Pine.png")),
                                  PointF(150, 250)).GetId();
    const int set = Feature(*land, kOld, PointF(250, 250), CFeatureItem::FEATURE_INSTANCE_SET).GetId();
    // The step names both landmasses that took features.
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId(), root.GetId()}, PointF(0, 0),
                          Gdiplus::SizeF(600, 400));
    const wxString before = doc->GetUndoMenuLabel();
    // The second feature is selected, not the first, so that changing only the selected one, or
    // only those after it, would be noticed.
    land->SelectChild(view->FindItemById(same[1]), PointF(0, 0), CViewContext(view->GetViewContext()), false);

    // Cancel changes nothing and records nothing.
    EXPECT_EQ(Relink(false), std::vector<wxString>{wxS("Relink Image")});
    EXPECT_EQ(PictureOf(same[0]), kOld);
    EXPECT_EQ(doc->GetUndoMenuLabel(), before);

    // Two dialogs appear in this order: the relink dialog, then the question, whose title is
    // Quillmere.
    EXPECT_EQ(Relink(true), (std::vector<wxString>{wxS("Relink Image"), wxS("Quillmere")}));
    for (int id : same)
        EXPECT_EQ(PictureOf(id), kNew) << id;
    EXPECT_EQ(PictureOf(otherCase).Set, wxS("cartography")) << "names compare exactly";
    EXPECT_EQ(PictureOf(otherCase).Image, wxS("Pine.png"));
    EXPECT_EQ(PictureOf(set), kOld) << "instance sets are never relinked";
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Feature"));

    // One undo must bring back all five features in both landmasses. The label returning to its
    // earlier text shows that no second step lies in between.
    doc->Undo();
    for (int id : same)
        EXPECT_EQ(PictureOf(id), kOld) << id;
    EXPECT_EQ(doc->GetUndoMenuLabel(), before);
}

TEST_F(RelinkTest, AnInstanceSetOrTheSamePictureAgainRecordsNothing)
{
    const int set = Feature(*land, kOld, PointF(250, 250), CFeatureItem::FEATURE_INSTANCE_SET).GetId();
    // This feature already shows Oak.png, the picture the dialog will choose, so the relink has
    // nothing to change.
    const int single = Feature(*land, kNew, PointF(150, 150)).GetId();
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(0, 0),
                          Gdiplus::SizeF(600, 400));
    const wxString before = doc->GetUndoMenuLabel();
    land->SelectChild(view->FindItemById(set), PointF(0, 0), CViewContext(view->GetViewContext()), false);
    EXPECT_TRUE(Relink(true).empty()) << "no dialog for an instance set";

    land->SelectChild(view->FindItemById(single), PointF(0, 0), CViewContext(view->GetViewContext()), false);
    // The titles are ignored here; what counts is that the picture and the undo label stay the
    // same.
    Relink(true);
    EXPECT_EQ(PictureOf(single), kNew);
    EXPECT_EQ(doc->GetUndoMenuLabel(), before);
}

}  // namespace
