// A new user's first start with the start-up dialog on: a new map named
// from it, its border shown and saved as a template, a second map made from
// that template, a picture dropped on the window as the canvas, and the
// notes of a prepared map exported as a web page.
#include "library/MapTemplate.h"
#include "map/CanvasProperties.h"
#include "map/MapBorder.h"
#include "notes/ItemNote.h"
#include "records/RichTextNotes.h"
#include "ui/NewMapDlg.h"
#include "ui/QuestionDlg.h"
#include "ui/StartupDlg.h"
#include "view/ViewCommandIds.h"

#include "document/TestDocument.h"
#include "document/TestFiles.h"

#include <wx/filedlg.h>
#include <wx/textctrl.h>


#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kSaveAsTemplate = 8010;
constexpr int kNewFromTemplate = 8004;
constexpr int kExportNotes = 8015;

// The file chooser takes the file once it has read its folder.
int ChooseFile(wxFileDialog* files, const wxString& file)
{
    // Setting the path may not show at once in GetPath, so the wait comes before the answer; the
    // program reads the path as soon as the dialog seems to have been accepted.
    files->SetPath(file);
    // EXPECT is used since an ASSERT needs a function that returns void; on a timeout the failure
    // is recorded and the dialog is still answered with OK.
    EXPECT_TRUE(qlmtest::PumpUntil([&] { return files->GetPath() == file; })) << file;
    return wxID_OK;
}

std::string ReadAll(const wxString& path)
{
    return qlmtest::ReadBytes(std::string(path.utf8_str()));
}

// The text goes between the paragraph marks as it is, without escaping, so pass plain words with
// no markup characters such as < or &.
wxString NoteBody(const wxString& text)
{
    return GetRichTextHeader() + GetRichTextParagraphStart() + text + GetRichTextParagraphEnd() +
           wxS("\n</richtext>\n");
}

// Gives each test a user data folder of its own under a fresh home, so templates saved by the test
// never mix with those of the real user. The folder setting is shared by the whole process and
// must be put back at the end.
class TemplatesFirstUse : public FirstUse {
protected:
    // The user's data folders as the program's start makes them.
    void SetUp() override
    {
        // Kept before the next line replaces it; TearDown has no other way to find it again.
        m_oldUser = GetUserDataFolder();
        SetUserDataFolder(wxString::FromUTF8(FreshHome()) + wxS("/data"));
        // The full flag also makes the missing parent folders. This is done before the base SetUp,
        // so that whatever that starts already finds the folders in place.
        wxFileName::Mkdir(GetDataFolder(DATA_TEMPLATES), 0777, wxPATH_MKDIR_FULL);
        FirstUse::SetUp();
    }
    void TearDown() override
    {
        FirstUse::TearDown();
        // The order matters: the setting must still name the test's folder here. Were the old
        // folder put back first, this line would delete the user's own data, with everything in
        // it.
        wxFileName::Rmdir(GetUserDataFolder(), wxPATH_RMDIR_RECURSIVE);
        SetUserDataFolder(m_oldUser);
    }
    // Waits until a new map is the active one and ready.
    CQLMView* AwaitNewView(CQLMView* old)
    {
        // With a null old view, as at the first start, any ready view ends the wait; otherwise the
        // view must differ from the old one.
        EXPECT_TRUE(qlmtest::PumpUntil([&] {
            CQLMView* v = GetActiveView();
            return v && v != old && v->IsReady();
        }));
        qlmtest::Settle();
        // The active view is read again after settling, and null is returned if it is still the
        // old one, so callers can assert on the result.
        return GetActiveView() != old ? GetActiveView() : nullptr;
    }

private:
    wxString m_oldUser;
};

}  // namespace

