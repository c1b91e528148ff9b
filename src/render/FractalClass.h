// Second helper base of map items: random values and the midpoint
// displacement pass that fractal edges are refined with.
//
// Random numbers come from an engine the caller owns (each document keeps
// one), never from the process-wide rand(): two documents, or a document
// and a worker thread, do not disturb each other's sequences, and a fixed
// seed repeats a result exactly.
#pragma once

#include <random>
#include <vector>

class CFractalClass {
public:
    // a + (b - a) * u with u = engine() / engine.max(): a value in [a, b],
    // both ends included. Draws one number.
    static double RandomInRange(std::mt19937& engine, double a, double b);

    // Refines a profile of offsets once: between every two neighbouring
    // values a midpoint is inserted, displaced by a random amount in
    // [-amplitude/2, +amplitude/2] (random mode, one number drawn per
    // midpoint in order) or alternately by -0.15 and +0.15 times the
    // amplitude, starting with minus (alternating mode, nothing drawn). n
    // values become 2n - 1. A profile of fewer than two values is left as it
    // is and draws no random number.
    static void FractalMidpointPass(std::mt19937& engine, std::vector<double>& profile, bool random,
                                    double amplitude);
};
