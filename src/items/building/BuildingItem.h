// A building of a city map: a closed outline dragged as a box in one of
// eight shapes (rectangle, regular polygon, ellipse, four wing shapes and a
// courtyard block), filled, roofed and outlined.
// The item: its type and geometry kind, its own path (the outline) and
// record, copying, its record in the archive (see items/base/ChildItem.h);
// the outline built from the two drag corners, the courtyard ring, the roof
// lines, the shaded and textured roof faces, bounds, committing a drawing,
// properties and SVG.
//
// The outline's stored points are indexed by the roof: a path stores the
// first point of a figure and the end point of every segment, so each
// builder adds exactly its listed segments (a zero-length segment stores a
// repeated point, the closing segment the first point again).
#pragma once

#include "items/base/ChildItem.h"
#include "items/building/BuildingProperties.h"
#include "items/building/BuildingToolSettings.h"

#include <utility>
#include <vector>

class CBuildingItem : public TChildItem<CItem, CBuildingItem, CBuildingProperties, ItemType::Building, GEOMETRY_POINT> {
public:
    // The shape kinds of a building (its Type); 4 builds nothing.
    static constexpr int kRectangle = 0;
    static constexpr int kPolygon = 1;
    static constexpr int kEllipse = 2;
    static constexpr int kIntersect = 3;
    static constexpr int kDoubleIntersect = 5;
    static constexpr int kMiterIntersect = 6;
    static constexpr int kDoubleMiter = 7;
    static constexpr int kCourtyard = 8;
    // Roof types (the roof record's Type).
    static constexpr int kGable = 0;
    static constexpr int kHip = 1;
    static constexpr int kSimpleHip = 2;
    static constexpr int kMansard = 3;
    // The fill of the faces away from the light.
    static constexpr Gdiplus::ARGB kShadeColor = 0x64000000;

    CBuildingItem();
    CBuildingItem(const CBuildingItem& other);
    CBuildingItem& operator=(const CBuildingItem& other);
    ~CBuildingItem() override;

    // Committing the drawing: the texture library and the cache cell, the
    // outline and the base path built from the corners (the outline closed),
    // the second corner cleared, a new id, the selection box and the cache
    // drawn.
    void CompleteCreation(const CCreationContext& context) override;
    // Empty for the next drawing (TChildItem::Reset); shape, record and
    // tool settings stay, a courtyard's wing depth the one the drawing
    // began with (the one the tool asks for, not the one a small box
    // narrowed it to).
    void Reset();

