#include "render/FractalClass.h"

#include <cstdlib>

namespace {

constexpr double kRandMax = 2147483647.0;

}  // namespace

double CFractalClass::RandomInRange(double a, double b)
{
    return a + (b - a) * (std::rand() / kRandMax);
}

void CFractalClass::FractalMidpointPass(std::vector<double>& profile, bool random, double amplitude)
{
    if (profile.size() < 2)
        return;
    std::vector<double> refined;
    refined.reserve(profile.size() * 2 - 1);
    double sign = -1.0;
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const double v = profile[k];
        double d;
        if (random) {
            d = (std::rand() / kRandMax - 0.5) * amplitude;
        } else {
            d = sign * 0.15 * amplitude;
            sign = -sign;
        }
        refined.push_back(v);
        refined.push_back((profile[k + 1] - v) * 0.5 + v + d);
    }
    refined.push_back(profile.back());
    profile.swap(refined);
}
