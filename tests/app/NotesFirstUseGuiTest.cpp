// A new user opens a map whose landmass carries a note stored as RTF (as
// maps of earlier versions store notes) and reads it through Item Notes...
// and Open: the note editor shows it formatted. A new note written with a
// bold word and a bullet keeps its formatting through Open, Delete and Undo,
// an HTML export and both file forms. With Tutorial Mode on, every tool
// picked in the palette shows its own text in the tutorial pane.
#include <gtest/gtest.h>

#include "app/AppRecovery.h"
#include "document/AtlavantDoc.h"
#include "document/DataRecovery.h"
#include "items/landmass/LandmassItem.h"
#include "notes/ItemNote.h"
#include "records/ToolTable.h"
#include "ui/NotesEditDlg.h"
#include "ui/NotesListDlg.h"
#include "ui/ToolWnd.h"
#include "ui/TutorialWnd.h"
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"

#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/ListClicks.h"
#include "support/TestMainFrame.h"
#include "view/AtlavantDocManager.h"
#include "view/AtlavantDocWx.h"

using namespace qlmtest::firstuse;

namespace {

class NotesFirstUse : public FirstUse {
protected:
    void TearDown() override
    {
        if (wxFileExists(File()))
            wxRemoveFile(File());
        FirstUse::TearDown();
    }
    wxString File() const { return wxString(m_home) + wxS("/harbour.qlm"); }
};

TEST_F(NotesFirstUse, AnRtfNoteOfAnOpenedMapShowsFormattedInTheNoteEditor)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CItemNote note;
    note.SetTitle(wxS("Harbour"));
    note.SetText(wxString::FromUTF8("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20"
                                    "{\\b\\fs28 The Harbour}\\par"
                                    "{\\pntext\\'B7\\tab}Fish market\\par"
                                    "{\\pntext\\'B7\\tab}The caf\\'e9 by the quay\\par}"));
    land->AddNote(note);
    wxDocument* document = view->GetDocument();
    view = nullptr;
    ASSERT_TRUE(document->OnSaveDocument(File()));
    ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));

    // File > Open, the map picked in the file dialog.
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files)
                return int(wxID_CANCEL);
            files->SetPath(File());
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == File(); }));
            return int(wxID_OK);
        });
        Command(wxID_OPEN);
        ASSERT_EQ(user.Answered().size(), 1u);
    }
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    view = GetActiveView();
    ZoomAsTheTestsDo();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(centre);
    ASSERT_NE(view->GetSelectedItem(), nullptr);

    // Edit > Item Notes...: the note picked in the list, Open.
    std::vector<wxString> listed;
    wxString shown;
    wxRichTextAttr title, item, body;
    int lists = 0;
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        if (dynamic_cast<CNotesListDlg*>(dialog)) {
            if (++lists > 1)
                return wxID_CANCEL;
            auto* list = dynamic_cast<wxListCtrl*>(dialog->FindWindow(ID_NOTES_LIST));
            if (!list)
                return wxID_CANCEL;
            for (int i = 0; i < list->GetItemCount(); ++i)
                listed.push_back(list->GetItemText(i));
            qlmtest::ClickListRow(list, 0);
            return qlmtest::PressButton(dialog, ID_NOTES_OPEN);
        }
        if (auto* editor = dynamic_cast<CNotesEditDlg*>(dialog)) {
            wxRichTextCtrl* text = editor->GetBody();
            shown = text->GetValue();
            text->GetStyle(1, title);
            text->GetStyle(long(shown.find(wxS("Fish"))) + 1, item);
            text->GetStyle(long(shown.find(wxS("quay"))) + 1, body);
            return wxID_CANCEL;
        }
        return wxID_CANCEL;
    });
    Command(ID_ITEM_NOTES);
    ASSERT_TRUE(PumpUntil([&] { return lists == 2; }));
    EXPECT_EQ(listed, std::vector<wxString>{wxS("Harbour")});
    EXPECT_EQ(shown, wxString::FromUTF8("The Harbour\nFish market\nThe caf\xC3\xA9 by the quay"));
    EXPECT_EQ(title.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(title.GetFontSize(), 14);
    EXPECT_EQ(title.GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_NONE);
    EXPECT_NE(item.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(item.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    EXPECT_EQ(item.GetFontSize(), 10);
    EXPECT_EQ(item.GetFontFaceName(), wxS("Arial"));
    EXPECT_TRUE(body.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    ASSERT_EQ(view->GetSelectedItem()->GetNotes().size(), 1u);
    EXPECT_EQ(view->GetSelectedItem()->GetNotes()[0].GetText(), note.GetText()) << "a note only read is kept";
}

// File > Export > Location Notes... writes the notes kept as RTF (as maps
// of earlier versions store them) as read, and names in one message those
// whose text is cut short, after writing what could be read of them.
TEST_F(NotesFirstUse, TheMapsNotesExportWritesRtfNotesAndNamesThoseCutShort)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    for (const auto& [title, text] : {std::pair{"Harbour", "{\\rtf1 {\\b The Harbour}\\par Fish market\\par}"},
                                      std::pair{"Ford", "{\\rtf1 Shallow{\\*\\unknown skipped"}}) {
        CItemNote note;
        note.SetTitle(wxString::FromUTF8(title));
        note.SetText(wxString::FromUTF8(text));
        land->AddNote(note);
    }
    const wxString page = wxString(m_home) + wxS("/harbour.html");
    std::vector<wxString> told;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                files->SetPath(page);
                EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == page; }));
                return wxID_OK;
            }
            told.push_back(dialog->GetTitle() + wxS(": ") + qlmtest::MessageOf(dialog));
            return wxID_OK;
        });
        Command(8015);
    }
    wxString html;
    ASSERT_TRUE(wxFFile(page).ReadAll(&html));
    for (const wxString& text : {wxS("Harbour"), wxS("<b>The Harbour</b>"), wxS("Fish market"), wxS("Ford"),
                                 wxS("Shallow")})
        EXPECT_TRUE(html.Contains(text)) << text << "\n" << html;
    EXPECT_EQ(told, std::vector<wxString>{wxS("Quillmere: Part of the text of this note could not be read, and the "
                                              "page holds what could be:\n\"Ford\"")});
    wxRemoveFile(page);
}

