/*
 * Edits the record of an area item (outline, fills, texture, shadow, shoreline and the like)
 * through collapsible sections. AreaPanel builds and wires the controls without knowing the record
 * type; TAreaPropPanel reads and writes the record, with compile-time flags telling which parts
 * that type has. CreateSections builds the controls, then makes the pickers, then binds the
 * handlers. LoadControls copies the record into the controls under m_loading, which keeps the
 * handlers quiet; a handler takes a copy of a part, changes it, stores it back and sends the
 * change. A value whose valid bit is clear shows as blank or undetermined.
 */
#include "ui/panels/AreaPropPanel.h"

#include "ui/panels/SectionSwitch.h"

#include "items/contour/ContourRegionProperties.h"
#include "items/opening/StructureProperties.h"
#include "items/plot/PlotProperties.h"
#include "items/path/PathProperties.h"
#include "items/pool/PoolProperties.h"
#include "items/pool/ZoneProperties.h"
#include "items/shape/ShapeProperties.h"

#include "ui/ItemPreviewStatic.h"
#include "ui/LineStyleCombo.h"
#include "ui/MainFrameEvents.h"
#include "ui/NumericField.h"
#include "ui/panels/TextureAngleField.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/PanelColours.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <concepts>
#include <cmath>
#include <cwchar>

wxIMPLEMENT_DYNAMIC_CLASS(CBoundaryPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CRegionPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CLakePropPanel, wxPanel);

