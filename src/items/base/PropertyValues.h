// The property value records: small records that each describe one visual
// aspect of a map item (its name, a solid fill, a shadow, a soft edge, a
// roof, a picture, a font, a texture, an outline, a shore edge, a wall edge).
// Properties records, the label style set and the map-wide settings embed
// them.
//
// Every record carries a valid mask with one bit per field (the low 16 bits;
// 0xffff after construction and SetAllValid). The mask lets one record stand
// for several selected items (a field on which they disagree is marked
// invalid) and lets a record be applied in part:
// - masked assignment (operator=) takes the source's whole mask, then copies
//   only the fields whose bits are set in it, then assigns each embedded
//   record by its own masked assignment;
// - MergeWith keeps a bit only where both records hold equal values; values
//   never change;
// - a field setter sets the field's bit; the all-values Set changes no bit;
// - operator== compares the compared fields and the masks.
// Embedded records (the texture of an outline and of a wall edge, the outline
// of a shore edge) keep their own masks; the outer bits never cover them.
//
// Colours are 32-bit ARGB. Equality and merge compare them on red, green and
// blue only, except the font colour, which is compared on all four bytes.
// Doubles compare exactly.
//
// Serialize writes or reads the record as one sub-record element of the
// archive (the same sequence of values in both directions). Reading keeps
// opacities within 0 to 100, sizes, scales and levels at 0 or more and the
// enumerations with listed values within them; values stored by older formats
// are read only from the formats that have them.
#pragma once

#include "render/DrawStyles.h"

#include <wx/string.h>

#include <cstdint>

class CMapArchive;

// Red, green and blue of two ARGB colours agree (alpha is ignored).
constexpr bool ColorsMatchRgb(uint32_t a, uint32_t b)
{
    return (a & 0x00FFFFFFu) == (b & 0x00FFFFFFu);
}

// The valid mask of a value record.
class CValueMask {
public:
    static constexpr int32_t kAllValid = 0xffff;

    // True when any of the given bits is set.
    bool IsValid(int32_t bits) const { return (m_valid & bits) != 0; }
    int32_t GetValidMask() const { return m_valid; }
    void SetAllValid() { m_valid = kAllValid; }

protected:
    CValueMask() = default;
    ~CValueMask() = default;
    CValueMask(const CValueMask&) = default;
    CValueMask& operator=(const CValueMask&) = default;

    void MarkValid(int32_t bits) { m_valid |= bits; }
    void ClearValid(int32_t bits) { m_valid &= ~bits; }
    // MergeWith's rule for one field: the bit stays only when the values agree.
    void KeepValidIf(int32_t bits, bool equal)
    {
        if (!equal)
            ClearValid(bits);
    }
    // A field setter: stores the value and sets the field's bit.
    template <typename T>
    void Store(T& field, const T& value, int32_t bits)
    {
        field = value;
        MarkValid(bits);
    }
    // Masked assignment of one field, after the mask has been taken over.
    template <typename T>
    void CopyIfValid(T& field, const T& source, int32_t bits)
    {
        if (&field != &source && IsValid(bits))
            field = source;
    }

    int32_t m_valid = kAllValid;
};

// The item's name. Embedded in every properties record.
class CNameProp : public CValueMask {
public:
    static constexpr int32_t kName = 0x1;

    CNameProp() = default;
    // Copies everything, the shown flag included.
    CNameProp(const CNameProp&) = default;
    // Masked: the shown flag is never copied.
    CNameProp& operator=(const CNameProp& other);
    // Always clears the name bit: names never merge.
    CNameProp& MergeWith(const CNameProp& other);
    // Name and mask (the shown flag takes no part).
    bool operator==(const CNameProp& other) const;

    void Set(const wxString& name) { m_name = name; }
    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { Store(m_name, name, kName); }
    bool IsEmpty() const { return m_name.empty(); }
    using CValueMask::ClearValid;

    // "NameProp": Show, then the name (Text0).
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    wxString m_name;
    bool m_show = true;  // no bit, no accessor; carried by copies and the archive
};

// A flat fill.
class CSolidFillProp : public CValueMask {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kOpacity = 0x2;
    static constexpr int32_t kColor = 0x4;
    static constexpr int32_t kStyle = 0x8;

    CSolidFillProp() = default;
    CSolidFillProp(const CSolidFillProp&) = default;
    CSolidFillProp& operator=(const CSolidFillProp& other);
    CSolidFillProp& MergeWith(const CSolidFillProp& other);
    bool operator==(const CSolidFillProp& other) const;

