// The read-only drop-down list of installed font faces, used wherever a
// label, note or print font is chosen. The closed control shows the selected
// face name as plain text; the open list writes every face name in its own
// face (drawn through the drawing layer, so the user sees the font as maps
// draw it; a face the layer cannot load is shown in its sans-serif face).
// Selecting index -1 (a selection of several fonts) shows an empty field.
// Typing a name, open or closed, finds the first face that begins with
// what was typed (in any case, spaces included); a pause of a second starts
// the name again.
#pragma once

#include <wx/arrstr.h>
#include <wx/odcombo.h>

class wxFontChoice : public wxOwnerDrawnComboBox {
public:
    // Owners pass an empty value, no choices and wxCB_READONLY.
    wxFontChoice(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, int n = 0,
                 const wxString choices[] = nullptr, long style = wxCB_READONLY,
                 const wxValidator& validator = wxDefaultValidator, const wxString& name = wxComboBoxNameStr);
    ~wxFontChoice() override;

    // The flag handed to the face enumeration; owners set it before
    // filling. (The toolkit's enumeration takes only the encoding and the
    // fixed-width choice, so it changes nothing today.)
    void SetFaceEnumFlag(bool flag) { m_enumFlag = flag; }
    bool GetFaceEnumFlag() const { return m_enumFlag; }
    // Fills the list with the installed faces (SetFaceNames).
    void FillFaceNames();
    // Fills the list with faces: sorted by plain code order, the run of
    // vertical-writing faces (names beginning with "@") at the front left
    // out. An empty list, or one that leaves nothing, keeps the items as
    // they were.
    void SetFaceNames(wxArrayString faces);
    const wxArrayString& GetFaceNames() const { return m_faceNames; }

    // Selects the entry equal to the face ignoring letter case, else the
    // first entry; sends no event.
    void SetSelectedFace(const wxString& face);
    // The text of the selected entry.
    wxString GetSelectedFace() const;
    // A negative index selects the first entry but shows an empty field
    // until a real index is selected.
    void SetSelection(int index) override;
    using wxOwnerDrawnComboBox::SetSelection;
    bool HasNoSelection() const { return m_noSelection; }
    // Opens the list, which takes the typed keys while it is shown.
    void ShowPopup() override;

    // Every row is this high.
    static constexpr int kRowHeight = 30;
    // A key typed this many milliseconds after the last begins a new name.
    static constexpr long kTypingPause = 1000;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    // Widens the field to show the selected face whole.
    void FitToSelectedFace();

    // Typing a face's name, in the closed control and in the open list. The
    // list's own search loses a space, which its list takes for a click.
    void OnTypedKey(wxKeyEvent& event);
    void OnTypedChar(wxKeyEvent& event);
    // Goes on with the name being typed (or begins one) and moves to the
    // first face that begins with it; false when the character is no part
    // of a name.
    bool TypeAhead(wxChar typed, long timestamp);
    bool IsTypingName(long timestamp) const;

    bool m_enumFlag = false;
    bool m_listKeysBound = false;
    wxString m_typed;
    long m_typedAt = 0;
    bool m_noSelection = false;
    wxArrayString m_faceNames;
};

// The entries of a label font size box: 6 to 18, 20 to 48 by twos, then each
// tens value from 50 to 90 followed by that value plus six (38 in all).
wxArrayString LabelFontSizeEntries();
