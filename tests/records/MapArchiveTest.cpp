/*
 * Checks the map archive by writing values through it and comparing the bytes on disk, or the
 * values read back, with what is expected. The same values travel through a binary form that
 * starts with QLMBIN and an XML form with a QLM root, over files, content in memory and
 * std::stringbuf snapshots. Records use one sequence of calls for storing and loading, so the
 * order of the calls is the layout of the data. Most failures are found through IsOk or Close,
 * because the exchange helpers drop the result of single reads. Damage is made by hand from small
 * byte and XML builders, and a failed archive must leave its targets and the old file alone.
 */
#include "records/MapArchive.h"

#include "records/AtomicFile.h"
#include "document/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include <expat.h>

#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <locale>
#include <random>
#include <sstream>

#include <sys/stat.h>

using Gdiplus::BYTE;
using Gdiplus::PointF;
using qlmtest::ReadBytes;
using qlmtest::TempFolder;
using qlmtest::WriteBytes;

namespace {

// Consecutive values from Light to Deep, so that ReadEnum can be given the first and last as the
// range it accepts.
enum class Shade : int32_t { Light, Dark, Deep };

// Two-way exchange of one value, the way records serialize themselves.
void Ex(CMapArchive& ar, PropertyKey k, int32_t& v)
{
    // The read returns a bool and the write returns nothing; the cast to void gives both branches
    // one type. It also drops the result of the read, so a caller learns of a failure from the
    // archive's state.
    ar.IsStoring() ? ar.WriteInt(k, v) : (void)ar.ReadInt(k, v);
}
void Ex(CMapArchive& ar, PropertyKey k, uint32_t& v)
{
    ar.IsStoring() ? ar.WriteUInt(k, v) : (void)ar.ReadUInt(k, v);
}
void Ex(CMapArchive& ar, PropertyKey k, double& v)
{
    ar.IsStoring() ? ar.WriteDouble(k, v) : (void)ar.ReadDouble(k, v);
}
void Ex(CMapArchive& ar, PropertyKey k, bool& v)
{
    ar.IsStoring() ? ar.WriteBool(k, v) : (void)ar.ReadBool(k, v);
}
void Ex(CMapArchive& ar, PropertyKey k, uint64_t& v)
{
    ar.IsStoring() ? ar.WriteUInt64(k, v) : (void)ar.ReadUInt64(k, v);
}
void Ex(CMapArchive& ar, PropertyKey k, wxString& v, int index)
{
    // In XML the index becomes part of the element name: Text with index 1 is written as Text1.
    ar.IsStoring() ? ar.WriteString(k, v, index) : (void)ar.ReadString(k, v, index);
}
void Ex(CMapArchive& ar, PropertyKey k, PointF& v)
{
    ar.IsStoring() ? ar.WritePoint(k, v) : (void)ar.ReadPoint(k, v);
}
void Ex(CMapArchive& ar, PropertyKey k, wxSize& v)
{
    ar.IsStoring() ? ar.WriteSize(k, v) : (void)ar.ReadSize(k, v);
}
void Ex(CMapArchive& ar, PropertyKey k, Shade& v)
{
    // Reading an enum takes its first and last value as bounds, which the write does not need.
    ar.IsStoring() ? ar.WriteEnum(k, v) : (void)ar.ReadEnum(k, v, Shade::Light, Shade::Deep);
}

// Points and types run in parallel and must have equal lengths. A type byte is 0 for the start of
// a figure, 1 for a line and 3 for a Bezier point, with 0x80 added on the point that closes a
// figure.
struct PathData {
    std::vector<PointF> points;
    std::vector<BYTE> types;
    bool operator==(const PathData&) const = default;
};

// Stores the path through a temporary GraphicsPath and reads it back into the two vectors. A
// failed read leaves the vectors as they were, which lets Blank's values show through in a
// comparison.
void ExPath(CMapArchive& ar, PathData& path)
{
    if (ar.IsStoring()) {
        Gdiplus::GraphicsPath p(path.points.data(), path.types.data(), static_cast<int>(path.points.size()));
        ar.WritePath(&p);
        return;
    }
    // ReadPath hands over a path that the caller must delete. The pointer starts as null and stays
    // null on failure, so the delete below needs no condition.
    Gdiplus::GraphicsPath* read = nullptr;
    if (ar.ReadPath(read) >= 0 && read) {
        path.points = read->GetPoints();
        path.types = read->GetTypes();
    }
    delete read;
}

// An item of a list, compared field by field; its scale of 0.25 or 4 has an exact decimal form and
// survives the XML text unchanged.
struct Child {
    int32_t id = 0;
    wxString name;
    double scale = 1;
    bool operator==(const Child&) const = default;
};

// A record holding every kind of value the archive stores.
struct Sample {
    // Zero, a negative number and both ends of the int32 range, where a wrong sign or a narrower
    // type on the way would show.
    int32_t ints[4] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    uint32_t colors[2] = {0xFF000000u, 0xFFFFFFFFu};
    // Each of these needs at most ten significant digits, which is what the XML form prints. A
    // value such as one third would come back changed in XML and break the comparison of whole
    // samples.
    double reals[5] = {0.5, -1234.5, 1e-05, 3e+20, 0};
    bool flags[2] = {true, false};
    // The highest uint64 value and one that uses all eight bytes; neither fits a signed 64-bit
    // number together with a double's 53 bits of precision, so a detour through a double would
    // lose digits.
    uint64_t pointers[2] = {std::numeric_limits<uint64_t>::max(), 0x123456789ABCDEF0ull};
    // Texts that a careless XML reader would change: line ends of all three kinds, blanks at the
    // edges, blanks alone, markup characters and something that already looks like an entity.
    std::vector<wxString> texts = {wxString(),
                                   wxString::FromUTF8("Zw\xC3\xB6lf \xC3\x96re \xE2\x80\x93 \xE2\x9C\x93 \xE5\x9C\xB0\xE5\x9B\xB3"),
                                   wxS("line1\nline2\r\nline3\r"),
                                   wxS("  padded  "),
                                   wxS("   "),
                                   wxS("\n"),
                                   wxS("<a & b> \"q\" 'x' &amp;"),
                                   wxS("tab\there")};  // other controls: XmlFilesHoldNoCharacterThatXmlForbids
    // Ten printed digits bring a float back exactly, since nine are enough for any float: 0.1f is
    // written as 0.1000000015 and reads as the same float.
    PointF points[2] = {PointF(0.1f, 2), PointF(-1e6f, 3.25f)};
    wxSize size{1920, -5};
    Shade shade = Shade::Deep;
    std::vector<Child> children = {{11, wxS("first"), 0.25}, {12, wxString::FromUTF8("second \xE2\x9C\x93"), 4}};
    // Two figures in seven points: a start, a line and a closing line (129 is 0x80 plus 1), then a
    // start followed by the three points of one Bezier segment.
    PathData outline{{PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(20, 20), PointF(25, 15), PointF(30, 25),
                      PointF(35, 20)},
                     {0, 1, 129, 0, 3, 3, 3}};
    // A path without points has to come back as a path without points, not be skipped.
    PathData empty;
    // One list with values and one without, so that both the start and the end widths are
    // exchanged and the empty case is met.
    std::vector<int32_t> startWidths = {5, -7, 2147483647};
    std::vector<int32_t> endWidths;

    bool operator==(const Sample&) const = default;

    // Runs the same sequence in both directions. The number of texts is not stored, so a sample
    // that is loaded must already have as many texts as the one that was saved; tests that shorten
    // the list do so on both sides. The number of children is stored.
    void Serialize(CMapArchive& ar)
    {
        for (int32_t& v : ints)
            Ex(ar, PropertyKey::Size, v);
        for (uint32_t& v : colors)
            Ex(ar, PropertyKey::Color, v);
        for (double& v : reals)
            Ex(ar, PropertyKey::Scale, v);
        for (bool& v : flags)
            Ex(ar, PropertyKey::Show, v);
        for (uint64_t& v : pointers)
            Ex(ar, PropertyKey::Pointer, v);
        for (size_t i = 0; i < texts.size(); ++i)
            Ex(ar, PropertyKey::Text, texts[i], static_cast<int>(i));
        // Sub-records and properties elements are closed with EndElement, while an item element is
        // closed with EndSection.
        ar.BeginSubRecord(SUBRECORD_OUTLINE);
        for (PointF& p : points)
            Ex(ar, PropertyKey::Position, p);
        Ex(ar, PropertyKey::SizeWX, size);
        Ex(ar, PropertyKey::Type, shade);
        ar.EndElement();

        // When loading, this starts from the children already there, which is none after Blank.
        // ReadCount leaves it alone when it fails, so the loop below then has nothing to do.
        int32_t count = static_cast<int32_t>(children.size());
        if (ar.IsStoring())
            ar.WriteCount(count);
        else if (ar.ReadCount(count))
            children.assign(static_cast<size_t>(count), Child());
        // Stops at the first failure, so a list cut short does not go on through children that
        // cannot be read.
        for (int32_t i = 0; i < count && ar.IsOk(); ++i) {
            Child& c = children[static_cast<size_t>(i)];
            // Peeking works differently in the two forms. In XML it looks ahead at the item's ID
            // element and leaves it in place; in binary it consumes an int. A binary save
            // therefore holds the id twice, 11 and 11 for the first child, and an XML save once.
            if (!ar.IsStoring()) {
                int32_t peeked = -1;
                (void)ar.PeekItemId(peeked);
                // The peeked id is stored first and the real read of the ID below then overwrites
                // it. If the peek fails, -1 lands here, which no child uses.
                c.id = peeked;
            } else if (ar.IsBinary()) {
                ar.WriteInt(PropertyKey::ID, c.id);  // the id once more, for the peek
            }
            ar.BeginItemElement(ItemType::Guideline);
            Ex(ar, PropertyKey::ID, c.id);
            ar.BeginPropertiesElement(ItemType::DoorWindow);
            Ex(ar, PropertyKey::Face, c.name, 0);
            Ex(ar, PropertyKey::Scale, c.scale);
            ar.EndElement();
            ar.EndSection();
        }
        ExPath(ar, outline);
        ExPath(ar, empty);
        // The flag picks the list: true stands for the start widths, written as SW, and false for
        // the end widths, written as EW.
        if (ar.IsStoring()) {
            ar.WriteWidthList(startWidths, true);
            ar.WriteWidthList(endWidths, false);
        } else {
            (void)ar.ReadWidthList(startWidths, true);
            (void)ar.ReadWidthList(endWidths, false);
        }
    }
};

// Every field changed from what a Sample starts with, so that a read that
// leaves a field alone shows.
Sample Blank()
{
    // Starts from a default sample to keep its eight texts; only their contents are replaced,
    // because Serialize relies on their number.
    Sample s;
    for (int32_t& v : s.ints)
        v = 77;
    for (uint32_t& v : s.colors)
        v = 77;
    for (double& v : s.reals)
        v = 77;
    // The two flags are swapped rather than both set, since a bool has no third value that could
    // mark it as unread.
    s.flags[0] = false;
    s.flags[1] = true;
    for (uint64_t& v : s.pointers)
        v = 77;
    for (wxString& t : s.texts)
        t = wxS("?");
    for (PointF& p : s.points)
        p = PointF(77, 77);
    s.size = wxSize(77, 77);
    s.shade = Shade::Light;
    s.children.clear();
    s.outline = PathData();
    // Given two points here, so that reading the empty path must actively clear them.
    s.empty = PathData{{PointF(1, 1), PointF(2, 2)}, {0, 1}};
    s.startWidths.clear();
    return s;
}

// Saves through an archive of kind 3, where the file's extension picks the form. Serialize drops
// the results of single calls, so the value of Close is what tells whether the save succeeded. The
// sample is not const because Serialize serves loading too.
bool WriteFile(const wxString& path, Sample& sample)
{
    CMapArchive ar(path, 3, true);
    sample.Serialize(ar);
    return ar.Close();
}

// Reads into a blank sample and returns it even after a failure, with the unread fields still
// holding Blank's values. Close is called only when the caller asks for the outcome.
Sample ReadFile(const wxString& path, int kind, bool* ok = nullptr)
{
    Sample s = Blank();
    CMapArchive ar(path, kind, false);
    s.Serialize(ar);
    if (ok)
        *ok = ar.Close();
    return s;
}

// Builds the four bytes of an int32, lowest first, without using the archive, so that expected
// bytes do not depend on the code under test. The cast to unsigned keeps the shifts well defined
// for negative values: 27 gives 1B 00 00 00 and -1 gives FF FF FF FF.
std::string BinaryInt(int32_t v)
{
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return b;
}

// Copies the bit pattern instead of converting the number, so NaN, infinities and negative zero
// reach the file as they are.
std::string BinaryFloat(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return BinaryInt(static_cast<int32_t>(bits));
}

// The low half goes first, which makes the eight bytes little-endian as a whole: 2.5 has the bits
// 4004000000000000 in hex and gives 00 00 00 00 00 00 04 40.
std::string BinaryDouble(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return BinaryInt(static_cast<int32_t>(bits & 0xFFFFFFFFu)) + BinaryInt(static_cast<int32_t>(bits >> 32));
}

// The start of a binary file, 26 bytes long: six letters and five ints. The first two ints are the
// format version 0.27, the last three the application version 1.0.6. Snapshots in a stream buffer
// have no such header.
std::string Header()
{
    return std::string("QLMBIN") + BinaryInt(0) + BinaryInt(27) + BinaryInt(1) + BinaryInt(0) + BinaryInt(6);
}

// Wraps elements in a root of format 0.26, one minor version below the 0.27 that the archive
// writes, so these tests also read a file older than the current format.
std::string Xml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QLM version=\"0.26\">" + body + "</QLM>";
}

