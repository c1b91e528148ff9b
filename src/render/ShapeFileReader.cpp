#include "render/ShapeFileReader.h"

#include "render/gdiplus/RegularFile.h"

#include <shapefil.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iconv.h>
#include <memory>
#include <new>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// Texts without a code page: UTF-8, or else one byte a character.
wxString DecodeText(const char* text)
{
    if (!text)
        return wxString();
    const size_t length = std::strlen(text);
    wxString decoded = wxString::FromUTF8(text, length);
    if (decoded.empty() && length > 0)
        decoded = wxString::From8BitData(text, length);
    return decoded;
}

// The code pages of the dBase language byte (as shapelib reports it,
// "LDID/<number>"), by the table of the format's readers: Windows and DOS
// code page numbers; 4 is the Macintosh character set. 87 (ISO 8859-1) is
// what writers put there by default whatever they write, shapelib among
// them: it counts as no code page (UTF-8 where the text is UTF-8, else
// ISO 8859-1).
std::string EncodingOfLanguageByte(int ldid)
{
    struct Entry {
        int ldid;
        int codePage;
    };
    static constexpr Entry kTable[] = {
        {1, 437},    {2, 850},    {3, 1252},   {8, 865},    {10, 850},   {11, 437},   {13, 437},   {14, 850},
        {15, 437},   {16, 850},   {17, 437},   {18, 850},   {19, 932},   {20, 850},   {21, 437},   {22, 850},
        {23, 865},   {24, 437},   {25, 437},   {26, 850},   {27, 437},   {28, 863},   {29, 850},   {31, 852},
        {34, 852},   {35, 852},   {36, 860},   {37, 850},   {38, 866},   {55, 850},   {64, 852},   {77, 936},
        {78, 949},   {79, 950},   {80, 874},   {88, 1252},  {89, 1252},  {100, 852},  {101, 866},  {102, 865},
        {103, 861},  {104, 895},  {105, 620},  {106, 737},  {107, 857},  {108, 863},  {120, 950},  {121, 949},
        {122, 936},  {123, 932},  {124, 874},  {134, 737},  {135, 852},  {136, 857},  {200, 1250}, {201, 1251},
        {202, 1254}, {203, 1253}, {204, 1257},
    };
    if (ldid == 87)
        return std::string();
    if (ldid == 4)
        return "MACINTOSH";
    for (const Entry& e : kTable)
        if (e.ldid == ldid)
            return "CP" + std::to_string(e.codePage);
    return "LDID/" + std::to_string(ldid);
}

// The character set name iconv knows for the code page of the table: the
// text of the .cpg file, or "LDID/<number>" from the header. Empty for
// UTF-8, for the default language byte and for no code page, which keep
// the rule of DecodeText.
std::string EncodingOfCodePage(const char* codePage)
{
    if (!codePage)
        return std::string();
    std::string name = codePage;
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.pop_back();
    size_t start = 0;
    while (start < name.size() && std::isspace(static_cast<unsigned char>(name[start])))
        ++start;
    name.erase(0, start);
    std::string upper = name;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (upper.empty() || upper == "UTF-8" || upper == "UTF8" || upper == "65001")
        return std::string();
    if (upper.compare(0, 5, "LDID/") == 0)
        return upper.size() > 5 && std::isdigit(static_cast<unsigned char>(upper[5]))
                   ? EncodingOfLanguageByte(std::atoi(upper.c_str() + 5))
                   : name;
    // "ANSI 1251", "OEM 866" and the plain numbers of Windows and DOS code
    // pages.
    for (const char* prefix : {"ANSI ", "OEM "})
        if (upper.compare(0, std::strlen(prefix), prefix) == 0)
            upper.erase(0, std::strlen(prefix));
    if (!upper.empty() && upper.find_first_not_of("0123456789") == std::string::npos) {
        const int number = std::atoi(upper.c_str());
        if ((number >= 437 && number <= 950) || (number >= 1250 && number <= 1258))
            return "CP" + std::to_string(number);
    }
    // ISO 8859 parts as "88595" or "8859-5".
    if (upper.compare(0, 4, "8859") == 0 && upper.size() > 4)
        return "ISO-8859-" + upper.substr(upper[4] == '-' ? 5 : 4);
    return name;
}

