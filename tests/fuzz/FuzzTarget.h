// What a fuzz target file provides, and what the fuzz support gives it.
//
// A target file defines three functions and is linked either with the
// deterministic driver (FuzzMain.cpp: `make test`) or with libFuzzer
// (`make fuzz`); FuzzSupport.cpp, linked in both cases, defines
// LLVMFuzzerInitialize, which libFuzzer and the driver call once before the
// first input:
//   - it calls QlmFuzzStart (start the libraries the target needs);
//   - with QLM_FUZZ_WRITE_SEEDS set to a folder, it writes QlmFuzzSeeds()
//     there, one file per seed named after its content, and ends the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One input; never fails (a fault aborts under the sanitizers).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

// Starts what the target needs before any seed is made or input read.
void QlmFuzzStart();

// Valid inputs that the fuzzing starts from, made from real objects (after
// QlmFuzzStart).
std::vector<std::string> QlmFuzzSeeds();

// Files found on the machine that the deterministic driver runs like those of
// the committed corpus (and mutates), for targets whose inputs the test
// set-up installs; none unless a target defines it (a weak default). They
// are never written into the committed corpus.
std::vector<std::string> QlmFuzzInstalledCorpus();

namespace qlmfuzz {

// Ends the process (abort, as the sanitizers do) with the message on stderr:
// a broken seed, a failed start-up or an input that breaks what the target
// checks.
[[noreturn]] void Fail(const std::string& message);

// The name a seed or corpus file gets: "seed-" and a hash of the content.
std::string SeedFileName(const std::string& content);

}  // namespace qlmfuzz
