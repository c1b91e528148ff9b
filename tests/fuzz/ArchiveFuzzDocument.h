// A small document shape for fuzzing the archive: a grid section, nested
// lists of items with properties records, sub-records, paths and width
// lists, the property value records, the label styles, a note and the map
// metadata. ExchangeDocument reads or writes it the way
// the document records do; seeds are written through it.
#pragma once

#include "document/MapArchive.h"
#include "document/MapMetadata.h"
#include "items/base/LabelStyleSet.h"
#include "items/base/PropertyValues.h"
#include "notes/ItemNote.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace qlmfuzz {

enum class Style : int32_t { Plain, Dashed, Dotted };

inline void ExchangeItems(CMapArchive& ar, int depth)
{
    const bool storing = ar.IsStoring();
    int32_t count = depth < 2 ? 2 : 0;
    storing ? ar.WriteCount(count) : (void)ar.ReadCount(count);
    for (int32_t i = 0; i < count && ar.IsOk(); ++i) {
        int32_t id = 100 * depth + i;
        if (storing) {
            if (ar.IsBinary())
                ar.WriteInt(PropertyKey::ID, id);
        } else {
            (void)ar.PeekItemId(id);
        }
        ar.BeginItemElement(depth == 0 ? ItemType::Landmass : ItemType::Wall);
        bool shown = true, locked = false;
        double angle = 12.5 * i;
        uint64_t pointer = 0xDEADBEEFull + static_cast<uint64_t>(i);
        wxString note = wxString::FromUTF8("note \xE2\x9C\x93");
        if (storing) {
            ar.WriteInt(PropertyKey::ID, id);
            ar.WriteBool(PropertyKey::Show, shown);
            ar.WriteBool(PropertyKey::Locked, locked);
            ar.WriteDouble(PropertyKey::Angle, angle);
            ar.WriteUInt64(PropertyKey::Pointer, pointer);
            ar.WriteString(PropertyKey::Text, note, 0);
        } else {
            (void)ar.ReadInt(PropertyKey::ID, id);
            (void)ar.ReadBool(PropertyKey::Show, shown);
            (void)ar.ReadBool(PropertyKey::Locked, locked);
            (void)ar.ReadDouble(PropertyKey::Angle, angle);
            (void)ar.ReadUInt64(PropertyKey::Pointer, pointer);
            (void)ar.ReadString(PropertyKey::Text, note, 0);
        }

        ar.BeginPropertiesElement(depth == 0 ? ItemType::Landmass : ItemType::Wall);
        ar.BeginSubRecord(SUBRECORD_NAME);
        wxString name = wxS("Isle");
        storing ? ar.WriteString(PropertyKey::Text, name, 0) : (void)ar.ReadString(PropertyKey::Text, name, 0);
        ar.EndElement();
        uint32_t color = 0xFF336699u;
        Gdiplus::PointF offset(1.5f, -2.25f);
        wxSize size(640, 480);
        Style style = Style::Dashed;
        if (storing) {
            ar.WriteUInt(PropertyKey::Color, color);
            ar.WritePoint(PropertyKey::Position, offset);
            ar.WriteSize(PropertyKey::SizeWX, size);
            ar.WriteEnum(PropertyKey::OutlineStyle, style);
        } else {
            (void)ar.ReadUInt(PropertyKey::Color, color);
            (void)ar.ReadPoint(PropertyKey::Position, offset);
            (void)ar.ReadSize(PropertyKey::SizeWX, size);
            (void)ar.ReadEnum(PropertyKey::OutlineStyle, style, Style::Plain, Style::Dotted);
        }
        ar.EndElement();

        std::vector<int32_t> widths = {4, 6, 8};
        if (storing) {
            Gdiplus::GraphicsPath path;
            path.AddBezier(Gdiplus::PointF(0, 0), Gdiplus::PointF(5, 10), Gdiplus::PointF(15, 10),
                           Gdiplus::PointF(20, 0));
            path.AddLine(20.f, 0.f, 30.f, 5.f);
            path.CloseFigure();
            ar.WritePath(&path);
            ar.WriteWidthList(widths, true);
            ar.WriteWidthList(widths, false);
        } else {
            Gdiplus::GraphicsPath* path = nullptr;
            (void)ar.ReadPath(path);
            delete path;
            (void)ar.ReadWidthList(widths, true);
            (void)ar.ReadWidthList(widths, false);
        }
        if (depth < 4)  // parent items nest a few levels deep, never more
            ExchangeItems(ar, depth + 1);
        ar.EndSection();
    }
}

