// The missing-font dialog, on its own and as the question a map document
// asks after it read a map whose label fonts are not installed.
#include "ui/MissingFontDlg.h"

#include "document/AtlavantDoc.h"
#include "document/MissingFiles.h"
#include "document/TestFiles.h"
#include "records/LabelStyleSet.h"
#include "ui/wxFontChoice.h"
#include "view/AtlavantDocManager.h"
#include "view/AtlavantDocWx.h"
#include "view/QLMView.h"

#include <wx/button.h>
#include <wx/fontenum.h>
#include <wx/stattext.h>

#include "view/MapFrameTest.h"

using namespace qlmtest;

namespace {

// The sorted installed faces, as the list shows them.
std::vector<wxString> InstalledFaces()
{
    // The second argument keeps proportional faces in, not only fixed-width ones. The tests below
    // name faces by their position in this list.
    wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    // wxString::compare tells upper from lower case, so the order is the plain character order.
    // The dialog's list must be in the same order, because PickFace(dialog, 1) is later checked
    // against installed[1]; another order here would compare two different faces.
    faces.Sort([](const wxString& a, const wxString& b) { return a.compare(b); });
    return std::vector<wxString>(faces.begin(), faces.end());
}

// Plays a user who picks the face at index in the list and presses OK.
int PickFace(wxDialog* dialog, size_t index)
{
    auto* font = static_cast<CMissingFontDlg*>(dialog);
    // Setting the selection from code sends no event in wxWidgets, so the combo box event a real
    // pick would cause is built and sent by hand. Without it the dialog would show the face but
    // its handler would not run.
    font->GetFontList()->SetSelection(static_cast<int>(index));
    wxCommandEvent picked(wxEVT_COMBOBOX, ID_MISSINGFONT_LIST);
    picked.SetEventObject(font->GetFontList());
    font->GetEventHandler()->ProcessEvent(picked);
    return PressButton(dialog, ID_MISSINGFONT_OK);
}

}  // namespace

TEST(MissingFontDlgGuiTest, OffersTheInstalledFacesWithTheReplacementSelected)
{
    const std::vector<wxString> installed = InstalledFaces();
    ASSERT_GE(installed.size(), 2u);
    CMissingFontDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.GetTitle(), wxS("Unavailable Font"));
    EXPECT_EQ(dialog.GetId(), ID_MISSINGFONT_DLG);
    EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(ID_MISSINGFONT_OK)), nullptr);
    ASSERT_EQ(dialog.GetFontList()->GetId(), ID_MISSINGFONT_LIST);
    EXPECT_EQ(dialog.GetFontList()->GetCount(), installed.size());
    EXPECT_EQ(dialog.GetReplacementFont(), wxS("Times New Roman"));
    // Compared without case, because a font system may spell the face differently. Where Times New
    // Roman is not installed the list is expected to select its first face, while
    // GetReplacementFont still names Times New Roman.
    const bool hasTimes = std::any_of(installed.begin(), installed.end(),
                                      [](const wxString& f) { return f.IsSameAs(wxS("Times New Roman"), false); });
    EXPECT_TRUE(dialog.GetFontList()->GetSelectedFace().IsSameAs(hasTimes ? wxS("Times New Roman") : installed[0],
                                                                 false));

    const wxSize before = dialog.GetSize();
    // The ampersand is there on purpose: wxWidgets reads a single one in a label as a mnemonic
    // mark. GetLabelText strips such marks, so the message compares equal only when the name was
    // escaped before it became the label.
    dialog.SetMissingFont(wxS("Lost & Found"));
    EXPECT_EQ(dialog.GetMissingFont(), wxS("Lost & Found"));
    EXPECT_EQ(dialog.GetMessage()->GetLabelText(), MissingFontMessage(wxS("Lost & Found")));
    EXPECT_GE(dialog.GetSize().y, before.y) << "fitted to the longer text";
}

TEST(MissingFontDlgGuiTest, AskingTakesThePickedFaceOrNothingWhenClosed)
{
    const std::vector<wxString> installed = InstalledFaces();
    ASSERT_GE(installed.size(), 2u);
    // Starts on face 0 while the user picks face 1, so the later check can only pass when the pick
    // was written back.
    wxString replacement = installed[0];
    {
        // The block ends this hook before the second one is made, so the second question is
        // answered by the closing user alone.
        UserHook user([](wxDialog* d) { return PickFace(d, 1); });
        EXPECT_TRUE(AskReplacementFontWithDialog(0, wxS("Gone"), replacement));
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Unavailable Font")});
    }
    EXPECT_EQ(replacement, installed[1]);

    // The next question offers the face picked before; closing changes nothing.
    wxString offered;
    // Reads the preselected face while the dialog is open, then answers as if it had been
    // cancelled.
    UserHook closed([&](wxDialog* d) {
        offered = static_cast<CMissingFontDlg*>(d)->GetFontList()->GetSelectedFace();
        return wxID_CANCEL;
    });
    EXPECT_FALSE(AskReplacementFontWithDialog(0, wxS("Other"), replacement));
    EXPECT_EQ(offered, installed[1]);
    EXPECT_EQ(replacement, installed[1]);
}

// The document opened through the framework asks its questions with the
// installed dialog, once per face, and replaces every use of it.
class MissingFontFlowGuiTest : public MapFrameTest {};

TEST_F(MissingFontFlowGuiTest, OpeningAMapAsksOncePerMissingFaceWithTheDialog)
{
    const std::vector<wxString> installed = InstalledFaces();
    // The user picks index 2, and installed[0] serves as the face that is not missing, so three
    // faces are needed.
    ASSERT_GE(installed.size(), 3u);
    TempFolder folder;
    CQLMView* view = m_frame->NewMap(wxSize(200, 150));
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* map = GetMapDocument(view->GetDocument());
    ASSERT_NE(map, nullptr);
    CLabelStyleSet& styles = map->GetDocVars().GetLabelStyles();
    for (int style = 0; style < CLabelStyleSet::kStyleCount; ++style) {
        CFontProp font = styles.GetFont(style);
        // Odd styles get a face that is not installed. Even ones get an installed face in
        // capitals, which must count as installed: no question is asked for it and its spelling
        // stays as saved.
        font.SetFace(style % 2 ? wxS("Lost Face") : installed[0].Upper());
        styles.SetFont(style, font);
    }
    ASSERT_TRUE(map->Save(folder.File("labels.qlm")).ok);
    // The map is closed so that the faces checked below come from reading the file, not from the
    // document still in memory.
    m_frame->CloseAllMaps();

    InstallMissingFontDialog([] { return 0; });
    UserHook user([](wxDialog* d) { return PickFace(d, 2); });
    wxDocument* opened = m_frame->GetDocumentManager()->CreateDocument(folder.File("labels.qlm"), wxDOC_SILENT);
    // The question is shared by the whole program. It is taken back before the first assertion
    // that could end the test, so a failure does not leave the dialog installed for later tests.
    SetReplacementFontQuestion(nullptr);
    ASSERT_NE(opened, nullptr);
    // One answered dialog, however many odd styles use the lost face.
    EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Unavailable Font")});
    const CLabelStyleSet& read = GetMapDocument(opened)->GetDocVars().GetLabelStyles();
    for (int style = 0; style < CLabelStyleSet::kStyleCount; ++style)
        EXPECT_EQ(read.GetFont(style).GetFace(), style % 2 ? installed[2] : installed[0].Upper()) << style;
}
