// A folder for the files that benchmarks write: made once under the system's
// temporary folder (/tmp itself when it cannot be made) and removed with what
// it holds when the benchmark program ends.
#pragma once

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace qlmbench {

inline std::filesystem::path Folder()
{
    struct Made {
        Made()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "qlm-bench-XXXXXX").string();
            if (mkdtemp(pattern.data())) {
                path = pattern;
                own = true;
            } else {
                path = "/tmp";
            }
        }
        ~Made()
        {
            std::error_code ignored;
            if (own)
                std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
        bool own = false;
    };
    static const Made folder;
    return folder.path;
}

}  // namespace qlmbench