namespace {

// These serve both as formats for the text shown and as marks of the unit: AddNumber compares a
// row's format with them to choose the slider's suffix. The table below refers to them and does
// not copy them.
const wxString kAreaPercent = wxS("%d%%");
const wxString kAreaPixels = wxS("%d px");
const wxString kAreaPlain = wxS("%d");

// The five line styles of the style lists.
void AppendLineStyles(CLineStyleCombo* combo)
{
    // The position in the list is the style number: the handlers store the selected index in the
    // record and LoadControls selects by it. Reordering the strings would change what stored
    // styles look like in the list.
    for (const wchar_t* style : {L"_______", L"- - - -", L" . . . ", L"-.-.-.-", L"-..-..-"})
        combo->Append(wxString(style));
}

// The angle is a decimal number and is checked against these limits by its own two handlers, not
// by the whole-number path.
constexpr double kAreaAngleMin = 0.0;
constexpr double kAreaAngleMax = 360.0;

// The whole-number fields: range and format (the angle is apart).
struct AreaNumberRow {
    // The section a field belongs to, with kSections for the fields that sit outside the sections,
    // such as the start and end size.
    AreaPanel::Section section;
    int min;
    int max;
    // A reference, so the string it names must outlive the table; the three formats above have
    // static lifetime.
    const wxString& format;
};

// Indexed by AreaPanel::Number, so the rows must keep the order of that enumeration. The ranges
// are the starting limits, which SetLimits can replace for one panel. The row of the texture angle
// (0 to 360) lends only its range: its percent format is not used, because AddNumber, LoadControls
// and the typing handlers pick the angle out first.
const AreaNumberRow kAreaNumbers[AreaPanel::kNumbers] = {
    {AreaPanel::Outline, 1, 10, kAreaPixels},      {AreaPanel::Outline, 1, 100, kAreaPercent},
    {AreaPanel::Shadow, 10, 80, kAreaPixels},      {AreaPanel::Shadow, 1, 100, kAreaPercent},
    {AreaPanel::Texture, 0, 360, kAreaPercent},    {AreaPanel::Texture, 10, 200, kAreaPercent},
    {AreaPanel::Texture, 1, 100, kAreaPercent},    {AreaPanel::SolidFill, 1, 100, kAreaPercent},
    {AreaPanel::SoftEdge, 10, 300, kAreaPixels},   {AreaPanel::CenterLine, 1, 200, kAreaPixels},
    {AreaPanel::CenterLine, 10, 100, kAreaPercent}, {AreaPanel::kSections, 1, 200, kAreaPixels},
    {AreaPanel::Shoreline, 1, 300, kAreaPixels},
    {AreaPanel::Shoreline, 1, 200, kAreaPercent},  {AreaPanel::Shoreline, 1, 100, kAreaPercent},
    {AreaPanel::Shoreline, 1, 10, kAreaPlain},     {AreaPanel::Shoreline, 1, 10, kAreaPixels},
    {AreaPanel::kSections, 1, 40, kAreaPixels},    {AreaPanel::kSections, 1, 40, kAreaPixels},
    {AreaPanel::Shoreline, 1, 5, kAreaPixels},     {AreaPanel::Shoreline, 1, 100, kAreaPercent},
    {AreaPanel::Outline, 10, 200, kAreaPercent},
};

wxString AreaAngleText(double angle, bool degree)
{
    // Two decimals are shown whatever the record holds: 45.678 gives "45.68", or "45.68°" with the
    // sign. The text can therefore differ from the stored angle, which ValidateTextureAngle allows
    // for.
    wxString text = wxString::Format(wxS("%0.2f"), angle);
    if (degree)
        text += wxString(wxUniChar(0xB0));
    return text;
}

// The flags from here on ask the compiler whether a record type has a certain getter. They are
// tested with if constexpr inside templates, where the branch not taken is not instantiated, so
// one function body serves records that lack the part. Renaming a getter in a record turns its
// flag false without a compile error, and the part then drops out of the panel.
template <class R>
constexpr bool kHasShadow = requires(const R& r) { r.GetShadow(); };
template <class R>
constexpr bool kHasSoftEdge = requires(const R& r) { r.GetSoftEdge(); };
template <class R>
constexpr bool kHasCenterLine = requires(const R& r) { r.GetCenterLine(); };
// A river's or stream's widths at its two ends.
template <class R>
constexpr bool kHasEnds = requires(const R& r) { r.GetEndSize(); };
// The road's width of its own, under bit 0x1 of the record.
template <class R>
constexpr bool kHasWidth = requires(const R& r) { r.GetUniformSize(); } && !kHasEnds<R>;
// Widths that the record holds only when the item's own (UniformSize).
template <class R>
constexpr bool kHasUniformSize = requires(const R& r) { r.GetUniformSize(); };
// A river's shorelines along its banks (fields of the record itself).
template <class R>
constexpr bool kHasBanks = requires(const R& r) { r.GetShowShorelines(); };
// A pool's edge: a wall band, which the Outline section edits as its
// "Edge" (its Show, its Size, its fill's colour and opacity), with the
// band's texture and outline in boxes of their own.
template <class R>
constexpr bool kHasWallEdge = requires(const R& r) {
    { r.GetEdge() } -> std::same_as<CWallBandProp>;
};
// A stream's edge carries a texture of its own, and so do a pool's and a
// path's.
template <class R>
constexpr bool kHasEdgeTexture =
    (kHasEnds<R> && kHasSoftEdge<R>) || kHasWallEdge<R> || (kHasWidth<R> && kHasSoftEdge<R>);
// A lake's shoreline (a pool's shore edge is not edited here).
template <class R>
constexpr bool kHasShoreEdge = requires(const R& r) { r.GetShoreEdge(); } && !kHasWallEdge<R> &&
                                !requires(const R& r) { r.GetContourSpacing(); };

// An outline record whose valid bits can be cleared, for the view of a
// pool's edge.
struct OutlineView : COutlineProp {
    using COutlineProp::ClearValid;
};

// The record's outline as the Outline section shows it: a pool's edge band
// seen as one (its texture apart, see EdgeTextureOf).
template <class R>
COutlineProp AreaOutlineOf(const R& r)
{
    // A band has no line colour or opacity of its own to show here: those two come from its solid
    // fill, while Show and Size come from the band.
    if constexpr (kHasWallEdge<R>) {
        const CWallBandProp edge = r.GetEdge();
        const CSolidFillProp fill = edge.GetSolidFill();
        OutlineView line;
        line.SetShow(edge.GetShow());
        line.SetSize(edge.GetSize());
        line.SetColor(fill.GetColor());
        line.SetOpacity(fill.GetOpacity());
        // The values are copied first and the bits of those that the band or its fill holds as not
        // valid are cleared afterwards. If the selected pools differ in opacity, for example,
        // kOpacity is cleared, the field stays blank, and SetAreaOutline does not write an opacity
        // back when the user changes the colour.
        const std::pair<bool, int32_t> bits[] = {{edge.IsValid(CWallBandProp::kShow), COutlineProp::kShow},
                                                 {edge.IsValid(CWallBandProp::kSize), COutlineProp::kSize},
                                                 {fill.IsValid(CSolidFillProp::kColor), COutlineProp::kColor},
                                                 {fill.IsValid(CSolidFillProp::kOpacity), COutlineProp::kOpacity}};
        for (const auto& [valid, bit] : bits)
            if (!valid)
                line.ClearValid(bit);
        // Returned as the plain COutlineProp base; OutlineView adds no data, so the conversion
        // loses nothing.
        return line;
    } else {
        return r.GetOutline();
    }
}

// Writes back what the section set (the values whose bits are set); the
// rest of a pool's edge stays as it was.
template <class R>
void SetAreaOutline(R& r, const COutlineProp& line)
{
    // The parts are local copies: the changes reach the record only through the two setters at the
    // end, the fill into the band first and then the band into the record. The other order would
    // store a band with the old fill.
    if constexpr (kHasWallEdge<R>) {
        CWallBandProp edge = r.GetEdge();
        CSolidFillProp fill = edge.GetSolidFill();
        if (line.IsValid(COutlineProp::kShow))
            edge.SetShowValid(line.GetShow());
        if (line.IsValid(COutlineProp::kSize))
            edge.SetSize(line.GetSize());
        if (line.IsValid(COutlineProp::kColor))
            fill.SetColor(line.GetColor());
        if (line.IsValid(COutlineProp::kOpacity))
            fill.SetOpacity(line.GetOpacity());
        edge.SetSolidFill(fill);
        r.SetEdge(edge);
    } else {
        r.SetOutline(line);
    }
}

// The texture of the edge: a stream's outline's, a pool's band's.
template <class R>
CTextureProp EdgeTextureOf(const R& r)
{
    // Records with a wall band keep the texture in the band, the others in the outline. The
    // function compiles for every record type used here, though the controls that edit this
    // texture are built only where m_parts.edgeTexture is set.
    if constexpr (kHasWallEdge<R>)
        return r.GetEdge().GetTexture();
    else
        return r.GetOutline().GetTexture();
}

template <class R>
void SetEdgeTexture(R& r, const CTextureProp& texture)
{
    // Goes through a copy of the band or outline, so that its other values return to the record as
    // they were.
    if constexpr (kHasWallEdge<R>) {
        CWallBandProp edge = r.GetEdge();
        edge.SetTexture(texture);
        r.SetEdge(edge);
    } else {
        COutlineProp outline = r.GetOutline();
        outline.SetTexture(texture);
        r.SetOutline(outline);
    }
}

// The outline of a pool's edge band (its own Show and colour).
template <class R>
COutlineProp EdgeBandOutlineOf(const R& r)
{
    // Records without a band give a default outline. That lets the handlers compile for them; the
    // box that would show it is built only where m_parts.wallEdge is set.
    if constexpr (kHasWallEdge<R>)
        return r.GetEdge().GetOutline();
    else
        return COutlineProp();
}

template <class R>
void SetEdgeBandOutline(R& r, const COutlineProp& outline)
{
    // Does nothing for a record without a band.
    if constexpr (kHasWallEdge<R>) {
        CWallBandProp edge = r.GetEdge();
        edge.SetOutline(outline);
        r.SetEdge(edge);
    }
}

// The shore edge's sketch texture as a texture record (folder and name), for
// the picker exchange of the frame.
CTextureProp SketchTextureOf(const CShoreEdgeProp& shore)
{
    // Carries only the folder and the name; the other values keep their defaults, and
    // OnTexturePicked takes just these two back.
    CTextureProp texture;
    texture.SetFolder(shore.GetTextureFolder());
    texture.SetName(shore.GetTextureName());
    return texture;
}

// The shore edge's values, the line options those of the outline it holds.
int ShoreNumber(const CShoreEdgeProp& shore, AreaPanel::Number number, bool& valid)
{
    // Reach, scale and levels are fields of the shore edge, while opacity and line size sit one
    // level deeper in its outline. A number that is not the shoreline's comes back as not valid.
    const COutlineProp line = shore.GetOutline();
    switch (number) {
    case AreaPanel::ShoreReach: valid = shore.IsValid(CShoreEdgeProp::kSize); return shore.GetSize();
    case AreaPanel::ShoreScale: valid = shore.IsValid(CShoreEdgeProp::kScale); return shore.GetScale();
    case AreaPanel::ShoreLevels: valid = shore.IsValid(CShoreEdgeProp::kLevel); return shore.GetLevel();
    case AreaPanel::ShoreOpacity: valid = line.IsValid(COutlineProp::kOpacity); return line.GetOpacity();
    case AreaPanel::ShoreLineSize: valid = line.IsValid(COutlineProp::kSize); return line.GetSize();
    default: valid = false; return 0;
    }
}

void SetShoreNumber(CShoreEdgeProp& shore, AreaPanel::Number number, int value)
{
    // The outline is a copy too, so the two cases that change it must also store it in the shore
    // edge. The caller stores the shore edge in the record.
    COutlineProp line = shore.GetOutline();
    switch (number) {
    case AreaPanel::ShoreReach: shore.SetSize(value); break;
    case AreaPanel::ShoreScale: shore.SetScale(value); break;
    case AreaPanel::ShoreLevels: shore.SetLevel(value); break;
    case AreaPanel::ShoreOpacity:
        line.SetOpacity(value);
        shore.SetOutline(line);
        break;
    case AreaPanel::ShoreLineSize:
        line.SetSize(value);
        shore.SetOutline(line);
        break;
    default: break;
    }
}

// One whole number of the record, its valid bit, and its setter.
template <class R>
int NumberValue(const R& r, AreaPanel::Number number, bool& valid)
{
    // A number the record type does not have leaves the switch and ends at the bottom with valid
    // false and 0, so a field for it would stay blank. The value is meant for display only when
    // valid is true.
    switch (number) {
    case AreaPanel::OutlineSize:
        valid = AreaOutlineOf(r).IsValid(COutlineProp::kSize);
        return AreaOutlineOf(r).GetSize();
    case AreaPanel::OutlineOpacity:
        valid = AreaOutlineOf(r).IsValid(COutlineProp::kOpacity);
        return AreaOutlineOf(r).GetOpacity();
    case AreaPanel::ShadowSpread:
    case AreaPanel::ShadowOpacity:
        if constexpr (kHasShadow<R>) {
            // One branch serves both fields of the shadow: the flag picks the valid bit and the
            // value together, so the two cannot fall out of step.
            const bool spread = number == AreaPanel::ShadowSpread;
            valid = r.GetShadow().IsValid(spread ? CShadowProp::kSize : CShadowProp::kOpacity);
            return spread ? r.GetShadow().GetSize() : r.GetShadow().GetOpacity();
        }
        break;
    case AreaPanel::TextureScale:
        valid = r.GetTexture().IsValid(CTextureProp::kScale);
        return r.GetTexture().GetScale();
    case AreaPanel::TextureOpacity:
        valid = r.GetTexture().IsValid(CTextureProp::kOpacity);
        return r.GetTexture().GetOpacity();
    case AreaPanel::SolidFillOpacity:
        valid = r.GetSolidFill().IsValid(CSolidFillProp::kOpacity);
        return r.GetSolidFill().GetOpacity();
    case AreaPanel::SoftEdgeSpread:
        if constexpr (kHasSoftEdge<R>) {
            valid = r.GetSoftEdge().IsValid(CSoftEdgeProp::kSize);
            return r.GetSoftEdge().GetSize();
        }
        break;
    case AreaPanel::CenterLineSize:
    case AreaPanel::CenterLineOpacity:
        if constexpr (kHasCenterLine<R>) {
            const bool size = number == AreaPanel::CenterLineSize;
            valid = r.GetCenterLine().IsValid(size ? COutlineProp::kSize : COutlineProp::kOpacity);
            return size ? r.GetCenterLine().GetSize() : r.GetCenterLine().GetOpacity();
        }
        break;
    case AreaPanel::Width:
        if constexpr (kHasWidth<R>) {
            valid = r.IsValid(R::kSize);
            return r.GetSize();
        }
        break;
    case AreaPanel::ShoreReach:
    case AreaPanel::ShoreScale:
    case AreaPanel::ShoreOpacity:
    case AreaPanel::ShoreLevels:
    case AreaPanel::ShoreLineSize:
        if constexpr (kHasShoreEdge<R>)
            return ShoreNumber(r.GetShoreEdge(), number, valid);
        break;
    case AreaPanel::StartSize:
        // A river keeps its start width in the record's plain size, a stream in a start size of
        // its own. The banks are tested first because a river passes the kHasEnds test as well.
        if constexpr (kHasBanks<R>) {
            valid = r.IsValid(R::kSize);
            return r.GetSize();
        } else if constexpr (kHasEnds<R>) {
            valid = r.IsValid(R::kStartSize);
            return r.GetStartSize();
        }
        break;
    case AreaPanel::EndSize:
        if constexpr (kHasEnds<R>) {
            valid = r.IsValid(R::kEndSize);
            return r.GetEndSize();
        }
        break;
    case AreaPanel::BankSize:
        if constexpr (kHasBanks<R>) {
            valid = r.IsValid(R::kShorelizeSize);
            return r.GetShorelizeSize();
        }
        break;
    case AreaPanel::BankOpacity:
        if constexpr (kHasBanks<R>) {
            valid = r.IsValid(R::kShorelineOpacity);
            return r.GetShorelineOpacity();
        }
        break;
    case AreaPanel::EdgeTextureScale:
        // Not behind a flag, because EdgeTextureOf has an answer for every record type, from the
        // wall band or from the outline.
        valid = EdgeTextureOf(r).IsValid(CTextureProp::kScale);
        return EdgeTextureOf(r).GetScale();
    default:
        break;
    }
    valid = false;
    return 0;
}

template <class R>
void SetNumber(R& r, AreaPanel::Number number, int value)
{
    // The mirror of NumberValue: each case takes a copy of the part, sets one value and stores the
    // part back. A number the record type lacks changes nothing. The value is not checked here;
    // the callers have held it to the field's limits.
    switch (number) {
    case AreaPanel::OutlineSize:
    case AreaPanel::OutlineOpacity: {
        COutlineProp outline = AreaOutlineOf(r);
        if (number == AreaPanel::OutlineSize)
            outline.SetSize(value);
        else
            outline.SetOpacity(value);
        // For a pool this lands in the edge band and its fill, not in an outline.
        SetAreaOutline(r, outline);
        break;
    }
    case AreaPanel::ShadowSpread:
    case AreaPanel::ShadowOpacity:
        if constexpr (kHasShadow<R>) {
            CShadowProp shadow = r.GetShadow();
            if (number == AreaPanel::ShadowSpread)
                shadow.SetSize(value);
            else
                shadow.SetOpacity(value);
            r.SetShadow(shadow);
        }
        break;
    case AreaPanel::TextureScale:
    case AreaPanel::TextureOpacity: {
        CTextureProp texture = r.GetTexture();
        if (number == AreaPanel::TextureScale)
            texture.SetScale(value);
        else
            texture.SetOpacity(value);
        r.SetTexture(texture);
        break;
    }
    case AreaPanel::SolidFillOpacity: {
        CSolidFillProp fill = r.GetSolidFill();
        fill.SetOpacity(value);
        r.SetSolidFill(fill);
        break;
    }
    case AreaPanel::SoftEdgeSpread:
        if constexpr (kHasSoftEdge<R>) {
            CSoftEdgeProp edge = r.GetSoftEdge();
            edge.SetSize(value);
            r.SetSoftEdge(edge);
        }
        break;
    case AreaPanel::CenterLineSize:
    case AreaPanel::CenterLineOpacity:
        if constexpr (kHasCenterLine<R>) {
            COutlineProp line = r.GetCenterLine();
            if (number == AreaPanel::CenterLineSize)
                line.SetSize(value);
            else
                line.SetOpacity(value);
            r.SetCenterLine(line);
        }
        break;
    case AreaPanel::Width:
        if constexpr (kHasWidth<R>)
            r.SetSize(value);
        break;
    case AreaPanel::ShoreReach:
    case AreaPanel::ShoreScale:
    case AreaPanel::ShoreOpacity:
    case AreaPanel::ShoreLevels:
    case AreaPanel::ShoreLineSize:
        if constexpr (kHasShoreEdge<R>) {
            CShoreEdgeProp shore = r.GetShoreEdge();
            SetShoreNumber(shore, number, value);
            r.SetShoreEdge(shore);
        }
        break;
    case AreaPanel::StartSize:
        // The same order of tests as in NumberValue, so that a river's start width is written
        // where it is read.
        if constexpr (kHasBanks<R>)
            r.SetSize(value);
        else if constexpr (kHasEnds<R>)
            r.SetStartSize(value);
        break;
    case AreaPanel::EndSize:
        if constexpr (kHasEnds<R>)
            r.SetEndSize(value);
        break;
    case AreaPanel::BankSize:
        if constexpr (kHasBanks<R>)
            r.SetShorelizeSize(value);
        break;
    case AreaPanel::BankOpacity:
        if constexpr (kHasBanks<R>)
            r.SetShorelineOpacity(value);
        break;
    case AreaPanel::EdgeTextureScale: {
        CTextureProp texture = EdgeTextureOf(r);
        texture.SetScale(value);
        SetEdgeTexture(r, texture);
        break;
    }
    default:
        break;
    }
}

// The angle a text stands for: its leading decimal number, 0.0 for a text
// that does not begin with one; false for a number that is not finite.
bool ReadAreaAngle(const wxString& text, double& angle)
{
    // The wide string is kept in a local because end points into it. "45.5°" reads as 45.5, since
    // the reading stops at the sign; "abc" and an empty text leave end at the start and give 0.0;
    // "inf" and "1e999" are not finite and are refused, with angle left untouched.
    const std::wstring wide = text.ToStdWstring();
    wchar_t* end = nullptr;
    const double read = std::wcstod(wide.c_str(), &end);
    if (end == wide.c_str()) {
        angle = 0.0;
        return true;
    }
    if (!std::isfinite(read))
        return false;
    angle = read;
    return true;
}

}  // namespace

AreaPanel::AreaPanel(CPropertyPanel& panel, std::initializer_list<Section> order, bool oneFillStaysOn, Parts parts)
    : m_panel(panel), m_parts(parts), m_order(order), m_oneFillStaysOn(oneFillStaysOn),
      m_pixelsWrittenOut(parts.pixelsWrittenOut)
{
    // The limits start as a copy of the table's, so a panel can change its own without touching
    // those of other panels.
    for (int n = 0; n < kNumbers; ++n)
        m_limits[size_t(n)] = {kAreaNumbers[n].min, kAreaNumbers[n].max};
}

