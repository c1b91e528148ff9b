/*
 * Lays out the landmass row, with the Fill controls placed among the shared ones, and keeps
 * m_settings and the controls in step. UpdateControls shows the record. The handlers go the other
 * way: they store an accepted value in the record and then call NotifySettingsChanged. The two
 * number fields take their value at two moments: while typing, only a number in range is stored;
 * on leaving the field, CommitField brings anything else to the nearer bound.
 */
#include "ui/toolbars/LandmassToolbar.h"

#include "records/ItemTypes.h"
#include "ui/NumericField.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace {

constexpr int kMinSizeLow = 10, kMinSizeHigh = 500;
constexpr int kDensityLow = 10, kDensityHigh = 50;

const CDrawingToolbar::Ids kIds = {CLandmassToolbar::ID_NEW,         CLandmassToolbar::ID_ADD,
                                   CLandmassToolbar::ID_SUBTRACT,    CLandmassToolbar::ID_PEN_TYPE,
                                   CLandmassToolbar::ID_PEN_PANEL,   CLandmassToolbar::ID_FOLLOWING,
                                   CLandmassToolbar::ID_SNAP_TO_EDGE, int(ItemType::Landmass),
                                   L"Landmass Toolbar"};

// The images of the toggles, in their order.
constexpr const char* kNewImage = "DrawNewItem";
constexpr const char* kAddImage = "AddToItem";
constexpr const char* kSubtractImage = "SubFromItem";
constexpr const char* kFillImage = "FillItem";
constexpr const char* kPenDrawImage = "FreeShape";
constexpr const char* kEllipseDrawImage = "EllipseShape";

}  // namespace

// Static, so it cannot ask a toolbar for its buttons: the list names the same six images the
// constructor uses. A toggle added there has to be added here as well, or the measured height
// ignores its image.
int CLandmassToolbar::MeasureHeight(wxWindow* parent, int iconSize, int colourSet)
{
    return MeasureRowHeight(parent, iconSize, colourSet,
                            {kNewImage, kAddImage, kSubtractImage, kFillImage, kPenDrawImage, kEllipseDrawImage});
}

CLandmassToolbar::CLandmassToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : TDrawingToolbar<CLandmassToolSettings>(parent, id, pos, size, style, kIds)
{
    BeginControls();
    m_newButton = AddImageToggle(ID_NEW, kNewImage, _("New"));
    m_addButton = AddImageToggle(ID_ADD, kAddImage, _("Add"));
    m_subtractButton = AddImageToggle(ID_SUBTRACT, kSubtractImage, _("Subtract"));
    m_fillButton = AddImageToggle(ID_FILL, kFillImage, _("Fill"));
    AddSeparator();
    m_penDrawButton = AddImageToggle(ID_PEN_DRAW, kPenDrawImage, _("Pen Draw"));
    m_ellipseDrawButton = AddImageToggle(ID_ELLIPSE_DRAW, kEllipseDrawImage, _("Ellipse Draw"));
    // The five slots of m_fillOnly are filled in the course of the layout. ShowFillControls calls
    // Show on each without a null check, so none may stay empty.
    m_fillOnly[0] = AddSeparator();
    AddLabel(_("Shoreline"));
    AddPenTypeChoice();
    AddPenPanel();
    auto field = [&](int fieldId) {
        auto* made = new wxComboSlider(this, fieldId, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(70), -1),
                                       wxTE_PROCESS_ENTER);
        GetSizer()->Add(made, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
        // A focus event does not travel up to the parent window as a command event does, so the
        // handler is bound on each field itself.
        made->Bind(wxEVT_KILL_FOCUS, &CLandmassToolbar::OnFieldKillFocus, this);
        return made;
    };
    m_fillOnly[1] = AddSeparator();
    auto* minSizeLabel = new wxStaticText(this, wxID_STATIC, _("Min Size"));
    AddStandardControl(minSizeLabel);
    m_fillOnly[2] = minSizeLabel;
    m_minSizeField = field(ID_MIN_SIZE);
    m_fillOnly[3] = AddSeparator();
    auto* densityLabel = new wxStaticText(this, wxID_STATIC, _("Density"));
    AddStandardControl(densityLabel);
    m_fillOnly[4] = densityLabel;
    m_densityField = field(ID_DENSITY);
    m_optionsSeparator = AddSeparator();
    m_followingCheck = AddCheck(ID_FOLLOWING, _("Following"));
    m_snapToEdgeCheck = AddCheck(ID_SNAP_TO_EDGE, _("Snap to Edge"));

    // The sliders get the same constants that the text handlers and CommitField test, so sliding
    // cannot reach a value that typing would refuse.
    m_minSizeField->SetRange(kMinSizeLow, kMinSizeHigh);
    m_densityField->SetRange(kDensityLow, kDensityHigh);
    // Written before the handlers are bound: these texts post nothing.
    m_minSizeField->ChangeValue(wxString::Format(wxS("%d"), m_settings.MinSize));
    m_densityField->ChangeValue(wxString::Format(wxS("%d"), m_settings.Density));
    Bind(wxEVT_TOGGLEBUTTON, &CLandmassToolbar::OnFill, this, ID_FILL);
    // Binds the whole id range, so the two draw ids must stay neighbours in the enum; an id put
    // between them would land in OnDrawShape too.
    Bind(wxEVT_TOGGLEBUTTON, &CLandmassToolbar::OnDrawShape, this, ID_PEN_DRAW, ID_ELLIPSE_DRAW);
    Bind(wxEVT_TEXT, &CLandmassToolbar::OnMinSizeText, this, ID_MIN_SIZE);
    Bind(wxEVT_TEXT, &CLandmassToolbar::OnDensityText, this, ID_DENSITY);
    EndControls();
}

