// The cursor action hint: next to the cursor, a marker and a bubble that say
// what a click (or a release) of the current tool would do there, or a thin
// outline of an item handed to it with SetOutline (today no handler hands
// one: the hover outline of the Select and Transform tools is not built).
// Tool handlers Show a text on mouse moves (the hover of the pen,
// river and measure tools begins each step with BeginHover, which shows
// none); the view's paint passes draw the hint straight onto the window
// (never into the map bitmap), and the area it covered, taken with
// TakeBounds, goes into the view's invalid region so that the next paint
// erases it. The hint's state is its own: callers use these operations.
#pragma once

#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/string.h>

#include <optional>
#include <vector>

enum ActionHintMode : int {
    HINT_START_FOLLOWING = 0,
    HINT_CONTINUE_FOLLOWING,
    HINT_START_PARTITIONING,
    HINT_FINISH_PARTITIONING,
    HINT_CONTINUE_PARTITIONING,
    HINT_PARTITION,
    HINT_CREATE_DELTA,
    HINT_START_RIVER,
    HINT_END_RIVER,
    HINT_START_BRANCH,
    HINT_MERGE,
    HINT_FINISH,
    HINT_RELEASE_TO_MERGE,
    HINT_START_ADDING,
    HINT_FINISH_ADDING,
    HINT_ADD,
    HINT_START_SUBTRACTING,
    HINT_FINISH_SUBTRACTING,
    HINT_SUBTRACT,
    HINT_SET_START_ANGLE,
    HINT_SET_END_ANGLE,
    HINT_START_BRIDGE,
    HINT_END_BRIDGE,
    HINT_CREATE_BRANCH,
    HINT_CHANGE_PARENT,
    HINT_CHANGE_PARENT_TO,
    HINT_NONE = 26,
    HINT_OUTLINE = 27,
};

class CActionHint : public CUtilities {
public:
    CActionHint() = default;

    // Shows the text of mode at the cursor point at, with the label where
    // the mode shows one (cut as Set cuts it). HINT_NONE shows nothing but
    // tells that a click there does nothing.
    void Show(const Gdiplus::PointF& at, int mode, const wxString& label = wxString());
    // A hover step begins at the cursor point: no text is shown (an outline
    // handed to the hint still is) unless the step shows one.
    void BeginHover(const Gdiplus::PointF& at);
    // Ends the text shown: only an outline handed to the hint is shown
    // (the cursor point and the label stay).
    void SetOutlineMode() { m_mode = HINT_OUTLINE; }
    // Sets the mode and the cursor point. A label longer than 13 characters
    // is cut to 14 followed by "...", in the caller's string too.
    void Set(const Gdiplus::PointF& position, int mode, wxString& label);
    // Forgets the pending text, outline and both bounds (mode and label stay).
    void Reset();
    void SetOutline(const std::vector<Gdiplus::PointF>& points) { m_outline = points; }
    bool IsActive() const;
    // The map area the last Draw covered.
    bool HasBounds() const { return m_bounds.Width != 0 && m_bounds.Height != 0; }
    Gdiplus::RectF GetBounds() const { return m_bounds; }
    void ClearBounds() { m_bounds = Gdiplus::RectF(); }
    // That area, forgotten here for the caller to erase; none (and nothing
    // forgotten) when it has no extent.
    std::optional<Gdiplus::RectF> TakeBounds();
    // The map area the last outline covered.
    Gdiplus::RectF GetOutlineBounds() const { return m_outlineBounds; }
    // That area, forgotten here for the caller to erase; none (and nothing
    // forgotten) when it has no extent.
    std::optional<Gdiplus::RectF> TakeOutlineBounds();
    // Every map area Draw covered since the hint was last withdrawn, taken
    // or not: what must be repainted for no trace of it to stay.
    Gdiplus::RectF GetPaintedBounds() const { return m_painted; }
    // Ends the hint for good (the tool that showed it is gone): no text, no
    // outline, nothing left to draw; returns GetPaintedBounds, forgotten
    // here, for the caller to repaint (an empty rectangle when it painted
    // nothing).
    Gdiplus::RectF Withdraw();
    int GetMode() const { return m_mode; }
    Gdiplus::PointF GetPosition() const { return m_position; }
    // The translated text of the mode, label included where the mode shows one.
    wxString GetText() const;

    // Draws the hint on a graphics translated so that map point p lands on
    // p x zoom; records the map area covered and consumes the pending text
    // or outline.
    void Draw(Gdiplus::Graphics& g, const Gdiplus::PointF& scroll, int clientX, unsigned clientWidth, double zoom,
              double scale);
    // The map area Draw will cover with the bubble, without drawing.
    Gdiplus::RectF MeasureBounds(const Gdiplus::PointF& scroll, int clientX, unsigned clientWidth, double zoom,
                                 double scale) const;

    // The family the hint's text uses: "Arial" when installed, else the
    // generic sans-serif family (found by comparing the family's name).
    static const Gdiplus::FontFamily& TextFamily();

private:
    // The label as a text shows it: cut to 14 characters and "..." when
    // longer than 13.
    static wxString CutLabel(const wxString& label);
    // Grows the painted area by an area Draw covered.
    void AddPainted(const Gdiplus::RectF& area);

    // Lays out the text and returns its path's bounds, grown by the bubble's
    // margin and a little more, with the marker on the cursor point, in map
    // units; with g the bubble is drawn.
    Gdiplus::RectF LayOut(Gdiplus::Graphics* g, const Gdiplus::PointF& scroll, int clientX, unsigned clientWidth,
                          double zoom, double scale) const;

    Gdiplus::PointF m_position{0, 0};
    std::vector<Gdiplus::PointF> m_outline;
    Gdiplus::RectF m_bounds;
    Gdiplus::RectF m_outlineBounds;
    Gdiplus::RectF m_painted;
    int m_mode = HINT_OUTLINE;
    wxString m_label;
};
