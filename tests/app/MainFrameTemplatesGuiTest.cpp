// The main frame's template commands, the notes page and dropped files, in
// the program's own frame: the new-map numbers a template uses, a template's
// sizes fitted to the chosen map size, templates that cannot be read, the
// saved template's canvas and a failed save, the kinds of dropped files, a
// start with files named on the command line, and the notes page's name and
// failures.
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "library/MapTemplate.h"
#include "map/CanvasProperties.h"
#include "map/MapGrid.h"
#include "map/MapProjection.h"
#include "notes/ItemNote.h"
#include "records/AtomicFile.h"
#include "records/RichTextNotes.h"
#include "records/ToolId.h"
#include "render/DataFolders.h"
#include "ui/NewMapDlg.h"
#include "ui/NotesExport.h"
#include "ui/QuestionDlg.h"
#include "ui/StartupDlg.h"
#include "view/AtlavantDocManager.h"
#include "view/QLMView.h"

#include "document/TestDocument.h"
#include "document/TestFiles.h"
#include "render/PictureCanvas.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cerrno>

#include "app/ProgramFrameTest.h"

using qlmtest::PumpUntil;

namespace {

// Command() sends these ids to the frame as menu events, so each has to match the id under which
// the frame handles that command.
constexpr int kSaveAsTemplate = 8010;
constexpr int kNewFromTemplate = 8004;
constexpr int kExportNotes = 8015;
constexpr int kUndo = 8023;

// Answers a file dialog from inside a hook. The path is polled, not read once, because the dialog
// may report it only after pending events have run. The returned wxID_OK is what the hook hands
// back as the dialog's result.
int ChooseFile(wxFileDialog* files, const wxString& file)
{
    files->SetPath(file);
    EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == file; })) << file;
    return wxID_OK;
}

// The path is passed as UTF-8 bytes, so names outside ASCII do not depend on the locale.
std::string ReadAll(const wxString& path)
{
    return qlmtest::ReadBytes(std::string(path.utf8_str()));
}

void WriteAll(const wxString& path, const std::string& bytes)
{
    qlmtest::WriteBytes(std::string(path.utf8_str()), bytes);
}

