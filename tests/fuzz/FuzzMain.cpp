// Deterministic driver of the fuzz targets (`make test`; `make fuzz` links
// the same targets with libFuzzer instead). After LLVMFuzzerInitialize it
// feeds the target every seed and a bounded set of truncations of every
// seed, then every file of the corpus folders and files named on the command
// line and of the target's installed corpus, then a fixed number of
// deterministic random mutations of seeds and corpus files.
// Fuzz executables are built with the address and undefined-behaviour
// sanitizers: any memory error aborts the run (the input is left in the file
// fuzz-failed-input of the current folder), and so does an input that runs
// longer than the input time limit (a hang; the input is left in the file
// fuzz-slow-input).
//
// Usage: fuzz_<name> [corpus folder or file]...
// In the instrumented clang build (QLM_FUZZ_LIBFUZZER) the same program is
// the target's libFuzzer program too: it runs this pass only when its first
// argument is --pass, and hands any other command line to libFuzzer.
// Environment: QLM_FUZZ_ITERATIONS (default 20000), QLM_FUZZ_SEED,
// QLM_FUZZ_INPUT_SECONDS (the input time limit, default 30), QLM_FUZZ_CUTS
// (the cuts of each seed at its start and over the rest, default 64 each).
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <fcntl.h>
#include <unistd.h>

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

// The input being run, for the alarm.
const std::string* g_running = nullptr;
unsigned g_inputSeconds = 30;

void OnAlarm(int)
{
    // Only async-signal-safe calls here.
    static const char message[] = "fuzz: an input ran longer than the time limit; it is in fuzz-slow-input\n";
    const int fd = open("fuzz-slow-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && g_running) {
        (void)!write(fd, g_running->data(), g_running->size());
        close(fd);
    }
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    std::abort();
}

// A fault (the sanitizers and Fail abort) leaves the input in
// fuzz-failed-input of the current folder, then ends the process as the
// abort would.
void OnAbort(int signal)
{
    const int fd = open("fuzz-failed-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && g_running) {
        (void)!write(fd, g_running->data(), g_running->size());
        close(fd);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Run(const std::string& data)
{
    g_running = &data;
    alarm(g_inputSeconds);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    alarm(0);
    g_running = nullptr;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        qlmfuzz::Fail("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files named, and the regular files of the folders named (in name
// order, so that every run sees them in the same order). A name that does
// not exist is an error: a mistyped corpus must not pass unseen.
std::vector<std::string> ReadCorpus(int argc, char** argv)
{
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& file : files)
                inputs.push_back(ReadFile(file));
        } else if (std::filesystem::is_regular_file(path)) {
            inputs.push_back(ReadFile(path));
        } else {
            qlmfuzz::Fail("no corpus at " + path.string());
        }
    }
    return inputs;
}

}  // namespace

#ifdef QLM_FUZZ_LIBFUZZER
// libFuzzer's own driver (its library without a main).
extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*callback)(const uint8_t* data, size_t size));
#endif

int main(int argc, char** argv)
{
#ifdef QLM_FUZZ_LIBFUZZER
    if (argc < 2 || std::strcmp(argv[1], "--pass") != 0)
        return LLVMFuzzerRunDriver(&argc, &argv, LLVMFuzzerTestOneInput);
    // The pass: the rest of the command line as if --pass were not there.
    argv[1] = argv[0];
    ++argv;
    --argc;
#endif
    LLVMFuzzerInitialize(&argc, &argv);
    if (const char* limit = std::getenv("QLM_FUZZ_INPUT_SECONDS"))
        g_inputSeconds = static_cast<unsigned>(std::strtoul(limit, nullptr, 10));
    std::signal(SIGALRM, OnAlarm);
    std::signal(SIGABRT, OnAbort);
    const char* env = std::getenv("QLM_FUZZ_ITERATIONS");
    const long iterations = env ? std::strtol(env, nullptr, 10) : 20000;
    const char* seedEnv = std::getenv("QLM_FUZZ_SEED");
    std::mt19937 rng(seedEnv ? static_cast<uint32_t>(std::strtoul(seedEnv, nullptr, 10)) : 20261216u);

    const std::vector<std::string> seeds = QlmFuzzSeeds();
    // Every cut within the first headCuts bytes (where the headers are),
    // then tailCuts cuts spread evenly over the rest: a bounded number of
    // runs however long the seed (fewer for targets whose every run reads a
    // whole map: QLM_FUZZ_CUTS).
    const char* cutsEnv = std::getenv("QLM_FUZZ_CUTS");
    const size_t headCuts = cutsEnv ? std::strtoul(cutsEnv, nullptr, 10) : 64;
    const size_t tailCuts = std::max<size_t>(1, headCuts);
    for (const auto& seed : seeds) {
        Run(seed);
        const size_t tailStep = std::max<size_t>(1, (seed.size() - std::min(seed.size(), headCuts)) / tailCuts);
        for (size_t n = 0; n < seed.size(); n += n < headCuts ? 1 : tailStep)
            Run(seed.substr(0, n));
    }
    Run(std::string());

    std::vector<std::string> corpus = ReadCorpus(argc, argv);
    for (const std::string& file : QlmFuzzInstalledCorpus())
        corpus.push_back(ReadFile(file));
    for (const auto& input : corpus)
        Run(input);

    std::vector<const std::string*> starts;
    for (const auto& seed : seeds)
        starts.push_back(&seed);
    for (const auto& input : corpus)
        starts.push_back(&input);
    for (long i = 0; i < iterations; ++i) {
        std::string data = starts.empty() ? std::string() : *starts[static_cast<size_t>(rng() % starts.size())];
        Mutate(data, rng);
        Run(data);
    }
    std::printf("%zu seeds, %zu corpus files, %ld mutations: no failure\n", seeds.size(), corpus.size(),
                iterations);
    return 0;
}
