// Lines and links in the files of each format: maps saved before lines and
// links had their full records hold the shared child layout (paths,
// position, the record's base, and a link's file); they open with the new
// values at their defaults. Files of the current format give the full
// records back.
#include "items/line/LineItem.h"
#include "items/line/LineProperties.h"
#include "items/link/LinkItem.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Gdiplus::PointF;

namespace {

// The classes lines and links were written by in format 0.26: the shared
// child templates, a link's record with its file after the base.
class CPlainLineProperties : public TChildProperties<CPlainLineProperties, ItemType::Line> {};
class CPlainLineItem
    : public TChildItem<CItem, CPlainLineItem, CPlainLineProperties, ItemType::Line, GEOMETRY_OPEN> {};
class CPlainLinkProperties : public TChildProperties<CPlainLinkProperties, ItemType::Link> {
public:
    void Serialize(CMapArchive& archive) override
    {
        archive.BeginPropertiesElement(ItemType::Link);
        CItemProperties::Serialize(archive);
        archive.WriteString(PropertyKey::Text, path, 0);
        archive.WriteString(PropertyKey::Text, kind, 1);
        archive.EndElement();
    }
    wxString path;
    wxString kind;
};
class CPlainLinkItem
    : public TChildItem<CItem, CPlainLinkItem, CPlainLinkProperties, ItemType::Link, GEOMETRY_POINT> {};

constexpr int32_t kAfterwards = 4242;
const wxString kPdf = wxS("/maps/notes/Keep.pdf");
const std::vector<PointF> kCourse = {PointF(10, 20), PointF(60, 25), PointF(90, 70)};

CNameProp Named(const char* name)
{
    CNameProp prop;
    prop.SetName(wxString::FromUTF8(name));
    return prop;
}

// What a file holds: the line and link records of the theme, a line, a
// link, and a value after them.
struct FileContent {
    int minor;
    std::function<void(CMapArchive&, const FileContent&)> write;
    // What reading it must give.
    CLineProperties lineRecord;
    CLinkProperties linkRecord;
    CLineProperties lineItemRecord;
    CLinkProperties linkItemRecord;
    PointF linkPosition{300, 200};
};

FileContent OlderFile()
{
    FileContent file{26};
    file.write = [](CMapArchive& ar, const FileContent& file) {
        CPlainLineProperties line;
        line.SetName(Named("Ink"));
        line.Serialize(ar);
        CPlainLinkProperties link;
        link.SetName(Named("Note"));
        link.path = kPdf;
        link.kind = wxS("pdf");
        link.Serialize(ar);
        CPlainLineItem lineItem;
        lineItem.GetPath()->AddLines(kCourse.data(), int(kCourse.size()));
        lineItem.SetPosition(kCourse.front());
        lineItem.GetProperties()->SetName(Named("Trail"));
        lineItem.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        CPlainLinkItem linkItem;
        linkItem.SetPosition(file.linkPosition);
        static_cast<CPlainLinkProperties*>(linkItem.GetProperties())->path = kPdf;
        static_cast<CPlainLinkProperties*>(linkItem.GetProperties())->kind = wxS("pdf");
        linkItem.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        ar.WriteInt(PropertyKey::Size, kAfterwards);
    };
    // The base part (and a link's file) is read, every other value is the
    // fresh record's.
    file.lineRecord.SetName(Named("Ink"));
    file.linkRecord.SetFile(kPdf);
    file.lineItemRecord.SetName(Named("Trail"));
    file.linkItemRecord.SetFile(kPdf);
    return file;
}

FileContent CurrentFile()
{
    FileContent file{CMapArchive::kFormatMinor};
    file.lineRecord.SetName(Named("Ink"));
    file.lineRecord.SetSize(9);
    file.lineRecord.SetStartCap(LINE_CAP_CIRCLE);
    file.linkRecord.SetFile(kPdf);
    file.linkRecord.SetShape(LINK_SHAPE_TRIANGLE);
    file.lineItemRecord.SetName(Named("Trail"));
    file.lineItemRecord.SetColor(0xFF336699);
    file.lineItemRecord.SetOpacity(40);
    file.linkItemRecord.SetFile(kPdf);
    file.linkItemRecord.SetColor(0xFFAA0000);
    file.write = [](CMapArchive& ar, const FileContent& file) {
        CLineProperties(file.lineRecord).Serialize(ar);
        CLinkProperties(file.linkRecord).Serialize(ar);
        CLineItem line;
        line.GetPath()->AddLines(kCourse.data(), int(kCourse.size()));
        line.ApplyProperties(&file.lineItemRecord);
        line.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        CLinkItem link;
        link.MoveTo(file.linkPosition, true);
        link.ApplyProperties(&file.linkItemRecord);
        link.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        ar.WriteInt(PropertyKey::Size, kAfterwards);
    };
    return file;
}

TEST(LineAndLinkFormats, OlderFilesOpenWithDefaultsAndCurrentOnesGiveTheFullRecordsBack)
{
    FileContent older = OlderFile();
    FileContent current = CurrentFile();
    for (FileContent* file : {&older, &current}) {
        for (const bool xml : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format 0." << file->minor << (xml ? " XML" : " binary"));
            CLineProperties lineRecord;
            CLinkProperties linkRecord;
            CLineItem line;
            CLinkItem link;
            int32_t afterwards = 0;
            const auto read = [&](CMapArchive& ar) {
                lineRecord.Serialize(ar);
                linkRecord.Serialize(ar);
                line.Serialize(ar, 0, file->minor, false);
                link.Serialize(ar, 0, file->minor, false);
                EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, afterwards));
            };
            const auto write = [file](CMapArchive& ar) { file->write(ar, *file); };
            ASSERT_TRUE(qlmtest::ReadAsFormat(write, file->minor, xml, read));
            EXPECT_EQ(afterwards, kAfterwards);
            EXPECT_TRUE(lineRecord == file->lineRecord);
            EXPECT_TRUE(linkRecord == file->linkRecord);
            EXPECT_TRUE(line.CopyProperties() == file->lineItemRecord);
            EXPECT_TRUE(link.CopyProperties() == file->linkItemRecord);

            EXPECT_EQ(line.GetPath()->GetPoints(), kCourse);
            EXPECT_TRUE(line.GetPosition().Equals(kCourse.front()));
            EXPECT_TRUE(line.GetSelectionBox().IsValid());
            EXPECT_TRUE(link.GetPosition().Equals(file->linkPosition));
            EXPECT_EQ(link.GetLinkedPath(), kPdf);
            EXPECT_TRUE(link.GetSelectionBox().IsValid());
        }
    }
}

}  // namespace