// The whole round of a new note, as a new user goes through it.
TEST_F(NotesFirstUse, ANewFormattedNoteLivesThroughOpenDeleteUndoExportAndBothForms)
{
    CLandmassItem* land = DrawSelectedPentagon();
    ASSERT_NE(land, nullptr);
    const int landId = land->GetId();
    auto toggle = [](wxDialog* dialog, int id) {
        auto* tool = dynamic_cast<wxBitmapToggleButton*>(dialog->FindWindow(id));
        ASSERT_NE(tool, nullptr) << id;
        tool->SetValue(!tool->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetEventObject(tool);
        dialog->GetEventHandler()->ProcessEvent(event);
    };

    // New: a title, "History", two lines, the first word bold, the second
    // line a bullet, OK. Then Open again.
    std::vector<std::vector<wxString>> listed;
    wxRichTextAttr word, bullet;
    int lists = 0, editors = 0;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* list = dynamic_cast<wxListCtrl*>(dialog->FindWindow(ID_NOTES_LIST))) {
                std::vector<wxString> rows;
                for (int i = 0; i < list->GetItemCount(); ++i)
                    rows.push_back(list->GetItemText(i) + wxS("|") + list->GetItemText(i, 1));
                listed.push_back(rows);
                ++lists;
                if (lists == 1)
                    return qlmtest::PressButton(dialog, ID_NOTES_NEW);
                if (lists == 2) {
                    qlmtest::ClickListRow(list, 0);
                    return qlmtest::PressButton(dialog, ID_NOTES_OPEN);
                }
                return wxID_CANCEL;
            }
            auto* editor = dynamic_cast<CNotesEditDlg*>(dialog);
            if (!editor)
                return wxID_CANCEL;
            wxRichTextCtrl* text = editor->GetBody();
            if (++editors == 1) {
                editor->GetTitleField()->SetValue(wxS("Old Inn"));
                qlmtest::Choose(dialog, ID_NOTE_TYPE, NOTE_TYPE_HISTORY);
                text->WriteText(wxS("Ale and bread"));
                text->Newline();
                text->WriteText(wxS("Fish market"));
                text->SetSelection(0, 3);
                toggle(dialog, ID_NOTE_BOLD);
                text->SelectNone();
                text->SetInsertionPoint(16);
                toggle(dialog, ID_NOTE_BULLETS);
                return qlmtest::PressButton(dialog, ID_NOTE_OK);
            }
            text->GetStyle(1, word);
            text->GetStyle(16, bullet);
            return wxID_CANCEL;
        });
        Command(ID_ITEM_NOTES);
        ASSERT_TRUE(PumpUntil([&] { return lists == 3; }));
    }
    EXPECT_EQ(listed[1], std::vector<wxString>{wxS("Old Inn|History")});
    EXPECT_EQ(word.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(bullet.GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_NONE);
    ASSERT_EQ(land->GetNotes().size(), 1u);
    const CItemNote written = land->GetNotes()[0];

    // Delete (yes), then Edit > Undo brings the note back.
    {
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (!qlmtest::MessageOf(dialog).empty())
                return wxID_YES;
            auto* list = dynamic_cast<wxListCtrl*>(dialog->FindWindow(ID_NOTES_LIST));
            if (!list)
                return wxID_CANCEL;
            qlmtest::ClickListRow(list, 0);
            qlmtest::PressButton(dialog, ID_NOTES_DELETE);
            return wxID_CANCEL;
        });
        Command(ID_ITEM_NOTES);
    }
    EXPECT_TRUE(land->GetNotes().empty());
    Command(kUndo);
    CItem* back = view->FindItemById(landId);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetNotes().size(), 1u);
    EXPECT_EQ(back->GetNotes()[0], written);

    // Export: the page holds the bold word.
    const wxString page = wxString(m_home) + wxS("/inn.html");
    {
        PickTool(wxS("Select Tool (V)"));
        ClickMap(centre);
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                files->SetPath(page);
                EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == page; }));
                return wxID_OK;
            }
            auto* list = dynamic_cast<wxListCtrl*>(dialog->FindWindow(ID_NOTES_LIST));
            if (!list)
                return wxID_CANCEL;
            qlmtest::ClickListRow(list, 0);
            qlmtest::PressButton(dialog, ID_NOTES_EXPORT);
            return wxID_CANCEL;
        });
        Command(ID_ITEM_NOTES);
    }
    wxString html;
    ASSERT_TRUE(wxFFile(page).ReadAll(&html));
    EXPECT_TRUE(html.Contains(wxS("<b>Ale</b>"))) << html;

    // Both forms keep the note as it was.
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        view = ReopenAfterSaving(view, wxString(m_home) + wxS("/inn.") + extension);
        ASSERT_NE(view, nullptr);
        std::vector<CItemNote> notes;
        for (const auto& item : view->GetMapDocument()->GetDocVars().GetItems())
            for (const CItemNote& n : item->GetNotes())
                notes.push_back(n);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0], written);
    }
}

