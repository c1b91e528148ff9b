#include "ui/wxFontChoice.h"

#include "render/gdiplus/GdiPlus.h"
#include "ui/FieldWidth.h"
#include "ui/OwnerDrawnRow.h"

#include <wx/dc.h>
#include <wx/fontenum.h>
#include <wx/utils.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <memory>

namespace {

constexpr Gdiplus::REAL kRowFontPoints = 14;

// A regular row font in the face, else in the generic sans-serif face; null
// when neither can be made.
std::unique_ptr<Gdiplus::Font> RowFont(const wxString& face)
{
    Gdiplus::FontFamily family(face.ToStdWstring());
    const bool found = family.IsAvailable() && family.GetLastStatus() == Gdiplus::Ok;
    const Gdiplus::FontFamily* sans = Gdiplus::FontFamily::GenericSansSerif();
    auto font = std::make_unique<Gdiplus::Font>(found ? &family : sans, kRowFontPoints, Gdiplus::FontStyleRegular,
                                                Gdiplus::UnitPoint);
    if (!font->IsAvailable() && found)
        font = std::make_unique<Gdiplus::Font>(sans, kRowFontPoints, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    return font->IsAvailable() ? std::move(font) : nullptr;
}

}  // namespace

wxFontChoice::wxFontChoice(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                           const wxSize& size, int n, const wxString choices[], long style,
                           const wxValidator& validator, const wxString& name)
    : wxOwnerDrawnComboBox(parent, id, value, pos, size, n, choices, style, validator, name)
{
    // A face picked from the list shows whole as well.
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        FitToSelectedFace();
        event.Skip();
    });
    Bind(wxEVT_KEY_DOWN, &wxFontChoice::OnTypedKey, this);
    Bind(wxEVT_CHAR, &wxFontChoice::OnTypedChar, this);
}

void wxFontChoice::FitToSelectedFace()
{
    // The field shows the face chosen whole, whatever the longest of the
    // installed faces is.
    if (!m_noSelection && GetSelection() >= 0)
        FitFieldToText(*this, GetString(unsigned(GetSelection())));
}

wxFontChoice::~wxFontChoice() = default;

void wxFontChoice::FillFaceNames()
{
    SetFaceNames(wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false));
}

