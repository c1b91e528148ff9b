// A light source: light cast from a point, blocked by the items that block light.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive (see items/base/ChildItem.h) and its placement with
// one click (items/base/PlacedItem.h). Its light reaches the bounds of its
// path, or without one a disc of the record's Size about its position; it
// draws that disc in a pale light, so that what a parent lets it light
// shows.
#pragma once

#include "items/base/PlacedItem.h"

#include <algorithm>

class CLightSourceProperties : public TChildProperties<CLightSourceProperties, ItemType::LightSource> {
public:
    // The radius of the light and the direction it points in, degrees: the
    // record's two fields beside the shared part. They are not in the
    // archive yet (the record's element holds the shared part only).
    double GetSize() const { return m_size; }
    void SetSize(double size) { m_size = size; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double angle) { m_angle = angle; }

private:
    double m_size = 100.0;
    double m_angle = 0.0;
};

class CLightSourceItem : public TPlacedItem<CLightSourceItem, CLightSourceProperties, ItemType::LightSource> {
public:
    // The colour of the lit disc: a pale warm light, half opaque.
    static constexpr Gdiplus::ARGB kLightColour = 0x80FFF4C0;

    // The hit test of a click selection: the item's own hit test at the
    // context's cursor point (HitTestAtCursor), never the lit area.
    bool HitTestCore(const CViewContext& context) { return HitTestAtCursor(context); }
    // The point the light shines from: the centre of what it lights.
    Gdiplus::PointF GetLightPosition() { return GetCenter(nullptr); }
    // What the light reaches: the bounds of its path when it has one, else
    // the square about the position holding a disc of the record's Size as
    // radius (at least one unit); nothing before it is placed.
    Gdiplus::RectF GetBounds(bool unrotated) override
    {
        if (m_path->GetPointCount() > 0 || !HasPosition())
            return TPlacedItem::GetBounds(unrotated);
        const double r = std::max(1.0, m_properties.GetSize());
        return Gdiplus::RectF(static_cast<Gdiplus::REAL>(m_position.X - r),
                              static_cast<Gdiplus::REAL>(m_position.Y - r), static_cast<Gdiplus::REAL>(2 * r),
                              static_cast<Gdiplus::REAL>(2 * r));
    }
    // The middle of the bounds (the position of a placed light).
    Gdiplus::PointF GetCenter(Gdiplus::GraphicsPath* path) override
    {
        if (path)
            return TPlacedItem::GetCenter(path);
        const Gdiplus::RectF b = GetBounds(false);
        return Gdiplus::PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
    }
    // The lit disc at zoom (at the bounds' corner into a cache).
    void Draw(Gdiplus::Graphics* graphics, bool /*quick*/, bool intoCache, double zoom) override
    {
        const Gdiplus::RectF b = GetBounds(false);
        if (!graphics || !m_show || b.Width <= 0 || b.Height <= 0)
            return;
        const Gdiplus::REAL x = intoCache ? 0 : b.X;
        const Gdiplus::REAL y = intoCache ? 0 : b.Y;
        const auto z = static_cast<Gdiplus::REAL>(zoom);
        Gdiplus::SolidBrush light{Gdiplus::Color(kLightColour)};
        graphics->FillEllipse(&light, x * z, y * z, b.Width * z, b.Height * z);
    }
    // A light keeps no picture of its own: it draws its disc in map units.
    void DrawCached(Gdiplus::Graphics* graphics) override { Draw(graphics, false, false, 1.0); }
};
