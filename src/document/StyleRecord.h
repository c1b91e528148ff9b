// The factory default values of every properties record, of the map-wide
// records (map settings, shoreline, label styles, metadata) and of an item
// note, in one flat record. Every consumer builds one by value and copies the
// block that belongs to it; the document keeps one and hands out copies. The
// record is never stored in a file.
//
// Each block holds its consumer's own fields and the values of the value
// records it embeds, grouped in the parameter order of those records' Set
// operations. Every member starts empty, 0, false or (colours) 0xFF000000;
// SetDefaults stores the factory values over that.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <vector>

// Gathers the starting values of styled items as plain value types: a few shared parts, such as
// Fill, Outline and Texture, are nested in one block for each kind of item. Construction gives
// every member its initialiser below and then runs SetDefaults, so a block taken from a finished
// record carries the factory values, while a block built on its own carries the empty ones. The
// blocks hold their data by value, so a copied block outlives its record and edits to it do not
// reach back. Equality is memberwise, from the smallest part up to the whole record.
class CStyleRecord {
public:
    // Sizes LabelStyles, whose slots are found by position: with 9 they run from 0 (Landmass) to 8
    // (River). A kind inserted before the end shifts the index of those after it, and raising the
    // count alone adds a slot that holds just the LabelStyle initialisers until something stores
    // to it.
    static constexpr int kLabelStyleCount = 9;
    // The top byte is 0xFF and the other three are 0, so it is black whichever order red, green
    // and blue are packed in, and it does not compare equal to a plain 0.
    static constexpr uint32_t kBlack = 0xFF000000u;

    // The values of the value records, in their Set order.
    struct Fill {
        // Turning Show off leaves the other fields as they are, and equality still compares them:
        // two hidden fills with opacities 50 and 80 are not equal. The Show flags of the other
        // parts behave alike.
        bool Show = false;
        int32_t Opacity = 0;
        uint32_t Color = kBlack;
        int32_t Style = 0;
        bool operator==(const Fill&) const = default;
    };
    // A braced list fills the fields by position, and the order is not Fill's: in {true, 5} the 5
    // is Size here but Opacity there. Moving a field changes what such a list means, with no error
    // as long as the types still fit.
    struct Outline {
        bool Show = false;
        int32_t Size = 0;
        int32_t Style = 0;
        uint32_t Color = kBlack;
        int32_t Opacity = 0;
        wxString TextureName{};
        wxString TextureFolder{};
        bool operator==(const Outline&) const = default;
    };
    struct Texture {
        bool Show = false;
        int32_t Scale = 0;
        int32_t Opacity = 0;
        wxString Name{};
        wxString Folder{};
        // Compared exactly, as the other doubles in the record are: an angle reached as 0.1 + 0.2
        // is not equal to one stored as 0.3. Copy the value rather than compute it again where
        // equality matters.
        double Angle = 0.0;
        uint32_t Color = kBlack;
        bool TextureWrap = false;
        int32_t ColorBlendMode = 0;
        bool operator==(const Texture&) const = default;
    };
    struct Shadow {
        bool Show = false;
        int32_t Size = 0;
        int32_t Opacity = 0;
        uint32_t Color = kBlack;
        bool operator==(const Shadow&) const = default;
    };
    struct SoftEdge {
        bool Show = false;
        int32_t Size = 0;
        bool operator==(const SoftEdge&) const = default;
    };
    struct Roof {
        bool Show = false;
        uint32_t Color = kBlack;
        int32_t Size = 0;
        bool AddShowShade = false;
        // A whole number, unlike Texture::Angle: assigning 22.5 here keeps 22.
        int32_t ShadeAngle = 0;
        int32_t Type = 0;
        bool operator==(const Roof&) const = default;
    };
    struct WallEdge {
        bool Show = false;
        int32_t Size = 0;
        int32_t Style = 0;
        uint32_t Color = kBlack;
        // The edge, its texture and its outline each have a flag (Show, EdgeTexture.Show,
        // ShowOutline). Nothing here ties them together, so clearing the first leaves the other
        // two set.
        Texture EdgeTexture;
        bool ShowOutline = false;
        uint32_t OutlineColor = kBlack;
        bool operator==(const WallEdge&) const = default;
    };
    struct Font {
        wxString Face{};
        int32_t Size = 0;
        bool Bold = false;
        bool Italic = false;
        bool Underlined = false;
        // The text colour travels with the font: LabelStyle and LabelBlock have no other field for
        // it, so replacing a whole Font replaces the colour too.
        uint32_t Color = kBlack;
        bool operator==(const Font&) const = default;
    };
    struct Image {
        bool Show = false;
        bool AutoFit = false;
        wxString Path{};
        wxString Name{};
        int32_t Scale = 0;
        int32_t Opacity = 0;
        int32_t XOffset = 0;
        int32_t YOffset = 0;
        bool operator==(const Image&) const = default;
    };
    // The shore edge's Set order; its outline is shown in the shore's colour.
    struct ShoreEdge {
        bool Show = false;
        int32_t Type = 0;
        int32_t Level = 0;
        int32_t Size = 0;
        int32_t Scale = 0;
        uint32_t Color = kBlack;
        bool LineFade = false;
        bool ProgDash = false;
        wxString TextureName{};
        wxString TextureFolder{};
        // This and the next two fields lack the flag, colour and texture that an Outline needs, so
        // code that builds an Outline from them has to supply those, the colour from Color above.
        int32_t OutlineSize = 0;
        int32_t OutlineStyle = 0;
        int32_t OutlineOpacity = 0;
        bool operator==(const ShoreEdge&) const = default;
    };
    // The wall values that corridors, closed areas and pools take from the
    // wall block (with their own wall size).
    struct Wall {
        wxString Name{};
        bool Show = false;
        // Each owner holds its own copy: Corridor.Walls.Size, Pool.Walls.Size and WallItem.Size
        // are separate, and storing to one leaves the others unchanged.
        int32_t Size = 0;
        bool ShowNotches = false;
        int32_t NotchSize = 0;
        int32_t NotchPosition = 0;
        int32_t NotchShape = 0;
        // Nested parts need no initialiser because each field inside them has one. A plain number
        // or flag added without one would be indeterminate in a block declared as a local without
        // braces.
        Fill SolidFill;
        Outline WallOutline;
        Texture WallTexture;
        Shadow WallShadow;
        bool operator==(const Wall&) const = default;
    };

