// Driver of the fuzz tests: feeds the target every seed, every truncation of
// every seed, then a fixed number of deterministic random mutations of the
// seeds. The target file defines LLVMFuzzerTestOneInput (so the same file
// also builds with libFuzzer) and QlmFuzzSeeds. Fuzz executables are built
// with the address and undefined-behaviour sanitizers: any memory error
// aborts the run, and the test's time limit catches hangs.
//
// Environment: QLM_FUZZ_ITERATIONS (default 20000), QLM_FUZZ_SEED.
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

void Mutate(std::string& data, std::mt19937& rng)
{
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : static_cast<size_t>(rng() % n); };
    const int steps = 1 + static_cast<int>(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        switch (rng() % 7) {
        case 0:  // flip a bit
            if (!data.empty())
                data[pick(data.size())] ^= static_cast<char>(1u << (rng() % 8));
            break;
        case 1:  // set a random byte
            if (!data.empty())
                data[pick(data.size())] = static_cast<char>(rng());
            break;
        case 2:  // insert random bytes
            data.insert(pick(data.size() + 1), std::string(1 + rng() % 8, static_cast<char>(rng())));
            break;
        case 3:  // erase a run
            if (!data.empty()) {
                size_t at = pick(data.size());
                data.erase(at, 1 + pick(std::min<size_t>(16, data.size() - at)));
            }
            break;
        case 4:  // truncate
            data.resize(pick(data.size() + 1));
            break;
        case 5:  // duplicate a chunk
            if (!data.empty()) {
                size_t at = pick(data.size());
                size_t len = 1 + pick(std::min<size_t>(64, data.size() - at));
                data.insert(pick(data.size() + 1), data.substr(at, len));
            }
            break;
        default:  // interesting values: extremes of 32-bit integers
            if (data.size() >= 4) {
                static const uint32_t values[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFu, 0x10000u};
                uint32_t v = values[rng() % 6];
                size_t at = pick(data.size() - 3);
                for (int b = 0; b < 4; ++b)
                    data[at + b] = static_cast<char>(v >> (8 * b));
            }
            break;
        }
    }
}

void Run(const std::string& data)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

}  // namespace

int main()
{
    const char* env = std::getenv("QLM_FUZZ_ITERATIONS");
    const long iterations = env ? std::strtol(env, nullptr, 10) : 20000;
    const char* seedEnv = std::getenv("QLM_FUZZ_SEED");
    std::mt19937 rng(seedEnv ? static_cast<uint32_t>(std::strtoul(seedEnv, nullptr, 10)) : 20261216u);

    const std::vector<std::string> seeds = QlmFuzzSeeds();
    for (const auto& seed : seeds) {
        Run(seed);
        for (size_t n = 0; n < seed.size(); ++n)
            Run(seed.substr(0, n));
    }
    Run(std::string());
    for (long i = 0; i < iterations; ++i) {
        std::string data = seeds.empty() ? std::string() : seeds[static_cast<size_t>(rng() % seeds.size())];
        Mutate(data, rng);
        Run(data);
    }
    std::printf("%zu seeds, %ld mutations: no failure\n", seeds.size(), iterations);
    return 0;
}
