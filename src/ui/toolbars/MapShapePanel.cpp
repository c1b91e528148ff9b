/*
 * Edits the shape limits in a copy of a tool's record: polygon sides, a ratio, a fixed size and
 * drawing from the centre. Sizes are stored as whole pixels and turned into the chosen unit only
 * for the text, using the three numbers SetSettings receives with the record. Handlers store a
 * change in the copy and post it. ConstraintKind binds width and height for some building shapes;
 * that rule is applied on leaving a field and on clicking Fixed Ratio or Fixed Size, not while
 * typing. Ticking either of these two boxes clears the other.
 */
#include "ui/toolbars/MapShapePanel.h"

#include "ui/toolbars/MapUnits.h"

#include "render/GlobalHelpers.h"
#include "ui/NumericField.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinSides = 3;
constexpr int kMaxSides = 10;
constexpr int kMinRatio = 1;
constexpr int kMaxRatio = 10;
// These limits are pixels whatever unit is chosen, since they are compared with what ReadSize has
// converted.
constexpr double kMinSize = 10.0;
constexpr double kMaxSize = 1000.0;

// The building shapes whose width and height are bound to each other.
constexpr int kHalfBound = 1;   // 3 and 5: neither side below half the other
constexpr int kLongBound = 2;   // 6 and 7: the long side stays the long one

int ClampRatio(int value)
{
    return std::clamp(value, kMinRatio, kMaxRatio);
}

}  // namespace

// Copies the ten fields this panel edits and leaves the rest of the target alone, its DrawShape
// for one. A shape option missing from this list would not reach the other record.
void TakeShapeOptions(CToolSettings& into, const CToolSettings& from)
{
    into.FromCenter = from.FromCenter;
    into.FixedRatio = from.FixedRatio;
    into.RatioWidth = from.RatioWidth;
    into.RatioHeight = from.RatioHeight;
    into.PolygonSides = from.PolygonSides;
    into.FixedSize = from.FixedSize;
    into.FixedWidth = from.FixedWidth;
    into.FixedWidthUnit = from.FixedWidthUnit;
    into.FixedHeight = from.FixedHeight;
    into.FixedHeightUnit = from.FixedHeightUnit;
}

CMapShapePanel::CMapShapePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : COptionsPanel(parent, id, pos, size, style)
{
    CreateControls();
    FitToSizer();
}

