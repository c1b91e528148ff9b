// The records of the line-like items (river, stream, path, road, railroad,
// travel route, city wall, line), of the wall tower, the light source, the
// stairs, the door or window, the bridge, the windrose, the wall, the
// contour region and the link keep the bytes they write and the way they
// read:
// each record, at its factory values, edited and with values out of range,
// is written in both forms, read back from both at this format, from its
// XML relabelled as older formats and from its XML with one element left
// out, taken through a merge and a masked assignment, and compared with
// copies that differ in one thing or two. Every outcome is compared byte
// for byte with what the program gave when the fixture
// (fixtures/line-records.txt) was made; QLM_WRITE_LINE_RECORD_FIXTURES=1
// writes the fixture anew.
#include "items/bridge/BridgeProperties.h"
#include "items/citywall/CityWallProperties.h"
#include "items/contour/ContourRegionProperties.h"
#include "items/light/LightSourceProperties.h"
#include "items/line/LineProperties.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinProperties.h"
#include "items/path/PathProperties.h"
#include "items/river/RiverProperties.h"
#include "items/river/StreamProperties.h"
#include "items/road/RailroadProperties.h"
#include "items/road/RoadProperties.h"
#include "items/road/SearouteProperties.h"
#include "items/shape/WindroseProperties.h"
#include "items/stairs/StairsProperties.h"
#include "items/wall/WallProperties.h"
#include "items/walltower/WallTowerProperties.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using qlmtest::AsFormat;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// The macro must expand to a string literal, as it is joined to the text after it when the code is
// compiled. The test reads and rewrites this one path, so a run that writes the fixture replaces
// the file later runs compare with.
const std::string kFixture = QLM_SOURCE_RESOURCES "/../tests/items/fixtures/line-records.txt";