    void Set(bool show, int opacity, uint32_t color, int style);
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { Store(m_show, show, kShow); }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { Store(m_style, style, kStyle); }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity) { Store(m_opacity, opacity, kOpacity); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { Store(m_color, color, kColor); }
    uint32_t GetColorWithOpacity() const { return ColorWithOpacity(m_color, m_opacity); }
    // What the drawing helpers read (shown, opacity, colour).
    operator CSolidFillStyle() const { return {m_show, m_opacity, m_color}; }

    // "SolidFillProp": Show, Opacity, Style (key OutlineStyle), Color.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_show = true;
    int m_style = 0;
    int m_opacity = 100;
    uint32_t m_color = 0xFFFFFFFF;
};

// A drop shadow.
class CShadowProp : public CValueMask {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kSize = 0x2;
    static constexpr int32_t kOpacity = 0x4;
    static constexpr int32_t kColor = 0x8;

    CShadowProp() = default;
    CShadowProp(const CShadowProp&) = default;
    CShadowProp& operator=(const CShadowProp& other);
    CShadowProp& MergeWith(const CShadowProp& other);
    bool operator==(const CShadowProp& other) const;

    void Set(bool show, int size, int opacity, uint32_t color);
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { Store(m_show, show, kShow); }
    int GetSize() const { return m_size; }
    void SetSize(int size) { Store(m_size, size, kSize); }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity) { Store(m_opacity, opacity, kOpacity); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { Store(m_color, color, kColor); }
    // What the drawing helpers read (size, opacity, colour).
    operator CShadowStyle() const { return {m_size, m_opacity, m_color}; }

    // "ShadowProp": Show, Size, Opacity, Color.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_show = true;
    int m_size = 5;
    int m_opacity = 100;
    uint32_t m_color = 0xFFFFFFFF;
};

// A soft (feathered) edge. Its owners set both values before use.
class CSoftEdgeProp : public CValueMask {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kSize = 0x2;

    CSoftEdgeProp() = default;
    CSoftEdgeProp(const CSoftEdgeProp&) = default;
    CSoftEdgeProp& operator=(const CSoftEdgeProp& other);
    CSoftEdgeProp& MergeWith(const CSoftEdgeProp& other);
    bool operator==(const CSoftEdgeProp& other) const;

    void Set(bool show, int size);
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { Store(m_show, show, kShow); }
    int GetSize() const { return m_size; }
    void SetSize(int size) { Store(m_size, size, kSize); }

    // "SoftEdgeProp": Show, Size.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_show = false;
    int m_size = 0;
};

// A roof. Its owners set the values other than the colour before use.
class CRoofProp : public CValueMask {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kAddShowShade = 0x2;
    static constexpr int32_t kShadeAngle = 0x4;
    static constexpr int32_t kSize = 0x8;
    static constexpr int32_t kColor = 0x10;
    static constexpr int32_t kType = 0x20;

    CRoofProp() = default;
    CRoofProp(const CRoofProp&) = default;
    CRoofProp& operator=(const CRoofProp& other);
    CRoofProp& MergeWith(const CRoofProp& other);
    bool operator==(const CRoofProp& other) const;

    void Set(bool show, uint32_t color, int size, bool addShowShade, int shadeAngle, int type);
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { Store(m_show, show, kShow); }
    bool GetAddShowShade() const { return m_addShowShade; }
    void SetAddShowShade(bool addShowShade) { Store(m_addShowShade, addShowShade, kAddShowShade); }
    int GetSize() const { return m_size; }
    void SetSize(int size) { Store(m_size, size, kSize); }
    int GetShadeAngle() const { return m_shadeAngle; }
    void SetShadeAngle(int shadeAngle) { Store(m_shadeAngle, shadeAngle, kShadeAngle); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { Store(m_color, color, kColor); }
    int GetType() const { return m_type; }
    void SetType(int type) { Store(m_type, type, kType); }

    // "RoofProp": Show, AddShowShade, ShadeAngle, Size, Color, Type.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_show = false;
    bool m_addShowShade = false;
    int m_size = 0;
    int m_shadeAngle = 0;
    uint32_t m_color = 0xFF000000;
    int m_type = 0;
};

// A picture file, by path and by library name. Path and Name share one bit.
class CImageProp : public CValueMask {
public:
    static constexpr int32_t kPath = 0x1;  // Path and Name
    static constexpr int32_t kShow = 0x2;
    static constexpr int32_t kScale = 0x4;
    static constexpr int32_t kOpacity = 0x8;
    static constexpr int32_t kXOffset = 0x10;
    static constexpr int32_t kYOffset = 0x20;
    static constexpr int32_t kAutoFit = 0x40;

