// Files for the tests: a private temporary folder, whole-file reads and
// writes, and a resource folder set for one test.
#pragma once

#include "render/DataFolders.h"

#include <wx/string.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace qlmtest {

// A new empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
public:
    TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}
    // The folder under base ("/dev/shm", where syncing to the disk costs
    // nothing, for tests that save many times).
    explicit TempFolder(const std::filesystem::path& base)
    {
        std::string pattern = (base / "qlm-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_path = name.data();
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // A path inside the folder, as the program takes paths.
    wxString File(const std::string& name) const { return wxString::FromUTF8((m_path / name).string()); }
    std::string FileBytes(const std::string& name) const { return (m_path / name).string(); }
    // Names of the entries in the folder.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path m_path;
};

// A folder in memory when the system has one, else the temporary folder.
inline std::filesystem::path MemoryFolderBase()
{
    std::error_code error;
    const std::filesystem::path shm("/dev/shm");
    if (std::filesystem::is_directory(shm, error) && access(shm.c_str(), W_OK | X_OK) == 0)
        return shm;
    return std::filesystem::temp_directory_path();
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The program's own resources in the source tree.
inline wxString SourceResources()
{
    return wxString::FromUTF8(QLM_SOURCE_RESOURCES);
}

// Sets one of the program's folders for one test and restores it
// afterwards.
template <wxString (*Get)(), void (*Set)(const wxString&)>
class FolderScope {
public:
    explicit FolderScope(const wxString& folder) : m_old(Get()) { Set(folder); }
    ~FolderScope() { Set(m_old); }
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;

private:
    wxString m_old;
};
using ResourceFolderScope = FolderScope<GetResourceFolder, SetResourceFolder>;
// The program's own folder, which nothing may write into.
using ProgramFolderScope = FolderScope<GetProgramFolder, SetProgramFolder>;

// The data root and the user data folder of one test: one temporary folder
// holding "Themes".
class DataRootScope {
public:
    DataRootScope() : m_old(GetDataRoot()), m_oldUser(GetUserDataFolder())
    {
        std::filesystem::create_directories(m_folder.FileBytes("Themes"));
        SetDataRoot(wxString::FromUTF8(m_folder.Path().string()));
        SetUserDataFolder(wxString::FromUTF8(m_folder.Path().string()));
    }
    ~DataRootScope()
    {
        SetDataRoot(m_old);
        SetUserDataFolder(m_oldUser);
    }
    DataRootScope(const DataRootScope&) = delete;
    DataRootScope& operator=(const DataRootScope&) = delete;
    const TempFolder& Folder() const { return m_folder; }

private:
    TempFolder m_folder;
    wxString m_old;
    wxString m_oldUser;
};

}  // namespace qlmtest
