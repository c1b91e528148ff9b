// The notes list of one item: its rows and buttons, deleting after a
// question, the editor requests it leaves for the frame, and the HTML pages
// of one note and of all of them.
#include "ui/NotesListDlg.h"

#include "notes/ItemNote.h"
#include "ui/MainFrameEvents.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <memory>
#include <utility>
#include <vector>

#include "support/AllocationProbe.h"
#include "support/GuiTestSupport.h"

namespace {

CItemNote Note(const wxString& title, int type = NOTE_TYPE_LOCATION, const wxString& body = wxS(" "))
{
    CItemNote note;
    note.SetTitle(title);
    note.SetType(type);
    note.SetText(body);
    return note;
}

wxString Body(const wxString& text)
{
    return wxS("{\\rtf1 ") + text + wxS("\\par}");
}

// Collects the editor requests the list leaves for the frame.
class RequestLog : public wxEvtHandler {
public:
    RequestLog()
    {
        Bind(EditItemNoteEvent, [this](wxCommandEvent& e) { requests.emplace_back(e.GetInt(), e.GetExtraLong()); });
    }
    std::vector<std::pair<int, long>> requests;
};

class NotesList : public ::testing::Test {
protected:
    void Make(const std::vector<CItemNote>& notes, const wxString& name = wxS("Keep"))
    {
        list = std::make_unique<CNotesListDlg>(0, nullptr, ID_NOTES_LIST_DLG, wxS("Item Notes List"),
                                               wxDefaultPosition, wxSize(400, 300),
                                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        list->SetFrame(&log);
        list->SetItemName(name);
        for (const CItemNote& note : notes)
            list->AddNote(note);
    }
    void TearDown() override
    {
        list.reset();
        qlmtest::Flush();
    }
    bool Enabled(int id) { return list->FindWindow(id)->IsEnabled(); }
    void Select(long row)
    {
        list->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        qlmtest::Flush();
    }
    std::vector<wxString> Column(int column)
    {
        std::vector<wxString> cells;
        for (int i = 0; i < list->GetList()->GetItemCount(); ++i)
            cells.push_back(list->GetList()->GetItemText(i, column));
        return cells;
    }
    // Named by the process too: two runs of the suite at once (two build
    // folders, two clones) must not write and remove each other's pages.
    wxString TempPath(const wxString& name)
    {
        return wxFileName::GetTempDir() + wxString::Format(wxS("/qlm-notes-%lu-"), wxGetProcessId()) + name;
    }
    // The export button pressed (the row selected first unless it is -1),
    // the save dialog answered with path; what the other dialogs told, each
    // as "<caption>: <message>".
    std::vector<wxString> ExportTelling(int button, long row, const wxString& path)
    {
        if (row >= 0)
            Select(row);
        std::vector<wxString> told;
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                files->SetPath(path);
                EXPECT_TRUE(qlmtest::PumpUntil([&] { return files->GetPath() == path; }));
            } else {
                told.push_back(dialog->GetTitle() + wxS(": ") + qlmtest::MessageOf(dialog));
            }
            return int(wxID_OK);
        });
        qlmtest::PressButton(list.get(), button);
        return told;
    }

    RequestLog log;
    std::unique_ptr<CNotesListDlg> list;
};

TEST_F(NotesList, RowsShowTitleAndTypeAndTheButtonsFollowTheSelection)
{
    Make({Note(wxS("Inn")), Note(wxS("Old war"), NOTE_TYPE_HISTORY), Note(wxS("Odd"), 9)});
    EXPECT_EQ(list->GetTitle(), wxS("Keep Notes"));
    EXPECT_EQ(Column(0), (std::vector<wxString>{wxS("Inn"), wxS("Old war"), wxS("Odd")}));
    EXPECT_EQ(Column(1), (std::vector<wxString>{wxS("Location"), wxS("History"), wxString()}));
    for (int id : {ID_NOTES_DELETE, ID_NOTES_OPEN, ID_NOTES_EXPORT})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_NOTES_EXPORT_ALL));
    Select(1);
    for (int id : {ID_NOTES_DELETE, ID_NOTES_OPEN, ID_NOTES_EXPORT})
        EXPECT_TRUE(Enabled(id)) << id;
    // A note added comes as one more row: the rows before stay as they
    // were, the selected one too.
    list->AddNote(Note(wxS("Well"), NOTE_TYPE_STORY));
    EXPECT_EQ(Column(0), (std::vector<wxString>{wxS("Inn"), wxS("Old war"), wxS("Odd"), wxS("Well")}));
    EXPECT_EQ(Column(1), (std::vector<wxString>{wxS("Location"), wxS("History"), wxString(), wxS("Story")}));
    EXPECT_EQ(list->GetList()->GetItemData(3), 3);
    EXPECT_EQ(list->GetList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    for (int id : {ID_NOTES_DELETE, ID_NOTES_OPEN, ID_NOTES_EXPORT})
        EXPECT_TRUE(Enabled(id)) << id;

    Make({});
    for (int id : {ID_NOTES_DELETE, ID_NOTES_OPEN, ID_NOTES_EXPORT, ID_NOTES_EXPORT_ALL})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_NOTES_NEW));
}