// One long story in which each stage builds on the last: the first map gives the template, the
// template gives the second map, and that map takes the dropped picture. The view member is moved
// on to each new map as it opens.
TEST_F(TemplatesFirstUse, AStartFromTheDialogToATemplatedMapWithADroppedCanvasAndExportedNotes)
{
    ASSERT_TRUE(frame->GetAppSettings().m_showStartup);
    ASSERT_EQ(GetActiveView(), nullptr);

    // The start-up dialog comes; "New map" leads to the new-map dialog.
    std::vector<wxString> asked;
    {
        // The hook stands in for the user: it is handed each dialog and returns the code the
        // dialog ends with. It lasts until the end of its block, which is why the wait for the new
        // view is inside the block too.
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (dynamic_cast<CStartupDlg*>(dialog)) {
                asked.push_back(wxS("start-up"));
                dialog->InitDialog();
                return qlmtest::PressButton(dialog, ID_STARTUP_NEW_MAP);
            }
            if (dynamic_cast<CNewMapDlg*>(dialog)) {
                asked.push_back(wxS("new map"));
                // Initialised before the fields are written, so that the dialog's own starting
                // values cannot replace the test's.
                dialog->InitDialog();
                qlmtest::FindChild<wxTextCtrl>(dialog, CNewMapDlg::ID_NAME)->SetValue(wxS("Vale"));
                qlmtest::FindChild<wxTextCtrl>(dialog, CNewMapDlg::ID_WIDTH)->SetValue(wxS("1000"));
                qlmtest::FindChild<wxTextCtrl>(dialog, CNewMapDlg::ID_HEIGHT)->SetValue(wxS("800"));
                return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
            }
            // A dialog nobody expected is noted by its title and cancelled, which makes the
            // comparison of the whole list below fail and name it.
            asked.push_back(dialog->GetTitle());
            return wxID_CANCEL;
        });
        EXPECT_TRUE(frame->OfferStartupDialog());
        view = AwaitNewView(nullptr);
    }
    ASSERT_EQ(asked, (std::vector<wxString>{wxS("start-up"), wxS("new map")}));
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* vale = view->GetMapDocument();
    EXPECT_EQ(vale->GetTitle(), wxS("Vale"));
    EXPECT_EQ(vale->GetDocVars().GetMapSettings().Size, wxSize(1000, 800));
    EXPECT_TRUE(frame->GetAppSettings().m_showStartup);

    // View > Show Borders, then File > "Save As Template..." named "vale".
    ASSERT_FALSE(vale->GetBorder().IsVisible());
    // The border starts hidden, so finding it shown in the second map proves that it came through
    // the template.
    Command(ID_SHOW_BORDERS);
    ASSERT_TRUE(vale->GetBorder().IsVisible());
    wxString templateFolder;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files)
                return wxID_CANCEL;
            EXPECT_TRUE(files->HasFlag(wxFD_SAVE) && files->HasFlag(wxFD_OVERWRITE_PROMPT));
            EXPECT_EQ(files->GetFilename(), wxS("template-1"));
            templateFolder = GetDataFolder(DATA_TEMPLATES);
            // The name is given without an extension; the check below expects the file as
            // vale.qlmt, so saving has to add it.
            return ChooseFile(files, templateFolder + wxS("vale"));
        });
        Command(kSaveAsTemplate);
    }
    const wxString templateFile = templateFolder + wxS("vale.qlmt");
    ASSERT_TRUE(wxFileExists(templateFile)) << templateFile;
    // Searching backwards from position 0 can match only at the very start, so 0 means the file
    // begins with the mark.
    EXPECT_EQ(ReadAll(templateFile).rfind("<?xml", 0), 0u) << "written in the XML form";

    // File > New From > "Template...": the new map has the border shown and
    // the map settings of the template.
    const CMapSettings valeSettings = vale->GetDocVars().GetMapSettings();
    const CMapBorder valeBorder = vale->GetBorder();
    CQLMView* first = view;
    wxString proposed;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                EXPECT_TRUE(files->HasFlag(wxFD_OPEN));
                return ChooseFile(files, templateFile);
            }
            if (auto* setup = dynamic_cast<CNewMapDlg*>(dialog)) {
                EXPECT_EQ(setup->GetMode(), NEW_MAP_DLG_TEMPLATE_NEW_MAP);
                dialog->InitDialog();
                // Read after InitDialog has filled the field and then left unchanged, so the new
                // map's title must equal this proposal.
                proposed = qlmtest::FindChild<wxTextCtrl>(dialog, CNewMapDlg::ID_NAME)->GetValue();
                return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
            }
            return wxID_CANCEL;
        });
        Command(kNewFromTemplate);
        view = AwaitNewView(first);
    }
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* made = view->GetMapDocument();
    EXPECT_EQ(proposed, wxS("Untitled-2"));
    EXPECT_EQ(made->GetTitle(), wxS("Untitled-2"));
    EXPECT_TRUE(made->GetBorder().IsVisible());
    EXPECT_TRUE(made->GetBorder() == valeBorder);
    EXPECT_TRUE(made->GetDocVars().GetBorder() == valeBorder);
    EXPECT_EQ(made->GetDocVars().GetMapSettings(), valeSettings);
    EXPECT_EQ(static_cast<CLandmassItem*>(view->GetItemAt(0))->GetMapSize(), valeSettings.Size);

    // A picture dropped on the window becomes the canvas once the user says
    // yes; Undo takes it away again.
    ZoomAsTheTestsDo();
    const wxString picture = wxString(m_home) + wxS("/Meadow.png");
    // One opaque colour at the map's own size of 1000 by 800, so the pixel checked at the middle,
    // (500, 400), has a known value wherever the picture is sampled.
    qlmtest::WritePng(picture, 1000, 800, [](int, int) { return 0xFF1020E0u; });
    const PointF middle(Gdiplus::REAL(valeSettings.Size.x / 2), Gdiplus::REAL(valeSettings.Size.y / 2));
    const Gdiplus::ARGB before = ShownAt(middle, 0);
    // If the map already showed this colour, the check after the drop would prove nothing.
    ASSERT_NE(before, 0xFF1020E0u);
    std::vector<wxString> questions;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            questions.push_back(dynamic_cast<CQuestionDlg*>(dialog) ? static_cast<CQuestionDlg*>(dialog)->GetMessage()
                                                                     : dialog->GetTitle());
            return qlmtest::PressButton(dialog, ID_QUESTION_YES);
        });
        // The event owns its list of names, as the toolkit's does.
        auto* files = new wxString[1]{picture};
        wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, files);
        drop.SetEventObject(frame);
        // The event is handled within this call, so any question it raises meets the hook above;
        // the flush then lets the queued work finish.
        frame->ProcessWindowEvent(drop);
        qlmtest::Flush();
    }
    EXPECT_EQ(questions, std::vector<wxString>{wxS("Do you want to set this image as the canvas background?")});
    const CImageProp image = view->GetCanvasProperties().GetImage();
    EXPECT_TRUE(image.GetShow());
    EXPECT_EQ(image.GetPath(), picture);
    // For Meadow.png the name holds just the extension, while the path holds the whole file name.
    EXPECT_EQ(image.GetName(), wxS(".png"));
    EXPECT_EQ(ShownAt(middle, 0xFF1020E0u), 0xFF1020E0u);
    Command(kUndo);
    EXPECT_FALSE(view->GetCanvasProperties().GetImage().GetShow());
    EXPECT_EQ(ShownAt(middle, before), before);

    // A map with two landmasses, each with a note, saved before: File >
    // Export > "Location Notes..." writes both in item order.
    const wxString notesMap = wxString(m_home) + wxS("/Elderwood.qlmx");
    {
        // Built directly as a document, without the frame, and destroyed at the end of the block,
        // so the file is complete and released before the program opens it.
        CAtlavantDoc prepared(kSeed);
        ASSERT_TRUE(prepared.OnNewDocument());
        ASSERT_TRUE(prepared.SetUpNewMap(CMapSettings()));
        // West is added before east, and the order of the exported notes is checked against this.
        CLandmassItem* west = qlmtest::AddLandmass(prepared, 100, 100, 200, 200);
        CLandmassItem* east = qlmtest::AddLandmass(prepared, 500, 100, 200, 200);
        CItemNote well, tower;
        well.SetTitle(wxS("The Old Well"));
        well.SetText(NoteBody(wxS("Dry since the flood.")));
        tower.SetTitle(wxS("Tower Hill"));
        tower.SetText(NoteBody(wxS("Three bells hang here.")));
        west->AddNote(well);
        east->AddNote(tower);
        ASSERT_TRUE(prepared.SaveToPath(notesMap));
    }
    ASSERT_NE(frame->GetDocumentManager()->CreateDocument(notesMap, wxDOC_SILENT), nullptr);
    // The argument is read before the assignment, so the wait is for a view other than the
    // template map's.
    view = AwaitNewView(view);
    ASSERT_NE(view, nullptr);
    const wxString page = wxString(m_home) + wxS("/Elderwood Notes.html");
    wxString proposedPage;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files)
                return wxID_CANCEL;
            proposedPage = files->GetFilename();
            return ChooseFile(files, page);
        });
        Command(kExportNotes);
    }
    EXPECT_EQ(proposedPage, wxS("Elderwood Notes"));
    const std::string html = ReadAll(page);
    const size_t well = html.find("Dry since the flood.");
    const size_t tower = html.find("Three bells hang here.");
    // Both must be found before they are compared: npos is the largest value, so a missing second
    // text would pass as coming later.
    ASSERT_NE(well, std::string::npos) << html;
    ASSERT_NE(tower, std::string::npos) << html;
    EXPECT_LT(well, tower);
    EXPECT_LT(html.find("The Old Well"), html.find("Tower Hill"));
    EXPECT_NE(html.find("<html"), std::string::npos);
    wxRemoveFile(notesMap);
    wxRemoveFile(page);
    wxRemoveFile(templateFile);
}
