/*
 * Grows small profiles with CFractalClass::FractalMidpointPass and checks its two modes: an
 * alternating one that leaves the engine alone and a random one that draws from the engine passed
 * in. A pass works in place and puts one value between each two neighbours, so n values become 2n
 * - 1. Engines have fixed seeds, and a copy taken before a call shows afterwards whether a number
 * was drawn.
 */
#include "render/FractalClass.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void ExpectProfile(const std::vector<double>& got, const std::vector<double>& want)
{
    // A failed ASSERT_EQ returns from this helper only. That keeps the loop from reading past a
    // shorter result, while the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12) << "value " << i;
}

TEST(FractalClass, AlternatingPassesRestartWithMinusEachPass)
{
    std::mt19937 engine(1);
    const std::mt19937 untouched = engine;
    std::vector<double> profile{0, 0};
    CFractalClass::FractalMidpointPass(engine, profile, false, 1.0);
    ExpectProfile(profile, {0, -0.15, 0});
    // The midpoints of 0, -0.15 and of -0.15, 0 are both -0.075, and the offset is 0.15 * 0.5 =
    // 0.075. Minus comes first and gives -0.15, then plus gives 0.
    CFractalClass::FractalMidpointPass(engine, profile, false, 0.5);
    ExpectProfile(profile, {0, -0.15, -0.15, 0, 0});
    EXPECT_EQ(engine, untouched) << "the alternating mode drew a random number";
}

TEST(FractalClass, ShortProfilesStayAndDrawNoRandomNumber)
{
    for (std::vector<double> profile : {std::vector<double>{}, std::vector<double>{3.5}}) {
        const auto before = profile;
        std::mt19937 engine(7);
        const std::mt19937 untouched = engine;
        CFractalClass::FractalMidpointPass(engine, profile, true, 4.0);
        EXPECT_EQ(profile, before);
        EXPECT_EQ(engine, untouched) << "a random number was drawn";
    }
}

TEST(FractalClass, RandomMidpointsStayWithinHalfTheAmplitude)
{
    std::mt19937 engine(12345);
    std::vector<double> profile{0, 10, -4, 6};
    const auto before = profile;
    const double amplitude = 3.0;
    CFractalClass::FractalMidpointPass(engine, profile, true, amplitude);
    ASSERT_EQ(profile.size(), 7u);
    // Old values move from index k to 2k and must stay bit for bit; the new ones take the odd
    // indexes.
    for (size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(profile[2 * k], before[k]);
    for (size_t k = 0; k + 1 < before.size(); ++k) {
        const double plain = (before[k] + before[k + 1]) / 2;
        EXPECT_LE(std::abs(profile[2 * k + 1] - plain), amplitude / 2 + 1e-12);
    }
    // Repeated passes with halving amplitude give 2^passes + 1 values.
    std::vector<double> edge{0, 0};
    // The sizes run 2, 3, 5, 9, 17, 33, 65.
    double a = 1.0;
    for (int pass = 0; pass < 6; ++pass, a *= 0.5)
        CFractalClass::FractalMidpointPass(engine, edge, true, a);
    EXPECT_EQ(edge.size(), 65u);
}

TEST(FractalClass, RandomInRangeCoversTheClosedRange)
{
    std::mt19937 engine(99);
    EXPECT_EQ(CFractalClass::RandomInRange(engine, 2, 2), 2);
    for (int i = 0; i < 1000; ++i) {
        double v = CFractalClass::RandomInRange(engine, -3, 5);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 5);
    }
}

// Each caller's engine decides its own sequence: the same seed repeats a
// result exactly, whatever else draws numbers in between (the process-wide
// generator included).
TEST(FractalClass, AnEngineOfTheCallersOwnRepeatsItsSequence)
{
    auto refine = [](std::mt19937& engine) {
        std::vector<double> edge{0, 0};
        for (int pass = 0; pass < 4; ++pass)
            CFractalClass::FractalMidpointPass(engine, edge, true, 1.0);
        return edge;
    };
    std::mt19937 first(2024);
    const std::vector<double> once = refine(first);
    std::mt19937 other(5);
    std::srand(1);
    (void)std::rand();
    (void)CFractalClass::RandomInRange(other, 0, 1);
    std::mt19937 second(2024);
    EXPECT_EQ(refine(second), once);
    std::mt19937 third(2025);
    // Another seed must change the result, or the equality above would also hold for a refinement
    // that ignored its engine.
    EXPECT_NE(refine(third), once);
}

}  // namespace
