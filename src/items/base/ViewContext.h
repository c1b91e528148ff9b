// The record of the user's current input and tool that the view hands to the
// items: modifier keys and buttons of the last input event, the press and
// cursor points in map coordinates, the current tool, the cursor to show,
// copies of the zoom, selection and point-editing tool settings, and the
// preview quality, and the random engine of the document the view shows. The
// main frame holds the master copy; every item keeps a copy of its own. A
// plain value, copied member by member.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "records/ToolSettings.h"

#include <cstdint>
#include <random>

class CViewContext {
public:
    bool ShiftDown = false;
    bool ControlDown = false;
    bool AltDown = false;
    bool SpaceDown = false;
    bool HandMode = false;  // pan mode toggled by the middle button
    bool LeftDown = false;  // the left button is down on the canvas
    bool RightDown = false;
    // A drag is under way and has moved (the selection, its points, or an
    // arrow-key nudge); items draw simplified while it is set.
    bool Moving = false;
    // A tool routine changed more than its own area: the left release
    // redraws the whole map and clears it.
    bool RedrawPending = false;
    double Scale = 1.0;  // device pixels per window unit
    Gdiplus::PointF DownPoint{-1, -1};
    Gdiplus::PointF CursorPoint{-1, -1};
    int ToolId = TOOL_SELECT;
    int ToolKind = 0;  // 1 for drawing tools
    int CursorId = 0;
    CZoomToolSettings ZoomSettings;
    CSelectionToolSettings SelectionSettings;
    CPointsEditToolSettings PointsEditSettings;
    int PreviewQuality = 2;  // 0 low, 1 medium, 2 high, 3 raster
    // The random engine of the view's document (not owned; the view fills it
    // in). Item operations that reach randomness only through their view
    // context draw from it; while it is null they draw no random values (a
    // fractal edge whose offsets are not generated yet is laid straight).
    std::mt19937* Random = nullptr;

    double GetZoom() const { return ZoomSettings.Zoom; }

    // The same as other but for where the pointer was pressed and is: the
    // keys, buttons, tool, cursor, the settings the items read (zoom,
    // selection, point editing), the preview quality and the random engine.
    bool SameButForPointer(const CViewContext& other) const
    {
        const CSelectionToolSettings &s = SelectionSettings, &t = other.SelectionSettings;
        const CPointsEditToolSettings &e = PointsEditSettings, &f = other.PointsEditSettings;
        return ShiftDown == other.ShiftDown && ControlDown == other.ControlDown && AltDown == other.AltDown &&
               SpaceDown == other.SpaceDown && HandMode == other.HandMode && LeftDown == other.LeftDown &&
               RightDown == other.RightDown && Moving == other.Moving && RedrawPending == other.RedrawPending &&
               Scale == other.Scale && ToolId == other.ToolId && ToolKind == other.ToolKind &&
               CursorId == other.CursorId && ZoomSettings.Zoom == other.ZoomSettings.Zoom &&
               ZoomSettings.BoxZoom == other.ZoomSettings.BoxZoom && s.SelectByType == t.SelectByType &&
               s.TypeFilter == t.TypeFilter && s.LockProportions == t.LockProportions &&
               s.ApplyToChildren == t.ApplyToChildren && s.ApplyToFeatures == t.ApplyToFeatures &&
               s.ScaleWidths == t.ScaleWidths && s.ClearAngle == t.ClearAngle && s.Rotation == t.Rotation &&
               s.Width == t.Width && s.Height == t.Height && s.WidthUnit == t.WidthUnit &&
               s.HeightUnit == t.HeightUnit && e.EditMode == f.EditMode && e.PointSet == f.PointSet &&
               e.LinkBezierControls == f.LinkBezierControls && e.ShowAllBezierControls == f.ShowAllBezierControls &&
               PreviewQuality == other.PreviewQuality && Random == other.Random;
    }

    // What the current tool makes the items show. Items ask these rather than
    // which tool is current, so that a tool's look is decided here once.
    // Selected items show their points to edit, and draw as their outline.
    bool ShowsShapePoints() const { return ToolId == TOOL_EDIT_SHAPE; }
    // The selection shows its box with handles to move, resize and rotate.
    bool ShowsTransformBox() const { return ToolId == TOOL_TRANSFORM; }
    // Selected items show handles of either kind.
    bool ShowsHandles() const { return ShowsShapePoints() || ShowsTransformBox(); }
    // A click picks whole items (and a second click on a picked one goes on).
    bool PicksItems() const { return ToolId == TOOL_SELECT || ToolId == TOOL_TRANSFORM; }
    // A drag on the canvas frames the items it selects.
    bool FramesSelection() const { return ToolId == TOOL_BOX_SELECT; }
    // Selected items show plain marks and their picked branch, no handles.
    bool ShowsPlainSelection() const { return ToolId == TOOL_SELECT; }
    // A drag on a selected item's point moves that point alone.
    bool DragsSinglePoints() const { return ShowsPlainSelection() || FramesSelection(); }
    // The tool draws items that span others (bridges over rivers and
    // corridors), which it finds by their outlines.
    bool DrawsSpans() const { return GetItemTypeRow(ItemType(GetToolItemType(static_cast<::ToolId>(ToolId)))).spans; }
    // An item is drawn simplified, as its outline: while a drag moves it, or,
    // selected, while its points are edited.
    bool DrawsAsOutline(bool selected) const { return Moving || (selected && ShowsShapePoints()); }
};

// SameButForPointer names each member the items read: a member added to the
// context or to one of its tools' records changes these sizes, and must be
// weighed there (a parent of many children would otherwise hand it along its
// selection alone) before the sizes here are brought up to date.
static_assert(sizeof(CViewContext) == 432 && sizeof(CZoomToolSettings) == 112 &&
                  sizeof(CSelectionToolSettings) == 144 && sizeof(CPointsEditToolSettings) == 104,
              "a member of the view context or its tools' records is not weighed in SameButForPointer");
