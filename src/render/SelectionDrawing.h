// Drawing of selection and point-editing highlights: every shape is drawn
// with its own pen of the selection green (0xC839FF14), the given width in
// world units, dashed or solid. The pen lives for the one call. A failing
// drawing call leaves its status in the graphics wrapper; nothing is
// returned. A null graphics draws nothing.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <vector>

// The colour of every selection and point-editing highlight.
constexpr Gdiplus::ARGB kSelectionColor = 0xC839FF14u;

void DrawSelectionLine(bool dashed, int penWidth, Gdiplus::Graphics* graphics, const Gdiplus::PointF& from,
                       const Gdiplus::PointF& to);
void DrawSelectionRect(bool dashed, int penWidth, Gdiplus::Graphics* graphics, float x, float y, float width,
                       float height);
void DrawSelectionEllipse(bool dashed, int penWidth, Gdiplus::Graphics* graphics, float x, float y, float width,
                          float height);
// One path holding an ellipse per rectangle, drawn at once.
void DrawSelectionEllipses(bool dashed, int penWidth, Gdiplus::Graphics* graphics,
                           const std::vector<Gdiplus::RectF>& rects);
