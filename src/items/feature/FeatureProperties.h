// The properties record of the feature (symbol) item: which picture a
// feature shows and how: opacity, scale, mirroring, a colorize tint with its
// strength and blend mode, a stroke along the picture's outline, and for a
// feature filling a closed path its spacing, pattern and the cycle list of
// pictures taken from a feature list.
//
// It follows the conventions of the properties base (ItemProperties.h). The
// stroke (a CShadowProp) and the name keep their own masks.
#pragma once

#include "items/feature/FeatureImageRef.h"
#include "records/ItemProperties.h"
#include "records/PropertyValues.h"

#include <vector>

class CStyleRecord;

class CFeatureProperties : public CItemProperties {
public:
    // The record as a feature record (the view's current record of the
    // feature tool); null for none or a record of another class.
    static const CFeatureProperties* Of(const CItemProperties* record)
    {
        return dynamic_cast<const CFeatureProperties*>(record);
    }

    static constexpr uint64_t kOpacity = 0x4;
    static constexpr uint64_t kScale = 0x8;
    static constexpr uint64_t kAngle = 0x10;
    static constexpr uint64_t kColor = 0x20;
    static constexpr uint64_t kColorize = 0x40;
    static constexpr uint64_t kFlipH = 0x80;
    static constexpr uint64_t kFlipV = 0x100;
    static constexpr uint64_t kFillSpacing = 0x200;
    static constexpr uint64_t kFillPattern = 0x400;
    static constexpr uint64_t kPicture = 0x800;
    static constexpr uint64_t kColorizeOpacity = 0x1000;
    static constexpr uint64_t kColorBlendMode = 0x2000;
    static constexpr uint64_t kMultiImage = 0x4000;
    static constexpr uint64_t kMultiImageMode = 0x8000;
    static constexpr uint64_t kCycleList = 0x10000;
    static constexpr uint64_t kFeatureListName = 0x20000;

    // Fill patterns and cycle modes.
    enum FillPattern : int { FILL_TILE = 0, FILL_BRICK = 1, FILL_SCATTER = 2 };
    static constexpr int kCycleInOrder = 1;
    static constexpr int kCycleRandom = 2;

    // The picture a new feature shows.
    static CFeatureImageRef DefaultPicture();

    // Item type Feature with the factory defaults, all valid, no cycle list.
    CFeatureProperties();
    // Everything, whatever the mask says.
    CFeatureProperties(const CFeatureProperties& other) = default;
    // Masked: the source's mask, then the fields whose bits are set; the
    // name and the stroke by their own masked assignments.
    CFeatureProperties& operator=(const CFeatureProperties& other);

    CItemProperties* Clone() const override;
    void Assign(const CItemProperties& source) override;
    // The stroke's bits, then the base's.
    void SetAllValid() override;
    // A rename: the incoming record brings another, non-empty name and is
    // equal in everything else, LightBlocking and the valid mask included.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;
    // "FeatureProp": the base, the picture, Scale, Angle, Color, Opacity,
    // Colorize, the flips, FillSpacing, the pattern; from format 0.21 the
    // colorize strength and blend mode, from 0.22 the cycle list, from 0.25
    // the feature list name; the stroke from 0.22. Counts are checked against
    // the data that remains; ranged values are clamped on reading.
    void Serialize(CMapArchive& archive) override;

    // Every field, the valid mask, the name and the stroke; colours compare
    // on red, green and blue. Item type and format version are not compared.
    bool operator==(const CFeatureProperties& other) const;
    bool operator!=(const CFeatureProperties& other) const { return !(*this == other); }
    // For a multiple selection: clears the bits of the values that differ.
    CFeatureProperties& MergeWith(const CFeatureProperties& other);
    void MergeRecord(const CItemProperties& other) override { MergeSameClass(*this, other); }
    // The feature values of the style record and the default picture; the
    // masks stay.
    void ApplyStyleDefaults(const CStyleRecord& style);

    static bool CycleListsEqual(const std::vector<CFeatureImageRef>& a, const std::vector<CFeatureImageRef>& b);

