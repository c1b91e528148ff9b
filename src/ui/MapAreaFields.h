// The four fields that hold an area of the map (X offset, Y offset, width,
// height, map pixels) and the rules the area dialogs keep them by: a typed
// value is stored only when it lies inside the map, a size that reaches
// past the map's edge is cut to it, and the size of the result follows the
// area at its scale.
#pragma once

#include "ui/MapArea.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <array>

class wxFlexGridSizer;
class wxSizer;
class wxTextCtrl;
class wxWindow;

class CMapAreaFields {
public:
    enum Field { X, Y, Width, Height };

    // A "Selection Area" box added to column: label, field (with that id)
    // and "Pixels" for each of the four, every item with a 5-pixel border.
    void Create(wxWindow& dialog, wxSizer& column, const std::array<int, 4>& ids);
    wxTextCtrl* Get(Field field) const { return m_fields[size_t(field)]; }

    // Every field shows its value, with change events: each handler then
    // finds its value already stored.
    void Show(const CMapArea& area) const;
    // Width and Height cut so that the area ends at the map's edges (a cut
    // field shows its value, no change event); when it cut, the size of
    // the result is taken again and the answer is true.
    bool Fit(CMapArea& area, const wxSize& map) const;
    // The number v typed into a field: an offset is stored when it lies in
    // the map, a size when it is above 0 and at most the map's side; the
    // area is then fitted, and a size the fit left alone takes the size of
    // the result again. True when stored.
    bool Take(CMapArea& area, const wxSize& map, Field field, int v) const;

    // MapWidth and MapHeight: Width and Height at Scale (single precision,
    // truncated toward zero), each within the bounds of a map side.
    static void UpdateMapSize(CMapArea& area);

private:
    std::array<wxTextCtrl*, 4> m_fields{};
};

// One row of a three-column field grid: the label, a field 55 DIP wide and
// the unit, made as children of box.
wxTextCtrl* AddAreaFieldRow(wxFlexGridSizer& grid, wxWindow& box, const wxString& label, int id,
                            const wxString& unit);