// ---- forms, header and version -------------------------------------------------------------

TEST(MapArchive, ChoosesTheFormByExtension)
{
    TempFolder folder;
    // The match of the extension is exact and includes case: only qlm in lower case gives the
    // binary form, while QLM, longer extensions and none at all give XML.
    struct Case {
        const char* name;
        bool binary;
    } cases[] = {{"map.qlm", true}, {"map.QLM", false}, {"map.qlmx", false}, {"map.qlmt", false},
                 {"preset.qltlm", false}, {"noextension", false}};
    for (const auto& c : cases) {
        CMapArchive ar(folder.File(c.name), 3, true);
        EXPECT_EQ(ar.IsBinary(), c.binary) << c.name;
        ar.WriteInt(PropertyKey::Opacity, 75);
        ASSERT_TRUE(ar.Close()) << c.name << ": " << ar.GetError();
        const std::string bytes = ReadBytes(folder.FileBytes(c.name));
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the file begins with the marker.
        EXPECT_EQ(bytes.rfind(c.binary ? "QLMBIN" : "<?xml", 0), 0u) << c.name;
    }
}

TEST(MapArchive, WritesTheBinaryHeaderAndTheXmlRoot)
{
    TempFolder folder;
    {
        CMapArchive ar(folder.File("a.qlm"), 3, true);
        ar.WriteInt(PropertyKey::Opacity, 75);
        ASSERT_TRUE(ar.Close());
    }
    // 75 is 4B in hex and takes four bytes. The length is passed along because the literal holds
    // NUL bytes, at the first of which a plain conversion would stop.
    EXPECT_EQ(ReadBytes(folder.FileBytes("a.qlm")), Header() + std::string("\x4B\0\0\0", 4));
    {
        CMapArchive ar(folder.File("a.qlmx"), 3, true);
        ar.WriteInt(PropertyKey::Opacity, 75);
        ASSERT_TRUE(ar.Close());
    }
    const std::string xml = ReadBytes(folder.FileBytes("a.qlmx"));
    // The declaration and the root's attributes are compared as one exact text, so a change of
    // either version has to be made here as well as in Header.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QLM version=\"0.27\" qlmversion=\"1.0.6\">\n", 0),
              0u)
        << xml;
    EXPECT_NE(xml.find("<Opacity>75</Opacity>"), std::string::npos) << xml;
}

TEST(MapArchive, ReportsTheFormatVersion)
{
    // A root without a version, or with one that is not a number, counts as 0.18. Content that
    // cannot be opened at all gives 0.0. The version can be asked for in either state, without
    // checking IsOk first.
    struct Case {
        std::string content;
        int kind, major, minor;
    } cases[] = {
        {"<?xml version=\"1.0\"?><QLM version=\"0.19\"/>", 2, 0, 19},
        {"<?xml version=\"1.0\"?><QLM/>", 2, 0, 18},
        {"<QLM version=\"0.22\"><Size>5</Size></QLM>", 0, 0, 22},  // no declaration: the root is the first element
        {"<QLM version=\"garbage\"/>", 2, 0, 18},
        {Header(), 1, 0, 27},
        {"not xml <", 2, 0, 0},
        {"", 2, 0, 0},
        {"QLMBI", 1, 0, 0},
    };
    for (const auto& c : cases) {
        CMapArchive ar(MapFileContent{c.content}, c.kind);
        int major = -1, minor = -1;
        ar.GetFileVersion(&major, &minor);
        EXPECT_EQ(major, c.major) << c.content;
        EXPECT_EQ(minor, c.minor) << c.content;
        // Both results are optional: two null pointers are accepted, and the loop over the writers
        // below passes one null at a time.
        ar.GetFileVersion(nullptr, nullptr);
    }
    TempFolder folder;
    std::stringbuf buffer;
    // An archive that writes reports the version it writes, 0.27, whether it goes to a buffer or
    // to a file.
    CMapArchive stream(buffer, true);
    CMapArchive writer(folder.File("w.qlmx"), 3, true);
    for (CMapArchive* ar : {&stream, &writer}) {
        int major = -1, minor = -1;
        ar->GetFileVersion(&major, nullptr);
        ar->GetFileVersion(nullptr, &minor);
        EXPECT_EQ(major, 0);
        EXPECT_EQ(minor, 27);
    }
    EXPECT_EQ(writer.GetAppVersion(), CVersionNumber(1, 0, 6));
}

TEST(MapArchive, DetectsTheFileKind)
{
    TempFolder folder;
    // The answer comes from the content and not from the name: an empty file called qlm is kind 2.
    // The signature alone is not enough for kind 1, as the file with only two bytes after QLMBIN
    // shows.
    struct Case {
        const char* name;
        std::string bytes;
        int kind;
    } cases[] = {
        {"binary.qlm", "QLMBIN" + BinaryInt(0), 1},
        {"short-binary.qlm", "QLMBIN\x01\x02", 2},
        {"four.qlm", "QLMB", 0},
        {"number.qlm", std::string("\x07\0\0\0garbage", 11), 0},
        {"text.qlmx", "<?xml version=\"1.0\"?><QLM/>", 2},
        {"empty.qlm", "", 2},
        {"nine.qlm", "123456789", 2},
    };
    for (const auto& c : cases) {
        WriteBytes(folder.FileBytes(c.name), c.bytes);
        EXPECT_EQ(DetectFileKind(folder.File(c.name)), c.kind) << c.name;
    }
    // A missing file, a folder and a pipe give the XML kind instead of an error, so a caller
    // cannot take the kind as proof that the file can be read.
    EXPECT_EQ(DetectFileKind(folder.File("missing.qlm")), 2);
    EXPECT_EQ(DetectFileKind(wxString::FromUTF8(folder.Path().string())), 2);  // a folder
    // A pipe with no writer would block a plain open: neither call waits.
    ASSERT_EQ(mkfifo(folder.FileBytes("pipe.qlm").c_str(), 0600), 0);
    EXPECT_EQ(DetectFileKind(folder.File("pipe.qlm")), 2);
    CMapArchive pipe(folder.File("pipe.qlm"), 1, false);
    EXPECT_FALSE(pipe.IsOk());
}

// ---- values ------------------------------------------------------------------------------------

TEST(MapArchive, EveryKindOfValueRoundTripsInBothFormsAndSavesAgainByteForByte)
{
    TempFolder folder;
    for (const char* name : {"sample.qlm", "sample.qlmx"}) {
        // Reading needs the kind stated, 1 for binary and 2 for XML, unlike writing, where the
        // extension decides.
        const int kind = std::string(name).ends_with(".qlm") ? 1 : 2;
        Sample written;
        ASSERT_TRUE(WriteFile(folder.File(name), written)) << name;
        bool ok = false;
        Sample read = ReadFile(folder.File(name), kind, &ok);
        EXPECT_TRUE(ok) << name;
        EXPECT_TRUE(read == written) << name;
        // The whole sample was compared above; comparing the richer fields again makes a failure
        // name the one that differs.
        EXPECT_EQ(read.texts, written.texts) << name;
        EXPECT_EQ(read.outline, written.outline) << name;
        EXPECT_EQ(read.children, written.children) << name;

        const std::string again = std::string("again-") + name;
        ASSERT_TRUE(WriteFile(folder.File(again), read)) << name;
        // Equal bytes are a stronger test than equal samples: they also catch what operator== lets
        // pass, such as the sign of a zero, and any value that would drift from one save to the
        // next.
        EXPECT_EQ(ReadBytes(folder.FileBytes(again)), ReadBytes(folder.FileBytes(name))) << name;
    }
}

// An XML file that the archive's own reader of the text leaves to the
// general parser (one with a document type, or with carriage returns in its
// texts) gives the same values, and saves again as the same file.
TEST(MapArchive, AnXmlFileLeftToTheGeneralParserReadsTheSameValues)
{
    TempFolder folder;
    Sample written;
    ASSERT_TRUE(WriteFile(folder.File("sample.qlmx"), written));
    const std::string text = ReadBytes(folder.FileBytes("sample.qlmx"));
    // The document type has to stand between the XML declaration and the root element, so the text
    // is cut at the root.
    const size_t root = text.find("<QLM");
    ASSERT_NE(root, std::string::npos);
    std::string crlf;
    // XML reads a carriage return and line feed in the file as a single line feed. The values must
    // therefore not change, although each line end of the file did.
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& other : {text.substr(0, root) + "<!DOCTYPE QLM>\n" + text.substr(root), crlf}) {
        WriteBytes(folder.FileBytes("other.qlmx"), other);
        bool ok = false;
        Sample read = ReadFile(folder.File("other.qlmx"), MAP_FILE_XML, &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(read == written);
        EXPECT_EQ(read.texts, written.texts);
        EXPECT_EQ(read.children, written.children);
        ASSERT_TRUE(WriteFile(folder.File("again.qlmx"), read));
        // Saving drops both the document type and the carriage returns and gives the bytes of the
        // first file again.
        EXPECT_EQ(ReadBytes(folder.FileBytes("again.qlmx")), text);
    }
}

// A control character that XML allows nowhere, which a lenient parse of a
// damaged file lets through, is read as U+FFFD, as a save writes it: what
// is read is what a save writes and reads back.
TEST(MapArchive, AForbiddenCharacterOfAnXmlFileReadsAsASaveWritesIt)
{
    TempFolder folder;
    const std::string path = folder.File("damaged.qlmx").ToStdString();
    {
        // Written past the archive on purpose, since the archive would replace the control
        // character on saving and the file would hold no damage.
        std::ofstream out(path, std::ios::binary);
        // The literal is split after \x04 because a hex escape takes as many hex digits as follow,
        // and the a of aVu is one.
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QLM version=\"1.0.6\"><Landmass><Text0>Dej\x04" "aVu</Text0>"
               "<Size>7</Size></Landmass></QLM>\n";
    }
    wxString read;
    {
        CMapArchive ar(folder.File("damaged.qlmx"), MAP_FILE_XML, false);
        // Steps into the Landmass element, so that the next read looks at its children rather than
        // at the root's.
        ar.BeginItemElement(ItemType::Landmass);
        ASSERT_TRUE(ar.ReadString(PropertyKey::Text, read, 0));
    }
    EXPECT_EQ(read, wxString::FromUTF8("Dej\xEF\xBF\xBD" "aVu"));
    {
        CMapArchive ar(folder.File("again.qlmx"), MAP_FILE_XML, true);
        ar.BeginItemElement(ItemType::Landmass);
        ar.WriteString(PropertyKey::Text, read, 0);
        ar.EndSection();
        ASSERT_TRUE(ar.Close());
    }
    CMapArchive again(folder.File("again.qlmx"), MAP_FILE_XML, false);
    again.BeginItemElement(ItemType::Landmass);
    wxString back;
    ASSERT_TRUE(again.ReadString(PropertyKey::Text, back, 0));
    // The replacement is stable: the character that stands in for the forbidden one is itself
    // allowed and is not changed by a second round.
    EXPECT_EQ(back, read);
}

