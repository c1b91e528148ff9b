// The drawing tool: the tools of kind 1 that draw with the pen and shape
// panels, from landmasses to bridges, and the base of the placement tools
// (FeatureTool.h, PlacementTools.h). Each tool it draws with says in its
// row of the tool table (records/ToolTable.h) how its clicks snap, whether its points are
// pushed past the map's edges, whether a fixed-size shape previews at its
// size, what one click places, whether its hover follows Alt, and which flow
// its press, hover and release take: the common pen flow that builds the
// document's in-progress item of the tool's type point by point, or the
// landmass's, the river's or the stairs' own. Turning the in-progress item
// into a map item is the view's FinishDrawing.
#pragma once

#include "view/tools/ViewTool.h"

class CItem;
class CToolSettings;

// The settings draw a shape of fixed size (the shape pen with Fixed Size on).
bool IsFixedShape(const CToolSettings* s);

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
    bool FollowsAlt(bool release) const override;
    // The record is the tool's next item's: an item being drawn (or one of
    // a fixed size, placed with one click) takes it now, as the row of the
    // tool's type says (a record it does not take changes nothing).
    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
    // The tool's record, kept by the frame.
    CToolSettings* ShownSettings(ToolId tool) const override;

protected:
    // The angle snapping of a pen's next point from the item's last point
    // (when there is an item and the pen snaps).
    void SnapAngleOfPen(Gdiplus::PointF& p, CItem* item, int pen) const;

private:
    void PressAt(Gdiplus::PointF& p);
    void DragAt(const Gdiplus::PointF& p);
    void HoverAt(const Gdiplus::PointF& snapped);
};

// The stairs tool: another kind of stairs commits the drawing under way and
// readies the tool again.
class CStairsTool : public CDrawingTool {
public:
    using CDrawingTool::CDrawingTool;

    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
};

// The building tool: the item being drawn takes the record's draw style
// (and the record once it has points, or at once with a fixed size); another
// draw style readies the tool again without ending the drawing.
class CBuildingTool : public CDrawingTool {
public:
    using CDrawingTool::CDrawingTool;

    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
};
