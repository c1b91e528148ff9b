// The item behind the Measure tool. It is never part of the map: the
// document owns one for its whole life, and the view feeds it clicks and
// pointer positions while the tool is active and draws it among its
// temporary items.
//
// Draw Mode: the clicks make the measuring path (straight segments, or
// sections traced along an outline with Following); each vertex is labelled
// with its segment's length and the running total, and a live segment runs
// from the last vertex to the pointer. Select Mode: the measured path is the
// outline of the item last clicked; each figure is labelled with its length
// and, for closed outlines, its area with the holes taken out.
//
// Lengths are measured in map pixels and shown in the unit of the settings,
// converted with the map's resolution or world scale; a scale that is no
// usable number shows pixels.
#pragma once

#include "items/base/Item.h"
#include "map/MapSettings.h"
#include "map/MeasureToolSettings.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The fill and the outline of the rounded box behind every measurement
// label.
inline constexpr Gdiplus::ARGB MeasureLabelFillColor = 0x78FFFFFF;
inline constexpr Gdiplus::ARGB MeasureLabelOutlineColor = 0xC8000000;

class CMeasureToolItem : public CItem {
public:
    CMeasureToolItem();
    CMeasureToolItem(const CMeasureToolItem& other);
    CMeasureToolItem& operator=(const CMeasureToolItem& other);
    ~CMeasureToolItem() override;

    CItem* Clone() const override { return new CMeasureToolItem(*this); }
    // The measuring path in Draw Mode, the measured outline in Select Mode.
    Gdiplus::GraphicsPath* GetPath() override;
    CToolSettings* GetToolSettings() override { return &m_settings; }
    // The base's handling, then a copy of a measure tool record.
    void ApplyToolSettings(const CToolSettings& settings) override;
    // The first point becomes the start; each later one adds a straight
    // segment from the last point to the drawn and the measured path. A
    // point within 0.5 of the last one in both coordinates (both ends
    // included) is ignored.
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    // The measurement at the zoom (map point p at p x zoom): see the
    // file comment. Labels that lie wholly outside the graphics' visible
    // clip are not laid out; the drawn extent still covers them.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;

    // The map's size, units and scale, for converting what is measured.
    void SetMapSettings(const CMapSettings& settings) { m_mapSettings = settings; }
    const CMapSettings& GetMapSettings() const { return m_mapSettings; }
    const CMeasureToolSettings& GetSettings() const { return m_settings; }

    // Measures an item: the measured path is emptied and, with a path,
    // becomes a copy of it with the item's geometry kind (open paths are
    // measured by length, closed ones also by area) and type; the point
    // clicked is kept either way. Without a path the kind and type stay.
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
    void ResetDrawing() override { Reset(); }

    // What the labels say, as Draw writes them. Draw Mode: one label per
    // vertex after the start, then one at the pointer when it is set. Select
    // Mode: one per figure of the measured path (none for a point-anchored
    // item).
    std::vector<std::wstring> GetLabelTexts();
    // A length (map pixels) or an area (square map pixels) in the unit of
    // the settings, and that unit's text ("px", "in", "cm", "mm" or the
    // map's world unit). A resolution or map unit that is no positive
    // number gives pixels; an unknown unit leaves the number as it is with
    // no unit text.
    double ConvertLength(double pixels) const;
    double ConvertArea(double squarePixels) const;
    wxString GetUnitText() const;

private:
    // A vertex of the measuring path: where it lies, the index of the
    // measuring path's point where its segment starts, and the length along
    // the path from the start to it.
    struct Vertex {
        Gdiplus::PointF At;
        int SegmentStart = 0;
        double Total = 0.0;
    };
    // A figure of the measured outline, measured once per measured item.
    struct Figure {
        double Length = 0.0;
        double Area = 0.0;  // with the figures inside it taken out; holes 0
        bool Hole = false;
        Gdiplus::PointF Anchor;  // its point nearest the click
    };
    struct Label {
        std::wstring Text;
        Gdiplus::PointF Anchor;  // in screen coordinates
    };
    // A label drawn once: its picture and its box, both placed relative to
    // the label's anchor.
    struct LabelPicture {
        std::unique_ptr<Gdiplus::Bitmap> Picture;
        Gdiplus::PointF Offset;  // of the picture's top left corner
        Gdiplus::RectF Box;
    };

    // The paths (deep copies), the records, the measured item and the start.
    void CopyOwnFields(const CMeasureToolItem& other);
    // The vertex that ends the segment appended from the point at start.
    void AddVertex(const Gdiplus::PointF& at, int start);
    // The length of the live segment from the last vertex to the pointer.
    double GetLiveLength();
    // The figures of the measured path with their lengths, areas and label
    // anchors (areaLabels: a closed outline), kept until the path changes.
    const std::vector<Figure>& GetFigures();
    bool HasAreaLabels() const;
    std::vector<Label> CollectLabels(double zoom);
    std::wstring DrawModeText(double segment, double total) const;
    std::wstring SelectModeText(const Figure& figure, bool area) const;
    // The scale from map pixels to the unit; false for pixels.
    bool GetUnitScale(double& perPixel) const;
    // The label's text below the anchor (rounded to whole pixels) over its
    // rounded box; returns the box. Labels are drawn from pictures kept by
    // their text: a hover redraws the labels of every vertex.
    Gdiplus::RectF DrawLabel(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::PointF& anchor);

    std::unique_ptr<Gdiplus::GraphicsPath> m_path;
    std::unique_ptr<Gdiplus::GraphicsPath> m_measured;
    CMeasureToolSettings m_settings;
    CMapSettings m_mapSettings;
    int m_measuredKind = 0;
    int m_measuredType = 0;
    Gdiplus::PointF m_measuredPoint{-1, -1};
    std::vector<Vertex> m_vertices;
    std::vector<Figure> m_figures;
    bool m_figuresValid = false;
    std::unordered_map<std::wstring, LabelPicture> m_labelPictures;  // never copied
    Gdiplus::ARGB m_lineColor = 0xFFFFFFFF;
    int m_lineWidth = 5;
};
