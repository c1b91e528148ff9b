/*
 * Writes features of the four arrangements to the binary and the XML form of a map archive, reads
 * them back into fresh items and compares records, bounds and drawn pixels. FourFeatures builds
 * the items, Render turns one into a string of raw pixel bytes, and Opaque shows that something
 * was drawn at all. The second test follows the stored instance count through an empty set, a fill
 * read as an older format and a damaged record. Items that show pictures take them from a
 * FeatureTestLibrary declared ahead of them.
 */
#include "items/feature/FeatureItem.h"

#include "items/feature/FeatureTestLibrary.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;

namespace {

// One feature of each arrangement, drawing from the test library.
std::vector<std::unique_ptr<CFeatureItem>> FourFeatures(CPictureLibrary* library)
{
    std::vector<std::unique_ptr<CFeatureItem>> items;
    const auto make = [&](int type) {
        auto item = std::make_unique<CFeatureItem>();
        item->SetPictureLibrary(library);
        item->SetType(type);
        return item;
    };
    // The vertical flip differs from a fresh record, so a reader that dropped it would fail the
    // record comparison.
    CFeatureProperties look;
    look.SetPicture(FeatureTestLibrary::Ref("Halves.png"));
    look.SetFillPattern(CFeatureProperties::FILL_TILE);
    look.SetFlipV(true);

    auto single = make(CFeatureItem::FEATURE_SINGLE);
    single->ApplyProperties(&look);
    // With false the point is the top left corner of the picture, not its centre, despite the
    // method's name.
    single->MoveCenterTo(PointF(30, 40), false);
    items.push_back(std::move(single));

    auto along = make(CFeatureItem::FEATURE_ALONG_PATH);
    along->GetPath()->AddLine(PointF(10, 100), PointF(90, 100));
    along->ApplyProperties(&look);
    items.push_back(std::move(along));

    auto fill = make(CFeatureItem::FEATURE_FILL_PATH);
    fill->GetPath()->AddRectangle(RectF(0, 150, 80, 40));
    fill->ApplyProperties(&look);
    items.push_back(std::move(fill));

    auto set = make(CFeatureItem::FEATURE_INSTANCE_SET);
    CFeatureProperties a;
    a.SetPicture(FeatureTestLibrary::Ref("Wide.PNG"));
    CFeatureProperties b;
    b.SetPicture(FeatureTestLibrary::Ref("Red20.png"));
    b.SetScale(1.5);
    // The two instances differ in picture, scale and angle, so entries that were swapped or lost
    // show in the drawing.
    set->AddInstance(PointF(120, 10), a, 0);
    set->AddInstance(PointF(170, 20), b, 30);
    set->SetImageSize(SizeF(80, 40));
    // Only the frame is placed: the instances keep their map positions, and the 80 by 40 frame
    // spans x 120 to 200, within the canvas of Render.
    set->MoveCenterTo(PointF(120, 10), false);
    items.push_back(std::move(set));
    return items;
}

// The item drawn directly onto a canvas of the map.
std::string Render(CFeatureItem& item)
{
    Gdiplus::Bitmap canvas(240, 220, Gdiplus::PixelFormat32bppPARGB);
    {
        // The inner scope ends the Graphics before the pixels are read, so no drawing is still
        // pending.
        Gdiplus::Graphics g(&canvas);
        item.Draw(&g, false, false, 1.0);
    }
    std::string pixels;
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 240; ++x) {
            Gdiplus::Color c;
            canvas.GetPixel(x, y, &c);
            const uint32_t v = c.GetValue();
            // The bytes go in memory order. On a little-endian machine alpha is the last of the
            // four, which Opaque relies on.
            pixels.append(reinterpret_cast<const char*>(&v), 4);
        }
    return pixels;
}

// Counts the pixels that are not fully transparent: the bytes at 3, 7, 11 and so on are alphas,
// and a faint pixel counts as much as a solid one.
int Opaque(const std::string& pixels)
{
    int n = 0;
    for (size_t i = 3; i < pixels.size(); i += 4)
        n += pixels[i] != 0;
    return n;
}

}  // namespace

