// A folder for the files that benchmarks write: made once under the system's
// temporary folder, /tmp when it cannot be made.
#pragma once

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace qlmbench {

inline std::filesystem::path Folder()
{
    static std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qlm-bench-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()) ? pattern : std::string("/tmp"));
    }();
    return folder;
}

}  // namespace qlmbench