// Turns the texts of one attribute table into wxString from its code page.
class CShapeTextDecoder {
public:
    explicit CShapeTextDecoder(const char* codePage) : m_encoding(EncodingOfCodePage(codePage))
    {
        if (m_encoding.empty())
            return;
        m_iconv = iconv_open("UTF-8", m_encoding.c_str());
        if (m_iconv == iconv_t(-1))
            m_unknown = wxString::FromUTF8(codePage);
    }
    ~CShapeTextDecoder()
    {
        if (m_iconv != iconv_t(-1))
            iconv_close(m_iconv);
    }
    CShapeTextDecoder(const CShapeTextDecoder&) = delete;
    CShapeTextDecoder& operator=(const CShapeTextDecoder&) = delete;

    // The code page the file names when no conversion to it is known.
    const wxString& Unknown() const { return m_unknown; }

    wxString Decode(const char* text)
    {
        if (!text)
            return wxString();
        if (m_encoding.empty())
            return DecodeText(text);
        const size_t length = std::strlen(text);
        if (m_iconv == iconv_t(-1))
            return wxString::From8BitData(text, length);
        iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        // At most four bytes of UTF-8 for each byte of the text.
        std::string out(length * 4 + 4, '\0');
        char* in = const_cast<char*>(text);
        size_t inLeft = length;
        char* to = out.data();
        size_t toLeft = out.size();
        while (inLeft > 0) {
            if (iconv(m_iconv, &in, &inLeft, &to, &toLeft) != size_t(-1))
                break;
            if (errno != EILSEQ || toLeft < 3)
                break;
            // A byte the code page does not define: the replacement
            // character, and on with the next.
            std::memcpy(to, "\xEF\xBF\xBD", 3);
            to += 3;
            toLeft -= 3;
            ++in;
            --inLeft;
        }
        // Some converters (CP1255, CP1258) hold back the last character in
        // case a combining mark follows: the end of the text gives it out.
        iconv(m_iconv, nullptr, nullptr, &to, &toLeft);
        return wxString::FromUTF8(out.data(), size_t(to - out.data()));
    }

private:
    std::string m_encoding;
    iconv_t m_iconv = iconv_t(-1);
    wxString m_unknown;
};

struct ShpCloser {
    void operator()(SHPInfo* handle) const { SHPClose(handle); }
};
struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
struct ObjectDestroyer {
    void operator()(SHPObject* object) const { SHPDestroyObject(object); }
};

// The parts of a shape as ranges of its vertices, checked against the
// vertex count; empty when the shape's part table is not sound.
std::vector<std::pair<int, int>> PartRanges(const SHPObject& shape)
{
    std::vector<std::pair<int, int>> ranges;
    const int parts = shape.nParts > 0 ? shape.nParts : 1;
    for (int p = 0; p < parts; ++p) {
        const int begin = shape.nParts > 0 ? shape.panPartStart[p] : 0;
        const int end = p + 1 < shape.nParts ? shape.panPartStart[p + 1] : shape.nVertices;
        if (begin < 0 || end < begin || end > shape.nVertices)
            return {};
        ranges.emplace_back(begin, end);
    }
    return ranges;
}

// Set by OpenForShapeLib when what it was asked to open is no regular file.
thread_local bool t_notRegular = false;

// The library's file opening: only regular files, never waiting on one (a
// named pipe would block the import for ever).
SAFile OpenForShapeLib(const char* name, const char* access)
{
    if (std::strchr(access, 'w') || std::strchr(access, '+') || std::strchr(access, 'a'))
        return nullptr;
    FILE* file = OpenRegularFileStream(name);
    if (!file && errno == EINVAL)
        t_notRegular = true;
    return reinterpret_cast<SAFile>(file);
}

// Messages of the library are not shown: the reader says what went wrong.
void QuietShapeLib(const char*) {}

SAHooks ShapeLibHooks()
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = OpenForShapeLib;
    hooks.Error = QuietShapeLib;
    return hooks;
}

// The regular file of the shape file with one of the extensions (in small
// or capital letters, as the library tries them), or null.
FILE* OpenPart(const std::string& path, const char* lower, const char* upper, off_t* size)
{
    FILE* file = OpenRegularFileStream(path + lower, size);
    if (!file && errno == EINVAL)
        t_notRegular = true;
    if (!file)
        file = OpenRegularFileStream(path + upper, size);
    if (!file && errno == EINVAL)
        t_notRegular = true;
    return file;
}

uint32_t BigEndian32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