void CMapShapePanel::CreateControls()
{
    SetName(wxS("Map Shape Panel"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    const int centred = wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL;
    // Both lines carry the same id, so they can be told apart only through m_line1 and m_line2.
    auto line = [&]() {
        auto* made = new wxStaticLine(this, ID_LINE, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
        row->Add(made, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
        return made;
    };
    auto label = [&](int id, const wxString& text) {
        auto* made = new wxStaticText(this, id, text);
        row->Add(made, 0, centred, 5);
        return made;
    };
    auto check = [&](int id, const wxString& text) {
        auto* made = new wxCheckBox(this, id, text);
        row->Add(made, 0, centred, 5);
        return made;
    };
    auto slider = [&](int id, int width, int min, int max) {
        auto* made = new wxComboSlider(this, id, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(width), -1),
                                       wxTE_PROCESS_ENTER);
        row->Add(made, 0, centred, 5);
        made->SetRange(min, max);
        made->SetSuffix(wxEmptyString);
        // Bound on the field itself, because focus events do not propagate to the parent.
        made->Bind(wxEVT_KILL_FOCUS, &CMapShapePanel::OnKillFocus, this);
        return made;
    };
    // The order must follow the UNIT_ constants, because the selected index is stored directly as
    // the unit. The context on "in" lets translators tell the unit from the preposition.
    const wxString units[] = {wxS("px"), wxGETTEXT_IN_CONTEXT("unit", "in"), wxS("cm"), wxS("mm"), wxS("world")};
    auto unit = [&](int id) {
        auto* made = new wxChoice(this, id, wxDefaultPosition, wxSize(FromDIP(60), -1), 5, units);
        row->Add(made, 0, centred, 5);
        return made;
    };

    m_sidesLabel = label(ID_SIDES_LABEL, _("Sides:"));
    m_sides = slider(ID_SIDES, 50, kMinSides, kMaxSides);
    m_fixedRatio = check(ID_FIXED_RATIO, _("Fixed Ratio"));
    m_ratioWidthLabel = label(ID_RATIO_WIDTH_LABEL, wxS("W:"));
    m_ratioWidth = slider(ID_RATIO_WIDTH, 50, kMinRatio, kMaxRatio);
    m_ratioHeightLabel = label(ID_RATIO_HEIGHT_LABEL, wxS("H:"));
    m_ratioHeight = slider(ID_RATIO_HEIGHT, 50, kMinRatio, kMaxRatio);
    m_line1 = line();
    m_fixedSize = check(ID_FIXED_SIZE, _("Fixed Size"));
    m_widthLabel = label(ID_WIDTH_LABEL, wxS("W:"));
    m_width = slider(ID_WIDTH, 70, int(kMinSize), int(kMaxSize));
    m_widthUnit = unit(ID_WIDTH_UNIT);
    m_heightLabel = label(ID_HEIGHT_LABEL, wxS("H:"));
    m_height = slider(ID_HEIGHT, 70, int(kMinSize), int(kMaxSize));
    m_heightUnit = unit(ID_HEIGHT_UNIT);
    m_line2 = line();
    m_fromCenter = check(ID_FROM_CENTER, _("From Center"));

    Bind(wxEVT_TEXT, &CMapShapePanel::OnSidesText, this, ID_SIDES);
    Bind(wxEVT_CHECKBOX, &CMapShapePanel::OnFixedRatio, this, ID_FIXED_RATIO);
    Bind(wxEVT_TEXT, &CMapShapePanel::OnRatioWidthText, this, ID_RATIO_WIDTH);
    Bind(wxEVT_TEXT, &CMapShapePanel::OnRatioHeightText, this, ID_RATIO_HEIGHT);
    Bind(wxEVT_CHECKBOX, &CMapShapePanel::OnFixedSize, this, ID_FIXED_SIZE);
    Bind(wxEVT_TEXT, &CMapShapePanel::OnWidthText, this, ID_WIDTH);
    Bind(wxEVT_CHOICE, &CMapShapePanel::OnWidthUnit, this, ID_WIDTH_UNIT);
    Bind(wxEVT_TEXT, &CMapShapePanel::OnHeightText, this, ID_HEIGHT);
    Bind(wxEVT_CHOICE, &CMapShapePanel::OnHeightUnit, this, ID_HEIGHT_UNIT);
    Bind(wxEVT_CHECKBOX, &CMapShapePanel::OnFromCenter, this, ID_FROM_CENTER);
    // The handlers are already bound and no flag silences them. What keeps this from posting is
    // that the integer texts match the record and the sizes are written with ChangeValue.
    UpdateControls();
}

void CMapShapePanel::SetSettings(const CToolSettings& record, double resolution, double worldUnitValue,
                                 double mapUnit)
{
    m_settings = record;
    m_resolution = resolution;
    m_worldUnitValue = worldUnitValue;
    m_mapUnit = mapUnit;
    // Comes after the three numbers are stored, since the size texts are converted with them.
    UpdateControls();
}

// ---- units -----------------------------------------------------------------------------------------------

double CMapShapePanel::ToPixels(int unit, double value) const
{
    return MapUnitToPixels(unit, value, {m_resolution, m_worldUnitValue, m_mapUnit});
}

double CMapShapePanel::FromPixels(int unit, double pixels) const
{
    return PixelsToMapUnit(unit, pixels, {m_resolution, m_worldUnitValue, m_mapUnit});
}

// Two decimals can lose part of a pixel. Were an inch 96 pixels, 100 pixels would show as 1.04,
// which reads back as 99.84 and truncates to 99.
wxString CMapShapePanel::SizeText(int unit, int pixels) const
{
    if (unit == UNIT_PX)
        return wxString::Format(wxS("%d"), pixels);
    return wxString::Format(wxS("%0.2f"), FromPixels(unit, pixels));
}

// Returns pixels with their fraction, so callers can test the limits before they truncate.
double CMapShapePanel::ReadSize(const wxComboSlider* field, int unit) const
{
    return ToPixels(unit, ParseFieldDecimal(field->GetValue()));
}

// Which side is bound depends on m_buildingRotated. Unrotated, the width may not fall below half
// the height (kHalfBound) or below the height (kLongBound); rotated, the same holds for the height
// against the width. Shapes that give 0 have no such rule.
int CMapShapePanel::ConstraintKind() const
{
    switch (m_buildingShape) {
    case 3:
    case 5: return kHalfBound;
    case 6:
    case 7: return kLongBound;
    default: return 0;
    }
}

// ---- showing the record ----------------------------------------------------------------------------------

void CMapShapePanel::UpdateControls()
{
    m_fromCenter->SetValue(m_settings.FromCenter);
    // A stored unit outside the list shows as px; the record itself is not corrected here.
    const auto unitIndex = [](int unit) { return unit >= UNIT_PX && unit <= UNIT_WORLD ? unit : UNIT_PX; };
    m_widthUnit->SetSelection(unitIndex(m_settings.FixedWidthUnit));
    m_heightUnit->SetSelection(unitIndex(m_settings.FixedHeightUnit));
    // The text handlers find these values stored already.
    m_sides->SetValue(wxString::Format(wxS("%d"), m_settings.PolygonSides));
    m_ratioWidth->SetValue(wxString::Format(wxS("%d"), m_settings.RatioWidth));
    m_ratioHeight->SetValue(wxString::Format(wxS("%d"), m_settings.RatioHeight));
    // ChangeValue and not SetValue: the rounded text of a size could read back as another pixel
    // count and alter the record merely by being shown. Whole numbers such as the ratio survive
    // the round trip.
    m_width->ChangeValue(SizeText(m_settings.FixedWidthUnit, m_settings.FixedWidth));
    m_height->ChangeValue(SizeText(m_settings.FixedHeightUnit, m_settings.FixedHeight));
    m_fixedRatio->SetValue(m_settings.FixedRatio);
    m_ratioWidth->Enable(m_settings.FixedRatio);
    m_ratioHeight->Enable(m_settings.FixedRatio);
    m_fixedSize->SetValue(m_settings.FixedSize);
    m_width->Enable(m_settings.FixedSize);
    m_height->Enable(m_settings.FixedSize);
    m_widthUnit->Enable(m_settings.FixedSize);
    m_heightUnit->Enable(m_settings.FixedSize);

    // What shows: the sides, the ratio group, the width group, the height
    // group; and in the building mode also line 2 with "From Center".
    struct Shown {
        bool Sides, Ratio, Width, Height, FromCenter;
    };
    static const Shown kBox{false, true, true, true, true};
    // A polygon is sized by its height alone, so the width group is hidden along with the ratio.
    static const Shown kPolygon{true, false, false, true, true};
    static const Shown kJoined{false, true, true, true, false};
    const Shown* shown = nullptr;
    if (!m_buildingMode) {
        if (m_settings.DrawShape == 0 || m_settings.DrawShape == 1)
            shown = &kBox;
        else if (m_settings.DrawShape == 2)
            shown = &kPolygon;
    } else {
        // These numbers are not those of DrawShape: 1 is a polygon here but belongs to the box
        // group outside the building mode.
        switch (m_buildingShape) {
        case 0:
        case 2:
        case 8: shown = &kBox; break;
        case 1: shown = &kPolygon; break;
        case 3:
        case 5:
        case 6:
        case 7: shown = &kJoined; break;
        default: break;
        }
    }
    // For a shape not listed above, shown is null and the controls keep the visibility they had.
    if (shown) {
        m_sidesLabel->Show(shown->Sides);
        m_sides->Show(shown->Sides);
        m_fixedRatio->Show(shown->Ratio);
        m_ratioWidthLabel->Show(shown->Ratio);
        m_ratioWidth->Show(shown->Ratio);
        m_ratioHeightLabel->Show(shown->Ratio);
        m_ratioHeight->Show(shown->Ratio);
        m_widthLabel->Show(shown->Width);
        m_width->Show(shown->Width);
        m_widthUnit->Show(shown->Width);
        m_heightLabel->Show(shown->Height);
        m_height->Show(shown->Height);
        m_heightUnit->Show(shown->Height);
        // Outside the building mode the owner decides about "From Center".
        if (m_buildingMode) {
            m_line2->Show(shown->FromCenter);
            m_fromCenter->Show(shown->FromCenter);
        }
    }
    // Layout closes the gaps of the hidden controls, and Fit then shrinks or widens the panel to
    // match.
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// ---- typing and sliding ----------------------------------------------------------------------------------

void CMapShapePanel::OnSidesText(wxCommandEvent&)
{
    const int value = ParseFieldNumber(m_sides->GetValue());
    // On the way to 10, the 1 is below 3 and ignored, then 10 is stored. A 12 is never stored here
    // and becomes 10 when the field is left.
    if (value != m_settings.PolygonSides && value >= kMinSides && value <= kMaxSides) {
        m_settings.PolygonSides = value;
        PostSettingsChanged();
    }
}

void CMapShapePanel::OnRatioWidthText(wxCommandEvent&)
{
    const int value = ParseFieldNumber(m_ratioWidth->GetValue());
    // Only the slider's range is checked here, not the building rule. For shape 6, unrotated, with
    // a height of 5, a typed 2 is stored and posted, and ValidateRatioWidth raises it to 5 on
    // leaving.
    if (value != m_settings.RatioWidth && value >= kMinRatio && value <= kMaxRatio) {
        m_settings.RatioWidth = value;
        PostSettingsChanged();
    }
}

void CMapShapePanel::OnRatioHeightText(wxCommandEvent&)
{
    const int value = ParseFieldNumber(m_ratioHeight->GetValue());
    if (value != m_settings.RatioHeight && value >= kMinRatio && value <= kMaxRatio) {
        m_settings.RatioHeight = value;
        PostSettingsChanged();
    }
}

void CMapShapePanel::OnWidthText(wxCommandEvent&)
{
    // Checked as a number first: a huge text never reaches the int.
    const double pixels = ReadSize(m_width, m_settings.FixedWidthUnit);
    // The limits apply to the value before truncation: 10.6 is stored as 10, while 1000.4 is
    // refused.
    if (pixels != m_settings.FixedWidth && pixels >= kMinSize && pixels <= kMaxSize) {
        m_settings.FixedWidth = TruncToInt(pixels);
        PostSettingsChanged();
    }
}

void CMapShapePanel::OnHeightText(wxCommandEvent&)
{
    const double pixels = ReadSize(m_height, m_settings.FixedHeightUnit);
    // A height above 1000 is not taken while typing, but ValidateHeight accepts it when the field
    // is left.
    if (pixels != m_settings.FixedHeight && pixels >= kMinSize && pixels <= kMaxSize) {
        m_settings.FixedHeight = TruncToInt(pixels);
        PostSettingsChanged();
    }
}

void CMapShapePanel::OnWidthUnit(wxCommandEvent&)
{
    // No selection is -1 in wxWidgets and becomes 0, the first entry. The unit has to be stored
    // before the text is written, because OnWidthText converts with it.
    m_settings.FixedWidthUnit = std::max(0, m_widthUnit->GetSelection());
    // The text in the new unit is read back (its rounding may move the
    // pixels) before the unit's own post.
    m_width->SetValue(SizeText(m_settings.FixedWidthUnit, m_settings.FixedWidth));
    PostSettingsChanged();
}

void CMapShapePanel::OnHeightUnit(wxCommandEvent&)
{
    m_settings.FixedHeightUnit = std::max(0, m_heightUnit->GetSelection());
    // SetValue runs OnHeightText on purpose of the same round trip as for the width: were an inch
    // 96 pixels, a height of 100 would become 1.04 and be stored as 99.
    m_height->SetValue(SizeText(m_settings.FixedHeightUnit, m_settings.FixedHeight));
    PostSettingsChanged();
}

void CMapShapePanel::OnFromCenter(wxCommandEvent&)
{
    m_settings.FromCenter = m_fromCenter->GetValue();
    PostSettingsChanged();
}

void CMapShapePanel::OnFixedRatio(wxCommandEvent&)
{
    // Ticking this clears Fixed Size in the record, and UpdateControls below shows it; unticking
    // leaves Fixed Size as it is.
    m_settings.FixedRatio = m_fixedRatio->GetValue();
    if (m_settings.FixedRatio)
        m_settings.FixedSize = false;
    // Starts from the texts and not from the record, so a number typed but refused so far is taken
    // up and brought into range here.
    int w = ParseFieldNumber(m_ratioWidth->GetValue());
    int h = ParseFieldNumber(m_ratioHeight->GetValue());
    const int kind = ConstraintKind();
    // Only the bound side is raised, with integer division: 1 to 7 becomes 3 to 7.
    if (kind == kHalfBound && !m_buildingRotated) {
        if (2.0 * w < h)
            w = h / 2;
    } else if (kind == kHalfBound) {
        h = std::max(h, w / 2);
    } else if (kind == kLongBound && !m_buildingRotated) {
        // A ratio of 2 to 5 becomes 5 to 5; for the rotated building it stays 2 to 5, as the
        // height is then the long side.
        w = std::max(w, h);
    } else if (kind == kLongBound) {
        h = std::max(w, h);
    }
    // Whatever the shape, no ratio leaves the slider's range.
    w = ClampRatio(w);
    h = ClampRatio(h);
    // SetValue runs the text handler, which stores and posts a changed ratio by itself, so a
    // correction can send posts ahead of the final one. FixedRatio is already updated by then.
    m_ratioWidth->SetValue(wxString::Format(wxS("%d"), w));
    m_ratioHeight->SetValue(wxString::Format(wxS("%d"), h));
    m_settings.RatioWidth = w;
    m_settings.RatioHeight = h;
    UpdateControls();
    PostSettingsChanged();
}

void CMapShapePanel::OnFixedSize(wxCommandEvent&)
{
    // The counterpart of OnFixedRatio: ticking it clears Fixed Ratio, and the sizes are taken from
    // the texts.
    m_settings.FixedSize = m_fixedSize->GetValue();
    if (m_settings.FixedSize)
        m_settings.FixedRatio = false;
    const double u = ReadSize(m_width, m_settings.FixedWidthUnit);
    const double v = ReadSize(m_height, m_settings.FixedHeightUnit);
    // For a bound building, only the short side is raised: unrotated shape 3 at 100 by 300 becomes
    // 150 by 300. These are doubles, so halving keeps the fraction until the truncation below.
    double width = u;
    double height = v;
    const int kind = ConstraintKind();
    if (kind == kHalfBound && !m_buildingRotated)
        width = std::max(u, v / 2);
    else if (kind == kHalfBound)
        height = std::max(v, u / 2);
    else if (kind == kLongBound && !m_buildingRotated)
        width = std::max(u, v);
    else if (kind == kLongBound)
        height = std::max(u, v);
    else {
        // Only unbound shapes get the upper limit, so a width of 1500 accepted on leaving the
        // field becomes 1000 when the box is clicked.
        width = std::clamp(u, kMinSize, kMaxSize);
        height = std::clamp(v, kMinSize, kMaxSize);
    }
    // A building's sides are never below the smallest size either.
    m_settings.FixedWidth = TruncToInt(std::max(width, kMinSize));
    m_settings.FixedHeight = TruncToInt(std::max(height, kMinSize));
    // ChangeValue raises no text event, so the rounded text is not read back into the pixels just
    // stored.
    m_width->ChangeValue(SizeText(m_settings.FixedWidthUnit, m_settings.FixedWidth));
    m_height->ChangeValue(SizeText(m_settings.FixedHeightUnit, m_settings.FixedHeight));
    UpdateControls();
    PostSettingsChanged();
}

// ---- leaving a field -------------------------------------------------------------------------------------

void CMapShapePanel::OnKillFocus(wxFocusEvent& event)
{
    switch (event.GetId()) {
    case ID_SIDES: ValidateSides(); break;
    case ID_RATIO_WIDTH: ValidateRatioWidth(); break;
    case ID_RATIO_HEIGHT: ValidateRatioHeight(); break;
    case ID_WIDTH: ValidateWidth(); break;
    case ID_HEIGHT: ValidateHeight(); break;
    default: break;
    }
    event.Skip();
}

// Leaving a field applies the limits to its text whether or not the text
// was taken while typing (a ratio of 1 is in range, yet too narrow for a
// joined building).
void CMapShapePanel::ValidateSides()
{
    const int typed = ParseFieldNumber(m_sides->GetValue());
    const int value = std::clamp(typed, kMinSides, kMaxSides);
    // Both tests are needed: with 10 stored and 12 typed, the clamped value equals the record, yet
    // the text still has to be rewritten.
    if (value == typed && value == m_settings.PolygonSides)
        return;
    if (value != typed)
        m_sides->ChangeValue(wxString::Format(wxS("%d"), value));
    m_settings.PolygonSides = value;
    PostSettingsChanged();
}

void CMapShapePanel::ValidateRatioWidth()
{
    const int typed = ParseFieldNumber(m_ratioWidth->GetValue());
    int m = typed;
    // The stored height is the fixed partner; only the field being left gives way. For shape 3
    // with a height of 8, a typed 2 becomes 4; rotated, with a height of 3, a typed 10 becomes 6.
    const int h = m_settings.RatioHeight;
    const int kind = ConstraintKind();
    if (kind == kHalfBound)
        m = m_buildingRotated ? std::min(m, 2 * h) : std::max(m, h / 2);
    else if (kind == kLongBound)
        m = m_buildingRotated ? std::min(m, h) : std::max(m, h);
    // Comes after the building rule, whose bound can lie outside the range: half of a height of 1
    // is 0, and twice a height of 8 is 16.
    m = ClampRatio(m);
    if (m == typed && m == m_settings.RatioWidth)
        return;
    if (m != typed)
        m_ratioWidth->ChangeValue(wxString::Format(wxS("%d"), m));
    m_settings.RatioWidth = m;
    PostSettingsChanged();
}

void CMapShapePanel::ValidateRatioHeight()
{
    const int typed = ParseFieldNumber(m_ratioHeight->GetValue());
    int m = typed;
    // Now the width stands and the height gives way. Unrotated, shape 3 with a width of 3 turns a
    // typed 9 into 6, and shape 6 with a width of 4 turns a typed 7 into 4.
    const int w = m_settings.RatioWidth;
    const int kind = ConstraintKind();
    if (kind == kHalfBound)
        m = m_buildingRotated ? std::max(m, w / 2) : std::min(m, 2 * w);
    else if (kind == kLongBound)
        m = m_buildingRotated ? std::max(m, w) : std::min(m, w);
    m = ClampRatio(m);
    if (m == typed && m == m_settings.RatioHeight)
        return;
    if (m != typed)
        m_ratioHeight->ChangeValue(wxString::Format(wxS("%d"), m));
    m_settings.RatioHeight = m;
    PostSettingsChanged();
}

void CMapShapePanel::ValidateWidth()
{
    const double typed = ReadSize(m_width, m_settings.FixedWidthUnit);
    double x = typed;
    // Held as a double so that half of an odd height keeps its fraction: 25 gives a bound of 12.5,
    // which is stored as 12.
    const double h = m_settings.FixedHeight;
    const int kind = ConstraintKind();
    if (kind == kHalfBound)
        x = m_buildingRotated ? std::min(x, 2 * h) : std::max(x, h / 2);
    else if (kind == kLongBound)
        x = m_buildingRotated ? std::min(x, h) : std::max(x, h);
    // No upper bound when leaving the field: a size beyond the slider's
    // range is the user's to type.
    x = std::max(x, kMinSize);
    const int width = TruncToInt(x);
    // The exact comparison works because min and max return one operand unchanged, so x differs
    // from typed only if a limit was applied. A text worth 99.84 pixels over a stored 99 counts as
    // unchanged and is neither rewritten nor posted.
    if (x == typed && width == m_settings.FixedWidth)
        return;
    m_settings.FixedWidth = width;
    // SetValue runs OnWidthText, so the record is stored first: in px the handler then finds
    // nothing new. In another unit, the two-decimal text may read back as slightly different
    // pixels, which the handler stores and posts.
    m_width->SetValue(SizeText(m_settings.FixedWidthUnit, m_settings.FixedWidth));
    PostSettingsChanged();
}

void CMapShapePanel::ValidateHeight()
{
    const double typed = ReadSize(m_height, m_settings.FixedHeightUnit);
    double x = typed;
    // The mirror of ValidateWidth, with the stored width as the fixed partner. For shape 5 with a
    // width of 40, a typed 100 becomes 80; rotated, with a width of 100, a typed 30 becomes 50.
    const double w = m_settings.FixedWidth;
    const int kind = ConstraintKind();
    if (kind == kHalfBound)
        x = m_buildingRotated ? std::max(x, w / 2) : std::min(x, 2 * w);
    else if (kind == kLongBound)
        x = m_buildingRotated ? std::max(x, w) : std::min(x, w);
    // Applied after the building rule, so a height of 4 ends as 10. As for the width, there is no
    // upper limit here.
    x = std::max(x, kMinSize);
    const int height = TruncToInt(x);
    if (x == typed && height == m_settings.FixedHeight)
        return;
    m_settings.FixedHeight = height;
    m_height->SetValue(SizeText(m_settings.FixedHeightUnit, m_settings.FixedHeight));
    PostSettingsChanged();
}
