// The document the archive fuzz targets read: real map items (the item base
// CItem with its notes, an outline and a base outline, per-branch widths and
// a properties record with the property value records) inside a document of
// the shape the map file takes: a grid section, the items, the label style
// set and the map metadata. The same objects write the seeds and read the
// fuzzed bytes, in the file forms (binary and XML) and in the undo-snapshot
// form, where the document reads into the items it already holds.
//
// After every read the document uses what it read the way the program does
// after loading: the items rebuild their selection boxes, are measured,
// turned, mirrored and drawn into a thumbnail, and their records are copied,
// compared and merged.
#pragma once

#include "records/MapArchive.h"
#include "records/MapMetadata.h"
#include "items/base/Item.h"
#include "records/ItemProperties.h"
#include "records/LabelStyleSet.h"
#include "records/PropertyValues.h"

#include <memory>
#include <string>
#include <vector>

namespace qlmfuzz {

// A properties record as the item types' records are built: the base part,
// an own field, then the embedded value records of what the kind of item
// draws (closed outlines: fill, shadow, soft edge, outline, texture, shore;
// open paths: outline, wall edge, roof; items at a point: picture, font).
class CFuzzProperties : public CItemProperties {
public:
    CFuzzProperties() = default;
    CFuzzProperties(const CFuzzProperties&) = default;
    CFuzzProperties& operator=(const CFuzzProperties&) = default;

    CItemProperties* Clone() const override;
    void Assign(const CItemProperties& source) override;
    void Serialize(CMapArchive& archive) override;
    void MergeWith(const CFuzzProperties& other);
    bool operator==(const CFuzzProperties& other) const;

    int strokeWidth = 4;
    CSolidFillProp fill;
    CShadowProp shadow;
    CSoftEdgeProp softEdge;
    COutlineProp outline;
    CTextureProp texture;
    CShoreEdgeProp shore;
    CWallEdgeProp wallEdge;
    CRoofProp roof;
    CImageProp image;
    CFontProp font;
};

// A map item: closed, open or anchored at a point by its type.
class CFuzzItem : public CItem {
public:
    explicit CFuzzItem(ItemType type);

    ItemType GetItemType() const { return static_cast<ItemType>(m_type); }
    Gdiplus::GraphicsPath* GetPath() override { return m_path.get(); }
    CItemProperties* GetProperties() override { return &m_properties; }
    double GetStrokeWidth() override { return m_properties.strokeWidth; }
    Gdiplus::RectF GetBounds(bool unrotated) override;
    std::vector<int> GetBranchSizes() override { return m_startWidths; }
    std::vector<int> GetBranchEndSizes() override { return m_endWidths; }
    void SetBranchSizes(const std::vector<int>& sizes) override { m_startWidths = sizes; }
    void SetBranchEndSizes(const std::vector<int>& sizes) override { m_endWidths = sizes; }
    // Fills the outline with the fill colour and strokes it with the outline.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // The base record, the position, the two outlines, the branch widths and
    // the properties record.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

    CFuzzProperties& Properties() { return m_properties; }
    // Replaces the outline (and base outline) by the given figure.
    void SetOutline(const Gdiplus::GraphicsPath& path);

private:
    std::unique_ptr<Gdiplus::GraphicsPath> m_path = std::make_unique<Gdiplus::GraphicsPath>();
    CFuzzProperties m_properties;
    std::vector<int> m_startWidths;
    std::vector<int> m_endWidths;
};

class CFuzzDocument {
public:
    CFuzzDocument();
    ~CFuzzDocument();
    CFuzzDocument(const CFuzzDocument&) = delete;
    CFuzzDocument& operator=(const CFuzzDocument&) = delete;

    // A document with items of every geometry kind, real outlines (lines,
    // Beziers, several figures), notes and changed records. Needs the
    // drawing library started.
    static std::unique_ptr<CFuzzDocument> MakeSample();
    // A document holding items of the sample's types and ids with plain
    // square outlines: what an undo snapshot of the sample reads into.
    static std::unique_ptr<CFuzzDocument> MakeSampleHolder();

    // The file form: grid, items, label styles, metadata.
    void Serialize(CMapArchive& archive);
    // The undo-snapshot form: the items only, each found again by its id
    // among the items the document holds (or made anew).
    void SerializeSnapshot(CMapArchive& archive);
    // What the program does with items after loading them.
    void UseItems();

    size_t GetItemCount() const { return m_items.size(); }
    // Whether every item's render cache is one of the slots the document
    // lent (and none has a second one).
    bool ItemsUseOwnCacheSlots() const;
    // The number of points of all the items' outlines.
    size_t CountOutlinePoints() const;

private:
    void SerializeItems(CMapArchive& archive, bool snapshot);
    CFuzzItem* AddItem(ItemType type);

    bool m_gridShown = true;
    int32_t m_gridSize = 50;
    std::vector<std::unique_ptr<CFuzzItem>> m_items;
    // The render-cache slots the document lends its items.
    std::vector<std::unique_ptr<Gdiplus::Bitmap*>> m_cacheSlots;
    CLabelStyleSet m_labelStyles;
    CMapMetadata m_metadata;
};

// The bytes of the sample document as a file of the given name (the
// extension chooses the form), and as an undo snapshot. A sample whose
// outlines come back empty is a broken seed and ends the process.
std::string WriteSampleFile(const char* fileName);
std::string WriteSampleSnapshot();

// Reads the bytes into a document and uses what was read. kind: a
// MapFileKind for a file, or -1 for an undo snapshot read into the sample
// holder.
void ReadAndUse(const uint8_t* data, size_t size, int kind);

}  // namespace qlmfuzz