// Fixture that gives each test a temporary folder with its own user data folder and a fresh frame.
// The helpers answer the modal dialogs through a hook that lives as long as the helper call, and
// leave what they saw in m_proposed and m_messages for the test to check.
class TemplateCommands : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        ProgramFrameTest::SetUp();
        // mkdtemp writes the folder's final name over the six X's, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/qlm-templates-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = wxString::FromUTF8(pattern) + wxS("/");
        // Kept before it is replaced, since TearDown puts it back for the tests that follow in the
        // same process.
        m_oldUser = GetUserDataFolder();
        SetUserDataFolder(m_folder + wxS("data"));
        // GetDataFolder is asked after SetUserDataFolder, so the templates folder is made under
        // the temporary one. The full flag also makes the missing parent folder "data".
        wxFileName::Mkdir(GetDataFolder(DATA_TEMPLATES), 0777, wxPATH_MKDIR_FULL);
        // The frame opens last, when the user data folder already points into the temporary
        // folder.
        OpenFrame(wxSize(1000, 800), wxPoint(0, 0));
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base class finishes with the frame while its data folder still
        // exists, then the old folder is restored, and the temporary one is deleted last.
        ProgramFrameTest::TearDown();
        SetUserDataFolder(m_oldUser);
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        // The handler runs inside this call, modal dialogs included, so a hook has to be in place
        // before Command() is called.
        frame->ProcessWindowEvent(event);
        qlmtest::Flush();
    }
    // The cast is unchecked and relies on the base fixture having made a manager of this type.
    CAtlavantDocManager* Manager() { return static_cast<CAtlavantDocManager*>(m_manager.get()); }
    size_t Maps() const { return m_manager->GetDocumentsVector().size(); }
    // File > New with the new-map dialog confirmed as it comes.
    CQLMView* NewMap()
    {
        qlmtest::UserHook user([](wxDialog* dialog) {
            // InitDialog sends the event by which wx fills a dialog's controls. It is called by
            // hand so that the controls hold their proposed values when OK reads them.
            dialog->InitDialog();
            return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
        });
        return NewMapThroughFileNew();
    }
    // File > New From > "Template..." on that file; the new-map dialog is
    // handed to edit before its OK, and answers with answer.
    void NewFromTemplate(const wxString& file, const std::function<void(wxDialog*)>& edit = nullptr,
                         int answer = wxID_OK)
    {
        // Up to three kinds of dialog arrive here: the file dialog, then the new-map dialog, and
        // in place of the latter a message when the template is refused. The order of the casts
        // does not matter, but a message must come last because it is recognised by being neither
        // of the others.
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                // Both sides are compared as folder names, so a trailing slash on one of them
                // makes no difference.
                EXPECT_TRUE(wxFileName::DirName(files->GetDirectory())
                                .SameAs(wxFileName::DirName(GetDataFolder(DATA_TEMPLATES))))
                    << files->GetDirectory();
                return ChooseFile(files, file);
            }
            if (dynamic_cast<CNewMapDlg*>(dialog)) {
                dialog->InitDialog();
                // Read after InitDialog and before edit, so it is the name the program proposes
                // and not one the test typed.
                m_proposed = qlmtest::FindChild<wxTextCtrl>(dialog, CNewMapDlg::ID_NAME)->GetValue();
                if (edit)
                    edit(dialog);
                // Only an OK goes through the dialog's own button and its handler. Another answer,
                // such as wxID_CANCEL, is returned as the result directly.
                return answer == wxID_OK ? qlmtest::PressButton(dialog, CNewMapDlg::ID_OK) : answer;
            }
            m_messages.push_back(qlmtest::MessageOf(dialog));
            return wxID_OK;
        });
        Command(kNewFromTemplate);
        // The hook is still in place here, so a dialog that comes up while the remaining events
        // run is answered too.
        qlmtest::Flush();
    }
    // Files dropped on the frame; each question is answered with answer.
    void Drop(const std::vector<wxString>& paths, int answer = ID_QUESTION_YES)
    {
        // A CQuestionDlg is answered with its own button. Any other dialog is cancelled but still
        // recorded, so an unexpected one shows up in the count of messages.
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* question = dynamic_cast<CQuestionDlg*>(dialog)) {
                m_messages.push_back(question->GetMessage());
                return qlmtest::PressButton(dialog, answer);
            }
            m_messages.push_back(qlmtest::MessageOf(dialog));
            return wxID_CANCEL;
        });
        // The event owns its list of names, as the toolkit's does.
        auto* files = new wxString[paths.size()];
        std::copy(paths.begin(), paths.end(), files);
        wxDropFilesEvent drop(wxEVT_DROP_FILES, int(paths.size()), files);
        drop.SetEventObject(frame);
        frame->ProcessWindowEvent(drop);
        qlmtest::Flush();
    }
    // Writes a small PNG of one colour and returns its full path. The tests look at the path, the
    // name and the shown flag of the canvas image, not at its pixels, and the name keeps its
    // capitals.
    wxString Picture(const wxString& name)
    {
        const wxString path = m_folder + name;
        qlmtest::WritePng(path, 8, 8, [](int, int) { return 0xFF336699u; });
        return path;
    }

    // Ends in a slash, so file names are appended to it directly.
    wxString m_folder;
    // The name proposed by the latest new-map dialog. It keeps its old value when no such dialog
    // comes, so a test that expects none clears it first.
    wxString m_proposed;
    // Grows over all calls of the helpers in a test. Clear it before counting the messages of a
    // single step.
    std::vector<wxString> m_messages;

private:
    wxString m_oldUser;
};

}  // namespace

