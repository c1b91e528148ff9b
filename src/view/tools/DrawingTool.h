// The drawing tool: the tools of kind 1 that draw with the pen and shape
// panels, from landmasses to bridges, and the base of the placement tools
// (FeatureTool.h, PlacementTools.h). Each tool it draws with says in its
// row of the tool table (records/ToolTable.h) how its clicks snap, whether its points are
// pushed past the map's edges, whether a fixed-size shape previews at its
// size, what one click places, whether its hover follows Alt, and which flow
// its press, hover and release take: the common pen flow that builds the
// document's in-progress item of the tool's type point by point, or the
// landmass's, the river's or the stairs' own (the classes below, whose
// object CViewTools picks by that row). Turning the in-progress item into
// a map item is the view's FinishDrawing.
#pragma once

#include "view/tools/ViewTool.h"

class CItem;
class CItemProperties;
class CLandmassItem;
class CRiverItem;
class CToolSettings;
class wxProgressDialog;
struct ToolDrawing;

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
    GridSnap PressGridSnap() const override { return GridSnap::ByMode; }
    // A fixed size (of a tool whose type has size fields) steps by 10 each
    // way; else the size the tool's record steps by the wheel (a light's
    // radius), which the item being drawn takes; else the base's step.
    void StepSizeByWheel(bool up, const Gdiplus::PointF& p) override;
    // The direction the tool's record turns by the wheel (a light's), which
    // the item being drawn takes.
    void TurnByWheel(double degrees, const Gdiplus::PointF& p) override;
    // The cross (10).
    int StartCursor() const override { return 10; }

    // The common pen flow, which builds item (the in-progress item of the
    // tool's type, drawn with settings, its record) point by point: the
    // press at point (which it may move onto an edge it follows), the drag
    // step (control held or not), the hover (which shows the rubber band to
    // the pointer and the hint of what a click would do there) and the
    // release.
    void PressPen(Gdiplus::PointF& point, CItem* item, CToolSettings* settings);
    void DragPen(const Gdiplus::PointF& point, CItem* item, CToolSettings* settings, bool control);
    void HoverPen(const Gdiplus::PointF& point, CItem* item, CToolSettings* settings, CItemProperties* properties);
    void ReleasePen(const Gdiplus::PointF& point, CItem* item, CToolSettings* settings);
    // The release of a Bezier pen commits the pending segment: point becomes
    // its end. False, with point as it was, when nothing was pending (the
    // release of a drawing's first click), which closes nothing.
    bool SettleBezierEnd(CItem* item, const CToolSettings& settings, Gdiplus::PointF& point) const;
    // A closed outline released at p: on its start marker it is finished
    // without the tool notice, else an addition may end; true when the
    // drawing ended.
    bool CloseOnRelease(const Gdiplus::PointF& p, CItem* item, const CToolSettings& settings) const;
    // The hover of a shape of a fixed size (a building, a windrose): the item
    // at point, with the hint of an Add or Subtract target under it, or the
    // look of an item of its type to merge with.
    void HoverFixedSizeShape(const Gdiplus::PointF& point, CItem* item, CToolSettings* settings,
                             CItemProperties* properties);

protected:
    // The angle snapping of a pen's next point from the item's last point
    // (when there is an item and the pen snaps).
    void SnapAngleOfPen(Gdiplus::PointF& p, CItem* item, int pen) const;

    // What the tool's press, drag, hover and release at p do once the
    // point is snapped, item being the in-progress item of the tool's type
    // and settings the tool's record: by default the common pen flow, which
    // builds the item point by point (the hover shows the cross, or no
    // entry where a click would add to or subtract from nothing). The
    // landmass, river and stairs tools have flows of their own.
    virtual void PressItem(Gdiplus::PointF& p, CItem* item, CToolSettings* settings);
    virtual void DragItem(const Gdiplus::PointF& p, CItem* item, CToolSettings* settings);
    virtual void HoverItem(const Gdiplus::PointF& p, CItem* item, CToolSettings* settings,
                           CItemProperties* properties);
    virtual void ReleaseItem(const Gdiplus::PointF& p, CItem* item, CToolSettings* settings);
    // Whether a point of a tool whose row snaps its angle with every pen
    // snaps with these settings: by default yes.
    virtual bool SnapsAngleAlways(const CToolSettings* settings) const;
    // Whether the press completed the item with its one click: a shape of a
    // fixed size, for a tool whose row says so.
    virtual bool CompletesWithOneClick(const ToolDrawing& row, const CToolSettings* settings) const;

private:
    void PressAt(Gdiplus::PointF& p);
    void DragAt(const Gdiplus::PointF& p);
    void HoverAt(const Gdiplus::PointF& snapped);
    // The wheel stepped the tool's record: the item being drawn takes it,
    // the frame hears of it and the item is drawn again at p.
    void ShowWheelStep(const Gdiplus::PointF& p);
};

