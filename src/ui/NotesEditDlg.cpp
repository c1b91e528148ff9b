#include "ui/NotesEditDlg.h"

#include "ui/RichTextLoading.h"
#include "ui/SmallDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kLastNoteType = NOTE_TYPE_STORY;

}  // namespace

CNotesEditDlg::CNotesEditDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme), m_color(color)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style | wxRESIZE_BORDER, [this] { CreateControls(); });
}

void CNotesEditDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Title")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_title = new wxTextCtrl(this, ID_NOTE_TITLE, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(220, -1)));
    row->Add(m_title, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString types[] = {_("Location"), _("Game Master"), _("History"), _("Story")};
    m_type = new wxChoice(this, ID_NOTE_TYPE, wxDefaultPosition, wxDefaultSize, kLastNoteType + 1, types);
    row->Add(m_type, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_body = new wxRichTextCtrl(this, ID_NOTE_BODY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(400, 220)),
                                wxRE_MULTILINE | wxBORDER_SIMPLE);
    top->Add(m_body, 1, wxEXPAND | wxALL, 5);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
    if (m_theme != 0)
        ApplyDialogTheme(*this, m_theme);
}

void CNotesEditDlg::SetNote(const CItemNote& note)
{
    m_note = note;
    m_title->ChangeValue(note.GetTitle());
    m_type->SetSelection(std::clamp(note.GetType(), 0, kLastNoteType));
    LoadNoteText();
}

void CNotesEditDlg::LoadNoteText()
{
    const wxString text = m_note.GetText();
    if (text.StartsWith(wxS("{\\rtf1"))) {
        // Handed to the reader as UTF-8, whatever the locale.
        LoadRtfIntoRichText(*m_body, std::string(text.utf8_str()));
    } else if (text.length() > 1) {
        wxStringInputStream in(text);
        LoadRichTextXml(*m_body, in);
    } else {
        ClearRichText(*m_body);
    }
}

CItemNote CNotesEditDlg::GetNote() const
{
    CItemNote note(m_note);
    note.SetTitle(m_title->GetValue());
    note.SetType(std::max(m_type->GetSelection(), 0));
    wxStringOutputStream out;
    wxRichTextXMLHandler handler;
    if (handler.SaveFile(&const_cast<wxRichTextCtrl*>(m_body)->GetBuffer(), out))
        note.SetText(out.GetString());
    return note;
}

bool EditNoteWithDialog(int theme, int color, CItemNote& note)
{
    CNotesEditDlg dialog(theme, color, nullptr, ID_NOTES_EDIT_DLG, _("Item Note"), wxDefaultPosition,
                         wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetNote(note);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    note = dialog.GetNote();
    return true;
}