void wxFontChoice::SetFaceNames(wxArrayString faces)
{
    if (faces.empty())
        return;
    std::sort(faces.begin(), faces.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    size_t vertical = 0;
    while (vertical < faces.size() && !faces[vertical].empty() && faces[vertical][0] == '@')
        ++vertical;
    faces.RemoveAt(0, vertical);
    if (faces.empty())
        return;
    m_faceNames = faces;
    Set(m_faceNames);
}

void wxFontChoice::SetSelectedFace(const wxString& face)
{
    for (unsigned i = 0; i < GetCount(); ++i) {
        if (GetString(i).IsSameAs(face, false)) {
            SetSelection(static_cast<int>(i));
            return;
        }
    }
    SetSelection(0);
}

wxString wxFontChoice::GetSelectedFace() const
{
    const int selection = GetSelection();
    return selection >= 0 ? GetString(static_cast<unsigned>(selection)) : wxString();
}

void wxFontChoice::SetSelection(int index)
{
    m_noSelection = index < 0;
    if (GetCount() > 0)
        wxOwnerDrawnComboBox::SetSelection(std::max(index, 0));
    FitToSelectedFace();
    Refresh();
}

// ---- typing a name ----------------------------------------------------------------------

void wxFontChoice::ShowPopup()
{
    wxOwnerDrawnComboBox::ShowPopup();
    // The list exists from the first time it opens.
    m_typed.clear();
    if (!m_listKeysBound) {
        if (wxWindow* list = GetPopupControl() ? GetPopupControl()->GetControl() : nullptr) {
            list->Bind(wxEVT_KEY_DOWN, &wxFontChoice::OnTypedKey, this);
            list->Bind(wxEVT_CHAR, &wxFontChoice::OnTypedChar, this);
            m_listKeysBound = true;
        }
    }
}

bool wxFontChoice::IsTypingName(long timestamp) const
{
    const long since = timestamp - m_typedAt;
    return !m_typed.empty() && since >= 0 && since < kTypingPause;
}

void wxFontChoice::OnTypedKey(wxKeyEvent& event)
{
    // A space within a name is part of it; elsewhere the key does what it
    // did (the open list takes it for a click of its row).
    if (event.GetKeyCode() == WXK_SPACE && !event.HasAnyModifiers() && IsTypingName(event.GetTimestamp())) {
        TypeAhead(wxChar(' '), event.GetTimestamp());
        return;
    }
    // The open box hands its key presses to the list and takes them as
    // used, so that no character follows them: the letters of a name are
    // taken from the presses (the list's own search found the first
    // letter's face alone).
    const wxChar typed = event.GetUnicodeKey();
    const bool plain = event.GetModifiers() == wxMOD_NONE || event.GetModifiers() == wxMOD_SHIFT;
    if (IsPopupShown() && plain && typed != WXK_NONE && typed != ' ' && wxIsprint(typed) &&
        TypeAhead(wxTolower(typed), event.GetTimestamp()))
        return;
    event.Skip();
}

void wxFontChoice::OnTypedChar(wxKeyEvent& event)
{
    const wxChar typed = event.GetUnicodeKey();
    if (typed == WXK_NONE || event.HasAnyModifiers() || !wxIsprint(typed) || !TypeAhead(typed, event.GetTimestamp()))
        event.Skip();
}

bool wxFontChoice::TypeAhead(wxChar typed, long timestamp)
{
    if (GetCount() == 0)
        return false;
    const bool goingOn = IsTypingName(timestamp);
    if (!goingOn && typed == ' ')
        return false;
    const wxString name = (goingOn ? m_typed : wxString()) + typed;
    m_typed = name;
    m_typedAt = timestamp;
    const wxString lowered = name.Lower();
    int found = wxNOT_FOUND;
    for (unsigned i = 0; i < GetCount() && found == wxNOT_FOUND; ++i)
        if (GetString(i).Lower().StartsWith(lowered))
            found = static_cast<int>(i);
    // No face begins so: the one found so far stays.
    if (found == wxNOT_FOUND) {
        wxBell();
        return true;
    }
    if (IsPopupShown()) {
        // The open list moves its highlight; Enter or a click chooses.
        GetVListBoxComboPopup()->SetSelection(found);
        return true;
    }
    if (found == GetSelection() && !m_noSelection)
        return true;
    SetSelection(found);
    wxCommandEvent chosen(wxEVT_COMBOBOX, GetId());
    chosen.SetEventObject(this);
    chosen.SetInt(found);
    chosen.SetString(GetString(static_cast<unsigned>(found)));
    ProcessWindowEvent(chosen);
    return true;
}

wxCoord wxFontChoice::OnMeasureItem(size_t /*item*/) const
{
    return kRowHeight;
}

void wxFontChoice::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (item < 0 || static_cast<unsigned>(item) >= GetCount())
        return;
    const wxString face = GetString(static_cast<unsigned>(item));
    if (flags & wxODCB_PAINTING_CONTROL) {
        if (m_noSelection)
            return;
        dc.SetTextForeground(GetForegroundColour());
        const wxSize extent = dc.GetTextExtent(face);
        dc.DrawText(face, rect.x + 2, rect.y + static_cast<int>((rect.height - extent.y) * 0.5));
        return;
    }

    // A row of the open list, written in its own face.
    const Gdiplus::Color foreground = OpaqueColor(GetForegroundColour());
    DrawListRow(*this, dc, rect, flags, [&](Gdiplus::Graphics& graphics, int /*w*/, int h) {
        const std::unique_ptr<Gdiplus::Font> font = RowFont(face);
        if (!font)
            return;
        Gdiplus::SolidBrush brush(foreground);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentNear);
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        graphics.DrawString(face.ToStdWstring(), font.get(), Gdiplus::RectF(0, Gdiplus::REAL(h / 2), 0, 0), &format,
                            &brush);
    });
}

wxArrayString LabelFontSizeEntries()
{
    wxArrayString sizes;
    for (int size = 6; size <= 18; ++size)
        sizes.Add(wxString::Format(wxS("%d"), size));
    for (int size = 20; size <= 48; size += 2)
        sizes.Add(wxString::Format(wxS("%d"), size));
    for (int tens = 50; tens <= 90; tens += 10) {
        sizes.Add(wxString::Format(wxS("%d"), tens));
        sizes.Add(wxString::Format(wxS("%d"), tens + 6));
    }
    return sizes;
}
