// The area seen from a viewpoint among blocking edges, by an angular sweep:
// the endpoints of all edges are visited in angular order around the
// viewpoint while the edges the current ray crosses are kept, and a polygon
// vertex is emitted wherever the nearest of them changes.
//
// The sweep starts on the ray from the viewpoint towards +y and turns
// towards +x (clockwise on a y-down screen).
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <vector>

struct SweepSegment {
    Gdiplus::PointF a;
    Gdiplus::PointF b;
};

// An endpoint of an edge met by the sweep. segment.a is the event's
// position; an end event holds its edge reversed.
struct SweepEvent {
    static constexpr int Start = 0;
    static constexpr int End = 1;
    int kind = Start;
    SweepSegment segment;
    int edge = 0;         // index of the edge the event belongs to
    double angle = 0;     // sweep angle of segment.a, in [0, 2 pi)
    double distance = 0;  // squared distance of segment.a from the viewpoint
};

// The sweep's order of events: by sweep angle, then nearer first, then end
// events before start events. A strict weak ordering on the stored keys
// (SweepEvent::angle and ::distance, which MakeSweepEvent fills in).
struct SweepEventBefore {
    bool operator()(const SweepEvent& e, const SweepEvent& f) const;
};

// True when edge x lies nearer the viewpoint than edge y along the rays that
// cross both. Meaningful for edges that do not cross each other.
struct SweepSegmentNearer {
    Gdiplus::PointF viewpoint;
    bool operator()(const SweepSegment& x, const SweepSegment& y) const;
};

SweepEvent MakeSweepEvent(const Gdiplus::PointF& viewpoint, int kind, const SweepSegment& segment, int edge);

// The vertices of the area visible from viewpoint, in sweep order, with
// collinear vertices removed. Edges that cross each other are split where
// they cross; edges on a line through the viewpoint and edges with a
// coordinate that is not finite block nothing.
std::vector<Gdiplus::PointF> ComputeVisibilityPolygon(const Gdiplus::PointF& viewpoint,
                                                      const std::vector<SweepSegment>& segments);
