// How a view box is fitted into a viewport (preserveAspectRatio).
#pragma once

#include <agg_trans_affine.h>

#include <string_view>

namespace agg::svg {

struct aspect_ratio {
    bool none = false;  // stretch to the viewport, proportions lost
    int align_x = 1;    // 0 min, 1 mid, 2 max
    int align_y = 1;
    bool slice = false;  // cover the viewport (else: fit within it)
};

// The four numbers of a viewBox value (min-x, min-y, width, height) in the
// order written; missing ones repeat the last number read (0 when none).
void ReadViewBox(std::string_view value, double box[4]);

// A preserveAspectRatio value ("xMidYMid meet" when unreadable or empty;
// a leading "defer" is passed over).
aspect_ratio ReadAspectRatio(std::string_view value);

// The map from the view box (x, y, width, height in user units) onto the
// viewport (vx, vy, vw, vh). A view box without area maps as the identity
// moved to the viewport.
trans_affine ViewBoxTransform(double x, double y, double width, double height, const aspect_ratio& ratio, double vx,
                              double vy, double vw, double vh);

}  // namespace agg::svg
