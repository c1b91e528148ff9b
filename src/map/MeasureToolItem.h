// The item behind the Measure tool. It is never part of the map: the
// document owns one for its whole life, and the view feeds it clicks and
// pointer positions while the tool is active. In Draw Mode it holds the
// measuring path the user clicks (its drawn path, mirrored by the measured
// path); in Select Mode the measured path is the outline of the item last
// clicked. It draws nothing yet (CItem::Draw), neither the path nor a label.
#pragma once

#include "map/MapSettings.h"
#include "items/base/Item.h"
#include "map/MeasureToolSettings.h"

#include <memory>

class CMeasureToolItem : public CItem {
public:
    CMeasureToolItem();
    CMeasureToolItem(const CMeasureToolItem& other);
    CMeasureToolItem& operator=(const CMeasureToolItem& other);

    CItem* Clone() const override { return new CMeasureToolItem(*this); }
    Gdiplus::GraphicsPath* GetPath() override { return m_path.get(); }
    CToolSettings* GetToolSettings() override { return &m_settings; }
    // The base's handling, then a copy of a measure tool record.
    void ApplyToolSettings(const CToolSettings& settings) override;
    // The first point becomes the start; each later one adds a straight
    // segment from the last point to the drawn and the measured path. A
    // point within 0.5 of the last one in both coordinates is ignored.
    void AddDrawingPoint(const Gdiplus::PointF& p) override;

    // The map's size, units and scale, for converting what is measured.
    void SetMapSettings(const CMapSettings& settings) { m_mapSettings = settings; }
    const CMapSettings& GetMapSettings() const { return m_mapSettings; }
    const CMeasureToolSettings& GetSettings() const { return m_settings; }

    // Measures an item: the measured path is emptied and, with a path,
    // becomes a copy of it with the item's geometry kind (open paths are
    // measured by length, closed ones also by area) and type; the point
    // clicked is kept either way.
    void SetMeasuredItem(const Gdiplus::GraphicsPath* path, int geometryKind, int itemType,
                         const Gdiplus::PointF& point);
    const Gdiplus::GraphicsPath* GetMeasuredPath() const { return m_measured.get(); }
    int GetMeasuredKind() const { return m_measuredKind; }
    int GetMeasuredType() const { return m_measuredType; }
    Gdiplus::PointF GetMeasuredPoint() const { return m_measuredPoint; }

    // A traced section of an outline joins the measuring path (the drawn
    // and the measured path); an empty section, or one with no start point
    // before it, changes nothing.
    void AppendSection(Gdiplus::GraphicsPath* section);
    // Nothing drawn, nothing measured; the settings stay.
    void Reset();

private:
    // The paths (deep copies), the records, the measured item and the start.
    void CopyOwnFields(const CMeasureToolItem& other);

    std::unique_ptr<Gdiplus::GraphicsPath> m_path;
    std::unique_ptr<Gdiplus::GraphicsPath> m_measured;
    CMeasureToolSettings m_settings;
    CMapSettings m_mapSettings;
    int m_measuredKind = 0;
    int m_measuredType = 0;
    Gdiplus::PointF m_measuredPoint{-1, -1};
};
