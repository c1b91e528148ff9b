// The item classes of the types that live in landmasses: each is its own
// class with its type code and geometry kind, copies as its own class, and
// writes its element with the base record, its paths and its record.
#include "items/base/ItemRegistry.h"
#include "items/bridge/BridgeItem.h"
#include "items/cave/CaveItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/link/LinkItem.h"
#include "items/river/StreamItem.h"
#include "items/road/RoadItem.h"
#include "render/PictureLibrary.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

using namespace qlmtest;

namespace {

struct Kind {
    ItemType type;
    int kind;
};

const Kind kKinds[] = {
    {ItemType::Region, GEOMETRY_CLOSED},
    {ItemType::Boundary, GEOMETRY_CLOSED},
    {ItemType::Water, GEOMETRY_CLOSED},
    {ItemType::River, GEOMETRY_OPEN},
    {ItemType::Road, GEOMETRY_OPEN},
    {ItemType::TravelRoute, GEOMETRY_OPEN},
    {ItemType::Corridor, GEOMETRY_OPEN},
    {ItemType::ClosedArea, GEOMETRY_CLOSED},
    {ItemType::Cave, GEOMETRY_CLOSED},
    {ItemType::Pool, GEOMETRY_CLOSED},
    {ItemType::Wall, GEOMETRY_OPEN},
    {ItemType::Structure, GEOMETRY_CLOSED},
    {ItemType::Stairs, GEOMETRY_OPEN},
    {ItemType::DoorWindow, GEOMETRY_POINT},
    {ItemType::Path, GEOMETRY_OPEN},
    {ItemType::Stream, GEOMETRY_OPEN},
    {ItemType::Zone, GEOMETRY_CLOSED},
    {ItemType::Shape, GEOMETRY_CLOSED},
    {ItemType::Railroad, GEOMETRY_OPEN},
    {ItemType::Line, GEOMETRY_OPEN},
    {ItemType::Plot, GEOMETRY_CLOSED},
    {ItemType::Building, GEOMETRY_POINT},
    {ItemType::CityWall, GEOMETRY_OPEN},
    {ItemType::WallTower, GEOMETRY_POINT},
    {ItemType::Bridge, GEOMETRY_OPEN},
    {ItemType::LightSource, GEOMETRY_POINT},
    {ItemType::ContourRegion, GEOMETRY_CLOSED},
    {ItemType::Windrose, GEOMETRY_POINT},
    {ItemType::Label, GEOMETRY_POINT},
    {ItemType::Feature, GEOMETRY_POINT},
    {ItemType::Link, GEOMETRY_POINT},
};

}  // namespace

TEST(ChildItems, EachTypeHasItsOwnClassAndRecord)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(static_cast<int>(k.type));
        std::unique_ptr<CItem> item = CItemRegistry::Instance().CreateItem(k.type);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetType(), static_cast<int>(k.type));
        EXPECT_EQ(item->GetGeometryKind(), k.kind);
        EXPECT_EQ(CParentItem::IsParentType(item->GetType()), dynamic_cast<CParentItem*>(item.get()) != nullptr);
        ASSERT_NE(item->GetProperties(), nullptr);
        EXPECT_EQ(item->GetProperties()->GetItemType(), k.type);
        std::unique_ptr<CItemProperties> record = CItemRegistry::Instance().CreateProperties(k.type);
        ASSERT_TRUE(record);
        EXPECT_EQ(typeid(*record), typeid(*item->GetProperties()));
        // A record that changes something (a record equal to the item's own
        // may be refused, and a label's compares no names).
        CNameProp name;
        name.SetName(wxS("Other"));
        record->SetName(name);
        record->SetLightBlocking(!item->GetProperties()->GetLightBlocking());
        // A link is known by its file, not by a name.
        const bool marker = k.type == ItemType::Link;
        if (marker)
            static_cast<CLinkProperties*>(record.get())->SetFile(wxS("/maps/other.qlm"));
        EXPECT_TRUE(item->ApplyProperties(record.get()));

        // A clone is of the same class and owns its own path.
        item->GetPath()->AddRectangle(Gdiplus::RectF(1, 2, 3, 4));
        item->SetPosition(Gdiplus::PointF(7, 8));
        std::unique_ptr<CItem> clone(item->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ(typeid(*clone), typeid(*item));
        EXPECT_NE(clone->GetPath(), item->GetPath());
        EXPECT_EQ(clone->GetPath()->GetPointCount(), 4);
        EXPECT_EQ(clone->GetPosition().X, 7);
        // (The bounds may grow by what the type paints beyond its path.)
        // A link's bounds are its marker's, about its position.
        // An opening's are its leaf's, padded by 0.15 x its host's band
        // (12 + 2 by default) + 1. A wall tower's grow by its edge (10 by
        // default) on every side; a light's reach the whole units two beyond
        // its path.
        const Gdiplus::RectF bounds = clone->GetOutlineBounds(false);
        const bool padded = k.type == ItemType::DoorWindow;
        const bool edged = k.type == ItemType::WallTower;
        const bool light = k.type == ItemType::LightSource;
        EXPECT_FLOAT_EQ(bounds.X, marker || light ? -1 : padded ? -2 : edged ? -9 : 1);
        EXPECT_FLOAT_EQ(bounds.Width, marker ? 17 : padded ? 10 : light ? 8 : edged ? 23 : 3);
    }
}

