// The drawing tool: every tool of kind 1, from landmasses to windroses. It
// hands each event to the routines of the current tool: the common pen flow
// that builds the document's in-progress item of the tool's type point by
// point, the landmass's, the river's and the stairs' own flows, the feature,
// label and link tools and the tools that place their item with one click.
// Turning the in-progress item into a map item is the view's FinishDrawing.
#pragma once

#include "view/tools/ViewTool.h"

class CDrawingTool : public CViewTool {
public:
    using CViewTool::CViewTool;

    // A press where the hover found nothing to add to or subtract from does
    // nothing.
    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    // The drawing tools snap by themselves.
    Gdiplus::PointF Drag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous) override;
    // The hover point snaps by the snap mode; the link and the features
    // placed one by one go to cell centres in either grid mode.
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
    // The line or outline a pen draws ends at a double click, as on a right
    // click: the press before it has put its point down.
    void DoubleClick(const Gdiplus::PointF& p) override;
    // A label path ready for its text, a path of features ended, else the
    // drawing committed.
    void Finish(const Gdiplus::PointF& p) override;
    bool FollowsAlt(bool release) const override;

private:
    void PressAt(Gdiplus::PointF& p);
    void DragAt(const Gdiplus::PointF& p);
    void HoverAt(const Gdiplus::PointF& snapped);
};