// Turns what the compiler knows of the record type into plain flags, which AreaPanel can test at
// run time although it is no template. Parts is filled by position: edge texture, wall edge, shore
// edge, and whether pixels are written "px". The order must follow the members of the struct.
template <class Record>
TAreaPropPanel<Record>::TAreaPropPanel(std::initializer_list<Section> order, bool oneFillStaysOn)
    : AreaPanel(*this, order, oneFillStaysOn,
                Parts{kHasEdgeTexture<Record>, kHasWallEdge<Record>, kHasShoreEdge<Record>,
                      kHasShoreEdge<Record> || kHasEnds<Record>})
{
}

void AreaPanel::SetLimits(Number number, int min, int max)
{
    // Only the stored limits change. A slider takes its range from them when AddNumber makes it,
    // so a call after the sections are built moves the typing limits but not the slider's.
    m_limits[number] = {min, max};
}

CNumberRange AreaPanel::RangeOf(Number number) const
{
    // The limits are the panel's current ones, the format is the table's. Both the check while
    // typing and the one on leaving a field go through here, so they agree on the range.
    return CNumberRange{m_limits[number].first, m_limits[number].second, kAreaNumbers[number].format, _("Quillmere"),
                        wxOK};
}

// ---- building ------------------------------------------------------------------------

wxWindow* AreaPanel::AddSection(wxBoxSizer* top, Section section, const wxString& title)
{
    // The header takes its id before the controls inside it take theirs. That id is how
    // OnSectionCheck finds the section again.
    auto* sleak = new wxCollapsibleSleak(&m_panel, NextId(), title, wxDefaultPosition, wxDefaultSize,
                                         wxTAB_TRAVERSAL | wxNO_BORDER);
    // The boundary's outline is always drawn: its header has no box.
    sleak->ShowCheckBox(section != Outline || m_oneFillStaysOn || m_outlineSwitched);
    top->Add(sleak, 0, wxEXPAND | wxALL, 5);
    m_sections[section] = sleak;
    // The controls of the section must be children of this pane: EnableSection reaches them by
    // walking its children.
    return sleak->GetPane();
}

wxComboSlider* AreaPanel::AddNumber(wxWindow* pane, Number number, int width)
{
    auto* slider =
        new wxComboSlider(pane, NextId(), wxEmptyString, wxDefaultPosition, wxSize(m_panel.FromDIP(width), -1));
    // The text stays empty here; LoadControls writes the value once a record is shown.
    const AreaNumberRow& row = kAreaNumbers[number];
    slider->SetRange(m_limits[number].first, m_limits[number].second);
    // The lake panel writes its pixels out.
    const wxString pixels = m_pixelsWrittenOut ? wxS("px") : wxS("p");
    // The angle is asked for first because its row in the table has the percent format. A level
    // count has no suffix, and whatever is left counts pixels, marked "px" or "p".
    slider->SetSuffix(number == TextureAngle        ? wxString(wxUniChar(0xB0))
                      : row.format == kAreaPercent ? wxString(wxS("%"))
                      : row.format == kAreaPlain   ? wxString()
                                                   : pixels);
    // Kept by number, so that a null entry tells the other methods that this panel has no such
    // field.
    m_numbers[number] = slider;
    return slider;
}

wxSizer* AreaPanel::AddEndSizesRow()
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    // Two pairs, one to a row where the pane is narrow.
    auto* row = new wxFlexGridSizer(4, 0, 0);
    // The labels and fields are children of the panel itself, above or between the sections, and
    // not of a section's pane.
    row->Add(new wxStaticText(&m_panel, wxID_STATIC, _("Start Size")), 0, centred, 5);
    wxComboSlider* start = AddNumber(&m_panel, StartSize, 68);
    row->Add(start, 0, centred, 5);
    m_endSizeLabel = new wxStaticText(&m_panel, wxID_STATIC, _("End Size"));
    row->Add(m_endSizeLabel, 0, centred, 5);
    wxComboSlider* end = AddNumber(&m_panel, EndSize, 68);
    row->Add(end, 0, centred, 5);
    // The End Size label is listed with its field, so that EnableWithLabel can grey both together.
    m_labels.emplace_back(end, m_endSizeLabel);
    // EnableSection cannot reach fields outside a pane, so they are registered as the panel's own
    // controls, which are locked and unlocked apart from the sections.
    for (wxWindow* control : {static_cast<wxWindow*>(start), static_cast<wxWindow*>(end)})
        AddOwnControl(control);
    return row;
}

CLineStyleCombo* AreaPanel::AddStyleCombo(wxWindow* parent, Section section)
{
    auto* combo = new CLineStyleCombo(parent, NextId());
    combo->SetInitialSize(wxSize(m_panel.FromDIP(70), -1));
    AppendLineStyles(combo);
    // Kept by section: OnStyle looks through this array to learn which part of the record a chosen
    // style belongs to.
    m_styles[section] = combo;
    return combo;
}