TEST_F(TemplateCommands, ATemplateGivesTheNewMapItsLookFittedToTheChosenSize)
{
    CMapTemplate record;
    // The template is made for 2000 x 1500 with a projection 1900 wide, 100 less than the map. The
    // other values are chosen to be recognisable in the new map.
    record.MapSettings.Size = wxSize(2000, 1500);
    record.Grid.SetGridSize(2000, 1500);
    record.Grid.HorSpace = 77;
    record.Projection.SetWidth(1900);
    record.Projection.LatInterval = 12;
    record.Border.SetLineSize(13);
    record.LabelStyles.SetOpacity(2, 35);
    record.ShowGrid = true;
    record.ShowProjection = false;
    record.ShowBorder = true;
    const wxString file = GetDataFolder(DATA_TEMPLATES) + wxS("Wide.qlmt");
    wxString error;
    ASSERT_TRUE(record.WriteFile(file, &error)) << error;

    // Whatever the open map shows, the template's flags count.
    CQLMView* old = NewMap();
    ASSERT_NE(old, nullptr);
    // The open map is set to the opposite of the template: projection shown and grid hidden. If
    // the new map took its flags from the open one, the checks of IsShown below would fail.
    old->GetMapDocument()->GetProjection().SetShown(true);
    old->GetMapDocument()->GetGrid().SetShown(false);

    // The counter holds the last number used, so 4 makes "Untitled-5" the next proposal, whatever
    // number the first map took.
    Manager()->SetNewMapCounter(4);
    // Only the width is changed. The height stays at the template's 1500, which gives a map of
    // 3000 x 1500.
    NewFromTemplate(file, [](wxDialog* dialog) {
        qlmtest::FindChild<wxTextCtrl>(dialog, CNewMapDlg::ID_WIDTH)->SetValue(wxS("3000"));
    });
    // The older map stays open, so a new map is recognised by the active view being another one
    // than before.
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView() != old; }));
    EXPECT_EQ(m_proposed, wxS("Untitled-5"));
    EXPECT_EQ(Manager()->GetNewMapCounter(), 5) << "the map takes one number, the next map the one after";
    CQLMView* view = GetActiveView();
    CAtlavantDoc* map = view->GetMapDocument();
    EXPECT_TRUE(map->IsReady());
    EXPECT_EQ(map->GetTitle(), wxS("Untitled-5"));
    EXPECT_EQ(view->GetDocument()->GetTitle(), wxS("Untitled-5"));
    // An unsaved map has its title as the document's file name, while the map's own file path
    // stays empty.
    EXPECT_EQ(view->GetDocument()->GetFilename(), wxS("Untitled-5"));
    EXPECT_TRUE(map->GetFilePath().empty()) << "not saved anywhere yet";

    const CDocVars& vars = map->GetDocVars();
    EXPECT_EQ(vars.GetMapSettings().Size, wxSize(3000, 1500));
    EXPECT_EQ(vars.GetBaseLandmass()->GetMapSize(), wxSize(3000, 1500));
    // The grid covers the whole map and takes the chosen size, while its spacing of 77 comes from
    // the template unchanged.
    EXPECT_EQ(vars.GetGridSettings().Width, 3000);
    EXPECT_EQ(vars.GetGridSettings().Height, 1500);
    EXPECT_EQ(vars.GetGridSettings().HorSpace, 77);
    // The settings are held twice, in the document's variables and in the live grid, and both have
    // to be fitted. The projection and the border are checked in both places as well.
    EXPECT_EQ(map->GetGrid().GetSettings(), vars.GetGridSettings());
    // The projection grows by as much as the map: 1900 + (3000 - 2000) = 2900, which keeps the 100
    // it was narrower. Scaling by 3000 / 2000 would have given 2850.
    EXPECT_EQ(vars.GetProjectionSettings().Width, 2900);
    EXPECT_EQ(vars.GetProjectionSettings().LatInterval, 12);
    EXPECT_EQ(map->GetProjection().Width, 2900);
    EXPECT_TRUE(map->GetGrid().IsShown());
    EXPECT_FALSE(map->GetProjection().IsShown());
    EXPECT_TRUE(map->GetBorder().IsVisible());
    EXPECT_EQ(map->GetBorder().GetLineSize(), 13);
    EXPECT_EQ(vars.GetBorder().GetLineSize(), 13);
    EXPECT_EQ(map->GetDocVars().GetLabelStyles(), record.LabelStyles);
    EXPECT_FALSE(map->IsModified());

    // A cancelled dialog uses no number and makes nothing.
    const size_t maps = Maps();
    // The name is proposed from the counter without advancing it: the dialog shows 6 while the
    // counter stays at 5.
    NewFromTemplate(file, nullptr, wxID_CANCEL);
    EXPECT_EQ(m_proposed, wxS("Untitled-6"));
    EXPECT_EQ(Manager()->GetNewMapCounter(), 5);
    EXPECT_EQ(Maps(), maps);
    // The number that the cancelled dialog showed is proposed again and this time used, so no gap
    // is left in the names.
    NewFromTemplate(file, nullptr);
    EXPECT_EQ(m_proposed, wxS("Untitled-6"));
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView() != view; }));
    EXPECT_EQ(GetActiveView()->GetMapDocument()->GetTitle(), wxS("Untitled-6"));
}

