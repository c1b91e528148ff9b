// Children for the landmass tests whose hit test is their shape, so that the
// tests do not depend on what each type's own hit test will become: a closed
// item is hit inside its outline, an open one within 3 units of its line, a
// point item inside the bounds of its path. Their bounds are their path's:
// a region or boundary stand-in has its outline and soft edge hidden, which
// paint beyond the path (and keeps them hidden through the clipboard and the
// archive, whose copies are plain items of the type).
#pragma once

#include "items/landmass/LandmassItem.h"
#include "items/region/BoundaryItem.h"
#include "items/region/BoundaryProperties.h"
#include "items/region/RegionItem.h"
#include "items/region/RegionProperties.h"
#include "render/Utilities.h"
#include "records/LayerNode.h"
#include "records/ToolSettings.h"

#include <deque>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

namespace qlmtest {

// Hides what a region or boundary paints beyond its path (its outline and
// soft edge), so that its bounds are its path's; other items stay as they are.
template <class T>
void HideEdgesBeyondPath(T& item)
{
    if constexpr (std::is_base_of_v<CRegionItem, T> || std::is_base_of_v<CBoundaryItem, T>) {
        using Record = std::conditional_t<std::is_base_of_v<CRegionItem, T>, CRegionProperties, CBoundaryProperties>;
        Record record = *static_cast<Record*>(item.GetProperties());
        COutlineProp outline = record.GetOutline();
        outline.SetShow(false);
        record.SetOutline(outline);
        if constexpr (std::is_base_of_v<CRegionItem, T>) {
            CSoftEdgeProp edge = record.GetSoftEdge();
            edge.SetShow(false);
            record.SetSoftEdge(edge);
        }
        item.ApplyProperties(&record);
    }
}

template <class Base>
class THitChild : public Base {
public:
    THitChild() { HideEdgesBeyondPath(*this); }

    CItem* Clone() const override { return new THitChild(*this); }
    bool HitTest(const Gdiplus::PointF& p, const CViewContext&) override
    {
        ++hitTests;
        Gdiplus::GraphicsPath* path = this->GetPath();
        if (!path || path->GetPointCount() == 0)
            return false;
        if (this->GetGeometryKind() == GEOMETRY_OPEN)
            return CUtilities::HitTestPathOutline(path, p, 3);
        if (this->GetGeometryKind() == GEOMETRY_POINT) {
            Gdiplus::RectF r;
            path->GetBounds(&r);
            return r.Contains(p);
        }
        return path->IsVisible(p);
    }

    // The path becomes the rectangle (or, for open items, the line from its
    // top-left to its bottom-right corner).
    THitChild& Rect(float x, float y, float w, float h)
    {
        Gdiplus::GraphicsPath* path = this->GetPath();
        path->Reset();
        if (this->GetGeometryKind() == GEOMETRY_OPEN)
            path->AddLine(x, y, x + w, y + h);
        else
            path->AddRectangle(Gdiplus::RectF(x, y, w, h));
        this->InvalidateGeometry();
        this->RebuildSelectionBox();
        return *this;
    }
    THitChild& Select(bool selected = true)
    {
        this->m_selected = selected;
        return *this;
    }
    // The figure picked as the current branch, as repeated clicks pick it.
    void PickFigure(int figure) { this->m_currentSubpath = figure; }