TEST(MapArchive, StreamSnapshotsRoundTripOverALongerOldSnapshot)
{
    std::stringbuf buffer;
    {
        Sample longer;
        // Twenty texts of 500 characters make the first snapshot much longer than the second,
        // which then covers only its beginning.
        longer.texts.assign(20, wxString(wxS('x'), 500));
        CMapArchive ar(buffer, true);
        longer.Serialize(ar);
    }
    const size_t longSize = buffer.str().size();
    Sample written;
    written.texts.resize(2);
    {
        // A new archive on the same buffer writes from the start again, over the bytes of the
        // first snapshot.
        CMapArchive ar(buffer, true);
        EXPECT_TRUE(ar.IsBinary());
        EXPECT_TRUE(ar.IsOnStream());
        written.Serialize(ar);
        EXPECT_TRUE(ar.Close());
    }
    // The tail of the longer snapshot stays behind the new data. A reader thus cannot use the end
    // of the buffer as the end of the record and has to rely on its own sequence of reads.
    EXPECT_EQ(buffer.str().size(), longSize) << "the buffer is not truncated";
    Sample read = Blank();
    // Cut to two texts as on the writing side, because their number is not in the data.
    read.texts.resize(2);
    CMapArchive ar(buffer, false);
    read.Serialize(ar);
    EXPECT_TRUE(ar.IsOk()) << ar.GetError();
    EXPECT_TRUE(read == written);
}

TEST(MapArchive, XmlTextsOfValues)
{
    TempFolder folder;
    {
        CMapArchive ar(folder.File("v.qlmx"), 3, true);
        ar.WriteInt(PropertyKey::Opacity, 75);
        // Colours are unsigned: with the top bit set the text is 4278190080 and not a negative
        // number.
        ar.WriteUInt(PropertyKey::Color, 0xFF000000u);
        ar.WriteBool(PropertyKey::Show, true);
        // One third does not end in decimal. XML keeps ten significant digits of it, 0.3333333333,
        // which the read below gets back as that shorter number.
        ar.WriteDouble(PropertyKey::Scale, 1.0 / 3);
        ar.WriteDouble(PropertyKey::Angle, 45);
        ar.WriteDouble(PropertyKey::XOffset, 0.00001);
        ar.WritePoint(PropertyKey::Position, PointF(0.1f, 2));
        ar.WriteString(PropertyKey::Text, wxS("a"), 1);
        ar.WriteSize(PropertyKey::SizeWX, wxSize(800, 600));
        ar.WriteCount(4);
        // The second line starts where the first ends, so the shared point is stored once and the
        // path has three points. CloseFigure adds 0x80 to the last type, which makes 1 into 129 in
        // the expected text.
        Gdiplus::GraphicsPath triangle;
        triangle.AddLine(0.f, 0.f, 10.f, 0.f);
        triangle.AddLine(10.f, 0.f, 10.f, 10.f);
        triangle.CloseFigure();
        ar.WritePath(&triangle);
        Gdiplus::GraphicsPath none;
        ar.WritePath(&none);
        ar.WriteWidthList({3, -4}, true);
        ar.WriteWidthList({}, false);
        // Three elements are opened inside each other and closed from the inside out: the
        // sub-record and the properties with EndElement, the item with EndSection.
        ar.BeginItemElement(ItemType::TravelRoute);
        ar.BeginPropertiesElement(ItemType::Guideline);
        ar.BeginSubRecord(SUBRECORD_AUTO_LABEL);
        ar.EndElement();
        ar.EndElement();
        ar.EndSection();
        ar.BeginThemeElement();
        ar.EndSection();
        ASSERT_TRUE(ar.Close());
    }
    const std::string xml = ReadBytes(folder.FileBytes("v.qlmx"));
    for (const char* expected :
         {"<Opacity>75</Opacity>", "<Color>4278190080</Color>", "<Show>1</Show>", "<Scale>0.3333333333</Scale>",
          "<Angle>45</Angle>", "<XOffset>1e-05</XOffset>", "<Position X=\"0.1000000015\" Y=\"2\"/>", "<Text1>a</Text1>",
          "<SizeWX W=\"800\" H=\"600\"/>", "<Children Ct=\"4\"/>", "<Path c=\"3\" p=\"0 0 0 10 0 1 10 10 129 \"/>",
          "<Path c=\"0\" p=\"\"/>", "<SW c=\"2\" w=\"3 -4 \"/>", "<EW c=\"0\" w=\"\"/>", "<TravelRoute>",
          "<GuidelineProp>", "<AutoLabelProp/>", "<Theme/>"})
        EXPECT_NE(xml.find(expected), std::string::npos) << expected << "\n" << xml;

    // One third keeps its 10 digits in XML and every bit in binary.
    CMapArchive xmlRead(folder.File("v.qlmx"), 2, false);
    // The reads follow the order of the writes, since the archive moves on from element to
    // element.
    int32_t i = 0;
    uint32_t u = 0;
    bool b = false;
    double third = 0;
    EXPECT_TRUE(xmlRead.ReadInt(PropertyKey::Opacity, i));
    EXPECT_TRUE(xmlRead.ReadUInt(PropertyKey::Color, u));
    EXPECT_TRUE(xmlRead.ReadBool(PropertyKey::Show, b));
    EXPECT_TRUE(xmlRead.ReadDouble(PropertyKey::Scale, third));
    EXPECT_EQ(third, 0.3333333333);
    std::stringbuf buffer;
    {
        CMapArchive ar(buffer, true);
        ar.WriteDouble(PropertyKey::Scale, 1.0 / 3);
    }
    CMapArchive binRead(buffer, false);
    EXPECT_TRUE(binRead.ReadDouble(PropertyKey::Scale, third));
    // The exact comparison holds here because the binary form stores all 64 bits of the double.
    EXPECT_EQ(third, 1.0 / 3);
}

// The numbers of paths, points and doubles in the XML form read as
// from_chars reads them, bit for bit: plain decimals as the writer prints
// them, their edges (signs, points without digits on one side, more digits
// than a double holds, exponents), and decimals of 16 and 17 digits next to
// a value halfway between two floats, whose nearest double is that halfway
// value itself while the decimal lies to one side of it.
TEST(MapArchive, XmlNumbersReadAsFromCharsReadsThem)
{
    // The number 16777217 lies exactly between the floats 16777216 and 16777218, and the tie goes
    // to the even one, 16777216. The long digit runs exceed what a double can hold, and the value
    // of 39 digits is the largest finite float.
    std::vector<std::string> texts = {
        "0", "-0", "+0", "45", "-12.5", "+1.5", "1.", ".5", "-.5", "007", "0.3333333333", "1e-05", "2.5E3",
        "16777217", "16777219", "-16777217", "9007199254740993", "1234567890123456789", "12345678901234567890",
        "0.00000000000000000000001", "0.0000000000000000000000000000000000000117549435",
        "340282346638528859811704183484516925440", "1.e3", "-7.25"};
    // A fixed seed, so a failing number turns up again on the next run.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> magnitude(-2.0f, 7.0f);
    char buffer[64];
    // Prints with to_chars, which ignores the locale, to the given number of significant digits.
    auto add = [&](double value, int digits) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr;
        texts.emplace_back(buffer, end);
    };
    for (int i = 0; i < 3000; ++i) {
        const float f = std::pow(10.0f, magnitude(random)) * (i % 2 ? -1 : 1);
        // Going towards 2f leads away from zero for either sign, so this is the neighbour of
        // larger magnitude. The sum of two neighbouring floats fits a double, which makes the
        // midpoint exact.
        const double halfway = (double(f) + double(std::nextafter(f, 2 * f))) / 2;
        add(double(f), 10);
        // At 16 digits the text may fall a little beside the midpoint. Rounding it to a double
        // first and to a float after that would land on the midpoint and could then go the wrong
        // way; rounding once does not.
        add(halfway, 16);
        add(halfway, 17);
    }
    // Each pair of texts a point, a line after the start.
    std::string list;
    const size_t count = texts.size() / 2;
    // Only the first point has type 0 and the others are lines. One figure of this kind is left
    // alone by normalising, so point i still belongs to texts 2i and 2i + 1 afterwards.
    for (size_t i = 0; i < count; ++i)
        list += texts[2 * i] + " " + texts[2 * i + 1] + (i == 0 ? " 0 " : " 1 ");
    std::string doubles;
    for (const std::string& text : texts)
        doubles += "<Scale>" + text + "</Scale>";
    // One file serves both checks: the path comes first, then a Scale element for each text, read
    // in the same order.
    CMapArchive ar(MapFileContent{Xml("<Path c=\"" + std::to_string(count) + "\" p=\"" + list + "\"/>" + doubles)}, 2);
    Gdiplus::GraphicsPath* read = nullptr;
    ASSERT_EQ(ar.ReadPath(read), int(count)) << ar.GetError();
    const std::unique_ptr<Gdiplus::GraphicsPath> path(read);
    const std::vector<PointF> points = path->GetPoints();
    ASSERT_EQ(points.size(), count);
    for (size_t i = 0; i < 2 * count; ++i) {
        const std::string& text = texts[i];
        // from_chars refuses a leading plus sign, which the archive accepts, so the sign is
        // skipped for the expected value only.
        const char* from = text.c_str() + (text[0] == '+' ? 1 : 0);
        float expected = 0;
        std::from_chars(from, text.c_str() + text.size(), expected);
        const float got = i % 2 ? points[i / 2].Y : points[i / 2].X;
        // Comparing bits tells -0 from 0, which the == of floats does not.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected)) << text;
    }
    for (const std::string& text : texts) {
        const char* from = text.c_str() + (text[0] == '+' ? 1 : 0);
        double expected = 0, got = -1;
        std::from_chars(from, text.c_str() + text.size(), expected);
        EXPECT_TRUE(ar.ReadDouble(PropertyKey::Scale, got)) << text;
        EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected)) << text;
    }
}

