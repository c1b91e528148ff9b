// The number of threads of this process, read from /proc.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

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

// The ids of the threads of this process that carry the name: other
// threads (the toolkit's, the system libraries') come and go on their own.
inline std::set<int> ThreadIdsNamed(const std::string& name)
{
    std::set<int> ids;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::ifstream comm(it->path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            ids.insert(std::stoi(it->path().filename().string()));
    }
    return ids;
}

// The ids of the threads of this process, read from /proc.
inline std::set<int> ThreadIds()
{
    std::set<int> ids;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ids.insert(std::stoi(it->path().filename().string()));
    return ids;
}

// The threads that were not there before.
inline std::set<int> NewThreads(const std::set<int>& before)
{
    std::set<int> added;
    for (int id : ThreadIds())
        if (!before.count(id))
            added.insert(id);
    return added;
}

// Whether none of the threads is listed any more. A thread just joined can
// stay listed for a moment while the kernel ends it, so this waits for that
// (up to five seconds); a thread still running stays listed.
inline bool ThreadsEnded(const std::set<int>& ids)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        const std::set<int> now = ThreadIds();
        bool listed = false;
        for (int id : ids)
            listed = listed || now.count(id) > 0;
        if (!listed)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
}

}  // namespace qlmtest
