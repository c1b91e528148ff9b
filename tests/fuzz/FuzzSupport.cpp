// The start of every fuzz executable, with the driver and with libFuzzer
// alike (see FuzzTarget.h).
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qlmfuzz {

void Fail(const std::string& message)
{
    std::fprintf(stderr, "fuzz: %s\n", message.c_str());
    // Under the deterministic driver the SIGABRT raised here reaches OnAbort, which saves the
    // running input before the process ends.
    std::abort();
}

std::string SeedFileName(const std::string& content)
{
    // 64-bit FNV-1a: stable across runs and machines.
    uint64_t hash = 0xcbf29ce484222325ull;
    // Read as unsigned char: a signed byte above 0x7F would sign-extend and change the hash
    // between platforms.
    for (unsigned char c : content) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    // The name takes 5 + 16 characters and a terminator, 22 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "seed-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

}  // namespace qlmfuzz

__attribute__((weak)) std::vector<std::string> QlmFuzzInstalledCorpus()
{
    return {};
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // Comes before QlmFuzzSeeds below, which builds its seeds with the libraries started here.
    QlmFuzzStart();
    const char* folder = std::getenv("QLM_FUZZ_WRITE_SEEDS");
    if (!folder || !*folder)
        return 0;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        qlmfuzz::Fail(std::string("cannot create ") + folder);
    const std::vector<std::string> seeds = QlmFuzzSeeds();
    for (const std::string& seed : seeds) {
        // Equal seeds share a name, so duplicates leave one file.
        const std::filesystem::path path = std::filesystem::path(folder) / qlmfuzz::SeedFileName(seed);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
        // Flushing brings a failed write to light here; the destructor would drop the error
        // silently.
        if (!out.flush())
            qlmfuzz::Fail("cannot write " + path.string());
    }
    std::printf("%zu seeds written to %s\n", seeds.size(), folder);
    std::exit(0);
}
