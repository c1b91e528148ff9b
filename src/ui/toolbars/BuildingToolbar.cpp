/*
 * Builds a row of shape toggles, Rotate and a shape options panel, and keeps them in step with one
 * building tool record. A record comes in through SetSettings or HandOver and is shown by
 * UpdateControls, which posts nothing. A user's choice goes the other way: the handler changes the
 * record and NotifySettingsChanged posts it. The row is built with the base class's helpers but
 * without EndControls, so the event table does the routing. The shape number links the record, the
 * button array and the panel.
 */
#include "ui/toolbars/BuildingToolbar.h"

#include "records/ItemTypes.h"
#include "ui/MainFrameEvents.h"
#include "ui/toolbars/MapShapePanel.h"
#include "ui/toolbars/PenShapeToolbar.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include <cstring>
#include <utility>

namespace {

// The shapes' buttons in the bar's order: shape number, window id, image,
// tooltip.
struct ShapeButton {
    // The value stored in the record's DrawStyle and the index into m_shapeButtons; it is not the
    // place in the row.
    int shape;
    int id;
    const char* image;
    // Only marked for translation here; CreateControls looks up the translated text when it makes
    // the button.
    const char* tip;
};

using B = CBuildingToolbar;
const ShapeButton kShapeButtons[] = {
    {0, B::ID_RECTANGLE_DRAW, "RectangleShape", wxTRANSLATE("Rectangle Draw")},
    {2, B::ID_ELLIPSE_DRAW, "EllipseShape", wxTRANSLATE("Ellipse Draw")},
    {1, B::ID_POLYGON_DRAW, "PolygonShape", wxTRANSLATE("Polygon Draw")},
    {3, B::ID_INTERSECT, "JoinBuilding", wxTRANSLATE("Intersect")},
    {5, B::ID_DOUBLE_INTERSECT, "JoinDoubleBuilding", wxTRANSLATE("Double Intersect")},
    {6, B::ID_MITER_INTERSECT, "MiterBuilding", wxTRANSLATE("Miter Intersect")},
    {7, B::ID_DOUBLE_MITER, "MiterDoubleBuilding", wxTRANSLATE("Double Miter")},
    {8, B::ID_COURTYARD, "RectOpenShape", wxTRANSLATE("Courtyard")},
};

// The joined shapes, whose special ends Rotate turns.
bool IsJoinedShape(int shape)
{
    return shape == 3 || shape == 5 || shape == 6 || shape == 7;
}

// A shape the bar has a button for.
bool HasShapeButton(int shape)
{
    // Guards the indexing of the nine-slot button array: 4 is inside the array but its slot stays
    // null, and 9 or -1 would fall outside it.
    return shape >= 0 && shape <= 8 && shape != 4;
}

CDrawingToolbar::Ids BuildingIds()
{
    // The seven zeros are the shared controls' ids, which this row does not create. The item type
    // is still needed to find the tool when posting, and the title to name the window.
    return {0, 0, 0, 0, 0, 0, 0, int(ItemType::Building), L"Building Toolbar"};
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CBuildingToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CBuildingToolbar, wxPanel)
    EVT_TOOL_SETTINGS_CHANGED(CBuildingToolbar::OnShapePanelSettings)
    EVT_TOGGLEBUTTON(CBuildingToolbar::ID_RECTANGLE_DRAW, CBuildingToolbar::OnRectangleDraw)
    EVT_TOGGLEBUTTON(CBuildingToolbar::ID_ELLIPSE_DRAW, CBuildingToolbar::OnEllipseDraw)
    EVT_TOGGLEBUTTON(CBuildingToolbar::ID_POLYGON_DRAW, CBuildingToolbar::OnPolygonDraw)
    EVT_TOGGLEBUTTON(CBuildingToolbar::ID_INTERSECT, CBuildingToolbar::OnIntersect)
    EVT_TOGGLEBUTTON(CBuildingToolbar::ID_DOUBLE_INTERSECT, CBuildingToolbar::OnDoubleIntersect)
    EVT_TOGGLEBUTTON(CBuildingToolbar::ID_MITER_INTERSECT, CBuildingToolbar::OnMiterIntersect)
    EVT_TOGGLEBUTTON(CBuildingToolbar::ID_DOUBLE_MITER, CBuildingToolbar::OnDoubleMiter)
    EVT_TOGGLEBUTTON(CBuildingToolbar::ID_COURTYARD, CBuildingToolbar::OnCourtyard)
    EVT_TOGGLEBUTTON(CBuildingToolbar::ID_ROTATE, CBuildingToolbar::OnRotate)
wxEND_EVENT_TABLE()

CBuildingToolbar::CBuildingToolbar() : TDrawingToolbar(BuildingIds()) {}

CBuildingToolbar::CBuildingToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : CBuildingToolbar()
{
    // The delegated constructor has finished by now, so the members hold their defaults and
    // virtual calls made while creating reach this class's overrides.
    Create(parent, id, pos, size, style);
}

bool CBuildingToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] { CreateControls(); });
}

// ---- building the row --------------------------------------------------------------------------------------

