// The arcs of items dragged out from a centre: an elliptical arc whose size
// the pointer's distance from the centre gives, under a fixed ratio of
// height to width.
#pragma once

#include "render/gdiplus/GdiPlus.h"

namespace ItemArcs {

// The elliptical arc of a pie dragged from centre to radius: half height
// h = |radius.y - centre.y|, half width w = h / ratio, w held within
// |radius.x - centre.x| (h then ratio x w). fromCentre centres the ellipse
// on centre; else its box of size (w, h) has a corner on centre and reaches
// towards radius. The arc runs from start over sweep (radians, clockwise on
// the screen); a sweep of 359 degrees or more adds the whole ellipse,
// closed, in the sense of the sweep. No pie edges. width and height
// receive the size of the box. A ratio that is not a positive number counts
// as 1. Without a path only the size is given.
void AddPieFromDrag(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& radius, const Gdiplus::PointF& centre,
                    bool fromCentre, double start, double sweep, double ratio, double& width, double& height);

}  // namespace ItemArcs
