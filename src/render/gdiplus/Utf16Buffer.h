// 16-bit text for the drawing library (its strings are UTF-16), made from the
// program's wide strings (32-bit characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CUtf16Buffer {
public:
    // Encodes text as UTF-16: characters above U+FFFF become surrogate
    // pairs; values that are no Unicode scalar value (a lone surrogate, or
    // above U+10FFFF) become U+FFFD. The buffer is zero-terminated.
    explicit CUtf16Buffer(const std::wstring& text);
    explicit CUtf16Buffer(const wchar_t* text);
    ~CUtf16Buffer();
    CUtf16Buffer(const CUtf16Buffer&) = delete;
    CUtf16Buffer& operator=(const CUtf16Buffer&) = delete;

    const uint16_t* Get() const { return m_units; }
    // Number of code units before the terminating 0.
    int Length() const { return static_cast<int>(m_length); }

private:
    void Assign(const wchar_t* text, size_t length);
    uint16_t* m_units = nullptr;
    size_t m_length = 0;
};

// Decodes zero-terminated (or length-limited) UTF-16 into a wide string.
// Unpaired surrogates become U+FFFD.
std::wstring Utf16ToWide(const uint16_t* units, size_t maxLength = static_cast<size_t>(-1));