TEST_F(TemplateCommands, ATemplateThatCannotBeReadIsRefusedByNameAndMakesNoMap)
{
    CMapTemplate record;
    const wxString good = m_folder + wxS("Good.qlmt");
    ASSERT_TRUE(record.WriteFile(good));
    const std::string xml = ReadAll(good);
    std::string newer = xml;
    // The search includes "0." so that it passes over the version="1.0" of an XML declaration and
    // finds the template's own version.
    const size_t version = newer.find("version=\"0.");
    ASSERT_NE(version, std::string::npos);
    // The text version=" is 9 characters long, so the search for the closing quote starts just
    // after the opening one. With version="0.5" at offset p the closing quote is at p + 12 and 13
    // characters are replaced, both quotes included.
    newer.replace(version, newer.find('"', version + 9) - version + 1, "version=\"0.99\"");

    // Four ways to be unreadable: XML that breaks off in the middle, bytes that are no XML, no
    // bytes at all, and a complete file that differs from the good one only in its higher version.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"Cut.qlmt", xml.substr(0, xml.size() / 2)},
        {"Foreign.qlmt", "GIF89a not a template at all"},
        {"Empty.qlmt", ""},
        {"Newer.qlmt", newer},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const wxString file = m_folder + wxString::FromUTF8(name);
        WriteAll(file, bytes);
        m_messages.clear();
        m_proposed.clear();
        NewFromTemplate(file);
        ASSERT_EQ(m_messages.size(), 1u);
        // The message has to carry the full path, so the user can tell which file was refused.
        EXPECT_NE(m_messages[0].find(file), wxString::npos) << m_messages[0];
        EXPECT_TRUE(m_proposed.empty()) << "no new-map dialog";
        // This test opens no map beforehand, so any map counted here would come from a refused
        // template.
        EXPECT_EQ(Maps(), 0u);
    }
    // The counterpart of the cases: the file they were derived from opens, so the refusals are due
    // to the changed bytes and not to the way the command is driven.
    NewFromTemplate(good);
    EXPECT_TRUE(PumpUntil([&] { return Maps() == 1; }));
}

