// The properties record of the map canvas (item type Canvas): the background
// colour (Fill), the tiled texture (Texture) and the background image
// (Image). The document's canvas holds one; presets of type Canvas and
// themes store one. A document has one canvas, so the record never stands
// for a multiple selection.
#pragma once

#include "records/ItemProperties.h"

class CStyleRecord;

class CCanvasProperties : public CItemProperties {
public:
    // The ranges the panel offers; values read from files are brought into
    // them.
    static constexpr int kTextureScaleMin = 10;
    static constexpr int kTextureScaleMax = 300;
    static constexpr int kImageScaleMin = 10;
    static constexpr int kImageScaleMax = 800;

    // Item type Canvas, the canvas defaults of the default style record: an
    // opaque 0xFF54707B colour, the texture "Dots.png" prepared but hidden, no
    // image.
    CCanvasProperties();
    // Every field of the base and of the sub-records, masks included.
    CCanvasProperties(const CCanvasProperties& other) : CItemProperties(other), m_fill(other.m_fill),
        m_texture(other.m_texture), m_image(other.m_image)
    {
    }
    // Masked assignment of the sub-records only (Texture, Fill, Image); the
    // base (name, type, LightBlocking, mask) stays.
    CCanvasProperties& operator=(const CCanvasProperties& other);

    // A default record assigned from this one: this record's sub-records with
    // a fresh base.
    CItemProperties* Clone() const override;
    // operator= from a canvas record; any other record changes nothing.
    void Assign(const CItemProperties& source) override;
    // Its fill and texture.
    CRecordLook Look() const override { return {.fill = m_fill, .texture = m_texture}; }
    // The properties-record form, for presets and themes: the "CanvasProp"
    // element with the base record, then Image, Texture and Fill.
    void Serialize(CMapArchive& archive) override;

    // The sub-records equal (their fields and masks; colours on red, green
    // and blue); the base is not compared.
    bool operator==(const CCanvasProperties& other) const;
    bool operator!=(const CCanvasProperties& other) const { return !(*this == other); }

    // Sets Fill, Texture and Image from the style record's canvas values; the
    // masks stay.
    void LoadDefaults(const CStyleRecord& style);

    // The document's form: Image, Texture and Fill with the given format, no
    // element and no base fields. Values read are clamped (ClampToRanges).
    void SerializeSubRecords(CMapArchive& archive, int major, int minor);
    // Texture Scale into 10-300, image Scale into 10-800, the three
    // opacities into 0-100.
    void ClampToRanges();

    CSolidFillProp GetFill() const { return m_fill; }
    void SetFill(const CSolidFillProp& fill) { m_fill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    CImageProp GetImage() const { return m_image; }
    void SetImage(const CImageProp& image) { m_image = image; }

private:
    CSolidFillProp m_fill;
    CTextureProp m_texture;
    CImageProp m_image;
};