TEST(MapArchive, XmlReadsTolerateWhatOlderFilesLack)
{
    // Each element here is read by one step below, in this order. What matters is which steps move
    // past their element and which leave it for the next read.
    CMapArchive ar(MapFileContent{Xml("<GroupId>4</GroupId>"
                                      "<Opacity>abc</Opacity>"
                                      "<Width>9</Width>"
                                      "<Show>7</Show><Show>true</Show><Show>0</Show><Show>false</Show><Show>maybe</Show>"
                                      "<Children Count=\"2\"/><A/><B/>"
                                      "<SW c=\"0\"/>"
                                      "<Position X=\"3\"/>"
                                      "<SizeWX H=\"6\"/>"
                                      "<Text0/>"
                                      "<Landmass><ID>42</ID><Show>1</Show></Landmass>"
                                      "<Size>8</Size>")},
                   2);
    bool locked = true;
    EXPECT_FALSE(ar.ReadBool(PropertyKey::Locked, locked));  // the element is GroupId: nothing moves
    EXPECT_TRUE(locked);
    // Like the bool before it, a double compares the element's name first. Neither read takes
    // GroupId, which is why the int read that follows still finds it.
    double scale = 2;
    EXPECT_FALSE(ar.ReadDouble(PropertyKey::Scale, scale));
    EXPECT_EQ(scale, 2);
    int32_t group = 0, opacity = 50, height = 0;
    EXPECT_TRUE(ar.ReadInt(PropertyKey::GroupId, group));
    EXPECT_EQ(group, 4);
    EXPECT_FALSE(ar.ReadInt(PropertyKey::Opacity, opacity));  // not a number: kept, and the cursor moves on
    EXPECT_EQ(opacity, 50);
    EXPECT_TRUE(ar.ReadInt(PropertyKey::Height, height));  // names of ints are not compared
    EXPECT_EQ(height, 9);
    // The number 7 and the word true both read as true, 0 and the word false as false. The flag
    // starts as the opposite each time, so a read that changed nothing would show.
    for (bool expected : {true, true, false, false}) {
        bool flag = !expected;
        EXPECT_TRUE(ar.ReadBool(PropertyKey::Show, flag));
        EXPECT_EQ(flag, expected);
    }
    bool unchanged = true;
    // The word maybe is neither, so the flag is kept, but the element has been passed and the
    // count can be read next.
    EXPECT_FALSE(ar.ReadBool(PropertyKey::Show, unchanged));
    EXPECT_TRUE(unchanged);
    int32_t count = 0;
    // The count is accepted under the attribute Count as well as Ct, the name the writer uses. It
    // must not exceed the elements that follow.
    EXPECT_TRUE(ar.ReadCount(count));
    EXPECT_EQ(count, 2);
    ar.BeginItemElement(ItemType::Road);  // records pass over elements as a whole
    ar.EndSection();
    ar.BeginItemElement(ItemType::Road);
    ar.EndSection();
    std::vector<int32_t> widths = {1, 2};
    // A list with a count of 0 and no list of values reads as a success and leaves the vector as
    // it was.
    EXPECT_TRUE(ar.ReadWidthList(widths, true));
    EXPECT_EQ(widths, (std::vector<int32_t>{1, 2}));
    PointF point(1, 1);
    EXPECT_FALSE(ar.ReadPoint(PropertyKey::Position, point));  // half a point: what is there is taken
    EXPECT_EQ(point, PointF(3, 1));
    wxSize size(5, 5);
    // The two attributes are taken one by one: the width is missing and stays 5, the height
    // becomes 6, and the result still says that not all was read.
    EXPECT_FALSE(ar.ReadSize(PropertyKey::SizeWX, size));
    EXPECT_EQ(size, wxSize(5, 6));
    wxString text = wxS("old");
    // An empty element is a value of its own: it replaces the old text, unlike an element that is
    // absent.
    EXPECT_TRUE(ar.ReadString(PropertyKey::Text, text));
    EXPECT_EQ(text, wxString());
    int32_t peeked = 0, id = 0;
    // In XML the peek leaves the position alone, so the read of the ID inside the item finds 42
    // again.
    EXPECT_TRUE(ar.PeekItemId(peeked));
    ar.BeginItemElement(ItemType::Landmass);
    EXPECT_TRUE(ar.ReadInt(PropertyKey::ID, id));
    ar.EndSection();  // passes over the rest of the item
    EXPECT_EQ(peeked, 42);
    EXPECT_EQ(id, 42);
    int32_t last = 0;
    EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, last));
    EXPECT_EQ(last, 8);
    // Running out of elements fails this one read only; the archive stays usable, unlike after
    // damaged data.
    EXPECT_FALSE(ar.ReadInt(PropertyKey::Size, last));  // past the last element
    EXPECT_TRUE(ar.IsOk()) << ar.GetError();
}

TEST(MapArchive, BinaryPeekConsumesTheIdAndAnyBoolByteButZeroIsTrue)
{
    // A snapshot without a header: two ints and four bool bytes. The peek takes 5 and the read of
    // the ID takes 6, so two different numbers show that the peek moved on. The length is given
    // because the first bool byte is NUL.
    std::stringbuf buffer(BinaryInt(5) + BinaryInt(6) + std::string("\x00\x01\x02\xFF", 4));
    CMapArchive ar(buffer, false);
    int32_t peeked = 0, id = 0;
    EXPECT_TRUE(ar.PeekItemId(peeked));
    ar.BeginItemElement(ItemType::Landmass);
    EXPECT_TRUE(ar.ReadInt(PropertyKey::ID, id));
    EXPECT_EQ(peeked, 5);
    EXPECT_EQ(id, 6);
    for (bool expected : {false, true, true, true}) {
        bool flag = !expected;
        EXPECT_TRUE(ar.ReadBool(PropertyKey::Show, flag));
        EXPECT_EQ(flag, expected);
    }
}

// ---- damaged data ---------------------------------------------------------------------------------

struct DamagedCase {
    // Names the case in the messages, because the same checks run for all of them.
    const char* what;
    std::string content;
    std::function<bool(CMapArchive&)> read;  // one read; true when its target stayed unchanged
};

// This and the next five readers share one pattern. The target starts at a marker that a
// successful read would replace, and the answer is true only if the read reports failure and the
// marker is still there.
bool CountRead(CMapArchive& ar)
{
    int32_t n = -7;
    return !ar.ReadCount(n) && n == -7;
}
bool StringRead(CMapArchive& ar)
{
    wxString s = wxS("keep");
    return !ar.ReadString(PropertyKey::Text, s) && s == wxS("keep");
}
bool PathRead(CMapArchive& ar)
{
    Gdiplus::GraphicsPath* path = nullptr;
    // A path read reports failure with -1 rather than false. The pointer must stay null, so there
    // is nothing to delete.
    return ar.ReadPath(path) == -1 && path == nullptr;
}
bool DoubleRead(CMapArchive& ar)
{
    double d = 5;
    return !ar.ReadDouble(PropertyKey::Scale, d) && d == 5;
}
bool PointRead(CMapArchive& ar)
{
    PointF p(5, 5);
    return !ar.ReadPoint(PropertyKey::Position, p) && p == PointF(5, 5);
}
bool WidthsRead(CMapArchive& ar)
{
    // Begins with one element, so that a list cleared before the failure was noticed would show.
    std::vector<int32_t> w = {1};
    return !ar.ReadWidthList(w, true) && w == std::vector<int32_t>{1};
}

// Opens the content, lets the case do its one read and checks that the archive stays failed from
// then on. Kind 0 here means a snapshot in a stream buffer without a header; other kinds are
// passed on to the archive with the content.
void ExpectDamaged(const DamagedCase& c, int kind)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    (void)nan;
    // Declared before the archive, so that it is destroyed after it; the archive reads from this
    // buffer.
    std::stringbuf buffer(c.content);
    std::unique_ptr<CMapArchive> ar = kind == 0 ? std::make_unique<CMapArchive>(buffer, false)
                                                : std::make_unique<CMapArchive>(MapFileContent{c.content}, kind);
    // The damage lies in a value and not in the header or root, so opening must still succeed.
    ASSERT_TRUE(ar->IsOk()) << c.what;
    EXPECT_TRUE(c.read(*ar)) << c.what << ": the target changed";
    EXPECT_FALSE(ar->IsOk()) << c.what;
    EXPECT_FALSE(ar->GetError().empty()) << c.what;
    // The error sticks: valid data after the damage is not read.
    int32_t after = 99;
    EXPECT_FALSE(ar->ReadInt(PropertyKey::Size, after)) << c.what;
    EXPECT_EQ(after, 99) << c.what;
    // Close repeats the failure, which lets a caller check once at the end instead of after each
    // read.
    EXPECT_FALSE(ar->Close()) << c.what;
}

TEST(MapArchive, DamagedBinaryDataFailsTheReadAndEveryLaterOne)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A valid int behind the damaged value. If the error did not stick, the later read of the size
    // would return it.
    const std::string seven = BinaryInt(7);
    // The claims are larger than the data that follows. Two points need 18 bytes, nine for each
    // with its two floats and type, and get 17; two widths need 8 bytes and get 4.
    const DamagedCase cases[] = {
        {"negative count", BinaryInt(-1) + seven, CountRead},
        {"count beyond the data", BinaryInt(100) + seven, CountRead},
        {"negative text length", BinaryInt(-5) + seven, StringRead},
        {"text beyond the data", BinaryInt(1000) + "abc" + seven, StringRead},
        {"negative point count", BinaryInt(-2) + seven, PathRead},
        {"points beyond the data", BinaryInt(3) + seven, PathRead},
        {"last point cut short", BinaryInt(2) + std::string(17, '\1'), PathRead},
        {"path point not finite", BinaryInt(1) + BinaryFloat(nan) + BinaryFloat(0) + std::string(1, '\0') + seven,
         PathRead},
        {"double not finite", BinaryDouble(std::numeric_limits<double>::infinity()) + seven, DoubleRead},
        {"point not finite", BinaryFloat(1) + BinaryFloat(-std::numeric_limits<float>::infinity()) + seven, PointRead},
        {"negative width count", BinaryInt(-1) + seven, WidthsRead},
        {"widths beyond the data", BinaryInt(2) + seven, WidthsRead},
        {"int cut short", std::string("\x01\x02", 2), [](CMapArchive& ar) {
             int32_t v = 3;
             return !ar.ReadInt(PropertyKey::Size, v) && v == 3;
         }},
    };
    for (const auto& c : cases) {
        ExpectDamaged(c, 0);
        // The same bytes once more as a whole file, with the header in front, since files and
        // snapshots are read from different sources.
        ExpectDamaged({c.what, Header() + c.content, c.read}, 1);
    }
}

TEST(MapArchive, EveryCoordinateOfABinaryPathIsCheckedForBeingFinite)
{
    // Paths long and short, with one coordinate that is not finite at every
    // place (x or y of each point): the read fails. Extreme finite values
    // read back.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    // Takes x and y in turn and writes each point as two floats and a type byte, 0 for the first
    // point and 1 for the rest.
    auto pathOf = [](const std::vector<float>& xy) {
        std::string content = Header() + BinaryInt(static_cast<int32_t>(xy.size() / 2));
        for (size_t i = 0; i < xy.size(); i += 2)
            content += BinaryFloat(xy[i]) + BinaryFloat(xy[i + 1]) + std::string(1, i == 0 ? '\0' : '\1');
        return content;
    };
    // Lengths around small powers of two, so that a check working on several numbers at once also
    // meets a remainder. Together they make 57 points, 114 coordinates and, with three bad values
    // each, 342 reads that must fail.
    for (size_t points : {1u, 2u, 3u, 4u, 5u, 9u, 16u, 17u}) {
        for (size_t at = 0; at < 2 * points; ++at)
            for (float value : bad) {
                // All other coordinates are an ordinary 1.5, which leaves the one bad value as the
                // only reason to fail.
                std::vector<float> xy(2 * points, 1.5f);
                xy[at] = value;
                CMapArchive ar(MapFileContent{pathOf(xy)}, MAP_FILE_BINARY);
                Gdiplus::GraphicsPath* path = nullptr;
                EXPECT_EQ(ar.ReadPath(path), -1) << points << " points, coordinate " << at << " " << value;
                EXPECT_EQ(path, nullptr);
                EXPECT_FALSE(ar.IsOk());
            }
        // Finite values close to the limits must pass, from the largest float down to the smallest
        // subnormal one. A check that rejected large exponents or subnormal numbers would fail
        // here.
        std::vector<float> extreme(2 * points);
        for (size_t i = 0; i < extreme.size(); ++i)
            extreme[i] = std::array<float, 5>{std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                             std::numeric_limits<float>::denorm_min(), -0.0f, 1e-38f}[i % 5];
        CMapArchive ar(MapFileContent{pathOf(extreme)}, MAP_FILE_BINARY);
        Gdiplus::GraphicsPath* path = nullptr;
        ASSERT_EQ(ar.ReadPath(path), static_cast<int>(points)) << points;
        std::vector<float> back;
        for (const PointF& p : path->GetPoints())
            back.insert(back.end(), {p.X, p.Y});
        EXPECT_EQ(back, extreme);
        delete path;
    }
}

TEST(MapArchive, DamagedXmlDataFailsTheReadAndEveryLaterOne)
{
    const std::string seven = "<Size>7</Size>";
    // A count that is missing, negative or larger than the elements behind it breaks the archive,
    // since what follows could not be placed. In a path, 1e39 is beyond the largest float, about
    // 3.4e38, and a type of 300 does not fit a byte.
    const DamagedCase cases[] = {
        {"negative count", Xml("<Children Ct=\"-1\"/>" + seven), CountRead},
        {"count beyond the following elements", Xml("<Children Ct=\"5\"/>" + seven), CountRead},
        {"count without a number", Xml("<Children/>" + seven), CountRead},
        {"count missing", Xml(""), CountRead},
        {"fewer points than counted", Xml("<Path c=\"3\" p=\"0 0 0 1 1 1 \"/>" + seven), PathRead},
        {"negative point count", Xml("<Path c=\"-3\" p=\"\"/>" + seven), PathRead},
        {"path point not finite", Xml("<Path c=\"1\" p=\"nan 0 0 \"/>" + seven), PathRead},
        {"path point beyond float", Xml("<Path c=\"1\" p=\"1e39 0 0 \"/>" + seven), PathRead},
        {"point type beyond a byte", Xml("<Path c=\"1\" p=\"0 0 300 \"/>" + seven), PathRead},
        {"fewer widths than counted", Xml("<SW c=\"3\" w=\"1 2\"/>" + seven), WidthsRead},
        {"double not finite", Xml("<Scale>inf</Scale>" + seven), DoubleRead},
        {"point not finite", Xml("<Position X=\"1\" Y=\"nan\"/>" + seven), PointRead},
    };
    for (const auto& c : cases)
        ExpectDamaged(c, 2);
}

