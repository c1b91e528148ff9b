// The number of threads of this process, read from /proc.
#pragma once

#include <filesystem>

namespace qlmtest {

inline int CountThreads()
{
    int count = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

}  // namespace qlmtest
