/*
 * Edits one item note: its title, type and formatted text. SetNote copies the note into m_note and
 * fills the controls; the tool handlers then format the selection or, without one, what is typed
 * next, and UpdateToolStates keeps the tools in step with the text. OK stores the text through
 * StoreText, and GetNote hands out the result. The note's own text remains the fallback while the
 * editor could not load it whole and nothing was edited. The functions at the end run the dialog,
 * built for one call or kept by CKeptNoteEditor and filled again for the next note.
 */
#include "ui/NotesEditDlg.h"

#include "ui/FieldWidth.h"
#include "ui/ImageThumbnails.h"
#include "ui/NumericField.h"
#include "ui/ResourceBitmap.h"
#include "ui/RichTextLoading.h"
#include "ui/SmallDialog.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxFontChoice.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/numformatter.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <cstdlib>

// Ties text to the list style: MakeBulletStyleSheet defines the name, and the toolkit looks it up
// in the sheet set on m_body.
const wxString CNotesEditDlg::kBulletList = wxS("Bullet List 1");

namespace {

// CreateControls passes kLastNoteType + 1 as the length of its string list, and the index chosen
// there is stored as the type. The strings must therefore match the type values in number and
// order.
constexpr int kLastNoteType = NOTE_TYPE_STORY;
// Limits for a size typed into the box and confirmed with Enter; an entry picked from the list is
// applied without this test.
constexpr int kMinTypedSize = 6;
constexpr int kMaxTypedSize = 96;

// The leading whole number of a typed size ("14pt" is 14); 0 without one.
int ParseSize(const wxString& text)
{
    return int(std::strtol(text.utf8_str(), nullptr, 10));
}

// A count of characters as the user reads it: 2,097,152.
wxString Count(size_t n)
{
    return wxNumberFormatter::ToString(static_cast<wxULongLong_t>(n), wxNumberFormatter::Style_WithThousandsSep);
}

// The list style of the editor's bullets: ten levels 60 apart, the bullet
// hanging 60 to the left of the text, squares on levels 1 and 3.
std::unique_ptr<wxRichTextStyleSheet> MakeBulletStyleSheet()
{
    // SetLeftIndent takes the indent of the first line and the further indent of the lines after
    // it, in tenths of a millimetre. With steps of 60, level 0 starts at 60 and level 2 at 180.
    // The sheet takes over the list definition made with new and deletes it.
    auto sheet = std::make_unique<wxRichTextStyleSheet>();
    auto* list = new wxRichTextListStyleDefinition(CNotesEditDlg::kBulletList);
    for (int level = 0; level < 10; ++level) {
        wxRichTextAttr attr;
        attr.SetLeftIndent(CNotesEditDlg::kIndentStep * (level + 1), CNotesEditDlg::kIndentStep);
        attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
        attr.SetBulletName(level == 1 || level == 3 ? wxS("standard/square") : wxS("standard/circle"));
        list->SetLevelAttributes(level, attr);
    }
    sheet->AddListStyle(list);
    return sheet;
}

}  // namespace

