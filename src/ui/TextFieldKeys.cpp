#include "ui/TextFieldKeys.h"

#include "ui/PictureGrid.h"

#include <wx/button.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

namespace {

// Trees, lists and picture grids edit their labels in a text control of
// their own, which takes Return (and Escape) itself.
bool IsLabelEditor(const wxWindow* window)
{
    for (const wxWindow* at = window->GetParent(); at && !at->IsTopLevel(); at = at->GetParent())
        if (wxDynamicCast(at, wxTreeCtrl) || wxDynamicCast(at, wxListCtrl) || wxDynamicCast(at, CPictureGrid))
            return true;
    return false;
}

// The control whose style says what Return does in the field: a combo
// control's own field follows the combo.
const wxWindow* StyleOwner(const wxWindow* field)
{
    const wxWindow* parent = field->GetParent();
    return parent && wxDynamicCast(parent, wxComboCtrl) ? parent : field;
}

void PressButton(wxButton& button)
{
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.Command(click);
}

}  // namespace

CTextFieldKeys::CTextFieldKeys()
{
    wxEvtHandler::AddFilter(this);
}

CTextFieldKeys::~CTextFieldKeys()
{
    wxEvtHandler::RemoveFilter(this);
}

wxTextEntry* CTextFieldKeys::SingleLineField(wxWindow* window)
{
    if (!window || !window->IsEnabled())
        return nullptr;
    if (auto* text = wxDynamicCast(window, wxTextCtrl))
        return text->IsSingleLine() ? text : nullptr;
    if (auto* combo = wxDynamicCast(window, wxComboBox))
        return combo->HasFlag(wxCB_READONLY) ? nullptr : combo;
    // The toolkit names a combo control as the focus when its field has it.
    if (auto* combo = wxDynamicCast(window, wxComboCtrl))
        return combo->GetTextCtrl() ? combo : nullptr;
    return nullptr;
}

wxButton* CTextFieldKeys::DefaultButton(const wxDialog& dialog)
{
    auto* button = wxDynamicCast(dialog.GetDefaultItem(), wxButton);
    if (!button)
        button = wxDynamicCast(dialog.FindWindow(dialog.GetAffirmativeId()), wxButton);
    return button;
}

int CTextFieldKeys::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_CHAR_HOOK) {
        const auto& key = static_cast<const wxKeyEvent&>(event);
        return OnKey(wxWindow::FindFocus(), key.GetKeyCode(), key.GetModifiers()) ? Event_Processed : Event_Skip;
    }
    if (type == wxEVT_SHOW && static_cast<const wxShowEvent&>(event).IsShown()) {
        if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow))
            OnShown(*window);
    }
    return Event_Skip;
}

void CTextFieldKeys::OnShown(wxWindow& window)
{
    // A dialog opens with its affirmative button as its default.
    if (auto* dialog = wxDynamicCast(&window, wxDialog)) {
        if (!dialog->GetDefaultItem())
            if (wxButton* button = DefaultButton(*dialog))
                button->SetDefault();
        return;
    }
    // The toolkit leaves a part of an open dialog that was hidden when the
    // dialog opened (a box shown on request) out of the Tab order until the
    // order is set anew: it is, once the part shows, by putting the part
    // back at its own place among its siblings.
    const auto* dialog = wxDynamicCast(wxGetTopLevelParent(&window), wxDialog);
    if (window.IsTopLevel() || !dialog || !dialog->IsShown())
        return;
    window.CallAfter([&window] {
        const wxWindowList& siblings = window.GetParent()->GetChildren();
        wxWindowList::compatibility_iterator at = siblings.Find(&window);
        if (!at)
            return;
        if (wxWindowList::compatibility_iterator before = at->GetPrevious())
            window.MoveAfterInTabOrder(before->GetData());
        else if (wxWindowList::compatibility_iterator after = at->GetNext())
            window.MoveBeforeInTabOrder(after->GetData());
    });
}

bool CTextFieldKeys::OnKey(wxWindow* focus, int code, int modifiers)
{
    if (code == WXK_ESCAPE && modifiers == wxMOD_NONE)
        return OnEscape(focus);
    wxTextEntry* field = SingleLineField(focus);
    if (!field)
        return false;
    if ((code == 'A' || code == 'a') && modifiers == wxMOD_CONTROL) {
        field->SelectAll();
        return true;
    }
    if ((code != WXK_RETURN && code != WXK_NUMPAD_ENTER) || modifiers != wxMOD_NONE)
        return false;
    auto* dialog = wxDynamicCast(wxGetTopLevelParent(focus), wxDialog);
    if (!dialog || IsLabelEditor(focus))
        return false;
    // A field that asks for Return has it first; what it leaves goes to
    // the default button.
    auto* owner = const_cast<wxWindow*>(StyleOwner(focus));
    const bool asks = owner->HasFlag(wxTE_PROCESS_ENTER);
    if (asks) {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, owner->GetId());
        enter.SetEventObject(owner);
        enter.SetString(field->GetValue());
        if (owner->ProcessWindowEvent(enter))
            return true;
    }
    wxButton* button = DefaultButton(*dialog);
    if (!button || !button->IsEnabled() || !button->IsShownOnScreen())
        return asks;
    PressButton(*button);
    return true;
}

bool CTextFieldKeys::OnEscape(wxWindow* focus)
{
    auto* dialog = focus ? wxDynamicCast(wxGetTopLevelParent(focus), wxDialog) : nullptr;
    if (!dialog || dialog == focus || IsLabelEditor(focus) || dialog->GetEscapeId() == wxID_NONE)
        return false;
    // A dialog with a cancel button: the toolkit presses it.
    const int cancel = dialog->GetEscapeId() == wxID_ANY ? int(wxID_CANCEL) : dialog->GetEscapeId();
    if (wxDynamicCast(dialog->FindWindow(cancel), wxButton))
        return false;
    // Else it closes as its close box does (the toolkit would press its
    // affirmative button, or do nothing).
    dialog->Close();
    return true;
}
