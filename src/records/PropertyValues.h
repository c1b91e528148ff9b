// The property value records: small records that each describe one visual
// aspect of a map item (its name, a solid fill, a shadow, a soft edge, a
// roof, a picture, a font, a texture, an outline, a shore edge, a wall edge,
// a wall band).
// Properties records, the label style set, item notes, the map-wide settings
// and the default style record embed them.
//
// Every record carries a valid mask with one bit per field (the low 16 bits;
// 0xffff after construction and SetAllValid). The mask lets one record stand
// for several selected items (a field on which they disagree is marked
// invalid) and lets a record be applied in part:
// - masked assignment (AssignValid; operator= is the same) takes the source's
//   whole mask, then copies only the fields whose bits are set in it, then
//   assigns each embedded record by its own masked assignment;
// - copy construction and AssignAll copy every field and the mask;
// - MergeWith keeps a bit only where both records hold equal values; values
//   never change;
// - a field setter sets the field's bit; the all-values Set changes no bit;
// - operator== compares the fields that have a bit, and the masks.
// Embedded records (the texture of an outline and of a wall edge, the outline
// of a shore edge, the name and the sub-records of a wall band) keep their
// own masks; the outer bits never cover them.
//
// Because assignment is masked, these records never go into standard
// containers: a container moves its elements by assignment and would keep
// stale values wherever a mask bit is clear. Hold them as members (a fixed
// set as a built-in array) and copy them by construction or AssignAll.
//
// Colours are 32-bit ARGB. Equality and merge compare them on red, green and
// blue only, except the font colour, which is compared on all four bytes.
// Doubles compare exactly.
//
// Each record's field table (Fields(), ValueRecord.h) lists its fields once,
// in archive order, and drives all of the above as well as Set and
// Serialize. Serialize writes or reads the record as one sub-record element
// of the archive (the same sequence of values in both directions). Reading
// keeps opacities within 0 to 100, sizes, scales and levels at 0 or more and
// the enumerations with listed values within them; values stored by older
// formats are read only from the formats that have them.
#pragma once

#include "records/ValueRecord.h"
#include "render/DrawStyles.h"

#include <wx/string.h>

#include <cstdint>
#include <tuple>

// The item's name. Embedded in every properties record. Copy construction
// copies every field; assignment is masked (AssignValid), so it never goes
// into a standard container.
class CNameProp : public CValueRecord<CNameProp> {
public:
    static constexpr int32_t kName = 0x1;
    static constexpr int kSubRecord = SUBRECORD_NAME;

    CNameProp() = default;
    // Copies everything, the shown flag included.
    CNameProp(const CNameProp&) = default;
    // Masked: the shown flag is never copied.
    CNameProp& operator=(const CNameProp& other) { return AssignValid(other); }

    void Set(const wxString& name) { SetFields(name); }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { Store(m_name, name, kName); }
    bool IsEmpty() const { return m_name.empty(); }
    using CValueMask::ClearValid;

    // "NameProp": Show, then the name (Text0). The shown flag has no bit and
    // no accessor: copies and the archive carry it. Names never merge.
    static constexpr auto Fields()
    {
        return std::tuple{
            Field(&CNameProp::m_show, 0, PropertyKey::Show),
            Field(&CNameProp::m_name, kName, PropertyKey::Text).Index(0).Arg(0).NeverMerges(),
        };
    }

private:
    wxString m_name;
    bool m_show = true;
};

// A flat fill. Copy construction copies every field; assignment is masked
// (AssignValid), so it never goes into a standard container.
class CSolidFillProp : public CValueRecord<CSolidFillProp> {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kOpacity = 0x2;
    static constexpr int32_t kColor = 0x4;
    static constexpr int32_t kStyle = 0x8;
    static constexpr int kSubRecord = SUBRECORD_SOLID_FILL;

    CSolidFillProp() = default;
    CSolidFillProp(const CSolidFillProp&) = default;
    CSolidFillProp& operator=(const CSolidFillProp& other) { return AssignValid(other); }

