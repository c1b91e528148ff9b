// Second helper base of map items: random values and the midpoint
// displacement pass that fractal edges are refined with.
#pragma once

#include <vector>

class CFractalClass {
public:
    // a + (b - a) * (rand() / RAND_MAX): a value in [a, b], both ends included.
    static double RandomInRange(double a, double b);

    // Refines a profile of offsets once: between every two neighbouring
    // values a midpoint is inserted, displaced by a random amount in
    // [-amplitude/2, +amplitude/2] (random mode, one rand() per midpoint in
    // order) or alternately by -0.15 and +0.15 times the amplitude, starting
    // with minus (alternating mode). n values become 2n - 1. A profile of
    // fewer than two values is left as it is and draws no random number.
    static void FractalMidpointPass(std::vector<double>& profile, bool random, double amplitude);
};
