// The note editor filling itself from a note's text: an RTF text (as older
// maps store notes) shows formatted, a rich-text document as saved, and
// anything else leaves the editor empty; in every case the editor is then
// as after opening a file. Damaged RTF converts into something the editor
// reads.
#include "ui/NotesEditDlg.h"
#include "ui/RichTextLoading.h"

#include "notes/ItemNote.h"
#include "render/DataFolders.h"
#include "ui/wxFontChoice.h"

#include <gtest/gtest.h>

#include <wx/clrpicker.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/numformatter.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <clocale>
#include <functional>
#include <map>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/AllocationProbe.h"
#include "support/GuiTestSupport.h"

namespace {

class NoteEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor = std::make_unique<CNotesEditDlg>(0, 0, nullptr, ID_NOTES_EDIT_DLG, wxS("Item Note"),
                                                 wxDefaultPosition, wxSize(400, 300),
                                                 wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    }
    void TearDown() override
    {
        editor.reset();
        qlmtest::Flush();
    }
    wxRichTextCtrl& Body() { return *editor->GetBody(); }
    // The editor after it was given a note of this text.
    wxString Load(const wxString& text)
    {
        CItemNote note;
        note.SetText(text);
        editor->SetNote(note);
        return Body().GetValue();
    }

    std::unique_ptr<CNotesEditDlg> editor;
};

// Bold, a bullet and a character beyond ASCII.
const char kRtfNote[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b Harbour}\\par{\\pntext\\'B7\\tab}Fish caf\\'e9\\par}";

