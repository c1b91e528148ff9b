// Relinking a feature picture over a landmass: which features take the new
// picture (exact names, instance sets and locked records left alone, the
// features of caves and other child parents reached), the ids and the area
// handed back, and the new picture's own size.
#include "items/landmass/LandmassItem.h"

#include "items/cave/CaveItem.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureTestLibrary.h"
#include "items/landmass/LandmassTestItems.h"

#include <gtest/gtest.h>

#include <filesystem>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::FeatureTestLibrary;

namespace {

// A feature with its picture's top-left corner at corner.
CFeatureItem& AddFeature(CParentItem& parent, CPictureLibrary* library, const CFeatureImageRef& picture, int id,
                         PointF corner, int type = CFeatureItem::FEATURE_SINGLE)
{
    auto* feature = new CFeatureItem();
    feature->SetPictureLibrary(library);
    feature->SetId(id);
    if (type == CFeatureItem::FEATURE_INSTANCE_SET) {
        feature->SetType(type);
        CFeatureProperties look;
        look.SetPicture(picture);
        feature->AddInstance(corner, look, 0);
        feature->SetImageSize(Gdiplus::SizeF(20, 20));
    }
    CFeatureProperties look;
    look.SetPicture(picture);
    feature->ApplyProperties(&look);
    feature->MoveCenterTo(corner, false);
    parent.GetChildrenOfType(int(ItemType::Feature))->push_back(feature);
    return *feature;
}

CFeatureImageRef PictureOf(CItem* item)
{
    return static_cast<CFeatureItem*>(item)->CopyProperties().GetPicture();
}

TEST(LandmassRelinkTest, EveryFeatureShowingThePictureTakesTheNewOne)
{
    FeatureTestLibrary art;
    const CFeatureImageRef red = FeatureTestLibrary::Ref("Red20.png");
    const CFeatureImageRef wide = FeatureTestLibrary::Ref("Wide.PNG");
    auto land = qlmtest::MakeLandmass(0, 0, 400, 400);
    auto& cave = qlmtest::AddChild<CCaveItem>(*land, 200, 200, 150, 150);

    AddFeature(*land, art.Library(), red, 1, PointF(50, 50));
    AddFeature(*land, art.Library(), red, 2, PointF(100, 50));
    AddFeature(cave, art.Library(), red, 3, PointF(250, 250));
    // Left alone: another letter case of the set, the same set and category
    // with another name, an instance set, a feature whose record is locked.
    AddFeature(*land, art.Library(), CFeatureImageRef(wxS("test set"), wxS("Symbols"), wxS("Red20.png")), 4,
               PointF(150, 150));
    AddFeature(*land, art.Library(), FeatureTestLibrary::Ref("Halves.png"), 5, PointF(150, 50));
    AddFeature(*land, art.Library(), red, 6, PointF(50, 150), CFeatureItem::FEATURE_INSTANCE_SET);
    CFeatureItem& locked = AddFeature(*land, art.Library(), red, 7, PointF(100, 150));
    locked.SetSelected(true, PointF(-1, -1), CViewContext());
    locked.SetLockedProperties(true);
    locked.SetSelected(false, PointF(-1, -1), CViewContext());
    ASSERT_TRUE(locked.IsLockedProperties());

    std::vector<int> ids = {99};
    const RectF area = land->RelinkFeatureImages(red, wide, ids);
    EXPECT_EQ(ids, (std::vector<int>{99, 1, 2, 3})) << "appended, never cleared; the cave's after the landmass's";

    std::vector<CItem*>& features = *land->GetChildrenOfType(int(ItemType::Feature));
    EXPECT_EQ(PictureOf(features[0]), wide);
    EXPECT_EQ(PictureOf(features[1]), wide);
    EXPECT_EQ(PictureOf((*cave.GetChildrenOfType(int(ItemType::Feature)))[0]), wide);
    for (size_t i = 2; i < features.size(); ++i)
        EXPECT_NE(PictureOf(features[i]), wide) << i;

    // The area holds the boxes before and after of the three changed
    // features: the wide picture is 40 x 20 round each one's centre, (60,
    // 60) to (260, 260).
    EXPECT_LE(area.X, 40.f);
    EXPECT_LE(area.Y, 50.f);
    EXPECT_GE(area.X + area.Width, 280.f);
    EXPECT_GE(area.Y + area.Height, 270.f);

    // A picture no feature shows changes nothing and gives no area.
    std::vector<int> none;
    const RectF nothing = land->RelinkFeatureImages(FeatureTestLibrary::Ref("Dot.svg"), red, none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(nothing.Width * nothing.Height, 0.f);
}

TEST(LandmassRelinkTest, APictureOfTheSameNameInAnotherSetBringsItsOwnSize)
{
    FeatureTestLibrary art;
    qlmtest::TempFolder other;
    const std::filesystem::path folder = other.Path() / "Other Set" / "Symbols";
    std::filesystem::create_directories(folder);
    {
        Gdiplus::Bitmap tall(10, 30, Gdiplus::PixelFormat32bppARGB);
        ASSERT_EQ(tall.Save((folder / "Red20.png").wstring(), L"image/png"), Gdiplus::Ok);
    }
    art.Library()->AddFolder(wxString::FromUTF8(folder.string()));

    auto land = qlmtest::MakeLandmass(0, 0, 400, 400);
    CFeatureItem& feature = AddFeature(*land, art.Library(), FeatureTestLibrary::Ref("Red20.png"), 1, PointF(100, 100));
    ASSERT_EQ(feature.GetImageSize().Width, 20.f);
    const PointF centre = feature.GetCenter(nullptr);

    std::vector<int> ids;
    land->RelinkFeatureImages(FeatureTestLibrary::Ref("Red20.png"),
                              CFeatureImageRef(wxS("Other Set"), wxS("Symbols"), wxS("Red20.png")), ids);
    ASSERT_EQ(ids, std::vector<int>{1});
    EXPECT_EQ(feature.GetImageSize().Width, 10.f);
    EXPECT_EQ(feature.GetImageSize().Height, 30.f);
    // It stays centred where it was.
    const RectF box = feature.GetBounds(false);
    EXPECT_NEAR(box.X + box.Width / 2, centre.X, 0.5f);
    EXPECT_NEAR(box.Y + box.Height / 2, centre.Y, 0.5f);
}

}  // namespace
