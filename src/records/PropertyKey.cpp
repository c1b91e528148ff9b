/*
 * Translates property keys and sub-record indices into names by using the number itself as a
 * position in a fixed table. The two plain-text lookups check the range and answer null for a
 * number without a name; the wxString versions call them and turn that null into an empty text.
 * The tables are constant, so the returned pointers stay valid for the whole run.
 */
#include "records/PropertyKey.h"

namespace {

// The position is the key's numeric value: 0 gives "Show", 3 gives "Size". A name added or removed
// in the middle shifts all later ones, so the PropertyKey enumeration must change at the same
// place. Too many names do not compile, but too few leave null pointers at the end.
constexpr const char* kKeyNames[kPropertyKeyCount] = {
    "Show", "Color", "Opacity", "Size", "EndSize", "Dimensions", "SizeWX", "Width", "Height",
    "Text", "Face", "Scale", "Angle", "XOffset", "YOffset", "Type", "AutoFit", "Level", "LineFade",
    "ProgDash", "StartPoint", "EndPoint", "Position", "OutlineStyle", "ShowNotches", "NotchSize",
    "NotchPosition", "NotchShape", "ID", "Landing", "TreadWidth", "StaggerTexture",
    "InvertDirection", "Shadowing", "DepthShading", "StartAngle", "SweepAngle", "StartCap",
    "EndCap", "CapSize", "MergeWalls", "CrossTieSpace", "AutoSpace", "RailroadStyle", "Base",
    "Locked", "GroupId", "Pointer", "Colorize", "FlipH", "FlipV", "FillSpacing", "DoorFollow",
    "DoorOpen", "DoorStyle", "DoorDepth", "BuildingRotate", "BorderShowLine", "BorderShowFrame",
    "BorderShowCorner", "BorderSoftEdge", "BorderSoftEdgeSpread", "BorderFrameScale",
    "BorderCornerScale", "BorderLineSize", "BorderLineStyle", "AlignH", "AlignV", "WallEdgeStyle",
    "WallEdgeShowOutline", "WallEdgeOutlineColor", "ShadeAngle", "AddShowShade", "Bold", "Italic",
    "Underlined", "HorSpace", "VertSpace", "UnitHeight", "DotSize", "IsoVert", "LabelShow",
    "LabelOpacity", "PlanksShow", "PlanksWidth", "PlanksAutoWidth", "PlanksColor", "RailingWidth",
    "RailingShow", "RailingColor", "PostsShow", "PostsShape", "PostsColor", "PostsWidth",
    "PostsShowOutline", "PostsOutlineColor", "RiverShowShorelines", "RiverShorelizeSize",
    "RiverShorelineOpacity", "RiverShorelineColor", "LatTop", "LatBottom", "LatInterval",
    "LongLeft", "LongRight", "LongInterval", "SizePreset", "SizeUnit", "Orientation",
    "ResolutionUnit", "Resolution", "WorldUnit", "WorldUnitValue", "MapUnit", "LockedProperties",
    "ShowAutoLabel", "TextureWrap", "DoorFlipHinge", "DoorFlipOpen", "ColorBlendMode",
    "GridLabelSeparator", "IsShorelineVisible", "Rotation", "MultiImage", "MultiImageMode",
    "ContourSpacing", "LineIsShadeColor", "LightBlocking", "BorderShowMargin", "BorderMargin",
    "GridAntiAliasing", "BorderShowOutline", "WindroseInnerCircle", "WindroseOuterCircle",
    "WindroseLineReach", "WindroseCustomLineLength", "GridCellClip", "GridLabelXStartValue",
    "GridLabelYStartValue", "GuidelineIsVertical", "BackgroundShape", "MetadataTitle",
    "MetadataDescription", "MetadataAuthor", "MetadataAuthorEmail", "MetadataLicenseName",
    "MetadataLicenseURL", "MetadataProjectHomepage", "MetadataComments", "ToolPen",
};

// Indexed by sub-record number, from 0 for "ShoreEdgeProp" to 12 for "WallProp"; new names go at
// the end, so that existing numbers keep theirs.
constexpr const char* kSubRecordNames[] = {
    "ShoreEdgeProp", "ImageProp", "NameProp",     "OutlineProp", "RoofProp",      "ShadowProp",
    "SoftEdgeProp",  "SolidFillProp", "FontProp", "TextureProp", "WallEdgeProp", "AutoLabelProp", "WallProp",
};

}  // namespace

const char* GetPropertyKeyNameAscii(PropertyKey key)
{
    // A key can be cast from an int, so both ends are checked before the table is indexed.
    const int id = static_cast<int>(key);
    return id >= 0 && id < kPropertyKeyCount ? kKeyNames[id] : nullptr;
}

wxString GetPropertyKeyName(PropertyKey key)
{
    const char* name = GetPropertyKeyNameAscii(key);
    return name ? wxString::FromAscii(name) : wxString();
}

const char* GetSubRecordNameAscii(int index)
{
    // Taken from the table itself, so the limit follows when a name is added; with 13 names, index
    // 13 gives null.
    constexpr int count = sizeof(kSubRecordNames) / sizeof(kSubRecordNames[0]);
    return index >= 0 && index < count ? kSubRecordNames[index] : nullptr;
}

wxString GetSubRecordName(int index)
{
    const char* name = GetSubRecordNameAscii(index);
    return name ? wxString::FromAscii(name) : wxString();
}