// Builds the name in one expression, so that a setter call or a variation further down can take a
// plain text.
CNameProp Named(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

// The sub-records edited by a seed, so that two seeds give two records.
COutlineProp Edited(COutlineProp outline, int seed)
{
    // Flags hang on whether the seed is odd: a record of seed 1 and the one of seed 2 that it is
    // read into always differ in them. Seed 1 gives here a hidden outline of size 4, style 1,
    // colour 0xFF112131 and opacity 41. A caller that passes the seed plus an odd number turns the
    // flag round.
    outline.SetShow(seed % 2 == 0);
    outline.SetSize(3 + seed);
    outline.SetStyle(seed % 4);
    outline.SetColor(0xFF102030u + uint32_t(seed) * 0x010101u);
    outline.SetOpacity(40 + seed);
    // The texture is changed in a local copy, so it has to be set back; without that the outline
    // would keep its old texture name.
    CTextureProp texture = outline.GetTexture();
    texture.SetName(wxString::Format("edge%d.png", seed));
    outline.SetTexture(texture);
    return outline;
}
CTextureProp Edited(CTextureProp texture, int seed)
{
    // Shown for odd seeds, the other way round from the outline and the solid fill, so records of
    // one seed hold both states of the flag.
    texture.SetShow(seed % 2 == 1);
    texture.SetScale(30 + seed);
    texture.SetOpacity(60 + seed);
    texture.SetName(wxString::Format("fill%d.png", seed));
    texture.SetFolder(wxString::Format("Folder %d", seed));
    // Multiples of 12.5 are exact in binary (12.5, 25, 37.5), so no rounding of the input blurs
    // what is written.
    texture.SetAngle(12.5 * seed);
    texture.SetColor(0x80FF0000u + uint32_t(seed));
    return texture;
}
CSolidFillProp Edited(CSolidFillProp fill, int seed)
{
    fill.SetShow(seed % 2 == 0);
    fill.SetOpacity(20 + seed);
    fill.SetColor(0xFF445566u + uint32_t(seed) * 0x0100u);
    // The remainder keeps the style within 0 to 2: seeds 1, 2 and 3 give 1, 2 and 0.
    fill.SetStyle(seed % 3);
    return fill;
}
CSoftEdgeProp Edited(CSoftEdgeProp edge, int seed)
{
    edge.SetShow(seed % 2 == 1);
    edge.SetSize(5 + seed);
    return edge;
}
CShadowProp Edited(CShadowProp stroke, int seed)
{
    stroke.SetShow(seed % 2 == 1);
    stroke.SetSize(4 + seed);
    stroke.SetOpacity(35 + seed);
    stroke.SetColor(0x7F203040u + uint32_t(seed));
    return stroke;
}
CShoreEdgeProp Edited(CShoreEdgeProp shore, int seed)
{
    shore.SetShow(seed % 2 == 0);
    shore.SetType(seed % 3);
    // Seeds 1 and 2 give 3 and 4; seed 3 jumps to 40 instead of 5. This works because the contour
    // region hands its own seed on unshifted.
    shore.SetLevel(seed == 3 ? 40 : 2 + seed);
    shore.SetSize(6 + seed);
    // Shifted by 3, so that the shore's outline differs from the outline of the record that holds
    // the shore: at seed 1 their sizes are 7 and 4, and one written in the place of the other
    // changes the bytes.
    shore.SetOutline(Edited(shore.GetOutline(), seed + 3));
    return shore;
}
CRoofProp Edited(CRoofProp roof, int seed)
{
    roof.SetShow(seed % 2 == 0);
    roof.SetColor(0xFF0000AAu + uint32_t(seed));
    roof.SetSize(7 + seed);
    roof.SetShadeAngle(30 + seed);
    return roof;
}
CWallEdgeProp Edited(CWallEdgeProp edge, int seed)
{
    edge.SetShow(seed % 2 == 1);
    edge.SetSize(9 + seed);
    edge.SetStyle(seed % 5);
    edge.SetColor(0xFF00AA00u + uint32_t(seed));
    // The edge's texture takes the next seed, which keeps it apart from the texture of the wall it
    // belongs to: "fill2.png" against "fill1.png" at seed 1.
    edge.SetTexture(Edited(edge.GetTexture(), seed + 1));
    edge.SetShowOutline(seed % 2 == 0);
    return edge;
}

// The base part every record shares.
void EditBase(CItemProperties& record, int seed)
{
    // Seeds 2 and 3 share a name with letters outside ASCII, so the bytes also hold how such text
    // is encoded. It also means that a record of seed 3 merged with the one of seed 2 agrees with
    // it in the name while most other values differ.
    record.SetName(Named(seed == 1 ? L"Greywater" : L"Öster Läne"));
    record.SetLightBlocking(seed % 2 == 1);
}

// Each record type: seed 1 edits every value, seed 2 every value otherwise
// (the record read into), seed 3 puts the values reading keeps in a range
// outside it.
CRiverProperties River(int seed)
{
    CRiverProperties r;
    // Seed 0 leaves before the first edit and stands for the factory record. The makers below do
    // the same, and the masked assignment relies on it when it asks for a record of seed 0.
    if (seed == 0)
        return r;
    EditBase(r, seed);
    // Seed 3 mixes values that are too large with one that is negative, so that both ends of a
    // range are tried; seed 1 gives the sizes 11 and 21, a shoreline of 3 and an opacity of 51.
    r.SetSize(seed == 3 ? 20000 : 10 + seed);
    r.SetEndSize(seed == 3 ? -4 : 20 + seed);
    r.SetShowShorelines(seed % 2 == 1);
    r.SetShorelizeSize(seed == 3 ? 10001 : 2 + seed);
    r.SetShorelineOpacity(seed == 3 ? 150 : 50 + seed);
    r.SetShorelineColor(0xFF303030u + uint32_t(seed));
    r.SetOutline(Edited(r.GetOutline(), seed));
    r.SetSolidFill(Edited(r.GetSolidFill(), seed));
    r.SetTexture(Edited(r.GetTexture(), seed));
    r.SetUniformSize(seed % 2 == 1);
    return r;
}
CStreamProperties Stream(int seed)
{
    CStreamProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetStartSize(seed == 3 ? -7 : 30 + seed);
    // The end size stays ordinary at seed 3 (43) while the start size is negative, which shows how
    // the two are treated apart from each other.
    r.SetEndSize(40 + seed);
    r.SetOutline(Edited(r.GetOutline(), seed));
    r.SetSolidFill(Edited(r.GetSolidFill(), seed));
    r.SetTexture(Edited(r.GetTexture(), seed));
    r.SetSoftEdge(Edited(r.GetSoftEdge(), seed));
    return r;
}
CPathProperties Path(int seed)
{
    CPathProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetSize(seed == 3 ? -1 : 70 + seed);
    r.SetSolidFill(Edited(r.GetSolidFill(), seed));
    r.SetOutline(Edited(r.GetOutline(), seed));
    r.SetTexture(Edited(r.GetTexture(), seed));
    r.SetSoftEdge(Edited(r.GetSoftEdge(), seed));
    return r;
}
CRoadProperties Road(int seed)
{
    CRoadProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetSize(seed == 3 ? 123456 : 5 + seed);
    r.SetSolidFill(Edited(r.GetSolidFill(), seed));
    r.SetOutline(Edited(r.GetOutline(), seed));
    // A shift by 4 leaves flag and style as in the outline, since both repeat within four seeds,
    // but moves size, opacity, colour and texture name. Outline and centre line therefore can't
    // change places unnoticed.
    r.SetCenterLine(Edited(r.GetCenterLine(), seed + 4));
    r.SetTexture(Edited(r.GetTexture(), seed));
    return r;
}
CRailroadProperties Railroad(int seed)
{
    CRailroadProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetSize(seed == 3 ? 10001 : 9 + seed);
    r.SetOpacity(seed == 3 ? -5 : 70 + seed);
    r.SetCrossTieSpace(seed == 3 ? -1 : 17 + seed);
    r.SetAutoSpace(seed % 2 == 0);
    // Written against the enumerators and not as bare numbers, so the value of seed 3 stays two
    // past RR_STYLE_COUNT when that count changes.
    r.SetRailroadStyle(seed == 3 ? RR_STYLE_COUNT + 2 : RR_MULTI + seed);
    r.SetColor(0x7F112233u + uint32_t(seed));
    return r;
}
CSearouteProperties Searoute(int seed)
{
    CSearouteProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetSize(seed == 3 ? -9 : 5 + seed);
    r.SetOpacity(seed == 3 ? 300 : 60 + seed);
    r.SetDashStyle(seed % 4);
    r.SetColor(0x40AABBCCu + uint32_t(seed));
    r.SetEndCap(seed == 3 ? 99 : ROUTE_CAP_CIRCLE + seed % 2);
    r.SetCapSize(2 + seed);
    return r;
}
CCityWallProperties CityWall(int seed)
{
    CCityWallProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    // Zero, not a negative size, is the odd value tried here.
    r.SetSize(seed == 3 ? 0 : 40 + seed);
    r.SetColor(0xFF606060u + uint32_t(seed));
    r.SetTexture(Edited(r.GetTexture(), seed));
    r.SetRoof(Edited(r.GetRoof(), seed));
    r.SetInnerEdge(Edited(r.GetInnerEdge(), seed));
    // Both edges have the same type. The shift by 2 keeps their flags alike and their values
    // apart: at seed 1 the sizes are 10 and 12, so edges written or read in swapped order show up.
    r.SetOuterEdge(Edited(r.GetOuterEdge(), seed + 2));
    return r;
}
CLineProperties Line(int seed)
{
    CLineProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetSize(seed == 3 ? -6 : 3 + seed);
    r.SetCapSize(seed == 3 ? 500 : 2 + seed);
    r.SetOpacity(seed == 3 ? 250 : 50 + seed);
    r.SetOutlineStyle(seed % 4);
    r.SetColor(0xFF204060u + uint32_t(seed));
    r.SetEndCap(seed == 3 ? 77 : seed % 3);
    // Runs one ahead of the end cap, so the two never hold the same number: seed 1 gives end 1 and
    // start 2, seed 2 gives end 2 and start 0, seed 3 gives end 77 and start 1.
    r.SetStartCap((seed + 1) % 3);
    return r;
}
CWallTowerProperties WallTower(int seed)
{
    CWallTowerProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetColor(0xFF707070u + uint32_t(seed));
    r.SetSize(seed == 3 ? 20000 : 30 + seed);
    r.SetTexture(Edited(r.GetTexture(), seed));
    r.SetRoof(Edited(r.GetRoof(), seed));
    // The odd shift turns the edge's flags against those of the tower's own parts.
    r.SetWallEdge(Edited(r.GetWallEdge(), seed + 1));
    return r;
}
CLightSourceProperties LightSource(int seed)
{
    CLightSourceProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetColor(0xFFFFA000u + uint32_t(seed));
    r.SetIntensity(seed == 3 ? 400 : 60 + seed);
    // The fractions used here are halves and quarters, which a double holds exactly. Seed 3 takes
    // a negative radius, and a rotation of more than two full turns below.
    r.SetRadius(seed == 3 ? -20.5 : 120.25 + seed);
    r.SetBeamWidth(seed == 3 ? -3 : 30 + seed);
    r.SetRotation(seed == 3 ? 725.0 : 15.5 * seed);
    r.SetAngle(seed == 3 ? 1000.0 : 90.0 + seed);
    return r;
}

CStairsProperties Stairs(int seed)
{
    CStairsProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetSize(seed == 3 ? 5 : 50 + seed);
    r.SetLanding(seed % 2 == 1);
    r.SetTreadWidth(seed == 3 ? 500 : 12 + seed);
    r.SetRailingWidth(seed == 3 ? -3 : 4 + seed);
    r.SetRailingShow(seed % 2 == 1);
    r.SetStaggerTexture(seed % 2 == 0);
    r.SetInvertDirection(seed % 2 == 1);
    r.SetShadowing(seed % 2 == 0);
    r.SetDepthShading(seed % 2 == 1);
    r.SetStepFill(Edited(r.GetStepFill(), seed));
    r.SetStepOutline(Edited(r.GetStepOutline(), seed));
    r.SetStepTexture(Edited(r.GetStepTexture(), seed));
    // The railing parts below have the same types as the step parts above, so their seeds are
    // shifted to tell them apart. At seed 1 the fills have the opacities 21 and 23, the textures
    // are "fill1.png" and "fill4.png", and the outlines carry "edge1.png" and "edge5.png". A new
    // part of one of these types needs a shift of its own.
    r.SetDirectionArrow(Edited(r.GetDirectionArrow(), seed + 1));
    r.SetRailingFill(Edited(r.GetRailingFill(), seed + 2));
    r.SetRailingTexture(Edited(r.GetRailingTexture(), seed + 3));
    r.SetRailingOutline(Edited(r.GetRailingOutline(), seed + 4));
    return r;
}
CDoorWinProperties DoorWindow(int seed)
{
    CDoorWinProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetSize(seed == 3 ? 2000 : 40 + seed);
    r.SetDoorFollow(seed % 2 == 1);
    r.SetDoorOpen(seed % 2 == 0);
    r.SetDoorFlipHinge(seed % 2 == 1);
    r.SetDoorFlipOpen(seed % 2 == 0);
    // The casts let numbers outside the enumerators through the typed setters. Depth runs one
    // ahead of style at seeds 1 and 2 (1 and 2, then 2 and 3), so the two can't be exchanged
    // without a change in the bytes.
    r.SetDoorStyle(static_cast<DoorStyle>(seed == 3 ? 9 : seed));
    r.SetDoorDepth(static_cast<DoorDepth>(seed == 3 ? -1 : seed + 1));
    r.SetSolidFill(Edited(r.GetSolidFill(), seed));
    r.SetOutline(Edited(r.GetOutline(), seed));
    r.SetTexture(Edited(r.GetTexture(), seed));
    return r;
}
CBridgeProperties Bridge(int seed)
{
    CBridgeProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetSize(seed == 3 ? -5 : 60 + seed);
    r.SetShadowing(seed % 2 == 0);
    r.SetColor(0x7F513619u + uint32_t(seed));
    r.SetTexture(Edited(r.GetTexture(), seed));
    r.SetPlanksShow(seed % 2 == 1);
    r.SetPlanksColor(0xFF010203u + uint32_t(seed));
    r.SetPlanksWidth(seed == 3 ? -8 : 11 + seed);
    r.SetPlanksAutoWidth(seed % 2 == 0);
    r.SetRailingShow(seed % 2 == 0);
    r.SetRailingColor(0xFF040506u + uint32_t(seed));
    r.SetRailingWidth(seed == 3 ? -2 : 5 + seed);
    r.SetRailingTexture(Edited(r.GetRailingTexture(), seed + 2));
    r.SetPostsShow(seed % 2 == 1);
    // Alternates between 1 and 0 for seeds 1 and 2; seed 3 tries a number below both.
    r.SetPostsShape(seed == 3 ? -3 : seed % 2);
    r.SetPostsColor(0xFF070809u + uint32_t(seed));
    r.SetPostsWidth(seed == 3 ? -1 : 9 + seed);
    r.SetPostsShowOutline(seed % 2 == 0);
    r.SetPostsOutlineColor(0x800A0B0Cu + uint32_t(seed));
    r.SetUniformSize(seed % 2 == 1);
    return r;
}
CWindroseProperties Windrose(int seed)
{
    CWindroseProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetInnerCircle(seed == 3 ? -10.5 : 40.25 + seed);
    r.SetOuterCircle(seed == 3 ? -1.0 : 260.5 + seed);
    r.SetLineReach(seed == 3 ? 7 : seed % 3);
    r.SetCustomLineLength(seed == 3 ? -3.0 : 900.75 + seed);
    r.SetLevel(seed == 3 ? 9 : seed);
    r.SetSweepAngle(seed == 3 ? -30 : 180 + seed);
    // Each level takes the next seed, so neighbouring levels differ in flag, size and colour, and
    // a level stored under the wrong index is seen. The circles below follow with shifts of 5 and
    // 6.
    for (int level = 0; level < CWindroseProperties::kLevelCount; ++level)
        r.SetLevelLine(level, Edited(r.GetLevelLine(level), seed + level));
    r.SetInnerCircleOutline(Edited(r.GetInnerCircleOutline(), seed + 5));
    r.SetOuterCircleOutline(Edited(r.GetOuterCircleOutline(), seed + 6));
    return r;
}
CWallProperties Wall(int seed)
{
    CWallProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    // The edits count on Band() handing out the record's own band; made on a copy they would be
    // lost. The current values are read through GetBand().
    r.Band().SetShowValid(seed % 2 == 0);
    r.SetSize(seed == 3 ? -5 : 14 + seed);
    r.Band().SetShowNotches(seed % 2 == 1);
    r.Band().SetNotchSize(seed == 3 ? -2 : 6 + seed);
    r.Band().SetNotchPosition(seed == 3 ? -7 : seed);
    r.Band().SetNotchShape(seed == 3 ? 7 : seed % 2);
    r.Band().SetSolidFill(Edited(r.GetBand().GetSolidFill(), seed));
    r.Band().SetOutline(Edited(r.GetBand().GetOutline(), seed));
    r.Band().SetTexture(Edited(r.GetBand().GetTexture(), seed));
    r.Band().SetStroke(Edited(r.GetBand().GetStroke(), seed));
    r.SetUniformSize(seed % 2 == 1);
    return r;
}
CContourRegionProperties ContourRegion(int seed)
{
    CContourRegionProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    r.SetContourSpacing(seed == 3 ? 9 : seed % 3);
    r.SetOpacity(seed == 3 ? 300 : 50 + seed);
    r.SetLineIsShadeColor(seed % 2 == 1);
    std::vector<uint32_t> shades;
    // The lists differ in length between seeds: seed 1 has 4 shades and 11 lines, the record of
    // seed 2 that it is read into has 5 and 10. One list must shrink and the other grow, so
    // leftover entries show. Seed 3 has 6 shades and no line colour at all, the empty list. The
    // step of 16 keeps the colours of two seeds apart, as no list here reaches 16 entries.
    for (int i = 0; i < 3 + seed; ++i)
        shades.push_back(0xFF102030u + uint32_t(seed * 16 + i));
    r.SetShadeColors(shades);
    std::vector<uint32_t> lines;
    for (int i = 0; i < (seed == 3 ? 0 : 12 - seed); ++i)
        lines.push_back(0x80405060u + uint32_t(seed * 16 + i));
    r.SetLineColors(lines);
    r.SetOutline(Edited(r.GetOutline(), seed));
    r.SetSolidFill(Edited(r.GetSolidFill(), seed));
    r.SetTexture(Edited(r.GetTexture(), seed));
    r.SetShoreEdge(Edited(r.GetShoreEdge(), seed));
    r.SetSoftEdge(Edited(r.GetSoftEdge(), seed));
    r.SetContourSoftEdge(Edited(r.GetContourSoftEdge(), seed + 1));
    return r;
}
CLinkProperties Link(int seed)
{
    CLinkProperties r;
    if (seed == 0)
        return r;
    EditBase(r, seed);
    // Seed 1 has a space and an ending in capitals, the others a letter outside ASCII and their
    // number.
    r.SetFile(seed == 1 ? L"/maps/Greywater Keep.QLM" : wxString::Format(L"/docs/Öster %d.pdf", seed));
    r.SetShape(seed == 3 ? 5 : seed % 3);
    r.SetColor(0x80A0B0C0u + uint32_t(seed));
    r.SetOpacity(seed == 3 ? 400 : 60 + seed);
    return r;
}

// Lowest byte first, by shifts and not by copying memory, so the fixture does not depend on the
// byte order of the machine: 0x0102 gives 02 01 and six zero bytes.
std::string Int64Bytes(uint64_t v)
{
    std::string bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return bytes;
}

// The binary form of a record (a copy: Serialize is not const).
// The record's mask as the fixture holds it: a wall's band values under
// the bits they have in the band's mask, which the wall's own mask had
// before the band was a record of its own.
template <class Record>
uint64_t HeldMask(const Record& record)
{
    uint64_t mask = record.GetValidMask();
    if constexpr (requires { record.GetBand(); }) {
        // Going through 32 unsigned bits first keeps a negative mask from filling the upper half
        // of the 64-bit value when it is widened.
        const uint64_t values = uint64_t(uint32_t(record.GetBand().GetValuesMask()));
        const uint64_t bandBits = CWallBandProp::kSize | CWallBandProp::kShowNotches | CWallBandProp::kNotchSize |
                                  CWallBandProp::kNotchPosition | CWallBandProp::kNotchShape | CWallBandProp::kShow;
        // Bits outside the band's set pass unchanged; a bit of the set stays where both masks have
        // it. With mask 1110, band bits 0110 and values 0100, the result is 1000 | 0100 = 1100.
        mask = (mask & ~bandBits) | (mask & values & bandBits);
    }
    return mask;
}

template <class Record>
std::string Written(Record record)
{
    return WriteBinary([&](CMapArchive& ar) { record.Serialize(ar); });
}

// The record's XML with the index-th element under the record's element
// left out, and that element's name; an empty text past the last.
std::string WithoutElement(const std::string& xml, int index, std::string& name)
{
    tinyxml2::XMLDocument doc;
    // Text that can't be parsed gives the same empty answer as an index past the end, so the
    // caller's loop just stops. The names it then lacks are reported by the test as no longer
    // made.
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return {};
    // The root holds the record's element and that one holds the values. Just its direct children
    // are counted, so a sub-record goes as a whole.
    tinyxml2::XMLElement* record = doc.RootElement()->FirstChildElement();
    tinyxml2::XMLElement* e = record ? record->FirstChildElement() : nullptr;
    for (int i = 0; e && i < index; ++i)
        e = e->NextSiblingElement();
    if (!e)
        return {};
    // Taken before the deletion, which frees the element together with its name.
    name = e->Name();
    record->DeleteChild(e);
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // CStrSize counts the closing zero, which is not part of the text.
    return std::string(printer.CStr(), printer.CStrSize() - 1);
}

// Every outcome of one record type, by a name of its own.
template <class Record>
void AddOutcomes(std::map<std::string, std::string>& out, const std::string& type, Record (*make)(int))
{
    const Record target = make(2);
    // A record of seed 2 that reads, and what it then writes (with whether
    // the archive stayed sound).
    const auto readInto = [&](auto&& read) {
        // Starting from a copy of the seed 2 record makes visible what a read leaves alone: a
        // value that was not read still has its seed 2 content, one put back to its default has
        // not.
        Record reader(target);
        const bool ok = read(reader);
        // The first byte is the character 1 or 0 for the read's result. The record is written even
        // after a failed read, so what a broken read leaves behind is held as well.
        return std::string(1, ok ? '1' : '0') + Written(reader);
    };
    // Seed 2 is missing because it is the record read into.
    for (int seed : {0, 1, 3}) {
        const std::string at = type + "/" + std::to_string(seed) + "/";
        const Record record = make(seed);
        Record writable(record);
        const std::string binary = Written(record);
        const std::string xml = WriteXml([&](CMapArchive& ar) { writable.Serialize(ar); });
        out[at + "binary"] = binary;
        out[at + "xml"] = xml;
        out[at + "binary-read"] = readInto([&](Record& r) {
            return ReadBinary(binary, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor,
                              [&](CMapArchive& ar) { r.Serialize(ar); });
        });
        // The current format is part of the outcome's name, so raising kFormatMinor gives new
        // names and the fixture has to be written anew. Where it equals one of the other numbers,
        // the entry is simply made twice under one name.
        for (int minor : {CMapArchive::kFormatMinor, 26, 21, 18}) {
            out[at + "xml-read-0." + std::to_string(minor)] = readInto([&](Record& r) {
                return ReadXml(AsFormat(xml, minor), [&](CMapArchive& ar) { r.Serialize(ar); });
            });
        }
        if (seed == 1) {
            for (int index = 0;; ++index) {
                std::string name;
                const std::string without = WithoutElement(xml, index, name);
                if (without.empty())
                    break;
                // The index keeps elements of the same name apart. It also means that a new
                // element in the middle of a record renames the outcomes of those after it.
                out[at + "xml-without-" + std::to_string(index) + "-" + name] = readInto(
                    [&](Record& r) { return ReadXml(without, [&](CMapArchive& ar) { r.Serialize(ar); }); });
            }
        }
        // A merge with the record read into, taken by a factory record
        // through the masked assignment, and with the sizes (and a link's
        // file) excluded by the record read into.
        Record merged(record);
        merged.MergeWith(target);
        Record assigned = make(0);
        assigned.Assign(merged);
        Record excluded(record);
        excluded.ExcludeSize();
        // Tested while compiling, so the one template serves records with and without this method.
        if constexpr (requires { excluded.ExcludeLinkPaths(); })
            excluded.ExcludeLinkPaths();
        Record kept(target);
        kept.Assign(excluded);
        // Equality and the rename test, both ways, against copies that differ
        // in one thing or two.
        // (Built by copy construction only: assignment is masked.)
        std::vector<Record> others;
        // Enough to avoid moving the records while the list grows: even with every optional
        // variation there would be 8 at first, 6 of them renamed again and one with an empty name,
        // 15 together.
        others.reserve(16);
        const auto vary = [&](const Record& from, auto&& change) {
            others.push_back(from);
            change(others.back());
        };
        vary(record, [](Record&) {});
        vary(record, [](Record& r) { r.SetName(Named(L"Another")); });
        vary(record, [](Record& r) { r.ExcludeSize(); });
        vary(record, [](Record& r) { r.SetLightBlocking(!r.GetLightBlocking()); });
        vary(target, [](Record&) {});
        if constexpr (requires { record.GetUniformSize(); })
            vary(record, [](Record& r) { r.SetUniformSize(!r.GetUniformSize()); });
        if constexpr (requires { record.ExcludeLinkPaths(); })
            vary(record, [](Record& r) { r.ExcludeLinkPaths(); });
        if constexpr (requires { record.SetFile(wxString()); })
            vary(record, [](Record& r) { r.SetFile(L"/elsewhere/Another.png"); });
        // Starts at 2 to pass over the plain copy and the one already renamed. The count is taken
        // before the loop, since vary lengthens the list and a live size would never be reached.
        // Each source is copied into a temporary first, so no reference into the growing vector is
        // used.
        for (size_t i = 2, count = others.size(); i < count; ++i)
            vary(Record(others[i]), [](Record& r) { r.SetName(Named(L"Another")); });
        vary(Record(others[1]), [](Record& r) { r.SetName(Named(L"")); });
        std::string compared;
        for (const Record& other : others) {
            // Four characters per copy, in the order of the list, which tells where a reported
            // difference lies: byte 9 is 4 * 2 + 1, the reversed equality with others[2], the copy
            // with its size excluded. Changing the order of the variations therefore changes the
            // fixture.
            compared += record == other ? '1' : '0';
            compared += other == record ? '1' : '0';
            compared += record.DiffersOnlyInName(other) ? '1' : '0';
            compared += other.DiffersOnlyInName(record) ? '1' : '0';
        }
        out[at + "compare"] = compared;
        // Laid out as an 8-byte mask, the factory record after the assignment, another 8-byte mask
        // and the seed 2 record after its own. A difference within the first 8 bytes thus lies in
        // the merged mask.
        out[at + "merge-assign"] = Int64Bytes(HeldMask(merged)) + Written(assigned) +
                                   Int64Bytes(HeldMask(excluded)) + Written(kept);
    }
}

std::map<std::string, std::string> Outcomes()
{
    // The map sorts by name, so the order of the calls below does not affect the fixture. The type
    // texts must differ from each other, or one type would overwrite another's outcomes, and must
    // hold no space, which ends the name in a fixture line.
    std::map<std::string, std::string> out;
    AddOutcomes(out, "river", &River);
    AddOutcomes(out, "stream", &Stream);
    AddOutcomes(out, "path", &Path);
    AddOutcomes(out, "road", &Road);
    AddOutcomes(out, "railroad", &Railroad);
    AddOutcomes(out, "travelroute", &Searoute);
    AddOutcomes(out, "citywall", &CityWall);
    AddOutcomes(out, "walltower", &WallTower);
    AddOutcomes(out, "line", &Line);
    AddOutcomes(out, "lightsource", &LightSource);
    AddOutcomes(out, "stairs", &Stairs);
    AddOutcomes(out, "doorwindow", &DoorWindow);
    AddOutcomes(out, "bridge", &Bridge);
    AddOutcomes(out, "windrose", &Windrose);
    AddOutcomes(out, "wall", &Wall);
    AddOutcomes(out, "contourregion", &ContourRegion);
    AddOutcomes(out, "link", &Link);
    return out;
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned type matters: a byte from 0x80 up could otherwise be negative and index before
    // the digits. 0xAB gives "ab".
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 0xF]);
    }
    return hex;
}

