// What a fuzz target file provides (see FuzzMain.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Valid inputs that the mutations start from.
std::vector<std::string> QlmFuzzSeeds();