TEST(MapArchive, UnreadableFilesReadNothing)
{
    // The last entry has the length of a real header, 26 bytes, so only its first six letters can
    // be the reason to refuse it.
    const std::pair<std::string, int> cases[] = {
        {"", 2}, {"not xml <", 2}, {"<!-- a comment only -->", 2}, {"<QLM><Unclosed></QLM>", 2},
        {"", 1}, {"QLMBI", 1}, {"XXXXXX" + BinaryInt(0).substr(0, 4) + std::string(16, '\0'), 1},
    };
    for (const auto& [content, kind] : cases) {
        CMapArchive ar(MapFileContent{content}, kind);
        EXPECT_FALSE(ar.IsOk()) << content;
        int32_t v = 3;
        EXPECT_FALSE(ar.ReadInt(PropertyKey::Size, v));
        EXPECT_EQ(v, 3);
        // Opening and closing an item on a failed archive must do no harm, because records make
        // these calls without asking first.
        ar.BeginItemElement(ItemType::Landmass);
        ar.EndSection();
    }
    TempFolder folder;
    // A file fails as its content does.
    for (const auto& [content, kind] : cases) {
        if (kind != 2 || content.empty())
            continue;
        WriteBytes(folder.FileBytes("unreadable.qlmx"), content);
        CMapArchive fromFile(folder.File("unreadable.qlmx"), kind, false);
        CMapArchive fromContent(MapFileContent{content}, kind);
        // The messages start differently, as only the file has a name to show. The part after the
        // first colon is the reason, and that must agree.
        const wxString reason = fromContent.GetError().AfterFirst(':');
        EXPECT_FALSE(reason.empty()) << content;
        EXPECT_TRUE(fromFile.GetError().EndsWith(reason)) << fromFile.GetError() << " / " << reason;
    }
    CMapArchive missing(folder.File("missing.qlmx"), 2, false);
    EXPECT_FALSE(missing.IsOk());
    EXPECT_NE(missing.GetError().find(wxS("missing.qlmx")), wxString::npos) << missing.GetError();
    // Only maps and map templates are called map files: the data folders'
    // files read through the archive too.
    const std::pair<const char*, const char*> named[] = {
        {"cut.qlmx", "The XML map file \""},
        {"cut.qlmt", "The XML map file \""},
        {"cut.qlcps", "The file \""},
        {"cut.qlfls", "The file \""},
        {"cut.qlpre", "The file \""},
    };
    for (const auto& [name, start] : named) {
        WriteBytes(folder.FileBytes(name), "<QLM version=\"0.27\"><Unclosed>");
        CMapArchive cut(folder.File(name), 2, false);
        EXPECT_TRUE(cut.GetError().StartsWith(wxString::FromUTF8(start))) << cut.GetError();
        EXPECT_NE(cut.GetError().find(wxString::FromUTF8(name)), wxString::npos) << cut.GetError();
    }
    // A file far larger than any map is refused before it is read.
    WriteBytes(folder.FileBytes("huge.qlm"), "QLMBIN");
    // Growing the file this way writes no data; the 3 GiB are above the limit on size.
    std::filesystem::resize_file(folder.FileBytes("huge.qlm"), std::uintmax_t(3) << 30);
    CMapArchive huge(folder.File("huge.qlm"), 1, false);
    EXPECT_FALSE(huge.IsOk());
}

TEST(MapArchive, EveryTruncationOfASmallFileReadsSafely)
{
    TempFolder folder;
    Sample written;
    written.texts.resize(3);
    for (const char* name : {"small.qlm", "small.qlmx"}) {
        ASSERT_TRUE(WriteFile(folder.File(name), written));
        const std::string bytes = ReadBytes(folder.FileBytes(name));
        const int kind = std::string(name).ends_with(".qlm") ? 1 : 2;
        // Each length from nothing up to one byte short of the whole file.
        for (size_t n = 0; n < bytes.size(); ++n) {
            Sample read = Blank();
            read.texts.resize(3);
            CMapArchive ar(MapFileContent{bytes.substr(0, n)}, kind);
            read.Serialize(ar);
            // A shorter binary file lacks bytes of some value and must fail. A shorter XML file
            // may still be complete, as when only the line end after the root is lost, and then it
            // has to give all the values.
            if (kind == 1)
                EXPECT_FALSE(ar.IsOk()) << name << " cut to " << n << " bytes";
            else if (ar.IsOk())
                EXPECT_TRUE(read == written) << name << " cut to " << n << " bytes";
        }
    }
}

// What a binary archive gives: the values and the paths' points read in
// turn until a read fails, and whether the archive stayed ok.
struct BinaryReadout {
    std::vector<int32_t> values;
    std::vector<std::vector<PointF>> paths;
    bool ok = false;
    bool operator==(const BinaryReadout&) const = default;
};

// Reads pairs of an int and a path until one fails. When a path fails, its int has already been
// kept, so there may be one value more than there are paths; comparing two readouts covers that
// too.
BinaryReadout ReadValuesAndPaths(CMapArchive& ar, int pairs)
{
    BinaryReadout out;
    for (int k = 0; k < pairs; ++k) {
        int32_t v = 0;
        if (!ar.ReadInt(PropertyKey::Size, v))
            break;
        out.values.push_back(v);
        Gdiplus::GraphicsPath* path = nullptr;
        if (ar.ReadPath(path) < 0)
            break;
        out.paths.push_back(path->GetPoints());
        delete path;
    }
    out.ok = ar.IsOk();
    return out;
}

TEST(MapArchive, ABinaryFileReadsAsItsContentDoesWhereverItIsCut)
{
    // A file many times the size of the piece read at once: values and
    // paths of many sizes (some longer than that piece) straddle the edges
    // of every piece. Read from the file it gives what the same content
    // gives from memory: whole, cut short on disk, and cut short after it
    // was opened (the read fails there and keeps what came before).
    constexpr int kPairs = 400;
    std::string content = Header();
    for (int k = 0; k < kPairs; ++k) {
        content += BinaryInt(1000 + k);
        // Each fiftieth path, the first included, has 20000 points and takes 180000 bytes; the
        // others have 1 to 500 points, for instance 38 for k = 1. The changing sizes move the
        // values to ever different offsets.
        const int points = k % 50 == 0 ? 20000 : (k * 37) % 500 + 1;
        content += BinaryInt(points);
        for (int i = 0; i < points; ++i)
            content += BinaryFloat(static_cast<float>(i) * 0.5f) + BinaryFloat(static_cast<float>(k)) +
                       std::string(1, i == 0 ? '\0' : '\1');
    }
    ASSERT_GT(content.size(), size_t(2) << 20);
    TempFolder folder;
    const wxString name = folder.File("long.qlm");
    // Reads the same number of bytes from memory, which gives the result to expect for a file cut
    // at that size.
    auto fromMemory = [&](size_t size) {
        CMapArchive ar(MapFileContent{content.substr(0, size)}, MAP_FILE_BINARY);
        return ReadValuesAndPaths(ar, kPairs);
    };
    const BinaryReadout whole = fromMemory(content.size());
    ASSERT_TRUE(whole.ok);
    ASSERT_EQ(whole.paths.size(), size_t(kPairs));
    // Size 40 leaves 14 bytes after the header: the first int, the point count and part of the
    // first point. Size 131075 ends inside the first large path, and content.size() - 1 lacks only
    // the last type byte.
    for (size_t size : {content.size(), content.size() - 1, size_t(40), size_t(131072 + 3), size_t(500000),
                        content.size() / 2 + 5}) {
        WriteBytes(folder.FileBytes("long.qlm"), content.substr(0, size));
        CMapArchive ar(name, MAP_FILE_BINARY, false);
        const BinaryReadout read = ReadValuesAndPaths(ar, kPairs);
        EXPECT_TRUE(read == fromMemory(size)) << "cut to " << size;
        EXPECT_EQ(read.ok, size == content.size()) << "cut to " << size;
    }
    for (size_t size : {size_t(200000), size_t(1) << 20}) {
        WriteBytes(folder.FileBytes("long.qlm"), content);
        CMapArchive ar(name, MAP_FILE_BINARY, false);
        ASSERT_TRUE(ar.IsOk());
        // The archive opened the file at full length, so the missing data comes to light during
        // the reads and not on opening.
        std::filesystem::resize_file(folder.FileBytes("long.qlm"), size);
        const BinaryReadout read = ReadValuesAndPaths(ar, kPairs);
        EXPECT_FALSE(read.ok) << "cut to " << size << " after opening";
        EXPECT_FALSE(ar.GetError().empty());
        EXPECT_TRUE(read == fromMemory(size)) << "cut to " << size << " after opening";
    }
}

// ---- paths --------------------------------------------------------------------------------------------

TEST(MapArchive, PathPointTypesAreNormalisedToASequenceTheLibraryAccepts)
{
    // Kinds other than 0, 1 and 3 become lines. Bezier points count in threes: of five, the first
    // three stay and two turn into lines. In the early closed case only two come before the close,
    // so they become lines, the close stays and the next point starts a figure.
    struct Case {
        const char* what;
        std::vector<BYTE> types;
        std::vector<BYTE> expected;
    } cases[] = {
        {"well formed", {0, 1, 0x81, 0, 3, 3, 3}, {0, 1, 0x81, 0, 3, 3, 3}},
        {"first point not a start", {1, 1, 1}, {0, 1, 1}},
        {"unknown kinds become lines", {0, 2, 7, 0x45}, {0, 1, 1, 1}},
        {"Bezier run cut short", {0, 3, 3, 3, 3, 3}, {0, 3, 3, 3, 1, 1}},
        {"lone start followed by a figure", {0, 0, 1}, {0, 1}},
        {"lone start at the end", {0, 1, 0}, {0, 1}},
        {"a point after a closed figure starts one", {0, 1, 0x81, 1, 1}, {0, 1, 0x81, 0, 1}},
        {"a Bezier closed early", {0, 3, 0x83, 3, 1}, {0, 1, 0x81, 0, 1}},
        {"a single point", {0}, {0}},
        {"flags kept", {0x30, 0xB1}, {0x30, 0xB1}},
    };
    // The constructor of the path must both report Ok and keep all the points, since either one
    // alone could hide a rejected sequence.
    auto buildsWhole = [](const std::vector<PointF>& points, const std::vector<BYTE>& types) {
        Gdiplus::GraphicsPath path(points.data(), types.data(), static_cast<int>(points.size()));
        return path.GetLastStatus() == Gdiplus::Ok && path.GetPointCount() == static_cast<int>(points.size());
    };
    auto pointsFor = [](size_t n) {
        std::vector<PointF> points;
        for (size_t i = 0; i < n; ++i)
            points.emplace_back(static_cast<float>(i), static_cast<float>(2 * i));
        return points;
    };
    for (const auto& c : cases) {
        std::vector<PointF> points = pointsFor(c.types.size());
        std::vector<BYTE> types = c.types;
        // The points are passed along because a start without further points is removed from both
        // lists: types 0, 0, 1 leave two points. A path that is only a single point keeps it.
        NormalisePathTypes(points, types);
        EXPECT_EQ(types, c.expected) << c.what;
        ASSERT_EQ(points.size(), types.size()) << c.what;
        EXPECT_TRUE(buildsWhole(points, types)) << c.what;

        // Read from a file, such a path is built whole.
        std::string list;
        for (size_t i = 0; i < c.types.size(); ++i)
            list += std::to_string(i) + " " + std::to_string(2 * i) + " " + std::to_string(c.types[i]) + " ";
        CMapArchive ar(MapFileContent{Xml("<Path c=\"" + std::to_string(c.types.size()) + "\" p=\"" + list + "\"/>")}, 2);
        Gdiplus::GraphicsPath* path = nullptr;
        // The returned number is that of the points after normalising, which can be smaller than
        // the count in the file.
        EXPECT_EQ(ar.ReadPath(path), static_cast<int>(c.expected.size())) << c.what;
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->GetPointCount(), static_cast<int>(c.expected.size())) << c.what;
        delete path;
    }
    // Any sequence of type bytes comes out as one the library builds whole.
    uint32_t state = 12345;
    // A small generator with a fixed start, so the rounds are the same on each run. The upper bits
    // are used because the lowest bits of such a generator repeat after a short period.
    auto next = [&] { return state = state * 1103515245u + 12345u, state >> 16; };
    for (int round = 0; round < 2000; ++round) {
        std::vector<BYTE> types(1 + next() % 12);
        for (BYTE& t : types) {
            // Valid kinds, closing points and flags are mixed with bytes that are no usable type,
            // which makes broken sequences common.
            const BYTE choices[] = {0, 1, 3, 0x81, 0x83, 0x20, 0x10, 2, 0xFF};
            t = choices[next() % 9];
        }
        std::vector<PointF> points = pointsFor(types.size());
        const std::vector<BYTE> before = types;
        NormalisePathTypes(points, types);
        std::string shown;
        for (BYTE t : before)
            shown += std::to_string(t) + " ";
        EXPECT_TRUE(buildsWhole(points, types)) << shown;
    }
}

