// The placement tools beside the feature tool (FeatureTool.h): the label
// tool, which places, types and edits labels; the link tool; and the tools
// that place their item with one click (doors and windows on walls, towers
// on city walls, windroses). Like every tool of kind 1, a press where the
// hover found nothing to place does nothing.
#pragma once

#include "view/tools/DrawingTool.h"

#include <functional>

class CItem;
class CLabelItem;
class CLandmassItem;
class wxString;

// ---- the label tool ---------------------------------------------------------------------------
// A press anchors a new label, adds a point to its custom path, picks an
// existing label for editing or moves the caret inside the one being edited;
// the next press commits a placed label. The commit puts a new label into
// the item under it or writes an edit back into the label it was taken
// from; the hover keeps the cursor and the path preview up to date and a
// drag with the button held selects text.
class CLabelTool : public CDrawingTool {
public:
    using CDrawingTool::CDrawingTool;

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    Gdiplus::PointF Drag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous) override;
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
    // A right click makes a custom path of two points or more ready for its
    // text (a shorter one is dropped); else the drawing is committed.
    void Finish(const Gdiplus::PointF& p) override;
    // Another kind of label commits the drawing and readies the tool again;
    // a label being drawn takes the record, its fractal edge made anew.
    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
    // A custom path snaps to the grid; a label placed with one click does
    // not.
    GridSnap PressGridSnap() const override;
    // The text cursor (14) for horizontal labels, the cross for the others.
    int StartCursor() const override;
    bool TypesLabelText() const override { return true; }
    // The label whose text is being typed takes a record from the label
    // panel at once, whatever is selected. Without a selection the current
    // record and the label being drawn take it. Either way the canvas takes
    // the keys back unless the record brings another size or opacity (the
    // panel's field keeps them while the user types one).
    bool TakesPanelRecordAtOnce(const CItemProperties& record) override;
    void TakePanelRecord(const CItemProperties& record) override;

    // The press at point (Shift extends a selection of text).
    void OnLabelToolDown(const Gdiplus::PointF& point, bool shift);
    // The release: ends a selection of text in an edited label, or commits
    // the pending segment of a custom path drawn with a curve pen.
    void OnLabelToolUp(const Gdiplus::PointF& point, bool shift);
    // A drag inside an edited label selects text.
    void DragLabelCaret(const Gdiplus::PointF& point);
    // The path's end follows the pointer; the cursor.
    void LabelToolHover(const Gdiplus::PointF& point);
    // The label tool's cursor at point: 15 over a shown label, else 14 (10
    // while a custom path is still to be drawn).
    void UpdateLabelCursor(const Gdiplus::PointF& point);
    // Completes the label whose text is being typed: a placed new label with
    // text is added to the map ("Add Label"), an edited label's text is
    // written back into the label it was taken from ("Edit Text Label"); the
    // tool's label is emptied and the caret stops. An unplaced label keeps
    // its state. The edit of a label that is no longer in the map is
    // dropped.
    void CommitLabel();

private:
    void AddNewLabel(CLabelItem& label);
    void WriteBackEditedLabel(CLabelItem& label);
    // The picking of an existing label under point (the selection cleared
    // first): the first top-level item from the topmost whose labels have
    // one there; it is selected and being edited, rect receives its area.
    // Null when none lies there.
    CLabelItem* SelectLabelAt(const Gdiplus::PointF& point, Gdiplus::RectF& rect);
    // The tool's record draws a custom path.
    bool DrawsCustomPath() const;
};

// ---- the link tool ----------------------------------------------------------------------------
// A press puts the marker of the tool's link at the press, asks for the file
// and places a copy of the link into the item under the marker; the hover
// moves the marker, on cell centres in either grid mode.
class CLinkTool : public CDrawingTool {
public:
    using CDrawingTool::CDrawingTool;

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    Gdiplus::PointF Drag(const Gdiplus::PointF& raw, const Gdiplus::PointF&) override { return raw; }
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF&, const Gdiplus::PointF&) override {}
    // No record.
    CToolSettings* ShownSettings(ToolId) const override { return nullptr; }
    // The marker goes to cells' centres, and is always there to finish.
    GridSnap PressGridSnap() const override { return GridSnap::CellCentre; }
    bool HasDrawingToFinish() const override { return true; }
    // The step of a link panel's change reaches the map's origin.
    bool PanelStepFromOrigin() const override { return true; }

    void OnLinkToolDown(const Gdiplus::PointF& point);
    void LinkToolHover(const Gdiplus::PointF& point);
    // The file filter: the supported formats together, then each.
    static const wxString& GetLinkFileFilter();

    // The link a double click at p opens: from the topmost top-level item
    // down, its own links from the topmost, else its first child parent
    // under p, whose links (from the topmost) end the search; null when none
    // is hit.
    CItem* FindLinkAt(const Gdiplus::PointF& p);
    // Asks the main frame to open the file of the link FindLinkAt finds.
    void OpenLinkAt(const Gdiplus::PointF& p);
};

