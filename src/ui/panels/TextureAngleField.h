// The texture Angle field of the property panels: 0 to 360 degrees, the
// fraction kept as typed, written with two decimals. While typing, a
// number in range is taken when it is new (or the selection's angles
// differ); on leaving, a number outside the range is brought to the nearer
// bound after the range message (its bounds as whole degrees), and the
// field shows the value the items now have.
#pragma once

#include "records/PropertyValues.h"
#include "ui/NumericField.h"
#include "ui/wxComboSlider.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace TextureAngleField {

constexpr double kMin = 0.0;
constexpr double kMax = 360.0;

// "45.00°", or with withUnit false "45.00"; empty while the Angle is mixed.
inline wxString Text(const CTextureProp& texture, bool withUnit = true)
{
    if (!texture.IsValid(CTextureProp::kAngle))
        return wxString();
    return wxString::Format(withUnit ? wxS("%0.2f\u00B0") : wxS("%0.2f"), texture.GetAngle());
}

// The field's range and the style of its message.
inline CDecimalRange Range(long style = wxOK | wxICON_ERROR)
{
    return CDecimalRange{kMin, kMax, wxS("%.0f\u00B0"), _("Quillmere"), style};
}

// The typed text: true, with angle, when it is to be stored (and sent after
// the wait).
inline bool TakeTyped(const wxString& text, const CTextureProp& texture, double& angle)
{
    double typed = 0.0;
    // A text without a finite number is left for the check on leaving.
    if (!ParseFieldDecimal(text, typed))
        return false;
    if ((texture.IsValid(CTextureProp::kAngle) && typed == texture.GetAngle()) || typed < kMin || typed > kMax)
        return false;
    angle = typed;
    return true;
}

// The field left: true, with angle, when it is to be stored and sent at
// once; the field shows the angle the items now have (an empty field of a
// mixed Angle stays empty).
inline bool Commit(wxComboSlider& field, const CTextureProp& texture, wxWindow* parent, double& angle,
                   long style = wxOK | wxICON_ERROR)
{
    const FieldCommit commit = CommitTypedDecimal(field.GetValue(), Range(style), texture.GetAngle(),
                                                  texture.IsValid(CTextureProp::kAngle), parent, angle);
    if (commit == FieldCommit::LeftEmpty)
        return false;
    field.ChangeValue(wxString::Format(wxS("%0.2f\u00B0"), angle));
    return commit == FieldCommit::Stored;
}

}  // namespace TextureAngleField
