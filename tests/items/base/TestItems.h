// Concrete item types for the tests of the item base: the base itself has no
// path. CTestOpenItem is an open path (a road), CTestClosedItem a closed
// outline (a region). Both keep their item path, a properties record and a
// stroke width, report bounds as the outline grown by half the stroke, and
// record a drawn extent when drawn.
#pragma once

#include "records/ItemTypes.h"
#include "items/base/Item.h"
#include "records/ItemProperties.h"
#include "records/ToolSettings.h"

#include <memory>
#include <vector>

namespace qlmtest {

// Gives the item base a path and lets tests set or read its inner state. The overridden queries
// answer from plain fields that the setters fill, while Draw and RebuildComposite mainly record
// that they were called. Most setters write inherited fields directly and update nothing derived
// from them, so a test that changes the geometry rebuilds what it needs itself, as MakeRectItem
// does with the selection box. The two derived classes only fix the geometry kind and the type.
class CTestPathItem : public CItem {
public:
    // The kind and type are inherited fields, which a constructor can't name in its initializer
    // list, so they are assigned in the body.
    CTestPathItem(int geometryKind, ItemType type)
    {
        m_geometryKind = geometryKind;
        m_type = static_cast<int>(type);
        m_canBlockLight = true;
    }
    // Written out because the unique_ptr path rules out the implicit copy. Members not named here
    // or in CopyOwnFields, such as the properties record, tool settings, fill, branch sizes and
    // counters, start at their initial values in the copy.
    CTestPathItem(const CTestPathItem& other) : CItem(other), m_path(CopyOf(other.m_path.get()))
    {
        m_type = other.m_type;
        m_canBlockLight = other.m_canBlockLight;
        CopyOwnFields(other);
    }
    CTestPathItem& operator=(const CTestPathItem& other)
    {
        if (this != &other) {
            CItem::operator=(other);
            // The assignment frees the old path, so a pointer taken earlier from GetPath is no
            // longer valid.
            m_path = CopyOf(other.m_path.get());
            CopyOwnFields(other);
        }
        return *this;
    }

    CItem* Clone() const override
    {
        // The constructor passes on kind and type and the assignment brings the rest. The result
        // is a plain CTestPathItem even for a derived item, and the caller owns it.
        auto* copy = new CTestPathItem(m_geometryKind, static_cast<ItemType>(m_type));
        *copy = *this;
        return copy;
    }

    Gdiplus::GraphicsPath* GetPath() override { return m_path.get(); }
    CItemProperties* GetProperties() override { return &m_properties; }
    // Null until SetTools has been called, so a test can have an item with or without settings of
    // its own.
    CToolSettings* GetToolSettings() override { return m_hasTools ? &m_tools : nullptr; }
    double GetStrokeWidth() override { return m_stroke; }
    Gdiplus::RectF GetExtraExtent() override { return m_extra; }
    Gdiplus::RectF GetBounds(bool unrotated) override
    {
        Gdiplus::RectF r = GetOutlineBounds(unrotated);
        // Inflate moves every side outwards by half the stroke: an outline at (10, 10) sized 20 by
        // 20 with stroke 4 gives (8, 8) sized 24 by 24.
        r.Inflate(static_cast<float>(m_stroke / 2), static_cast<float>(m_stroke / 2));
        return r;
    }
    // The point plays no part: the answer is whatever SetHitFigure stored, or -1 before that.
    int HitSubpath(const Gdiplus::PointF& p) override { return m_hitFigure; }
    std::vector<int> GetBranchSizes() override { return m_sizes; }
    std::vector<int> GetBranchEndSizes() override { return m_endSizes; }
    void SetBranchSizes(const std::vector<int>& sizes) override { m_sizes = sizes; }
    void SetBranchEndSizes(const std::vector<int>& sizes) override { m_endSizes = sizes; }
    void RebuildComposite(bool, const wxString&, bool, const Gdiplus::RectF&) override { ++m_composites; }
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override
    {
        ++m_draws;
        m_lastDrawQuick = quick;
        m_lastDrawIntoCache = intoCache;
        // Recorded before the check on graphics, so a call with null still counts as a draw and
        // sets the extent.
        m_drawnExtent = GetBounds(false);
        // A fill of 0 means paint nothing. Any other value floods a large square from the origin
        // instead of the outline, so a test can tell by the pixels that this item was drawn.
        if (graphics && m_fill != 0) {
            Gdiplus::SolidBrush brush{Gdiplus::Color(m_fill)};
            graphics->FillRectangle(&brush, 0, 0, 100000, 100000);
        }
    }