// Point types as a failure shows them.
std::string TypesShown(const std::vector<BYTE>& types)
{
    std::string shown;
    for (BYTE t : types)
        shown += std::to_string(t) + " ";
    return shown;
}

// Normalises types (and points with them), expecting the read-only check to
// say whether that changed anything, and to pass what normalising gives,
// which the library takes; true when nothing changed.
bool CheckAgreesWithNormalising(std::vector<PointF>& points, std::vector<BYTE>& types)
{
    // Normalising works in place, so the sequence is copied first for the comparison and for the
    // message.
    const std::vector<BYTE> before = types;
    const size_t count = points.size();
    NormalisePathTypes(points, types);
    // The number of points is compared too, as normalising may remove some.
    const bool same = types == before && points.size() == count;
    const std::string shown = TypesShown(before);
    EXPECT_EQ(IsNormalisedPathTypes(before.data(), before.size()), same) << shown;
    EXPECT_TRUE(IsNormalisedPathTypes(types.data(), types.size())) << shown;
    EXPECT_TRUE(Gdiplus::IsWellFormedPathTypes(types.data(), static_cast<int>(types.size()))) << shown;
    return same;
}

TEST(MapArchive, TheReadOnlyCheckFindsExactlyThePathsNormalisingWouldChange)
{
    // Random sequences of type bytes, and the same sequences once
    // normalised: the check answers true exactly when normalising changes
    // nothing, and what normalising gives is well formed for the library.
    uint32_t state = 777;
    auto next = [&] { return state = state * 1103515245u + 12345u, state >> 16; };
    int unchanged = 0;
    for (int round = 0; round < 20000; ++round) {
        // Lengths from 0 to 13, so the empty sequence is among them.
        std::vector<BYTE> types(next() % 14);
        for (BYTE& t : types) {
            const BYTE choices[] = {0, 1, 1, 3, 3, 3, 0x81, 0x83, 0x20, 0x10, 0xA1, 2, 0x08, 0x40, 0xFF};
            t = choices[next() % 15];
        }
        // Takes the sequence once as drawn and once normalised beforehand. The second run must
        // find nothing left to change.
        for (bool normaliseFirst : {false, true}) {
            std::vector<PointF> points(types.size(), PointF(1, 2));
            std::vector<BYTE> sequence = types;
            if (normaliseFirst)
                NormalisePathTypes(points, sequence);
            std::vector<BYTE> normalised = sequence;
            unchanged += CheckAgreesWithNormalising(points, normalised);
            // The helper only records failures; this ends the test at the first bad sequence
            // instead of repeating it thousands of times.
            ASSERT_FALSE(HasFailure());
        }
    }
    // The 20000 normalised sequences alone give 20000, so a higher number proves that the check
    // also accepted some random ones.
    EXPECT_GT(unchanged, 20000);  // every normalised sequence, and some random ones

    // Binary paths read with and without normalising come out alike.
    for (const std::vector<BYTE>& types :
         {std::vector<BYTE>{0, 1, 0x81, 0, 3, 3, 3}, std::vector<BYTE>{1, 3, 3, 0x81, 1, 0}}) {
        std::string content = Header() + BinaryInt(static_cast<int32_t>(types.size()));
        for (size_t i = 0; i < types.size(); ++i) {
            const float xy[2] = {static_cast<float>(i), static_cast<float>(3 * i)};
            content.append(reinterpret_cast<const char*>(xy), sizeof xy);
            content += static_cast<char>(types[i]);
        }
        CMapArchive ar(MapFileContent{content}, MAP_FILE_BINARY);
        Gdiplus::GraphicsPath* path = nullptr;
        std::vector<PointF> points;
        for (size_t i = 0; i < types.size(); ++i)
            points.emplace_back(static_cast<float>(i), static_cast<float>(3 * i));
        std::vector<BYTE> normalised = types;
        NormalisePathTypes(points, normalised);
        // The read does its own normalising, so its points and types are compared with what the
        // direct call made of the same input.
        ASSERT_EQ(ar.ReadPath(path), static_cast<int>(normalised.size()));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->GetTypes(), normalised);
        EXPECT_EQ(path->GetPoints(), points);
        delete path;
    }
}

// A binary file holding one path of the types, the i-th point at (i, 3i - 7).
std::string BinaryPathFile(const std::vector<BYTE>& types, std::vector<PointF>& points)
{
    // Returns the file and fills points with the coordinates it wrote, dropping whatever they
    // held. Callers normalise these points next to the types to get the expected result.
    std::string content = Header() + BinaryInt(static_cast<int32_t>(types.size()));
    points.clear();
    for (size_t i = 0; i < types.size(); ++i) {
        points.emplace_back(static_cast<float>(i), 3.0f * static_cast<float>(i) - 7.0f);
        content += BinaryFloat(points.back().X) + BinaryFloat(points.back().Y) + static_cast<char>(types[i]);
    }
    return content;
}

// Type sequences as outlines hold them: long runs of plain lines and Bezier
// points (runs whole and broken), with now and then a start, a closed point,
// a flag or a kind that needs normalising, anywhere from the first point to
// the last.
std::vector<BYTE> OutlineLikeTypes(const std::function<uint32_t()>& next)
{
    std::vector<BYTE> types;
    // From 0 to 69 types, enough for long even stretches as well as short ones.
    const size_t length = next() % 70;
    while (types.size() < length) {
        // Out of 16 draws, six give a run of lines, four give whole Bezier segments of 3 to 12
        // points, two give a Bezier run of any length from 1 to 10, and four give a single odd
        // byte.
        const uint32_t pick = next() % 16;
        if (pick < 6)
            types.insert(types.end(), 1 + next() % 12, BYTE(1));
        else if (pick < 10)
            types.insert(types.end(), 3 * (1 + next() % 4), BYTE(3));
        else if (pick < 12)
            types.insert(types.end(), 1 + next() % 10, BYTE(3));
        else {
            const BYTE odd[] = {0, 0x81, 0x83, 0x21, 0x13, 2, 0xFF, 0x40};
            types.push_back(odd[next() % std::size(odd)]);
        }
    }
    // The last run may have gone past the wanted length; cutting it can split a Bezier segment at
    // the end, which is another case to check.
    types.resize(length);
    // Three of four sequences get a proper start. Without this nearly all of them would need
    // changing at the first point already.
    if (!types.empty() && next() % 4 != 0)
        types[0] = 0;
    return types;
}

