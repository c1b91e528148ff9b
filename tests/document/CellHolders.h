// How many items hold each cache cell of a document: the items of the map,
// the guidelines, the document's working items and the measure tool, and
// those held apart from the map by a test. A cell is owned when one item
// holds it and the pool has it in use.
#pragma once

#include "document/AtlavantDoc.h"
#include "document/ItemCells.h"
#include "items/base/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/GuidelineItem.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <vector>

namespace qlmtest {

inline std::unordered_map<Gdiplus::Bitmap**, int> CellHolders(CAtlavantDoc& doc,
                                                              const std::vector<const CItem*>& aside = {})
{
    std::unordered_map<Gdiplus::Bitmap**, int> held;
    auto count = [&held](const CItem& item) {
        for (Gdiplus::Bitmap** cell : {item.GetRenderCacheSlot(), item.GetRenderCacheSlot2()})
            if (cell)
                ++held[cell];
    };
    auto countChildren = [&held](CParentItem& parent) {
        ForEachChildCell(parent, [&held](Gdiplus::Bitmap** cell) { ++held[cell]; });
    };
    for (auto& top : doc.GetDocVars().GetItems()) {
        count(*top);
        countChildren(*top);
    }
    for (const CGuidelineItem& guideline : doc.GetGuidelines())
        count(guideline);
    for (int type = 0; type < kItemTypeCount; ++type)
        if (const CItem* working = doc.GetWorkingItem(ItemType(type)))
            count(*working);
    count(doc.GetMeasureToolItem());
    for (const CItem* item : aside) {
        count(*item);
        if (CParentItem* parent = CParentItem::AsParent(const_cast<CItem*>(item)))
            countChildren(*parent);
    }
    return held;
}

// Every cell held is held by one item and is in use, and every cell in use
// is held.
inline void ExpectOneHolderEach(CAtlavantDoc& doc, const std::vector<const CItem*>& aside = {})
{
    const auto held = CellHolders(doc, aside);
    for (const auto& [cell, holders] : held) {
        EXPECT_EQ(holders, 1) << "a cell drawn into by " << holders << " items";
        EXPECT_TRUE(doc.GetCacheCells().IsInUse(cell)) << "an item holds a cell the pool gave out again";
    }
    EXPECT_EQ(doc.GetCacheCells().GetCellsInUse(), held.size());
}

}  // namespace qlmtest