    // --- Test access.
    void SetPathPoints(const std::vector<Gdiplus::PointF>& points, bool close)
    {
        // Only the item path is replaced; the base path keeps its old content, unlike in SetRect
        // and SetFigures, which set both.
        m_path->Reset();
        m_path->AddLines(points.data(), static_cast<int>(points.size()));
        if (close)
            m_path->CloseFigure();
    }
    void SetRect(float x, float y, float w, float h)
    {
        m_path->Reset();
        m_path->AddRectangle(Gdiplus::RectF(x, y, w, h));
        m_basePath->Reset();
        m_basePath->AddRectangle(Gdiplus::RectF(x, y, w, h));
    }
    // The item path and the base path from figures written as point lists
    // with type strings: 'S' start, 'L' line, 'B' Bezier, 'c' after a
    // letter closes the figure there.
    using Figure = std::pair<std::vector<Gdiplus::PointF>, const char*>;
    static void BuildFigures(Gdiplus::GraphicsPath& path, const std::vector<Figure>& figures)
    {
        path.Reset();
        for (const auto& [points, kinds] : figures) {
            // Each letter except 'c' stands for one point, and 'c' only adds the close flag to the
            // type before it. "SLLc" with three points gives 0, 1 and 1 with the flag. The letters
            // other than 'c' must therefore match the points in number, and 'c' can't come first.
            std::vector<Gdiplus::BYTE> types;
            for (const char* k = kinds; *k; ++k) {
                if (*k == 'c')
                    types.back() |= Gdiplus::PathPointTypeCloseSubpath;
                else
                    types.push_back(*k == 'S' ? 0 : *k == 'L' ? 1 : 3);
            }
            Gdiplus::GraphicsPath figure(points.data(), types.data(), static_cast<int>(points.size()));
            // With false each figure stays separate; true would join its start to the end of the
            // figure before it.
            path.AddPath(&figure, false);
        }
    }
    void SetFigures(const std::vector<Figure>& figures, const std::vector<Figure>& baseFigures)
    {
        BuildFigures(*m_path, figures);
        BuildFigures(*m_basePath, baseFigures);
    }
    void SetStroke(double width) { m_stroke = width; }
    void SetExtra(const Gdiplus::RectF& extra) { m_extra = extra; }
    void SetFill(Gdiplus::ARGB fill) { m_fill = fill; }
    void SetHitFigure(int figure) { m_hitFigure = figure; }
    void SetSelectedFlag(bool selected) { m_selected = selected; }
    void SetCurrentSubpath(int figure) { m_currentSubpath = figure; }
    void SetCachedBounds(const Gdiplus::RectF& r) { m_cachedBounds = r; }
    void SetOutlineDirty(bool dirty) { m_outlineDirty = dirty; }
    void SetDrawnExtentTo(const Gdiplus::RectF& r) { m_drawnExtent = r; }
    void SetGrabbedPoint(const Gdiplus::PointF& p) { m_grabbedPoint = p; }
    void SetLocalSegment(int start, int end)
    {
        m_grabbedSegmentLocalStart = start;
        m_grabbedSegmentLocalEnd = end;
    }
    void SetGrabbedSegment(int start, int end, int figure)
    {
        // The local pair gets the same values as the other one; a test that needs them to differ
        // calls SetLocalSegment afterwards.
        m_grabbedSegmentStart = m_grabbedSegmentLocalStart = start;
        m_grabbedSegmentEnd = m_grabbedSegmentLocalEnd = end;
        m_grabbedSubpath = figure;
    }
    void SetDragOperationTo(uint8_t operation) { m_dragOperation = operation; }
    void SetCanBlockLight(bool can) { m_canBlockLight = can; }
    void SetPendingBezierStart(const Gdiplus::PointF& p) { m_pendingBezier.SetPoint(0, p); }
    Gdiplus::PointF GetPendingBezierStart() const { return m_pendingBezier.GetPoint(0); }
    const std::vector<Gdiplus::PointF>& GetStrokePoints() const { return m_strokePoints; }
    std::vector<Gdiplus::PointF>& StrokePoints() { return m_strokePoints; }
    // The item holds tool settings of its own (GetToolSettings) once set.
    void SetTools(const CToolSettings& tools)
    {
        m_tools = tools;
        m_hasTools = true;
    }
    void SetDrawPointTo(const Gdiplus::PointF& p) { m_drawPoint = p; }
    void SetGeometryKind(int kind) { m_geometryKind = kind; }
    void SetTypeCode(ItemType type) { m_type = static_cast<int>(type); }
    // Sets the number alone; neither path is turned to match.
    void SetAngleDirect(double angle) { m_angle = angle; }
    CBezierSegment& Pending() { return m_pendingBezier; }
    CBezierSegment& Previous() { return m_secondaryBezier; }
    int RecentCount() const { return m_recentPointCount; }
    Gdiplus::PointF Recent(int k) const { return m_recentPoints[k]; }
    std::vector<FractalVariant>& Variants() { return m_fractalVariants; }
    void SetRing(const std::vector<FractalVariant>& variants, int pos, int stop)
    {
        m_fractalVariants = variants;
        m_fractalVariantPos = pos;
        m_fractalVariantStop = stop;
    }
    bool RotateHandleHot() const { return m_rotateHandleHot; }
    CViewContext& Context() { return m_viewContext; }
    CItemProperties& Properties() { return m_properties; }
    int Draws() const { return m_draws; }
    int Composites() const { return m_composites; }
    bool LastDrawQuick() const { return m_lastDrawQuick; }
    bool LastDrawIntoCache() const { return m_lastDrawIntoCache; }

private:
    // A null source gives an empty path, never null. The setters rely on this, as they use m_path
    // without checking it.
    static std::unique_ptr<Gdiplus::GraphicsPath> CopyOf(const Gdiplus::GraphicsPath* source)
    {
        auto path = std::make_unique<Gdiplus::GraphicsPath>();
        if (source)
            path->AddPath(source, false);
        return path;
    }
    // Shared by the copy constructor and the assignment, so a new field that copies and clones
    // must keep belongs here.
    void CopyOwnFields(const CTestPathItem& other)
    {
        m_selected = other.m_selected;
        m_position = other.m_position;
        m_stroke = other.m_stroke;
        m_extra = other.m_extra;
    }

