// The sample maps as they ship (the overland, the city and the dungeon
// map): each opens without a question or a message, holds what the sample
// promises, every symbol, texture and border picture it names is in the
// shipped art, and its items,
// drawn by their own code, show no missing-picture hint. A broken
// regeneration of a file fails here.
#include "document/SampleMapItems.h"
#include "document/TestDocument.h"

#include "document/AtlavantDoc.h"
#include "document/KeptRecords.h"
#include "document/TestFiles.h"
#include "items/base/ItemRegistry.h"
#include "items/citywall/CityWallProperties.h"
#include "items/label/LabelItem.h"
#include "items/line/LineProperties.h"
#include "items/path/PathProperties.h"
#include "items/road/RoadProperties.h"
#include "items/opening/DoorWinItem.h"
#include "library/MapTheme.h"
#include "map/CanvasProperties.h"
#include "map/MapCanvas.h"
#include "render/DataFolders.h"
#include "render/FolderListing.h"
#include "render/PictureLibrary.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <vector>

using namespace qlmtest;

namespace {

// The main frame's libraries, filled from the shipped data folders.
class ShippedArtFrame : public CTestFrameAccess {
public:
    explicit ShippedArtFrame(const wxString& resources)
    {
        const wxString symbols = resources + wxS("/Features");
        for (const wxString& set : ListSubFolders(symbols))
            for (const wxString& category : ListSubFolders(JoinFolderPath(symbols, set)))
                features.AddFolder(JoinFolderPath(JoinFolderPath(symbols, set), category));
        for (const wxString& set : ListSubFolders(resources + wxS("/Textures")))
            textures.AddFolder(JoinFolderPath(resources + wxS("/Textures"), set));
        for (const wxString& set : ListSubFolders(resources + wxS("/Borders")))
            borders.AddFolder(JoinFolderPath(resources + wxS("/Borders"), set));
    }
    CPictureLibrary* GetFeatureLibrary() const override { return &features; }
    CPictureLibrary* GetTextureLibrary() const override { return &textures; }

    mutable CPictureLibrary features, textures, borders;
};

// A shipped sample, what it promises, the most bytes its file may take and
// the shipped theme it was made with (none: the factory look).
struct ShippedSample {
    const char* name;
    void (*expect)(const SampleMapContents&);
    unsigned long most;
    const wchar_t* theme;
};
const ShippedSample kSamples[] = {{"Overland Sample", ExpectSampleMapContents, 5 * 1024 * 1024, nullptr},
                                  {"City Sample", ExpectCitySampleContents, 5 * 1024 * 1024, L"City"},
                                  {"Dungeon Sample", ExpectDungeonSampleContents, 1024 * 1024, L"Dungeon"}};

class SampleMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldResources = GetResourceFolder();
        SetResourceFolder(m_resources);
        doc.SetPrompter(&prompter);
    }
    void TearDown() override { SetResourceFolder(m_oldResources); }

    wxString m_resources = wxS(QLM_SOURCE_RESOURCES);
    wxString m_oldResources;
    ShippedArtFrame frame{wxS(QLM_SOURCE_RESOURCES)};
    RecordingPrompter prompter;
    CAtlavantDoc doc{1};
};

class EachSampleMap : public SampleMapTest, public ::testing::WithParamInterface<ShippedSample> {
protected:
    wxString Path() const { return ShippedSampleMap(m_resources, wxString::FromUTF8(GetParam().name)); }
};

