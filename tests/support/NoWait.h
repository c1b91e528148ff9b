// Checks that a reader never waits on a named pipe.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace qlmtest {

// Runs read on a thread of its own and succeeds when it returns. A read
// still running after a generous deadline is stuck on the pipe: the pipe's
// writing end is opened and closed once, which ends any wait on it (the
// reader then meets an empty pipe), and the check fails instead of hanging
// the test program.
inline ::testing::AssertionResult ReturnsWithoutWaitingOn(const std::string& pipe, const std::function<void()>& read)
{
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(15)) == std::future_status::ready) {
        done.get();
        return ::testing::AssertionSuccess();
    }
    const int fd = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0)
        close(fd);
    done.get();
    return ::testing::AssertionFailure() << "the read waited on the named pipe " << pipe;
}

}  // namespace qlmtest