TEST_F(NotesList, DeletingAsksAndClosesTheListUp)
{
    Make({Note(wxS("Inn")), Note(wxS("Mill")), Note(wxS("Gate"))});
    for (int answer : {wxID_NO, wxID_YES}) {
        Select(1);
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            EXPECT_EQ(qlmtest::MessageOf(dialog), wxS("Do you want to permanently delete this note?"));
            EXPECT_EQ(dialog->GetTitle(), wxS("Quillmere"));
            return answer;
        });
        qlmtest::PressButton(list.get(), ID_NOTES_DELETE);
        EXPECT_EQ(list->IsModified(), answer == wxID_YES);
    }
    EXPECT_EQ(Column(0), (std::vector<wxString>{wxS("Inn"), wxS("Gate")}));
    EXPECT_EQ(list->GetNote(1).GetTitle(), wxS("Gate"));
    EXPECT_EQ(list->GetList()->GetSelectedItemCount(), 0);
    EXPECT_FALSE(Enabled(ID_NOTES_DELETE));
    EXPECT_FALSE(Enabled(ID_NOTES_EXPORT));
}

TEST_F(NotesList, NewAndOpenLeaveARequestAndEndTheList)
{
    Make({Note(wxS("Inn")), Note(wxS("Mill")), Note(wxS("Gate"))});
    Select(2);
    EXPECT_EQ(qlmtest::PressButton(list.get(), ID_NOTES_OPEN), wxID_OK);
    EXPECT_EQ(qlmtest::PressButton(list.get(), ID_NOTES_NEW), wxID_OK);
    qlmtest::Flush();
    EXPECT_EQ(log.requests, (std::vector<std::pair<int, long>>{{2, 1}, {0, 0}}));
}

TEST_F(NotesList, ExportsWriteHtmlPagesAndTellAFailure)
{
    Make({Note(wxS("Road & Inn"), NOTE_TYPE_LOCATION, Body(wxS("Ale {\\b strong} here"))),
          Note(wxS("Second"), NOTE_TYPE_STORY, Body(wxS("The mill turns"))), Note(wxS("Empty"))});
    const wxString page = TempPath(wxS("all.html"));
    const wxString one = TempPath(wxS("one.html"));
    for (const wxString& path : {page, one})
        if (wxFileExists(path))
            wxRemoveFile(path);
    std::vector<wxString> proposed;
    // Answers the save dialog with path; told collects the other dialogs.
    std::vector<wxString> told;
    auto exportTo = [&](int button, const wxString& path) {
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                proposed.push_back(files->GetFilename());
                files->SetPath(path);
                EXPECT_TRUE(qlmtest::PumpUntil([&] { return files->GetPath() == path; }));
            } else {
                told.push_back(dialog->GetTitle());
            }
            return int(wxID_OK);
        });
        qlmtest::PressButton(list.get(), button);
    };
    exportTo(ID_NOTES_EXPORT_ALL, page);
    wxString html;
    ASSERT_TRUE(wxFFile(page).ReadAll(&html));
    const size_t title1 = html.find(wxS("Road &amp; Inn")), body1 = html.find(wxS("strong")),
                 title2 = html.find(wxS("Second")), body2 = html.find(wxS("The mill turns")),
                 title3 = html.find(wxS("Empty"));
    ASSERT_NE(title1, wxString::npos) << html;
    ASSERT_NE(body2, wxString::npos) << html;
    EXPECT_LT(title1, body1);
    EXPECT_LT(body1, title2);
    EXPECT_LT(title2, body2);
    EXPECT_LT(body2, title3);
    EXPECT_TRUE(html.Contains(wxS("<b>strong</b>"))) << html;

    // One note: its title proposed, the row selected again afterwards.
    Select(1);
    exportTo(ID_NOTES_EXPORT, one);
    EXPECT_EQ(proposed, (std::vector<wxString>{wxS("Keep Notes"), wxS("Second")}));
    ASSERT_TRUE(wxFFile(one).ReadAll(&html));
    EXPECT_TRUE(html.Contains(wxS("The mill turns")));
    EXPECT_FALSE(html.Contains(wxS("Ale")));
    EXPECT_EQ(list->GetList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    EXPECT_TRUE(told.empty());

    // A page that cannot be written is told under the program's name.
    exportTo(ID_NOTES_EXPORT, wxS("/proc/qlm-notes.html"));
    EXPECT_EQ(told, std::vector<wxString>{wxS("Quillmere")});
    wxRemoveFile(page);
    wxRemoveFile(one);
}

