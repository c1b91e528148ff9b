/*
 * Fills a style record with default values for the map-wide records, the item types and the
 * drawing tools, and hands out one shared read-only copy of such a record. The constructor runs
 * SetDefaults, which builds the blocks from the small Make helpers in the unnamed namespace.
 * Several blocks are copied from blocks assigned earlier in that function and then adjusted, so
 * the order of its statements is part of the result. Factory keeps the shared record behind a
 * mutex and replaces it when the translated note title no longer matches the one it holds.
 */
#include "records/StyleRecord.h"

#include <wx/intl.h>

#include <mutex>

namespace {

// These three colours have 0xFF in the top byte. The note colours and the feature shadow below
// have 0x00 there, so kBlack and kWhite cannot stand in for them.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kShoreBlue = 0xFFA9BCC4u;

// The translation is looked up on each call, so the result follows the language in force at that
// moment. Keeping it in a static would freeze the first language and defeat the comparison in
// Factory.
wxString NoteTitle()
{
    return _("New Note");
}

// The string is built on the first call, which C++ makes thread-safe, and does not depend on the
// order in which globals of other source files are initialised. The returned reference stays valid
// until static objects are destroyed.
const wxString& TextureSet()
{
    static const wxString name(wxS("Cartography"));
    return name;
}

CSolidFillProp MakeFill(bool show, int32_t opacity, uint32_t color, int32_t style)
{
    CSolidFillProp fill;
    fill.Set(show, opacity, color, style);
    return fill;
}

// Outlines carry the name and folder of their (hidden) texture.
COutlineProp MakeOutline(bool show, int32_t size, int32_t style, uint32_t color, int32_t opacity)
{
    COutlineProp outline;
    outline.Set(show, size, style, color, opacity, wxS("Dots.png"), TextureSet());
    return outline;
}

// The standard texture: "Dots.png" of the texture set, angle 0, no wrap,
// additive blending.
CTextureProp MakeTexture(bool show, int32_t scale, int32_t opacity, uint32_t color)
{
    // Scale comes before opacity, and both are plain integers, so the compiler does not notice a
    // swap: MakeTexture(false, 30, 100, kBlack) is a hidden texture of scale 30 and opacity 100.
    CTextureProp texture;
    texture.Set(show, scale, opacity, wxS("Dots.png"), TextureSet(), 0.0, color, false, TEXTURE_BLEND_ADDITIVE);
    return texture;
}

CShadowProp MakeShadow(bool show, int32_t size, int32_t opacity, uint32_t color)
{
    // Size comes before opacity: MakeShadow(false, 40, 50, ...) is a hidden shadow of size 40 and
    // opacity 50.
    CShadowProp shadow;
    shadow.Set(show, size, opacity, color);
    return shadow;
}

CSoftEdgeProp MakeSoftEdge(bool show, int32_t size)
{
    CSoftEdgeProp edge;
    edge.Set(show, size);
    return edge;
}

CRoofProp MakeRoof(bool show, int32_t size, bool addShowShade, int32_t type)
{
    // The colour is fixed to black here; callers choose only visibility, size, the shade flag and
    // the type.
    CRoofProp roof;
    roof.Set(show, kBlack, size, addShowShade, 0, type);
    return roof;
}

// A hidden shore edge whose outline (shown, in the shore's colour) has size 2
// and style 0.
CShoreEdgeProp MakeShore(int32_t type, int32_t size, uint32_t color, const wxString& textureName,
                         const wxString& textureFolder, int32_t outlineOpacity)
{
    // The first argument hides the edge whatever the caller passes. Of the outline's values only
    // the opacity is left to the caller; it comes last, after the fixed size 2 and style 0.
    CShoreEdgeProp shore;
    shore.Set(false, type, 3, size, 100, color, false, false, textureName, textureFolder, 2, 0, outlineOpacity);
    return shore;
}

// A shore edge with the waves texture of the texture set.
CShoreEdgeProp MakeWavesShore(int32_t type, int32_t size, int32_t outlineOpacity)
{
    return MakeShore(type, size, kShoreBlue, wxS("Waves.png"), TextureSet(), outlineOpacity);
}

CImageProp MakeEmptyImage()
{
    CImageProp image;
    image.Set(false, false, wxString(), wxString(), 100, 100, 0, 0);
    return image;
}

CFontProp MakeFont(int32_t size, uint32_t color)
{
    // The face is fixed and the three flags between size and colour are off, so fonts made here
    // differ only in size and colour.
    CFontProp font;
    font.Set(wxS("DejaVu Serif"), size, false, false, false, color);
    return font;
}

}  // namespace