    CFeatureImageRef GetPicture() const { return m_image; }
    const CFeatureImageRef& Picture() const { return m_image; }
    void SetPicture(const CFeatureImageRef& picture) { StoreValid(m_image, picture, kPicture); }
    // A copy that is pasted onto other features leaves their symbols alone.
    void ExcludePicture() { ClearValid(kPicture); }
    void ExcludeKeptOnPaste() override
    {
        CItemProperties::ExcludeKeptOnPaste();
        ExcludePicture();
    }
    void InvalidateImage() { ClearValid(kPicture); }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int v) { StoreValid(m_opacity, v, kOpacity); }
    double GetScale() const { return m_scale; }
    void SetScale(double v) { StoreValid(m_scale, v, kScale); }
    // The wheel steps the scale by a twentieth of itself, within 0.05 to 8.
    bool StepSizeByWheel(bool up) override;
    double GetAngle() const { return m_angle; }
    void SetAngle(double v) { StoreValid(m_angle, v, kAngle); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t v) { StoreValid(m_color, v, kColor); }
    bool GetColorize() const { return m_colorize; }
    void SetColorize(bool v) { StoreValid(m_colorize, v, kColorize); }
    bool GetFlipH() const { return m_flipH; }
    void SetFlipH(bool v) { StoreValid(m_flipH, v, kFlipH); }
    bool GetFlipV() const { return m_flipV; }
    void SetFlipV(bool v) { StoreValid(m_flipV, v, kFlipV); }
    int GetFillSpacing() const { return m_fillSpacing; }
    void SetFillSpacing(int v) { StoreValid(m_fillSpacing, v, kFillSpacing); }
    int GetFillPattern() const { return m_fillPattern; }
    void SetFillPattern(int v) { StoreValid(m_fillPattern, v, kFillPattern); }
    int GetColorizeOpacity() const { return m_colorizeOpacity; }
    void SetColorizeOpacity(int v) { StoreValid(m_colorizeOpacity, v, kColorizeOpacity); }
    int GetColorBlendMode() const { return m_colorBlendMode; }
    void SetColorBlendMode(int v) { StoreValid(m_colorBlendMode, v, kColorBlendMode); }
    bool GetMultiImage() const { return m_multiImage; }
    bool IsMultiImage() const { return m_multiImage; }
    void SetMultiImage(bool v) { StoreValid(m_multiImage, v, kMultiImage); }
    int GetMultiImageMode() const { return m_multiImageMode; }
    void SetMultiImageMode(int v) { StoreValid(m_multiImageMode, v, kMultiImageMode); }
    std::vector<CFeatureImageRef> GetCycleList() const { return m_cycleList; }
    const std::vector<CFeatureImageRef>& CycleList() const { return m_cycleList; }
    void SetCycleList(const std::vector<CFeatureImageRef>& list) { StoreValid(m_cycleList, list, kCycleList); }
    void AddToCycleList(const CFeatureImageRef& ref)
    {
        m_cycleList.push_back(ref);
        MarkValid(kCycleList);
    }
    void ClearCycleList() { m_cycleList.clear(); }
    wxString GetFeatureListName() const { return m_featureListName; }
    void SetFeatureListName(const wxString& v) { StoreValid(m_featureListName, v, kFeatureListName); }
    CShadowProp GetStroke() const { return m_stroke; }
    const CShadowProp& Stroke() const { return m_stroke; }
    void SetStroke(const CShadowProp& stroke) { m_stroke = stroke; }

private:
    // Everything operator== compares but the name records.
    bool EqualButName(const CFeatureProperties& other) const;

    CFeatureImageRef m_image;
    int32_t m_opacity = 100;
    double m_scale = 1.0;
    double m_angle = 0.0;
    uint32_t m_color = 0xFF000000;
    bool m_colorize = false;
    bool m_flipH = false;
    bool m_flipV = false;
    CShadowProp m_stroke;
    int32_t m_fillSpacing = 100;
    int32_t m_fillPattern = FILL_SCATTER;
    int32_t m_colorizeOpacity = 100;
    int32_t m_colorBlendMode = 0;
    bool m_multiImage = false;
    int32_t m_multiImageMode = kCycleRandom;
    std::vector<CFeatureImageRef> m_cycleList;
    wxString m_featureListName;
};