    CImageProp() = default;
    CImageProp(const CImageProp&) = default;
    CImageProp& operator=(const CImageProp& other);
    CImageProp& MergeWith(const CImageProp& other);
    bool operator==(const CImageProp& other) const;

    void Set(bool show, bool autoFit, const wxString& path, const wxString& name, int scale, int opacity, int xOffset,
             int yOffset);
    wxString GetPath() const { return m_path; }
    void SetPath(const wxString& path) { Store(m_path, path, kPath); }
    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { Store(m_name, name, kPath); }
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { Store(m_show, show, kShow); }
    bool GetAutoFit() const { return m_autoFit; }
    void SetAutoFit(bool autoFit) { Store(m_autoFit, autoFit, kAutoFit); }
    int GetScale() const { return m_scale; }
    void SetScale(int scale) { Store(m_scale, scale, kScale); }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity) { Store(m_opacity, opacity, kOpacity); }
    int GetXOffset() const { return m_xOffset; }
    void SetXOffset(int xOffset) { Store(m_xOffset, xOffset, kXOffset); }
    int GetYOffset() const { return m_yOffset; }
    void SetYOffset(int yOffset) { Store(m_yOffset, yOffset, kYOffset); }
    using CValueMask::ClearValid;

    // The file name of Path with its extension ("c.png").
    wxString GetFileName() const;
    // The name of the folder that holds Path's file: the text between the
    // last two "/" ("b" for "a/b/c.png"; the text before a single "/"; the
    // whole Path when it has no "/").
    wxString GetParentFolderName() const;

    // "ImageProp": Show, Scale, Opacity, XOffset, YOffset, AutoFit, Path
    // (Text0), Name (Text1).
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    wxString m_path;
    wxString m_name;
    bool m_show = false;
    bool m_autoFit = false;
    int m_scale = 0;
    int m_opacity = 0;
    int m_xOffset = 0;
    int m_yOffset = 0;
};

// A text font. Its colour is compared on all four bytes.
class CFontProp : public CValueMask {
public:
    static constexpr int32_t kFace = 0x1;
    static constexpr int32_t kSize = 0x2;
    static constexpr int32_t kBold = 0x4;
    static constexpr int32_t kItalic = 0x8;
    static constexpr int32_t kUnderlined = 0x10;
    static constexpr int32_t kColor = 0x20;
    // Formats before 0.20 store the size as an int.
    static constexpr int kDoubleSizeSince = 20;

    CFontProp() = default;
    CFontProp(const CFontProp&) = default;
    CFontProp& operator=(const CFontProp& other);
    CFontProp& MergeWith(const CFontProp& other);
    bool operator==(const CFontProp& other) const;

    // The size is given in whole points.
    void Set(const wxString& face, int size, bool bold, bool italic, bool underlined, uint32_t color);
    wxString GetFace() const { return m_face; }
    const wxString& GetFaceRef() const { return m_face; }
    void SetFace(const wxString& face) { Store(m_face, face, kFace); }
    double GetSize() const { return m_size; }
    void SetSize(double size) { Store(m_size, size, kSize); }
    bool GetBold() const { return m_bold; }
    void SetBold(bool bold) { Store(m_bold, bold, kBold); }
    bool GetItalic() const { return m_italic; }
    void SetItalic(bool italic) { Store(m_italic, italic, kItalic); }
    bool GetUnderlined() const { return m_underlined; }
    void SetUnderlined(bool underlined) { Store(m_underlined, underlined, kUnderlined); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { Store(m_color, color, kColor); }

    // "FontProp": Face (index 0), Size, Bold, Italic, Underlined, Color. The
    // size is always written as a double.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    wxString m_face;
    double m_size = 10.0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underlined = false;
    uint32_t m_color = 0xFF000000;
};

// How a texture's colour is blended into it.
enum TextureBlendMode : int {
    TEXTURE_BLEND_MULTIPLY = 0,
    TEXTURE_BLEND_ADDITIVE = 1,
    TEXTURE_BLEND_ALPHA = 2,
};

// A tiled picture of the texture library: Name within Folder.
class CTextureProp : public CValueMask {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kScale = 0x2;
    static constexpr int32_t kOpacity = 0x4;
    static constexpr int32_t kName = 0x8;
    static constexpr int32_t kColor = 0x10;
    static constexpr int32_t kFolder = 0x20;
    static constexpr int32_t kAngle = 0x40;
    static constexpr int32_t kTextureWrap = 0x80;
    static constexpr int32_t kColorBlendMode = 0x100;
    // Formats that introduced the last two fields.
    static constexpr int kTextureWrapSince = 20;
    static constexpr int kColorBlendModeSince = 22;

