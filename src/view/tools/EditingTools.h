// The tools of kind 0, which select, edit and look at the map: the select
// tools (select, box select, transform), the edit-shape tool, the partition
// tool, the measure tool, zoom and pan. Each calls the view's routines of
// its tool; what a tool's gesture needs to remember lives in the view's
// gesture record (CViewGesture).
#pragma once

#include "view/tools/ViewTool.h"

#include <functional>
#include <vector>

class CItem;
class CLayerNode;
class CParentItem;
class CPartitionItem;

// Select picks what lies under a press and moves a grabbed guideline; box
// select spans a band and selects what it holds; transform selects, then
// moves, turns and scales the selection or its grabbed points. A press on
// the ruler starts a guideline; a double click opens the link under it.
class CSelectTool : public CEditingTool {
public:
    enum class Mode { Box, Select, Transform };
    CSelectTool(CToolServices& services, Mode mode) : CEditingTool(services), m_mode(mode) {}

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
    void DoubleClick(const Gdiplus::PointF& p) override;
    bool HasGuidelineMenu() const override { return m_mode != Mode::Box; }
    // The selection tools' one record (kept by the frame); the transform
    // tool's turns or scales the selection by the change of its angle or
    // size (a record whose angle or size is no number changes nothing).
    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
    CToolSettings* ShownSettings(ToolId tool) const override;

protected:
    // The transform tool snaps the moved selection: its grabbed point, its
    // centre or its edges.
    Gdiplus::PointF SnapDrag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous,
                             Gdiplus::PointF& remembered) override;
    void DragTo(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;

private:
    // A guideline is grabbed.
    bool HoldsGuideline() const;
    // The point of a transform drag after snapping the moved selection.
    // prev is the previous move's map point; adjusted tells that the centre
    // or the edges snapped (the point then becomes the remembered one).
    Gdiplus::PointF SnapMovedSelection(const Gdiplus::PointF& p, const Gdiplus::PointF& prev, bool& adjusted) const;

    Mode m_mode;
};

// Edits the points of the selected shape: picks, moves (the Move mode or
// Shift), adds and deletes them.
class CEditShapeTool : public CEditingTool {
public:
    using CEditingTool::CEditingTool;

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
    bool FollowsAlt(bool) const override { return true; }
    // The points edit record: other points edited let go of the point and
    // segment grabbed among those shown before; the frame keeps the record
    // for the toolbar's next showing.
    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
    CToolSettings* ShownSettings(ToolId tool) const override;

    void OnEditShapeDown(const Gdiplus::PointF& point);
    // True when it took the step.
    bool DragSelectedPoints(const Gdiplus::PointF& point, bool continuing);
    void UpdateEditShapeCursor(const Gdiplus::PointF& point);
    void OnEditShapeUp(const Gdiplus::PointF& point);
    // The release of an edit-shape point drag: one "Move Points" step when
    // the drag moved anything.
    void CommitPointDrag();
    // The points edit toolbar's fractal buttons (source 39; any other
    // source is ignored): 0 a new random fractal, 1 a nested fractal, 2 no
    // fractal, on the selected landmass or the selected children of the
    // lowest top-level item holding them; one "Regenerate Segment" step.
    void OnPointsEditOperation(long source, int operation);
    void ApplyPointsEditOperation(int op);

protected:
    void DragInPlace(const Gdiplus::PointF& raw) override;
    void DragTo(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
};

// Cuts the item under a dragged line in two.
class CPartitionTool : public CEditingTool {
public:
    using CEditingTool::CEditingTool;

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
    bool HasMapMenu() const override { return false; }
    // A cut being drawn takes the record, its fractal edge made anew.
    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
    CToolSettings* ShownSettings(ToolId tool) const override;

