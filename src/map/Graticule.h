// The graticule of a projection: the parallels and meridians with their
// angle labels, worked out for a map of a given size at a given scale, and
// painted from that description. The projection overlay (MapProjection.h)
// draws it; tests read the description.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <string>
#include <vector>

class CProjectionSettings;

enum class GraticulePart { Parallel, Meridian, Frame };

// A line of the graticule: a polyline through its points, or the ellipse of
// a box.
struct CGraticuleLine {
    GraticulePart Part = GraticulePart::Parallel;
    std::vector<Gdiplus::PointF> Points;
    bool Ellipse = false;
    Gdiplus::RectF Box;
};

// An angle label: drawn into a box with the box's alignments, or turned by
// an angle (degrees, clockwise) about an anchor on which it stands with the
// middle of its bottom edge or its centre.
struct CGraticuleLabel {
    enum class Place { InBox, StandingOn, CentredOn };
    GraticulePart Part = GraticulePart::Parallel;
    std::wstring Text;
    Place Where = Place::InBox;
    Gdiplus::RectF Box;
    Gdiplus::StringAlignment AlignH = Gdiplus::StringAlignmentNear;
    Gdiplus::StringAlignment AlignV = Gdiplus::StringAlignmentNear;
    Gdiplus::PointF Anchor;
    float Angle = 0;
};

struct CGraticule {
    std::vector<CGraticuleLine> Lines;
    // Empty when the settings hide the labels.
    std::vector<CGraticuleLabel> Labels;
};

// The graticule of the settings' projection type for a map of mapWidth x
// mapHeight map pixels, every length multiplied by scale. Nothing for a type
// outside 0..6; no parallels or no meridians for an interval below 1.
CGraticule BuildGraticule(const CProjectionSettings& settings, int mapWidth, int mapHeight, double scale);

// Paints the graticule with the settings' pen and label style at that scale:
// the lines, then the labels. A label is one line of text however large its
// font; a boxed label that would run into one drawn before it is left out.
// Lines and labels that lie wholly outside the graphics' visible clip are
// passed over.
void PaintGraticule(Gdiplus::Graphics& g, const CGraticule& graticule, const CProjectionSettings& settings,
                    double scale);
