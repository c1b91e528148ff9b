// A landmass: the items of the top level of a map. The first top-level
// landmass of every document is the base landmass, which holds the whole map
// and whose second cache slot holds the map's composite. This is the part of
// the landmass the document needs (its outline, the base flag and map size,
// the shoreline flag, its picture sources, its record in the archive); its
// children, drawing and geometry come with the landmass item itself.
#pragma once

#include "items/base/ParentItem.h"
#include "items/base/StandInItem.h"

#include <wx/gdicmn.h>

#include <memory>

class CLandmassItem : public CParentItem {
public:
    // The number of child lists in the record, and how many of them each
    // format has: light sources and contour regions came with 0.22,
    // windroses with 0.24.
    static constexpr int kChildListCount = 29;

    // An empty landmass (type Landmass, closed) with its default record.
    CLandmassItem();
    CLandmassItem(const CLandmassItem& other);
    CLandmassItem& operator=(const CLandmassItem& other);

    CItem* Clone() const override;
    bool IsBaseLandmass() const override { return m_isBase; }
    Gdiplus::GraphicsPath* GetPath() override { return m_path.get(); }
    CItemProperties* GetProperties() override { return &m_properties; }
    bool ApplyProperties(const CItemProperties* properties) override;
    std::vector<CItem*>* GetChildrenOfType(int type) override;

    // The landmass element: the base item record, the base flag, the outline
    // and base paths, the shoreline flag (from format 0.22), the record and
    // the 29 child lists. A landmass with children cannot be read yet: a
    // list that is not empty marks the archive damaged.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

    // The feature (symbol) library, handed to feature children, and the
    // texture library of the fills; not owned.
    void SetPictureLibraries(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary);
    CPictureLibrary* GetFeatureLibrary() const { return m_symbolLibrary; }
    CPictureLibrary* GetTextureLibrary() const { return m_textureLibrary; }

    // Makes this the base landmass of a map of mapSize: the cell becomes its
    // second cache slot (the composite), the base flag is set and the item
    // gets a new id, which is returned.
    int MakeBaseLandmass(Gdiplus::Bitmap** cell, const wxSize& mapSize);
    // A new map's base landmass: the libraries, MakeBaseLandmass, then the
    // selection box and the derived geometry.
    void InitBaseLandmass(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary, Gdiplus::Bitmap** cell,
                          const wxSize& mapSize);
    wxSize GetMapSize() const { return m_mapSize; }
    bool IsShorelineVisible() const { return m_shorelineVisible; }
    void SetShorelineVisible(bool visible) { m_shorelineVisible = visible; }

private:
    void CopyOwnFields(const CLandmassItem& other);

    std::unique_ptr<Gdiplus::GraphicsPath> m_path;
    CStandInProperties m_properties{ItemType::Landmass};
    bool m_isBase = false;
    bool m_shorelineVisible = true;
    wxSize m_mapSize{0, 0};
};
