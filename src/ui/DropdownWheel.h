// The mouse wheel over a closed dropdown (a choice, a combo box, a combo
// control such as the combo sliders and the owner-drawn lists) never picks
// another entry: the toolkit's dropdowns step their entry with the wheel,
// so that scrolling a pane of fields past one changed the field under the
// pointer, and with it the item or the tool's record. While installed, the
// wheel there scrolls the nearest scrolled window holding the dropdown (the
// properties pane, the tool options pane), as it does over the rest of it;
// with none, it does nothing. An open dropdown's list takes the wheel as
// ever.
#pragma once

#include <wx/eventfilter.h>

class wxMouseEvent;
class wxWindow;

class CDropdownWheel : public wxEventFilter {
public:
    // Installs itself for the whole program; the destructor removes it.
    CDropdownWheel();
    ~CDropdownWheel() override;
    CDropdownWheel(const CDropdownWheel&) = delete;
    CDropdownWheel& operator=(const CDropdownWheel&) = delete;

    int FilterEvent(wxEvent& event) override;

    // The closed dropdown the window is or belongs to (the field of a combo
    // control belongs to it); null for anything else.
    static wxWindow* ClosedDropdown(wxWindow* window);

private:
    void Scroll(wxWindow& dropdown, const wxMouseEvent& wheel);

    // The part of a line the wheel turned beyond whole lines, by
    // orientation (vertical, horizontal): fine-grained wheels send less
    // than a notch a turn.
    double m_pending[2] = {0, 0};
};
