// Dialogs larger than the screen they open on: the print layout needs
// about 840 px down, the border options about 1370 across. Each opens
// within the screen's work area, its body scrolling, with its button row
// whole and in sight. (Run again on a laptop's 1366 x 768 screen.)
#include "ui/SmallDialog.h"

#include "ui/BorderOptionsDlg.h"
#include "ui/PrintLayoutDlg.h"

#include <wx/button.h>
#include <wx/display.h>

#include <functional>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

// A fixed list with one printer, so that the print dialog does not depend on the printers
// installed on the machine.
SystemPrinters OnePrinter()
{
    SystemPrinters printers;
    printers.names.Add(wxS("Office"));
    printers.defaultName = wxS("Office");
    return printers;
}

// Holds a maker and not a finished dialog, so each dialog is created only when its turn comes and
// the two are never open together.
struct DialogCase {
    const char* name;
    std::function<wxDialog*()> make;
};

// The buttons that end the dialog, and every other button of it.
void CollectButtons(wxWindow* window, std::vector<wxButton*>& buttons)
{
    // Goes down through all levels, since buttons may sit in nested panels. The list is only added
    // to, so the caller passes an empty one.
    for (wxWindow* child : window->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child))
            buttons.push_back(button);
        CollectButtons(child, buttons);
    }
}

}  // namespace

TEST(SmallScreenDialogs, EachOpensWithinTheScreenWithItsButtonRowWhole)
{
    // Set before any dialog is made, so that the print dialog finds this source from its
    // construction on. The last line of the test takes it out again.
    CPrintLayoutDlg::SetPrinterSource(&OnePrinter);
    const DialogCase cases[] = {
        {"Print Layout",
         [] {
             auto* dialog = new CPrintLayoutDlg(0, 0, nullptr);
             CMapSettings map;
             map.Size = wxSize(4000, 3000);
             map.Resolution = 300.0;
             dialog->SetMapSettings(map);
             // Letter at 600 dpi, as the print command hands it over.
             wxPrintData paper;
             paper.SetQuality(600);
             paper.SetPaperId(wxPAPER_LETTER);
             paper.SetPrinterName(wxS("Office"));
             CPrintLayout layout;
             layout.SetPrintData(paper);
             layout.SetPageSetupValid(true);
             dialog->SetPrintLayout(layout);
             return static_cast<wxDialog*>(dialog);
         }},
        {"Border Options",
         [] {
             auto* dialog = new CBorderOptionsDlg(0, 0, nullptr);
             dialog->SetBorder(CMapBorder());
             dialog->SetMapSize(4000, 3000);
             dialog->SetLibraries(nullptr, nullptr, nullptr);
             return static_cast<wxDialog*>(dialog);
         }},
    };
    // The client area leaves out the space taken by a task bar, so it is smaller than the full
    // screen where there is one.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        wxDialog* dialog = c.make();
        dialog->Show();
        // Positions are measured only once the window is really on the screen; the Flush after it
        // lets pending layout events finish first.
        ASSERT_TRUE(qlmtest::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        qlmtest::Flush();
        const wxRect box = dialog->GetScreenRect();
        EXPECT_TRUE(screen.Contains(box)) << box.x << ", " << box.y << " to " << box.GetRight() << ", "
                                          << box.GetBottom() << " on a screen to " << screen.GetRight() << ", "
                                          << screen.GetBottom();
        // The client area in screen coordinates, without title bar and borders, so that it can be
        // compared with the buttons' screen rectangles. A button pushed below the visible part
        // fails the check even though it exists.
        const wxRect inside(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
        std::vector<wxButton*> buttons;
        CollectButtons(dialog, buttons);
        int ending = 0;
        for (wxButton* button : buttons) {
            const int id = button->GetId();
            // The affirmative id is asked for as well, because a dialog may end with a button
            // other than wxID_OK, such as Print.
            if (id != wxID_OK && id != wxID_CANCEL && id != dialog->GetAffirmativeId())
                continue;
            ++ending;
            const wxRect at = button->GetScreenRect();
            // The best size is what the label needs, so a button smaller than this would be cut
            // off or squeezed.
            const wxSize whole = button->GetBestSize();
            EXPECT_GE(at.width, whole.x) << button->GetLabel();
            EXPECT_GE(at.height, whole.y) << button->GetLabel();
            EXPECT_TRUE(inside.Contains(at)) << button->GetLabel() << " at " << at.x << ", " << at.y << " to "
                                             << at.GetRight() << ", " << at.GetBottom() << " in the dialog to "
                                             << inside.GetRight() << ", " << inside.GetBottom();
        }
        // Without this count the loop would pass for a dialog in which no ending button was found
        // at all.
        EXPECT_EQ(ending, 2) << "the dialog's OK (or Print...) and Cancel";
        // Destroy only schedules a top-level window for deletion, so events are run afterwards,
        // before the next dialog opens.
        dialog->Destroy();
        qlmtest::Flush();
    }
    CPrintLayoutDlg::SetPrinterSource(nullptr);
}
