// What the user interface makes for an item type, kept per type in the
// item-type registry (CItemRegistry::SetUiFactories): the options toolbar
// of the type's tool. RegisterOptionsToolbars gives each type its toolbar
// class from ui/toolbars/ and keeps a factory registered before it.
#pragma once

#include "records/ItemTypes.h"

#include <wx/gdicmn.h>
#include <wx/window.h>

class COptionsToolbar;

class CItemTypeUiFactories {
public:
    using ToolbarFactory = COptionsToolbar* (*)(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                const wxSize& size, long style);

    ToolbarFactory optionsToolbar = nullptr;
};

// Gives every item type whose tool has an options toolbar the factory of
// its toolbar, where none is registered yet.
void RegisterOptionsToolbars();
// A new options toolbar of the type, a child of parent; null when the type
// has none.
COptionsToolbar* CreateOptionsToolbar(ItemType type, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                      const wxSize& size, long style);
