// The document archive: the one object through which every persistent record
// writes itself and reads itself back (map documents, undo snapshots,
// templates, presets, colour palettes, feature lists).
//
// A record calls the same sequence of typed operations when writing and when
// reading; the archive turns the sequence into one of two forms:
// - binary: a 26-byte header ("QLMBIN", format major and minor, application
//   major, minor and build, 32-bit little-endian) and then the raw
//   little-endian values back to back, without keys;
// - XML: the declaration and a root element "QLM" with the attributes
//   "version" (format, "0.27") and "qlmversion" (application, "1.0.6"), under
//   which each value is an element named after its key.
// Reading is positional in both forms. Texts are UTF-8 and numbers use "."
// whatever the process locale.
//
// Files are outside input. A read that finds nothing usable leaves its target
// unchanged and returns false. A damaged file (a value cut short, a negative
// count or length, one larger than the data that remains, a non-finite
// number) sets a sticky error: every later read fails at once without
// touching its target, and IsOk() turns false. Count loops test IsOk():
//     int n = 0;
//     if (ar.ReadCount(n))
//         for (int i = 0; i < n && ar.IsOk(); ++i) ...
// Reads report whether they read and must not be ignored unseen: a caller
// that goes on regardless (the target keeps its value, the sticky error
// carries a damaged file) says so with a (void) cast. The two-way Exchange
// operations of records are statements; their failures show in IsOk().
// Enumerations are stored as ints; readers range-check them (the ranged
// ReadEnum does that). Numbers with a documented range are clamped into it on
// reading (the ranged ReadInt and ExchangeInt).
//
// Writing a file goes to memory first; Close saves it through the atomic
// writer (AtomicFile.h), so a failed save never destroys the old file, and
// reports the failure. An archive destroyed without Close writes nothing.
#pragma once

#include "records/ItemTypes.h"
#include "records/PropertyKey.h"
#include "render/VersionNumber.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2
class CXmlElement;
class CXmlTree;

// The kinds DetectFileKind answers.
enum MapFileKind : int {
    MAP_FILE_UNKNOWN = 0,  // too short or a small binary number: read as XML
    MAP_FILE_BINARY = 1,
    MAP_FILE_XML = 2,
};

// Looks at the start of a file: 1 for a file of more than 8 bytes that starts
// with "QLMBIN"; 0 for a file of exactly 4 bytes, or a longer one whose bytes
// 1 to 3 are zero; 2 otherwise (an XML file, a missing, empty or unreadable
// file, anything that is not a regular file).
int DetectFileKind(const wxString& path);

// Puts a path's point types into a sequence the drawing library accepts:
// the path and every figure after a closed one open with a start point,
// kinds other than start, line and Bezier become lines, a Bezier run that is
// not a multiple of three ends in lines, a one-point figure is dropped unless
// it is the whole path, and only the marker, dash-mode and close flags are
// kept. Points and types stay parallel.
void NormalisePathTypes(std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types);
// True when NormalisePathTypes would change nothing: a read-only check, so
// that paths already in order (all paths this program writes) are not
// copied.
bool IsNormalisedPathTypes(const Gdiplus::BYTE* types, size_t count);

// A file's content already held in memory (see CMapArchive).
struct MapFileContent {
    std::string bytes;
};

// Whether a file of format major.minor holds a field that format 0.sinceMinor
// introduced (every format from 1.0 on holds it too).
constexpr bool IsFormatAtLeast(int major, int minor, int sinceMinor)
{
    return major > 0 || minor >= sinceMinor;
}

class CMapArchive;

// Lets whoever writes or reads an undo snapshot (or writes the binary form
// of a map into memory) take the records of the children of one item from a
// state it holds: a child whose record is known to be unchanged is neither
// written again nor read again. Only the
// children of the item being written or read ask it, not their own
// children (the archive holds no hook while a child's record is exchanged).
class CChildRecordHook {
public:
    virtual ~CChildRecordHook() = default;
    // Writing: the child with the id is next; true when the hook put its
    // record in, so that nothing is written. Reading (the id already taken
    // with PeekItemId): the record of the child with the id is next, and
    // held says whether the reader has that child's object in place; true
    // when the hook passed over the record, so that the child stays as it
    // is.
    virtual bool TakeChild(CMapArchive& archive, int32_t id, bool held) = 0;
    // Reading, before the next child's id is taken: the next left records
    // are the rest of a list, whose first heldCount children are in place,
    // heldId(i) giving the id of the i-th of them. How many of those records
    // the hook passed over: with children held, at most heldCount, and those
    // children stay as they are; without (heldCount 0), the records were
    // only passed over. Writing, before the next child: the next left
    // children (heldCount as many) are the rest of the list; how many of
    // them from the first on the hook put in, so that they are neither
    // written nor asked for. None by default, so that each child is asked
    // for by TakeChild.
    virtual size_t PassOver(CMapArchive& /*archive*/, size_t /*heldCount*/, size_t /*left*/,
                            const std::function<int32_t(size_t)>& /*heldId*/)
    {
        return 0;
    }
    // Writing only: the child's record was written (after a false from
    // TakeChild).
    virtual void ChildWritten(CMapArchive& archive, int32_t id) = 0;
};

