// A tool of the map view: what the pointer and the keys do while its tool
// is current. The view finds the current tool's object (CViewTools) and
// hands it each event once it has refreshed the view context and snapped the
// point as every tool's points snap; the object holds the state that lives
// only while its tool works. A tool family is one class: the drawing tool
// draws with the pen and shape panels and places features, labels, links and
// the items placed with one click; the select tools select, box-select and
// transform; the others edit shapes, cut, measure, zoom and pan.
//
// The tool's record: a record from its options toolbar reaches the object
// of its tool, which keeps it and hands it on (TakeSettings).
//
// The ends: a gesture cut short (the capture or the focus lost, another
// tool picked, the map closing, Undo or Redo) is ended by Cancel the way its
// own end would; a drawing ended by a right click is committed by Finish.
//
// What the view asks: the view never asks which tool is chosen; it asks the
// chosen tool's object how its presses snap, what the wheel steps, whether
// a drawing of it is committed, its cursor and hints, and what it holds.
//
// What the tool asks: the view's state and its routines come through the
// services the view hands each tool (ToolServices.h) and nothing else; the
// map's items through the lookups the view shares (view/MapItems.h).
#pragma once

#include "records/ToolId.h"
#include "view/ActionHint.h"
#include "view/tools/ToolServices.h"

#include <functional>

class CItem;
class CItemProperties;
class CLabelItem;
class CLandmassItem;
class CMapRuler;
class CMapSettings;
class CShorelineSettings;
class CToolSettings;
class wxMouseEvent;

class CViewTool {
public:
    explicit CViewTool(CToolServices& services) : m_services(services) {}
    CViewTool(const CViewTool&) = delete;
    CViewTool& operator=(const CViewTool&) = delete;
    virtual ~CViewTool() = default;