void AreaPanel::BuildSections(wxBoxSizer* top)
{
    // The ids go on from the Name field's, or from those of the rows a
    // panel built on this one put before the sections.
    if (m_nextId == 0)
        m_nextId = m_panel.GetId() + 4;
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;
    // With m_staticLabels a label takes the common static id and uses up no number of the
    // sequence; otherwise it takes the next one. The setting thus shifts the ids of the controls
    // that follow, and must be made before the sections are built.
    auto label = [this](wxWindow* parent, const wxString& text) {
        return new wxStaticText(parent, m_staticLabels ? wxWindowID(wxID_STATIC) : NextId(), text);
    };
    // A Blend Mode label: a number of the sequence in every case.
    auto blendLabel = [this](wxWindow* parent) {
        // The number is taken before the choice, so the controls after the label keep their ids
        // even where m_blendLabelId replaces it.
        const wxWindowID id = NextId();
        return new wxStaticText(parent, m_staticLabels && m_blendLabelId ? m_blendLabelId : id, _("Blend Mode"));
    };
    auto boxId = [this] { return m_staticLabels ? wxWindowID(wxID_STATIC) : NextId(); };
    // An empty cell. The grids have five columns, so one row is label, control, gap, label,
    // control, and a row that ends early must be filled up with gaps or the next label would slip
    // into it.
    auto gap = [](wxSizer* sizer) { sizer->Add(1, 5, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5); };
    // The picker starts without a valid colour and gets one from LoadControls. It is made with the
    // panel's current theme and colour; later changes reach it through SetButtonsTheme and
    // SetButtonsColor.
    auto colour = [this](wxWindow* pane, Section section) {
        m_colours[section] = new wxColourPickerInvalidCtrl(m_panel.GetAppTheme(), m_panel.GetAppColor(), pane, NextId(),
                                                           wxColour(), wxDefaultPosition,
                                                           m_panel.FromDIP(wxSize(55, 26)));
        return m_colours[section];
    };
    // A label and its control into a sizer of the parent's, the label kept
    // as the control's.
    auto labelled = [&](wxWindow* parent, wxSizer* sizer, const wxString& text, auto make, bool ownId = true) {
        // The label is made before the control, so its id comes first in the sequence. With ownId
        // false it takes the static id and no number. The make function must create the control as
        // a child of the same parent, or the sizer would hold a window from elsewhere.
        wxStaticText* shown = ownId ? label(parent, text) : new wxStaticText(parent, wxID_STATIC, text);
        sizer->Add(shown, 0, centred, border);
        wxWindow* control = make();
        sizer->Add(control, 0, centred, border);
        // Remembers the pairing for GetLabelOf, through which a rule that greys a control greys
        // its label too.
        m_labels.emplace_back(control, shown);
    };
    // Takes the parent from the sizer, which knows its window only after SetSizer. The cases below
    // that use this therefore set the sizer on the pane before they add a row.
    auto pair = [&](wxSizer* sizer, const wxString& text, auto make) {
        labelled(sizer->GetContainingWindow(), sizer, text, make);
    };

    // The order given to the constructor sets both the place of a section on the panel and the ids
    // of its controls.
    for (Section section : m_order) {
        wxWindow* pane = nullptr;
        switch (section) {
        case Outline:
        case CenterLine: {
            // An outline and a road's centre line: the same rows.
            const bool outline = section == Outline;
            const wxString title = !outline ? _("Center Line") : m_outlineTitle.empty() ? _("Outline") : m_outlineTitle;
            pane = AddSection(top, section, title);
            auto* box = new wxBoxSizer(wxVERTICAL);
            pane->SetSizer(box);
            auto* grid = new wxFlexGridSizer(5, 0, 0);
            box->Add(grid, 0, 0, 0);
            auto cell = [&](const wxString& text, auto make) { labelled(pane, grid, text, make); };
            cell(_("Color"), [&] { return colour(pane, section); });
            gap(grid);
            // Without a style list two gaps fill the fourth and fifth cell, so that Size still
            // opens the second row.
            if (m_hasOutlineStyle || !outline) {
                cell(_("Style"), [&] { return AddStyleCombo(pane, section); });
            } else {
                gap(grid);
                gap(grid);
            }
            cell(_("Size"), [&] { return AddNumber(pane, outline ? OutlineSize : CenterLineSize); });
            gap(grid);
            cell(_("Opacity"), [&] { return AddNumber(pane, outline ? OutlineOpacity : CenterLineOpacity); });
            // Only the outline can have these boxes; a centre line ends after the Opacity field.
            if (outline && m_parts.edgeTexture) {
                // The edge's own texture, switched by its "Show" box.
                m_edgeTextureBox = new wxStaticBox(pane, boxId(), _("Texture"));
                auto* edge = new wxStaticBoxSizer(m_edgeTextureBox, wxVERTICAL);
                m_edgeTextureShow = new wxCheckBox(m_edgeTextureBox, NextId(), _("Show"), wxDefaultPosition,
                                                   wxDefaultSize, wxCHK_3STATE);
                m_edgeTextureShow->Set3StateValue(wxCHK_UNCHECKED);
                edge->Add(m_edgeTextureShow, 0, 0, 0);
                auto* edgeGrid = new wxFlexGridSizer(5, 0, 0);
                auto edgeCell = [&](const wxString& text, auto make) {
                    // The labels in the box take the static id and no number of the sequence.
                    labelled(m_edgeTextureBox, edgeGrid, text, make, false);
                };
                edgeCell(_("Texture"), [&] {
                    // The sample, the picker and the slider are children of the box, not of the
                    // pane, so EnableSection does not reach them one by one; ApplyEdgeTextureRule
                    // looks after them.
                    m_edgeSample = new CTextureSample(m_edgeTextureBox, NextId(), wxDefaultPosition,
                                                      m_panel.FromDIP(wxSize(55, 20)));
                    return m_edgeSample;
                });
                gap(edgeGrid);
                edgeCell(_("Color"), [&] {
                    m_edgeTextureColour = new wxColourPickerInvalidCtrl(
                        m_panel.GetAppTheme(), m_panel.GetAppColor(), m_edgeTextureBox, NextId(), wxColour(),
                        wxDefaultPosition, m_panel.FromDIP(wxSize(55, 26)));
                    return m_edgeTextureColour;
                });
                edgeCell(_("Scale"), [&] { return AddNumber(m_edgeTextureBox, EdgeTextureScale); });
                edge->Add(edgeGrid, 0, 0, 0);
                auto* blendRow = new wxBoxSizer(wxHORIZONTAL);
                // The edge's Blend Mode label counts in the sequence only
                // where plain labels take the static id.
                wxStaticText* edgeBlendLabel = m_staticLabels
                                                   ? blendLabel(m_edgeTextureBox)
                                                   : new wxStaticText(m_edgeTextureBox, wxID_STATIC, _("Blend Mode"));
                blendRow->Add(edgeBlendLabel, 0, centred, border);
                m_edgeBlendMode =
                    new wxChoice(m_edgeTextureBox, NextId(), wxDefaultPosition, wxSize(m_panel.FromDIP(70), -1));
                blendRow->Add(m_edgeBlendMode, 0, centred, border);
                m_labels.emplace_back(m_edgeBlendMode, edgeBlendLabel);
                edge->Add(blendRow, 0, wxEXPAND | wxTOP | wxBOTTOM, border);
                box->Add(edge, 0, wxEXPAND | wxALL, border);
            }
            if (outline && m_parts.wallEdge) {
                // The outline of a pool's edge band, switched by its "Show".
                m_edgeOutlineBox = new wxStaticBox(pane, boxId(), _("Outline"));
                auto* lines = new wxStaticBoxSizer(m_edgeOutlineBox, wxVERTICAL);
                m_edgeOutlineShow = new wxCheckBox(m_edgeOutlineBox, NextId(), _("Show"), wxDefaultPosition,
                                                   wxDefaultSize, wxCHK_3STATE);
                m_edgeOutlineShow->Set3StateValue(wxCHK_UNCHECKED);
                lines->Add(m_edgeOutlineShow, 0, 0, 0);
                auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
                labelled(m_edgeOutlineBox, colourRow, _("Color"), [&] {
                    m_edgeOutlineColour = new wxColourPickerInvalidCtrl(
                        m_panel.GetAppTheme(), m_panel.GetAppColor(), m_edgeOutlineBox, NextId(), wxColour(),
                        wxDefaultPosition, m_panel.FromDIP(wxSize(55, 26)));
                    return m_edgeOutlineColour;
                }, false);
                lines->Add(colourRow, 0, 0, 0);
                box->Add(lines, 0, wxEXPAND | wxALL, border);
            }
            // Gives the pane the least size its content needs; this is done after the last row has
            // been added.
            box->SetSizeHints(pane);
            break;
        }
        case Shadow: {
            pane = AddSection(top, Shadow, _("Shadow"));
            auto* grid = new wxFlexGridSizer(5, 0, 0);
            pane->SetSizer(grid);
            pair(grid, _("Color"), [&] { return colour(pane, Shadow); });
            // Three gaps complete the first row, since the colour has nothing beside it; Spread
            // and Opacity then share the second.
            gap(grid);
            gap(grid);
            gap(grid);
            pair(grid, _("Spread"), [&] { return AddNumber(pane, ShadowSpread); });
            gap(grid);
            pair(grid, _("Opacity"), [&] { return AddNumber(pane, ShadowOpacity); });
            grid->SetSizeHints(pane);
            break;
        }
        case Texture: {
            pane = AddSection(top, Texture, _("Texture"));
            auto* box = new wxBoxSizer(wxVERTICAL);
            pane->SetSizer(box);
            auto* grid = new wxFlexGridSizer(5, 0, 0);
            box->Add(grid, 0, 0, 0);
            // The grid's cells belong to the pane.
            auto cell = [&](const wxString& text, auto make) { labelled(pane, grid, text, make); };
            cell(_("Texture"), [&] {
                m_textureSample = new CTextureSample(pane, NextId(), wxDefaultPosition, m_panel.FromDIP(wxSize(55, 20)));
                return m_textureSample;
            });
            gap(grid);
            cell(_("Color"), [&] { return colour(pane, Texture); });
            // With an angle the second row is Angle and Scale and Opacity goes below; without one
            // Scale and Opacity share the second row. The gap stands in the third cell in both
            // cases.
            if (m_hasTextureAngle) {
                cell(_("Angle"), [&] { return AddNumber(pane, TextureAngle, 73); });
                gap(grid);
                cell(_("Scale"), [&] { return AddNumber(pane, TextureScale); });
                cell(_("Opacity"), [&] { return AddNumber(pane, TextureOpacity); });
            } else {
                cell(_("Scale"), [&] { return AddNumber(pane, TextureScale); });
                gap(grid);
                cell(_("Opacity"), [&] { return AddNumber(pane, TextureOpacity); });
            }
            auto* blendRow = new wxBoxSizer(wxHORIZONTAL);
            blendRow->Add(blendLabel(pane), 0, centred, border);
            m_blendMode = new wxChoice(pane, NextId(), wxDefaultPosition, wxSize(m_panel.FromDIP(70), -1));
            blendRow->Add(m_blendMode, 0, centred, border);
            box->Add(blendRow, 0, wxEXPAND | wxTOP | wxBOTTOM, border);
            box->SetSizeHints(pane);
            break;
        }
        case Shoreline: {
            pane = AddSection(top, Shoreline, _("Shoreline"));
            // The sizer and the fields differ by the kind of record: one with a shore edge gets
            // the full set further down, one with banks gets just colour, size and opacity here
            // and leaves the switch.
            if (!m_parts.shoreEdge) {
                // A river's shorelines along its banks.
                auto* grid = new wxFlexGridSizer(5, 0, 0);
                pane->SetSizer(grid);
                pair(grid, _("Color"), [&] { return colour(pane, Shoreline); });
                gap(grid);
                gap(grid);
                gap(grid);
                pair(grid, _("Size"), [&] { return AddNumber(pane, BankSize); });
                gap(grid);
                pair(grid, _("Opacity"), [&] { return AddNumber(pane, BankOpacity); });
                grid->SetSizeHints(pane);
                break;
            }
            auto* box = new wxBoxSizer(wxVERTICAL);
            pane->SetSizer(box);
            auto* grid = new wxFlexGridSizer(5, 0, 0);
            box->Add(grid, 0, 0, 0);
            auto cell = [&](const wxString& text, auto make) { labelled(pane, grid, text, make); };
            // The rows are Type and Color, Reach and Scale, Opacity and Levels, then Sketch alone.
            cell(_("Type"), [&] {
                m_shoreType = new wxChoice(pane, NextId(), wxDefaultPosition, wxSize(m_panel.FromDIP(60), -1));
                return m_shoreType;
            });
            gap(grid);
            cell(_("Color"), [&] { return colour(pane, Shoreline); });
            cell(_("Reach"), [&] { return AddNumber(pane, ShoreReach, 73); });
            gap(grid);
            cell(_("Scale"), [&] { return AddNumber(pane, ShoreScale); });
            cell(_("Opacity"), [&] { return AddNumber(pane, ShoreOpacity); });
            gap(grid);
            cell(_("Levels"), [&] { return AddNumber(pane, ShoreLevels); });
            cell(_("Sketch"), [&] {
                m_sketchSample = new CTextureSample(pane, NextId(), wxDefaultPosition, m_panel.FromDIP(wxSize(55, 20)));
                return m_sketchSample;
            });
            // A static box of its own lets ApplyShorelineRules switch the line controls as a
            // group.
            m_lineOptions = new wxStaticBox(pane, NextId(), _("Line Options"));
            auto* lines = new wxStaticBoxSizer(m_lineOptions, wxVERTICAL);
            auto* lineRow = new wxBoxSizer(wxHORIZONTAL);
            labelled(m_lineOptions, lineRow, _("Style"), [&] {
                // Made here and not by AddStyleCombo, which would enter it in m_styles, where
                // OnStyle would take it for a section's style. It has its own handler, and its
                // entries are added in FinishSections.
                m_shoreLineStyle = new CLineStyleCombo(m_lineOptions, NextId());
                m_shoreLineStyle->SetInitialSize(wxSize(m_panel.FromDIP(70), -1));
                return m_shoreLineStyle;
            }, false);
            gap(lineRow);
            labelled(m_lineOptions, lineRow, _("Size"), [&] { return AddNumber(m_lineOptions, ShoreLineSize); }, false);
            lines->Add(lineRow, 0, 0, 0);
            // Both boxes can show a third state, for selected items that differ in the setting.
            m_progressiveFade = new wxCheckBox(m_lineOptions, NextId(), _("Progressive Fade"), wxDefaultPosition,
                                               wxDefaultSize, wxCHK_3STATE);
            m_progressiveDash = new wxCheckBox(m_lineOptions, NextId(), _("Progressive Dash"), wxDefaultPosition,
                                               wxDefaultSize, wxCHK_3STATE);
            lines->Add(m_progressiveFade, 0, wxALL, border);
            lines->Add(m_progressiveDash, 0, wxALL, border);
            box->Add(lines, 0, wxEXPAND | wxALL, border);
            box->SetSizeHints(pane);
            break;
        }
        case SolidFill: {
            pane = AddSection(top, SolidFill, _("Solid Fill"));
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            pane->SetSizer(row);
            pair(row, _("Color"), [&] { return colour(pane, SolidFill); });
            gap(row);
            pair(row, _("Opacity"), [&] { return AddNumber(pane, SolidFillOpacity); });
            row->SetSizeHints(pane);
            break;
        }
        case SoftEdge: {
            pane = AddSection(top, SoftEdge, _("Soft Edge"));
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            pane->SetSizer(row);
            pair(row, _("Spread"), [&] { return AddNumber(pane, SoftEdgeSpread, 73); });
            row->SetSizeHints(pane);
            break;
        }
        // A section without a case gets no controls, and its entry in m_sections stays null.
        default:
            break;
        }
        // Runs right after a section is in the sizer, so rows added by this call come below it and
        // above the next one.
        CreateSectionAfter(top, section);
    }
}

template <class Record>
void TAreaPropPanel<Record>::CreateSections(wxBoxSizer* top)
{
    // The controls must exist first: whether the edge and sketch pickers are made is read from
    // m_edgeTextureShow and m_shoreType, which BuildSections sets.
    BuildSections(top);
    m_picker = this->CreateTexturePicker();
    if (m_edgeTextureShow)
        m_edgePicker = this->CreateTexturePicker();
    if (m_shoreType)
        m_sketchPicker = this->CreateTexturePicker();
    FinishSections(this->m_textureSets);
    // Shows the style of the record held so far; LoadControls sets it again for a record that is
    // shown later.
    if (m_styles[Outline])
        m_styles[Outline]->SetSelection(AreaOutlineOf(this->m_properties).GetStyle());
    // Bound to each field itself, because focus events do not travel up to the panel as text
    // events do.
    for (wxComboSlider* field : m_numbers)
        if (field)
            field->Bind(wxEVT_KILL_FOCUS, &TAreaPropPanel::OnFieldKillFocus, this);
}