// ---- the tools that place with one click -------------------------------------------------------
// The windrose goes where the click is; a door or window, or a wall tower,
// goes onto the wall under the click that the hover found (the hover moves
// the item with the pointer and tells by the cursor whether a click there
// places it). The click places the item and readies the tool again. A click
// with no hover before it (a tablet's tap after an undo) finds the wall
// under it. Only that click places a door, window or tower: what the hover
// shows is never added by an end of drawing that comes another way
// (Escape, another tool).
class COneClickTool : public CDrawingTool {
public:
    enum class Kind { Opening, WallTower, Windrose };
    COneClickTool(CToolServices& services, Kind kind) : CDrawingTool(services), m_kind(kind) {}

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    Gdiplus::PointF Drag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous) override;
    void Hover(const Gdiplus::PointF& raw) override;
    // These tools act on the press.
    void Release(const Gdiplus::PointF&, const Gdiplus::PointF&) override {}
    // A wall tower being placed takes the record at once (its shape comes
    // with it); the opening and windrose tools keep no record.
    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
    CToolSettings* ShownSettings(ToolId tool) const override;
    // A windrose snaps to the grid; a door, window or tower goes where its
    // host is.
    GridSnap PressGridSnap() const override;
    // A door, window or tower placed by the tool's own click and fitted on
    // its host; one placed off every host is refused (with announce: with a
    // message).
    bool CommitsDrawing(CItem& item, const CToolSettings* settings, bool announce) override;
    // The opening tool starts with the arrow, the others with the cross.
    int StartCursor() const override;

    void PressOpeningTool(const Gdiplus::PointF& point);
    void PressWallTowerTool(const Gdiplus::PointF& point);
    void PressWindroseTool(const Gdiplus::PointF& point);
    // The hovers of the Opening and Wall Tower tools: the wall the item
    // would sit on, and the cursor (the arrow with a host, no entry
    // without).
    void OpeningToolHover(const Gdiplus::PointF& point);
    void WallTowerToolHover(const Gdiplus::PointF& point);

private:
    // The wall an item would sit on at p: the host search runs on the
    // topmost shown top-level item whose bounds hold the point, or on the
    // map root when one of its shown children lies there.
    CItem* FindHoverHost(const Gdiplus::PointF& p, const std::function<CItem*(CLandmassItem&)>& search);
    template <class T>
    void HoverHostedItem(const Gdiplus::PointF& p, int type, const std::function<CItem*(CLandmassItem&)>& search);
    // The in-progress item of a hosted type at a press at p, on the host the
    // last hover found while the map still holds it under its id; else (an
    // undo, a delete or a cut has taken it away since, or the hover found
    // none) on the host the search finds at p, if any.
    template <class T>
    T* HostedItemAtPress(const Gdiplus::PointF& p, int type, const std::function<CItem*(CLandmassItem&)>& search);
    // The host searches of the two tools at p.
    static std::function<CItem*(CLandmassItem&)> OpeningHostAt(const Gdiplus::PointF& p);
    // Where an opening goes for the pointer at p: p on a wall, else the
    // nearest point of a wall within a few screen pixels, else p.
    Gdiplus::PointF OpeningPlaceNear(const Gdiplus::PointF& p);
    static std::function<CItem*(CLandmassItem&)> CityWallAt(const Gdiplus::PointF& p);

    // The click of a door, window or tower that is under way: its end of
    // drawing may add the item.
    void PlaceByPress();

    Kind m_kind;
    bool m_pressing = false;
};