TEST(ChildItems, TheRecordHoldsTheBaseRecordThePathsAndTheProperties)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(static_cast<int>(k.type));
        std::unique_ptr<CItem> item = CItemRegistry::Instance().CreateItem(k.type);
        item->GetPath()->AddRectangle(Gdiplus::RectF(1, 2, 3, 4));
        item->GetBasePath()->AddLine(0.0f, 0.0f, 9.0f, 9.0f);
        item->SetName(L"named");
        item->SetGroupId(3);
        const std::string xml = WriteXml([&](CMapArchive& ar) { item->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
        const std::string element = GetItemElementName(k.type).ToStdString();
        EXPECT_NE(xml.find("<" + element + ">"), std::string::npos);
        std::unique_ptr<CItem> read = CItemRegistry::Instance().CreateItem(k.type);
        ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read->Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
        // A link stores its position and no path.
        const bool marker = k.type == ItemType::Link;
        EXPECT_EQ(read->GetPath()->GetPointCount(), marker ? 0 : 4);
        EXPECT_EQ(read->GetBasePath()->GetPointCount(), marker ? 0 : 2);
        EXPECT_EQ(read->GetGroupId(), 3);
        EXPECT_EQ(read->GetProperties()->GetName().GetName(), "named");
        EXPECT_TRUE(read->GetSelectionBox().IsValid());
    }
}

TEST(ChildItems, AChildParentCopiesItsChildrenAndTheirSelection)
{
    CWallItem wall;
    auto* door = new CDoorWinItem();
    door->SetSelected(true, Gdiplus::PointF(0, 0), CViewContext());
    wall.GetChildrenOfType(static_cast<int>(ItemType::DoorWindow))->push_back(door);
    wall.RebuildSelectedList();
    CWallItem copy(wall);
    ASSERT_EQ(copy.GetChildCount(), 1);
    ASSERT_NE(copy.GetFirstSelectedChild(), nullptr);
    EXPECT_NE(copy.GetFirstSelectedChild(), door);
    EXPECT_TRUE(copy.GetFirstSelectedChild()->IsSelected());
    EXPECT_EQ(wall.GetChildrenOfType(static_cast<int>(ItemType::Region)), nullptr);

    // Light sources come first when a closed area lists its children.
    CRoomItem room;
    room.GetChildrenOfType(static_cast<int>(ItemType::Pool))->push_back(new CPoolItem());
    room.GetChildrenOfType(static_cast<int>(ItemType::LightSource))->push_back(new CLightSourceItem());
    std::vector<CItem*> children;
    room.CollectChildren(children);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->GetType(), static_cast<int>(ItemType::LightSource));
    EXPECT_EQ(CCaveItem().GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)), nullptr);
}

TEST(ChildItems, AFeaturesArrangementSetsItsGeometryKind)
{
    CFeatureItem feature;
    EXPECT_EQ(feature.GetType(), CFeatureItem::FEATURE_SINGLE);
    EXPECT_EQ(feature.CItem::GetType(), static_cast<int>(ItemType::Feature));
    struct Case {
        int type;
        int kind;
        bool cornersOnly;
    };
    const Case cases[] = {{CFeatureItem::FEATURE_ALONG_PATH, GEOMETRY_OPEN, false},
                          {CFeatureItem::FEATURE_FILL_PATH, GEOMETRY_CLOSED, false},
                          {CFeatureItem::FEATURE_INSTANCE_SET, GEOMETRY_POINT, true},
                          {CFeatureItem::FEATURE_SINGLE, GEOMETRY_POINT, true}};
    for (const Case& test : cases) {
        feature.SetType(test.type);
        EXPECT_EQ(feature.GetType(), test.type);
        EXPECT_EQ(feature.GetGeometryKind(), test.kind);
        EXPECT_EQ(feature.GetSelectionBox().CornersOnly, test.cornersOnly);
    }
    feature.SetType(CFeatureItem::FEATURE_INSTANCE_SET);
    std::unique_ptr<CItem> copy(feature.Clone());
    EXPECT_EQ(static_cast<CFeatureItem*>(copy.get())->GetType(), CFeatureItem::FEATURE_INSTANCE_SET);
}