class CMapArchive {
public:
    static constexpr int kFormatMajor = 0;
    static constexpr int kFormatMinor = 27;
    // Format assumed for an XML file whose root has no "version".
    static constexpr int kUnversionedXmlMinor = 18;

    // Opens a file. Writing (storing true): the binary form exactly when the
    // extension is "qlm" (case-sensitive), else XML; kind is ignored.
    // Reading: the binary form for kind 1, XML for every other kind.
    CMapArchive(const wxString& path, int kind, bool storing);
    // Opens a stream buffer (undo snapshots): always binary, no header. The
    // caller owns the buffer, which outlives the archive; it is used from
    // position 0 and is not truncated.
    CMapArchive(std::streambuf& buffer, bool storing);
    // Reads a file's content already held in memory, as the file constructor
    // reads a file of that kind.
    CMapArchive(MapFileContent content, int kind);
    // Writes the binary form of a file, header and all, into memory, whatever
    // file it is meant for; TakeContent hands the bytes over. The room of
    // what room holds (its bytes are dropped) takes the content, so that a
    // caller who knows about how large the file comes out spares the
    // buffer's growing.
    struct BinaryContent {
        std::string room;
    };
    explicit CMapArchive(BinaryContent);
    ~CMapArchive();
    CMapArchive(const CMapArchive&) = delete;
    CMapArchive& operator=(const CMapArchive&) = delete;

    // Finishes a file archive that writes: saves the file. For every archive
    // returns whether everything so far succeeded (IsOk). Calling it again
    // saves nothing more.
    [[nodiscard]] bool Close();
    // Finishes an archive that writes into memory: the file's bytes go to
    // content. False, with nothing handed over, after a failure.
    [[nodiscard]] bool TakeContent(std::string& content);

    bool IsStoring() const { return m_storing; }
    bool IsBinary() const { return m_binary; }
    bool IsOnStream() const { return m_onStream; }
    // False after any failure: the file could not be opened, read, parsed or
    // saved, a read found damaged data, or a value could not be written.
    bool IsOk() const { return m_error.empty(); }
    // The first failure, with the file's name where there is one.
    const wxString& GetError() const { return m_error; }
    // For records that find data they cannot take (a count of records this
    // program cannot read): sets the sticky error as damaged data does, with
    // the reason (in the interface's language, no final full stop).
    void MarkDamaged(const wxString& reason) { Damaged(reason, m_binary); }

    // Format version: 0.27 for archives that write and for stream archives;
    // what the file says for files read (0.18 for an XML root without
    // "version"; 0.0 when the file could not be read).
    void GetFileVersion(int* major, int* minor) const;
    // Version of the program that wrote the file (binary files read; 1.0.6
    // for archives that write; 0.0.0 otherwise).
    CVersionNumber GetAppVersion() const { return m_appVersion; }
    wxString GetFilePath() const { return m_path; }

    // Typed values. Reads leave the target unchanged and return false when
    // there is nothing usable to read.
    void WriteInt(PropertyKey key, int32_t value);
    [[nodiscard]] bool ReadInt(PropertyKey key, int32_t& value);
    void WriteUInt(PropertyKey key, uint32_t value);
    [[nodiscard]] bool ReadUInt(PropertyKey key, uint32_t& value);
    // Non-finite numbers are refused: writing one fails the archive, reading
    // one is damaged data. In the XML form doubles keep 10 significant digits.
    void WriteDouble(PropertyKey key, double value);
    [[nodiscard]] bool ReadDouble(PropertyKey key, double& value);
    // Binary: one byte, any value but 0 reads as true.
    void WriteBool(PropertyKey key, bool value);
    [[nodiscard]] bool ReadBool(PropertyKey key, bool& value);
    void WriteUInt64(PropertyKey key, uint64_t value);
    [[nodiscard]] bool ReadUInt64(PropertyKey key, uint64_t& value);
    // index only forms the XML element name ("Text1"). Bytes that are not
    // UTF-8 read as an empty text. (The XML form cannot hold a NUL character:
    // a text ends there; other control characters than TAB, LF and CR, and
    // U+FFFE and U+FFFF, which XML does not allow, are written as U+FFFD.)
    void WriteString(PropertyKey key, const wxString& value, int index = 0);
    [[nodiscard]] bool ReadString(PropertyKey key, wxString& value, int index = 0);
    void WritePoint(PropertyKey key, const Gdiplus::PointF& value);
    [[nodiscard]] bool ReadPoint(PropertyKey key, Gdiplus::PointF& value);
    void WriteSize(PropertyKey key, const wxSize& value);
    [[nodiscard]] bool ReadSize(PropertyKey key, wxSize& value);