    // How often the hit test was asked.
    int hitTests = 0;
};

// Appends a new child of class T (hit by its shape) to the parent's vector of
// its type and returns it.
template <class T>
THitChild<T>& AddChild(CParentItem& parent, float x = 0, float y = 0, float w = 10, float h = 10)
{
    auto* child = new THitChild<T>();
    child->Rect(x, y, w, h);
    parent.GetChildrenOfType(static_cast<int>(T::kItemType))->push_back(child);
    return *child;
}

// A new item of class T hit by its shape, drawn from its first point, in no
// parent.
template <class T>
std::unique_ptr<THitChild<T>> Loose(float x, float y, float w, float h)
{
    auto item = std::make_unique<THitChild<T>>();
    item->Rect(x, y, w, h);
    item->SetPosition(Gdiplus::PointF(x, y));
    return item;
}

// The item drawn with a tool whose Merge box is checked (or not).
inline void DrawnWithMerge(CItem& item, bool merge, int penType = CToolSettings::kPenLine)
{
    CToolSettings settings;
    settings.Merge = merge;
    settings.PenType = penType;
    item.ApplyToolSettings(settings);
}

// The place a layers-tree notice names: root index, the two levels' types
// and indexes, the item's type and index.
inline auto NoticePlace(const CLayerNode& n)
{
    return std::tuple(n.GetRootIndex(), n.GetLevel1Type(), n.GetLevel1Index(), n.GetLevel2Type(), n.GetLevel2Index(),
                      n.GetItemType(), n.GetItemIndex());
}

// A child of class T, hit by its shape, whose picture is its bounds filled
// in a colour with a translucent white band over their top-left quarter
// (the child types draw nothing of their own yet).
template <class T>
class TPaintedChild : public THitChild<T> {
public:
    CItem* Clone() const override { return new TPaintedChild(*this); }
    void Draw(Gdiplus::Graphics* graphics, bool, bool intoCache, double) override
    {
        const Gdiplus::RectF b = this->GetBounds(false);
        const Gdiplus::REAL x = intoCache ? 0 : b.X, y = intoCache ? 0 : b.Y;
        Gdiplus::SolidBrush fill{Gdiplus::Color(colour)};
        Gdiplus::SolidBrush band{Gdiplus::Color(0x80FFFFFF)};
        graphics->FillRectangle(&fill, x, y, b.Width, b.Height);
        graphics->FillRectangle(&band, x, y, b.Width / 2, b.Height / 2);
    }
    Gdiplus::ARGB colour = 0xFF2288CC;
};

// Appends a painted child of class T over the rectangle to the parent's
// vector of its type, drawing through the cache cell.
template <class T>
TPaintedChild<T>& AddPaintedChild(CParentItem& parent, float x, float y, float w, float h, Gdiplus::Bitmap** cell,
                                  Gdiplus::ARGB colour = 0xFF2288CC)
{
    auto* child = new TPaintedChild<T>();
    child->Rect(x, y, w, h);
    child->colour = colour;
    child->AttachRenderCache(cell);
    parent.GetChildrenOfType(static_cast<int>(T::kItemType))->push_back(child);
    return *child;
}

// A landmass (not the map root) whose outline is the rectangle.
inline std::unique_ptr<CLandmassItem> MakeLandmass(float x, float y, float w, float h)
{
    auto land = std::make_unique<CLandmassItem>();
    land->GetPath()->AddRectangle(Gdiplus::RectF(x, y, w, h));
    land->RebuildSelectionBox();
    return land;
}

// A default record of the class with a name.
template <class Record>
Record NamedRecord(const wxString& name)
{
    Record record;
    CNameProp text = record.GetName();
    text.SetName(name);
    record.SetName(text);
    return record;
}

// The record with its solid fill in another colour.
inline CLandmassProperties WithFillColor(CLandmassProperties record, uint32_t color)
{
    CSolidFillProp fill = record.GetSolidFill();
    fill.SetColor(color);
    record.SetSolidFill(fill);
    return record;
}

// The landmass's fill in another colour.
inline void SetFillColor(CLandmassItem& land, uint32_t color)
{
    const CLandmassProperties record = WithFillColor(land.GetLandmassProperties(), color);
    land.ApplyProperties(&record);
}

// A layers-tree node relative to a top-level item: the item's type and
// index, and the child parents of the first and second level it lies in.
inline CLayerNode LayerNode(int itemType, int itemIndex, int level1Type = 0, int level1Index = -1,
                            int level2Type = 0, int level2Index = -1)
{
    CLayerNode node;
    node.SetItemType(itemType);
    node.SetItemIndex(itemIndex);
    node.SetLevel1Type(level1Type);
    node.SetLevel1Index(level1Index);
    node.SetLevel2Type(level2Type);
    node.SetLevel2Index(level2Index);
    return node;
}

// The context of a tool, as the view hands it to items.
inline CViewContext ToolContext(int tool)
{
    CViewContext context;
    context.ToolId = tool;
    return context;
}

// Cache cells as the document lends them, as many as asked for.
struct CellSet {
    CellSet() = default;
    CellSet(const CellSet&) = delete;
    CellSet& operator=(const CellSet&) = delete;
    ~CellSet()
    {
        for (Gdiplus::Bitmap* bitmap : cells)
            delete bitmap;
    }
    Gdiplus::Bitmap** New()
    {
        cells.push_back(nullptr);
        return &cells.back();
    }
    std::deque<Gdiplus::Bitmap*> cells;
};

}  // namespace qlmtest