TEST(MapArchive, LongRunsOfLinesAndBeziersAreCheckedAndReadAsNormalisingGivesThem)
{
    // Long sequences, where the check takes many points at once: it answers
    // true exactly when normalising changes nothing, and a binary path of
    // them reads back as normalising gives it, points and types.
    uint32_t state = 4242;
    // Held as a std::function because that is what OutlineLikeTypes takes; the state is captured
    // by reference and moves on across the rounds.
    const std::function<uint32_t()> next = [&] { return state = state * 1103515245u + 12345u, state >> 16; };
    int unchanged = 0;
    for (int round = 0; round < 5000; ++round) {
        const std::vector<BYTE> types = OutlineLikeTypes(next);
        std::vector<PointF> points;
        const std::string content = BinaryPathFile(types, points);
        std::vector<BYTE> normalised = types;
        unchanged += CheckAgreesWithNormalising(points, normalised);
        ASSERT_FALSE(HasFailure());
        const std::string shown = TypesShown(types);

        CMapArchive ar(MapFileContent{content}, MAP_FILE_BINARY);
        Gdiplus::GraphicsPath* path = nullptr;
        ASSERT_EQ(ar.ReadPath(path), static_cast<int>(normalised.size())) << shown;
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->GetTypes(), normalised) << shown;
        EXPECT_EQ(path->GetPoints(), points) << shown;
        EXPECT_EQ(path->GetPointCount(), static_cast<int>(normalised.size())) << shown;
        delete path;
    }
    // Both bounds guard the random input itself: if nearly all sequences were in order, or nearly
    // none, the comparison above would test only one answer.
    EXPECT_GT(unchanged, 100);
    EXPECT_LT(unchanged, 4900);

    // Paths a long run leads into or out of.
    auto run = [](size_t n, BYTE type) { return std::vector<BYTE>(n, type); };
    auto join = [](std::initializer_list<std::vector<BYTE>> parts) {
        std::vector<BYTE> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Here inOrder says whether normalising leaves the sequence as it is. The broken runs miss a
    // multiple of three: four Bezier points are one segment and one left over. The last case
    // counts its closing 0x83 as the twelfth point, which completes four segments.
    const struct {
        const char* what;
        std::vector<BYTE> types;
        bool inOrder;
    } cases[] = {
        {"an odd count of lines and whole Bezier segments", join({{0}, run(20, 1), run(9, 3), {0x81}}), true},
        {"whole segments across eight points", join({{0}, run(5, 1), run(6, 3), run(1, 1), run(3, 3), run(9, 1)}),
         true},
        {"a Bezier run cut short among eight points", join({{0}, run(5, 1), run(4, 3), run(10, 1)}), false},
        {"a Bezier run cut short at the last point", join({{0}, run(16, 1), run(7, 3)}), false},
        {"a bad kind at the first point", join({{3}, run(20, 1)}), false},
        {"a bad kind in the middle", join({{0}, run(10, 1), {2}, run(10, 1)}), false},
        {"a bad kind at the last point", join({{0}, run(20, 1), {0x44}}), false},
        {"a flag that is not kept in the middle", join({{0}, run(9, 1), {0x41}, run(9, 1)}), false},
        {"a figure after a closed one that does not start", join({{0}, run(10, 1), {0x81}, run(10, 1)}), false},
        {"a one-point figure in the middle", join({{0}, run(9, 1), {0}, {0}, run(9, 1)}), false},
        {"two closed figures", join({{0}, run(11, 3), {0x83}, {0}, run(8, 1), {0x81}}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNormalisedPathTypes(c.types.data(), c.types.size()), c.inOrder) << c.what;
        std::vector<PointF> points;
        const std::string content = BinaryPathFile(c.types, points);
        std::vector<BYTE> normalised = c.types;
        NormalisePathTypes(points, normalised);
        // Checks the table against normalising itself, so a wrong entry in it cannot pass
        // unnoticed.
        EXPECT_EQ(normalised == c.types, c.inOrder) << c.what;
        CMapArchive ar(MapFileContent{content}, MAP_FILE_BINARY);
        Gdiplus::GraphicsPath* path = nullptr;
        ASSERT_EQ(ar.ReadPath(path), static_cast<int>(normalised.size())) << c.what;
        EXPECT_EQ(path->GetTypes(), normalised) << c.what;
        EXPECT_EQ(path->GetPoints(), points) << c.what;
        EXPECT_TRUE(Gdiplus::IsWellFormedPathTypes(normalised.data(), static_cast<int>(normalised.size())))
            << c.what;
        delete path;
    }
}

// ---- failures on saving ----------------------------------------------------------------------------

TEST(MapArchive, NonFiniteNumbersFailTheSaveAndKeepTheOldFile)
{
    TempFolder folder;
    for (const char* name : {"old.qlm", "old.qlmx"}) {
        WriteBytes(folder.FileBytes(name), "old content");
        CMapArchive ar(folder.File(name), 3, true);
        ar.WriteInt(PropertyKey::Size, 1);
        // NaN has no place in a file. The write reports nothing itself; it marks the archive as
        // failed, and the valid int after it does not clear that.
        ar.WritePoint(PropertyKey::Position, PointF(std::numeric_limits<float>::quiet_NaN(), 0));
        ar.WriteInt(PropertyKey::Size, 2);
        EXPECT_FALSE(ar.Close()) << name;
        EXPECT_FALSE(ar.GetError().empty());
        // Nothing replaces the file until a save has succeeded, so its old bytes are still there.
        EXPECT_EQ(ReadBytes(folder.FileBytes(name)), "old content") << name;
    }
    std::stringbuf buffer;
    CMapArchive snapshot(buffer, true);
    snapshot.WriteDouble(PropertyKey::Scale, std::nan(""));
    // On a buffer the failure can be seen at once, before any Close.
    EXPECT_FALSE(snapshot.IsOk());
}

TEST(MapArchive, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    TempFolder folder;
    // A folder that does not exist.
    {
        CMapArchive ar(folder.File("no-such-folder/map.qlmx"), 3, true);
        ar.WriteInt(PropertyKey::Size, 1);
        EXPECT_FALSE(ar.Close());
        EXPECT_NE(ar.GetError().find(wxS("map.qlmx")), wxString::npos) << ar.GetError();
    }
    // The writer fails while the old file exists (as in a read-only folder).
    for (const char* name : {"kept.qlm", "kept.qlmx"}) {
        WriteBytes(folder.FileBytes(name), "old content");
        // Makes the creation of the temporary file fail with a chosen error. This works without
        // changing any permissions, which would not stop a privileged user.
        SetAtomicFileFault(AtomicFileStep::CreateTemp, EACCES);
        CMapArchive ar(folder.File(name), 3, true);
        ar.WriteInt(PropertyKey::Size, 1);
        const bool saved = ar.Close();
        // Cleared before the checks, so that the fault does not reach the files written later in
        // the loop or by other tests.
        ClearAtomicFileFault();
        EXPECT_FALSE(saved) << name;
        EXPECT_NE(ar.GetError().find(wxString::FromUTF8(name)), wxString::npos) << ar.GetError();
        EXPECT_EQ(ReadBytes(folder.FileBytes(name)), "old content") << name;
    }
    // The two entries are the kept files; a leftover temporary file would be a third.
    EXPECT_EQ(folder.Entries().size(), 2u) << "no temporary file is left";
}

// An XML file of some megabytes is written out as it is printed, in pieces:
// it holds every value in order, reads back whole, and a write that fails
// part of the way keeps the old file and leaves no temporary file.
TEST(MapArchive, ALargeXmlFileIsWholeAndAFailedWriteOfItKeepsTheOldFile)
{
    TempFolder folder;
    constexpr int kValues = 60000;
    // Each text has its own number, which shows a missing, repeated or swapped piece, and the
    // markup characters need escaping in the XML.
    const auto text = [](int i) { return wxString::Format(wxS("value %d <&> of a long map"), i); };
    const auto write = [&](const char* name) {
        CMapArchive ar(folder.File(name), 3, true);
        for (int i = 0; i < kValues; ++i)
            ar.WriteString(PropertyKey::Text, text(i));
        return ar.Close();
    };
    ASSERT_TRUE(write("large.qlmx"));
    const std::string xml = ReadBytes(folder.FileBytes("large.qlmx"));
    EXPECT_GT(xml.size(), size_t(2) << 20);
    // The closing tag at the very end shows that the last piece was written out as well.
    EXPECT_TRUE(xml.ends_with("</QLM>\n")) << xml.substr(xml.size() - 40);
    {
        CMapArchive ar(folder.File("large.qlmx"), 2, false);
        wxString value;
        for (int i = 0; i < kValues; ++i) {
            // Stops at the first mismatch, since all the following values would be off as well.
            ASSERT_TRUE(ar.ReadString(PropertyKey::Text, value)) << i;
            ASSERT_EQ(value, text(i)) << i;
        }
    }

    WriteBytes(folder.FileBytes("kept.qlmx"), "old content");
    // This time the fault hits the writing and not the creation, as on a full disk, so a temporary
    // file exists when the save fails and has to be removed.
    SetAtomicFileFault(AtomicFileStep::Write, ENOSPC);
    const bool saved = write("kept.qlmx");
    ClearAtomicFileFault();
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(folder.FileBytes("kept.qlmx")), "old content");
    EXPECT_EQ(folder.Entries().size(), 2u) << "no temporary file is left";
}

// ---- locale and encoding --------------------------------------------------------------------------

class CommaDecimal : public std::numpunct<char> {
protected:
    // A number format with a decimal comma and a point between groups. The grouping string holds
    // the byte value 3, so digits go in threes: a stream using it prints 1234567 as 1.234.567.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Writes and reads numbers under whatever locale the caller has set, looking at the text as well
// as the values. Looking at values alone would miss a file written and read with the same wrong
// separator. The large int is there to reveal grouping.
void ExpectDotNumbers(const TempFolder& folder, const std::string& why)
{
    {
        CMapArchive ar(folder.File("numbers.qlmx"), 3, true);
        ar.WriteDouble(PropertyKey::Scale, 2.5);
        ar.WriteDouble(PropertyKey::Angle, 1234567.25);
        ar.WritePoint(PropertyKey::Position, PointF(0.5f, -1.25f));
        ar.WriteInt(PropertyKey::Size, 1234567);
        ASSERT_TRUE(ar.Close());
    }
    const std::string xml = ReadBytes(folder.FileBytes("numbers.qlmx"));
    for (const char* text : {"<Scale>2.5</Scale>", "<Angle>1234567.25</Angle>", "X=\"0.5\" Y=\"-1.25\"",
                             "<Size>1234567</Size>"})
        EXPECT_NE(xml.find(text), std::string::npos) << why << ": " << text << "\n" << xml;
    CMapArchive ar(folder.File("numbers.qlmx"), 2, false);
    double scale = 0, angle = 0;
    PointF p;
    int32_t size = 0;
    EXPECT_TRUE(ar.ReadDouble(PropertyKey::Scale, scale));
    EXPECT_TRUE(ar.ReadDouble(PropertyKey::Angle, angle));
    EXPECT_TRUE(ar.ReadPoint(PropertyKey::Position, p));
    EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, size));
    EXPECT_EQ(scale, 2.5) << why;
    EXPECT_EQ(angle, 1234567.25) << why;
    EXPECT_EQ(p, PointF(0.5f, -1.25f)) << why;
    EXPECT_EQ(size, 1234567) << why;
}

TEST(MapArchive, NumbersUseADotWhateverTheLocale)
{
    TempFolder folder;
    // The C library's numeric locale, when a comma-decimal one is installed.
    const std::string oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "es_ES.UTF-8", "es_ES.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                             "de_DE", "es_ES"}) {
        // A null result means that the locale is not installed; the separator is checked too, so
        // that a name alone is not trusted.
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
            comma = name;
            break;
        }
    }
    if (comma) {
        char check[16];
        // Proves that the comma is in force for the C library, as otherwise the check that follows
        // would show nothing.
        std::snprintf(check, sizeof check, "%g", 2.5);
        EXPECT_STREQ(check, "2,5");
        ExpectDotNumbers(folder, std::string("LC_NUMERIC=") + comma);
    } else {
        std::cout << "[ NOTE     ] no comma-decimal C locale is installed: checked with the C++ global locale only"
                  << std::endl;
    }
    std::setlocale(LC_NUMERIC, oldNumeric.c_str());

    // The C++ global locale with a comma decimal point and digit grouping.
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ExpectDotNumbers(folder, "C++ global locale with a comma");
    std::locale::global(old);
}

TEST(MapArchive, TextsAreUtf8UnderTheCLocale)
{
    const std::string oldCtype = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    TempFolder folder;
    // Characters of two, three and four bytes. A conversion that followed the C locale could not
    // represent them.
    const std::string utf8 = "Karte \xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x97\xBA";
    const wxString text = wxString::FromUTF8(utf8.c_str());
    for (const char* name : {"t.qlm", "t.qlmx"}) {
        {
            CMapArchive ar(folder.File(name), 3, true);
            ar.WriteString(PropertyKey::Text, text, 0);
            ASSERT_TRUE(ar.Close());
        }
        EXPECT_NE(ReadBytes(folder.FileBytes(name)).find(utf8), std::string::npos) << name;
        CMapArchive ar(folder.File(name), std::string(name).ends_with(".qlm") ? 1 : 2, false);
        wxString read;
        EXPECT_TRUE(ar.ReadString(PropertyKey::Text, read, 0));
        EXPECT_EQ(read, text) << name;
    }
    // Bytes that are not UTF-8 read as an empty text.
    CMapArchive ar(MapFileContent{Header() + BinaryInt(2) + "\xC3\x28"}, 1);
    wxString read = wxS("x");
    EXPECT_TRUE(ar.ReadString(PropertyKey::Text, read));
    EXPECT_EQ(read, wxString());
    // Put back at the end, because the locale belongs to the whole process and would affect later
    // tests.
    std::setlocale(LC_CTYPE, oldCtype.c_str());
}

// The binary form stores a text as its UTF-8 length and bytes, whether it is
// plain ASCII of any length, holds a NUL or other characters.
TEST(MapArchive, BinaryTextsAreTheirLengthAndUtf8Bytes)
{
    const std::string ascii256(256, 'a');
    const struct {
        const char* what;
        std::string utf8;
    } cases[] = {
        {"empty", ""},
        {"plain", "Coast of Mirrors"},
        {"plain, as long as fits", ascii256},
        {"plain, one longer", ascii256 + "b"},
        {"a NUL inside", std::string("a\0b", 3)},
        {"DEL and controls", "a\x7F\x01\tb"},
        {"beyond ASCII", "K\xC3\xBCste \xE2\x82\xAC \xF0\x9F\x97\xBA"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        // The length is passed along, so the text goes on after a NUL inside it.
        const wxString text = wxString::FromUTF8(c.utf8.data(), c.utf8.size());
        ASSERT_EQ(text.utf8_str().length(), c.utf8.size()) << c.what;
        {
            CMapArchive ar(folder.File("t.qlm"), 3, true);
            ar.WriteString(PropertyKey::Text, text, 0);
            // An int behind the text shows that the stored length matches the bytes: a wrong one
            // would shift it.
            ar.WriteInt(PropertyKey::Size, 7);
            ASSERT_TRUE(ar.Close()) << c.what;
        }
        // The whole file is compared. For the text with a NUL the part after the header is 03 00
        // 00 00 61 00 62, followed by the int 7.
        EXPECT_EQ(ReadBytes(folder.FileBytes("t.qlm")),
                  Header() + BinaryInt(int32_t(c.utf8.size())) + c.utf8 + BinaryInt(7))
            << c.what;
        CMapArchive ar(folder.File("t.qlm"), MAP_FILE_BINARY, false);
        wxString read;
        EXPECT_TRUE(ar.ReadString(PropertyKey::Text, read, 0)) << c.what;
        EXPECT_EQ(read, text) << c.what;
    }
}

// Stored bytes read back as the text they encode, from a file, from content
// in memory and from a snapshot buffer, into a text that held something
// longer; bytes that are not UTF-8 read as an empty text, and the value after
// the text reads as written either way.
TEST(MapArchive, BinaryTextBytesReadAsTheirText)
{
    const std::string ascii300(300, 'q');
    const struct {
        const char* what;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"empty", "", L""},
        {"plain ASCII", "Coast of Mirrors", L"Coast of Mirrors"},
        {"ASCII with a NUL, DEL and controls", std::string("a\0b\x7F\x01\t", 6), std::wstring(L"a\0b\x7F\x01\t", 6)},
        {"plain ASCII, long", ascii300, std::wstring(300, L'q')},
        {"ASCII and two-byte characters", "K\xC3\xBCste", L"K\u00FCste"},
        {"three- and four-byte characters", "\xE2\x82\xAC \xF0\x9F\x97\xBA", L"\u20AC \U0001F5FA"},
        {"not UTF-8: a lead byte without its follower", "\xC3\x28", L""},
        {"not UTF-8: a lone follower after ASCII", "abc\x80", L""},
        {"not UTF-8: cut short at the end", "ab\xE2\x82", L""},
        {"not UTF-8: an overlong form", "\xC0\xAF", L""},
        {"not UTF-8: a byte never used", "Ost\xFF", L""},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        // The same bytes feed all three sources; the snapshot gets them without the header.
        const std::string stored = BinaryInt(int32_t(c.bytes.size())) + c.bytes + BinaryInt(7);
        WriteBytes(folder.FileBytes("t.qlm"), Header() + stored);
        CMapArchive fromFile(folder.File("t.qlm"), MAP_FILE_BINARY, false);
        CMapArchive fromContent(MapFileContent{Header() + stored}, MAP_FILE_BINARY);
        std::stringbuf buffer(stored);
        CMapArchive fromSnapshot(buffer, false);
        for (CMapArchive* ar : {&fromFile, &fromContent, &fromSnapshot}) {
            // Longer than most of the stored texts, so that characters left over from the old
            // value would show.
            wxString read = wxS("a text read before, longer than most");
            int32_t after = 0;
            EXPECT_TRUE(ar->ReadString(PropertyKey::Text, read)) << c.what;
            EXPECT_TRUE(ar->ReadInt(PropertyKey::Size, after)) << c.what;
            EXPECT_EQ(read.ToStdWstring(), c.text) << c.what;
            // The expected text is confirmed by the library's own conversion, which also gives an
            // empty text for bytes that are not UTF-8.
            EXPECT_EQ(read, wxString::FromUTF8(c.bytes.data(), c.bytes.size())) << c.what;
            EXPECT_EQ(after, 7) << c.what;
            EXPECT_TRUE(ar->IsOk()) << c.what;
        }
    }
}

