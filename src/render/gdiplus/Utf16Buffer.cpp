/*
 * Converts text both ways between wide characters and UTF-16 code units: both constructors encode
 * through Assign into an array that the object owns, and Utf16ToWide decodes.
 */
#include "render/gdiplus/Utf16Buffer.h"

#include <cwchar>

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

uint32_t ScalarOf(wchar_t c)
{
    uint32_t v = static_cast<uint32_t>(c);
    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return kReplacement;
    return v;
}

}  // namespace

CUtf16Buffer::CUtf16Buffer(const std::wstring& text)
{
    Assign(text.data(), text.size());
}

CUtf16Buffer::CUtf16Buffer(const wchar_t* text)
{
    // A null pointer gives an empty buffer that is still terminated.
    Assign(text ? text : L"", text ? std::wcslen(text) : 0);
}

void CUtf16Buffer::Assign(const wchar_t* text, size_t length)
{
    // This count must use ScalarOf just as the writing loop does, or the array would not fit what
    // is written.
    size_t units = 0;
    for (size_t i = 0; i < length; ++i)
        units += ScalarOf(text[i]) > 0xFFFF ? 2 : 1;
    // new[] raises std::bad_array_new_length when the count overflows.
    m_units = new uint16_t[units + 1];
    size_t k = 0;
    for (size_t i = 0; i < length; ++i) {
        uint32_t v = ScalarOf(text[i]);
        if (v > 0xFFFF) {
            // U+1F600 leaves 0xF600 here; its upper ten bits give 0xD83D, its lower ten 0xDE00.
            v -= 0x10000;
            m_units[k++] = static_cast<uint16_t>(0xD800 + (v >> 10));
            m_units[k++] = static_cast<uint16_t>(0xDC00 + (v & 0x3FF));
        } else {
            m_units[k++] = static_cast<uint16_t>(v);
        }
    }
    m_units[k] = 0;
    m_length = k;
}

CUtf16Buffer::~CUtf16Buffer()
{
    delete[] m_units;
}

std::wstring Utf16ToWide(const uint16_t* units, size_t maxLength)
{
    std::wstring out;
    if (!units)
        return out;
    for (size_t i = 0; i < maxLength && units[i] != 0; ++i) {
        uint32_t u = units[i];
        // The limit is tested before the next unit is read, so a high surrogate standing last is
        // replaced, not looked past.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < maxLength && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            uint32_t lo = units[++i];
            out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00)));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(kReplacement));
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}
