// One rich-text note of a map item: a title, a note type and a formatted
// body (a document of the toolkit's rich-text XML format, or RTF, as the note
// editor stores it), with the font, background colour and alignment last
// chosen in the editor.
#pragma once

#include "records/PropertyValues.h"

#include <wx/string.h>

#include <cstdint>

class CMapArchive;

// Kinds of notes.
enum ItemNoteType : int {
    NOTE_TYPE_LOCATION = 0,
    NOTE_TYPE_GAME_MASTER = 1,
    NOTE_TYPE_HISTORY = 2,
    NOTE_TYPE_STORY = 3,
};

// Paragraph alignments of a note.
enum ItemNoteAlignment : int {
    NOTE_ALIGN_LEFT = 0,
    NOTE_ALIGN_CENTER = 1,
    NOTE_ALIGN_RIGHT = 2,
};

class CItemNote {
public:
    // A new note: title ("New Note", translated), font, background colour,
    // alignment and type from the style record; the body a single space.
    CItemNote();
    CItemNote(const CItemNote&) = default;
    // Copies everything, the font whole whatever its mask: notes live in
    // the item's list, which moves them by assignment.
    CItemNote& operator=(const CItemNote& other);
    ~CItemNote() = default;

    wxString GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    wxString GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    CFontProp GetFont() const { return m_font; }
    // Masked assignment into the note's font.
    void SetFont(const CFontProp& font) { m_font = font; }
    // Red in bits 0-7, green 8-15, blue 16-23.
    uint32_t GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(uint32_t color) { m_backgroundColor = color; }
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }

    // The title (Text0) and the body (Text1), the alignment under AlignH,
    // the type under Type, then the font's sub-record. The background colour
    // is not stored. Reading keeps the alignment and the type within their
    // values.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    wxString m_title;
    CFontProp m_font;
    uint32_t m_backgroundColor = 0x00FFFFFF;
    int m_alignment = NOTE_ALIGN_LEFT;
    int m_type = NOTE_TYPE_LOCATION;
    wxString m_text;
};
