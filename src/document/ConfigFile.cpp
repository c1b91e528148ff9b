#include "document/ConfigFile.h"

#include "records/AtomicFile.h"
#include "render/gdiplus/RegularFile.h"

#include <wx/fileconf.h>
#include <wx/intl.h>
#include <wx/mstream.h>

#include <cstdio>
#include <string>

namespace {

wxFileConfig* g_programConfig = nullptr;
wxString g_programConfigFile;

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
    return std::make_unique<wxFileConfig>(in, wxConvUTF8);
}