TEST(FeatureArchive, EachArrangementRoundTripsEqualThroughBothFormsAndDrawsTheSame)
{
    FeatureTestLibrary art;
    for (const bool binary : {true, false}) {
        std::vector<std::unique_ptr<CFeatureItem>> written = FourFeatures(art.Library());
        for (std::unique_ptr<CFeatureItem>& item : written) {
            const int type = item->GetType();
            const std::string before = Render(*item);
            // Without this, two blank canvases would compare equal below and prove nothing.
            EXPECT_GT(Opaque(before), 100) << type;
            CFeatureItem read;
            // The reading item is handed the same library, so that its picture references lead to
            // the same images when it is drawn. Its type is left at the default and has to come
            // from the record.
            read.SetPictureLibrary(art.Library());
            const auto write = [&](CMapArchive& ar) { item->Serialize(ar, 0, 26, false); };
            const auto load = [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); };
            if (binary)
                ASSERT_TRUE(ReadBinary(WriteBinary(write), 0, 26, load)) << type;
            else
                ASSERT_TRUE(ReadXml(WriteXml(write), load)) << type;
            EXPECT_EQ(read.GetType(), type);
            EXPECT_EQ(read.GetGeometryKind(), item->GetGeometryKind());
            EXPECT_TRUE(read.CopyProperties() == item->CopyProperties()) << type;
            const RectF a = item->GetBounds(false), b = read.GetBounds(false);
            EXPECT_TRUE(a.Equals(b)) << type;
            EXPECT_EQ(read.GetInstancePositions().size(), item->GetInstancePositions().size()) << type;
            EXPECT_TRUE(read.GetSelectionBox().IsValid());
            EXPECT_EQ(Render(read), before) << "type " << type << (binary ? " binary" : " xml");
        }
    }
}

TEST(FeatureArchive, InstanceCountsAreWrittenForSetsAndFillsAndCheckedOnReading)
{
    // A set without instances writes a count of 0 and reads back empty.
    CFeatureItem empty;
    empty.SetType(CFeatureItem::FEATURE_INSTANCE_SET);
    const std::string xml = WriteXml([&](CMapArchive& ar) { empty.Serialize(ar, 0, 26, false); });
    EXPECT_EQ(XmlValues(xml).back(), "Feature/Children=") << xml;
    EXPECT_NE(xml.find("<Children Ct=\"0\"/>"), std::string::npos);
    CFeatureItem read;
    // The item starts with one instance, so being empty afterwards shows that reading replaced the
    // old contents.
    read.AddInstance(PointF(1, 1), CFeatureProperties(), 0);
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
    EXPECT_TRUE(read.GetInstancePositions().empty());

    // A fill of a file before 0.22 has no placement to read.
    FeatureTestLibrary art;
    CFeatureItem fill;
    fill.SetPictureLibrary(art.Library());
    fill.SetType(CFeatureItem::FEATURE_FILL_PATH);
    fill.GetPath()->AddRectangle(RectF(0, 0, 60, 60));
    CFeatureProperties p;
    p.SetPicture(FeatureTestLibrary::Ref("Red20.png"));
    p.SetFillPattern(CFeatureProperties::FILL_TILE);
    fill.ApplyProperties(&p);
    // The fill must have a placement to write, or the empty result below would say nothing.
    ASSERT_FALSE(fill.GetInstancePositions().empty());
    std::string fillXml = WriteXml([&](CMapArchive& ar) { fill.Serialize(ar, 0, 26, false); });
    CFeatureItem old;
    // The XML still holds the placement written as 0.26, but read as 0.21 it has to be left alone.
    ASSERT_TRUE(ReadXml(fillXml, [&](CMapArchive& ar) { old.Serialize(ar, 0, 21, false); }));
    EXPECT_TRUE(old.GetInstancePositions().empty());

    // A damaged count refuses the record without a long loop.
    const std::string binary = WriteBinary([&](CMapArchive& ar) { empty.Serialize(ar, 0, 26, false); });
    // With no instances behind it, the count is the last four bytes of the record. The assertion
    // confirms that before they are replaced.
    const std::string zeroCount = Bytes().Int(0).Str();
    ASSERT_EQ(binary.substr(binary.size() - 4), zeroCount);
    const std::string damaged = binary.substr(0, binary.size() - 4) + Bytes().Int(2147483647).Str();
    CFeatureItem refused;
    // The largest int is announced with no data after it, so reading must report failure and keep
    // no instance.
    EXPECT_FALSE(ReadBinary(damaged, 0, 26, [&](CMapArchive& ar) { refused.Serialize(ar, 0, 26, false); }));
    EXPECT_TRUE(refused.GetInstancePositions().empty());
}
