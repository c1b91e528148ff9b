// A picture of the whole map shown fitted into a small window: where it
// goes (scaled by the same factor on both axes, centred, truncated to whole
// pixels) and a copy scaled once to that size, so that a repaint copies
// pixels instead of scaling the full picture again. The previews of the
// export and area dialogs share it.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <wx/gdicmn.h>

#include <memory>

// Where a picture of the source size lies in a client area: the factor
// (window pixels per source pixel) and the rectangle it fills. A client or
// source without area gives the factor 0 and an empty rectangle.
struct FittedPlacement {
    double scale = 0.0;
    Gdiplus::RectF rect;
    bool IsEmpty() const { return !(scale > 0.0); }
};
FittedPlacement FitPicture(const wxSize& client, const wxSize& source);

class CFittedPicture {
public:
    // The picture (not owned) and the size it stands for; the picture may
    // be smaller than that size (it is drawn whole into the fitted place).
    // The scaled copy is made again on the next Draw.
    void SetSource(Gdiplus::Bitmap* picture, const wxSize& size);
    Gdiplus::Bitmap* GetPicture() const { return m_picture; }
    const wxSize& GetSourceSize() const { return m_size; }
    // Draws the picture fitted into the client area (window units) of a
    // graphics with scale of its pixels to a unit: the copy has as many
    // pixels as it fills. Returns the placement (empty, and nothing drawn,
    // without a picture or area).
    FittedPlacement Draw(Gdiplus::Graphics& graphics, const wxSize& client, int scale = 1);

private:
    Gdiplus::Bitmap* m_picture = nullptr;
    wxSize m_size;
    std::unique_ptr<Gdiplus::Bitmap> m_copy;
    wxSize m_copyClient;
    int m_copyScale = 1;
};
