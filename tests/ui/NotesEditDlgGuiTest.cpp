// The note editor filling itself from a note's text: an RTF text (as older
// maps store notes) shows formatted, a rich-text document as saved, and
// anything else leaves the editor empty; in every case the editor is then
// as after opening a file. Damaged RTF converts into something the editor
// reads.
#include "ui/NotesEditDlg.h"

#include "notes/ItemNote.h"

#include <gtest/gtest.h>

#include <wx/richtext/richtextctrl.h>

#include <clocale>
#include <memory>
#include <string>

// Last: it brings X11 headers that define macros clashing with the names above.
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

}  // namespace
