// Helpers for the tests of records that serialize themselves: the binary form
// spelled out value by value, and writing and reading a record through an
// archive in both forms and at a chosen format version.
#pragma once

#include "records/MapArchive.h"
#include "document/TestFiles.h"

#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <cstring>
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

}  // namespace qlmtest
