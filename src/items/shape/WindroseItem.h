// A windrose: a compass rose placed at a point of the map. Straight
// direction lines leave its centre in up to four levels (4 cardinal, 4
// ordinal, 8 secondary and 16 tertiary directions, turned by the item's
// rotation and kept within its sweep), with an inner and an outer circle
// (its record, items/shape/WindroseProperties.h).
//
// The lines run as far as the map's diagonal (Map Edge), the same but
// stopped at the inside of the map border (Border), or a custom length, so
// the item keeps unsaved copies of what it is drawn against: the document's
// border with the display toggle of the drawn border, and the map settings
// (its size). Its path is the circle of the windrose radius about its
// centre, which carries its bounds, centre, selection box and moves.
//
// It is placed with one click (items/base/PlacedItem.h) and draws itself
// directly, with no cache cell. Its record in the archive is the child
// types' (items/base/ChildItem.h); the copies of the border and the map
// settings are not stored.
#pragma once

#include "items/base/PlacedItem.h"
#include "items/shape/WindroseProperties.h"
#include "map/MapBorder.h"
#include "map/MapSettings.h"

class CWindroseItem : public TPlacedItem<CWindroseItem, CWindroseProperties, ItemType::Windrose> {
    using Base = TPlacedItem<CWindroseItem, CWindroseProperties, ItemType::Windrose>;

public:
    CWindroseItem();
    CWindroseItem(const CWindroseItem& other);
    CWindroseItem& operator=(const CWindroseItem& other);
    ~CWindroseItem() override;

    bool SnapsCentreWhenMoved() const override { return true; }
    // The smallest line length a corner drag leaves.
    static constexpr double kMinResizeLength = 100.0;
    // How far (map units) a circle's radius may lie from the windrose's
    // before a refit draws the circle anew.
    static constexpr double kRefitTolerance = 0.01;

    // Copies of what the windrose is drawn against; a placed windrose
    // refits its circle to them.
    void SetDocumentSettings(const CMapBorder& border, bool borderShown);
    void SetMapSize(const CMapSettings& settings);
    const CMapBorder& GetBorder() const { return m_border; }
    bool IsBorderShown() const { return m_borderShown; }
    const CMapSettings& GetMapSettings() const { return m_mapSettings; }

    // Committing the placement: the circle of the windrose radius about the
    // clicked point, a new id, the selection box.
    void CompleteCreation(const CCreationContext& context) override;
    // The click that places the windrose: its position, nothing else.
    void AddDrawingPoint(const Gdiplus::PointF& p) override { m_position = p; }
    // The template follows the pointer (its draw point is set).
    bool IsPlacing() const { return m_drawPoint.X != -1 && m_drawPoint.Y != -1; }

    // The length of the lines: the custom length, the map's diagonal for
    // Map Edge and Border, 0 for any other reach.
    double GetLineLength() const;
    // The line length, or the outer circle's radius when that circle is
    // shown and larger.
    double GetRadius() const;
    // Where Border lines stop: the whole map, or inside the border's margin
    // and line when the border is shown with its margin.
    Gdiplus::RectF GetReachRect() const;
    // Whether the angle a (radians) lies in the sweep from .. to, with a
    // tolerance of 0.001; a sweep of no width is the full circle.
    static bool IsInSweep(double a, double from, double to);
    // The deepest level drawn and the directions of a level (degrees,
    // clockwise on screen from the x axis) that lie inside the sweep.
    std::vector<double> GetRayDirections(int level) const;

    // The radius of the rose itself: the windrose radius for lines of a
    // custom length; for lines across the map (Map Edge, Border) that of
    // the larger shown circle, 0 with none.
    double GetRoseRadius() const;
    // The rose's disc with the widest pen: where a box takes the windrose
    // (its centre, when the rose is its lines alone) and what a paste
    // places.
    Gdiplus::RectF GetOwnBounds() override;
    bool OverlapsRect(float x, float y, float width, float height) override;

    Gdiplus::RectF GetPathBounds(Gdiplus::GraphicsPath* path, bool unrotated);
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The bounds of the circle itself (unturned when asked): where the
    // selection box's handles go.
    Gdiplus::RectF GetOutlineBounds(bool unrotated) override;
    // The largest Size among the two circles' pens and the pens of the
    // levels drawn, shown or not.
    double GetStrokeWidth() override;
    // The centre of the circle's flattened bounds; (-1, -1) without a path.
    Gdiplus::PointF GetCenter(Gdiplus::GraphicsPath* path) override;

    // The rays level by level, then the outer and the inner circle, at the
    // windrose's map position times the zoom.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool intoCache, double zoom) override;
    void DrawCached(Gdiplus::Graphics* graphics) override { Draw(graphics, false, false, 1.0); }
    // The cursor within a pen's Size + 5 of a circle or a drawn ray (of a
    // ray across the map only within the rose's circle, GetRoseRadius).
    bool HitTestAtCursor(const CViewContext& context) override;
    bool HitTest(const Gdiplus::PointF& p, const CViewContext& context) override;

    // Mirrors turn the rose (180 - a across, 360 - a upside down); a pure
    // scale sets the custom length to the new radius; moves and rotations
    // are the base's.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    // Only the corner handles resize, into a custom length of at least
    // kMinResizeLength; the edge handles change nothing.
    Gdiplus::RectF ResizeByHandle(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                  bool dragInProgress, bool passOn) override;
    // A windrose record: false when it changes nothing or the record is
    // locked; the circle and the selection box follow a new outer circle,
    // reach or length.
    bool ApplyProperties(const CItemProperties* properties) override;
    // The sample of the item preview: its lines reach past the preview's edges (the
    // custom reach), its inner circle no wider than half the height.
    void PrepareSample(CItemProperties& record, int w, int h, double& zoom, CPictureLibrary* library) override;

    // The path becomes the circle of radius r about centre.
    static void MakeCirclePath(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& centre, double r);

private:
    // A placed windrose's circle follows its radius (map size, reach).
    void RefitCircle();
    // The ray from the centre in direction degrees, from r0 to the line
    // length, cut at the reach rectangle with Border reach (false: not
    // drawn). checkStart refuses a ray starting outside the rectangle.
    bool BuildRay(const Gdiplus::PointF& c, double degrees, double r0, bool clip, bool checkStart,
                  Gdiplus::PointF& a, Gdiplus::PointF& b) const;
    // The arc of a circle of radius r about c over the sweep (closed for a
    // sweep of 359 degrees or more).
    void AddSweepArc(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& c, double r) const;

    CMapBorder m_border;
    bool m_borderShown = false;
    CMapSettings m_mapSettings;
};
