// The union of rectangles gathered one by one: the first gives the start,
// each next one widens it to the smaller corner and the larger far edges
// (an empty rectangle widens it too, unlike RectF::Union).
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <algorithm>

class CRectUnion {
public:
    void Add(const Gdiplus::RectF& r)
    {
        if (m_empty) {
            m_rect = r;
        } else {
            const float x = std::min(m_rect.X, r.X);
            const float y = std::min(m_rect.Y, r.Y);
            m_rect = Gdiplus::RectF(x, y, std::max(m_rect.X + m_rect.Width, r.X + r.Width) - x,
                                    std::max(m_rect.Y + m_rect.Height, r.Y + r.Height) - y);
        }
        m_empty = false;
    }
    // (0, 0, 0, 0) when nothing was added.
    Gdiplus::RectF Get() const { return m_empty ? Gdiplus::RectF(0, 0, 0, 0) : m_rect; }

private:
    Gdiplus::RectF m_rect;
    bool m_empty = true;
};
