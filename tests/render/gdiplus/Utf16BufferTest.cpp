/*
 * Converts wide text to zero-terminated UTF-16 and back, comparing code units one by one. Text and
 * units that encode no character come out as U+FFFD in both directions.
 */
#include "render/gdiplus/Utf16Buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint16_t> Units(const CUtf16Buffer& b)
{
    // The extra unit takes in the terminator, so empty text gives {0}.
    std::vector<uint16_t> out(b.Get(), b.Get() + b.Length() + 1);
    return out;
}

TEST(Utf16Buffer, EncodesUtf16WithSurrogatePairs)
{
    // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten 0x200 give
    // 0xDE00.
    struct Case {
        std::wstring text;
        std::vector<uint16_t> units;  // terminator included
    } cases[] = {
        {L"", {0}},
        {L"Ab", {0x41, 0x62, 0}},
        {L"\u00C9t\u00E9", {0xC9, 0x74, 0xE9, 0}},
        {std::wstring(1, wchar_t(0x1F600)), {0xD83D, 0xDE00, 0}},
        {std::wstring(L"a") + wchar_t(0x10FFFF) + L"b", {0x61, 0xDBFF, 0xDFFF, 0x62, 0}},
        // Values that are no character become U+FFFD.
        {std::wstring(1, wchar_t(0xD800)), {0xFFFD, 0}},
        {std::wstring(1, wchar_t(0x110000)), {0xFFFD, 0}},
    };
    for (const auto& c : cases) {
        CUtf16Buffer buffer(c.text);
        EXPECT_EQ(Units(buffer), c.units);
        EXPECT_EQ(buffer.Length(), static_cast<int>(c.units.size()) - 1);
    }
    CUtf16Buffer fromNull(static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(fromNull.Length(), 0);
    EXPECT_EQ(fromNull.Get()[0], 0);
}

TEST(Utf16Buffer, DecodesBackToWideText)
{
    const std::wstring text = std::wstring(L"Karte ") + wchar_t(0x1F5FA) + L" \u00FC";
    CUtf16Buffer buffer(text);
    EXPECT_EQ(Utf16ToWide(buffer.Get()), text);
    const uint16_t lone[] = {0x41, 0xDC00, 0x42, 0};
    EXPECT_EQ(Utf16ToWide(lone), std::wstring(L"A\uFFFDB"));
    const uint16_t cut[] = {0x41, 0xD83D};  // high surrogate at the length limit
    // The array has no terminator, so the limit of 2 must end the reading.
    EXPECT_EQ(Utf16ToWide(cut, 2), std::wstring(L"A\uFFFD"));
}

}  // namespace