    // ---- the pointer (map units) ----------------------------------------------------------
    // The left button pressed at p, snapped as a press snaps; p as the tool
    // leaves it becomes the press point.
    virtual void Press(Gdiplus::PointF& p, const wxMouseEvent& event);
    // A move with the left button held to raw (unsnapped); previous is the
    // map point of the move before. Answers the point the view remembers as
    // the pointer's: raw unless the tool moved it.
    virtual Gdiplus::PointF Drag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous);
    // A move with no button held to raw (unsnapped).
    virtual void Hover(const Gdiplus::PointF& raw);
    // The left button let go at p (snapped as a press snaps; raw before).
    virtual void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw);
    // The right button let go at p (snapped as a press snaps).
    virtual void RightRelease(const Gdiplus::PointF& p);
    // A double click of the left button at p (unsnapped).
    virtual void DoubleClick(const Gdiplus::PointF& p);

    // ---- the keys ---------------------------------------------------------------------------
    // The hover follows Alt at once when it is pressed, or let go (release).
    virtual bool FollowsAlt(bool release) const { return false; }

    // ---- the ends ----------------------------------------------------------------------------
    // The gesture under way is cut short: a drag of the left button is
    // released where the pointer was last seen over the map (the press
    // itself for one that never moved). True when a gesture was ended.
    virtual bool Cancel();
    // A right click ended the drawing at p: what is drawn is committed,
    // nothing stays selected and the tool is made ready again.
    virtual void Finish(const Gdiplus::PointF& p);

    // ---- the tool's record ------------------------------------------------------------------
    // A record from the options toolbar of tool (one of the tools this
    // object works for): kept as the tool's record and handed on to what the
    // tool has under way, as the tool's kind of record asks. Tools without a
    // record keep nothing.
    virtual void TakeSettings(ToolId tool, const CToolSettings& settings) {}
    // The record the options toolbar of tool shows; null for a tool without
    // one.
    virtual CToolSettings* ShownSettings(ToolId tool) const { return nullptr; }

    // ---- what the view asks ---------------------------------------------------------------------
    // A right click over a guideline offers the guideline menu; elsewhere
    // the map's menu, when the tool has one and nothing is being drawn.
    virtual bool HasGuidelineMenu() const { return false; }
    virtual bool HasMapMenu() const { return true; }

    // How a press's point snaps while the grid is shown and a snap mode is
    // on: to the grid by the mode, to the cells' centres in either mode, or
    // not to the grid (the guidelines alone). Here: not to the grid.
    enum class GridSnap { ByMode, CellCentre, None };
    virtual GridSnap PressGridSnap() const { return GridSnap::None; }
    // Shift + wheel (up or down) with the pointer at p: the size of what the
    // tool places; here the fractal variant of the drawing in progress.
    virtual void StepSizeByWheel(bool up, const Gdiplus::PointF& p);
    // Alt + wheel: what the tool places turned by degrees; nothing here.
    virtual void TurnByWheel(double /*degrees*/, const Gdiplus::PointF& /*p*/) {}
    // For a type whose row leaves the commit at the end of a drawing to its
    // tool (the stairs by their kind, the hosted items once on their host):
    // whether item, that type's in-progress item drawn with settings, is
    // committed; with announce the drawing ends by this tool's own finish,
    // and an item refused says why. Here: never.
    virtual bool CommitsDrawing(CItem& /*item*/, const CToolSettings* /*settings*/, bool /*announce*/)
    {
        return false;
    }
    // The cursor the tool shows once it is made current: here the arrow (0).
    virtual int StartCursor() const { return 0; }
    // The hint a hover over item, the drawing of the tool's type with
    // settings, shows besides the common ones: HINT_NONE for none (here).
    virtual int DrawingHint(const CItem& /*item*/, const CToolSettings* /*settings*/) const { return HINT_NONE; }
    // While something is drawn, the readout gives the angle and length of
    // the segment from the press point (here it does).
    virtual bool DrawsSegments() const { return true; }
    // A right click has something to finish before any point is drawn (the
    // link's marker, features placed one by one). Here: nothing.
    virtual bool HasDrawingToFinish() const { return false; }
    // The keys, the clipboard and Select All go to the text of the label the
    // tool has placed. Here: the tool places none.
    virtual bool TypesLabelText() const { return false; }
    // The tool stamps pictures one by one, in tiles, bricks or scattered
    // (the paint shows the stamp's preview at the pointer).
    virtual bool Stamps() const { return false; }
    // What the tool drew stays shown over the map between its gestures, so
    // that a move of the view draws it again. Here: nothing stays.
    virtual bool KeepsDrawingShown() const { return false; }
    // Whether item, the in-progress item of a type the tool draws, snaps to
    // the grid when it is committed, the type's row saying byRow. Here: as
    // the row says.
    virtual bool SnapsCommittedDrawing(CItem& /*item*/, bool byRow) const { return byRow; }

    // ---- a record of the tool's item type from its property panel ---------------------------
    // Before the record goes to the selected items of the type: true when
    // what the tool has under way took it at once, and the selection does
    // not (the label whose text is being typed). Here: false.
    virtual bool TakesPanelRecordAtOnce(const CItemProperties& /*record*/) { return false; }
    // With nothing selected: the document's current record of the type and
    // the item the tool is drawing take it, with no step, and that item is
    // drawn again.
    virtual void TakePanelRecord(const CItemProperties& record);
    // The step recording the record's change of the selected items covers
    // the map from its origin, not the changed items alone. Here: not.
    virtual bool PanelStepFromOrigin() const { return false; }