    CTextureProp() = default;
    CTextureProp(const CTextureProp&) = default;
    CTextureProp& operator=(const CTextureProp& other);
    CTextureProp& MergeWith(const CTextureProp& other);
    bool operator==(const CTextureProp& other) const;

    void Set(bool show, int scale, int opacity, const wxString& name, const wxString& folder, double angle,
             uint32_t color, bool textureWrap, int colorBlendMode);
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { Store(m_show, show, kShow); }
    bool GetTextureWrap() const { return m_textureWrap; }
    void SetTextureWrap(bool textureWrap) { Store(m_textureWrap, textureWrap, kTextureWrap); }
    int GetScale() const { return m_scale; }
    void SetScale(int scale) { Store(m_scale, scale, kScale); }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity) { Store(m_opacity, opacity, kOpacity); }
    wxString GetFolder() const { return m_folder; }
    void SetFolder(const wxString& folder) { Store(m_folder, folder, kFolder); }
    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { Store(m_name, name, kName); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { Store(m_color, color, kColor); }
    double GetAngle() const { return m_angle; }
    void SetAngle(double angle) { Store(m_angle, angle, kAngle); }
    int GetColorBlendMode() const { return m_colorBlendMode; }
    void SetColorBlendMode(int colorBlendMode) { Store(m_colorBlendMode, colorBlendMode, kColorBlendMode); }
    // What the drawing helpers read (picture, tint, opacity, blend mode,
    // angle).
    operator CTextureStyle() const { return {m_name, m_folder, m_color, m_opacity, m_colorBlendMode, m_angle}; }

    // "TextureProp": Show, Scale, Opacity, Folder (Text0), Name (Text1),
    // Color, Angle, TextureWrap (from format 0.20), ColorBlendMode (from
    // 0.22; older formats give additive). The fields are exchanged whether
    // or not the main frame exists.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_show = false;
    bool m_textureWrap = false;
    int m_scale = 100;
    int m_opacity = 100;
    wxString m_folder;
    wxString m_name;
    uint32_t m_color = 0xFF000000;
    double m_angle = 0.0;
    int m_colorBlendMode = TEXTURE_BLEND_ADDITIVE;
};

// An outline line with an optional texture. Style is a dash style: 0 solid,
// 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
class COutlineProp : public CValueMask {
public:
    static constexpr int32_t kSize = 0x1;
    static constexpr int32_t kStyle = 0x2;
    static constexpr int32_t kColor = 0x4;
    static constexpr int32_t kOpacity = 0x8;
    static constexpr int32_t kShow = 0x10;
    static constexpr int kLastStyle = 4;

    COutlineProp() = default;
    COutlineProp(const COutlineProp&) = default;
    COutlineProp& operator=(const COutlineProp& other);
    COutlineProp& MergeWith(const COutlineProp& other);
    bool operator==(const COutlineProp& other) const;

    // Also resets the texture: hidden, scale and opacity 100, the given name
    // and folder, angle 0, colour 0x00000000, no wrap, additive blending.
    void Set(bool show, int size, int style, uint32_t color, int opacity, const wxString& textureName,
             const wxString& textureFolder);
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { Store(m_show, show, kShow); }
    int GetSize() const { return m_size; }
    void SetSize(int size) { Store(m_size, size, kSize); }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { Store(m_style, style, kStyle); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { Store(m_color, color, kColor); }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity) { Store(m_opacity, opacity, kOpacity); }
    CTextureProp GetTexture() const { return m_texture; }
    // Masked assignment into the embedded texture.
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    uint32_t GetColorWithOpacity() const { return ColorWithOpacity(m_color, m_opacity); }
    // Also makes the texture all valid.
    void SetAllValid();

    // "OutlineProp": Show, Size, Opacity, Color, Style (key OutlineStyle),
    // then the texture's sub-record.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_show = false;
    int m_size = 0;
    int m_style = 0;
    uint32_t m_color = 0xFF000000;
    int m_opacity = 0;
    CTextureProp m_texture;
};

// Shoreline styles of a shore edge.
enum ShoreEdgeType : int {
    SHORE_EDGE_OUTLINE = 0,
    SHORE_EDGE_SHADE = 1,
    SHORE_EDGE_SHADELINE = 2,
    SHORE_EDGE_SKETCH = 3,
    SHORE_EDGE_STROKE = 4,
};

// A shoreline along the edge of water.
class CShoreEdgeProp : public CValueMask {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kType = 0x2;
    static constexpr int32_t kLevel = 0x4;
    static constexpr int32_t kSize = 0x8;
    static constexpr int32_t kColor = 0x10;
    static constexpr int32_t kLineFade = 0x20;
    static constexpr int32_t kProgDash = 0x40;
    static constexpr int32_t kTextureName = 0x80;
    static constexpr int32_t kTextureFolder = 0x100;
    static constexpr int32_t kScale = 0x200;