    // The tool's record (copied whole), and its rotate flag becomes the
    // building's; the shape stays.
    void ApplyToolSettings(const CToolSettings& settings) override;
    // The first point is the first corner; every later point more than half
    // a unit from the last one (and off the anchor) adds a segment to the
    // base path.
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    // Appends the shape of the corners to the outline (closed) and the base
    // path (open); a courtyard's wings fit the box (FitWingsToBox).
    void RebuildShapeFromCorners() override;
    // The outline's stroke at the outline size, widened to whole units
    // with a unit of margin (see GetBoundsOfPath).
    Gdiplus::RectF GetBounds(bool unrotated) override;
    double GetStrokeWidth() override;
    // Buildings show no point markers.
    Gdiplus::RectF DrawEditPoints(Gdiplus::Graphics*, int, double) override { return Gdiplus::RectF(0, 0, 0, 0); }
    // A building record: nothing when equal or locked; a rename alone
    // takes the name without a redraw; else the record (a roof type the
    // shape does not take keeps the current one) and a redraw.
    bool ApplyProperties(const CItemProperties* properties) override;
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool cacheMode, double zoom) override;
    // The item element: the base record, the outline and the base path, the
    // shape ("Type", a value outside the shapes read as a rectangle), the
    // rotate flag ("BuildingRotate") and the record. A roof type the shape
    // does not take is read as Gable; the selection box fits what was read.
    // A file older than format 0.27 is read in the shared child layout (see
    // TChildItem::Serialize): shape and rotate flag keep what the item had.
    // What a file gives outside its range is taken back into it: a light
    // corner outside the four as the top left, a blend mode outside the
    // three as the plain one.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // Any matrix as the base does; a pure mirror of one axis also puts the
    // outline back in its built order (see NormaliseAfterMirror), so that a
    // flip re-orders it once.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    // The outline with a courtyard's ring reversed (AppendOutlineTo), grown
    // by the outline size, appended to out; what out held stays as it was.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;

    int GetShapeType() const { return m_shapeType; }
    int GetSelectedBuildingShape() override { return m_shapeType; }
    // The roof styles offered follow the shapes of the selected buildings.
    // The tool's draw style is the shape.
    void TakePanelChoice(int choice) override { m_shapeType = choice; }
    int CombinePanelChoice(int soFar) const override
    {
        return soFar < 0 ? m_shapeType : CombineBuildingShapes(soFar, m_shapeType);
    }
    void SetShapeType(int type) { m_shapeType = type; }
    bool GetBuildingRotate() const { return m_buildingRotate; }
    void SetBuildingRotate(bool rotate) { m_buildingRotate = rotate; }
    // Whether the shape takes the roof type.
    bool IsRoofTypeValid(int roofType) const;

    // The stroke of path at the outline size (miter joins, flat caps),
    // flattened, turned back by the item's angle when unrotated; its
    // bounds less a unit at the top left, the size rounded up and 4 units
    // added, all truncated to whole units.
    Gdiplus::RectF GetBoundsOfPath(const Gdiplus::GraphicsPath* path, bool unrotated);

    // Appends the outline of the shape to path (nothing for kind 4 or
    // above 8), open or closed, with r the height-to-width ratio of the
    // tool's fixed ratio.
    void BuildShape(Gdiplus::GraphicsPath* path, bool open, double r) const;
    // Appends the building's outline to out without connecting figures: its
    // drawn path and, for a courtyard, the courtyard ring turned the other
    // way, so that the ring is a hole of the outline.
    void AppendOutlineTo(Gdiplus::GraphicsPath* out);
    void AppendMeasuredOutline(Gdiplus::GraphicsPath* out) override { AppendOutlineTo(out); }
    // The courtyard ring: the first four points of the drawn path (the outer
    // corners) each moved inwards by the wing depth times scale along both
    // edges (at most half of either side), as one closed figure appended to
    // out, reversed when asked. Nothing for other shapes or fewer corners.
    void AddCourtyardRing(Gdiplus::GraphicsPath* out, bool reverse, double scale);
    // The ridges, hips and inner tops of the roof over the drawn outline
    // (device units; a courtyard's ring appended), in the roof colour.
    void DrawRoofLines(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath* outline, double zoom);
    // The lines DrawRoofLines draws: none for an ellipse, a roof type the
    // shape does not take, or too few points.
    std::vector<std::pair<Gdiplus::PointF, Gdiplus::PointF>> RoofLineSegments(
        const Gdiplus::GraphicsPath* outline) const;
    // The roof faces of the drawn outline filled with the turned outer
    // texture (a Mansard's top with the inner one) and the faces away from
    // the light shaded; an ellipse a dome of shade; with the roof hidden the
    // footprint textured. bounds are the item's in map units. Strokes
    // nothing.
    void DrawRoofAndTexture(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath* outline, const Gdiplus::RectF& bounds,
                            double zoom);
    // Whether a face looking in the direction (degrees clockwise on screen
    // from straight down) lies away from the roof's light.
    bool IsFaceShaded(double faceAngle) const;
    // The direction a face with the reference edge a -> b looks in.
    static double FaceAngle(const Gdiplus::PointF& a, const Gdiplus::PointF& b);

private:
    // After a mirror: the outline reversed and turned by one corner (towards
    // the front for a vertical mirror, the back for a horizontal one), the
    // base path the same corners open.
    void NormaliseAfterMirror(bool vertical);
    void KeepReadValuesInRange();
    // The tool settings the outline is built from (the defaults until a
    // tool handed the item its record).
    const CBuildingToolSettings& Tool() const;
    double Ratio() const;
    // A courtyard being drawn keeps the box: its wing depth (the record's
    // Size) is the one it was drawn with, narrowed to leave the court a
    // third of the box's shorter side (at least a unit deep).
    void FitWingsToBox();
    void AppendRing(Gdiplus::GraphicsPath* out, const std::vector<Gdiplus::PointF>& corners, double inset,
                    bool reverse) const;
    void FillFace(Gdiplus::Graphics* g, const std::vector<Gdiplus::PointF>& face, const CTextureProp& texture,
                  double faceAngle, const Gdiplus::RectF& area, double zoom, bool aboutFace);
    void FillPathTextured(Gdiplus::Graphics* g, Gdiplus::GraphicsPath* path, const CTextureProp& texture,
                          double addedAngle, const Gdiplus::RectF& area, double zoom, bool aboutFace);
    void DrawDome(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath* outline, int light);
    void DrawEllipseFootprint(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath* outline, const Gdiplus::RectF& bounds,
                              const Gdiplus::RectF& area, double zoom);
    void DrawFootprint(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath* outline, const std::vector<Gdiplus::PointF>& p,
                       const Gdiplus::RectF& area, double zoom);

    int m_shapeType = kRectangle;
    bool m_buildingRotate = false;
    // The wing depth the drawing began with (-1 outside a drawing; kept
    // after the commit until the next Reset gives it back to the record).
    int m_drawnWing = -1;
};
