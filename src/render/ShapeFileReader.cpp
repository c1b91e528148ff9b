#include "render/ShapeFileReader.h"

#include "render/gdiplus/RegularFile.h"

#include <shapefil.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The projection file's leading keyword tells what the coordinates are: a
// projected system (WKT's PROJCS, or PROJCRS and PROJECTEDCRS of its second
// edition) gives metres or feet; its name is the first quoted text. Empty
// for a geographic system, for no projection file and for one that says
// nothing we know.
wxString ProjectedSystemOf(const std::string& path)
{
    constexpr size_t kMaxRead = 64 * 1024;
    off_t size = 0;
    FILE* file = OpenPart(path, ".prj", ".PRJ", &size);
    if (!file)
        return wxString();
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
    if (keyword != "PROJCS" && keyword != "PROJCRS" && keyword != "PROJECTEDCRS")
        return wxString();
    const size_t open = text.find('"', end);
    const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close == std::string::npos || close == open + 1)
        return wxS("?");
    return DecodeText(text.substr(open + 1, close - open - 1).c_str());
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
    // Metres or feet taken for degrees would land far off the map.
    m_projectedSystem = ProjectedSystemOf(path);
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
                        const double x = 180.0 + shape->padfX[j], y = 90.0 - shape->padfY[j];
                        if (!IsImportableCoordinate(shape->padfX[j]) || !IsImportableCoordinate(shape->padfY[j]) ||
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
                    } else {
                        drawn->CloseFigure();
                        nodes->StartFigure();
                    }
                }
                if (type == kPolygon && drawn) {
                    m_paths.push_back(drawn.release());
                    m_nodePaths.push_back(nodes.release());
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