TEST_F(TemplateCommands, SaveAsTemplateStoresTheShownCanvasAndNeverHalfAFile)
{
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* map = view->GetMapDocument();
    // The canvas changed after the theme was chosen.
    CCanvasProperties canvas = view->GetCanvasProperties();
    CSolidFillProp fill = canvas.GetFill();
    fill.SetColor(0xFF446688u);
    canvas.SetFill(fill);
    // The changed canvas is given to the view alone and the theme is left as it was, so the colour
    // can reach the template only if saving takes the canvas from the view.
    view->SetCanvasProperties(canvas, true);
    // One flag off and one on, so a template that stored the same value for both would be noticed.
    map->GetGrid().SetShown(false);
    map->GetBorder().SetVisible(true);

    // Typed without an extension; the command is expected to add ".qlmt" itself.
    const wxString typed = GetDataFolder(DATA_TEMPLATES) + wxS("Coast");
    const auto save = [&](const wxString& path) {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
                return ChooseFile(files, path);
            m_messages.push_back(qlmtest::MessageOf(dialog));
            return wxID_OK;
        });
        Command(kSaveAsTemplate);
    };
    save(typed);
    const wxString file = typed + wxS(".qlmt");
    ASSERT_TRUE(wxFileExists(file));
    // rfind with position 0 can match only at the start, so this checks that the file begins with
    // the XML declaration.
    EXPECT_EQ(ReadAll(file).rfind("<?xml", 0), 0u);
    CMapTemplate read;
    ASSERT_TRUE(read.ReadFile(file));
    // The pointer belongs to the theme inside read. The cast gives null if the theme holds no
    // canvas properties, which the next check catches.
    const auto* stored = dynamic_cast<const CCanvasProperties*>(read.Theme.GetProperties(ItemType::Canvas));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetFill().GetColor(), 0xFF446688u);
    EXPECT_FALSE(read.ShowGrid);
    EXPECT_TRUE(read.ShowBorder);
    EXPECT_EQ(read.MapSettings, map->GetDocVars().GetMapSettings());
    EXPECT_TRUE(m_messages.empty());

    // A save that fails says where and leaves the earlier template whole.
    const std::string earlier = ReadAll(file);
    // The map now differs from the saved template. Without this change a save that went through
    // could write the same bytes, and the comparison at the end would prove nothing.
    map->GetBorder().SetVisible(false);
    // Makes the write step fail as on a full disk. The fault stays set until it is cleared, which
    // is done before the first check, because a failed ASSERT leaves the test at once and would
    // carry the fault into later tests.
    SetAtomicFileFault(AtomicFileStep::Write, ENOSPC);
    save(file);
    ClearAtomicFileFault();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find(wxS("Coast.qlmt")), wxString::npos) << m_messages[0];
    EXPECT_EQ(ReadAll(file), earlier);
}

