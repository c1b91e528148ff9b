// The properties record of the label: how a label's text and its background
// are drawn. The font, an overall opacity, an outline and a stroke (a band)
// round the glyphs, the horizontal alignment, the position of the text
// against its path, and a background shape with its own fill and outline.
// Every label owns one; the label panel edits copies, themes and presets keep
// one, and a selection of several labels is shown as the merge of their
// records.
//
// Own bits of the base mask: Opacity 0x1, AlignH 0x4, AlignV 0x8,
// BackgroundShape 0x10 (0x2 is no label field's); the sub-records keep their
// own masks. Archive element "LabelProp": the base part, Opacity, AlignH,
// AlignV, BackgroundShape (from format 0.26), the font, outline and stroke
// sub-records, then the background fill and outline (from format 0.26).
#pragma once

#include "records/ItemProperties.h"
#include "records/PropertyValues.h"

#include <cstdint>

class CStyleRecord;

class CLabelProperties : public CItemProperties {
public:
    // The record as a label record (the view's current record of the label
    // tool); null for none or a record of another class.
    static CLabelProperties* Of(CItemProperties* record) { return dynamic_cast<CLabelProperties*>(record); }
    static const CLabelProperties* Of(const CItemProperties* record)
    {
        return dynamic_cast<const CLabelProperties*>(record);
    }

    static constexpr uint64_t kOpacity = 0x1;
    static constexpr uint64_t kAlignH = 0x4;
    static constexpr uint64_t kAlignV = 0x8;
    static constexpr uint64_t kBackgroundShape = 0x10;
    static constexpr ItemType kItemType = ItemType::Label;

    // Horizontal alignment: left, centre, right.
    enum : int32_t { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };
    // Position of the text against its path.
    enum : int32_t { ABOVE_PATH = 0, CENTERED_ON_PATH = 1, BELOW_PATH = 2 };
    // Background shapes.
    enum : int32_t { SHAPE_CIRCLE = 0, SHAPE_RECTANGLE = 1, SHAPE_ROUNDED = 2, SHAPE_OCTAGON = 3 };
    // A font size read from a file at or below 0 or above the largest is
    // brought into kMinFontSize .. kMaxFontSize.
    static constexpr double kMinFontSize = 1;
    static constexpr double kMaxFontSize = 1000;
    // The background values are stored from format 0.26 on.
    static constexpr int kBackgroundSince = 26;

    // Item type Label with the factory defaults of the style record, all
    // valid.
    CLabelProperties();
    CLabelProperties(const CLabelProperties& other) = default;
    // Masked: the source's whole mask (and the base part: name, LightBlocking
    // under bit 31), each own field under its bit, the sub-records by their
    // masked assignments.
    CLabelProperties& operator=(const CLabelProperties& other);

    // A default record assigned from this one.
    CItemProperties* Clone() const override;
    // operator= from a label record; any other record changes nothing.
    void Assign(const CItemProperties& source) override;
    // The sub-records (the outlines' textures included), then the base.
    void SetAllValid() override;
    void Serialize(CMapArchive& archive) override;

    // Every value of the record (each sub-record with its mask), the
    // LightBlocking flag and the base mask; the name is not compared.
    bool operator==(const CLabelProperties& other) const;
    bool operator!=(const CLabelProperties& other) const { return !(*this == other); }
    // For a selection of several labels: clears the bits of every value that
    // differs; names never merge. No value changes.
    CLabelProperties& MergeWith(const CLabelProperties& other);
    void MergeRecord(const CItemProperties& other) override { MergeSameClass(*this, other); }
    // Whether other differs in one of the values the panel edits in number
    // fields: opacity, font size, outline size and opacity, stroke size and
    // opacity, background fill opacity and background outline size. While
    // one of them is typed the field keeps the keyboard focus.
    bool DiffersInNumericValues(const CLabelProperties& other) const;
    // The label values of the style record; the masks stay.
    void LoadDefaults(const CStyleRecord& style);

    int32_t GetOpacity() const { return m_opacity; }
    void SetOpacity(int32_t opacity) { StoreValid(m_opacity, opacity, kOpacity); }
    int32_t GetAlignH() const { return m_alignH; }
    void SetAlignH(int32_t align) { StoreValid(m_alignH, align, kAlignH); }
    int32_t GetAlignV() const { return m_alignV; }
    void SetAlignV(int32_t align) { StoreValid(m_alignV, align, kAlignV); }
    int32_t GetBackgroundShape() const { return m_backgroundShape; }
    void SetBackgroundShape(int32_t shape) { StoreValid(m_backgroundShape, shape, kBackgroundShape); }
    CSolidFillProp GetBackgroundFill() const { return m_backgroundFill; }
    void SetBackgroundFill(const CSolidFillProp& fill) { m_backgroundFill = fill; }
    COutlineProp GetBackgroundOutline() const { return m_backgroundOutline; }
    void SetBackgroundOutline(const COutlineProp& outline) { m_backgroundOutline = outline; }

    // The band round the glyphs (Show, Size as its spread, Opacity, Color),
    // the glyphs' outline and the font: reached directly, through their own
    // setters.
    CShadowProp Stroke;
    COutlineProp Outline;
    CFontProp Font;

private:
    int32_t m_opacity = 100;
    int32_t m_alignH = ALIGN_LEFT;
    int32_t m_alignV = CENTERED_ON_PATH;
    int32_t m_backgroundShape = SHAPE_ROUNDED;
    CSolidFillProp m_backgroundFill;
    COutlineProp m_backgroundOutline;
};
