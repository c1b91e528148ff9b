// A row (or the closed face) of an owner-drawn list that shows samples drawn
// with the drawing layer: the row is drawn off screen on a bitmap of its
// size, cleared to the system highlight colour when it is the highlighted
// row of the open list and to the list's background otherwise, then copied
// onto the device context without alpha.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <functional>

class wxComboCtrl;
class wxDC;

namespace Gdiplus {
class Color;
class Graphics;
}  // namespace Gdiplus

// The colour opaque, as the drawing layer takes it.
Gdiplus::Color OpaqueColor(const wxColour& colour);

// Draws the row of the list at rect with the owner-drawn flags: the ground,
// then sample(graphics, width, height) on the row's own bitmap (clipped to
// it, quality level 2). Nothing for a row of no size.
void DrawListRow(const wxComboCtrl& list, wxDC& dc, const wxRect& rect, int flags,
                 const std::function<void(Gdiplus::Graphics&, int, int)>& sample);
