// A wall tower: a square, circle or regular polygon standing on a city
// wall, its host. It has no free geometry: its outline (the item path) is
// built about its position from its shape, the Size of its record and the
// wall segment nearest to it, and turned with that segment. Every move,
// transform, record or change of the wall places it again, so it slides
// along its wall and keeps its size under any matrix.
//
// Besides its record it keeps the tool settings it was placed with (the
// polygon's sides), a copy of its wall's record and a link to the wall (not
// owned, never stored: the wall that holds it sets it).
//
// The item: placement, bounds, moves, records and the archive
// (WallTowerItem.cpp); its drawing with roof and edge
// (WallTowerDrawing.cpp).
#pragma once

#include "items/base/HostedItem.h"
#include "items/citywall/CityWallProperties.h"
#include "items/walltower/WallTowerProperties.h"
#include "items/walltower/WallTowerToolSettings.h"

class CWallTowerItem : public THostedItem<CWallTowerItem, CWallTowerProperties, ItemType::WallTower> {
    using Base = THostedItem<CWallTowerItem, CWallTowerProperties, ItemType::WallTower>;

public:
    // Taken by the parent's AddWallTowerChild.
    CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty, int /*rootIndex*/,
                        int /*parentIndex*/) const override
    {
        return parent.AddWallTowerChild(*this, context, dirty);
    }
    // Outline shapes (the tool's DrawShape).
    static constexpr int kSquare = 0;
    static constexpr int kRound = 1;
    static constexpr int kPolygon = 2;
    static constexpr int kMinSides = 3;
    static constexpr int kMaxSides = 8;

    // The default records, no host, no position, an empty outline, the tool's
    // default settings; no resize or rotate handles.
    CWallTowerItem();
    // The outline, position, rotation, records, shape and tool settings of
    // other; no host.
    CWallTowerItem(const CWallTowerItem& other);
    CWallTowerItem& operator=(const CWallTowerItem& other);
    ~CWallTowerItem() override;

    // --- Placement on the wall.
    // The wall that holds the tower, else the item's parent; kept when
    // neither answers. Returns it.
    CItem* FindHost();
    // Snaps to the nearest segment of hostPath's flattened figures (the
    // closing segment of a closed figure left out, a tie going to the
    // earlier one): the position becomes the nearest point of it and the
    // outline, turned with the segment, is appended to out. Nothing without
    // a segment.
    void PlaceOnHostPath(Gdiplus::GraphicsPath* out, const Gdiplus::GraphicsPath* hostPath,
                         const Gdiplus::PointF& target);
    // The segment of hostPath's flattened figures nearest to target, as
    // PlaceOnHostPath picks it: a to b, at the squared distance given. False
    // without a segment.
    static bool FindNearestHostSegment(const Gdiplus::GraphicsPath* hostPath, const Gdiplus::PointF& target,
                                       Gdiplus::PointF& a, Gdiplus::PointF& b, double& distanceSquared);
    // PlaceOnHostPath on the host's path, then the box; nothing without a
    // host.
    void RebuildOnHost(Gdiplus::GraphicsPath* out, const Gdiplus::PointF& target);
    // The wall's record after its path or record changed: taken in, then
    // the tower is placed again. A placement that finds no wall keeps the
    // outline it had.
    void ApplyHostProperties(const CCityWallProperties& wall);
    const CCityWallProperties& GetHostProperties() const { return m_hostProperties; }

    // --- Committing with the wall tower tool.
    // The texture library and cache cell given, placed at the click, a new
    // id, the box and the picture.
    void CompleteCreation(const CCreationContext& context) override;
    // The click (or the hover) left a point to place the tower at.
    bool HasStrokeStart() const;
    void SetShape(int shape);
    int GetShape() const { return m_shape; }
    // The direction of the wall segment under the tower, in degrees.
    double GetRotation() const { return m_rotation; }
    // The base's, then the shape of the record's DrawShape (0 to 2).
    void ApplyToolSettings(const CToolSettings& settings) override;

    // --- Bounds, hit tests, moves.
    // The bounds of path grown by the edge's Size when the edge shows, x
    // and y truncated towards zero, width and height rounded up.
    Gdiplus::RectF GetPathBounds(const Gdiplus::GraphicsPath* path) const;
    Gdiplus::RectF GetBounds(bool unrotated) override;
    Gdiplus::RectF GetOutlineBounds(bool unrotated) override { return GetBounds(unrotated); }
    // The outline appended to out; with the edge shown every figure of out
    // becomes the outline of its band (the edge's Size + 2 wide).
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    // An in-progress tower with a point to be placed at counts one point.
    int GetPointCount() override;
    // The position moves to p; the outline follows at the next placement.
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override;
    // 1 inside the bounds (left and top edges in, right and bottom out),
    // else 0; never the rotate handle.
    int HitBoxHandle(const Gdiplus::PointF& p, bool& onRotate) override;
    // The cursor inside the outline's first figure.
    bool HitTestAtCursor(const CViewContext& context) override;
    // The tower itself (part 0) when HitTest holds at p.
    CItem* HitItem(const Gdiplus::PointF& p, int typeCode, CItem* preferred) override;
    CItem* HitItemPart(const Gdiplus::PointF& p, const Gdiplus::PointF& q, int typeCode, int& part) override;
    // The position moves by m; a tower of the map then snaps onto its wall
    // again. Returns the union of the bounds before and after.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    Gdiplus::RectF Drag(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                        bool dragInProgress) override;

    // --- Records and the archive.
    // A wall tower record (nothing when equal or locked; a rename without a
    // new placement; the wall redrawn when the footprint changed), or a
    // city wall record, whose colour, roof, texture and outer edge the tower
    // takes.
    bool ApplyProperties(const CItemProperties* properties) override;
    // "WallTower": the base, the outline and base path, from format 0.27 on
    // the shape ("Type"), then the position, from 0.27 on the rotation
    // ("Angle"), and the record. A polygon tower read takes its side count
    // from its outline.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

    // --- Drawing (WallTowerDrawing.cpp).
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // Whether a roof face looking in the direction (degrees, see
    // CUtilities::GetAngle) lies away from the roof's light.
    bool IsShadedSide(double faceAngle) const;

private:
    void CopyTowerFields(const CWallTowerItem& other);
    // The box about the bounds, turned by the item's angle.
    void RefitBox();
    // The outline placed anew at target on the host; false, with the
    // outline kept, when there is no host or no segment.
    bool PlaceAgain(const Gdiplus::PointF& target);
    // The outline drawn (device units): the roof lines in the roof colour.
    void DrawRoofLines(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath* outline, double zoom);
    // The roof faces textured by their direction and shaded away from the
    // light, or a round tower's texture and shade.
    void DrawRoofFaces(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath* outline, const Gdiplus::RectF& area,
                       double zoom);
    // A round tower's texture: wrapped about it, or turned by the item's
    // angle.
    void DrawRoundTexture(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath* outline, const Gdiplus::RectF& area,
                          double zoom);
    void DrawWrappedTexture(Gdiplus::Graphics* g, const Gdiplus::GraphicsPath* outline, const Gdiplus::RectF& area,
                            double zoom);

    CCityWallProperties m_hostProperties;
    int m_shape = kSquare;
    double m_rotation = 0;
    // The bounds of the outline as last measured, kept until the outline
    // (its stamp) or the wall edge changes: a wall's bounds ask every tower
    // for its own at each rebuild of the map's picture.
    struct MeasuredBounds {
        uint64_t stamp = 0;
        bool edge = false;
        double edgeSize = 0;
        Gdiplus::RectF bounds;
    };
    MeasuredBounds m_measured;
};