    void Set(bool show, int opacity, uint32_t color, int style) { SetFields(show, opacity, color, style); }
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

    // "SolidFillProp".
    static constexpr auto Fields()
    {
        using R = CSolidFillProp;
        return std::tuple{
            Field(&R::m_show, kShow, PropertyKey::Show).Arg(0),
            Field(&R::m_opacity, kOpacity, PropertyKey::Opacity).Percent().Arg(1),
            Field(&R::m_style, kStyle, PropertyKey::OutlineStyle).Arg(3),
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb().Arg(2),
        };
    }

private:
    bool m_show = true;
    int m_style = 0;
    int m_opacity = 100;
    uint32_t m_color = 0xFFFFFFFF;
};

// A drop shadow. Copy construction copies every field; assignment is masked
// (AssignValid), so it never goes into a standard container.
class CShadowProp : public CValueRecord<CShadowProp> {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kSize = 0x2;
    static constexpr int32_t kOpacity = 0x4;
    static constexpr int32_t kColor = 0x8;
    static constexpr int kSubRecord = SUBRECORD_SHADOW;

    CShadowProp() = default;
    CShadowProp(const CShadowProp&) = default;
    CShadowProp& operator=(const CShadowProp& other) { return AssignValid(other); }

    void Set(bool show, int size, int opacity, uint32_t color) { SetFields(show, size, opacity, color); }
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

    // "ShadowProp".
    static constexpr auto Fields()
    {
        using R = CShadowProp;
        return std::tuple{
            Field(&R::m_show, kShow, PropertyKey::Show).Arg(0),
            Field(&R::m_size, kSize, PropertyKey::Size).Amount().Arg(1),
            Field(&R::m_opacity, kOpacity, PropertyKey::Opacity).Percent().Arg(2),
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb().Arg(3),
        };
    }

private:
    bool m_show = true;
    int m_size = 5;
    int m_opacity = 100;
    uint32_t m_color = 0xFFFFFFFF;
};

// A soft (feathered) edge. Its owners set both values before use. Copy
// construction copies every field; assignment is masked (AssignValid), so it
// never goes into a standard container.
class CSoftEdgeProp : public CValueRecord<CSoftEdgeProp> {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kSize = 0x2;
    static constexpr int kSubRecord = SUBRECORD_SOFT_EDGE;

    CSoftEdgeProp() = default;
    CSoftEdgeProp(const CSoftEdgeProp&) = default;
    CSoftEdgeProp& operator=(const CSoftEdgeProp& other) { return AssignValid(other); }

    void Set(bool show, int size) { SetFields(show, size); }
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { Store(m_show, show, kShow); }
    int GetSize() const { return m_size; }
    void SetSize(int size) { Store(m_size, size, kSize); }

    // "SoftEdgeProp".
    static constexpr auto Fields()
    {
        using R = CSoftEdgeProp;
        return std::tuple{
            Field(&R::m_show, kShow, PropertyKey::Show).Arg(0),
            Field(&R::m_size, kSize, PropertyKey::Size).Amount().Arg(1),
        };
    }

private:
    bool m_show = false;
    int m_size = 0;
};

// A roof. Its owners set the values other than the colour before use. Copy
// construction copies every field; assignment is masked (AssignValid), so it
// never goes into a standard container.
class CRoofProp : public CValueRecord<CRoofProp> {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kAddShowShade = 0x2;
    static constexpr int32_t kShadeAngle = 0x4;
    static constexpr int32_t kSize = 0x8;
    static constexpr int32_t kColor = 0x10;
    static constexpr int32_t kType = 0x20;
    static constexpr int kSubRecord = SUBRECORD_ROOF;

    CRoofProp() = default;
    CRoofProp(const CRoofProp&) = default;
    CRoofProp& operator=(const CRoofProp& other) { return AssignValid(other); }

    void Set(bool show, uint32_t color, int size, bool addShowShade, int shadeAngle, int type)
    {
        SetFields(show, color, size, addShowShade, shadeAngle, type);
    }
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

