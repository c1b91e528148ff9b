#include "library/MapTheme.h"

#include "items/base/ItemProperties.h"

#include <gtest/gtest.h>

namespace {

// A record that counts its own deletions.
class CCountedProperties : public CItemProperties {
public:
    CCountedProperties(ItemType type, int& deleted) : m_deleted(deleted) { SetItemType(type); }
    ~CCountedProperties() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST(MapTheme, RecordsAreKeptPerTypeAndOwnedByTheTheme)
{
    int deleted = 0;
    {
        CMapTheme theme;
        EXPECT_EQ(theme.GetProperties(ItemType::Landmass), nullptr);
        auto* first = new CCountedProperties(ItemType::Landmass, deleted);
        theme.SetProperties(first);
        EXPECT_EQ(theme.GetProperties(ItemType::Landmass), first);
        EXPECT_EQ(theme.GetProperties(ItemType::Water), nullptr);

        // A record of the same type replaces (and deletes) the old one.
        auto* second = new CCountedProperties(ItemType::Landmass, deleted);
        theme.SetProperties(second);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(theme.GetProperties(ItemType::Landmass), second);
        theme.SetProperties(second);  // the record it holds already
        EXPECT_EQ(deleted, 1);

        theme.SetProperties(new CCountedProperties(ItemType::Road, deleted));
        EXPECT_EQ(theme.GetProperties(static_cast<ItemType>(-1)), nullptr);
        EXPECT_EQ(theme.GetProperties(static_cast<ItemType>(kItemTypeCount)), nullptr);
        theme.SetProperties(nullptr);
    }
    EXPECT_EQ(deleted, 3);
}

}  // namespace