// The landmass tool. It draws into the document's in-progress landmass
// through the common pen flow; what is its own: the automatic label styles
// the landmass is handed, a Fill whose every click is a later point (no
// edge snap for its first), and a release that ends the shape pen, a Fill
// spanned as a shape and the Bezier pens' closing.
class CLandmassTool : public CDrawingTool {
public:
    using CDrawingTool::CDrawingTool;

    // The press and the release at point.
    void LandmassToolDown(const Gdiplus::PointF& point);
    void LandmassButtonUp(const Gdiplus::PointF& point);

    // The landmass's create routine (its row's finish rule): by the tool's
    // edit operation a new top-level landmass, the drawing merged into or
    // cut out of the landmass it started in (under a progress dialog for a
    // large target), or landmasses filling the drawn outline; each one step.
    void CreateLandmassItem(bool autoReducePoints, float reduceRange);
    // Merges the in-progress landmass into target (Add) or cuts it out
    // (Subtract), as the tool's operation says; dialog, when given, is
    // brought to its end. Records the step.
    void MergeIntoLandmass(CLandmassItem* target, wxProgressDialog* dialog);
    // The topmost drawn landmass (the map root never) whose hit test accepts
    // q; null when none.
    CLandmassItem* FindDrawnLandmassAt(const Gdiplus::PointF& q) const;

protected:
    void PressItem(Gdiplus::PointF& p, CItem* item, CToolSettings* settings) override;
    void ReleaseItem(const Gdiplus::PointF& p, CItem* item, CToolSettings* settings) override;
};

// The river tool. A river lives inside land: it starts anywhere on a
// landmass (on another river it becomes that river's tributary), ends where
// a click lands on the coast of its landmass or on another river, and stays
// inside the landmass of its first point; Alt starts a new branch, and with
// "Delta" a river drawn with a fractal pen fans out into a delta at the
// coast.
class CRiverTool : public CDrawingTool {
public:
    using CDrawingTool::CDrawingTool;

    // The press, the hover and the release at point.
    void RiverToolDown(const Gdiplus::PointF& point);
    void RiverToolHover(const Gdiplus::PointF& point);
    void RiverButtonUp(const Gdiplus::PointF& point);

protected:
    void PressItem(Gdiplus::PointF& p, CItem* item, CToolSettings* settings) override;
    void HoverItem(const Gdiplus::PointF& p, CItem* item, CToolSettings* settings,
                   CItemProperties* properties) override;
    void ReleaseItem(const Gdiplus::PointF& p, CItem* item, CToolSettings* settings) override;

private:
    // A new branch from the river's last point; the next branch starts as
    // wide as this one ends, and the frame hears of both.
    void StartRiverBranch(CRiverItem* river);
    // Tells the user in the status bar that a click beyond the land or sea
    // that holds the river's first point adds no point.
    void RefuseRiverPoint();
    // Ends the river with a point on the coast of its landmass (on the
    // release with the Bezier curve pen); with the delta, the coast is the
    // delta's.
    void EndRiverOnCoast(CRiverItem* river, CLandmassItem* land, const Gdiplus::PointF& coast, int pen,
                         bool delta);
};

// The stairs tool. Spiral and platform stairs are placed over three
// presses: the first press sets the centre and its release (after a drag
// that sizes them) the size, the second press the start angle, the third
// the end angle, and that press's release ends the drawing. Stairs along a
// path are drawn with the common pen flow. Another kind of stairs commits
// the drawing under way and readies the tool again.
class CStairsTool : public CDrawingTool {
public:
    using CDrawingTool::CDrawingTool;

    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
    // Stairs along a path of more than one point; spiral and platform
    // stairs of their one point (their centre); other kinds never.
    bool CommitsDrawing(CItem& item, const CToolSettings* settings, bool announce) override;
    // Spiral and platform stairs say which angle the next click sets.
    int DrawingHint(const CItem& item, const CToolSettings* settings) const override;
    // Stairs along a path (or without a record) draw segments.
    bool DrawsSegments() const override;

    // The press and the release at point.
    void StairsToolDown(const Gdiplus::PointF& point);
    void StairsButtonUp(const Gdiplus::PointF& point);

protected:
    void PressItem(Gdiplus::PointF& p, CItem* item, CToolSettings* settings) override;
    void DragItem(const Gdiplus::PointF& p, CItem* item, CToolSettings* settings) override;
    void ReleaseItem(const Gdiplus::PointF& p, CItem* item, CToolSettings* settings) override;
    // Only stairs along a path snap their angle.
    bool SnapsAngleAlways(const CToolSettings* settings) const override;
};

// The building tool: the item being drawn takes the record's draw style
// (and the record once it has points, or at once with a fixed size); another
// draw style readies the tool again without ending the drawing. A building
// of a draw style placed by one click is complete with its press.
class CBuildingTool : public CDrawingTool {
public:
    using CDrawingTool::CDrawingTool;

    void TakeSettings(ToolId tool, const CToolSettings& settings) override;

protected:
    bool CompletesWithOneClick(const ToolDrawing& row, const CToolSettings* settings) const override;
    void ReleaseItem(const Gdiplus::PointF& p, CItem* item, CToolSettings* settings) override;
};