void AreaPanel::FinishSections(const CPropertyPanel::TextureSets* sets)
{
    // The texture sample and the blend list are used here without a test, so the order given to
    // the constructor must contain the Texture section.
    m_textureSample->SetFlag(true);
    m_textureSample->SetTextureSets(sets);
    if (CItemPreviewStatic* preview = m_panel.GetPreview())
        preview->SetBackgroundColor(0xFFFFFF);
    // The position in the list is the blend mode number that OnBlendMode stores and LoadControls
    // selects; the edge's list below must keep the same order.
    m_blendMode->Append(_("Multiply"));
    m_blendMode->Append(_("Additive"));
    m_blendMode->Append(_("Alpha"));
    if (m_edgeTextureShow) {
        m_edgeSample->SetFlag(true);
        m_edgeSample->SetTextureSets(sets);
        m_edgeBlendMode->Append(_("Multiply"));
        m_edgeBlendMode->Append(_("Additive"));
        m_edgeBlendMode->Append(_("Alpha"));
        // The handlers are bound on the panel by control id: command events climb from the
        // section's pane to it. The pointers name AreaPanel's virtual handlers, and the versions
        // for the record type run. Both "Show" boxes share one handler, which tells them apart by
        // id.
        m_panel.Bind(wxEVT_CHECKBOX, &AreaPanel::OnEdgeBoxShow, this, m_edgeTextureShow->GetId());
        m_panel.Bind(wxEVT_BUTTON, &AreaPanel::OnEdgeTextureSample, this, m_edgeSample->GetId());
        m_panel.Bind(wxEVT_CHOICE, &AreaPanel::OnEdgeBlendMode, this, m_edgeBlendMode->GetId());
        m_panel.Bind(wxEVT_COLOURPICKER_CHANGED, &AreaPanel::OnColour, this, m_edgeTextureColour->GetId());
    }
    if (m_edgeOutlineShow) {
        m_panel.Bind(wxEVT_CHECKBOX, &AreaPanel::OnEdgeBoxShow, this, m_edgeOutlineShow->GetId());
        m_panel.Bind(wxEVT_COLOURPICKER_CHANGED, &AreaPanel::OnColour, this, m_edgeOutlineColour->GetId());
    }
    if (m_shoreType) {
        m_sketchSample->SetFlag(true);
        m_sketchSample->SetTextureSets(sets);
        // The position is the shoreline type that OnShorelineType stores in the record, so the
        // order of these names is part of the data's meaning.
        for (const wxString& type : {_("Outline"), _("Shade"), _("Shadeline"), _("Sketch"), _("Stroke")})
            m_shoreType->Append(type);
        AppendLineStyles(m_shoreLineStyle);
        m_shoreLineStyle->SetSelection(0);
        m_panel.Bind(wxEVT_CHOICE, &AreaPanel::OnShorelineType, this, m_shoreType->GetId());
        m_panel.Bind(wxEVT_COMBOBOX, &AreaPanel::OnShoreLineStyle, this, m_shoreLineStyle->GetId());
        m_panel.Bind(wxEVT_CHECKBOX, &AreaPanel::OnProgressive, this, m_progressiveFade->GetId());
        m_panel.Bind(wxEVT_CHECKBOX, &AreaPanel::OnProgressive, this, m_progressiveDash->GetId());
        m_panel.Bind(wxEVT_BUTTON, &AreaPanel::OnSketchSample, this, m_sketchSample->GetId());
    }

    // Entries are null for the fields a panel does not have, here and in the loops below.
    for (wxComboSlider* field : m_numbers) {
        if (!field)
            continue;
        // The angle is a decimal number, so it cannot go through the whole-number handler.
        if (field == m_numbers[TextureAngle])
            m_panel.Bind(wxEVT_TEXT, &AreaPanel::OnAngleText, this, field->GetId());
        else
            m_panel.Bind(wxEVT_TEXT, &AreaPanel::OnAreaNumberText, this, field->GetId());
    }
    for (wxColourPickerInvalidCtrl* button : m_colours)
        if (button)
            m_panel.Bind(wxEVT_COLOURPICKER_CHANGED, &AreaPanel::OnColour, this, button->GetId());
    for (CLineStyleCombo* combo : m_styles)
        if (combo)
            m_panel.Bind(wxEVT_COMBOBOX, &AreaPanel::OnStyle, this, combo->GetId());
    m_panel.Bind(wxEVT_CHOICE, &AreaPanel::OnBlendMode, this, m_blendMode->GetId());
    // A click on a section's box arrives as a button event with the section's id.
    for (wxCollapsibleSleak* section : m_sections)
        if (section)
            m_panel.Bind(wxEVT_BUTTON, &AreaPanel::OnSectionCheck, this, section->GetId());
    m_panel.Bind(wxEVT_BUTTON, &AreaPanel::OnTextureSample, this, m_textureSample->GetId());
    // Bound without an id, so an answer from whichever picker ends up in the same handler, which
    // has to find out whose it is.
    m_panel.Bind(TexturePickedEvent, &AreaPanel::OnTexturePicked, this);
}

// ---- the pane's calls -----------------------------------------------------------------

template <class Record>
void TAreaPropPanel<Record>::CollapseUncheckedSections()
{
    CollapseSections();
}

// An undetermined section stays open, so that a selection with mixed settings is not hidden from
// the user.
void AreaPanel::CollapseSections()
{
    // The boundary's Outline has no box: it counts as unchecked.
    for (Section section : m_order)
        if (m_sections[section] && (m_sections[section]->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED ||
                                    !m_sections[section]->IsCheckBoxShown()))
            m_sections[section]->Collapse(true);
}

template <class Record>
void TAreaPropPanel<Record>::SetAppTheme(int theme)
{
    // The base class goes first, then the colour buttons, which were given the old theme when they
    // were made.
    CPropertyPanel::SetAppTheme(theme);
    SetButtonsTheme(theme);
}

void AreaPanel::SetButtonsTheme(int theme)
{
    for (wxColourPickerInvalidCtrl* button : m_colours)
        if (button)
            button->SetAppTheme(theme);
    // The two pickers of the edge boxes are not in m_colours, which has one place to a section,
    // and need calls of their own. They are null where the record has no such box.
    if (m_edgeTextureColour)
        m_edgeTextureColour->SetAppTheme(theme);
    if (m_edgeOutlineColour)
        m_edgeOutlineColour->SetAppTheme(theme);
}

template <class Record>
void TAreaPropPanel<Record>::SetAppColor(int color)
{
    // The same path as the theme: the panel first, then its colour buttons.
    CPropertyPanel::SetAppColor(color);
    SetButtonsColor(color);
}

void AreaPanel::SetButtonsColor(int color)
{
    for (wxColourPickerInvalidCtrl* button : m_colours)
        if (button)
            button->SetAppColor(color);
    if (m_edgeTextureColour)
        m_edgeTextureColour->SetAppColor(color);
    if (m_edgeOutlineColour)
        m_edgeOutlineColour->SetAppColor(color);
}

// ---- sections -------------------------------------------------------------------------

template <class Record>
bool TAreaPropPanel<Record>::GetShow(Section section) const
{
    // A section the record type lacks answers false. For a pool the outline's answer is that of
    // the edge band.
    const Record& r = this->m_properties;
    switch (section) {
    case Outline: return AreaOutlineOf(r).GetShow();
    case Texture: return r.GetTexture().GetShow();
    case SolidFill: return r.GetSolidFill().GetShow();
    case Shadow:
        if constexpr (kHasShadow<Record>)
            return r.GetShadow().GetShow();
        break;
    case SoftEdge:
        if constexpr (kHasSoftEdge<Record>)
            return r.GetSoftEdge().GetShow();
        break;
    case CenterLine:
        if constexpr (kHasCenterLine<Record>)
            return r.GetCenterLine().GetShow();
        break;
    case Shoreline:
        if constexpr (kHasShoreEdge<Record>)
            return r.GetShoreEdge().GetShow();
        else if constexpr (kHasBanks<Record>)
            return r.GetShowShorelines();
        break;
    default: break;
    }
    return false;
}

template <class Record>
bool TAreaPropPanel<Record>::IsShowValid(Section section) const
{
    // False means that the selected items differ, or that the record has no such section.
    // ShownState asks this before it trusts GetShow.
    const Record& r = this->m_properties;
    switch (section) {
    case Outline: return AreaOutlineOf(r).IsValid(COutlineProp::kShow);
    case Texture: return r.GetTexture().IsValid(CTextureProp::kShow);
    case SolidFill: return r.GetSolidFill().IsValid(CSolidFillProp::kShow);
    case Shadow:
        if constexpr (kHasShadow<Record>)
            return r.GetShadow().IsValid(CShadowProp::kShow);
        break;
    case SoftEdge:
        if constexpr (kHasSoftEdge<Record>)
            return r.GetSoftEdge().IsValid(CSoftEdgeProp::kShow);
        break;
    case CenterLine:
        if constexpr (kHasCenterLine<Record>)
            return r.GetCenterLine().IsValid(COutlineProp::kShow);
        break;
    case Shoreline:
        if constexpr (kHasShoreEdge<Record>)
            return r.GetShoreEdge().IsValid(CShoreEdgeProp::kShow);
        else if constexpr (kHasBanks<Record>)
            return r.IsValid(Record::kShowShorelines);
        break;
    default: break;
    }
    return false;
}

template <class Record>
void TAreaPropPanel<Record>::SetShow(Section section, bool show)
{
    Record& r = this->m_properties;
    // Takes the part as a copy, switches it and hands it to the function that stores it, so each
    // case below names just the getter and the setter.
    auto set = [show](auto sub, auto store) {
        sub.SetShow(show);
        store(sub);
    };
    switch (section) {
    // Through SetAreaOutline, so that a pool's edge band receives the setting.
    case Outline: set(AreaOutlineOf(r), [&](const COutlineProp& s) { SetAreaOutline(r, s); }); break;
    case Texture: set(r.GetTexture(), [&](const CTextureProp& s) { r.SetTexture(s); }); break;
    case SolidFill: set(r.GetSolidFill(), [&](const CSolidFillProp& s) { r.SetSolidFill(s); }); break;
    case Shadow:
        if constexpr (kHasShadow<Record>)
            set(r.GetShadow(), [&](const CShadowProp& s) { r.SetShadow(s); });
        break;
    case SoftEdge:
        if constexpr (kHasSoftEdge<Record>)
            set(r.GetSoftEdge(), [&](const CSoftEdgeProp& s) { r.SetSoftEdge(s); });
        break;
    case CenterLine:
        if constexpr (kHasCenterLine<Record>)
            set(r.GetCenterLine(), [&](const COutlineProp& s) { r.SetCenterLine(s); });
        break;
    case Shoreline:
        if constexpr (kHasShoreEdge<Record>)
            set(r.GetShoreEdge(), [&](const CShoreEdgeProp& s) { r.SetShoreEdge(s); });
        else if constexpr (kHasBanks<Record>)
            r.SetShowShorelines(show);
        break;
    default: break;
    }
}

void AreaPanel::EnableSection(Section section, bool enable)
{
    // A section this panel does not have is passed over.
    if (!m_sections[section])
        return;
    for (wxWindow* child : m_sections[section]->GetPane()->GetChildren())
        child->Enable(enable);
    // The loop above has enabled every child, so the rules must run after it to grey again what
    // the shoreline type does not use. They are left out when disabling, where they would enable
    // some controls again.
    if (section == Shoreline && enable)
        ApplyShorelineRules();
    // Runs in both directions: the rule looks at the section's box and the lock itself and greys
    // the controls when the edge is off.
    if (section == Outline && m_edgeTextureBox)
        ApplyEdgeTextureRule();
}

void AreaPanel::ApplyEdgeTextureRule()
{
    // The "Show" box while the edge is drawn; the texture's own controls
    // while both are on.
    const bool edge = m_sections[Outline]->GetCheckState() == wxCollapsibleSleak::CHECK_CHECKED && !m_panel.IsLocked();
    // The box is a child of the pane and may just have been disabled with it. A disabled parent
    // keeps its children greyed, so it is enabled again and the controls inside are switched one
    // by one.
    m_edgeTextureBox->Enable(true);
    m_edgeTextureShow->Enable(edge);
    // An undetermined "Show" counts as off, so the texture's controls stay grey until the user
    // settles it.
    const bool on = edge && m_edgeTextureShow->Get3StateValue() == wxCHK_CHECKED;
    for (wxWindow* child : m_edgeTextureBox->GetChildren())
        if (child != m_edgeTextureShow)
            child->Enable(on);
    // The same rule for the band's outline, which follows the edge and its own "Show" but not the
    // texture's.
    if (m_edgeOutlineBox) {
        m_edgeOutlineBox->Enable(true);
        m_edgeOutlineShow->Enable(edge);
        const bool lines = edge && m_edgeOutlineShow->Get3StateValue() == wxCHK_CHECKED;
        for (wxWindow* child : m_edgeOutlineBox->GetChildren())
            if (child != m_edgeOutlineShow)
                child->Enable(lines);
    }
}

