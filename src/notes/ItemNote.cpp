/*
 * Holds a note as a title, font, colour, alignment and type, plus the text itself. A new note
 * takes everything but its text from the factory style record; WithText then derives notes that
 * share this look and differ only in text. Serialize passes the fields through the archive in a
 * fixed order.
 */
#include "notes/ItemNote.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <utility>

// The text starts as a single space, not as an empty string.
CItemNote::CItemNote() : m_text(wxS(" "))
{
    const auto defaults = CStyleRecord::Factory();
    const CStyleRecord::NoteBlock& note = defaults->Note;
    m_title = note.Title;
    m_font.AssignAll(note.NoteFont);
    m_backgroundColor = note.BackgroundColor;
    m_alignment = note.Alignment;
    m_type = note.Type;
}

CItemNote::CItemNote(const CItemNote& other, wxString text)
    : m_title(other.m_title), m_font(other.m_font), m_backgroundColor(other.m_backgroundColor),
      m_alignment(other.m_alignment), m_type(other.m_type), m_text(std::move(text))
{
}

CItemNote CItemNote::WithText(wxString text) const
{
    return CItemNote(*this, std::move(text));
}

CItemNote& CItemNote::operator=(const CItemNote& other)
{
    if (this != &other) {
        m_title = other.m_title;
        m_font = other.m_font;
        m_backgroundColor = other.m_backgroundColor;
        m_alignment = other.m_alignment;
        m_type = other.m_type;
        m_text = other.m_text;
    }
    return *this;
}

CItemNote& CItemNote::operator=(CItemNote&& other) noexcept
{
    // Without this check, a self-move could leave both strings with unspecified contents.
    if (this != &other) {
        m_title = std::move(other.m_title);
        m_font.AssignAll(other.m_font);
        m_backgroundColor = other.m_backgroundColor;
        m_alignment = other.m_alignment;
        m_type = other.m_type;
        m_text = std::move(other.m_text);
    }
    return *this;
}

bool CItemNote::operator==(const CItemNote& other) const
{
    // Title and text both count, so notes of identical look but different text are unequal.
    return m_font == other.m_font && m_backgroundColor == other.m_backgroundColor &&
           m_alignment == other.m_alignment && m_type == other.m_type && m_title == other.m_title &&
           m_text == other.m_text;
}

void CItemNote::Serialize(CMapArchive& archive, int major, int minor)
{
    // Both texts go under Text0; the XML form is read by position.
    archive.ExchangeString(PropertyKey::Text, m_title, 0);
    // Same key and index as the title, so only the order tells them apart: swapping the two calls
    // would exchange title and text in existing files.
    archive.ExchangeString(PropertyKey::Text, m_text, 0);
    archive.ExchangeInt(PropertyKey::AlignH, m_alignment);
    archive.ExchangeInt(PropertyKey::Type, m_type);
    m_font.Serialize(archive, major, minor);
}