    // Reads an int and brings it into first..last: a stored value outside is
    // replaced by the nearer end. For values whose range is documented
    // (opacities, sizes, enumerations).
    [[nodiscard]] bool ReadInt(PropertyKey key, int32_t& value, int32_t first, int32_t last);

    // Two-way exchanges for records whose one Serialize serves both
    // directions: writes the value when storing, else reads it into the same
    // variable. The result is that of the read; writing gives IsOk().
    bool ExchangeInt(PropertyKey key, int32_t& value);
    // Reading clamps into first..last, as the ranged ReadInt.
    bool ExchangeInt(PropertyKey key, int32_t& value, int32_t first, int32_t last);
    bool ExchangeUInt(PropertyKey key, uint32_t& value);
    bool ExchangeDouble(PropertyKey key, double& value);
    bool ExchangeBool(PropertyKey key, bool& value);
    bool ExchangeString(PropertyKey key, wxString& value, int index = 0);

    // Enumerations, stored as ints.
    template <typename E>
        requires std::is_enum_v<E>
    void WriteEnum(PropertyKey key, E value)
    {
        WriteInt(key, static_cast<int32_t>(value));
    }
    // For enumerations with a fixed underlying type (every stored value is
    // then a valid object of the type); users check the range.
    template <typename E>
        requires std::is_enum_v<E>
    [[nodiscard]] bool ReadEnum(PropertyKey key, E& value)
    {
        int32_t v = static_cast<int32_t>(value);
        if (!ReadInt(key, v))
            return false;
        value = static_cast<E>(v);
        return true;
    }
    // Reads an enumeration whose valid values are first to last; a value
    // outside leaves the target unchanged and returns false.
    template <typename E>
        requires std::is_enum_v<E>
    [[nodiscard]] bool ReadEnum(PropertyKey key, E& value, E first, E last)
    {
        int32_t v = 0;
        if (!ReadInt(key, v) || v < static_cast<int32_t>(first) || v > static_cast<int32_t>(last))
            return false;
        value = static_cast<E>(v);
        return true;
    }

    // The number of records that follow. Each counted record takes at least
    // one byte (binary) or one element (XML), so a count above that is
    // damaged data.
    void WriteCount(int32_t count);
    [[nodiscard]] bool ReadCount(int32_t& count);
    // A path's points and point types (its fill mode is not stored).
    void WritePath(const Gdiplus::GraphicsPath* path);
    // Creates a new path (alternate fill mode) from the stored points, with
    // the point types normalised, and stores it into path; the caller owns it
    // and the archive does not release what path held before. The drawing
    // library's path is made on the path's first use (see GraphicsPath).
    // Returns the point count, or -1 when nothing was read (path unchanged).
    [[nodiscard]] int ReadPath(Gdiplus::GraphicsPath*& path);
    // Per-point widths; start chooses the XML element ("SW" start widths,
    // "EW" end widths). A stored count of 0 leaves the vector as it was.
    void WriteWidthList(const std::vector<int32_t>& widths, bool start);
    [[nodiscard]] bool ReadWidthList(std::vector<int32_t>& widths, bool start);
    // The id that heads the next item record. Binary: consumed like ReadInt.
    // XML: the first child of the current element, without moving.
    [[nodiscard]] bool PeekItemId(int32_t& id);
    // Reading: whether the content goes on at the read position, in the
    // XML form with an element of the name (a part that older writers left
    // out at the end of what they wrote).
    [[nodiscard]] bool HasMoreToRead(const char* element) const;
    // Reading a stream: passes over the next size bytes (false, with the
    // archive damaged, when fewer are left).
    [[nodiscard]] bool SkipBytes(size_t size);
    // Writing the binary form into memory (BinaryContent): the bytes written
    // so far, and bytes put in as they stand, records this form wrote before.
    std::string_view WrittenContent() const { return m_out; }
    void PutRecordBytes(std::string_view bytes) { PutBytes(bytes.data(), bytes.size()); }
    // The hook of the children of the item being written or read (see
    // CChildRecordHook): an undo snapshot's, or, writing the binary form
    // into memory, that of the copy that takes the records of another; none
    // by default. The archive does not own it.
    void SetChildHook(CChildRecordHook* hook) { m_childHook = hook; }
    CChildRecordHook* GetChildHook() const { return m_childHook; }

