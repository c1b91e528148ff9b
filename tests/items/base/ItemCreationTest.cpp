// The commit of a drawing through the one creation seam, walked over every
// type that the end of a drawing commits: the item takes the cells its row
// asks for (a pair with the later cell as its render cache, as the view
// reserves them) and a new id.
#include "items/base/Item.h"
#include "items/base/ItemRegistry.h"
#include "records/ItemTypes.h"
#include "records/ToolSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Gdiplus::PointF;

namespace {

struct Cells {
    ~Cells()
    {
        delete first;
        delete second;
    }
    Gdiplus::Bitmap* first = nullptr;
    Gdiplus::Bitmap* second = nullptr;
};

TEST(ItemCreation, EveryCommittedTypeTakesTheCellsOfItsRowAndANewId)
{
    const CItemRegistry& registry = CItemRegistry::Instance();
    const std::vector<std::unique_ptr<CToolSettings>> tools = registry.CreateAllToolSettings();
    int walked = 0;
    for (ItemType type : GetTypesInOrder(&ItemTypeRow::finishSlot)) {
        const ItemTypeRow& row = GetItemTypeRow(type);
        // The landmass is a top-level item of its own making.
        if (row.create.finish == FinishRule::Landmass)
            continue;
        std::unique_ptr<CItem> item = registry.CreateItem(type);
        ASSERT_NE(item, nullptr) << row.ownName;
        const size_t tool = size_t(GetDrawingTool(type));
        if (tool < tools.size() && tools[tool])
            item->ApplyToolSettings(*tools[tool]);
        for (const PointF& p : {PointF(10, 10), PointF(60, 20), PointF(40, 70)})
            item->AddDrawingPoint(p);

        Cells cells;
        CCreationContext creation;
        if (row.create.cacheCells == 2) {
            creation.cacheSlot = &cells.second;
            creation.secondSlot = &cells.first;
        } else if (row.create.cacheCells == 1) {
            creation.cacheSlot = &cells.first;
        }
        item->CompleteCreation(creation);

        EXPECT_NE(item->GetId(), 0) << row.ownName;
        EXPECT_EQ(item->GetRenderCacheSlot(), creation.cacheSlot) << row.ownName;
        if (row.create.cacheCells == 2)
            EXPECT_EQ(item->GetRenderCacheSlot2(), &cells.first) << row.ownName;
        // The cells stay the caller's.
        item->SetCacheSlots(nullptr, nullptr);
        ++walked;
    }
    EXPECT_GT(walked, 0);
}

}  // namespace
