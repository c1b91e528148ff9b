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
    // The longest text that the note editor opens, in characters of the
    // text as the note stores it (the editor's rich-text XML or RTF, with
    // every paragraph's and style's markup): opening a note reads every
    // stored character, and the editor's objects (a paragraph for each line,
    // a run for each change of style, the laid-out characters) grow at most
    // as fast, some hundred bytes of memory for each stored character at
    // worst, and its layout time with them. A longer note is kept as it is,
    // and saved with its map unchanged. The editor stores no longer text
    // (it refuses OK), so that every note it keeps opens again.
    static constexpr size_t kMaxEditableLength = size_t(2) << 20;

    // A new note: title ("New Note", translated), font, background colour,
    // alignment and type from the style record; the body a single space.
    CItemNote();
    CItemNote(const CItemNote&) = default;
    // The copy takes the font whole; assignment takes the font's fields
    // that the source's mask marks valid (and its mask), everything else
    // whole.
    CItemNote& operator=(const CItemNote& other);
    // Moving takes everything whole, the font too: a list that closes up
    // after a deletion moves its notes, and they must arrive as they were.
    CItemNote(CItemNote&&) = default;
    CItemNote& operator=(CItemNote&& other) noexcept;
    ~CItemNote() = default;

    // The note with another text: everything else as it is, the font whole
    // (the text this note holds is not copied).
    CItemNote WithText(wxString text) const;

    // Equal fonts, background colours, alignments, types, titles and texts.
    bool operator==(const CItemNote& other) const;
    bool operator!=(const CItemNote& other) const { return !(*this == other); }

    wxString GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    wxString GetText() const { return m_text; }
    // The text's length in characters, without a copy of it.
    size_t GetTextLength() const { return m_text.length(); }
    // Whether a text of that many characters is longer than the editor
    // opens, and whether the note's is.
    static bool IsTooLongToEdit(size_t length) { return length > kMaxEditableLength; }
    bool IsTooLongToEdit() const { return IsTooLongToEdit(m_text.length()); }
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

    // The title and the body (both under Text0), the alignment under AlignH,
    // the type under Type, then the font's sub-record. The background colour
    // is not stored: a note read back has the white of a new note. The
    // alignment and the type are read back as they were written, even
    // outside the values above.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    CItemNote(const CItemNote& other, wxString text);

    wxString m_title;
    CFontProp m_font;
    uint32_t m_backgroundColor = 0x00FFFFFF;
    int m_alignment = NOTE_ALIGN_LEFT;
    int m_type = NOTE_TYPE_LOCATION;
    wxString m_text;
};
