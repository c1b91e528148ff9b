// The cutting line of the partition tool. It is never part of the map: the
// document owns one, and the view feeds it the tool's clicks while a line is
// drawn across the item being cut (its target) and draws it among the
// in-progress items.
//
// Its position is the start point ((-1, -1) while no line is started), its
// line path the line as drawn and its base path the points placed, the start
// point first. A point within 0.5 of the last point in both coordinates is
// ignored. A closed area, pool, structure or plot is cut with straight
// segments whatever the pen.
#pragma once

#include "items/base/Item.h"
#include "items/plot/PartitionToolSettings.h"

#include <memory>

class CPartitionItem : public CItem {
public:
    CPartitionItem();
    CPartitionItem(const CPartitionItem& other);
    CPartitionItem& operator=(const CPartitionItem& other);

    CItem* Clone() const override { return new CPartitionItem(*this); }
    // The line as drawn.
    Gdiplus::GraphicsPath* GetPath() override { return m_line.get(); }
    Gdiplus::GraphicsPath* GetLinePath() { return m_line.get(); }
    CToolSettings* GetToolSettings() override { return &m_settings; }
    const CPartitionToolSettings& GetSettings() const { return m_settings; }
    // The base's handling, then a copy of a partition tool record.
    void ApplyToolSettings(const CToolSettings& settings) override;
    // Takes the record; a new pen drops the pending Bezier segment and
    // restarts the freehand buffer from the last point.
    void SetToolSettings(const CPartitionToolSettings& settings);

    // The item being cut; null while no line is started. Not owned.
    CItem* Target = nullptr;
    // A closed area, pool, structure or plot: cut with straight segments.
    bool IsStraightOnlyTarget() const;

    // The first point becomes the start point; later ones extend the line by
    // the pen (a Bezier waits for its handle, the others add lines).
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    // The line in a grey pen 2 pixels wide with its points marked, the start
    // point larger, and the rubber band from the last point to the pointer.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    Gdiplus::RectF GetBounds(bool unrotated) override;

    // No start point, no target, both paths empty, the freehand buffer empty.
    void Reset();
    void ResetDrawing() override { Reset(); }

private:
    std::unique_ptr<Gdiplus::GraphicsPath> m_line;
    CPartitionToolSettings m_settings;
};
