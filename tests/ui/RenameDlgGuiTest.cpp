// The rename dialog: the name shown selected, what OK returns after typing,
// after emptying the field at once or key by key, and the dark theme.
#include "ui/RenameDlg.h"

#include "support/GuiTestSupport.h"

#include <wx/textctrl.h>

using qlmtest::UserHook;

namespace {

TEST(RenameDlgGuiTest, TheNameIsShownSelected)
{
    CRenameDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.GetTitle(), wxS("Rename"));
    EXPECT_EQ(dialog.GetItemName(), wxString());
    dialog.SetItemName(wxS("Isle of Fen"));
    wxTextCtrl* field = dialog.GetNameField();
    EXPECT_EQ(field->GetValue(), wxS("Isle of Fen"));
    long from = -1, to = -1;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, long(wxString(wxS("Isle of Fen")).length()));
    EXPECT_EQ(dialog.GetItemName(), wxS("Isle of Fen"));
}

TEST(RenameDlgGuiTest, WhatOkReturns)
{
    // The edits the user makes: each entry is one change of the field.
    struct Case {
        const char* what;
        std::vector<wxString> edits;
        int button;
        int result;
        wxString name;
    };
    const Case cases[] = {
        {"typed over the selection", {wxS("Marsh")}, wxID_OK, wxID_OK, wxS("Marsh")},
        {"no change", {}, wxID_OK, wxID_OK, wxS("Fen")},
        {"emptied at once", {wxS("")}, wxID_OK, wxID_OK, wxS("Fen")},
        {"emptied key by key", {wxS("Fe"), wxS("F"), wxS("")}, wxID_OK, wxID_OK, wxS("F")},
        {"cancelled", {wxS("Marsh")}, wxID_CANCEL, wxID_CANCEL, wxS("Marsh")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserHook user([&](wxDialog* d) -> int {
            auto* rename = static_cast<CRenameDlg*>(d);
            for (const wxString& text : c.edits)
                rename->GetNameField()->SetValue(text);
            // OK and Cancel end the dialog through the toolkit's own handling.
            return c.button;
        });
        CRenameDlg dialog(0, nullptr);
        dialog.SetItemName(wxS("Fen"));
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(dialog.GetItemName(), c.name);
    }
    // The command's form: the name changes only on OK.
    for (int button : {wxID_OK, wxID_CANCEL}) {
        UserHook user(button,
                      [](wxDialog* d) { static_cast<CRenameDlg*>(d)->GetNameField()->SetValue(wxS("Marsh")); });
        wxString name = wxS("Fen");
        EXPECT_EQ(AskNewNameWithDialog(0, name), button == wxID_OK);
        EXPECT_EQ(name, button == wxID_OK ? wxS("Marsh") : wxS("Fen"));
    }
}

TEST(RenameDlgGuiTest, TheDarkTheme)
{
    CRenameDlg dark(1, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), wxColour(37, 37, 38));
    ASSERT_EQ(dark.GetChildren().size(), 4u);
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
    }
    CRenameDlg plain(0, nullptr);
    EXPECT_NE(plain.GetBackgroundColour(), wxColour(37, 37, 38));
}

}  // namespace