    // ---- map-wide records -----------------------------------------------------------------------

    struct MapSettingsBlock {
        int32_t SizePreset = 0;
        int32_t Width = 0;  // SizeWX
        int32_t Height = 0;
        // Changing a unit converts nothing: Width and Height are bare numbers, so code that
        // switches units must rewrite them itself.
        int32_t WidthUnit = 0;  // the three SizeUnit values
        int32_t HeightUnit = 0;
        int32_t DistanceUnit = 0;
        int32_t ResolutionUnit = 0;
        // 0.0 in a block built on its own, as are WorldUnitValue and MapUnit, so take the block
        // from a finished record before dividing by any of them.
        double Resolution = 0.0;
        wxString WorldUnit{};
        double WorldUnitValue = 0.0;
        double MapUnit = 0.0;
        int32_t Orientation = 0;
        bool operator==(const MapSettingsBlock&) const = default;
    };
    struct LabelStyle {
        bool Show = false;
        Font LabelFont;
        int32_t Opacity = 0;
        bool operator==(const LabelStyle&) const = default;
    };
    struct MetadataBlock {
        // Eight fields of one type: a positional list with two of them swapped still compiles, so
        // set them by name.
        wxString Title{}, Description{}, Author{}, AuthorEmail{}, LicenseName{}, LicenseURL{}, ProjectHomepage{},
            Comments{};
        bool operator==(const MetadataBlock&) const = default;
    };
    struct NoteBlock {
        wxString Title{};
        Font NoteFont;
        // Red 0x11, green 0x22 and blue 0x33 give 0xFF332211 with the top byte kept at 0xFF;
        // writing the channels in reading order, 0xFF112233, would swap red and blue.
        uint32_t BackgroundColor = kBlack;  // red in bits 0-7, green 8-15, blue 16-23
        int32_t Alignment = 0;
        int32_t Type = 0;
        bool operator==(const NoteBlock&) const = default;
    };

    // ---- item types ---------------------------------------------------------------------------

