// The SVG import dialog's item types: what a path of the imported drawing
// can become, in the two groups of its item type tree. (The dialog itself
// comes with the SVG import.)
#pragma once

#include "records/ItemTypes.h"

#include <wx/string.h>

struct SvgImportType {
    const char* Name;  // translated where shown
    ItemType Type;
};

// "Overland Items": Landmass, Region, Water, River, Road, Travel Route,
// Railroad, Boundary.
extern const SvgImportType kOverlandImportTypes[8];
// "Dungeon Items": Cave, Corridor, Closed Area, Pool, Structure, Zone, Path,
// Stream, Stair, Wall.
extern const SvgImportType kDungeonImportTypes[10];

// The item type a node of the tree stands for, by its shown text: a type's
// translated name, or a group's name for the group's first type; None for
// any other text.
ItemType SvgImportTypeOf(const wxString& shown);
