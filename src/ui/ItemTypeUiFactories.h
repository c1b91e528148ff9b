// What the user interface makes for an item type, kept per type in the
// item-type registry (CItemRegistry::SetUiFactories): the options toolbar
// of the type's tool, the type's property panel with its place in the
// properties pane, and the sample of the item preview.
// RegisterOptionsToolbars gives each type its toolbar class from
// ui/toolbars/ and RegisterPropertyPanels its panel (ui/panels/), both from
// the tables of ItemTypeUiFactories.cpp, and RegisterPreviewSamples its
// preview sample; each keeps what was registered before it.
#pragma once

#include "records/ItemTypes.h"

#include <wx/gdicmn.h>
#include <wx/window.h>

#include <vector>

#include <memory>

class COptionsToolbar;
class CPropertyPanel;
class CPictureLibrary;
class CTextureSet;
struct CPreviewSample;

// A type's property panel and how the properties pane holds it.
struct CPropertyPanelInfo {
    using TextureSets = std::vector<std::unique_ptr<CTextureSet>>;
    // A new panel, created as a hidden child of parent with the id, after
    // it was given the texture sources.
    using Factory = CPropertyPanel* (*)(wxWindow* parent, wxWindowID id, const TextureSets* sets,
                                        CPictureLibrary* textures);

    Factory make = nullptr;
    // Place in the pane's creation order (the pane makes its panels in it).
    int order = 0;
    wxWindowID windowId = wxID_ANY;
    // The pane's captions (English; translated when shown), for a selection
    // and for a tool's defaults.
    const char* caption = "";
    const char* toolCaption = "";
    // Sizer proportion in the pane.
    int proportion = 0;
    // The pane hands the tool mode to the panel.
    bool passesToolMode = false;
    // The pane's broadcasts that reach it: collapse the unchecked
    // sections, the icon size, the icon colour, the reset to defaults.
    bool collapses = true;
    bool takesIconSize = true;
    bool takesAppColor = true;
    bool resets = true;
};

class CItemTypeUiFactories {
public:
    using ToolbarFactory = COptionsToolbar* (*)(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                const wxSize& size, long style);

    ToolbarFactory optionsToolbar = nullptr;
    CPropertyPanelInfo propertyPanel;
    std::shared_ptr<const CPreviewSample> previewSample;
};

// One toolbar of the tool options pane: window id and name, the kind the
// pane shows it under and its tools (the second is TOOL_NONE when one),
// whether it has image buttons, the item type whose registry entry makes it
// (None for the pane's own toolbars) and its class.
struct COptionsToolbarRow {
    int id;
    const char* name;
    int kind;
    int tools[2];
    bool imageButtons;
    ItemType type;
    CItemTypeUiFactories::ToolbarFactory make;
};

// The pane's toolbars, in its creation order (0 to 34).
inline constexpr int kOptionsToolbarCount = 35;
const COptionsToolbarRow& GetOptionsToolbarRow(int index);

// How the item preview draws a type's sample smaller: a value of the
// record (the sample's scaleValue) that reaches factor x the preview's
// height draws it at 1 / base, twice that at 1 / base^2, and so on. factor
// 0: never smaller.
struct CPreviewScaleRule {
    double factor = 0;
    double base = 1;
};
// The scale rule of the type (from its row of the property panels).
CPreviewScaleRule GetPreviewScaleRule(ItemType type);

// What the map style preview keeps of a type: nothing, a record its
// samples draw with, or the record and an item of its own that draws with
// that record alone.
enum class MapSampleKind : uint8_t { None, Record, Item };
// The types the map style preview keeps a record of (withItem: only those
// it also keeps an item of), in the rows' order.
std::vector<ItemType> GetMapSampleTypes(bool withItem);

// Changes the ui factories of a type in the registry: edit gets a copy of
// the registered ones (or empty ones) and they replace them.
template <class Edit>
void UpdateUiFactories(ItemType type, Edit edit);

// Gives every item type whose tool has an options toolbar (a row above
// with a type) the factory of its toolbar, where none is registered yet.
void RegisterOptionsToolbars();
// Gives every item type with a property panel its panel and its place in
// the properties pane, where none is registered yet (ui/panels/).
void RegisterPropertyPanels();
// Gives the canvas and the landmass their preview samples, and every type
// whose sample is built so far, where none is registered yet.
void RegisterPreviewSamples();
// A new options toolbar of the type, a child of parent; null when the type
// has none.
COptionsToolbar* CreateOptionsToolbar(ItemType type, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                      const wxSize& size, long style);

#include "items/base/ItemRegistry.h"

template <class Edit>
void UpdateUiFactories(ItemType type, Edit edit)
{
    CItemRegistry& registry = CItemRegistry::Instance();
    std::shared_ptr<const CItemTypeUiFactories> known = registry.GetUiFactories(type);
    auto factories = std::make_shared<CItemTypeUiFactories>(known ? *known : CItemTypeUiFactories());
    edit(*factories);
    registry.SetUiFactories(type, std::move(factories));
}