inline void ExchangeDocument(CMapArchive& ar)
{
    int major = 0, minor = 0;
    ar.GetFileVersion(&major, &minor);
    ar.BeginGridElement();
    bool shown = true;
    int32_t cell = 50;
    if (ar.IsStoring()) {
        ar.WriteBool(PropertyKey::Show, shown);
        ar.WriteInt(PropertyKey::Size, cell);
    } else {
        (void)ar.ReadBool(PropertyKey::Show, shown);
        (void)ar.ReadInt(PropertyKey::Size, cell);
    }
    ar.EndSection();
    ExchangeItems(ar, 0);

    // The value records at the file's format (a changed header reaches the
    // readers of older formats).
    CNameProp name;
    name.SetName(wxS("Isle & <Bay>"));
    CSolidFillProp fill;
    CShadowProp shadow;
    CSoftEdgeProp softEdge;
    softEdge.Set(true, 12);
    CRoofProp roof;
    roof.Set(true, 0xFF102030, 3, true, 1, 2);
    CImageProp image;
    image.Set(true, false, wxS("a/b/c.png"), wxS(".png"), 100, 90, -4, 8);
    CFontProp font;
    font.Set(wxS("DejaVu Serif"), 12, true, false, false, 0xFF000000);
    CShoreEdgeProp shore;
    shore.Set(true, 2, 3, 45, 100, 0xFFA9BCC4, true, false, wxS("Waves.png"), wxS("Cartography"), 2, 1, 60);
    CWallEdgeProp wallEdge;
    CTextureProp texture;
    texture.Set(true, 80, 70, wxS("Dots.png"), wxS("Cartography"), 15.0, 0xFF445566, true, 2);
    wallEdge.Set(true, 10, 1, 0xFF828282, texture, true, 0xFF000000);
    name.Serialize(ar, major, minor);
    fill.Serialize(ar, major, minor);
    shadow.Serialize(ar, major, minor);
    softEdge.Serialize(ar, major, minor);
    roof.Serialize(ar, major, minor);
    image.Serialize(ar, major, minor);
    font.Serialize(ar, major, minor);
    shore.Serialize(ar, major, minor);
    wallEdge.Serialize(ar, major, minor);
    CLabelStyleSet labels;
    labels.Serialize(ar, major, minor);
    CItemNote note;
    note.SetTitle(wxS("Fish & <Chips>"));
    note.Serialize(ar, major, minor);

    CMapMetadata metadata;
    metadata.SetTitle(wxS("Fuzz"));
    metadata.SetDescription(wxS("two\nlines & <markup>"));
    metadata.Serialize(ar, major, minor);
}

// The bytes of the document written to a file of the given name.
inline std::string WriteSeed(const char* fileName)
{
    char folder[] = "/tmp/qlm-fuzz-XXXXXX";
    if (!mkdtemp(folder))
        return std::string();
    const std::string path = std::string(folder) + "/" + fileName;
    {
        CMapArchive ar(wxString::FromUTF8(path), 3, true);
        ExchangeDocument(ar);
        if (!ar.Close())
            return std::string();
    }
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    std::remove(path.c_str());
    rmdir(folder);
    if (bytes.empty()) {
        std::fprintf(stderr, "the seed %s could not be written\n", fileName);
        std::abort();
    }
    return bytes;
}

}  // namespace qlmfuzz