TEST_P(EachSampleMap, ShippedFileOpensWithEverythingThePromiseNames)
{
    const wxString path = Path();
    ASSERT_TRUE(wxFileExists(path)) << path;
    EXPECT_LT(wxFileName::GetSize(path), wxULongLong(GetParam().most));
    const DocumentResult opened = doc.Open(path);
    ASSERT_TRUE(opened.ok) << opened.message;
    // No picture had to be looked for, no font replaced, nothing reported.
    EXPECT_TRUE(prompter.messages.empty()) << (prompter.messages.empty() ? wxString() : prompter.messages[0]);
    EXPECT_TRUE(prompter.locateQuestions.empty());
    EXPECT_TRUE(prompter.fontQuestions.empty());

    const SampleMapContents contents = ContentsOf(doc);
    GetParam().expect(contents);

    // Every symbol it names is in the shipped art, and so are the canvas's
    // texture and the border's frame.
    for (const CFeatureImageRef& s : contents.symbols) {
        CPicture* picture = nullptr;
        EXPECT_TRUE(frame.features.Lookup(s.Image, s.Category, s.Set, picture) && picture)
            << s.Set << "/" << s.Category << "/" << s.Image;
    }
    const CTextureProp paper = doc.GetDocVars().GetCanvas().CopyProperties().GetTexture();
    if (paper.GetShow()) {
        CPicture* picture = nullptr;
        EXPECT_TRUE(frame.textures.Lookup(paper.GetName(), paper.GetFolder(), wxString(), picture) && picture)
            << paper.GetName();
    }
    CMapBorder& border = doc.GetBorder();
    if (border.GetShowFrame()) {
        CPicture* picture = nullptr;
        EXPECT_TRUE(frame.borders.Lookup(border.GetFrameImage(), wxString(), wxString(), picture) && picture)
            << border.GetFrameImage();
    }
    if (border.GetShowCorner()) {
        CPicture* picture = nullptr;
        EXPECT_TRUE(frame.borders.Lookup(border.GetCornerImage(), wxString(), wxString(), picture) && picture)
            << border.GetCornerImage();
    }
}

TEST_P(EachSampleMap, ItsCanvasAndItemsDrawWithoutAMissingPictureHint)
{
    ASSERT_TRUE(doc.Open(Path()).ok);
    const wxSize size = doc.GetDocVars().GetMapSettings().Size;
    Gdiplus::Bitmap map(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&map);
    // As the map view composes it: the canvas, then every landmass with its children (each texture and
    // symbol looked up by the items' own drawing), the map root last.
    CMapCanvas& canvas = doc.GetDocVars().GetCanvas();
    canvas.RebuildCache(size.x, size.y, 2);
    canvas.DrawCached(g, size.x, size.y, 2);
    auto& items = doc.GetDocVars().GetItems();
    for (size_t i = 1; i < items.size(); ++i)
        items[i]->DrawCached(&g);
    items[0]->DrawCached(&g);
    // The border with its frame and corner pictures over them.
    CMapBorder& border = doc.GetBorder();
    border.SetLibraries(&frame.borders, &frame.textures);
    border.DrawToMap(g, size.x, size.y);
    const Gdiplus::RectF hinted = PixelBounds(map, IsHintRed);
    EXPECT_TRUE(hinted.Width == 0 && hinted.Height == 0)
        << "missing-picture hint at " << hinted.X << ", " << hinted.Y << " (" << hinted.Width << " x "
        << hinted.Height << ")";
}

// The city and the dungeon sample are maps of the shipped theme of their
// kind: the theme's folder, loaded as the new-map dialog loads it, gives the
// canvas the sample shows and every record the sample's file keeps of its
// theme, so a new map of that theme looks like the sample from the first
// stroke.
TEST_P(EachSampleMap, AMapOfItsKindsShippedThemeLooksLikeIt)
{
    if (!GetParam().theme)
        GTEST_SKIP() << "made with the factory look";
    const wxString name(GetParam().theme);
    CMapTheme shipped;
    shipped.LoadFromFolder(m_resources + wxS("/Themes/") + name, name);
    ASSERT_TRUE(doc.Open(Path()).ok);
    const CMapTheme kept = doc.GetTheme();
    EXPECT_EQ(kept.GetName(), name);
    const CItemRegistry& registry = CItemRegistry::Instance();
    const CCanvasProperties canvas = doc.GetDocVars().GetCanvas().CopyProperties();
    ASSERT_NE(shipped.GetProperties(ItemType::Canvas), nullptr);
    EXPECT_TRUE(registry.ArePropertiesEqual(canvas, *shipped.GetProperties(ItemType::Canvas)));
    // The city's records the theme section never holds are left out.
    const std::set<ItemType> unkept = {ItemType::Plot, ItemType::Building, ItemType::CityWall, ItemType::WallTower,
                                       ItemType::Bridge};
    for (int code = 1; code < kItemTypeCount; ++code) {
        const auto type = static_cast<ItemType>(code);
        if (!CMapTheme::IsThemeType(type) || unkept.count(type))
            continue;
        const CItemProperties* a = shipped.GetProperties(type);
        const CItemProperties* b = kept.GetProperties(type);
        ASSERT_TRUE(a && b) << GetItemTypeRow(type).ownName;
        EXPECT_TRUE(registry.ArePropertiesEqual(*a, *b)) << GetItemTypeRow(type).ownName;
    }
}