    // "RoofProp".
    static constexpr auto Fields()
    {
        using R = CRoofProp;
        return std::tuple{
            Field(&R::m_show, kShow, PropertyKey::Show).Arg(0),
            Field(&R::m_addShowShade, kAddShowShade, PropertyKey::AddShowShade).Arg(3),
            Field(&R::m_shadeAngle, kShadeAngle, PropertyKey::ShadeAngle).Arg(4),
            Field(&R::m_size, kSize, PropertyKey::Size).Amount().Arg(2),
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb().Arg(1),
            Field(&R::m_type, kType, PropertyKey::Type).Arg(5),
        };
    }

private:
    bool m_show = false;
    bool m_addShowShade = false;
    int m_size = 0;
    int m_shadeAngle = 0;
    uint32_t m_color = 0xFF000000;
    int m_type = 0;
};

// A picture file, by path and by library name. Path and Name share one bit.
// Copy construction copies every field; assignment is masked (AssignValid),
// so it never goes into a standard container.
class CImageProp : public CValueRecord<CImageProp> {
public:
    static constexpr int32_t kPath = 0x1;  // Path and Name
    static constexpr int32_t kShow = 0x2;
    static constexpr int32_t kScale = 0x4;
    static constexpr int32_t kOpacity = 0x8;
    static constexpr int32_t kXOffset = 0x10;
    static constexpr int32_t kYOffset = 0x20;
    static constexpr int32_t kAutoFit = 0x40;
    static constexpr int kSubRecord = SUBRECORD_IMAGE;

    CImageProp() = default;
    CImageProp(const CImageProp&) = default;
    CImageProp& operator=(const CImageProp& other) { return AssignValid(other); }

    void Set(bool show, bool autoFit, const wxString& path, const wxString& name, int scale, int opacity, int xOffset,
             int yOffset)
    {
        SetFields(show, autoFit, path, name, scale, opacity, xOffset, yOffset);
    }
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

    // "ImageProp". Path and Name share their bit: both are copied or
    // neither, and a merge keeps it only when both agree.
    static constexpr auto Fields()
    {
        using R = CImageProp;
        return std::tuple{
            Field(&R::m_show, kShow, PropertyKey::Show).Arg(0),
            Field(&R::m_scale, kScale, PropertyKey::Scale).Amount().Arg(4),
            Field(&R::m_opacity, kOpacity, PropertyKey::Opacity).Percent().Arg(5),
            Field(&R::m_xOffset, kXOffset, PropertyKey::XOffset).Arg(6),
            Field(&R::m_yOffset, kYOffset, PropertyKey::YOffset).Arg(7),
            Field(&R::m_autoFit, kAutoFit, PropertyKey::AutoFit).Arg(1),
            Field(&R::m_path, kPath, PropertyKey::Text).Index(0).Arg(2),
            Field(&R::m_name, kPath, PropertyKey::Text).Index(1).Arg(3),
        };
    }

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

// A text font. Its colour is compared on all four bytes. Copy construction
// copies every field; assignment is masked (AssignValid), so it never goes
// into a standard container.
class CFontProp : public CValueRecord<CFontProp> {
public:
    static constexpr int32_t kFace = 0x1;
    static constexpr int32_t kSize = 0x2;
    static constexpr int32_t kBold = 0x4;
    static constexpr int32_t kItalic = 0x8;
    static constexpr int32_t kUnderlined = 0x10;
    static constexpr int32_t kColor = 0x20;
    static constexpr int kSubRecord = SUBRECORD_FONT;
    // Formats before 0.20 store the size as an int.
    static constexpr int kDoubleSizeSince = 20;

    CFontProp() = default;
    CFontProp(const CFontProp&) = default;
    CFontProp& operator=(const CFontProp& other) { return AssignValid(other); }

    // The size is given in whole points.
    void Set(const wxString& face, int size, bool bold, bool italic, bool underlined, uint32_t color)
    {
        SetFields(face, size, bold, italic, underlined, color);
    }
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