// Whether expat, a strict XML reader, takes the whole text as one document.
::testing::AssertionResult ExpatParses(const std::string& xml)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    // The final 1 marks this as the last piece of the document, so a text that ends too early
    // counts as an error as well.
    const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    ::testing::AssertionResult result = ok ? ::testing::AssertionSuccess()
                                           : ::testing::AssertionFailure()
                                                 << XML_ErrorString(XML_GetErrorCode(parser)) << " at line "
                                                 << XML_GetCurrentLineNumber(parser) << "\n"
                                                 << xml;
    // Freed only after the result is built, because the error code and the position are asked from
    // the parser.
    XML_ParserFree(parser);
    return result;
}

// XML allows no control character but TAB, LF and CR, not even as a
// reference, and no U+FFFE or U+FFFF: the XML form writes U+FFFD in their
// place, so that every XML reader takes the file. The binary form keeps
// every character.
TEST(MapArchive, XmlFilesHoldNoCharacterThatXmlForbids)
{
    const std::string replacement = "\xEF\xBF\xBD";
    // The XML form also replaces DEL and the controls U+0080 and U+009F, while the no-break space
    // U+00A0 stays. Two forbidden characters in a row give two replacements, so the number of
    // characters does not change.
    const struct {
        const char* what;
        std::string utf8;
        std::string read;  // what the XML form gives back
    } cases[] = {
        {"C0 controls", std::string("a\x01" "b\x08" "c\x0B" "d\x0C" "e\x1B" "f\x1F" "g"),
         "a" + replacement + "b" + replacement + "c" + replacement + "d" + replacement + "e" + replacement + "f" +
             replacement + "g"},
        {"TAB, LF and CR stay", "a\tb\nc\rd\r\ne", "a\tb\nc\rd\r\ne"},
        {"DEL and C1 controls", "a\x7F" "b\xC2\x80" "c\xC2\x9F" "d\xC2\xA0", "a" + replacement + "b" + replacement +
                                                                         "c" + replacement + "d\xC2\xA0"},
        {"U+FFFE and U+FFFF", "a\xEF\xBF\xBE" "b\xEF\xBF\xBF" "c\xEF\xBF\xBD", "a" + replacement + "b" +
                                                                               replacement + "c" + replacement},
        {"controls only", "\x01\x02", replacement + replacement},
        {"white space only", " \t\v\n", " \t" + replacement + "\n"},
        {"markup", "<a & b>", "<a & b>"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const wxString text = wxString::FromUTF8(c.utf8.data(), c.utf8.size());
        ASSERT_FALSE(text.empty()) << c.what;
        for (const char* name : {"t.qlmx", "t.qlm"}) {
            {
                CMapArchive ar(folder.File(name), 3, true);
                ar.BeginItemElement(ItemType::Landmass);
                ar.WriteString(PropertyKey::Text, text, 0);
                ar.WriteInt(PropertyKey::Size, 7);
                ar.EndSection();
                ASSERT_TRUE(ar.Close()) << c.what;
            }
            const bool xml = std::string(name).ends_with("x");
            // A strict reader judges the file, since the archive reading its own output could
            // forgive what others refuse.
            if (xml)
                EXPECT_TRUE(ExpatParses(ReadBytes(folder.FileBytes(name)))) << c.what;
            CMapArchive ar(folder.File(name), xml ? MAP_FILE_XML : MAP_FILE_BINARY, false);
            ar.BeginItemElement(ItemType::Landmass);
            wxString read;
            int32_t size = 0;
            EXPECT_TRUE(ar.ReadString(PropertyKey::Text, read, 0)) << c.what;
            EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, size)) << c.what;
            EXPECT_EQ(size, 7) << c.what;
            // The same text has two expectations: with replacements for XML, unchanged for binary.
            const std::string expected = xml ? c.read : c.utf8;
            EXPECT_EQ(read, wxString::FromUTF8(expected.data(), expected.size())) << c.what << " in " << name;
        }
    }
}

// ---- two-way exchanges and ranges ----------------------------------------------------------------

// A record written and read through the Exchange operations.
struct Exchanged {
    // The defaults are the values that get written; each differs from the zero, false or empty
    // value that the reading side is set to.
    int32_t count = -7;
    int32_t percent = 55;
    uint32_t color = 0x80FF00FF;
    double angle = 12.25;
    bool shown = true;
    wxString name = wxS("Ridge & <Vale>");

    // Makes the same calls in both directions. The results are gathered with &=, which does not
    // stop at a failure, so later fields are still visited and each call keeps its place in the
    // sequence.
    void Serialize(CMapArchive& ar, bool* allRead = nullptr)
    {
        bool ok = ar.ExchangeInt(PropertyKey::Size, count);
        ok &= ar.ExchangeInt(PropertyKey::Opacity, percent, 0, 100);
        ok &= ar.ExchangeUInt(PropertyKey::Color, color);
        ok &= ar.ExchangeDouble(PropertyKey::Angle, angle);
        ok &= ar.ExchangeBool(PropertyKey::Show, shown);
        ok &= ar.ExchangeString(PropertyKey::Text, name, 1);
        if (allRead)
            *allRead = ok;
    }
};

TEST(MapArchive, ExchangesWriteWhenStoringAndReadOtherwise)
{
    TempFolder folder;
    // Spells out the 39 bytes after the header: three ints, a double, one byte for the bool, and
    // the text's length of 14 with its characters.
    const std::string binary =
        BinaryInt(-7) + BinaryInt(55) + BinaryInt(static_cast<int32_t>(0x80FF00FF)) + BinaryDouble(12.25) + "\1" +
        BinaryInt(14) + "Ridge & <Vale>";
    for (const char* name : {"x.qlm", "x.qlmx"}) {
        Exchanged written;
        {
            CMapArchive ar(folder.File(name), 3, true);
            bool ok = false;
            written.Serialize(ar, &ok);
            EXPECT_TRUE(ok);
            ASSERT_TRUE(ar.Close());
        }
        if (std::string(name).ends_with(".qlm"))
            EXPECT_EQ(ReadBytes(folder.FileBytes(name)), Header() + binary);
        Exchanged read;
        // Cleared first, because the defaults equal the written values and a read that did nothing
        // would otherwise pass.
        read.count = 0;
        read.percent = 0;
        read.color = 0;
        read.angle = 0;
        read.shown = false;
        read.name.clear();
        CMapArchive ar(folder.File(name), DetectFileKind(folder.File(name)), false);
        bool ok = false;
        read.Serialize(ar, &ok);
        EXPECT_TRUE(ok) << name;
        EXPECT_EQ(read.count, -7);
        EXPECT_EQ(read.percent, 55);
        EXPECT_EQ(read.color, 0x80FF00FFu);
        EXPECT_EQ(read.angle, 12.25);
        EXPECT_TRUE(read.shown);
        EXPECT_EQ(read.name, wxS("Ridge & <Vale>"));
    }
    // Reading past the end reports it and leaves the values.
    Exchanged read;
    // Holds only the first of the six fields. The count becomes 3, the others keep their defaults,
    // and the gathered result is false.
    CMapArchive ar(MapFileContent{Xml("<Size>3</Size>")}, 2);
    bool ok = true;
    read.Serialize(ar, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.percent, 55);
}

TEST(MapArchive, RangedIntReadsClampIntoTheirRange)
{
    struct Case {
        // Values outside go to the nearer end: 150 becomes 100, -3 becomes 0, and 7 in a range up
        // to 4 becomes 4. The lowest int32 checks that the comparison does not overflow.
        int32_t stored, first, last, expected;
    } cases[] = {{150, 0, 100, 100}, {-3, 0, 100, 0}, {42, 0, 100, 42}, {7, 0, 4, 4},
                 {std::numeric_limits<int32_t>::min(), 0, std::numeric_limits<int32_t>::max(), 0},
                 {5, 3, 1, 3}};  // an empty range gives its first value
    for (const Case& c : cases) {
        CMapArchive binary(MapFileContent{Header() + BinaryInt(c.stored)}, 1);
        int32_t v = -99;
        EXPECT_TRUE(binary.ReadInt(PropertyKey::Opacity, v, c.first, c.last));
        EXPECT_EQ(v, c.expected) << c.stored;
        CMapArchive xml(MapFileContent{Xml("<Opacity>" + std::to_string(c.stored) + "</Opacity>")}, 2);
        v = -99;
        // Goes through ExchangeInt here and ReadInt above, so both ways of asking for a range are
        // covered.
        EXPECT_TRUE(xml.ExchangeInt(PropertyKey::Opacity, v, c.first, c.last));
        EXPECT_EQ(v, c.expected) << c.stored;
    }
    // Nothing to read: the value stays, even outside the range.
    CMapArchive empty(MapFileContent{Xml("")}, 2);
    // Clamping applies to a value that was read, not to the one already held.
    int32_t v = 500;
    EXPECT_FALSE(empty.ReadInt(PropertyKey::Opacity, v, 0, 100));
    EXPECT_EQ(v, 500);
    // Writing does not clamp.
    std::stringbuf buffer;
    {
        CMapArchive ar(buffer, true);
        int32_t big = 500;
        EXPECT_TRUE(ar.ExchangeInt(PropertyKey::Opacity, big, 0, 100));
    }
    // The four bytes of 500 are the whole buffer: no clamping on writing, and no header in a
    // snapshot. The limit takes effect when the value is read with a range.
    EXPECT_EQ(buffer.str(), BinaryInt(500));
}

TEST(MapArchive, FormatVersionsHoldTheFieldsOfTheirMinorAndAllEarlierOnes)
{
    // The arguments are the file's major and minor version and the minor that brought a field in.
    // Equal minors count as enough, 21 is too low for 22, and major version 1 has the fields of
    // all 0.x formats even with minor 0.
    EXPECT_TRUE(IsFormatAtLeast(0, 22, 22));
    EXPECT_TRUE(IsFormatAtLeast(0, 26, 20));
    EXPECT_FALSE(IsFormatAtLeast(0, 21, 22));
    EXPECT_TRUE(IsFormatAtLeast(1, 0, 22));
}

}  // namespace