    std::unique_ptr<Gdiplus::GraphicsPath> m_path = std::make_unique<Gdiplus::GraphicsPath>();
    CItemProperties m_properties;
    CToolSettings m_tools;
    bool m_hasTools = false;
    double m_stroke = 0;
    Gdiplus::RectF m_extra{0, 0, 0, 0};
    Gdiplus::ARGB m_fill = 0;
    int m_hitFigure = -1;
    std::vector<int> m_sizes;
    std::vector<int> m_endSizes;
    int m_draws = 0;
    int m_composites = 0;
    bool m_lastDrawQuick = false;
    bool m_lastDrawIntoCache = false;
};

// Adds no state, so a clone loses nothing but the class: a dynamic_cast of it to CTestOpenItem
// gives null.
class CTestOpenItem : public CTestPathItem {
public:
    CTestOpenItem() : CTestPathItem(GEOMETRY_OPEN, ItemType::Road) {}
};

class CTestClosedItem : public CTestPathItem {
public:
    CTestClosedItem() : CTestPathItem(GEOMETRY_CLOSED, ItemType::Region) {}
};

// Two curves meeting at the anchor (30, 0): handles (10, -10), (20, -10),
// then (40, 10), (50, 10), ending at (60, 0).
inline const CTestPathItem::Figure kTwoCurves{{{0, 0}, {10, -10}, {20, -10}, {30, 0}, {40, 10}, {50, 10}, {60, 0}},
                                              "SBBBBBB"};

// The points of a path (none for null).
inline std::vector<Gdiplus::PointF> PointsOf(const Gdiplus::GraphicsPath* path)
{
    // The points come back by value, so a test can keep them and compare after changing the path.
    return path ? path->GetPoints() : std::vector<Gdiplus::PointF>();
}
inline std::vector<Gdiplus::PointF> PointsOf(const Gdiplus::GraphicsPath& path)
{
    return path.GetPoints();
}

// A closed item holding the rectangle (x, y, w, h), its selection box built.
inline std::unique_ptr<CTestClosedItem> MakeRectItem(float x, float y, float w, float h, double stroke = 0)
{
    auto item = std::make_unique<CTestClosedItem>();
    item->SetRect(x, y, w, h);
    item->SetStroke(stroke);
    // Comes last, once outline and stroke are set. Neither setter rebuilds the box, so a test that
    // changes them later has to call this again.
    item->RebuildSelectionBox();
    return item;
}

}  // namespace qlmtest