// Whether the index names records that lie one after the other within the
// shapes file: each after the end of the one before (never overlapping it,
// never going back) and ending within the file. The library takes the
// index as it stands, so an index that names one record a million times
// would give a million shapes. Read in blocks: an index of any size is
// judged in little memory, before the library reads it whole.
bool IsIndexSound(FILE* index, off_t indexSize, off_t shapesSize)
{
    constexpr size_t kHeader = 100;
    constexpr size_t kEntry = 8;
    unsigned char header[kHeader];
    if (indexSize < off_t(kHeader) || std::fread(header, 1, kHeader, index) != kHeader)
        return false;
    // The length the header claims, in 16-bit words, as the library reads
    // the number of records from it.
    const uint64_t claimed = uint64_t(BigEndian32(header + 24)) * 2;
    if (claimed < kHeader || claimed > uint64_t(indexSize) || (claimed - kHeader) % kEntry != 0)
        return false;
    uint64_t records = (claimed - kHeader) / kEntry;
    uint64_t end = kHeader;  // where the shapes file's last record ended
    unsigned char block[kEntry * 8192];
    while (records > 0) {
        const size_t want = size_t(std::min<uint64_t>(records, sizeof block / kEntry));
        if (std::fread(block, kEntry, want, index) != want)
            return false;
        for (size_t i = 0; i < want; ++i) {
            const uint64_t offset = uint64_t(BigEndian32(block + i * kEntry)) * 2;
            const uint64_t length = uint64_t(BigEndian32(block + i * kEntry + 4)) * 2;
            if (offset < end || offset + kEntry + length > uint64_t(shapesSize))
                return false;
            end = offset + kEntry + length;
        }
        records -= want;
    }
    return true;
}

// One bracketed node of a projection file's well-known text: its keyword,
// its quoted texts and numbers in order, and the nodes within it.
struct WktNode {
    std::string keyword;  // in capitals
    std::vector<std::string> texts;
    std::vector<double> numbers;
    std::vector<WktNode> children;

    const WktNode* Child(std::initializer_list<const char*> keywords) const
    {
        for (const WktNode& child : children)
            for (const char* keyword : keywords)
                if (child.keyword == keyword)
                    return &child;
        return nullptr;
    }
};

// Reads the node at text[at] (a keyword and its bracketed contents); false
// when the text is no well-formed node. Deeper than a sound file nests is
// refused too.
bool ReadWktNode(const std::string& text, size_t& at, WktNode& node, int depth = 0)
{
    const auto skipSpace = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    };
    skipSpace();
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
        node.keyword += char(std::toupper(static_cast<unsigned char>(text[at++])));
    skipSpace();
    if (node.keyword.empty() || at >= text.size() || (text[at] != '[' && text[at] != '(') || depth > 32)
        return false;
    const char close = text[at] == '[' ? ']' : ')';
    ++at;
    for (;;) {
        skipSpace();
        if (at >= text.size())
            return false;
        if (text[at] == '"') {
            // A quote within a text is written twice.
            std::string value;
            for (++at; at < text.size(); ++at) {
                if (text[at] != '"')
                    value += text[at];
                else if (at + 1 < text.size() && text[at + 1] == '"')
                    value += text[++at];
                else
                    break;
            }
            if (at >= text.size())
                return false;
            ++at;
            node.texts.push_back(std::move(value));
        } else if (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-' || text[at] == '+' ||
                   text[at] == '.') {
            // Read as the format writes it, whatever the locale's decimal
            // mark (a German one would read "0.0174" as 0).
            const char* first = text.c_str() + at + (text[at] == '+' ? 1 : 0);
            double value = 0.0;
            const auto [stop, error] = std::from_chars(first, text.c_str() + text.size(), value);
            if (error != std::errc() || stop == first)
                return false;
            at = size_t(stop - text.c_str());
            node.numbers.push_back(value);
        } else if (std::isalpha(static_cast<unsigned char>(text[at]))) {
            // A node, or a bare word (an axis direction such as EAST).
            const size_t word = at;
            WktNode child;
            if (ReadWktNode(text, at, child, depth + 1)) {
                node.children.push_back(std::move(child));
            } else {
                at = word;
                while (at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])))
                    ++at;
                skipSpace();
                if (at < text.size() && (text[at] == '[' || text[at] == '('))
                    return false;
            }
        } else {
            return false;
        }
        skipSpace();
        if (at < text.size() && text[at] == ',') {
            ++at;
            continue;
        }
        if (at < text.size() && text[at] == close) {
            ++at;
            return true;
        }
        return false;
    }
}