// No building of the city sample stands on a street, a lane, a wall or
// the procession's route: no point of a building's box lies on the band
// one of them covers (a wall's with its battlements, a street's with its
// edges).
TEST_F(SampleMapTest, NoBuildingOfTheCitySampleStandsOnAStreetAWallOrTheRoute)
{
    ASSERT_TRUE(doc.Open(ShippedSampleMap(m_resources, wxS("City Sample"))).ok);
    std::vector<CItem*> children;
    for (const auto& top : doc.GetDocVars().GetItems())
        top->CollectChildren(children);
    struct Band {
        CItem* item;
        float width;
    };
    std::vector<Band> bands;
    std::vector<CItem*> buildings;
    for (CItem* child : children) {
        if (!child)
            continue;
        switch (static_cast<ItemType>(child->GetType())) {
        case ItemType::Building: buildings.push_back(child); break;
        case ItemType::CityWall:
            bands.push_back({child, float(static_cast<const CCityWallProperties*>(child->GetProperties())->GetSize()) + 16});
            break;
        case ItemType::Road:
            bands.push_back({child, float(static_cast<const CRoadProperties*>(child->GetProperties())->GetSize()) + 6});
            break;
        case ItemType::Path:
            bands.push_back({child, float(static_cast<const CPathProperties*>(child->GetProperties())->GetSize())});
            break;
        case ItemType::Line:
            bands.push_back({child, float(static_cast<const CLineProperties*>(child->GetProperties())->GetSize())});
            break;
        default: break;
        }
    }
    ASSERT_GE(buildings.size(), 30u);
    ASSERT_GE(bands.size(), 6u);
    for (CItem* building : buildings) {
        Gdiplus::RectF box;
        ASSERT_NE(building->GetPath(), nullptr);
        building->GetPath()->GetBounds(&box);
        for (const Band& band : bands) {
            Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), band.width);
            int on = 0;
            for (float y = box.Y + 1; y < box.GetBottom() - 1; y += 5)
                for (float x = box.X + 1; x < box.GetRight() - 1; x += 5)
                    on += band.item->GetPath()->IsOutlineVisible(x, y, &pen);
            EXPECT_EQ(on, 0) << building->GetProperties()->GetName().GetName() << " at " << box.X << ", " << box.Y
                             << " on " << band.item->GetProperties()->GetName().GetName();
        }
    }
}

// Every room number of the dungeon sample can be read: none lies under a
// symbol.
TEST_F(SampleMapTest, NoRoomNumberOfTheDungeonSampleLiesUnderASymbol)
{
    ASSERT_TRUE(doc.Open(ShippedSampleMap(m_resources, wxS("Dungeon Sample"))).ok);
    std::vector<CItem*> all;
    const std::function<void(CItem&)> collect = [&](CItem& parent) {
        std::vector<CItem*> children;
        parent.CollectChildren(children);
        for (CItem* child : children)
            if (child) {
                all.push_back(child);
                if (CParentItem::IsParentType(child->GetType()))
                    collect(*child);
            }
    };
    collect(*doc.GetDocVars().GetItems()[0]);
    int numbers = 0;
    for (CItem* label : all) {
        if (label->GetType() != int(ItemType::Label))
            continue;
        const std::wstring text = ItemCast<CLabelItem>(label)->GetText();
        if (text.empty() || !std::all_of(text.begin(), text.end(), ::iswdigit))
            continue;
        ++numbers;
        const Gdiplus::RectF number = label->GetBounds(false);
        for (CItem* symbol : all)
            if (symbol->GetType() == int(ItemType::Feature)) {
                const Gdiplus::RectF box = symbol->GetBounds(false);
                EXPECT_FALSE(number.IntersectsWith(box))
                    << "room " << wxString(text) << " under " << symbol->GetProperties()->GetName().GetName();
            }
    }
    EXPECT_GE(numbers, 5);
}

