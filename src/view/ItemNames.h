// Item names: Rename and the default-name counters of the item types.
#pragma once

#include "records/ItemTypes.h"
#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CItem;

class CItemNames : public CViewPart {
public:
    // Binds the part's commands on the view.
    explicit CItemNames(CQLMView& view);

    // Edit > "Rename...": the one selected item (neither a label nor a
    // link) takes the name the host's rename dialog gives; an unchanged name
    // changes nothing.
    void OnRename(wxCommandEvent& event);
    bool CanRename(const CItem* item) const;
    // The item's properties take the name, its composite (and its parent's,
    // unless it is a landmass) is rebuilt, the layers tree is told
    // (ItemRenamedEvent with 1) and one "Change Name " step recorded.
    void RenameItem(CItem* item, const wxString& name);
    // Default names are the type's name and a number; the counters hold the
    // next number of each type (0 to 33) and of the feature groups ("Group").
    // A name of the type's name, one character and a number raises the
    // type's counter to that number (a feature named "Group" and a number the
    // group counter). Numbers above 1,000,000,000 are ignored.
    void UpdateNameCounter(const wxString& name, int type);
    // Reads every name of the map and leaves each counter one above the
    // highest number in use or its value before, whichever is larger.
    void RecountNameCounters();
    // A type's counter, or the group counter with group; 0 for a type
    // without one.
    int GetNameCounter(int type, bool group) const;
    // Adds one to a type's default-name counter (up to the largest int),
    // or with group to the feature groups' counter; nothing for a type
    // without one.
    void RaiseNameCounter(int type, bool group = false);
    // Takes one off a type's counter (the features a colligated set gives
    // back keep the names they had).
    void LowerNameCounter(int type);

private:
    // The number the next default name of each item type takes.
    int m_nameCounters[kItemTypeCount] = {};
    int m_groupCounter = 0;
};
