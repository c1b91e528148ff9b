// The cursor action hint: next to the cursor, a marker and a bubble that say
// what a click (or a release) of the current tool would do there, and, while
// the Select or Transform tool hovers a feature, a thin outline of that
// feature. Tool handlers set it on every mouse move; the view's paint passes
// draw it straight onto the window (never into the map bitmap) and put the
// area it covered into the view's invalid region, so that the next paint
// erases it.
#pragma once

#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/string.h>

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

    // Sets the mode and the cursor point. A label longer than 13 characters
    // is cut to 14 followed by "...", in the caller's string too.
    void Set(const Gdiplus::PointF& position, int mode, wxString& label);
    // Forgets the pending text, outline and both bounds (mode and label stay).
    void Reset();
    void SetOutlineMode() { m_mode = HINT_OUTLINE; }
    void SetOutline(const std::vector<Gdiplus::PointF>& points) { m_outline = points; }
    bool IsActive() const;
    bool HasBounds() const { return m_bounds.Width != 0 && m_bounds.Height != 0; }
    Gdiplus::RectF GetBounds() const { return m_bounds; }
    void ClearBounds() { m_bounds = Gdiplus::RectF(); }
    Gdiplus::RectF GetOutlineBounds() const { return m_outlineBounds; }
    void ClearOutlineBounds() { m_outlineBounds = Gdiplus::RectF(); }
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
    // Lays out the text and returns its path's bounds, grown by the bubble's
    // margin and a little more, in map units; with g the bubble is drawn.
    Gdiplus::RectF LayOut(Gdiplus::Graphics* g, const Gdiplus::PointF& scroll, int clientX, unsigned clientWidth,
                          double zoom, double scale) const;

    Gdiplus::PointF m_position{0, 0};
    std::vector<Gdiplus::PointF> m_outline;
    Gdiplus::RectF m_bounds;
    Gdiplus::RectF m_outlineBounds;
    int m_mode = HINT_OUTLINE;
    wxString m_label;
};