TEST_F(TemplateCommands, DroppedFilesOpenMapsAndOfferTheFirstPictureAsTheCanvas)
{
    // A map file in capitals opens; pictures need an open map.
    CAtlavantDoc prepared(1);
    // This document is made directly and not through the manager, so it is not among the maps that
    // Maps() counts. It serves only to write real map files.
    ASSERT_TRUE(prepared.OnNewDocument());
    ASSERT_TRUE(prepared.SetUpNewMap(CMapSettings()));
    const wxString mapFile = m_folder + wxS("MAP.QLM");
    ASSERT_TRUE(prepared.SaveToPath(mapFile));
    const wxString first = Picture(wxS("First.PNG"));
    const wxString second = Picture(wxS("Second.png"));
    Drop({first});
    EXPECT_TRUE(m_messages.empty()) << "no map open";
    Drop({mapFile});
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    CQLMView* view = GetActiveView();
    EXPECT_EQ(Maps(), 1u);

    // Two pictures: one question, about the first.
    Drop({first, second});
    // The whole list is compared, so a second question about Second.png would fail here, as would
    // any message left by the drops before.
    EXPECT_EQ(m_messages, std::vector<wxString>{wxS("Do you want to set this image as the canvas background?")});
    CImageProp image = view->GetCanvasProperties().GetImage();
    EXPECT_TRUE(image.GetShow());
    // The path keeps the capitals of the file on disk, while the image's name is just the
    // extension in small letters: "First.PNG" gives ".png".
    EXPECT_EQ(image.GetPath(), first);
    EXPECT_EQ(image.GetName(), wxS(".png"));
    EXPECT_EQ(frame->GetViewContext().ToolId, TOOL_SELECT);
    // A single undo takes the picture off again, which also gives the cases below a canvas without
    // an image to start from.
    Command(kUndo);
    EXPECT_FALSE(view->GetCanvasProperties().GetImage().GetShow());

    // Other kinds do nothing; a picture before a map asks and stops there.
    struct Case {
        std::vector<wxString> paths;
        int answer;
        size_t questions;
    };
    const wxString svg = m_folder + wxS("Coast.svg");
    const wxString webp = m_folder + wxS("Coast.webp");
    // The answer for these two files would be Yes, so if a question did come up the canvas image
    // would be changed and the checks below would see it.
    WriteAll(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    WriteAll(webp, "RIFF....WEBPVP8 ");
    // The map dropped behind the picture is a valid one. Had the drop gone on to it after the No,
    // Maps() would be 2.
    const wxString otherMap = m_folder + wxS("Other.qlm");
    ASSERT_TRUE(prepared.SaveToPath(otherMap));
    const std::vector<Case> cases = {
        {{svg}, ID_QUESTION_YES, 0},
        {{webp}, ID_QUESTION_YES, 0},
        {{second, otherMap}, ID_QUESTION_NO, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paths.front());
        m_messages.clear();
        Drop(c.paths, c.answer);
        EXPECT_EQ(m_messages.size(), c.questions);
        EXPECT_EQ(Maps(), 1u);
        EXPECT_FALSE(view->GetCanvasProperties().GetImage().GetShow());
    }
}

TEST_F(TemplateCommands, FilesOnTheCommandLineKeepTheStartupDialogAway)
{
    // With the setting off the dialog would stay away for that reason alone, and the check below
    // would say nothing about the files given.
    ASSERT_TRUE(frame->GetAppSettings().m_showStartup);
    qlmtest::DialogAnswerHook none(wxID_CANCEL);
    frame->SetFilesGiven(true);
    EXPECT_FALSE(frame->OfferStartupDialog());
    EXPECT_TRUE(none.Answered().empty());
    frame->SetFilesGiven(false);
    // The return value tells whether the dialog was offered, not how it was answered: it is true
    // here although the hook cancels it.
    EXPECT_TRUE(frame->OfferStartupDialog());
    EXPECT_EQ(none.Answered().size(), 1u);
    EXPECT_TRUE(frame->GetAppSettings().m_showStartup) << "cancelled: the setting stays";
}

TEST_F(TemplateCommands, TheNotesPageIsNamedAfterTheMapAndNeverHalfWritten)
{
    // Only the last extension is dropped, so "Old.Coast.qlmx" keeps its inner dot, and a map that
    // was never saved, such as "Untitled-3", keeps its whole name.
    const std::vector<std::pair<wxString, wxString>> names = {
        {wxS("Elderwood.qlm"), wxS("Elderwood Notes")},
        {wxS("Untitled-3"), wxS("Untitled-3 Notes")},
        {wxS("Old.Coast.qlmx"), wxS("Old.Coast Notes")},
    };
    for (const auto& [map, page] : names)
        EXPECT_EQ(ProposeNotesFileName(map), page) << map;

    // A note on a child of the map root is passed on; a map without notes
    // says so, asks for no file and writes none.
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* map = view->GetMapDocument();
    const wxString page = m_folder + wxS("Notes.html");
    // Counts the file dialogs, to show that a map without notes is turned away before a file is
    // asked for and not after.
    int fileDialogs = 0;
    const auto exportNotes = [&] {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                ++fileDialogs;
                return ChooseFile(files, page);
            }
            EXPECT_EQ(dialog->GetTitle(), wxS("Quillmere"));
            m_messages.push_back(qlmtest::MessageOf(dialog));
            return wxID_OK;
        });
        Command(kExportNotes);
    };
    // The first run is on the new map, which has no notes yet.
    exportNotes();
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_FALSE(wxFileExists(page));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find(wxS("no location notes")), wxString::npos) << m_messages[0];
    m_messages.clear();

    CLandmassItem* island = qlmtest::AddLandmass(*map, 100, 100, 300, 300);
    CItemNote note;
    note.SetTitle(wxS("Harbour"));
    note.SetText(GetRichTextHeader() + GetRichTextParagraphStart() + wxS("Fish market at dawn") +
                 GetRichTextParagraphEnd() + wxS("\n</richtext>\n"));
    island->AddNote(note);
    exportNotes();
    const std::string html = ReadAll(page);
    EXPECT_NE(html.find("Fish market at dawn"), std::string::npos) << html;
    EXPECT_NE(html.find("Harbour"), std::string::npos) << html;
    EXPECT_TRUE(m_messages.empty());

    // Here the fault is at the rename step, later than the write step used for the template, so
    // the new page must not touch the old file before that point.
    SetAtomicFileFault(AtomicFileStep::Rename, EIO);
    island->ClearNotes();
    // A new title makes the page that fails differ from the one already on disk, so the comparison
    // with html can tell them apart.
    note.SetTitle(wxS("Quay"));
    island->AddNote(note);
    exportNotes();
    ClearAtomicFileFault();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find(wxS("Notes.html")), wxString::npos) << m_messages[0];
    EXPECT_EQ(ReadAll(page), html);
}