void CBuildingToolbar::CreateControls()
{
    BeginControls();
    // Buttons are added in the table's order but stored by shape number: Polygon Draw comes third
    // in the row and goes into slot 1.
    for (const ShapeButton& b : kShapeButtons)
        m_shapeButtons[size_t(b.shape)] = AddImageToggle(b.id, b.image, wxGetTranslation(b.tip));
    AddSeparator();
    m_rotateButton = AddImageToggle(ID_ROTATE, "RotateCW", _("Rotate"));
    m_shapePanel = new CMapShapePanel(this, ID_SHAPE_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    AddStandardControl(m_shapePanel);
    // Comes before UpdateControls, which hands the panel its shape and record.
    m_shapePanel->SetBuildingMode(true);
    // The images come with the icon size and colour set the pane hands on.
    UpdateControls();
}

int CBuildingToolbar::ImageColorSet(const char* image) const
{
    // The image names are compared by their text, so they must match the entries in kShapeButtons
    // exactly.
    const bool doubleShape =
        std::strcmp(image, "JoinDoubleBuilding") == 0 || std::strcmp(image, "MiterDoubleBuilding") == 0;
    // Icon sizes 1 and 2 of the double shapes use set 0; at any other size, and for other images,
    // the chosen colour set applies.
    if (doubleShape && (GetIconSize() == 1 || GetIconSize() == 2))
        return 0;
    return GetAppColor();
}

void CBuildingToolbar::SetAppTheme(int theme)
{
    // The panel is null between the default constructor and Create.
    if (m_shapePanel)
        m_shapePanel->SetAppTheme(theme);
    CDrawingToolbar::SetAppTheme(theme);
}

// ---- showing the record ------------------------------------------------------------------------------------

void CBuildingToolbar::SetSettings(const CBuildingToolSettings& record, double resolution, double worldUnitValue,
                                   double mapUnit)
{
    // Stored before the record is shown, because UpdateControls passes these values to the panel
    // along with the record.
    m_unitValues = {resolution, worldUnitValue, mapUnit};
    SetSettings(record);
}

bool CBuildingToolbar::HandOver(const CToolSettings& record, const ToolbarHandOver& handOver)
{
    // A record of another tool's type fails the cast: the bar stays as it was and the caller gets
    // false.
    const auto* fit = dynamic_cast<const CBuildingToolSettings*>(&record);
    if (fit)
        SetSettings(*fit, handOver.Resolution, handOver.WorldUnitValue, handOver.MapUnit);
    return fit != nullptr;
}

void CBuildingToolbar::UpdateControls()
{
    const int shape = m_settings.DrawStyle;
    // All buttons are released first, so at most one ends up pressed. SetValue sends no toggle
    // event, so showing a record does not run the handlers.
    for (wxBitmapToggleButton* button : m_shapeButtons)
        if (button)
            button->SetValue(false);
    // A shape without a button (4, or out of range) leaves Rotate and the
    // panel as they were.
    if (HasShapeButton(shape)) {
        m_shapeButtons[size_t(shape)]->SetValue(true);
        // For a rectangle (0) Rotate is hidden, for Intersect (3) it is shown. The record's
        // Rotated flag is not changed by this.
        m_rotateButton->Show(IsJoinedShape(shape));
        m_shapePanel->SetBuildingShape(shape);
        m_shapePanel->Show();
    }
    m_rotateButton->SetValue(m_settings.Rotated);
    m_shapePanel->SetSettings(m_settings, m_unitValues[0], m_unitValues[1], m_unitValues[2]);
    // Showing or hiding Rotate changes the row's width, so the bar is laid out again and fitted to
    // its sizer.
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
}

// ---- the user's choices ------------------------------------------------------------------------------------

void CBuildingToolbar::ChooseShape(int shape)
{
    // Set before UpdateControls, which reads it. Clicking the button already pressed releases it
    // on screen; UpdateControls presses it again, and the unchanged shape is posted once more.
    m_settings.DrawStyle = shape;
    UpdateControls();
    NotifySettingsChanged();
}

void CBuildingToolbar::OnRectangleDraw(wxCommandEvent&)
{
    ChooseShape(0);
}

void CBuildingToolbar::OnEllipseDraw(wxCommandEvent&)
{
    ChooseShape(2);
}

void CBuildingToolbar::OnPolygonDraw(wxCommandEvent&)
{
    ChooseShape(1);
}

void CBuildingToolbar::OnIntersect(wxCommandEvent&)
{
    ChooseShape(3);
}

void CBuildingToolbar::OnDoubleIntersect(wxCommandEvent&)
{
    ChooseShape(5);
}

void CBuildingToolbar::OnMiterIntersect(wxCommandEvent&)
{
    ChooseShape(6);
}

void CBuildingToolbar::OnDoubleMiter(wxCommandEvent&)
{
    ChooseShape(7);
}

void CBuildingToolbar::OnCourtyard(wxCommandEvent&)
{
    ChooseShape(8);
}

void CBuildingToolbar::OnRotate(wxCommandEvent&)
{
    // The turned shape swaps its sides; the units stay with their fields.
    m_settings.Rotated = m_rotateButton->GetValue();
    // Each click swaps once, so a second click restores the sides: a ratio of 2 to 1 becomes 1 to
    // 2 and then 2 to 1 again.
    std::swap(m_settings.RatioWidth, m_settings.RatioHeight);
    std::swap(m_settings.FixedWidth, m_settings.FixedHeight);
    m_shapePanel->SetBuildingRotated(m_settings.Rotated);
    // Posted after both swaps, so the flag and the sides reach the main frame together.
    NotifySettingsChanged();
    UpdateControls();
}

void CBuildingToolbar::OnShapePanelSettings(CToolSettingsEvent& event)
{
    // The panel already shows what it posted.
    const CToolSettings* from = event.GetSettings();
    // The id test keeps settings events of other children from being read as shape options.
    if (from && event.GetId() == ID_SHAPE_PANEL)
        TakeShapeOptions(m_settings, *from);
    NotifySettingsChanged();
}