    CShoreEdgeProp() = default;
    CShoreEdgeProp(const CShoreEdgeProp&) = default;
    CShoreEdgeProp& operator=(const CShoreEdgeProp& other);
    CShoreEdgeProp& MergeWith(const CShoreEdgeProp& other);
    bool operator==(const CShoreEdgeProp& other) const;

    // Sets the outline too: shown, the given size, style and opacity, the
    // shore's own colour, no texture.
    void Set(bool show, int type, int level, int size, int scale, uint32_t color, bool lineFade, bool progDash,
             const wxString& textureName, const wxString& textureFolder, int outlineSize, int outlineStyle,
             int outlineOpacity);
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { Store(m_show, show, kShow); }
    int GetType() const { return m_type; }
    void SetType(int type) { Store(m_type, type, kType); }
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { Store(m_level, level, kLevel); }
    int GetSize() const { return m_size; }
    void SetSize(int size) { Store(m_size, size, kSize); }
    int GetScale() const { return m_scale; }
    void SetScale(int scale) { Store(m_scale, scale, kScale); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { Store(m_color, color, kColor); }
    COutlineProp GetOutline() const { return m_outline; }
    // Masked assignment into the embedded outline.
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    bool GetLineFade() const { return m_lineFade; }
    void SetLineFade(bool lineFade) { Store(m_lineFade, lineFade, kLineFade); }
    bool GetProgDash() const { return m_progDash; }
    void SetProgDash(bool progDash) { Store(m_progDash, progDash, kProgDash); }
    wxString GetTextureName() const { return m_textureName; }
    void SetTextureName(const wxString& name) { Store(m_textureName, name, kTextureName); }
    wxString GetTextureFolder() const { return m_textureFolder; }
    void SetTextureFolder(const wxString& folder) { Store(m_textureFolder, folder, kTextureFolder); }
    // The styles that use the line options: Outline and Shadeline.
    bool HasLineOptions() const { return m_type == SHORE_EDGE_OUTLINE || m_type == SHORE_EDGE_SHADELINE; }

    // "ShoreEdgeProp": Show, Level, Size, Color, Type, Scale, LineFade,
    // ProgDash, TextureName (Text0), TextureFolder (Text1), then the
    // outline's sub-record.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_show = false;
    int m_type = 0;
    int m_level = 0;
    int m_size = 0;
    int m_scale = 0;
    uint32_t m_color = 0xFF000000;
    COutlineProp m_outline;
    bool m_lineFade = false;
    bool m_progDash = false;
    wxString m_textureName;
    wxString m_textureFolder;
};

// An edge line with an optional texture and its own outline colour.
class CWallEdgeProp : public CValueMask {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kSize = 0x2;
    static constexpr int32_t kStyle = 0x4;
    static constexpr int32_t kColor = 0x8;
    static constexpr int32_t kShowOutline = 0x10;
    static constexpr int32_t kOutlineColor = 0x20;

    CWallEdgeProp() = default;
    CWallEdgeProp(const CWallEdgeProp&) = default;
    CWallEdgeProp& operator=(const CWallEdgeProp& other);
    CWallEdgeProp& MergeWith(const CWallEdgeProp& other);
    bool operator==(const CWallEdgeProp& other) const;

    // The texture is taken by masked assignment.
    void Set(bool show, int size, int style, uint32_t color, const CTextureProp& texture, bool showOutline,
             uint32_t outlineColor);
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { Store(m_show, show, kShow); }
    int GetSize() const { return m_size; }
    void SetSize(int size) { Store(m_size, size, kSize); }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { Store(m_style, style, kStyle); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { Store(m_color, color, kColor); }
    CTextureProp GetTexture() const { return m_texture; }
    // Masked assignment into the embedded texture.
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    bool GetShowOutline() const { return m_showOutline; }
    void SetShowOutline(bool showOutline) { Store(m_showOutline, showOutline, kShowOutline); }
    uint32_t GetOutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(uint32_t color) { Store(m_outlineColor, color, kOutlineColor); }

    // "WallEdgeProp": Show, Size, Style (key WallEdgeStyle), Color,
    // ShowOutline, OutlineColor, then the texture's sub-record.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_show = false;
    int m_size = 0;
    int m_style = 0;
    uint32_t m_color = 0xFF000000;
    CTextureProp m_texture;
    bool m_showOutline = false;
    uint32_t m_outlineColor = 0xFF000000;
};