    struct CanvasBlock {
        wxString Name{};
        Fill SolidFill;
        Texture FillTexture;
        Image Picture;
        bool operator==(const CanvasBlock&) const = default;
    };
    struct LandmassBlock {
        wxString Name{};
        // Separate from the Opacity inside the fill, outline, texture, shadow and picture below;
        // storing it does not scale theirs.
        int32_t Opacity = 0;
        Fill SolidFill;
        Outline LandOutline;
        Texture FillTexture;
        Shadow LandShadow;
        Image Picture;
        bool operator==(const LandmassBlock&) const = default;
    };
    // Region and Zone.
    struct AreaBlock {
        wxString Name{};
        Fill SolidFill;
        Outline AreaOutline;
        Texture FillTexture;
        SoftEdge Edge;
        bool operator==(const AreaBlock&) const = default;
    };
    struct BoundaryBlock {
        wxString Name{};
        Fill SolidFill;
        Outline BoundaryOutline;
        Texture FillTexture;
        Shadow BoundaryShadow;
        bool operator==(const BoundaryBlock&) const = default;
    };
    struct WaterBlock {
        wxString Name{};
        Fill SolidFill;
        Outline WaterOutline;
        Texture FillTexture;
        ShoreEdge Shore;
        bool operator==(const WaterBlock&) const = default;
    };
    struct RiverBlock {
        wxString Name{};
        int32_t Size = 0;
        int32_t EndSize = 0;
        // The shoreline values are fields of this block and not a ShoreEdge as in WaterBlock, so a
        // field added to ShoreEdge does not reach rivers.
        bool ShowShorelines = false;
        int32_t ShorelizeSize = 0;
        int32_t ShorelineOpacity = 0;
        uint32_t ShorelineColor = kBlack;
        Fill SolidFill;
        Outline RiverOutline;
        Texture FillTexture;
        bool operator==(const RiverBlock&) const = default;
    };
    struct StreamBlock {
        wxString Name{};
        int32_t Size = 0;
        int32_t SecondSize = 0;
        Fill SolidFill;
        Outline StreamOutline;
        Texture FillTexture;
        SoftEdge Edge;
        bool operator==(const StreamBlock&) const = default;
    };
    struct RoadBlock {
        wxString Name{};
        int32_t Size = 0;
        Fill SolidFill;
        Outline FirstOutline;
        Outline SecondOutline;
        Texture FillTexture;
        bool operator==(const RoadBlock&) const = default;
    };
    struct TravelRouteBlock {
        wxString Name{};
        int32_t Size = 0;
        int32_t Opacity = 0;
        int32_t OutlineStyle = 0;
        uint32_t Color = kBlack;
        int32_t EndCap = 0;
        int32_t CapSize = 0;
        bool operator==(const TravelRouteBlock&) const = default;
    };
    // Close to TravelRouteBlock but ordered differently: the third value is CapSize here and
    // Opacity there, so copy between the two by field name, not by position.
    struct LineBlock {
        wxString Name{};
        int32_t Size = 0;
        int32_t CapSize = 0;
        int32_t Opacity = 0;
        int32_t OutlineStyle = 0;
        uint32_t Color = kBlack;
        int32_t EndCap = 0;
        int32_t StartCap = 0;
        bool operator==(const LineBlock&) const = default;
    };
    struct RailroadBlock {
        wxString Name{};
        int32_t Size = 0;
        int32_t Opacity = 0;
        int32_t CrossTieSpace = 0;
        int32_t RailroadStyle = 0;
        uint32_t Color = kBlack;
        // Setting this leaves CrossTieSpace at its stored value; the two are independent here and
        // both count in equality.
        bool AutoSpace = false;
        bool operator==(const RailroadBlock&) const = default;
    };
    struct PathBlock {
        wxString Name{};
        int32_t Size = 0;
        Fill SolidFill;
        Outline PathOutline;
        Texture FillTexture;
        SoftEdge Edge;
        bool operator==(const PathBlock&) const = default;
    };
    struct ContourRegionBlock {
        wxString Name{};
        int32_t ContourSpacing = 0;
        int32_t Opacity = 0;
        bool LineIsShadeColor = false;
        // The two lists have lengths of their own, either of which may be 0, so a loop over both
        // must bound each by its own size. Equality needs the same length and the same order of
        // colours.
        std::vector<uint32_t> FillColors{};
        std::vector<uint32_t> LineColors{};
        Fill SolidFill;
        Outline RegionOutline;
        Texture FillTexture;
        ShoreEdge Shore;
        SoftEdge FirstEdge;
        SoftEdge SecondEdge;
        bool operator==(const ContourRegionBlock&) const = default;
    };
    // Corridors and closed areas (a closed area has no Size of its own).
    struct DungeonAreaBlock {
        wxString Name{};
        // Equality still compares this for a closed area, so a stray value stored there makes two
        // otherwise equal blocks differ.
        int32_t Size = 0;
        bool MergeWalls = false;
        Wall Walls;
        Fill SolidFill;
        Texture FillTexture;
        Shadow FirstShadow;
        Shadow SecondShadow;
        bool operator==(const DungeonAreaBlock&) const = default;
    };
    struct CaveBlock {
        wxString Name{};
        bool MergeWalls = false;
        Fill SolidFill;
        Outline CaveOutline;
        Texture FillTexture;
        Shadow FirstShadow;
        Shadow SecondShadow;
        bool operator==(const CaveBlock&) const = default;
    };
    struct PoolBlock {
        wxString Name{};
        Wall Walls;
        Fill SolidFill;
        Texture FillTexture;
        ShoreEdge Shore;
        SoftEdge Edge;
        bool operator==(const PoolBlock&) const = default;
    };
    // Structures, shapes and plots.
    struct FigureBlock {
        wxString Name{};
        Fill SolidFill;
        Outline FigureOutline;
        Texture FillTexture;
        bool operator==(const FigureBlock&) const = default;
    };
    struct StairsBlock {
        wxString Name{};
        int32_t Size = 0;
        bool Landing = false;
        int32_t TreadWidth = 0;
        int32_t RailingWidth = 0;
        bool RailingShow = false;
        bool StaggerTexture = false;
        bool InvertDirection = false;
        bool Shadowing = false;
        bool DepthShading = false;
        Fill FirstFill;
        Fill SecondFill;
        Outline FirstOutline;
        Outline SecondOutline;
        Outline ThirdOutline;
        Texture FirstTexture;
        Texture SecondTexture;
        bool operator==(const StairsBlock&) const = default;
    };
    struct DoorWindowBlock {
        wxString Name{};
        int32_t Size = 0;
        bool DoorFollow = false;
        // One value stands for all three flags, so they cannot start differently; giving one of
        // them its own default takes a field of its own.
        bool DoorFlags = false;  // DoorOpen, DoorFlipHinge and DoorFlipOpen
        int32_t DoorStyle = 0;
        int32_t DoorDepth = 0;
        Fill SolidFill;
        Outline DoorOutline;
        Texture FillTexture;
        bool operator==(const DoorWindowBlock&) const = default;
    };
    struct BuildingBlock {
        wxString Name{};
        int32_t Size = 0;
        Fill SolidFill;
        Outline BuildingOutline;
        Texture FirstTexture;
        Texture SecondTexture;
        Roof BuildingRoof;
        bool operator==(const BuildingBlock&) const = default;
    };
    // City walls and wall towers.
    struct CityWallBlock {
        wxString Name{};
        int32_t Size = 0;
        uint32_t Color = kBlack;
        Texture WallTexture;
        Roof WallRoof;
        // Both edges embed a whole WallEdge, so with WallTexture the block carries three textures,
        // and a field added to Texture appears in each.
        WallEdge FirstEdge;
        WallEdge SecondEdge;
        bool operator==(const CityWallBlock&) const = default;
    };
    struct BridgeBlock {
        wxString Name{};
        int32_t Size = 0;
        bool Shadowing = false;
        uint32_t Color = kBlack;
        bool PlanksShow = false;
        int32_t PlanksWidth = 0;
        // PlanksWidth keeps its number whether or not this is set, so turning it off again finds
        // the old width.
        bool PlanksAutoWidth = false;
        uint32_t PlanksColor = kBlack;
        bool RailingShow = false;
        int32_t RailingWidth = 0;
        uint32_t RailingColor = kBlack;
        bool PostsShow = false;
        int32_t PostsShape = 0;
        uint32_t PostsColor = kBlack;
        int32_t PostsWidth = 0;
        bool PostsShowOutline = false;
        uint32_t PostsOutlineColor = kBlack;
        Texture FirstTexture;
        Texture SecondTexture;
        bool operator==(const BridgeBlock&) const = default;
    };
    struct LightSourceBlock {
        wxString Name{};
        uint32_t Color = kBlack;
        int32_t Opacity = 0;     // intensity
        int32_t Size = 0;        // radius
        int32_t SecondSize = 0;  // beam width
        double Rotation = 0.0;
        double Angle = 0.0;
        bool operator==(const LightSourceBlock&) const = default;
    };
    struct WindroseBlock {
        wxString Name{};
        int32_t InnerCircle = 0;
        int32_t OuterCircle = 0;
        int32_t LineReach = 0;
        int32_t CustomLineLength = 0;
        int32_t Level = 0;
        int32_t SweepAngle = 0;
        Outline LineOutline;
        bool operator==(const WindroseBlock&) const = default;
    };
    struct LabelBlock {
        wxString Name{};
        int32_t Opacity = 0;
        int32_t AlignH = 0;
        int32_t AlignV = 0;
        int32_t BackgroundShape = 0;
        Font LabelFont;
        Outline TextOutline;
        Shadow TextShadow;
        Fill BackgroundFill;
        // Same type as TextOutline above, so mixing up the two compiles without a word.
        Outline BackgroundOutline;
        bool operator==(const LabelBlock&) const = default;
    };
    struct FeatureBlock {
        wxString Name{};
        wxString FeatureList{};
        double Scale = 0.0;
        double Angle = 0.0;
        uint32_t Color = kBlack;
        int32_t Opacity = 0;
        bool Colorize = false;
        bool FlipH = false;
        bool FlipV = false;
        int32_t FillSpacing = 0;
        int32_t Type = 0;
        int32_t SecondOpacity = 0;
        int32_t ColorBlendMode = 0;
        bool MultiImage = false;
        int32_t MultiImageMode = 0;
        Shadow FeatureShadow;
        bool operator==(const FeatureBlock&) const = default;
    };
    struct LinkBlock {
        wxString Name{};
        wxString Text0{};
        wxString Text1{};
        int32_t Type = 0;
        uint32_t Color = kBlack;
        int32_t Opacity = 0;
        bool operator==(const LinkBlock&) const = default;
    };
    struct GuidelineBlock {
        wxString Name{};
        Outline GuideOutline;
        bool operator==(const GuidelineBlock&) const = default;
    };