// A record made without arguments is already complete, which Factory relies on when it calls
// make_shared with none.
CStyleRecord::CStyleRecord()
{
    SetDefaults();
}

// Callers share one immutable record instead of each building the whole set. A caller that still
// holds an earlier pointer keeps that record alive and unchanged after a language switch; only
// later calls get the new one.
std::shared_ptr<const CStyleRecord> CStyleRecord::Factory()
{
    static std::mutex mutex;
    static std::shared_ptr<const CStyleRecord> shared;
    // The one text of the record that depends on the language.
    const wxString title = NoteTitle();
    // The title was looked up before this point, so the lock covers just the comparison, a
    // possible rebuild and the copy of the pointer.
    const std::lock_guard<std::mutex> lock(mutex);
    // The language is recognised by its effect: if the cached record holds "New Note" and the
    // lookup now gives another text, a new record is built. Two languages with the same title
    // share one record. The new record looks the title up again itself, in SetDefaults.
    if (!shared || shared->Note.Title != title)
        shared = std::make_shared<const CStyleRecord>();
    // The returned pointer is copied before the lock is released, so another thread cannot replace
    // the static pointer during the copy.
    return shared;
}

// Most blocks are assigned whole from a designated list, which C++20 requires in the order of the
// members' declarations. A member left out of a list gets its default initialiser or an empty
// value, not what the record held before. Hidden parts are still given sizes, opacities and
// colours, so those values are in place if the part is switched on.
void CStyleRecord::SetDefaults()
{
    // ---- map-wide records ----
    MapSettings = {.SizePreset = 0,
                   .Width = 10,
                   .Height = 10,
                   .WidthUnit = 0,
                   .HeightUnit = 0,
                   .DistanceUnit = 0,
                   .ResolutionUnit = 0,
                   .Resolution = 300.0,
                   .WorldUnit = wxS("mi"),
                   .WorldUnitValue = 1.0,
                   .MapUnit = 100.0,
                   .Orientation = 1};

    Shoreline = MakeWavesShore(0, 45, 100);

    // The list has nine sizes. With a larger kLabelStyleCount the added styles would silently get
    // size 0; with a smaller one the array would not compile.
    const int32_t labelSizes[kLabelStyleCount] = {30, 20, 20, 18, 16, 18, 18, 18, 18};
    // Only the first style has its flag set: style 0 becomes {true, size 30, 100}, style 1 {false,
    // size 20, 100}.
    for (int i = 0; i < kLabelStyleCount; ++i)
        LabelStyles[i] = LabelStyle{i == 0, MakeFont(labelSizes[i], kBlack), 100};

    Metadata = MetadataBlock{};

    // Factory compares this title with the current translation, so it has to come from NoteTitle
    // as well; any other text here would make Factory rebuild the record on every call.
    Note = {.Title = NoteTitle(),
            .NoteFont = MakeFont(12, 0x00000000u),
            .BackgroundColor = 0x00FFFFFFu,
            .Alignment = 0,
            .Type = 0};

    // ---- item types ----
    Canvas = {.SolidFill = MakeFill(true, 100, 0xFF54707B, 0),
              .FillTexture = MakeTexture(false, 100, 100, kBlack),
              .Picture = MakeEmptyImage()};

    Landmass = {.Opacity = 100,
                .SolidFill = MakeFill(true, 100, 0xFFC6A26F, 0),
                .LandOutline = MakeOutline(true, 4, 0, kBlack, 100),
                .FillTexture = MakeTexture(false, 100, 100, kBlack),
                .LandShadow = MakeShadow(false, 40, 50, 0xFF502800),
                .Picture = MakeEmptyImage()};
    // The tension is the single-precision 0.1 the tool has always stored.
    LandmassTool = {.EditOperation = 0,
                    .Tension = double(0.1f),
                    .FractalAmplitude = 10,
                    .FractalFactor = 5,
                    .AutoAmplitude = true,
                    .AutoSegment = false,
                    .PenType = 0,
                    .MinSize = 20,
                    .Density = 20};
    ZoomTool = {.Zoom = 1.0, .BoxZoom = false};
    MeasureTool = {.SelectMode = false, .Following = true, .Units = 1};

    // The edge size of 40 is read back for ContourRegion further down, so changing it changes that
    // item too.
    Region = {.SolidFill = MakeFill(true, 38, 0xFF6B8000, 0),
              .AreaOutline = MakeOutline(false, 2, 0, kBlack, 100),
              .FillTexture = MakeTexture(false, 100, 50, 0xFF502800),
              .Edge = MakeSoftEdge(true, 40)};
    // Copied once Region is complete, so changes to the region defaults above reach Zone as well.
    Zone = Region;
    // The boundary and region tools draw with the landmass tool's pen, with
    // Following on.
    RegionTool = LandmassTool;
    // These two replace the 20 and 20 copied from the landmass tool. The amplitude, factor and
    // tension stay as copied.
    RegionTool.MinSize = 0;
    RegionTool.Density = 0;
    RegionTool.Following = true;
    // Copied after the three changes above, so the boundary tool also has MinSize 0, Density 0 and
    // Following on.
    BoundaryTool = RegionTool;
    // The cast assigns only the part ZoneTool inherits. DrawShape and PolygonSides are not covered
    // by it and are set separately below.
    static_cast<LandmassToolBlock&>(ZoneTool) = RegionTool;
    // Has to follow the assignment above, which copies the landmass tool's PenType 0.
    ZoneTool.PenType = 1;
    ZoneTool.DrawShape = 3;
    ZoneTool.PolygonSides = 5;

    // Fill and outline share one colour and differ in opacity, 10 against 24.
    Boundary = {.SolidFill = MakeFill(true, 10, 0xFFFF0000, 0),
                .BoundaryOutline = MakeOutline(true, 7, 0, 0xFFFF0000, 24),
                .FillTexture = MakeTexture(false, 100, 50, 0xFF502800),
                .BoundaryShadow = MakeShadow(false, 40, 50, 0xFF960000)};

    // The lake record takes its texture's opacity and colour from the
    // canvas texture, not from these.
    Water = {.SolidFill = MakeFill(true, 100, 0xFF71725D, 0),
             .WaterOutline = MakeOutline(true, 3, 0, kBlack, 100),
             .FillTexture = MakeTexture(false, 100, 50, 0xFF303030),
             .Shore = MakeWavesShore(0, 30, 24)};
    // Takes over MinSize 0 and Density 0 from the region tool; only Following is turned back off.
    WaterTool = RegionTool;
    WaterTool.Following = false;

    // Fill and outline have the same values as those of Water. They are written out separately, so
    // a change to one has to be repeated in the other if rivers and lakes are to go on matching.
    River = {.Size = 6,
             .EndSize = 6,
             .ShowShorelines = false,
             .ShorelizeSize = 1,
             .ShorelineOpacity = 100,
             .ShorelineColor = kBlack,
             .SolidFill = MakeFill(true, 100, 0xFF71725D, 0),
             .RiverOutline = MakeOutline(true, 3, 0, kBlack, 100),
             .FillTexture = MakeTexture(false, 100, 50, 0xFF502800)};

    // The tension is the single-precision 0.8 the tool has always stored.
    RiverTool = {.FractalAmplitude = 5,
                 .FractalFactor = 3,
                 .PenType = 0,
                 .Delta = false,
                 .Branches = 2,
                 .Merge = true,
                 .AutoAmplitude = true,
                 .AutoSegment = false,
                 .Tension = double(0.8f),
                 .Following = false,
                 .DrawShape = 3,
                 .FromCenter = false,
                 .FixedRatio = false,
                 .PolygonSides = 5};

    Stream = {.Size = 50,
              .SecondSize = 50,
              .SolidFill = MakeFill(true, 100, 0xFF54707B, 0),
              .StreamOutline = MakeOutline(true, 15, 0, 0xFF805200, 100),
              .FillTexture = MakeTexture(false, 100, 100, kBlack),
              .Edge = MakeSoftEdge(true, 10)};
    // The stream, railroad, road and path tools draw with the same shape
    // and path options; the road tool's pen is the fractal one.
    const RailroadToolBlock lineTool = {.PenType = 1,
                                        .Merge = true,
                                        .Following = false,
                                        .DrawShape = 3,
                                        .FromCenter = false,
                                        .FixedRatio = false,
                                        .PolygonSides = 5};
    // Five tools start from lineTool: stream, road, railroad, path and city wall. A change to it
    // reaches all of them, except for the PenType that the road and city wall tools replace.
    StreamTool = lineTool;

    Road = {.Size = 4,
            .SolidFill = MakeFill(true, 100, 0xFF502800, 1),
            .FirstOutline = MakeOutline(false, 2, 0, 0xFF502800, 100),
            .SecondOutline = MakeOutline(false, 1, 1, 0xFF502800, 100),
            .FillTexture = MakeTexture(false, 100, 50, 0xFF502800)};

    // The tension is the single-precision 0.8, as the river tool's.
    static_cast<RailroadToolBlock&>(RoadTool) = lineTool;
    // The members from here on are set after the inherited part was assigned; in the other order
    // lineTool's PenType 1 would overwrite this 0.
    RoadTool.PenType = 0;
    RoadTool.FractalAmplitude = 5;
    RoadTool.FractalFactor = 2;
    RoadTool.AutoAmplitude = true;
    RoadTool.AutoSegment = false;
    // 0.8f widened to double is about 0.800000012, so a plain 0.8 would be a different value and
    // would compare unequal to the tension of the river and label tools.
    RoadTool.Tension = double(0.8f);

    TravelRoute = {.Size = 4, .Opacity = 100, .OutlineStyle = 1, .Color = 0xFF002864, .EndCap = 0, .CapSize = 1};

    TravelRouteTool = {.PenType = 1, .Merge = true, .Following = false};

    // Shares size, opacity and colour with TravelRoute; the outline style is 0 here and 1 there.
    Line = {
        .Size = 4, .CapSize = 1, .Opacity = 100, .OutlineStyle = 0, .Color = 0xFF002864, .EndCap = 0, .StartCap = 0};
    LineTool = {.PenType = 1, .Merge = true, .Following = false};

    Railroad = {.Size = 8, .Opacity = 100, .CrossTieSpace = 16, .RailroadStyle = 0, .Color = kBlack, .AutoSpace = true};
    RailroadTool = lineTool;

    Path = {.Size = 60,
            .SolidFill = MakeFill(true, 80, 0xFF502800, 0),
            .PathOutline = MakeOutline(false, 10, 0, kBlack, 100),
            .FillTexture = MakeTexture(false, 100, 100, kBlack),
            .Edge = MakeSoftEdge(true, 20)};
    PathTool = lineTool;

    // The two edges take their size from Region, so Region must be assigned first; with its
    // present value both become hidden edges of size 40. The shore differs from that of Water only
    // in its type, 1 instead of 0.
    ContourRegion = {.ContourSpacing = 2,
                     .Opacity = 100,
                     .LineIsShadeColor = false,
                     .FillColors = {0xFF808080u},
                     .LineColors = {0xFF808080u},
                     .SolidFill = MakeFill(false, 38, 0xFF6B8000, 0),
                     .RegionOutline = MakeOutline(false, 2, 0, kBlack, 100),
                     .FillTexture = MakeTexture(false, 100, 50, kBlack),
                     .Shore = MakeWavesShore(1, 30, 24),
                     .FirstEdge = MakeSoftEdge(false, Region.Edge.GetSize()),
                     .SecondEdge = MakeSoftEdge(false, Region.Edge.GetSize())};

    // Also the pattern for the walls of corridors, closed areas and pools, which are copied from
    // it below and differ only in size.
    WallItem = {.Show = true,
                .Size = 12,
                .ShowNotches = false,
                .NotchSize = 8,
                .NotchPosition = 0,
                .NotchShape = 0,
                .SolidFill = MakeFill(true, 100, 0xFF808080, 0),
                .WallOutline = MakeOutline(true, 2, 0, kBlack, 100),
                .WallTexture = MakeTexture(false, 30, 100, kBlack),
                .WallShadow = MakeShadow(false, 10, 75, kBlack)};
    WallTool = {.PenType = 3,
                .Merge = true,
                .Following = false,
                .DrawShape = 3,
                .FromCenter = false,
                .FixedRatio = false,
                .PolygonSides = 5};
    // Works on a copy, so WallItem keeps its size 12 while corridors get 15 and pools 10.
    Wall dungeonWalls = WallItem;
    dungeonWalls.Size = 15;
    Wall poolWalls = WallItem;
    poolWalls.Size = 10;

    Corridor = {.Size = 80,
                .MergeWalls = false,
                .Walls = dungeonWalls,
                .SolidFill = MakeFill(true, 100, 0xFFC0C0C0, 0),
                .FillTexture = MakeTexture(false, 100, 100, kBlack),
                .FirstShadow = MakeShadow(true, 10, 75, kBlack),
                .SecondShadow = MakeShadow(false, 10, 100, kBlack)};
    CorridorTool = {.PenType = 3, .Merge = true};
    // The copy includes the walls of size 15, the fill and both shadows; Size is the one value
    // that then differs from Corridor.
    ClosedArea = Corridor;
    ClosedArea.Size = 0;
    ClosedAreaTool = {.EditOperation = 0,
                      .PenType = 6,
                      .DrawShape = 0,
                      .PolygonSides = 5,
                      .FixedRatio = false,
                      .FromCenter = false};

    // Pools are drawn with the same defaults as closed areas, so an edit to ClosedAreaTool above
    // changes both.
    PoolTool = ClosedAreaTool;

    Cave = {.MergeWalls = false,
            .SolidFill = MakeFill(true, 100, 0xFF803B00, 0),
            .CaveOutline = MakeOutline(true, 2, 0, kBlack, 100),
            .FillTexture = MakeTexture(false, 100, 100, kBlack),
            .FirstShadow = MakeShadow(true, 10, 75, kBlack),
            .SecondShadow = MakeShadow(false, 10, 100, kBlack)};
    // The fractal pen with the landmass tool's amplitude, factor and tension.
    CaveTool = {};
    // The empty assignment above resets the whole block first, so a member not named in this list
    // does not keep a value from before the call.
    CaveTool.EditOperation = 0;
    CaveTool.PenType = 0;
    CaveTool.FractalAmplitude = 10;
    CaveTool.FractalFactor = 5;
    CaveTool.AutoAmplitude = true;
    CaveTool.AutoSegment = false;
    // The single-precision value again, about 0.100000001, so that it equals the landmass tool's
    // tension exactly.
    CaveTool.Tension = double(0.1f);
    CaveTool.Merge = false;
    CaveTool.Following = false;

    // Its shore is made with MakeShore directly, because MakeWavesShore would fix the colour and
    // the waves texture; this one is black and names no texture.
    Pool = {.Walls = poolWalls,
            .SolidFill = MakeFill(true, 100, 0xFF004BC0, 0),
            .FillTexture = MakeTexture(false, 100, 100, kBlack),
            .Shore = MakeShore(0, 20, kBlack, wxString(), wxString(), 100),
            .Edge = MakeSoftEdge(false, 10)};

    Structure = {.SolidFill = MakeFill(true, 100, 0xFFC0C0C0, 0),
                 .FigureOutline = MakeOutline(true, 5, 0, kBlack, 100),
                 .FillTexture = MakeTexture(false, 100, 100, kBlack)};
    // Shape and Structure start out identical, and so do their two tools below.
    Shape = Structure;
    // Shapes are dragged out as rectangles by default.
    ShapeTool = {};
    ShapeTool.PenType = 6;
    ShapeTool.DrawShape = 0;
    ShapeTool.PolygonSides = 5;
    ShapeTool.EditOperation = 0;
    // Copied last, when the shape tool has all its values.
    StructureTool = ShapeTool;

    Stairs = {.Size = 40,
              .Landing = false,
              .TreadWidth = 10,
              .RailingWidth = 5,
              .RailingShow = false,
              .StaggerTexture = true,
              .InvertDirection = false,
              .Shadowing = true,
              .DepthShading = false,
              .FirstFill = MakeFill(true, 100, 0xFFC0C0C0, 0),
              .SecondFill = MakeFill(true, 100, kBlack, 0),
              .FirstOutline = MakeOutline(true, 2, 0, kBlack, 100),
              .SecondOutline = MakeOutline(true, 1, 0, kBlack, 100),
              .ThirdOutline = MakeOutline(false, 2, 0, kBlack, 100),
              .FirstTexture = MakeTexture(false, 20, 100, kBlack),
              .SecondTexture = MakeTexture(false, 20, 100, kBlack)};
    BridgeTool = {.PenType = 3, .Merge = true};

    DoorWindow = {.Size = 60,
                  .DoorFollow = false,
                  .DoorFlags = false,
                  .DoorStyle = 0,
                  .DoorDepth = 1,
                  .SolidFill = MakeFill(true, 100, kWhite, 0),
                  .DoorOutline = MakeOutline(true, 2, 0, kBlack, 100),
                  .FillTexture = MakeTexture(false, 20, 100, kBlack)};

    Plot = {.SolidFill = MakeFill(true, 100, 0xFFD2DE9E, 0),
            .FigureOutline = MakeOutline(true, 2, 0, 0xFF48521B, 100),
            .FillTexture = MakeTexture(false, 100, 100, kBlack)};
    PlotTool = {};
    // Unlike the shape tool, which has PenType 6 and DrawShape 0, plots start with 3 for both.
    PlotTool.PenType = 3;
    PlotTool.DrawShape = 3;
    PlotTool.PolygonSides = 5;
    PlotTool.EditOperation = 0;

    Building = {
        .Size = 100,
        .SolidFill = MakeFill(true, 100, 0xFF6E4414, 0),
        .BuildingOutline = MakeOutline(true, 2, 0, kBlack, 100),
        .FirstTexture = MakeTexture(false, 20, 100, kBlack),
        .SecondTexture = MakeTexture(false, 20, 100, kBlack),
        .BuildingRoof = MakeRoof(true, 2, true, 0)};
    // PolygonSides is 6 here, while the other tools in this function that set it use 5.
    BuildingTool = {.DrawStyle = 0,
                    .Rotated = false,
                    .PenType = 6,
                    .EditOperation = 0,
                    .PolygonSides = 6,
                    .FixedRatio = false,
                    .FixedSize = false,
                    .FromCenter = false};

    // One edge is built and then used for both sides of the wall, so the two start out equal. Its
    // own texture has the same values as the wall's: hidden, scale 30, opacity 100, black.
    CWallEdgeProp cityEdge;
    cityEdge.Set(true, 10, 1, 0xFF828282, MakeTexture(false, 30, 100, kBlack), true, kBlack);
    CityWall = {
        .Size = 50,
        .Color = 0xFF5A5A5A,
        .WallTexture = MakeTexture(false, 30, 100, kBlack),
        .WallRoof = MakeRoof(false, 2, false, 2),
        .FirstEdge = cityEdge,
        .SecondEdge = cityEdge};

    CityWallTool = lineTool;
    // Replaces the PenType 1 that came with lineTool; the other options stay as copied.
    CityWallTool.PenType = 3;

    // PlanksWidth is given a value although PlanksAutoWidth is on, so a width of 10 is stored for
    // when the automatic width is turned off.
    Bridge = {.Size = 50,
              .Shadowing = true,
              .Color = 0xFF513619,
              .PlanksShow = true,
              .PlanksWidth = 10,
              .PlanksAutoWidth = true,
              .PlanksColor = kBlack,
              .RailingShow = true,
              .RailingWidth = 4,
              .RailingColor = kBlack,
              .PostsShow = true,
              .PostsShape = 0,
              .PostsColor = 0xFF855829,
              .PostsWidth = 8,
              .PostsShowOutline = true,
              .PostsOutlineColor = kBlack,
              .FirstTexture = MakeTexture(false, 20, 100, kBlack),
              .SecondTexture = MakeTexture(false, 20, 100, kBlack)};

    LightSource = {.Color = 0xFFFF9329, .Opacity = 90, .Size = 250, .SecondSize = 50, .Rotation = 0.0, .Angle = 360.0};

    Windrose = {.InnerCircle = 50,
                .OuterCircle = 250,
                .LineReach = 0,
                .CustomLineLength = 1000,
                .Level = 3,
                .SweepAngle = 360,
                .LineOutline = MakeOutline(true, 2, 0, kBlack, 100)};

    // The font equals that of label style 0, size 30 in black, but is written separately: changing
    // the first entry of labelSizes does not change this label.
    Label = {.Opacity = 100,
             .AlignH = 0,
             .AlignV = 1,
             .BackgroundShape = 2,
             .LabelFont = MakeFont(30, kBlack),
             .TextOutline = MakeOutline(false, 1, 0, kWhite, 100),
             .TextShadow = MakeShadow(false, 2, 100, kWhite),
             .BackgroundFill = MakeFill(false, 100, kWhite, 0),
             .BackgroundOutline = MakeOutline(true, 1, 0, kBlack, 100)};
    // The tension is the single-precision 0.8 the tool has always stored.
    LabelTool = {.PenType = 1,
                 .FractalAmplitude = 5,
                 .FractalFactor = 2,
                 .AutoAmplitude = true,
                 .AutoSegment = false,
                 .Tension = double(0.8f),
                 .Following = false,
                 .LabelType = 0};

    // The list name is a plain literal that does not pass through the translation, so unlike the
    // note title it stays the same in every language.
    Feature = {.FeatureList = wxS("MyFeatures"),
               .Scale = 1.0,
               .Angle = 0.0,
               .Color = 0xFF502800,
               .Opacity = 100,
               .Colorize = false,
               .FlipH = false,
               .FlipV = false,
               .FillSpacing = 100,
               .Type = 2,
               .SecondOpacity = 100,
               .ColorBlendMode = 0,
               .MultiImage = false,
               .MultiImageMode = 2,
               .FeatureShadow = MakeShadow(false, 4, 100, 0x00FFFFFF)};

    FeatureTool = {.NewOrder = 0,
                   .Count = 2,
                   .Placement = 0,
                   .PenType = 3,
                   .HorzSpacing = 100,
                   .VertSpacing = 100,
                   .SizeJitter = 0,
                   .RotationJitter = 0,
                   .FlipX = false,
                   .FlipY = false,
                   .CycleListMode = 0};

    Link = {.Type = 2, .Color = kBlack, .Opacity = 100};

    Guideline = {.GuideOutline = MakeOutline(true, 2, 0, kBlack, 100)};
    // The pens of the partition line and of point editing: a tension of 0.1
    // as single precision has it.
    const PenOptionsBlock fractalPen = {.PenType = 0,
                                        .FractalAmplitude = 10,
                                        .FractalFactor = 5,
                                        .AutoAmplitude = true,
                                        .AutoSegment = false,
                                        .Tension = double(0.1f)};
    // The same pen values are also written out for the landmass tool and the cave tool: amplitude
    // 10, factor 5 and the single-precision 0.1. Changing fractalPen does not reach those two.
    PartitionTool = fractalPen;
    // Point editing holds its pen as a nested block, with the same starting values as the
    // partition tool.
    PointsEdit = {.PointAction = 0, .PointSet = 0, .LinkBezierControls = true, .ShowAllBezierControls = false,
                  .Pen = fractalPen};
}