// Notes whose RTF is cut short are written as far as they could be read,
// and the export names them in one message once the page is written; a page
// that could not be written tells only that.
TEST_F(NotesList, AnExportOfNotesCutShortWritesWhatCouldBeReadAndNamesThem)
{
    Make({Note(wxS("Harbour"), NOTE_TYPE_LOCATION, wxS("{\\rtf1 {\\b Quay}\\par Fish caf")),
          Note(wxS("Mill"), NOTE_TYPE_STORY, Body(wxS("The wheel turns"))),
          Note(wxS("Ford"), NOTE_TYPE_LOCATION, wxS("{\\rtf1 Shallow{\\*\\unknown skipped"))});
    const wxString page = TempPath(wxS("cut.html"));
    const struct {
        int button;
        long row;
        wxString path;
        std::vector<wxString> written;
        std::vector<wxString> told;
    } cases[] = {
        {ID_NOTES_EXPORT_ALL, -1, page, {wxS("Quay"), wxS("Fish caf"), wxS("The wheel turns"), wxS("Shallow")},
         {wxS("Quillmere: Part of the text of these notes could not be read, and the page holds what could be:\n"
              "\"Harbour\"\n\"Ford\"")}},
        {ID_NOTES_EXPORT, 2, page, {wxS("Shallow")},
         {wxS("Quillmere: Part of the text of this note could not be read, and the page holds what could be:\n"
              "\"Ford\"")}},
        {ID_NOTES_EXPORT, 1, page, {wxS("The wheel turns")}, {}},
        {ID_NOTES_EXPORT_ALL, -1, wxS("/proc/qlm-notes.html"), {}, {wxS("Quillmere: ")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + wxString::Format(wxS(" %d %ld"), c.button, c.row));
        if (wxFileExists(page))
            wxRemoveFile(page);
        const std::vector<wxString> told = ExportTelling(c.button, c.row, c.path);
        // Each message begins as told (the failure's reason is the writer's).
        ASSERT_EQ(told.size(), c.told.size());
        for (size_t i = 0; i < told.size(); ++i)
            EXPECT_TRUE(told[i].StartsWith(c.told[i])) << told[i];
        if (c.written.empty())
            continue;
        wxString html;
        ASSERT_TRUE(wxFFile(page).ReadAll(&html));
        for (const wxString& text : c.written)
            EXPECT_TRUE(html.Contains(text)) << text << "\n" << html;
    }
    if (wxFileExists(page))
        wxRemoveFile(page);
}

// A note longer than the note editor opens is not converted for a page: the
// page holds its title alone (also the page of that note alone), and the
// export names it once the page is written, after the notes cut short.
TEST_F(NotesList, AnExportOfANoteTooLongToEditWritesItsTitleAloneAndNamesIt)
{
    const wxString tome = wxS("{\\rtf1 ") + wxString(wxS('q'), CItemNote::kMaxEditableLength) + wxS("}");
    Make({Note(wxS("Tome"), NOTE_TYPE_HISTORY, tome), Note(wxS("Mill"), NOTE_TYPE_STORY, Body(wxS("The wheel turns"))),
          Note(wxS("Ford"), NOTE_TYPE_LOCATION, wxS("{\\rtf1 Shallow{\\*\\unknown skipped"))});
    const wxString page = TempPath(wxS("long.html"));
    const wxString tooLong = qlmtest::NoteWrittenByItsTitleAloneMessage(wxS("Tome"), CItemNote::kMaxEditableLength);
    const struct {
        int button;
        long row;
        std::vector<wxString> written;
        wxString told;
    } cases[] = {
        {ID_NOTES_EXPORT_ALL, -1, {wxS("Tome"), wxS("The wheel turns"), wxS("Shallow")},
         wxS("Part of the text of this note could not be read, and the page holds what could be:\n\"Ford\"\n\n") +
             tooLong},
        {ID_NOTES_EXPORT, 0, {wxS("Tome")}, tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format(wxS("%d %ld"), c.button, c.row));
        if (wxFileExists(page))
            wxRemoveFile(page);
        {
            // The long body is neither converted nor copied.
            const qlmtest::AllocationProbe probe;
            EXPECT_EQ(ExportTelling(c.button, c.row, page), std::vector<wxString>{wxS("Quillmere: ") + c.told});
            EXPECT_LT(probe.Largest(), tome.length());
        }
        wxString html;
        ASSERT_TRUE(wxFFile(page).ReadAll(&html));
        for (const wxString& text : c.written)
            EXPECT_TRUE(html.Contains(text)) << text;
        EXPECT_FALSE(html.Contains(wxS("qqqq"))) << "the long body is not on the page";
    }
    wxRemoveFile(page);
}

}  // namespace
