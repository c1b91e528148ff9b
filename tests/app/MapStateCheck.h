// A map's state as the first-use tests compare it before and after a step,
// a save or a reopening: every item at every depth with its geometry, its
// branch widths, its text and a copy of its record; the border, the grid
// and the shoreline; and the pixels of a rendered map.
#pragma once

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/base/ItemRegistry.h"
#include "items/base/ParentItem.h"
#include "items/label/LabelItem.h"
#include "map/GridSettings.h"
#include "map/MapBorder.h"
#include "map/MapGrid.h"
#include "map/ShorelineSettings.h"
#include "records/ItemTypes.h"
#include "render/gdiplus/GdiPlus.h"
#include "support/GuiTestSupport.h"
#include "view/QLMView.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qlmtest::firstuse {

using Gdiplus::PointF;

// What the map holds of one item, to compare two states of a map.
struct ItemState {
    int type = 0;
    int depth = 0;
    wxString name;
    bool shown = true;
    std::vector<PointF> points, basePoints;
    std::vector<Gdiplus::BYTE> types;
    std::vector<int> sizes, endSizes;
    std::wstring text;
    std::shared_ptr<CItemProperties> record;
};

inline bool operator==(const ItemState& a, const ItemState& b)
{
    const bool records = (!a.record && !b.record) ||
                         (a.record && b.record && CItemRegistry::Instance().ArePropertiesEqual(*a.record, *b.record, true));
    return a.type == b.type && a.depth == b.depth && a.name == b.name && a.shown == b.shown && a.points == b.points &&
           a.basePoints == b.basePoints && a.types == b.types && a.sizes == b.sizes && a.endSizes == b.endSizes &&
           a.text == b.text && records;
}

inline std::ostream& operator<<(std::ostream& out, const ItemState& s)
{
    return out << GetItemTypeName(ItemType(s.type)).utf8_string() << " \"" << s.name.utf8_string() << "\" ("
               << s.points.size() << " points, depth " << s.depth << (s.shown ? "" : ", hidden") << ")";
}

inline void Collect(CItem* item, int depth, std::vector<ItemState>& out)
{
    ItemState s;
    s.type = item->GetType();
    s.depth = depth;
    s.shown = item->IsShown();
    if (CItemProperties* record = item->GetProperties()) {
        s.record.reset(record->Clone());
        s.name = record->GetName().GetName();
    }
    if (Gdiplus::GraphicsPath* path = item->GetPath()) {
        s.points = path->GetPoints();
        s.types = path->GetTypes();
    }
    if (Gdiplus::GraphicsPath* base = item->GetBasePath())
        s.basePoints = base->GetPoints();
    s.sizes = item->GetBranchSizes();
    s.endSizes = item->GetBranchEndSizes();
    if (s.type == int(ItemType::Label))
        s.text = static_cast<CLabelItem*>(item)->GetText();
    out.push_back(std::move(s));
    if (CParentItem::IsParentType(item->GetType()))
        for (int type = 0; type < kItemTypeCount; ++type)
            if (std::vector<CItem*>* children = CParentItem::AsParent(item)->GetChildrenOfType(type))
                for (CItem* child : *children)
                    Collect(child, depth + 1, out);
}

// What the whole map holds: its items and the map-wide records the option
// dialogs change.
struct MapState {
    std::vector<ItemState> items;
    CMapBorder border;
    CGridSettings grid;
    CShorelineSettings shoreline;
    bool gridShown = false;
};

inline MapState StateOf(CQLMView& view)
{
    MapState state;
    for (int i = 0; i < view.GetItemCount(); ++i)
        Collect(view.GetItemAt(i), 0, state.items);
    CAtlavantDoc* doc = view.GetMapDocument();
    state.border = doc->GetBorder();
    state.grid = doc->GetGrid().GetSettings();
    state.gridShown = doc->GetGrid().IsShown();
    state.shoreline = doc->GetDocVars().GetShorelineSettings();
    return state;
}

