// A map theme: one default properties record for each item type that has
// one. Items that are re-themed keep their name and take the rest of the
// record from here.
//
// A theme also carries its name, the map settings and the shoreline
// settings, and the texture library its shoreline looks pictures up in (not
// owned, never saved). Every document keeps one in its document variables
// and saves it with the map; ResetToDefaults gives it the factory record of
// every type it has (those with presets, the canvas among them), made by the
// item-type registry.
#pragma once

#include "records/ItemTypes.h"
#include "map/MapSettings.h"
#include "map/ShorelineSettings.h"

#include <wx/string.h>

class CItemProperties;
class CMapArchive;
class CPictureLibrary;

class CMapTheme {
public:
    CMapTheme();
    virtual ~CMapTheme();
    // A full copy: every record (cloned), the name, the map and shoreline
    // settings and the library pointer.
    CMapTheme(const CMapTheme& other);
    CMapTheme& operator=(const CMapTheme& other);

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
    // The theme saved in a folder of the themes folder, under the folder's
    // name. Today a theme folder holds the user's presets only, so the theme
    // takes the factory records with that name; a folder that has gone
    // gives the same.
    void LoadFromFolder(const wxString& folder, const wxString& name);

    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const CMapSettings& GetMapSettings() const { return m_mapSettings; }
    void SetMapSettings(const CMapSettings& settings) { m_mapSettings = settings; }
    const CShorelineSettings& GetShoreline() const { return m_shoreline; }
    // Masked assignment of the shoreline settings.
    void SetShoreline(const CShorelineSettings& shoreline) { m_shoreline = shoreline; }
    CPictureLibrary* GetPictureLibrary() const { return m_library; }
    void SetPictureLibrary(CPictureLibrary* library) { m_library = library; }

    // The "Theme" section: the name, the map settings, the shoreline and 26
    // records (Canvas, Landmass, Region, Boundary, Water, River, Road, Label,
    // TravelRoute, Corridor, ClosedArea, Cave, Wall, Structure, Stairs, Pool,
    // DoorWindow, Zone, Path, Stream, Railroad, Shape, Line, LightSource,
    // ContourRegion, Windrose). LightSource and ContourRegion are read from
    // format 0.22, Windrose from 0.24; Plot, Building, CityWall, WallTower
    // and Bridge are never exchanged. A theme type without a record gets its
    // default record first.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    // The record of a theme type, made by the registry when missing.
    CItemProperties* Record(ItemType type);

    CItemProperties* m_properties[kItemTypeCount] = {};
    CPictureLibrary* m_library = nullptr;
    wxString m_name;
    CMapSettings m_mapSettings;
    CShorelineSettings m_shoreline;
};