TEST_F(SampleMapTest, HintCheckSeesAPictureThatIsNotThere)
{
    // The same drawing with the land's texture renamed to a file the art
    // does not hold shows the hint: the check above would catch it.
    ASSERT_TRUE(doc.Open(ShippedSampleMap(m_resources)).ok);
    auto* land = ItemCast<CLandmassItem>(doc.GetDocVars().GetItems()[1].get());
    ASSERT_NE(land, nullptr);
    CLandmassProperties look = land->GetLandmassProperties();
    CTextureProp texture = look.GetTexture();
    ASSERT_TRUE(texture.GetShow());
    texture.SetName(wxS("No Such Land.png"));
    look.SetTexture(texture);
    land->ApplyProperties(&look);
    const Gdiplus::RectF bounds = land->GetBounds(false);
    Gdiplus::Bitmap map(int(bounds.GetRight()) + 1, int(bounds.GetBottom()) + 1, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&map);
    land->DrawCached(&g);
    const Gdiplus::RectF hinted = PixelBounds(map, IsHintRed);
    EXPECT_GT(hinted.Width, 0);
}

// The openings of a map read from its file know the wall they sit on: one
// dragged across and away from it slides along it and stays on it, on a
// closed area's wall as on a free wall's.
TEST_F(SampleMapTest, AnOpeningReadFromTheFileStaysOnItsWallWhenDragged)
{
    ASSERT_TRUE(doc.Open(ShippedSampleMap(m_resources, wxS("Dungeon Sample"))).ok);
    const std::function<CItem*(CItem&, const wxString&)> find = [&](CItem& parent, const wxString& name) -> CItem* {
        std::vector<CItem*> children;
        parent.CollectChildren(children);
        for (CItem* child : children) {
            if (!child)
                continue;
            if (child->GetProperties() && child->GetProperties()->GetName().GetName() == name)
                return child;
            if (CParentItem::IsParentType(child->GetType()))
                if (CItem* found = find(*child, name))
                    return found;
        }
        return nullptr;
    };
    for (const wchar_t* name : {L"South Door", L"Screen Door"}) {
        SCOPED_TRACE(wxString(name).utf8_string());
        auto* door = ItemCast<CDoorWinItem>(find(*doc.GetDocVars().GetItems()[0], name));
        ASSERT_NE(door, nullptr);
        const Gdiplus::PointF from = door->GetAnchor();
        door->Drag(from, Gdiplus::PointF(from.X + 40, from.Y + 30), false, false);
        EXPECT_NEAR(door->GetAnchor().X, from.X + 40, 0.01);
        EXPECT_NEAR(door->GetAnchor().Y, from.Y, 0.01) << "off its wall";
    }
}

// The first recovery copy of a sample map, made on another thread from the
// history's state of the map (items of every kind read from the snapshot and
// written again), holds the map's binary file byte for byte, and recovered
// it opens as the map.
TEST_P(EachSampleMap, ItsFirstRecoveryCopyMadeFromTheHistoryIsItsBinaryFile)
{
    ASSERT_TRUE(doc.Open(Path()).ok);
    std::string file;
    ASSERT_TRUE(doc.EncodeBinaryFile(file));
    std::shared_ptr<const CRecoveryCopy> copy;
    ASSERT_TRUE(doc.EncodeRecoveryCopy(copy, 0, nullptr, true));
    EXPECT_LT(copy->Size(), file.size()) << "the records are made when the bytes are put together";
    const std::string bytes = std::async(std::launch::async, [copy] { return copy->Bytes(); }).get();
    EXPECT_TRUE(copy->Error().empty()) << copy->Error();
    ASSERT_TRUE(bytes == file) << bytes.size() << " bytes, the file " << file.size();

    TempFolder folder(MemoryFolderBase());
    WriteBytes(folder.FileBytes("copy.qlm"), bytes);
    CAtlavantDoc recovered(1);
    ASSERT_TRUE(recovered.Open(folder.File("copy.qlm")).ok);
    EXPECT_TRUE(MapBytes(recovered.GetDocVars()) == MapBytes(doc.GetDocVars()));
}

INSTANTIATE_TEST_SUITE_P(Shipped, EachSampleMap, ::testing::ValuesIn(kSamples),
                         [](const auto& info) {
                             wxString name = wxString::FromUTF8(info.param.name);
                             name.Replace(wxS(" "), wxString());
                             return name.utf8_string();
                         });

}  // namespace