// The note editor is made, hidden, while the program waits after the frame
// first shows; the first note and every later one open in it (Cancel on the
// first leaves nothing in the second), and it goes with the frame.
TEST_F(NotesFirstUse, NotesOpenInTheEditorMadeAheadWhichGoesWithTheFrame)
{
    auto editors = [] {
        std::vector<CNotesEditDlg*> found;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* editor = dynamic_cast<CNotesEditDlg*>(window))
                found.push_back(editor);
        return found;
    };
    ASSERT_TRUE(PumpUntil([&] { return editors().size() == 1; }));
    CNotesEditDlg* const ahead = editors()[0];
    EXPECT_FALSE(ahead->IsShown());

    CLandmassItem* land = DrawSelectedPentagon();
    ASSERT_NE(land, nullptr);
    for (const char* title : {"Mill", "Ford"}) {
        CItemNote note;
        note.SetTitle(wxString::FromAscii(title));
        note.SetText(wxString::Format(wxS("{\\rtf1 The %s note.\\par}"), title));
        land->AddNote(note);
    }
    std::vector<CNotesEditDlg*> opened;
    std::vector<wxString> shown;
    for (int row : {0, 1}) {
        int lists = 0;
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* list = dynamic_cast<wxListCtrl*>(dialog->FindWindow(ID_NOTES_LIST))) {
                if (++lists > 1)
                    return wxID_CANCEL;
                qlmtest::ClickListRow(list, row);
                return qlmtest::PressButton(dialog, ID_NOTES_OPEN);
            }
            auto* editor = dynamic_cast<CNotesEditDlg*>(dialog);
            if (!editor)
                return wxID_CANCEL;
            opened.push_back(editor);
            shown.push_back(editor->GetTitleField()->GetValue() + wxS(": ") + editor->GetBody()->GetValue());
            editor->GetBody()->WriteText(wxS("scribbled "));
            return qlmtest::PressButton(dialog, ID_NOTE_CANCEL);
        });
        Command(ID_ITEM_NOTES);
        ASSERT_TRUE(PumpUntil([&] { return lists == 2; }));
    }
    EXPECT_EQ(opened, (std::vector<CNotesEditDlg*>{ahead, ahead}));
    EXPECT_EQ(shown, (std::vector<wxString>{wxS("Mill: The Mill note."), wxS("Ford: The Ford note.")}));
    EXPECT_FALSE(ahead->IsShown());

    ASSERT_NO_FATAL_FAILURE(CloseFrame());
    EXPECT_TRUE(editors().empty());
}