// Location Notes leaves the body of a note longer than the note editor opens
// out of the page, writes its title and the other notes, and names it.
TEST_F(TemplateCommands, ANoteTooLongToEditIsOnTheNotesPageByItsTitleAlone)
{
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CLandmassItem* island = qlmtest::AddLandmass(*view->GetMapDocument(), 100, 100, 300, 300);
    CItemNote tome;
    tome.SetTitle(wxS("Tome"));
    // The markup adds 7 characters before the run of q's and 1 after it, so the text is 8
    // characters over the limit.
    tome.SetText(wxS("{\\rtf1 ") + wxString(wxS('q'), CItemNote::kMaxEditableLength) + wxS("}"));
    island->AddNote(tome);
    CItemNote harbour;
    harbour.SetTitle(wxS("Harbour"));
    // This body is RTF, where the notes of the test before are rich text XML. The page has to show
    // the words of both kinds.
    harbour.SetText(wxS("{\\rtf1 Fish market at dawn\\par}"));
    island->AddNote(harbour);
    const wxString page = m_folder + wxS("Long.html");
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
                return ChooseFile(files, page);
            EXPECT_EQ(dialog->GetTitle(), wxS("Quillmere"));
            m_messages.push_back(qlmtest::MessageOf(dialog));
            return wxID_OK;
        });
        Command(kExportNotes);
    }
    const std::string html = ReadAll(page);
    EXPECT_NE(html.find("Tome"), std::string::npos);
    EXPECT_NE(html.find("Fish market at dawn"), std::string::npos);
    EXPECT_EQ(html.find("qqqq"), std::string::npos) << "the long body is not on the page";
    EXPECT_EQ(m_messages, std::vector<wxString>{
                              qlmtest::NoteWrittenByItsTitleAloneMessage(wxS("Tome"), CItemNote::kMaxEditableLength)});
}

TEST_F(TemplateCommands, MarkupCharactersInANoteAreWrittenAsTextNotAsMarkup)
{
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CLandmassItem* island = qlmtest::AddLandmass(*view->GetMapDocument(), 100, 100, 300, 300);
    CItemNote note;
    // A title is plain text and holds the bare characters, while the body below is XML in which
    // they are already escaped. On the page both have to appear escaped exactly once.
    note.SetTitle(wxS("Harbour <east> & co"));
    note.SetText(GetRichTextHeader() + GetRichTextParagraphStart() + wxS("toll &lt; 5 &amp; tide &gt; 2") +
                 GetRichTextParagraphEnd() + wxS("\n</richtext>\n"));
    island->AddNote(note);
    const wxString page = m_folder + wxS("Markup.html");
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            return ChooseFile(files, page);
        m_messages.push_back(qlmtest::MessageOf(dialog));
        return wxID_OK;
    });
    Command(kExportNotes);
    const std::string html = ReadAll(page);
    EXPECT_NE(html.find("Harbour &lt;east&gt; &amp; co"), std::string::npos) << html;
    // The body reads the same on the page as in the note's XML: "toll < 5 & tide > 2" to the
    // reader, with each special character still written as an entity.
    EXPECT_NE(html.find("toll &lt; 5 &amp; tide &gt; 2"), std::string::npos) << html;
    EXPECT_EQ(html.find("<east>"), std::string::npos) << html;
    // An "&amp;amp;" would mean that text already escaped was escaped a second time, and the
    // reader would see "&amp;" in place of "&".
    EXPECT_EQ(html.find("&amp;amp;"), std::string::npos) << html;
    EXPECT_TRUE(m_messages.empty());
}
