// The Angle field of a texture in a property panel: 0° to 360°, written
// with two decimals ("12.50°", or "12.50" in a panel that shows no unit).
// Typing takes an angle in range that differs from the texture's (any angle
// in range where the selection differs); leaving the field brings the number
// into the range, with the range message ("0°" and "360°") under the
// panel's caption. Leaving the field as it was shown stores nothing, even
// when the texture's angle has more decimals than the field writes.
#pragma once

#include "records/PropertyValues.h"
#include "ui/NumericField.h"
#include "ui/wxComboSlider.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

inline constexpr double kTextureAngleMin = 0.0;
inline constexpr double kTextureAngleMax = 360.0;

inline wxString TextureAngleText(double angle, bool withUnit = true)
{
    return wxString::Format(withUnit ? wxS("%0.2f\u00B0") : wxS("%0.2f"), angle);
}

// The field's range and unit on the slider (none in a panel that shows no
// unit).
inline void SetUpTextureAngleField(wxComboSlider& field, bool withUnit = true)
{
    field.SetRange(int(kTextureAngleMin), int(kTextureAngleMax));
    field.SetSuffix(withUnit ? wxString(wxUniChar(0xB0)) : wxString());
}

// The texture's angle, or nothing where the selection differs.
inline void ShowTextureAngle(wxComboSlider& field, const CTextureProp& texture, bool withUnit = true)
{
    field.ChangeValue(texture.IsValid(CTextureProp::kAngle) ? TextureAngleText(texture.GetAngle(), withUnit)
                                                            : wxString());
}

// The field holds the texture's angle as the panel wrote it (with or
// without the unit), however many more decimals the angle has: leaving it
// so is no edit.
inline bool ShowsTextureAngle(const wxString& text, const CTextureProp& texture)
{
    return texture.IsValid(CTextureProp::kAngle) &&
           (text == TextureAngleText(texture.GetAngle(), true) || text == TextureAngleText(texture.GetAngle(), false));
}

// The field's text changed: true when the texture took its angle.
inline bool TakeTypedTextureAngle(const wxComboSlider& field, CTextureProp& texture)
{
    double angle = 0.0;
    // A text without a finite number is left for the check on leaving.
    if (!ParseFieldDecimal(field.GetValue(), angle))
        return false;
    if ((texture.IsValid(CTextureProp::kAngle) && angle == texture.GetAngle()) || angle < kTextureAngleMin ||
        angle > kTextureAngleMax)
        return false;
    texture.SetAngle(angle);
    return true;
}

// The field was left: true when the texture took a new angle (the message
// shown first, over parent, with the caption and style given, when it lay
// outside the range). The field then shows the texture's angle in its
// format; an empty field of a mixed angle stays empty.
inline bool CommitTextureAngle(wxComboSlider& field, CTextureProp& texture, wxWindow* parent, const wxString& caption,
                               long style = wxOK | wxICON_INFORMATION, bool withUnit = true)
{
    const bool valid = texture.IsValid(CTextureProp::kAngle);
    if (ShowsTextureAngle(field.GetValue(), texture))
        return false;
    double angle = 0.0;
    const CDecimalRange range{kTextureAngleMin, kTextureAngleMax, wxS("%.0f\u00B0"), caption, style};
    const FieldCommit commit = CommitTypedDecimal(field.GetValue(), range, texture.GetAngle(), valid, parent, angle);
    if (commit == FieldCommit::LeftEmpty)
        return false;
    field.ChangeValue(TextureAngleText(angle));
    if (commit != FieldCommit::Stored)
        return false;
    texture.SetAngle(angle);
    return true;
}