// The texts of every note of the map in the file at path, each title and
// text joined by "|"; empty when it cannot be read.
std::vector<wxString> NotesOfMapFile(const wxString& path)
{
    CAtlavantDoc map(1);
    std::vector<wxString> notes;
    if (!map.Open(path).ok)
        return notes;
    for (const auto& item : map.GetDocVars().GetItems())
        for (const CItemNote& note : item->GetNotes())
            notes.push_back(note.GetTitle() + wxS("|") + note.GetText());
    return notes;
}

// The note being typed in the note editor, not confirmed yet, is in the
// recovery copies written while the editor is open: the copy of a due
// auto-save, and the last copy a SIGTERM (a desktop's logout) has written.
// The next start offers that copy, which holds the note as OK would have
// kept it. Cancel then keeps the map's own notes as they were.
TEST_F(NotesFirstUse, TheNoteBeingTypedIsInTheRecoveryCopiesAndComesBackAtTheNextStart)
{
    const wxString base = wxString(m_home) + wxS("/recovery");
    const wxString configFile = base + wxS("/QLMConfig.ini");
    ASSERT_TRUE(wxFileName::Mkdir(base, 0700, wxPATH_MKDIR_FULL));
    const wxString typed = wxS("A note typed but not yet kept.");
    const auto holdsTyped = [&](const std::vector<wxString>& notes) {
        return std::any_of(notes.begin(), notes.end(), [&](const wxString& note) {
            return note.StartsWith(wxS("Old Inn|")) && note.Contains(typed);
        });
    };
    {
        wxFileConfig config(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
        CAppRecovery recovery(m_manager.get(), [](const wxString&) { return false; });
        CDataRecovery* saver = recovery.Start(60000, base, &config, configFile);
        ASSERT_NE(saver, nullptr);
        CLandmassItem* land = DrawSelectedPentagon();
        ASSERT_NE(land, nullptr);
        const auto copyNow = [&] {
            saver->FinishPendingCopies();
            for (const auto& [key, path] : saver->GetIndex())
                if (!path.empty())
                    return NotesOfMapFile(path);
            return std::vector<wxString>();
        };
        std::vector<wxString> dueCopy, lastCopy;
        int lists = 0;
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (dynamic_cast<wxListCtrl*>(dialog->FindWindow(ID_NOTES_LIST)))
                return ++lists == 1 ? qlmtest::PressButton(dialog, ID_NOTES_NEW) : int(wxID_CANCEL);
            auto* editor = dynamic_cast<CNotesEditDlg*>(dialog);
            if (!editor)
                return wxID_CANCEL;
            editor->GetTitleField()->SetValue(wxS("Old Inn"));
            editor->GetBody()->WriteText(typed);
            // An auto-save falls due while the editor is open.
            recovery.GetTimer().Notify();
            EXPECT_TRUE(recovery.OnIdle());
            dueCopy = copyNow();
            // The signal's copies, as SIGTERM writes them.
            EXPECT_TRUE(recovery.SaveEverythingNow());
            lastCopy = copyNow();
            return qlmtest::PressButton(dialog, ID_NOTE_CANCEL);
        });
        Command(ID_ITEM_NOTES);
        ASSERT_TRUE(PumpUntil([&] { return lists == 2; }));
        EXPECT_TRUE(holdsTyped(dueCopy)) << "the auto-save's copy lacks the note";
        EXPECT_TRUE(holdsTyped(lastCopy)) << "the last copy lacks the note";
        EXPECT_TRUE(land->GetNotes().empty()) << "Cancel keeps no note";
        // The process ends here with the map open.
    }

    // The next start offers the copy; it opens with the note.
    CAtlavantDocManager manager;
    qlmtest::AddMapTemplateWithoutView(manager);
    wxFileConfig config(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
    int questions = 0;
    CAppRecovery recovery(&manager, [&](const wxString&) {
        ++questions;
        return true;
    });
    ASSERT_NE(recovery.Start(60000, base, &config, configFile), nullptr);
    recovery.RecoverAtStart();
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(manager.GetDocumentsVector().size(), 1u);
    CAtlavantDoc* recovered = GetMapDocument(manager.GetDocumentsVector().front());
    ASSERT_NE(recovered, nullptr);
    std::vector<wxString> notes;
    for (const auto& item : recovered->GetDocVars().GetItems())
        for (const CItemNote& note : item->GetNotes())
            notes.push_back(note.GetTitle() + wxS("|") + note.GetText());
    EXPECT_TRUE(holdsTyped(notes));
    EXPECT_TRUE(recovered->IsModified());
    recovered->Modify(false);
    ASSERT_TRUE(manager.CloseDocuments(true));
}

TEST_F(NotesFirstUse, EveryToolPickedInThePaletteShowsItsTextInTheTutorialPane)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    CTutorialWnd* tutorial = ShowTutorialAside();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsShownOnScreen());
    CToolWnd* palette = frame->GetToolPalette();
    std::set<wxString> texts;
    int picked = 0;
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        wxBitmapToggleButton* button = palette->GetToolButton(tool);
        if (!button || !button->IsEnabled() || !button->IsShownOnScreen())
            continue;
        const wxString name = wxGetTranslation(FindToolInfo(tool)->tooltip);
        PickTool(name);
        if (HasFatalFailure())
            return;
        ++picked;
        const wxString shown = tutorial->GetTextControl()->GetValue();
        EXPECT_TRUE(shown.StartsWith(name + wxS("\n"))) << name << ": " << shown;
        EXPECT_GT(shown.length(), name.length() + 40) << name;
        texts.insert(shown);
    }
    EXPECT_GE(picked, 8) << "the palette offers its tools";
    EXPECT_EQ(int(texts.size()), picked) << "each tool has a text of its own";
    Command(8144);
}

}  // namespace