std::string Unhex(const std::string& hex)
{
    std::string bytes;
    // Works on pairs and drops a single character left at the end, such as a carriage return. A
    // pair that does not start as a hex number makes stoi throw, which fails the test.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Where two byte strings part, with a few bytes of each from there.
std::string FirstDifference(const std::string& now, const std::string& kept)
{
    // When one text is the beginning of the other, the loop stops at the shorter size; substr
    // accepts that position and gives an empty text, so the sizes tell the difference.
    size_t at = 0;
    while (at < now.size() && at < kept.size() && now[at] == kept[at])
        ++at;
    std::ostringstream out;
    out << "sizes " << now.size() << " (now) and " << kept.size() << " (fixture), first difference at byte " << at
        << ": now " << Hex(now.substr(at, 24)) << ", fixture " << Hex(kept.substr(at, 24));
    return out.str();
}

TEST(LineRecordBytes, EveryRecordWritesReadsMergesAndAssignsAsTheFixtureHoldsIt)
{
    const std::map<std::string, std::string> outcomes = Outcomes();
    // Being set is what counts, so even the value 0 writes the fixture. Such a run returns before
    // the comparison and checks nothing against the old file.
    if (std::getenv("QLM_WRITE_LINE_RECORD_FIXTURES")) {
        std::ofstream file(kFixture, std::ios::binary | std::ios::trunc);
        for (const auto& [name, bytes] : outcomes)
            file << name << ' ' << Hex(bytes) << '\n';
        ASSERT_TRUE(file.good());
        return;
    }
    // Binary here as in the writing, so line ends are not translated on either side.
    std::ifstream file(kFixture, std::ios::binary);
    ASSERT_TRUE(file.good()) << kFixture;
    std::map<std::string, std::string> kept;
    std::string line;
    while (std::getline(file, line)) {
        const size_t space = line.find(' ');
        // Stops the test at a line without a separator, an empty one included, before substr would
        // misread it.
        ASSERT_NE(space, std::string::npos) << line;
        kept[line.substr(0, space)] = Unhex(line.substr(space + 1));
    }
    for (const auto& [name, bytes] : kept) {
        const auto now = outcomes.find(name);
        if (now == outcomes.end()) {
            // Recorded without ending the test, as are the mismatches below, so one run lists all
            // outcomes that changed.
            ADD_FAILURE() << name << ": no longer made";
            continue;
        }
        // Compared inside EXPECT_TRUE so that a failure prints the short excerpt and not two whole
        // records.
        EXPECT_TRUE(now->second == bytes) << name << ": " << FirstDifference(now->second, bytes);
    }
    // The loop above starts from the fixture and can't see an outcome that is new, such as one of
    // a type just added; this one finds it.
    for (const auto& [name, bytes] : outcomes)
        EXPECT_TRUE(kept.count(name)) << name << ": not in the fixture";
}

}  // namespace
