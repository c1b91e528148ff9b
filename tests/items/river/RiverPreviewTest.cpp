// The preview while a river is drawn: each move of the pointer shows the
// finished branches and the branch at the pointer, and what a move shows
// does not depend on the moves, clicks and changes before it.
#include "items/river/RiverItem.h"
#include "items/river/RiverTestItems.h"
#include "render/PictureCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using qlmtest::Canvas;

namespace {

constexpr int kPreviewSide = 320;

CRiverToolSettings LinePen()
{
    CRiverToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    return tool;
}

// A river being drawn (with the line pen unless told): wavy finished
// branches one above the other, and a new branch started.
struct DrawnRiver {
    explicit DrawnRiver(const CRiverToolSettings& tool = LinePen())
    {
        river.ApplyToolSettings(tool);
        CViewContext context;
        context.Random = &random;
        river.SetViewState(context);
        GraphicsPath* path = river.GetPath();
        GraphicsPath* base = river.GetBasePath();
        std::vector<int> sizes;
        for (int b = 0; b < 6; ++b) {
            std::vector<PointF> points;
            for (int i = 0; i < 300; ++i) {
                const float x = 20 + i * 0.8f;
                points.emplace_back(x, 30 + 40.f * b + 6 * std::sin(x / 20.f + b));
            }
            path->StartFigure();
            path->AddLines(points.data(), int(points.size()));
            base->StartFigure();
            base->AddLine(points.front(), points.back());
            sizes.push_back(4 + 2 * b);
        }
        river.SetBranchSizes(sizes);
        river.SetBranchEndSizes(std::vector<int>(sizes.size(), 10));
        river.SetPosition(PointF(20, 30));
        river.StartFigure();
    }
    std::mt19937 random{3};
    CRiverItem river;
};

// Every step of drawing a river, from the first move on; each may change
// the zoom of the moves after it.
struct PreviewStep {
    const char* what;
    std::function<void(CRiverItem&)> act;
    double zoom;
};

CRiverProperties* RecordOf(CRiverItem& river)
{
    return static_cast<CRiverProperties*>(river.GetProperties());
}

const std::vector<PreviewStep>& PreviewSteps()
{
    static const std::vector<PreviewStep> steps = {
        {"first move", [](CRiverItem& r) { r.BeginStroke(PointF(200, 280)); }, 1.0},
        {"a move over the branches", [](CRiverItem& r) { r.BeginStroke(PointF(150, 120)); }, 1.0},
        {"a click", [](CRiverItem& r) { r.AddDrawingPoint(PointF(150, 120)); }, 1.0},
        {"the move after it", [](CRiverItem& r) { r.BeginStroke(PointF(60, 250)); }, 1.0},
        {"a new branch",
         [](CRiverItem& r) {
             r.StartFigure();
             r.AddDrawingPoint(PointF(100, 200));
             r.BeginStroke(PointF(40, 300));
         },
         1.0},
        {"a finished branch widened",
         [](CRiverItem& r) {
             std::vector<int> sizes = r.GetBranchSizes();
             sizes[2] = 16;
             r.SetBranchSizes(sizes);
         },
         1.0},
        {"another outline colour",
         [](CRiverItem& r) {
             COutlineProp outline = RecordOf(r)->GetOutline();
             outline.SetColor(0xFFFF00FF);
             RecordOf(r)->SetOutline(outline);
         },
         1.0},
        {"the outline hidden", [](CRiverItem& r) { qlmtest::HideRiverOutline(r); }, 1.0},
        {"another zoom", [](CRiverItem&) {}, 0.6},
    };
    return steps;
}

TEST(RiverPreview, EachMoveShowsWhatAFreshDrawShowsAfterMovesClicksAndChanges)
{
    // One river drawn after every step, against a river that takes the
    // same steps and draws only once, at the end.
    DrawnRiver drawn;
    for (size_t k = 0; k < PreviewSteps().size(); ++k) {
        const PreviewStep& step = PreviewSteps()[k];
        step.act(drawn.river);
        Canvas kept(kPreviewSide, kPreviewSide);
        drawn.river.Draw(&kept.graphics, true, false, step.zoom);

        DrawnRiver fresh;
        for (size_t j = 0; j <= k; ++j)
            PreviewSteps()[j].act(fresh.river);
        Canvas once(kPreviewSide, kPreviewSide);
        fresh.river.Draw(&once.graphics, true, false, step.zoom);

        int differing = 0;
        int covered = 0;
        for (int y = 0; y < kPreviewSide; ++y)
            for (int x = 0; x < kPreviewSide; ++x) {
                differing += kept.At(x, y) != once.At(x, y);
                covered += kept.Alpha(x, y) > 0;
            }
        EXPECT_GT(covered, 1000) << step.what;
        EXPECT_EQ(differing, 0) << step.what;
    }
}

TEST(RiverPreview, TheBranchAtThePointerShowsWithTheFinishedOnes)
{
    DrawnRiver drawn;
    CRiverItem& river = drawn.river;
    qlmtest::HideRiverOutline(river);
    Canvas canvas(kPreviewSide, kPreviewSide);
    // Twice: the second move draws the finished branches from what the
    // first kept.
    for (const PointF pointer : {PointF(300, 300), PointF(300, 200)}) {
        river.BeginStroke(pointer);
        Canvas frame(kPreviewSide, kPreviewSide);
        river.Draw(&frame.graphics, true, false, 1.0);
        // The top branch, and the new branch from the river's last point
        // (about (259, 230)) to the pointer.
        EXPECT_GT(frame.Alpha(100, 30 + int(6 * std::sin(100 / 20.f))), 128);
        const PointF middle((259 + pointer.X) / 2, (233 + pointer.Y) / 2);
        EXPECT_GT(frame.Alpha(int(middle.X), int(middle.Y)), 128) << pointer.Y;
        EXPECT_EQ(frame.Alpha(300, 10), 0);
    }
}

// A river drawn with Delta on and straight arms; its last branch ends a
// little inside an island's coast.
CRiverToolSettings StraightDelta()
{
    CRiverToolSettings tool;
    tool.FractalFactor = 0;
    tool.Delta = true;
    tool.Branches = 4;
    return tool;
}

TEST(RiverPreview, AMoveDrawnOverTheKeptBranchesShowsWhatAWholeRedrawShows)
{
    // One river draws its moves over what it keeps; the other draws each
    // move whole, as on a surface moved by a fraction of a pixel (too small
    // a part to change a pixel).
    DrawnRiver kept(StraightDelta());
    DrawnRiver whole(StraightDelta());
    GraphicsPath island;
    island.AddEllipse(Gdiplus::RectF(-200, -200, 600, 560));
    kept.river.SetHostOutline(&island);
    whole.river.SetHostOutline(&island);
    auto coast = [](double a) { return PointF(float(100 + 300 * std::cos(a)), float(80 + 280 * std::sin(a))); };
    const struct {
        const char* what;
        PointF pointer;
    } moves[] = {
        {"a delta", coast(0.8)},
        {"the delta further round the coast", coast(0.9)},
        {"inland, no delta", PointF(290, 250)},
        {"a delta again", coast(1.0)},
        {"the delta back", coast(0.85)},
    };
    for (const auto& m : moves) {
        kept.river.BeginStroke(m.pointer);
        whole.river.BeginStroke(m.pointer);
        Canvas over(kPreviewSide, kPreviewSide);
        kept.river.Draw(&over.graphics, true, false, 1.0);
        Canvas redrawn(kPreviewSide, kPreviewSide);
        redrawn.graphics.TranslateTransform(1.0f / 4096, 0);
        whole.river.Draw(&redrawn.graphics, true, false, 1.0);

        int differing = 0;
        int covered = 0;
        for (int y = 0; y < kPreviewSide; ++y)
            for (int x = 0; x < kPreviewSide; ++x) {
                const uint32_t a = over.At(x, y);
                const uint32_t b = redrawn.At(x, y);
                int most = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
                differing += most > 24;
                covered += over.Alpha(x, y) > 0;
            }
        EXPECT_GT(covered, 5000) << m.what;
        // Arms narrower than a pixel may come out of the union a pixel
        // different; bands cut apart and joined wrongly differ along whole
        // ends.
        EXPECT_LE(differing, 2) << m.what;
    }
}

}  // namespace
