// The header check box of a panel's section that switches one Show value of
// the record: the state it shows for the Show and its valid bit, whether a
// click on it changes the record, and the section's controls (every window
// of its pane) on or off with it.
#pragma once

#include "ui/wxCollapsibleSleak.h"

#include <wx/checkbox.h>

// Checked or unchecked by the Show; undetermined when the selection differs.
inline int SectionStateOf(bool show, bool valid)
{
    if (!valid)
        return wxCollapsibleSleak::CHECK_UNDETERMINED;
    return show ? wxCollapsibleSleak::CHECK_CHECKED : wxCollapsibleSleak::CHECK_UNCHECKED;
}

// A three-state check box inside a section (a Show, Wrap): checked or
// unchecked by the value, undetermined when the selection differs.
inline wxCheckBoxState BoxStateOf(bool on, bool valid)
{
    return !valid ? wxCHK_UNDETERMINED : on ? wxCHK_CHECKED : wxCHK_UNCHECKED;
}

// A click that left the box in state changes the record unless it agrees
// with a Show the selection shares; a click on an undetermined box
// (wasUndetermined, the event's int) always does, and turns it off.
inline bool SectionClickChanges(int state, bool show, bool valid, int wasUndetermined)
{
    return (state == wxCollapsibleSleak::CHECK_CHECKED) != show || !valid || wasUndetermined != 0;
}

inline void EnableSectionPane(wxCollapsibleSleak* section, bool enable)
{
    for (wxWindow* child : section->GetPane()->GetChildren())
        child->Enable(enable);
}
