// The document variables: everything a map stores apart from the document's
// own grid, projection and border objects. They hold the
// top-level items of the map (every one a landmass, the base landmass
// first), the map-wide records (map size and units, canvas, shoreline,
// theme, label styles, grid, border, projection, metadata), the guidelines
// with their style, the pending undo
// record of the last edit and the layers pane's expansion states. Serialize
// writes and reads the map part of a file and the whole of every undo
// snapshot; the pending record and the expansion states are in neither.
#pragma once

#include "records/MapMetadata.h"
#include "document/UpdateMgr.h"
#include "map/MapSettings.h"
#include "records/LabelStyleSet.h"
#include "library/MapTheme.h"
#include "map/GridSettings.h"
#include "map/GuidelineItem.h"
#include "map/GuidelineProperties.h"
#include "map/MapBorder.h"
#include "map/MapCanvas.h"
#include "map/ProjectionSettings.h"
#include "map/ShorelineSettings.h"

#include <memory>
#include <vector>

class CLandmassItem;
class CMapArchive;
class CPictureLibrary;

// How many of the count item objects from items are the objects noted from
// objects, in order, before the first that differs (count when none does):
// compared as runs of addresses, so that a look at a large map's list of
// items costs little beside what else a step does.
size_t CountSameObjects(const std::unique_ptr<CLandmassItem>* items, const CLandmassItem* const* objects, size_t count);

class CDocVars {
public:
    // Every record with its defaults (the theme with the factory records of
    // every type), no items.
    CDocVars();
    // Destroys the top-level items.
    virtual ~CDocVars();
    CDocVars(const CDocVars&) = delete;
    CDocVars& operator=(const CDocVars&) = delete;

    // Writes or reads, in this order: with snapshot set the grid settings,
    // the border, the projection settings, the guideline style and the
    // guidelines (a map file has the document's own objects and the
    // guidelines ahead instead); the theme, the map settings, the canvas,
    // the shoreline settings, the label styles, the metadata (read only from
    // format 0.26 on), the number of top-level items and the items; a map
    // file (not a snapshot) then its tail (SerializeTail).
    //
    // Reading a snapshot matches the stored items with the present ones by
    // id: an item whose id is still at its place reads its record in place,
    // one missing item before it is destroyed, an item not present is
    // created; the items beyond the stored count are destroyed. Reading a
    // file creates every item anew. Reading stops at the first failure of
    // the archive (the items not reached stay as they were).
    void Serialize(CMapArchive& archive, int major, int minor, CPictureLibrary* featureLibrary,
                   CPictureLibrary* textureLibrary, bool snapshot, const CMapTheme* writtenTheme = nullptr);
    // The part of Serialize before the items: everything up to and with
    // the number of top-level items (written from the items held; read
    // into count, which a failed read leaves at 0). Writing, a theme given
    // goes into the archive in place of the variables' own.
    void SerializeHead(CMapArchive& archive, int major, int minor, CPictureLibrary* textureLibrary, bool snapshot,
                       int32_t& count, const CMapTheme* writtenTheme = nullptr);

    // What a map file holds after the items (never a snapshot): the theme's
    // records its section never held (CMapTheme::SerializeLaterRecords).
    // Writing, a theme given goes into the archive in place of the
    // variables' own.
    void SerializeTail(CMapArchive& archive, const CMapTheme* writtenTheme = nullptr);

    // The guideline style, the number of guidelines and the guidelines, as
    // a map file from format 0.25 on has them ahead of the variables. A
    // read replaces the list only when every guideline read.
    void SerializeGuidelines(CMapArchive& archive, int major, int minor);

    const CUndoRecord& GetUndoRecord() const { return m_undoRecord; }
    CUndoRecord& GetUndoRecord() { return m_undoRecord; }
    void SetUndoRecord(const CUndoRecord& record);
    std::vector<bool> GetLayerExpansionStates() const { return m_layerExpansionStates; }
    void SetLayerExpansionStates(const std::vector<bool>& states);

    // The top-level items, in layer order.
    const std::vector<std::unique_ptr<CLandmassItem>>& GetItems() const { return m_items; }
    std::vector<std::unique_ptr<CLandmassItem>>& GetItems() { return m_items; }
    // The base landmass, or null while there is none.
    CLandmassItem* GetBaseLandmass() const;

    CMapSettings& GetMapSettings() { return m_mapSettings; }
    const CMapSettings& GetMapSettings() const { return m_mapSettings; }
    CMapCanvas& GetCanvas() { return m_canvas; }
    CShorelineSettings& GetShorelineSettings() { return m_shoreline; }
    const CShorelineSettings& GetShorelineSettings() const { return m_shoreline; }
    CMapTheme& GetTheme() { return m_theme; }
    const CMapTheme& GetTheme() const { return m_theme; }
    CLabelStyleSet& GetLabelStyles() { return m_labelStyles; }
    CGridSettings& GetGridSettings() { return m_gridSettings; }
    const CGridSettings& GetGridSettings() const { return m_gridSettings; }
    CMapBorder& GetBorder() { return m_border; }
    const CMapBorder& GetBorder() const { return m_border; }
    CProjectionSettings& GetProjectionSettings() { return m_projectionSettings; }
    const CProjectionSettings& GetProjectionSettings() const { return m_projectionSettings; }
    // The guidelines, and the style a new one takes.
    std::vector<CGuidelineItem>& GetGuidelines() { return m_guidelines; }
    const std::vector<CGuidelineItem>& GetGuidelines() const { return m_guidelines; }
    CGuidelineProperties& GetGuidelineProperties() { return m_guidelineProperties; }
    const CGuidelineProperties& GetGuidelineProperties() const { return m_guidelineProperties; }
    CMapMetadata& GetMetadata() { return m_metadata; }
    const CMapMetadata& GetMetadata() const { return m_metadata; }

private:
    void ReadItems(CMapArchive& archive, int32_t count, int major, int minor, CPictureLibrary* featureLibrary,
                   CPictureLibrary* textureLibrary, bool snapshot);

    std::vector<std::unique_ptr<CLandmassItem>> m_items;
    CMapSettings m_mapSettings;
    CMapCanvas m_canvas;
    CShorelineSettings m_shoreline;
    CMapTheme m_theme;
    CUndoRecord m_undoRecord;
    std::vector<bool> m_layerExpansionStates;
    CLabelStyleSet m_labelStyles;
    CGridSettings m_gridSettings;
    CMapBorder m_border;
    CProjectionSettings m_projectionSettings;
    CMapMetadata m_metadata;
    std::vector<CGuidelineItem> m_guidelines;
    CGuidelineProperties m_guidelineProperties;
};
