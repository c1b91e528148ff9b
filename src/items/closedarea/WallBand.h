// The band between the two wall boundaries of a walled area (closed areas,
// corridors): the outline their drawing builds from the walls, used to find
// where an opening may be placed. A copy travels with the item.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <memory>

class CWallBand {
public:
    CWallBand() = default;
    CWallBand(const CWallBand& other) { Set(other.m_band.get()); }
    CWallBand& operator=(const CWallBand& other)
    {
        if (this != &other)
            Set(other.m_band.get());
        return *this;
    }

    // A copy of the outline; null empties the band.
    void Set(const Gdiplus::GraphicsPath* band)
    {
        m_band = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        if (band)
            m_band->AddPath(band, false);
    }
    // Inside the band outline (the layer's point-in-path test); false while
    // there is none.
    bool Contains(const Gdiplus::PointF& p) const { return m_band && m_band->GetPointCount() > 0 && m_band->IsVisible(p); }

private:
    std::unique_ptr<Gdiplus::GraphicsPath> m_band;
};