// Degrees for one unit of an angle unit node (UNIT or ANGLEUNIT, its
// second value the radians of one unit); 0 when it gives no sound factor.
double DegreesPerUnit(const WktNode* unit)
{
    if (!unit || unit->numbers.empty() || !std::isfinite(unit->numbers[0]) || unit->numbers[0] <= 0)
        return 0;
    return unit->numbers[0] * 180.0 / 3.14159265358979323846;
}

// What the projection file says of the coordinates: the name of a projected
// system (WKT's PROJCS, or PROJCRS and PROJECTEDCRS of its second edition:
// metres or feet; "?" without a name), or for a geographic one the unit
// and the prime meridian, so that its coordinates become degrees east of
// Greenwich. Degrees from Greenwich without a projection file and for one
// that says nothing we know.
struct CoordinateSystem {
    wxString projected;
    double degreesPerUnit = 1.0;
    double primeMeridian = 0.0;  // degrees east of Greenwich
};

CoordinateSystem CoordinateSystemOf(const std::string& path)
{
    constexpr size_t kMaxRead = 64 * 1024;
    CoordinateSystem system;
    off_t size = 0;
    FILE* file = OpenPart(path, ".prj", ".PRJ", &size);
    if (!file)
        return system;
    std::string text(size_t(std::clamp<off_t>(size, 0, off_t(kMaxRead))), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    size_t end = at;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
        ++end;
    std::string keyword = text.substr(at, end - at);
    for (char& c : keyword)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (keyword == "PROJCS" || keyword == "PROJCRS" || keyword == "PROJECTEDCRS") {
        const size_t open = text.find('"', end);
        const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
        system.projected =
            close == std::string::npos || close == open + 1
                ? wxString(wxS("?"))
                : DecodeText(text.substr(open + 1, close - open - 1).c_str());
        return system;
    }
    WktNode root;
    if (!ReadWktNode(text, at, root))
        return system;
    if (root.keyword == "GEOGCS") {
        // The first edition: the unit is the system's own, the prime
        // meridian in degrees whatever the unit (as the format's writers
        // all write it).
        if (const double unit = DegreesPerUnit(root.Child({"UNIT"})); unit > 0)
            system.degreesPerUnit = unit;
        if (const WktNode* meridian = root.Child({"PRIMEM"}); meridian && !meridian->numbers.empty() &&
                                                              std::isfinite(meridian->numbers[0]))
            system.primeMeridian = meridian->numbers[0];
    } else if (root.keyword == "GEOGCRS" || root.keyword == "GEOGRAPHICCRS" || root.keyword == "GEODCRS" ||
               root.keyword == "GEODETICCRS") {
        // The second edition: the unit of the coordinate system (or of its
        // first axis); the prime meridian in its own unit, else degrees.
        const WktNode* unit = root.Child({"ANGLEUNIT", "UNIT"});
        if (!unit)
            if (const WktNode* axis = root.Child({"AXIS"}))
                unit = axis->Child({"ANGLEUNIT", "UNIT"});
        if (const double degrees = DegreesPerUnit(unit); degrees > 0)
            system.degreesPerUnit = degrees;
        if (const WktNode* meridian = root.Child({"PRIMEM", "PRIMEMERIDIAN"}); meridian &&
                                                                             !meridian->numbers.empty() &&
                                                                             std::isfinite(meridian->numbers[0])) {
            const double own = DegreesPerUnit(meridian->Child({"ANGLEUNIT", "UNIT"}));
            system.primeMeridian = meridian->numbers[0] * (own > 0 ? own : 1.0);
        }
    }
    // An angle unit larger than a full turn or a meridian beyond one is no
    // system any writer makes: the file says nothing we know.
    if (!(system.degreesPerUnit >= 1e-9 && system.degreesPerUnit <= 360.0))
        system.degreesPerUnit = 1.0;
    if (!(std::abs(system.primeMeridian) <= 360.0))
        system.primeMeridian = 0.0;
    // A factor within a millionth of a degree's is the degree written
    // short.
    if (std::abs(system.degreesPerUnit - 1.0) < 1e-6)
        system.degreesPerUnit = 1.0;
    return system;
}

// The names of the records from one string field; an empty field gives an
// empty name.
std::vector<wxString> ReadNames(DBFInfo* table, int field, int records, CShapeTextDecoder& decoder)
{
    std::vector<wxString> names;
    const int rows = std::min(records, DBFGetRecordCount(table));
    for (int i = 0; i < rows; ++i)
        names.push_back(DBFIsAttributeNULL(table, i, field) ? wxString()
                                                            : decoder.Decode(DBFReadStringAttribute(table, i, field)));
    return names;
}

}  // namespace

