/*
 * Pins down the link marker from its record to its pixels: how a path yields a kind, how records
 * assign, merge and compare, how the item moves, is hit, takes records and survives both archive
 * forms, and what it draws. A record carries a mask of valid fields beside its values, and several
 * checks turn on fields whose bit is clear. A look reaches an item by copying its record, changing
 * the copy and applying it back. The record tests share LinkRecord and the drawing tests DrawLink,
 * which applies a look in that way and draws it on a fresh canvas.
 */
#include "items/line/LineProperties.h"
#include "items/link/LinkItem.h"
#include "records/ToolId.h"
#include "render/PictureCanvas.h"

#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qlmtest;
using Gdiplus::PointF;

TEST(LinkItem, TheKindIsTheLowerCaseTextAfterThePathsLastDot)
{
    struct Case {
        const char* path;
        const char* kind;
    };
    // The last dot is sought in the whole path, not just in the file name, so the dot of a folder
    // counts: /maps.v2/Harbour gives v2/harbour. Without a dot the whole path, lower-cased, is the
    // kind.
    const Case cases[] = {
        {"/maps/North.PDF", "pdf"},
        {"/maps/coast.qlm", "qlm"},
        {"/maps.v2/Harbour", "v2/harbour"},
        {"/maps/README", "/maps/readme"},
        {"/maps/archive.tar.GZ", "gz"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CLinkProperties record;
        record.SetFile(wxString::FromUTF8(c.path));
        EXPECT_EQ(record.GetFileKind(), wxString::FromUTF8(c.kind)) << c.path;
        // Only the kind is lower-cased; the path keeps its capitals.
        EXPECT_EQ(record.GetFilePath(), wxString::FromUTF8(c.path));
    }
}

TEST(LinkItem, PathAndKindRoundTripThroughBothFormsUnderText)
{
    for (const bool binary : {true, false}) {
        CLinkItem link;
        link.MoveTo(PointF(120, 80), false);
        link.SetLinkedPath(wxS("/maps/Öde Küste.QLM"));
        CLinkProperties look = link.CopyProperties();
        // Shape and colour differ from a new record's circle and opaque black, so either one lost
        // on the way fails the comparison of the two records below.
        look.SetShape(LINK_SHAPE_TRIANGLE);
        look.SetColor(0xFF204060);
        look.SetOpacity(40);
        ASSERT_TRUE(link.ApplyProperties(&look));
        CLinkItem read;
        const auto write = [&](CMapArchive& ar) { link.Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
        const auto load = [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
        if (binary) {
            ASSERT_TRUE(ReadBinary(WriteBinary(write), 0, CMapArchive::kFormatMinor, load));
        } else {
            const std::string xml = WriteXml(write);
            // The search is for the capitals of the file name, so it cannot stop at the kind,
            // which is written in lower case.
            const std::vector<std::string> values = XmlValues(xml);
            // The path first, then the kind, both under Text.
            const auto path = std::find_if(values.begin(), values.end(), [](const std::string& v) {
                return v.find("Küste.QLM") != std::string::npos;
            });
            ASSERT_NE(path, values.end()) << xml;
            EXPECT_NE(path->find("/Text"), std::string::npos) << *path;
            // The kind must be the very next value. The end is ruled out first because path + 1 is
            // dereferenced after it.
            ASSERT_NE(path + 1, values.end());
            EXPECT_NE((path + 1)->find("/Text1=qlm"), std::string::npos) << *(path + 1);
            ASSERT_TRUE(ReadXml(xml, load));
        }
        EXPECT_EQ(read.GetLinkedPath(), wxS("/maps/Öde Küste.QLM")) << binary;
        EXPECT_EQ(read.CopyProperties().GetFileKind(), wxS("qlm"));
        EXPECT_EQ(read.GetLinkedFileName(), wxS("Öde Küste.QLM"));
        EXPECT_EQ(read.GetMarkerPosition(), PointF(120, 80));
        EXPECT_TRUE(read.CopyProperties() == link.CopyProperties());
        EXPECT_FLOAT_EQ(read.GetSelectionBoxRect().Width, 17) << "the box fits the marker";
    }
}

TEST(LinkItem, TheBoundsAreSeventeenUnitsAboutThePositionAndHitInside)
{
    CLinkItem link;
    // A link that has not been placed is not hit, even at the origin.
    EXPECT_FALSE(link.HitTest(PointF(0, 0), CViewContext()));
    link.MoveCenterTo(PointF(100.7f, 50.2f), true);
    // The bounds start 8 units before the position and run 17 on, so they reach 9 past it: 100.7 -
    // 8 = 92.7. They keep the fraction of the position, while GetCenter drops it and gives 100.
    const Gdiplus::RectF b = link.GetBounds(false);
    EXPECT_FLOAT_EQ(b.X, 92.7f);
    EXPECT_FLOAT_EQ(b.Y, 42.2f);
    EXPECT_FLOAT_EQ(b.Width, 17);
    EXPECT_FLOAT_EQ(b.Height, 17);
    EXPECT_EQ(link.GetCenter(nullptr), PointF(100, 50));
    EXPECT_FLOAT_EQ(link.GetMarkerSize().Width, 16);
    EXPECT_FLOAT_EQ(link.GetMarkerSize().Height, 16);

    link.MoveCenterTo(PointF(100, 100), true);
    struct Case {
        float dx;
        int tool;
        bool hit;
    };
    // About 100 the bounds run from 92 to 109, one unit further right than left: 108.5 is inside,
    // 109.5 and 91.5 are outside. The transform tool adds 7 / 2 = 3.5 at zoom 2, which moves the
    // right edge to 112.5, between the last two cases.
    for (const Case& c : {Case{8.5f, TOOL_SELECT, true}, Case{9.5f, TOOL_SELECT, false},
                          Case{-8.5f, TOOL_SELECT, false}, Case{9.5f, TOOL_TRANSFORM, true},
                          Case{12, TOOL_TRANSFORM, true}, Case{13, TOOL_TRANSFORM, false}}) {
        CViewContext own;
        own.ToolId = c.tool;
        link.SetSelected(false, PointF(), own);
        CViewContext cursor;
        cursor.ToolId = c.tool;
        cursor.ZoomSettings.Zoom = 2;  // the transform tool's margin: 7 / 2
        cursor.CursorPoint = PointF(100 + c.dx, 100);
        EXPECT_EQ(link.HitTestAtCursor(cursor), c.hit) << c.dx << " tool " << c.tool;
    }
    // HitTest has no tool margin here: the edge is again at 109.
    EXPECT_TRUE(link.HitTest(PointF(108.5f, 100), CViewContext()));
    EXPECT_FALSE(link.HitTest(PointF(109.5f, 100), CViewContext()));
    link.SetShown(false);
    EXPECT_FALSE(link.HitTest(PointF(100, 100), CViewContext()));
}

TEST(LinkItem, TransformsMoveTheCentreOnlyAndDragsTranslate)
{
    CLinkItem link;
    link.MoveCenterTo(PointF(150, 100), true);
    Gdiplus::Matrix turn;
    turn.RotateAt(90, PointF(100, 100));
    // The quarter turn takes the centre from (150, 100) to (100, 150). The returned area covers
    // the marker before and after: across, 142 to 159 was the old place and 92 to 109 is the new
    // one, hence 92 to 159.
    const Gdiplus::RectF area = link.Transform(turn, true);
    EXPECT_NEAR(link.GetPosition().X, 100, 1e-3);
    EXPECT_NEAR(link.GetPosition().Y, 150, 1e-3);
    EXPECT_FLOAT_EQ(link.GetBounds(false).Width, 17) << "the marker keeps its size";
    EXPECT_LE(area.X, 92);
    EXPECT_GE(area.X + area.Width, 159) << "old and new bounds";
    // A drag adds the difference of its two points, here (30, -10), wherever the first point lies:
    // (100, 150) becomes (130, 140).
    link.Drag(PointF(10, 10), PointF(40, 0), false, true);
    EXPECT_NEAR(link.GetPosition().X, 130, 1e-3);
    EXPECT_NEAR(link.GetPosition().Y, 140, 1e-3);
}

TEST(LinkItem, ALinkTakesAnyChangedLinkRecordUnlessLocked)
{
    CLinkItem link;
    link.SetLinkedPath(wxS("/maps/a.qlm"));
    CLinkProperties same = link.CopyProperties();
    // The result tells whether anything changed, so a link's own record is refused.
    EXPECT_FALSE(link.ApplyProperties(&same));
    CLinkProperties otherAlpha = same;
    otherAlpha.SetColor(0x20000000);
    EXPECT_FALSE(link.ApplyProperties(&otherAlpha)) << "the alpha byte plays no part";
    // A record of another item type is refused as well.
    CLineProperties line;
    EXPECT_FALSE(link.ApplyProperties(&line));

    CLinkProperties red = same;
    red.SetColor(0xFFFF0000);
    red.SetShape(LINK_SHAPE_SQUARE);
    EXPECT_TRUE(link.ApplyProperties(&red));
    EXPECT_EQ(link.CopyProperties().GetColor(), 0xFFFF0000u);
    EXPECT_EQ(link.CopyProperties().GetShape(), int(LINK_SHAPE_SQUARE));
    link.SetSelected(true, PointF(0, 0), CViewContext());
    link.SetLockedProperties(true);
    ASSERT_TRUE(link.IsLockedProperties());
    // Blue differs from the link's present red, so a refusal can only come from the lock and not
    // from there being nothing new.
    CLinkProperties blue = red;
    blue.SetColor(0xFF0000FF);
    EXPECT_FALSE(link.ApplyProperties(&blue));
}

TEST(LinkItem, APastedRecordWithoutPathsLeavesTheFileAlone)
{
    CLinkItem link;
    link.SetLinkedPath(wxS("/maps/keep.pdf"));
    CLinkProperties pasted;
    pasted.SetFile(wxS("/maps/other.png"));
    // Clears the valid bit of path and kind together. Assignment copies only the fields valid in
    // its source, so the target keeps both of its own.
    pasted.ExcludeLinkPaths();
    CLinkProperties own = link.CopyProperties();
    own = pasted;
    EXPECT_EQ(own.GetFilePath(), wxS("/maps/keep.pdf"));
    EXPECT_EQ(own.GetFileKind(), wxS("pdf"));
}

namespace {

// A record with path, shape, colour and opacity set and the name left at its default. The kind
// follows from the path through SetFile.
CLinkProperties LinkRecord(const char* path, int shape, uint32_t color, int opacity)
{
    CLinkProperties r;
    r.SetFile(wxString::FromUTF8(path));
    r.SetShape(shape);
    r.SetColor(color);
    r.SetOpacity(opacity);
    return r;
}

}  // namespace

TEST(LinkRecords, AssignmentMergeAndTheFileTestLeaveTheNameOut)
{
    const CLinkProperties defaults;
    EXPECT_EQ(defaults.GetItemType(), ItemType::Link);
    EXPECT_EQ(defaults.GetShape(), int(LINK_SHAPE_CIRCLE));
    EXPECT_EQ(defaults.GetColor(), 0xFF000000u);
    EXPECT_EQ(defaults.GetOpacity(), 100);
    EXPECT_TRUE(defaults.GetFilePath().empty());

    // A colour-only record (merged from two that share just the colour).
    CLinkProperties colourOnly = LinkRecord("/a.qlm", 0, 0x80112233, 50);
    // Merging clears the bit of each field in which the two differ. Path, shape (0 and 1) and
    // opacity (50 and 60) go, and the shared colour stays valid.
    colourOnly.MergeWith(LinkRecord("/b.pdf", 1, 0x80112233, 60));
    CLinkProperties target = LinkRecord("/keep.png", 2, 0xFF000000, 90);
    CNameProp name;
    name.SetName(wxS("kept"));
    target.SetName(name);
    // Only the colour is copied, but the mask is taken over whole: afterwards the target still
    // holds its own path, shape and opacity, now marked as not valid.
    target = colourOnly;
    EXPECT_EQ(target.GetColor(), 0x80112233u) << "all four bytes";
    EXPECT_EQ(target.GetFilePath(), wxS("/keep.png"));
    EXPECT_EQ(target.GetShape(), 2);
    EXPECT_EQ(target.GetOpacity(), 90);
    EXPECT_EQ(target.GetValidMask(), colourOnly.GetValidMask());
    EXPECT_EQ(target.GetName().GetName(), wxS("kept")) << "the name is not assigned";
    // Self-assignment must not lose the values whose bits are now clear.
    target = target;
    EXPECT_EQ(target.GetFilePath(), wxS("/keep.png"));
    // A clone starts from the defaults and takes only the valid fields, so unlike an assignment's
    // target it has no earlier path to keep.
    std::unique_ptr<CItemProperties> clone(colourOnly.Clone());
    const auto& cloned = dynamic_cast<const CLinkProperties&>(*clone);
    EXPECT_EQ(cloned.GetValidMask(), colourOnly.GetValidMask());
    EXPECT_TRUE(cloned.GetFilePath().empty()) << "the default where the bit is clear";

    struct Case {
        const char* name;
        CLinkProperties other;
        uint64_t cleared;
        bool equal;
    };
    // Equality and merging differ on colour: another alpha still compares equal, yet clears the
    // colour bit. The second case sets FileKind directly, since SetFile would derive it from the
    // path; a kind that differs under the same path is enough to clear the paths' bit.
    const Case cases[] = {
        {"another alpha", LinkRecord("/m/a.qlm", 2, 0x10000000, 100), CLinkProperties::kColor, true},
        {"another kind", [] {
             CLinkProperties r = LinkRecord("/m/a.qlm", 2, 0xFF000000, 100);
             r.FileKind = wxS("qlmx");
             return r;
         }(),
         CLinkProperties::kLinkPaths, false},
        {"another shape", LinkRecord("/m/a.qlm", 0, 0xFF000000, 100), CLinkProperties::kShape, false},
    };
    for (const Case& c : cases) {
        CLinkProperties mine = LinkRecord("/m/a.qlm", 2, 0xFF000000, 100);
        // Compared before merging, because the merge changes the mask of mine.
        EXPECT_EQ(mine == c.other, c.equal) << c.name;
        mine.MergeWith(c.other);
        EXPECT_EQ(mine.GetValidMask(), CItemProperties::kAllValid & ~c.cleared) << c.name;
    }

    // The file test: a new, non-empty path and nothing else.
    const CLinkProperties mine = LinkRecord("/m/a.qlm", 2, 0xFF000000, 100);
    // The name meant here is the file's path. An equal or an empty one gives false, a new one
    // gives true even though the kind changes with it, and a change of shape beside it gives false
    // again.
    EXPECT_FALSE(mine.DiffersOnlyInName(mine));
    EXPECT_FALSE(mine.DiffersOnlyInName(LinkRecord("", 2, 0xFF000000, 100)));
    EXPECT_TRUE(mine.DiffersOnlyInName(LinkRecord("/m/b.pdf", 2, 0xFF000000, 100)));
    EXPECT_FALSE(mine.DiffersOnlyInName(LinkRecord("/m/b.pdf", 1, 0xFF000000, 100)));

    EXPECT_EQ(LinkRecord("/maps/north/Old Town.PDF", 2, 0, 100).GetFileName(), wxS("Old Town.PDF"));
    EXPECT_TRUE(CLinkProperties().GetFileName().empty());
}

namespace {

// The link drawn at zoom onto a fresh canvas.
std::unique_ptr<qlmtest::Canvas> DrawLink(int shape, double zoom, int opacity = 100)
{
    // The position is in map units, so the marker's centre falls on pixel 40 times the zoom.
    CLinkItem link;
    link.MoveCenterTo(PointF(40, 40), true);
    CLinkProperties look = link.CopyProperties();
    look.SetShape(shape);
    look.SetColor(0xFF0000FF);
    look.SetOpacity(opacity);
    link.ApplyProperties(&look);
    auto canvas = std::make_unique<qlmtest::Canvas>(200, 200);
    link.Draw(&canvas->graphics, false, false, zoom);
    return canvas;
}

}  // namespace

TEST(LinkDrawing, TheMarkerIsTruncSixteenTimesZoomCentredOnThePosition)
{
    // At zoom 2.3 the side is 36 and the offset 18: 92 - 18 = 74 to 110.
    const auto square = DrawLink(LINK_SHAPE_SQUARE, 2.3);
    // The right and bottom limits are exclusive: 109 is the last pixel of the square.
    EXPECT_TRUE(square->ClearOutside(74, 74, 110, 110));
    EXPECT_EQ(square->Alpha(74, 74), 255);
    EXPECT_EQ(square->Alpha(109, 109), 255);
    EXPECT_EQ(square->Blue(92, 92), 255);

    const auto circle = DrawLink(LINK_SHAPE_CIRCLE, 1.0);
    EXPECT_TRUE(circle->ClearOutside(32, 32, 48, 48));
    EXPECT_EQ(circle->Alpha(40, 40), 255);
    EXPECT_LT(circle->Alpha(32, 32), 64) << "round";

    // The triangle's apex is up, on the centre line.
    const auto triangle = DrawLink(LINK_SHAPE_TRIANGLE, 1.0);
    EXPECT_GT(triangle->Alpha(40, 34), 128);
    EXPECT_LT(triangle->Alpha(34, 34), 64);
    EXPECT_GT(triangle->Alpha(33, 47), 128);

    // An empty rectangle leaves no pixel out, so the whole canvas has to be clear.
    EXPECT_TRUE(DrawLink(7, 1.0)->ClearOutside(0, 0, 0, 0)) << "no such shape";
    // 16 * 0.05 = 0.8 truncates to a side of 0, and nothing is drawn.
    EXPECT_TRUE(DrawLink(LINK_SHAPE_SQUARE, 0.05)->ClearOutside(0, 0, 0, 0));
    // The alpha is truncated too: half of 255 is 127.5 and gives 127, a tenth is 25.5 and gives
    // 25.
    EXPECT_EQ(DrawLink(LINK_SHAPE_SQUARE, 1.0, 50)->Alpha(40, 40), 127);
    EXPECT_EQ(DrawLink(LINK_SHAPE_SQUARE, 1.0, 10)->Alpha(40, 40), 25);
}
