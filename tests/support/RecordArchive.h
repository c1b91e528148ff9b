// Helpers for the tests of records that serialize themselves: the binary form
// spelled out value by value, and writing and reading a record through an
// archive in both forms and at a chosen format version.
#pragma once

#include "items/base/StandInItem.h"
#include "items/link/LinkItem.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "records/MapArchive.h"
#include "document/TestFiles.h"

#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qlmtest {

// The XML root's attribute of the format files are written in now
// (version="0.27"): what a test of an older layout finds and replaces.
inline std::string CurrentVersionAttribute()
{
    return "version=\"" + std::to_string(CMapArchive::kFormatMajor) + "." +
           std::to_string(CMapArchive::kFormatMinor) + "\"";
}

// Little-endian bytes of the binary form, one value at a time.
class Bytes {
public:
    Bytes& Bool(bool v)
    {
        m_bytes.push_back(v ? '\1' : '\0');
        return *this;
    }
    Bytes& Int(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
    Bytes& UInt(uint32_t v) { return Le(v, 4); }
    Bytes& Double(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return Le(bits, 8);
    }
    // A text: its UTF-8 length, then its bytes.
    Bytes& Text(const std::string& utf8)
    {
        Int(static_cast<int32_t>(utf8.size()));
        m_bytes += utf8;
        return *this;
    }
    Bytes& Raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    operator std::string() const { return m_bytes; }
    const std::string& Str() const { return m_bytes; }

private:
    Bytes& Le(uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    std::string m_bytes;
};

// The 26-byte header of a binary file of the given format.
inline std::string BinaryHeader(int major, int minor)
{
    return Bytes().Raw("QLMBIN").Int(major).Int(minor).Int(1).Int(0).Int(6);
}

// A whole XML file of the given format around body.
inline std::string XmlDocument(int major, int minor, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QLM version=\"" + std::to_string(major) + "." +
           std::to_string(minor) + "\" qlmversion=\"1.0.6\">" + body + "</QLM>";
}

// What serialize writes in the binary form (an undo-snapshot stream: the
// values without a header).
template <typename F>
std::string WriteBinary(F&& serialize)
{
    std::stringbuf buffer;
    {
        CMapArchive ar(buffer, true);
        serialize(ar);
        EXPECT_TRUE(ar.IsOk()) << ar.GetError();
    }
    return buffer.str();
}

// Lets serialize read the values of a binary file of the given format.
// Returns whether the archive is still sound.
template <typename F>
bool ReadBinary(const std::string& values, int major, int minor, F&& serialize)
{
    CMapArchive ar(MapFileContent{BinaryHeader(major, minor) + values}, MAP_FILE_BINARY);
    serialize(ar);
    return ar.IsOk();
}

// Lets serialize read an undo snapshot as the history reads it: the
// container takes the first copy of the item id, the item reads the rest.
// Returns whether the archive is still sound.
template <typename F>
bool ReadUndoSnapshot(const std::string& snapshot, F&& serialize)
{
    std::stringbuf buffer(snapshot);
    CMapArchive ar(buffer, false);
    int32_t id = 0;
    if (!ar.PeekItemId(id))
        return false;
    serialize(ar);
    EXPECT_TRUE(ar.IsOk()) << ar.GetError();
    return ar.IsOk();
}

// The whole XML file that serialize writes.
template <typename F>
std::string WriteXml(F&& serialize)
{
    TempFolder folder;
    {
        CMapArchive ar(folder.File("record.qlmx"), MAP_FILE_XML, true);
        serialize(ar);
        EXPECT_TRUE(ar.Close()) << ar.GetError();
    }
    return ReadBytes(folder.FileBytes("record.qlmx"));
}

template <typename F>
bool ReadXml(const std::string& xml, F&& serialize)
{
    CMapArchive ar(MapFileContent{xml}, MAP_FILE_XML);
    serialize(ar);
    return ar.IsOk();
}

// The elements under the root of an XML file, in document order, each as its
// path below the root and its text: "FontProp/Face0=DejaVu Serif".
inline std::vector<std::string> XmlValues(const std::string& xml)
{
    std::vector<std::string> out;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return {"(unreadable XML)"};
    struct Walker {
        std::vector<std::string>& out;
        void Walk(const tinyxml2::XMLElement* parent, const std::string& prefix)
        {
            for (const tinyxml2::XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
                const std::string path = prefix + e->Name();
                if (e->FirstChildElement()) {
                    Walk(e, path + "/");
                } else {
                    out.push_back(path + "=" + (e->GetText() ? e->GetText() : ""));
                }
            }
        }
    } walker{out};
    walker.Walk(doc.RootElement(), "");
    return out;
}

// The sub-record elements directly under a record's element in an XML
// file, in order: "NameProp", "SolidFillProp"...
inline std::vector<std::string> SubRecordNames(const std::string& xml, const std::string& record)
{
    std::vector<std::string> names;
    for (const std::string& value : XmlValues(xml)) {
        if (value.rfind(record + "/", 0) != 0)
            continue;
        const std::string rest = value.substr(record.size() + 1);
        const size_t slash = rest.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string name = rest.substr(0, slash);
        if (names.empty() || names.back() != name)
            names.push_back(name);
    }
    return names;
}

// An XML file written now as a file of format 0.minor says it: its root's
// version relabelled, nothing else changed.
inline std::string AsFormat(std::string xml, int minor)
{
    const std::string written = CurrentVersionAttribute();
    const size_t at = xml.find(written);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        xml.replace(at, written.size(), "version=\"0." + std::to_string(minor) + "\"");
    return xml;
}

// What write puts in a file of format 0.minor, binary or XML (relabelled as
// that format), read back by read. Returns whether the archive stayed sound.
template <typename W, typename R>
bool ReadAsFormat(W&& write, int minor, bool xml, R&& read)
{
    return xml ? ReadXml(AsFormat(WriteXml(write), minor), read) : ReadBinary(WriteBinary(write), 0, minor, read);
}

// A record of the given type as a file of format 0.26 holds it (the name
// "Old Record" and LightBlocking set, nothing else), then the int 4242: each
// form read into a Record, which check is handed (with the form); the int
// must be read in its place after the record.
template <class Record, class Check>
void ExpectOldLayoutRead(ItemType type, Check&& check)
{
    CStandInProperties old(type);
    CNameProp name;
    name.SetName(wxS("Old Record"));
    old.SetName(name);
    old.SetLightBlocking(true);
    const int32_t after = 4242;
    auto write = [&](CMapArchive& ar) {
        old.Serialize(ar);
        ar.WriteInt(PropertyKey::Size, after);
    };
    for (bool xml : {true, false}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        Record read;
        int32_t next = 0;
        ASSERT_TRUE(ReadAsFormat(write, 26, xml, [&](CMapArchive& ar) {
            read.Serialize(ar);
            (void)ar.ReadInt(PropertyKey::Size, next);
        }));
        EXPECT_EQ(read.GetName().GetName(), wxS("Old Record"));
        EXPECT_EQ(next, after) << "the value after the record";
        check(read);
    }
}

// The records whose values files hold from format 0.27 on: files before it
// hold their base alone (the name and LightBlocking), a link's with its file.
inline constexpr ItemType kRecordsCompletedIn027[] = {ItemType::ClosedArea, ItemType::Stairs, ItemType::Line, ItemType::Link, ItemType::Path, ItemType::Shape, ItemType::Windrose, ItemType::Structure, ItemType::DoorWindow, ItemType::Cave, ItemType::Pool, ItemType::Zone, ItemType::Corridor, ItemType::Bridge, ItemType::ContourRegion, ItemType::WallTower, ItemType::LightSource};

// What a file before format 0.27 holds of such a record, in the binary form.
inline std::string RecordBytesBefore027(const CItemProperties& record)
{
    std::unique_ptr<CItemProperties> copy(record.Clone());
    return WriteBinary([&](CMapArchive& ar) {
        copy->CItemProperties::Serialize(ar);
        if (const auto* link = dynamic_cast<const CLinkProperties*>(copy.get())) {
            ar.WriteString(PropertyKey::Text, link->GetFilePath(), 0);
            ar.WriteString(PropertyKey::Text, link->GetFileKind(), 1);
        }
    });
}

// An XML file written now with those records (wherever they stand) as a file
// before format 0.27 holds them. Only the records change: the file should
// hold no items of those types, whose own layout changed too.
inline std::string WithRecordsAsBefore027(const std::string& xml)
{
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        ADD_FAILURE() << "unreadable XML";
        return xml;
    }
    std::vector<std::string> names;
    for (ItemType type : kRecordsCompletedIn027)
        names.push_back(std::string(GetItemElementName(type).ToAscii().data()) + "Prop");
    struct Walker {
        const std::vector<std::string>& names;
        void Walk(tinyxml2::XMLElement* parent)
        {
            for (tinyxml2::XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
                if (std::find(names.begin(), names.end(), e->Name()) == names.end()) {
                    Walk(e);
                    continue;
                }
                for (tinyxml2::XMLElement* value = e->FirstChildElement(); value;) {
                    tinyxml2::XMLElement* next = value->NextSiblingElement();
                    const std::string name = value->Name();
                    if (name != "NameProp" && name != "LightBlocking" && name != "Text0" && name != "Text1")
                        e->DeleteChild(value);
                    value = next;
                }
            }
        }
    } walker{names};
    if (doc.RootElement())
        walker.Walk(doc.RootElement());
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return std::string(printer.CStr(), printer.CStrSize() - 1);
}

// The binary form of a file written now with the given records as files
// before format 0.27 hold them: each record's bytes (found by its values)
// replaced by what those files hold of it.
inline std::string WithRecordsAsBefore027(std::string bytes, std::initializer_list<const CItemProperties*> records)
{
    for (const CItemProperties* record : records) {
        std::unique_ptr<CItemProperties> copy(record->Clone());
        const std::string full = WriteBinary([&](CMapArchive& ar) { copy->Serialize(ar); });
        const std::string base = RecordBytesBefore027(*record);
        const size_t at = bytes.find(full);
        EXPECT_NE(at, std::string::npos) << "record of type " << int(record->GetItemType());
        if (at != std::string::npos)
            bytes.replace(at, full.size(), base);
    }
    return bytes;
}

}  // namespace qlmtest
