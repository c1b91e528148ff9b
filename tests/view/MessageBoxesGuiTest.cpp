// The program's message boxes, answered through the modal-dialog hook.
#include "view/MessageBoxes.h"

#include "support/GuiTestSupport.h"

#include <wx/msgdlg.h>

namespace {

struct Shown {
    wxString title;
    wxString message;
    long style = 0;
    bool hasParent = true;
};

TEST(MessageBoxes, BoxesAreCaptionedQuillmereWithTheIconAsked)
{
    for (bool error : {false, true}) {
        Shown shown;
        qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
            auto* box = dynamic_cast<wxMessageDialog*>(dialog);
            ASSERT_NE(box, nullptr);
            shown = {box->GetTitle(), box->GetMessage(), box->GetMessageDialogStyle(), box->GetParent() != nullptr};
        });
        ShowMessageBox(wxS("Cannot join 3-way branches."), error);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Quillmere")});
        EXPECT_EQ(shown.title, wxS("Quillmere"));
        EXPECT_EQ(shown.message, wxS("Cannot join 3-way branches."));
        EXPECT_EQ((shown.style & wxICON_MASK), error ? wxICON_ERROR : wxICON_INFORMATION);
        EXPECT_TRUE(shown.style & wxOK);
        EXPECT_FALSE(shown.hasParent);
    }
}

}  // namespace
