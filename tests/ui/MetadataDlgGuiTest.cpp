// The metadata dialog, answered through the modal-dialog hook: the hook plays
// the user (fills in the controls, presses a button) before answering.
#include "ui/MetadataDlg.h"

#include "support/GuiTestSupport.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

using UserHook = qlmtest::DialogUserHook;

// Gives null both when the dialog has no window with this id and when that window is not a text
// control. Only HasItsControls checks for it; the other tests use the result directly.
wxTextCtrl* Text(wxWindow* dialog, int id)
{
    return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
}

// Handles the click synchronously in the dialog's own event handler, so its effect on the dialog
// is complete when this returns. No mouse input or visible window is needed.
void Press(wxDialog* dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(click);
}

// Every field gets a different text, so two fields swapped on the way into or out of the controls
// make a comparison fail. The description holds a line break to exercise a multi-line box.
CMapMetadata Filled()
{
    CMapMetadata m;
    m.SetTitle(wxS("Harbour"));
    m.SetDescription(wxS("Two\nlines"));
    m.SetAuthor(wxS("Ana"));
    m.SetAuthorEmail(wxS("ana(at)home"));
    m.SetLicenseName(wxS("Mine"));
    m.SetLicenseURL(wxS("nowhere"));
    m.SetProjectHomepage(wxS("home"));
    m.SetComments(wxS("No comment"));
    return m;
}

// Same order as the getters in Fields(): OkTakesWhatWasTyped compares the two lists position by
// position, so a new field goes at the same place in both.
const int kFieldIds[] = {ID_METADATA_TITLE,        ID_METADATA_DESCRIPTION,  ID_METADATA_AUTHOR,
                         ID_METADATA_AUTHOR_EMAIL, ID_METADATA_LICENSE_NAME, ID_METADATA_LICENSE_URL,
                         ID_METADATA_PROJECT_HOMEPAGE, ID_METADATA_COMMENTS};

std::vector<wxString> Fields(const CMapMetadata& m)
{
    return {m.GetTitle(),       m.GetDescription(), m.GetAuthor(),          m.GetAuthorEmail(),
            m.GetLicenseName(), m.GetLicenseURL(),  m.GetProjectHomepage(), m.GetComments()};
}

TEST(MetadataDlg, HasItsControls)
{
    CMetadataDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.GetId(), ID_METADATA_DLG);
    EXPECT_EQ(dialog.GetTitle(), wxS("Metadata"));
    for (int id : kFieldIds) {
        wxTextCtrl* text = Text(&dialog, id);
        // Must stop the test here on null, since the checks below dereference the control.
        ASSERT_NE(text, nullptr) << id;
        const bool multiline = id == ID_METADATA_DESCRIPTION || id == ID_METADATA_COMMENTS;
        EXPECT_EQ(text->IsMultiLine(), multiline) << id;
        EXPECT_TRUE(text->IsEmpty()) << id;
    }
    EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK)), nullptr);
    EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL)), nullptr);
    // The comments box spans the dialog below the grid of the other fields.
    EXPECT_GT(Text(&dialog, ID_METADATA_COMMENTS)->GetPosition().y,
              Text(&dialog, ID_METADATA_PROJECT_HOMEPAGE)->GetPosition().y);
}

TEST(MetadataDlg, OkTakesWhatWasTyped)
{
    const CMapMetadata given = Filled();
    std::vector<wxString> shown;
    UserHook user(wxID_OK, [&](wxDialog* d) {
        // The hook runs before wx would show the dialog, so the initialisation that normally comes
        // with showing is run by hand; the controls are read only after it.
        d->InitDialog();
        for (int id : kFieldIds)
            shown.push_back(Text(d, id)->GetValue());
        Text(d, ID_METADATA_TITLE)->SetValue(wxS("Harbour at dusk"));
        // Clearing a filled field checks that an empty text replaces the old value too.
        Text(d, ID_METADATA_AUTHOR_EMAIL)->SetValue(wxString());
        Text(d, ID_METADATA_COMMENTS)->SetValue(wxS("any text,\nas typed"));
        Press(d, wxID_OK);
    });
    CMetadataDlg dialog(0, nullptr);
    dialog.SetMetadata(given);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Metadata")});
    EXPECT_EQ(shown, Fields(given));
    // Starting from a copy of the given record means the five fields left alone are compared as
    // well as the three edited.
    CMapMetadata expected = given;
    expected.SetTitle(wxS("Harbour at dusk"));
    expected.SetAuthorEmail(wxString());
    expected.SetComments(wxS("any text,\nas typed"));
    EXPECT_EQ(dialog.GetMetadata(), expected);
}

// Each case has its own block, so the first hook is gone before the second is made and only one
// plays the user at a time.
TEST(MetadataDlg, CancelOrClosingChangesNothing)
{
    const CMapMetadata given = Filled();
    {
        UserHook user(wxID_CANCEL, [](wxDialog* d) {
            d->InitDialog();
            Text(d, ID_METADATA_TITLE)->SetValue(wxS("changed"));
            Press(d, wxID_CANCEL);
        });
        CMetadataDlg dialog(0, nullptr);
        dialog.SetMetadata(given);
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(dialog.GetMetadata(), given);
    }
    {
        UserHook closed(wxID_CANCEL, [](wxDialog* d) {
            d->InitDialog();
            Text(d, ID_METADATA_AUTHOR)->SetValue(wxS("changed"));
            d->Close();  // the window frame's close button
        });
        CMetadataDlg dialog(0, nullptr);
        dialog.SetMetadata(given);
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(dialog.GetMetadata(), given);
    }
}

TEST(MetadataDlg, DarkThemeColoursTheDialogAndItsChildren)
{
    CMetadataDlg dark(1, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), wxColour(37, 37, 38));
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38)) << child->GetName();
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241)) << child->GetName();
    }
    // The counterpart with theme 0 shows that the colours above come from the theme argument and
    // are not the defaults of the system.
    CMetadataDlg plain(0, nullptr);
    EXPECT_NE(plain.GetBackgroundColour(), wxColour(37, 37, 38));
    for (wxWindow* child : plain.GetChildren())
        EXPECT_NE(child->GetForegroundColour(), wxColour(241, 241, 241)) << child->GetName();
}

}  // namespace
