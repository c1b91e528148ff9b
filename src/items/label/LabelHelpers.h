// Small values shared by the label item's sources: its font family, a usable
// em size, grown rectangles and the alpha of a percentage.
#pragma once

#include "records/PropertyValues.h"
#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/SharedText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace label_detail {

// The text measured in place of an empty one: a line's height and one
// character's width.
inline const std::wstring kEmptyText = L"a";

// The label's font family; an installed family stands in for a face that is
// missing, so that the label keeps a size and a place.
inline std::shared_ptr<const Gdiplus::FontFamily> LabelFamily(const CFontProp& font)
{
    auto family = Gdiplus::SharedFontFamily(font.GetFace().ToStdWstring());
    if (family->IsAvailable())
        return family;
    // The library's own family, which lives as long as the process.
    return std::shared_ptr<const Gdiplus::FontFamily>(std::shared_ptr<void>(),
                                                      Gdiplus::FontFamily::GenericSansSerif());
}

// The label's font at the em size in pixels, with the style bits.
inline std::shared_ptr<const Gdiplus::Font> LabelFont(const CFontProp& font, Gdiplus::REAL emSize, int style)
{
    return Gdiplus::SharedFont(LabelFamily(font), emSize, style, Gdiplus::UnitPixel);
}

// A size that is a number and no larger than a label can hold, as a REAL.
inline Gdiplus::REAL EmSize(double size)
{
    return std::isfinite(size) ? static_cast<Gdiplus::REAL>(std::clamp(size, 0.0, 1e6)) : 0.0f;
}

inline Gdiplus::RectF Grown(const Gdiplus::RectF& r, double by)
{
    const auto d = static_cast<float>(by);
    return Gdiplus::RectF(r.X - d, r.Y - d, r.Width + 2 * d, r.Height + 2 * d);
}

// The rectangle round both, a line's bounds (no height) included.
inline Gdiplus::RectF Enclosing(const Gdiplus::RectF& a, const Gdiplus::RectF& b)
{
    const float left = std::min(a.X, b.X);
    const float top = std::min(a.Y, b.Y);
    const float right = std::max(a.X + a.Width, b.X + b.Width);
    const float bottom = std::max(a.Y + a.Height, b.Y + b.Height);
    return Gdiplus::RectF(left, top, right - left, bottom - top);
}

inline Gdiplus::RectF Offset(const Gdiplus::RectF& r, float dx, float dy)
{
    return Gdiplus::RectF(r.X + dx, r.Y + dy, r.Width, r.Height);
}

// The text's lines, split at its line feeds (a text of n line feeds has
// n + 1 lines).
inline std::vector<std::wstring_view> SplitLines(const std::wstring& text)
{
    std::vector<std::wstring_view> lines;
    const std::wstring_view all(text);
    size_t start = 0;
    for (;;) {
        const size_t feed = all.find(L'\n', start);
        if (feed == std::wstring_view::npos) {
            lines.push_back(all.substr(start));
            return lines;
        }
        lines.push_back(all.substr(start, feed - start));
        start = feed + 1;
    }
}

// The alpha byte of a percentage: its whole part of p x 255 / 100.
inline uint32_t AlphaOf(double percent)
{
    return static_cast<uint32_t>(std::clamp(std::trunc(percent * 255 / 100), 0.0, 255.0));
}

inline Gdiplus::ARGB WithAlpha(uint32_t argb, uint32_t alpha)
{
    return (alpha << 24) | (argb & 0x00FFFFFFu);
}

// A zoom to draw or measure with: 1 for one that is not a positive number.
inline double UsableZoom(double zoom)
{
    return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
}

// The box of each character of text as graphics lays the whole text out in
// layout with format (whose measurable ranges this sets). The ranges are
// measured up to kRangesPerCall at a time, so measuring follows the text's
// length, not its square; a character whose box the library does not give,
// or gives with a position or size that is no number, keeps an empty box.
inline std::vector<Gdiplus::RectF> MeasureEachCharacter(Gdiplus::Graphics& graphics, const std::wstring& text,
                                                        const Gdiplus::Font& font, const Gdiplus::RectF& layout,
                                                        Gdiplus::StringFormat& format)
{
    const int n = static_cast<int>(text.size());
    std::vector<Gdiplus::RectF> boxes(static_cast<size_t>(n), Gdiplus::RectF(0, 0, 0, 0));
    constexpr int kRangesPerCall = 32;
    for (int first = 0; first < n; first += kRangesPerCall) {
        const int count = std::min(kRangesPerCall, n - first);
        Gdiplus::CharacterRange ranges[kRangesPerCall];
        for (int k = 0; k < count; ++k)
            ranges[k] = {first + k, 1};
        format.SetMeasurableCharacterRanges(count, ranges);
        Gdiplus::Region regions[kRangesPerCall];
        if (graphics.MeasureCharacterRanges(text, &font, layout, &format, count, regions) != Gdiplus::Ok)
            continue;
        for (int k = 0; k < count; ++k) {
            Gdiplus::RectF box(0, 0, 0, 0);
            if (regions[k].GetBounds(&box, &graphics) == Gdiplus::Ok && std::isfinite(box.X) &&
                std::isfinite(box.Width) && std::isfinite(box.Height))
                boxes[static_cast<size_t>(first + k)] = box;
        }
    }
    return boxes;
}

}  // namespace label_detail
