// What the archive asks of memory for files that claim more than they hold,
// files too large to be maps and files that are no regular files.
#include "records/MapArchive.h"

#include "document/TestFiles.h"
#include "support/AllocationProbe.h"
#include "support/NoWait.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

using qlmtest::AllocationProbe;
using qlmtest::Bytes;
using qlmtest::TempFolder;
using qlmtest::WriteBytes;

namespace {

// Far above what any of these reads needs, far below what the claims say.
constexpr size_t kSmall = size_t(1) << 20;

std::string BinaryHeader()
{
    return Bytes().Raw("QLMBIN").Int(0).Int(26).Int(1).Int(0).Int(6);
}

std::string XmlFile(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QLM version=\"0.26\">" + body + "</QLM>";
}

// Claims of sizes far beyond the data behind them, one read each: refused
// as damaged data before anything of the claimed size is allocated.
TEST(MapArchiveLimits, ClaimedCountsAndLengthsAreRefusedBeforeTheyAreAllocated)
{
    const int32_t huge = 0x7FFFFFF0;
    using Read = std::function<bool(CMapArchive&)>;
    const Read text = [](CMapArchive& ar) {
        wxString s;
        return ar.ReadString(PropertyKey::Text, s);
    };
    const Read count = [](CMapArchive& ar) {
        int32_t n = 0;
        return ar.ReadCount(n);
    };
    const Read path = [](CMapArchive& ar) {
        Gdiplus::GraphicsPath* p = nullptr;
        const int n = ar.ReadPath(p);
        delete p;
        return n >= 0;
    };
    const Read widths = [](CMapArchive& ar) {
        std::vector<int32_t> w;
        return ar.ReadWidthList(w, true);
    };
    const struct {
        const char* what;
        std::string content;
        int kind;
        Read read;
    } cases[] = {
        {"binary text length", BinaryHeader() + Bytes().Int(huge).Raw("abc").Str(), MAP_FILE_BINARY, text},
        {"binary count", BinaryHeader() + Bytes().Int(huge).Int(1).Str(), MAP_FILE_BINARY, count},
        {"binary point count", BinaryHeader() + Bytes().Int(huge).Raw(std::string(18, '\0')).Str(), MAP_FILE_BINARY,
         path},
        {"binary width count", BinaryHeader() + Bytes().Int(huge).Int(3).Str(), MAP_FILE_BINARY, widths},
        {"XML count", XmlFile("<Children Ct=\"2147483000\"/><A/>"), MAP_FILE_XML, count},
        {"XML point count", XmlFile("<Path c=\"2147483000\" p=\"1 2 0 3 4 1\"/>"), MAP_FILE_XML, path},
        {"XML width count", XmlFile("<SW c=\"2147483000\" w=\"1 2 \"/>"), MAP_FILE_XML, widths},
    };
    for (const auto& c : cases) {
        CMapArchive ar(MapFileContent{c.content}, c.kind);
        ASSERT_TRUE(ar.IsOk()) << c.what;
        AllocationProbe probe;
        EXPECT_FALSE(c.read(ar)) << c.what;
        EXPECT_FALSE(ar.IsOk()) << c.what;
        EXPECT_LT(probe.Largest(), kSmall) << c.what;
    }
}

// A file above the archive's 1 GiB limit is refused from its size alone:
// nothing of it is read or held.
TEST(MapArchiveLimits, FilesAboveTheSizeLimitAreRefusedUnread)
{
    TempFolder folder;
    for (const char* name : {"huge.qlm", "huge.qlmx"}) {
        WriteBytes(folder.FileBytes(name), std::string(name).ends_with("qlm") ? "QLMBIN" : "<QLM>");
        std::filesystem::resize_file(folder.FileBytes(name), (std::uintmax_t(1) << 30) + 1);  // sparse
        AllocationProbe probe;
        CMapArchive ar(folder.File(name), std::string(name).ends_with("qlm") ? MAP_FILE_BINARY : MAP_FILE_XML, false);
        EXPECT_FALSE(ar.IsOk()) << name;
        EXPECT_NE(ar.GetError().find(wxS("too large")), wxString::npos) << ar.GetError();
        EXPECT_LT(probe.Largest(), kSmall) << name;
    }
}

// Devices and named pipes are no files to read: refused at once, without
// reading (/dev/zero would fill memory up to the size limit) or waiting
// (a pipe blocks until something writes to it).
TEST(MapArchiveLimits, OnlyRegularFilesAreRead)
{
    for (const int kind : {MAP_FILE_BINARY, MAP_FILE_XML}) {
        AllocationProbe probe;
        CMapArchive ar(wxS("/dev/zero"), kind, false);
        EXPECT_FALSE(ar.IsOk());
        EXPECT_NE(ar.GetError().find(wxS("/dev/zero")), wxString::npos) << ar.GetError();
        EXPECT_LT(probe.Largest(), kSmall);
    }
    EXPECT_EQ(DetectFileKind(wxS("/dev/zero")), MAP_FILE_XML);

    TempFolder folder;
    const std::string pipe = folder.FileBytes("pipe.qlm");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(qlmtest::ReturnsWithoutWaitingOn(pipe, [&] {
        EXPECT_EQ(DetectFileKind(folder.File("pipe.qlm")), MAP_FILE_XML);
        CMapArchive ar(folder.File("pipe.qlm"), MAP_FILE_BINARY, false);
        EXPECT_FALSE(ar.IsOk());
    }));
}

}  // namespace