protected:
    // The current record of record's type and the item being drawn of that
    // type take record; answers that item (null when none is drawn).
    CItem* GiveDefaultsPanelRecord(const CItemProperties& record);

    // The services most tools use, by their short names.
    CViewContext& Context() const { return m_services.Context(); }
    CAtlavantDoc* Doc() const { return m_services.Doc(); }
    CMapWindow* Canvas() const { return m_services.Canvas(); }
    CViewHost* Host() const { return m_services.Host(); }
    CToolSettings* SettingsOf(int tool) const { return m_services.SettingsOf(tool); }
    CRedrawQueue& Redraw() const { return m_services.Redraw(); }
    CActionHint& Hint() const { return m_services.Hint(); }
    CViewGesture& Gesture() const { return m_services.Gesture(); }
    int SnapMode() const { return m_services.SnapMode(); }
    CPictureLibrary* FeatureLibrary() const { return m_services.FeatureLibrary(); }
    CPictureLibrary* TextureLibrary() const { return m_services.TextureLibrary(); }
    void ShowStampPreviewAt(const Gdiplus::PointF& p) const { m_services.ShowStampPreviewAt(p); }
    void CaptureMouse() const { m_services.CaptureMouse(); }

    // The map's items and the document's records (view/MapItems.h): the
    // top-level items, an item by id and its parent, the in-progress item
    // of a type and its record, the label being placed.
    int GetItemCount() const;
    CLandmassItem* Top(int index) const;
    int FindTopLevelIndex(const CItem* item) const;
    CItem* FindItemById(int id) const;
    CItem* FindParentItem(CItem* item) const;
    CItem* GetInProgressItem(int itemType) const;
    CLabelItem* GetInProgressLabel() const;
    CItemProperties* GetDefaultProperties(int itemType) const;
    bool ChangeDefaultProperties(int itemType, const std::function<void(CItemProperties&)>& change) const;
    // The map's settings, its shoreline's and its ruler (null without a
    // document).
    CMapSettings GetMapSettings() const;
    CShorelineSettings GetShorelineSettings() const;
    CMapRuler* GetRuler() const;
    // The view's zoom.
    double GetZoom() const;
    // The snap mode is "Snap Center" and the grid is shown.
    bool IsCellCentreSnap() const;
    // Gives the keys back to the map's canvas (when there is one).
    void FocusCanvas() const;
    // The item's drawn area into the invalid region, then a paint of the
    // items being drawn.
    void RedrawInProgressItem(CItem* item, const Gdiplus::PointF& p) const;

    // The hover's point: the grid by snap mode (the cell's centre with
    // cellCentre) while the grid is shown, else the guidelines.
    Gdiplus::PointF SnapHoverPoint(const Gdiplus::PointF& p, bool cellCentre) const;
    // The hover half of outline following for item, the item being drawn:
    // with its last point and p on one target the traced section becomes the
    // item's stroke path and the hint says "continue" (mode continueMode),
    // else an item under p is named with "start". True when a section was
    // traced.
    bool HoverFollowing(const Gdiplus::PointF& p, CItem* item, int typeArg, int continueMode) const;

    // The pan mode (the space bar held or the hand mode) is on.
    bool IsPanning() const;
    // The point a view tool's drag works with: the grid by snap mode while
    // the grid is shown, else the guidelines.
    Gdiplus::PointF SnapDragPoint(const Gdiplus::PointF& raw) const;

    CToolServices& m_services;
};

// The tools that select, edit and look at the map (the tools of kind 0): a
// drag that does not move the pointer only refreshes what the tool shows
// there; a drag that does goes to DragTo with the point snapped by
// SnapDrag.
class CEditingTool : public CViewTool {
public:
    using CViewTool::CViewTool;

    Gdiplus::PointF Drag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous) final;

protected:
    // A drag event at the point the pointer was last seen.
    virtual void DragInPlace(const Gdiplus::PointF& raw) {}
    // The snapped point of a drag step; remembered may take it as the
    // pointer's point.
    virtual Gdiplus::PointF SnapDrag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous,
                                     Gdiplus::PointF& remembered);
    virtual void DragTo(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) {}
    // Box select and zoom box: the band from the press point to point.
    void DragSelectBox(const Gdiplus::PointF& point) const;
    // Moves the grabbed guideline to the point's x (vertical) or y.
    void DragGuideline(const Gdiplus::PointF& point) const;
};