// The note's text as the editor writes it is, byte for byte, what the
// toolkit's own writer writes for the same content: formatting, bullets,
// colours, characters beyond ASCII and markup characters, many paragraphs,
// and none.
TEST_F(NoteEditor, ItsTextIsWrittenAsTheToolkitWritesIt)
{
    wxString lines;
    for (int i = 0; i < 300; ++i)
        lines << wxS("Line ") << i << wxS(" <a & b>\n");
    const struct {
        const char* name;
        std::function<void()> fill;
    } cases[] = {
        {"RTF with bold and a bullet", [&] { Load(wxString::FromUTF8(kRtfNote)); }},
        {"many lines", [&] { Load(wxS(" ")); Body().WriteText(lines); }},
        {"colours and a list", [&] {
             Load(wxS(" "));
             Body().BeginTextColour(*wxRED);
             Body().WriteText(wxS("Red caf\u00e9 "));
             Body().EndTextColour();
             Body().BeginStandardBullet(wxS("standard/circle"), 60, 60);
             Body().WriteText(wxS("first\nsecond"));
             Body().EndStandardBullet();
         }},
        {"nothing", [&] { Load(wxS(" ")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        wxStringOutputStream ours(nullptr, wxConvUTF8), toolkits(nullptr, wxConvUTF8);
        ASSERT_TRUE(SaveRichTextXml(Body().GetBuffer(), ours));
        wxRichTextXMLHandler handler;
        ASSERT_TRUE(handler.SaveFile(&Body().GetBuffer(), toolkits));
        EXPECT_EQ(ours.GetString(), toolkits.GetString());
        EXPECT_TRUE(ours.GetString().Contains(wxS("<paragraphlayout")));
    }
}

TEST_F(NoteEditor, AnRtfNoteShowsFormatted)
{
    EXPECT_EQ(Load(wxString::FromAscii(kRtfNote)), wxString::FromUTF8("Harbour\nFish caf\xC3\xA9"));
    wxRichTextAttr title, item;
    ASSERT_TRUE(Body().GetStyle(1, title));
    EXPECT_EQ(title.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(title.GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_NONE);
    // The editor's bold command takes the title for bold.
    Body().SetSelection(0, 7);
    EXPECT_TRUE(Body().IsSelectionBold());
    ASSERT_TRUE(Body().GetStyle(long(wxString(wxS("Harbour\nF")).length()), item));
    EXPECT_NE(item.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(item.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    EXPECT_EQ(item.GetLeftSubIndent(), 60);

    // Empty lines, spaces between runs and quote marks at a run's ends stay.
    EXPECT_EQ(Load(wxS("{\\rtf1 a\\par\\par {\\b x} {\\i y} \"q\"}")), wxS("a\n\nx y \"q\""));

    // The same text typed with the letters rtf in capitals is no RTF, and no
    // document either.
    wxString capitals = wxString::FromAscii(kRtfNote);
    capitals.replace(1, 5, wxS("\\RTF1"));
    EXPECT_EQ(Load(capitals), wxString());
}

TEST_F(NoteEditor, WhatIsNoDocumentLeavesTheEditorEmpty)
{
    // A document as the editor saves it shows again.
    Body().WriteText(wxS("A quiet harbour"));
    const wxString saved = editor->GetNote().GetText();
    for (const wxString& text : {wxString(), wxString(wxS(" ")), wxString(wxS("x")), wxString(wxS("no document")),
                                 wxString(wxS("<richtext><paragraph>"))}) {
        ASSERT_EQ(Load(saved), wxS("A quiet harbour"));
        EXPECT_EQ(Load(text), wxString()) << text;
    }
}

TEST_F(NoteEditor, ALoadedNoteHasNothingToUndoAndShowsItsStart)
{
    wxString longNote = wxS("{\\rtf1 ");
    for (int i = 0; i < 200; ++i)
        longNote += wxString::Format(wxS("Line %d of the note.\\par "), i);
    longNote += wxS("}");
    editor->Show();
    qlmtest::Flush();
    for (const wxString& text : {longNote, wxString(wxS(" "))}) {
        Body().SetFocus();
        Body().WriteText(wxS("typed before"));
        Body().ShowPosition(Body().GetLastPosition());
        qlmtest::Flush();
        ASSERT_TRUE(Body().IsModified());
        Load(text);
        qlmtest::Flush();
        EXPECT_FALSE(Body().IsModified()) << text.Left(20);
        EXPECT_FALSE(Body().CanUndo()) << text.Left(20);
        EXPECT_EQ(Body().GetInsertionPoint(), 0) << text.Left(20);
        EXPECT_EQ(Body().GetViewStart().y, 0) << text.Left(20);
    }
}

TEST_F(NoteEditor, TheNoteIsReadAsUtf8WhateverTheLocale)
{
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const wxString shown = Load(wxString::FromUTF8("{\\rtf1 caf\xC3\xA9 and caf\\u233?}"));
    std::setlocale(LC_ALL, locale.c_str());
    EXPECT_EQ(shown, wxString::FromUTF8("caf\xC3\xA9 and caf\xC3\xA9"));
}

TEST_F(NoteEditor, DamagedRtfShowsWhatCouldBeRead)
{
    std::string oddHex = "{\\rtf1 a{\\pict\\picw2\\pich2 ";
    oddHex += std::string(1001, 'f') + "}b}";
    const struct {
        std::string rtf;
        const char* shown;
    } cases[] = {
        {"{\\rtf1 a" + std::string(1000000, '{') + "x", "a"},
        {"{\\rtf1 a\\" + std::string(70000, 'b') + " c}", "ac"},
        {"{\\rtf1 a\\fs999999999999 c\\fs-10 e\\li999999999999 d}", "ace\nd"},
        {oddHex, "ab"},
        {"{\\rtf1 x\x01y\\'01z & <w>\\~\\tab}", "x\xEF\xBF\xBDy\xEF\xBF\xBDz & <w>\xC2\xA0\t"},
    };
    // The toolkit is given nothing it cannot show (it asserts on sizes it
    // cannot make a font of).
    static int asserts = 0;
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; });
    for (const auto& c : cases)
        EXPECT_EQ(Load(wxString::FromUTF8(c.rtf)), wxString::FromUTF8(c.shown)) << c.rtf.substr(0, 40);
    wxSetAssertHandler(previous);
    EXPECT_EQ(asserts, 0);
}

// ---- the tools --------------------------------------------------------------------------------------------

class NoteTools : public NoteEditor {
protected:
    template <class T>
    T* Tool(int id)
    {
        return qlmtest::FindChild<T>(editor.get(), id);
    }
    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(editor->FindWindow(id));
        editor->GetEventHandler()->ProcessEvent(click);
    }
    void Toggle(int id, bool on)
    {
        auto* tool = Tool<wxBitmapToggleButton>(id);
        ASSERT_NE(tool, nullptr) << id;
        tool->SetValue(on);
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetInt(on);
        event.SetEventObject(tool);
        editor->GetEventHandler()->ProcessEvent(event);
    }
    void TypeSize(const wxString& text)
    {
        auto* size = Tool<wxComboBox>(ID_NOTE_FONT_SIZE);
        size->SetValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_NOTE_FONT_SIZE);
        enter.SetString(text);
        enter.SetEventObject(size);
        editor->GetEventHandler()->ProcessEvent(enter);
    }
    void PickColour(int id, const wxColour& colour)
    {
        auto* picker = editor->FindWindow(id);
        ASSERT_NE(picker, nullptr) << id;
        dynamic_cast<wxColourPickerWidgetBase*>(picker)->SetColour(colour);
        wxColourPickerEvent event(picker, id, colour);
        editor->GetEventHandler()->ProcessEvent(event);
    }
    wxRichTextAttr ParagraphAt(long position)
    {
        wxRichTextAttr attr;
        EXPECT_TRUE(Body().GetStyle(position, attr));
        return attr;
    }
};

TEST_F(NoteTools, TheRowHoldsItsToolsAndOnlyOkAndCancelShow)
{
    for (int id = ID_NOTE_CUT; id <= ID_NOTE_INDENT_LESS; ++id)
        EXPECT_NE(editor->FindWindow(id), nullptr) << id;
    ASSERT_NE(editor->FindWindow(ID_NOTE_SAVE), nullptr);
    EXPECT_FALSE(editor->FindWindow(ID_NOTE_SAVE)->IsShown());
    EXPECT_TRUE(editor->FindWindow(ID_NOTE_OK)->IsShown());
    EXPECT_TRUE(editor->FindWindow(ID_NOTE_CANCEL)->IsShown());
    const wxArrayString sizes = Tool<wxComboBox>(ID_NOTE_FONT_SIZE)->GetStrings();
    ASSERT_EQ(sizes.size(), 38u);
    EXPECT_EQ(sizes[0], wxS("6"));
    const int at48 = sizes.Index(wxS("48"));
    ASSERT_NE(at48, wxNOT_FOUND);
    EXPECT_EQ(sizes[at48 + 1], wxS("50"));
    EXPECT_EQ(sizes[at48 + 2], wxS("56"));
    EXPECT_EQ(sizes.back(), wxS("96"));
    // Every tool shows a picture of its own for both icon sets.
    const wxString resources = GetResourceFolder();
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    for (int color : {0, 1}) {
        CNotesEditDlg other(0, color, nullptr, ID_NOTES_EDIT_DLG, wxS("Item Note"), wxDefaultPosition,
                            wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        for (int id : {int(ID_NOTE_CUT), int(ID_NOTE_SELECT_ALL), int(ID_NOTE_BULLETS), int(ID_NOTE_INDENT_MORE),
                       int(ID_NOTE_INDENT_LESS)}) {
            auto* tool = dynamic_cast<wxAnyButton*>(other.FindWindow(id));
            ASSERT_NE(tool, nullptr);
            const wxImage picture = tool->GetBitmapLabel().ConvertToImage();
            ASSERT_TRUE(picture.IsOk()) << id;
            bool drawn = false;
            for (int y = 0; y < picture.GetHeight() && !drawn; ++y)
                for (int x = 0; x < picture.GetWidth() && !drawn; ++x)
                    drawn = !picture.HasAlpha() || picture.GetAlpha(x, y) > 0;
            EXPECT_TRUE(drawn) << id << " in set " << color;
        }
    }
    SetResourceFolder(resources);
}

TEST_F(NoteTools, IndentsMoveParagraphsBySixMillimetres)
{
    const struct {
        int left, sub;
        bool more;
        int wantLeft, wantSub;
    } cases[] = {
        {0, 0, true, 60, 0},
        {60, 0, false, 0, -60},
        {120, 60, false, 60, 0},
        {30, 0, false, 0, -60},
        {0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        Load(wxS("{\\rtf1 one\\par two\\par}"));
        wxRichTextAttr start;
        start.SetLeftIndent(c.left, c.sub);
        Body().SetStyle(wxRichTextRange(0, 3), start);
        Body().SetInsertionPoint(1);
        Click(c.more ? ID_NOTE_INDENT_MORE : ID_NOTE_INDENT_LESS);
        const wxRichTextAttr after = ParagraphAt(1);
        EXPECT_EQ(after.GetLeftIndent(), c.wantLeft) << c.left << (c.more ? " more" : " less");
        EXPECT_EQ(after.GetLeftSubIndent(), c.wantSub) << c.left << (c.more ? " more" : " less");
        EXPECT_EQ(ParagraphAt(5).GetLeftIndent(), 0) << "the next paragraph stays";
    }
}

TEST_F(NoteTools, BulletsComeFromTheOneListStyleAndGoWithOneUndo)
{
    Load(wxS("{\\rtf1 one\\par two\\par}"));
    Body().SetInsertionPoint(1);
    Toggle(ID_NOTE_BULLETS, true);
    wxRichTextAttr bullet = ParagraphAt(1);
    EXPECT_NE(bullet.GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_NONE);
    EXPECT_EQ(bullet.GetBulletName(), wxS("standard/circle"));
    EXPECT_EQ(bullet.GetLeftIndent(), 60);
    EXPECT_EQ(bullet.GetLeftSubIndent(), 60);
    EXPECT_EQ(ParagraphAt(5).GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_NONE);
    // The list's levels: squares on 1 and 3, the deepest 600 in.
    wxRichTextListStyleDefinition* list = editor->GetStyleSheet()->FindListStyle(CNotesEditDlg::kBulletList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetLevelAttributes(1)->GetBulletName(), wxS("standard/square"));
    EXPECT_EQ(list->GetLevelAttributes(3)->GetBulletName(), wxS("standard/square"));
    EXPECT_EQ(list->GetLevelAttributes(2)->GetBulletName(), wxS("standard/circle"));
    EXPECT_EQ(list->GetLevelAttributes(9)->GetLeftIndent(), 600);

    // The tool's state plays no part: a bulleted paragraph loses its bullet.
    Toggle(ID_NOTE_BULLETS, true);
    EXPECT_EQ(ParagraphAt(1).GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_NONE);
    Body().Undo();
    EXPECT_NE(ParagraphAt(1).GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_NONE);
    Body().Undo();
    EXPECT_EQ(ParagraphAt(1).GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_NONE);
    EXPECT_EQ(ParagraphAt(1).GetLeftIndent(), 0);
}

TEST_F(NoteTools, TypedSizesOutsideTheListChangeNothing)
{
    for (const char* typed : {"5", "97", "abc", "6", "96", "14pt"}) {
        Load(wxS("{\\rtf1\\fs20 some text\\par}"));
        Body().SetSelection(0, 4);
        TypeSize(wxString::FromAscii(typed));
        wxRichTextAttr attr;
        ASSERT_TRUE(Body().GetStyle(1, attr));
        const int wanted = std::string(typed) == "5" || std::string(typed) == "97" || std::string(typed) == "abc"
                               ? 10
                               : std::atoi(typed);
        EXPECT_EQ(attr.GetFontSize(), wanted) << typed;
        EXPECT_EQ(editor->GetNote().GetFont().GetSize(), wanted == 10 ? 12.0 : double(wanted)) << typed;
    }
}

TEST_F(NoteTools, TheAlignmentToolsActAsOneGroup)
{
    Load(wxS("{\\rtf1 one\\par}"));
    Body().SetInsertionPoint(1);
    for (int i = 0; i < 2; ++i)  // a pressed tool clicked again stays pressed
        Toggle(ID_NOTE_ALIGN_CENTER, i == 0);
    EXPECT_TRUE(Tool<wxBitmapToggleButton>(ID_NOTE_ALIGN_CENTER)->GetValue());
    EXPECT_FALSE(Tool<wxBitmapToggleButton>(ID_NOTE_ALIGN_LEFT)->GetValue());
    EXPECT_FALSE(Tool<wxBitmapToggleButton>(ID_NOTE_ALIGN_RIGHT)->GetValue());
    EXPECT_EQ(ParagraphAt(1).GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_EQ(editor->GetNote().GetAlignment(), NOTE_ALIGN_CENTER);
}

TEST_F(NoteTools, ColoursReachTheTextAndTheNote)
{
    Load(wxS("{\\rtf1 some text\\par}"));
    Body().SetSelection(0, 4);
    PickColour(ID_NOTE_FONT_COLOR, wxColour(0x10, 0x20, 0x30));
    PickColour(ID_NOTE_BACK_COLOR, wxColour(0x40, 0x50, 0x60));
    const CItemNote note = editor->GetNote();
    EXPECT_EQ(note.GetFont().GetColor(), 0xFF102030u);
    EXPECT_EQ(note.GetBackgroundColor(), 0x00605040u);
    wxRichTextAttr attr;
    ASSERT_TRUE(Body().GetStyle(1, attr));
    EXPECT_EQ(attr.GetTextColour(), wxColour(0x10, 0x20, 0x30));
    EXPECT_EQ(attr.GetBackgroundColour(), wxColour(0x40, 0x50, 0x60));
    // Text without a background colour shows the picker white.
    Body().SetSelection(5, 9);
    editor->UpdateToolStates();
    auto* back = dynamic_cast<wxColourPickerWidgetBase*>(editor->FindWindow(ID_NOTE_BACK_COLOR));
    EXPECT_EQ(back->GetColour(), wxColour(255, 255, 255));
}

// A face picked with no size chosen begins typing at the size under the
// caret, not at no size at all.
TEST_F(NoteTools, AFacePickedWithoutASizeKeepsTheSizeAtTheCaret)
{
    Load(wxS("{\\rtf1\\fs28 abc}"));
    Body().SetInsertionPoint(3);
    auto* size = Tool<wxComboBox>(ID_NOTE_FONT_SIZE);
    size->SetSelection(wxNOT_FOUND);
    auto* face = Tool<wxFontChoice>(ID_NOTE_FONT_FACE);
    ASSERT_NE(face, nullptr);
    face->SetSelectedFace(wxS("DejaVu Sans"));
    wxCommandEvent picked(wxEVT_COMBOBOX, ID_NOTE_FONT_FACE);
    picked.SetEventObject(face);
    editor->GetEventHandler()->ProcessEvent(picked);
    Body().WriteText(wxS("x"));
    wxRichTextAttr typed;
    ASSERT_TRUE(Body().GetStyle(3, typed));
    EXPECT_EQ(typed.GetFontSize(), 14);
    EXPECT_EQ(typed.GetFontFaceName(), face->GetSelectedFace());
    EXPECT_EQ(editor->GetNote().GetFont().GetFace(), face->GetSelectedFace());
}

// OK stores the body as the editor's document; a body the editor could not
// read survives OK as long as nothing was typed.
TEST_F(NoteTools, OkStoresTheBodyAndKeepsWhatCouldNotBeRead)
{
    Load(wxString::FromAscii(kRtfNote));
    Click(ID_NOTE_OK);
    EXPECT_EQ(editor->GetReturnCode(), wxID_OK);
    const wxString stored = editor->GetNote().GetText();
    EXPECT_TRUE(stored.StartsWith(wxS("<?xml"))) << stored.Left(40);
    EXPECT_TRUE(stored.Contains(wxS("Harbour")));

    const wxString damaged = wxS("<?xml version=\"1.0\"?><richtext><paragraph><text>Inn");
    Load(damaged);
    Click(ID_NOTE_OK);
    EXPECT_EQ(editor->GetNote().GetText(), damaged);
    Body().WriteText(wxS("Mill"));
    EXPECT_TRUE(editor->GetNote().GetText().Contains(wxS("Mill")));
}

// A note written by a word processor holds control words the reader does
// not know: it shows whole with nothing said, neither on the terminal nor
// to the user. A note cut short shows what could be read, says so in a
// message, and keeps its text unless it is edited.
TEST_F(NoteTools, ANoteCutShortSaysSoAndKeepsItsTextUnknownControlWordsSayNothing)
{
    std::vector<wxString> told;
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        told.push_back(dialog->GetTitle() + wxS(": ") + qlmtest::MessageOf(dialog));
        return wxID_OK;
    });
    testing::internal::CaptureStderr();
    const wxString shown =
        Load(wxS("{\\rtf1\\ansi\\deff0{\\*\\generator Writer 5;}\\viewkind4\\uc1\\lang1033\\B\\kerning2 "
                 "Harbour\\par\\nosupersub Mill\\par}"));
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, wxS("Harbour\nMill"));
    EXPECT_EQ(stderrText, "");
    EXPECT_TRUE(told.empty());

    const wxString cut = wxS("{\\rtf1 {\\b Harbour}\\par Fish caf");
    EXPECT_EQ(Load(cut), wxS("Harbour\nFish caf"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].StartsWith(wxS("Quillmere: Part of this note's text could not be read"))) << told[0];
    Click(ID_NOTE_OK);
    EXPECT_EQ(editor->GetNote().GetText(), cut);
    Body().SetInsertionPointEnd();
    Body().WriteText(wxS("e"));
    EXPECT_TRUE(editor->GetNote().GetText().Contains(wxS("Fish cafe")));
}

// ---- the editor kept between notes ------------------------------------------------------------------------

// What the user meets when a note opens: its text, title and type, the
// caret, the selection, the view, the size, whether anything can be undone
// or counts as typed, the tools, and the style a typed letter takes.
std::string OpenedState(CNotesEditDlg& dialog)
{
    wxRichTextCtrl& body = *dialog.GetBody();
    auto pressed = [&](int id) { return qlmtest::FindChild<wxBitmapToggleButton>(&dialog, id)->GetValue(); };
    wxString state = wxString::Format(
        wxS("text=%s|title=%s|type=%d|caret=%ld|selection=%d|view=%d,%d|size=%dx%d|undo=%d|modified=%d|"
            "tools=%d%d%d%d"),
        body.GetValue(), dialog.GetTitleField()->GetValue(),
        qlmtest::FindChild<wxChoice>(&dialog, ID_NOTE_TYPE)->GetSelection(), body.GetInsertionPoint(),
        int(body.HasSelection()), body.GetViewStart().x, body.GetViewStart().y, dialog.GetSize().x,
        dialog.GetSize().y, int(body.CanUndo()), int(body.IsModified()), int(pressed(ID_NOTE_BOLD)),
        int(pressed(ID_NOTE_ITALIC)), int(pressed(ID_NOTE_UNDERLINE)), int(pressed(ID_NOTE_BULLETS)));
    body.WriteText(wxS("Q"));
    wxRichTextAttr typed;
    body.GetStyle(0, typed);
    auto colour = [](bool has, const wxColour& value) {
        return has && value.IsOk() ? value.GetAsString(wxC2S_HTML_SYNTAX) : wxString(wxS("none"));
    };
    state += wxString::Format(wxS("|typed=%d,%d,%d,%s,%s,%d"), int(typed.GetFontWeight()), int(typed.GetFontStyle()),
                              int(typed.GetFontUnderlined()), colour(typed.HasTextColour(), typed.GetTextColour()),
                              colour(typed.HasBackgroundColour(), typed.GetBackgroundColour()), typed.GetFontSize());
    return state.ToStdString(wxConvUTF8);
}

// Runs dialog's own modal loop, shown, with user playing the person inside
// it; the answer the run gave.
int RunShown(const std::function<int()>& run, const std::function<void(CNotesEditDlg&)>& user)
{
    qlmtest::DialogAnswerHook others(wxID_CANCEL);
    qlmtest::RealModalRun shown([](wxDialog* d) { return dynamic_cast<CNotesEditDlg*>(d) != nullptr; },
                                [&](wxDialog* d) { user(*dynamic_cast<CNotesEditDlg*>(d)); });
    const int answer = run();
    EXPECT_TRUE(shown.Ran());
    return answer;
}

CItemNote MakeNote(const wxString& title, int type, const wxString& text)
{
    CItemNote note;
    note.SetTitle(title);
    note.SetType(type);
    note.SetText(text);
    return note;
}

// A count as the program's messages write it.
wxString Figure(size_t n)
{
    return wxNumberFormatter::ToString(static_cast<wxULongLong_t>(n), wxNumberFormatter::Style_WithThousandsSep);
}

// A note edited in the kept editor, then OK or Cancel, then another note:
// the other opens as it opens in a new editor, with nothing of the first,
// and every run answers as its button says.
TEST(KeptNoteEditor, EachNoteOpensAsInANewEditorWhateverTheLastLeft)
{
    wxString longText = wxS("{\\rtf1 ");
    for (int i = 0; i < 150; ++i)
        longText += wxString::Format(wxS("Line %d of the harbour note.\\par "), i);
    longText += wxS("}");
    const CItemNote harbour = MakeNote(wxS("Harbour"), NOTE_TYPE_HISTORY, longText);
    const CItemNote inn = MakeNote(wxS("Inn"), NOTE_TYPE_STORY, wxString::FromAscii(kRtfNote));
    const CItemNote empty = MakeNote(wxS("Blank"), NOTE_TYPE_LOCATION, wxString());

    auto toggle = [](CNotesEditDlg& dialog, int id) {
        auto* tool = qlmtest::FindChild<wxBitmapToggleButton>(&dialog, id);
        tool->SetValue(!tool->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetInt(tool->GetValue());
        event.SetEventObject(tool);
        dialog.GetEventHandler()->ProcessEvent(event);
    };
    auto colour = [](CNotesEditDlg& dialog, int id, const wxColour& value) {
        wxWindow* picker = dialog.FindWindow(id);
        dynamic_cast<wxColourPickerWidgetBase*>(picker)->SetColour(value);
        wxColourPickerEvent event(picker, id, value);
        dialog.GetEventHandler()->ProcessEvent(event);
    };
    struct Case {
        const char* name;
        int button;
        std::function<void(CNotesEditDlg&)> edit;
    };
    const Case cases[] = {
        {"bold and italic begun, typed", ID_NOTE_CANCEL,
         [&](CNotesEditDlg& d) {
             d.GetBody()->SetInsertionPoint(d.GetBody()->GetLastPosition());
             toggle(d, ID_NOTE_BOLD);
             toggle(d, ID_NOTE_ITALIC);
             d.GetBody()->WriteText(wxS("loud"));
         }},
        {"colours and underline begun, typed, kept", ID_NOTE_OK,
         [&](CNotesEditDlg& d) {
             d.GetBody()->SetInsertionPoint(3);
             colour(d, ID_NOTE_FONT_COLOR, wxColour(200, 10, 10));
             colour(d, ID_NOTE_BACK_COLOR, wxColour(10, 200, 10));
             toggle(d, ID_NOTE_UNDERLINE);
             d.GetBody()->WriteText(wxS("red"));
         }},
        {"a selection, scrolled to the end, resized, retitled", ID_NOTE_CANCEL,
         [&](CNotesEditDlg& d) {
             d.GetBody()->ShowPosition(d.GetBody()->GetLastPosition());
             d.GetBody()->SetSelection(40, 90);
             d.GetTitleField()->SetValue(wxS("Renamed"));
             d.SetSize(d.GetSize() + wxSize(200, 150));
         }},
        {"a bullet and a deletion to undo, kept", ID_NOTE_OK,
         [&](CNotesEditDlg& d) {
             d.GetBody()->SetInsertionPoint(2);
             toggle(d, ID_NOTE_BULLETS);
             d.GetBody()->SetSelection(5, 30);
             d.GetBody()->DeleteSelection();
         }},
    };

    // As a new editor shows each second note.
    std::map<wxString, std::string> fresh;
    for (const CItemNote& second : {inn, empty}) {
        std::unique_ptr<CNotesEditDlg> made(new CNotesEditDlg(0, 0, nullptr, ID_NOTES_EDIT_DLG, wxS("Item Note"),
                                                              wxDefaultPosition, wxSize(400, 300),
                                                              wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL));
        made->SetNote(second);
        RunShown([&] { return made->ShowModal(); },
                 [&](CNotesEditDlg& d) {
                     fresh[second.GetTitle()] = OpenedState(d);
                     qlmtest::PressButton(&d, ID_NOTE_CANCEL);
                 });
    }

    for (const Case& c : cases) {
        for (const CItemNote& second : {inn, empty}) {
            CKeptNoteEditor kept;
            CItemNote first = harbour;
            const bool ok = RunShown([&] { return int(kept.Edit(0, 0, first)); },
                                     [&](CNotesEditDlg& d) {
                                         c.edit(d);
                                         qlmtest::PressButton(&d, c.button);
                                     });
            EXPECT_EQ(ok, c.button == ID_NOTE_OK) << c.name;
            EXPECT_EQ(first.GetText() != harbour.GetText(), c.button == ID_NOTE_OK) << c.name;
            CNotesEditDlg* const editor = kept.GetEditor();

            CItemNote next = second;
            std::string seen;
            EXPECT_FALSE(RunShown([&] { return int(kept.Edit(0, 0, next)); },
                                  [&](CNotesEditDlg& d) {
                                      seen = OpenedState(d);
                                      qlmtest::PressButton(&d, ID_NOTE_CANCEL);
                                  }))
                << c.name;
            EXPECT_EQ(kept.GetEditor(), editor) << c.name << ": the same dialog";
            EXPECT_EQ(seen, fresh[second.GetTitle()]) << c.name << " then " << second.GetTitle();
            EXPECT_EQ(next.GetText(), second.GetText()) << c.name;

            // And OK on the reused editor gives the second note back.
            CItemNote again = second;
            EXPECT_TRUE(RunShown([&] { return int(kept.Edit(0, 0, again)); },
                                 [&](CNotesEditDlg& d) { qlmtest::PressButton(&d, ID_NOTE_OK); }))
                << c.name;
            EXPECT_EQ(again.GetTitle(), second.GetTitle()) << c.name;
            EXPECT_EQ(again.GetType(), second.GetType()) << c.name;
        }
    }
    qlmtest::Flush();
}

// A note edited while the kept editor is open gets an editor of its own;
// the open one keeps its note.
TEST(KeptNoteEditor, ANoteEditedWithinAnEditGetsANewEditor)
{
    CKeptNoteEditor kept;
    CItemNote outer = MakeNote(wxS("Mill"), NOTE_TYPE_HISTORY, wxS("{\\rtf1 The mill.\\par}"));
    wxString inner, after;
    CNotesEditDlg* innerEditor = nullptr;
    RunShown([&] { return int(kept.Edit(0, 0, outer)); },
             [&](CNotesEditDlg& d) {
                 qlmtest::UserHook answer([&](wxDialog* dialog) {
                     innerEditor = dynamic_cast<CNotesEditDlg*>(dialog);
                     if (innerEditor)
                         inner = innerEditor->GetBody()->GetValue();
                     return int(wxID_CANCEL);
                 });
                 CItemNote ford = MakeNote(wxS("Ford"), NOTE_TYPE_STORY, wxS("{\\rtf1 The ford.\\par}"));
                 EXPECT_FALSE(kept.Edit(0, 0, ford));
                 after = d.GetBody()->GetValue();
                 qlmtest::PressButton(&d, ID_NOTE_CANCEL);
             });
    EXPECT_NE(innerEditor, nullptr);
    EXPECT_NE(innerEditor, kept.GetEditor());
    EXPECT_EQ(inner, wxS("The ford."));
    EXPECT_EQ(after, wxS("The mill."));
    qlmtest::Flush();
}

// A note longer than the editor opens is not read: the user is told so
// under the program's name, in both ways of opening it, and the note stays
// as it is, also when it reaches an editor through SetNote and OK.
TEST(KeptNoteEditor, ANoteTooLongForTheEditorIsToldOfAndKeptAsItIs)
{
    const wxString text = wxS("{\\rtf1 ") + wxString(wxS('a'), CItemNote::kMaxEditableLength) + wxS("}");
    const CItemNote stored = MakeNote(wxS("Chronicle"), NOTE_TYPE_HISTORY, text);
    ASSERT_TRUE(stored.IsTooLongToEdit());
    CKeptNoteEditor kept;
    const std::function<bool(CItemNote&)> opens[] = {
        [&](CItemNote& note) { return kept.Edit(0, 0, note); },
        [](CItemNote& note) { return EditNoteWithDialog(0, 0, note); },
    };
    for (const auto& open : opens) {
        std::vector<wxString> told;
        bool editorShown = false;
        qlmtest::UserHook answer([&](wxDialog* dialog) {
            editorShown = editorShown || dynamic_cast<CNotesEditDlg*>(dialog) != nullptr;
            if (!dynamic_cast<CNotesEditDlg*>(dialog)) {
                told.push_back(qlmtest::MessageOf(dialog));
                EXPECT_EQ(dialog->GetTitle(), wxS("Quillmere"));
            }
            return int(wxID_OK);
        });
        CItemNote note = stored;
        {
            // Refused from its length: the text is not copied on the way.
            const qlmtest::AllocationProbe probe;
            EXPECT_FALSE(open(note));
            EXPECT_LT(probe.Largest(), text.length());
        }
        EXPECT_FALSE(editorShown);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].Contains(wxS("\"Chronicle\" is too long"))) << told[0];
        // The figures in characters, not in bytes.
        EXPECT_TRUE(told[0].Contains(wxS("stored in ") + Figure(text.length()) + wxS(" characters"))) << told[0];
        EXPECT_TRUE(told[0].Contains(wxS("notes stored in up to ") + Figure(CItemNote::kMaxEditableLength) +
                                     wxS(" characters.")))
            << told[0];
        EXPECT_TRUE(note == stored);
    }

    kept.Prepare(0, 0);
    CNotesEditDlg& editor = *kept.GetEditor();
    editor.SetNote(stored);
    EXPECT_EQ(editor.GetBody()->GetValue(), wxString());
    EXPECT_FALSE(editor.GetBody()->IsEditable());
    EXPECT_EQ(editor.GetNote().GetText(), text);
    // The next note opens for typing again.
    editor.SetNote(MakeNote(wxS("Mill"), NOTE_TYPE_STORY, wxS("{\\rtf1 The mill.\\par}")));
    EXPECT_EQ(editor.GetBody()->GetValue(), wxS("The mill."));
    EXPECT_TRUE(editor.GetBody()->IsEditable());
    qlmtest::Flush();
}

// What the editor keeps it opens again: OK on a text whose stored form is
// one character longer than the editor opens is refused with both figures
// (the editor stays open, the note as it was), and a text stored at the
// limit itself is kept and opens again whole.
TEST(KeptNoteEditor, TheEditorKeepsNoTextItWouldNotOpenAgain)
{
    CKeptNoteEditor kept;
    kept.Prepare(0, 0);
    CNotesEditDlg& editor = *kept.GetEditor();
    const CItemNote empty = MakeNote(wxS("Log"), NOTE_TYPE_HISTORY, wxS(" "));
    // What the stored form adds to the characters shown.
    editor.SetNote(empty);
    editor.GetBody()->WriteText(wxString(wxS('a'), 1000));
    const size_t markup = editor.GetNote().GetText().length() - 1000;
    const size_t atTheLimit = CItemNote::kMaxEditableLength - markup;

    for (const size_t shown : {atTheLimit + 1, atTheLimit}) {
        const bool keeps = shown == atTheLimit;
        SCOPED_TRACE(keeps ? "at the limit" : "one past it");
        CItemNote note = empty;
        std::vector<wxString> told;
        bool closedByOk = false;
        const bool edited = RunShown([&] { return int(kept.Edit(0, 0, note)); },
                                     [&](CNotesEditDlg& d) {
                                         d.GetBody()->WriteText(wxString(wxS('a'), shown));
                                         qlmtest::UserHook answer([&](wxDialog* dialog) {
                                             told.push_back(qlmtest::MessageOf(dialog));
                                             EXPECT_EQ(dialog->GetTitle(), wxS("Quillmere"));
                                             return int(wxID_OK);
                                         });
                                         closedByOk = qlmtest::PressButton(&d, ID_NOTE_OK) == wxID_OK;
                                         if (!closedByOk)
                                             qlmtest::PressButton(&d, ID_NOTE_CANCEL);
                                     });
        EXPECT_EQ(edited, keeps);
        EXPECT_EQ(closedByOk, keeps);
        if (!keeps) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_TRUE(told[0].Contains(wxS("stored in ") + Figure(CItemNote::kMaxEditableLength + 1) +
                                         wxS(" characters")))
                << told[0];
            EXPECT_TRUE(told[0].Contains(wxS("up to ") + Figure(CItemNote::kMaxEditableLength) + wxS(" characters")))
                << told[0];
            EXPECT_TRUE(note == empty);
            continue;
        }
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(note.GetTextLength(), CItemNote::kMaxEditableLength);
        // It opens again, whole.
        size_t reopened = 0;
        RunShown([&] { return int(kept.Edit(0, 0, note)); },
                 [&](CNotesEditDlg& d) {
                     reopened = size_t(d.GetBody()->GetLastPosition());
                     qlmtest::PressButton(&d, ID_NOTE_CANCEL);
                 });
        EXPECT_EQ(reopened, shown);
    }
    qlmtest::Flush();
}