TEST(ChildItems, ALabelIsPlacedOnceItHasAPlaceForItsText)
{
    CLabelItem label;
    EXPECT_EQ(label.GetLabelType(), CLabelItem::LABEL_HORIZONTAL);
    EXPECT_FALSE(label.IsPlaced());
    EXPECT_FALSE(label.IsEditingText());

    // A path label: two points, then only once its path is finished.
    label.SetLabelType(CLabelItem::LABEL_PATH);
    EXPECT_EQ(label.GetGeometryKind(), GEOMETRY_OPEN);
    EXPECT_TRUE(label.HasShapeControlPoints());
    label.GetPath()->AddLine(0, 0, 50, 10);
    EXPECT_FALSE(label.IsPlaced());
    label.SetPathFinished(true);
    EXPECT_TRUE(label.IsPlaced());
    label.SetLabelType(CLabelItem::LABEL_HORIZONTAL);
    EXPECT_EQ(label.GetGeometryKind(), GEOMETRY_POINT);
    EXPECT_TRUE(label.IsPlaced());

    label.BeginTextEdit(true, Gdiplus::PointF(0, 0));
    EXPECT_TRUE(label.IsEditingText());
    std::unique_ptr<CItem> copy(label.Clone());
    const auto* copied = static_cast<CLabelItem*>(copy.get());
    EXPECT_TRUE(copied->IsEditingText());
    EXPECT_TRUE(copied->IsPathFinished());
    label.BeginTextEdit(false, Gdiplus::PointF(0, 0));
    EXPECT_FALSE(label.IsEditingText());
}

// A parent that keeps one list per child type holds a list of each type its
// row names and of no other.
TEST(ChildItems, AParentKeepsAListOfEachChildTypeItsRowNames)
{
    for (const ItemTypeRow& row : GetItemTypeRows()) {
        if (row.children.empty())
            continue;
        SCOPED_TRACE(row.ownName);
        std::unique_ptr<CItem> item = CItemRegistry::Instance().CreateItem(row.type);
        ASSERT_TRUE(item);
        auto* parent = dynamic_cast<CParentItem*>(item.get());
        ASSERT_NE(parent, nullptr);
        for (int code = 0; code < kItemTypeCount; ++code) {
            const bool named =
                std::find(row.children.begin(), row.children.end(), ItemType(code)) != row.children.end();
            EXPECT_EQ(parent->GetChildrenOfType(code) != nullptr, named) << code;
        }
    }
}

// A child made for a parent's list takes the picture libraries its type
// draws from: both for the dungeon parents, the symbols alone for a
// feature, the textures alone for the other drawn areas and lines, none for
// the types that draw no picture.
TEST(ChildItems, ANewChildTakesThePictureLibrariesOfItsType)
{
    CPictureLibrary symbols;
    CPictureLibrary textures;
    auto libraries = [&](ItemType type) {
        std::unique_ptr<CItem> child(CParentItem::NewChild(type, &symbols, &textures));
        std::pair<CPictureLibrary*, CPictureLibrary*> taken{nullptr, nullptr};
        if (auto* cave = dynamic_cast<CCaveItem*>(child.get()))
            taken = {cave->GetSymbolLibrary(), cave->GetTextureSource()};
        else if (auto* corridor = dynamic_cast<CCorridorItem*>(child.get()))
            taken = {corridor->GetSymbolLibrary(), corridor->GetTextureSource()};
        else if (auto* feature = dynamic_cast<CFeatureItem*>(child.get()))
            taken = {feature->GetSymbolLibrary(), feature->GetTextureSource()};
        else if (auto* road = dynamic_cast<CRoadItem*>(child.get()))
            taken = {road->GetSymbolLibrary(), road->GetTextureSource()};
        else if (auto* stream = dynamic_cast<CStreamItem*>(child.get()))
            taken = {stream->GetSymbolLibrary(), stream->GetTextureSource()};
        else if (auto* link = dynamic_cast<CLinkItem*>(child.get()))
            taken = {link->GetSymbolLibrary(), link->GetTextureSource()};
        return taken;
    };
    struct Case {
        ItemType type;
        bool symbols;
        bool textures;
    };
    const Case cases[] = {
        {ItemType::Cave, true, true},     {ItemType::Corridor, true, true}, {ItemType::Feature, true, false},
        {ItemType::Road, false, true},    {ItemType::Stream, false, true},  {ItemType::Link, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const auto [symbolsTaken, texturesTaken] = libraries(c.type);
        EXPECT_EQ(symbolsTaken, c.symbols ? &symbols : nullptr);
        EXPECT_EQ(texturesTaken, c.textures ? &textures : nullptr);
    }
}
