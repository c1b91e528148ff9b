/*
 * Builds the four area fields and carries typed numbers into a CMapArea. Take checks and stores a
 * number, Fit then cuts the size at the map's edges, and UpdateMapSize derives the result's size.
 * The area belongs to the caller; only the field pointers are kept here.
 */
#include "ui/MapAreaFields.h"

#include "map/MapSettings.h"
#include "ui/FieldWidth.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

wxString AreaNumber(int value)
{
    return wxString::Format(wxS("%d"), value);
}

}  // namespace

wxTextCtrl* AddAreaFieldRow(wxFlexGridSizer& grid, wxWindow& box, const wxString& label, int id,
                            const wxString& unit)
{
    grid.Add(new wxStaticText(&box, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* field = new wxTextCtrl(&box, id, wxString(), wxDefaultPosition, box.FromDIP(wxSize(55, -1)), 0);
    // The largest map side sets the width, so the longest valid number is the measure.
    FitFieldToText(*field, WidestDigits(*field, AreaNumber(kMaxMapSizePx)));
    grid.Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid.Add(new wxStaticText(&box, wxID_STATIC, unit), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return field;
}

void CMapAreaFields::Create(wxWindow& dialog, wxSizer& column, const std::array<int, 4>& ids)
{
    auto* box = new wxStaticBox(&dialog, wxID_ANY, _("Selection Area"));
    auto* group = new wxStaticBoxSizer(box, wxHORIZONTAL);
    column.Add(group, 0, wxEXPAND | wxALL, 5);
    // Zero rows lets the grid grow by one row for every three items added.
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    group->Add(grid, 1, wxEXPAND | wxALL, 5);
    // The order must match the Field enum, because Get uses its value as the index into m_fields.
    const wxString labels[4] = {_("X Offset:"), _("Y Offset:"), _("Width:"), _("Height:")};
    for (size_t i = 0; i < 4; ++i)
        m_fields[i] = AddAreaFieldRow(*grid, *box, labels[i], ids[i], _("Pixels"));
}

void CMapAreaFields::Show(const CMapArea& area) const
{
    const int values[4] = {area.GetX(), area.GetY(), area.GetWidth(), area.GetHeight()};
    // Fields are null until Create has run and are then passed over.
    for (size_t i = 0; i < 4; ++i)
        if (m_fields[i])
            m_fields[i]->SetValue(AreaNumber(values[i]));
}

// On a map 1000 wide, an area at X 700 with width 500 is cut to width 300. At least 1 pixel
// remains as long as the offset lies inside the map, which Take checks for a new offset.
bool CMapAreaFields::Fit(CMapArea& area, const wxSize& map) const
{
    bool cut = false;
    if (area.GetX() + area.GetWidth() > map.x) {
        area.SetWidth(map.x - area.GetX());
        // SetValue would send a text event here and could re-enter the dialog's handler while the
        // area is still being changed.
        if (wxTextCtrl* field = Get(Width))
            field->ChangeValue(AreaNumber(area.GetWidth()));
        cut = true;
    }
    if (area.GetY() + area.GetHeight() > map.y) {
        area.SetHeight(map.y - area.GetY());
        if (wxTextCtrl* field = Get(Height))
            field->ChangeValue(AreaNumber(area.GetHeight()));
        cut = true;
    }
    if (cut)
        UpdateMapSize(area);
    return cut;
}

// An unchanged number is refused like one out of range, so a handler answering its own field's
// update changes nothing. On a map 1000 wide, X may be 0 to 999 and Width 1 to 1000.
bool CMapAreaFields::Take(CMapArea& area, const wxSize& map, Field field, int v) const
{
    switch (field) {
    case X:
        if (v == area.GetX() || v < 0 || v >= map.x)
            return false;
        area.SetX(v);
        // Moving the area alone leaves the result's size as it was; if the move forces a cut, Fit
        // updates it.
        Fit(area, map);
        return true;
    case Y:
        if (v == area.GetY() || v < 0 || v >= map.y)
            return false;
        area.SetY(v);
        Fit(area, map);
        return true;
    case Width:
        if (v == area.GetWidth() || v <= 0 || v > map.x)
            return false;
        area.SetWidth(v);
        break;
    case Height:
        if (v == area.GetHeight() || v <= 0 || v > map.y)
            return false;
        area.SetHeight(v);
        break;
    }
    // Fit has already updated the result's size when it cut, so this covers only the uncut case.
    if (!Fit(area, map))
        UpdateMapSize(area);
    return true;
}

void CMapAreaFields::UpdateMapSize(CMapArea& area)
{
    // A length of 333 at 50 percent gives 166.5, which becomes 166 if the bounds allow it.
    const float f = area.GetScale() / 100.0f;
    const auto side = [f](int length) {
        // Limited before the cut to a whole number, so that no product
        // overflows an int.
        const float product = std::clamp(float(length) * f, float(kMinMapSizePx), float(kMaxMapSizePx));
        return int(product);
    };
    area.SetMapWidth(side(area.GetWidth()));
    area.SetMapHeight(side(area.GetHeight()));
}