// Theme, colour and style sheet are set in the initialiser list because CreateControls, passed on
// as a callback, already uses all three.
CNotesEditDlg::CNotesEditDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme), m_color(color), m_styleSheet(MakeBulletStyleSheet())
{
    RegisterRichTextXmlHandler();
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

CNotesEditDlg::~CNotesEditDlg()
{
    // The editor only refers to the style sheet, which goes before it.
    if (m_body)
        m_body->SetStyleSheet(nullptr);
}

// Builds four rows from top to bottom: title and type, tools, text, buttons. The handlers are
// bound last, so nothing set on a control here reaches one of them.
void CNotesEditDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    top->Add(header, 0, wxALL, 5);
    header->Add(new wxStaticText(this, wxID_STATIC, _("Title")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_title = new wxTextCtrl(this, ID_NOTE_TITLE, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(200, -1)));
    header->Add(m_title, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    header->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL, 5);
    header->Add(new wxStaticText(this, wxID_STATIC, _("Type")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString types[] = {_("Location"), _("Game Master"), _("History"), _("Story")};
    m_type = new wxChoice(this, ID_NOTE_TYPE, wxDefaultPosition, wxDefaultSize, kLastNoteType + 1, types);
    header->Add(m_type, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    top->Add(tools, 0, wxLEFT | wxRIGHT, 5);
    const double scale = GetContentScaleFactor();
    const wxString set = m_color == 0 ? wxS("Blue") : wxS("Orange");
    // An image that cannot be loaded is replaced by a blank one, so the tool is still made.
    auto image = [&](const char* name) {
        wxBitmap bitmap =
            ScaleBitmap(LoadResourceBitmap(wxS("/Dialog Buttons/") + set + wxS("/") + name + wxS(".png")), scale);
        return bitmap.IsOk() ? bitmap : BlankButtonBitmap();
    };
    auto spacer = [&] { tools->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL, 5); };
    auto button = [&](int id, const char* name, const wxString& tip) {
        auto* tool = new wxBitmapButton(this, id, image(name), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        tool->SetToolTip(tip);
        tools->Add(tool, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    };
    auto toggle = [&](int id, const char* name, const wxString& tip) {
        auto* tool =
            new wxBitmapToggleButton(this, id, image(name), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        tool->SetToolTip(tip);
        tool->SetValue(false);
        tools->Add(tool, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
        return tool;
    };
    button(ID_NOTE_CUT, "cut", _("Cut"));
    button(ID_NOTE_COPY, "CopyLayer", _("Copy"));
    button(ID_NOTE_PASTE, "PasteLayer", _("Paste"));
    button(ID_NOTE_SELECT_ALL, "SelectAll", _("Select All"));
    spacer();
    m_face = new wxFontChoice(this, ID_NOTE_FONT_FACE, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxCB_READONLY);
    m_face->SetPopupMaxHeight(300);
    m_face->SetFaceEnumFlag(true);
    m_face->FillFaceNames();
    // m_note is still a default note here; SetNote later shows the face of the real one.
    m_face->SetSelectedFace(m_note.GetFont().GetFace());
    tools->Add(m_face, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_size = new wxComboBox(this, ID_NOTE_FONT_SIZE, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(50, -1)),
                            LabelFontSizeEntries(), wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    AddFieldRange(*m_size, CNumberRange{kMinTypedSize, kMaxTypedSize, wxS("%d"), wxString()});
    tools->Add(m_size, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    spacer();
    m_bold = toggle(ID_NOTE_BOLD, "bold", _("Bold"));
    m_italic = toggle(ID_NOTE_ITALIC, "italic", _("Italic"));
    m_underline = toggle(ID_NOTE_UNDERLINE, "underline", _("Underline"));
    spacer();
    // The index is the alignment value, and OnAlign gets the same number by subtracting
    // ID_NOTE_ALIGN_LEFT from the tool's identifier. Constants and identifiers must run in the
    // same order, without gaps.
    m_align[NOTE_ALIGN_LEFT] = toggle(ID_NOTE_ALIGN_LEFT, "justify-left", _("Align Left"));
    m_align[NOTE_ALIGN_CENTER] = toggle(ID_NOTE_ALIGN_CENTER, "justify-center", _("Align Center"));
    m_align[NOTE_ALIGN_RIGHT] = toggle(ID_NOTE_ALIGN_RIGHT, "justify-right", _("Align Right"));
    spacer();
    m_bullets = toggle(ID_NOTE_BULLETS, "list", _("Bullets On/Off"));
    button(ID_NOTE_INDENT_MORE, "increase-indent", _("Increase Indent"));
    button(ID_NOTE_INDENT_LESS, "decrease-indent", _("Decrease Indent"));
    spacer();
    m_fontColor = new wxColourPickerInvalidCtrl(m_theme, m_color, this, ID_NOTE_FONT_COLOR, wxColour(),
                                                wxDefaultPosition, FromDIP(wxSize(55, 26)), 0);
    m_fontColor->SetToolTip(_("Font Color"));
    tools->Add(m_fontColor, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_backColor = new wxColourPickerInvalidCtrl(m_theme, m_color, this, ID_NOTE_BACK_COLOR, wxColour(),
                                                wxDefaultPosition, FromDIP(wxSize(55, 26)), 0);
    m_backColor->SetToolTip(_("Background Color"));
    tools->Add(m_backColor, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);

    // Every key, Tab and Enter too, goes to the text.
    m_body = new wxRichTextCtrl(this, ID_NOTE_BODY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(100, 300)),
                                wxBORDER_SIMPLE | wxWANTS_CHARS);
    top->Add(m_body, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_save = new wxButton(this, ID_NOTE_SAVE, _("Save"));
    buttons->Add(m_save, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_NOTE_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_NOTE_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    if (m_theme != 0)
        ApplyTheme(m_theme);
    m_body->SetStyleSheet(m_styleSheet.get());
    m_fontColor->SetFixedBitmap(image("fontColor"));
    m_backColor->SetFixedBitmap(image("backColor"));
    m_save->Hide();
    BindEvents();
}

void CNotesEditDlg::BindEvents()
{
    Bind(wxEVT_INIT_DIALOG, &CNotesEditDlg::OnInitDialog, this);
    Bind(wxEVT_TEXT, &CNotesEditDlg::OnTitleChanged, this, ID_NOTE_TITLE);
    Bind(wxEVT_CHOICE, &CNotesEditDlg::OnTypeSelected, this, ID_NOTE_TYPE);
    Bind(wxEVT_BUTTON, &CNotesEditDlg::OnCut, this, ID_NOTE_CUT);
    Bind(wxEVT_BUTTON, &CNotesEditDlg::OnCopy, this, ID_NOTE_COPY);
    Bind(wxEVT_BUTTON, &CNotesEditDlg::OnPaste, this, ID_NOTE_PASTE);
    Bind(wxEVT_BUTTON, &CNotesEditDlg::OnSelectAll, this, ID_NOTE_SELECT_ALL);
    Bind(wxEVT_COMBOBOX, &CNotesEditDlg::OnFontFaceSelected, this, ID_NOTE_FONT_FACE);
    Bind(wxEVT_COMBOBOX, &CNotesEditDlg::OnFontSizeSelected, this, ID_NOTE_FONT_SIZE);
    Bind(wxEVT_TEXT_ENTER, &CNotesEditDlg::OnFontSizeEntered, this, ID_NOTE_FONT_SIZE);
    // One handler serves a whole range of identifiers. A toggle whose identifier was put between
    // bold and underline would come here too, and OnStyleToggled would take it for underline.
    Bind(wxEVT_TOGGLEBUTTON, &CNotesEditDlg::OnStyleToggled, this, ID_NOTE_BOLD, ID_NOTE_UNDERLINE);
    Bind(wxEVT_TOGGLEBUTTON, &CNotesEditDlg::OnAlign, this, ID_NOTE_ALIGN_LEFT, ID_NOTE_ALIGN_RIGHT);
    Bind(wxEVT_COLOURPICKER_CHANGED, &CNotesEditDlg::OnFontColorChanged, this, ID_NOTE_FONT_COLOR);
    Bind(wxEVT_COLOURPICKER_CHANGED, &CNotesEditDlg::OnBackgroundColorChanged, this, ID_NOTE_BACK_COLOR);
    Bind(wxEVT_TOGGLEBUTTON, &CNotesEditDlg::OnBulletsToggled, this, ID_NOTE_BULLETS);
    Bind(wxEVT_BUTTON, &CNotesEditDlg::OnIndent, this, ID_NOTE_INDENT_MORE, ID_NOTE_INDENT_LESS);
    Bind(wxEVT_BUTTON, &CNotesEditDlg::OnSave, this, ID_NOTE_SAVE);
    Bind(wxEVT_BUTTON, &CNotesEditDlg::OnOK, this, ID_NOTE_OK);
    Bind(wxEVT_BUTTON, &CNotesEditDlg::OnCancel, this, ID_NOTE_CANCEL);
    Bind(wxEVT_RICHTEXT_SELECTION_CHANGED, &CNotesEditDlg::OnSelectionChanged, this, ID_NOTE_BODY);
}

// ---- the note in and out ----------------------------------------------------------------------------------

void CNotesEditDlg::SetNote(const CItemNote& note)
{
    // The styles the last note began for typing: the toolkit's loading
    // keeps them.
    m_body->GetBuffer().EndAllStyles();
    // Has to come before LoadNoteText, which reads the text from m_note.
    m_note = note;
    // ChangeValue sends no text event, so OnTitleChanged does not run while the note is filled in.
    m_title->ChangeValue(note.GetTitle());
    const int type = note.GetType();
    // A type outside the list shows as no choice. GetNote and OnTypeSelected skip an empty choice,
    // so the note keeps its unknown value.
    m_type->SetSelection(type >= 0 && type <= kLastNoteType ? type : wxNOT_FOUND);
    m_face->SetSelectedFace(note.GetFont().GetFace());
    LoadNoteText();
    UpdateToolStates();
}

// Sorts the text by its form: one that begins with {\rtf1 goes to the RTF reader, any other of two
// or more characters is read as rich text XML, and a shorter one gives an empty editor. m_loaded
// ends true only when the text was read whole; BodyText uses it to decide whether the note's own
// text must be kept.
void CNotesEditDlg::LoadNoteText()
{
    // Only a text read into the editor may be replaced by what it holds.
    m_body->SetEditable(!m_note.IsTooLongToEdit());
    if (m_note.IsTooLongToEdit()) {
        ClearRichText(*m_body);
        m_loaded = false;
        return;
    }
    const wxString text = m_note.GetText();
    if (text.StartsWith(wxS("{\\rtf1"))) {
        // Handed to the reader as UTF-8, whatever the locale. A text the
        // reader could not read whole shows what it could; the note keeps
        // its text unless it is edited.
        bool whole = true;
        m_loaded = LoadRtfIntoRichText(*m_body, std::string(text.utf8_str()), &whole) && whole;
        if (!whole)
            wxMessageBox(_("Part of this note's text could not be read: the editor shows what could be. "
                           "The note keeps its text as it was unless you change it."),
                         wxS("Quillmere"), wxOK | wxICON_WARNING, GetParent());
    } else if (text.length() > 1) {
        wxStringInputStream in(text);
        // A failed read gives no message here, but m_loaded is then false, and BodyText goes on
        // returning the stored text until the user edits.
        m_loaded = LoadRichTextXml(*m_body, in);
    } else {
        ClearRichText(*m_body);
        m_loaded = true;
    }
}

// Count returns text with separators, so the lengths are inserted with %s and not as numbers.
wxString CNotesEditDlg::TooLongMessage(const CItemNote& note)
{
    return wxString::Format(_("The note \"%s\" is too long to open in the note editor: its text is stored in %s "
                              "characters (its formatting included), and the editor opens notes stored in up to "
                              "%s characters.\n\nThe note is kept as it is, and saved with the map unchanged."),
                            note.GetTitle(), Count(note.GetTextLength()), Count(CItemNote::kMaxEditableLength));
}

wxString CNotesEditDlg::TooLongToKeepMessage(size_t length)
{
    return wxString::Format(_("This note is too long to keep: its text would be stored in %s characters (its "
                              "formatting included), and the note editor opens notes stored in up to %s characters. "
                              "Shorten the note, or move part of it into another note."),
                            Count(length), Count(CItemNote::kMaxEditableLength));
}

// Chooses between the stored text and the editor's content written as XML. The stored text wins
// when nothing was edited and either the loading was incomplete or the XML would be too long, and
// also when writing fails. Edited content is returned even if it is too long; StoreText is the one
// to refuse it.
wxString CNotesEditDlg::BodyText() const
{
    if (!m_loaded && !m_body->IsModified())
        return m_note.GetText();
    // Without a target string the stream collects into its own. The writer's bytes are decoded as
    // UTF-8, so the length tested below counts characters, not bytes.
    wxStringOutputStream out(nullptr, wxConvUTF8);
    if (!SaveRichTextXml(m_body->GetBuffer(), out))
        return m_note.GetText();
    // A note the editor opened and nothing changed in keeps its own text
    // when the editor's form of it would be too long to open again (an RTF
    // text converted).
    if (!m_body->IsModified() && CItemNote::IsTooLongToEdit(out.GetString().length()))
        return m_note.GetText();
    return out.GetString();
}

// Starts from a copy of m_note, so what has no control in the dialog is carried over. The length
// is not checked here; on the way through OK, StoreText has done that.
CItemNote CNotesEditDlg::GetNote() const
{
    CItemNote note(m_note);
    note.SetTitle(m_title->GetValue());
    if (m_type->GetSelection() != wxNOT_FOUND)
        note.SetType(m_type->GetSelection());
    note.SetText(BodyText());
    return note;
}

// Measures before storing: a text that is too long leaves m_note as it was, and the false result
// keeps OnOK from closing the dialog.
bool CNotesEditDlg::StoreText()
{
    wxString text = BodyText();
    if (CItemNote::IsTooLongToEdit(text.length())) {
        wxMessageBox(TooLongToKeepMessage(text.length()), wxS("Quillmere"), wxOK | wxICON_WARNING, this);
        return false;
    }
    m_note.SetText(std::move(text));
    return true;
}

void CNotesEditDlg::OnInitDialog(wxInitDialogEvent&)
{
    // The text was loaded with the note, before the window existed on the
    // screen, where laying it out costs least.
    m_title->SetValue(m_note.GetTitle());
    const int type = m_note.GetType();
    m_type->SetSelection(type >= 0 && type <= kLastNoteType ? type : wxNOT_FOUND);
    UpdateToolStates();
    m_body->SetFocus();
    // The title is the first field, and the toolkit hands it the keyboard
    // on the way to the text when the window first shows, selecting what
    // it holds: the text has the keyboard, so the title keeps no selection
    // that makes it look as if it had.
    CallAfter([this] {
        // Both ends at the last position make an empty selection behind the title. The focus is
        // looked up when the queued call runs, so a title that has the keyboard by then is left
        // alone.
        if (m_title && wxWindow::FindFocus() != m_title)
            m_title->SetSelection(m_title->GetLastPosition(), m_title->GetLastPosition());
    });
}

// OnInitDialog fills the field with SetValue, which sends this event; the comparison then finds
// the same title and does nothing.
void CNotesEditDlg::OnTitleChanged(wxCommandEvent&)
{
    const wxString title = m_title->GetValue();
    if (title != m_note.GetTitle())
        m_note.SetTitle(title);
}

void CNotesEditDlg::OnTypeSelected(wxCommandEvent&)
{
    if (m_type->GetSelection() != wxNOT_FOUND)
        m_note.SetType(m_type->GetSelection());
}

void CNotesEditDlg::OnSave(wxCommandEvent&)
{
    (void)StoreText();
}

void CNotesEditDlg::OnOK(wxCommandEvent&)
{
    // A text too long to open again is not kept: the editor stays open.
    if (StoreText())
        EndModal(wxID_OK);
}

// Nothing has to be undone. Changes already made to m_note are dropped, because RunNoteEditor does
// not read the dialog after a cancel and the next SetNote replaces m_note.
void CNotesEditDlg::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

// ---- clipboard --------------------------------------------------------------------------------------------

void CNotesEditDlg::OnCut(wxCommandEvent&)
{
    m_body->Cut();
}

void CNotesEditDlg::OnCopy(wxCommandEvent&)
{
    m_body->Copy();
}

void CNotesEditDlg::OnPaste(wxCommandEvent&)
{
    // The clipboard may be empty or hold a format that the text control cannot take.
    if (m_body->CanPaste())
        m_body->Paste();
}

void CNotesEditDlg::OnSelectAll(wxCommandEvent&)
{
    m_body->SelectAll();
    // The click gave the keyboard to the tool, so the text gets it back and typing can go on. The
    // formatting handlers below do the same once they have applied a change.
    m_body->SetFocus();
}

// ---- character styles -------------------------------------------------------------------------------------

void CNotesEditDlg::OnFontFaceSelected(wxCommandEvent&)
{
    const wxString face = m_face->GetSelectedFace();
    // The choice goes to two places: the note's font record, which takes it even when nothing is
    // selected, and the text itself.
    CFontProp font = m_note.GetFont();
    font.SetFace(face);
    m_note.SetFont(font);
    if (m_body->HasSelection()) {
        wxTextAttr attr;
        // Only a flagged attribute is applied, so sizes, weights and colours inside the selection
        // survive a change of face.
        attr.SetFlags(wxTEXT_ATTR_FONT_FACE);
        attr.SetFontFaceName(face);
        m_body->SetStyle(m_body->GetSelectionRange(), attr);
    } else {
        // Without a size chosen the typing font keeps the size at the caret.
        int size = m_size->GetSelection() != wxNOT_FOUND ? ParseSize(m_size->GetString(m_size->GetSelection())) : 0;
        if (size <= 0) {
            wxRichTextAttr here;
            if (m_body->GetStyle(m_body->GetInsertionPoint(), here) && here.HasFontPointSize())
                size = here.GetFontSize();
        }
        // BeginFont begins a whole font, not just a face. Starting from the control's own font,
        // typing would fall back to that font's size if the size found above were not set.
        wxFont typing = m_body->GetFont();
        typing.SetFaceName(face);
        if (size > 0)
            typing.SetPointSize(size);
        m_body->GetBuffer().BeginFont(typing);
    }
    m_body->SetFocus();
}

// With a selection, the attributes its text has in common are read first and written back with the
// new size. Without one, a font of the chosen face and this size is begun for what is typed next.
void CNotesEditDlg::ApplySize(int size)
{
    CFontProp font = m_note.GetFont();
    font.SetSize(size);
    m_note.SetFont(font);
    if (m_body->HasSelection()) {
        wxRichTextAttr attr;
        m_body->GetStyleForRange(m_body->GetSelectionRange(), attr);
        attr.SetFontPointSize(size);
        attr.SetListStyleName(kBulletList);
        m_body->SetStyle(m_body->GetSelectionRange(), attr);
    } else {
        wxFont typing = m_body->GetFont();
        typing.SetFaceName(m_face->GetSelectedFace());
        typing.SetPointSize(size);
        m_body->GetBuffer().BeginFont(typing);
    }
    m_body->SetFocus();
}

void CNotesEditDlg::OnFontSizeSelected(wxCommandEvent&)
{
    if (m_size->GetSelection() != wxNOT_FOUND)
        ApplySize(ParseSize(m_size->GetString(m_size->GetSelection())));
}

// Enter triggers this, so a half-typed size has no effect. "14pt" applies 14, while "5", "120" and
// "abc", which reads as 0, are refused and stay in the box. The size already in the note's font
// record is skipped too.
void CNotesEditDlg::OnFontSizeEntered(wxCommandEvent&)
{
    const int size = ParseSize(m_size->GetValue());
    if (size == m_note.GetFont().GetSize() || size < kMinTypedSize || size > kMaxTypedSize)
        return;
    ApplySize(size);
}

void CNotesEditDlg::OnStyleToggled(wxCommandEvent& event)
{
    const int id = event.GetId();
    wxBitmapToggleButton* tool = id == ID_NOTE_BOLD ? m_bold : id == ID_NOTE_ITALIC ? m_italic : m_underline;
    const bool on = tool->GetValue();
    CFontProp font = m_note.GetFont();
    if (id == ID_NOTE_BOLD)
        font.SetBold(on);
    else if (id == ID_NOTE_ITALIC)
        font.SetItalic(on);
    else
        font.SetUnderlined(on);
    m_note.SetFont(font);
    wxRichTextBuffer& buffer = m_body->GetBuffer();
    // ApplyBoldToSelection and its two siblings toggle by what the selection holds, not by the
    // tool's state. Both agree as long as UpdateToolStates has set the tool from that same
    // selection.
    if (m_body->HasSelection()) {
        if (id == ID_NOTE_BOLD)
            m_body->ApplyBoldToSelection();
        else if (id == ID_NOTE_ITALIC)
            m_body->ApplyItalicToSelection();
        else
            m_body->ApplyUnderlineToSelection();
    } else if (!on) {
        // Styles begun for typing are stacked in the buffer, and EndStyle takes off the one begun
        // last.
        buffer.EndStyle();
    } else if (id == ID_NOTE_BOLD) {
        buffer.BeginBold();
    } else if (id == ID_NOTE_ITALIC) {
        buffer.BeginItalic();
    } else {
        buffer.BeginUnderline();
    }
    m_body->SetFocus();
}

void CNotesEditDlg::OnFontColorChanged(wxColourPickerEvent&)
{
    const wxColour colour = m_fontColor->GetColour();
    CFontProp font = m_note.GetFont();
    // The font record holds alpha, red, green and blue from the highest byte down, with alpha
    // full: the colour (255, 128, 0) becomes 0xFFFF8000.
    font.SetColor(0xFF000000u | (uint32_t(colour.Red()) << 16) | (uint32_t(colour.Green()) << 8) |
                  uint32_t(colour.Blue()));
    m_note.SetFont(font);
    if (m_body->HasSelection()) {
        wxTextAttr attr;
        attr.SetTextColour(colour);
        if (IsCaretAtBulletStart())
            attr.SetListStyleName(kBulletList);
        m_body->SetStyle(m_body->GetSelectionRange(), attr);
    } else {
        m_body->GetBuffer().BeginTextColour(colour);
    }
    m_body->SetFocus();
}

void CNotesEditDlg::OnBackgroundColorChanged(wxColourPickerEvent&)
{
    const wxColour colour = m_backColor->GetColour();
    // The byte order is not that of the font colour: red is lowest and there is no alpha, so (255,
    // 128, 0) becomes 0x000080FF. Using one form for the other would swap red and blue.
    m_note.SetBackgroundColor(uint32_t(colour.Red()) | (uint32_t(colour.Green()) << 8) |
                              (uint32_t(colour.Blue()) << 16));
    if (m_body->HasSelection()) {
        wxTextAttr attr;
        attr.SetFlags(wxTEXT_ATTR_BACKGROUND_COLOUR);
        attr.SetBackgroundColour(colour);
        m_body->SetStyle(m_body->GetSelectionRange(), attr);
    } else {
        // This style holds nothing but the background, so face, size and text colour for typing go
        // on as they were.
        wxRichTextAttr attr;
        attr.SetBackgroundColour(colour);
        m_body->GetBuffer().BeginStyle(attr);
    }
    m_body->SetFocus();
}

// ---- paragraphs -------------------------------------------------------------------------------------------

void CNotesEditDlg::PressAlignment(int alignment)
{
    // A value that matches no index, such as the -1 from UpdateToolStates, releases all three
    // tools.
    for (int i = 0; i < 3; ++i)
        m_align[i]->SetValue(i == alignment);
}

void CNotesEditDlg::OnAlign(wxCommandEvent& event)
{
    // ID_NOTE_ALIGN_CENTER gives 1, which presses m_align[1] and picks centred text from kinds.
    // That table has to stay in the order of the identifiers.
    const int alignment = event.GetId() - ID_NOTE_ALIGN_LEFT;
    m_note.SetAlignment(alignment);
    // The three act as one group: a pressed tool stays pressed.
    PressAlignment(alignment);
    static const wxTextAttrAlignment kinds[] = {wxTEXT_ALIGNMENT_LEFT, wxTEXT_ALIGNMENT_CENTRE,
                                                wxTEXT_ALIGNMENT_RIGHT};
    m_body->ApplyAlignmentToSelection(kinds[alignment]);
    m_body->SetFocus();
}

void CNotesEditDlg::OnBulletsToggled(wxCommandEvent&)
{
    const long caret = m_body->GetInsertionPoint();
    // Without a selection, a short range at the caret stands for its paragraph, since a list style
    // works on whole paragraphs.
    const wxRichTextRange range =
        m_body->HasSelection() ? m_body->GetSelectionRange() : wxRichTextRange(caret, caret + 1);
    wxRichTextAttr attr;
    m_body->GetStyleForRange(range, attr);
    // The text decides, not the clicked tool: bullets found over the range are removed, otherwise
    // they are set.
    if (attr.GetBulletStyle() != wxTEXT_ATTR_BULLET_STYLE_NONE) {
        m_body->ClearListStyle(range, wxRICHTEXT_SETSTYLE_WITH_UNDO);
    } else {
        // Numbering starts from 1. Level -1 lets the toolkit choose the list level from the indent
        // a paragraph has already, so deeper paragraphs get the bullet of their depth.
        m_body->SetListStyle(range, kBulletList, wxRICHTEXT_SETSTYLE_WITH_UNDO, 1, -1);
        if (m_body->HasSelection()) {
            wxRichTextAttr named;
            m_body->GetStyleForRange(m_body->GetSelectionRange(), named);
            named.SetListStyleName(kBulletList);
            m_body->SetStyle(m_body->GetSelectionRange(), named);
        }
    }
    m_body->SetFocus();
}

// The paragraph at the caret is the pattern. Its attributes are read, the indent is moved by one
// step, and the result is set on the whole range, so selected paragraphs of different depths end
// at one depth. If no style can be read at the caret, the text stays unchanged.
void CNotesEditDlg::Indent(bool more)
{
    const long caret = m_body->GetInsertionPoint();
    wxRichTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    if (!m_body->GetStyle(caret, attr)) {
        m_body->SetFocus();
        return;
    }
    const wxRichTextRange range =
        m_body->HasSelection() ? m_body->GetSelectionRange() : wxRichTextRange(caret, caret + 1);
    const bool bulleted = attr.GetBulletStyle() != wxTEXT_ATTR_BULLET_STYLE_NONE;
    if (more) {
        if (bulleted) {
            // With a step of 60, a bulleted paragraph at indent 60 with bullet number 1 goes to
            // 120 and number 2, its text still hanging one step behind the bullet. A plain
            // paragraph gets a further indent of 0, so its lines stay flush with each other.
            attr.SetLeftIndent(attr.GetLeftIndent() + kIndentStep, kIndentStep);
            attr.SetBulletNumber(attr.GetBulletNumber() + 1);
            attr.SetFlags(attr.GetFlags() | wxTEXT_ATTR_LEFT_INDENT | wxTEXT_ATTR_BULLET_NUMBER);
        } else {
            attr.SetLeftIndent(attr.GetLeftIndent() + kIndentStep, 0);
            attr.SetFlags(attr.GetFlags() | wxTEXT_ATTR_LEFT_INDENT);
        }
        m_body->SetStyle(range, attr);
    } else if (attr.GetLeftIndent() > 0) {
        // Stops at the margin: with a step of 60, an indent of 90 goes to 30 and then to 0, where
        // this branch is no longer entered. The bullet number is held at 0 or above in the same
        // way.
        const int indent = std::max(0, int(attr.GetLeftIndent()) - kIndentStep);
        if (bulleted) {
            if (attr.GetBulletNumber() != 0) {
                attr.SetBulletNumber(std::max(0, attr.GetBulletNumber() - 1));
                attr.SetFlags(attr.GetFlags() | wxTEXT_ATTR_BULLET_NUMBER);
            }
            attr.SetLeftIndent(indent, kIndentStep);
        } else {
            attr.SetLeftIndent(indent, int(attr.GetLeftSubIndent()) - kIndentStep);
        }
        attr.SetFlags(attr.GetFlags() | wxTEXT_ATTR_LEFT_INDENT);
        m_body->SetStyle(range, attr);
    }
    m_body->SetFocus();
}

void CNotesEditDlg::OnIndent(wxCommandEvent& event)
{
    Indent(event.GetId() == ID_NOTE_INDENT_MORE);
}

// ---- tool states ------------------------------------------------------------------------------------------

void CNotesEditDlg::OnSelectionChanged(wxRichTextEvent& event)
{
    UpdateToolStates();
    // Passed on so that other handlers of the event still get it.
    event.Skip();
}

// Carries state from the text to the tools. Setting a toggle button or a list selection from code
// sends no event, so the handlers of those tools do not run and reformat the text. With a
// selection the attributes shared over it count, otherwise those at the caret.
void CNotesEditDlg::UpdateToolStates()
{
    const long caret = m_body->GetInsertionPoint();
    const wxRichTextRange range =
        m_body->HasSelection() ? m_body->GetSelectionRange() : wxRichTextRange(caret, caret + 1);
    wxRichTextAttr attr;
    if (m_body->HasSelection())
        m_body->GetStyleForRange(range, attr);
    else
        m_body->GetStyle(caret, attr);
    const wxString face = attr.GetFontFaceName();
    const wxString size = wxString::Format(wxS("%d"), attr.GetFontSize());
    if (attr.GetTextColour().IsOk())
        m_fontColor->SetColour(attr.GetTextColour());
    const bool background = attr.HasFlag(wxTEXT_ATTR_BACKGROUND_COLOUR) && attr.GetBackgroundColour().IsOk();
    // Text without a background of its own shows white; otherwise the picker would keep the colour
    // of the place visited before.
    m_backColor->SetColour(background ? attr.GetBackgroundColour() : wxColour(255, 255, 255, 255));
    switch (attr.GetAlignment()) {
    case wxTEXT_ALIGNMENT_LEFT:
        PressAlignment(NOTE_ALIGN_LEFT);
        break;
    case wxTEXT_ALIGNMENT_CENTRE:
        PressAlignment(NOTE_ALIGN_CENTER);
        break;
    case wxTEXT_ALIGNMENT_RIGHT:
        PressAlignment(NOTE_ALIGN_RIGHT);
        break;
    default:
        // An alignment that is none of the three, as a mixed selection can give, leaves no tool
        // pressed.
        PressAlignment(-1);
        break;
    }
    wxRichTextAttr common;
    // The same range and test as in OnBulletsToggled, so a pressed tool means that the next click
    // removes the bullets.
    m_body->GetStyleForRange(range, common);
    m_bullets->SetValue(common.GetBulletStyle() != wxTEXT_ATTR_BULLET_STYLE_NONE);
    if (!face.empty())
        m_face->SetSelectedFace(face);
    // A size missing from the list gives wxNOT_FOUND and clears the choice; OnFontFaceSelected
    // then takes the size from the caret.
    m_size->SetSelection(m_size->FindString(size, true));
    m_bold->SetValue(m_body->IsSelectionBold());
    m_italic->SetValue(m_body->IsSelectionItalics());
    m_underline->SetValue(m_body->IsSelectionUnderlined());
}

// Expects a selection, since it reads the style over the selected range. The toolkit's caret
// position is one less than the position of the character that follows: for a line that starts at
// 120 the caret stands at 119, and 119 + 1 matches.
bool CNotesEditDlg::IsCaretAtBulletStart() const
{
    wxRichTextAttr attr;
    m_body->GetStyleForRange(m_body->GetSelectionRange(), attr);
    if (attr.GetBulletStyle() == wxTEXT_ATTR_BULLET_STYLE_NONE)
        return false;
    const long caret = m_body->GetCaretPosition();
    const wxRichTextLine* line = m_body->GetVisibleLineForCaretPosition(caret);
    return line && line->GetAbsoluteRange().GetStart() == caret + 1;
}

void CNotesEditDlg::ApplyTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
    Refresh(true);
}

namespace {

// The editor gets no parent window that would delete it, so the caller owns the pointer.
CNotesEditDlg* MakeNoteEditor(int theme, int color)
{
    return new CNotesEditDlg(theme, color, nullptr, ID_NOTES_EDIT_DLG, _("Item Note"), wxDefaultPosition,
                             wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
}


// The caller's note is written only after OK. SetNote replaces what an earlier run left in the
// controls, which lets one dialog serve many notes.
bool RunNoteEditor(CNotesEditDlg& dialog, CItemNote& note)
{
    dialog.SetNote(note);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    note = dialog.GetNote();
    return true;
}

}  // namespace

// True means that the user has been told and no editor should open. Both ways of editing ask this
// first, before a dialog is built for the note.
bool TellIfTooLongToEdit(const CItemNote& note)
{
    if (!note.IsTooLongToEdit())
        return false;
    wxMessageBox(CNotesEditDlg::TooLongMessage(note), wxS("Quillmere"), wxOK | wxICON_WARNING);
    return true;
}

// Builds an editor for this one note; the unique_ptr deletes it on return, whatever the answer
// was.
bool EditNoteWithDialog(int theme, int color, CItemNote& note)
{
    if (TellIfTooLongToEdit(note))
        return false;
    std::unique_ptr<CNotesEditDlg> dialog(MakeNoteEditor(theme, color));
    return RunNoteEditor(*dialog, note);
}

CKeptNoteEditor::~CKeptNoteEditor()
{
    Release();
}

// Does nothing harmful when there is no editor, as deleting null has no effect; Prepare counts on
// that the first time.
void CKeptNoteEditor::Release()
{
    // Deleted at once, not when the program next waits: the editor goes
    // with its holder (the main window), not after it.
    delete m_editor.get();
    m_editor = nullptr;
}

// An editor that is open must not be deleted under its own ShowModal, so it is kept whatever theme
// is asked for. An idle one is reused only for the same theme and colour, because both are fixed
// when it is built. Its fresh size is noted for Edit to restore.
void CKeptNoteEditor::Prepare(int theme, int color)
{
    if (m_editor && (m_editor->IsModal() || (m_editor->GetTheme() == theme && m_editor->GetColor() == color)))
        return;
    Release();
    m_editor = MakeNoteEditor(theme, color);
    m_madeSize = m_editor->GetSize();
}

// If the kept editor is already open, the second note gets a short-lived editor of its own, since
// SetNote on the open one would overwrite the text being worked on.
bool CKeptNoteEditor::Edit(int theme, int color, CItemNote& note)
{
    if (TellIfTooLongToEdit(note))
        return false;
    if (m_editor && m_editor->IsModal())
        return EditNoteWithDialog(theme, color, note);
    Prepare(theme, color);
    // Where a new editor would stand, at its size.
    m_editor->SetSize(m_madeSize);
    m_editor->Centre();
    m_editing = true;
    // Clears m_editing when Edit is left, by return or by exception, so the flag cannot stay set
    // after the modal run.
    struct Editing {
        bool& flag;
        ~Editing() { flag = false; }
    } editing{m_editing};
    return RunNoteEditor(*m_editor, note);
}
