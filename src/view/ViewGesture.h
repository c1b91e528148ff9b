// The gesture under way in the map view: a transform of the selection by
// the mouse (from the press to the release), a guideline grabbed or pulled
// from a ruler (until the release), or a series of arrow nudges of the
// selection (until the arrow's key-up). One object says which one is in
// progress, when it begins and when it ends; the view's handlers call it
// instead of keeping flags of their own.
//
// Besides the kind it keeps what the gesture chose and covered:
//   - the handle a transform press grabbed and the group drag (move, rotate
//     or resize) a press on a multiple selection chose; each press starts
//     with neither (a press with Control or Alt on a selection chooses
//     neither, so its drag moves), and End keeps them for the commit;
//   - the guideline grabbed (-1 for none);
//   - the area the gesture has changed (map units): a drag's first step
//     starts it, later steps widen it (skipping steps without extent);
//     nudges unite their steps' areas; the commit of the release reads it,
//     and it stays until the next gesture starts it again;
//   - whether the nudge series has nudged anything, until the series ends.
// Zooming is flagged here too: while a zoom step is applied the canvas's
// size events leave the virtual size alone.
//
// The items hear of a drag through the view context (LeftDown, Moving),
// which the handlers keep as before.
#pragma once

#include "items/base/Item.h"
#include "render/SelectionBox.h"
#include "render/gdiplus/GdiPlusTypes.h"

#include <cstdint>

class CViewGesture {
public:
    enum class Kind {
        None,
        Transform,  // a transform-tool press on the selection, until the release
        Guideline,  // a guideline grabbed, until the release
        Nudge,      // arrow nudges of the selection, until the arrow's key-up
    };

    Kind GetKind() const { return m_kind; }
    bool IsInProgress() const { return m_kind != Kind::None; }
    // The gesture under way ends (the release, the capture lost): no
    // gesture is in progress and no guideline is grabbed. The handle, the
    // group drag, the area and the nudge mark stay.
    void End();

    // --- the transform --------------------------------------------------------------------
    // A transform press: a transform begins, its area is emptied and no
    // handle or group drag is chosen yet.
    void BeginTransform();
    // The handle grabbed on a single selected item (HANDLE_NONE for none).
    void ChooseHandle(int handle) { m_handle = handle; }
    // The drag a press on a multiple selection chose: on a handle the group
    // is resized by it, else it is rotated (on the rotate handle) or moved.
    void ChooseGroupDrag(int handle, bool onRotateHandle);
    int GetHandle() const { return m_handle; }
    // DRAG_MOVE, DRAG_ROTATE or DRAG_RESIZE; DRAG_NONE before any group
    // press.
    uint8_t GetGroupDrag() const { return m_groupDrag; }
    bool IsRotatingGroup() const { return m_groupDrag == DRAG_ROTATE; }

    // --- the area the gesture changed ------------------------------------------------------
    Gdiplus::RectF GetArea() const { return m_area; }
    // A drag's first step: the area becomes rect.
    void StartArea(const Gdiplus::RectF& rect) { m_area = rect; }
    // A later step: rect joins the area (an area without extent is
    // replaced by it).
    void WidenArea(const Gdiplus::RectF& rect);
    // StartArea for a first step, WidenArea for a continuing one.
    void CoverStep(const Gdiplus::RectF& rect, bool continuing);

    // --- guidelines --------------------------------------------------------------------------
    // The guideline of that index is grabbed: a guideline drag begins.
    void GrabGuideline(int index);
    // No guideline is grabbed; a guideline drag under way ends.
    void LetGoGuideline();
    // The index of the grabbed guideline, -1 for none.
    int GetGuideline() const { return m_guideline; }

    // --- arrow nudges --------------------------------------------------------------------------
    // The selection was nudged over dirty: a nudge series begins unless a
    // gesture is under way (a continuing nudge joins it). The area becomes
    // dirty, or with continuing the bounding box of the area and dirty.
    void Nudge(const Gdiplus::RectF& dirty, bool continuing);
    // The arrow's key-up: whether the series nudged anything since the last
    // key-up; a nudge series ends (a gesture of another kind goes on).
    bool EndNudges();

    // --- zooming ------------------------------------------------------------------------------
    void BeginZoom() { m_zooming = true; }
    void EndZoom() { m_zooming = false; }
    bool IsZooming() const { return m_zooming; }

private:
    Kind m_kind = Kind::None;
    int m_handle = CSelectionBox::HANDLE_NONE;
    uint8_t m_groupDrag = DRAG_NONE;
    int m_guideline = -1;
    Gdiplus::RectF m_area;
    bool m_nudged = false;
    bool m_zooming = false;
};
