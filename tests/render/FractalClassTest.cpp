#include "render/FractalClass.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void ExpectProfile(const std::vector<double>& got, const std::vector<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12) << "value " << i;
}

TEST(FractalClass, AlternatingPassesRestartWithMinusEachPass)
{
    std::vector<double> profile{0, 0};
    CFractalClass::FractalMidpointPass(profile, false, 1.0);
    ExpectProfile(profile, {0, -0.15, 0});
    CFractalClass::FractalMidpointPass(profile, false, 0.5);
    ExpectProfile(profile, {0, -0.15, -0.15, 0, 0});
}

TEST(FractalClass, ShortProfilesStayAndDrawNoRandomNumber)
{
    for (std::vector<double> profile : {std::vector<double>{}, std::vector<double>{3.5}}) {
        const auto before = profile;
        std::srand(7);
        const int expectedNext = std::rand();
        std::srand(7);
        CFractalClass::FractalMidpointPass(profile, true, 4.0);
        EXPECT_EQ(profile, before);
        EXPECT_EQ(std::rand(), expectedNext) << "a random number was drawn";
    }
}

TEST(FractalClass, RandomMidpointsStayWithinHalfTheAmplitude)
{
    std::srand(12345);
    std::vector<double> profile{0, 10, -4, 6};
    const auto before = profile;
    const double amplitude = 3.0;
    CFractalClass::FractalMidpointPass(profile, true, amplitude);
    ASSERT_EQ(profile.size(), 7u);
    for (size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(profile[2 * k], before[k]);
    for (size_t k = 0; k + 1 < before.size(); ++k) {
        const double plain = (before[k] + before[k + 1]) / 2;
        EXPECT_LE(std::abs(profile[2 * k + 1] - plain), amplitude / 2 + 1e-12);
    }
    // Repeated passes with halving amplitude give 2^passes + 1 values.
    std::vector<double> edge{0, 0};
    double a = 1.0;
    for (int pass = 0; pass < 6; ++pass, a *= 0.5)
        CFractalClass::FractalMidpointPass(edge, true, a);
    EXPECT_EQ(edge.size(), 65u);
}

TEST(FractalClass, RandomInRangeCoversTheClosedRange)
{
    EXPECT_EQ(CFractalClass::RandomInRange(2, 2), 2);
    std::srand(99);
    for (int i = 0; i < 1000; ++i) {
        double v = CFractalClass::RandomInRange(-3, 5);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 5);
    }
}

}  // namespace