int CShapeFileReader::BaseShapeType(int type)
{
    switch (type) {
        case SHPT_POINTZ:
        case SHPT_ARCZ:
        case SHPT_POLYGONZ:
        case SHPT_MULTIPOINTZ:
            return type - 10;
        case SHPT_POINTM:
        case SHPT_ARCM:
        case SHPT_POLYGONM:
        case SHPT_MULTIPOINTM:
            return type - 20;
        default:
            return type;
    }
}

CShapeFileReader::CShapeFileReader(const std::string& utf8PathWithoutExtension, CImportProgress* progress)
    : m_progress(progress), m_path(utf8PathWithoutExtension)
{
    t_notRegular = false;
    try {
        Load(utf8PathWithoutExtension);
    } catch (const std::bad_alloc&) {
        Discard();
        m_status = ImportFileStatus::NotEnoughMemory;
    }
    if (m_status == ImportFileStatus::CannotOpen && t_notRegular)
        m_status = ImportFileStatus::NotRegularFile;
}

void CShapeFileReader::Discard()
{
    for (GraphicsPath* path : m_paths)
        delete path;
    for (GraphicsPath* path : m_nodePaths)
        delete path;
    m_paths.clear();
    m_nodePaths.clear();
    m_pathRecords.clear();
    m_names.clear();
}

CShapeFileReader::~CShapeFileReader()
{
    Discard();
}