    // "FontProp". The size is always written as a double; older formats
    // hold whole points (without one, the current size cut to whole points
    // stands).
    static constexpr auto Fields()
    {
        using R = CFontProp;
        return std::tuple{
            Field(&R::m_face, kFace, PropertyKey::Face).Index(0).Arg(0),
            Field(&R::m_size, kSize, PropertyKey::Size)
                .Amount()
                .Since(kDoubleSizeSince, OlderFormat::WholeNumber)
                .Arg(1),
            Field(&R::m_bold, kBold, PropertyKey::Bold).Arg(2),
            Field(&R::m_italic, kItalic, PropertyKey::Italic).Arg(3),
            Field(&R::m_underlined, kUnderlined, PropertyKey::Underlined).Arg(4),
            Field(&R::m_color, kColor, PropertyKey::Color).Arg(5),
        };
    }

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

// A tiled picture of the texture library: Name within Folder. Copy
// construction copies every field; assignment is masked (AssignValid), so it
// never goes into a standard container.
class CTextureProp : public CValueRecord<CTextureProp> {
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
    static constexpr int kSubRecord = SUBRECORD_TEXTURE;
    // Formats that introduced the last two fields.
    static constexpr int kTextureWrapSince = 20;
    static constexpr int kColorBlendModeSince = 22;

    CTextureProp() = default;
    CTextureProp(const CTextureProp&) = default;
    CTextureProp& operator=(const CTextureProp& other) { return AssignValid(other); }

    void Set(bool show, int scale, int opacity, const wxString& name, const wxString& folder, double angle,
             uint32_t color, bool textureWrap, int colorBlendMode)
    {
        SetFields(show, scale, opacity, name, folder, angle, color, textureWrap, colorBlendMode);
    }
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

    // "TextureProp". The wrap flag is read from format 0.20 on (older
    // formats leave it); the blend mode from 0.22 on (older formats give
    // additive). The fields are exchanged whether or not the main frame
    // exists: skipping them while there is none would shift every later
    // value of a file read at start-up.
    static constexpr auto Fields()
    {
        using R = CTextureProp;
        return std::tuple{
            Field(&R::m_show, kShow, PropertyKey::Show).Arg(0),
            Field(&R::m_scale, kScale, PropertyKey::Scale).Amount().Arg(1),
            Field(&R::m_opacity, kOpacity, PropertyKey::Opacity).Percent().Arg(2),
            Field(&R::m_folder, kFolder, PropertyKey::Text).Index(0).Arg(4),
            Field(&R::m_name, kName, PropertyKey::Text).Index(1).Arg(3),
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb().Arg(6),
            Field(&R::m_angle, kAngle, PropertyKey::Angle).Arg(5),
            Field(&R::m_textureWrap, kTextureWrap, PropertyKey::TextureWrap).Since(kTextureWrapSince).Arg(7),
            Field(&R::m_colorBlendMode, kColorBlendMode, PropertyKey::ColorBlendMode)
                .Range(TEXTURE_BLEND_MULTIPLY, TEXTURE_BLEND_ALPHA)
                .Since(kColorBlendModeSince, OlderFormat::Reset, TEXTURE_BLEND_ADDITIVE)
                .Arg(8),
        };
    }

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

// An outline line with an optional texture. Style is a dash style: 0 solid, 1
// dash, 2 dot, 3 dash-dot, 4 dash-dot- dot. Copy construction copies every
// field; assignment is masked (AssignValid), so it never goes into a standard
// container.
class COutlineProp : public CValueRecord<COutlineProp> {
public:
    static constexpr int32_t kSize = 0x1;
    static constexpr int32_t kStyle = 0x2;
    static constexpr int32_t kColor = 0x4;
    static constexpr int32_t kOpacity = 0x8;
    static constexpr int32_t kShow = 0x10;
    static constexpr int kSubRecord = SUBRECORD_OUTLINE;
    static constexpr int kLastStyle = 4;

