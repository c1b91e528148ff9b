// A few rectangles kept apart from one another, as a repaint gathers the
// places it covers: each rectangle added is joined into one with every part
// it overlaps (or comes within near units of), and with those the joined
// rectangle then meets in turn, so that no two parts overlap.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <vector>

// Whether a and b overlap once each is grown by near on every side (with
// near 0: share an area, not only an edge).
inline bool RectsWithin(const Gdiplus::RectF& a, const Gdiplus::RectF& b, float near)
{
    return a.X < b.X + b.Width + near && b.X < a.X + a.Width + near && a.Y < b.Y + b.Height + near &&
           b.Y < a.Y + a.Height + near;
}

inline void JoinRectPart(std::vector<Gdiplus::RectF>& parts, Gdiplus::RectF rect, float near = 0)
{
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < parts.size(); ++i)
            if (RectsWithin(parts[i], rect, near)) {
                Gdiplus::RectF::Union(rect, rect, parts[i]);
                parts[i] = parts.back();
                parts.pop_back();
                joined = true;
                break;
            }
    }
    parts.push_back(rect);
}
