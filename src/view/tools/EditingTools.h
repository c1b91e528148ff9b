// The tools of kind 0, which select, edit and look at the map: the select
// tools (select, box select, transform), the edit-shape tool, the partition
// tool, the measure tool, zoom and pan. Each calls the view's routines of
// its tool; what a tool's gesture needs to remember lives in the view's
// gesture record (CViewGesture).
#pragma once

#include "view/tools/ViewTool.h"

// Select picks what lies under a press and moves a grabbed guideline; box
// select spans a band and selects what it holds; transform selects, then
// moves, turns and scales the selection or its grabbed points. A press on
// the ruler starts a guideline; a double click opens the link under it.
class CSelectTool : public CEditingTool {
public:
    enum class Mode { Box, Select, Transform };
    CSelectTool(CQLMView& view, Mode mode) : CEditingTool(view), m_mode(mode) {}

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
    void DoubleClick(const Gdiplus::PointF& p) override;
    bool HasGuidelineMenu() const override { return m_mode != Mode::Box; }

protected:
    // The transform tool snaps the moved selection: its grabbed point, its
    // centre or its edges.
    Gdiplus::PointF SnapDrag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous,
                             Gdiplus::PointF& remembered) override;
    void DragTo(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;

private:
    // A guideline is grabbed.
    bool HoldsGuideline() const;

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

protected:
    void DragTo(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
};

// Measures the distance along the points clicked.
class CMeasureTool : public CEditingTool {
public:
    using CEditingTool::CEditingTool;

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    void Hover(const Gdiplus::PointF& raw) override;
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

protected:
    void DragTo(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
};

// The hand: a drag scrolls the map. It is also current whatever the tool
// while the space bar is held or the hand mode is on.
class CPanTool : public CViewTool {
public:
    using CViewTool::CViewTool;

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    Gdiplus::PointF Drag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous) override;
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
};