void CShapeFileReader::Load(const std::string& path)
{
    // The index is judged against the shapes file before the library reads
    // either.
    off_t shapesSize = 0, indexSize = 0;
    {
        FILE* shapesFile = OpenPart(path, ".shp", ".SHP", &shapesSize);
        FILE* indexFile = shapesFile ? OpenPart(path, ".shx", ".SHX", &indexSize) : nullptr;
        const bool sound = indexFile && IsIndexSound(indexFile, indexSize, shapesSize);
        if (indexFile)
            std::fclose(indexFile);
        if (shapesFile)
            std::fclose(shapesFile);
        if (!indexFile) {
            m_status = ImportFileStatus::CannotOpen;
            return;
        }
        if (!sound) {
            m_status = ImportFileStatus::Damaged;
            return;
        }
    }
    // Metres or feet taken for degrees would land far off the map; grads,
    // or degrees from another meridian, become degrees from Greenwich.
    const CoordinateSystem system = CoordinateSystemOf(path);
    m_projectedSystem = system.projected;
    if (!m_projectedSystem.empty()) {
        m_status = ImportFileStatus::ProjectedSystem;
        return;
    }
    SAHooks hooks = ShapeLibHooks();
    std::unique_ptr<SHPInfo, ShpCloser> shapes(SHPOpenLL(path.c_str(), "rb", &hooks));
    std::unique_ptr<DBFInfo, DbfCloser> table(DBFOpenLL(path.c_str(), "rb", &hooks));
    if (!shapes) {
        m_status = ImportFileStatus::CannotOpen;
        return;
    }
    // Every vertex takes 16 bytes of the shapes file: no sound file holds
    // more.
    const uint64_t maxVertices = uint64_t(shapesSize) / 16;
    uint64_t vertices = 0;

    CShapeTextDecoder decoder(table ? DBFGetCodePage(table.get()) : nullptr);
    m_unknownCodePage = decoder.Unknown();
    const int fieldCount = table ? DBFGetFieldCount(table.get()) : 0;
    for (int f = 0; f < fieldCount; ++f) {
        char name[12] = {};
        int width = 0, decimals = 0;
        m_fieldTypes.push_back(int(DBFGetFieldInfo(table.get(), f, name, &width, &decimals)));
        name[11] = 0;
        m_fieldNames.push_back(decoder.Decode(name));
        if (m_nameField < 0 && m_fieldTypes.back() == FTString && m_fieldNames.back().IsSameAs(wxS("name"), false))
            m_nameField = f;
    }

    int type = 0;
    double minBound[4] = {}, maxBound[4] = {};
    SHPGetInfo(shapes.get(), &m_recordCount, &type, minBound, maxBound);
    const double unit = system.degreesPerUnit, meridian = system.primeMeridian;
    for (int k = 0; k < 2; ++k) {
        minBound[k] *= unit;
        maxBound[k] *= unit;
    }
    minBound[0] += meridian;
    maxBound[0] += meridian;
    const int fileType = type;
    type = BaseShapeType(fileType);
    m_shapeType = type;
    for (int k = 0; k < 2; ++k)
        if (!IsImportableCoordinate(minBound[k]) || !IsImportableCoordinate(maxBound[k]) ||
            !IsImportableCoordinate(maxBound[k] - minBound[k])) {
            m_status = ImportFileStatus::OutOfRange;
            return;
        }
    m_bounds = Gdiplus::RectF(Gdiplus::REAL(minBound[0]), Gdiplus::REAL(minBound[1]),
                              Gdiplus::REAL(maxBound[0] - minBound[0]), Gdiplus::REAL(maxBound[1] - minBound[1]));

    const bool drawable = type == kArc || type == kPolygon;
    const bool named = drawable || type == kPoint || type == kMultiPoint;
    bool outOfRange = false;
    std::vector<PointF> points;
    for (int i = 0; i < m_recordCount && !outOfRange; ++i) {
        if (m_progress) {
            if (m_progress->IsCancelled()) {
                Discard();
                m_status = ImportFileStatus::Cancelled;
                return;
            }
            m_progress->SetDone(double(i) / double(m_recordCount));
        }
        if (drawable) {
            std::unique_ptr<SHPObject, ObjectDestroyer> shape(SHPReadObject(shapes.get(), i));
            if (shape && shape->nVertices > 0) {
                vertices += uint64_t(shape->nVertices);
                if (vertices > maxVertices) {
                    Discard();
                    m_status = ImportFileStatus::Damaged;
                    return;
                }
            }
            if (shape && (shape->nSHPType == fileType)) {
                std::unique_ptr<GraphicsPath> drawn, nodes;
                for (const auto& [begin, end] : PartRanges(*shape)) {
                    points.clear();
                    for (int j = begin; j < end; ++j) {
                        const double lon = shape->padfX[j] * unit + meridian, lat = shape->padfY[j] * unit;
                        const double x = 180.0 + lon, y = 90.0 - lat;
                        if (!IsImportableCoordinate(lon) || !IsImportableCoordinate(lat) ||
                            !IsImportableCoordinate(x) || !IsImportableCoordinate(y))
                            outOfRange = true;
                        points.emplace_back(Gdiplus::REAL(x), Gdiplus::REAL(y));
                    }
                    if (type == kArc || !drawn) {
                        drawn = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
                        nodes = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
                    }
                    if (!points.empty()) {
                        drawn->AddLines(points.data(), int(points.size()));
                        nodes->AddLines(points.data(), int(points.size()));
                    }
                    if (type == kArc) {
                        m_paths.push_back(drawn.release());
                        m_nodePaths.push_back(nodes.release());
                        m_pathRecords.push_back(i);
                    } else {
                        drawn->CloseFigure();
                        nodes->StartFigure();
                    }
                }
                if (type == kPolygon && drawn) {
                    m_paths.push_back(drawn.release());
                    m_nodePaths.push_back(nodes.release());
                    m_pathRecords.push_back(i);
                }
            }
        }
    }
    if (named && table && m_nameField >= 0)
        m_names = ReadNames(table.get(), m_nameField, m_recordCount, decoder);

    if (outOfRange)
        m_status = ImportFileStatus::OutOfRange;
    else if (m_paths.empty())
        m_status = ImportFileStatus::NothingToImport;
    else
        m_status = ImportFileStatus::Read;
}

bool CShapeFileReader::ReadNamesFrom(int field)
{
    if (field < 0) {
        m_names.clear();
        m_nameField = -1;
        return true;
    }
    if (size_t(field) >= m_fieldTypes.size() || m_fieldTypes[size_t(field)] != FTString)
        return false;
    t_notRegular = false;
    SAHooks hooks = ShapeLibHooks();
    std::unique_ptr<DBFInfo, DbfCloser> table(DBFOpenLL(m_path.c_str(), "rb", &hooks));
    // The table must still be the one read first.
    if (!table || DBFGetFieldCount(table.get()) != int(m_fieldTypes.size()) ||
        int(DBFGetFieldInfo(table.get(), field, nullptr, nullptr, nullptr)) != FTString)
        return false;
    try {
        CShapeTextDecoder decoder(DBFGetCodePage(table.get()));
        m_names = ReadNames(table.get(), field, m_recordCount, decoder);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_nameField = field;
    return true;
}

std::vector<int> CShapeFileReader::GetTextFields() const
{
    std::vector<int> fields;
    for (size_t f = 0; f < m_fieldTypes.size(); ++f)
        if (m_fieldTypes[f] == FTString)
            fields.push_back(int(f));
    return fields;
}
