// What the fuzz targets of the user's stores share: the bytes a writer puts
// into a file (for the seeds, made by the program's own writers), and an
// archive that reads fuzzed bytes as a file of the form given.
#pragma once

#include "fuzz/FuzzTarget.h"
#include "records/MapArchive.h"

#include <wx/string.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <stdlib.h>
#include <unistd.h>
#include <system_error>

namespace qlmfuzz {

// A folder of the process's own, removed when it ends: in memory where the
// system has a folder there (the atomic writer's syncs then cost nothing),
// else in the temporary folder.
inline const std::string& ScratchFolder()
{
    struct Made {
        Made()
        {
            std::error_code error;
            const std::filesystem::path shm("/dev/shm");
            const std::filesystem::path base = std::filesystem::is_directory(shm, error) && access("/dev/shm", W_OK | X_OK) == 0
                                                   ? shm
                                                   : std::filesystem::temp_directory_path();
            std::string pattern = (base / "qlm-fuzz-XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                Fail("cannot make a folder");
            path = pattern;
        }
        ~Made()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static const Made folder;
    return folder.path;
}

// The bytes that write leaves in a file of that name.
inline std::string WrittenBytes(const std::string& name, const std::function<bool(const wxString& path)>& write)
{
    const std::string path = ScratchFolder() + "/" + name;
    if (!write(wxString::FromUTF8(path)))
        Fail("cannot write the seed " + name);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes as a file of the kind read (MAP_FILE_XML, MAP_FILE_BINARY).
inline std::unique_ptr<CMapArchive> ReadingArchive(const uint8_t* data, size_t size, int kind)
{
    return std::make_unique<CMapArchive>(MapFileContent{std::string(reinterpret_cast<const char*>(data), size)},
                                         kind);
}

}  // namespace qlmfuzz