// Compares two states item by item, so that a failure names what differs.
inline void ExpectSame(const MapState& expected, const MapState& actual, const char* when)
{
    SCOPED_TRACE(when);
    ASSERT_EQ(actual.items.size(), expected.items.size());
    for (size_t i = 0; i < expected.items.size(); ++i)
        EXPECT_EQ(actual.items[i], expected.items[i]) << "item " << i;
    EXPECT_TRUE(actual.border == expected.border);
    EXPECT_TRUE(actual.grid == expected.grid);
    EXPECT_EQ(actual.gridShown, expected.gridShown);
    EXPECT_TRUE(actual.shoreline == expected.shoreline);
}

// Every pixel of a bitmap, read at once.
inline std::vector<uint32_t> AllPixels(Gdiplus::Bitmap* bitmap)
{
    std::vector<uint32_t> out;
    if (!bitmap)
        return out;
    const int w = int(bitmap->GetWidth()), h = int(bitmap->GetHeight());
    Gdiplus::Rect rect(0, 0, w, h);
    Gdiplus::BitmapData data;
    if (bitmap->LockBits(&rect, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return out;
    out.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data.Scan0) + ptrdiff_t(y) * data.Stride);
        std::copy(row, row + w, out.begin() + ptrdiff_t(y) * w);
    }
    bitmap->UnlockBits(&data);
    return out;
}

// How many pixels of two pictures differ (all when their sizes do).
inline size_t DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// Where two pictures of one width differ, for a failure's message: the box
// around the differing pixels ("none" when they agree).
inline std::string DifferingBox(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width)
{
    if (a.size() != b.size() || width <= 0)
        return "pictures of other sizes";
    long left = width, top = long(a.size()), right = -1, bottom = -1;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            const long x = long(i % size_t(width)), y = long(i / size_t(width));
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0)
        return "none";
    return "x " + std::to_string(left) + ".." + std::to_string(right) + ", y " + std::to_string(top) + ".." +
           std::to_string(bottom);
}

// Every item of a type on the map, at any depth, in the order the layers
// list them.
inline std::vector<CItem*> ItemsOfTypeAtAnyDepth(CQLMView& view, ItemType type)
{
    std::vector<CItem*> found;
    std::function<void(CItem*)> visit = [&](CItem* item) {
        if (item->GetType() == int(type))
            found.push_back(item);
        if (CParentItem::IsParentType(item->GetType()))
            for (int t = 0; t < kItemTypeCount; ++t)
                if (std::vector<CItem*>* children = CParentItem::AsParent(item)->GetChildrenOfType(t))
                    for (CItem* child : *children)
                        visit(child);
    };
    for (int i = 0; i < view.GetItemCount(); ++i)
        visit(view.GetItemAt(i));
    return found;
}

// Every item below item, at any depth, each before what it holds.
inline std::vector<CItem*> ItemsBelow(CItem& item)
{
    std::vector<CItem*> out;
    std::function<void(CItem&)> walk = [&](CItem& parent) {
        std::vector<CItem*> children;
        parent.CollectChildren(children);
        for (CItem* child : children)
            if (child) {
                out.push_back(child);
                walk(*child);
            }
    };
    walk(item);
    return out;
}

// Every item of the map below its top-level items.
inline std::vector<CItem*> ChildrenOfMap(CQLMView& view)
{
    std::vector<CItem*> out;
    for (int i = 0; i < view.GetItemCount(); ++i) {
        const std::vector<CItem*> below = ItemsBelow(*view.GetItemAt(i));
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

// A first-use fixture that notes the map's items after every step the user
// takes, kept by the number of the step the history stands at.
template <class Fixture>
class TNotedSteps : public Fixture {
protected:
    int Step() const { return this->view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    // Every item of a type on the map, at any depth.
    std::vector<CItem*> OfType(ItemType type) const { return ItemsOfTypeAtAnyDepth(*this->view, type); }
    // Whether the map comes to hold that many items of the type.
    bool Comes(ItemType type, size_t count)
    {
        return qlmtest::PumpUntil([&] { return OfType(type).size() == count; });
    }
    void Note() { states[Step()] = StateOf(*this->view).items; }

    std::map<int, std::vector<ItemState>> states;
};

}  // namespace qlmtest::firstuse