    COutlineProp() = default;
    COutlineProp(const COutlineProp&) = default;
    COutlineProp& operator=(const COutlineProp& other) { return AssignValid(other); }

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

    // "OutlineProp": the outline's values, then the texture's sub-record.
    static constexpr auto Fields()
    {
        using R = COutlineProp;
        return std::tuple{
            Field(&R::m_show, kShow, PropertyKey::Show).Arg(0),
            Field(&R::m_size, kSize, PropertyKey::Size).Amount().Arg(1),
            Field(&R::m_opacity, kOpacity, PropertyKey::Opacity).Percent().Arg(4),
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb().Arg(3),
            Field(&R::m_style, kStyle, PropertyKey::OutlineStyle).Range(0, kLastStyle).Arg(2),
            Embedded(&R::m_texture),
        };
    }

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

// A shoreline along the edge of water. Copy construction copies every field;
// assignment is masked (AssignValid), so it never goes into a standard
// container.
class CShoreEdgeProp : public CValueRecord<CShoreEdgeProp> {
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
    static constexpr int kSubRecord = SUBRECORD_SHORE_EDGE;

    CShoreEdgeProp() = default;
    CShoreEdgeProp(const CShoreEdgeProp&) = default;
    CShoreEdgeProp& operator=(const CShoreEdgeProp& other) { return AssignValid(other); }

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

    // "ShoreEdgeProp": the shore's values (the texture's name before its
    // folder), then the outline's sub-record.
    static constexpr auto Fields()
    {
        using R = CShoreEdgeProp;
        return std::tuple{
            Field(&R::m_show, kShow, PropertyKey::Show).Arg(0),
            Field(&R::m_level, kLevel, PropertyKey::Level).Amount().Arg(2),
            Field(&R::m_size, kSize, PropertyKey::Size).Amount().Arg(3),
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb().Arg(5),
            Field(&R::m_type, kType, PropertyKey::Type).Range(SHORE_EDGE_OUTLINE, SHORE_EDGE_STROKE).Arg(1),
            Field(&R::m_scale, kScale, PropertyKey::Scale).Amount().Arg(4),
            Field(&R::m_lineFade, kLineFade, PropertyKey::LineFade).Arg(6),
            Field(&R::m_progDash, kProgDash, PropertyKey::ProgDash).Arg(7),
            Field(&R::m_textureName, kTextureName, PropertyKey::Text).Index(0).Arg(8),
            Field(&R::m_textureFolder, kTextureFolder, PropertyKey::Text).Index(1).Arg(9),
            Embedded(&R::m_outline),
        };
    }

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

// An edge line with an optional texture and its own outline colour. Copy
// construction copies every field; assignment is masked (AssignValid), so it
// never goes into a standard container.
class CWallEdgeProp : public CValueRecord<CWallEdgeProp> {
public:
    static constexpr int32_t kShow = 0x1;
    static constexpr int32_t kSize = 0x2;
    static constexpr int32_t kStyle = 0x4;
    static constexpr int32_t kColor = 0x8;
    static constexpr int32_t kShowOutline = 0x10;
    static constexpr int32_t kOutlineColor = 0x20;
    static constexpr int kSubRecord = SUBRECORD_WALL_EDGE;

    CWallEdgeProp() = default;
    CWallEdgeProp(const CWallEdgeProp&) = default;
    CWallEdgeProp& operator=(const CWallEdgeProp& other) { return AssignValid(other); }

    // The texture is taken by masked assignment.
    void Set(bool show, int size, int style, uint32_t color, const CTextureProp& texture, bool showOutline,
             uint32_t outlineColor)
    {
        SetFields(show, size, style, color, texture, showOutline, outlineColor);
    }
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

