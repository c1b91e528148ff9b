/*
 * Scales engine draws into a range and refines profiles by inserting displaced midpoints, taking
 * draws strictly in profile order so that a seed repeats its result.
 */
#include "render/FractalClass.h"

namespace {

// A number of the engine in [0, 1], both ends included.
double UnitValue(std::mt19937& engine)
{
    return static_cast<double>(engine() - std::mt19937::min()) /
           static_cast<double>(std::mt19937::max() - std::mt19937::min());
}

}  // namespace

double CFractalClass::RandomInRange(std::mt19937& engine, double a, double b)
{
    return a + (b - a) * UnitValue(engine);
}

void CFractalClass::FractalMidpointPass(std::mt19937& engine, std::vector<double>& profile, bool random,
                                        double amplitude)
{
    // Also keeps size() * 2 - 1 from wrapping around for an empty profile.
    if (profile.size() < 2)
        return;
    std::vector<double> refined;
    refined.reserve(profile.size() * 2 - 1);
    double sign = -1.0;
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const double v = profile[k];
        double d;
        if (random) {
            d = (UnitValue(engine) - 0.5) * amplitude;
        } else {
            d = sign * 0.15 * amplitude;
            sign = -sign;
        }
        refined.push_back(v);
        // Original values stay undisplaced: {0, 10} at amplitude 2, alternating, becomes {0, 4.7,
        // 10}.
        refined.push_back((profile[k + 1] - v) * 0.5 + v + d);
    }
    refined.push_back(profile.back());
    profile.swap(refined);
}
