/*
 * Lets the user pick the outline of the next tower and, for a polygon, its number of sides, and
 * posts the changed record. The shape number ties the parts together: it is the position in
 * m_shapeButtons, the offset of the button's id from ID_RECTANGLE and the value of DrawShape. A
 * click goes through ChooseShape, which stores the shape, runs UpdateControls and then posts. The
 * sides are taken while typed if they are in range, and brought into range when the focus leaves.
 */
#include "ui/toolbars/WallTowerToolbar.h"

#include "records/ItemTypes.h"
#include "ui/NumericField.h"
#include "ui/wxComboSlider.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>

namespace {

using W = CWallTowerToolbar;

CDrawingToolbar::Ids WallTowerIds()
{
    return {0, 0, 0, 0, 0, 0, 0, int(ItemType::WallTower), L"Wall Tower Toolbar"};
}

wxString SidesText(int sides)
{
    return wxString::Format(wxS("%d"), sides);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CWallTowerToolbar, wxPanel);

CWallTowerToolbar::CWallTowerToolbar() : TDrawingToolbar(WallTowerIds()) {}

CWallTowerToolbar::CWallTowerToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : CWallTowerToolbar()
{
    Create(parent, id, pos, size, style);
}

bool CWallTowerToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CWallTowerToolbar::CreateControls()
{
    BeginControls();
    // The order here has to match that of the ids and of DrawShape; the polygon is 2, which
    // UpdateControls tests for.
    m_shapeButtons = {AddImageToggle(ID_RECTANGLE, "RectangleShape", _("Rectangle Draw")),
                      AddImageToggle(ID_ELLIPSE, "EllipseShape", _("Ellipse Draw")),
                      AddImageToggle(ID_POLYGON, "PolygonShape", _("Polygon Draw"))};
    for (int id : {ID_RECTANGLE, ID_ELLIPSE, ID_POLYGON})
        Bind(wxEVT_TOGGLEBUTTON, &CWallTowerToolbar::OnShape, this, id);
    m_separator = AddSeparator();
    m_sidesLabel = AddLabel(_("Sides:"), ID_SIDES_LABEL);
    m_sides = new wxComboSlider(this, ID_SIDES, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(50), -1),
                                wxTE_PROCESS_ENTER);
    m_sides->SetRange(kMinSides, kMaxSides);
    m_sides->SetSuffix(wxEmptyString);
    AddStandardControl(m_sides);
    Bind(wxEVT_TEXT, &CWallTowerToolbar::OnSidesText, this, ID_SIDES);
    m_sides->Bind(wxEVT_KILL_FOCUS, &CWallTowerToolbar::OnSidesKillFocus, this);
    // The images come with the icon size and colour set the pane hands on.
    UpdateControls();
}

void CWallTowerToolbar::UpdateControls()
{
    // An unknown shape returns before PenType is set, so the record and the buttons stay
    // untouched.
    const int shape = m_settings.DrawShape;
    if (shape < 0 || shape >= int(m_shapeButtons.size()))
        return;
    // Every shape of this bar is drawn by dragging it out.
    m_settings.PenType = CToolSettings::kPenDragShape;
    for (int s = 0; s < int(m_shapeButtons.size()); ++s)
        m_shapeButtons[size_t(s)]->SetValue(s == shape);
    const bool polygon = shape == 2;
    if (polygon)
        // ChangeValue: showing the record runs no handler.
        m_sides->ChangeValue(SidesText(m_settings.PolygonSides));
    m_separator->Show(polygon);
    m_sidesLabel->Show(polygon);
    m_sides->Show(polygon);
    // Hidden controls take no room in the sizer, so the bar is laid out and fitted again after the
    // Sides come or go.
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CWallTowerToolbar::ChooseShape(int shape)
{
    // The button clicked stays pressed even when it was already.
    m_settings.DrawShape = shape;
    // Runs before the post, because it also sets the PenType that goes out with the record.
    UpdateControls();
    NotifySettingsChanged();
}

void CWallTowerToolbar::OnShape(wxCommandEvent& event)
{
    ChooseShape(event.GetId() - ID_RECTANGLE);
}

void CWallTowerToolbar::OnSidesText(wxCommandEvent&)
{
    if (!m_sides)
        return;
    int sides = 0;
    const CNumberRange range{kMinSides, kMaxSides, wxS("%d"), wxString(), 0};
    if (TakeTypedNumber(m_sides->GetValue(), range, m_settings.PolygonSides, sides)) {
        m_settings.PolygonSides = sides;
        NotifySettingsChanged();
    }
}

void CWallTowerToolbar::OnSidesKillFocus(wxFocusEvent& event)
{
    // A number beyond the int range saturates, and so is clamped too.
    const int typed = ParseFieldNumber(m_sides->GetValue());
    if (typed != m_settings.PolygonSides) {
        const int sides = std::clamp(typed, kMinSides, kMaxSides);
        m_sides->ChangeValue(SidesText(sides));
        // Posts just when the clamped number is new: with 8 held, a typed 12 becomes 8 and posts
        // nothing; with 6 held, an emptied field counts as 0, becomes 3 and is posted.
        if (sides != m_settings.PolygonSides) {
            m_settings.PolygonSides = sides;
            NotifySettingsChanged();
        }
    } else {
        // The number is right but its spelling may not be: 06 is written back as 6.
        m_sides->ChangeValue(SidesText(typed));
    }
    // The field's own focus handling.
    event.Skip();
}