    // "WallEdgeProp": the edge's values, then the texture's sub-record.
    static constexpr auto Fields()
    {
        using R = CWallEdgeProp;
        return std::tuple{
            Field(&R::m_show, kShow, PropertyKey::Show).Arg(0),
            Field(&R::m_size, kSize, PropertyKey::Size).Amount().Arg(1),
            Field(&R::m_style, kStyle, PropertyKey::WallEdgeStyle).Arg(2),
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb().Arg(3),
            Field(&R::m_showOutline, kShowOutline, PropertyKey::WallEdgeShowOutline).Arg(5),
            Field(&R::m_outlineColor, kOutlineColor, PropertyKey::WallEdgeOutlineColor).Rgb().Arg(6),
            Embedded(&R::m_texture).Arg(4),
        };
    }

private:
    bool m_show = false;
    int m_size = 0;
    int m_style = 0;
    uint32_t m_color = 0xFF000000;
    CTextureProp m_texture;
    bool m_showOutline = false;
    uint32_t m_outlineColor = 0xFF000000;
};

class CMapArchive;
class CStyleRecord;

// A wall band: its width, whether it is shown, its fill, outline, texture
// and stroke (a blurred band of colour around it), and the columns
// (notches) that can stand at its points. The walls of closed areas,
// corridors and the pool's edge are one, openings hold a copy of their
// host's, and the free wall's record holds its own. Copy construction
// copies every field; assignment is masked (AssignValid), so it never goes
// into a standard container.
//
// Where it is stored as the walls of another item it is a whole
// "WallProp" element, as a wall's record is: a name and LightBlocking
// (which the band carries for that form alone and nothing draws with),
// then its values. The free wall's record writes its own name and
// LightBlocking and then the band's values (ExchangeValues).
class CWallBandProp : public CValueRecord<CWallBandProp> {
public:
    static constexpr int32_t kSize = 0x1;
    static constexpr int32_t kShowNotches = 0x2;
    static constexpr int32_t kNotchSize = 0x4;
    static constexpr int32_t kNotchPosition = 0x8;
    static constexpr int32_t kNotchShape = 0x10;
    static constexpr int32_t kShow = 0x20;
    static constexpr int32_t kLightBlocking = 0x40;
    // Notch shapes; any value but square draws a circle.
    static constexpr int kNotchSquare = 0;
    static constexpr int kNotchCircle = 1;
    // Show is stored from format 0.20 on, the stroke from 0.21 on, the
    // LightBlocking of the element from 0.22 on.
    static constexpr int kShowSince = 20;
    static constexpr int kStrokeSince = 21;
    static constexpr int kLightBlockingSince = 22;
    static constexpr int kSubRecord = SUBRECORD_WALL_BAND;

    // The wall values of the factory style record, all valid.
    CWallBandProp();
    CWallBandProp(const CWallBandProp&) = default;
    CWallBandProp& operator=(const CWallBandProp& other) { return AssignValid(other); }

    // The wall values of the style record at its wall Size; the masks stay,
    // the name becomes empty.
    void LoadDefaults(const CStyleRecord& style);
    // The same values with the given Size; the name stays.
    void LoadDefaultsWithSize(int32_t size, const CStyleRecord& style);
    // Every bit, the embedded records' too.
    void SetAllValid();
    // Clears the Size bit.
    void ExcludeSize() { ClearValid(kSize); }

    // "WallProp": the name, LightBlocking (read from format 0.22 on), then
    // the values (ExchangeValues).
    void Serialize(CMapArchive& archive, int major, int minor);
    // The values alone: Show (from format 0.20), Size, ShowNotches,
    // NotchSize, NotchPosition, NotchShape (each read within its range),
    // then the fill, outline and texture sub-records and the stroke (from
    // format 0.21).
    void ExchangeValues(CMapArchive& archive, int major, int minor);

