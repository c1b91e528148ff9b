// The styles of automatic labels: for each of nine item kinds whether items
// of that kind show their name as a label, in which font and colour and with
// which opacity. The document keeps the map's set and saves it with the map;
// landmass items and map templates carry one too.
//
// Assignment takes the fonts by their masked assignment, so a set, like the
// value records it holds, never goes into a standard container.
#pragma once

#include "records/ItemTypes.h"
#include "records/PropertyValues.h"

class CMapArchive;
class CStyleRecord;

// The nine styles, in the set's own order.
enum LabelStyleIndex : int {
    LABEL_STYLE_LANDMASS = 0,
    LABEL_STYLE_REGION = 1,
    LABEL_STYLE_BOUNDARY = 2,
    LABEL_STYLE_WATER = 3,
    LABEL_STYLE_FEATURE = 4,
    LABEL_STYLE_ROAD = 5,
    LABEL_STYLE_RAILROAD = 6,
    LABEL_STYLE_TRAVEL_ROUTE = 7,
    LABEL_STYLE_RIVER = 8,
};

class CLabelStyleSet {
public:
    static constexpr int kStyleCount = 9;

    // The defaults of a new style record.
    CLabelStyleSet();

    // For every style: the show flag and opacity of the record's label
    // styles, and the font set from its face, size and colour (plain; the
    // fonts' masks are not touched).
    void SetFromStyleRecord(const CStyleRecord& record);

    // Copies everything, the fonts whole.
    CLabelStyleSet(const CLabelStyleSet&) = default;
    // Show flags and opacities are copied; fonts by masked assignment.
    CLabelStyleSet& AssignValid(const CLabelStyleSet& other);
    CLabelStyleSet& operator=(const CLabelStyleSet& other) { return AssignValid(other); }
    bool operator==(const CLabelStyleSet& other) const;

    // A style index outside 0 to 8 reads as a hidden default style and is
    // not written.
    bool IsShown(int style) const;
    void SetShown(int style, bool show);
    CFontProp GetFont(int style) const;
    // Masked assignment into the style's font.
    void SetFont(int style, const CFontProp& font);
    int GetOpacity(int style) const;
    void SetOpacity(int style, int opacity);

    // The item type whose labels a style sets (None for an unknown index).
    static ItemType GetStyleItemType(int style);
    // The style of an item type's labels, or -1.
    static int GetStyleIndex(ItemType type);
    // The style's name ("Travel Route"), untranslated; empty when unknown.
    static wxString GetStyleName(int style);

    // "AutoLabelProp": the nine show flags in the order Boundary, Feature,
    // Water, Landmass, Region, River, Road, Railroad, Travel Route; the nine
    // opacities in style order; the nine fonts in style order. The format
    // version is passed on to the fonts.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    struct Style {
        bool show = false;
        CFontProp font;
        int opacity = 100;
    };
    static bool IsStyle(int style) { return style >= 0 && style < kStyleCount; }

    Style m_styles[kStyleCount];
};