    void OnPartitionButtonDown(const Gdiplus::PointF& point);
    void OnPartitionDrag(const Gdiplus::PointF& point);
    void PartitionToolHover(const Gdiplus::PointF& point);
    void OnPartitionButtonUp(const Gdiplus::PointF& point);
    // The partition tool (PartitionTool.cpp). The document's cutting
    // line; null without a document.
    CPartitionItem* GetPartitionItem() const;
    // A click of the line: a point, an outline section of a neighbour with
    // Following, or nothing off the figure where the line started.
    void AddPartitionClick(const Gdiplus::PointF& point, CItem* hit, int part, bool closing);
    void RedrawPartitionLine();
    void CapturePartitionMouse();
    // The two pieces of the target cut along the line: a and b their
    // outlines, c and d their control paths (all empty when given). False
    // when either side of the cut is empty.
    bool SplitAlongPartition(Gdiplus::GraphicsPath& a, Gdiplus::GraphicsPath& b, Gdiplus::GraphicsPath& c,
                             Gdiplus::GraphicsPath& d, CItem& target);
    // Cuts the line's closed target in two: the target keeps one piece, a
    // copy named with " fracture" takes the other beside it (a landmass on
    // top of every other), each keeping the children that lie in it; one
    // step "Partition <type>", the layer notices, the line cleared and the
    // map redrawn. False, with nothing changed, when the cut finds no
    // geometry or the new piece cannot be made or added.
    bool FractureItem();
    bool FractureLandmass(CItem& target);
    bool FractureChild(CItem& target, CItem& parent);
    // Splits the line's open target at the start point: the target keeps
    // the part before it, a copy named with " fracture" and Merge off the
    // part after; one step, the notices, the line cleared, a full redraw.
    // False when the target has no parent, when a part would be empty (the
    // line is cleared) or when the second part cannot be made or added.
    bool FracturePath();
    // The second piece: a copy of target with new cells (two for a parent
    // item), made ready by prepare, holding path and controls and named
    // with " fracture", appended to holder; null, with the cells given
    // back, when it cannot be made or added.
    CItem* AddPieceBeside(CItem& target, CParentItem& holder, bool twoCells, Gdiplus::GraphicsPath& path,
                          Gdiplus::GraphicsPath& controls, const std::function<void(CItem&)>& prepare);
    // The copied children of the new piece take cells, ids and nodes (after
    // nodes); then each piece (addressed by place with its own index in
    // parent at the first free level) drops the children outside it, their
    // nodes appended to removed. The area they covered.
    Gdiplus::RectF KeepChildrenInPieces(CItem& added, CItem& target, CItem& parent, const CLayerNode& place,
                                        std::vector<CLayerNode>& nodes, std::vector<CLayerNode>& removed);

protected:
    void DragTo(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
};

// Measures the distance along the points clicked.
class CMeasureTool : public CEditingTool {
public:
    using CEditingTool::CEditingTool;

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    void Hover(const Gdiplus::PointF& raw) override;

    // Another mode empties what was measured; the measuring shows again.
    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
    // The cross (10); what was measured stays shown.
    int StartCursor() const override { return 10; }
    bool KeepsDrawingShown() const override { return true; }
    // Measuring (not the select mode) draws segments.
    bool DrawsSegments() const override;

    void MeasureToolDown(const Gdiplus::PointF& point);
    void MeasureToolHover(const Gdiplus::PointF& point);
};

// A click zooms in (with Control out) about the click, a right click out, a
// dragged band zooms to the band.
class CZoomTool : public CEditingTool {
public:
    using CEditingTool::CEditingTool;

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
    void RightRelease(const Gdiplus::PointF& p) override;
    void Finish(const Gdiplus::PointF& p) override;
    bool HasMapMenu() const override { return false; }
    // The view's own zoom record.
    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
    CToolSettings* ShownSettings(ToolId tool) const override;

protected:
    void DragTo(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
};

// The hand: a drag scrolls the map. It is also current whatever the tool
// while the space bar is held or the hand mode is on.
class CPanTool : public CViewTool {
public:
    using CViewTool::CViewTool;

    // The open hand (12).
    int StartCursor() const override { return 12; }

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    Gdiplus::PointF Drag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous) override;
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
};
