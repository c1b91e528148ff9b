// The cutting line of the partition tool. It is never part of the map: the
// document owns one, and the view feeds it the tool's clicks while a line is
// drawn across the item being cut (its target) and draws it among the
// in-progress items.
//
// Its position is the start point ((-1, -1) while no line is started), its
// path the line as drawn in the pen of its record (Fractal, Bezier curve,
// Bezier fractal, Line or Freehand) and its base path straight segments
// through the points placed, the start point first. A point within 0.5 of
// the last point in both coordinates is ignored. A closed area, pool,
// structure or plot is cut with straight segments whatever the pen.
#pragma once

#include "items/base/Item.h"
#include "items/plot/PartitionToolSettings.h"

#include <memory>

class CPartitionItem : public CItem {
public:
    // The line on screen: grey, the same width in pixels at every zoom.
    static constexpr Gdiplus::ARGB kLineColor = 0xFF969696;
    static constexpr int kLineWidth = 5;

    CPartitionItem();
    CPartitionItem(const CPartitionItem& other);
    CPartitionItem& operator=(const CPartitionItem& other);
    ~CPartitionItem() override;

    CItem* Clone() const override { return new CPartitionItem(*this); }
    // The line as drawn.
    Gdiplus::GraphicsPath* GetPath() override { return m_line.get(); }
    CToolSettings* GetToolSettings() override { return &m_settings; }
    const CPartitionToolSettings& GetSettings() const { return m_settings; }
    CPartitionToolSettings CopyToolSettings() const { return m_settings; }
    // The base's handling (a new pen drops the pending Bezier segment and
    // restarts the freehand buffer from the last point), then a copy of a
    // partition tool record, style record and all.
    void ApplyToolSettings(const CToolSettings& settings) override;
    void SetToolSettings(const CPartitionToolSettings& settings);

    // The item being cut; null while no line is started. Not owned: set
    // it with SetTarget, which keeps its id and type, so that a target the
    // map no longer holds is known by its id (TargetId) and the line never
    // reads it.
    CItem* Target = nullptr;
    void SetTarget(CItem* target);
    int32_t GetTargetId() const { return m_targetId; }
    // A closed area, pool, structure or plot: cut with straight segments.
    bool IsTargetClosedShape() const;
    // The pen the line is drawn with: Line across a closed shape, else the
    // record's.
    int EffectivePen() const;

    // The first point becomes the start point; later ones extend the line by
    // the pen: Freehand smooths every fourth point into a curve, Fractal
    // lays a fractal edge (cut into pieces of about 100 units with Auto
    // Segment), a Bezier waits for its handle, Line adds straight lines.
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    // DrawLine.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // The line and the part still being drawn towards the pointer, in the
    // grey pen with round caps and joins; the drawn extent follows.
    void DrawLine(Gdiplus::Graphics* graphics, double zoom);
    Gdiplus::RectF GetBounds(bool unrotated) override;

    // No start point, no target, both paths and every traced point empty,
    // the freehand buffer restarted; the record stays.
    void Reset();
    void ResetDrawing() override { Reset(); }

private:
    std::unique_ptr<Gdiplus::GraphicsPath> m_line;
    CPartitionToolSettings m_settings;
    int32_t m_targetId = 0;
    int32_t m_targetType = 0;
};
