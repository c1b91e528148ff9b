#include "items/link/LinkItem.h"

#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qlmtest;
using Gdiplus::PointF;

TEST(LinkItem, TheKindIsTheLowerCaseTextAfterThePathsLastDot)
{
    struct Case {
        const char* path;
        const char* kind;
    };
    const Case cases[] = {
        {"/maps/North.PDF", "pdf"},
        {"/maps/coast.qlm", "qlm"},
        {"/maps.v2/Harbour", "v2/harbour"},
        {"/maps/README", "/maps/readme"},
        {"/maps/archive.tar.GZ", "gz"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CLinkProperties record;
        record.SetFile(wxString::FromUTF8(c.path));
        EXPECT_EQ(record.GetFileKind(), wxString::FromUTF8(c.kind)) << c.path;
        EXPECT_EQ(record.GetFilePath(), wxString::FromUTF8(c.path));
    }
}

TEST(LinkItem, PathAndKindRoundTripThroughBothFormsUnderText)
{
    for (const bool binary : {true, false}) {
        CLinkItem link;
        link.MoveTo(PointF(120, 80), false);
        link.SetLinkedPath(wxS("/maps/Öde Küste.QLM"));
        CLinkItem read;
        const auto write = [&](CMapArchive& ar) { link.Serialize(ar, 0, 26, false); };
        const auto load = [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); };
        if (binary) {
            ASSERT_TRUE(ReadBinary(WriteBinary(write), 0, 26, load));
        } else {
            const std::string xml = WriteXml(write);
            const std::vector<std::string> values = XmlValues(xml);
            // The path first, then the kind, both under Text.
            const auto path = std::find_if(values.begin(), values.end(), [](const std::string& v) {
                return v.find("Küste.QLM") != std::string::npos;
            });
            ASSERT_NE(path, values.end()) << xml;
            EXPECT_NE(path->find("/Text"), std::string::npos) << *path;
            ASSERT_NE(path + 1, values.end());
            EXPECT_NE((path + 1)->find("/Text1=qlm"), std::string::npos) << *(path + 1);
            ASSERT_TRUE(ReadXml(xml, load));
        }
        EXPECT_EQ(read.GetLinkedPath(), wxS("/maps/Öde Küste.QLM")) << binary;
        EXPECT_EQ(read.CopyProperties().GetFileKind(), wxS("qlm"));
        EXPECT_EQ(read.GetLinkedFileName(), wxS("Öde Küste.QLM"));
        EXPECT_EQ(read.GetMarkerPosition(), PointF(120, 80));
    }
}

TEST(LinkItem, TheMarkerIsHitInsideItsSquareWhileShown)
{
    CLinkItem link;
    EXPECT_FALSE(link.HitTest(PointF(0, 0), CViewContext()));
    link.MoveCenterTo(PointF(100, 100), true);
    const float h = CLinkItem::kMarkerSize / 2;
    EXPECT_TRUE(link.HitTest(PointF(100, 100), CViewContext()));
    EXPECT_TRUE(link.HitTest(PointF(100 - h, 100 - h), CViewContext()));
    EXPECT_FALSE(link.HitTest(PointF(100 + h, 100), CViewContext()));
    EXPECT_FALSE(link.HitTest(PointF(100, 100 + h + 1), CViewContext()));
    const Gdiplus::RectF b = link.GetBounds(false);
    EXPECT_FLOAT_EQ(b.Width, CLinkItem::kMarkerSize);
    EXPECT_FLOAT_EQ(b.X, 100 - h);
    link.SetShown(false);
    EXPECT_FALSE(link.HitTest(PointF(100, 100), CViewContext()));
}

TEST(LinkItem, APastedRecordWithoutPathsLeavesTheFileAlone)
{
    CLinkItem link;
    link.SetLinkedPath(wxS("/maps/keep.pdf"));
    CLinkProperties pasted;
    pasted.SetFile(wxS("/maps/other.png"));
    pasted.ExcludeLinkPaths();
    CLinkProperties own = link.CopyProperties();
    own = pasted;
    EXPECT_EQ(own.GetFilePath(), wxS("/maps/keep.pdf"));
    EXPECT_EQ(own.GetFileKind(), wxS("pdf"));
}
