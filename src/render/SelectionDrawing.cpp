/*
 * Strokes selection highlights through four functions that share one pen class, which alone
 * decides colour, unit and dash style.
 */
#include "render/SelectionDrawing.h"

using namespace Gdiplus;

namespace {

// The pen of one highlight: selection green, world units, dashed on request.
class SelectionPen : public Pen {
public:
    // With UnitWorld the width follows the world transform of the graphics, so a scaled graphics
    // draws a thicker line.
    SelectionPen(bool dashed, int width) : Pen(Color(kSelectionColor), REAL(width), UnitWorld)
    {
        // A pen is solid unless told otherwise, so only the dashed case needs a call.
        if (dashed)
            SetDashStyle(DashStyleDash);
    }
};

}  // namespace

void DrawSelectionLine(bool dashed, int penWidth, Graphics* graphics, const PointF& from, const PointF& to)
{
    if (!graphics)
        return;
    SelectionPen pen(dashed, penWidth);
    graphics->DrawLine(&pen, from, to);
}

void DrawSelectionRect(bool dashed, int penWidth, Graphics* graphics, float x, float y, float width, float height)
{
    if (!graphics)
        return;
    SelectionPen pen(dashed, penWidth);
    graphics->DrawRectangle(&pen, x, y, width, height);
}

void DrawSelectionEllipse(bool dashed, int penWidth, Graphics* graphics, float x, float y, float width,
                          float height)
{
    if (!graphics)
        return;
    SelectionPen pen(dashed, penWidth);
    graphics->DrawEllipse(&pen, x, y, width, height);
}

void DrawSelectionEllipses(bool dashed, int penWidth, Graphics* graphics, const std::vector<RectF>& rects)
{
    if (!graphics)
        return;
    // AddEllipse starts a figure of its own for each rectangle, so no line joins the ellipses. An
    // empty list draws an empty path.
    GraphicsPath path;
    for (const RectF& r : rects)
        path.AddEllipse(r);
    SelectionPen pen(dashed, penWidth);
    graphics->DrawPath(&pen, &path);
}