template <class Record>
int TAreaPropPanel<Record>::ShownState(Section section) const
{
    // The valid bit is asked first: two selected items, one with a shadow and one without, give an
    // undetermined box whichever value the record happens to hold.
    if (!IsShowValid(section))
        return wxCollapsibleSleak::CHECK_UNDETERMINED;
    return GetShow(section) ? wxCollapsibleSleak::CHECK_CHECKED : wxCollapsibleSleak::CHECK_UNCHECKED;
}

void AreaPanel::SetSectionState(Section section, int state)
{
    // The box is set before the controls are switched, because ApplyEdgeTextureRule reads the
    // state back from it. Unchecked and undetermined sections both have their controls greyed.
    m_sections[section]->SetCheckState(state);
    EnableSection(section, state == wxCollapsibleSleak::CHECK_CHECKED && !m_panel.IsLocked());
}

wxWindow* AreaPanel::GetLabelOf(const wxWindow* control) const
{
    // Null for a control that was not listed with a label, which EnableWithLabel accepts.
    for (const auto& [owner, label] : m_labels)
        if (owner == control)
            return label;
    return nullptr;
}

void AreaPanel::EnableWithLabel(wxWindow* control, bool enable)
{
    control->Enable(enable);
    if (wxWindow* label = GetLabelOf(control))
        label->Enable(enable);
}

template <class Record>
void TAreaPropPanel<Record>::ApplyShorelineRules()
{
    if constexpr (kHasShoreEdge<Record>) {
        // By the style, whether or not the selection shares it.
        const CShoreEdgeProp shore = this->m_properties.GetShoreEdge();
        // A sketch uses the texture and its scale but no levels, a stroke uses neither, and the
        // remaining types use levels.
        const int type = shore.GetType();
        const bool sketch = type == SHORE_EDGE_SKETCH;
        EnableWithLabel(m_numbers[ShoreLevels], !sketch && type != SHORE_EDGE_STROKE);
        EnableWithLabel(m_sketchSample, sketch);
        EnableWithLabel(m_numbers[ShoreScale], sketch);
        const bool lines = shore.HasLineOptions();
        m_lineOptions->Enable(lines);
        // Enabling the box does not bring back children that were disabled one by one, so they are
        // switched too.
        for (wxWindow* child : m_lineOptions->GetChildren())
            child->Enable(lines);
        // Comes after the loop, which has just enabled the style list. Progressive dashes take its
        // place, so it is greyed while they are on; with the line options off nothing may be
        // enabled again.
        if (lines)
            EnableWithLabel(m_shoreLineStyle, !shore.GetProgDash());
    }
}

void AreaPanel::DisableAll()
{
    if (wxTextCtrl* name = m_panel.GetNameField())
        name->Disable();
    // Fields outside the sections, such as the start and end size.
    for (wxWindow* control : m_ownControls)
        control->Disable();
    // The box in the header is not among the pane's children and is disabled apart. Each section
    // in the order must have been built, since its pointer is used without a test.
    for (Section section : m_order) {
        m_sections[section]->EnableCheckBox(false);
        EnableSection(section, false);
    }
}

template <class Record>
void TAreaPropPanel<Record>::OnSectionCheck(wxCommandEvent& event)
{
    if (this->m_locked)
        return;
    // kSections stands for no match until the id of the event is found among the sections.
    Section section = kSections;
    for (Section s : m_order)
        if (m_sections[s]->GetId() == event.GetId())
            section = s;
    // An outline without a box cannot be switched, so an event from it changes nothing.
    if (section == kSections || !m_sections[section]->IsCheckBoxShown())
        return;
    wxCollapsibleSleak* sleak = m_sections[section];
    if (RefusesSectionClick(section)) {
        // The box shows the record's state again.
        SetSectionState(section, ShownState(section));
        return;
    }
    // The control has already changed its box when the event arrives, so this is the new state,
    // while the record still holds the old one.
    const int state = sleak->GetCheckState();
    // Nothing to do when the box agrees with a valid value in the record. With an undetermined
    // value the click goes on even where the value held happens to be the same, since it makes the
    // setting one for the whole selection. A non-zero number in the event goes on as well.
    if ((state != wxCollapsibleSleak::CHECK_UNCHECKED) == GetShow(section) && IsShowValid(section) &&
        event.GetInt() == 0)
        return;
    // The layers that draw the area itself (a road's centre line and a
    // lake's shoreline are such layers).
    auto isFill = [](Section s) {
        return s == Outline || s == Texture || s == SolidFill || s == CenterLine || s == Shoreline;
    };
    const bool fill = isFill(section);
    // Shadow and soft edge are skipped, as they cannot be what keeps the area visible. An
    // undetermined fill does not count as off, since some of the items may still show it.
    const bool allFillsOff = std::all_of(m_order.begin(), m_order.end(), [&](Section s) {
        return !isFill(s) || m_sections[s]->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED;
    });
    // For a region with Outline and Texture off, unchecking Solid Fill leaves no fill: the box is
    // checked again and the record keeps its setting. With another fill on, SetShow stores the
    // click.
    if (m_oneFillStaysOn && fill && allFillsOff)
        sleak->SetCheckState(wxCollapsibleSleak::CHECK_CHECKED);
    else
        SetShow(section, state != wxCollapsibleSleak::CHECK_UNCHECKED);
    // Asks the box again, because the line above may have turned it back on.
    EnableSection(section, sleak->GetCheckState() == wxCollapsibleSleak::CHECK_CHECKED);
    this->NotifyChanged(CPropertyPanel::kEdit, false);
}

// ---- showing the record ----------------------------------------------------------------

template <class Record>
void TAreaPropPanel<Record>::AdjustShownRecord(Record& record, bool toolMode) const
{
    if constexpr (kHasUniformSize<Record>) {
        // Selected items whose branches differ in width: no width shows,
        // and none is sent unless the user types one.
        if (!record.GetUniformSize() && !toolMode) {
            // The working copy keeps the widths it held, as the masked
            // assignment leaves them, so that the same record shown again
            // is no change.
            for (Number number : {Width, StartSize, EndSize}) {
                // The flag is not needed here, as the number is copied whether it is valid or not.
                // For a width the record type lacks, NumberValue gives 0 and SetNumber ignores it,
                // so one loop serves roads, rivers and streams.
                bool valid = false;
                const int kept = NumberValue(this->m_properties, number, valid);
                SetNumber(record, number, kept);
            }
            // Comes after the copying, so that no setter touches the size once it is excluded.
            record.ExcludeSize();
        }
    }
}

template <class Record>
void TAreaPropPanel<Record>::LoadControls()
{
    CPropertyPanel::LoadControls();
    // The base class may ask for this before CreateSections has run; without controls there is
    // nothing more to show.
    if (!m_blendMode)
        return;
    const Record& r = this->m_properties;
    // Writing the fields runs no handler: a record shown changes nothing and
    // sends nothing (an angle with more decimals stays as it is).
    m_loading = true;
    // Must come before the fields are read from the record, so that widths that differ show as
    // blank.
    AdjustShownRecord(this->m_properties, this->m_toolMode);
    // Names that differ among the selected items cannot be edited as one.
    if (wxTextCtrl* field = this->GetNameField())
        field->Enable(r.GetName().IsValid(CNameProp::kName));
    for (int n = 0; n < kNumbers; ++n) {
        wxComboSlider* field = m_numbers[size_t(n)];
        // The angle has its own line below, as it is no whole number.
        if (!field || n == TextureAngle)
            continue;
        bool valid = false;
        const int value = NumberValue(r, Number(n), valid);
        // ChangeValue sets the text without sending a text event, unlike SetValue. A value that is
        // not valid leaves the field empty.
        field->ChangeValue(valid ? wxString::Format(kAreaNumbers[n].format, value) : wxString());
    }
    const CTextureProp texture = r.GetTexture();
    if (m_numbers[TextureAngle])
        m_numbers[TextureAngle]->ChangeValue(
            texture.IsValid(CTextureProp::kAngle) ? AreaAngleText(texture.GetAngle(), false) : wxString());
    for (Section section : m_order) {
        // This outline has no box to read a state from, so its controls are simply enabled; if the
        // panel is locked, DisableAll at the end greys them again.
        if (section == Outline && !m_oneFillStaysOn && !m_outlineSwitched) {
            EnableSection(Outline, true);
            continue;
        }
        // Also switches the section's controls, so the shoreline and edge rules have run by the
        // time the lines below fill in the rest.
        SetSectionState(section, ShownState(section));
    }
    const COutlineProp outline = AreaOutlineOf(r);
    // An index of -1 clears the list, to show that the styles differ.
    if (m_styles[Outline])
        m_styles[Outline]->SetSelection(outline.IsValid(COutlineProp::kStyle) ? outline.GetStyle() : -1);
    if (m_styles[SolidFill]) {
        const CSolidFillProp fill = r.GetSolidFill();
        m_styles[SolidFill]->SetSelection(fill.IsValid(CSolidFillProp::kStyle) ? fill.GetStyle() : -1);
    }
    m_blendMode->SetSelection(texture.IsValid(CTextureProp::kColorBlendMode) ? texture.GetColorBlendMode()
                                                                             : wxNOT_FOUND);
    // Null buttons are accepted, because the panel may leave out a section whose values the record
    // has.
    auto showColour = [](wxColourPickerInvalidCtrl* button, bool valid, uint32_t argb) {
        if (!button)
            return;
        if (valid)
            button->SetColour(PanelColourOf(argb));
        else
            button->SetInvalid();
    };
    showColour(m_colours[Outline], outline.IsValid(COutlineProp::kColor), outline.GetColor());
    showColour(m_colours[SolidFill], r.GetSolidFill().IsValid(CSolidFillProp::kColor), r.GetSolidFill().GetColor());
    if constexpr (kHasShadow<Record>)
        showColour(m_colours[Shadow], r.GetShadow().IsValid(CShadowProp::kColor), r.GetShadow().GetColor());
    showColour(m_colours[Texture], texture.IsValid(CTextureProp::kColor), texture.GetColor());
    if constexpr (kHasCenterLine<Record>) {
        // The style list is used without a test further on, so a panel for a record with a centre
        // line must include that section.
        const COutlineProp line = r.GetCenterLine();
        showColour(m_colours[CenterLine], line.IsValid(COutlineProp::kColor), line.GetColor());
        m_styles[CenterLine]->SetSelection(line.IsValid(COutlineProp::kStyle) ? line.GetStyle() : -1);
    }
    this->ShowTextureSample(m_textureSample, texture);
    if constexpr (kHasBanks<Record>)
        showColour(m_colours[Shoreline], r.IsValid(Record::kShorelineColor), r.GetShorelineColor());
    if (m_edgeTextureShow) {
        const CTextureProp edge = EdgeTextureOf(r);
        m_edgeTextureShow->Set3StateValue(!edge.IsValid(CTextureProp::kShow) ? wxCHK_UNDETERMINED
                                          : edge.GetShow()                   ? wxCHK_CHECKED
                                                                             : wxCHK_UNCHECKED);
        // The blend mode is one of the list positions, or no selection where the edges differ.
        m_edgeBlendMode->SetSelection(edge.IsValid(CTextureProp::kColorBlendMode) ? edge.GetColorBlendMode()
                                                                                  : wxNOT_FOUND);
        showColour(m_edgeTextureColour, edge.IsValid(CTextureProp::kColor), edge.GetColor());
        this->ShowTextureSample(m_edgeSample, edge);
        if (m_edgeOutlineShow) {
            const COutlineProp band = EdgeBandOutlineOf(r);
            m_edgeOutlineShow->Set3StateValue(!band.IsValid(COutlineProp::kShow) ? wxCHK_UNDETERMINED
                                              : band.GetShow()                     ? wxCHK_CHECKED
                                                                                   : wxCHK_UNCHECKED);
            showColour(m_edgeOutlineColour, band.IsValid(COutlineProp::kColor), band.GetColor());
        }
        // Needed a second time: the run inside SetSectionState above saw the "Show" boxes as the
        // previous record had left them.
        ApplyEdgeTextureRule();
    }
    if constexpr (kHasShoreEdge<Record>) {
        // The shoreline controls are used without a test, so the panel of such a record must have
        // the Shoreline section.
        const CShoreEdgeProp shore = r.GetShoreEdge();
        const COutlineProp line = shore.GetOutline();
        const int type = shore.GetType();
        // The index is checked against the list before it is selected, so a type outside it shows
        // as no selection.
        m_shoreType->SetSelection(shore.IsValid(CShoreEdgeProp::kType) && type >= 0 &&
                                          type < int(m_shoreType->GetCount())
                                      ? type
                                      : wxNOT_FOUND);
        const int style = line.GetStyle();
        m_shoreLineStyle->SetSelection(
            line.IsValid(COutlineProp::kStyle) && style >= 0 && style < int(m_shoreLineStyle->GetCount()) ? style : -1);
        auto showFlag = [](wxCheckBox* box, bool valid, bool on) {
            box->Set3StateValue(BoxStateOf(on, valid));
        };
        showFlag(m_progressiveFade, shore.IsValid(CShoreEdgeProp::kLineFade), shore.GetLineFade());
        showFlag(m_progressiveDash, shore.IsValid(CShoreEdgeProp::kProgDash), shore.GetProgDash());
        showColour(m_colours[Shoreline], shore.IsValid(CShoreEdgeProp::kColor), shore.GetColor());
        if (shore.IsValid(CShoreEdgeProp::kTextureName)) {
            const CTextureProp sketch = SketchTextureOf(shore);
            // The set is chosen before the texture, which is a position within that set.
            m_sketchSample->SetTextureSet(this->TextureSetOf(sketch));
            m_sketchSample->SetTexture(this->TextureOf(sketch));
        } else {
            // Sketches that differ leave the sample empty.
            m_sketchSample->SetTexture(-1);
        }
    }
    // From here on the handlers take events as the user's again.
    m_loading = false;
    // A record shown while the items stay locked stays locked.
    if (this->m_locked)
        DisableAll();
}

