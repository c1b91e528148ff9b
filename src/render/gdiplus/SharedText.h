// What text measured over and over with the same font needs, made once:
// font families and fonts kept by what they are made from, and graphics on a
// bitmap of one pixel lent out to measure with. Looking a family up by name
// goes through fontconfig, a font clones its family's pattern, and a
// graphics sets up a cairo surface: a label measures its text several times
// at each keystroke.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Gdiplus {

// How many families, and how many fonts, the process keeps: those asked for
// last. One handed out stays valid while it is held.
inline constexpr size_t kSharedFontCount = 16;

// The family FontFamily(name) gives (one that is not available included,
// with its status), shared: it must not be changed.
std::shared_ptr<const FontFamily> SharedFontFamily(const std::wstring& name);

// The font Font(family, emSize, style, unit) gives, shared: it must not be
// changed. The family is kept with it.
std::shared_ptr<const Font> SharedFont(const std::shared_ptr<const FontFamily>& family, REAL emSize, INT style,
                                       Unit unit);

// A graphics on a 32bpp ARGB bitmap of one pixel, as a new one is, lent for
// the lease's life from the calling thread's few spare ones. Given back, its
// text rendering hint and world transform are set back to a new one's; a
// borrower changing anything else sets it back itself. Leases may nest: each
// has its own graphics.
class MeasuringGraphics {
public:
    MeasuringGraphics();
    ~MeasuringGraphics();
    MeasuringGraphics(const MeasuringGraphics&) = delete;
    MeasuringGraphics& operator=(const MeasuringGraphics&) = delete;
    Graphics& Get() { return m_lent->graphics; }

    struct Scratch {
        Scratch();
        Bitmap bitmap;
        Graphics graphics;
        TextRenderingHint hint;
    };

private:
    std::unique_ptr<Scratch> m_lent;
};

}  // namespace Gdiplus
