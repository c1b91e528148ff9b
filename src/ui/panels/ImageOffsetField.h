// The X Offset and Y Offset fields of a background image (the canvas's, a
// landmass's): any whole number of pixels, written "%d px". They have no
// range; each is as wide as an offset of the largest map's side, either
// way.
#pragma once

#include "map/MapSettings.h"
#include "ui/FieldWidth.h"
#include "ui/NumericField.h"

inline void NameImageOffsetValues(wxWindow& field)
{
    AddFieldRange(field, CNumberRange{-kMaxMapSizePx, kMaxMapSizePx, wxS("%d px"), wxString()});
}