template <class Record>
void TAreaPropPanel<Record>::SetLocked(bool locked)
{
    // A false answer means that there is nothing to switch here.
    if (!this->LockKeepingSavePreset(locked))
        return;
    if (locked) {
        DisableAll();
        return;
    }
    // The boxes and own controls are enabled first; LoadControls then greys again what the
    // record's state does not allow, and brings the name field back if the name is valid.
    for (Section section : m_order)
        m_sections[section]->EnableCheckBox(true);
    for (wxWindow* control : m_ownControls)
        control->Enable();
    LoadControls();
}

// ---- typing ---------------------------------------------------------------------------

template <class Record>
void TAreaPropPanel<Record>::OnColour(wxColourPickerEvent& event)
{
    // Setting a colour from LoadControls must not be taken for a choice by the user.
    if (m_loading || this->m_locked)
        return;
    const uint32_t argb = PanelOpaqueArgb(event.GetColour());
    Record& r = this->m_properties;
    // The picker is found by its id; the null tests skip sections this panel does not have.
    if (m_colours[Outline] && event.GetId() == m_colours[Outline]->GetId()) {
        // The section's view of the outline is changed and written back, which for a pool puts the
        // colour in the edge band's fill.
        COutlineProp outline = AreaOutlineOf(r);
        outline.SetColor(argb);
        SetAreaOutline(r, outline);
    } else if (m_colours[Texture] && event.GetId() == m_colours[Texture]->GetId()) {
        CTextureProp texture = r.GetTexture();
        texture.SetColor(argb);
        r.SetTexture(texture);
    } else if (m_colours[SolidFill] && event.GetId() == m_colours[SolidFill]->GetId()) {
        CSolidFillProp fill = r.GetSolidFill();
        fill.SetColor(argb);
        r.SetSolidFill(fill);
    } else if (m_colours[Shoreline] && event.GetId() == m_colours[Shoreline]->GetId()) {
        if constexpr (kHasShoreEdge<Record>) {
            CShoreEdgeProp shore = r.GetShoreEdge();
            shore.SetColor(argb);
            r.SetShoreEdge(shore);
        } else if constexpr (kHasBanks<Record>) {
            r.SetShorelineColor(argb);
        }
    } else if (m_edgeOutlineColour && event.GetId() == m_edgeOutlineColour->GetId()) {
        COutlineProp band = EdgeBandOutlineOf(r);
        band.SetColor(argb);
        SetEdgeBandOutline(r, band);
    } else if (m_edgeTextureColour && event.GetId() == m_edgeTextureColour->GetId()) {
        CTextureProp texture = EdgeTextureOf(r);
        texture.SetColor(argb);
        SetEdgeTexture(r, texture);
    } else if constexpr (kHasCenterLine<Record>) {
        // Reached by elimination, without a look at the id: the pickers known by id have their
        // branches above. A colour picker added to the panel needs a branch of its own before this
        // one.
        COutlineProp line = r.GetCenterLine();
        line.SetColor(argb);
        r.SetCenterLine(line);
    } else if constexpr (kHasShadow<Record>) {
        // Reached by elimination as well, for record types that have no centre line.
        CShadowProp shadow = r.GetShadow();
        shadow.SetColor(argb);
        r.SetShadow(shadow);
    }
    // Sent at once, without the delay used while the user is typing.
    this->NotifyChanged(CPropertyPanel::kEdit, false);
}

template <class Record>
void TAreaPropPanel<Record>::OnStyle(wxCommandEvent& event)
{
    if (m_loading || this->m_locked)
        return;
    Record& r = this->m_properties;
    for (int s = 0; s < kSections; ++s) {
        CLineStyleCombo* combo = m_styles[size_t(s)];
        // The loop looks for the list that sent the event; a list without a selection has nothing
        // to store.
        if (!combo || combo->GetId() != event.GetId() || combo->GetSelection() == wxNOT_FOUND)
            continue;
        const int style = combo->GetSelection();
        // The three places a style can go: the fill, the outline, and otherwise the centre line.
        if (s == SolidFill) {
            CSolidFillProp fill = r.GetSolidFill();
            fill.SetStyle(style);
            r.SetSolidFill(fill);
        } else if (s == Outline) {
            COutlineProp outline = AreaOutlineOf(r);
            outline.SetStyle(style);
            SetAreaOutline(r, outline);
        } else if constexpr (kHasCenterLine<Record>) {
            COutlineProp line = r.GetCenterLine();
            line.SetStyle(style);
            r.SetCenterLine(line);
        }
        // Called after the style is stored and before the change is sent, so whatever it does to
        // the record goes out in the same notice.
        AfterStyleChosen(Section(s));
        this->NotifyChanged(CPropertyPanel::kEdit, false);
        return;
    }
}

template <class Record>
void TAreaPropPanel<Record>::OnShorelineType(wxCommandEvent&)
{
    // The handler exists for every record type, since AreaPanel binds it by name, but its body is
    // empty for those without a shore edge.
    if constexpr (kHasShoreEdge<Record>) {
        if (m_loading || this->m_locked || m_shoreType->GetSelection() == wxNOT_FOUND)
            return;
        CShoreEdgeProp shore = this->m_properties.GetShoreEdge();
        shore.SetType(m_shoreType->GetSelection());
        this->m_properties.SetShoreEdge(shore);
        // The rules read the type from the record, so they run after it is stored.
        ApplyShorelineRules();
        this->NotifyChanged(CPropertyPanel::kEdit, false);
    }
}

template <class Record>
void TAreaPropPanel<Record>::OnShoreLineStyle(wxCommandEvent&)
{
    if constexpr (kHasShoreEdge<Record>) {
        if (m_loading || this->m_locked || m_shoreLineStyle->GetSelection() == wxNOT_FOUND)
            return;
        CShoreEdgeProp shore = this->m_properties.GetShoreEdge();
        // The style sits in the outline inside the shore edge: three copies deep, stored back from
        // the inside out.
        COutlineProp line = shore.GetOutline();
        line.SetStyle(m_shoreLineStyle->GetSelection());
        shore.SetOutline(line);
        this->m_properties.SetShoreEdge(shore);
        this->NotifyChanged(CPropertyPanel::kEdit, false);
    }
}

template <class Record>
void TAreaPropPanel<Record>::OnProgressive(wxCommandEvent& event)
{
    if constexpr (kHasShoreEdge<Record>) {
        if (m_loading || this->m_locked)
            return;
        CShoreEdgeProp shore = this->m_properties.GetShoreEdge();
        // The two boxes share this handler and differ by id.
        const bool dash = event.GetId() == m_progressiveDash->GetId();
        // The undetermined state is stored as off.
        const bool on = (dash ? m_progressiveDash : m_progressiveFade)->Get3StateValue() == wxCHK_CHECKED;
        if (dash)
            shore.SetProgDash(on);
        else
            shore.SetLineFade(on);
        this->m_properties.SetShoreEdge(shore);
        // Progressive dashes replace the chosen line style, so the list is greyed while they are
        // on. The fade has no bearing on the style.
        if (dash)
            EnableWithLabel(m_shoreLineStyle, !on);
        this->NotifyChanged(CPropertyPanel::kEdit, false);
    }
}

template <class Record>
void TAreaPropPanel<Record>::OnSketchSample(wxCommandEvent&)
{
    // The picker works with texture records, so the sketch's folder and name are wrapped in one.
    if constexpr (kHasShoreEdge<Record>)
        this->ShowTexturePicker(m_sketchPicker, m_sketchSample, SketchTextureOf(this->m_properties.GetShoreEdge()));
}

template <class Record>
void TAreaPropPanel<Record>::OnTextureSample(wxCommandEvent&)
{
    this->ShowTexturePicker(m_picker, m_textureSample, this->m_properties.GetTexture());
}

template <class Record>
void TAreaPropPanel<Record>::OnTexturePicked(wxCommandEvent& event)
{
    // The event does not say which texture it is for. The pickers are tried in turn, and
    // TakePickedTexture answers true for the one it belongs to, having put the choice into the
    // copy.
    CTextureProp texture = this->m_properties.GetTexture();
    if (this->TakePickedTexture(event, m_picker, m_textureSample, texture)) {
        this->m_properties.SetTexture(texture);
        this->NotifyChanged(CPropertyPanel::kEdit, false);
        return;
    }
    // A panel with an edge picker ends here, whether or not the texture was the edge's; the sketch
    // is tried only where there is none.
    if (m_edgePicker) {
        CTextureProp edgeTexture = EdgeTextureOf(this->m_properties);
        if (this->TakePickedTexture(event, m_edgePicker, m_edgeSample, edgeTexture)) {
            SetEdgeTexture(this->m_properties, edgeTexture);
            this->NotifyChanged(CPropertyPanel::kEdit, false);
        }
        return;
    }
    if constexpr (kHasShoreEdge<Record>) {
        CShoreEdgeProp shore = this->m_properties.GetShoreEdge();
        CTextureProp sketch = SketchTextureOf(shore);
        if (!this->TakePickedTexture(event, m_sketchPicker, m_sketchSample, sketch))
            return;
        // Just the folder and the name go back; the other values of the wrapped texture were
        // defaults and not the shore edge's.
        shore.SetTextureFolder(sketch.GetFolder());
        shore.SetTextureName(sketch.GetName());
        this->m_properties.SetShoreEdge(shore);
        this->NotifyChanged(CPropertyPanel::kEdit, false);
    }
}