    // Elements of the XML form (nothing in the binary form). Each Begin is
    // closed by EndElement (properties records, sub-records) or EndSection
    // (items, sections); the two are the same.
    void BeginItemElement(ItemType type);
    void BeginPropertiesElement(ItemType type);
    void BeginSubRecord(int index);
    void BeginGridElement();
    void BeginProjectionElement();
    void BeginBorderElement();
    void BeginMapElement();
    void BeginFeatureListElement();
    void BeginThemeElement();
    void EndElement();
    void EndSection();
    // EndSection for an item element that older writers left open: in the
    // XML form, when reading, the elements still unread inside it (what the
    // writer put after the item) are moved to follow it, so that they are
    // read in their place.
    void EndOpenSection();

private:
    // Starts reading the content at m_in (m_inSize bytes) as kind.
    void InitRead(int kind);
    // Takes the parsed document (parsed false: the parse failed; text its
    // first bytes, for the message).
    void TakeXml(bool parsed, const char* text, size_t textSize);
    // How much of the start of an XML text the failure message looks at.
    static constexpr size_t kXmlHeadSize = 64;
    // Starts a file write in the binary form or XML.
    void BeginWrite(bool binary);
    void SetError(const wxString& message);
    // The read failed: what is wrong, said of the file as the form it
    // claims to be (binary or XML map): `what` marked with wxTRANSLATE and
    // said in the interface's language, `reason` already in it.
    void Damaged(const char* what);
    void Damaged(const wxString& reason, bool binaryForm);
    bool CanRead() const { return !m_storing && IsOk(); }

    // Binary form.
    void PutBytes(const void* data, size_t size);
    bool GetBytes(void* data, size_t size);
    size_t Remaining() const;
    // Makes sure that `size` bytes of the content follow the read position
    // in m_in, reading more of a file where needed; false (with the archive
    // damaged or failed) when the content ends sooner or the read fails.
    bool Fill(size_t size);
    void PutLE(uint64_t value, size_t bytes);
    // A little-endian number of 4 or 8 bytes; defined beside the reads of
    // values, which take it in place.
    inline bool GetLE(uint64_t& value, size_t bytes);
    // GetLE for a number that the bytes read so far do not hold, and for
    // streams.
    bool GetLEBeyond(uint64_t& value, size_t bytes);
    void PutInt32(int32_t v);
    inline bool GetInt32(int32_t& v);

    // XML form.
    void BeginElement(const char* name);
    tinyxml2::XMLElement* AppendElement(const char* name);
    void AppendValue(const char* name, const char* text);
    template <typename T>
    void AppendInteger(PropertyKey key, T value);
    template <typename T>
    bool ReadIntegerElement(T& value);
    // Reading: the element at the read position, the next one, its text.
    CXmlElement* Current() const;
    void Advance();
    const std::string_view* CurrentText() const;

    // Writing: the document and the element being written at each level;
    // reading: the elements read, and the read position at each level. A
    // text the elements' own reader leaves is read by the document.
    std::unique_ptr<tinyxml2::XMLDocument> m_doc;
    std::vector<tinyxml2::XMLElement*> m_cursor;
    std::unique_ptr<CXmlTree> m_tree;
    std::vector<CXmlElement*> m_readCursor;
    // Binary writing to a file: the content, saved by Close.
    std::string m_out;
    // Binary reading: the content read so far (a window of a file moving
    // along it, or the whole content handed in), its size and the read
    // position; of a file also its descriptor (closed once it is read to the
    // end), the bytes not yet read and the window's size. XML files are read
    // whole into m_inFile, which the elements read from them point into.
    std::unique_ptr<char[]> m_inFile;
    std::string m_inText;
    const char* m_in = nullptr;
    size_t m_inSize = 0;
    size_t m_inPos = 0;
    int m_inFd = -1;
    size_t m_inFileLeft = 0;
    size_t m_inCapacity = 0;
    // Stream archives.
    std::streambuf* m_stream = nullptr;
    size_t m_streamRemaining = 0;
    // Stream reading: the bytes of a path, kept for the next one.
    std::string m_scratch;
    CChildRecordHook* m_childHook = nullptr;

    wxString m_path;
    int m_major = 0;
    int m_minor = 0;
    CVersionNumber m_appVersion;
    bool m_storing = false;
    bool m_onStream = false;
    bool m_binary = false;
    bool m_closed = false;
    wxString m_error;
};
