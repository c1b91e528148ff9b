// A map theme: one default properties record for each item type that has
// presets (the canvas among them). Items that are re-themed keep their name
// and take the rest of the record from here.
//
// A theme also carries its name, the map settings and the shoreline
// settings, and the texture library its shoreline looks pictures up in (not
// owned, never saved). Every document keeps one in its document variables
// and saves it with the map. On disk a theme is a folder of the Themes data
// folder holding preset files; its default for a type is the first preset
// file of that type in the folder (LoadFromFolder). The records are made by
// the item-type registry.
#pragma once

#include "records/ItemTypes.h"
#include "map/MapSettings.h"
#include "map/ShorelineSettings.h"

#include <wx/string.h>

class CItemProperties;
class CMapArchive;
class CPictureLibrary;
class CPreset;

class CMapTheme {
public:
    // The factory record of every theme type, an empty name.
    CMapTheme();
    virtual ~CMapTheme();
    // A full copy: every record (cloned), the name, the map and shoreline
    // settings and the library pointer.
    CMapTheme(const CMapTheme& other);
    CMapTheme& operator=(const CMapTheme& other);

    // The same look: the canvas (its fill, texture and image), the shoreline
    // and every other record equal by its class's comparison. The name, the
    // map settings and the library take no part.
    bool operator==(const CMapTheme& other) const;
    bool operator!=(const CMapTheme& other) const { return !(*this == other); }

    // The theme's record for a type, or null when the theme has none.
    const CItemProperties* GetProperties(ItemType type) const;
    // Replaces the record of the record's own type (the theme owns it).
    void SetProperties(CItemProperties* properties);

    // The types a theme has a record for: those with presets (the canvas and
    // Landmass to Windrose, and Label).
    static bool IsThemeType(ItemType type);
    // The factory theme: an empty name and the registry's default record of
    // every theme type; the map settings and the library stay.
    void ResetToDefaults();
    // The theme of a theme folder (the Themes data folder and the theme's
    // name), under that name: the factory theme, in which each type takes
    // the record of its first preset file in the folder (full paths in
    // character-code order, so capitals first; files directly in the
    // folder, no hidden ones, nothing from sub-folders). A type without a
    // preset file, or a folder that has gone, keeps the factory record.
    void LoadFromFolder(const wxString& folder, const wxString& name);
    // Reads the first preset file of the type in the folder into the preset
    // (CPreset::Init); false, with the preset untouched, when there is none.
    static bool LoadFirstPreset(CPreset& preset, const wxString& folder, const wxString& themeName, ItemType type);

    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const CMapSettings& GetMapSettings() const { return m_mapSettings; }
    void SetMapSettings(const CMapSettings& settings) { m_mapSettings = settings; }
    const CShorelineSettings& GetShoreline() const { return m_shoreline; }
    // Masked assignment of the shoreline settings.
    void SetShoreline(const CShorelineSettings& shoreline) { m_shoreline = shoreline; }
    // The pen the type's tool starts with on a map made with the theme: the
    // one its preset file names after its record (CPreset::ToolPen), else -1.
    // Only a theme read from its folder has any; the map file keeps none,
    // and the look (operator==) leaves them out.
    int GetToolPen(ItemType type) const;
    CPictureLibrary* GetPictureLibrary() const { return m_library; }
    void SetPictureLibrary(CPictureLibrary* library) { m_library = library; }

    // The "Theme" section: the name, the map settings, the shoreline and 26
    // records, in the order of the rows' themeSlot (Canvas, Landmass,
    // Region, Boundary, Water, River, Road, Label, TravelRoute, Corridor,
    // ClosedArea, Cave, Wall, Structure, Stairs, Pool, DoorWindow, Zone,
    // Path, Stream, Railroad, Shape, Line, LightSource, ContourRegion,
    // Windrose). A record is read only from a file of its row's themeSince
    // on (LightSource and ContourRegion 0.22, Windrose 0.24); an older file
    // leaves it as it was. A theme type without a record gets its default
    // record first.
    void Serialize(CMapArchive& archive, int major, int minor);
    // The records the section never held (Plot, Building, CityWall,
    // WallTower and Bridge, in the order of the rows' laterThemeSlot), in a
    // second "Theme" element that a map file holds after its items. A
    // file that ends before it (every file older writers wrote) leaves
    // them as they were.
    void SerializeLaterRecords(CMapArchive& archive);

private:
    // The record of a theme type, made by the registry when missing.
    CItemProperties* Record(ItemType type);

    CItemProperties* m_properties[kItemTypeCount] = {};
    int m_toolPens[kItemTypeCount] = {};
    CPictureLibrary* m_library = nullptr;
    wxString m_name;
    CMapSettings m_mapSettings;
    CShorelineSettings m_shoreline;
};
