// The program's message boxes, answered through the modal-dialog hook.
#include "view/MessageBoxes.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <functional>
#include <string>

#include <unistd.h>

#include "support/GuiTestSupport.h"

namespace {

struct Shown {
    wxString title;
    wxString message;
    long style = 0;
    bool hasParent = true;
};

// What the process writes to stderr while the action runs.
std::string StderrOf(const std::function<void()>& action)
{
    // Anything already buffered goes to the real stderr now; left in the buffer, it would land in
    // the capture file and be taken for the action's output.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    action();
    // Flushed again while the descriptor still points at the capture file, or text still buffered
    // would come out on the restored stderr and be missing from the result.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::rewind(capture);
    std::string text;
    // c is an int because EOF lies outside the range of a byte; held in a char, a 0xFF byte could
    // end the loop early.
    for (int c; (c = std::fgetc(capture)) != EOF;)
        text += char(c);
    std::fclose(capture);
    return text;
}

TEST(MessageBoxes, BoxesAreCaptionedQuillmereWithTheIconAskedAndSaidOnStderr)
{
    for (bool error : {false, true}) {
        Shown shown;
        qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
            auto* box = dynamic_cast<wxMessageDialog*>(dialog);
            // A failed ASSERT leaves only this lambda, not the test; shown then keeps its empty
            // defaults and the title and message checks below fail too.
            ASSERT_NE(box, nullptr);
            shown = {box->GetTitle(), box->GetMessage(), box->GetMessageDialogStyle(), box->GetParent() != nullptr};
        });
        const std::string said = StderrOf([&] { ShowMessageBox(wxS("Cannot join 3-way branches."), error); });
        // A list of one title also proves that a single box was shown.
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Quillmere")});
        EXPECT_EQ(shown.title, wxS("Quillmere"));
        EXPECT_EQ(shown.message, wxS("Cannot join 3-way branches."));
        // The style also carries the button bits, so the icon is compared under its mask.
        EXPECT_EQ((shown.style & wxICON_MASK), error ? wxICON_ERROR : wxICON_INFORMATION);
        EXPECT_TRUE(shown.style & wxOK);
        EXPECT_EQ(said, "Quillmere: Cannot join 3-way branches.\n");
    }
}

// Before the main window shows, a box has no parent; once it shows, the
// box is centred on it.
TEST(MessageBoxes, BoxesAreCentredOnTheShownMainWindow)
{
    wxWindow* old = wxTheApp->GetTopWindow();
    auto* main = new wxFrame(nullptr, wxID_ANY, wxS("Quillmere"), wxPoint(40, 40), wxSize(500, 400));
    wxTheApp->SetTopWindow(main);
    for (bool shownMain : {false, true}) {
        main->Show(shownMain);
        qlmtest::Settle();
        // Starts as the frame, so the null expected in the first pass can only come from the hook.
        wxWindow* parent = main;
        long style = 0;
        qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
            parent = dialog->GetParent();
            style = static_cast<wxMessageDialog*>(dialog)->GetMessageDialogStyle();
        });
        (void)StderrOf([] { ShowMessageBox(wxS("Linked file is missing"), true); });
        EXPECT_EQ(parent, shownMain ? main : nullptr);
        EXPECT_TRUE(style & wxCENTRE);
    }
    // The former top window is put back before the frame is destroyed, so later tests find it in
    // place.
    wxTheApp->SetTopWindow(old);
    main->Destroy();
    qlmtest::Settle();
}

}  // namespace
