// The band between the two wall boundaries of a walled area (closed areas,
// corridors): the outline their drawing builds from the walls, used to find
// where an opening may be placed. A copy travels with the item.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "items/base/ViewContext.h"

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
    bool Contains(const Gdiplus::PointF& p) const
    {
        return m_band && m_band->GetPointCount() > 0 && m_band->IsVisible(p);
    }

private:
    std::unique_ptr<Gdiplus::GraphicsPath> m_band;
};

// A walled area's item class on top of Base: its wall band, which the
// landmass asks when it looks for the host of an opening.
template <class Base>
class TWalledArea : public Base {
public:
    // The point lies inside the band between the item's two wall
    // boundaries (the outline its drawing builds; nothing before that).
    // The view context is not used.
    bool HitWallBand(const CViewContext& /*context*/, const Gdiplus::PointF& p) const { return m_wallBand.Contains(p); }
    // Takes a copy of the wall band outline.
    void SetWallBand(const Gdiplus::GraphicsPath* band) { m_wallBand.Set(band); }

private:
    CWallBand m_wallBand;
};