    // Starts every member empty (colours 0xFF000000), then SetDefaults.
    CStyleRecord();
    // Stores the factory values. The note title is translated here.
    void SetDefaults();

    // A new member joins the comparison by itself, but its type must have an operator== too:
    // without one this operator is deleted, and the error shows up where records are compared, not
    // here.
    bool operator==(const CStyleRecord&) const = default;

    // Map-wide records.
    MapSettingsBlock MapSettings;
    // Shares its type with Water.Shore, ContourRegion.Shore and Pool.Shore, not its values: a
    // change here does not reach them.
    ShoreEdge Shoreline;
    // In the order Landmass, Region, Boundary, Water, Feature, Road,
    // Railroad, Travel Route, River.
    std::array<LabelStyle, kLabelStyleCount> LabelStyles;
    MetadataBlock Metadata;
    // The title is a plain string, so copies keep the language it was stored in, and records
    // filled under different languages can compare unequal because of it alone.
    NoteBlock Note;

    // Item types.
    CanvasBlock Canvas;
    LandmassBlock Landmass;
    AreaBlock Region;
    // Region and Zone share a type, so assigning one to the other compiles; each still keeps its
    // own values.
    AreaBlock Zone;
    BoundaryBlock Boundary;
    WaterBlock Water;
    RiverBlock River;
    StreamBlock Stream;
    RoadBlock Road;
    TravelRouteBlock TravelRoute;
    LineBlock Line;
    RailroadBlock Railroad;
    PathBlock Path;
    ContourRegionBlock ContourRegion;
    DungeonAreaBlock Corridor;
    DungeonAreaBlock ClosedArea;
    CaveBlock Cave;
    PoolBlock Pool;
    // Named apart from its type, since a member called Wall would hide the type's name in this
    // class.
    Wall WallItem;
    FigureBlock Structure;
    FigureBlock Shape;
    StairsBlock Stairs;
    DoorWindowBlock DoorWindow;
    FigureBlock Plot;
    BuildingBlock Building;
    CityWallBlock CityWall;  // also the wall tower's
    BridgeBlock Bridge;
    LightSourceBlock LightSource;
    WindroseBlock Windrose;
    LabelBlock Label;
    FeatureBlock Feature;
    LinkBlock Link;
    GuidelineBlock Guideline;
};
