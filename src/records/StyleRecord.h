// The factory default values of every properties record, of the map-wide
// records (map settings, shoreline, label styles, metadata) and of an item
// note, in one flat record. Records made in numbers (every landmass, note
// and wall holds some) read their block from the one shared record that
// Factory gives; the document keeps one of its own and hands out copies. The
// record is never stored in a file.
//
// Each block holds its consumer's own fields and, for every value record the
// consumer embeds (fill, outline, texture, shadow, soft edge, roof, picture,
// font, shore edge, wall edge), that record itself with its default values:
// a consumer takes the record whole instead of passing its values on one by
// one. Plain members start empty, 0, false or (colours) 0xFF000000, value
// records with their own defaults; SetDefaults stores the factory values over
// that. The value records here are always all valid, so their masked
// assignment copies them whole, and so does assigning a block.
#pragma once

#include "records/PropertyValues.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class CStyleRecord {
public:
    static constexpr int kLabelStyleCount = 9;
    static constexpr uint32_t kBlack = 0xFF000000u;

    // The wall values that corridors, closed areas and pools take from the
    // wall block (with their own wall size).
    struct Wall {
        wxString Name{};
        bool Show = false;
        int32_t Size = 0;
        bool ShowNotches = false;
        int32_t NotchSize = 0;
        int32_t NotchPosition = 0;
        int32_t NotchShape = 0;
        CSolidFillProp SolidFill;
        COutlineProp WallOutline;
        CTextureProp WallTexture;
        CShadowProp WallShadow;
        bool operator==(const Wall&) const = default;
    };

    // ---- map-wide records -----------------------------------------------------------------------

    struct MapSettingsBlock {
        int32_t SizePreset = 0;
        int32_t Width = 0;  // SizeWX
        int32_t Height = 0;
        int32_t WidthUnit = 0;  // the three SizeUnit values
        int32_t HeightUnit = 0;
        int32_t DistanceUnit = 0;
        int32_t ResolutionUnit = 0;
        double Resolution = 0.0;
        wxString WorldUnit{};
        double WorldUnitValue = 0.0;
        double MapUnit = 0.0;
        int32_t Orientation = 0;
        bool operator==(const MapSettingsBlock&) const = default;
    };
    struct LabelStyle {
        bool Show = false;
        CFontProp LabelFont;
        int32_t Opacity = 0;
        bool operator==(const LabelStyle&) const = default;
    };
    struct MetadataBlock {
        wxString Title{}, Description{}, Author{}, AuthorEmail{}, LicenseName{}, LicenseURL{}, ProjectHomepage{},
            Comments{};
        bool operator==(const MetadataBlock&) const = default;
    };
    struct NoteBlock {
        wxString Title{};
        CFontProp NoteFont;
        uint32_t BackgroundColor = kBlack;  // red in bits 0-7, green 8-15, blue 16-23
        int32_t Alignment = 0;
        int32_t Type = 0;
        bool operator==(const NoteBlock&) const = default;
    };

    // ---- item types ---------------------------------------------------------------------------

    struct CanvasBlock {
        wxString Name{};
        CSolidFillProp SolidFill;
        CTextureProp FillTexture;
        CImageProp Picture;
        bool operator==(const CanvasBlock&) const = default;
    };
    struct LandmassBlock {
        wxString Name{};
        int32_t Opacity = 0;
        CSolidFillProp SolidFill;
        COutlineProp LandOutline;
        CTextureProp FillTexture;
        CShadowProp LandShadow;
        CImageProp Picture;
        bool operator==(const LandmassBlock&) const = default;
    };
    // The settings of a pen drawing tool: the landmass tool's, and the
    // boundary and region tools' (which leave MinSize and Density at 0).
    struct LandmassToolBlock {
        int32_t EditOperation = 0;
        double Tension = 0.0;
        int32_t FractalAmplitude = 0;
        int32_t FractalFactor = 0;
        bool AutoAmplitude = false;
        bool AutoSegment = false;
        int32_t PenType = 0;
        int32_t MinSize = 0;
        int32_t Density = 0;
        bool Following = false;
        bool operator==(const LandmassToolBlock&) const = default;
    };
    // The river drawing tool's settings: its pen, shape and path options and
    // the delta at the coast.
    struct RiverToolBlock {
        int32_t FractalAmplitude = 0;
        int32_t FractalFactor = 0;
        int32_t PenType = 0;
        bool Delta = false;
        int32_t Branches = 0;
        bool Merge = false;
        bool AutoAmplitude = false;
        bool AutoSegment = false;
        double Tension = 0.0;
        bool Following = false;
        int32_t DrawShape = 0;
        bool FromCenter = false;
        bool FixedRatio = false;
        int32_t PolygonSides = 0;
        bool operator==(const RiverToolBlock&) const = default;
    };
    // The zoom tool's settings: the zoom factor and the box-zoom flag.
    struct ZoomToolBlock {
        double Zoom = 0.0;
        bool BoxZoom = false;
        bool operator==(const ZoomToolBlock&) const = default;
    };
    // The measure tool's settings: Select Mode or Draw Mode, whether Draw
    // Mode follows outlines, and the unit of what it shows.
    struct MeasureToolBlock {
        bool SelectMode = false;
        bool Following = false;
        int32_t Units = 0;
        bool operator==(const MeasureToolBlock&) const = default;
    };
    // Region and Zone.
    struct AreaBlock {
        wxString Name{};
        CSolidFillProp SolidFill;
        COutlineProp AreaOutline;
        CTextureProp FillTexture;
        CSoftEdgeProp Edge;
        bool operator==(const AreaBlock&) const = default;
    };
    struct BoundaryBlock {
        wxString Name{};
        CSolidFillProp SolidFill;
        COutlineProp BoundaryOutline;
        CTextureProp FillTexture;
        CShadowProp BoundaryShadow;
        bool operator==(const BoundaryBlock&) const = default;
    };
    struct WaterBlock {
        wxString Name{};
        CSolidFillProp SolidFill;
        COutlineProp WaterOutline;
        CTextureProp FillTexture;
        CShoreEdgeProp Shore;
        bool operator==(const WaterBlock&) const = default;
    };
    struct RiverBlock {
        wxString Name{};
        int32_t Size = 0;
        int32_t EndSize = 0;
        bool ShowShorelines = false;
        int32_t ShorelizeSize = 0;
        int32_t ShorelineOpacity = 0;
        uint32_t ShorelineColor = kBlack;
        CSolidFillProp SolidFill;
        COutlineProp RiverOutline;
        CTextureProp FillTexture;
        bool operator==(const RiverBlock&) const = default;
    };
    struct StreamBlock {
        wxString Name{};
        int32_t Size = 0;
        int32_t SecondSize = 0;
        CSolidFillProp SolidFill;
        COutlineProp StreamOutline;
        CTextureProp FillTexture;
        CSoftEdgeProp Edge;
        bool operator==(const StreamBlock&) const = default;
    };
    struct RoadBlock {
        wxString Name{};
        int32_t Size = 0;
        CSolidFillProp SolidFill;
        COutlineProp FirstOutline;
        COutlineProp SecondOutline;
        CTextureProp FillTexture;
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
        bool AutoSpace = false;
        bool operator==(const RailroadBlock&) const = default;
    };
    // The railroad drawing tool's settings: its pen, shape and path options.
    struct RailroadToolBlock {
        int32_t PenType = 0;
        bool Merge = false;
        bool Following = false;
        int32_t DrawShape = 0;
        bool FromCenter = false;
        bool FixedRatio = false;
        int32_t PolygonSides = 0;
        bool operator==(const RailroadToolBlock&) const = default;
        // Sets these fields of a tool-settings record, and the fixed-ratio
        // pair every tool shares; no other field changes.
        template <class Settings>
        void LoadInto(Settings& settings) const
        {
            settings.PenType = PenType;
            settings.Merge = Merge;
            settings.Following = Following;
            settings.DrawShape = DrawShape;
            settings.FromCenter = FromCenter;
            settings.FixedRatio = FixedRatio;
            settings.RatioWidth = 1;
            settings.RatioHeight = 1;
            settings.PolygonSides = PolygonSides;
        }
    };
    // The stream drawing tool's settings: the same pen, shape and path
    // options.
    using StreamToolBlock = RailroadToolBlock;
    // The path drawing tool's settings: the same pen, shape and path
    // options.
    using PathToolBlock = RailroadToolBlock;
    // The fractal and curve options of a block's pen set in a tool-settings
    // record.
    template <class Block, class Settings>
    static void LoadFractalOptions(const Block& block, Settings& settings)
    {
        settings.FractalAmplitude = block.FractalAmplitude;
        settings.FractalFactor = block.FractalFactor;
        settings.AutoAmplitude = block.AutoAmplitude;
        settings.AutoSegment = block.AutoSegment;
        settings.Tension = block.Tension;
    }
    // The road drawing tool's settings: the railroad tool's pen, shape and
    // path options, and the fractal and curve options of its pen.
    struct RoadToolBlock : RailroadToolBlock {
        int32_t FractalAmplitude = 0;
        int32_t FractalFactor = 0;
        bool AutoAmplitude = false;
        bool AutoSegment = false;
        double Tension = 0.0;
        bool operator==(const RoadToolBlock&) const = default;
        template <class Settings>
        void LoadInto(Settings& settings) const
        {
            RailroadToolBlock::LoadInto(settings);
            LoadFractalOptions(*this, settings);
        }
    };
    // The shape drawing tool's settings: the railroad tool's pen and shape
    // options (without Merge and Following, which stay off), and whether
    // the drawn outline makes a new shape or is added to or cut out of one.
    struct ShapeToolBlock : RailroadToolBlock {
        int32_t EditOperation = 0;
        bool operator==(const ShapeToolBlock&) const = default;
        template <class Settings>
        void LoadInto(Settings& settings) const
        {
            RailroadToolBlock::LoadInto(settings);
            settings.EditOperation = EditOperation;
        }
    };
    // The travel route drawing tool's settings: its pen and path options.
    struct TravelRouteToolBlock {
        int32_t PenType = 0;
        bool Merge = false;
        bool Following = false;
        bool operator==(const TravelRouteToolBlock&) const = default;
        template <class Settings>
        void LoadInto(Settings& settings) const
        {
            settings.PenType = PenType;
            settings.Merge = Merge;
            settings.Following = Following;
        }
    };
    struct PathBlock {
        wxString Name{};
        int32_t Size = 0;
        CSolidFillProp SolidFill;
        COutlineProp PathOutline;
        CTextureProp FillTexture;
        CSoftEdgeProp Edge;
        bool operator==(const PathBlock&) const = default;
    };
    struct ContourRegionBlock {
        wxString Name{};
        int32_t ContourSpacing = 0;
        int32_t Opacity = 0;
        bool LineIsShadeColor = false;
        std::vector<uint32_t> FillColors{};
        std::vector<uint32_t> LineColors{};
        CSolidFillProp SolidFill;
        COutlineProp RegionOutline;
        CTextureProp FillTexture;
        CShoreEdgeProp Shore;
        CSoftEdgeProp FirstEdge;
        CSoftEdgeProp SecondEdge;
        bool operator==(const ContourRegionBlock&) const = default;
    };
    // Corridors and closed areas (a closed area has no Size of its own).
    struct DungeonAreaBlock {
        wxString Name{};
        int32_t Size = 0;
        bool MergeWalls = false;
        Wall Walls;
        CSolidFillProp SolidFill;
        CTextureProp FillTexture;
        CShadowProp FirstShadow;
        CShadowProp SecondShadow;
        bool operator==(const DungeonAreaBlock&) const = default;
    };
    // The closed area tool's settings: its edit operation and its shape
    // options (a dragged rectangle by default).
    struct ClosedAreaToolBlock {
        int32_t EditOperation = 0;
        int32_t PenType = 0;
        int32_t DrawShape = 0;
        int32_t PolygonSides = 0;
        bool FixedRatio = false;
        bool FromCenter = false;
        bool operator==(const ClosedAreaToolBlock&) const = default;
        // Sets these fields of a tool-settings record, and the fixed-ratio
        // pair every tool shares; no other field changes.
        template <class Settings>
        void LoadInto(Settings& settings) const
        {
            settings.EditOperation = EditOperation;
            settings.PenType = PenType;
            settings.DrawShape = DrawShape;
            settings.PolygonSides = PolygonSides;
            settings.FixedRatio = FixedRatio;
            settings.RatioWidth = 1;
            settings.RatioHeight = 1;
            settings.FromCenter = FromCenter;
        }
    };
    // The building tool's settings: the draw style and its rotate flag, the
    // pen (buildings are dragged out as shapes), the edit operation and the
    // shape options.
    struct BuildingToolBlock {
        int32_t DrawStyle = 0;
        bool Rotated = false;
        int32_t PenType = 0;
        int32_t EditOperation = 0;
        int32_t PolygonSides = 0;
        bool FixedRatio = false;
        bool FixedSize = false;
        bool FromCenter = false;
        bool operator==(const BuildingToolBlock&) const = default;
        // Sets these fields of a tool-settings record, and the fixed-ratio
        // pair and fixed size every tool shares; no other field changes.
        template <class Settings>
        void LoadInto(Settings& settings) const
        {
            settings.DrawStyle = DrawStyle;
            settings.Rotated = Rotated;
            settings.PenType = PenType;
            settings.EditOperation = EditOperation;
            settings.PolygonSides = PolygonSides;
            settings.FixedRatio = FixedRatio;
            settings.FixedSize = FixedSize;
            settings.FromCenter = FromCenter;
            settings.RatioWidth = 1;
            settings.RatioHeight = 1;
            settings.FixedWidth = 100;
            settings.FixedHeight = 100;
        }
    };
    // The corridor tool's settings: its pen and the Merge option.
    struct CorridorToolBlock {
        int32_t PenType = 0;
        bool Merge = false;
        bool operator==(const CorridorToolBlock&) const = default;
        // Sets these two fields of a tool-settings record; no other field
        // changes.
        template <class Settings>
        void LoadInto(Settings& settings) const
        {
            settings.PenType = PenType;
            settings.Merge = Merge;
        }
    };
    struct CaveBlock {
        wxString Name{};
        bool MergeWalls = false;
        CSolidFillProp SolidFill;
        COutlineProp CaveOutline;
        CTextureProp FillTexture;
        CShadowProp FirstShadow;
        CShadowProp SecondShadow;
        bool operator==(const CaveBlock&) const = default;
    };
    // The cave tool's settings: the landmass tool's pen options (its
    // minimum size and density unused) and the Merge flag.
    struct CaveToolBlock : LandmassToolBlock {
        bool Merge = false;
        bool operator==(const CaveToolBlock&) const = default;
    };
    // The zone tool: a pen tool block with the shape options of its drag.
    struct ZoneToolBlock : LandmassToolBlock {
        int32_t DrawShape = 0;
        bool FromCenter = false;
        bool FixedRatio = false;
        int32_t PolygonSides = 0;
        bool operator==(const ZoneToolBlock&) const = default;
    };
    // The pen of a tool that draws no item of the map (the partition line,
    // the fractal commands of point editing): its pen type and its fractal
    // and curve options.
    struct PenOptionsBlock {
        int32_t PenType = 0;
        int32_t FractalAmplitude = 0;
        int32_t FractalFactor = 0;
        bool AutoAmplitude = false;
        bool AutoSegment = false;
        double Tension = 0.0;
        bool operator==(const PenOptionsBlock&) const = default;
        // Sets the fractal and curve options of a tool-settings record, and
        // its pen type when withPen; no other field changes.
        template <class Settings>
        void LoadInto(Settings& settings, bool withPen) const
        {
            if (withPen)
                settings.PenType = PenType;
            LoadFractalOptions(*this, settings);
        }
    };
    // Point editing: the point action, the points edited, the two options of
    // the Bezier handles and the pen of the fractal commands.
    struct PointsEditBlock {
        int32_t PointAction = 0;
        int32_t PointSet = 0;
        bool LinkBezierControls = false;
        bool ShowAllBezierControls = false;
        PenOptionsBlock Pen;
        bool operator==(const PointsEditBlock&) const = default;
    };
    struct PoolBlock {
        wxString Name{};
        Wall Walls;
        CSolidFillProp SolidFill;
        CTextureProp FillTexture;
        CShoreEdgeProp Shore;
        CSoftEdgeProp Edge;
        bool operator==(const PoolBlock&) const = default;
    };
    // Structures, shapes and plots.
    struct FigureBlock {
        wxString Name{};
        CSolidFillProp SolidFill;
        COutlineProp FigureOutline;
        CTextureProp FillTexture;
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
        CSolidFillProp FirstFill;
        CSolidFillProp SecondFill;
        COutlineProp FirstOutline;
        COutlineProp SecondOutline;
        COutlineProp ThirdOutline;
        CTextureProp FirstTexture;
        CTextureProp SecondTexture;
        bool operator==(const StairsBlock&) const = default;
    };
    struct DoorWindowBlock {
        wxString Name{};
        int32_t Size = 0;
        bool DoorFollow = false;
        bool DoorFlags = false;  // DoorOpen, DoorFlipHinge and DoorFlipOpen
        int32_t DoorStyle = 0;
        int32_t DoorDepth = 0;
        CSolidFillProp SolidFill;
        COutlineProp DoorOutline;
        CTextureProp FillTexture;
        bool operator==(const DoorWindowBlock&) const = default;
    };
    struct BuildingBlock {
        wxString Name{};
        int32_t Size = 0;
        CSolidFillProp SolidFill;
        COutlineProp BuildingOutline;
        CTextureProp FirstTexture;
        CTextureProp SecondTexture;
        CRoofProp BuildingRoof;
        bool operator==(const BuildingBlock&) const = default;
    };
    // City walls and wall towers.
    struct CityWallBlock {
        wxString Name{};
        int32_t Size = 0;
        uint32_t Color = kBlack;
        CTextureProp WallTexture;
        CRoofProp WallRoof;
        CWallEdgeProp FirstEdge;
        CWallEdgeProp SecondEdge;
        bool operator==(const CityWallBlock&) const = default;
    };
    struct BridgeBlock {
        wxString Name{};
        int32_t Size = 0;
        bool Shadowing = false;
        uint32_t Color = kBlack;
        bool PlanksShow = false;
        int32_t PlanksWidth = 0;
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
        CTextureProp FirstTexture;
        CTextureProp SecondTexture;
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
        COutlineProp LineOutline;
        bool operator==(const WindroseBlock&) const = default;
    };
    struct LabelBlock {
        wxString Name{};
        int32_t Opacity = 0;
        int32_t AlignH = 0;
        int32_t AlignV = 0;
        int32_t BackgroundShape = 0;
        CFontProp LabelFont;
        COutlineProp TextOutline;
        CShadowProp TextShadow;
        CSolidFillProp BackgroundFill;
        COutlineProp BackgroundOutline;
        bool operator==(const LabelBlock&) const = default;
    };
    // The label tool's pen, with which a label along a path is drawn, and
    // the way a new label is placed (0 horizontal, 1 along a path).
    struct LabelToolBlock {
        int32_t PenType = 0;
        int32_t FractalAmplitude = 0;
        int32_t FractalFactor = 0;
        bool AutoAmplitude = false;
        bool AutoSegment = false;
        double Tension = 0.0;
        bool Following = false;
        int32_t LabelType = 0;
        bool operator==(const LabelToolBlock&) const = default;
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
        CShadowProp FeatureShadow;
        bool operator==(const FeatureBlock&) const = default;
    };
    // The feature tool's settings: how the tool places symbols.
    struct FeatureToolBlock {
        int32_t NewOrder = 0;
        int32_t Count = 0;
        int32_t Placement = 0;
        int32_t PenType = 0;
        int32_t HorzSpacing = 0;
        int32_t VertSpacing = 0;
        int32_t SizeJitter = 0;
        int32_t RotationJitter = 0;
        bool FlipX = false;
        bool FlipY = false;
        int32_t CycleListMode = 0;
        bool operator==(const FeatureToolBlock&) const = default;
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
        COutlineProp GuideOutline;
        bool operator==(const GuidelineBlock&) const = default;
    };

    // Starts every member empty (colours 0xFF000000), then SetDefaults.
    CStyleRecord();
    // Stores the factory values. The note title is translated here.
    void SetDefaults();
    // The factory values, built once and shared by every caller (from any
    // thread); built again only when the interface language has changed
    // since, so that the note title is the current language's.
    static std::shared_ptr<const CStyleRecord> Factory();

    bool operator==(const CStyleRecord&) const = default;

    // Map-wide records.
    MapSettingsBlock MapSettings;
    CShoreEdgeProp Shoreline;
    // In the order Landmass, Region, Boundary, Water, Feature, Road,
    // Railroad, Travel Route, River. A built-in array: value records stay
    // out of standard containers.
    LabelStyle LabelStyles[kLabelStyleCount];
    MetadataBlock Metadata;
    NoteBlock Note;

    // Item types.
    CanvasBlock Canvas;
    LandmassBlock Landmass;
    LandmassToolBlock LandmassTool;
    ZoomToolBlock ZoomTool;
    MeasureToolBlock MeasureTool;
    AreaBlock Region;
    LandmassToolBlock RegionTool;
    AreaBlock Zone;
    // The zone tool: the Bezier pen of tension 0.1 with Following on.
    ZoneToolBlock ZoneTool;
    BoundaryBlock Boundary;
    LandmassToolBlock BoundaryTool;
    WaterBlock Water;
    // The water tool: the region tool's pen, with Following off.
    LandmassToolBlock WaterTool;
    RiverBlock River;
    RiverToolBlock RiverTool;
    StreamBlock Stream;
    StreamToolBlock StreamTool;
    RoadBlock Road;
    RoadToolBlock RoadTool;
    TravelRouteBlock TravelRoute;
    TravelRouteToolBlock TravelRouteTool;
    LineBlock Line;
    // The line tool: the same pen, merge and following values as the
    // travel route tool's.
    TravelRouteToolBlock LineTool;
    RailroadBlock Railroad;
    RailroadToolBlock RailroadTool;
    PathBlock Path;
    PathToolBlock PathTool;
    ContourRegionBlock ContourRegion;
    DungeonAreaBlock Corridor;
    CorridorToolBlock CorridorTool;
    DungeonAreaBlock ClosedArea;
    ClosedAreaToolBlock ClosedAreaTool;
    CaveBlock Cave;
    CaveToolBlock CaveTool;
    PoolBlock Pool;
    // The pool tool: a rectangle dragged out, like the closed area tool.
    ClosedAreaToolBlock PoolTool;
    Wall WallItem;
    // The wall tool: straight lines of the pen, Merge on.
    RailroadToolBlock WallTool;
    FigureBlock Structure;
    // The structural tool: the shape tool's options.
    ShapeToolBlock StructureTool;
    FigureBlock Shape;
    ShapeToolBlock ShapeTool;
    StairsBlock Stairs;
    DoorWindowBlock DoorWindow;
    FigureBlock Plot;
    // The plot tool: the shape tool's options, a new plot drawn with the
    // Line pen point by point.
    ShapeToolBlock PlotTool;
    BuildingBlock Building;
    BuildingToolBlock BuildingTool;
    CityWallBlock CityWall;  // also the wall tower's
    // The city wall tool: the line pen and the shapes, Merge on.
    RailroadToolBlock CityWallTool;
    // The wall tower tool: the outline of new towers (0 a square, 1 a
    // circle, 2 a polygon) and a polygon's sides.
    int32_t WallTowerShape = 0;
    int32_t WallTowerSides = 5;
    BridgeBlock Bridge;
    // The bridge tool: the line pen, Merge on.
    CorridorToolBlock BridgeTool;
    LightSourceBlock LightSource;
    WindroseBlock Windrose;
    LabelBlock Label;
    LabelToolBlock LabelTool;
    FeatureBlock Feature;
    FeatureToolBlock FeatureTool;
    LinkBlock Link;
    GuidelineBlock Guideline;
    // The partition line's pen: Fractal.
    PenOptionsBlock PartitionTool;
    PointsEditBlock PointsEdit;
};
