/*
 * Checks the shared item registry: factories are run for every type code, texts are looked up by
 * type, and entries are replaced at run time. All tests work on the one object from Instance(), so
 * the test that edits it puts the earlier state back; otherwise the totals in the first test would
 * depend on the order of the tests.
 */
#include "items/base/ItemRegistry.h"

#include "items/base/Item.h"
#include "records/ItemProperties.h"
#include "records/ToolSettings.h"

#include <gtest/gtest.h>

TEST(ItemRegistry, EveryFactoryMakesObjectsOfItsOwnType)
{
    const CItemRegistry& registry = CItemRegistry::Instance();
    int items = 0, records = 0;
    for (int code = 0; code < kItemTypeCount; ++code) {
        const auto type = static_cast<ItemType>(code);
        if (auto item = registry.CreateItem(type)) {
            ++items;
            EXPECT_EQ(item->GetType(), code);
            EXPECT_TRUE(registry.HasItem(type));
            // Copies through the item's own class keep the type (the
            // measure tool's item is never copied).
            if (type != ItemType::MeasureTool) {
                std::unique_ptr<CItem> clone(item->Clone());
                ASSERT_NE(clone, nullptr) << code;
                EXPECT_EQ(clone->GetType(), code);
            }
        }
        if (auto record = registry.CreateProperties(type)) {
            ++records;
            EXPECT_EQ(record->GetItemType(), type);
            std::unique_ptr<CItemProperties> clone(record->Clone());
            ASSERT_NE(clone, nullptr) << code;
            EXPECT_EQ(clone->GetItemType(), type);
        }
    }
    // The two ranges differ at both ends: Canvas has a record but no item, Partition an item but
    // no record. Registering a further type changes these totals.
    EXPECT_EQ(items, 35);    // Landmass to Partition
    EXPECT_EQ(records, 34);  // Canvas to Link
    EXPECT_EQ(registry.CreateItem(ItemType::Canvas), nullptr);
    EXPECT_EQ(registry.CreateProperties(ItemType::Partition), nullptr);
    EXPECT_EQ(registry.CreateItem(static_cast<ItemType>(-1)), nullptr);
    EXPECT_NE(registry.CreateToolSettings(ItemType::River), nullptr);
}

TEST(ItemRegistry, NamesAndExtensionsComeFromTheTypeTable)
{
    const CItemRegistry& registry = CItemRegistry::Instance();
    EXPECT_EQ(registry.GetDisplayName(ItemType::TravelRoute), wxS("Travel Route"));
    EXPECT_EQ(registry.GetDisplayName(ItemType::Guideline), wxString());
    // The flag picks the form: true gives a wildcard pattern, false the bare extension with its
    // dot.
    EXPECT_EQ(registry.GetPresetExtension(ItemType::Landmass, true), wxS("*.qltlm"));
    EXPECT_EQ(registry.GetPresetExtension(ItemType::Canvas, false), wxS(".qltcn"));
}

TEST(ItemRegistry, ATypeCanBeRegisteredAgainAndTheUiAddsItsOwnFactories)
{
    CItemRegistry& registry = CItemRegistry::Instance();
    // Held as a copy, because Register replaces the entry and these factories are needed to
    // restore it.
    const ItemTypeFactories before = registry.GetFactories(ItemType::Bridge);
    registry.Register(ItemType::Bridge, {nullptr, nullptr, nullptr});
    EXPECT_FALSE(registry.HasItem(ItemType::Bridge));
    registry.Register(ItemType::Bridge, before);
    EXPECT_TRUE(registry.HasItem(ItemType::Bridge));

    EXPECT_EQ(registry.GetUiFactories(ItemType::Bridge), nullptr);
    // A non-null address that is only compared here, never dereferenced; the empty deleter keeps
    // shared_ptr from freeing it.
    auto ui = std::shared_ptr<const CItemTypeUiFactories>(reinterpret_cast<const CItemTypeUiFactories*>(0x8),
                                                          [](const CItemTypeUiFactories*) {});
    registry.SetUiFactories(ItemType::Bridge, ui);
    EXPECT_EQ(registry.GetUiFactories(ItemType::Bridge), ui);
    registry.SetUiFactories(ItemType::Bridge, nullptr);
}