template <class Record>
void TAreaPropPanel<Record>::OnEdgeBoxShow(wxCommandEvent& event)
{
    if (m_loading || this->m_locked)
        return;
    // Told by id which of the two boxes was clicked; an event that is not the texture's belongs to
    // the band's outline.
    const bool texture = m_edgeTextureShow && event.GetId() == m_edgeTextureShow->GetId();
    wxCheckBox* box = texture ? m_edgeTextureShow : m_edgeOutlineShow;
    // The third state is never the user's: a click on it turns it off.
    const bool show = box->Get3StateValue() == wxCHK_CHECKED;
    box->Set3StateValue(show ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    // With the edge off or undetermined nothing in its boxes takes effect, so the record is left
    // alone.
    if (m_sections[Outline]->GetCheckState() != wxCollapsibleSleak::CHECK_CHECKED)
        return;
    Record& r = this->m_properties;
    if (texture) {
        CTextureProp edge = EdgeTextureOf(r);
        edge.SetShow(show);
        SetEdgeTexture(r, edge);
    } else {
        COutlineProp band = EdgeBandOutlineOf(r);
        band.SetShow(show);
        SetEdgeBandOutline(r, band);
    }
    // Run after the box has its final state, because the rule reads it from there.
    ApplyEdgeTextureRule();
    this->NotifyChanged(CPropertyPanel::kEdit, false);
}

template <class Record>
void TAreaPropPanel<Record>::OnEdgeTextureSample(wxCommandEvent&)
{
    this->ShowTexturePicker(m_edgePicker, m_edgeSample, EdgeTextureOf(this->m_properties));
}

template <class Record>
void TAreaPropPanel<Record>::OnEdgeBlendMode(wxCommandEvent&)
{
    // A list without a selection means that the edges differ and the user has chosen nothing.
    if (m_loading || this->m_locked || m_edgeBlendMode->GetSelection() == wxNOT_FOUND)
        return;
    CTextureProp texture = EdgeTextureOf(this->m_properties);
    texture.SetColorBlendMode(m_edgeBlendMode->GetSelection());
    SetEdgeTexture(this->m_properties, texture);
    this->NotifyChanged(CPropertyPanel::kEdit, false);
}

// ---- leaving a field ------------------------------------------------------------------

template <class Record>
void TAreaPropPanel<Record>::OnFieldKillFocus(wxFocusEvent& event)
{
    // A locked panel checks no field. Otherwise the field is found by id and its text is settled:
    // corrected, stored and shown again in full.
    if (!this->m_locked)
        for (int n = 0; n < kNumbers; ++n)
            if (m_numbers[size_t(n)] && m_numbers[size_t(n)]->GetId() == event.GetId()) {
                if (n == TextureAngle)
                    ValidateTextureAngle();
                else
                    ValidateNumber(Number(n));
            }
    // The Name field's commit, and the toolkit's own handling.
    CPropertyPanel::OnFieldKillFocus(event);
}

void AreaPanel::OnAreaNumberText(wxCommandEvent& event)
{
    // LoadControls and ValidateNumber set texts under m_loading, and those are not the user's
    // typing.
    if (m_loading || m_panel.IsLocked())
        return;
    for (int n = 0; n < kNumbers; ++n) {
        wxComboSlider* field = m_numbers[size_t(n)];
        if (!field || field->GetId() != event.GetId())
            continue;
        bool valid = false;
        const int current = RecordNumber(Number(n), valid);
        int value = 0;
        // A text that gives no new number in the range ends here without a message or correction;
        // those wait until the field is left, as the user may still be typing.
        if (!TakeTypedNumber(field->GetValue(), RangeOf(Number(n)), current, valid, value))
            return;
        SetRecordNumber(Number(n), value);
        // Marked as delayed, because more keystrokes may follow at once.
        SendEdit(true);
        return;
    }
}

void AreaPanel::OnAngleText(wxCommandEvent&)
{
    if (m_loading || m_panel.IsLocked())
        return;
    const wxString text = m_numbers[TextureAngle]->GetValue();
    double angle = 0.0;
    // An empty text is no zero here: the user may have cleared the field to type anew.
    if (text.empty() || !ReadAreaAngle(text, angle))
        return;
    CTextureProp texture = RecordTexture();
    // Typing "400" stores 4 and 40 on the way; 400 is over the limit and ignored, so the record
    // stays at 40 until the field is left. The same number counts as a change if the angle was not
    // valid, because it then becomes the angle of the whole selection.
    if ((texture.IsValid(CTextureProp::kAngle) && angle == texture.GetAngle()) || angle < kAreaAngleMin ||
        angle > kAreaAngleMax)
        return;
    texture.SetAngle(angle);
    SetRecordTexture(texture);
    SendEdit(true);
}

void AreaPanel::OnBlendMode(wxCommandEvent&)
{
    if (m_loading || m_panel.IsLocked() || m_blendMode->GetSelection() == wxNOT_FOUND)
        return;
    // Works on a copy fetched through RecordTexture, since this class does not know the record
    // type.
    CTextureProp texture = RecordTexture();
    texture.SetColorBlendMode(m_blendMode->GetSelection());
    SetRecordTexture(texture);
    SendEdit(false);
}

void AreaPanel::ValidateNumber(Number number)
{
    wxComboSlider* field = m_numbers[number];
    bool valid = false;
    const int current = RecordNumber(number, valid);
    int value = 0;
    // CommitTypedNumber judges the text and leaves in value the number the field is to show. With
    // Stored it is also new for the record; in the remaining cases the field is just written out
    // again.
    const FieldCommit commit =
        CommitTypedNumber(field->GetValue(), RangeOf(number), current, valid, &m_panel, value);
    // The field was left blank, and blank it stays: the record is not touched.
    if (commit == FieldCommit::LeftEmpty)
        return;
    if (commit == FieldCommit::Stored)
        SetRecordNumber(number, value);
    // SetValue sends a text event, which OnAreaNumberText would otherwise take for typing and
    // store or send a second time.
    m_loading = true;
    field->SetValue(wxString::Format(kAreaNumbers[number].format, value));
    m_loading = false;
    // Sent after the field shows its final text, and without delay, as the typing is over.
    if (commit == FieldCommit::Stored)
        SendEdit(false);
}

void AreaPanel::ValidateTextureAngle()
{
    wxComboSlider* field = m_numbers[TextureAngle];
    CTextureProp texture = RecordTexture();
    const bool valid = texture.IsValid(CTextureProp::kAngle);
    const wxString text = field->GetValue();
    // A blank field for angles that differ was left blank, so nothing is stored. A cleared field
    // over a valid angle goes on and is read as 0.
    if (text.empty() && !valid)
        return;
    double angle = 0.0;
    if (!ReadAreaAngle(text, angle)) {
        // No number ("inf", "1e999"): the field shows the value again.
        m_loading = true;
        // The record keeps its angle; one that was not valid shows as an empty field again.
        field->SetValue(valid ? AreaAngleText(texture.GetAngle(), true) : wxString());
        m_loading = false;
        return;
    }
    // As shown, or the same number: the angle stays, decimals and all.
    if (ShowsTextureAngle(text, texture) || (valid && angle == texture.GetAngle())) {
        // An angle of 33.3333 shows as "33.33". Leaving that field untouched must not cut the
        // record down to 33.33, so the text is compared with what the angle looks like as well as
        // by number. Only the degree sign is put back.
        m_loading = true;
        field->SetValue(AreaAngleText(texture.GetAngle(), true));
        m_loading = false;
        return;
    }
    // An entry of 400 brings the message with the limits 0° and 360° and then becomes 360, shown
    // as "360.00°".
    if (angle < kAreaAngleMin || angle > kAreaAngleMax) {
        const wxString degree(wxUniChar(0xB0));
        wxMessageBox(RangeMessage(wxString::Format(wxS("%d"), int(kAreaAngleMin)) + degree,
                                  wxString::Format(wxS("%d"), int(kAreaAngleMax)) + degree),
                     _("Quillmere"), wxOK, &m_panel);
        angle = std::clamp(angle, kAreaAngleMin, kAreaAngleMax);
    }
    // Stored after the limits are applied, so an angle taken from the field lies between 0 and
    // 360.
    texture.SetAngle(angle);
    SetRecordTexture(texture);
    m_loading = true;
    field->SetValue(AreaAngleText(angle, true));
    m_loading = false;
    SendEdit(false);
}

template <class Record>
int TAreaPropPanel<Record>::RecordNumber(Number number, bool& valid) const
{
    // This and the next four methods are the bridge from AreaPanel to the record: the typing
    // handlers above are written once, without the record type, and reach it through these
    // overrides.
    return NumberValue(this->m_properties, number, valid);
}

template <class Record>
void TAreaPropPanel<Record>::SetRecordNumber(Number number, int value)
{
    // The value must already be within the limits; both callers take it from the range check.
    SetNumber(this->m_properties, number, value);
}

template <class Record>
CTextureProp TAreaPropPanel<Record>::RecordTexture() const
{
    // Handed out by value, so a change takes effect only through SetRecordTexture.
    return this->m_properties.GetTexture();
}

template <class Record>
void TAreaPropPanel<Record>::SetRecordTexture(const CTextureProp& texture)
{
    this->m_properties.SetTexture(texture);
}

template <class Record>
void TAreaPropPanel<Record>::SendEdit(bool delayed)
{
    // True is used while the user is typing, false once an edit is complete.
    this->NotifyChanged(CPropertyPanel::kEdit, delayed);
}

// The template's methods are defined in this source file, so it has to be instantiated here for
// each record type that is used. A new record type needs a line below, or its panel will not link.
template class TAreaPropPanel<CBoundaryProperties>;
template class TAreaPropPanel<CRegionProperties>;
template class TAreaPropPanel<CRoadProperties>;
template class TAreaPropPanel<CLakeProperties>;
template class TAreaPropPanel<CRiverProperties>;
template class TAreaPropPanel<CStreamProperties>;
template class TAreaPropPanel<CStructureProperties>;
template class TAreaPropPanel<CPlotProperties>;
template class TAreaPropPanel<CPoolProperties>;
template class TAreaPropPanel<CZoneProperties>;
template class TAreaPropPanel<CPathProperties>;
template class TAreaPropPanel<CContourRegionProperties>;
template class TAreaPropPanel<CShapeProperties>;

// With false the outline gets no box and all the fills may be switched off. The three panels have
// constructors without arguments because wxIMPLEMENT_DYNAMIC_CLASS creates them that way.
CBoundaryPropPanel::CBoundaryPropPanel() : TAreaPropPanel({Outline, Shadow, Texture, SolidFill}, false) {}

// The list is the order of the sections on the panel. With true the last of Outline, Texture and
// Solid Fill cannot be switched off; Soft Edge does not count.
CRegionPropPanel::CRegionPropPanel() : TAreaPropPanel({Outline, Texture, SolidFill, SoftEdge}, true) {}

// Here Shoreline counts among the fills, so a lake may be left with its shoreline alone.
CLakePropPanel::CLakePropPanel() : TAreaPropPanel({Outline, Shoreline, Texture, SolidFill}, true) {}
