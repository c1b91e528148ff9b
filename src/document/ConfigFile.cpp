#include "document/ConfigFile.h"

#include "records/AtomicFile.h"
#include "render/gdiplus/RegularFile.h"

#include <wx/fileconf.h>
#include <wx/intl.h>
#include <wx/mstream.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

wxFileConfig* g_programConfig = nullptr;
wxString g_programConfigFile;

// Copies the entries of the group at path and of every group below it, as
// they are stored (no environment variable expanded).
void CopyGroup(wxFileConfig& from, wxFileConfig& to, const wxString& path)
{
    from.SetPath(path.empty() ? wxString(wxS("/")) : path);
    std::vector<wxString> entries;
    std::vector<wxString> groups;
    wxString name;
    long index = 0;
    for (bool more = from.GetFirstEntry(name, index); more; more = from.GetNextEntry(name, index))
        entries.push_back(name);
    for (bool more = from.GetFirstGroup(name, index); more; more = from.GetNextGroup(name, index))
        groups.push_back(name);
    for (const wxString& entry : entries) {
        wxString value;
        if (from.Read(entry, &value))
            to.Write(path + wxS("/") + entry, value);
    }
    for (const wxString& group : groups)
        CopyGroup(from, to, path + wxS("/") + group);
}

}  // namespace

void SetProgramConfigFile(wxFileConfig* config, const wxString& path)
{
    g_programConfig = config;
    g_programConfigFile = config ? path : wxString();
}

bool FlushConfig(wxConfigBase& config)
{
    if (&config == g_programConfig && !g_programConfigFile.empty())
        return SaveConfigFile(*g_programConfig, g_programConfigFile);
    return config.Flush();
}

bool SaveConfigFile(wxFileConfig& config, const wxString& path, wxString* error)
{
    wxMemoryOutputStream out;
    if (!config.Save(out, wxConvUTF8)) {
        if (error)
            *error = wxString::Format(_("Cannot write \"%s\": the settings could not be put together"), path);
        return false;
    }
    std::string bytes(static_cast<size_t>(out.GetLength()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return WriteFileAtomically(path, bytes, error);
}

std::unique_ptr<wxFileConfig> LoadConfigFile(const wxString& path)
{
    std::string bytes;
    off_t size = 0;
    const wxCharBuffer name = path.fn_str();
    if (FILE* file = name.data() ? OpenRegularFileStream(name.data(), &size) : nullptr) {
        bytes.resize(static_cast<size_t>(size > 0 ? size : 0));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxFileConfig read(in, wxConvUTF8);
    // Only what was read: the reader keeps the lines it could
    // not take (a group without its bracket, a line without "=", a key found
    // twice in a group) and writes them back with the rest, where, moved by
    // the groups the program rewrites (the art folders), they come to stand
    // in other groups and are read there.
    wxMemoryInputStream empty(nullptr, 0);
    auto config = std::make_unique<wxFileConfig>(empty, wxConvUTF8);
    read.SetExpandEnvVars(false);
    CopyGroup(read, *config, wxString());
    config->SetPath(wxS("/"));
    return config;
}