    // The name and LightBlocking, then the values, in archive order.
    static constexpr auto StoredFields()
    {
        using R = CWallBandProp;
        return std::tuple{
            Embedded(&R::m_name),
            Field(&R::m_lightBlocking, kLightBlocking, PropertyKey::LightBlocking),
        };
    }
    static constexpr auto ValueFields()
    {
        using R = CWallBandProp;
        using P = PropertyKey;
        return std::tuple{
            Field(&R::m_show, kShow, P::Show).Since(kShowSince),
            Field(&R::m_size, kSize, P::Size).Amount(),
            Field(&R::m_showNotches, kShowNotches, P::ShowNotches),
            Field(&R::m_notchSize, kNotchSize, P::NotchSize).Amount(),
            Field(&R::m_notchPosition, kNotchPosition, P::NotchPosition),
            Field(&R::m_notchShape, kNotchShape, P::NotchShape).Range(kNotchSquare, kNotchCircle),
            Embedded(&R::m_fill),
            Embedded(&R::m_outline),
            Embedded(&R::m_texture),
            Embedded(&R::m_stroke).Since(kStrokeSince),
        };
    }
    static constexpr auto Fields() { return std::tuple_cat(StoredFields(), ValueFields()); }

    // The values alike (ValueFields, the embedded records with their masks):
    // the band draws the same, whatever its name and LightBlocking.
    bool DrawsLike(const CWallBandProp& other) const
    {
        return field_table::TableRowsEqual(*this, other, ValueFields());
    }
    // The mask of the values, LightBlocking's bit left out.
    int32_t GetValuesMask() const { return GetValidMask() & ~kLightBlocking; }

    // Size plus the outline's size (shown or not).
    double GetWidthWithOutline() const { return static_cast<double>(m_size + m_outline.GetSize()); }
    // The width the band covers: Size, and 0.15 x Size more when the
    // outline is shown (the outline drawn over the band's edges). The
    // product is taken in single precision, as hosts and openings measure
    // it.
    double GetVisualWidth() const
    {
        const float grown = m_outline.GetShow() ? static_cast<float>(m_size) * 0.15f : 0.0f;
        return static_cast<double>(m_size) + static_cast<double>(grown);
    }

    const CNameProp& GetName() const { return m_name; }
    // Masked assignment into the name.
    void SetName(const CNameProp& name) { m_name = name; }
    bool GetLightBlocking() const { return m_lightBlocking; }
    void SetLightBlocking(bool blocking) { Store(m_lightBlocking, blocking, kLightBlocking); }
    // Clears the LightBlocking bit.
    void ExcludeLightBlocking() { ClearValid(kLightBlocking); }
    bool GetShow() const { return m_show; }
    // Leaves the mask alone.
    void SetShow(bool show) { m_show = show; }
    // Sets Show and its bit: an edit of it that the masked assignment
    // carries to the items.
    void SetShowValid(bool show) { Store(m_show, show, kShow); }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { Store(m_size, size, kSize); }
    bool GetShowNotches() const { return m_showNotches; }
    void SetShowNotches(bool show) { Store(m_showNotches, show, kShowNotches); }
    int32_t GetNotchSize() const { return m_notchSize; }
    void SetNotchSize(int32_t size) { Store(m_notchSize, size, kNotchSize); }
    int32_t GetNotchPosition() const { return m_notchPosition; }
    void SetNotchPosition(int32_t position) { Store(m_notchPosition, position, kNotchPosition); }
    int32_t GetNotchShape() const { return m_notchShape; }
    void SetNotchShape(int32_t shape) { Store(m_notchShape, shape, kNotchShape); }
    CSolidFillProp GetSolidFill() const { return m_fill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_fill = fill; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    CShadowProp GetStroke() const { return m_stroke; }
    void SetStroke(const CShadowProp& stroke) { m_stroke = stroke; }

private:
    // Every value but the name, from the style record's wall group.
    void LoadValues(int32_t size, const CStyleRecord& style);

    CNameProp m_name;
    bool m_lightBlocking = false;
    int32_t m_size = 12;
    bool m_show = true;
    CSolidFillProp m_fill;
    COutlineProp m_outline;
    CTextureProp m_texture;
    CShadowProp m_stroke;
    bool m_showNotches = false;
    int32_t m_notchPosition = 0;
    int32_t m_notchShape = kNotchSquare;
    int32_t m_notchSize = 8;
};