// Another theme or icon set makes the editor anew; the same ones keep it.
TEST(KeptNoteEditor, AnotherThemeOrIconSetMakesTheEditorAnew)
{
    CKeptNoteEditor kept;
    kept.Prepare(0, 0);
    CNotesEditDlg* const first = kept.GetEditor();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsShown());
    kept.Prepare(0, 0);
    EXPECT_EQ(kept.GetEditor(), first);
    for (const auto& [theme, color] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}}) {
        kept.Prepare(theme, color);
        ASSERT_NE(kept.GetEditor(), nullptr);
        EXPECT_EQ(kept.GetEditor()->GetTheme(), theme);
        EXPECT_EQ(kept.GetEditor()->GetColor(), color);
    }
    qlmtest::Flush();
}

}  // namespace

// The editor opens with the keyboard in the note's text, and only there: the
// title shows no caret or selection of its own, and what is typed goes
// into the text, the title left as it was.
TEST(NoteEditorFocus, TypingGoesWhereTheFocusShows)
{
    std::unique_ptr<CNotesEditDlg> dialog(new CNotesEditDlg(0, 0, nullptr, ID_NOTES_EDIT_DLG, wxS("Item Note"),
                                                            wxDefaultPosition, wxSize(400, 300),
                                                            wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL));
    dialog->SetNote(MakeNote(wxS("Harbour"), NOTE_TYPE_HISTORY, wxString()));
    RunShown([&] { return dialog->ShowModal(); },
             [&](CNotesEditDlg& d) {
                 wxRichTextCtrl* body = d.GetBody();
                 wxTextCtrl* title = d.GetTitleField();
                 ASSERT_TRUE(qlmtest::PumpUntil([&] { return wxWindow::FindFocus() == body; }));
                 qlmtest::Flush();
                 long from = 0, to = 0;
                 title->GetSelection(&from, &to);
                 EXPECT_EQ(from, to) << "the title shows a selection as if it had the keyboard";
                 wxUIActionSimulator sim;
                 sim.Text("ab");
                 qlmtest::Flush();
                 EXPECT_TRUE(qlmtest::PumpUntil([&] { return body->GetValue() == wxS("ab"); })) << body->GetValue();
                 EXPECT_EQ(title->GetValue(), wxS("Harbour"));
                 qlmtest::PressButton(&d, ID_NOTE_CANCEL);
             });
}
