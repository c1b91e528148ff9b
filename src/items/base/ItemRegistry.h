// The one table of item types: for each ItemType how to make its item, its
// default properties record and its tool-settings record, its display name
// and its preset extension (what else the program knows of a type is its
// row, records/ItemTypes.h). The document, the theme, the main frame, the
// view and the tool options pane look types up here, so adding or
// completing an item type never edits them. The table registers each type's
// own classes. Register replaces a type's factories.
//
// The ui layer adds, per type, what it makes for the type (the options
// toolbar) as one object of its own class CItemTypeUiFactories, which the
// model only stores and hands back.
//
// Registration happens on the main thread before items are made (the model's
// own types when the registry is first used).
#pragma once

#include "records/ItemTypes.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class CItem;
class CItemProperties;
class CToolSettings;
class CItemTypeUiFactories;  // defined by the ui layer

// Whether two records of one properties class are equal; ignoreUniformSize: the
// uniform-size flag of the linear types (a run-time flag, never stored)
// takes no part.
using PropertiesEquality = bool (*)(const CItemProperties& a, const CItemProperties& b, bool ignoreUniformSize);

// What the model makes for one item type; a null factory means the type has
// none of that kind. drawn: the type's items draw themselves on the map (a
// type whose item class is still a stand-in draws nothing); the registry
// starts with each type's row (ItemTypeRow::drawn). equal: the
// comparison of the type's records (without one, records compare by what
// they store).
struct ItemTypeFactories {
    CItem* (*item)() = nullptr;
    CItemProperties* (*properties)() = nullptr;
    CToolSettings* (*toolSettings)() = nullptr;
    bool drawn = false;
    PropertiesEquality equal = nullptr;
};

class CItemRegistry {
public:
    // The program's registry.
    static CItemRegistry& Instance();

    // A new object of the type (the caller owns it), or null when the type
    // has none or the code is no item type.
    std::unique_ptr<CItem> CreateItem(ItemType type) const;
    std::unique_ptr<CItemProperties> CreateProperties(ItemType type) const;
    std::unique_ptr<CToolSettings> CreateToolSettings(ItemType type) const;
    // The main frame's current record of every tool, indexed by tool id
    // (TOOL_NONE of them): the record of the tool's item type, the edit-shape
    // tool's own, a plain one where the type has none.
    std::vector<std::unique_ptr<CToolSettings>> CreateAllToolSettings() const;
    bool HasItem(ItemType type) const;
    bool HasProperties(ItemType type) const;
    // The type's items draw on the map.
    bool IsDrawn(ItemType type) const;
    // A tool the user may pick: a tool that makes items (the drawing tools,
    // the measure and partition tools) once its item type draws; the
    // selection and view tools always. False for ids outside 0 to 39.
    bool IsToolAvailable(int tool) const;

    // Whether two records are equal: both of the same item type and equal by
    // their class's operator== (records of a class without one compare by
    // the values they store, their name and LightBlocking among them, and by
    // their uniform-size flag). ignoreUniformSize: the uniform-size flag of
    // the linear types takes no part.
    bool ArePropertiesEqual(const CItemProperties& a, const CItemProperties& b, bool ignoreUniformSize = false) const;
    // Merges other into record, what several selected items of one type
    // share: by the class's own MergeWith (CItemProperties::MergeRecord)
    // when both are of the record's type; else nothing.
    void MergeProperties(CItemProperties& record, const CItemProperties& other) const;

    // The display name ("Travel Route"), untranslated; empty for the types
    // without one.
    wxString GetDisplayName(ItemType type) const;
    // The preset extension (".qltlm"), with a leading "*" when asked.
    wxString GetPresetExtension(ItemType type, bool withStar) const;

    // Replaces the model factories of a type.
    void Register(ItemType type, const ItemTypeFactories& factories);
    ItemTypeFactories GetFactories(ItemType type) const;
    // The ui layer's factories of a type (null until it registers them).
    void SetUiFactories(ItemType type, std::shared_ptr<const CItemTypeUiFactories> factories);
    std::shared_ptr<const CItemTypeUiFactories> GetUiFactories(ItemType type) const;

private:
    // Registers the model's types.
    CItemRegistry();

    ItemTypeFactories m_factories[kItemTypeCount];
    std::shared_ptr<const CItemTypeUiFactories> m_ui[kItemTypeCount];
};