// Only flips visibility and lays nothing out. The separator in front of the check boxes is left
// alone and serves both modes.
void CLandmassToolbar::ShowFillControls(bool fill)
{
    m_penDrawButton->Show(fill);
    m_ellipseDrawButton->Show(fill);
    for (wxWindow* window : m_fillOnly)
        window->Show(fill);
    m_minSizeField->Show(fill);
    m_densityField->Show(fill);
    m_followingCheck->Show(!fill);
    m_snapToEdgeCheck->Show(!fill);
}

void CLandmassToolbar::UpdateControls()
{
    // An operation outside 0 to 3 leaves the Fill button as it was, and the rest of the method
    // treats it as not Fill.
    const int operation = m_settings.EditOperation;
    if (operation >= 0 && operation <= kFillOperation)
        m_fillButton->SetValue(operation == kFillOperation);
    if (operation == kFillOperation) {
        FillPenTypes({CToolSettings::kPenFractal, CToolSettings::kPenBezier});
        ShowFillControls(true);
        m_ellipseDrawButton->SetValue(m_settings.DrawShape == kEllipseDraw);
        // Every shape but the ellipse shows as Pen Draw: a DrawShape of 0 presses Pen Draw, and
        // the 0 is not replaced here.
        m_penDrawButton->SetValue(m_settings.DrawShape != kEllipseDraw);
        // Fill draws its islands with the fractal or the Bezier pen only.
        if (m_settings.PenType != CToolSettings::kPenFractal && m_settings.PenType != CToolSettings::kPenBezier)
            m_settings.PenType = CToolSettings::kPenFractal;
    } else {
        FillPenTypes({CToolSettings::kPenFractal, CToolSettings::kPenBezier, CToolSettings::kPenBezierFractal,
                      CToolSettings::kPenLine, CToolSettings::kPenFreehand});
        ShowFillControls(false);
    }
    // New, Add and Subtract are released in Fill: 4 operations in all.
    if (operation == kFillOperation) {
        m_newButton->SetValue(false);
        m_addButton->SetValue(false);
        m_subtractButton->SetValue(false);
    }
    // Comes last, when the pen list and the record's pen type already fit the operation.
    UpdateSharedControls(3);
}

void CLandmassToolbar::OnFill(wxCommandEvent&)
{
    ChooseOperation(kFillOperation);
}

void CLandmassToolbar::OnDrawShape(wxCommandEvent& event)
{
    // A click flips only the clicked toggle. UpdateControls then sets both from the record, which
    // makes them a pair: the other one is released, and a click on the pressed one presses it
    // again.
    m_settings.DrawShape = event.GetId() == ID_ELLIPSE_DRAW ? kEllipseDraw : kPenDraw;
    UpdateControls();
    NotifySettingsChanged();
}

void CLandmassToolbar::OnMinSizeText(wxCommandEvent&)
{
    // Half-typed numbers pass through here. On the way to 250, the 2 is below 10 and ignored, 25
    // is stored and reported, then 250 is stored and reported.
    const int value = ParseFieldTruncated(m_minSizeField->GetValue());
    if (value != m_settings.MinSize && value >= kMinSizeLow && value <= kMinSizeHigh) {
        m_settings.MinSize = value;
        NotifySettingsChanged();
    }
}

void CLandmassToolbar::OnDensityText(wxCommandEvent&)
{
    const int value = ParseFieldTruncated(m_densityField->GetValue());
    // A 7 stays in the field without reaching the record, until leaving the field turns it into
    // 10. The comparison with the stored value keeps an unchanged number from being reported
    // again.
    if (value != m_settings.Density && value >= kDensityLow && value <= kDensityHigh) {
        m_settings.Density = value;
        NotifySettingsChanged();
    }
}

void CLandmassToolbar::OnFieldKillFocus(wxFocusEvent& event)
{
    if (event.GetId() == ID_MIN_SIZE)
        CommitMinSize();
    else if (event.GetId() == ID_DENSITY)
        CommitDensity();
    // Lets the control's own focus handling go on, which wxWidgets needs for focus events.
    event.Skip();
}

namespace {

// A field's number on leaving it: the stored value rewritten as it stands,
// a number outside the range brought to the nearer bound (text and record),
// a new one in range stored as typed. True when the record changed.
bool CommitField(wxComboSlider* field, int low, int high, int& stored)
{
    // With 600 typed into Min Size, the text handler stored 60 on the way and refused 600; here
    // 600 is above 500, so text and record both become 500. ChangeValue sends no text event, so
    // the rewriting does not run the text handlers and the caller's notice is the only one.
    const int value = ParseFieldTruncated(field->GetValue());
    if (value == stored) {
        field->ChangeValue(wxString::Format(wxS("%d"), stored));
        return false;
    }
    if (value < low || value > high) {
        stored = value < low ? low : high;
        field->ChangeValue(wxString::Format(wxS("%d"), stored));
        return true;
    }
    stored = value;
    return true;
}

}  // namespace

void CLandmassToolbar::CommitMinSize()
{
    // The record's field is passed by reference, so it already holds the new value when the notice
    // goes out.
    if (CommitField(m_minSizeField, kMinSizeLow, kMinSizeHigh, m_settings.MinSize))
        NotifySettingsChanged();
}

void CLandmassToolbar::CommitDensity()
{
    if (CommitField(m_densityField, kDensityLow, kDensityHigh, m_settings.Density))
        NotifySettingsChanged();
}
