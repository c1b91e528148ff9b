/*
 * Copies, compares and stores the grid record. Assignment, equality and Serialize each spell the
 * fields out by hand, so a field added to the class has to be entered in all three, or it is lost
 * on copying, ignored in comparisons or missing from saved maps. The copy constructor runs through
 * the assignment. Serialize is one routine for both reading and writing, and the value ranges are
 * applied there.
 */
#include "map/GridSettings.h"

#include "records/MapArchive.h"

#include <cstdint>

CGridSettings::CGridSettings()
{
    LabelFont.Set(wxS("DejaVu Serif"), 14, false, false, false, 0xFF000000u);
}

CGridSettings::CGridSettings(const CGridSettings& other)
{
    *this = other;
}

CGridSettings& CGridSettings::operator=(const CGridSettings& other)
{
    if (this == &other)
        return *this;
    SizeUnit = other.SizeUnit;
    HorSpace = other.HorSpace;
    VertSpace = other.VertSpace;
    UnitHeight = other.UnitHeight;
    LineWidth = other.LineWidth;
    DotSize = other.DotSize;
    LineOpacity = other.LineOpacity;
    IsoVert = other.IsoVert;
    AntiAlias = other.AntiAlias;
    LineColor = other.LineColor;
    LineStyle = other.LineStyle;
    Type = other.Type;
    HexOrientation = other.HexOrientation;
    Width = other.Width;
    Height = other.Height;
    // The font goes through AssignAll and not through its operator=, because a copy has to hold
    // the font whole.
    LabelFont.AssignAll(other.LabelFont);
    LabelOpacity = other.LabelOpacity;
    LabelAlign = other.LabelAlign;
    LabelShow = other.LabelShow;
    CellClip = other.CellClip;
    LabelSeparator = other.LabelSeparator;
    LabelXStart = other.LabelXStart;
    LabelYStart = other.LabelYStart;
    return *this;
}

// An exact comparison that counts the display unit as well: two grids alike in every length but
// with a different SizeUnit are unequal.
bool CGridSettings::operator==(const CGridSettings& other) const
{
    return SizeUnit == other.SizeUnit && HorSpace == other.HorSpace && VertSpace == other.VertSpace &&
           UnitHeight == other.UnitHeight && LineWidth == other.LineWidth && DotSize == other.DotSize &&
           LineOpacity == other.LineOpacity && IsoVert == other.IsoVert && AntiAlias == other.AntiAlias &&
           LineColor == other.LineColor && LineStyle == other.LineStyle && Type == other.Type &&
           HexOrientation == other.HexOrientation && Width == other.Width && Height == other.Height &&
           LabelFont == other.LabelFont && LabelOpacity == other.LabelOpacity && LabelAlign == other.LabelAlign &&
           LabelShow == other.LabelShow && CellClip == other.CellClip && LabelSeparator == other.LabelSeparator &&
           LabelXStart == other.LabelXStart && LabelYStart == other.LabelYStart;
}

// Stores both values as given; the lower bound of zero is applied in Serialize, not here.
void CGridSettings::SetGridSize(int32_t width, int32_t height)
{
    Width = width;
    Height = height;
}

void CGridSettings::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.ExchangeUInt(PropertyKey::Color, LineColor);
    // Values from files drive the drawing loops and the bitmap sizes: each is
    // brought into the range the options dialog allows (the dot size down to
    // one pixel, as the default dot of four is smaller than what the dialog
    // lets a user type).
    archive.ExchangeInt(PropertyKey::Size, LineWidth, 1, 10);
    archive.ExchangeInt(PropertyKey::Opacity, LineOpacity, 0, 100);
    archive.ExchangeInt(PropertyKey::OutlineStyle, LineStyle, 0, 4);
    archive.ExchangeInt(PropertyKey::Type, Type, GRID_RECTANGLE, GRID_DOT);
    // The spacings and the unit height start at 1, since a loop stepping by 0 would never advance.
    // Width and Height may be 0, which is their default.
    archive.ExchangeInt(PropertyKey::HorSpace, HorSpace, 1, INT32_MAX);
    archive.ExchangeInt(PropertyKey::VertSpace, VertSpace, 1, INT32_MAX);
    archive.ExchangeInt(PropertyKey::Width, Width, 0, INT32_MAX);
    archive.ExchangeInt(PropertyKey::Height, Height, 0, INT32_MAX);
    archive.ExchangeInt(PropertyKey::UnitHeight, UnitHeight, 1, INT32_MAX);
    archive.ExchangeInt(PropertyKey::DotSize, DotSize, 1, 30);
    archive.ExchangeBool(PropertyKey::IsoVert, IsoVert);
    archive.ExchangeInt(PropertyKey::Type, HexOrientation, 0, 1);
    archive.ExchangeInt(PropertyKey::AlignV, LabelAlign, 0, 2);
    archive.ExchangeBool(PropertyKey::LabelShow, LabelShow);
    archive.ExchangeInt(PropertyKey::LabelOpacity, LabelOpacity, 0, 100);
    // The later fields, each read only from the format that added it (the
    // formats only ever add, so reading stops at the first one the file
    // predates).
    const bool storing = archive.IsStoring();
    // Writing takes every branch whatever major and minor say. Reading format 0.22, for instance,
    // takes the unit and the separator and leaves AntiAlias, CellClip and the two label starts at
    // the values the object already held.
    auto has = [&](int since) { return storing || IsFormatAtLeast(major, minor, since); };
    if (has(20))
        archive.ExchangeInt(PropertyKey::SizeUnit, SizeUnit, 0, 3);
    if (has(22))
        archive.ExchangeInt(PropertyKey::GridLabelSeparator, LabelSeparator, 0, 2);
    if (has(23))
        archive.ExchangeBool(PropertyKey::GridAntiAliasing, AntiAlias);
    if (has(25)) {
        archive.ExchangeBool(PropertyKey::GridCellClip, CellClip);
        // The label starts are exchanged without a range, so negative ones are kept.
        archive.ExchangeInt(PropertyKey::GridLabelXStartValue, LabelXStart);
        archive.ExchangeInt(PropertyKey::GridLabelYStartValue, LabelYStart);
    }
    // Stays outside the version checks, because every format carries the font.
    LabelFont.Serialize(archive, major, minor);
}
