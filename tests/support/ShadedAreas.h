// Helpers for the tests of the closed areas drawn like a region (regions and
// zones): a committed line-pen square with its cache cell, its record edited
// as a panel edits it, and the outline and soft edge set together.
#pragma once

#include "items/base/ViewContext.h"
#include "records/ToolSettings.h"
#include "render/gdiplus/GdiPlus.h"

#include <functional>
#include <memory>

namespace qlmtest {

// The item with its selected flag settable.
template <class Item>
class TSelectableArea : public Item {
public:
    void Select(bool selected) { this->m_selected = selected; }
};

// A render-cache cell the test owns.
struct CacheCell {
    CacheCell() = default;
    CacheCell(const CacheCell&) = delete;
    CacheCell& operator=(const CacheCell&) = delete;
    ~CacheCell() { delete bitmap; }
    Gdiplus::Bitmap* bitmap = nullptr;
};

// A square of the side from (at, at), clicked with the line pen of the
// item's tool and committed into the cell.
template <class Item, class Tool>
std::unique_ptr<TSelectableArea<Item>> LinePenSquare(CacheCell& cell, float side = 100, float at = 0)
{
    auto item = std::make_unique<TSelectableArea<Item>>();
    Tool settings;
    settings.PenType = CToolSettings::kPenLine;
    item->ApplyToolSettings(settings);
    for (const Gdiplus::PointF& p : {Gdiplus::PointF(at, at), Gdiplus::PointF(at + side, at),
                                     Gdiplus::PointF(at + side, at + side), Gdiplus::PointF(at, at + side)})
        item->AddDrawingPoint(p);
    item->CompleteCreation({.cacheSlot = &cell.bitmap});
    return item;
}

// The item's record changed and applied to it.
template <class Item, class Record>
void EditRecord(Item& item, const std::function<void(Record&)>& change)
{
    Record record = item.CopyProperties();
    change(record);
    item.ApplyProperties(&record);
}

// The outline's and the soft edge's Show flags and sizes.
template <class Record>
void SetAreaLook(Record& r, bool outline, int outlineSize, bool edge, int spread)
{
    COutlineProp o = r.GetOutline();
    o.SetShow(outline);
    o.SetSize(outlineSize);
    r.SetOutline(o);
    CSoftEdgeProp e = r.GetSoftEdge();
    e.SetShow(edge);
    e.SetSize(spread);
    r.SetSoftEdge(e);
}

}  // namespace qlmtest
