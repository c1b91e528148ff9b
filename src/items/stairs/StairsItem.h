// Stairs drawn along a path, or spiral and platform stairs placed by a
// series of clicks.
// The item: its type and geometry kind, its own path and record, copying,
// its record in the archive, the bounds of its path and committing a drawing
// (see items/base/ChildItem.h), and the placement of spiral and platform
// stairs. It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CStairsProperties : public TChildProperties<CStairsProperties, ItemType::Stairs> {};

class CStairsItem : public TChildItem<CItem, CStairsItem, CStairsProperties, ItemType::Stairs, GEOMETRY_OPEN> {
public:
    // The placement steps of spiral and platform stairs.
    static constexpr int kNothingPlaced = 0;
    static constexpr int kCentreSet = 1;
    static constexpr int kSizeSet = 2;
    static constexpr int kStartAngleSet = 3;
    static constexpr int kComplete = 4;
    // The width of the stairs by default (map units).
    static constexpr int kDefaultWidth = 40;

    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; spiral and platform stairs take the whole outer
    // ellipse of their arc as their path.
    void CompleteCreation(const CCreationContext& context) override;

    // The tool's record, then its kind becomes the item's.
    void ApplyToolSettings(const CToolSettings& settings) override;
    // Stairs along a path take the point as any open item does; spiral and
    // platform stairs take one placement step: the centre, the size (at
    // least the stair width from the centre each way, never above it), the
    // start angle, then the swept angle (0 to 2 pi), each angle the
    // direction of the point seen from the centre; a complete placement
    // takes nothing more.
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    // Empty for the next drawing (TChildItem::Reset), the placement back at
    // its start; the kind stays.
    void Reset();

    int GetPlacementState() const { return m_placementState; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    Gdiplus::PointF GetCentre() const { return m_centre; }
    Gdiplus::PointF GetRadiusPoint() const { return m_radiusPoint; }
    double GetStartAngle() const { return m_startAngle; }
    double GetSweepAngle() const { return m_sweepAngle; }
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    // The direction of q seen from the centre, in the screen's clockwise
    // sense, in [-3 pi / 2, pi / 2).
    double DirectionTo(const Gdiplus::PointF& q) const;

private:
    int m_kind = 0;
    int m_placementState = kNothingPlaced;
    int m_width = kDefaultWidth;
    Gdiplus::PointF m_centre{0, 0};
    Gdiplus::PointF m_radiusPoint{-1, -1};
    double m_startAngle = 0;
    double m_sweepAngle = 2 * 3.14159265358979323846;
};
